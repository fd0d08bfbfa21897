#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace platform {

bool installQtChineseTranslations() {
    // "qt" names the catalogue that loads qtbase and the other modules' catalogues.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    std::fprintf(stderr, "Qt's Chinese translations are not in %s (apt-get install qt6-translations-l10n); "
                         "the standard dialogs show English\n", qPrintable(folder));
    return false;
}

}  // namespace platform

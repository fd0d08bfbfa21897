#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The few texts of the file dialog that Qt's catalogue leaves in English (the kind of an
// entry in the file list).
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const struct {
            const char* english;
            const char* chinese;
        } kTexts[] = {{"Folder", "文件夹"}, {"Shortcut", "快捷方式"}, {"Drive", "驱动器"}};
        for (const auto& text : kTexts)
            if (std::strcmp(source, text.english) == 0) return QString::fromUtf8(text.chinese);
        return {};
    }
};

}  // namespace

bool installQtChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    // "qt" names the catalogue that loads qtbase and the other modules' catalogues.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    std::fprintf(stderr, "Qt's Chinese translations are not in %s (apt-get install qt6-translations-l10n); "
                         "the standard dialogs show English\n", qPrintable(folder));
    return false;
}

}  // namespace platform

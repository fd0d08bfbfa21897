/*
 * Makes the Windows face names resolve to the two CJK families and gives the application a 9 point
 * sans font. songTi() requests 宋体 by name, so where that face is missing its glyphs come from the
 * serif family through the substitution.
 */
#include "platform/fonts.h"

#include <QApplication>
#include <QStringList>

namespace platform {

void installChineseFonts() {
    const QString serif = QString::fromLatin1(kSerifFamily);
    const QString sans = QString::fromLatin1(kSansFamily);
    for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(name), {serif, sans});
    for (const char* name : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei", "MS Sans Serif"})
        QFont::insertSubstitutions(QString::fromUtf8(name), {sans, serif});

    QFont base(sans, 9);
    base.setFamilies({sans, serif});
    QApplication::setFont(base);
}

QFont songTi(double points, bool bold) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace platform

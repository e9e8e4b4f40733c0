/*
 * Makes the windows' font with an ordered list of families: Qt takes the first one installed, at
 * the given point size.
 */
#include "uifont.h"

#include <QFontDatabase>
#include <QStringList>

QFont UiFont(int pointSize)
{
    QFont f;
    f.setFamilies(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("Noto Sans SC")});
    f.setPointSize(pointSize);
    return f;
}

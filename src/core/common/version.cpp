/*
 * Builds the version text from the compile-time constants: two decimals and an optional beta
 * suffix, cached once and prefixed for the caption.
 */
#include "common/version.h"

QString FormatVersion(int hundredths, int beta)
{
    QString text = QString::asprintf("%.2f", hundredths / 100.0);
    if (beta != 0)
        text += QStringLiteral(" Beta") + QString::number(beta);
    return text;
}

QString AppVersionText()
{
    static const QString text = FormatVersion(kAppVersion, kAppBeta);
    return text;
}

QString GetAppCaption()
{
    return QStringLiteral("Ferrowind V") + AppVersionText();
}

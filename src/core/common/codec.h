#pragma once
#include <QByteArray>
#include <QString>

// Text in the settings file, the list files and the description files is
// GB18030: every GBK file reads unchanged, and characters outside GBK are
// kept instead of being lost.
namespace Codec {

QByteArray ToGb(const QString &text);
QString FromGb(const QByteArray &bytes);

} // namespace Codec

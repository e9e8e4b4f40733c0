#include "common/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Codec {

QByteArray ToGb(const QString &text)
{
    QStringEncoder enc("GB18030");
    return enc.encode(text);
}

QString FromGb(const QByteArray &bytes)
{
    QStringDecoder dec("GB18030");
    return dec.decode(bytes);
}

} // namespace Codec

#include "common/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Codec {

// One converter per thread, reused: opening a converter is far dearer than
// converting one description. Stateless, so each call stands alone.
QByteArray ToGb(const QString &text)
{
    thread_local QStringEncoder enc("GB18030", QStringConverter::Flag::Stateless);
    return enc.encode(text);
}

QString FromGb(const QByteArray &bytes)
{
    thread_local QStringDecoder dec("GB18030", QStringConverter::Flag::Stateless);
    return dec.decode(bytes);
}

} // namespace Codec

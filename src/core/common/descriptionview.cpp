#include "common/descriptionview.h"

#include <QFileInfo>

#include "common/codec.h"
#include "common/filebytes.h"
#include "common/filehelpers.h"

namespace {

bool insideStore(const QString &path)
{
    const QString store = QFileInfo(DescStoreDir()).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !store.isEmpty() && !file.isEmpty() && file.startsWith(store + u'/');
}

} // namespace

DescriptionContent DescriptionForDisplay(const QString &cell)
{
    DescriptionContent out;
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return out;
    QString path;
    switch (ClassifyDetailPath(text)) {
    case 1: path = text; break;
    case 2:
        if (IsSafeLocalName(text))
            path = DescStoreDir() + text;
        break;
    default:
        out.source = DescriptionContent::Source::Inline;
        out.html = cell;
        return out;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile() || !insideStore(path)) {
        out.source = DescriptionContent::Source::Unavailable;
        out.error = QStringLiteral("描述文件不在描述目录中或不存在：") + text;
        out.html = text.toHtmlEscaped();
        return out;
    }
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes)) {
        out.source = DescriptionContent::Source::Unavailable;
        out.error = QStringLiteral("无法读取描述文件：") + text;
        out.html = text.toHtmlEscaped();
        return out;
    }
    out.source = DescriptionContent::Source::StoreFile;
    out.file = path;
    out.html = Codec::FromGb(bytes);
    return out;
}

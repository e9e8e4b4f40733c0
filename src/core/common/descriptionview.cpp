/*
 * Turns a description cell into HTML for display. Text that names no store file is shown as it
 * stands. A named file is read only if it exists, lies under the canonical description store and
 * is no larger than kMaxDescriptionBytes, and is then decoded from GB18030; otherwise the result
 * is Unavailable, with an error and the escaped cell text.
 */
#include "common/descriptionview.h"

#include <QFileInfo>

#include "common/codec.h"
#include "common/filebytes.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/storefiles.h"

namespace {

bool insideStore(const QString &path)
{
    // Canonical paths are empty for files that do not exist, and the trailing '/' keeps a sibling
    // like /a/desc2 from matching a store at /a/desc.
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
    // A reference into the store ("desc/NAME"), a bare file name, or an
    // absolute path of an earlier version (found in this folder's store
    // when the folder was moved); anything else is the description itself.
    const bool named = IsDescriptionReference(text) || ClassifyDetailPath(text) != 0;
    if (!named) {
        out.source = DescriptionContent::Source::Inline;
        out.html = cell;
        return out;
    }
    // A path that ClassifyDetailPath puts in class 2 must also pass IsSafeLocalName; otherwise
    // nothing is looked up and the cell shows as Unavailable.
    const QString path = (ClassifyDetailPath(text) == 2 && !IsSafeLocalName(text)) ? QString()
                                                                                   : DescriptionFilePath(text);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !insideStore(path)) {
        out.source = DescriptionContent::Source::Unavailable;
        out.error = DescriptionNotInStoreText(text);
        out.html = text.toHtmlEscaped();
        return out;
    }
    QByteArray bytes;
    if (QFileInfo(path).size() > kMaxDescriptionBytes || !ReadFileBytes(path, &bytes)) {
        out.source = DescriptionContent::Source::Unavailable;
        out.error = DescriptionUnreadableText(text);
        out.html = text.toHtmlEscaped();
        return out;
    }
    out.source = DescriptionContent::Source::StoreFile;
    out.file = path;
    out.html = Codec::FromGb(bytes);
    return out;
}

#include "import/importheader.h"

#include "common/messages.h"

namespace {

// The header up to and including `lastColumn` when more columns follow it;
// false when the header has nothing after that column.
bool cutAfter(const QString &header, const QString &lastColumn, QString *cut)
{
    const qsizetype at = header.indexOf(lastColumn);
    if (at < 0)
        return false;
    const qsizetype end = at + lastColumn.size();
    if (header.indexOf(u'\t', end) < 0)
        return false;
    *cut = header.left(end);
    return true;
}

} // namespace

HeaderRecognition RecognizeHeader(const CsvHeaderLines &lines, TableKind kind, const QString &path)
{
    HeaderRecognition r;
    r.kind = kind;
    QString h = lines.first;
    if (kind == TableKind::Taobao4 || kind == TableKind::Taobao5) {
        const bool v5 = h.contains(QStringLiteral("version"));
        if (v5) {
            r.kind = TableKind::Taobao5;
            r.threeLines = true;
            h = lines.third;
        } else {
            r.noFlashColumn = !h.contains(QStringLiteral("闪电发货"));
        }
        bool taobao = h.contains(QStringLiteral("宝贝名称"));
        // The assistant writes the Chinese line in the machine's code page;
        // read on another one it is unreadable, but the English line still
        // names the layout.
        const bool english = !taobao && v5 && lines.second.startsWith(QStringLiteral("title"));
        if (english) {
            taobao = true;
            h = lines.second;
        }
        if (!taobao) {
            r.accept = false;
            r.message = NotTaobaoPackageText(path);
            return r;
        }
        // Later 5.x releases write more columns after 食品专项: the table
        // ends there, so the header and every record are cut after it.
        if (v5) {
            QString cut;
            if (cutAfter(h, english ? QStringLiteral("foodparame") : QStringLiteral("食品专项"), &cut)) {
                h = cut;
                r.dropAfterFood = true;
            }
        }
    } else if (kind == TableKind::Paipai) {
        if (!h.contains(QStringLiteral("商品名称"))) {
            r.accept = false;
            r.message = NotPaipaiPackageText(path);
            return r;
        }
        // The column count ends at 版本; later columns are ignored.
        const qsizetype at = h.indexOf(QStringLiteral("版本"));
        if (at >= 0)
            h.truncate(at);
    }
    r.headerText = h;
    return r;
}

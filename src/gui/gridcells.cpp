/*
 * Turns a stored grid value into the text its cell shows, while the stored value itself is left
 * alone. Codes of the Baby and PP views become translated words through a fixed table keyed by
 * view, column and stored code. Picture paths become bare file names, numbers take the shared
 * number format, and doubled quotes become single. codeText normalises each value before the
 * lookup, so a code read back as 2.0 still matches "2". DescriptionExcerpt does the same job for
 * description cells, reducing their HTML to one short plain line.
 */
#include "gridcells.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "common/descriptionview.h"
#include "common/numbers.h"

using DoAccess::GridQuery;

namespace {

// One row of the lookup. The column and the stored code are UTF-8 literals, and meaning is the
// untranslated source text that is looked up at display time.
struct Code {
    GridQuery which;
    const char *column;
    const char *stored;
    const char *meaning; // translated in the context GridCells
};

// The value codes of the item tables (the generic table holds the words).
const Code kCodes[] = {
    {GridQuery::Baby, "新旧程度", "0", QT_TRANSLATE_NOOP("GridCells", "全新")},
    {GridQuery::Baby, "新旧程度", "1", QT_TRANSLATE_NOOP("GridCells", "二手")},
    {GridQuery::Baby, "新旧程度", "2", QT_TRANSLATE_NOOP("GridCells", "闲置")},
    {GridQuery::Baby, "出售方式", "b", QT_TRANSLATE_NOOP("GridCells", "一口价")},
    {GridQuery::Baby, "出售方式", "a", QT_TRANSLATE_NOOP("GridCells", "拍卖")},
    {GridQuery::Baby, "运费承担", "2", QT_TRANSLATE_NOOP("GridCells", "卖家")},
    {GridQuery::Baby, "放入仓库", "0", QT_TRANSLATE_NOOP("GridCells", "立即")},
    {GridQuery::Baby, "放入仓库", "-2", QT_TRANSLATE_NOOP("GridCells", "仓库")},
    {GridQuery::Baby, "放入仓库", "-1010", QT_TRANSLATE_NOOP("GridCells", "定时")},
    {GridQuery::PP, "新旧程度", "1", QT_TRANSLATE_NOOP("GridCells", "全新")},
    {GridQuery::PP, "新旧程度", "2", QT_TRANSLATE_NOOP("GridCells", "二手")},
    {GridQuery::PP, "出售方式", "b", QT_TRANSLATE_NOOP("GridCells", "一口价")},
    {GridQuery::PP, "出售方式", "a", QT_TRANSLATE_NOOP("GridCells", "拍卖")},
    {GridQuery::PP, "运费承担", "1", QT_TRANSLATE_NOOP("GridCells", "卖家")},
    {GridQuery::PP, "运费承担", "2", QT_TRANSLATE_NOOP("GridCells", "买家")},
    {GridQuery::PP, "运费承担", "3", QT_TRANSLATE_NOOP("GridCells", "模板")},
    {GridQuery::PP, "上架选项", "1", QT_TRANSLATE_NOOP("GridCells", "立即")},
    {GridQuery::PP, "上架选项", "2", QT_TRANSLATE_NOOP("GridCells", "仓库")},
    {GridQuery::PP, "上架选项", "3", QT_TRANSLATE_NOOP("GridCells", "定时")},
};

// A number stored as text or as a number, in its plain form ("1", not "1.0").
QString codeText(const QVariant &v)
{
    // Whole numbers lose their fraction, so 2.0 gives "2" and -1010.0 gives "-1010". A value such
    // as 1.5, or text that is not a number such as "b", falls through to its trimmed text.
    bool isNumber = false;
    const double d = v.toDouble(&isNumber);
    if (isNumber && d == double(qint64(d)))
        return QString::number(qint64(d));
    return v.toString().trimmed();
}

bool isPictureColumn(GridQuery which, const QString &column)
{
    // Columns 图片1 to 图片5 are picture columns in any view. The bare 图片 column counts as one only in
    // the PP view.
    static const QRegularExpression numbered(QStringLiteral("^图片[1-5]$"));
    if (numbered.match(column).hasMatch())
        return true;
    return which == GridQuery::PP && column == u"图片";
}

// The own name of a picture named by a path.
QString pictureName(QString path)
{
    path = path.trimmed();
    // Cuts after whichever comes later, the last slash or the last backslash. With neither, the
    // index is -1 and mid(0) keeps the whole name. For example, "a\b/c.jpg" gives "c.jpg".
    return path.mid(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

// The names of the Taobao picture field: name:kind:position:|; entries.
QString pictureEntryNames(const QString &field)
{
    QStringList names;
    // Entries are split on "|;" with empty parts dropped, and each name is the text before the
    // first colon. For example, "x/a.jpg:1:0:|;y.jpg:1:1:|;" gives "a.jpg y.jpg".
    for (const QString &entry : field.split(QStringLiteral("|;"), Qt::SkipEmptyParts)) {
        const QString name = pictureName(entry.section(u':', 0, 0));
        if (!name.isEmpty())
            names << name;
    }
    return names.join(u' ');
}

} // namespace

// The checks run in a fixed order, and the first that applies decides: null, the code table, the
// Baby shipping case, the PP id, picture columns, numbers, other non-string values, and last plain
// text with its quotes made single.
QString GridCellText(GridQuery which, const QString &column, const QVariant &value,
                     const std::function<QVariant(const QString &)> &rowValue)
{
    // Null shows as empty before any code can match.
    if (value.isNull())
        return QString();
    const QString code = codeText(value);
    // The first table row whose view, column and normalised code all match gives the translated
    // word.
    for (const Code &c : kCodes)
        if (c.which == which && column == QString::fromUtf8(c.column) && code == QLatin1String(c.stored))
            return QCoreApplication::translate("GridCells", c.meaning);
    // Taobao shipping 1: the buyer pays, by the postage template when one
    // is named.
    if (which == GridQuery::Baby && column == u"运费承担" && code == u"1") {
        // Without a rowValue function, the template counts as absent and the cell shows 买家. A
        // template id of 0 or an empty one does the same.
        const QString postage = rowValue ? codeText(rowValue(QStringLiteral("邮费模版ID"))) : QString();
        return postage.isEmpty() || postage == u"0" ? QCoreApplication::translate("GridCells", "买家")
                                                    : QCoreApplication::translate("GridCells", "模板");
    }
    // A Paipai item without an id of the Paipai shop yet.
    if (which == GridQuery::PP && column == u"id" && value.toLongLong() < 0)
        return QString();
    if (isPictureColumn(which, column))
        return pictureName(value.toString());
    if (which == GridQuery::Baby && column == u"新图片")
        return pictureEntryNames(value.toString());
    // Numbers as every export and the command line write them.
    if (IsNumberValue(value))
        return FormatValue(value);
    // Values that are neither strings nor numbers show QVariant's own text, with no quote
    // handling.
    if (value.typeId() != QMetaType::QString)
        return value.toString();
    QString text = value.toString();
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

// Gives at most 200 characters of the description as plain text, plus an ellipsis when cut. An
// unreadable description file shows a fixed notice instead, and an empty one shows nothing.
QString DescriptionExcerpt(const QString &cell)
{
    const DescriptionContent c = DescriptionForDisplay(cell);
    QString text;
    switch (c.source) {
    case DescriptionContent::Source::Empty: return QString();
    case DescriptionContent::Source::StoreFile:
    case DescriptionContent::Source::Inline: text = QTextDocumentFragment::fromHtml(c.html).toPlainText(); break;
    case DescriptionContent::Source::Unavailable:
        return QCoreApplication::translate("GridCells", "（无法读取描述文件）");
    }
    // simplified() folds newlines and runs of spaces into single spaces before the cut. The
    // 200-character limit therefore counts the text as it appears on one line.
    text = text.simplified();
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // For example, a description of 250 characters after folding keeps its first 200 and gains
    // "…".
    if (text.size() > 200)
        text = text.left(200) + QStringLiteral("…");
    return text;
}

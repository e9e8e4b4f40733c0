#include "import/skuupdate.h"

#include <QHash>

#include "common/messages.h"
#include "common/tablekind.h"
#include "database/select_heads.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/doaccess_skuupdate.h"
#include "database/tdm.h"
#include "import/csvreader.h"
#include "import/csvtext.h"
#include "import/importheader.h"

namespace {

// Reads the 商家编码 cell of each record, and nothing else.
class SkuSink : public CsvSink {
public:
    SkuSink(TableKind kind, const QString &path) : kind_(kind), path_(path) {}

    CsvHeaderAnswer Header(const CsvHeaderLines &lines) override
    {
        const HeaderRecognition r = RecognizeHeader(lines, kind_, path_);
        CsvHeaderAnswer a;
        a.accept = r.accept;
        a.message = r.message;
        if (!r.accept)
            return a;
        kind_ = r.kind;
        a.threeLines = r.threeLines;
        a.headerText = r.headerText;
        a.closingTab = r.kind == TableKind::Taobao5;
        skuColumn_ = int(r.columns.indexOf(QStringLiteral("商家编码")));
        nameColumn_ = int(r.columns.indexOf(NameColumnOfKind(r.kind)));
        lastColumn_ = r.endsAtLastColumn ? int(r.columns.size()) - 1 : -1;
        return a;
    }
    void BeginRecord() override
    {
        store();
        ++records_;
        open_ = true;
        content_ = false;
        named_ = false;
        sku_.clear();
    }
    CsvFieldStep Field(int index, QStringView raw) override
    {
        // As the import decides it: a record with any text is a row.
        if (!content_) {
            QStringView text = raw;
            while (text.endsWith(u'\r') || text.endsWith(u'\n'))
                text.chop(1);
            content_ = !UnquoteField(text).isEmpty();
        }
        if (index == nameColumn_)
            named_ = true;
        if (index == skuColumn_) {
            QStringView cell = raw;
            while (cell.endsWith(u'\r'))
                cell.chop(1);
            sku_ = UnquoteField(cell).toString().trimmed();
        }
        return index == lastColumn_ ? CsvFieldStep::DropRest : CsvFieldStep::Next;
    }
    void EndOfLine() override {}
    void EndOfFile() override
    {
        // A last record that never reached its name is not stored.
        if (open_ && !named_)
            open_ = false;
        store();
    }
    QList<SkuOfRecord> skus;

private:
    void store()
    {
        if (open_ && content_)
            skus.append({sku_, records_});
        open_ = false;
    }
    TableKind kind_;
    QString path_;
    int skuColumn_ = -1;
    int nameColumn_ = -1;
    int lastColumn_ = -1;
    int records_ = 0;
    bool open_ = false;
    bool content_ = false;
    bool named_ = false;
    QString sku_;
};

// Two cells hold the same value: an empty text and no value at all are one
// (a copy made from the generic row leaves NULL where a package writes "").
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        const QString x = a.isNull() ? QString() : a.toString();
        const QString y = b.isNull() ? QString() : b.toString();
        return x.isEmpty() && y.isEmpty();
    }
    return a.toString() == b.toString();
}

QString categorySkusText(const QList<DoAccess::SkuRow> &rows)
{
    QStringList groups;
    QString sku;
    QStringList items;
    auto close = [&] {
        if (!items.isEmpty())
            groups << Core::tr("商家编码【%1】：%2").arg(sku, items.join(Core::tr("、")));
        items.clear();
    };
    for (const DoAccess::SkuRow &r : rows) {
        if (r.sku != sku) {
            close();
            sku = r.sku;
        }
        items << Core::tr("宝贝 %1（%2）").arg(r.bID).arg(r.name);
    }
    close();
    return Core::tr("分类中有商家编码相同的宝贝，无法按商家编码更新，没有做任何改动：") + QStringLiteral("\r\n")
           + groups.join(QStringLiteral("\r\n"));
}

} // namespace

QList<SkuOfRecord> ReadPackageSkus(const QString &path, TableKind kind)
{
    SkuSink sink(kind, path);
    CsvReader reader(sink);
    QString ignored;
    try {
        reader.Read(path, kind, &ignored);
    } catch (const std::exception &) {
        // The import itself reports what is wrong with the file.
    }
    return sink.skus;
}

QString CheckCategorySkus(TDm &dm, int cID)
{
    const QList<DoAccess::SkuRow> rows = DoAccess::ItemsSharingSku(dm, cID);
    return rows.isEmpty() ? QString() : categorySkusText(rows);
}

QString CheckPackageSkus(const QList<SkuOfRecord> &skus)
{
    QHash<QString, QList<int>> records;
    QStringList order;
    for (const SkuOfRecord &s : skus) {
        if (s.sku.isEmpty())
            continue;
        QList<int> &list = records[s.sku];
        if (list.size() == 1)
            order << s.sku;
        list << s.record;
    }
    if (order.isEmpty())
        return QString();
    QStringList groups;
    for (const QString &sku : std::as_const(order)) {
        QStringList numbers;
        for (int r : records.value(sku))
            numbers << QString::number(r);
        groups << Core::tr("商家编码【%1】：第 %2 行").arg(sku, numbers.join(Core::tr("、")));
    }
    return Core::tr("数据包中有商家编码相同的行，无法按商家编码更新，没有做任何改动：") + QStringLiteral("\r\n")
           + groups.join(QStringLiteral("\r\n"));
}

void ApplySkuUpdate(TDm &dm, TableKind kind, int staging, int target, const QStringList &carried,
                    const SkuUpdateOptions &options, SkuUpdateReport *report)
{
    SkuUpdateReport r;
    r.dryRun = options.dryRun;
    const bool paipai = kind == TableKind::Paipai;
    const QString table = paipai ? QStringLiteral("PPData") : QStringLiteral("BabyData");
    QStringList columns;
    for (const QString &c : carried)
        if (c != u"cID" && c != u"选择" && c != u"bID" && c != u"ID" && c != u"pID")
            columns << c;

    // Every item of the category has a row in the package's table to
    // compare with and to update (as a switch of the view makes it).
    QString text;
    if (!DoAccess::ConvertFromBaseData(dm, paipai ? TableKind::Paipai : TableKind::Taobao4, {target}, &text))
        throw DbError(text);
    // Checked again here: an item may have been changed since the start.
    if (const QString refusal = CheckCategorySkus(dm, target); !refusal.isEmpty())
        throw DbError(refusal);

    const QList<DoAccess::SkuRow> items = DoAccess::ReadSkuRows(dm, table, target);
    const QList<DoAccess::SkuRow> staged = DoAccess::ReadSkuRows(dm, table, staging);
    QHash<QString, qsizetype> bySku;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!items.at(i).sku.isEmpty() && items.at(i).bID > 0)
            bySku.insert(items.at(i).sku, i);

    QList<bool> matched(items.size(), false);
    QList<QPair<qint64, qint64>> pairs; // staged key, the item's key
    QList<const DoAccess::SkuRow *> pairItems;
    QList<qint64> used; // staged rows that update (or equal) an item
    for (const DoAccess::SkuRow &s : staged) {
        const auto found = s.sku.isEmpty() ? bySku.cend() : bySku.constFind(s.sku);
        if (found == bySku.cend()) {
            ++r.added;
            continue;
        }
        matched[*found] = true;
        used << s.key;
        pairs.append({s.key, items.at(*found).key});
        pairItems << &items.at(*found);
    }
    // The engine finds the pairs that differ; only those are read, column
    // by column, for the list of changes.
    const QList<qsizetype> differ = DoAccess::DifferingPairs(dm, table, pairs, columns);
    QList<qint64> keys;
    for (qsizetype i : differ)
        keys << pairs.at(i).first << pairs.at(i).second;
    const QHash<qint64, QVariantList> values = DoAccess::ReadRowsByKey(dm, table, keys, columns);
    QList<QPair<qint64, int>> links; // staged key, the item's bID
    for (qsizetype i : differ) {
        const DoAccess::SkuRow &item = *pairItems.at(i);
        const QVariantList before = values.value(item.key);
        const QVariantList after = values.value(pairs.at(i).first);
        bool changed = false;
        for (qsizetype c = 0; c < columns.size() && c < before.size() && c < after.size(); ++c) {
            if (sameValue(before.at(c), after.at(c)))
                continue;
            changed = true;
            r.changes.append({item.sku, item.bID, item.name, columns.at(c), before.at(c), after.at(c)});
        }
        if (changed)
            links.append({pairs.at(i).first, item.bID});
    }
    r.changed = links.size();
    r.unchanged = pairs.size() - r.changed;
    TIntegerArray missing;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!matched.at(i) && !items.at(i).sku.isEmpty() && items.at(i).bID > 0)
            missing << items.at(i).bID;
    r.missing = missing.size();

    if (!options.dryRun) {
        DoAccess::LinkRowsToItems(dm, table, links);
        DoAccess::UpdateItemsFromStaged(dm, paipai ? TableKind::Paipai : TableKind::Taobao4, staging, target,
                                        columns);
        // The rows that updated an item have done their work; the others
        // are added as any import's.
        DoAccess::DeleteRowsByKey(dm, table, used);
        if (options.removeMissing && !missing.isEmpty()) {
            if (!DoAccess::DeleteItems(dm, kind, missing, &text))
                throw DbError(text);
            r.removed = missing.size();
        }
    } else if (options.removeMissing) {
        r.removed = missing.size();
    }
    if (report)
        *report = r;
}

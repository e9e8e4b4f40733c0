#include "import/importheader.h"

#include <QHash>
#include <QSet>

#include "common/messages.h"
#include "database/select_heads.h"

namespace {

// The names a header may give a column, each with the table column it
// fills: the table's own names, and the names releases write instead.
using NameMap = QHash<QString, QString>;

NameMap knownNames(TableKind kind)
{
    NameMap map;
    for (const QString &column : ColumnsOfSelectHead(SelectColumnsOfKind(kind, false)))
        map.insert(column, column);
    if (kind == TableKind::Taobao4 || kind == TableKind::Taobao5) {
        map.insert(QStringLiteral("用户输入名-值对"), QStringLiteral("用户输入名值对"));
        // Earlier 4.x releases spell these two so.
        map.insert(QStringLiteral("邮费模板ID"), QStringLiteral("邮费模版ID"));
        map.insert(QStringLiteral("商户编码"), QStringLiteral("商家编码"));
    }
    if (kind == TableKind::Taobao5) {
        const QStringList chinese = ColumnsOfSelectHead(SelectColumnsOfKind(kind, true));
        const QStringList &english = Taobao5EnglishNames();
        for (qsizetype i = 0; i < english.size() && i < chinese.size(); ++i)
            map.insert(english.at(i), chinese.at(i));
    }
    return map;
}

const NameMap &namesOf(TableKind kind)
{
    static const NameMap taobao4 = knownNames(TableKind::Taobao4);
    static const NameMap taobao5 = knownNames(TableKind::Taobao5);
    static const NameMap paipai = knownNames(TableKind::Paipai);
    static const NameMap none;
    switch (kind) {
    case TableKind::Taobao4: return taobao4;
    case TableKind::Taobao5: return taobao5;
    case TableKind::Paipai: return paipai;
    default: return none;
    }
}

// A header name without its quotes and surrounding blanks (a line cut at LF
// keeps the CR of its CR LF).
QString cleanName(QStringView name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    return name.toString();
}

QStringList namesOfLine(const QString &line)
{
    QStringList names;
    for (const QStringView part : QStringView(line).split(u'\t'))
        names << cleanName(part);
    return names;
}

// Places every name of `names` (falling back on the English name at the
// same place) and fills the columns, the names not kept and the cut.
void placeColumns(const QStringList &names, const QStringList &english, const NameMap &known,
                  HeaderRecognition &r)
{
    QSet<QString> taken;
    QSet<QString> named;
    int last = -1;
    r.columns.clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString column = known.value(names.at(i));
        if (column.isEmpty() && i < english.size())
            column = known.value(english.at(i));
        if (!column.isEmpty() && !taken.contains(column)) {
            taken.insert(column);
            r.columns << column;
            last = int(i);
            continue;
        }
        r.columns << QString();
        if (!names.at(i).isEmpty() && !named.contains(names.at(i))) {
            named.insert(names.at(i));
            r.notKept << names.at(i);
        }
    }
    if (last + 1 < r.columns.size()) {
        r.columns.resize(last + 1);
        r.endsAtLastColumn = true;
    }
    r.headerText = r.columns.join(u'\t');
}

} // namespace

HeaderRecognition RecognizeHeader(const CsvHeaderLines &lines, TableKind kind, const QString &path)
{
    HeaderRecognition r;
    r.kind = kind;
    QString h = lines.first;
    QStringList english;
    if (kind == TableKind::Taobao4 || kind == TableKind::Taobao5) {
        const bool v5 = h.contains(QStringLiteral("version"));
        if (v5) {
            r.kind = TableKind::Taobao5;
            r.threeLines = true;
            h = lines.third;
            english = namesOfLine(lines.second);
        }
        QStringList names = namesOfLine(h);
        bool taobao = names.contains(QStringLiteral("宝贝名称"));
        // The assistant writes the Chinese line in the machine's code page;
        // read on another one it is unreadable, but the English line still
        // names the layout.
        if (!taobao && v5 && english.contains(QStringLiteral("title"))) {
            taobao = true;
            names = english;
            english.clear();
        }
        if (!taobao) {
            r.accept = false;
            r.message = NotTaobaoPackageText(path);
            return r;
        }
        placeColumns(names, english, namesOf(r.kind), r);
    } else if (kind == TableKind::Paipai) {
        const QStringList names = namesOfLine(h);
        if (!names.contains(QStringLiteral("商品名称"))) {
            r.accept = false;
            r.message = NotPaipaiPackageText(path);
            return r;
        }
        placeColumns(names, english, namesOf(kind), r);
        // The record ends after its last column kept (版本): further cells
        // are never read.
        r.endsAtLastColumn = true;
    } else {
        // No layout of its own: the cells go to the statement's columns in
        // order.
        const QStringList statement = ColumnsOfSelectHead(SelectColumnsOfKind(kind, false));
        const qsizetype count = h.count(u'\t') + 1;
        r.columns = statement.mid(0, count);
        r.headerText = h;
        return r;
    }
    // A header with more names of no column than of columns is of another
    // program.
    const qsizetype kept = r.columns.size() - r.columns.count(QString());
    if (kept < r.notKept.size()) {
        r.accept = false;
        r.message = UnknownHeaderColumnsText(path, r.notKept);
    }
    return r;
}

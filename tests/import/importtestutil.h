#pragma once
// Helpers of the import tests: packages built from cells, rows read back.
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include "common/tablekind.h"
#include "database/select_heads.h"
#include "database/tdm.h"

namespace importtest {

inline QByteArray Utf16Package(const QString &text)
{
    QByteArray b("\xFF\xFE", 2);
    b.reserve(2 + text.size() * 2);
    for (QChar c : text) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b;
}

// The columns of a layout as the assistant writes them.
inline QStringList LayoutColumns(TableKind kind)
{
    return ColumnsOfSelectHead(SelectColumnsOfKind(kind, true));
}

inline QString HeaderLine(const QStringList &cols)
{
    QStringList names = cols;
    names.replaceInStrings(QStringLiteral("用户输入名值对"), QStringLiteral("用户输入名-值对"));
    return names.join(u'\t');
}

// One record: the cell of every column (raw, with quotes); a column not
// given is an empty quoted cell, as the assistants write empty text.
inline QString Record(const QStringList &cols, const QHash<QString, QString> &cells)
{
    QStringList out;
    for (const QString &c : cols)
        out << cells.value(c, QStringLiteral("\"\""));
    return out.join(u'\t');
}

// Every row of a table in key order, as column name -> value.
inline QList<QVariantHash> Rows(TDm &dm, const QString &table, const QString &key = QStringLiteral("ID"))
{
    QList<QVariantHash> rows;
    QSqlQuery q(dm.Adc());
    q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY \"") + key + u'"');
    while (q.next()) {
        QVariantHash row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        rows << row;
    }
    return rows;
}

} // namespace importtest

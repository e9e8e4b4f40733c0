/*
 * Renders query results and single values for people at a terminal and for scripts.
 * OutputTable::FromQuery collects a cursor's columns and rows. PrintReadable pads the cells by
 * terminal display width, while JsonArrayText and JsonObject build JSON by hand. JsonValueText
 * decides how each value is written, and jsonString escapes strings. Printable escapes control and
 * reordering characters in text bound for the terminal, and every readable cell passes through it.
 */
#include "output.h"

#include <QSqlRecord>

#include "clitext.h"
#include "common/numbers.h"

namespace {

QString jsonString(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString cellText(const QVariant &v)
{
    // NULL becomes an empty cell.
    if (v.isNull())
        return QString();
    if (IsNumberValue(v))
        return FormatValue(v);
    return v.toString();
}

int displayWidth(const QString &s) { return DisplayWidth(s); }

// Keeps a cell on one line.
QString oneLine(const QString &s)
{
    QString t = s;
    // CRLF pairs become the escape \n here, and a lone CR or LF is left for Printable to escape,
    // so a cell never spans lines. Tabs become spaces so the column padding is not thrown off.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    t.replace(u'\t', u' ');
    return Printable(t);
}

} // namespace

bool IsWide(QChar c)
{
    const char16_t u = c.unicode();
    // Only code units in these BMP blocks count as wide; surrogates are not in them, so a
    // character outside the BMP counts as width 1.
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
           || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
           || (u >= 0xFFE0 && u <= 0xFFE6);
}

int DisplayWidth(const QString &s)
{
    int w = 0;
    for (const QChar c : s) {
        // A surrogate pair counts once, through its high half.
        if (c.isLowSurrogate())
            continue;
        w += IsWide(c) ? 2 : 1;
    }
    return w;
}

QString Printable(const QString &text, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Line breaks are escaped unless kept; a tab passes through unchanged.
        if (u == u'\n' || u == u'\r') {
            if (keepLineBreaks)
                out += c;
            else
                out += u == u'\n' ? QStringLiteral("\\n") : QStringLiteral("\\r");
        } else if (u == u'\t') {
            out += c;
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) {
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        } else if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E
                   || u == 0x200F) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

OutputTable OutputTable::FromQuery(TDm::Cursor &q)
{
    OutputTable t;
    // Column names are taken from the query's record before any row is read. Each row is read by
    // index, so every row holds one value per column.
    const QSqlRecord rec = q.Query().record();
    for (int i = 0; i < rec.count(); ++i)
        t.columns << rec.fieldName(i);
    while (q.Next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.Value(i);
        t.rows << row;
    }
    return t;
}

QString JsonValueText(const QVariant &v)
{
    // Null and invalid values both give null. Bool is tested before the number check, so it is
    // written as true or false.
    if (v.isNull() || !v.isValid())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (IsNumberValue(v)) {
        // A number JSON cannot write (infinite, not a number) is null.
        const QString text = FormatValue(v);
        return text.isEmpty() ? QStringLiteral("null") : text;
    }
    return jsonString(v.toString());
}

QString JsonArrayText(const OutputTable &table, const QString &indent)
{
    QString out = QStringLiteral("[");
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        // Each row starts on its own line, after a comma for every row but the first; an empty
        // table gives just "[]".
        out += (r == 0 ? QStringLiteral("\n") : QStringLiteral(",\n")) + indent + QStringLiteral("  {");
        const QVariantList &row = table.rows.at(r);
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            if (c > 0)
                out += QStringLiteral(", ");
            // row.value(c) gives an invalid QVariant when a row is shorter than the columns, and
            // that is written as null.
            out += jsonString(table.columns.at(c)) + QStringLiteral(": ") + JsonValueText(row.value(c));
        }
        out += u'}';
    }
    out += table.rows.isEmpty() ? QStringLiteral("]") : u'\n' + indent + u']';
    return out;
}

void PrintJson(QTextStream &out, const OutputTable &table)
{
    out << JsonArrayText(table) << "\n";
}

void JsonObject::Add(const QString &key, const QVariant &value)
{
    // Keys are not checked for duplicates; each Add appends a field in order.
    fields_.append({key, JsonValueText(value)});
}

void JsonObject::AddRaw(const QString &key, const QString &jsonText)
{
    // The text goes in as it is given, for example an array from JsonArrayText.
    fields_.append({key, jsonText});
}

QString JsonObject::Text() const
{
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        out += (i == 0 ? QStringLiteral("\n  ") : QStringLiteral(",\n  "));
        out += jsonString(fields_.at(i).first) + QStringLiteral(": ") + fields_.at(i).second;
    }
    // An object with no fields is written as "{}".
    out += fields_.isEmpty() ? QStringLiteral("}") : QStringLiteral("\n}");
    return out;
}

void PrintReadable(QTextStream &out, const OutputTable &table)
{
    QList<QStringList> cells;
    QList<int> widths;
    // Widths start at the header names and grow with each cell. Cells are measured after oneLine
    // and Printable, so escapes count toward the width.
    for (const QString &c : table.columns)
        widths << displayWidth(c);
    for (const QVariantList &row : table.rows) {
        QStringList line;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const QString text = oneLine(cellText(row.value(c)));
            widths[c] = qMax(widths.at(c), displayWidth(text));
            line << text;
        }
        cells << line;
    }
    const auto printLine = [&](const QStringList &line) {
        QString s;
        for (qsizetype c = 0; c < line.size(); ++c) {
            s += line.at(c);
            // The padding is the column width minus the cell's own width, plus two spaces. The
            // last column gets none, so lines end without spaces: width 5 and cell "ab" give "ab"
            // and five spaces.
            if (c + 1 < line.size())
                s += QString(widths.at(c) - displayWidth(line.at(c)) + 2, u' ');
        }
        out << s << "\n";
    };
    printLine(table.columns);
    for (const QStringList &line : cells)
        printLine(line);
    // An empty result still prints the header line, then "(no rows)".
    if (table.rows.isEmpty())
        out << Cli::tr("(no rows)") << "\n";
}

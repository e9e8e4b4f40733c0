#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include "database/tdm.h"

// Tabular command output: a readable table for people, or with --json an
// array of objects keyed by column name (numbers as JSON numbers, NULL as
// null) for scripts.
struct OutputTable {
    QStringList columns;
    QList<QVariantList> rows;

    // Reads every remaining row of an executed query, all its columns.
    static OutputTable FromQuery(TDm::Cursor &q);
};

void PrintJson(QTextStream &out, const OutputTable &table);
// The same array as text; `indent` goes before the rows and the closing
// bracket, for an array inside an object.
QString JsonArrayText(const OutputTable &table, const QString &indent = {});
// Columns aligned (wide characters count two), NULL as an empty cell.
void PrintReadable(QTextStream &out, const OutputTable &table);
inline void PrintTable(QTextStream &out, const OutputTable &table, bool json)
{
    if (json)
        PrintJson(out, table);
    else
        PrintReadable(out, table);
}

// Text as it may reach a terminal: control characters (and the marks that
// reorder text) of names and paths are shown as escapes such as \x1b, so a
// file or category name can never move the cursor, recolour or hide
// output. With keepLineBreaks, the CR and LF of the system's own messages
// stay as they are.
QString Printable(const QString &text, bool keepLineBreaks = false);

// Columns a character takes in a terminal: East Asian wide ones take two.
bool IsWide(QChar c);
int DisplayWidth(const QString &text);

// One value as JSON text.
QString JsonValueText(const QVariant &v);

// One JSON object, its fields in the order they were added.
class JsonObject {
public:
    void Add(const QString &key, const QVariant &value);
    void AddRaw(const QString &key, const QString &jsonText);
    QString Text() const;

private:
    QList<QPair<QString, QString>> fields_;
};

#pragma once
#include <QString>
#include <QStringList>

#include "common/tablekind.h"
#include "import/csvreader.h"

// Recognition of a package's layout from its header lines, and the place of
// every cell: each column of the header is matched by its name to a column
// of the item table, in whatever order the release writes them.
struct HeaderRecognition {
    bool accept = true;
    QString message;            // rejection text
    // The kind the file is read as (Taobao4 may become Taobao5).
    TableKind kind = TableKind::Taobao4;
    bool threeLines = false;    // Taobao 5.x: "version" line, English and Chinese lines
    QString headerText;         // the header whose TABs give the column count
    // The table column each column of the file fills, in file order; empty
    // for a column that is not kept. Ends at the last column kept.
    QStringList columns;
    // The record ends after the last column kept: the cells after it (of
    // columns not kept) are not read. Always so for Paipai, whose records end
    // at 版本; other layouts' records with more cells than the header go on
    // into the table's columns after the layout's.
    bool endsAtLastColumn = false;
    // The header's names that no table column takes (unknown, or a second
    // column of the same name), each once, in file order.
    QStringList notKept;
};

// Recognises the header for the chosen kind (Taobao4 or Taobao5, Paipai,
// any other: every name is taken as it is). A first line containing
// "version" makes a Taobao file a 5.x file (Taobao5) whose header is the
// third line; a name of that line not known is looked up in the English
// line, and a 5.x file whose third line is unreadable (saved under another
// code page) is read by its English line alone. Names are compared after
// their quotes and blanks are taken off. A header without the layout's name
// column is not of this assistant; one with more names not known than known
// is refused, naming those not known. `path` goes into the rejection texts.
HeaderRecognition RecognizeHeader(const CsvHeaderLines &lines, TableKind kind, const QString &path);

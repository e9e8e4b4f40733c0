#pragma once
#include <QString>

#include "common/tablekind.h"
#include "import/csvreader.h"

// Recognition of a package's layout from its header lines.
struct HeaderRecognition {
    bool accept = true;
    QString message;            // rejection text
    // The kind the file is read as (Taobao4 may become Taobao5).
    TableKind kind = TableKind::Taobao4;
    bool threeLines = false;    // Taobao 5.x: "version" line, English and Chinese lines
    QString headerText;         // the header whose TABs give the column count
    bool noFlashColumn = false; // Taobao 4.x without 闪电发货: skip it after 保修
    bool dropAfterFood = false; // Taobao 5.x with columns after 食品专项: ignore them
};

// Recognises the header for the chosen kind (Taobao4 or Taobao5, Paipai,
// any other: no check). A first line containing "version" makes a Taobao
// file a 5.x file (Taobao5) whose header is the third line; a 5.x file whose third
// line is unreadable (saved under another code page) is still one when its
// English line starts with "title". `path` goes into the rejection texts.
HeaderRecognition RecognizeHeader(const CsvHeaderLines &lines, TableKind kind, const QString &path);

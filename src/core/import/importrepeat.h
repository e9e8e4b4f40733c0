#pragma once
#include <QList>
#include <QPair>
#include <QString>

class TDm;

// Importing a package again into the category that already holds its items
// doubles every item. Such a repeat is recognised by the category: it is
// visible (its import finished), its import path is the package's path and
// it holds items.
struct RepeatedImport {
    QString filePath;
    int cID = 0;
    QString category; // the category's name
    qint64 items = 0;
};

// The packages among `files` (a path and the category it goes into) that
// were imported into that category before. Throws DbError.
QList<RepeatedImport> FindRepeatedImports(TDm &dm, const QList<QPair<QString, int>> &files);

// The same for the rows of the import plan. Throws DbError.
QList<RepeatedImport> FindRepeatedPlanImports(TDm &dm);

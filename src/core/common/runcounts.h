#pragma once
#include <QStringList>
#include <QtGlobal>

// What an import or export run did, for the summary the front ends print:
// package files read or written, items stored or written, pictures copied,
// pictures named by the data but not found (or not readable), description
// files written, descriptions named by the data whose file was not found
// (never an empty description in silence), and pictures of the items that
// the written layout has no place for (the colour pictures of Taobao items
// written as Paipai or generic packages). Runs add to the counts they are
// given. The names of the package columns an import did not keep (a
// column a release adds that the tables have no place for) are listed once
// each.
struct RunCounts {
    qint64 files = 0;
    qint64 items = 0;
    qint64 picturesCopied = 0;
    qint64 picturesMissing = 0;
    qint64 descriptionFiles = 0;
    qint64 descriptionsMissing = 0;
    qint64 picturesNotCarried = 0;
    QStringList columnsNotKept;

    RunCounts &operator+=(const RunCounts &o)
    {
        files += o.files;
        items += o.items;
        picturesCopied += o.picturesCopied;
        picturesMissing += o.picturesMissing;
        descriptionFiles += o.descriptionFiles;
        descriptionsMissing += o.descriptionsMissing;
        picturesNotCarried += o.picturesNotCarried;
        for (const QString &name : o.columnsNotKept)
            if (!columnsNotKept.contains(name))
                columnsNotKept << name;
        return *this;
    }
};

/*
 * Maps each ListFile value to a file name in the settings folder and keeps one process-wide
 * QStringList per file. LoadListFile reads a file through ReadLinesFile, which decodes the bytes
 * with Codec::FromGb and splits them into lines, then stores the result in the shared list.
 * SaveListFile encodes that list back with Codec::ToGb, putting CR LF after every entry. Callers
 * edit the lists through SharedList between a load and a save.
 */
#include "common/listfiles.h"

#include "common/apphome.h"
#include "common/codec.h"
#include "common/filebytes.h"
#include "common/paths.h"

#include <QFileInfo>

#include <array>

namespace {

// Indexed by the enum's value, so this order must match the order of ListFile: a new file needs
// its enumerator and its name at the same position.
const char *const kNames[kListFileCount] = {
    "ImageFilterList.txt",  "ImageDeleteList.txt",     "PriceFilterList.txt",
    "SalePriceFilterList.txt", "NumberFilterList.txt", "SaleNumberFilterList.txt",
    "AddressList.txt",      "PT1ReplaceList.txt",      "PT2ReplaceList.txt",
    "TZ1ReplaceList.txt",   "TZ2ReplaceList.txt",      "TZ3ReplaceList.txt",
    "DelContentList.txt",   "AddContentList.txt",      "NewContentList.txt",
    "ZZ1ReplaceList.txt",   "ZZ2ReplaceList.txt",      "ImageChar1List.txt",
    "ImageChar2List.txt",
};

int indexOf(ListFile which)
{
    const int i = static_cast<int>(which);
    // Q_ASSERT is active only in debug builds; in a release build an out-of-range value goes
    // straight into the array index.
    Q_ASSERT(i >= 0 && i < kListFileCount);
    return i;
}

} // namespace

QString ListFileName(ListFile which)
{
    return QString::fromLatin1(kNames[indexOf(which)]);
}

QString ListFilePath(ListFile which, bool create)
{
    return GetSettingsDir(create) + kPathSep + ListFileName(which);
}

QStringList &SharedList(ListFile which)
{
    // A function-local static, so the nineteen lists are built empty on the first call and live
    // until the process ends.
    static std::array<QStringList, kListFileCount> lists;
    return lists[static_cast<size_t>(indexOf(which))];
}

bool ReadLinesFile(const QString &path, QStringList *lines)
{
    // Cleared first, so a failed read leaves the caller with an empty list.
    lines->clear();
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes))
        return false;
    const QString text = Codec::FromGb(bytes);
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines->append(text.mid(from, i - from));
        // CR LF counts as one break. For example, "a\r\nb\n" gives "a" and "b", while "a\n\nb"
        // keeps the empty middle line.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        from = i + 1;
    }
    if (from < n)
        lines->append(text.mid(from));
    return true;
}

bool LoadListFile(ListFile which)
{
    QStringList &list = SharedList(which);
    QStringList lines;
    const bool ok = ReadLinesFile(ListFilePath(which, false), &lines);
    // Assigned even when the read fails, which empties the shared list in that case.
    list = lines;
    return ok;
}

bool SaveListFile(ListFile which)
{
    const QStringList &list = SharedList(which);
    const QString path = ListFilePath(which, true);
    // The path was built with create set, so the settings folder exists even when nothing is
    // written. An empty list with no file yet returns without creating an empty file.
    if (!QFileInfo::exists(path) && list.isEmpty())
        return true;
    QByteArray bytes;
    for (const QString &line : list) {
        bytes += Codec::ToGb(line);
        bytes += "\r\n";
    }
    return WriteFileBytes(path, bytes);
}

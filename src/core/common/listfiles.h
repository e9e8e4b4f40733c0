#pragma once
#include <QString>
#include <QStringList>

// The nineteen list files of the settings folder, each a GB18030 text file
// with one entry per line, and one process-wide list per file, created
// empty on first access. Only the user-interface thread uses the lists.
enum class ListFile {
    ImageFilter,      // "ImageFilterList.txt"
    ImageDelete,      // "ImageDeleteList.txt"
    PriceFilter,      // "PriceFilterList.txt"
    SalePriceFilter,  // "SalePriceFilterList.txt"
    NumberFilter,     // "NumberFilterList.txt"
    SaleNumberFilter, // "SaleNumberFilterList.txt"
    Address,          // "AddressList.txt"
    PT1Replace,       // "PT1ReplaceList.txt"
    PT2Replace,       // "PT2ReplaceList.txt"
    TZ1Replace,       // "TZ1ReplaceList.txt"
    TZ2Replace,       // "TZ2ReplaceList.txt"
    TZ3Replace,       // "TZ3ReplaceList.txt"
    DelContent,       // "DelContentList.txt"
    AddContent,       // "AddContentList.txt"
    NewContent,       // "NewContentList.txt"
    ZZ1Replace,       // "ZZ1ReplaceList.txt"
    ZZ2Replace,       // "ZZ2ReplaceList.txt"
    ImageChar1,       // "ImageChar1List.txt"
    ImageChar2,       // "ImageChar2List.txt"
};
inline constexpr int kListFileCount = 19;

// The file name, e.g. "ImageFilterList.txt".
QString ListFileName(ListFile which);

// The settings folder + "/" + the file name; with `create` the settings
// folder is made first.
QString ListFilePath(ListFile which, bool create);

// The shared list of that file.
QStringList &SharedList(ListFile which);

// Clears the list and adds every line of the file; a missing file gives an
// empty list. False when the file exists but cannot be read.
bool LoadListFile(ListFile which);

// Writes the list, each entry followed by CR LF, when the file exists or the
// list is not empty; creates the settings folder. False when it cannot be
// written.
bool SaveListFile(ListFile which);

// Reads a list file's lines (CR LF, LF or CR end a line; a break at the end
// makes no empty last entry). False when the file exists but cannot be read.
bool ReadLinesFile(const QString &path, QStringList *lines);

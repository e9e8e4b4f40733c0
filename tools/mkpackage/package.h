#pragma once
#include <QString>

// The data-package layouts the generator writes.
enum class PackageLayout {
    Taobao4,      // Taobao assistant 4.x, 46 columns
    Taobao4Flash, // Taobao assistant 4.x of the builds with 闪电发货 after 保修, 47 columns
    Taobao5,      // Taobao assistant 5.x, three header lines, 44 columns
    Paipai,       // Paipai assistant, 42 columns ending in 版本
};

// The command line's layout names "taobao4", "taobao4-flash", "taobao5" and
// "paipai", or the short ones "tb4", "tb4-flash", "tb5" and "pp"; false for
// any other name.
bool ParseLayout(const QString &name, PackageLayout *layout);

struct PackageOptions {
    PackageLayout layout = PackageLayout::Taobao4;
    qint64 rows = 0;
    QString csvPath;
    quint64 seed = 1;         // the same seed gives the same bytes
    int descChars = 2000;     // approximate length of each description
    int pictures = 3;         // the item's own pictures, 0 to 5
    bool pictureFiles = true; // write the picture files the cells name
    bool detailFiles = false; // Paipai: descriptions as .htm files beside the pictures
    bool descBreaks = false;  // descriptions keep line breaks and TABs in their cell
};

// Writes the CSV file and, when it has pictures or description files, the
// folder named like it without its extension, beside it. False with a
// message when a file or folder cannot be written.
bool WritePackage(const PackageOptions &options, QString *error);

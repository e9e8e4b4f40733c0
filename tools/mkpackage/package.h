#pragma once
#include <QString>

// The data-package layouts the generator writes.
enum class PackageLayout {
    Taobao4,      // Taobao assistant 4.x, 46 columns
    Taobao4Flash, // Taobao assistant 4.x of the builds with 闪电发货 after 保修, 47 columns
    Taobao4Early, // an early 4.x release: the first 34 columns (宝贝名称 to 图片状态)
    Taobao4Spelt, // a 4.x release of 45 columns spelling 邮费模板ID and 商户编码, no 宝贝链接
    Taobao5,      // Taobao assistant 5.x, three header lines, 44 columns (and extraColumns)
    Paipai,       // Paipai assistant 2013, 42 columns ending in 版本
    Paipai4,      // Paipai assistant 4.0: 43 columns, 市场价 after EMS, header names quoted
};

// The command line's layout names "taobao4", "taobao4-flash",
// "taobao4-early", "taobao4-spelt", "taobao5", "paipai" and "paipai4", or the
// short ones "tb4", "tb4-flash", "tb4-early", "tb4-spelt", "tb5", "pp" and
// "pp4"; false for any other name.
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
    int extraColumns = 0;     // Taobao 5.x: columns of later releases after 食品专项, 0 to 23
    bool shuffleHeader = false; // the columns in an order drawn from the seed
    qint64 skip = 0;          // the package begins with item skip+1 of the seed
    qint64 changeEvery = 0;   // every Nth item (by its number) has another price and quantity; 0: none
};

// Writes the CSV file and, when it has pictures or description files, the
// folder named like it without its extension, beside it. False with a
// message when a file or folder cannot be written.
bool WritePackage(const PackageOptions &options, QString *error);

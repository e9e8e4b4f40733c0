#pragma once
#include <QString>

#include "common/tablekind.h"

namespace DoAccess {
struct PlanRow;
}

// Recognition of a data package before anything is done with it: which
// layout it has, or what keeps it from being imported. Reads the first few
// kilobytes of the file at most and writes nothing, so a front end can ask
// for every file of a plan before it creates a single category.

// The layout a package was recognised as.
enum class PackageKind {
    None,    // not recognised (see the problem)
    Taobao4, // Taobao assistant 4.x
    Taobao5, // Taobao assistant 5.x ("version" line, three header lines)
    Paipai,  // Paipai assistant
};

// The layouts asked for: any of them (the header tells), either Taobao
// release, or Paipai.
enum class PackageFamily { Any, Taobao, Paipai };

// What keeps a file from being imported, in the order the probe looks.
enum class PackageProblem {
    None,
    Missing,          // no such file
    Folder,           // a folder, not a file
    Unreadable,       // cannot be opened (the system's reason is in the message)
    Empty,            // 0 bytes, or only the byte-order mark
    Utf8,             // UTF-8 text: packages are UTF-16
    Utf16BigEndian,   // UTF-16 text of the other byte order
    NotText,          // neither: no byte-order mark, not UTF-8 text
    WrongKind,        // a package, but not of the family asked for
    NotAPackage,      // UTF-16 text whose header names no assistant's layout
    NoPictureFolder,  // the picture folder to import from is not there
};

struct PackageProbe {
    PackageKind kind = PackageKind::None;
    PackageProblem problem = PackageProblem::None;
    // The layouts the file was looked at as.
    PackageFamily family = PackageFamily::Any;
    // The system's full message for the problem, as the import would report
    // it (empty when there is none).
    QString message;

    bool ok() const { return problem == PackageProblem::None; }
};

// Looks at the file `path` as a package of `family`. When `pictureFolder` is
// not empty the pictures are to be imported from it, and its absence is a
// problem, looked at after the file itself: the layout is known first.
PackageProbe ProbePackage(const QString &path, PackageFamily family = PackageFamily::Any,
                          const QString &pictureFolder = QString());

// An import plan row's file looked at as a package of `family`, with the
// row's picture folder when the row imports pictures.
PackageProbe ProbePlanRow(const DoAccess::PlanRow &row, PackageFamily family);

// A few words for a plan grid: the layout's name ("淘宝助理4.X格式", ...)
// when the file was recognised, else what is wrong ("空文件", "不是拍拍助理格式",
// ...).
QString PackageProbeSummary(const PackageProbe &probe);

// The TableKind an import of the recognised layout starts with (1 for both
// Taobao releases: the import itself raises it for 5.x, 3 for Paipai); 1
// for a file not recognised.
TableKind ImportKindOfPackage(PackageKind kind);

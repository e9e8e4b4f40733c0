/*
 * Builds the command-line options that several commands share and reads their parsed values back
 * as core choices. Each OptionDef builder describes an option for help and parsing, and its paired
 * reader takes the same option from ParsedArgs with the same default word: PictureOptions with
 * PictureArgs, IfExistsOption with IfExistsArg, RangeOption with RangeArg. Most readers map an
 * unknown word to a default instead of throwing; the picture reader throws for conflicting options
 * and for an empty folder. Path helpers make command-line paths absolute and reject a ".csv"
 * ending in the wrong case.
 */
#include "options.h"

#include <QDir>
#include <QFileInfo>

#include "common/filehelpers.h"
#include "common/messages.h"

TableKind FormatKind(const QString &name)
{
    if (name == u"taobao4")
        return TableKind::Taobao4;
    if (name == u"taobao5")
        return TableKind::Taobao5;
    if (name == u"paipai")
        return TableKind::Paipai;
    if (name == u"youa")
        return TableKind::Youa;
    // Any name not listed, "generic" included, gives Generic, so an unknown word is not rejected
    // here.
    return TableKind::Generic;
}

OptionDef KindOption()
{
    return {.name = QStringLiteral("--kind"),
            .value = QStringLiteral("auto|taobao|taobao4|taobao5|paipai"),
            .help = Cli::tr("the package's layout; auto tells Taobao from Paipai by the header; taobao, "
                            "taobao4 and taobao5 all mean a Taobao package, whose header tells 4.x from 5.x"),
            .def = QStringLiteral("auto")};
}

PackageFamily ImportFamily(const QString &kind)
{
    if (kind == u"paipai")
        return PackageFamily::Paipai;
    // "taobao", "taobao4" and "taobao5" all give Taobao; "auto" and any other word give Any.
    if (kind.startsWith(QStringLiteral("taobao")))
        return PackageFamily::Taobao;
    return PackageFamily::Any;
}

QList<OptionDef> PictureOptions(const QString &where, const QString &defaultKeyword)
{
    return {
        {.name = QStringLiteral("--pictures"),
         .value = QStringLiteral("same|images|none"),
         .help = Cli::tr("%1: the folder named like the package (same), the folder \"images\" "
                         "beside it (images), or no pictures (none)")
                     .arg(where),
         .def = defaultKeyword},
        {.name = QStringLiteral("--picture-dir"),
         .value = QStringLiteral("DIR"),
         .help = Cli::tr("one folder for the pictures instead")},
        {.name = QStringLiteral("--no-pictures"), .help = Cli::tr("the same as --pictures none")},
    };
}

PictureChoice PictureArgs(const ParsedArgs &a, const QString &defaultKeyword)
{
    const bool keyword = a.Given(QStringLiteral("--pictures"));
    const bool dir = a.Given(QStringLiteral("--picture-dir"));
    const bool none = a.Flag(QStringLiteral("--no-pictures"));
    // Adding the three as ints catches any two given together: --pictures same with --no-pictures
    // makes 2.
    if (int(keyword) + int(dir) + int(none) > 1)
        throw UsageError{Cli::tr("--pictures, --picture-dir and --no-pictures exclude each other")};
    PictureChoice p;
    // given records whether the user chose at all, so a caller can tell an explicit choice from
    // the default.
    p.given = keyword || dir || none;
    if (none) {
        p.pictures = false;
        return p;
    }
    if (dir) {
        const QString path = a.Value(QStringLiteral("--picture-dir"));
        // A blank --picture-dir is refused here rather than passed to AbsolutePath.
        if (path.trimmed().isEmpty())
            throw UsageError{OptionNeedsValueText(QStringLiteral("--picture-dir"))};
        p.mode = ifGiven;
        p.dir = AbsolutePath(path);
        return p;
    }
    // Without --pictures the caller's default keyword applies. Any word other than none and images
    // gives the folder named like the package.
    const QString k = a.Value(QStringLiteral("--pictures"), defaultKeyword);
    if (k == u"none")
        p.pictures = false;
    else
        p.mode = k == u"images" ? ifImages : ifSameName;
    return p;
}

OptionDef IfExistsOption(bool withIgnore)
{
    if (withIgnore)
        return {.name = QStringLiteral("--if-exists"),
                .value = QStringLiteral("overwrite|merge|ignore|cancel"),
                .help = Cli::tr("what happens to every planned file that exists: rewrite it, append "
                                "the records, leave it, or refuse to start"),
                .def = QStringLiteral("cancel")};
    return {.name = QStringLiteral("--if-exists"),
            .value = QStringLiteral("overwrite|merge|cancel"),
            .help = Cli::tr("what happens when the file exists: rewrite it (the old file stays until "
                            "the new one is complete), append the records, or fail"),
            .def = QStringLiteral("cancel")};
}

ExistingFileChoice IfExistsArg(const ParsedArgs &a)
{
    // Words other than the four listed give efCancel. "ignore" is accepted here whatever
    // IfExistsOption was built with.
    const QString text = a.Value(QStringLiteral("--if-exists"), QStringLiteral("cancel"));
    if (text == u"overwrite")
        return efOverwriteAll;
    if (text == u"merge")
        return efMergeAll;
    if (text == u"ignore")
        return efIgnoreAll;
    return efCancel;
}

OptionDef RangeOption(const QString &help)
{
    return {.name = QStringLiteral("--range"), .value = QStringLiteral("all|main|sub"), .help = help,
            .def = QStringLiteral("all")};
}

int RangeArg(const ParsedArgs &a)
{
    const QString text = a.Value(QStringLiteral("--range"), QStringLiteral("all"));
    // main gives 1, sub 2, and anything else 0 (all), the same numbers that TreeRangeArg gives.
    return text == u"main" ? 1 : text == u"sub" ? 2 : 0;
}

QString CsvExtensionHint(const QString &file)
{
    // The test ignores case, so "a.CSV" gets the rename hint while "a.txt" gets the general one.
    if (file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return Cli::tr("The extension must be \".csv\" in lower case: rename the file.");
    return Cli::tr("A data package's name ends in \".csv\".");
}

void CheckCsvOutputName(const QString &path)
{
    const QString name = path.trimmed();
    // "out.CSV" throws and names ".CSV"; "out.csv", and names without the suffix in any case,
    // pass.
    if (name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) && !name.endsWith(QStringLiteral(".csv")))
        throw UsageError{Cli::tr("%1 ends in \"%2\"; data packages end in \".csv\" in lower case")
                             .arg(name, name.right(4))};
}

QString AbsolutePath(const QString &path)
{
    // The path is trimmed and resolved against the current directory; cleanPath then removes "."
    // and ".." segments and doubled separators.
    return QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath());
}

/*
 * Turns the text of the export commands' option values into the core's choices, and throws
 * UsageError listing the accepted words for anything else. The format and range words are looked
 * up by their position in a fixed list, so the list order is the mapping. The if-exists and
 * pictures words are compared one by one.
 */
#include "exportoptions.h"

#include <QDir>

#include "command.h"
#include "common/filehelpers.h"

TableKind ExportFormatArg(const QString &text)
{
    // Matching is exact and case-sensitive, so "Taobao4" gives -1 and a usage error. The list
    // order is what ExportKindOfIndex receives: "paipai" is passed on as 2.
    static const QStringList names{QStringLiteral("taobao4"), QStringLiteral("taobao5"),
                                   QStringLiteral("paipai"), QStringLiteral("generic")};
    const qsizetype i = names.indexOf(text);
    if (i < 0)
        throw UsageError{QStringLiteral("unknown format %1 (taobao4, taobao5, paipai, generic)").arg(text)};
    return ExportKindOfIndex(int(i));
}

ExistingFileChoice IfExistsArg(const QString &text, bool allowIgnore)
{
    if (text == u"overwrite")
        return efOverwriteAll;
    if (text == u"merge")
        return efMergeAll;
    if (text == u"cancel")
        return efCancel;
    // "ignore" counts only when the caller allows it; otherwise it falls through to the error that
    // lists three words.
    if (allowIgnore && text == u"ignore")
        return efIgnoreAll;
    throw UsageError{allowIgnore
                         ? QStringLiteral("unknown --if-exists %1 (overwrite, merge, ignore, cancel)").arg(text)
                         : QStringLiteral("unknown --if-exists %1 (overwrite, merge, cancel)").arg(text)};
}

int TreeRangeArg(const QString &text)
{
    // The position is the result: all is 0, main 1, sub 2.
    static const QStringList names{QStringLiteral("all"), QStringLiteral("main"), QStringLiteral("sub")};
    const qsizetype i = names.indexOf(text);
    if (i < 0)
        throw UsageError{QStringLiteral("unknown range %1 (all, main, sub)").arg(text)};
    return int(i);
}

PicturesArg PicturesOptionArg(const QString &text, bool allowFolder)
{
    // A default PictureArgs exports pictures with mode 0, so only the fields that differ are set
    // below.
    PicturesArg p;
    if (text == u"same") {
        p.mode = ifSameName;
    } else if (text == u"images") {
        p.mode = ifImages;
    } else if (text == u"none") {
        p.exportPictures = false;
    } else if (allowFolder && !text.trimmed().isEmpty()) {
        p.mode = ifGiven;
        p.givenFolder = QDir(text.trimmed()).absolutePath();
    } else {
        throw UsageError{allowFolder ? QStringLiteral("unknown --pictures %1 (same, images, none or a folder)").arg(text)
                                     : QStringLiteral("unknown --pictures %1 (same, images, none)").arg(text)};
    }
    return p;
}

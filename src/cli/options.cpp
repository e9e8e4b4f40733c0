#include "options.h"

#include <QDir>
#include <QFileInfo>

#include "common/filehelpers.h"
#include "import/importrun.h"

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
    return TableKind::Generic;
}

OptionDef KindOption()
{
    return {QStringLiteral("--kind"), QStringLiteral("auto|taobao4|taobao5|paipai"),
            QStringLiteral("the package's layout; auto tells Taobao from Paipai by the header, and "
                           "a Taobao package's header tells 4.x from 5.x"),
            QStringLiteral("auto")};
}

TableKind ImportKind(const QString &kind, const QString &sampleFile)
{
    if (kind == u"paipai")
        return TableKind::Paipai;
    if (kind == u"taobao4" || kind == u"taobao5")
        return TableKind::Taobao4;
    return sampleFile.isEmpty() ? TableKind::Taobao4 : GuessPackageKind(sampleFile);
}

QList<OptionDef> PictureOptions(const QString &where, const QString &defaultKeyword)
{
    return {
        {QStringLiteral("--pictures"), QStringLiteral("same|images|none"),
         QStringLiteral("%1: the folder named like the package (same), the folder \"images\" "
                        "beside it (images), or no pictures (none)")
             .arg(where),
         defaultKeyword},
        {QStringLiteral("--picture-dir"), QStringLiteral("DIR"),
         QStringLiteral("one folder for the pictures instead"), {}},
        {QStringLiteral("--no-pictures"), QString(), QStringLiteral("the same as --pictures none"), {}},
    };
}

PictureChoice PictureArgs(const ParsedArgs &a, const QString &defaultKeyword)
{
    const bool keyword = a.Given(QStringLiteral("--pictures"));
    const bool dir = a.Given(QStringLiteral("--picture-dir"));
    const bool none = a.Flag(QStringLiteral("--no-pictures"));
    if (int(keyword) + int(dir) + int(none) > 1)
        throw UsageError{QStringLiteral("--pictures, --picture-dir and --no-pictures exclude each other")};
    PictureChoice p;
    p.given = keyword || dir || none;
    if (none) {
        p.pictures = false;
        return p;
    }
    if (dir) {
        const QString path = a.Value(QStringLiteral("--picture-dir"));
        if (path.trimmed().isEmpty())
            throw UsageError{QStringLiteral("option --picture-dir needs a value")};
        p.mode = ifGiven;
        p.dir = AbsolutePath(path);
        return p;
    }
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
        return {QStringLiteral("--if-exists"), QStringLiteral("overwrite|merge|ignore|cancel"),
                QStringLiteral("what happens to every planned file that exists: rewrite it, append "
                               "the records, leave it, or refuse to start"),
                QStringLiteral("cancel")};
    return {QStringLiteral("--if-exists"), QStringLiteral("overwrite|merge|cancel"),
            QStringLiteral("what happens when the file exists: rewrite it (the old file stays until "
                           "the new one is complete), append the records, or fail"),
            QStringLiteral("cancel")};
}

ExistingFileChoice IfExistsArg(const ParsedArgs &a)
{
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
    return {QStringLiteral("--range"), QStringLiteral("all|main|sub"), help, QStringLiteral("all")};
}

int RangeArg(const ParsedArgs &a)
{
    const QString text = a.Value(QStringLiteral("--range"), QStringLiteral("all"));
    return text == u"main" ? 1 : text == u"sub" ? 2 : 0;
}

QString AbsolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath());
}

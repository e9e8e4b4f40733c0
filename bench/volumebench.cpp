// ferrowind-volumebench: one large package through the core, in one
// process, with the time and the peak memory of each step.
//
//   ferrowind-volumebench HOME PACKAGE
//
// Imports PACKAGE (a Taobao 4.x package with its pictures in the folder
// named like it) into a fresh application folder HOME as the import dialog
// does, then exports the new category as a Taobao 4.x package twice: without
// pictures (the writer alone, descriptions inlined) and with pictures. Prints
// one JSON object: rows, and per step the seconds and the peak resident
// memory in kB (the high-water mark is set back before each step where the
// system allows; "reset" says whether it was).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>

#include "common/apphome.h"
#include "common/progress.h"
#include "common/tablekind.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "export/writecsvfile.h"
#include "import/importrun.h"

namespace {

qint64 peakResidentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Sets the high-water mark back to the current size.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return fail(QStringLiteral("usage: ferrowind-volumebench HOME PACKAGE"));
    const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString package = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(home);
    AppHome::Set(home);
    TDm dm;
    QString message;
    if (!DoAccess::StartDatabase(dm, &message))
        return fail(message);

    QJsonObject out;
    const auto step = [&](const char *name, const std::function<bool()> &work) {
        const bool reset = resetPeak();
        QElapsedTimer t;
        t.start();
        const bool ok = work();
        out.insert(QString::fromLatin1(name),
                   QJsonObject{{QStringLiteral("seconds"), t.elapsed() / 1000.0},
                               {QStringLiteral("peak_kb"), peakResidentKb()},
                               {QStringLiteral("reset"), reset}});
        return ok;
    };

    SilentProgress progress;
    int category = 0;
    const bool imported = step("import", [&] {
        SingleImportOptions o;
        o.filePath = package;
        o.pictureDir = package.left(package.lastIndexOf(u'.'));
        o.progress = &progress;
        TableKind kind = TableKind::Taobao4;
        return RunSingleImport(dm, kind, o, &category, &message);
    });
    if (!imported)
        return fail(message);
    out.insert(QStringLiteral("rows"), dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM BabyData")).toLongLong());

    const auto exportStep = [&](const char *name, bool pictures) {
        return step(name, [&] {
            CsvWriteOptions o;
            const QString base = home + QStringLiteral("/out/") + QString::fromLatin1(name);
            o.filePath = base + QStringLiteral(".csv");
            o.layout = TableKind::Taobao4;
            o.categoryIds = {category};
            o.exportPictures = pictures;
            o.pictureFolder = base;
            o.progress = &progress;
            return WriteCsvFile(dm, o, &message);
        });
    };
    if (!exportStep("export_plain", false) || !exportStep("export_pictures", true))
        return fail(message);
    out.insert(QStringLiteral("export_pictures_files"),
               qint64(QDir(home + QStringLiteral("/out/export_pictures")).entryList(QDir::Files).size()));

    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

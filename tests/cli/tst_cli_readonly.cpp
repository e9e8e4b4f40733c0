// A database in a folder nobody may write (a shared read-only copy, a
// backup being looked at): reading commands work, changing ones fail with
// the reason.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include "testhome.h"

namespace {

// Runs the command line as a user who may not write the folder: as root,
// permissions do not hold, so the run drops to "nobody".
CliResult runAsReader(const QStringList &args)
{
    // Without root the arguments pass straight to the program; as root they are prefixed with
    // setpriv's options and the program's own path, so setpriv starts it under the other user and
    // group ids with no extra groups.
    QStringList all = args;
    QString program = CliPath();
    // Root ignores folder permissions, so without this switch every changing command would succeed
    // and the test would prove nothing.
    if (::geteuid() == 0) {
        all = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), CliPath()}
              + args;
        program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    }
    QProcess p;
    p.start(program, all);
    p.waitForFinished(120000);
    // A crashed run reports status -1, so it can never pass the test's checks for 0 or a nonzero
    // code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Read-only (or, with `writable`, writable again) for everybody.
void setWritable(const QString &dir, bool writable)
{
    // Qt's permission flags are hex digits per class (owner, user, group, other), so 0x7777 gives
    // everyone read, write and execute, and 0x5555 keeps only read and execute. Keeping execute
    // lets the reader still enter the folders.
    const QFile::Permissions folder(writable ? 0x7777 : 0x5555);
    const QFile::Permissions file(writable ? 0x6666 : 0x4444);
    QFile::setPermissions(dir, folder);
    // Hidden entries are included so that files beside the database, whatever their names, get the
    // same permissions.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        QFile::setPermissions(fi.filePath(), fi.isDir() ? folder : file);
    }
}

} // namespace

class TstCliReadOnly : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingWorksWritingSaysWhy()
    {
        // As root, runAsReader needs setpriv to drop privileges; without it the test cannot work
        // and is skipped.
        if (::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("running as root without setpriv: a folder cannot be made read-only for this test");
        QTemporaryDir top;
        // The temporary folder is opened to everyone so that the other user can reach both home
        // and out.
        QFile::setPermissions(top.path(), QFile::Permissions(0x7777));
        const QString home = top.path() + QStringLiteral("/home");
        const QString out = top.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out));
        // The out folder stays writable for everyone, so exports run as the reader can create
        // their files there.
        QFile::setPermissions(out, QFile::Permissions(0x7777));
        CliResult r = RunCli({QStringLiteral("import"), SourceDir() + QStringLiteral("/examples/shop-tb4.csv")}, home);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Run while still writable, this browse fills the taobao4 view that the reader later only
        // reads; the paipai browse below has no filled view and must write.
        r = RunCli({QStringLiteral("browse"), QStringLiteral("1"), QStringLiteral("taobao4")}, home);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        setWritable(home, false);
        // These bytes are kept so that the final comparison proves no changing command altered the
        // database file.
        const QByteArray before = ReadAll(home + QStringLiteral("/Data2.db"));

        // Reading: the tree, the rows, a view already filled, exports.
        const QList<QStringList> reading{
            {QStringLiteral("categories")},
            {QStringLiteral("items"), QStringLiteral("1")},
            {QStringLiteral("browse"), QStringLiteral("1"), QStringLiteral("taobao4")},
            {QStringLiteral("export"), out + QStringLiteral("/a.csv"), QStringLiteral("--format"),
             QStringLiteral("taobao4"), QStringLiteral("--category"), QStringLiteral("1")},
            {QStringLiteral("export"), out + QStringLiteral("/b.csv"), QStringLiteral("--format"),
             QStringLiteral("taobao5"), QStringLiteral("--category"), QStringLiteral("1")},
        };
        for (const QStringList &args : reading) {
            r = runAsReader(QStringList{QStringLiteral("--home"), home} + args);
            QVERIFY2(r.status == 0, qPrintable(args.join(u' ') + u'\n' + r.err));
        }
        // A taobao5 export over 1000 bytes shows that the reader really wrote the rows, not just
        // an empty file.
        QVERIFY(ReadAll(out + QStringLiteral("/b.csv")).size() > 1000);

        // Changing: each fails and says why.
        const QList<QStringList> writing{
            {QStringLiteral("category"), QStringLiteral("add"), QStringLiteral("x")},
            {QStringLiteral("check"), QStringLiteral("1")},
            {QStringLiteral("browse"), QStringLiteral("1"), QStringLiteral("paipai")},
        };
        for (const QStringList &args : writing) {
            r = runAsReader(QStringList{QStringLiteral("--home"), home} + args);
            QVERIFY2(r.status != 0, qPrintable(args.join(u' ')));
            QVERIFY2(r.err.contains(QStringLiteral("readonly")), qPrintable(r.err));
        }
        QCOMPARE(ReadAll(home + QStringLiteral("/Data2.db")), before);
        // The home tree is made writable again so that the temporary folder can delete it
        // afterwards.
        setWritable(home, true);
    }
};

QTEST_GUILESS_MAIN(TstCliReadOnly)
#include "tst_cli_readonly.moc"

// The README's walk-through runs as written, top to bottom, in a fresh
// folder: every ```sh block, with ./run standing for the built program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "testhome.h"

namespace {

// The lines of every ```sh block, in order.
QStringList shellLines(const QString &readme)
{
    QStringList lines;
    bool in = false;
    for (const QString &line : readme.split(u'\n')) {
        if (!in && line.trimmed() == u"```sh") {
            in = true;
        } else if (in && line.trimmed() == u"```") {
            in = false;
        } else if (in) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

class TstCliReadme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkThroughRunsAsWritten()
    {
        QFile f(SourceDir() + QStringLiteral("/README.md"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = shellLines(QString::fromUtf8(f.readAll()));
        QVERIFY(lines.size() > 10);
        QVERIFY2(lines.first().startsWith(QStringLiteral("work=")), qPrintable(lines.first()));

        TestHome top;
        const QString work = top.Path(QStringLiteral("work"));
        QStringList script{QStringLiteral("set -eu")};
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("work="))) {
                script << QStringLiteral("work='%1'").arg(work);
                continue;
            }
            // Everything the examples write goes under the reader's folder.
            QVERIFY2(!line.contains(QStringLiteral("/tmp")), qPrintable(line));
            if (line.startsWith(QStringLiteral("./run "))) {
                QVERIFY2(line.startsWith(QStringLiteral("./run --home \"$work/home\" ")), qPrintable(line));
                script << QStringLiteral("\"$FW_CLI\" ") + line.mid(6);
            } else {
                script << line;
            }
        }
        const QString scriptPath = top.Path(QStringLiteral("readme.sh"));
        QVERIFY(WriteAll(scriptPath, script.join(u'\n').toUtf8() + '\n'));

        QProcessEnvironment env = SafeCliEnvironment();
        env.insert(QStringLiteral("FW_CLI"), CliPath());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(SourceDir());
        p.start(QStringLiteral("bash"), {scriptPath});
        QVERIFY(p.waitForFinished(300000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(out + u'\n' + err));
        // What the comments promise.
        QVERIFY2(out.startsWith(QStringLiteral("1\nimported 1 file: 6 items, ")), qPrintable(out));
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/out/shop-pp.csv")));
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/out/checked.csv")));
        // Every category's sub-categories go into its name with the suffix,
        // beside its package and its picture folder; the tree reads back.
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/tree/packages_子/shop-tb4.csv")));
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/tree/packages_子/shop-tb4")));
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/tree/packages_子/Summer 夏装_子/T-shirts.csv")));
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/tree/packages")));
        static const QRegularExpression readBack(
            QStringLiteral("/tree/packages_子/shop-tb4\\.csv .* shop-tb4 +packages .*\n.*"
                           "/tree/packages_子/Summer 夏装_子/T-shirts\\.csv .* T-shirts +Summer 夏装 "));
        QVERIFY2(readBack.match(out).hasMatch(), qPrintable(out));
        for (const char *line : {
                 "\n4\n#  文件路径",
                 "\nimported 2 files: 12 items, 38 pictures copied, 0 pictures missing, 12 description files written\n",
                 "\nexported 1 file: 2 items, 6 pictures copied, 0 pictures missing, 2 description files written; "
                 "1 picture not carried: Paipai has no colour pictures\n",
                 "\nexported 2 files (0 skipped): 12 items, 38 pictures copied, ",
                 "\nconverted 1 file: 6 items, 18 pictures copied, 0 pictures missing, 6 description files written; "
                 "1 picture not carried: Paipai has no colour pictures\n"})
            QVERIFY2(out.contains(QString::fromUtf8(line)), line);
        // The conversion's pictures and descriptions have the bytes of those
        // stored before: they are the same files, and nothing is left over.
        QVERIFY2(out.endsWith(QStringLiteral("Paipai has no colour pictures\nnothing to clean up\n")),
                 qPrintable(out.right(400)));
        // Nothing went to the user's data folder or the source tree.
        QVERIFY(!QFileInfo::exists(SafeDataHome() + QStringLiteral("/ferrowind")));
        QVERIFY(!QFileInfo::exists(SourceDir() + QStringLiteral("/examples/Data2.db")));
    }
};

QTEST_GUILESS_MAIN(TstCliReadme)
#include "tst_cli_readme.moc"

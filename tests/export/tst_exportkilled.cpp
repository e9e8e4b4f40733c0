// An export killed half-way (kill -9, as a crash or a stopped machine would
// end it): the package's name holds what it held before, nothing for a new
// file, never a torn package. The temporary file it leaves goes with the
// next export into that folder, or with a clean-up, which lists it.
//
// The run that is killed is this program started again as a child: its
// progress bar kills the process once it has written a given record.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>

#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "export/csvlayout.h"
#include "export/exportonecategory.h"
#include "export/utf16out.h"
#include "testhome.h"

namespace {

// The child's orders: path, existing-file choice, category, record.
const char *const kChildVar = "FW_KILLED_EXPORT";

constexpr int kRecords = 4000;
constexpr int kKillAt = 3000; // past the first pieces written (1 MB each)

// Ends the process at once, as kill -9 does, after the given record.
class KillAt : public SilentProgress {
public:
    explicit KillAt(double at) : at_(at) {}
    void Breathe() override
    {
        if (Position() >= at_)
            std::raise(SIGKILL);
    }

private:
    double at_;
};

int runChild(const QStringList &orders)
{
    TDm dm;
    QString message;
    if (!DoAccess::StartDatabase(dm, &message)) {
        qWarning("%s", qPrintable(message));
        return 3;
    }
    KillAt bar(orders.at(3).toInt());
    ExportOneOptions o;
    o.filePath = orders.at(0);
    o.layout = TableKind::Generic;
    o.existingChoice = ExistingFileChoice(orders.at(1).toInt());
    o.categoryIds = {orders.at(2).toInt()};
    o.exportPictures = false;
    o.separateDescriptions = false;
    o.progress = &bar;
    ExportOneCategory(dm, o, &message);
    qWarning("the export was not killed: %s", qPrintable(message));
    return 4;
}

// A generic package with one record, as an earlier export wrote it.
QByteArray oldPackage()
{
    Utf16Out out;
    out.AppendBom();
    out.Append(CsvHeaderBlock(*CsvLayoutOf(TableKind::Generic)));
    out.Append(QStringLiteral("\"旧商品\""));
    out.Append(QString(26, u'\t'));
    out.Append(QStringLiteral("\r\n"));
    return out.Bytes();
}

// A category with many items with long names: a package of some MB.
int addItems(TDm &dm, int n)
{
    const int cID = DoAccess::InsertCategory(dm, QStringLiteral("big"), QString(), 0, true);
    TDm::Transaction tx(dm);
    for (int i = 0; i < n; ++i)
        InsertRow(dm, QStringLiteral("BaseData"),
                  {{QStringLiteral("商品名称"), QStringLiteral("商品 %1 ").arg(i) + QString(300, u'长')},
                   {QStringLiteral("cID"), cID},
                   {QStringLiteral("选择"), 0}});
    tx.Commit();
    return cID;
}

QStringList unfinishedIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ferrowind-unfinished-*.tmp")}, QDir::Files);
}

} // namespace

class TstExportKilled : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedRunLeavesTheNameAsItWas_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("remover"); // what removes the leftover
        QTest::newRow("new file, the next export into the folder") << int(efOverwrite) << false << "export";
        QTest::newRow("new file, cleanup") << int(efOverwrite) << false << "cleanup";
        QTest::newRow("overwrite, cleanup") << int(efOverwrite) << true << "cleanup";
        QTest::newRow("merge, the next export into the folder") << int(efMerge) << true << "export";
    }

    void killedRunLeavesTheNameAsItWas()
    {
        QFETCH(int, choice);
        QFETCH(bool, existing);
        QFETCH(QString, remover);
        TestHome home;
        auto dm = home.OpenDb();
        const int big = addItems(*dm, kRecords);
        const QString folder = home.Path(QStringLiteral("out"));
        const QString path = home.Path(QStringLiteral("out/shop.csv"));
        QVERIFY(QDir().mkpath(folder));
        if (existing)
            QVERIFY(WriteAll(path, oldPackage()));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FERROWIND_HOME"), home.Dir());
        env.insert(QString::fromLatin1(kChildVar),
                   QStringList{path, QString::number(choice), QString::number(big), QString::number(kKillAt)}
                       .join(u'\n'));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAllStandardError().constData());

        // The name holds what it held before; the run's records are in a
        // temporary file of its own.
        QCOMPARE(QFileInfo::exists(path), existing);
        if (existing)
            QCOMPARE(ReadAll(path), oldPackage());
        const QStringList left = unfinishedIn(folder);
        QCOMPARE(left.size(), 1);
        QVERIFY2(QFileInfo(folder + u'/' + left.first()).size() > 1000000, qPrintable(left.first()));

        // A clean-up lists it.
        CliResult r = RunCli({QStringLiteral("cleanup"), QStringLiteral("--dry-run"), QStringLiteral("--verbose")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("would remove unfinished export file %1/%2 (")
                                    .arg(QDir(folder).absolutePath(), left.first())),
                 qPrintable(r.out));
        QCOMPARE(unfinishedIn(folder), left);

        if (remover == u"export") {
            // Another package into the same folder.
            ExportOneOptions o;
            o.filePath = home.Path(QStringLiteral("out/other.csv"));
            o.layout = TableKind::Generic;
            o.categoryIds = {big};
            o.exportPictures = false;
            QString message;
            QVERIFY2(ExportOneCategory(*dm, o, &message), qPrintable(message));
        } else {
            r = RunCli({QStringLiteral("cleanup")}, home.Dir());
            QVERIFY2(r.status == 0, qPrintable(r.err));
            QVERIFY2(r.out.contains(QStringLiteral("removed 1 unfinished export file (")), qPrintable(r.out));
        }
        QCOMPARE(unfinishedIn(folder), QStringList());
        r = RunCli({QStringLiteral("cleanup")}, home.Dir());
        QCOMPARE(r.out, QStringLiteral("nothing to clean up\n"));
        QCOMPARE(QDir(home.Path(QStringLiteral("unfinished"))).entryList(QDir::Files), QStringList());
        if (existing)
            QCOMPARE(ReadAll(path), oldPackage());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString orders = qEnvironmentVariable(kChildVar);
    if (!orders.isEmpty())
        return runChild(orders.split(u'\n'));
    TstExportKilled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportkilled.moc"

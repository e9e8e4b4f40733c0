// The run over the plan of a tree export: existing-file choices, failures,
// the two progress bars and the texts shown.
#include <QDir>
#include <QTest>

#include <memory>

#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/csvlayout.h"
#include "export/exportplannedfiles.h"
#include "testhome.h"

namespace {

// RecordingBar keeps SilentProgress's own state, so Maximum(), Position() and Text() still answer.
// It also logs every position, cut to int, and every text in call order, so tests can compare the
// whole sequence a bar went through.
class RecordingBar : public SilentProgress {
public:
    void SetPosition(double pos) override
    {
        SilentProgress::SetPosition(pos);
        positions << int(pos);
    }
    void SetText(const QString &text) override
    {
        SilentProgress::SetText(text);
        texts << text;
    }
    QList<int> positions;
    QStringList texts;
};

// Gives the raw bytes of the string's UTF-16 code units, two bytes per unit and with no byte-order
// mark, so the result can be searched for inside an exported file; "ab" gives 4 bytes.
QByteArray utf16(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// An earlier package of the generic layout (records are merged only into a
// file of the layout being written).
const QByteArray kOld = QByteArray("\xFF\xFE", 2) + utf16(CsvHeaderBlock(*CsvLayoutOf(TableKind::Generic)));

} // namespace

// Each test gets a fresh home folder and database from init(), which cleanup() drops again, so no
// plan rows, files or data carry over between tests.
class TstExportPlannedFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void texts();
    void emptyPlan();
    void writesEveryRowWithBothBars();
    void choices_data();
    void choices();
    void allAnswerLastsOneRun();
    void startingChoiceWithoutQuestion();
    void failure_data();
    void failure();
    void picturesFollowThePlanRow_data();
    void picturesFollowThePlanRow();

private:
    void plan(const QList<int> &categories, bool pictures = false, const QString &picturePath = {});
    // Plan row i always writes out/f<i>.csv under the test home, so tests can find each planned
    // file by its index.
    QString path(int i) const { return home_->Path(QStringLiteral("out/f%1.csv").arg(i)); }

    std::unique_ptr<TestHome> home_;
    std::unique_ptr<TDm> dm_;
    QList<int> cats_; // three categories with one generic row each
};

// Builds three categories, each holding exactly one BaseData row named item<i>, and records their
// ids in plan order.
void TstExportPlannedFiles::init()
{
    home_ = std::make_unique<TestHome>();
    dm_ = home_->OpenDb();
    cats_.clear();
    for (int i = 0; i < 3; ++i) {
        const int c = DoAccess::InsertCategory(*dm_, QStringLiteral("c%1").arg(i), QString(), 0, true);
        // The picture column holds 'p'; picturesFollowThePlanRow puts p.jpg into the image store
        // to match this value.
        dm_->Run(QStringLiteral("INSERT INTO BaseData(商品名称, 图片1, \"cID\", 选择) VALUES(?, 'p', ?, 0)"),
                 {QStringLiteral("item%1").arg(i), c});
        cats_ << c;
    }
}

// The database is released before the home it was opened from.
void TstExportPlannedFiles::cleanup()
{
    dm_.reset();
    home_.reset();
}

// One plan row per category, written to out/f<n>.csv.
void TstExportPlannedFiles::plan(const QList<int> &categories, bool pictures,
                                 const QString &picturePath)
{
    QString message;
    // Each call starts from an empty plan, so row i is exactly categories[i] and path(i).
    QVERIFY(DoAccess::ClearExportPlan(*dm_, &message));
    // Every row gets the same picture flag and picture path, and a single category.
    for (qsizetype i = 0; i < categories.size(); ++i)
        QVERIFY(DoAccess::AddExportPlanRow(*dm_, path(int(i)), picturePath, QStringLiteral("c"),
                                           &message, pictures, categories.at(i), QString()));
}

// Checks the exact texts of the three messages: the existing-file question, the failure question
// with the support block appended, and the upper bar's text, with 2/3 as the counter.
void TstExportPlannedFiles::texts()
{
    QCOMPARE(PlannedFileExistsQuestion(QStringLiteral("/o/a.csv")),
             QStringLiteral("将要导出的文件：\r\n/o/a.csv\r\n\r\n"
                            "已经存在，导出时是否重写、合并还是忽略该文件？\r\n\r\n"
                            "选择“全部”将对所有已存在的文件执行同样的操作。\r\n\r\n"
                            "导出之前，建议将已存在的文件转移到其它位置或者重命名文件。"));
    QCOMPARE(PlannedFileFailedQuestion(QStringLiteral("X")),
             QStringLiteral("导出失败，原因：X\r\n\r\n是否继续导出？\r\n\r\n\r\n"
                            "请重试该功能，如果仍然出现该问题，请联系我们协助解决！")
                 + SupportContactBlock());
    QCOMPARE(PlannedFileProgressText(2, 3, QStringLiteral("/o/b.csv")),
             QStringLiteral("正在导出文件(当前/总数：2/3):\r\n/o/b.csv"));
}

// With no plan rows the run fails with a message and is not counted as cancelled. The
// existing-file callback is never reached.
void TstExportPlannedFiles::emptyPlan()
{
    int asked = 0;
    PlannedExportOptions o;
    o.askExisting = [&](const QString &) { ++asked; return efOverwrite; };
    PlannedExportResult r;
    QVERIFY(!ExportPlannedFiles(*dm_, o, &r));
    QCOMPARE(r.message, QStringLiteral("当前没有CSV文件可导出，请先按上面的步骤操作，点击“查询导出文件”"
                                       "之后，表格里面有记录才可以导出！"));
    QVERIFY(!r.cancelled);
    QCOMPARE(asked, 0);
}

void TstExportPlannedFiles::writesEveryRowWithBothBars()
{
    plan(cats_);
    // The third category gets a second row, so the last file has two records. The lower bar ending
    // at 2/2 rather than 4 shows that it restarts for each file.
    dm_->Run(QStringLiteral("INSERT INTO BaseData(商品名称, \"cID\", 选择) VALUES('more', ?, 0)"), {cats_.at(2)});
    RecordingBar files, records;
    PlannedExportOptions o;
    o.layout = TableKind::Taobao4;
    o.files = &files;
    o.records = &records;
    PlannedExportResult r;
    QVERIFY2(ExportPlannedFiles(*dm_, o, &r), qPrintable(r.message));
    QCOMPARE(r.written, 3);
    QCOMPARE(r.firstPath, path(0));
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = ReadAll(path(i));
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QVERIFY(bytes.contains(utf16(QStringLiteral("item%1").arg(i))));
    }
    // The upper bar's maximum is the number of plan rows. It starts at 0 and steps once per
    // written file, and its text names the last file as 3/3.
    QCOMPARE(files.Maximum(), 3.0);
    QCOMPARE(files.positions, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(files.Text(), QStringLiteral("正在导出文件(当前/总数：3/3):\r\n") + path(2));
    // The lower bar counts each file's records on its own.
    QCOMPARE(records.Maximum(), 2.0);
    QCOMPARE(records.Position(), 2.0);
    QCOMPARE(records.Text(), QStringLiteral("当前/总数：2/2"));
    // The 4.x rows were made from the generic ones on the way.
    QCOMPARE(dm_->Scalar(QStringLiteral("SELECT COUNT(0) FROM BabyData")).toInt(), 4);
}

// upper excludes the bar's first recorded position, the start. A skipped file does not move the
// bar: in "ignore, overwrite, merge" the bar reaches only 2 and 3.
void TstExportPlannedFiles::choices_data()
{
    // Three planned files that all exist with the text "OLD"; `answers` are
    // the answers given in turn; `outcome` per file: O untouched, W written
    // anew, M records appended.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QList<int>>("upper"); // positions of the upper bar after the start
    QTest::newRow("merge all, asked once") << QList<int>{efMergeAll} << 1 << "MMM" << false << QList<int>{1, 2, 3};
    QTest::newRow("overwrite all") << QList<int>{efOverwriteAll} << 1 << "WWW" << false << QList<int>{1, 2, 3};
    QTest::newRow("ignore all does not move the bar") << QList<int>{efIgnoreAll} << 1 << "OOO" << false << QList<int>{};
    QTest::newRow("merge asked each time") << QList<int>{efMerge, efMerge, efMerge} << 3 << "MMM" << false << QList<int>{1, 2, 3};
    QTest::newRow("ignore, overwrite, merge") << QList<int>{efIgnore, efOverwrite, efMerge} << 3 << "OWM" << false << QList<int>{2, 3};
    QTest::newRow("overwrite then merge all") << QList<int>{efOverwrite, efMergeAll} << 2 << "WMM" << false << QList<int>{1, 2, 3};
    QTest::newRow("cancel at once") << QList<int>{efCancel} << 1 << "OOO" << true << QList<int>{};
    QTest::newRow("cancel keeps what was written") << QList<int>{efOverwrite, efCancel} << 2 << "WOO" << true << QList<int>{1};
}

// Every planned file exists beforehand with kOld, so the question is always asked first for
// path(0). Answers are handed out in the order of asking.
void TstExportPlannedFiles::choices()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, asked);
    QFETCH(QString, outcome);
    QFETCH(bool, cancelled);
    QFETCH(QList<int>, upper);
    plan(cats_);
    for (int i = 0; i < 3; ++i)
        QVERIFY(WriteAll(path(i), kOld));

    QStringList questions;
    RecordingBar files;
    PlannedExportOptions o;
    o.layout = TableKind::Generic;
    o.files = &files;
    o.askExisting = [&](const QString &p) {
        questions << p;
        // If the run asks more often than the table has answers, the extra replies are efCancel.
        return ExistingFileChoice(answers.value(questions.size() - 1, efCancel));
    };
    PlannedExportResult r;
    const bool ok = ExportPlannedFiles(*dm_, o, &r);
    QCOMPARE(questions.size(), asked);
    QCOMPARE(questions.first(), path(0));
    QCOMPARE(r.cancelled, cancelled);
    // A cancelled run returns false yet leaves message empty. cancelledPath names the file whose
    // answer was the cancel.
    QCOMPARE(ok, !cancelled); // cancel: no success step
    if (cancelled) {
        QVERIFY(r.message.isEmpty());
        QCOMPARE(r.cancelledPath, questions.last());
    }
    // mid(1) drops the starting position, leaving only the steps taken for files.
    QCOMPARE(files.positions.mid(1), upper);

    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = ReadAll(path(i));
        // W only checks for a new byte-order mark. M checks that the old bytes are kept and that
        // records follow without a second mark or header.
        switch (outcome.at(i).unicode()) {
        case u'O':
            QCOMPARE(bytes, kOld);
            break;
        case u'W':
            QVERIFY(bytes.startsWith("\xFF\xFE"));
            break;
        default: // appended without byte-order mark and header
            QVERIFY(bytes.startsWith(kOld));
            QVERIFY(bytes.size() > kOld.size());
            QVERIFY(!bytes.mid(kOld.size()).startsWith("\xFF\xFE"));
            QVERIFY(!bytes.mid(kOld.size()).contains(utf16(CsvHeaderBlock(*CsvLayoutOf(TableKind::Generic)))));
        }
    }
}

// An "all" answer holds only within one ExportPlannedFiles call. The second call asks again, and
// merging again makes f1 longer while it still begins with kOld.
void TstExportPlannedFiles::allAnswerLastsOneRun()
{
    plan(cats_);
    for (int i = 0; i < 3; ++i)
        QVERIFY(WriteAll(path(i), kOld));
    int asked = 0;
    PlannedExportOptions o;
    o.layout = TableKind::Generic;
    o.askExisting = [&](const QString &) { ++asked; return efMergeAll; };
    PlannedExportResult r;
    QVERIFY(ExportPlannedFiles(*dm_, o, &r));
    QCOMPARE(asked, 1);
    const QByteArray once = ReadAll(path(1));
    QVERIFY(ExportPlannedFiles(*dm_, o, &r)); // a new run asks again
    QCOMPARE(asked, 2);
    QVERIFY(ReadAll(path(1)).size() > once.size());
    QVERIFY(ReadAll(path(1)).startsWith(kOld));
}

// existingChoice presets the answer, so no callback is needed. With efIgnoreAll, f0 and f2 are
// written and the existing f1 is skipped.
void TstExportPlannedFiles::startingChoiceWithoutQuestion()
{
    plan(cats_);
    QVERIFY(WriteAll(path(1), kOld));
    PlannedExportOptions o;
    o.layout = TableKind::Generic;
    o.existingChoice = efIgnoreAll;
    PlannedExportResult r;
    QVERIFY(ExportPlannedFiles(*dm_, o, &r));
    QCOMPARE(r.written, 2);
    QCOMPARE(r.skipped, 1);
    QCOMPARE(ReadAll(path(1)), kOld);

    // Cancel as the standing answer stops at the first existing file.
    QVERIFY(QFile::remove(path(2)));
    // After the first run f0 and f1 exist and f2 is gone. Cancel stops at f0, writes nothing, and
    // does not recreate f2.
    o.existingChoice = efCancel;
    QVERIFY(!ExportPlannedFiles(*dm_, o, &r));
    QVERIFY(r.cancelled);
    QCOMPARE(r.written, 0); // f0 exists now
    QVERIFY(!QFileInfo::exists(path(2)));

    // It looks at every planned file before writing any: with only the last
    // one there, nothing is written either.
    QVERIFY(QFile::remove(path(0)));
    QVERIFY(QFile::remove(path(1)));
    QVERIFY(WriteAll(path(2), kOld));
    // Only f2 exists, yet f0 and f1 stay absent. This proves the existence check covers all rows
    // before any writing.
    QVERIFY(!ExportPlannedFiles(*dm_, o, &r));
    QVERIFY(r.cancelled);
    QCOMPARE(r.cancelledPath, path(2));
    QVERIFY(!QFileInfo::exists(path(0)));
    QVERIFY(!QFileInfo::exists(path(1)));
}

// -1 leaves askContinue unset, and that stops the run just like answering no.
void TstExportPlannedFiles::failure_data()
{
    // The middle row's category has no rows; `answer` is the reply to
    // "是否继续导出？" (-1: nobody to ask).
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("lastWritten");
    QTest::addColumn<QList<int>>("upper");
    QTest::newRow("nobody asked: stop") << -1 << false << QList<int>{1};
    QTest::newRow("no: stop") << 0 << false << QList<int>{1};
    QTest::newRow("yes: go on") << 1 << true << QList<int>{1, 2, 3};
}

// The plan is cats_[0], an empty category, then cats_[1]. The middle file fails with "no data", is
// not created, and is counted in failed and failedPath.
void TstExportPlannedFiles::failure()
{
    QFETCH(int, answer);
    QFETCH(bool, lastWritten);
    QFETCH(QList<int>, upper);
    const int empty = DoAccess::InsertCategory(*dm_, QStringLiteral("empty"), QString(), 0, true);
    plan({cats_.at(0), empty, cats_.at(1)});
    QStringList asked;
    RecordingBar files;
    PlannedExportOptions o;
    o.layout = TableKind::Paipai;
    o.files = &files;
    // The callback exists only for answers 0 and 1; it continues only on 1.
    if (answer >= 0)
        o.askContinue = [&](const QString &m) { asked << m; return answer == 1; };
    PlannedExportResult r;
    QVERIFY(!ExportPlannedFiles(*dm_, o, &r)); // a failed file is never a successful run
    QCOMPARE(r.message, QStringLiteral("没有数据可以导出，请重新选择！"));
    QCOMPARE(r.failedPath, path(1));
    QCOMPARE(r.failed, 1);
    QVERIFY(!r.cancelled);
    // When a callback exists it is asked exactly once, with the failure message itself.
    QCOMPARE(asked, answer >= 0 ? QStringList{r.message} : QStringList{});
    QVERIFY(QFileInfo::exists(path(0)));
    QVERIFY(!QFileInfo::exists(path(1)));
    QCOMPARE(QFileInfo::exists(path(2)), lastWritten);
    // The upper bar moves for the first file only when the run stops. When the run goes on it also
    // steps for the failed file, giving 1, 2, 3.
    QCOMPARE(files.positions.mid(1), upper);
}

void TstExportPlannedFiles::picturesFollowThePlanRow_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("picture"); // relative to the application folder; empty: none
    QTest::newRow("into the row's folder") << true << QStringLiteral("pics/p.tbi");
    QTest::newRow("not exported") << false << QString();
}

// The plan row's picture folder is home/pics. With pictures on, the row's 'p' picture ends up as
// pics/p.tbi with the source bytes. With pictures off, neither that folder nor a folder beside the
// CSV is created.
void TstExportPlannedFiles::picturesFollowThePlanRow()
{
    QFETCH(bool, pictures);
    QFETCH(QString, picture);
    // The source picture lies in the image store under the name 'p' that init() put in each row.
    QVERIFY(WriteAll(ImageStoreDir() + QStringLiteral("p.jpg"), "pic"));
    plan({cats_.at(0)}, pictures, home_->Path(QStringLiteral("pics")));
    PlannedExportOptions o;
    o.layout = TableKind::Taobao4;
    PlannedExportResult r;
    QVERIFY2(ExportPlannedFiles(*dm_, o, &r), qPrintable(r.message));
    if (picture.isEmpty()) {
        QVERIFY(!QFileInfo::exists(home_->Path(QStringLiteral("pics"))));
        QVERIFY(!QFileInfo::exists(home_->Path(QStringLiteral("out/f0/p.tbi"))));
    } else {
        QCOMPARE(ReadAll(home_->Path(picture)), QByteArray("pic"));
    }
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstExportPlannedFiles)
#include "tst_exportplannedfiles.moc"

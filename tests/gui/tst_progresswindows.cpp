// The progress windows driven by the core's real runs: bars and labels as
// the runs write them, the window repainting during the run, and "取消".
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "guitestutil.h"
#include "progressfrm.h"
#include "progressruns.h"

class TstProgressWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsAsDesigned()
    {
        TProgressFrm one;
        QCOMPARE(one.objectName(), QStringLiteral("ProgressFrm"));
        QCOMPARE(one.size(), QSize(711, 136));
        QCOMPARE(one.cxProgressBar->height(), 62);
        QCOMPARE(one.LblStat->x(), 351);
        TMulProgressFrm two;
        QCOMPARE(two.objectName(), QStringLiteral("MulProgressFrm"));
        QCOMPARE(two.size(), QSize(711, 217));
        QCOMPARE(two.cxProgressBar1->height(), 46);
        QCOMPARE(two.LblStat1->pos(), QPoint(10, 9));
        QVERIFY(two.findChild<QPushButton *>(QStringLiteral("btnCancel")));
        QVERIFY(!(one.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void singleImportShowsItsRecords()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString path = home.Path(QStringLiteral("shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2500"), path, QStringLiteral("--no-picture-files")}));
        RecordingPrompt prompt;
        // Watches the window during the run: it is shown, captioned, and its
        // label moves on.
        QStringList seen;
        QTimer watch;
        watch.setInterval(1);
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TProgressFrm *>(w); f && f->isVisible())
                    seen << f->windowTitle() + u'|' + f->LblStat->text();
        });
        watch.start();
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        const RunOutcome r = RunSingleImportWithProgress(nullptr, *dm, kind, o, &target);
        watch.stop();
        QVERIFY2(r.ok(), qPrintable(r.message));
        QVERIFY2(!seen.isEmpty(), "the window never let events run");
        QVERIFY(seen.first().startsWith(QStringLiteral("正在导入数据...|")));
        QVERIFY(seen.size() < 500); // events run a few dozen times a second, not per record
        QCOMPARE(guitest::Count(*dm, QStringLiteral("SELECT COUNT(*) FROM BaseData")), 2500);
        QVERIFY(prompt.messages.isEmpty());
        // The window is gone after the run.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TProgressFrm *>(w) || !w->isVisible());
    }

    void barsFollowTheRun()
    {
        // The labels as the runs leave them (the window shows what it is given).
        TestHome home;
        auto dm = home.OpenDb();
        const QString path = home.Path(QStringLiteral("shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2500"), path, QStringLiteral("--no-picture-files")}));
        TProgressFrm frm;
        frm.ShowForRun(QStringLiteral("正在导入数据..."));
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        o.progress = &frm.Bar();
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        QString message;
        QVERIFY2(RunSingleImport(*dm, kind, o, &target, &message), qPrintable(message));
        frm.ShowValues();
        QCOMPARE(frm.LblStat->text(), QStringLiteral("当前/总数：2500/2500"));
        QCOMPARE(frm.cxProgressBar->value(), 2500);
        QCOMPARE(frm.cxProgressBar->maximum(), 2500);
    }

    void planImportUpperBar()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int root = DoAccess::InsertCategory(*dm, QStringLiteral("root"), QString(), 0, false);
        QString message;
        QString last;
        for (int i = 1; i <= 3; ++i) {
            last = home.Path(QStringLiteral("p%1.csv").arg(i));
            QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("30"), last, QStringLiteral("--no-picture-files")}));
            const int cID = DoAccess::InsertCategory(*dm, QStringLiteral("p%1").arg(i), last, root, false);
            QVERIFY(DoAccess::AddImportPlanRow(*dm, last, QString(), QStringLiteral("p%1").arg(i), &message, false,
                                               cID, QStringLiteral("root")));
        }
        TMulProgressFrm frm;
        frm.ShowForRun(QStringLiteral("正在导入数据..."));
        TableKind kind = TableKind::Taobao4;
        QVERIFY2(RunImportPlan(*dm, kind, root, &frm.FilesBar(), &frm.RecordsBar(), &message), qPrintable(message));
        frm.ShowValues();
        QCOMPARE(frm.LblStat1->text(), QStringLiteral("正在导入文件(当前/总数：3/3):") + last);
        QCOMPARE(frm.cxProgressBar1->value(), 3);
        QCOMPARE(frm.LblStat2->text(), QStringLiteral("当前/总数：30/30"));
    }

    void cancelStopsTheImport()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString path = home.Path(QStringLiteral("shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("20000"), path, QStringLiteral("--no-picture-files")}));
        RecordingPrompt prompt;
        CancelWhenShown(QStringLiteral("ProgressFrm"), 1);
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        const RunOutcome r = RunSingleImportWithProgress(nullptr, *dm, kind, o, &target);
        QCOMPARE(int(r.result), int(RunOutcome::Cancelled));
        QCOMPARE(r.message, QStringLiteral("导入已取消"));
        QCOMPARE(prompt.Texts(), QStringList{"导入已取消"});
        QCOMPARE(prompt.messages.first().title, QStringLiteral("正在导入数据..."));
        // Ended as a failure there ends: the category stays hidden, no
        // generic rows, not every record stored.
        QVERIFY(target > 0);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {target}).toInt(), 0);
        QCOMPARE(guitest::Count(*dm, QStringLiteral("SELECT COUNT(*) FROM BaseData")), 0);
        QVERIFY(guitest::Count(*dm, QStringLiteral("SELECT COUNT(*) FROM BabyData")) < 20000);
    }

    void cancelStopsTheExportAndKeepsTheOldFile()
    {
        TestHome home;
        auto dm = home.OpenDb();
        {
            TDm::Transaction tx(*dm);
            for (int i = 0; i < 20000; ++i)
                guitest::AddItem(*dm, 1, QStringLiteral("item %1").arg(i));
            tx.Commit();
        }
        const QString path = home.Path(QStringLiteral("out/shop.csv"));
        QVERIFY(WriteAll(path, QByteArrayLiteral("old bytes")));
        RecordingPrompt prompt;
        CancelWhenShown(QStringLiteral("ProgressFrm"), 1);
        ExportOneOptions o;
        o.filePath = path;
        o.layout = TableKind::Taobao4;
        o.categoryIds = {1};
        o.exportPictures = false;
        o.existingChoice = efOverwrite;
        const RunOutcome r = ExportOneCategoryWithProgress(nullptr, *dm, o);
        QCOMPARE(int(r.result), int(RunOutcome::Cancelled));
        QCOMPARE(prompt.Texts(), QStringList{"导出已取消"});
        QCOMPARE(ReadAll(path), QByteArrayLiteral("old bytes"));
    }

    void closingTheWindowAsksTheRunToStop()
    {
        TProgressFrm frm;
        frm.ShowForRun(QStringLiteral("正在导出数据..."));
        QVERIFY(!frm.CancelRequested());
        frm.close();
        QVERIFY(frm.isVisible());
        QVERIFY(frm.CancelRequested());
        QVERIFY(frm.Bar().Cancelled());
    }
};

QTEST_MAIN(TstProgressWindows)
#include "tst_progresswindows.moc"

// A run stopped by its watcher ends at that record exactly as a failure
// there would: an existing file that was being rewritten stays as it was.
#include <QDir>
#include <QTest>

#include "common/progress.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "export/exportplannedfiles.h"
#include "stopat.h"
#include "testhome.h"

namespace {

// Inserts n unchecked items (选择 0) into category cID inside one transaction, which is committed
// only after the last insert.
void addItems(TDm &dm, int cID, int n)
{
    TDm::Transaction tx(dm);
    for (int i = 0; i < n; ++i)
        InsertRow(dm, QStringLiteral("BaseData"),
                  {{QStringLiteral("商品名称"), QStringLiteral("item %1").arg(i)}, {QStringLiteral("cID"), cID},
                   {QStringLiteral("选择"), 0}});
    tx.Commit();
}

} // namespace

class TstExportCancel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void existingFileStaysAsItWas()
    {
        TestHome home;
        auto dm = home.OpenDb();
        addItems(*dm, 1, 40);
        const QString path = home.Path(QStringLiteral("out/shop.csv"));
        QVERIFY(WriteAll(path, QByteArrayLiteral("the old package")));
        // The bar stops the run at record 7, which the final Position() of 7.0 confirms.
        StopAt bar(7);
        ExportOneOptions o;
        o.filePath = path;
        o.layout = TableKind::Taobao4;
        o.categoryIds = {1};
        o.exportPictures = false;
        o.existingChoice = efOverwrite;
        o.progress = &bar;
        QString message;
        // Status starts as Written, so the comparison below shows that the export itself set it to
        // Failed.
        CsvWriteStatus status = CsvWriteStatus::Written;
        QVERIFY(!ExportOneCategory(*dm, o, &message, &status));
        QCOMPARE(message, ExportCancelledText());
        QCOMPARE(status, CsvWriteStatus::Failed);
        QCOMPARE(bar.Position(), 7.0);
        // With efOverwrite chosen, the old bytes are still there: the cancelled run never replaced
        // the existing file.
        QCOMPARE(ReadAll(path), QByteArrayLiteral("the old package"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(home.Path(QStringLiteral("out"))).entryList(QDir::Files), QStringList{"shop.csv"});
    }

    // Two categories of ten items each, each planned into its own file.
    void planStopsWithoutAskingOrGoingOn()
    {
        TestHome home;
        auto dm = home.OpenDb();
        addItems(*dm, 1, 10);
        addItems(*dm, 2, 10);
        QString message;
        const QString first = home.Path(QStringLiteral("out/a.csv"));
        const QString second = home.Path(QStringLiteral("out/b.csv"));
        QVERIFY(DoAccess::AddExportPlanRow(*dm, first, QString(), QStringLiteral("a"), &message, false, 1,
                                           QString()));
        QVERIFY(DoAccess::AddExportPlanRow(*dm, second, QString(), QStringLiteral("b"), &message, false, 2,
                                           QString()));
        SilentProgress files;
        // Only the record bar stops, at record 3 of the first file's ten; the file bar never
        // stops.
        StopAt records(3);
        bool asked = false;
        PlannedExportOptions o;
        o.layout = TableKind::Taobao4;
        o.files = &files;
        o.records = &records;
        // The callback answers true, so the export would continue if it asked; asked staying false
        // shows that a stop is never put to the user.
        o.askContinue = [&](const QString &) {
            asked = true;
            return true;
        };
        PlannedExportResult r;
        QVERIFY(!ExportPlannedFiles(*dm, o, &r));
        QCOMPARE(r.message, ExportCancelledText());
        QVERIFY(!asked);
        QVERIFY(!QFileInfo::exists(second));
    }
};

QTEST_GUILESS_MAIN(TstExportCancel)
#include "tst_exportcancel.moc"

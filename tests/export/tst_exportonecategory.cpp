// The export of one category as the dialog and the command line run it:
// the path and picture-folder rules, the refusals, and the texts shown.
#include <QDir>
#include <QTest>

#include "common/filehelpers.h"
#include "common/messages.h"
#include "database/doaccess_category.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "export/exporttexts.h"
#include "testhome.h"

class TstExportOneCategory : public QObject {
    Q_OBJECT

private slots:
    void csvPath_data();
    void csvPath();
    void pictureFolder_data();
    void pictureFolder();
    void refusals_data();
    void refusals();
    void picturesGoToTheChosenFolder_data();
    void picturesGoToTheChosenFolder();
    void texts();
};

// The typed path is trimmed, and ".csv" is appended unless the path already ends in lower-case
// ".csv": "b.CSV" becomes "b.CSV.csv" and "b.txt" becomes "b.txt.csv".
void TstExportOneCategory::csvPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");
    QTest::newRow("no extension") << QStringLiteral(" /d/a/b ") << QStringLiteral("/d/a/b.csv");
    QTest::newRow("already .csv") << QStringLiteral("/d/a/b.csv") << QStringLiteral("/d/a/b.csv");
    QTest::newRow("upper-case .CSV") << QStringLiteral("/d/a/b.CSV") << QStringLiteral("/d/a/b.CSV.csv");
    QTest::newRow("other extension") << QStringLiteral("/d/a/b.txt") << QStringLiteral("/d/a/b.txt.csv");
}

void TstExportOneCategory::csvPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QCOMPARE(ExportCsvPath(typed), path);
}

// For /d/a/b.csv, mode 0 gives the folder named like the package beside it, mode 1 an images
// folder beside it, and mode 2 the given folder. Paipai gets the same-name folder whatever the
// mode.
void TstExportOneCategory::pictureFolder_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("folder");
    QTest::newRow("same name") << TableKind::Taobao4 << 0 << QStringLiteral("/d/a/b");
    QTest::newRow("images") << TableKind::Taobao4 << 1 << QStringLiteral("/d/a/images");
    QTest::newRow("given") << TableKind::Generic << 2 << QStringLiteral("/g/pics");
    QTest::newRow("paipai always same name") << TableKind::Paipai << 1 << QStringLiteral("/d/a/b");
    QTest::newRow("paipai, given") << TableKind::Paipai << 2 << QStringLiteral("/d/a/b");
}

void TstExportOneCategory::pictureFolder()
{
    QFETCH(TableKind, layout);
    QFETCH(int, mode);
    QFETCH(QString, folder);
    QCOMPARE(ExportPictureFolder(QStringLiteral("/d/a/b.csv"), layout, mode, QStringLiteral("/g/pics")),
             folder);
    // Working out the folder creates nothing on disk.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/d/a/b"))); // nothing created
}

void TstExportOneCategory::refusals_data()
{
    QTest::addColumn<bool>("category");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // Each row lacks one thing. The first has a path but no category; the second has a category
    // but a path of blanks only, which counts as no path.
    QTest::newRow("no category") << false << QStringLiteral("x") << QStringLiteral("请先选择导出哪个分类...");
    QTest::newRow("no path") << true << QStringLiteral("   ") << QStringLiteral("请先输入导出文件完整路径！");
}

void TstExportOneCategory::refusals()
{
    QFETCH(bool, category);
    QFETCH(QString, path);
    QFETCH(QString, message);
    TestHome home;
    auto dm = home.OpenDb();
    ExportOneOptions o;
    o.filePath = path;
    if (category)
        o.categoryIds = {1};
    QString got;
    // Status starts as Written, so the comparison shows that a refusal sets it to Failed.
    CsvWriteStatus status = CsvWriteStatus::Written;
    QVERIFY(!ExportOneCategory(*dm, o, &got, &status));
    QCOMPARE(got, message);
    QCOMPARE(status, CsvWriteStatus::Failed);
}

void TstExportOneCategory::picturesGoToTheChosenFolder_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("picture");
    // The stored picture is p.jpg. The Taobao 4.x package gets it as p.tbi while Paipai keeps
    // .jpg, and the folder follows the mode except for Paipai.
    QTest::newRow("4.x, images beside") << TableKind::Taobao4 << 1 << QStringLiteral("out/images/p.tbi");
    QTest::newRow("4.x, same name") << TableKind::Taobao4 << 0 << QStringLiteral("out/b/p.tbi");
    QTest::newRow("paipai, same name whatever the mode") << TableKind::Paipai << 1 << QStringLiteral("out/b/p.jpg");
}

void TstExportOneCategory::picturesGoToTheChosenFolder()
{
    QFETCH(TableKind, layout);
    QFETCH(int, mode);
    QFETCH(QString, picture);
    TestHome home;
    auto dm = home.OpenDb();
    const int c = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
    // The row is inserted with 选择 -1 and 图片1 'p' while checkedOnly is set; its picture reaching
    // the folder shows that this row is exported.
    dm->Run(QStringLiteral("INSERT INTO BaseData(商品名称, 图片1, \"cID\", 选择) VALUES('n', 'p', ?, -1)"), {c});
    // The picture lies in the image store as p.jpg, while the row names it 'p' with no extension.
    WriteAll(ImageStoreDir() + QStringLiteral("p.jpg"), "pic");

    ExportOneOptions o;
    // No extension is typed, so the written path comes back with ".csv" added, following the
    // ExportCsvPath rule.
    o.filePath = home.Path(QStringLiteral("out/b"));
    o.layout = layout;
    o.categoryIds = {c};
    o.checkedOnly = true;
    o.exportPictures = true;
    o.imageFolderMode = mode;
    QString message, written;
    CsvWriteStatus status = CsvWriteStatus::Failed;
    QVERIFY2(ExportOneCategory(*dm, o, &message, &status, &written), qPrintable(message));
    QCOMPARE(status, CsvWriteStatus::Written);
    QCOMPARE(written, home.Path(QStringLiteral("out/b.csv")));
    QVERIFY(QFileInfo::exists(written));
    QCOMPARE(ReadAll(home.Path(picture)), QByteArray("pic"));
}

void TstExportOneCategory::texts()
{
    // The failure text puts the reason into a fixed sentence, followed by three CRLFs, the retry
    // request and then the support contact block.
    QCOMPARE(ExportFailedText(QStringLiteral("X")),
             QStringLiteral("导出失败，原因：X\r\n\r\n\r\n请重试该功能，如果仍然出现该问题，请联系我们协助解决！")
                 + SupportContactBlock());
    QVERIFY(ExistingFileQuestion().startsWith(QStringLiteral("当前文件已经存在，导出将重写或者合并该文件！\r\n")));
    QVERIFY(ExistingFileQuestion().endsWith(QStringLiteral("\r\n选择“取消”：暂时退出不下载。")));
    QCOMPARE(ExportSucceededOpenText(), QStringLiteral("导出成功，是否打开查看导出文件？"));
}

QTEST_GUILESS_MAIN(TstExportOneCategory)
#include "tst_exportonecategory.moc"

// The list of categories chosen for a tree export and the plan of files built
// from it.
#include <QDir>
#include <QTest>

#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/exportplan.h"
#include "testhome.h"

namespace {

// A tree of records by id: 1 A, 2 B (child of A), 3 C (child of B),
// 4 D (top), 5 E (child of A).
TCategory rec(int id)
{
    static const QHash<int, TIntegerArray> ancestors{
        {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}, {4, {0}}, {5, {0, 1}}};
    TCategory c;
    c.cID = id;
    c.cName = QString(QChar(u'A' + id - 1));
    c.Ancestors = ancestors.value(id);
    return c;
}

QList<TCategory> recs(const QList<int> &ids)
{
    QList<TCategory> l;
    for (int id : ids)
        l << rec(id);
    return l;
}

QList<int> idsOf(const QList<TCategory> &l)
{
    QList<int> ids;
    for (const TCategory &c : l)
        ids << c.cID;
    return ids;
}

// "path | pictures | picture path | category | parent" per plan row.
QStringList planText(TDm &dm, const QString &root)
{
    QStringList out;
    for (const DoAccess::PlanRow &r : DoAccess::ReadExportPlan(dm)) {
        QString path = r.filePath, pics = r.picturePath;
        path.replace(root, QStringLiteral("~"));
        pics.replace(root, QStringLiteral("~"));
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(path, r.pictures ? QStringLiteral("-1") : QStringLiteral("0"), pics,
                        r.category, r.parentCategory);
    }
    return out;
}

void addRow(TDm &dm, int cID)
{
    dm.Run(QStringLiteral("INSERT INTO BaseData(商品名称, \"cID\", 选择) VALUES('n', ?, 0)"), {cID});
}

} // namespace

class TstExportPlan : public QObject {
    Q_OBJECT

private slots:
    void listConflict_data();
    void listConflict();
    void conflictCheckDoesNotAdd();

    void ranges_data();
    void ranges();
    void pictureFolders_data();
    void pictureFolders();
    void categoryWithoutRowsStillVisitsChildren();
    void listOrderAndRebuild();
    void folderTextsTrimmed();
    void emptyFolderRefused();
    void namesStayInsideTheFolder();
    void clashingNamesGetDistinctFiles();
    void failureKeepsRowsSoFar();
};

void TstExportPlan::listConflict_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("empty list") << QList<int>{} << 1 << 3 << QList<int>{1};
    QTest::newRow("twice") << QList<int>{1} << 1 << 0 << QList<int>{1};
    QTest::newRow("parent replaces child") << QList<int>{2} << 1 << 2 << QList<int>{1};
    QTest::newRow("child of listed parent") << QList<int>{1} << 2 << 1 << QList<int>{1};
    QTest::newRow("grandchild of listed") << QList<int>{4, 1} << 3 << 1 << QList<int>{4, 1};
    QTest::newRow("contained found behind unrelated") << QList<int>{1, 4} << 3 << 1 << QList<int>{1, 4};
    QTest::newRow("replaces several, keeps others")
        << QList<int>{2, 4, 5} << 1 << 2 << QList<int>{4, 1};
    QTest::newRow("replaces grandchild") << QList<int>{4, 3} << 2 << 2 << QList<int>{4, 2};
    QTest::newRow("sibling") << QList<int>{2} << 5 << 3 << QList<int>{2, 5};
    QTest::newRow("unrelated top") << QList<int>{1} << 4 << 3 << QList<int>{1, 4};
}

void TstExportPlan::listConflict()
{
    QFETCH(QList<int>, before);
    QFETCH(int, added);
    QFETCH(int, result);
    QFETCH(QList<int>, after);
    QList<TCategory> list = recs(before);
    QCOMPARE(AddToExportList(list, rec(added)), result);
    QCOMPARE(idsOf(list), after);
}

void TstExportPlan::conflictCheckDoesNotAdd()
{
    QList<TCategory> list = recs({2, 4});
    QCOMPARE(CheckExportListConflict(list, rec(1)), int(elReplaced));
    QCOMPARE(idsOf(list), QList<int>{4}); // B removed, A not added by the check itself
    QCOMPARE(CheckExportListConflict(list, rec(3)), int(elUnrelated));
    QCOMPARE(idsOf(list), QList<int>{4});
}

void TstExportPlan::ranges_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("plan");
    // A > B > C > D, no prefix, suffix "_子", picture mode 0.
    const QString a = QStringLiteral("~/A.csv|-1|~/A|A|");
    const QString b = QStringLiteral("~/A/B.csv|-1|~/A/B|B|A");
    const QString c = QStringLiteral("~/A/B_子/C.csv|-1|~/A/B_子/C|C|B");
    const QString d = QStringLiteral("~/A/B_子/C_子/D.csv|-1|~/A/B_子/C_子/D|D|C");
    QTest::newRow("all") << int(erAll) << QStringList{a, b, c, d};
    QTest::newRow("main only") << int(erMainOnly) << QStringList{a};
    QTest::newRow("sub only") << int(erSubOnly) << QStringList{b, c, d};
}

void TstExportPlan::ranges()
{
    QFETCH(int, range);
    QFETCH(QStringList, plan);
    TestHome home;
    auto dm = home.OpenDb();
    int parent = 0;
    QList<int> ids;
    for (const char *name : {"A", "B", "C", "D"}) {
        parent = DoAccess::InsertCategory(*dm, QString::fromLatin1(name), QString(), parent, true);
        ids << parent;
        addRow(*dm, parent);
    }
    TCategory a;
    QVERIFY(DoAccess::GetCategory(*dm, ids.first(), &a));

    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    o.suffix = QStringLiteral("_子");
    o.range = range;
    QString message;
    QVERIFY2(PlanExportTree(*dm, {a}, o, &message), qPrintable(message));
    QCOMPARE(planText(*dm, root), plan);
    QVERIFY(!QFileInfo::exists(root)); // nothing is created while planning

    const QList<DoAccess::PlanRow> rows = DoAccess::ReadExportPlan(*dm);
    QCOMPARE(rows.last().cID, range == erMainOnly ? ids.first() : ids.last());
}

void TstExportPlan::pictureFolders_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QStringList>("plan");
    QTest::newRow("same name, the folder of the children's files")
        << TableKind::Taobao4 << 0 << true
        << QStringList{QStringLiteral("~/A.csv|-1|~/A|A|"), QStringLiteral("~/A/B.csv|-1|~/A/B|B|A")};
    QTest::newRow("images beside")
        << TableKind::Generic << 1 << true
        << QStringList{QStringLiteral("~/A.csv|-1|~/images|A|"),
                       QStringLiteral("~/A/B.csv|-1|~/A/images|B|A")};
    QTest::newRow("given")
        << TableKind::Taobao5 << 2 << true
        << QStringList{QStringLiteral("~/A.csv|-1|/pics|A|"), QStringLiteral("~/A/B.csv|-1|/pics|B|A")};
    QTest::newRow("paipai plans the same-name folder")
        << TableKind::Paipai << 1 << true
        << QStringList{QStringLiteral("~/A.csv|-1|~/A|A|"), QStringLiteral("~/A/B.csv|-1|~/A/B|B|A")};
    QTest::newRow("no pictures keeps the folder")
        << TableKind::Taobao4 << 1 << false
        << QStringList{QStringLiteral("~/A.csv|0|~/images|A|"),
                       QStringLiteral("~/A/B.csv|0|~/A/images|B|A")};
}

void TstExportPlan::pictureFolders()
{
    QFETCH(TableKind, layout);
    QFETCH(int, mode);
    QFETCH(bool, pictures);
    QFETCH(QStringList, plan);
    TestHome home;
    auto dm = home.OpenDb();
    const int a = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
    const int b = DoAccess::InsertCategory(*dm, QStringLiteral("B"), QString(), a, true);
    addRow(*dm, a);
    addRow(*dm, b);
    TCategory ca;
    QVERIFY(DoAccess::GetCategory(*dm, a, &ca));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    o.layout = layout;
    o.pictureMode = mode;
    o.givenPictureFolder = QStringLiteral(" /pics ");
    o.exportPictures = pictures;
    QString message;
    QVERIFY2(PlanExportTree(*dm, {ca}, o, &message), qPrintable(message));
    QCOMPARE(planText(*dm, root), plan);
}

void TstExportPlan::categoryWithoutRowsStillVisitsChildren()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int a = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
    const int b = DoAccess::InsertCategory(*dm, QStringLiteral("B"), QString(), a, false); // hidden
    const int c = DoAccess::InsertCategory(*dm, QStringLiteral("C"), QString(), b, true);
    addRow(*dm, c);
    TCategory ca;
    QVERIFY(DoAccess::GetCategory(*dm, a, &ca));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    o.suffix = QStringLiteral("_子");
    QString message;
    QVERIFY2(PlanExportTree(*dm, {ca}, o, &message), qPrintable(message));
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/A/B_子/C.csv|-1|~/A/B_子/C|C|B")});
    QCOMPARE(DoAccess::ReadExportPlan(*dm).first().cID, c);
}

void TstExportPlan::listOrderAndRebuild()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int x = DoAccess::InsertCategory(*dm, QStringLiteral("X"), QString(), 0, true);
    const int y = DoAccess::InsertCategory(*dm, QStringLiteral("Y"), QString(), 0, true);
    addRow(*dm, x);
    addRow(*dm, y);
    TCategory cx, cy;
    QVERIFY(DoAccess::GetCategory(*dm, x, &cx));
    QVERIFY(DoAccess::GetCategory(*dm, y, &cy));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    QString message;
    QVERIFY(PlanExportTree(*dm, {cy, cx}, o, &message));
    QCOMPARE(planText(*dm, root),
             (QStringList{QStringLiteral("~/Y.csv|-1|~/Y|Y|"), QStringLiteral("~/X.csv|-1|~/X|X|")}));
    // Building again replaces the plan.
    QVERIFY(PlanExportTree(*dm, {cx}, o, &message));
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/X.csv|-1|~/X|X|")});
}

void TstExportPlan::folderTextsTrimmed()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int a = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
    const int b = DoAccess::InsertCategory(*dm, QStringLiteral("B"), QString(), a, true);
    const int c = DoAccess::InsertCategory(*dm, QStringLiteral("C"), QString(), b, true);
    addRow(*dm, c);
    TCategory ca;
    QVERIFY(DoAccess::GetCategory(*dm, a, &ca));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = QStringLiteral("  ") + root + QStringLiteral("/ ");
    o.prefix = QStringLiteral(" p ");
    o.suffix = QStringLiteral(" s ");
    QString message;
    QVERIFY2(PlanExportTree(*dm, {ca}, o, &message), qPrintable(message));
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/A/pBs/C.csv|-1|~/A/pBs/C|C|B")});
}

void TstExportPlan::emptyFolderRefused()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int a = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
    addRow(*dm, a);
    TCategory ca;
    QVERIFY(DoAccess::GetCategory(*dm, a, &ca));
    QString message;
    QVERIFY(DoAccess::AddExportPlanRow(*dm, QStringLiteral("/old.csv"), QString(), QStringLiteral("old"),
                                       &message, false, a, QString()));
    ExportTreeOptions o;
    o.exportFolder = QStringLiteral("   ");
    QVERIFY(!PlanExportTree(*dm, {ca}, o, &message));
    QCOMPARE(message, QStringLiteral("查询导出文件失败，原因：请先选择导出目录！"));
    QCOMPARE(DoAccess::ReadExportPlan(*dm).size(), 1); // the old plan stays
}

void TstExportPlan::namesStayInsideTheFolder()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int a = DoAccess::InsertCategory(*dm, QStringLiteral(".."), QString(), 0, true);
    const int b = DoAccess::InsertCategory(*dm, QStringLiteral("T恤/衬衫"), QString(), a, true);
    addRow(*dm, a);
    addRow(*dm, b);
    TCategory ca;
    QVERIFY(DoAccess::GetCategory(*dm, a, &ca));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    QString message;
    QVERIFY2(PlanExportTree(*dm, {ca}, o, &message), qPrintable(message));
    QCOMPARE(planText(*dm, root),
             (QStringList{QStringLiteral("~/__.csv|-1|~/__|..|"),
                          QStringLiteral("~/__/T恤_衬衫.csv|-1|~/__/T恤_衬衫|T恤/衬衫|..")}));
}

// Two categories whose names end up alike never share a file or a folder:
// the later one is planned as "name (2)", with its own pictures and its
// own folder for sub-categories.
void TstExportPlan::clashingNamesGetDistinctFiles()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int top = DoAccess::InsertCategory(*dm, QStringLiteral("top"), QString(), 0, true);
    const int x1 = DoAccess::InsertCategory(*dm, QStringLiteral("X"), QString(), top, true);
    const int x2 = DoAccess::InsertCategory(*dm, QStringLiteral("X"), QString(), top, true);
    const int x3 = DoAccess::InsertCategory(*dm, QStringLiteral("x"), QString(), top, true);
    const int ab = DoAccess::InsertCategory(*dm, QStringLiteral("a/b"), QString(), top, true);
    const int ab2 = DoAccess::InsertCategory(*dm, QStringLiteral("a_b"), QString(), top, true);
    const int y1 = DoAccess::InsertCategory(*dm, QStringLiteral("y"), QString(), x1, true);
    const int y2 = DoAccess::InsertCategory(*dm, QStringLiteral("y"), QString(), x2, true);
    for (int id : {x1, x2, x3, ab, ab2, y1, y2})
        addRow(*dm, id);
    TCategory t;
    QVERIFY(DoAccess::GetCategory(*dm, top, &t));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    QString message;
    QVERIFY2(PlanExportTree(*dm, {t}, o, &message), qPrintable(message));
    QCOMPARE(planText(*dm, root),
             (QStringList{QStringLiteral("~/top/X.csv|-1|~/top/X|X|top"),
                          QStringLiteral("~/top/X/y.csv|-1|~/top/X/y|y|X"),
                          QStringLiteral("~/top/X (2).csv|-1|~/top/X (2)|X|top"),
                          QStringLiteral("~/top/X (2)/y.csv|-1|~/top/X (2)/y|y|X"),
                          QStringLiteral("~/top/x (3).csv|-1|~/top/x (3)|x|top"),
                          QStringLiteral("~/top/a_b.csv|-1|~/top/a_b|a/b|top"),
                          QStringLiteral("~/top/a_b (2).csv|-1|~/top/a_b (2)|a_b|top")}));
}

void TstExportPlan::failureKeepsRowsSoFar()
{
    TestHome home;
    auto dm = home.OpenDb();
    const int a = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
    const int b = DoAccess::InsertCategory(*dm, QStringLiteral("bad"), QString(), a, true);
    const int c = DoAccess::InsertCategory(*dm, QStringLiteral("C"), QString(), a, true);
    for (int id : {a, b, c})
        addRow(*dm, id);
    AddFailingTrigger(*dm, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ExFile WHEN NEW.分类 = 'bad' "
                           "BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    TCategory ca;
    QVERIFY(DoAccess::GetCategory(*dm, a, &ca));
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    QString message;
    QVERIFY(!PlanExportTree(*dm, {ca}, o, &message));
    QVERIFY2(message.startsWith(QStringLiteral("查询导出文件失败，原因：")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("no room")), qPrintable(message));
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/A.csv|-1|~/A|A|")});
}

QTEST_GUILESS_MAIN(TstExportPlan)
#include "tst_exportplan.moc"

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
    // Ancestors of each test record, from the root 0 down to the direct parent: C (3) has 0, A, B.
    // An id not in the table gets an empty list.
    static const QHash<int, TIntegerArray> ancestors{
        {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}, {4, {0}}, {5, {0, 1}}};
    TCategory c;
    c.cID = id;
    // Names follow ids: 1 gives "A" and 5 gives "E".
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
    // Gives one text line per plan row, in the order ReadExportPlan returns them. The temporary
    // home is replaced by "~" so expectations do not depend on where the test runs; a picture path
    // outside it, such as /pics, stays as it is.
    QStringList out;
    for (const DoAccess::PlanRow &r : DoAccess::ReadExportPlan(dm)) {
        QString path = r.filePath, pics = r.picturePath;
        path.replace(root, QStringLiteral("~"));
        pics.replace(root, QStringLiteral("~"));
        // The pictures flag prints as -1 when set and 0 when not.
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(path, r.pictures ? QStringLiteral("-1") : QStringLiteral("0"), pics,
                        r.category, r.parentCategory);
    }
    return out;
}

// Gives a category one unchecked item. A category with no items gets no plan row of its own, as
// categoryWithoutRowsStillVisitsChildren shows.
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
    void noPackageInAPictureFolder_data();
    void noPackageInAPictureFolder();
    void failureKeepsRowsSoFar();
};

// In these rows AddToExportList returns 0 when the category is already listed, 1 when a listed
// ancestor covers it, 2 when it replaces listed descendants, and 3 when it is added unrelated to
// the rest.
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
    // The covering ancestor is found whether it stands after an unrelated entry (this row) or
    // before one (the next row).
    QTest::newRow("grandchild of listed") << QList<int>{4, 1} << 3 << 1 << QList<int>{4, 1};
    QTest::newRow("contained found behind unrelated") << QList<int>{1, 4} << 3 << 1 << QList<int>{1, 4};
    // B and E, both children of A, are removed, D is kept and A goes to the end: {2, 4, 5} becomes
    // {4, 1}.
    QTest::newRow("replaces several, keeps others")
        << QList<int>{2, 4, 5} << 1 << 2 << QList<int>{4, 1};
    // A grandchild is replaced too: C is a child of B, so {D, C} becomes {D, B}.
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
    // The check alone removes B, which A would cover, and reports elReplaced, but it leaves adding
    // A to the caller.
    QCOMPARE(CheckExportListConflict(list, rec(1)), int(elReplaced));
    QCOMPARE(idsOf(list), QList<int>{4}); // B removed, A not added by the check itself
    // A was never added, so C has no listed ancestor; it counts as unrelated and the list is
    // unchanged.
    QCOMPARE(CheckExportListConflict(list, rec(3)), int(elUnrelated));
    QCOMPARE(idsOf(list), QList<int>{4});
}

void TstExportPlan::ranges_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("plan");
    // A > B > C > D, no prefix, suffix "_子", picture mode 0: each
    // category's sub-categories in name_子 beside its package.
    const QString a = QStringLiteral("~/A.csv|-1|~/A|A|");
    const QString b = QStringLiteral("~/A_子/B.csv|-1|~/A_子/B|B|A");
    const QString c = QStringLiteral("~/A_子/B_子/C.csv|-1|~/A_子/B_子/C|C|B");
    const QString d = QStringLiteral("~/A_子/B_子/C_子/D.csv|-1|~/A_子/B_子/C_子/D|D|C");
    QTest::newRow("all") << int(erAll) << QStringList{a, b, c, d};
    QTest::newRow("main only") << int(erMainOnly) << QStringList{a};
    // With A left out, the others' paths still lie under A_子: folders are laid out from the chosen
    // top even when its own package is not planned.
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
    // Each category is inserted under the previous one, giving the chain A > B > C > D with one
    // item each.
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
    // Planning only writes plan rows; the out folder is not created.
    QVERIFY(!QFileInfo::exists(root)); // nothing is created while planning

    const QList<DoAccess::PlanRow> rows = DoAccess::ReadExportPlan(*dm);
    // Rows follow the walk of the tree, parent before child, so the last row is D, except with
    // erMainOnly, where A is the only row.
    QCOMPARE(rows.last().cID, range == erMainOnly ? ids.first() : ids.last());
}

void TstExportPlan::pictureFolders_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QStringList>("plan");
    // Without prefix and suffix the sub-categories of a package whose
    // pictures go into the folder named like it go into name_子目录.
    QTest::newRow("same name: the children apart from the pictures")
        << TableKind::Taobao4 << 0 << true
        << QStringList{QStringLiteral("~/A.csv|-1|~/A|A|"), QStringLiteral("~/A_子目录/B.csv|-1|~/A_子目录/B|B|A")};
    // With pictures in images beside the package, the folder named like A is free. B therefore
    // goes into ~/A, and its pictures into ~/A/images.
    QTest::newRow("images beside")
        << TableKind::Generic << 1 << true
        << QStringList{QStringLiteral("~/A.csv|-1|~/images|A|"),
                       QStringLiteral("~/A/B.csv|-1|~/A/images|B|A")};
    // The given folder " /pics " is trimmed and used for every package alike, outside the export
    // folder.
    QTest::newRow("given")
        << TableKind::Taobao5 << 2 << true
        << QStringList{QStringLiteral("~/A.csv|-1|/pics|A|"), QStringLiteral("~/A/B.csv|-1|/pics|B|A")};
    // Paipai uses the same-name layout even though mode 1 is asked for.
    QTest::newRow("paipai plans the same-name folder")
        << TableKind::Paipai << 1 << true
        << QStringList{QStringLiteral("~/A.csv|-1|~/A|A|"), QStringLiteral("~/A_子目录/B.csv|-1|~/A_子目录/B|B|A")};
    QTest::newRow("no pictures keeps the folder")
        << TableKind::Taobao4 << 1 << false
        << QStringList{QStringLiteral("~/A.csv|0|~/images|A|"),
                       QStringLiteral("~/A/B.csv|0|~/A/images|B|A")};
    // The layout does not change when the pictures are left out: they may
    // be ticked in the grid afterwards.
    QTest::newRow("no pictures, same name")
        << TableKind::Taobao4 << 0 << false
        << QStringList{QStringLiteral("~/A.csv|0|~/A|A|"), QStringLiteral("~/A_子目录/B.csv|0|~/A_子目录/B|B|A")};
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
    // The blanks around the folder show that it is trimmed.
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
    // B has no items and is inserted with its last flag false. Only C has an item, yet the plan
    // still walks through A and B to reach it.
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
    // The only row is C's; its folders are still named after A and B, and B is its parent.
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/A_子/B_子/C.csv|-1|~/A_子/B_子/C|C|B")});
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
    // Y is passed first, and the plan keeps that order rather than the order of the ids.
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
    // Blanks around the folder and its trailing slash are dropped, so planned paths start at root
    // itself; blanks around the prefix and suffix are dropped too.
    o.exportFolder = QStringLiteral("  ") + root + QStringLiteral("/ ");
    o.prefix = QStringLiteral(" p ");
    o.suffix = QStringLiteral(" s ");
    QString message;
    QVERIFY2(PlanExportTree(*dm, {ca}, o, &message), qPrintable(message));
    // The prefix and suffix wrap only the sub-category folders (pAs, pBs); the package and its
    // picture folder keep C's bare name.
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/pAs/pBs/C.csv|-1|~/pAs/pBs/C|C|B")});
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
    // An existing plan row, to show that a refused plan leaves the old rows in place.
    QVERIFY(DoAccess::AddExportPlanRow(*dm, QStringLiteral("/old.csv"), QString(), QStringLiteral("old"),
                                       &message, false, a, QString()));
    ExportTreeOptions o;
    o.exportFolder = QStringLiteral("   ");
    QVERIFY(!PlanExportTree(*dm, {ca}, o, &message));
    // The message is the plan-failure prefix followed by the reason; failureKeepsRowsSoFar expects
    // the same prefix.
    QCOMPARE(message, QStringLiteral("查询导出文件失败，原因：请先选择导出目录！"));
    QCOMPARE(DoAccess::ReadExportPlan(*dm).size(), 1); // the old plan stays
}

void TstExportPlan::namesStayInsideTheFolder()
{
    TestHome home;
    auto dm = home.OpenDb();
    // Names are cleaned before they become paths: ".." becomes "__" and the slash in "T恤/衬衫"
    // becomes "_", so each path stays under the export folder.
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
    // The category and parent fields keep the names as stored; only the paths use the cleaned
    // names.
    QCOMPARE(planText(*dm, root),
             (QStringList{QStringLiteral("~/__.csv|-1|~/__|..|"),
                          QStringLiteral("~/___子目录/T恤_衬衫.csv|-1|~/___子目录/T恤_衬衫|T恤/衬衫|..")}));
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
    // "x" differs from "X" only by case and still clashes with it, and "a_b" clashes with the
    // cleaned "a/b".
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
    // Numbers count per clashing name in planning order: X, X (2), x (3). Each y lies in the
    // sub-folder of its own X, so the two y never clash. The parent field still reads X for the y
    // under X (2).
    QCOMPARE(planText(*dm, root),
             (QStringList{QStringLiteral("~/top_子目录/X.csv|-1|~/top_子目录/X|X|top"),
                          QStringLiteral("~/top_子目录/X_子目录/y.csv|-1|~/top_子目录/X_子目录/y|y|X"),
                          QStringLiteral("~/top_子目录/X (2).csv|-1|~/top_子目录/X (2)|X|top"),
                          QStringLiteral("~/top_子目录/X (2)_子目录/y.csv|-1|~/top_子目录/X (2)_子目录/y|y|X"),
                          QStringLiteral("~/top_子目录/x (3).csv|-1|~/top_子目录/x (3)|x|top"),
                          QStringLiteral("~/top_子目录/a_b.csv|-1|~/top_子目录/a_b|a/b|top"),
                          QStringLiteral("~/top_子目录/a_b (2).csv|-1|~/top_子目录/a_b (2)|a_b|top")}));
}

// Whatever the options, no planned package lies in a picture folder of the
// plan (its own or another category's), and no two share a file; names
// chosen to meet the sub-folders of their neighbours are planned apart.
void TstExportPlan::noPackageInAPictureFolder_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("planned"); // some of the files, as planned
    // With pictures in the same-name folder, A's sub-categories go into A_子目录, so the top category
    // named A_子目录 is planned as "A_子目录 (2)".
    QTest::newRow("defaults") << TableKind::Taobao4 << 0 << QString() << QString()
                              << QStringList{"~/A.csv", "~/A_子目录/B.csv", "~/A_子目录 (2).csv"};
    // With suffix "_子", it is the category A_子 that meets A's sub-folder and gets "(2)", while
    // A_子目录 keeps its name.
    QTest::newRow("suffix") << TableKind::Taobao4 << 0 << QString() << QStringLiteral("_子")
                            << QStringList{"~/A_子/B.csv", "~/A_子 (2).csv", "~/A_子目录.csv"};
    // The prefix makes A's sub-folder p_A, apart from A's picture folder ~/A, so the category
    // named images needs no number.
    QTest::newRow("prefix") << TableKind::Generic << 0 << QStringLiteral("p_") << QString()
                            << QStringList{"~/p_A/B.csv", "~/p_A/images.csv"};
    // Here ~/A/images already holds the pictures of A's sub-categories, so the category named
    // images becomes images (2), and D goes under that name.
    QTest::newRow("images beside") << TableKind::Generic << 1 << QString() << QString()
                                   << QStringList{"~/A/B.csv", "~/A/images (2).csv", "~/A/images (2)/D.csv"};
    // With the suffix, the images category's sub-folder is images_子, which no picture folder uses,
    // so no number is needed.
    QTest::newRow("images beside, suffix") << TableKind::Taobao5 << 1 << QString() << QStringLiteral("_子")
                                           << QStringList{"~/A_子/images_子/D.csv"};
    // Paipai always uses same-name picture folders, so sub-categories go into name_子目录 at every
    // level.
    QTest::newRow("paipai") << TableKind::Paipai << 1 << QString() << QString()
                            << QStringList{"~/A_子目录/B_子目录/C.csv"};
}

void TstExportPlan::noPackageInAPictureFolder()
{
    QFETCH(TableKind, layout);
    QFETCH(int, mode);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QStringList, planned);
    TestHome home;
    auto dm = home.OpenDb();
    // A > {B > C, images > D}; beside A the categories A_子目录 and A_子.
    const auto add = [&](const char *name, int parent) {
        const int id = DoAccess::InsertCategory(*dm, QString::fromUtf8(name), QString(), parent, true);
        addRow(*dm, id);
        return id;
    };
    const int a = add("A", 0);
    add("C", add("B", a));
    add("D", add("images", a));
    QList<TCategory> list;
    // The list passed is A and the top categories A_子目录 and A_子; add gives each one an item as it
    // is created. The seven plan rows are therefore A, B, C, images, D, A_子目录 and A_子.
    for (int id : {a, add("A_子目录", 0), add("A_子", 0)}) {
        TCategory c;
        QVERIFY(DoAccess::GetCategory(*dm, id, &c));
        list << c;
    }
    ExportTreeOptions o;
    const QString root = home.Path(QStringLiteral("out"));
    o.exportFolder = root;
    o.layout = layout;
    o.pictureMode = mode;
    o.prefix = prefix;
    o.suffix = suffix;
    QString message;
    QVERIFY2(PlanExportTree(*dm, list, o, &message), qPrintable(message));
    const QList<DoAccess::PlanRow> rows = DoAccess::ReadExportPlan(*dm);
    QCOMPARE(rows.size(), 7);
    QSet<QString> files;
    for (const DoAccess::PlanRow &r : rows) {
        QVERIFY2(!files.contains(r.filePath), qPrintable(r.filePath));
        files.insert(r.filePath);
        // Each file path is checked against every row's picture folder, including its own.
        for (const DoAccess::PlanRow &other : rows)
            QVERIFY2(!r.filePath.startsWith(other.picturePath + u'/'),
                     qPrintable(r.filePath + QStringLiteral(" in ") + other.picturePath));
    }
    // The trailing '|' makes each expected entry match a whole file field, not the start of a
    // longer path.
    for (const QString &f : planned)
        QVERIFY2(planText(*dm, root).join(u'\n').contains(f + u'|'), qPrintable(f + u'\n' + planText(*dm, root).join(u'\n')));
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
    // The trigger aborts the insert of the ExFile row for the category named "bad", which fails
    // planning part-way with "no room".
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
    // A's row, planned before the failure, stays. Neither "bad" nor C appears: planning stops at
    // the failing row.
    QCOMPARE(planText(*dm, root), QStringList{QStringLiteral("~/A.csv|-1|~/A|A|")});
}

QTEST_GUILESS_MAIN(TstExportPlan)
#include "tst_exportplan.moc"

// ferrowind-guibench: the main window on a category of many Taobao items,
// measured beside sqlite3 on the same database file. Run offscreen.
//
//   ferrowind-guibench make HOME ROWS      imports a package of ROWS Taobao
//                                          items through the core
//   ferrowind-guibench measure HOME RUNS SQLITE3
//   ferrowind-guibench filter HOME RUNS
//
// measure prints one JSON object: per run, the seconds our window takes to
// show (its pending paint events processed) the first rows and the footer
// count (generic view, then "浏览淘宝数据")
// and to "全选" + "勾选(&O)", and the seconds sqlite3 reports for counting
// the category's rows and reading its first 200 rows (of both tables the
// two views show) and for one UPDATE ... WHERE cID = ... of each of the four
// item tables; the two sides alternate. Then the process's peak memory.
//
// filter prints one JSON object: per run, the seconds from selecting the
// large category (coming from the small one) to its painted first screen
// (the reference), and for each search text the seconds from the text
// arriving in the filter box as one key (a paste or a word from the input
// method) to the painted first screen of the rows found, the box's pause
// after the last key included, and the same without the pause (the text
// applied at once, as Enter does); with the footer of each.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>

#include <sys/resource.h>

#include <cstdio>

#include "appsetup.h"
#include "categorytree.h"
#include "common/apphome.h"
#include "common/tablekind.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "database/select_heads.h"
#include "database/tdm.h"
#include "desktopapp.h"
#include "import/importrun.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"

namespace {

QStringList taobaoColumns()
{
    return ColumnsOfSelectHead(SelectColumnsOfKind(TableKind::Taobao4, true));
}

// A Taobao 4.x package of `rows` items with names, prices and a
// description of a few hundred bytes each.
bool writePackage(const QString &path, int rows)
{
    const QStringList cols = taobaoColumns();
    QStringList header = cols;
    header.replaceInStrings(QStringLiteral("用户输入名值对"), QStringLiteral("用户输入名-值对"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write("\xFF\xFE", 2);
    const auto put = [&](const QString &s) { f.write(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); };
    put(header.join(u'\t') + QStringLiteral("\r\n"));
    static const QString words[] = {u"女装"_qs, u"纯棉"_qs, u"短袖"_qs, u"连衣裙"_qs, u"休闲"_qs, u"限量"_qs, u"新款"_qs, u"户外"_qs};
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (const QString &c : cols) {
            if (c == u"宝贝名称")
                cells << u'"' + words[r % 8] + u' ' + words[(r / 8) % 8] + u' ' + QString::number(r) + u'"';
            else if (c == u"宝贝价格")
                cells << QString::number(10 + r % 900) + QStringLiteral(".50");
            else if (c == u"宝贝数量")
                cells << QString::number(1 + r % 50);
            else if (c == u"宝贝描述")
                cells << QStringLiteral("\"<p>%1</p><p>%2</p>\"")
                             .arg(QString(words[r % 8]).repeated(20), QStringLiteral("尺码：L 颜色：红 ").repeated(8));
            else
                cells << QStringLiteral("\"\"");
        }
        put(cells.join(u'\t') + QStringLiteral("\r\n"));
    }
    return f.error() == QFileDevice::NoError;
}

int make(const QString &home, int rows)
{
    AppHome::Set(home);
    QDir().mkpath(home);
    TDm dm;
    QString message;
    if (!DoAccess::StartDatabase(dm, &message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    const QString package = home + QStringLiteral("/../bench-package.csv");
    if (!writePackage(package, rows))
        return 1;
    // A small category first: the big one is not the first the window opens.
    DoAccess::InsertCategory(dm, QStringLiteral("空分类"), QString(), 0, true);
    SingleImportOptions o;
    o.filePath = package;
    o.importPictures = false;
    TableKind kind = TableKind::Taobao4;
    int target = 0;
    if (!RunSingleImport(dm, kind, o, &target, &message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    QFile::remove(package);
    std::printf("%d\n", target);
    return 0;
}

// The statement times sqlite3 itself reports (".timer on"), summed.
double sqliteSeconds(const QString &sqlite3, const QString &db, const QString &script)
{
    QProcess p;
    p.start(sqlite3, {db});
    p.write((QStringLiteral(".timer on\n") + script).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(600000);
    static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    double total = 0;
    for (auto it = runTime.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
        total += it.next().captured(1).toDouble();
    return total;
}

int measure(const QString &home, int runs, const QString &sqlite3)
{
    AppHome::Set(home);
    DesktopApp desktop;
    if (!desktop.Start())
        return 1;
    TMainFrm *w = desktop.MainFrm();
    const QString db = home + QStringLiteral("/Data2.db");
    int big = 0, small = 0;
    for (int i = 0; i < w->tvwCat->topLevelItemCount(); ++i) {
        const int id = CategoryOf(w->tvwCat->topLevelItem(i))->cID;
        (i == 0 ? small : big) = id;
    }
    const QString openScript = QStringLiteral(
        "SELECT COUNT(*) FROM BaseData WHERE cID=%1;\n"
        "SELECT * FROM BaseData WHERE cID=%1 ORDER BY bID LIMIT 200;\n"
        "SELECT COUNT(*) FROM BabyData WHERE cID=%1;\n"
        "SELECT * FROM BabyData WHERE cID=%1 ORDER BY ID LIMIT 200;\n").arg(big);
    const QString checkScript = QStringLiteral(
        "UPDATE BaseData SET 选择=-1 WHERE cID=%1;\nUPDATE BabyData SET 选择=-1 WHERE cID=%1;\n"
        "UPDATE PPData SET 选择=-1 WHERE cID=%1;\nUPDATE YAData SET 选择=-1 WHERE cID=%1;\n").arg(big);
    const QString resetScript = QStringLiteral(
        "UPDATE BaseData SET 选择=0 WHERE cID=%1;\nUPDATE BabyData SET 选择=0 WHERE cID=%1;\n").arg(big);

    QJsonArray openOurs, openRef, checkOurs, checkRef;
    QString footer;
    int shownRows = 0;
    for (int run = 0; run < runs; ++run) {
        // Back to the small category in the generic view.
        SelectCategoryNode(small, w->tvwCat);
        w->Action(QStringLiteral("actBrowseBase"))->trigger();
        QApplication::processEvents();

        openRef.append(sqliteSeconds(sqlite3, db, openScript));

        QElapsedTimer t;
        t.start();
        SelectCategoryNode(big, w->tvwCat);
        const qint64 t1 = t.nsecsElapsed();
        QApplication::processEvents();
        const qint64 t2 = t.nsecsElapsed();
        w->Action(QStringLiteral("actBrowseTB"))->trigger();
        const qint64 t3 = t.nsecsElapsed();
        QApplication::processEvents();
        openOurs.append(t.nsecsElapsed() / 1e9);
        if (qEnvironmentVariableIsSet("FW_BENCH_DETAIL"))
            std::fprintf(stderr, "select %.4f paint %.4f browse %.4f paint %.4f\n", t1 / 1e9, (t2 - t1) / 1e9,
                         (t3 - t2) / 1e9, (t.nsecsElapsed() - t3) / 1e9);
        footer = w->Level(DoAccess::GridQuery::Baby)->FooterCountText();
        shownRows = w->Model(DoAccess::GridQuery::Baby)->RowsRead();

        sqliteSeconds(sqlite3, db, resetScript);
        checkRef.append(sqliteSeconds(sqlite3, db, checkScript));
        sqliteSeconds(sqlite3, db, resetScript);
        w->RefreshData();

        t.start();
        w->Action(QStringLiteral("actSelectAll"))->trigger();
        w->Action(QStringLiteral("actCheck"))->trigger();
        QApplication::processEvents();
        checkOurs.append(t.nsecsElapsed() / 1e9);
    }
    TDm check;
    QString message;
    DoAccess::OpenDatabase(check, db, &message);
    const qint64 checked =
        check.Scalar(QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE cID=? AND 选择=-1"), {big}).toLongLong();
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    QJsonObject out{{"open_ours", openOurs},      {"open_ref", openRef},
                    {"check_ours", checkOurs},    {"check_ref", checkRef},
                    {"footer", footer},           {"rows_fetched", shownRows},
                    {"checked_after", checked},   {"peak_rss_mb", double(ru.ru_maxrss) / 1024.0}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

// Runs the event loop until `done`, then once more for the paint it led to.
template <class Done> void processUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

int filter(const QString &home, int runs)
{
    AppHome::Set(home);
    DesktopApp desktop;
    if (!desktop.Start())
        return 1;
    TMainFrm *w = desktop.MainFrm();
    w->resize(1200, 800);
    w->show();
    int big = 0, small = 0;
    for (int i = 0; i < w->tvwCat->topLevelItemCount(); ++i)
        (i == 0 ? small : big) = CategoryOf(w->tvwCat->topLevelItem(i))->cID;
    auto *box = w->findChild<QLineEdit *>(QStringLiteral("edtSearch"));
    ItemGridModel *m = w->Model(DoAccess::GridQuery::Base);
    // Many rows found, one row found (its first screen the end of the
    // category), one found by full-width digits, none.
    const QStringList texts{u"纯棉"_qs, u"99999"_qs, u"１２３４５"_qs, u"无此宝贝"_qs};
    QJsonArray plain;
    QJsonObject keyed, applied, footers;
    for (const QString &text : texts) {
        keyed.insert(text, QJsonArray());
        applied.insert(text, QJsonArray());
    }
    const auto append = [](QJsonObject &o, const QString &key, double v) {
        QJsonArray a = o.value(key).toArray();
        a.append(v);
        o.insert(key, a);
    };
    for (int run = 0; run < runs; ++run) {
        SelectCategoryNode(small, w->tvwCat);
        w->Action(QStringLiteral("actBrowseBase"))->trigger();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        SelectCategoryNode(big, w->tvwCat);
        QApplication::processEvents();
        plain.append(t.nsecsElapsed() / 1e9);

        for (const QString &text : texts) {
            w->SetSearchText(QString());
            QApplication::processEvents();
            t.start();
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(box, &key);
            processUntil([&] { return m->SearchText() == text && m->IsRead(); });
            append(keyed, text, t.nsecsElapsed() / 1e9);

            w->SetSearchText(QString());
            QApplication::processEvents();
            t.start();
            w->SetSearchText(text);
            const qint64 read = t.nsecsElapsed();
            QApplication::processEvents();
            append(applied, text, t.nsecsElapsed() / 1e9);
            if (qEnvironmentVariableIsSet("FW_BENCH_DETAIL"))
                std::fprintf(stderr, "%s: read %.4f paint %.4f\n", qPrintable(text), read / 1e9,
                             (t.nsecsElapsed() - read) / 1e9);
            footers.insert(text, w->Level(DoAccess::GridQuery::Base)->FooterCountText());
        }
    }
    QJsonObject out{{"plain", plain},
                    {"keyed", keyed},
                    {"applied", applied},
                    {"footers", footers},
                    {"pause_ms", TMainFrm::kSearchPauseMs}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    AppSetup::BeforeApplication();
    QApplication app(argc, argv);
    AppSetup::Prepare(app);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"make")
        return make(args[2], args[3].toInt());
    if (args.size() == 5 && args[1] == u"measure")
        return measure(args[2], args[3].toInt(), args[4]);
    if (args.size() == 4 && args[1] == u"filter")
        return filter(args[2], args[3].toInt());
    std::fputs("usage: ferrowind-guibench make HOME ROWS | measure HOME RUNS SQLITE3 | filter HOME RUNS\n", stderr);
    return 2;
}

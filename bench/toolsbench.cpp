// ferrowind-toolsbench: the seller's daily tools on one category of
// 100,000 Taobao items (with their generic and Paipai copies) in the
// SQLite file.
//
//   ferrowind-toolsbench WORK [RUNS [find]]
//
// Find: the first screen of the Taobao grid (the query opened, its first
// 100 rows read) and the footer count with a search, each against the same
// without one ("find": this part alone). Batch edit: ApplyBatchEdit of every item (price *1.2+5 rounded up to
// .9, a title prefix), against the sqlite3 shell running an UPDATE of the
// same rows and columns in the three tables in one transaction (price
// *1.2+5 rounded to cents, the prefix), each on a fresh copy of the same
// file. Medians of RUNS runs (default 5), the two sides alternated. Prints
// a Markdown table.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/apphome.h"
#include "database/batch_edit.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "database/grid_access.h"
#include "database/tdm.h"

namespace {

constexpr int kItems = 100000;

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e9;
}

// 100,000 items in category 1: titles of six words from a small list, a
// code SKU-nnnnnnn, prices and quantities, a description of about 1 KB in
// the Taobao and Paipai rows.
void fill(TDm &dm)
{
    TDm::Transaction tx(dm);
    DoAccess::InsertCategory(dm, QStringLiteral("bench"), QString(), 0, true);
    dm.Run(QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1), "
               "w(k,word) AS (VALUES(0,'女装'),(1,'连衣裙'),(2,'纯棉'),(3,'运动'),(4,'羽绒服'),(5,'T恤'),(6,'户外'),"
               "(7,'加厚'),(8,'特价'),(9,'长袖')) "
               "INSERT INTO BaseData(\"商品名称\",\"商品数量\",\"商品价格\",\"商家编码\",\"cID\",\"选择\") "
               "SELECT (SELECT word FROM w WHERE k=i%10)||' '||(SELECT word FROM w WHERE k=(i/10)%10)||' '||"
               "(SELECT word FROM w WHERE k=(i/100)%10)||' 2026新款 '||i, i%1000, (i%5000)/10.0+0.99, "
               "printf('SKU-%07d',i), 1, 0 FROM n")
               .arg(kItems));
    const QString description = QStringLiteral("'<p>' || hex(randomblob(500)) || '</p>'");
    dm.Run(QStringLiteral("INSERT INTO BabyData(\"宝贝名称\",\"宝贝数量\",\"宝贝价格\",\"商家编码\",\"宝贝描述\",\"bID\","
                          "\"cID\",\"选择\") SELECT \"商品名称\",\"商品数量\",\"商品价格\",\"商家编码\",%1,\"bID\",1,0 "
                          "FROM BaseData")
               .arg(description));
    dm.Run(QStringLiteral("INSERT INTO PPData(\"商品名称\",\"商品数量\",\"价格\",\"商家编码\",\"商品详情\",\"bID\","
                          "\"cID\",\"选择\") SELECT \"商品名称\",\"商品数量\",\"商品价格\",\"商家编码\",%1,\"bID\",1,0 "
                          "FROM BaseData")
               .arg(description));
    tx.Commit();
}

// The first screen of the Taobao grid: the query opened, its first 100 rows
// read.
void firstScreen(TDm &dm, const DoAccess::ItemSearch &search)
{
    auto q = DoAccess::OpenGridQuery(dm, DoAccess::GridQuery::Baby, 1, search);
    for (int i = 0; i < 100 && q->next(); ++i)
        q->value(0);
}

bool copyFile(const QString &from, const QString &to)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(to + suffix);
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return fail(QStringLiteral("usage: ferrowind-toolsbench WORK [RUNS [find]]"));
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const bool findOnly = argc > 3 && qstrcmp(argv[3], "find") == 0;
    const QString work = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    AppHome::Set(work);
    const QString db = TDm::DatabasePath();
    const QString pristine = work + QStringLiteral("/pristine.db");
    QString message;
    {
        TDm dm;
        if (!DoAccess::StartDatabase(dm, &message))
            return fail(message);
        fill(dm);
        dm.Run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    if (!copyFile(db, pristine))
        return fail(QStringLiteral("cannot copy the database"));

    // Find.
    struct Search {
        const char *label;
        QString text;
        qint64 found{};
        QList<double> times{};  // first screen
        QList<double> counts{}; // footer count
    };
    QList<Search> searches;
    for (const auto &[label, text] : {std::pair{"no search", QString()},
                                      {"a word of many titles (连衣裙)", QStringLiteral("连衣裙")},
                                      {"one code in another case (sku-0099999)", QStringLiteral("sku-0099999")},
                                      {"nothing (ＺＺＺ)", QStringLiteral("ＺＺＺ")}})
        searches << Search{label, text, 0, {}, {}};
    {
        TDm dm;
        if (!DoAccess::StartDatabase(dm, &message))
            return fail(message);
        firstScreen(dm, {}); // warm-up
        for (int r = 0; r < runs; ++r)
            for (Search &s : searches) {
                const DoAccess::ItemSearch search(s.text);
                s.times << seconds([&] { firstScreen(dm, search); });
                s.counts << seconds([&] {
                    s.found = DoAccess::CountGridRows(dm, DoAccess::GridQuery::Baby, 1, search);
                });
            }
    }

    // Batch edit.
    DoAccess::BatchEditChoice choice;
    EditExpression::Parse(QStringLiteral("*1.2+5"), &choice.price);
    PriceRounding::Parse(QStringLiteral(".9"), &choice.rounding);
    choice.titlePrefix = QStringLiteral("[店]");
    const QString shellScript = QStringLiteral(
        "PRAGMA synchronous=NORMAL;\nBEGIN;\n"
        "UPDATE BaseData SET \"商品价格\"=round(\"商品价格\"*1.2+5,2),\"商品名称\"='[店]'||\"商品名称\" WHERE \"cID\"=1;\n"
        "UPDATE BabyData SET \"宝贝价格\"=round(\"宝贝价格\"*1.2+5,2),\"宝贝名称\"='[店]'||\"宝贝名称\" WHERE \"cID\"=1;\n"
        "UPDATE PPData SET \"价格\"=round(\"价格\"*1.2+5,2),\"商品名称\"='[店]'||\"商品名称\" WHERE \"cID\"=1;\n"
        "COMMIT;\n");
    QList<double> ours, oursUndo, shell;
    qint64 changed = 0;
    for (int r = 0; r < (findOnly ? 0 : runs); ++r) {
        for (int side = 0; side < 3; ++side) {
            if (!copyFile(pristine, db))
                return fail(QStringLiteral("cannot copy the database"));
            if (side == 2) {
                QProcess p;
                double t = seconds([&] {
                    p.start(QStringLiteral("sqlite3"), {db});
                    p.waitForStarted();
                    p.write(shellScript.toUtf8());
                    p.closeWriteChannel();
                    p.waitForFinished(-1);
                });
                if (p.exitCode() != 0)
                    return fail(QString::fromUtf8(p.readAllStandardError()));
                shell << t;
                continue;
            }
            TDm dm;
            if (!DoAccess::StartDatabase(dm, &message))
                return fail(message);
            DoAccess::BatchEditUndo undo;
            DoAccess::BatchEditResult result;
            const double t = seconds([&] {
                result = DoAccess::ApplyBatchEdit(dm, {1, DoAccess::BatchEditTarget::Items::All, {}}, choice,
                                                  side == 1 ? &undo : nullptr);
            });
            if (!result.refusal.isEmpty())
                return fail(result.refusal);
            changed = result.plan.changed.size();
            (side == 0 ? ours : oursUndo) << t;
        }
    }

    const double plain = median(searches.first().times);
    const double plainCount = median(searches.first().counts);
    std::printf("| measurement | rows | ours (s) | reference (s) | ours/reference |\n|---|---:|---:|---:|---:|\n");
    for (const Search &s : searches.mid(1)) {
        std::printf("| find %s: first screen (100 rows) | %lld | %.3f | %.3f | %.2f |\n", s.label,
                    static_cast<long long>(s.found), median(s.times), plain, median(s.times) / plain);
        std::printf("| find %s: footer count | %lld | %.3f | %.3f | %.2f |\n", s.label,
                    static_cast<long long>(s.found), median(s.counts), plainCount, median(s.counts) / plainCount);
    }
    if (findOnly)
        return 0;
    std::printf("| batch edit of every item (price, rounding, title prefix) | %lld | %.3f | %.3f | %.2f |\n",
                static_cast<long long>(changed), median(ours), median(shell), median(ours) / median(shell));
    std::printf("| the same, keeping its undo | %lld | %.3f | %.3f | %.2f |\n", static_cast<long long>(changed),
                median(oursUndo), median(shell), median(oursUndo) / median(shell));
    return 0;
}

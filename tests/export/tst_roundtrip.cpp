// A package written by the package generator, imported by ferrowind-cli
// with its pictures and exported again in the same layout, comes out as the
// generator wrote it: the CSV file byte for byte and every picture and
// description file beside it. The generator knows the layouts on its own,
// so this checks the reader, the stores, the conversions and the writer
// against an independent writer.
//
// Where a layout carries something the system cannot keep, the expected
// file is the generator's package with exactly that changed:
// - a 4.x package with the 闪电发货 column: the 4.x layout has none, so the
//   export is the plain 4.x package of the same items;
// - descriptions with line breaks and TABs: the export joins the lines and
//   drops the TABs, so it is the package of the same items without them;
// - 5.x: items pass through the 4.x table, which has no 本地ID, 宝贝分类,
//   账户名称, 宝贝状态, 闪电发货, 新品 or 食品专项; those cells come back empty;
// - Paipai with inline descriptions: the import keeps each description as a
//   file, and the export names that file in 商品详情 and puts it beside the
//   package.
// Exported once more from a second seller's database, every package comes
// out unchanged.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

#include "common/codec.h"
#include "testhome.h"

namespace {

// Imports `pkg` (pictures from the folder named like it, if any) into a fresh
// application folder `home` and exports the new category to `out` in
// `format`, pictures beside it.
bool importThenExport(const QString &home, const QString &pkg, const QString &out, const QString &format,
                      QString *msg)
{
    QStringList import{QStringLiteral("import"), pkg};
    if (!QFileInfo::exists(pkg.chopped(4)))
        import << QStringLiteral("--no-pictures");
    CliResult r = RunCli(import, home);
    if (r.status != 0) {
        *msg = QStringLiteral("import: ") + r.err;
        return false;
    }
    const QString category = r.out.section(u'\n', 0, 0); // the id comes before the counts
    r = RunCli({QStringLiteral("export"), out, QStringLiteral("--format"), format, QStringLiteral("--category"),
                category, QStringLiteral("--pictures"), QStringLiteral("same")},
               home);
    if (r.status != 0) {
        *msg = QStringLiteral("export: ") + r.err;
        return false;
    }
    return true;
}

// Relative path -> content hash of every file below a folder.
QMap<QString, QByteArray> folderContents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path),
                     QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha1));
    }
    return files;
}

// The text of UTF-16LE bytes, a byte-order mark kept as a character.
QString utf16Text(const QByteArray &bytes)
{
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

// The records of a package whose cells hold no TAB or line break, as cells.
QList<QStringList> cellsOf(const QByteArray &bytes)
{
    QList<QStringList> records;
    for (const QString &line : utf16Text(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        records << line.split(u'\t');
    return records;
}

QByteArray utf16Bytes(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Fails with the first difference when two packages differ.
bool samePackage(const QByteArray &got, const QByteArray &want, QString *where)
{
    if (got == want)
        return true;
    qsizetype i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    i &= ~qsizetype(1);
    *where = QStringLiteral("files differ at byte %1: ...%2... instead of ...%3...")
                 .arg(i)
                 .arg(utf16Text(got.mid(i, 80)), utf16Text(want.mid(i, 80)));
    return false;
}

} // namespace

class TstRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameBytesAgain_data()
    {
        QTest::addColumn<QStringList>("made");     // generator arguments after LAYOUT ROWS OUT
        QTest::addColumn<QString>("format");       // export format
        QTest::addColumn<QStringList>("expected"); // generator arguments of the expected package
        QTest::addColumn<QList<int>>("emptied");   // 1-based columns that come back empty
        const QStringList desc{QStringLiteral("--desc-chars"), QStringLiteral("300")};
        auto args = [&](const QString &layout, const QStringList &more = {}) { return QStringList{layout} + desc + more; };
        QTest::newRow("Taobao 4.x") << args("tb4") << "taobao4" << args("tb4") << QList<int>();
        QTest::newRow("Taobao 4.x with 闪电发货") << args("tb4-flash") << "taobao4" << args("tb4") << QList<int>();
        QTest::newRow("Taobao 4.x, descriptions over several lines")
            << args("tb4", {"--desc-breaks"}) << "taobao4" << args("tb4") << QList<int>();
        QTest::newRow("Taobao 4.x without pictures")
            << args("tb4", {"--pictures", "0"}) << "taobao4" << args("tb4", {"--pictures", "0"}) << QList<int>();
        QTest::newRow("Taobao 5.x") << args("tb5") << "taobao5" << args("tb5") << QList<int>{38, 39, 40, 41, 42, 43, 44};
        QTest::newRow("Paipai with description files")
            << args("pp", {"--detail-files"}) << "paipai" << args("pp", {"--detail-files"}) << QList<int>();
        QTest::newRow("Paipai, five pictures")
            << args("pp", {"--detail-files", "--pictures", "5", "--seed", "7"}) << "paipai"
            << args("pp", {"--detail-files", "--pictures", "5", "--seed", "7"}) << QList<int>();
    }
    void sameBytesAgain()
    {
        QFETCH(QStringList, made);
        QFETCH(QString, format);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, emptied);
        TestHome home;
        const QString rows = QStringLiteral("60");
        const QString pkg = home.Path(QStringLiteral("in/pkg.csv"));
        const QString want = home.Path(QStringLiteral("want/pkg.csv"));
        QVERIFY(MakePackage(QStringList{made.first(), rows, pkg} + made.mid(1)));
        QVERIFY(MakePackage(QStringList{expected.first(), rows, want} + expected.mid(1)));
        const QString first = home.Path(QStringLiteral("out1/pkg.csv"));
        QString msg;
        QVERIFY2(importThenExport(home.Path(QStringLiteral("app1")), pkg, first, format, &msg), qPrintable(msg));

        QByteArray wantBytes = ReadAll(want);
        if (!emptied.isEmpty()) {
            // Those cells empty: "" for text, nothing for a number.
            QList<QStringList> records = cellsOf(wantBytes);
            for (qsizetype r = 1; r < records.size(); ++r)
                for (int c : emptied) {
                    QString &cell = records[r][c - 1];
                    cell = cell.startsWith(u'"') ? QStringLiteral("\"\"") : QString();
                }
            QStringList lines;
            for (const QStringList &cells : records)
                lines << cells.join(u'\t');
            wantBytes = utf16Bytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        }
        const QByteArray got = ReadAll(first);
        QVERIFY(got.size() > 10000);
        QVERIFY2(samePackage(got, wantBytes, &msg), qPrintable(msg));
        const auto pictures = folderContents(home.Path(QStringLiteral("out1/pkg")));
        QCOMPARE(pictures.keys(), folderContents(home.Path(QStringLiteral("want/pkg"))).keys());
        QCOMPARE(pictures, folderContents(home.Path(QStringLiteral("want/pkg"))));

        // A second seller's database writes the same package again.
        const QString second = home.Path(QStringLiteral("out2/pkg.csv"));
        QVERIFY2(importThenExport(home.Path(QStringLiteral("app2")), first, second, format, &msg), qPrintable(msg));
        QVERIFY2(samePackage(ReadAll(second), got, &msg), qPrintable(msg));
        QCOMPARE(folderContents(home.Path(QStringLiteral("out2/pkg"))), pictures);
    }

    void paipaiInlineDescriptionsBecomeFiles()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/pkg.csv"));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("30"), pkg, QStringLiteral("--desc-chars"),
                             QStringLiteral("300")}));
        const QString first = home.Path(QStringLiteral("out1/pkg.csv"));
        QString msg;
        QVERIFY2(importThenExport(home.Path(QStringLiteral("app1")), pkg, first, QStringLiteral("paipai"), &msg),
                 qPrintable(msg));
        const QList<QStringList> in = cellsOf(ReadAll(pkg));
        const QList<QStringList> out = cellsOf(ReadAll(first));
        QCOMPARE(out.size(), in.size());
        const int detail = 30; // 商品详情, 0-based
        QCOMPARE(in.first().at(detail), QStringLiteral("商品详情"));
        const QRegularExpression fileCell(QStringLiteral("^\"([^\"\\\\/]+\\.htm)\"$"));
        QStringList names;
        for (qsizetype r = 0; r < in.size(); ++r) {
            QCOMPARE(out[r].size(), in[r].size());
            for (qsizetype c = 0; c < in[r].size(); ++c)
                if (r == 0 || c != detail)
                    QCOMPARE(out[r][c], in[r][c]);
            if (r == 0)
                continue;
            // The cell names a file beside the package holding the HTML with
            // its quotes single again, as the description store keeps it.
            const auto m = fileCell.match(out[r][detail]);
            QVERIFY2(m.hasMatch(), qPrintable(out[r][detail]));
            names << m.captured(1);
            QString html = in[r][detail].mid(1, in[r][detail].size() - 2);
            html.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            QCOMPARE(ReadAll(home.Path(QStringLiteral("out1/pkg/")) + m.captured(1)),
                     Codec::ToGb(html + QStringLiteral("\r\n")));
        }
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // The pictures beside them are the package's own.
        const auto pictures = folderContents(home.Path(QStringLiteral("out1/pkg")));
        const auto original = folderContents(home.Path(QStringLiteral("in/pkg")));
        QVERIFY(!original.isEmpty());
        for (auto it = original.cbegin(); it != original.cend(); ++it)
            QCOMPARE(pictures.value(it.key()), it.value());
        QCOMPARE(pictures.size(), original.size() + names.size());

        // Exported once more, the package stays as it is now.
        const QString second = home.Path(QStringLiteral("out2/pkg.csv"));
        QVERIFY2(importThenExport(home.Path(QStringLiteral("app2")), first, second, QStringLiteral("paipai"), &msg),
                 qPrintable(msg));
        QVERIFY2(samePackage(ReadAll(second), ReadAll(first), &msg), qPrintable(msg));
        QCOMPARE(folderContents(home.Path(QStringLiteral("out2/pkg"))), pictures);
    }
};

QTEST_GUILESS_MAIN(TstRoundTrip)
#include "tst_roundtrip.moc"

// The command line speaks Chinese under a Chinese locale (LC_ALL, then
// LC_MESSAGES, then LANG) and English otherwise: its help, its summaries and
// its errors; the system's own Chinese messages stay as they are, and JSON
// keys are the same in every language.
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "testhome.h"

namespace {

// The program's environment with the given locale variables (the others
// removed).
QProcessEnvironment withLocale(const QStringList &settings)
{
    QProcessEnvironment env = SafeCliEnvironment();
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const QString &s : settings)
        env.insert(s.section(u'=', 0, 0), s.section(u'=', 1));
    return env;
}

// No sentence of the command line's own in the other language: no run of
// Latin words in Chinese output (commands, options, values, paths and file
// names aside), no Chinese in English output but the system's messages.
bool hasEnglishProse(const QString &text)
{
    static const QRegularExpression prose(QStringLiteral("\\b(the|a|of|and|or|to|is|with)\\s+[a-z]{2,}"));
    return prose.match(text).hasMatch();
}

} // namespace

class TstCliLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpSummaryAndError_data()
    {
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("LANG zh_CN") << QStringList{"LANG=zh_CN.UTF-8"} << true;
        QTest::newRow("LC_MESSAGES zh_TW") << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=zh_TW.UTF-8"} << true;
        QTest::newRow("LC_ALL over LANG") << QStringList{"LANG=en_US.UTF-8", "LC_ALL=zh_CN.UTF-8"} << true;
        QTest::newRow("LANG en_US") << QStringList{"LANG=en_US.UTF-8"} << false;
        QTest::newRow("LC_ALL C over LANG zh") << QStringList{"LANG=zh_CN.UTF-8", "LC_ALL=C"} << false;
        QTest::newRow("nothing set") << QStringList{} << false;
    }
    void helpSummaryAndError()
    {
        QFETCH(QStringList, locale);
        QFETCH(bool, chinese);
        TestHome home;
        const QProcessEnvironment env = withLocale(locale);
        const QString app = home.Path(QStringLiteral("app"));

        // The help.
        CliResult r = RunCliWith({"--help"}, env);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith(chinese ? QStringLiteral("用法：ferrowind-cli [--home DIR]")
                                          : QStringLiteral("usage: ferrowind-cli [--home DIR]")),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(chinese ? QStringLiteral("\n全局选项：\n") : QStringLiteral("\nglobal options:\n")));
        QCOMPARE(hasEnglishProse(r.out), !chinese);
        r = RunCliWith({"export", "--help"}, env);
        QVERIFY(r.out.contains(chinese ? QStringLiteral("\n选项：\n") : QStringLiteral("\noptions:\n")));
        QCOMPARE(hasEnglishProse(r.out), !chinese);

        // One summary, and the same JSON keys.
        const QString example = SourceDir() + QStringLiteral("/examples/shop-tb4.csv");
        r = RunCliWith({"--home", app, "import", example}, env);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, chinese ? QStringLiteral("1\n已导入 1 个文件：6 件商品，复制了 19 张图片，缺少 0 张图片，写入了 6 个描述文件\n")
                                : QStringLiteral("1\nimported 1 file: 6 items, 19 pictures copied, 0 pictures missing, 6 "
                                                 "description files written\n"));
        r = RunCliWith({"--home", app, "import", example, "--json"}, env);
        QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().keys(),
                 (QStringList{"category", "descriptionFiles", "descriptionsMissing", "files", "items", "picturesCopied",
                              "picturesMissing", "picturesNotCarried"}));

        // One error of the command line's own, and one of the system, which
        // stays Chinese with the command line's hint on a line of its own.
        r = RunCliWith({"--home", app, "items", "9"}, env);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, chinese ? QStringLiteral("ferrowind-cli: 分类 9 不存在（见 'ferrowind-cli categories'）\n")
                                : QStringLiteral("ferrowind-cli: category 9 does not exist (see 'ferrowind-cli "
                                                 "categories')\n"));
        r = RunCliWith({"--home", app, "import", home.Path(QStringLiteral("shop.txt"))}, env);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("ferrowind-cli: 当前导入文件不存在：%1\n").arg(home.Path(QStringLiteral("shop.txt"))));
        QVERIFY(WriteAll(home.Path(QStringLiteral("shop.txt")), "x"));
        r = RunCliWith({"--home", app, "import", home.Path(QStringLiteral("shop.txt"))}, env);
        QCOMPARE(r.err, QStringLiteral("ferrowind-cli: 当前导入不是CSV文件：%1\n%2\n")
                            .arg(home.Path(QStringLiteral("shop.txt")),
                                 chinese ? QStringLiteral("数据包的名称以“.csv”结尾。")
                                         : QStringLiteral("A data package's name ends in \".csv\".")));
        r = RunCliWith({"imprt"}, env);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, chinese ? QStringLiteral("ferrowind-cli: 未知的命令“imprt”；是否要用 import？\n见 'ferrowind-cli --help'\n")
                                : QStringLiteral("ferrowind-cli: unknown command \"imprt\"; did you mean import?\n"
                                                 "see 'ferrowind-cli --help'\n"));
    }
};

QTEST_GUILESS_MAIN(TstCliLanguage)
#include "tst_cli_language.moc"

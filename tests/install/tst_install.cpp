// cmake --install puts the programs and their files where a Debian user
// expects them, and the installed programs work on their own: they find
// their translations and Qt's plug-ins without any environment variable.
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "installrun.h"
#include "testhome.h"

namespace {

// What the bash completion offers after the words typed (the last one is
// the word being completed).
QString complete(const QString &script, const QStringList &words)
{
    // Builds one bash command. It sources the completion script, puts each typed word in single
    // quotes inside COMP_WORDS, and points COMP_CWORD at the last word.
    QString setup = QStringLiteral("source '%1'; COMP_WORDS=(").arg(script);
    for (const QString &w : words)
        setup += u'\'' + w + QStringLiteral("' ");
    // For {"ferrowind-cli", "imp"} this sets COMP_CWORD=1 and calls _ferrowind_cli directly. It
    // then prints COMPREPLY joined by spaces, and the result is trimmed.
    setup += QStringLiteral("); COMP_CWORD=%1; _ferrowind_cli; echo \"${COMPREPLY[*]}\"").arg(words.size() - 1);
    return RunProgram(QStringLiteral("bash"), {QStringLiteral("-c"), setup}).out.trimmed();
}

} // namespace

// initTestCase installs the build tree once into a temporary root. Every other slot checks that
// one installation, in declaration order.
class TstInstall : public QObject {
    Q_OBJECT
private:
    // The installation root; it is removed with the test object.
    QTemporaryDir root_;
    QString prefix_;
    bool gui_ = false;

private Q_SLOTS:
    void initTestCase()
    {
        // The prefix ends in /usr so the installed paths mirror a system installation.
        prefix_ = root_.path() + QStringLiteral("/usr");
        const InstalledRun r = RunProgram(QStringLiteral("cmake"),
                          {QStringLiteral("--install"), QStringLiteral(FW_BUILD_DIR), QStringLiteral("--prefix"), prefix_});
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
        // gui_ is judged from what was installed, not from the build tree.
        gui_ = QFileInfo::exists(prefix_ + QStringLiteral("/bin/ferrowind"));
    }

    void filesWhereTheyBelong()
    {
        // These paths are relative to the prefix.
        QStringList expected{
            "bin/ferrowind-cli",
            "share/bash-completion/completions/ferrowind-cli",
            "share/man/man1/ferrowind-cli.1.gz",
            "share/man/zh_CN/man1/ferrowind-cli.1.gz",
            "share/ferrowind/translations/ferrowind_zh_CN.qm",
            "share/ferrowind/translations/ferrowind_en.qm",
            "share/doc/ferrowind/README.md",
        };
        if (gui_)
            expected += QStringList{"bin/ferrowind", "share/applications/ferrowind.desktop",
                                    "share/icons/hicolor/scalable/apps/ferrowind.svg",
                                    "share/icons/hicolor/48x48/apps/ferrowind.png",
                                    "share/icons/hicolor/256x256/apps/ferrowind.png", "share/man/man1/ferrowind.1.gz"};
        for (const QString &file : expected)
            QVERIFY2(QFileInfo(prefix_ + u'/' + file).isFile(), qPrintable(file));
        // Nothing of the build tree: no test program, no generator.
        const QStringList programs = gui_ ? QStringList{"ferrowind", "ferrowind-cli"} : QStringList{"ferrowind-cli"};
        // The bin folder must hold exactly these programs. QDir sorts by name by default, so
        // "ferrowind" comes before "ferrowind-cli".
        QCOMPARE(QDir(prefix_ + QStringLiteral("/bin")).entryList(QDir::Files), programs);
    }

    void desktopEntryIsValid()
    {
        if (!gui_)
            QSKIP("built without the desktop program");
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // A missing validator fails this check rather than skipping it.
        QVERIFY2(!validate.isEmpty(), "desktop-file-validate is missing (Debian: desktop-file-utils)");
        const InstalledRun r = RunProgram(validate, {prefix_ + QStringLiteral("/share/applications/ferrowind.desktop")});
        // Both an empty output and status 0 are required, so any warning the validator prints
        // counts as a failure.
        QVERIFY2(r.status == 0 && r.out.isEmpty(), qPrintable(r.out + r.err));
    }

    // The installed command line works in both languages and reaches the
    // SQLite driver, a Qt plug-in, on its own.
    void installedCommandLineWorks()
    {
        const QString cli = prefix_ + QStringLiteral("/bin/ferrowind-cli");
        // The default environment is PlainEnvironment in C.UTF-8, so the expected output is
        // English.
        InstalledRun r = RunProgram(cli, {QStringLiteral("--version")});
        QCOMPARE(r.out, QStringLiteral("Ferrowind V 2.02\n"));
        r = RunProgram(cli, {QStringLiteral("--help")}, PlainEnvironment(QStringLiteral("zh_CN.UTF-8")));
        QVERIFY2(r.out.startsWith(QStringLiteral("用法：ferrowind-cli")), qPrintable(r.out));
        TestHome home;
        // The import opens the database through Qt's SQLite driver plug-in. Since no plug-in path
        // is set, the installed program must locate the driver itself.
        r = RunProgram(cli, {QStringLiteral("--home"), home.Path(QStringLiteral("app")), QStringLiteral("import"),
                      SourceDir() + QStringLiteral("/examples/shop-tb4.csv")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The count line comes first, then the English summary for the six items in the example
        // file.
        QVERIFY(r.out.startsWith(QStringLiteral("1\nimported 1 file: 6 items")));
    }

    // The translations are read from the installed folder: a translation
    // put there instead of the installed one is the one spoken.
    void translationsFromTheInstalledFolder()
    {
        // lrelease is looked for only at this fixed path; if it is absent, this one slot is
        // skipped.
        const QString lrelease = QStringLiteral("/usr/lib/qt6/bin/lrelease");
        if (!QFileInfo::exists(lrelease))
            QSKIP("lrelease is missing (Debian: qt6-l10n-tools)");
        QTemporaryDir work;
        const QString ts = work.path() + QStringLiteral("/marked_zh_CN.ts");
        // A one-message translation for the Cli context. Its marked text differs from the
        // installed Chinese text, so the output shows which file was read.
        QVERIFY(WriteAll(ts, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"zh_CN\">"
                             "<context><name>Cli</name><message><source>global options:</source>"
                             "<translation>全局选项（已安装的译文）：</translation></message></context></TS>\n"));
        const QString qm = prefix_ + QStringLiteral("/share/ferrowind/translations/ferrowind_zh_CN.qm");
        // Keeps the installed bytes so they can be put back after the run.
        const QByteArray installed = ReadAll(qm);
        // Compiles the marked translation straight over the installed .qm file.
        QCOMPARE(RunProgram(lrelease, {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}).status, 0);
        const InstalledRun r = RunProgram(prefix_ + QStringLiteral("/bin/ferrowind-cli"), {QStringLiteral("--help")},
                          PlainEnvironment(QStringLiteral("zh_CN.UTF-8")));
        // The original file is put back before the check. A failing QVERIFY returns at once, and
        // restoring first keeps later slots from running against the marked file.
        QVERIFY(WriteAll(qm, installed));
        QVERIFY2(r.out.contains(QStringLiteral("\n全局选项（已安装的译文）：\n")), qPrintable(r.out));
    }

    // The desktop program starts as it does from the menu: no option but its
    // own, its window system plug-in found by Qt.
    void installedDesktopProgramStarts()
    {
        if (!gui_)
            QSKIP("built without the desktop program");
        TestHome home;
        // A zh_CN locale and the offscreen platform, so no display is needed.
        QProcessEnvironment env = PlainEnvironment(QStringLiteral("zh_CN.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString shot = home.Path(QStringLiteral("window.png"));
        // With --screenshot the program draws its window into the file and has to exit on its own
        // for a status to come back.
        const InstalledRun r = RunProgram(prefix_ + QStringLiteral("/bin/ferrowind"),
                          {QStringLiteral("--home"), home.Path(QStringLiteral("app")), QStringLiteral("--screenshot"), shot},
                          env);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The file must be larger than 1000 bytes, so an empty or near-empty image fails.
        QVERIFY(QFileInfo(shot).size() > 1000);
    }

    void bashCompletion()
    {
        const QString script = prefix_ + QStringLiteral("/share/bash-completion/completions/ferrowind-cli");
        // A command prefix offers every matching command; for "imp" that is both import commands.
        QCOMPARE(complete(script, {"ferrowind-cli", "imp"}), QStringLiteral("import import-folder"));
        // The global option --home and its value are passed over, and the next word is completed
        // as a command.
        QCOMPARE(complete(script, {"ferrowind-cli", "--home", "x", "export-t"}), QStringLiteral("export-tree"));
        QCOMPARE(complete(script, {"ferrowind-cli", "import", "--ki"}), QStringLiteral("--kind"));
        // After --kind, the value is completed from the kinds, here those starting with "tao".
        QCOMPARE(complete(script, {"ferrowind-cli", "import", "a.csv", "--kind", "tao"}),
                 QStringLiteral("taobao taobao4 taobao5"));
        // Bash splits "--format=pa" at the equals sign into "--format", "=" and "pa", so the
        // completion must treat the word after "=" as the option's value.
        QCOMPARE(complete(script, {"ferrowind-cli", "export", "x", "--format", "=", "pa"}), QStringLiteral("paipai"));
        QCOMPARE(complete(script, {"ferrowind-cli", "category", "de"}), QStringLiteral("delete"));
        QCOMPARE(complete(script, {"ferrowind-cli", "browse", "1", "--json", "tao"}), QStringLiteral("taobao4"));
        // After "help", command names are offered.
        QCOMPARE(complete(script, {"ferrowind-cli", "help", "clea"}), QStringLiteral("cleanup"));
    }

    // The manual pages are made from the help texts, and roff reads them
    // without a complaint.
    void manualPages()
    {
        // Both manual pages get the same checks, English and Chinese.
        for (const QString &page : {QStringLiteral("man/man1/ferrowind-cli.1.gz"),
                                    QStringLiteral("man/zh_CN/man1/ferrowind-cli.1.gz")}) {
            // gzip -dc writes the decompressed roff text to standard output.
            const InstalledRun text = RunProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), prefix_ + QStringLiteral("/share/") + page});
            QCOMPARE(text.status, 0);
            const bool chinese = page.contains(QStringLiteral("zh_CN"));
            // The COMMANDS section heading is expected in each page's own language.
            QVERIFY(text.out.contains(chinese ? QStringLiteral(".SH 命令") : QStringLiteral(".SH COMMANDS")));
            // In roff source a hyphen is written as "\-", hence "import\-folder" and
            // "export\-tree".
            for (const char *command : {"init", "import", "import\\-folder", "export\\-tree", "convert", "cleanup"})
                QVERIFY2(text.out.contains(QStringLiteral(".SS \"%1").arg(QString::fromLatin1(command))), command);
            // The --kind option must appear in bold, with its value list in italics, exactly as
            // given.
            QVERIFY(text.out.contains(QStringLiteral("\\fB\\-\\-kind\\fR \\fIauto|taobao|taobao4|taobao5|paipai\\fR")));
            // Without groff, only the text checks run, and the loop moves on to the next page.
            if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
                continue;
            // The decompressed text goes into one file inside the installation root, and each page
            // overwrites it in turn.
            const QString file = root_.path() + QStringLiteral("/page.1");
            QVERIFY(WriteAll(file, text.out.toUtf8()));
            // -k runs preconv so UTF-8 input is accepted, -ww turns on all warnings, and -z
            // discards the formatted output, leaving only diagnostics on standard error.
            const InstalledRun r = RunProgram(QStringLiteral("groff"), {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                                                         QStringLiteral("-ww"), QStringLiteral("-z"), file});
            QCOMPARE(r.status, 0);
            // Standard error must be empty only for the English page; the Chinese page needs just
            // status 0.
            if (!chinese)
                QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        }
    }
};

// Creates a QCoreApplication only; the desktop program runs as a separate process.
QTEST_GUILESS_MAIN(TstInstall)
#include "tst_install.moc"

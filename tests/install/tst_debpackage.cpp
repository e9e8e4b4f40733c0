// cpack -G DEB makes a Debian package that depends on Debian's Qt and SQLite
// packages, holds every installed file under /usr, and whose programs work
// unpacked into a throwaway root.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "installrun.h"
#include "testhome.h"

// Each test slot works on the one package that initTestCase builds. Qt Test runs initTestCase
// before the other slots, so deb_ and gui_ are set by the time they read them.
class TstDebPackage : public QObject {
    Q_OBJECT
private:
    // Holds the built package and, later, the tree it is unpacked into. Both go away with the test
    // object.
    QTemporaryDir work_;
    QString deb_;
    // True when the build tree has the desktop program. It widens the expected dependencies and
    // files, and it enables the desktop program check.
    bool gui_ = false;

    // Asks dpkg-deb for one control field. The output is trimmed of its line break so it compares
    // against a bare value.
    QString field(const QString &name) const
    {
        return RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb_, name}).out.trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // When any of the three tools is absent, the whole test case is skipped rather than
        // failed.
        for (const char *tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is missing (Debian: cmake, dpkg-dev)").arg(QString::fromLatin1(tool))));
        // With -B, cpack writes into the temporary folder, so the listing below sees only what
        // this run produced.
        const InstalledRun r = RunProgram(QStringLiteral("cpack"),
                                          {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                           QStringLiteral(FW_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                                           work_.path()});
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
        const QStringList debs = QDir(work_.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one package must come out; none or several means the packaging configuration
        // produced something else.
        QCOMPARE(debs.size(), 1);
        // From here on, deb_ is the full path that every later dpkg-deb call uses.
        deb_ = work_.path() + u'/' + debs.first();
        gui_ = QFileInfo::exists(QStringLiteral(FW_BUILD_DIR "/src/gui/ferrowind"));
    }

    void controlFields()
    {
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("ferrowind"));
        QCOMPARE(field(QStringLiteral("Version")), QStringLiteral("2.02"));
        // Debian package files are named name_version_architecture.deb, so only the part before
        // the architecture is fixed.
        QVERIFY(QFileInfo(deb_).fileName().startsWith(QStringLiteral("ferrowind_2.02_")));
        // The libraries the programs link and the plug-ins they load, all of
        // them Debian's own packages (no copy of Qt inside).
        const QStringList depends = field(QStringLiteral("Depends")).split(QRegularExpression(QStringLiteral(",\\s*")));
        QStringList expected{"libqt6core6", "libqt6sql6", "libqt6sql6-sqlite", "libsqlite3-0", "libc6", "libstdc++6"};
        if (gui_)
            expected += QStringList{"libqt6widgets6", "libqt6gui6", "qt6-qpa-plugins", "qt6-translations-l10n"};
        for (const QString &name : expected) {
            const bool found = std::any_of(depends.begin(), depends.end(), [&](const QString &d) {
                // A dependency counts whether it is bare, carries a version such as "libc6 (>=
                // 2.34)", or has an architecture qualifier after a colon. Because a space or colon
                // must follow the name, "libqt6sql6" alone does not match "libqt6sql6-sqlite".
                return d == name || d.startsWith(name + u' ') || d.startsWith(name + u':');
            });
            QVERIFY2(found, qPrintable(name + QStringLiteral(" not in: ") + depends.join(QStringLiteral(", "))));
        }
    }

    void contents()
    {
        // The listing has one tar-style line per entry, with the path as its last space-separated
        // word.
        const InstalledRun list = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb_});
        QCOMPARE(list.status, 0);
        QStringList files;
        for (const QString &line : list.out.split(u'\n', Qt::SkipEmptyParts)) {
            // The path looks like "./usr/bin/ferrowind-cli". Directory entries end in a slash and
            // are kept out of the file list, but their ownership is still checked.
            const QString path = line.section(u' ', -1);
            if (!path.endsWith(u'/'))
                files << path.mid(1); // "./usr/…"
            // Every file belongs to root, as dpkg installs it.
            QVERIFY2(line.contains(QStringLiteral(" root/root ")), qPrintable(line));
        }
        QStringList expected{"/usr/bin/ferrowind-cli", "/usr/share/man/man1/ferrowind-cli.1.gz",
                             "/usr/share/man/zh_CN/man1/ferrowind-cli.1.gz",
                             "/usr/share/bash-completion/completions/ferrowind-cli",
                             "/usr/share/ferrowind/translations/ferrowind_zh_CN.qm",
                             "/usr/share/ferrowind/translations/ferrowind_en.qm", "/usr/share/doc/ferrowind/README.md"};
        if (gui_)
            expected += QStringList{"/usr/bin/ferrowind", "/usr/share/applications/ferrowind.desktop",
                                    "/usr/share/icons/hicolor/scalable/apps/ferrowind.svg",
                                    "/usr/share/man/man1/ferrowind.1.gz"};
        for (const QString &file : expected)
            QVERIFY2(files.contains(file), qPrintable(file));
        // Every file must sit under /usr/bin or /usr/share, so anything placed in /etc, /usr/lib
        // or elsewhere fails.
        for (const QString &file : files)
            QVERIFY2(file.startsWith(QStringLiteral("/usr/bin/")) || file.startsWith(QStringLiteral("/usr/share/")),
                     qPrintable(file));
    }

    // Unpacked into a throwaway root, the programs find their translations
    // beside them and Qt's plug-ins in Debian's Qt, in either language.
    void unpackedProgramsWork()
    {
        // dpkg-deb --extract only unpacks files and runs no package scripts, so the programs get
        // nothing beyond what the package holds.
        const QString root = work_.path() + QStringLiteral("/root");
        QCOMPARE(RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--extract"), deb_, root}).status, 0);
        const QString cli = root + QStringLiteral("/usr/bin/ferrowind-cli");
        // A fresh home folder for the import, plus a fresh database when the tests run on
        // PostgreSQL.
        TestHome home;
        // A zh_CN locale with no translation or plug-in path in the environment proves that the
        // unpacked program finds its Chinese translation and the SQLite driver on its own.
        const InstalledRun zh = RunProgram(cli, {QStringLiteral("--home"), home.Path(QStringLiteral("app")),
                                                 QStringLiteral("import"), SourceDir() + QStringLiteral("/examples/shop-tb4.csv")},
                                           PlainEnvironment(QStringLiteral("zh_CN.UTF-8")));
        QVERIFY2(zh.status == 0, qPrintable(zh.err));
        // The output starts with the count line "1" and then the translated import message.
        QVERIFY2(zh.out.startsWith(QStringLiteral("1\n已导入 1 个文件")), qPrintable(zh.out));
        if (!gui_)
            return;
        // The offscreen platform avoids needing a display. Since PlainEnvironment drops every
        // plug-in path, the offscreen plug-in must come from the system's Qt.
        QProcessEnvironment env = PlainEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const InstalledRun version = RunProgram(root + QStringLiteral("/usr/bin/ferrowind"), {QStringLiteral("--version")}, env);
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("Ferrowind V 2.02\n"));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so the test itself opens no window system.
QTEST_GUILESS_MAIN(TstDebPackage)
#include "tst_debpackage.moc"

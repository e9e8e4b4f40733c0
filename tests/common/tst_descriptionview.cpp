// What the description pane is given for a description cell, and the
// addresses of the online-service pages.
#include <QDir>
#include <QTest>

#include "common/codec.h"
#include "common/descriptionview.h"
#include "common/filehelpers.h"
#include "common/onlineservices.h"
#include "testhome.h"

using Source = DescriptionContent::Source;

class TstDescriptionView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cells()
    {
        TestHome home;
        // The store file is written in GB18030 with markup, quotes and a CR LF; the pane must get
        // it back decoded and unchanged.
        const QString storeFile = DescStoreDir() + QStringLiteral("{A1}.htm");
        QVERIFY(WriteAll(storeFile, Codec::ToGb(QStringLiteral("<b>纯棉</b> \"T恤\"\r\n第二行"))));
        const QString outside = home.Path(QStringLiteral("elsewhere/secret.htm"));
        QVERIFY(WriteAll(outside, QByteArrayLiteral("secret")));
        // A link inside the store that points to a file outside it.
        QVERIFY(QFile::link(outside, DescStoreDir() + QStringLiteral("link.htm")));

        // Each case pairs a cell's text with the source and HTML the pane must receive.
        struct Case {
            const char *name;
            QString cell;
            Source source;
            QString html;
        } cases[] = {
            {"empty", QStringLiteral("  "), Source::Empty, QString()},
            {"file of the store, as GB18030, quotes and lines kept", storeFile, Source::StoreFile,
             QStringLiteral("<b>纯棉</b> \"T恤\"\r\n第二行")},
            {"bare name in the store", QStringLiteral("{A1}.htm"), Source::StoreFile,
             QStringLiteral("<b>纯棉</b> \"T恤\"\r\n第二行")},
            {"inline HTML", QStringLiteral("<p>描述</p>"), Source::Inline, QStringLiteral("<p>描述</p>")},
            {"absolute path outside the store is not read", outside, Source::Unavailable,
             outside.toHtmlEscaped()},
            {"a link in the store that leads out is not followed", QStringLiteral("link.htm"),
             Source::Unavailable, QStringLiteral("link.htm")},
            {"missing file", DescStoreDir() + QStringLiteral("gone.htm"), Source::Unavailable,
             (DescStoreDir() + QStringLiteral("gone.htm")).toHtmlEscaped()},
            {"climbing out by name", QStringLiteral("../elsewhere/secret.htm"), Source::Inline,
             QStringLiteral("../elsewhere/secret.htm")},
        };
        for (const Case &c : cases) {
            const DescriptionContent d = DescriptionForDisplay(c.cell);
            QVERIFY2(d.source == c.source, c.name);
            QVERIFY2(d.html == c.html, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + d.html));
        }
    }

    void pageAddresses()
    {
        TestHome home;
        using OnlineServices::Page;
        // Each page address is the site address followed by the page's path; Website is the site
        // address alone.
        const QString site = OnlineServices::DefaultSiteAddress();
        QCOMPARE(OnlineServices::PageUrl(Page::DriverHelp), site + QStringLiteral("Marrowfield/help/MDACError.asp"));
        QCOMPARE(OnlineServices::PageUrl(Page::RegistrationHelp),
                 site + QStringLiteral("Marrowfield/help/UnRegisterOLEDB.asp"));
        QCOMPARE(OnlineServices::PageUrl(Page::Website), site);

        // The settings value names another site; anything but a web address
        // is not handed to the browser.
        const QString ini = home.Path(QStringLiteral("settings/settings.ini"));
        // A SiteAddress in the settings file replaces the default site in the page addresses.
        QVERIFY(WriteAll(ini, QByteArrayLiteral("[ONLINE]\r\nSiteAddress=https://help.example.org/shop\r\n")));
        QCOMPARE(OnlineServices::PageUrl(Page::Help),
                 QStringLiteral("https://help.example.org/shop/Tessarine/help/Tessarine_help.asp"));
        // A file address, a script address and plain text are each refused, and SiteAddress falls
        // back to the default.
        for (const QByteArray &bad : {QByteArrayLiteral("file:///etc/passwd"), QByteArrayLiteral("javascript:alert(1)"),
                                      QByteArrayLiteral("not an address")}) {
            QVERIFY(WriteAll(ini, "[ONLINE]\r\nSiteAddress=" + bad + "\r\n"));
            QCOMPARE(OnlineServices::SiteAddress(), site);
        }
    }
};

QTEST_GUILESS_MAIN(TstDescriptionView)
#include "tst_descriptionview.moc"

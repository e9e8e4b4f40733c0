/*
 * Builds the browser addresses of the online pages. The site address is taken from the ONLINE
 * section of the settings file only when it is a valid http or https address with a host;
 * otherwise the built-in default is used. Either way it ends in a slash, so a page path can be
 * appended directly.
 */
#include "common/onlineservices.h"

#include <QUrl>

#include "common/inifile.h"
#include "common/paths.h"

namespace OnlineServices {

QString DefaultSiteAddress() { return QStringLiteral("https://www.ferrowind.example/"); }

QString SiteAddress()
{
    IniFile ini;
    QString site;
    // A settings file that cannot be loaded leaves the site empty, which the check below turns
    // into the default.
    if (ini.Load(GetSettingsFile(false)))
        site = ini.ReadString(QStringLiteral("ONLINE"), QStringLiteral("SiteAddress"), QString()).trimmed();
    // Only a web address: the value is handed to the browser as it is.
    const QUrl url(site, QUrl::StrictMode);
    if (site.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"http" && url.scheme() != u"https"))
        site = DefaultSiteAddress();
    if (!site.endsWith(u'/'))
        site += u'/';
    return site;
}

QString PageUrl(Page page)
{
    QString path;
    switch (page) {
    case Page::DriverHelp: path = QStringLiteral("Marrowfield/help/MDACError.asp"); break;
    case Page::RegistrationHelp: path = QStringLiteral("Marrowfield/help/UnRegisterOLEDB.asp"); break;
    case Page::Help: path = QStringLiteral("Tessarine/help/Tessarine_help.asp"); break;
    case Page::Update: path = QStringLiteral("Tessarine/help/Tessarine_update.asp"); break;
    case Page::Shop: path = QStringLiteral("Tessarine/help/Tessarine_shop.asp"); break;
    case Page::About: path = QStringLiteral("Tessarine/help/Tessarine_about.asp"); break;
    // An empty path makes the result the bare site address with its trailing slash.
    case Page::Website: break;
    }
    return SiteAddress() + path;
}

} // namespace OnlineServices

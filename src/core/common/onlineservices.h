#pragma once
#include <QString>

// The pages of the online services that the program opens in the browser:
// the help pages offered by start-up failures and the entries of the help
// menu. All live under one site address, [ONLINE] SiteAddress of
// settings.ini.
namespace OnlineServices {

enum class Page {
    DriverHelp,       // the database driver cannot be loaded
    RegistrationHelp, // the database cannot be created or opened
    Help,
    Update,
    Shop,
    About,
    Website,          // the site itself
};

// The default site address, used when settings.ini names none.
QString DefaultSiteAddress();

// The site address with a trailing "/": the settings value when it is an
// http or https address, else the default.
QString SiteAddress();

// The full address of a page.
QString PageUrl(Page page);

} // namespace OnlineServices

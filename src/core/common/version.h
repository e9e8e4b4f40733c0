#pragma once
#include <QString>

// The release's version in hundredths and its beta number (0: no beta).
inline constexpr int kAppVersion = 202;
inline constexpr int kAppBeta = 0;

// version / 100 with two decimals; " Beta" and the beta number follow when
// beta is not 0: (202, 0) gives "2.02", (202, 3) gives "2.02 Beta3".
QString FormatVersion(int hundredths, int beta);

// The version text of this release, formatted once.
QString AppVersionText();

// The main window's caption: "Ferrowind V" followed by the version text.
QString GetAppCaption();

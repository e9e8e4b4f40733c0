#pragma once
#include <QString>

class QApplication;

// What the process sets before and after the application object exists.
namespace AppSetup {

// Before the application object: the accessibility bridge stays on, and
// the dates and sizes Qt writes the system's way (the file dialog's) are
// Chinese.
void BeforeApplication();

// After it: Chinese for Qt's own texts (loaded from Qt's zh_CN
// translations, with the few they lack), the style, the font.
void Prepare(QApplication &app);

// Whether a graphical session is there for the window: a platform plug-in
// named in QT_QPA_PLATFORM, or a display of X11 or Wayland.
bool HasDisplay();

// The one line printed when there is none.
QString NoDisplayText();

} // namespace AppSetup

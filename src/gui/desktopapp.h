#pragma once
#include <QString>

#include <memory>

class TDm;
class TMainFrm;
class TSplashFrm;

// The road from the start of the process to the running main window: the
// splash window, the proxy settings group, the data module, the main window
// with its start-up work. Every failure before the category tree is filled
// shows one message and leaves no main window.
class DesktopApp {
public:
    struct Options {
        // The database driver start-up needs (tests name one that is missing).
        QString requiredDriver;
    };

    DesktopApp();
    explicit DesktopApp(const Options &options);
    ~DesktopApp();

    // Runs the start-up. True when the main window was created and is shown;
    // false when start-up stopped (its message was shown).
    bool Start();

    TMainFrm *MainFrm() const { return mainFrm_.get(); }
    TDm *Dm() const { return dm_.get(); }
    // Whether the splash window was shown and is gone again.
    bool SplashShown() const { return splashShown_; }

private:
    void createMainWindow();

    Options options_;
    std::unique_ptr<TDm> dm_;
    std::unique_ptr<TMainFrm> mainFrm_;
    bool splashShown_ = false;
};

// The title of the messages shown before the main window exists.
inline const QString kProductTitle = QStringLiteral("Ferrowind");

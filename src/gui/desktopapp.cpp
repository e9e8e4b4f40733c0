/*
 * Runs application start-up: it shows the splash, loads the proxy settings group, then creates the
 * data module and main window inside a try block that turns database and standard exceptions into
 * a message. A missing database driver gets a yes/no offer of the online help page, and any other
 * failure gets a plain message. On each failure path Start returns false with no main window kept.
 * The data module must outlive the main window, which is built over a reference to it.
 */
#include "desktopapp.h"

#include <QCoreApplication>

#include "common/messages.h"
#include "common/onlineservices.h"
#include "common/settings.h"
#include "database/driver_check.h"
#include "database/tdm.h"
#include "dialogtexts.h"
#include "mainfrm.h"
#include "prompt.h"
#include "splashfrm.h"

DesktopApp::DesktopApp() : DesktopApp(Options{}) {}

DesktopApp::DesktopApp(const Options &options) : options_(options)
{
    // An empty driver name in the options means the one the database layer requires.
    if (options_.requiredDriver.isEmpty())
        options_.requiredDriver = DoAccess::RequiredDriverName();
}

DesktopApp::~DesktopApp()
{
    // The main window was built over *dm_, so it is destroyed before the data module.
    mainFrm_.reset();
    dm_.reset();
}

void DesktopApp::createMainWindow()
{
    // The data module: refuses to exist without its database driver.
    DoAccess::EnsureDatabaseDriver(options_.requiredDriver);
    dm_ = std::make_unique<TDm>();
    mainFrm_ = std::make_unique<TMainFrm>(*dm_);
    // If either start-up step returns false, no main window is kept, and Start returns false
    // without a message of its own.
    if (!mainFrm_->FormCreate() || !mainFrm_->ShowOnStart())
        mainFrm_.reset();
}

bool DesktopApp::Start()
{
    auto splash = std::make_unique<TSplashFrm>();
    splash->ShowNow();
    splashShown_ = true;

    if (!LoadSettings(sgProxyOption)) {
        // The splash is removed before the error box appears.
        splash.reset();
        ShowError(nullptr, kProductTitle,
                  DialogTexts::InitFailed() + QStringLiteral("\r\n\r\n") + SupportContactBlock());
        return false;
    }

    QString failure;
    try {
        createMainWindow();
        splash->hide();
    } catch (const DbError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The splash is destroyed on both outcomes before any message or the main window is shown.
    splash.reset();
    if (!failure.isEmpty()) {
        mainFrm_.reset();
        // A missing driver is recognised from the message text alone.
        if (DoAccess::IsDriverMissingError(failure)) {
            if (AskYesNo(nullptr, kProductTitle,
                         FatalErrorText(
                             QCoreApplication::translate(
                                 "DesktopApp", "创建主程序窗口失败，软件运行所需的数据库驱动安装错误，错误信息："),
                             failure)))
                OpenUrlOrSay(nullptr, kProductTitle, OnlineServices::PageUrl(OnlineServices::Page::DriverHelp));
        } else {
            Inform(
                nullptr, kProductTitle,
                RestartErrorText(QCoreApplication::translate("DesktopApp", "创建主程序窗口失败，错误信息："), failure));
        }
        return false;
    }
    // No exception was raised, but FormCreate or ShowOnStart declined, so there is no window to
    // show.
    if (!mainFrm_)
        return false;
    mainFrm_->show();
    return true;
}

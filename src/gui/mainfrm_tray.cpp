// The tray icon with its menu, and the online-service entries.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "common/onlineservices.h"
#include "common/version.h"
#include "icons.h"
#include "mainfrm.h"
#include "prompt.h"

// The tray menu has two actions: showing the window and quitting.
void TMainFrm::buildTray()
{
    RzTrayIcon = new QSystemTrayIcon(Icons::Application(), this);
    RzTrayIcon->setObjectName(QStringLiteral("RzTrayIcon"));
    IconPM = new QMenu(this);
    IconPM->setObjectName(QStringLiteral("IconPM"));
    QAction *show = IconPM->addAction(tr("显示主界面"));
    show->setObjectName(QStringLiteral("actShowMain"));
    connect(show, &QAction::triggered, this, &TMainFrm::RestoreFromTray);
    QAction *quit = IconPM->addAction(tr("退出(&X)"));
    quit->setObjectName(QStringLiteral("actTrayExit"));
    // Quitting goes through close(), so the window's own close handling runs.
    connect(quit, &QAction::triggered, this, [this] { close(); });
    RzTrayIcon->setContextMenu(IconPM);
    // A single click or a double click restores the window; the context click is left to the menu.
    connect(RzTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger)
            RestoreFromTray();
    });
}

bool TMainFrm::TrayEnabled() const { return trayEnabled_; }

void TMainFrm::MinimizeToTray()
{
    // From here on, TrayEnabled() returns true.
    trayEnabled_ = true;
    RzTrayIcon->setToolTip(windowTitle());
    RzTrayIcon->show();
    // Without a notification area the window only minimises: hiding it
    // would leave the seller no way back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
    const QString title = tr("提示！已经最小化到这里。");
    const QString text = windowTitle() + QStringLiteral(" - ") + tr(" Quorvin软件出品");
    // Keeps the balloon's title and text, joined by a newline. The balloon is shown for 10000 ms.
    lastBalloon_ = title + u'\n' + text;
    RzTrayIcon->showMessage(title, text, QSystemTrayIcon::Information, 10000);
}

// Brings the window back from hidden or minimised, puts it on top and gives it focus.
void TMainFrm::RestoreFromTray()
{
    // The tray icon stays in the notification area.
    showNormal();
    raise();
    activateWindow();
}

void TMainFrm::openPage(OnlineServices::Page page) { OpenUrlOrSay(this, windowTitle(), OnlineServices::PageUrl(page)); }

void TMainFrm::showAbout()
{
    Inform(this, tr("关于"), GetAppCaption() + QStringLiteral("\r\n") + tr("版本 ") + AppVersionText());
}

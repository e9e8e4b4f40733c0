/*
 * Builds the startup window and shows it before the event loop runs. The window has a fixed size
 * and a title and holds one centred, bold, green label. The label carries the date, the time and a
 * wait notice. InfoText is static, so the text can be built without a window. ShowNow centres the
 * window on the primary screen, then paints it and handles pending events at once, so it appears
 * even while startup work keeps the thread busy.
 */
#include "splashfrm.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include "uifont.h"

TSplashFrm::TSplashFrm(const QDateTime &now)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SplashFrm"));
    setWindowTitle(tr("欢迎使用"));
    setAccessibleName(windowTitle());
    setFont(UiFont());
    setFixedSize(567, 107);
    LblInfo = new QLabel(InfoText(now), this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAlignment(Qt::AlignCenter);
    LblInfo->setAccessibleName(LblInfo->text());
    QFont bold = UiFont(10);
    bold.setBold(true);
    LblInfo->setFont(bold);
    QPalette pal = LblInfo->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 128, 0));
    LblInfo->setPalette(pal);
    auto *box = new QVBoxLayout(this);
    box->addWidget(LblInfo);
}

QString TSplashFrm::InfoText(const QDateTime &now)
{
    // The program's locale (Chinese), in its short date and long time form.
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat)
           + QStringLiteral("  ") + tr("正在启动 Ferrowind V，请稍候……");
}

void TSplashFrm::ShowNow()
{
    // With no primary screen the window keeps its default position and is still shown.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    repaint();
    // ExcludeUserInputEvents lets paint and layout events through but leaves clicks and keys
    // queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

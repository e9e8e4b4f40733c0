/*
 * Progress windows for long runs that keep the GUI alive by pumping events themselves. A run calls
 * Breathe on a WindowProgressBar. Its ProgressPump lets at most one refresh through per
 * kIntervalMs, showing the values and processing events for up to 10 ms; Cancel clicks are handled
 * then. ProgressWindowBase is the fixed-size, application-modal frame: its Cancel button, Esc, and
 * closing the window all end in requestCancel, which tells the pump. TProgressFrm has one bar;
 * TMulProgressFrm has two bars that share one pump.
 */
#include "progressfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "uifont.h"

void ProgressPump::Pump(const std::function<void()> &showValues)
{
    // The first call always goes through; later calls pass only once kIntervalMs has elapsed since
    // the last one that did.
    if (started_ && since_.elapsed() < kIntervalMs)
        return;
    started_ = true;
    since_.start();
    showValues();
    // Events are processed for at most 10 ms, so repaints and the Cancel button are handled
    // without holding the run up for long.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void WindowProgressBar::Show()
{
    if (!bar_)
        return;
    // The widget takes whole numbers; a run over more than 2^31 records is
    // not to be expected, but the bar must not wrap round.
    const auto clampInt = [](double v) { return int(qBound(0.0, v, 2147483647.0)); };
    // Negative values show as 0, and the maximum is at least 1, so an empty run shows 0% rather
    // than a busy bar: max_ 0 and pos_ 0 give range 0 to 1 at 0. A position past the end is held
    // at the maximum.
    const int max = clampInt(max_);
    bar_->setMaximum(qMax(max, 1));
    bar_->setValue(qMin(clampInt(pos_), qMax(max, 1)));
    // The text is set only when it changed, which spares the label a repaint on every pump.
    if (label_->text() != text_)
        label_->setText(text_);
}

void WindowProgressBar::Breathe()
{
    // bar_ must be attached before Breathe. In a window with several bars, all of them are
    // refreshed together.
    pump_.Pump([this] {
        if (auto *w = qobject_cast<ProgressWindowBase *>(bar_->window()))
            w->ShowValues();
        else
            Show();
    });
}

ProgressWindowBase::ProgressWindowBase(int height) : QDialog(nullptr)
{
    // Top-level with a title bar only, since the customize hint drops the default window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(711, height);
    QFont f = UiFont();
    f.setPixelSize(14);
    setFont(f);
    const QString cancel = tr("取消");
    btnCancel_ = new QPushButton(cancel, this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setAccessibleName(cancel);
    connect(btnCancel_, &QPushButton::clicked, this, &ProgressWindowBase::requestCancel);
}

QString ProgressWindowBase::recordCountName() { return tr("当前/总数"); }

void ProgressWindowBase::requestCancel()
{
    pump_.RequestCancel();
    // The button stays disabled from then on and shows that a cancel was asked for, so a second
    // click does nothing.
    btnCancel_->setEnabled(false);
    btnCancel_->setText(tr("正在取消..."));
}

QProgressBar *ProgressWindowBase::makeBar(QWidget *parent, int height)
{
    auto *bar = new QProgressBar(parent);
    bar->setFixedHeight(height);
    // Range 0 to 1 at 0 shows 0% until the first ShowValues sets the real range.
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(true);
    bar->setFormat(QStringLiteral("%p%"));
    // The gradient "LED" bar of the desktop original in its green.
    bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #8a8a8a; background: #f4f4f4; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 #7ee860, stop:0.5 #28d300, stop:1 #1e9e00); width: 8px; margin: 1px; }"));
    return bar;
}

void ProgressWindowBase::ShowForRun(const QString &caption)
{
    setWindowTitle(caption);
    setAccessibleName(caption);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    ShowValues();
    show();
    // Painted at once, then events other than user input are handled so the window appears before
    // the run goes on; user input stays queued.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindowBase::closeEvent(QCloseEvent *event)
{
    // Closing by the window manager asks the run to stop; the driver closes
    // the window when the run has ended.
    if (isVisible() && !property("fwRunEnded").toBool()) {
        requestCancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ProgressWindowBase::keyPressEvent(QKeyEvent *event)
{
    // Escape must not close the window under a running run.
    if (event->key() == Qt::Key_Escape) {
        requestCancel();
        return;
    }
    // Keys other than Esc, Enter included, keep QDialog's handling.
    QDialog::keyPressEvent(event);
}

TProgressFrm::TProgressFrm()
    : ProgressWindowBase(136), cxProgressBar(makeBar(this, 62)), LblStat(new QLabel(this)),
      bar_(pump_)
{
    bar_.Attach(cxProgressBar, LblStat);
    setObjectName(QStringLiteral("ProgressFrm"));
    cxProgressBar->setObjectName(QStringLiteral("cxProgressBar"));
    cxProgressBar->setAccessibleName(tr("进度"));
    LblStat->setObjectName(QStringLiteral("LblStat"));
    LblStat->setAccessibleName(recordCountName());
    cxProgressBar->setGeometry(0, 0, 711, 62);
    LblStat->setGeometry(351, 72, 250, 24);
    // Absolute geometry in the 711 by 136 window: the button sits at (611, 96), 12 pixels from the
    // right edge and 10 from the bottom.
    btnCancel_->setGeometry(711 - 100, 136 - 40, 88, 30);
}

void TProgressFrm::ShowValues()
{
    bar_.Show();
    // The label's text is copied to its accessible description each time values are shown, so
    // assistive tools read the current count.
    LblStat->setAccessibleDescription(LblStat->text());
}

TMulProgressFrm::TMulProgressFrm()
    : ProgressWindowBase(217), LblStat1(nullptr), cxProgressBar1(nullptr), LblStat2(nullptr),
      cxProgressBar2(nullptr), bar1_(pump_), bar2_(pump_)
{
    setObjectName(QStringLiteral("MulProgressFrm"));
    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(0, 0, 711, 100);
    LblStat1 = new QLabel(panel1);
    LblStat1->setObjectName(QStringLiteral("LblStat1"));
    const QString filesName = tr("文件进度");
    LblStat1->setAccessibleName(filesName);
    LblStat1->setGeometry(10, 9, 690, 40);
    LblStat1->setWordWrap(true);
    cxProgressBar1 = makeBar(panel1, 46);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setAccessibleName(filesName);
    cxProgressBar1->setGeometry(0, 100 - 46, 711, 46);

    auto *panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    // The two panels stack to the window's 217 pixels: 100 for the files and 117 for the records.
    panel2->setGeometry(0, 100, 711, 117);
    LblStat2 = new QLabel(panel2);
    LblStat2->setObjectName(QStringLiteral("LblStat2"));
    LblStat2->setAccessibleName(recordCountName());
    LblStat2->setGeometry(10, 9, 560, 24);
    cxProgressBar2 = makeBar(panel2, 46);
    cxProgressBar2->setObjectName(QStringLiteral("cxProgressBar2"));
    cxProgressBar2->setAccessibleName(tr("记录进度"));
    cxProgressBar2->setGeometry(0, 117 - 46, 711, 46);
    // The Cancel button moves into the lower panel, beside the record count.
    btnCancel_->setParent(panel2);
    btnCancel_->setGeometry(711 - 100, 4, 88, 30);

    bar1_.Attach(cxProgressBar1, LblStat1);
    bar2_.Attach(cxProgressBar2, LblStat2);
}

void TMulProgressFrm::ShowValues()
{
    // Both bars are shown on each refresh, whichever one breathed.
    bar1_.Show();
    bar2_.Show();
}

#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include <functional>

#include "common/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The cancel flag, the repaint throttle and the pending-event hook shared
// by the bars of one progress window.
class ProgressPump {
public:
    // Lets pending events run (repaints, the cancel button) at most every
    // kIntervalMs, so a long run is not slowed down by repainting.
    static constexpr int kIntervalMs = 40;

    void Pump(const std::function<void()> &showValues);
    void RequestCancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

private:
    QElapsedTimer since_;
    bool started_ = false;
    bool cancelled_ = false;
};

// One bar with its label in a progress window, as a run sees it. Values
// are kept here and handed to the widgets when events are let run.
class WindowProgressBar : public ProgressBar {
public:
    explicit WindowProgressBar(ProgressPump &pump) : pump_(pump) {}
    void Attach(QProgressBar *bar, QLabel *label)
    {
        bar_ = bar;
        label_ = label;
    }
    void SetMaximum(double max) override { max_ = max; }
    void SetPosition(double pos) override { pos_ = pos; }
    double Maximum() const override { return max_; }
    double Position() const override { return pos_; }
    void SetText(const QString &text) override { text_ = text; }
    void Breathe() override;
    bool Cancelled() const override { return pump_.Cancelled(); }
    // Hands the values to the widgets now.
    void Show();
    QString Text() const { return text_; }

private:
    ProgressPump &pump_;
    QProgressBar *bar_ = nullptr;
    QLabel *label_ = nullptr;
    double max_ = 0;
    double pos_ = 0;
    QString text_;
};

// Base of the two progress windows: no title-bar buttons, modal for the
// application while shown (the run lets events through, so the other
// windows must not take input meanwhile), a "取消" button that stops the run
// at its next record.
class ProgressWindowBase : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindowBase(int height);
    bool CancelRequested() const { return pump_.Cancelled(); }
    // Shows the window and paints it at once.
    void ShowForRun(const QString &caption);
    // Hands every bar's values to the widgets and repaints.
    virtual void ShowValues() = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QProgressBar *makeBar(QWidget *parent, int height);
    // The name screen readers give the label of a bar's records.
    static QString recordCountName();
    void requestCancel();

    ProgressPump pump_;
    QPushButton *btnCancel_ = nullptr;
};

// One bar: the run over one file.
class TProgressFrm : public ProgressWindowBase {
    Q_OBJECT
public:
    TProgressFrm();
    ProgressBar &Bar() { return bar_; }
    QProgressBar *cxProgressBar;
    QLabel *LblStat;
    void ShowValues() override;

private:
    WindowProgressBar bar_;
};

// Two bars: the run over a plan of files (upper: files, lower: records).
class TMulProgressFrm : public ProgressWindowBase {
    Q_OBJECT
public:
    TMulProgressFrm();
    ProgressBar &FilesBar() { return bar1_; }
    ProgressBar &RecordsBar() { return bar2_; }
    QLabel *LblStat1;
    QProgressBar *cxProgressBar1;
    QLabel *LblStat2;
    QProgressBar *cxProgressBar2;
    void ShowValues() override;

private:
    WindowProgressBar bar1_;
    WindowProgressBar bar2_;
};

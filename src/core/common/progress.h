#pragma once
#include <QString>

// One progress bar with its label, as a long run sees it. The desktop
// application shows it in a window, the command line on the terminal, tests
// record it. Runs write position, maximum and label text and call Breathe()
// after each record so a window can repaint, then ask Cancelled(): when the
// watcher asked the run to stop, the run ends at that record exactly as a
// failure there would end it, with ImportCancelledText() /
// ExportCancelledText() (common/messages.h) as its reason.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void SetMaximum(double max) = 0;
    virtual void SetPosition(double pos) = 0;
    virtual double Maximum() const = 0;
    virtual double Position() const = 0;
    virtual void SetText(const QString &text) = 0;
    // The share of the input read so far, where a run knows it (the import
    // reads its file in pieces): a bar may show it instead of the position,
    // which for an import only follows the record counter. Ignored by
    // default.
    virtual void SetBytes(qint64 done, qint64 total)
    {
        Q_UNUSED(done);
        Q_UNUSED(total);
    }
    virtual void Breathe() {}
    // The run waits for another program before it can go on; `why` says
    // for what (in the system's words). Shown as the label by default.
    virtual void Waiting(const QString &why)
    {
        SetText(why);
        Breathe();
    }
    virtual bool Cancelled() const { return false; }
};

// A bar that only keeps its values: for runs that nobody watches, and tests.
class SilentProgress : public ProgressBar {
public:
    void SetMaximum(double max) override { max_ = max; }
    void SetPosition(double pos) override { pos_ = pos; }
    double Maximum() const override { return max_; }
    double Position() const override { return pos_; }
    void SetText(const QString &text) override { text_ = text; }
    QString Text() const { return text_; }

private:
    double max_ = 0;
    double pos_ = 0;
    QString text_;
};

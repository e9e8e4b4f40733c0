#pragma once
#include <QElapsedTimer>
#include <QString>

#include "common/progress.h"

class QTextStream;

// A progress bar on the terminal (stderr). Only draws when stderr is a
// terminal, and at most about ten times a second, so reporting costs nothing
// measurable on a long run. Two instances can stand for the two bars of a
// plan run: the upper one (`persistent`) prints each new label on its own
// line, the lower one redraws one line in place.
class TerminalProgress : public ProgressBar {
public:
    TerminalProgress(QTextStream &err, bool enabled, bool persistent = false);
    ~TerminalProgress() override;

    void SetMaximum(double max) override;
    void SetPosition(double pos) override;
    double Maximum() const override { return max_; }
    double Position() const override { return pos_; }
    void SetText(const QString &text) override;
    void Breathe() override;
    QString Text() const { return text_; }

    // Draws the current state now and ends the line.
    void Finish();

private:
    void draw(bool force);

    QTextStream &err_;
    bool enabled_;
    bool persistent_;
    double max_ = 0;
    double pos_ = 0;
    QString text_;
    QElapsedTimer sinceDraw_;
    bool drawnOnce_ = false;
    bool lineOpen_ = false;
};

#pragma once
#include <QElapsedTimer>
#include <QString>

#include "common/progress.h"

class QTextStream;

// Progress on stderr. On a terminal a bar redrawn in place at most about
// ten times a second; with --progress and no terminal, one plain line every
// few seconds and one at the end; otherwise nothing. The bar shows the
// share of the input read when the run reports it (an import reads its
// file in pieces), else position against maximum. Two instances can stand
// for the two bars of a plan run: the upper one (`persistent`) prints each
// new label on its own line, the lower one shows the records. Whatever it
// shows, it passes an interrupt on to the run as a cancel.
class TerminalProgress : public ProgressBar {
public:
    enum class Mode { Off, Bar, Lines };
    // The mode for a command: a bar on a terminal, lines when asked for.
    static Mode ModeFor(bool stderrIsTerminal, bool linesAsked);

    TerminalProgress(QTextStream &err, Mode mode, bool persistent = false);
    ~TerminalProgress() override;

    void SetMaximum(double max) override;
    void SetPosition(double pos) override;
    double Maximum() const override { return max_; }
    double Position() const override { return pos_; }
    void SetText(const QString &text) override;
    void SetBytes(qint64 done, qint64 total) override;
    void Breathe() override;
    // A wait for another program is always said, in one line, also when no
    // progress is shown: the command is not stuck.
    void Waiting(const QString &why) override;
    // A Ctrl-C or SIGTERM (see interrupt.h): asked after every record, also
    // when nothing is drawn.
    bool Cancelled() const override;
    QString Text() const { return text_; }

    // Draws the current state now and ends the line.
    void Finish();

private:
    void draw(bool force);
    double fraction() const;

    QTextStream &err_;
    Mode mode_;
    bool persistent_;
    double max_ = 0;
    double pos_ = 0;
    qint64 bytesDone_ = 0;
    qint64 bytesTotal_ = 0;
    QString text_;
    QElapsedTimer sinceDraw_;
    bool reported_ = false; // something to show since the start
    bool drawnOnce_ = false;
};

/*
 * Shows run progress on a stderr text stream in the mode ModeFor picks. Each setter stores its
 * value, marks that something was reported and calls draw, which throttles by a timer: a bar
 * redrawn in place at most every 100 ms, or a percentage line every 3 s. A persistent instance
 * never draws and only prints each new label on its own line. Finish draws once more past the
 * timer and ends the line; the destructor calls it.
 */
#include "terminalprogress.h"

#include <QTextStream>

#include "interrupt.h"
#include "output.h"

namespace {
constexpr qint64 kRedrawMs = 100;
constexpr qint64 kLineMs = 3000;
constexpr int kBarWidth = 30;

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return Printable(line);
}
} // namespace

TerminalProgress::Mode TerminalProgress::ModeFor(bool stderrIsTerminal, bool linesAsked)
{
    if (stderrIsTerminal)
        return Mode::Bar;
    return linesAsked ? Mode::Lines : Mode::Off;
}

TerminalProgress::TerminalProgress(QTextStream &err, Mode mode, bool persistent)
    : err_(err), mode_(mode), persistent_(persistent)
{
    sinceDraw_.start();
}

TerminalProgress::~TerminalProgress() { Finish(); }

void TerminalProgress::SetMaximum(double max)
{
    max_ = max;
    reported_ = true;
    draw(false);
}

void TerminalProgress::SetPosition(double pos)
{
    pos_ = pos;
    reported_ = true;
    draw(false);
}

void TerminalProgress::SetBytes(qint64 done, qint64 total)
{
    // A new file starts again from its beginning.
    bytesDone_ = done;
    bytesTotal_ = total;
    reported_ = true;
    draw(false);
}

void TerminalProgress::SetText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    reported_ = true;
    if (persistent_ && mode_ != Mode::Off) {
        // A new file of a plan: its label is worth a line of its own.
        if (mode_ == Mode::Bar)
            err_ << "\r\x1b[K";
        err_ << oneLine(text_) << "\n";
        err_.flush();
        return;
    }
    draw(false);
}

void TerminalProgress::Breathe() { draw(false); }

void TerminalProgress::Waiting(const QString &why)
{
    // Said in every mode, Off too; "\r\x1b[K" goes back to the line start and erases it, so the
    // message does not follow a half-drawn bar.
    if (mode_ == Mode::Bar)
        err_ << "\r\x1b[K";
    err_ << "ferrowind-cli: " << oneLine(why) << "\n";
    err_.flush();
}

bool TerminalProgress::Cancelled() const { return Interrupted(); }

double TerminalProgress::fraction() const
{
    // Bytes win over position and maximum: 512 of 2048 give 0.25, so 7 of 30 cells are filled and
    // " 25%" is shown; a maximum of 0 gives 0.
    if (bytesTotal_ > 0)
        return qBound(0.0, double(bytesDone_) / double(bytesTotal_), 1.0);
    return max_ > 0 ? qBound(0.0, pos_ / max_, 1.0) : 0.0;
}

void TerminalProgress::draw(bool force)
{
    if (mode_ == Mode::Off || persistent_)
        return;
    const qint64 wait = mode_ == Mode::Bar ? kRedrawMs : kLineMs;
    // A bar not drawn yet draws at once; in Lines mode the timer the constructor started makes
    // even the first line wait the full 3 s.
    if (!force && sinceDraw_.elapsed() < wait && (drawnOnce_ || mode_ == Mode::Lines))
        return;
    sinceDraw_.start();
    drawnOnce_ = true;
    const double frac = fraction();
    const int percent = static_cast<int>(frac * 100);
    if (mode_ == Mode::Lines) {
        err_ << QStringLiteral("%1% ").arg(percent, 3) << oneLine(text_) << "\n";
        err_.flush();
        return;
    }
    const int filled = static_cast<int>(frac * kBarWidth);
    const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'-');
    err_ << "\r\x1b[K[" << bar << "] " << QStringLiteral("%1% ").arg(percent, 3) << oneLine(text_);
    err_.flush();
}

void TerminalProgress::Finish()
{
    // With nothing reported since the start or the last Finish nothing is drawn, so the destructor
    // after an explicit Finish adds no second line.
    if (mode_ == Mode::Off || persistent_ || !reported_)
        return;
    draw(true);
    if (mode_ == Mode::Bar)
        err_ << "\n";
    err_.flush();
    reported_ = false;
    drawnOnce_ = false;
}

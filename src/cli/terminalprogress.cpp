#include "terminalprogress.h"

#include <QTextStream>

#include "output.h"

namespace {
constexpr qint64 kRedrawMs = 100;
constexpr int kBarWidth = 30;
} // namespace

TerminalProgress::TerminalProgress(QTextStream &err, bool enabled, bool persistent)
    : err_(err), enabled_(enabled), persistent_(persistent)
{
}

TerminalProgress::~TerminalProgress() { Finish(); }

void TerminalProgress::SetMaximum(double max)
{
    max_ = max;
    draw(false);
}

void TerminalProgress::SetPosition(double pos)
{
    pos_ = pos;
    draw(false);
}

void TerminalProgress::SetText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    if (persistent_ && enabled_) {
        // A new file of a plan: its label is worth a line of its own.
        QString line = text_;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        err_ << "\r\x1b[K" << Printable(line) << "\n";
        err_.flush();
        lineOpen_ = false;
        return;
    }
    draw(false);
}

void TerminalProgress::Breathe() { draw(false); }

void TerminalProgress::draw(bool force)
{
    if (!enabled_ || persistent_)
        return;
    if (!force && drawnOnce_ && sinceDraw_.elapsed() < kRedrawMs)
        return;
    sinceDraw_.start();
    drawnOnce_ = true;
    const double frac = max_ > 0 ? qBound(0.0, pos_ / max_, 1.0) : 0.0;
    const int filled = static_cast<int>(frac * kBarWidth);
    QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'-');
    err_ << "\r\x1b[K[" << bar << "] " << Printable(text_);
    err_.flush();
    lineOpen_ = true;
}

void TerminalProgress::Finish()
{
    if (!enabled_ || persistent_)
        return;
    if (drawnOnce_) {
        draw(true);
        err_ << "\n";
        err_.flush();
        drawnOnce_ = false;
        lineOpen_ = false;
    }
}

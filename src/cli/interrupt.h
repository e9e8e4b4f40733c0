#pragma once

// Ctrl-C (SIGINT) and SIGTERM during a long run. The first asks the run to
// stop at its next safe point: the progress interface's cancel, which the
// runs ask after every record whether or not progress is shown; the run is
// then undone as a cancel in a window undoes it, and the command says so and
// ends with status 130. A second one ends the program at once. The handler
// only counts the signals (an atomic counter); everything else happens in
// the run.
class InterruptGuard {
public:
    InterruptGuard();  // catches the two signals (unless they were ignored at start)
    ~InterruptGuard(); // gives them back their earlier handling
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;
};

// Whether a signal asked the run to stop.
bool Interrupted();

// The exit status of a command stopped that way (128 + SIGINT, as shells
// report it).
constexpr int kInterruptedStatus = 130;

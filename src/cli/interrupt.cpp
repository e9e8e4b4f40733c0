#include "interrupt.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> signalsSeen{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free counter");

struct sigaction previousInt {}, previousTerm {};

extern "C" void onInterrupt(int sig)
{
    // Only async-signal-safe calls here: an atomic counter, and on the
    // second signal the default action, which ends the process.
    if (signalsSeen.fetch_add(1) >= 1) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

void catchSignal(int sig, struct sigaction *previous)
{
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART; // the run's system calls go on; the run looks at the counter
    sigaction(sig, nullptr, previous);
    // A signal ignored at start (a job started in the background) stays ignored.
    if (previous->sa_handler != SIG_IGN)
        sigaction(sig, &sa, nullptr);
}

} // namespace

InterruptGuard::InterruptGuard()
{
    catchSignal(SIGINT, &previousInt);
    catchSignal(SIGTERM, &previousTerm);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool Interrupted() { return signalsSeen.load() > 0; }

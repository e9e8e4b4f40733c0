/*
 * Stops a run at a named point. A handler set in-process takes precedence; otherwise the names
 * listed in an environment variable decide which points pause for a line on stdin. The handler
 * lives in a global guarded by a mutex.
 */
#include "common/holdpoint.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
std::function<void(const char *)> g_handler;

} // namespace

void SetHoldHandler(std::function<void(const char *name)> handler)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

void HoldPoint(const char *name)
{
    std::function<void(const char *)> handler;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        // The handler is copied under the lock and called after it is released, so a handler may
        // call SetHoldHandler without deadlocking.
        handler = g_handler;
    }
    if (handler) {
        handler(name);
        return;
    }
    // The variable is read once, the first time a point is reached without a handler. Later
    // changes to it are not seen.
    static const QList<QByteArray> held = qgetenv("FERROWIND_HOLD").split(',');
    if (!held.contains(QByteArray(name)))
        return;
    std::fprintf(stderr, "ferrowind-hold: %s\n", name);
    std::fflush(stderr);
    char line[64];
    (void)std::fgets(line, sizeof line, stdin);
}

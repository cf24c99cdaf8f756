/*
 * Sleeps for each requested protocol pause unless skipping is on, and always adds it to the
 * calling thread's total.
 */
#include "device/protocol_pause.h"

#include <atomic>

namespace {
thread_local unsigned long t_paused = 0;
std::atomic<bool> g_skip{false};
} // namespace

void ProtocolPause(DWORD milliseconds) {
    if (!g_skip.load()) Sleep(milliseconds);
    t_paused += milliseconds;
}

unsigned long ProtocolPauseTotal() {
    return t_paused;
}

void SkipProtocolPauses(bool skip) {
    g_skip.store(skip);
}

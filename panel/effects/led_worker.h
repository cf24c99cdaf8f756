#pragma once
// A lighting worker thread: it sleeps until an auto-reset event wakes it, waits a little so
// that the wake-ups of a burst of changes merge, and then does its work. Jobs posted to it run
// first, in their order, without the merge's wait. Asked to stop, it ends at its next wait.
#include "win_handles.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class LedWorker {
  public:
    // How long a wake-up waits before the work, so that further signals merge into one round.
    static const DWORD kMergeMs = 500;
    enum class Phase { Stopped, Waiting, Merging, Working };

    LedWorker() = default;
    ~LedWorker() { Stop(); }
    LedWorker(const LedWorker&) = delete;
    LedWorker& operator=(const LedWorker&) = delete;

    // Creates the event and starts the thread unless it runs; false when it cannot run.
    bool Start(std::function<void(LedWorker&)> work);
    bool Running() const { return thread_.joinable(); }
    // Wakes the thread (signals while it waits or merges count once).
    void Signal();
    // Queues a job for the thread, which must run; it runs before the next round.
    void Post(std::function<void(LedWorker&)> job);
    // Returns once no posted job waits or runs; at once on the worker's own thread.
    void AwaitJobs();
    // A posted job waits or runs.
    bool JobsPending() const;
    // Ends the thread and waits for it; its event is closed.
    void Stop();

    // On the worker thread: waits the time unless a stop is asked for; false then.
    bool Pause(DWORD ms);

    Phase CurrentPhase() const { return phase_.load(); }
    int Rounds() const { return rounds_.load(); }

  private:
    void Run();
    bool RunPostedJobs();
    void DropJobs();

    UniqueHandle wake_;
    UniqueHandle stop_;
    std::thread thread_;
    std::function<void(LedWorker&)> work_;
    mutable std::mutex jobsLock_;
    std::condition_variable jobsDone_;
    std::deque<std::function<void(LedWorker&)>> jobs_;
    bool jobRunning_ = false;
    std::atomic<bool> roundAsked_{false};
    std::atomic<Phase> phase_{Phase::Stopped};
    std::atomic<int> rounds_{0};
};

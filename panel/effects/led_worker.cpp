/*
 * Runs one thread that waits on a stop event and an auto-reset wake event. Each wake first empties
 * the posted job queue under jobsLock_. Then, only if Signal set roundAsked_, it pauses kMergeMs
 * and makes one call of the work. AwaitJobs sleeps on jobsDone_, which is notified at the end of
 * each job and by DropJobs, and returns once the queue is empty and no job is running.
 */
#include "effects/led_worker.h"

#include "debug_output.h"

bool LedWorker::Start(std::function<void(LedWorker&)> work) {
    if (Running()) return true;
    // The wake event resets itself, so one wait takes in every signal sent so far. The stop event
    // stays set, so every later wait and Pause sees it.
    wake_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!wake_ || !stop_) return false;
    work_ = std::move(work);
    phase_ = Phase::Waiting;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (...) {
        phase_ = Phase::Stopped;
        return false;
    }
    return true;
}

void LedWorker::Signal() {
    // The flag is set before the event, so the thread that wakes cannot read the flag before it is
    // set.
    roundAsked_ = true;
    if (wake_) SetEvent(wake_.get());
}

void LedWorker::Post(std::function<void(LedWorker&)> job) {
    if (!Running()) return;
    {
        std::lock_guard<std::mutex> lock(jobsLock_);
        jobs_.push_back(std::move(job));
    }
    SetEvent(wake_.get());
}

void LedWorker::AwaitJobs() {
    // Waiting on the worker's own thread would never return, because the job being waited for
    // could not finish.
    if (!Running() || std::this_thread::get_id() == thread_.get_id()) return;
    std::unique_lock<std::mutex> lock(jobsLock_);
    jobsDone_.wait(lock, [this] { return jobs_.empty() && !jobRunning_; });
}

bool LedWorker::JobsPending() const {
    std::lock_guard<std::mutex> lock(jobsLock_);
    return !jobs_.empty() || jobRunning_;
}

// False once a stop is asked for.
bool LedWorker::RunPostedJobs() {
    for (;;) {
        std::function<void(LedWorker&)> job;
        {
            std::lock_guard<std::mutex> lock(jobsLock_);
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // jobRunning_ keeps AwaitJobs waiting while the popped job runs outside the lock.
            jobRunning_ = true;
        }
        phase_ = Phase::Working;
        try {
            job(*this);
        } catch (...) {
            DebugPrint(L"***** LedWorker: a job failed *****\n");
        }
        {
            std::lock_guard<std::mutex> lock(jobsLock_);
            jobRunning_ = false;
        }
        jobsDone_.notify_all();
        // Checked after each job, so a stop leaves the rest of the queue unrun; Stop drops those
        // jobs afterwards.
        if (WaitForSingleObject(stop_.get(), 0) == WAIT_OBJECT_0) return false;
    }
    return true;
}

// A stopped thread's jobs are let go, so that nobody waits for them.
void LedWorker::DropJobs() {
    {
        std::lock_guard<std::mutex> lock(jobsLock_);
        jobs_.clear();
        jobRunning_ = false;
    }
    jobsDone_.notify_all();
}

void LedWorker::Stop() {
    if (thread_.joinable()) {
        SetEvent(stop_.get());
        // The thread is joined before DropJobs, so no job is still running while the queue is
        // cleared.
        thread_.join();
    }
    DropJobs();
    roundAsked_ = false;
    phase_ = Phase::Stopped;
    wake_.reset();
    stop_.reset();
}

bool LedWorker::Pause(DWORD ms) {
    return WaitForSingleObject(stop_.get(), ms) == WAIT_TIMEOUT;
}

void LedWorker::Run() {
    const HANDLE events[] = {stop_.get(), wake_.get()};
    for (;;) {
        phase_ = Phase::Waiting;
        // Only the wake event, at index 1, goes on; the stop event or a failed wait ends the
        // thread.
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
        if (!RunPostedJobs()) return;
        // A wake that came only from Post runs no round.
        if (!roundAsked_.exchange(false)) continue;
        phase_ = Phase::Merging;
        if (!Pause(kMergeMs)) return;
        phase_ = Phase::Working;
        // Nothing thrown by the work may end the process from this thread.
        try {
            work_(*this);
        } catch (...) {
            DebugPrint(L"***** LedWorker: the work failed *****\n");
        }
        ++rounds_;
    }
}

/*
 * Runs one task at a time on a fixed set of threads, round after round. Run publishes the task
 * under the mutex and raises the round number; a worker in Serve that sees a number it has not
 * done runs the task unlocked and counts itself off, and the last one wakes the caller. RunEach
 * builds on this by handing out indexes from a shared atomic counter. The task, error and busy
 * count belong to a single round, so calls to Run on one team must not overlap.
 */
#include "base/worker_team.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include <sched.h>

namespace dw {

unsigned UsableThreads(unsigned max) {
    // The affinity mask, not the machine's count: a process pinned to two cores (CI, taskset)
    // gains nothing from more.
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    // hardware_concurrency may answer 0, which the clamp lifts to 1. With 8 processors and a max
    // of 4 the result is 4.
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(static_cast<unsigned>(n), 1u, std::max(max, 1u));
}

TWorkerTeam::TWorkerTeam(unsigned threads) {
    try {
        for (unsigned i = 1; i < threads; ++i) FWorkers.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {}
}

TWorkerTeam::~TWorkerTeam() {
    {
        std::lock_guard lock(FMutex);
        FEnd = true;
    }
    FStart.notify_all();
    for (std::thread& t : FWorkers) t.join();
}

void TWorkerTeam::Serve() {
    std::uint64_t done = 0;
    std::unique_lock lock(FMutex);
    for (;;) {
        // Comparing round numbers keeps a worker from running the same task twice and sends it
        // back to sleep after a spurious wake.
        FStart.wait(lock, [&] { return FEnd || FRound != done; });
        if (FEnd) return;
        done = FRound;
        // The task is used unlocked below; it stays alive because Run does not return before FBusy
        // reaches 0.
        const std::function<void()>& task = *FTask;
        lock.unlock();
        const std::exception_ptr error = RaisedBy(task);
        lock.lock();
        if (error && !FError) FError = error;
        if (--FBusy == 0) FDone.notify_one();
    }
}

void TWorkerTeam::Run(const std::function<void()>& task, const std::function<void()>& own) {
    {
        std::lock_guard lock(FMutex);
        FTask = &task;
        FError = nullptr;
        FBusy = FWorkers.size();
        ++FRound;
    }
    FStart.notify_all();
    // own's exception is held back: leaving now would let the caller destroy a task the workers
    // still run.
    const std::exception_ptr ownError = RaisedBy(own);
    std::unique_lock lock(FMutex);
    FDone.wait(lock, [&] { return FBusy == 0; });
    if (ownError) std::rethrow_exception(ownError);
    if (FError) std::rethrow_exception(FError);
}

void RunEach(TWorkerTeam& team, std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const std::function<void()> loop = [&] {
        // fetch_add gives each index to one thread. With a count of 3, indexes 0, 1 and 2 go out
        // once, and a thread that draws 3 or more stops.
        for (std::size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                failed = true;
                throw;
            }
        }
    };
    team.Run(loop, loop);
}

} // namespace dw

#pragma once
// A few worker threads kept for the steps of one job, and how many are worth starting: the
// level's load and save share them.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dw {

// The threads worth using for work that scales with the machine: the processors this process
// may run on, at most max.
unsigned UsableThreads(unsigned max);

// Worker threads kept for the steps of one job, so that no step starts threads of its own;
// ended and joined when the team goes, however the job ends.
class TWorkerTeam {
public:
    // threads counts the calling thread: a team of one has no worker. Short of threads, the
    // team has the workers that could be started.
    explicit TWorkerTeam(unsigned threads);
    ~TWorkerTeam();
    TWorkerTeam(const TWorkerTeam&) = delete;
    TWorkerTeam& operator=(const TWorkerTeam&) = delete;

    std::size_t Workers() const { return FWorkers.size(); }
    // Runs task on every worker while the calling thread runs own; returns once all are done,
    // raising own's exception, else the first of a worker's. own must end the workers' task
    // before it raises.
    void Run(const std::function<void()>& task, const std::function<void()>& own);

private:
    void Serve();

    std::vector<std::thread> FWorkers;
    std::mutex FMutex;
    std::condition_variable FStart, FDone;
    const std::function<void()>* FTask = nullptr;
    std::uint64_t FRound = 0;
    std::size_t FBusy = 0;
    bool FEnd = false;
    std::exception_ptr FError;
};

// Calls work(i) for i in 0..count-1 on the team and the calling thread. The first exception is
// raised once every thread is done; no item starts after it.
void RunEach(TWorkerTeam& team, std::size_t count, const std::function<void(std::size_t i)>& work);

// What f raised, or null: kept to be raised on the calling thread.
template <class F>
std::exception_ptr RaisedBy(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace dw

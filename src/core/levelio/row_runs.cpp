#include "levelio/row_runs.h"

#include "levelio/text_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace dw {

unsigned UsableThreads(unsigned max) {
    // The affinity mask, not the machine's count: a process pinned to two cores (CI, taskset)
    // gains nothing from more.
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(static_cast<unsigned>(n), 1u, std::max(max, 1u));
}

namespace {

class TRunPool {
public:
    TRunPool(std::size_t count, unsigned threads, std::size_t capacity,
             const std::function<void(std::size_t, TTextOut&)>& make)
        : FCount(count), FMake(make) {
        // Two buffers a worker: one being made, one made and waiting for its turn.
        const std::size_t slots = std::min<std::size_t>(count, 2 * std::size_t{threads});
        for (std::size_t i = 0; i < slots; ++i) FSlots.push_back(std::make_unique<TSlot>(capacity));
        // Short of threads, the ones that started do the work.
        try {
            for (unsigned i = 0; i < threads; ++i) FWorkers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {}
    }
    ~TRunPool() { Stop(); }
    TRunPool(const TRunPool&) = delete;
    TRunPool& operator=(const TRunPool&) = delete;

    bool Started() const { return !FWorkers.empty(); }

    void PutAll(const std::function<void(std::size_t, std::string_view)>& put) {
        for (std::size_t run = 0; run < FCount; ++run) {
            TSlot& slot = SlotOf(run);
            {
                std::unique_lock lock(FMutex);
                FMade.wait(lock, [&] { return slot.MadeRun == run || FError; });
                if (FError) std::rethrow_exception(FError);
            }
            // The slot is the calling thread's until it is given back below.
            put(run, slot.Out.Text());
            {
                std::lock_guard lock(FMutex);
                ++FTaken;
            }
            // Only the workers of this slot are woken: waking them all each run
            // costs the writing thread more than the writes.
            slot.Freed.notify_all();
        }
    }

private:
    struct TSlot {
        explicit TSlot(std::size_t capacity) : Out(capacity) {}
        TTextOut Out;
        std::size_t MadeRun = npos; // the run the buffer holds, once made
        std::condition_variable Freed;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    TSlot& SlotOf(std::size_t run) { return *FSlots[run % FSlots.size()]; }

    void Work() {
        std::unique_lock lock(FMutex);
        while (!FStop && !FError && FNext < FCount) {
            const std::size_t run = FNext++;
            // The slot is free once the run that last used it has been taken.
            TSlot& slot = SlotOf(run);
            slot.Freed.wait(lock, [&] { return FStop || FError || run < FTaken + FSlots.size(); });
            if (FStop || FError) return;
            lock.unlock();
            std::exception_ptr error;
            try {
                slot.Out.Clear();
                FMake(run, slot.Out);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            if (error) {
                if (!FError) FError = error;
                WakeAll();
            } else
                slot.MadeRun = run;
            FMade.notify_one();
        }
    }

    void WakeAll() noexcept {
        for (auto& slot : FSlots) slot->Freed.notify_all();
    }

    void Stop() noexcept {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        WakeAll();
        for (std::thread& t : FWorkers) t.join();
        FWorkers.clear();
    }

    const std::size_t FCount;
    const std::function<void(std::size_t, TTextOut&)>& FMake;
    std::vector<std::unique_ptr<TSlot>> FSlots;
    std::vector<std::thread> FWorkers;
    std::mutex FMutex;
    std::condition_variable FMade;
    std::size_t FNext = 0, FTaken = 0; // runs claimed by a worker; runs given to put
    bool FStop = false;
    std::exception_ptr FError;
};

// Threads that are joined however the scope ends.
class TJoined {
public:
    TJoined() = default;
    ~TJoined() {
        for (std::thread& t : FThreads) t.join();
    }
    TJoined(const TJoined&) = delete;
    TJoined& operator=(const TJoined&) = delete;
    template <class F>
    void Start(F&& f) {
        FThreads.emplace_back(std::forward<F>(f));
    }

private:
    std::vector<std::thread> FThreads;
};

} // namespace

void RunEach(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex m;
    std::exception_ptr error;
    auto loop = [&] {
        for (std::size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(m);
                if (!error) error = std::current_exception();
                failed = true;
            }
        }
    };
    {
        TJoined joined;
        // Short of threads, the ones that started do the work.
        try {
            for (std::size_t k = 1; k < std::min<std::size_t>(threads, count); ++k) joined.Start(loop);
        } catch (const std::system_error&) {}
        loop();
    }
    if (error) std::rethrow_exception(error);
}

void MakeRunsInOrder(std::size_t count, unsigned threads, std::size_t capacity,
                     const std::function<void(std::size_t, TTextOut&)>& make,
                     const std::function<void(std::size_t, std::string_view)>& put) {
    if (threads > 1 && count > 1) {
        TRunPool pool(count, static_cast<unsigned>(std::min<std::size_t>(threads, count)), capacity, make);
        if (pool.Started()) return pool.PutAll(put);
    }
    TTextOut out(capacity);
    for (std::size_t run = 0; run < count; ++run) {
        out.Clear();
        make(run, out);
        put(run, out.Text());
    }
}

} // namespace dw

#include "levelio/row_runs.h"

#include "levelio/text_rows.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace dw {

namespace {

// The runs' buffers and whose turn it is, between the workers that make runs and the calling
// thread that takes them in order.
class TRunQueue {
public:
    TRunQueue(std::size_t count, std::size_t workers, std::size_t capacity,
              const std::function<void(std::size_t, TTextOut&)>& make)
        : FCount(count), FMake(make) {
        // A buffer a worker and two more: the one being written and the next, made ahead. The
        // writing thread is the slower side, so more would only hold memory.
        const std::size_t slots = std::min(count, workers + 2);
        for (std::size_t i = 0; i < slots; ++i) FSlots.push_back(std::make_unique<TSlot>(capacity));
    }

    // A worker's part: claims runs in order and makes each once its buffer is free.
    void Make() {
        std::unique_lock lock(FMutex);
        while (!FStop && !FError && FNext < FCount) {
            const std::size_t run = FNext++;
            // The slot is free once the run that last used it has been taken.
            TSlot& slot = SlotOf(run);
            slot.Freed.wait(lock, [&] { return FStop || FError || run < FTaken + FSlots.size(); });
            if (FStop || FError) return;
            lock.unlock();
            const std::exception_ptr error = RaisedBy([&] {
                slot.Out.Clear();
                FMake(run, slot.Out);
            });
            lock.lock();
            if (error) {
                if (!FError) FError = error;
                WakeAll();
            } else
                slot.MadeRun = run;
            FMade.notify_one();
        }
    }

    // The calling thread's part; however it ends, no worker is left waiting.
    void PutAll(const std::function<void(std::size_t, std::string_view)>& put) {
        try {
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
                // Only the workers of this slot are woken: waking them all each run costs the
                // writing thread more than the writes.
                slot.Freed.notify_all();
            }
        } catch (...) {
            {
                std::lock_guard lock(FMutex);
                FStop = true;
            }
            WakeAll();
            throw;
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
    void WakeAll() noexcept {
        for (auto& slot : FSlots) slot->Freed.notify_all();
    }

    const std::size_t FCount;
    const std::function<void(std::size_t, TTextOut&)>& FMake;
    std::vector<std::unique_ptr<TSlot>> FSlots;
    std::mutex FMutex;
    std::condition_variable FMade;
    std::size_t FNext = 0, FTaken = 0; // runs claimed by a worker; runs given to put
    bool FStop = false;
    std::exception_ptr FError;
};

} // namespace

void MakeRunsInOrder(TWorkerTeam& team, std::size_t count, std::size_t capacity,
                     const std::function<void(std::size_t, TTextOut&)>& make,
                     const std::function<void(std::size_t, std::string_view)>& put) {
    if (team.Workers() > 0 && count > 1) {
        TRunQueue queue(count, team.Workers(), capacity, make);
        team.Run([&queue] { queue.Make(); }, [&] { queue.PutAll(put); });
        return;
    }
    TTextOut out(capacity);
    for (std::size_t run = 0; run < count; ++run) {
        out.Clear();
        make(run, out);
        put(run, out.Text());
    }
}

} // namespace dw

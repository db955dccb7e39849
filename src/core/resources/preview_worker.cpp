/*
 * Runs preview and thumbnail jobs on one thread, with the requests and their counters guarded by
 * one mutex. Callers store a request and wake Run, which takes it, releases the lock for the job,
 * then compares the serial or generation before delivering. Run catches nothing, so jobs and
 * callbacks must not let an exception out: one leaving a thread function ends the program.
 */
#include "resources/preview_worker.h"

namespace dw {

TPreviewWorker::TPreviewWorker(TPreviewJob preview, TThumbnailJob thumbnail,
                               std::function<void(TPreviewResult)> onPreview,
                               std::function<void(TThumbnailResult)> onThumbnail)
    : FPreviewJob(std::move(preview)), FThumbnailJob(std::move(thumbnail)), FOnPreview(std::move(onPreview)),
      FOnThumbnail(std::move(onThumbnail)), FThread([this] { Run(); }) {}

TPreviewWorker::~TPreviewWorker() { Stop(); }

// The lock is released before joining because Run needs it to see FStop. A second call finds
// nothing to join. Not to be called from a callback, since a thread cannot join itself.
void TPreviewWorker::Stop() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable()) FThread.join();
}

std::uint64_t TPreviewWorker::Preview(const std::string& name) {
    std::uint64_t serial;
    {
        std::lock_guard lock(FMutex);
        FName = name;
        FPending = true;
        serial = ++FSerial;
    }
    FWake.notify_all();
    return serial;
}

bool TPreviewWorker::IsLatest(std::uint64_t serial) const {
    std::lock_guard lock(FMutex);
    return serial == FSerial;
}

void TPreviewWorker::RequestThumbnail(const std::string& name) {
    {
        std::lock_guard lock(FMutex);
        // FQueued mirrors FThumbs, so a name waits only once; one already being decoded has left
        // both and may be queued again.
        if (!FQueued.insert(name).second) return;
        FThumbs.push_back(name);
    }
    FWake.notify_all();
}

std::uint64_t TPreviewWorker::DropThumbnails() {
    std::lock_guard lock(FMutex);
    FThumbs.clear();
    FQueued.clear();
    return ++FGeneration;
}

std::uint64_t TPreviewWorker::Generation() const {
    std::lock_guard lock(FMutex);
    return FGeneration;
}

void TPreviewWorker::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        // Waiting under the lock that guards the request loses no wake-up.
        FWake.wait(lock, [this] { return FStop || FPending || !FThumbs.empty(); });
        if (FStop) return;
        if (FPending) {
            FPending = false;
            const std::string name = FName;
            const std::uint64_t serial = FSerial;
            lock.unlock();
            TPreviewResult result = FPreviewJob(name);
            result.Serial = serial;
            lock.lock();
            // The callback runs unlocked so that it may call back into this object. A newer
            // request can still slip in after this check, which is what IsLatest lets the receiver
            // find out.
            if (!FStop && serial == FSerial) {
                lock.unlock();
                FOnPreview(std::move(result));
                lock.lock();
            }
            continue;
        }
        // The newest request first: it is what the user scrolled to.
        const std::string name = FThumbs.back();
        FThumbs.pop_back();
        FQueued.erase(name);
        const std::uint64_t generation = FGeneration;
        lock.unlock();
        std::optional<TArgbImage> image = FThumbnailJob(name);
        lock.lock();
        if (!FStop && generation == FGeneration) {
            lock.unlock();
            FOnThumbnail({name, generation, std::move(image)});
            lock.lock();
        }
    }
}

} // namespace dw

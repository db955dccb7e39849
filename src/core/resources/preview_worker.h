#pragma once
// The preview thread: decodes off the GUI thread, one request at a time. Only the latest preview
// counts: requests that arrive meanwhile overwrite each other and a result overtaken by a newer
// request is dropped. Thumbnails queue behind the preview, newest first, and a dropped queue
// (another group shown) also drops the thumbnail being decoded. Results are handed to callbacks
// on the worker thread; the window posts them to its own thread.
#include "resources/preview.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

namespace dw {

struct TThumbnailResult {
    std::string Name;
    std::uint64_t Generation = 0;
    std::optional<TArgbImage> Image; // none: the name has no picture
};

class TPreviewWorker {
public:
    using TPreviewJob = std::function<TPreviewResult(const std::string& name)>;
    using TThumbnailJob = std::function<std::optional<TArgbImage>(const std::string& name)>;

    TPreviewWorker(TPreviewJob preview, TThumbnailJob thumbnail, std::function<void(TPreviewResult)> onPreview,
                   std::function<void(TThumbnailResult)> onThumbnail);
    ~TPreviewWorker();
    TPreviewWorker(const TPreviewWorker&) = delete;
    TPreviewWorker& operator=(const TPreviewWorker&) = delete;

    // Asks for a preview; answers the request's serial.
    std::uint64_t Preview(const std::string& name);
    // Whether serial is the newest preview asked for (a result that is not is stale).
    bool IsLatest(std::uint64_t serial) const;

    void RequestThumbnail(const std::string& name);
    // Forgets the queued thumbnails; answers the new generation (older results are stale).
    std::uint64_t DropThumbnails();
    std::uint64_t Generation() const;

    // Ends the thread after the job in hand; nothing more is delivered.
    void Stop();

private:
    void Run();

    TPreviewJob FPreviewJob;
    TThumbnailJob FThumbnailJob;
    std::function<void(TPreviewResult)> FOnPreview;
    std::function<void(TThumbnailResult)> FOnThumbnail;

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    bool FPending = false;
    std::string FName;
    std::uint64_t FSerial = 0;
    std::deque<std::string> FThumbs;
    std::unordered_set<std::string> FQueued;
    std::uint64_t FGeneration = 0;
    std::thread FThread; // last: starts once the rest is built
};

} // namespace dw

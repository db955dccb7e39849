#pragma once
// Autosave of the modified level into the user's state directory, never beside the level:
//   <dir>/<safe name of the level's path>/level.txt   the level's path, for recovery
//                                         /session     the session that wrote the folder
//                                         /autosave-<n>.lvt, .obt   the last three writes
//   <dir>/sessions/<id>                               present while that session runs
// A folder whose session is gone and whose marker is left behind is what a crash leaves.
#include "model/level.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dw {

class TFileSteps;

// A file name made of the level's path: its readable name and a hash of the whole path, so two
// levels of one name in different directories keep apart.
std::string AutosaveFolderName(const std::string& levelPath);

struct TAutosaveResult {
    std::string LevelPath;
    std::string File;  // the LVT written
    std::string Error; // empty when the write succeeded
    // A failure after a failure (the user has been told already), or a success after failures.
    bool FailedBefore = false;
};

// What a crashed session left for a level.
struct TRecoverable {
    std::string Folder; // ends in '/'
    std::string LevelPath;
    std::string File; // the newest autosave's LVT
};

class TAutosave {
public:
    using Writer = std::function<void(const TLevel& level, const std::string& path)>;
    using SessionAlive = std::function<bool(const std::string& session)>;
    static constexpr int Kept = 3;

    // dir: the state directory's autosave folder. session: this run's id (the process id);
    // alive tells whether another session still runs, so a second instance is not taken for a
    // crash. The writer is SaveLVT with a progress of its own unless a test gives another.
    TAutosave(const std::string& dir, std::string session, SessionAlive alive = {}, Writer writer = {});
    ~TAutosave();
    TAutosave(const TAutosave&) = delete;
    TAutosave& operator=(const TAutosave&) = delete;

    const std::string& Dir() const { return FDir; }
    // Passed to the writes, so a test can fail any file-system step.
    void SetFileSteps(TFileSteps* steps) { FSteps = steps; }
    std::string FolderOf(const std::string& levelPath) const;

    // Leaves this session's marker, so a crash can be told from a clean close.
    void BeginSession();
    // The clean close: waits for a running write, removes every folder this session wrote and its marker.
    void EndSession();

    // True when a write should start now: the level is modified, has changed since the last
    // write, and minutes have passed since it was first seen modified or last written.
    bool Due(std::int64_t nowMs, int minutes, bool modified, int editStamp);
    // Copies the level on the calling thread and writes the copy on a worker thread. False
    // (nothing started) while a write is running. A failed write leaves nothing of itself in
    // the folder and the earlier autosaves as they were.
    bool Start(const TLevel& level, const std::string& levelPath, std::int64_t nowMs = 0, int editStamp = 0);
    bool Busy() const { return FThread.joinable() && !FDone; }
    // The result of a finished write, once.
    std::optional<TAutosaveResult> Poll();
    void Wait();

    // Autosaves left by sessions that are gone and newer than their level's file, newest
    // first. Folders of those sessions that hold nothing newer are removed.
    std::vector<TRecoverable> Recoverable();
    void Discard(const TRecoverable& r);
    // This session takes the folder over: its autosaves go at the clean close like its own.
    void Adopt(const TRecoverable& r);

private:
    void Rotate(const std::string& folder) const;
    bool SessionGone(const std::string& session) const;

    std::string FDir;
    std::string FSession;
    SessionAlive FAlive;
    Writer FWriter;
    TFileSteps* FSteps = nullptr;
    bool FFailing = false;
    std::vector<std::string> FWritten; // folders of this session

    std::thread FThread;
    std::atomic<bool> FDone{false};
    std::mutex FMutex;
    std::optional<TAutosaveResult> FResult;

    std::optional<std::int64_t> FSince;
    int FStamp = -1;
};

} // namespace dw

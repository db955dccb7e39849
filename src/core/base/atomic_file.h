#pragma once
// Replacing a file so that its name holds the old content or the new, never none and never
// half: the new content goes to a temporary in the same directory, is fsynced, then renamed
// over the name, and the directory is fsynced. A temporary that is not committed is removed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// Called before each file-system step of a replacement, so that a test can fail a step (by
// throwing) or stop the process there. Passed in by the caller; null means no hook.
class TFileSteps {
public:
    virtual ~TFileSteps() = default;
    virtual void Before(const char* step, const std::string& path) = 0;
};

// Whether a TAtomicFile removes what killed writers left beside its target, or its caller did
// (for several files at once, RemoveStaleTemporaries of them all).
enum class TStaleCheck { Now, DoneByCaller };

class TAtomicFile {
public:
    // The temporary's name is chosen beside target unless one is given; a given one is the
    // caller's own, and a stale file left there by a cut run is removed before writing.
    explicit TAtomicFile(std::string target, TFileSteps* steps = nullptr, const std::string& temp = {},
                         TStaleCheck stale = TStaleCheck::Now);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    const std::string& Target() const { return FTarget; }
    // Where a writer of its own puts the new content; closed before Commit.
    const std::string& TempPath() const { return FTemp; }

    // message with the temporary's name replaced by the target's wherever it stands: errors
    // name the file the user asked for.
    std::string Retarget(const std::string& message) const;

    // Writes the whole content to the temporary; write errors raise EInOutError.
    void Write(std::string_view bytes);
    // Adds bytes to the temporary, created by the first call and kept open until Sync, and
    // starts writing each further MiB out to the disk meanwhile, so the fsync finds little left.
    void Append(std::string_view bytes);
    // fsyncs the temporary and gives it the mode of the file it replaces.
    void Sync();
    // Sync, then the rename and the directory's fsync. With a backup name, the old file is
    // first linked (or copied) to it, so that no moment passes without either.
    void Commit(const std::string& backup = {});
    // Sync and the rename alone: the caller fsyncs the directory once for several renames.
    void Rename();
    // Leaves the temporary on disk even if the commit fails (something else will finish it).
    void Keep() { FPending = false; }
    // Removes the temporary now (the destructor does it too).
    void Discard() noexcept;

private:
    void Step(const char* step, const std::string& path);
    void Create();
    void CloseTemp();

    std::string FTarget, FTemp;
    TFileSteps* FSteps;
    bool FOwnTemp;
    int FFd = -1;
    std::uint64_t FWritten = 0, FWrittenOut = 0; // bytes appended; of those, sent to the disk
    bool FSynced = false;
    bool FPending = true;
};

// A name beside path not taken now (path + "new" + a hex number + its extension); the number
// holds the writer's pid above its low TempCounterBits bits.
std::string TempPathBeside(const std::string& path);
inline constexpr int TempCounterBits = 16;
// The pid in name when it is one of TempPathBeside(target)'s names, else 0.
long TempWriterPid(const std::string& target, const std::string& name);
// Removes the temporaries beside path that writers killed before their rename left: only those
// whose process is gone. Every write of path and every lock on it does this first.
void RemoveStaleTemporaries(const std::string& path);
// The same among names, dir's sorted names listed once (SortedNamesIn) for many files in it.
void RemoveStaleTemporariesAmong(const std::string& path, const std::vector<std::string>& names);
// The names in dir, sorted; empty when it cannot be read.
std::vector<std::string> SortedNamesIn(const std::string& dir);
// The same for several files, reading each of their directories once.
void RemoveStaleTemporaries(const std::vector<std::string>& paths);
// fsyncs the directory that holds path, so a rename in it survives a crash.
void SyncDirectoryOf(const std::string& path);
// Makes backup a copy of path's current content without a window: a hard link where the
// file system allows one, else a fsynced copy renamed into place. A missing path does nothing.
void LinkOrCopyBackup(const std::string& path, const std::string& backup, TFileSteps* steps = nullptr);

} // namespace dw

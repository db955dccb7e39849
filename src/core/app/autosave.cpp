/*
 * Writes copies of a modified level on a worker thread and finds what a crashed run left behind.
 * The caller asks Due, then calls Start, which copies the level and hands it to the thread; Poll
 * later gives the outcome. The worker stores FResult under FMutex and then sets FDone, while
 * FWritten, FSince and FStamp are used on the calling side alone. Recoverable offers a folder only
 * if its session's marker is still there, so BeginSession has to come before the writes and
 * EndSession after them.
 */
#include "app/autosave.h"

#include "base/atomic_file.h"
#include "base/paths.h"
#include "base/progress.h"
#include "levelio/lvt.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace dw {

namespace fs = std::filesystem;

namespace {

constexpr const char* LevelFile = "level.txt";
constexpr const char* SessionFile = "session";
constexpr const char* SessionsDir = "sessions";
constexpr const char* Prefix = "autosave-";

// A missing file reads as an empty string. Trailing line ends are dropped, so the text compares
// equal to what WriteSmall was given.
std::string ReadSmall(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s(std::istreambuf_iterator<char>(in), {});
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Replaced whole, and only when it differs: on a full disk the folder keeps naming its level.
void WriteSmall(const fs::path& p, const std::string& text, TFileSteps* steps = nullptr) {
    std::error_code ec;
    // The existence test matters for an empty text, which a missing file would otherwise seem to
    // hold already.
    if (fs::exists(p, ec) && ReadSmall(p) == text) return;
    TAtomicFile out(p.string(), steps);
    out.Write(text + '\n');
    out.Commit();
}

// The numbers of the autosaves in a folder, oldest first.
std::vector<long> Numbers(const fs::path& folder) {
    std::vector<long> n;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(Prefix, 0) != 0 || ExtractFileExt(name) != ".lvt") continue;
        // 13 is the 9 characters of the prefix plus the 4 of ".lvt": "autosave-000012.lvt" has 19,
        // which leaves the 6 digits "000012".
        const std::string digits = name.substr(std::char_traits<char>::length(Prefix), name.size() - 13);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        n.push_back(std::stol(digits));
    }
    // Sorted as numbers, not as names, so the order holds when a number outgrows its six padded
    // digits. Callers take back() as the newest.
    std::sort(n.begin(), n.end());
    return n;
}

fs::path AutosaveFile(const fs::path& folder, long n, const char* ext) {
    std::string digits = std::to_string(n);
    // 7 becomes "000007"; a number of six digits or more is left as it is.
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return folder / (Prefix + digits + ext);
}

// What a failed write of number n may have left: its pair, the journal and the temporaries.
void RemoveWrite(const fs::path& folder, long n) {
    // The stem ends in a dot, so removing number 123456 does not touch the files of 1234567.
    const std::string stem = AutosaveFile(folder, n, ".").filename().string();
    std::error_code ec;
    std::vector<fs::path> left;
    // The paths are collected first, so that nothing is removed while the directory is being
    // iterated.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(stem, 0) == 0) left.push_back(e.path());
    for (const fs::path& p : left) fs::remove(p, ec);
}

bool ProcessRuns(const std::string& session) {
    // An id that is not all digits counts as not running, and std::stol below gets only digits.
    if (session.empty() || !std::all_of(session.begin(), session.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long pid = std::stol(session);
    // Signal 0 sends nothing and only tests that the process exists. EPERM means it exists but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

// Characters outside the plain set become '_', so "/a/my map.lvt" gives "my_map.lvt-" and 16 hex
// digits. The hash covers the unchanged path, which keeps apart paths whose readable parts turn
// out alike. Changing either part would make a level's existing folder unfindable under its path.
std::string AutosaveFolderName(const std::string& levelPath) {
    std::string name;
    for (char c : ExtractFileName(levelPath)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        name += plain ? c : '_';
    }
    // A name such as ".lvt" becomes "level.lvt", so the folder is not a hidden one.
    if (name.empty() || name.front() == '.') name.insert(0, "level");
    std::uint64_t h = 14695981039346656037ull; // FNV-1a: the same name on every run and build
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash.
    for (unsigned char c : levelPath) h = (h ^ c) * 1099511628211ull;
    static const char hex[] = "0123456789abcdef";
    std::string tail;
    // Highest four bits first, with leading zeros kept, so the tail always has 16 digits.
    for (int i = 15; i >= 0; --i) tail += hex[(h >> (4 * i)) & 15];
    return name + "-" + tail;
}

TAutosave::TAutosave(const std::string& dir, std::string session, SessionAlive alive, Writer writer)
    : FDir(WithTrailingSlash(dir)), FSession(std::move(session)), FAlive(std::move(alive)), FWriter(std::move(writer)) {
    if (!FAlive) FAlive = ProcessRuns;
    if (!FWriter)
        FWriter = [this](const TLevel& level, const std::string& path) {
            TProgress progress; // the GUI's progress is not to be touched from here
            SaveLVT(progress, level, path, FSteps);
        };
}

// A thread still joinable at destruction would end the program, and the worker uses this object's
// members. The marker stays: without EndSession the session looks like a crashed one.
TAutosave::~TAutosave() { Wait(); }

std::string TAutosave::FolderOf(const std::string& levelPath) const {
    return FDir + AutosaveFolderName(levelPath) + "/";
}

void TAutosave::BeginSession() {
    fs::create_directories(fs::path(FDir) / SessionsDir);
    WriteSmall(fs::path(FDir) / SessionsDir / FSession, FSession);
}

void TAutosave::EndSession() {
    // The worker must have finished before its folder is removed, or it could create files there
    // again.
    Wait();
    Poll();
    std::error_code ec;
    for (const auto& f : FWritten) fs::remove_all(f, ec);
    FWritten.clear();
    // The marker goes last: if the program stops halfway, the folders still left can be recovered.
    fs::remove(fs::path(FDir) / SessionsDir / FSession, ec);
}

// The clock starts at the first call that sees the level modified, and that call returns false.
// With minutes at 5 and a first sight at 1000 ms, a write is due from 301000 ms on. An unmodified
// level or minutes of 0 or less resets the clock.
bool TAutosave::Due(std::int64_t nowMs, int minutes, bool modified, int editStamp) {
    if (minutes <= 0 || !modified) {
        FSince.reset();
        return false;
    }
    // FStamp is the content of the last started write, so unchanged content is not written again.
    if (editStamp == FStamp) return false;
    if (!FSince) {
        FSince = nowMs;
        return false;
    }
    return !Busy() && nowMs - *FSince >= std::int64_t(minutes) * 60000;
}

bool TAutosave::Start(const TLevel& level, const std::string& levelPath, std::int64_t nowMs, int editStamp) {
    if (Busy()) return false;
    // The previous worker is finished but may not have been joined by Poll, and assigning to a
    // joinable thread ends the program.
    if (FThread.joinable()) FThread.join();
    // The worker gets its own copy, so the caller may go on editing while it is written.
    std::shared_ptr<const TLevel> copy = CopyLevel(level);
    const std::string folder = FolderOf(levelPath);
    if (std::find(FWritten.begin(), FWritten.end(), folder) == FWritten.end()) FWritten.push_back(folder);
    FSince = nowMs;
    FStamp = editStamp;
    FDone = false;
    FThread = std::thread([this, copy, folder, levelPath] {
        TAutosaveResult r{levelPath, {}, {}};
        // Stays 0 until a number is chosen, so the handler below knows whether there can be files
        // to remove.
        long number = 0;
        try {
            fs::create_directories(folder);
            WriteSmall(fs::path(folder) / LevelFile, levelPath, FSteps);
            WriteSmall(fs::path(folder) / SessionFile, FSession, FSteps);
            const auto n = Numbers(folder);
            // One past the highest number, so a new write does not overwrite an earlier autosave.
            number = n.empty() ? 1 : n.back() + 1;
            r.File = AutosaveFile(folder, number, ".lvt").string();
            FWriter(*copy, r.File);
            // Old autosaves go only after the new one is written; a failed write skips this and
            // leaves them.
            Rotate(folder);
        } catch (const std::exception& e) {
            r.Error = e.what();
            if (number > 0) RemoveWrite(folder, number);
        }
        // FDone is set after the result is stored, so a Poll that sees it finds the result in
        // place.
        std::lock_guard lock(FMutex);
        FResult = std::move(r);
        FDone = true;
    });
    return true;
}

// FailedBefore tells how the previous polled write ended: a run of failure, failure, success,
// success gives false, true, true, false. The result is moved out, so a second call returns
// nothing.
std::optional<TAutosaveResult> TAutosave::Poll() {
    if (!FDone) return std::nullopt;
    if (FThread.joinable()) FThread.join();
    std::lock_guard lock(FMutex);
    if (FResult) {
        FResult->FailedBefore = FFailing;
        FFailing = !FResult->Error.empty();
    }
    return std::exchange(FResult, std::nullopt);
}

// Only joins; the result stays for Poll.
void TAutosave::Wait() {
    if (FThread.joinable()) FThread.join();
}

void TAutosave::Rotate(const std::string& folder) const {
    auto n = Numbers(folder);
    std::error_code ec;
    // With numbers 4 to 8 and Kept at 3, i reaches 0 and 1, so 4 and 5 are removed. Adding Kept
    // instead of subtracting it avoids unsigned wrap-around when fewer exist.
    for (std::size_t i = 0; i + Kept < n.size(); ++i) {
        fs::remove(AutosaveFile(folder, n[i], ".lvt"), ec);
        fs::remove(AutosaveFile(folder, n[i], ".obt"), ec);
    }
}

bool TAutosave::SessionGone(const std::string& session) const {
    if (session == FSession) return false;
    std::error_code ec;
    // No marker: that session closed cleanly, and what it left is not a crash's.
    if (!fs::exists(fs::path(FDir) / SessionsDir / session, ec)) return false;
    return !FAlive(session);
}

std::vector<TRecoverable> TAutosave::Recoverable() {
    std::vector<std::pair<fs::file_time_type, TRecoverable>> found;
    std::vector<std::string> kept;
    std::error_code ec;
    // Also skipped is the markers' own directory, which is no level's folder.
    std::vector<fs::path> folders; // listed first: some are removed on the way
    for (const auto& e : fs::directory_iterator(FDir, ec))
        if (e.is_directory(ec) && e.path().filename() != SessionsDir) folders.push_back(e.path());
    for (const fs::path& folder : folders) {
        const std::string session = ReadSmall(folder / SessionFile);
        if (!SessionGone(session)) continue;
        const auto n = Numbers(folder);
        TRecoverable r{folder.string() + "/", ReadSmall(folder / LevelFile), {}};
        if (!n.empty()) r.File = AutosaveFile(folder, n.back(), ".lvt").string();
        const auto saved = r.File.empty() ? fs::file_time_type{} : fs::last_write_time(r.File, ec);
        // Older than the level: the user saved after it, so there is nothing to recover.
        std::error_code levelEc;
        const auto levelTime = fs::last_write_time(r.LevelPath, levelEc);
        // Equal times count as saved by the user. A level whose time cannot be read, such as one
        // never saved, keeps its autosave.
        if (r.File.empty() || r.LevelPath.empty() || (!levelEc && levelTime >= saved)) {
            fs::remove_all(folder, ec);
            continue;
        }
        // The marker of a session with something to offer must survive, or SessionGone would be
        // false at the next start and the folder would not be offered again.
        kept.push_back(session);
        found.emplace_back(saved, std::move(r));
    }
    // Markers of crashed sessions with nothing left to offer.
    for (const auto& e : fs::directory_iterator(fs::path(FDir) / SessionsDir, ec)) {
        const std::string s = e.path().filename().string();
        if (SessionGone(s) && std::find(kept.begin(), kept.end(), s) == kept.end()) fs::remove(e.path(), ec);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TRecoverable> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

void TAutosave::Discard(const TRecoverable& r) {
    std::error_code ec;
    fs::remove_all(r.Folder, ec);
}

void TAutosave::Adopt(const TRecoverable& r) {
    // With this session's id in the folder, a crash of this run makes it recoverable again. The
    // old session's marker is left for a later Recoverable to clear.
    WriteSmall(fs::path(r.Folder) / SessionFile, FSession);
    if (std::find(FWritten.begin(), FWritten.end(), r.Folder) == FWritten.end()) FWritten.push_back(r.Folder);
}

} // namespace dw

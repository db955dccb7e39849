/*
 * Sorts paths into container kinds by extension, lists a directory through wildcard masks, and
 * copies files with one chunked loop. CopyWholeFile and CopyFileReplacing both hand their open
 * files to CopyFileData, which raises on a short read or write. The first writes straight to its
 * destination, the second to a temporary that takes the target's name only at the end.
 */
#include "containers/disk_files.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "containers/paths.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace dw {

namespace {

// The platform's pattern matching: '*' and '?' with backtracking, any letter case.
bool GlobMatch(const std::string& pat, const std::string& name) {
    if (pat == "*.*" || pat == "*") return true;
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || pat[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pat.size() && pat[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // Let the last star take one more character and try again. With *AB against AAB the
            // star first takes nothing, A matches, B fails on the second A; the star then takes
            // one A and AB matches the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

std::string DirOf(const std::string& dir) { return dir.empty() ? std::string(".") : dir; }

} // namespace

TContainerKind ContainerKindOfName(const std::string& path) {
    std::string ext = UpperCase(PathExt(path));
    if (ext == ".WAD") return TContainerKind::WAD;
    if (ext == ".GOB") return TContainerKind::GOB;
    if (ext == ".LAB") return TContainerKind::LAB;
    if (ext == ".LFD") return TContainerKind::LFD;
    return TContainerKind::NotContainer;
}

TContainerKind ContainerKind(const std::string& path) {
    if (!FileExists(path)) return TContainerKind::Missing;
    return ContainerKindOfName(path);
}

bool IsContainerFile(const std::string& path) { return ContainerKind(path) != TContainerKind::NotContainer; }

void ListDiskFiles(const std::string& dir, const std::string& maskText, std::vector<std::string>& list) {
    list.clear();
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(DirOf(dir), ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, because ec ends the loop: an entry that cannot be examined is
        // skipped and the listing goes on.
        std::error_code e2;
        if (it->is_regular_file(e2)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::size_t start = 0;
    while (start <= maskText.size()) {
        std::size_t semi = maskText.find(';', start);
        std::size_t end = semi == std::string::npos ? maskText.size() : semi;
        std::string mask = UpperCase(maskText.substr(start, end - start));
        // Empty masks, as between two semicolons or after the last, add nothing. A name that fits
        // two masks is listed once for each: A.LAB appears twice for *.LAB;A.*.
        if (!mask.empty())
            for (const std::string& n : names)
                if (GlobMatch(mask, UpperCase(n))) list.push_back(n);
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
}

std::int32_t CopyFileData(TFile& source, TFile& dest, std::int32_t count) {
    constexpr std::int32_t Chunk = 32768;
    static thread_local char buf[Chunk];
    std::int32_t written = 0;
    auto step = [&](std::int32_t n) {
        std::int32_t got = source.Fread(buf, n);
        if (got != n) throw EInOutError(source.GetFullName() + ": unexpected end of file");
        written = dest.Fwrite(buf, n);
        if (written != n) throw EInOutError(dest.GetFullName() + ": write error (disk full?)");
    };
    if (count < 0) count = 0;
    // Strictly greater, so the last step below carries 1 to 32768 bytes unless count is zero. A
    // count of 70000 goes as 32768, 32768 and 4464, and 4464 is returned.
    while (count > Chunk) {
        step(Chunk);
        count -= Chunk;
    }
    step(count);
    return written;
}

bool CopyWholeFile(const TFileOpener& files, const std::string& sourcePath, const std::string& destPath) {
    auto src = files.OpenFileRead(sourcePath);
    auto dst = CreateDiskFile(destPath);
    CopyFileData(*src, *dst, src->Fsize());
    dst->Close();
    return true;
}

void CopyFileReplacing(TFile& source, const std::string& target) {
    TAtomicFile out(target);
    try {
        auto dst = CreateDiskFile(out.TempPath());
        CopyFileData(source, *dst, source.Fsize() - source.Fpos());
        dst->Close();
    } catch (const EInOutError& e) {
        // dst was opened under the temporary's path, so its errors are reworded to name the target
        // the caller knows.
        throw EInOutError(out.Retarget(e.what()));
    }
    // An exception above skips this step, so an incomplete copy does not take the target's name.
    out.Commit();
}

std::string CopyFailedText(const std::string& from, const std::string& to, const char* reason) {
    std::string text = "Could not copy ";
    text += from;
    text += " to ";
    text += to;
    text += ": ";
    text += reason;
    return text;
}

std::string BackupName(const std::string& path) {
    std::string ext = PathExt(path);
    std::string backupExt;
    if (ext.empty()) {
        backupExt = "~";
    } else {
        // The tilde goes after the dot and the result is cut to four characters: .LAB becomes
        // .~LAB, then .~LA, while .C becomes .~C and needs no cut.
        backupExt = ext.substr(0, 1) + "~" + ext.substr(1);
        if (backupExt.size() > 4) backupExt.resize(4);
    }
    return PathChangeExt(path, backupExt);
}

std::string BackupContainer(const std::string& path) {
    std::string backup = BackupName(path);
    LinkOrCopyBackup(path, backup);
    return backup;
}

} // namespace dw

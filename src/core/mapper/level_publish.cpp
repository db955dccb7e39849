/*
 * Packs a project's files into one LAB container and puts the mission files beside it.
 * PublishProject selects the files by extension, writes the container under a lock and then copies
 * the mission files, counting failures without giving up. CheckMission and MissionWarnings are a
 * separate path that looks for the files a mission needs and turns gaps into messages. All
 * listings go through Listed, so their order does not depend on the disk.
 */
#include "mapper/level_publish.h"

#include "base/app_context.h"
#include "base/file_lock.h"
#include "base/text_case.h"
#include "base/text_file.h"
#include "base/values.h"
#include "containers/disk_files.h"
#include "containers/rebuild.h"
#include "resources/itm_file.h"

#include <algorithm>
#include <array>

namespace dw {

namespace {

// What the game reads from a level's LAB.
constexpr std::array<const char*, 17> PublishedExtensions = {".LVT", ".OBT", ".LBB", ".OBB", ".INF", ".CHK",
                                                             ".MSC", ".WAV", ".PCX", ".NWX", ".ITM", ".ATX",
                                                             ".MSG", ".LST", ".PHY", ".LAF", ".TXT"};

// The table is in upper case, so the extension is raised first: "level.lvt" is looked up as
// ".LVT".
bool IsPublished(const std::string& name) {
    const std::string ext = UpperCase(ExtractFileExt(name));
    return std::find(PublishedExtensions.begin(), PublishedExtensions.end(), ext) != PublishedExtensions.end();
}

// File names are appended straight to the result, so it has to end in a slash even for an empty
// directory.
std::string DirOrCurrent(const std::string& dir) { return dir.empty() ? std::string("./") : WithTrailingSlash(dir); }

// The disk's order means nothing to a user: names sort as a directory listing of the game's
// systems showed them, without regard to case (names equal but for case keep a fixed order).
std::vector<std::string> Listed(const std::string& dir, const std::string& masks) {
    std::vector<std::string> names;
    ListDiskFiles(DirOrCurrent(dir), masks, names);
    // The plain sort brings exact duplicates together, which unique needs. It also fixes the order
    // that the stable sort keeps for names equal but for case: "A.txt" stays before "a.txt".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return LessText(a, b); });
    return names;
}

std::string FirstOf(const std::string& dir, const std::string& mask) {
    std::vector<std::string> names = Listed(dir, mask);
    return names.empty() ? std::string() : DirOrCurrent(dir) + names.front();
}

} // namespace

std::vector<std::string> PublishedFiles(const std::string& projectDir) {
    std::vector<std::string> names = Listed(projectDir, "*.*");
    std::erase_if(names, [](const std::string& n) { return !IsPublished(n); });
    return names;
}

// Text files match here and in PublishedExtensions, so they go into the container and are also
// copied beside it.
std::vector<std::string> MissionFiles(const std::string& projectDir) {
    return Listed(projectDir, "*.rcs;*.rcm;*.rca;*.txt");
}

// A field left empty means that the file was not found. The last one is reached in two steps: the
// level's .itm names a file, which is then looked up in the project directory without regard to
// case.
TMissionCheck CheckMission(const TFileOpener& files, const std::string& projectDir, const std::string& levelBase) {
    const std::string dir = DirOrCurrent(projectDir);
    TMissionCheck c;
    c.Rcs = FirstOf(dir, "*.rcs");
    c.Rca = FirstOf(dir, "*.rca");
    c.Rcm = FirstOf(dir, "*.rcm");
    if (auto itm = FindFileIgnoreCase(dir, levelBase + ".itm")) {
        c.Itm = *itm;
        const std::string chk = ItmCheckName(files, c.Itm);
        if (!chk.empty())
            if (auto found = FindFileIgnoreCase(dir, chk)) c.Chk = *found;
    }
    return c;
}

std::vector<std::string> MissionWarnings(const TMissionCheck& check) {
    std::vector<std::string> w;
    if (check.NoMission()) w.emplace_back(NoMissionText);
    if (check.NoSecurity()) w.emplace_back(NoSecurityText);
    return w;
}

TPublishResult PublishProject(const TAppContext& ctx, const std::string& projectDir, const std::string& labPath,
                              TFileSteps* steps) {
    const std::string dir = DirOrCurrent(projectDir);
    TPublishResult r;
    r.Entries = PublishedFiles(dir);
    std::vector<std::string> paths;
    paths.reserve(r.Entries.size());
    for (const std::string& name : r.Entries) paths.push_back(dir + name);
    {
        // The lock covers the writing of the container only and is released before the copies
        // start. If the writing throws, nothing is copied.
        TFileLock lock(labPath);
        ctx.Progress.SetProgressTitle("Publishing...");
        CreateContainerFromFiles(ctx, labPath, paths, steps);
    }

    const std::string labDir = ExtractFilePath(labPath);
    // With the container inside the project directory the mission files are already in place, and
    // copying would put each onto itself.
    if (SameDirectory(labDir, dir)) return r;
    for (const std::string& name : MissionFiles(dir)) {
        const std::string from = dir + name;
        const std::string to = labDir + name;
        // A failed copy is logged and counted, and the loop goes on. Copied therefore lists only
        // the files that arrived, and the caller learns of the others from FailedCopies.
        try {
            auto src = ctx.Files.OpenFileRead(from);
            CopyFileReplacing(*src, to);
            r.Copied.push_back(name);
        } catch (const std::exception& e) {
            ++r.FailedCopies;
            ctx.Log.LogMessage(MsgError, CopyFailedText(from, to, e.what()));
        }
    }
    return r;
}

} // namespace dw

/*
 * Builds containers by writing a complete new file beside the target and renaming it in. Creation,
 * adding and deleting each turn their input into a list of sources, which Build passes through a
 * creator in order; adding and deleting share Rebuild and differ in the plan they hand it. The old
 * container is still being read while the new one is written, so the commit comes after the last
 * copy. Each path ends by opening the finished container afresh.
 */
#include "containers/rebuild.h"

#include "base/app_context.h"
#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/progress.h"
#include "containers/cache.h"
#include "containers/creator.h"
#include "containers/paths.h"

#include <filesystem>
#include <functional>
#include <typeinfo>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dw {

namespace {

// One entry to write: its name for PrepareHeader and how to open its content.
struct TSource {
    std::string Name;
    // Called when the entry's turn comes, so a long list does not hold all its files open at once.
    std::function<std::unique_ptr<TFile>()> Open;
};

// The creator matches files to names by position alone, so names and contents must come from the
// same list in the same order. Finish follows the last file, when the records are complete.
void WriteAll(TProgress& progress, TContainerCreator& creator, const std::vector<TSource>& sources) {
    std::vector<std::string> names;
    names.reserve(sources.size());
    for (const TSource& s : sources) names.push_back(s.Name);
    creator.PrepareHeader(names);
    progress.ResetProgress(static_cast<int>(sources.size()));
    for (const TSource& s : sources) {
        progress.AdvanceProgress(1);
        auto f = s.Open();
        // The whole content is wanted, wherever the opener left the position.
        f->Fseek(0);
        creator.AddFile(*f);
    }
    creator.Finish();
}

// Runs body; an error names the container, not the temporary the user never asked for.
template <class F>
auto NamingTarget(const TAtomicFile& out, F&& body) {
    try {
        return body();
    } catch (const EInOutError& e) {
        throw EInOutError(out.Retarget(e.what()));
    } catch (const EDwError& e) {
        // A derived error goes on unchanged: rebuilding it as a plain EDwError would lose its
        // type, and with it the handlers that catch that type.
        if (typeid(e) != typeid(EDwError)) throw;
        throw EDwError(out.Retarget(e.what()));
    }
}

// Writes the sources through the creator; the caller's TAtomicFile removes a failed file.
void Build(TProgress& progress, std::unique_ptr<TContainerCreator> creator, const std::vector<TSource>& sources,
           const TAtomicFile& out) {
    try {
        NamingTarget(out, [&] { WriteAll(progress, *creator, sources); });
    } catch (...) {
        // The creator goes before the error reaches the caller, so it no longer works on the
        // temporary file when the TAtomicFile there removes it.
        creator.reset();
        progress.HideProgress();
        throw;
    }
    progress.HideProgress();
}

// Borrows both dir and the entry's info, so the container and its listing must stay as they are
// until the source has been read.
TSource FromContainer(TContainerFile& dir, const TKeptEntry& e) {
    return {e.Name, [&dir, info = e.Info] { return dir.OpenFilebyFI(info); }};
}

// The path is copied but the opener is borrowed. The whole path serves as the name, since the
// creators cut it down themselves.
TSource FromPath(const TFileOpener& files, const std::string& path) {
    return {path, [&files, path] { return files.OpenFileRead(path); }};
}

// The plan receives the creator because the naming rules of the format decide which entries clash
// or are left out. It runs before anything is written to the new container, and an error in it
// leaves the old one in place.
std::unique_ptr<TContainerFile> Rebuild(TProgress& progress, TContainerFile& dir, TFileSteps* steps,
                                        const std::function<std::vector<TSource>(TContainerCreator&)>& plan) {
    const std::string path = dir.GetFullName();
    TAtomicFile out(path, steps, RebuildTempPath(path));
    auto creator = NamingTarget(out, [&] { return dir.GetContainerCreator(out.TempPath()); });
    std::vector<TSource> sources;
    try {
        sources = NamingTarget(out, [&] { return plan(*creator); });
    } catch (...) {
        creator.reset();
        throw;
    }
    Build(progress, std::move(creator), sources, out);
    // Reached only when every entry was written; an earlier error leaves this function without
    // touching the container at path.
    out.Commit(BackupName(path));
    return OpenContainer(path);
}

} // namespace

std::string RebuildTempPath(const std::string& containerPath) { return TempPathBeside(containerPath); }

std::unique_ptr<TContainerFile> CreateContainerFromFiles(const TAppContext& ctx, const std::string& path,
                                                         const std::vector<std::string>& files, TFileSteps* steps) {
    // Written beside and renamed in: an old container of that name stays whole until then.
    const TContainerKind kind = ContainerKindOfName(path);
    // Refused before a temporary file is set up.
    RequireWritableKind(kind, path);
    TAtomicFile out(path, steps, RebuildTempPath(path));
    auto creator = NamingTarget(out, [&] { return CreateContainerCreator(kind, out.TempPath()); });
    std::vector<TSource> sources;
    for (const std::string& f : files)
        if (!creator->IsDirectoryEntry(f)) sources.push_back(FromPath(ctx.Files, f));
    Build(ctx.Progress, std::move(creator), sources, out);
    out.Commit();
    return OpenContainer(path);
}

// Kept entries retain their order and the added files follow, so a replaced entry moves to the
// end.
std::unique_ptr<TContainerFile> RebuildContainerAdding(const TAppContext& ctx, TContainerFile& dir,
                                                       const std::vector<std::string>& paths, TFileSteps* steps) {
    return Rebuild(ctx.Progress, dir, steps, [&](TContainerCreator& creator) {
        std::vector<TKeptEntry> kept;
        for (const TFileEntry& e : dir.ListFiles())
            if (!creator.IsDirectoryEntry(e.Name)) kept.push_back({e.Name, e.Info.get()});
        std::vector<std::string> added;
        for (const std::string& p : paths) {
            if (creator.IsDirectoryEntry(p)) continue;
            // Compared as stored: in a GOB or LFD two names can become the same entry.
            std::string stored = creator.ValidateName(PathName(p));
            // In a GOB, adding "longname2.txt" replaces "longname.txt", because both are stored as
            // "longname.txt". The erase invalidates the iterator, so the loop must stop there.
            for (auto it = kept.begin(); it != kept.end(); ++it)
                if (SameText(creator.ValidateName(PathName(it->Name)), stored)) {
                    kept.erase(it);
                    break;
                }
            added.push_back(p);
        }
        std::vector<TSource> sources;
        for (const TKeptEntry& e : kept) sources.push_back(FromContainer(dir, e));
        for (const std::string& p : added) sources.push_back(FromPath(ctx.Files, p));
        return sources;
    });
}

// The infos in kept must come from dir's own listing, as those of EntriesWithout do, because the
// content is opened through dir.
std::unique_ptr<TContainerFile> RebuildContainerDeleting(TProgress& progress, TContainerFile& dir,
                                                         const std::vector<TKeptEntry>& kept, TFileSteps* steps) {
    return Rebuild(progress, dir, steps, [&](TContainerCreator& creator) {
        std::vector<TSource> sources;
        for (const TKeptEntry& e : kept)
            if (!creator.IsDirectoryEntry(e.Name)) sources.push_back(FromContainer(dir, e));
        return sources;
    });
}

// All names are checked before the list is built, so one unknown name fails the whole request.
// Every entry matching a name is dropped, duplicates included, and the rest keep their order. The
// info pointers remain owned by dir's listing.
std::vector<TKeptEntry> EntriesWithout(TContainerFile& dir, const std::vector<std::string>& names) {
    const TFileList& files = dir.ListFiles();
    for (const std::string& n : names)
        if (files.IndexOf(n) < 0) throw EDwError("File not found: " + n);
    std::vector<TKeptEntry> kept;
    for (const TFileEntry& e : files) {
        bool drop = false;
        for (const std::string& n : names) drop = drop || SameText(e.Name, n);
        if (!drop) kept.push_back({e.Name, e.Info.get()});
    }
    return kept;
}

} // namespace dw

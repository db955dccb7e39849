/*
 * Checks adding to, deleting from and creating containers. The tests write small containers,
 * rebuild them and compare the result as name=content strings in directory order. A rebuild
 * returns an object for the new file, and the object passed in no longer serves records. The new
 * container is written to a temporary file beside the old one and takes its name at the end, so
 * tests also compare the folder's file names to show that nothing is left over. The last test
 * stops each operation at every file step in turn.
 */
#include "base/errors.h"
#include "base/progress.h"
#include "containers/cache.h"
#include "containers/paths.h"
#include "containers/rebuild.h"

#include "container_bytes.h"
#include "support/file_steps.h"
#include "support/read_all.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace dw;
using dw::test::ReadAll;

namespace {

// name=content per entry, in directory order.
std::vector<std::string> Contents(TContainerFile& c) {
    std::vector<std::string> r;
    // Opened by the entry's own info and not by its name, so two entries with the same name each
    // give their own content.
    for (const TFileEntry& e : c.ListFiles()) r.push_back(e.Name + "=" + ReadAll(*c.OpenFilebyFI(e.Info.get())));
    return r;
}

} // namespace

TEST(RebuildAdding, SameNameInAnyCaseIsReplacedAtTheEndAndTheOldFileIsKept) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string lab = dir.Write("x.lab", test::MakeLAB({{"A.PCX", "old a"}, {"b.pcx", "b"}}));
    std::string add = dir.Write("a.pcx", "new a");
    std::string more = dir.Write("c.itm", "c");
    auto old = OpenContainer(lab);
    // a.pcx matches A.PCX, so the old entry is dropped from the front and the new one goes behind
    // the entries that stay, followed by c.itm.
    auto c = RebuildContainerAdding(ctx, *old, {add, more});
    EXPECT_EQ(Contents(*c), (std::vector<std::string>{"b.pcx=b", "a.pcx=new a", "c.itm=c"}));
    // Only the container, its backup and the added files remain: no temporary file is left.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.pcx", "c.itm", "x.lab", "x.~la"}));
    // A container's kind is told from its extension, so the backup needs a .lab name before it can
    // be opened.
    std::filesystem::copy_file(dir.Path("x.~la"), dir.Path("backup.lab"));
    EXPECT_EQ(Contents(*OpenContainer(dir.Path("backup.lab"))), (std::vector<std::string>{"A.PCX=old a", "b.pcx=b"}));
    // The object taken before the rebuild no longer serves records.
    EXPECT_THROW(old->OpenFilebyFI(old->GetFileInfo("b.pcx")), EDwError);
}

TEST(RebuildAdding, NamesCollideAsTheyWouldBeStored) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string lfd = dir.Path("m.lfd");
    // An LFD stores this file as menu.ANIM. MENU.ANM turns into the same stored name, so adding it
    // must replace the entry, although the two file names differ.
    CreateContainerFromFiles(ctx, lfd, {dir.Write("Menu.anm", "one")});
    std::string again = dir.Dir() + "sub/";
    std::filesystem::create_directory(again);
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // rebuild reads it.
    std::ofstream(again + "MENU.ANM") << "two";
    auto c = RebuildContainerAdding(ctx, *OpenContainer(lfd), {again + "MENU.ANM"});
    std::vector<std::string> all = Contents(*c);
    ASSERT_EQ(all.size(), 2u);
    // Only the 14 characters up to "=" are compared, because the directory's content is binary.
    EXPECT_EQ(all[0].substr(0, 14), "resource.RMAP=");
    EXPECT_EQ(all[1], "menu.ANIM=two");
}

TEST(RebuildAdding, TwoEntriesOfOneNameKeepTheirOwnContents) {
    test::TestContext ctx;
    test::TempDir dir;
    // The rebuild has to copy each record by its entry. Looking records up by name would find the
    // same one for both and lose one of the two contents.
    std::string gob = dir.Write("d.gob", test::MakeGOB({{"SAME.TXT", "first"}, {"SAME.TXT", "second"}}));
    auto c = RebuildContainerAdding(ctx, *OpenContainer(gob), {dir.Write("other.txt", "o")});
    EXPECT_EQ(Contents(*c), (std::vector<std::string>{"SAME.TXT=first", "SAME.TXT=second", "other.txt=o"}));
}

TEST(RebuildLFD, AddAndDeleteLeaveExactlyOneDirectory) {
    test::TestContext ctx;
    ctx.Files.SetEntryOpener(&OpenContainerEntry); // the listing below names entries by container path
    test::TempDir dir;
    std::string lfd = dir.Path("r.lfd");
    CreateContainerFromFiles(ctx, lfd, {dir.Write("a.anm", "AAAA"), dir.Write("b.txt", "BB"), dir.Write("c.fon", "C")});
    auto c = RebuildContainerAdding(ctx, *OpenContainer(lfd), {dir.Write("d.voc", "DDD")});
    // Deletion goes by stored names in any letter case: b.txt was stored as b.TEXT.
    c = RebuildContainerDeleting(ctx.Progress, *c, EntriesWithout(*c, {"B.TEXT"}));
    std::vector<std::string> names;
    for (const TFileEntry& e : c->ListFiles()) names.push_back(e.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"resource.RMAP", "a.ANIM", "c.FONT", "d.VOIC"}));
    // The directory holds 16 bytes for each resource after it and does not list itself: a.ANIM,
    // c.FONT and d.VOIC make 48.
    EXPECT_EQ(c->ListFiles().Info(0)->Size, 16 * 3);
    std::vector<std::string> all = Contents(*c);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()),
              (std::vector<std::string>{"a.ANIM=AAAA", "c.FONT=C", "d.VOIC=DDD"}));
    // The directory lists exactly the resources that follow it.
    std::string bytes = test::TempDir::Read(lfd);
    // The first directory record follows the file's opening 16 bytes: four characters of type, the
    // name padded with zeros to eight, and the length as four bytes, low byte first, here 4 for
    // "AAAA". The explicit lengths keep the zero bytes in the strings.
    EXPECT_EQ(bytes.substr(16, 16), std::string("ANIM") + "a" + std::string(7, '\0') + std::string("\4\0\0\0", 4));
    // A new LFD made from a listing that holds the directory does not copy it either.
    CreateContainerFromFiles(ctx, dir.Path("copy.lfd"), {lfd + ">resource.RMAP", lfd + ">a.ANIM"});
    auto copy = OpenContainer(dir.Path("copy.lfd"));
    // The new directory and a.ANIM. Had the listed resource.RMAP been copied as well, there would
    // be three.
    EXPECT_EQ(copy->ListFiles().Count(), 2);
    EXPECT_EQ(copy->ListFiles().Info(0)->Size, 16);
    FreeContainerCache();
}

TEST(RebuildDeleting, KeepsTheGivenOrder) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string gob = dir.Write("s.gob", test::MakeGOB({{"BIG", "xxxx"}, {"MID", "xx"}, {"GONE", "g"}, {"TINY", "x"}}));
    auto c = OpenContainer(gob);
    std::vector<TKeptEntry> kept = EntriesWithout(*c, {"gone"});
    // The rebuild writes entries in the order of this list, so sorting it by size puts TINY (1
    // byte) before MID (2) and BIG (4).
    std::sort(kept.begin(), kept.end(),
              [](const TKeptEntry& a, const TKeptEntry& b) { return a.Info->Size < b.Info->Size; });
    auto r = RebuildContainerDeleting(ctx.Progress, *c, kept);
    EXPECT_EQ(Contents(*r), (std::vector<std::string>{"TINY=x", "MID=xx", "BIG=xxxx"}));
    // A name that is not in the container raises an error instead of being passed over.
    EXPECT_THROW(EntriesWithout(*r, {"nothere"}), EDwError);
}

TEST(Rebuild, AFailureLeavesTheContainerAndNoTemporaryFile) {
    test::TestContext ctx;
    test::TempDir dir;
    const std::string original = test::MakeGOB({{"A", "a"}});
    std::string gob = dir.Write("f.gob", original);
    auto c = OpenContainer(gob);
    EXPECT_THROW(RebuildContainerAdding(ctx, *c, {dir.Path("missing.txt")}), EInOutError);
    EXPECT_EQ(test::TempDir::Read(gob), original);
    // Not even a backup remains after this failure.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.gob"});
    // The progress display must be closed on the error path too.
    EXPECT_FALSE(ctx.Progress.Shown());

    // The smallest readable WAD: a 12-byte header with no entries and the directory offset
    // pointing just past it. It opens, but adding to a WAD is not supported and raises the
    // abstract error.
    std::string wad = dir.Write("w.wad", test::Bytes().Raw("PWAD").Le32(0).Le32(12));
    EXPECT_THROW(RebuildContainerAdding(ctx, *OpenContainer(wad), {gob}), EAbstractError);
}

TEST(Rebuild, TheTemporaryFileLiesBesideTheContainer) {
    std::string t = RebuildTempPath("/games/ol/OLTEX.LAB");
    EXPECT_EQ(PathDir(t), "/games/ol/");
    // rfind with position 0 looks only at the start, so this tests the prefix.
    EXPECT_EQ(PathName(t).rfind("OLTEX.LABnew", 0), 0u);
    EXPECT_EQ(PathExt(t), ".LAB");
    // Each call gives a new name, so two rebuilds of one container do not write to the same
    // temporary file.
    EXPECT_NE(RebuildTempPath("/games/ol/OLTEX.LAB"), t);
}

namespace {

using TContents = std::vector<std::string>;

// What the name holds now; the empty list when no container can be read there.
TContents ContentsAt(const std::string& path) {
    // None of the expected contents is empty, so the empty list from an unreadable container
    // cannot pass for the old state or the new one.
    try {
        return Contents(*OpenContainer(path));
    } catch (const std::exception&) {
        return {};
    }
}

// One operation with the contents it leaves when it runs to its end. The TFileSteps object must be
// handed on to the operation, as it is what lets the test stop it at a chosen step.
struct TRebuildCase {
    const char* what;
    std::function<void(const TAppContext&, const std::string& lab, const std::string& add, TFileSteps&)> run;
    TContents after;
};

std::vector<TRebuildCase> RebuildCases() {
    return {
        {"add",
         [](const TAppContext& ctx, const std::string& lab, const std::string& add, TFileSteps& s) {
             RebuildContainerAdding(ctx, *OpenContainer(lab), {add}, &s);
         },
         {"A.PCX=a", "b.pcx=b", "c.itm=c"}},
        {"delete",
         [](const TAppContext& ctx, const std::string& lab, const std::string&, TFileSteps& s) {
             auto c = OpenContainer(lab);
             RebuildContainerDeleting(ctx.Progress, *c, EntriesWithout(*c, {"a.pcx"}), &s);
         },
         {"b.pcx=b"}},
        {"create over",
         [](const TAppContext& ctx, const std::string& lab, const std::string& add, TFileSteps& s) {
             // Creating over an existing container keeps none of its entries, so only the added
             // file is expected.
             CreateContainerFromFiles(ctx, lab, {add}, &s);
         },
         {"c.itm=c"}},
    };
}

} // namespace

TEST(RebuildSteps, AKillOrAFailureAtAnyStepLeavesTheOldContainerOrTheNew) {
    test::TestContext ctx;
    const TContents before{"A.PCX=a", "b.pcx=b"};
    for (const TRebuildCase& c : RebuildCases()) {
        // A failed step raises an error that the operation can still clean up after; a kill gives
        // it no such chance.
        for (bool kill : {false, true}) {
            // The loop has no fixed end: n grows until a run is no longer stopped, so steps added
            // to an operation later are covered as well.
            for (int n = 0;; ++n) {
                // Each round starts from a fresh folder, because the round before may have left
                // either the old or the new container.
                test::TempDir dir;
                std::string lab = dir.Write("x.lab", test::MakeLAB({{"A.PCX", "a"}, {"b.pcx", "b"}}));
                std::string add = dir.Write("c.itm", "c");
                auto body = [&](TFileSteps& s) { c.run(ctx, lab, add, s); };
                bool stopped = kill ? test::KilledAt(n, body) : test::FailedAt(n, body);
                TContents now = ContentsAt(lab);
                EXPECT_TRUE(now == before || now == c.after) << c.what << (kill ? " killed" : " failed") << " at " << n;
                // Not checked after a kill, where a temporary file may stay behind.
                if (!kill) {
                    // A failed step leaves no temporary: only the container, the added file and
                    // perhaps the backup, which holds the old container whole.
                    auto files = dir.Names();
                    files.erase(std::remove(files.begin(), files.end(), "x.~la"), files.end());
                    EXPECT_EQ(files, (std::vector<std::string>{"c.itm", "x.lab"})) << c.what << " at " << n;
                }
                // There may be no backup yet at an early step, but one that exists must already be
                // complete.
                if (std::filesystem::exists(dir.Path("x.~la"))) {
                    std::filesystem::copy_file(dir.Path("x.~la"), dir.Path("backup.lab"));
                    EXPECT_EQ(ContentsAt(dir.Path("backup.lab")), before) << c.what << " at " << n;
                }
                if (!stopped) {
                    // Steps 0 to n - 1 have each been stopped once by now, and this run went
                    // through, so only the new contents will do.
                    EXPECT_EQ(now, c.after) << c.what;
                    EXPECT_GE(n, 3) << c.what; // fsync, rename, the directory's fsync at least
                    break;
                }
            }
        }
    }
}

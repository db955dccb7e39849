// The publish function: which files go into the LAB and in what order, the copies beside it,
// the checks before, and what a failure leaves.
#include "base/errors.h"
#include "base/log.h"
#include "containers/cache.h"
#include "mapper/level_publish.h"
#include "resources/itm_file.h"

#include "support/file_steps.h"
#include "support/read_all.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dw;
namespace fs = std::filesystem;

namespace {

// name=content per entry, in directory order.
std::vector<std::string> Contents(const std::string& lab) {
    // The container stays open in c for the whole loop, as the entries are read through it, each
    // by its own directory record rather than by name.
    auto c = OpenContainer(lab);
    std::vector<std::string> r;
    for (const TFileEntry& e : c->ListFiles())
        r.push_back(e.Name + "=" + test::ReadAll(*c->OpenFilebyFI(e.Info.get())));
    return r;
}

// A project directory with names in mixed case, backups and files the game does not read.
struct Project {
    // Must stay above Dir, whose initial value is taken from it; members are initialised in the
    // order they are declared.
    test::TempDir Tmp;
    // Ends in a slash, so tests can append a file name directly.
    std::string Dir = Tmp.Dir() + "proj/";
    Project() {
        fs::create_directories(Dir + "sub.lvt"); // a directory, whatever its name
        // The first pair is spelled out to give the list its type; the braces after it are
        // converted to match.
        for (auto [name, bytes] : {std::pair{"mylevel.lvt", "LVT"},
                                   {"MYLEVEL.OBT", "OBT"},
                                   {"Mylevel.inf", "INF"},
                                   {"mylevel.~lv", "old"},
                                   {"notes.doc", "doc"},
                                   {"mission.rcs", "RCS"},
                                   {"LOGO.pcx", "PCX"},
                                   {"b.Txt", "TXT"}})
            Tmp.Write("proj/" + std::string(name), bytes);
    }
};

} // namespace

TEST(LevelPublish, TheLabHoldsTheGamesFilesByNameWithoutRegardToCaseAndMissionFilesGoBesideIt) {
    test::TestContext ctx;
    Project p;
    const std::string lab = p.Tmp.Path("game/mylevel.lab");
    fs::create_directories(p.Tmp.Path("game"));

    const TPublishResult r = PublishProject(ctx, p.Dir, lab);
    // Sorted without regard to case. By plain character codes LOGO.pcx would come before b.Txt,
    // because capitals sort first.
    const std::vector<std::string> entries = {"b.Txt", "LOGO.pcx", "Mylevel.inf", "mylevel.lvt", "MYLEVEL.OBT"};
    EXPECT_EQ(r.Entries, entries);
    // The list can also be had without publishing, and must agree with what was written.
    EXPECT_EQ(PublishedFiles(p.Dir), entries);
    EXPECT_EQ(Contents(lab), (std::vector<std::string>{"b.Txt=TXT", "LOGO.pcx=PCX", "Mylevel.inf=INF",
                                                       "mylevel.lvt=LVT", "MYLEVEL.OBT=OBT"}));
    EXPECT_EQ(r.Copied, (std::vector<std::string>{"b.Txt", "mission.rcs"}));
    EXPECT_EQ(r.FailedCopies, 0);
    EXPECT_EQ(test::TempDir::Read(p.Tmp.Path("game/mission.rcs")), "RCS");
    EXPECT_EQ(test::TempDir::Read(p.Tmp.Path("game/b.Txt")), "TXT");
    EXPECT_EQ(ctx.Log.ErrorCount(), 0u);
    // Called while the temporary directory still exists, since p is destroyed only at the end of
    // the test.
    FreeContainerCache();
}

TEST(LevelPublish, IntoTheProjectDirectoryNothingIsCopied) {
    test::TestContext ctx;
    Project p;
    // Named another way: through a link.
    fs::create_directory_symlink(p.Dir, p.Tmp.Path("same"));
    // The two paths differ as text but lead to one directory, so comparing the strings would not
    // be enough to see that b.Txt and mission.rcs are already in place.
    const TPublishResult r = PublishProject(ctx, p.Dir, p.Tmp.Path("same/mylevel.lab"));
    EXPECT_EQ(r.Entries.size(), 5u);
    EXPECT_TRUE(r.Copied.empty());
    EXPECT_TRUE(fs::exists(p.Dir + "mylevel.lab"));
    // Published again, the LAB itself is not a file of the project's.
    EXPECT_EQ(PublishProject(ctx, p.Dir, p.Dir + "mylevel.lab").Entries.size(), 5u);
}

TEST(LevelPublish, AFailingCopyIsAnErrorAndTheOthersGoOn) {
    test::TestContext ctx;
    Project p;
    // Comes after mission.rcs by name, so its copy shows that the work went on past the failure.
    p.Tmp.Write("proj/z.rcm", "RCM");
    // This call also creates the game directory itself.
    fs::create_directories(p.Tmp.Path("game/mission.rcs")); // a directory where the copy would go
    const TPublishResult r = PublishProject(ctx, p.Dir, p.Tmp.Path("game/x.lab"));
    EXPECT_EQ(r.FailedCopies, 1);
    EXPECT_EQ(r.Copied, (std::vector<std::string>{"b.Txt", "z.rcm"}));
    EXPECT_EQ(test::TempDir::Read(p.Tmp.Path("game/z.rcm")), "RCM");
    EXPECT_EQ(Contents(p.Tmp.Path("game/x.lab")).size(), 5u); // the LAB is complete
    // These two stop the test on failure, because the lines after them read the first prompt.
    ASSERT_EQ(ctx.Log.ErrorCount(), 1u);
    ASSERT_EQ(ctx.Prompts.Asked.size(), 1u);
    EXPECT_EQ(ctx.Prompts.Asked[0].Caption, "Error");
    EXPECT_NE(ctx.Prompts.Asked[0].Text.find("mission.rcs"), std::string::npos) << ctx.Prompts.Asked[0].Text;
    FreeContainerCache();
}

TEST(LevelPublish, AFailedWriteLeavesTheOldLabAndNoTemporary) {
    test::TestContext ctx;
    Project p;
    const std::string lab = p.Tmp.Path("game/x.lab");
    fs::create_directories(p.Tmp.Path("game"));
    p.Tmp.Write("game/x.lab", "the old LAB");
    // The steps before the new LAB takes the name: its fsync and its rename.
    for (int step = 0; step < 2; ++step) {
        // Makes the step with this number fail; the publish function reports its steps to it
        // through the last argument.
        test::TStepAt at(step, test::TStepAt::How::Fail);
        EXPECT_THROW(PublishProject(ctx, p.Dir, lab, &at), EInOutError) << step;
        // Confirms that the chosen step was really reached, so the error didn't come from
        // something earlier.
        EXPECT_TRUE(at.Reached());
        EXPECT_EQ(test::TempDir::Read(lab), "the old LAB") << step;
        // The one entry is the old LAB. So there is no temporary file, and no b.Txt or mission.rcs
        // either: nothing is copied when the LAB fails.
        EXPECT_EQ(std::distance(fs::directory_iterator(p.Tmp.Path("game")), fs::directory_iterator()), 1) << step;
    }
}

TEST(LevelPublish, MissionChecksFindTheFilesInAnyCaseAndTheChkTheItmPreloads) {
    struct Case {
        const char* What;
        std::vector<std::pair<std::string, std::string>> Files;
        // The results expected from the check. Security is only missed where there is an RCM, so
        // an empty project lacks a mission but not security.
        bool NoMission, NoSecurity;
    };
    // The commented line must be skipped. The real one has leading blanks, a keyword in small
    // letters and a comment behind the name, and should give just TOWN.chk.
    const std::string itm = "# PRELOAD: commented.chk\n ITEM: x\n  preload: TOWN.chk # the check file\n";
    const Case cases[] = {
        {"nothing", {}, true, false},
        {"a single-player mission", {{"town.RCS", ""}}, false, false},
        {"an RCM alone", {{"town.rcm", ""}}, false, true},
        {"an ITM naming a missing CHK", {{"town.rcm", ""}, {"town.itm", itm}}, false, true},
        {"an ITM without PRELOAD", {{"town.rcm", ""}, {"town.itm", "ITEM: x\n"}, {"town.chk", ""}}, false, true},
        {"all there, in other cases", {{"Town.RCM", ""}, {"TOWN.ITM", itm}, {"town.CHK", ""}}, false, false},
    };
    for (const Case& c : cases) {
        test::TestContext ctx;
        test::TempDir dir;
        // The level file is there in every case, so the first one shows that it doesn't count as a
        // mission.
        dir.Write("town.lvt", "");
        for (const auto& [name, bytes] : c.Files) dir.Write(name, bytes);
        const TMissionCheck check = CheckMission(ctx.Files, dir.Dir(), "town");
        EXPECT_EQ(check.NoMission(), c.NoMission) << c.What;
        EXPECT_EQ(check.NoSecurity(), c.NoSecurity) << c.What;
        // One warning for each flag that is set, none if neither is.
        EXPECT_EQ(MissionWarnings(check).size(), std::size_t(c.NoMission) + std::size_t(c.NoSecurity)) << c.What;
    }

    test::TestContext ctx;
    test::TempDir dir;
    EXPECT_EQ(ItmCheckName(ctx.Files, dir.Write("a.itm", itm)), "TOWN.chk");
    // A PRELOAD without a name gives the same empty result as a file without the line.
    EXPECT_EQ(ItmCheckName(ctx.Files, dir.Write("b.itm", "PRELOAD:\n")), "");
    EXPECT_EQ(ItmCheckName(ctx.Files, dir.Write("c.itm", "")), "");
}

TEST(LevelPublish, ALabReadBeforeIsReadAfreshOnceRepublished) {
    test::TestContext ctx;
    // Lets the file service open paths of the form LAB>entry, so it has to be set before the first
    // such read.
    ctx.Files.SetEntryOpener(&OpenContainerEntry);
    Project p;
    const std::string lab = p.Tmp.Path("game/mylevel.lab");
    fs::create_directories(p.Tmp.Path("game"));
    PublishProject(ctx, p.Dir, lab);
    // The first read is what brings the old LAB's directory into play before the file is replaced.
    EXPECT_EQ(test::ReadAll(*ctx.Files.OpenFileRead(lab + ">MYLEVEL.OBT")), "OBT");

    // Entries before it grow: a directory read before would now point elsewhere.
    p.Tmp.Write("proj/b.Txt", "a longer text than before");
    // The first entry has grown from 3 bytes to 25.
    PublishProject(ctx, p.Dir, lab);
    // This is the last entry in the LAB, behind the one that grew, so an old offset would give
    // other bytes.
    EXPECT_EQ(test::ReadAll(*ctx.Files.OpenFileRead(lab + ">MYLEVEL.OBT")), "OBT");
    EXPECT_EQ(test::ReadAll(*ctx.Files.OpenFileRead(lab + ">b.Txt")), "a longer text than before");
    FreeContainerCache();
}

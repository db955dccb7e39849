/*
 * Tests TAutosave from the background write through to recovery in a later session. Start hands a
 * copy of the level to a writer thread, Wait blocks until it is done and Poll gives the result
 * once; AutosaveTick drives the same steps from the map window using Due. BeginSession leaves a
 * marker that EndSession removes, so a marker whose session no longer runs means a crash, and
 * Recoverable offers its autosaves to OfferRecovery. Most tests stage a crash by destroying a
 * TAutosave without calling EndSession. The user's own level files must stay untouched throughout.
 */
#include "app/autosave.h"
#include "app/autosave_recovery.h"
#include "app/map_autosave.h"
#include "levelio/lvt.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"

#include "support/file_steps.h"
#include "support/level_builder.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace dw;
namespace fs = std::filesystem;

namespace {

// Sessions named here are taken as running; any other is gone.
TAutosave::SessionAlive Running(const std::set<std::string>& alive) {
    // The set is captured by value, since the returned function outlives the temporary sets that
    // callers pass in.
    return [alive](const std::string& s) { return alive.count(s) > 0; };
}

// Gives a level with one sector per square. The tests use different numbers of squares, so the
// sector count tells which version of the level was written or loaded.
void Build(TLevel& l, int squares) {
    test::Fresh(l);
    l.SetDefaultShades();
    l.LevelName = "TOWN";
    for (int i = 0; i < squares; ++i) test::AddSquare(l, i * 16, 0);
    test::AddObject(l, 4, 0, 4, {.Sector = 0, .Name = "BARREL"});
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Expects a path with a three-letter extension and cuts off its four characters. The new extension
// is in lower case whatever the old one was: TOWN.LVT gives TOWN.obt.
std::string ObtOf(const std::string& lvt) { return lvt.substr(0, lvt.size() - 4) + ".obt"; }

// The user's level saved in its own directory, and a state directory for the autosaves.
struct AutosaveTest : ::testing::Test {
    // User holds the level, State the autosaves, and Ref a plain save to compare an autosave with.
    test::TempDir User, State, Ref;
    TLevel Level;
    std::string LevelPath;

    void SetUp() override {
        Build(Level, 2);
        LevelPath = User.Path("TOWN.LVT");
        TProgress p;
        SaveLVT(p, Level, LevelPath);
    }
    // A session that autosaves the level with squares squares and ends without a clean close.
    void Crash(const std::string& session, int squares = 3) {
        TAutosave a(State.Dir(), session, Running({}));
        a.BeginSession();
        TLevel l;
        Build(l, squares);
        // A failed ASSERT in a helper returns from the helper only, so the calling test would go
        // on without its autosave.
        ASSERT_TRUE(a.Start(l, LevelPath));
        a.Wait();
        ASSERT_EQ(a.Poll()->Error, "");
    }
};

} // namespace

TEST_F(AutosaveTest, WriteIsWhatSaveWritesAndLeavesTheUsersFilesAlone) {
    // Both files are read before the write, to be compared again at the end.
    const std::string userLvt = test::TempDir::Read(LevelPath);
    const std::string userObt = test::TempDir::Read(ObtOf(LevelPath));
    Build(Level, 5); // edited since it was saved

    TAutosave a(State.Dir(), "1", Running({}));
    ASSERT_TRUE(a.Start(Level, LevelPath));
    a.Wait();
    auto r = a.Poll();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Error, "");
    EXPECT_FALSE(a.Poll()) << "a result is handed over once";
    EXPECT_EQ(r->File.rfind(a.FolderOf(LevelPath), 0), 0u) << r->File;
    // The folder's name does not show the whole path of the level, so that is kept in this file.
    EXPECT_EQ(test::TempDir::Read(a.FolderOf(LevelPath) + "level.txt"), LevelPath + "\n");

    TProgress p;
    // Saved under the autosave's own file name, so a name stored inside the files could not make
    // them differ.
    SaveLVT(p, Level, Ref.Path("autosave-000001.lvt"));
    EXPECT_EQ(test::TempDir::Read(r->File), test::TempDir::Read(Ref.Path("autosave-000001.lvt")));
    EXPECT_EQ(test::TempDir::Read(ObtOf(r->File)), test::TempDir::Read(Ref.Path("autosave-000001.obt")));

    EXPECT_EQ(FilesIn(User.Dir()), (std::vector<std::string>{"TOWN.LVT", "TOWN.obt"}));
    EXPECT_EQ(test::TempDir::Read(LevelPath), userLvt);
    EXPECT_EQ(test::TempDir::Read(ObtOf(LevelPath)), userObt);
}

TEST_F(AutosaveTest, KeepsTheLastThreeAndACleanCloseRemovesThem) {
    Crash("7"); // another session's autosave of the same level is not this one's to remove
    TAutosave a(State.Dir(), "1", Running({}));
    a.BeginSession();
    const std::string folder = a.FolderOf(LevelPath);
    std::vector<std::string> written;
    for (int i = 0; i < 5; ++i) {
        Build(Level, i + 1);
        ASSERT_TRUE(a.Start(Level, LevelPath));
        a.Wait();
        written.push_back(fs::path(a.Poll()->File).filename().string());
    }
    EXPECT_EQ(written.back(), "autosave-000006.lvt"); // numbering goes on after the crashed session's
    // The crashed session wrote number 1 and this one 2 to 6. Only 4 to 6 remain, so the limit of
    // three counts all autosaves in the folder, whichever session wrote them.
    EXPECT_EQ(FilesIn(folder),
              (std::vector<std::string>{"autosave-000004.lvt", "autosave-000004.obt", "autosave-000005.lvt",
                                        "autosave-000005.obt", "autosave-000006.lvt", "autosave-000006.obt",
                                        "level.txt", "session"}));
    TLevel back;
    test::TestContext ctx;
    LoadLVT(ctx, back, folder + written.back());
    // The last pass of the loop built five squares.
    EXPECT_EQ(back.Sectors.Count(), 5);

    // The other level this session autosaved goes too; the crashed session's marker stays.
    const std::string other = User.Path("OTHER.LVT");
    // There is no Wait here, so EndSession may meet a write still under way. Its folder must be
    // gone afterwards all the same.
    a.Start(Level, other);
    a.EndSession();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(a.FolderOf(other)));
    EXPECT_FALSE(fs::exists(State.Path("sessions/1")));
    EXPECT_TRUE(fs::exists(State.Path("sessions/7")));
    EXPECT_EQ(FilesIn(User.Dir()), (std::vector<std::string>{"TOWN.LVT", "TOWN.obt"}));
}

TEST_F(AutosaveTest, RecoveryIsOfferedOnlyForANewerAutosaveAfterAnUncleanEnd) {
    // Each row is one way for session 100 to end. Offered says whether session 200 is offered the
    // autosave, Kept whether the folder and the marker are still there after it asked.
    struct Case {
        const char* What;
        bool CleanClose;
        bool StillRunning;
        int LevelAge; // seconds the level file is older than the autosave; negative: newer
        bool LevelGone;
        bool Offered, Kept;
    };
    const Case cases[] = {
        {"crash, autosave newer", false, false, 60, false, true, true},
        {"crash, level saved later", false, false, -60, false, false, false},
        {"crash, level file gone", false, false, 0, true, true, true},
        {"clean close", true, false, 60, false, false, false},
        {"other instance still running", false, true, 60, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A state directory for each row keeps one case's markers and folders out of the next.
        test::TempDir state;
        {
            TAutosave first(state.Dir(), "100", Running({}));
            first.BeginSession();
            ASSERT_TRUE(first.Start(Level, LevelPath));
            first.Wait();
            const std::string file = first.Poll()->File;
            // Sets the level's time from the autosave's, so the test does not depend on how fast
            // it runs: 60 makes the level a minute older, -60 a minute newer. It also undoes what
            // the previous row set.
            fs::last_write_time(LevelPath, fs::last_write_time(file) - std::chrono::seconds(c.LevelAge));
            if (c.CleanClose) first.EndSession();
        }
        // The file is only moved aside and is moved back at the end of the pass, as the next row
        // needs it.
        if (c.LevelGone) fs::rename(LevelPath, LevelPath + ".away");
        TAutosave next(state.Dir(), "200",
                       Running(c.StillRunning ? std::set<std::string>{"100", "200"} : std::set<std::string>{"200"}));
        // Recoverable also clears up: an autosave older than its level is not merely left out of
        // the list, its folder and marker are removed too.
        auto offered = next.Recoverable();
        ASSERT_EQ(offered.size(), c.Offered ? 1u : 0u);
        if (c.Offered) {
            EXPECT_EQ(offered[0].LevelPath, LevelPath);
            EXPECT_EQ(offered[0].Folder, next.FolderOf(LevelPath));
            EXPECT_TRUE(fs::exists(offered[0].File));
        }
        // A session still running is not offered, but its files stay, as they are in use.
        EXPECT_EQ(fs::exists(next.FolderOf(LevelPath)), c.Kept);
        // A marker is kept exactly as long as there is something of its session to offer later.
        EXPECT_EQ(fs::exists(state.Path("sessions/100")), c.Kept);
        if (c.LevelGone) fs::rename(LevelPath + ".away", LevelPath);
    }
}

TEST_F(AutosaveTest, TheAnswerRecoversDiscardsOrKeepsTheAutosave) {
    const std::string userLvt = test::TempDir::Read(LevelPath);
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        test::TempDir state;
        {
            TAutosave first(state.Dir(), "100", Running({}));
            first.BeginSession();
            TLevel edited;
            Build(edited, 4);
            // Nothing waits for this write: the session is destroyed straight away. The prompt
            // below shows that the autosave was nevertheless completed.
            first.Start(edited, LevelPath);
        }
        test::TestContext ctx;
        TMapWindow w(ctx);
        TAutosave next(state.Dir(), "200", Running({"200"}));
        // The answer has to be queued before OfferRecovery, which asks while it runs.
        ctx.Prompts.Answers = {answer};
        OfferRecovery(w, ctx, next);
        ASSERT_EQ(ctx.Prompts.Asked.size(), 1u);
        EXPECT_NE(ctx.Prompts.Asked[0].Text.find(LevelPath), std::string::npos);

        const bool recovered = answer == MsgResult::Yes;
        EXPECT_EQ(w.Doc().Loaded(), recovered);
        // A recovered level counts as modified because the user's file still holds the old
        // version.
        EXPECT_EQ(w.Doc().Modified(), recovered);
        if (recovered) {
            EXPECT_EQ(w.Project().ProjectFile(), LevelPath);
            EXPECT_FALSE(w.Project().NotYetSaved());
            EXPECT_EQ(w.Doc().Level().Sectors.Count(), 4);
            EXPECT_EQ(w.Doc().Level().Objects[0].Name, "BARREL");
        }
        EXPECT_EQ(test::TempDir::Read(LevelPath), userLvt);
        // No deletes the autosave at once, while Yes and Cancel leave it in place for now.
        EXPECT_EQ(fs::exists(next.FolderOf(LevelPath)), answer != MsgResult::No);
        // Recovered, the autosave is this session's: its clean close removes it. Kept, it is asked about again.
        next.EndSession();
        EXPECT_EQ(fs::exists(next.FolderOf(LevelPath)), answer == MsgResult::Cancel);
        TAutosave third(state.Dir(), "300", Running({"300"}));
        // Only Cancel leaves something for a third session; after Yes or No the folder is already
        // gone.
        EXPECT_EQ(third.Recoverable().size(), answer == MsgResult::Cancel ? 1u : 0u);
    }
}

// A level never saved has no file to open: it comes back as a new level of its name, modified and
// not yet saved; one whose file is gone comes back to be saved to that path.
TEST_F(AutosaveTest, ALevelWithoutAFileIsRecoveredAsANewUnsavedLevel) {
    const std::string gone = User.Path("GONE.LVT");
    // A bare name stands for a level that was never saved, a full path for one whose file has
    // disappeared. Neither has a file on disk.
    for (const std::string& levelPath : {std::string("FIELD"), gone}) {
        SCOPED_TRACE(levelPath);
        test::TempDir state;
        {
            TAutosave first(state.Dir(), "100", Running({}));
            first.BeginSession();
            TLevel edited;
            Build(edited, 4);
            first.Start(edited, levelPath);
        }
        test::TestContext ctx;
        TMapWindow w(ctx);
        TAutosave next(state.Dir(), "200", Running({"200"}));
        ctx.Prompts.Answers = {MsgResult::Yes};
        OfferRecovery(w, ctx, next);
        ASSERT_TRUE(w.Doc().Loaded());
        EXPECT_TRUE(w.Doc().Modified());
        EXPECT_TRUE(w.Project().NotYetSaved());
        EXPECT_EQ(w.Doc().Level().Sectors.Count(), 4);
        if (levelPath == gone) {
            EXPECT_EQ(w.Project().ProjectFile(), gone);
            EXPECT_EQ(w.Project().LevelTitle(), "GONE");
        } else {
            EXPECT_EQ(w.Project().LevelTitle(), "FIELD");
            // A level without a path is given one in the projects directory, in a folder of its
            // own name.
            EXPECT_EQ(w.Project().ProjectFile(),
                      NewProjectsDir(ctx.Dirs, ctx.Settings.ProjectsDir) + "FIELD/FIELD.lvt");
        }
        // Recovery only fills the window; it does not write the level's file.
        EXPECT_FALSE(fs::exists(gone));
    }
}

TEST_F(AutosaveTest, ALevelFileThatNoLongerHoldsALevelIsReplacedOnlyWhenSaved) {
    Crash("100", 3);
    { // the level's file broke after the autosave was written
        std::ofstream broken(LevelPath, std::ios::trunc);
        broken << "not a level\n";
    }
    // Writing the broken text made the file newer than the autosave, and a newer level file would
    // stop the offer.
    fs::last_write_time(LevelPath, fs::last_write_time(LevelPath) - std::chrono::hours(1)); // still the older
    test::TestContext ctx;
    TMapWindow w(ctx);
    TAutosave next(State.Dir(), "200", Running({"200"}));
    ctx.Prompts.Answers = {MsgResult::Yes}; // recover
    OfferRecovery(w, ctx, next);
    ASSERT_TRUE(w.Doc().Loaded());
    // Three sectors come from the autosave; the level saved in SetUp had two.
    EXPECT_EQ(w.Doc().Level().Sectors.Count(), 3);
    EXPECT_TRUE(w.Project().NotYetSaved()); // Save asks before it writes over the broken file
    EXPECT_EQ(w.Project().ProjectFile(), LevelPath);
    EXPECT_EQ(test::TempDir::Read(LevelPath), "not a level\n");
}

TEST_F(AutosaveTest, AnUnreadableAutosaveIsNamedAndNothingIsLost) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        test::TempDir state;
        {
            TAutosave first(state.Dir(), "100", Running({}));
            first.BeginSession();
            first.Start(Level, LevelPath);
        }
        TAutosave next(state.Dir(), "200", Running({"200"}));
        // The offer is taken while the autosave is still good and the file is spoiled afterwards,
        // so it is RecoverAutosave that has to cope with the failure.
        auto offered = next.Recoverable();
        ASSERT_EQ(offered.size(), 1u);
        const std::string file = offered[0].File;
        if (missing)
            fs::remove(file);
        else { // a count the reader stops at
            std::string bytes = test::TempDir::Read(file);
            const auto at = bytes.find("VERTICES ");
            ASSERT_NE(at, std::string::npos);
            // 9 is the length of "VERTICES ", so the x lands directly before the count, which is
            // then no longer a number.
            bytes.insert(at + 9, "x");
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }

        test::TestContext ctx;
        TMapWindow w(ctx);
        // The window already holds a level of one sector. A failed recovery must neither replace
        // it nor mark it as modified.
        TLevel& open = w.Doc().EditedLevel();
        Build(open, 1);
        ASSERT_FALSE(RecoverAutosave(w, ctx, offered[0]));
        bool named = false;
        for (const auto& box : ctx.Prompts.Asked) named |= box.Text.find(file) != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_EQ(w.Doc().Level().Sectors.Count(), 1);
        EXPECT_FALSE(w.Doc().Modified());
        // The autosave folder is kept after the failure, even though its file could not be loaded.
        EXPECT_TRUE(fs::exists(offered[0].Folder + "level.txt"));
        EXPECT_TRUE(fs::exists(LevelPath));
    }
}

TEST_F(AutosaveTest, TheWriteRunsOffTheCallingThread) {
    // These hold the writer at a known point: it reports through entered that it has started, then
    // stays blocked until the test sets release.
    std::mutex m;
    std::condition_variable cv;
    bool release = false, entered = false;
    std::thread::id writerThread;
    TAutosave a(State.Dir(), "1", Running({}), [&](const TLevel& l, const std::string& path) {
        std::unique_lock lock(m);
        writerThread = std::this_thread::get_id();
        entered = true;
        cv.notify_all();
        // The wait gives up the mutex while it blocks, which lets the test thread lock it below.
        cv.wait(lock, [&] { return release; });
        TProgress p;
        SaveLVT(p, l, path);
    });
    // If the write ran on this thread, Start would never return, because release is set only
    // further down.
    ASSERT_TRUE(a.Start(Level, LevelPath)); // returns although the writer is held
    {
        std::unique_lock lock(m);
        // After this wait writerThread has been set, so it can be compared without the lock.
        cv.wait(lock, [&] { return entered; });
    }
    EXPECT_NE(writerThread, std::this_thread::get_id());
    EXPECT_TRUE(a.Busy());
    EXPECT_FALSE(a.Poll());
    // The level may change meanwhile: the writer has a copy.
    Build(Level, 6);
    // The second request is refused and not queued; the caller has to ask again later.
    EXPECT_FALSE(a.Start(Level, LevelPath)) << "one write at a time";
    {
        std::lock_guard lock(m);
        // Set under the mutex, so the change cannot slip in between the writer's check and its
        // wait and be missed.
        release = true;
    }
    cv.notify_all();
    a.Wait();
    auto r = a.Poll();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Error, "");
    TLevel back;
    test::TestContext ctx;
    LoadLVT(ctx, back, r->File);
    // Two sectors is the level as it was when Start was called, not the six built while the writer
    // was held.
    EXPECT_EQ(back.Sectors.Count(), 2);
}

TEST_F(AutosaveTest, AFailedWriteIsReported) {
    // The exception is thrown on the writer's thread, where leaving it uncaught would end the
    // program. It has to come back as the text of the result.
    TAutosave a(State.Dir(), "1", Running({}),
                [](const TLevel&, const std::string&) { throw std::runtime_error("disk full"); });
    ASSERT_TRUE(a.Start(Level, LevelPath));
    a.Wait();
    auto r = a.Poll();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Error, "disk full");
}

// A full disk or any failed step of a write (another session's, so its marker is written too)
// leaves the earlier autosaves byte for byte, and no temporary.
TEST_F(AutosaveTest, AFailedStepLeavesTheEarlierAutosavesAndNothingElse) {
    Crash("1");
    TAutosave first(State.Dir(), "1", Running({}));
    const std::string folder = first.FolderOf(LevelPath);
    std::map<std::string, std::string> before;
    // Keeps the names and the contents, so the comparison below notices a changed, missing or
    // extra file alike.
    for (const std::string& name : FilesIn(folder)) before[name] = test::TempDir::Read(folder + name);
    ASSERT_EQ(before.size(), 4u); // level.txt, session, one pair

    Build(Level, 6);
    int n = 0;
    // Pass n makes step n of the write fail. The loop ends with the first n beyond the last step:
    // nothing is failed then, and the write has to succeed.
    for (;; ++n) {
        // A new object for each pass, so every attempt starts as a session that has not written
        // yet.
        TAutosave a(State.Dir(), "2", Running({}));
        test::TStepAt at(n, test::TStepAt::How::Fail);
        a.SetFileSteps(&at);
        ASSERT_TRUE(a.Start(Level, LevelPath));
        a.Wait();
        auto r = a.Poll();
        ASSERT_TRUE(r);
        if (!at.Reached()) {
            EXPECT_EQ(r->Error, "");
            break;
        }
        EXPECT_NE(r->Error.find("injected failure"), std::string::npos) << r->Error;
        std::map<std::string, std::string> after;
        for (const std::string& name : FilesIn(folder)) after[name] = test::TempDir::Read(folder + name);
        after["session"] = before["session"]; // taken over by the writing session before its pair
        // A temporary left behind would be an extra key in after, so this check finds it too.
        EXPECT_EQ(after, before) << "failed at step " << n;
    }
    // Guards against the loop ending early, which would happen if the steps were no longer passed
    // through SetFileSteps.
    EXPECT_GT(n, 8) << "every step of the marker, the pair and the journal was failed once";
}

TEST_F(AutosaveTest, ARunOfFailuresIsToldOnceAndTheRecoveryToo) {
    test::TestContext ctx;
    TMapWindow w(ctx);
    w.OpenLevel(LevelPath);
    // Captured by reference, so one TAutosave can go from failing to working and back. It is
    // changed only between calls of editAndTick, when no write is running.
    bool full = true;
    TAutosave a(State.Dir(), "1", Running({}), [&full](const TLevel& level, const std::string& path) {
        if (full) throw EInOutError(path + ": write error (No space left on device)");
        TProgress p;
        SaveLVT(p, level, path);
    });
    const std::int64_t min = 60000;
    std::int64_t now = 0;
    // One round of an edit and its autosave. With an interval of one minute the first tick sees
    // the change and starts the clock, the second starts the write, and the third, after Wait,
    // collects the result without moving the time on.
    auto editAndTick = [&] {
        {
            TMapEdit edit(w, "Move");
            edit.Sector(1);
            // Each round moves the vertex further, so there is a new change to write.
            w.Doc().EditedLevel().Sectors[1].Vertices[0].X -= 8;
        }
        AutosaveTick(a, w, ctx.Log, 1, now += min);
        AutosaveTick(a, w, ctx.Log, 1, now += min);
        a.Wait();
        AutosaveTick(a, w, ctx.Log, 1, now);
    };
    for (int i = 0; i < 3; ++i) editAndTick();
    ASSERT_EQ(ctx.Prompts.Asked.size(), 1u) << "not once a minute";
    EXPECT_NE(ctx.Prompts.Asked[0].Text.find("No space left on device"), std::string::npos);
    EXPECT_NE(ctx.Prompts.Asked[0].Text.find("earlier autosaves are kept"), std::string::npos);
    // The repeated failures are still shown, but in the panel and not in a message box.
    EXPECT_NE(w.PanelText().find("Autosave failed again"), std::string::npos) << w.PanelText();

    full = false;
    editAndTick();
    // A good write replaces the failure text in the panel and ends the run of failures, which is
    // why the next failure asks again.
    EXPECT_EQ(w.PanelText(), "Autosaved " + ExtractFileName(LevelPath));
    full = true;
    editAndTick();
    EXPECT_EQ(ctx.Prompts.Asked.size(), 2u) << "a new run of failures after a good write is told again";
}

TEST_F(AutosaveTest, TheMapWindowsEditedLevelIsWrittenWhenDueAndTheLogIsTold) {
    test::TestContext ctx;
    TMapWindow w(ctx);
    w.OpenLevel(LevelPath);
    TAutosave a(State.Dir(), "1", Running({}));
    const std::int64_t min = 60000;
    AutosaveTick(a, w, ctx.Log, 1, 0);
    AutosaveTick(a, w, ctx.Log, 1, 2 * min);
    EXPECT_FALSE(a.Busy() || a.Poll()) << "an unmodified level is not written";
    {
        TMapEdit edit(w, "Move");
        edit.Sector(1);
        w.Doc().EditedLevel().Sectors[1].Vertices[0].X = -40;
        // The edit is still open in this block, so this tick neither writes nor starts the clock.
        AutosaveTick(a, w, ctx.Log, 1, 3 * min); // the clock starts once the edit is done
    }
    // Starts the clock at minute 3; with an interval of one minute the tick at minute 4 writes.
    AutosaveTick(a, w, ctx.Log, 1, 3 * min);
    AutosaveTick(a, w, ctx.Log, 1, 4 * min);
    a.Wait();
    const std::string folder = a.FolderOf(LevelPath);
    ASSERT_TRUE(fs::exists(folder + "autosave-000001.lvt"));
    // The file is already there, but the log and the panel are told only by the tick that collects
    // the result.
    AutosaveTick(a, w, ctx.Log, 1, 4 * min);
    EXPECT_EQ(ctx.Logged(),
              std::vector<std::string>{"Autosaved " + LevelPath + " to " + folder + "autosave-000001.lvt"});
    EXPECT_EQ(w.PanelText(), "Autosaved " + ExtractFileName(LevelPath));
    TLevel back;
    LoadLVT(ctx, back, folder + "autosave-000001.lvt");
    EXPECT_EQ(back.Sectors[1].Vertices[0].X, -40);
    // Five minutes have gone by and the level still differs from the user's file, but it equals
    // the last autosave, so no second file appears.
    AutosaveTick(a, w, ctx.Log, 1, 9 * min);
    a.Wait();
    EXPECT_FALSE(fs::exists(folder + "autosave-000002.lvt")) << "nothing changed since";

    // An undo changes the level as much as an edit: the next autosave holds the level undone.
    {
        TMapEdit edit(w, "Move again");
        edit.Sector(1);
        w.Doc().EditedLevel().Sectors[1].Vertices[0].X = -48;
    }
    AutosaveTick(a, w, ctx.Log, 1, 10 * min);
    AutosaveTick(a, w, ctx.Log, 1, 11 * min);
    a.Wait();
    ASSERT_TRUE(fs::exists(folder + "autosave-000002.lvt"));
    w.Undo();
    // The undo takes back only the second move. The first has never been saved to the user's file,
    // so the level still counts as modified.
    ASSERT_TRUE(w.Doc().Modified());
    // Collects the result of the second write and starts the clock for the undo; the next tick, a
    // minute later, writes.
    AutosaveTick(a, w, ctx.Log, 1, 12 * min);
    AutosaveTick(a, w, ctx.Log, 1, 13 * min);
    a.Wait();
    ASSERT_TRUE(fs::exists(folder + "autosave-000003.lvt"));
    LoadLVT(ctx, back, folder + "autosave-000003.lvt");
    EXPECT_EQ(back.Sectors[1].Vertices[0].X, -40);
}

// The arguments of Due are the time in milliseconds, the interval in minutes, whether the level is
// modified, and a number that changes with each edit. The times are made up, so the test runs
// without waiting.
TEST(Autosave, DueEveryFewMinutesOfAModifiedLevel) {
    test::TempDir state;
    TAutosave a(state.Dir(), "1", Running({}));
    const std::int64_t min = 60000;
    EXPECT_FALSE(a.Due(0, 5, true, 1)); // first seen modified: the clock starts
    // A further edit, from 1 to 2, does not restart the clock. Otherwise steady editing would put
    // the autosave off for ever.
    EXPECT_FALSE(a.Due(4 * min, 5, true, 2));
    EXPECT_TRUE(a.Due(5 * min, 5, true, 2));
    EXPECT_FALSE(a.Due(5 * min, 0, true, 2));  // 0 turns it off
    EXPECT_FALSE(a.Due(6 * min, 5, false, 2)); // saved meanwhile
    EXPECT_FALSE(a.Due(7 * min, 5, true, 3));  // modified again: the clock starts again
    // The clock started again at minute 7, so 7 + 5 = 12 is the first minute at which it is due.
    EXPECT_TRUE(a.Due(12 * min, 5, true, 3));

    TLevel l;
    // The write is recorded with its time, minute 12, and the edit number it holds, 3.
    ASSERT_TRUE(a.Start(l, state.Path("x.lvt"), 12 * min, 3));
    a.Wait();
    EXPECT_FALSE(a.Due(20 * min, 5, true, 3)) << "nothing changed since the last write";
    // Edit 4 is new, but only four minutes have passed since the write at minute 12; it is due at
    // 12 + 5 = 17.
    EXPECT_FALSE(a.Due(16 * min, 5, true, 4));
    EXPECT_TRUE(a.Due(17 * min, 5, true, 4));
}

TEST(Autosave, FolderNamesAreSafeAndKeepLevelsApart) {
    struct Case {
        const char* Path;
        const char* Starts;
    };
    // Backslashes separate directories too. The é is two bytes in UTF-8 and each becomes an
    // underscore, as does the space, hence R___mix. A name starting with a dot gets "level" in
    // front, and a level inside a container keeps the container's name.
    const Case cases[] = {
        {"/home/u/levels/TOWN.LVT", "TOWN.LVT-"},
        {"/home/u/my levels/Ré mix.lvt", "R___mix.lvt-"},
        {"/a/../..lvt", "level..lvt-"},
        {"C:\\OUTLAWS\\HIDEOUT.LVT", "HIDEOUT.LVT-"},
        {"/games/olgeo.lab>hideout.lvt", "olgeo.lab_hideout.lvt-"},
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string n = AutosaveFolderName(c.Path);
        EXPECT_EQ(n.rfind(c.Starts, 0), 0u) << n;
        EXPECT_EQ(n.find_first_of("/\\ >:"), std::string::npos) << n;
        names.insert(n);
    }
    // The file names are equal, so the part after the dash has to depend on the directory.
    EXPECT_NE(AutosaveFolderName("/a/TOWN.LVT"), AutosaveFolderName("/b/TOWN.LVT"));
    // The same path must give the same name every time, or a later session would not find the
    // autosaves of an earlier one.
    EXPECT_EQ(AutosaveFolderName("/a/TOWN.LVT"), AutosaveFolderName("/a/TOWN.LVT"));
    EXPECT_EQ(names.size(), std::size(cases));
}

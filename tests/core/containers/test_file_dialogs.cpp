/*
 * Plays the container file dialog and its masked directory control through without a window. Fake
 * prompts answer the open dialogs from a queue, a scripted form acts as the user inside the entry
 * list, and a recording list keeps what the control writes into it. A test queues paths and
 * callbacks first, then calls Execute and checks the answer and what was recorded; an empty queue
 * counts as a cancel. The fixture writes one small LAB for each test and frees the container cache
 * afterwards.
 */
#include "containers/file_dialogs.h"

#include "base/errors.h"
#include "container_bytes.h"
#include "containers/cache.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dw;

namespace {

// Width and Font are inputs that the control's column arithmetic reads, so a test sets them before
// the control is given a container. The other fields hold what the control last wrote.
class RecordingList : public TDirListControl {
public:
    int Width = 300, Font = 8;
    std::vector<std::string> Names, Sizes;
    std::vector<TDirColumn> Columns;
    // Starts at -1, so the check for 4 columns can pass only if SetColumnCount was really called.
    int ColumnCount = -1;
    bool Sorted = false;
    int Fills = 0;
    bool Filling = false;

    int ClientWidth() const override { return Width; }
    int FontSize() const override { return Font; }
    void SetColumnCount(int n) override { ColumnCount = n; }
    void SetColumns(const std::vector<TDirColumn>& c) override { Columns = c; }
    void SetSorted(bool on) override { Sorted = on; }
    void BeginFill() override { Filling = true; }
    // Counted when a fill closes, so Fills == 0 means that no refill was completed.
    void EndFill() override {
        Filling = false;
        ++Fills;
    }
    void Clear() override {
        Names.clear();
        Sizes.clear();
    }
    // Entries may arrive only between BeginFill and EndFill and with sorting off. Both checks are
    // non-fatal, so the entry is still recorded and the test goes on to its own comparisons.
    void AddEntry(const std::string& name, const std::string& size, const TFileInfo*) override {
        EXPECT_TRUE(Filling);
        EXPECT_FALSE(Sorted) << "a refill lists the entries in directory order";
        Names.push_back(name);
        Sizes.push_back(size);
    }
};

// The entry list, driven by a script that plays the user.
class ScriptedForm : public TFileInsideForm {
public:
    RecordingList List;
    // One callback for each showing of the list, taken from the front. Its result becomes the
    // result of ShowModal, so a callback normally ends with Accept or OpenEntry.
    std::deque<std::function<bool(TGetFileOpen&)>> Visits;
    std::vector<std::vector<std::string>> SeenNames;
    std::vector<std::string> SeenCaptions;

    TDirListControl& DirList() override { return List; }
    bool ShowModal(TGetFileOpen& d) override {
        // The names are copied before the callback runs, because choosing another filter during
        // the visit refills the list.
        SeenNames.push_back(List.Names);
        SeenCaptions.push_back(d.Caption);
        EXPECT_TRUE(List.Sorted) << "the entries are shown sorted";
        if (Visits.empty()) return false;
        // Copied out first, since pop_front destroys the function that front refers to.
        auto v = Visits.front();
        Visits.pop_front();
        return v(d);
    }
};

// Index 0 shows LABs and levels, 1 only LABs, 2 only levels. Inside the fixture's LAB, 0 and 2
// therefore give the same two entries and 1 gives none.
const char* LevelFilter = "Outlaws files(*.lab;*.lvt)|*.lab;*.lvt|LAB Files(*.lab)|*.lab|Levels(*.lvt)|*.lvt";

class FileDialogTest : public ::testing::Test {
protected:
    test::TestContext Ctx;
    // Refers into Ctx, so Ctx has to stay declared above it.
    test::FakePrompts& Prompts = Ctx.Prompts;
    test::TempDir Dir;
    ScriptedForm Form;
    std::string Lab;

    // TOWN.LVT stands before ARENA.LVT on purpose: directory order and sorted order differ, so a
    // test can tell which one it got.
    void SetUp() override {
        Lab = Dir.Write(
            "town.lab",
            test::MakeLAB(
                {{"TOWN.OBT", "objects"}, {"TOWN.LVT", "level bytes"}, {"town.inf", "inf"}, {"ARENA.LVT", "arena"}}));
    }
    // Runs before the fixture's members are destroyed, so the cache lets go of the LAB while its
    // folder still exists.
    void TearDown() override { FreeContainerCache(); }
};

} // namespace

TEST_F(FileDialogTest, ADiskFileIsTheAnswerUnchanged) {
    std::string lvt = Dir.Write("mylevel.lvt", "x");
    Prompts.OpenFiles.push_back({lvt});
    TGetFileOpen d(Ctx, &Form);
    d.SetFileName("");
    d.SetFilter(LevelFilter);
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, lvt);
    // A file that is no container ends the dialog at once; the entry list was never shown.
    EXPECT_TRUE(Form.SeenNames.empty());
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(Prompts.FileDialogs[0].Title, "Open File");
    EXPECT_EQ(Prompts.FileDialogs[0].Filter, LevelFilter);
    EXPECT_TRUE(Prompts.FileDialogs[0].MustExist);
}

TEST_F(FileDialogTest, AnEntryChosenInsideALabAnswersAContainerPath) {
    Prompts.OpenFiles.push_back({Lab});
    Form.Visits.emplace_back([](TGetFileOpen& d) {
        d.SelectEntry("TOWN.LVT");
        EXPECT_EQ(d.EntryName, "TOWN.LVT");
        // The length of "level bytes", the content given to this entry in SetUp.
        EXPECT_EQ(d.FileSizeText, "11");
        return d.Accept();
    });
    TGetFileOpen d(Ctx, &Form);
    d.SetFilter(LevelFilter);
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, Lab + ">TOWN.LVT");
    // The first filter's mask picks the levels, in directory order, before the list sorts them.
    ASSERT_EQ(Form.SeenNames.size(), 1u);
    EXPECT_EQ(Form.SeenNames[0], (std::vector<std::string>{"TOWN.LVT", "ARENA.LVT"}));
    EXPECT_EQ(Form.SeenCaptions[0], "Files inside " + Lab);
    EXPECT_EQ(d.ContainerText, Lab);
    // The container is let go once the answer is given.
    EXPECT_EQ(d.DirControl()->Dir(), nullptr);
}

TEST_F(FileDialogTest, CancellingTheEntriesReturnsToTheOpenDialogAndCancellingThatAnswersFalse) {
    Prompts.OpenFiles.push_back({Lab});
    // Second open dialog: cancelled (the queue is empty).
    TGetFileOpen d(Ctx, &Form);
    d.SetFilter(LevelFilter);
    // The first open dialog gives the LAB, the form has no visit queued and cancels, and the
    // second open dialog cancels too: two open dialogs, one showing of the list.
    EXPECT_FALSE(d.Execute());
    ASSERT_EQ(Prompts.FileDialogs.size(), 2u);
    EXPECT_EQ(Prompts.FileDialogs[1].FileName, Lab) << "the open dialog comes back on the container";
    EXPECT_EQ(Form.SeenNames.size(), 1u);
}

TEST_F(FileDialogTest, ANameNotInTheContainerIsRefusedAndATypedNameSelectsItsEntry) {
    Prompts.OpenFiles.push_back({Lab});
    Form.Visits.emplace_back([&](TGetFileOpen& d) {
        // A name that matches no entry leaves nothing selected, and Accept then answers false
        // after one message, so the same visit can try another name.
        d.SetTypedName("nowhere.lvt");
        EXPECT_EQ(d.SelectedName, "");
        EXPECT_FALSE(d.Accept());
        EXPECT_EQ(Prompts.Asked.size(), 1u);
        // Typed in another letter case, the entry is found and selected.
        d.SetTypedName("arena.lvt");
        EXPECT_EQ(d.SelectedName, "ARENA.LVT");
        return d.Accept();
    });
    TGetFileOpen d(Ctx, &Form);
    d.SetFilter(LevelFilter);
    ASSERT_TRUE(d.Execute());
    // The answer keeps the letter case that was typed, although SelectedName took the directory's
    // spelling.
    EXPECT_EQ(d.FileName, Lab + ">arena.lvt");
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "The file nowhere.lvt is not in the container");
    EXPECT_EQ(Prompts.Asked[0].Caption, "Error");
    EXPECT_EQ(Prompts.Asked[0].Buttons, MsgButtons::OK);
}

TEST_F(FileDialogTest, AnotherFilterRefillsTheListAndADoubleClickOpens) {
    Prompts.OpenFiles.push_back({Lab});
    Form.Visits.emplace_back([&](TGetFileOpen& d) {
        // Sorting is on when the refill starts, so the control must switch it off itself before
        // adding entries, or AddEntry reports it.
        Form.List.Sorted = true;
        d.SelectFilter(1); // LAB files: none inside
        EXPECT_TRUE(Form.List.Names.empty());
        d.SelectFilter(2);
        EXPECT_EQ(Form.List.Names, (std::vector<std::string>{"TOWN.LVT", "ARENA.LVT"}));
        EXPECT_EQ(d.FilterIndex(), 2);
        return d.OpenEntry("ARENA.LVT");
    });
    TGetFileOpen d(Ctx, &Form);
    d.SetFilter(LevelFilter);
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, Lab + ">ARENA.LVT");
}

TEST_F(FileDialogTest, AContainerPathGivenFirstProposesTheContainerAndTheEntry) {
    TGetFileOpen d(Ctx, &Form);
    d.SetFileName(Lab + ">TOWN.LVT");
    EXPECT_EQ(d.OpenDialogFileName(), Lab);
    EXPECT_EQ(d.EntryName, "TOWN.LVT");
    EXPECT_EQ(d.FileName, Lab + ">TOWN.LVT");
    // A plain path replaces the earlier proposal completely; the container is no longer offered.
    d.SetFileName("/somewhere/x.lvt");
    EXPECT_EQ(d.OpenDialogFileName(), "/somewhere/x.lvt");
}

TEST_F(FileDialogTest, AFileThatIsNotALabEndsWithTheReadersMessage) {
    std::string bad = Dir.Write("broken.lab", "not a container at all");
    Prompts.OpenFiles.push_back({bad});
    TGetFileOpen d(Ctx, &Form);
    d.SetFilter(LevelFilter);
    try {
        // The extension alone sends the file down the container route, so the error comes up when
        // its content is read, and Execute lets it pass to the caller.
        d.Execute();
        FAIL() << "no error";
    } catch (const EDwError& e) {
        EXPECT_EQ(std::string(e.what()), bad + " is not a LAB file");
    }
}

TEST_F(FileDialogTest, AMaskedListViewGetsTheContainersColumnsAndTheSizes) {
    RecordingList view;
    view.Font = 9;
    // Declared before the control, which receives only a raw pointer, so the container is released
    // after it.
    auto dir = OpenContainer(Lab);
    TMaskedDirectoryControl c(view, TDirControlMode::ListView, Ctx.Progress);
    EXPECT_EQ(c.Mask(), "*.*");
    c.SetMask("*.lvt"); // no container yet: nothing happens
    EXPECT_EQ(view.Fills, 0);
    c.SetDir(dir.get());
    ASSERT_EQ(view.Columns.size(), 2u);
    EXPECT_EQ(view.Columns[0].Caption, "Name");
    // Column widths follow the font: 13 x 9 = 117 pixels for the name and 10 x 9 = 90 for the
    // size.
    EXPECT_EQ(view.Columns[0].Width, 13 * 9);
    EXPECT_EQ(view.Columns[1].Caption, "Size");
    EXPECT_EQ(view.Columns[1].Width, 10 * 9);
    c.SetMask("*.OBT;*.inf");
    EXPECT_EQ(view.Names, (std::vector<std::string>{"TOWN.OBT", "town.inf"}));
    EXPECT_EQ(view.Sizes, (std::vector<std::string>{"7", "3"}));
    c.SetMask("");
    EXPECT_TRUE(view.Names.empty()) << "an empty mask matches nothing";
}

TEST_F(FileDialogTest, AMaskedListBoxFlowsIntoAsManyColumnsAsItsWidthHolds) {
    RecordingList box;
    box.Width = 500;
    box.Font = 8; // a column of 13 x 8 = 104 pixels
    auto dir = OpenContainer(Lab);
    TMaskedDirectoryControl c(box, TDirControlMode::ListBox, Ctx.Progress);
    c.SetDir(dir.get());
    // 500 / 104 is 4.8, and only whole columns count.
    EXPECT_EQ(box.ColumnCount, 4);
}

TEST(FilterText, PairsOfDescriptionAndPatterns) {
    auto f = ParseFilter("DF files(*.gob;*.lev)|*.gob;*.lev|Odd");
    // "Odd" has no pattern after it, so it forms no pair and is dropped.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Description, "DF files(*.gob;*.lev)");
    EXPECT_EQ(f[0].Mask, "*.gob;*.lev");
}

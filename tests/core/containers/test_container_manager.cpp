/*
 * Runs the container manager's commands against real files in a temporary directory, with a fake
 * form in place of the window. The form keeps the rows it is given and hands back the selection a
 * test stored in it. A typical case builds a container, shows it, picks rows by name, runs a
 * command and reads the result back from disk. Answers to dialogs have to be queued in the
 * context's prompts before the command that asks for them. The last cases cover transfer folders
 * left by other runs and a container rewritten by another writer.
 */
#include "base/errors.h"
#include "containers/cache.h"
#include "containers/container_manager.h"
#include "containers/rebuild.h"

#include "container_bytes.h"
#include "support/error_of.h"
#include "support/read_all.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace dw;
namespace fs = std::filesystem;

namespace {

// The window as the logic sees it: the rows it was given and a selection the test sets.
struct FakeList : TDirListControl {
    std::vector<std::string> Rows; // "name size"
    std::vector<TDirColumn> Columns;
    int ClientWidth() const override { return 400; }
    int FontSize() const override { return 9; }
    void SetColumns(const std::vector<TDirColumn>& c) override { Columns = c; }
    void Clear() override { Rows.clear(); }
    void AddEntry(const std::string& name, const std::string& size, const TFileInfo*) override {
        // Joining name and size, as in "a.pcx 3", lets a test check names, sizes and order with
        // one vector comparison.
        Rows.push_back(name + " " + size);
    }
};

struct FakeForm : TConManForm {
    FakeList List;
    // Holds indices into the manager's Rows(), not names, so it goes out of date as soon as the
    // list is sorted or read again.
    std::vector<int> Selection;
    int Changes = 0;
    TDirListControl& DirList() override { return List; }
    std::vector<int> SelectedRows() const override { return Selection; }
    void SelectRows(const std::vector<int>& rows) override { Selection = rows; }
    void Changed() override { ++Changes; }
};

struct Manager {
    test::TestContext Ctx;
    test::TempDir Dir;
    // Declaration order matters here: Folder needs Dir for its path, and Man is built from Ctx,
    // Folder and Form, so it has to come after them and is destroyed before them.
    TTransferFolder Folder{Dir.Path("cache")};
    FakeForm Form;
    TConMan Man{Ctx, Folder, Form};

    // A destructor's body runs before its members are destroyed, so the cache is emptied while the
    // temporary directory still exists.
    ~Manager() { FreeContainerCache(); }

    // Names and contents of the shown container, in directory order.
    std::vector<std::string> Contents() {
        std::vector<std::string> r;
        // Goes back to the container at the shown path instead of trusting the manager's rows, so
        // a test sees what a command really wrote. Each entry is opened by its record, not its
        // name, and gives a string such as "a.pcx=pcx".
        auto c = OpenContainer(Man.Path());
        for (const TFileEntry& e : c->ListFiles())
            r.push_back(e.Name + "=" + test::ReadAll(*c->OpenFilebyFI(e.Info.get())));
        return r;
    }
    // A selection by names, as the user would click them.
    void Select(std::initializer_list<const char*> names) {
        // Replaces the former selection. The outer loop runs over rows, so indices come out in
        // list order whatever order the names have: RANCH.OBT and a.pcx in a fresh pack.lab give
        // {1, 2}. Names must match in letter case, and one that matches no row is skipped
        // silently.
        Form.Selection.clear();
        for (int i = 0; i < static_cast<int>(Man.Rows().size()); ++i)
            for (const char* n : names)
                if (Man.Rows()[i].Name == n) Form.Selection.push_back(i);
    }
    std::vector<std::string> TransferNames() const {
        std::vector<std::string> r;
        // Walks subfolders because the files lie in batch folders below this one. The iterator
        // throws if the folder itself is gone, so a caller that gets an empty list also knows the
        // folder still exists.
        for (const auto& p : fs::recursive_directory_iterator(Folder.Dir()))
            if (p.is_regular_file()) r.push_back(p.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(r.begin(), r.end());
        return r;
    }
};

// The sizes 10, 3 and 7 all differ, and the given order is neither by name nor by size, so any
// sort visibly moves rows.
const std::vector<std::pair<std::string, std::string>> ThreeEntries = {
    {"SAMPLE.LVT", "level text"}, {"a.pcx", "pcx"}, {"RANCH.OBT", "objects"}};

// A small container of each kind that can be written, made as its writer makes it.
std::string MakeContainer(Manager& m, const std::string& name) {
    std::vector<std::string> files;
    // The sources go into a subfolder of their own, away from the container, and are passed in the
    // order of ThreeEntries, which becomes the directory order. The extension of the container's
    // name decides which kind is written.
    fs::create_directories(m.Dir.Path("plain"));
    for (const auto& [n, content] : ThreeEntries) files.push_back(m.Dir.Write("plain/" + n, content));
    CreateContainerFromFiles(m.Ctx, m.Dir.Path(name), files);
    return m.Dir.Path(name);
}

} // namespace

TEST(ConMan, ShowsEachKindWithSizesCaptionAndCount) {
    using Rows = std::vector<std::string>;
    const std::vector<std::string> labRows = {"SAMPLE.LVT 10", "a.pcx 3", "RANCH.OBT 7"};
    // An LFD stores 8-character names with a 4-character type, and lists its own resource map.
    const std::pair<const char*, Rows> cases[] = {
        {"pack.lab", labRows},
        {"pack.gob", labRows},
        {"pack.lfd", {"resource.RMAP 48", "sample.LVTX 10", "a.PCXX 3", "ranch.OBTX 7"}},
    };
    for (const auto& [name, rows] : cases) {
        // A new Manager for each kind, because the bare caption checked next exists only until a
        // container is shown.
        Manager m;
        EXPECT_EQ(m.Man.Caption(), "Container Manager");
        const std::string path = MakeContainer(m, name);
        m.Man.ShowContainer(path);
        EXPECT_TRUE(m.Man.ContainerShown());
        EXPECT_EQ(m.Man.Caption(), "Container Manager - " + path) << name;
        // The count is that of the listed rows, so the LFD reports 4 files although three were put
        // in.
        EXPECT_EQ(m.Man.StatusText(), std::to_string(rows.size()) + " files") << name;
        EXPECT_EQ(m.Form.List.Rows, rows) << name;
        ASSERT_EQ(m.Form.List.Columns.size(), 2u);
        EXPECT_EQ(m.Form.List.Columns[1].Caption, "Size");
    }
}

TEST(ConMan, AFileThatCannotBeShownKeepsTheShownContainer) {
    Manager m;
    const std::string lab = MakeContainer(m, "pack.lab");
    m.Man.ShowContainer(lab);
    const std::string text = m.Dir.Write("notes.txt", "x");
    const std::string badGob = m.Dir.Write("bad.gob", "NOPE and more bytes");
    // Three ways to fail: a missing file, a name whose extension stands for no container kind, and
    // a .gob name over contents that lack the GOB magic.
    const std::pair<std::string, std::string> cases[] = {
        {m.Dir.Path("gone.lab"), m.Dir.Path("gone.lab") + " not found"},
        {text, text + " is not a container"},
        {badGob, badGob + " is not a GOB file"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(test::ErrorOf<EDwError>([&] { m.Man.ShowContainer(path); }), message);
        // The cases share one Manager, so each later failure also starts from a container that
        // outlived the one before.
        EXPECT_EQ(m.Man.Path(), lab);
        EXPECT_EQ(m.Man.Rows().size(), 3u);
    }
}

TEST(ConMan, DeleteAndExtractAskForASelectionFirst) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.gob"));
    const auto before = m.Contents();
    // No selection has been set, so both commands must stop at a message box, which makes two
    // boxes in total.
    m.Man.DeleteFiles();
    m.Man.ExtractFiles();
    ASSERT_EQ(m.Ctx.Prompts.Asked.size(), 2u);
    for (const auto& box : m.Ctx.Prompts.Asked) {
        EXPECT_EQ(box.Text, "Select some files first");
        EXPECT_EQ(box.Caption, "No, no, no!");
        EXPECT_EQ(box.Buttons, MsgButtons::OK);
    }
    // Extracting has to notice the empty selection before it asks for a target directory.
    EXPECT_TRUE(m.Ctx.Prompts.FileDialogs.empty());
    EXPECT_EQ(m.Contents(), before);
}

TEST(ConMan, DeletingWithTheListSortedBySizeWritesTheKeptInThatOrder) {
    Manager m;
    const std::string lab = MakeContainer(m, "pack.lab");
    m.Man.ShowContainer(lab);
    // Sorting comes before selecting because the selection holds row numbers: a.pcx is row 1 in
    // directory order but row 0 once sorted by size.
    m.Man.SortBy(TConSort::Size);
    EXPECT_EQ(m.Form.List.Rows, (std::vector<std::string>{"a.pcx 3", "RANCH.OBT 7", "SAMPLE.LVT 10"}));
    m.Select({"a.pcx"});
    m.Man.DeleteFiles();
    // The kept entries are written in list order, not in their former file order. SAMPLE.LVT stood
    // before RANCH.OBT in the file; by size, 7 comes before 10, so they change places on disk.
    EXPECT_EQ(m.Contents(), (std::vector<std::string>{"RANCH.OBT=objects", "SAMPLE.LVT=level text"}));
    EXPECT_EQ(m.Man.StatusText(), "2 files");
    EXPECT_TRUE(fs::exists(m.Dir.Path("pack.~la"))); // the rebuild's backup
    // The list keeps the order the user chose.
    EXPECT_EQ(m.Form.List.Rows, (std::vector<std::string>{"RANCH.OBT 7", "SAMPLE.LVT 10"}));
}

TEST(ConMan, SortingByNameAndType) {
    Manager m;
    // The names mix letter cases, and the sizes 1 to 4 mark which entry is which after sorting.
    m.Man.ShowContainer(
        m.Dir.Write("x.gob", test::MakeGOB({{"b.PCX", "1"}, {"A.lvt", "22"}, {"c.obt", "333"}, {"NOEXT", "4444"}})));
    m.Man.SortBy(TConSort::Name);
    // Letter case is ignored: a plain byte comparison would put NOEXT ahead of b.PCX.
    EXPECT_EQ(m.Form.List.Rows, (std::vector<std::string>{"A.lvt 2", "b.PCX 1", "c.obt 3", "NOEXT 4"}));
    m.Man.SortBy(TConSort::Type);
    // Sorted by extension, again without regard to case. A name without one counts as empty and
    // comes first, then lvt, obt and PCX.
    EXPECT_EQ(m.Form.List.Rows, (std::vector<std::string>{"NOEXT 4", "A.lvt 2", "c.obt 3", "b.PCX 1"}));
}

TEST(ConMan, DroppedPastedAndChosenFilesAreAdded) {
    Manager m;
    const std::string drop = m.Dir.Write("SAMPLE.lvt", "new level");
    m.Man.AddFiles({drop}); // no container yet: nothing happens
    EXPECT_FALSE(m.Man.ContainerShown());

    m.Man.ShowContainer(MakeContainer(m, "pack.lab"));
    // A name that matches an entry in any case replaces it.
    m.Man.AddFiles({drop});
    // A replaced entry does not keep its place: the old SAMPLE.LVT leaves the front and the new
    // file goes to the end, under the spelling of the added file.
    EXPECT_EQ(m.Contents(), (std::vector<std::string>{"a.pcx=pcx", "RANCH.OBT=objects", "SAMPLE.lvt=new level"}));

    m.Ctx.Clipboard.SetFiles({m.Dir.Write("pasted.itm", "itm")});
    m.Man.Paste();
    // One queued element answers one dialog and is itself a list, since the dialog allows several
    // files.
    m.Ctx.Prompts.OpenFiles.push_back({m.Dir.Write("chosen.inf", "inf")});
    m.Man.AddFilesDialog();
    // Three entries after the replacement, plus one pasted and one chosen, make five.
    EXPECT_EQ(m.Man.StatusText(), "5 files");
    EXPECT_EQ(m.Ctx.Prompts.FileDialogs.back().Title, "Add Files to Container");
    EXPECT_TRUE(m.Ctx.Prompts.FileDialogs.back().MultiSelect);
}

TEST(ConMan, ExtractingOverwritesAnExistingTarget) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.lab"));
    fs::create_directory(m.Dir.Path("out"));
    // The old contents are longer than the new ones: writing "pcx" over "stale" without truncating
    // would leave "pcxle".
    m.Dir.Write("out/a.pcx", "stale");
    m.Select({"a.pcx", "RANCH.OBT"});
    // A save dialog serves to pick a directory. Only the folder part of the answer is used, so no
    // file called whatever.name may appear.
    m.Ctx.Prompts.SaveFiles.push_back(m.Dir.Path("out/whatever.name"));
    m.Man.ExtractFiles();
    const FileDialogOptions& asked = m.Ctx.Prompts.FileDialogs.back();
    EXPECT_EQ(asked.Title, "Select Directory to save file(s)");
    // The dialog suggests the first selected row, and a.pcx stands above RANCH.OBT in the list.
    EXPECT_EQ(asked.FileName, "a.pcx");
    std::ifstream a(m.Dir.Path("out/a.pcx")), r(m.Dir.Path("out/RANCH.OBT"));
    std::string sa, sr;
    // The contents hold no line break, so one getline reads the whole file. A missing file would
    // leave the string empty and fail the comparison.
    std::getline(a, sa);
    std::getline(r, sr);
    EXPECT_EQ(sa, "pcx");
    EXPECT_EQ(sr, "objects");
    EXPECT_FALSE(fs::exists(m.Dir.Path("out/whatever.name")));
}

TEST(ConMan, CopyingTwiceLeavesOnlyTheSecondSelectionsFiles) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.gob"));
    m.Select({"a.pcx", "RANCH.OBT"});
    m.Man.Copy();
    m.Select({"SAMPLE.LVT"});
    m.Man.Copy();
    // The second copy removes the first one's files, so a.pcx and RANCH.OBT must be gone from the
    // transfer folder.
    EXPECT_EQ(m.TransferNames(), (std::vector<std::string>{"SAMPLE.LVT"}));
    const std::vector<std::string> held = m.Ctx.Clipboard.GetFiles();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(test::ReadAll(*m.Ctx.Files.OpenFileRead(held[0])), "level text");
    EXPECT_TRUE(m.Folder.Holds(held[0]));

    // Hiding the window releases the transfer: its files go, and so does the clipboard's list of them.
    m.Man.Hidden();
    EXPECT_TRUE(m.TransferNames().empty());
    EXPECT_FALSE(m.Ctx.Clipboard.HasFiles());
}

TEST(ConMan, EntriesCopiedAndPastedIntoTheirOwnContainerStayWhole) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.lab"));
    m.Select({"RANCH.OBT", "a.pcx"});
    m.Man.Copy();
    // The pasted files carry the names of existing entries and so replace them. Both are taken out
    // and appended in row order, which happens to restore the original sequence. The transfer may
    // be released only after the rebuild has read its files, otherwise these entries would lose
    // their contents.
    m.Man.Paste();
    EXPECT_EQ(m.Contents(), (std::vector<std::string>{"SAMPLE.LVT=level text", "a.pcx=pcx", "RANCH.OBT=objects"}));
    // The pasted files were the transfer's: it is released with the container shown anew.
    EXPECT_TRUE(m.TransferNames().empty());
    EXPECT_FALSE(m.Ctx.Clipboard.HasFiles());
}

TEST(ConMan, AFolderIsRefusedBeforeAnythingIsWritten) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.gob"));
    fs::create_directories(m.Dir.Path("textures"));
    const std::string file = m.Dir.Write("x.pcx", "x");
    EXPECT_EQ(test::ErrorOf<EDwError>([&] {
                  // The valid file comes first, so checking each path only when its turn comes
                  // would already have begun the rebuild before reaching the folder.
                  m.Man.AddFiles({file, m.Dir.Path("textures")});
              }),
              m.Dir.Path("textures") + " is a folder: only files can be added");
    // A rebuild leaves a backup under this name, so its absence shows that none took place.
    EXPECT_FALSE(fs::exists(m.Dir.Path("pack.~go")));
    EXPECT_EQ(m.Man.StatusText(), "3 files");
}

TEST(ConMan, ReleasingATransferLeavesFilesTheUserCopiedElsewhere) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.gob"));
    m.Select({"a.pcx"});
    m.Man.Copy();
    const std::string mine = m.Dir.Write("from_file_manager.txt", "x");
    // From here on the clipboard no longer lists the transfer's files, so the release may delete
    // those files but must leave the clipboard alone.
    m.Ctx.Clipboard.SetFiles({mine});
    m.Man.ShowContainer(m.Man.Path()); // showing a container releases the transfer too
    EXPECT_TRUE(m.TransferNames().empty());
    EXPECT_EQ(m.Ctx.Clipboard.GetFiles(), std::vector<std::string>{mine});
}

TEST(ConMan, ADragOffersTheSelectionAndTakesNoDropsOfItsOwn) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.lab"));
    EXPECT_TRUE(m.Man.BeginDrag().empty()); // nothing selected
    m.Select({"RANCH.OBT"});
    const std::vector<std::string> files = m.Man.BeginDrag();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(test::ReadAll(*m.Ctx.Files.OpenFileRead(files[0])), "objects");
    // Dropped back on the window that dragged it: ignored.
    m.Man.AddFiles(files);
    // The count alone proves little, because RANCH.OBT would replace itself and leave three
    // entries anyway. The missing backup on the next line shows that no rebuild ran.
    EXPECT_EQ(m.Man.StatusText(), "3 files");
    EXPECT_FALSE(fs::exists(m.Dir.Path("pack.~la")));
    m.Man.EndDrag();
    // The files live until the transfer is released, so the drop target can finish reading.
    EXPECT_TRUE(fs::exists(files[0]));
}

TEST(ConMan, AWadCannotBeRebuilt) {
    Manager m;
    test::Bytes wad;
    // The 12-byte header gives one entry and a directory at 16. The four data bytes fill 12 to 15,
    // and the single record points back at them with offset 12 and size 4.
    wad.Raw("PWAD").Le32(1).Le32(16).Raw("data").Le32(12).Le32(4).Field("THING", 8);
    m.Man.ShowContainer(m.Dir.Write("doom.wad", wad));
    EXPECT_EQ(m.Man.StatusText(), "1 files");
    // Without a selection DeleteFiles would stop at its message box and never reach the rebuild
    // that throws.
    m.Man.SelectAll();
    EXPECT_THROW(m.Man.DeleteFiles(), EAbstractError);
    EXPECT_THROW(m.Man.AddFiles({m.Dir.Write("x.lmp", "x")}), EAbstractError);
    EXPECT_EQ(m.Man.StatusText(), "1 files");
}

TEST(ConMan, NewContainerFromChosenFiles) {
    Manager m;
    const std::string path = m.Dir.Path("fresh.lfd");
    // Both answers are queued up front: the save dialog asks for the name first, then the open
    // dialog for the files.
    m.Ctx.Prompts.SaveFiles.push_back(path);
    m.Ctx.Prompts.OpenFiles.push_back({m.Dir.Write("menu.anm", "anim"), m.Dir.Write("font.fon", "font")});
    m.Man.NewContainer(TContainerKind::LFD);
    const FileDialogOptions& save = m.Ctx.Prompts.FileDialogs.at(0);
    EXPECT_EQ(save.Title, "Create new Container");
    EXPECT_EQ(save.FileName, "Untitled.lfd");
    EXPECT_EQ(save.Filter, "LFD files|*.lfd");
    EXPECT_EQ(save.DefaultExt, "lfd");
    EXPECT_TRUE(save.OverwritePrompt);
    EXPECT_EQ(m.Man.Path(), path);
    EXPECT_EQ(m.Man.StatusText(), "3 files"); // with the LFD's resource map

    // Cancelling the second dialog makes nothing.
    m.Ctx.Prompts.SaveFiles.push_back(m.Dir.Path("never.gob"));
    // Only the save dialog has an answer this time. The empty queue for the open dialog counts as
    // a cancel, so the chosen name must not lead to a file.
    m.Man.NewContainer(TContainerKind::GOB);
    EXPECT_FALSE(fs::exists(m.Dir.Path("never.gob")));
    EXPECT_EQ(m.Man.Path(), path);
}

TEST(ConMan, SelectAllAndInvert) {
    Manager m;
    m.Man.ShowContainer(MakeContainer(m, "pack.gob"));
    m.Select({"a.pcx"});
    m.Man.InvertSelection();
    // Inverting leaves the other two of the three rows selected.
    EXPECT_EQ(m.Form.Selection.size(), 2u);
    m.Man.SelectAll();
    EXPECT_EQ(m.Form.Selection, (std::vector<int>{0, 1, 2}));
}

TEST(TransferFolder, OneFolderPerRunRemovedAtTheEndAndStaleOnesCleaned) {
    test::TempDir base;
    // A run that crashed, and one that still runs (this one).
    const std::string dead = base.Path("transfer-999999999");
    fs::create_directories(dead + "/1");
    const std::string alive = base.Path("transfer-" + std::to_string(::getpid() == 1 ? 2 : 1));
    fs::create_directories(alive);
    // Lacks the transfer- prefix, so the cleanup has to leave it alone.
    const std::string other = base.Path("keep-me");
    fs::create_directories(other);
    TTransferFolder::RemoveStale(base.Dir());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive)); // pid 1 always runs
    EXPECT_TRUE(fs::exists(other));

    std::string batch;
    {
        // The inner scope ends the object's life, and its destructor has to take the whole folder
        // away, batches included.
        TTransferFolder f(base.Dir());
        batch = f.NewBatch();
        EXPECT_TRUE(fs::is_directory(batch));
        // No such file was created: Holds judges by the path alone.
        EXPECT_TRUE(f.Holds(batch + "x"));
        EXPECT_NE(f.NewBatch(), batch);
        // Owner-only access keeps other users of the machine from reading the extracted files in a
        // shared temporary directory.
        EXPECT_EQ(fs::status(f.Dir()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_FALSE(fs::exists(batch));
}

// Another writer between listing and deleting: its entry survives, and nothing is deleted from
// rows that no longer describe the file.
TEST(ConMan, ADeleteAfterAnotherWritersChangeReadsTheContainerAgainInstead) {
    Manager m;
    const std::string lab = MakeContainer(m, "pack.lab");
    m.Man.ShowContainer(lab);
    m.Select({"a.pcx"});
    {
        // Works on the same file behind the manager's back. The scope closes this second view
        // before the delete, leaving the manager with rows read before late.txt was added.
        auto other = OpenContainer(lab);
        RebuildContainerAdding(m.Ctx, *other, {m.Dir.Write("plain/late.txt", "late entry")});
    }
    m.Man.DeleteFiles();
    ASSERT_FALSE(m.Ctx.Prompts.Asked.empty());
    EXPECT_EQ(m.Ctx.Prompts.Asked.back().Text, ChangedOnDiskText);
    EXPECT_EQ(m.Contents(), (std::vector<std::string>{"SAMPLE.LVT=level text", "a.pcx=pcx", "RANCH.OBT=objects",
                                                      "late.txt=late entry"}));
    EXPECT_EQ(m.Man.Rows().size(), 4u); // the list shows the file as it is now
    // The list was read again, so the rows are picked anew. This time they match the file and the
    // delete goes through.
    m.Select({"a.pcx"});
    m.Man.DeleteFiles();
    EXPECT_EQ(m.Contents(),
              (std::vector<std::string>{"SAMPLE.LVT=level text", "RANCH.OBT=objects", "late.txt=late entry"}));
}

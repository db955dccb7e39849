// The map window's Project menu on the real form, answered by scripted prompts.
#include "base/values.h"
#include "containers/cache.h"
#include "containers/dir_list_box.h"
#include "containers/get_file_open_form.h"
#include "core/containers/container_bytes.h"
#include "form_context.h"
#include "mapper/map_form.h"
#include "mapper/map_project.h"
#include "mapper/map_project_link.h"
#include "support/temp_dir.h"

#include "qt_app.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dw;

namespace {

// The recent items: what follows RecentBreak in the Project menu.
std::vector<QAction*> RecentItems(TMapForm& map) {
    // If RecentBreak is not in the menu, indexOf gives -1 and the loop starts at 0, where the i >
    // 0 test ends it at once: the answer is empty, not the whole menu. With the break at 5 among 8
    // actions, items 6 and 7 are returned.
    const QList<QAction*> all = map.Menu.ProjectMenu->actions();
    std::vector<QAction*> out;
    for (qsizetype i = all.indexOf(map.Menu.RecentBreak) + 1; i > 0 && i < all.size(); ++i) out.push_back(all[i]);
    return out;
}

// Prompts refers into Ctx, so Ctx must be declared first. Recent outlives the map window, a local
// of the test body, which is given a pointer to it.
class MapProjectForm : public ::testing::Test {
protected:
    test::FormContext Ctx;
    test::FakePrompts& Prompts = Ctx.Fakes.Prompts;
    test::TempDir Tmp;
    std::vector<std::string> Recent;

    void SetUp() override {
        Ctx.Fakes.Dirs.ProgramDir = Tmp.Dir();
        Ctx.Fakes.Dirs.DocumentsDir = Tmp.Dir();
        // Lets the file layer open an entry inside a container as it opens a plain file.
        Ctx.Fakes.Files.SetEntryOpener(&OpenContainerEntry);
    }
    // Runs before the members are destroyed, so cached containers are released before their
    // directory goes.
    void TearDown() override { FreeContainerCache(); }
};

} // namespace

TEST_F(MapProjectForm, NewSaveAndExitThroughTheMenu) {
    TMapForm map(Ctx, Ctx.Help);
    map.Logic().Project().SetRecentList(&Recent);
    map.show();
    for (QAction* a : map.Menu.LevelCommands()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(map.Project().SpeedButtonSave->isEnabled());

    // Scripted answers are queued before the action that asks for them; this one names the new
    // project.
    Prompts.Inputs.emplace_back("Field");
    map.Menu.ProjectNew->trigger();
    EXPECT_EQ(map.windowTitle(), "Dustwork - Field");
    for (QAction* a : map.Menu.LevelCommands()) {
        // The mission menu is left out because it waits for a level that has been saved, not just
        // created.
        if (a != map.Menu.MissionMenu) {
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        }
    }
    EXPECT_FALSE(map.Menu.MissionMenu->isEnabled());
    EXPECT_EQ(map.Menu.MissionMenu->statusTip(), "Diabled - save level first");
    EXPECT_TRUE(map.Project().SpeedButtonSave->isEnabled());
    // A project enters the recent list only once it has a file.
    EXPECT_TRUE(RecentItems(map).empty());

    // The documents folder is the temporary directory here, and the project's name serves twice:
    // Dustwork/Field/Field.lvt.
    const std::string file = Tmp.Path("Dustwork/Field/Field.lvt");
    Prompts.SaveFiles.emplace_back(file);
    map.Project().SpeedButtonSave->click();
    EXPECT_EQ(Prompts.FileDialogs.back().FileName, file) << "the documents folder is proposed";
    EXPECT_EQ(map.windowTitle(), QString::fromStdString("Dustwork - " + file));
    EXPECT_TRUE(map.Menu.MissionMenu->isEnabled());
    EXPECT_EQ(map.Menu.MissionMenu->statusTip(), "Edit mission attributes");
    auto items = RecentItems(map);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->text().toStdString(), RecentCaption(file));
    EXPECT_EQ(items[0]->statusTip().toStdString(), file);

    // Unsaved work: Cancel keeps the window, No lets it close.
    map.Logic().MoveSelection(8, 0);
    // Without a real change the window would close unasked and the Cancel below would prove
    // nothing.
    ASSERT_TRUE(map.Logic().Doc().Modified());
    QSignalSpy closed(&map, &TMapForm::Closed);
    Prompts.Answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(map.close());
    EXPECT_TRUE(map.isVisible());
    // Closed is sent only when the window really goes: 0 after Cancel, 1 after No.
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(Prompts.Asked.back().Caption, "Exit Mapper");
    Prompts.Answers.push_back(MsgResult::No);
    EXPECT_TRUE(map.close());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MapProjectForm, TheEntryListAnswersAnEntryOfTheChosenLab) {
    const std::string lab =
        Tmp.Write("town.lab", test::MakeLAB({{"TOWN.LVT", "l"}, {"town.obt", "o"}, {"ARENA.LVT", "a"}}));
    TGetFileOpenForm form;
    TGetFileOpen dialog(Ctx, &form);
    dialog.SetFilter(LevelOpenFilter);
    // Answers the first dialog, which picks the container; the entry list then opens on that file.
    Prompts.OpenFiles.push_back({lab});
    QStringList shown;
    // Execute blocks while the list is up, so the user's part is queued beforehand and runs inside
    // the dialog's own event loop.
    QTimer::singleShot(0, &form, [&] {
        for (int i = 0; i < form.DirListBox->count(); ++i) shown << form.DirListBox->item(i)->text();
        QTest::keyClicks(form.EBFname, "town.lvt");
        form.BNOpen->click();
    });
    ASSERT_TRUE(dialog.Execute());
    // The container and the entry are joined by ">", and the entry keeps the case it was typed in,
    // though the container has TOWN.LVT.
    EXPECT_EQ(dialog.FileName, lab + ">town.lvt");
    EXPECT_EQ(shown, (QStringList{"ARENA.LVT", "TOWN.LVT"})) << "sorted, through the levels' filter";
    EXPECT_EQ(form.windowTitle().toStdString(), "Files inside " + lab);
}

/*
 * Drives the container manager window over real container files in a temporary directory: listing,
 * sorting, selecting, dropping files in and copying entries out. Copied entries pass through a
 * transfer folder, whose files live only as long as the window holds them for the clipboard. The
 * last tests check the links to other windows: the help page for the manager, and the map window's
 * requests for the manager and the statistics.
 */
#include "app/statistics_form.h"
#include "containers/cache.h"
#include "containers/con_man_window.h"
#include "containers/entry_views.h"
#include "mapper/map_command_link.h"
#include "mapper/map_form.h"

#include "core/containers/container_bytes.h"
#include "form_context.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace dw;

namespace {

// The order of the members matters: Folder needs Dir, and W needs Ctx and Folder. The destructor's
// body runs before any member goes, so the container cache is emptied while the window and the
// files on disk still exist.
struct Window {
    test::FormContext Ctx;
    test::TempDir Dir;
    TTransferFolder Folder{Dir.Path("cache")};
    TConManWindow W{Ctx, Folder, Ctx.Help};
    ~Window() { FreeContainerCache(); }

    // The texts of one column from top to bottom, in the order the model holds them, so a sort
    // shows up in the result.
    QStringList Column(int c) const {
        QStringList r;
        for (int i = 0; i < W.Entries().Model()->rowCount(); ++i) r << W.Entries().Model()->item(i, c)->text();
        return r;
    }
};

} // namespace

TEST(ConManWindow, ShowsAContainerAndEnablesWhatNeedsOne) {
    Window w;
    EXPECT_EQ(w.W.windowTitle(), "Container Manager");
    EXPECT_FALSE(w.W.FileAdd->isEnabled());
    EXPECT_FALSE(w.W.FileDelete->isEnabled());
    const std::string lab = w.Dir.Write("pack.lab", test::MakeLAB({{"b.pcx", "12345"}, {"A.LVT", "12"}}));
    w.W.ShowOn(lab);
    EXPECT_EQ(w.W.windowTitle(), QString::fromStdString("Container Manager - " + lab));
    EXPECT_EQ(w.W.statusBar()->findChild<QLabel*>("StatusPanel")->text(), "2 files");
    // Before any sort the rows keep the order in which the entries were put into the container.
    EXPECT_EQ(w.Column(0), (QStringList{"b.pcx", "A.LVT"}));
    // Column 1 is the size in bytes: "12345" is 5 and "12" is 2.
    EXPECT_EQ(w.Column(1), (QStringList{"5", "2"}));
    EXPECT_TRUE(w.W.FileAdd->isEnabled());
    EXPECT_EQ(w.W.FileDelete->shortcut(), QKeySequence(Qt::Key_Delete));

    // The header sorts; the other views show the same rows and selection.
    w.W.ArrangeName->trigger();
    EXPECT_EQ(w.Column(0), (QStringList{"A.LVT", "b.pcx"}));
    w.W.EditSelectAll->trigger();
    w.W.ViewLargeIcons->trigger();
    EXPECT_EQ(w.W.Entries().currentWidget(), w.W.Entries().Icons());
    // The selection was made while another view was showing, so two rows here mean the views share
    // it.
    EXPECT_EQ(w.W.Entries().Icons()->selectionModel()->selectedRows().size(), 2);
    w.W.hide();
}

TEST(ConManWindow, AFailureIsShownAndTheWindowComesUp) {
    Window w;
    w.W.ShowOn(w.Dir.Path("missing.gob"));
    // A file that cannot be opened gives one message, and ShowOn still returns with the window
    // visible.
    ASSERT_EQ(w.Ctx.Fakes.Prompts.Asked.size(), 1u);
    EXPECT_EQ(w.Ctx.Fakes.Prompts.Asked[0].Text, w.Dir.Path("missing.gob") + " not found");
    EXPECT_TRUE(w.W.isVisible());
    w.W.hide();
}

TEST(ConManWindow, DroppedFilesAreAddedAndCopiedEntriesGoOutAsFiles) {
    Window w;
    const std::string gob = w.Dir.Write("pack.gob", test::MakeGOB({{"A.PCX", "old"}}));
    w.W.ShowOn(gob);
    QMimeData drop;
    // Of the two URLs only the first names a local file, so the web address must add nothing.
    drop.setUrls({QUrl::fromLocalFile(QString::fromStdString(w.Dir.Write("a.pcx", "new one"))),
                  QUrl("https://example.com/not-a-file.pcx")});
    // As a file manager's drag arrives: it enters, then drops.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &drop, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.W, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent e(QPointF(10, 10), Qt::CopyAction, &drop, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.W, &e);
    EXPECT_TRUE(e.isAccepted());
    QApplication::processEvents(); // the container is rebuilt once the drop has ended
    // One row, not two: the dropped a.pcx takes the place of A.PCX, as entry names match whatever
    // their case.
    EXPECT_EQ(w.Column(0), (QStringList{"a.pcx"}));
    // "new one" has 7 bytes where "old" had 3, so the contents were replaced along with the name.
    EXPECT_EQ(w.Column(1), (QStringList{"7"}));

    w.W.EditSelectAll->trigger();
    w.W.EditCopy->trigger();
    const QMimeData* held = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(held && held->hasUrls());
    const QString file = held->urls().at(0).toLocalFile();
    // A copied entry is first written out as a file in the transfer folder, and the clipboard
    // holds that file's URL.
    EXPECT_TRUE(file.startsWith(QString::fromStdString(w.Folder.Dir())));
    EXPECT_TRUE(QFileInfo::exists(file));
    // The form GNOME's file manager reads: the word copy, a line feed, then the encoded URL.
    EXPECT_EQ(held->data("x-special/gnome-copied-files"), "copy\n" + QUrl::fromLocalFile(file).toEncoded());
    w.W.hide(); // releases the transfer
    EXPECT_FALSE(QFileInfo::exists(file));
    const QMimeData* after = QApplication::clipboard()->mimeData();
    // The clipboard must not go on offering a file that has just been deleted.
    EXPECT_TRUE(!after || !after->hasUrls());
}

TEST(ConManWindow, HelpOpensAtItsTopic) {
    test::FormContext ctx;
    test::TempDir dir;
    THelpViewer help(ctx.Fakes.Prompts, dir.Write("Dustwork.html", "<a href=\"Hlp_Container_Manager.html\">x</a>"));
    // The topic's page lies beside the contents page, where the viewer finds it by the topic's
    // name.
    dir.Write("Hlp_Container_Manager.html", "<h1>The container manager</h1>");
    TTransferFolder folder(dir.Path("cache"));
    TConManWindow w(ctx, folder, help);
    EXPECT_EQ(w.HelpTopic->shortcut(), QKeySequence(Qt::Key_F1));
    w.HelpTopic->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.Browser()->source().toString().contains("Hlp_Container_Manager"));
    help.hide();
}

// The map window asks for the container manager from its Tools menu, and shows the statistics
// from its View menu (N/A without a level).
TEST(ConManWindow, TheMapWindowOpensTheManagerAndTheStatistics) {
    test::FormContext ctx;
    TMapForm map(ctx, ctx.Help);
    // The spy has to be connected before the menu item is triggered, as it records only later
    // signals.
    QSignalSpy asked(&map.Commands(), &TMapCommandLink::ContainerManagerAsked);
    map.Menu.ToolsGOBFileManager->trigger();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "");

    map.Menu.ViewStatistics->trigger();
    auto* st = map.findChild<TStatisticsForm*>();
    ASSERT_TRUE(st);
    EXPECT_TRUE(st->isVisible());
    EXPECT_TRUE(st->isModal());
    EXPECT_EQ(st->FieldText("Sectors"), "N/A");
    // A QPointer turns null when its object is destroyed; st itself would be left dangling after
    // the dialog closes.
    QPointer<TStatisticsForm> gone(st);
    st->accept();
    QApplication::processEvents(); // the closed dialog frees itself
    // Outside a running event loop processEvents may leave deleteLater requests waiting, so this
    // kind of event is sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

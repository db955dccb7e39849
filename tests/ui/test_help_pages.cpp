#include "app/help_viewer.h"

#include "qt_app.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <QDialog>
#include <QTextBrowser>
#include <QTimer>

#include <QTest>

#include <gtest/gtest.h>

using namespace dw;

namespace {
const std::string HelpDir = DW_FIXTURES_DIR "/../../help/";
}

// Each topic opens its own page of the program's help, whose title names the window.
TEST(HelpPages, TopicsOpenTheirPagesAndUnknownOnesTheContents) {
    test::QtApp();
    test::FakePrompts prompts;
    THelpViewer help(prompts, HelpDir + "Dustwork.html");
    const std::pair<const char*, const char*> cases[] = {
        {"Hlp_Options", "Dustwork Help - Options"},
        {"Hlp_Container_Manager", "Dustwork Help - The container manager"},
        {"Hlp_Sector_Editor", "Dustwork Help - Sector editor"},
        {"Hlp_Main_Window", "Dustwork Help"}, // a section of the contents
    };
    for (const auto& [topic, title] : cases) {
        help.ShowTopic(topic);
        EXPECT_EQ(help.windowTitle().toStdString(), title) << topic;
        EXPECT_TRUE(help.Browser()->source().toString().contains(topic) || help.Browser()->source().fragment() == topic)
            << topic;
    }
    EXPECT_TRUE(prompts.Asked.empty());
    ASSERT_TRUE(help.isVisible());
    QTest::keyClick(help.Browser(), Qt::Key_Escape); // as the editor's other windows close
    EXPECT_FALSE(help.isVisible());
}

// Help asked for from a modal dialog can be used while the dialog is up, and outlives it.
TEST(HelpPages, HelpOverAModalDialogOutlivesIt) {
    test::QtApp();
    test::TempDir dir;
    test::FakePrompts prompts;
    THelpViewer help(prompts, dir.Write("Dustwork.html", "<a name=\"Hlp_Options\"></a>Options"));
    auto* dialog = new QDialog;
    bool ownedMeanwhile = false;
    QTimer::singleShot(0, dialog, [&] {
        help.ShowTopic("Hlp_Options");
        ownedMeanwhile = help.parentWidget() == dialog && help.isVisible() && help.isWindow();
        dialog->accept();
    });
    dialog->exec();
    delete dialog;
    EXPECT_TRUE(ownedMeanwhile);
    EXPECT_EQ(help.parentWidget(), nullptr);
    EXPECT_TRUE(help.isVisible());
    help.hide();
}

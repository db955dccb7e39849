// The Qt file dialogs: what a user sees proposed, and what accepting it answers.
#include "app/qt_prompts.h"

#include "qt_app.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>

using namespace dw;

// A proposed file in folders not made yet is shown from the nearest folder that exists, and
// accepting it as it stands answers the proposed path (not one under the current directory).
// Nothing is made on disk by the dialog.
TEST(QtPrompts, ASaveDialogProposingFoldersNotMadeYetAnswersTheProposedPath) {
    test::QtApp();
    test::TempDir dir;
    const std::string proposed = dir.Path("Documents/Dustwork/Field/Field.lvt");
    QString shownDir;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        shownDir = dialog->directory().absolutePath();
        QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
    });
    TQtPrompts prompts;
    FileDialogOptions opt;
    opt.FileName = proposed;
    const std::optional<std::string> chosen = prompts.SaveFileDialog(opt);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, proposed);
    EXPECT_EQ(shownDir.toStdString() + "/", dir.Dir());
    EXPECT_FALSE(std::filesystem::exists(dir.Path("Documents")));
}

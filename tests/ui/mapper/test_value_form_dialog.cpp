// The form a command asks its values with: each field shown as its kind wants, and what was
// typed or picked read back for the command to check.
#include "qt_app.h"
#include "value_form_dialog.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace dw;

TEST(ValueFormDialog, ShowsTheFieldsAndReadsBackWhatWasTyped) {
    test::QtApp();
    TValueForm form{"Raise sector",
                    {{"Height", "8", {}, 0}, {"Raised", {}, {"Floor and ceiling", "Floor", "Ceiling"}, 2}}};
    TValueFormDialog d(form, nullptr);
    EXPECT_EQ(d.windowTitle(), "Raise sector");
    auto* line = d.findChild<QLineEdit*>();
    auto* box = d.findChild<QComboBox*>();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(line->text(), "8");
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 2);
    line->setText("-4.5");
    box->setCurrentIndex(1);
    d.Read(form);
    EXPECT_EQ(form.Fields[0].Text, "-4.5");
    EXPECT_EQ(form.Fields[1].Index, 1);
    EXPECT_EQ(form.Fields[1].Choices.size(), 3u); // the items stay as they were
}

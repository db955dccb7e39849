/*
 * Checks the statistics window by reading its fields by name, first with no level and then with a
 * level of one square sector. The form takes a pointer to the level, and null is a valid argument
 * that gives N/A in the map fields.
 */
#include "app/statistics_form.h"

#include "qt_app.h"
#include "support/level_builder.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace dw;

TEST(StatisticsForm, MapPageWithAndWithoutALevelAndTheSystemPage) {
    test::QtApp();
    TStatisticsForm none(nullptr);
    EXPECT_EQ(none.windowTitle(), "Statistics");
    ASSERT_EQ(none.Pages()->count(), 2);
    EXPECT_EQ(none.Pages()->tabText(0), "Map");
    EXPECT_EQ(none.Pages()->tabText(1), "System Info");
    for (const char* f : {"Sectors", "Textures", "MinX", "MaxLayer"}) EXPECT_EQ(none.FieldText(f), "N/A") << f;

    TLevel level;
    test::AddSquare(level, 0, 0, 8);
    TStatisticsForm one(&level);
    EXPECT_EQ(one.FieldText("Sectors"), "1");
    EXPECT_EQ(one.FieldText("Walls"), "4");
    // The square starts at 0 and is 8 wide, so its largest X is 8, shown with two decimals and a
    // leading space.
    EXPECT_EQ(one.FieldText("MaxX"), " 8.00");

    // The root is the drive shown first, and its sizes are told.
    EXPECT_EQ(one.Drives()->currentText(), "/");
    EXPECT_TRUE(one.FieldText("Disk is").endsWith(" MB"));
    EXPECT_TRUE(one.FieldText("Physical").endsWith(" KB"));
    EXPECT_FALSE(one.FieldText("Operating System").isEmpty());
}

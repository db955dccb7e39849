#include "model/multi_selection.h"

#include "base/errors.h"

#include <gtest/gtest.h>

using namespace dw;

TEST(MultiSelection, KeysAreFixedWidth) {
    TMultiSelection m;
    EXPECT_EQ(m.AddSector(7), 0);
    EXPECT_EQ(m.AddWall(7, 12), 1);
    EXPECT_EQ(m.Strings(0), "   7");
    EXPECT_EQ(m.Strings(1), "   7  12");
}

TEST(MultiSelection, WallAndVertexEntriesGiveTheirSector) {
    TMultiSelection m;
    m.AddWall(3, 15);
    m.AddVertex(-1, 9999);
    EXPECT_EQ(m.GetSector(0), 3);
    EXPECT_EQ(m.GetWall(0), 15);
    EXPECT_EQ(m.GetSector(1), -1);
    EXPECT_EQ(m.GetVertex(1), 9999);
    // Fields are positional: sector 15 wall 3 is another key.
    EXPECT_EQ(m.FindWall(15, 3), -1);
    EXPECT_EQ(m.FindWall(3, 15), 0);
    // A sector key is shorter than any wall key.
    EXPECT_EQ(m.FindSector(3), -1);
}

TEST(MultiSelection, DuplicatesAreKeptAndFindGivesTheFirst) {
    TMultiSelection m;
    m.AddObject(4);
    m.AddObject(2);
    m.AddObject(4);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_EQ(m.FindObject(4), 0);
    m.Delete(0);
    EXPECT_EQ(m.FindObject(4), 1);
    EXPECT_EQ(m.GetObject(0), 2);
    m.Clear();
    EXPECT_TRUE(m.Empty());
}

TEST(MultiSelection, BadFieldsAndPositionsRaise) {
    TMultiSelection m;
    m.AddSector(5);
    m.Add("  x1");
    EXPECT_THROW(m.GetSector(1), EConvertError);
    try {
        m.GetSector(1);
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'  x1' is not a valid integer value");
    }
    EXPECT_THROW(m.GetWall(0), EConvertError); // a sector key has no second field
    EXPECT_THROW(m.GetSector(2), EListError);
    EXPECT_THROW(m.Delete(-1), EListError);
}

TEST(MultiSelection, IndicesThatCannotBeDecodedAreRefused) {
    TMultiSelection m;
    EXPECT_THROW(m.AddSector(10000), EListError);
    EXPECT_THROW(m.AddWall(1, -1000), EListError);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.FindSector(10000), -1);
}

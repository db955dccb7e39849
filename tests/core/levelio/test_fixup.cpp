#include "levelio/fixup.h"

#include "base/errors.h"
#include "base/log.h"
#include "base/progress.h"
#include "levelio/df_import.h"
#include "model/level.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dw;

namespace {

const std::string kFixtures = std::string(DW_FIXTURES_DIR) + "/import/";

struct PositionRecorder : TProgressDisplay {
    std::vector<std::string> Captions;
    int Position = -1;
    void ShowProgress() override {}
    void HideProgress() override {}
    void SetCaption(const std::string& c) override { Captions.push_back(c); }
    void SetRange(int, int) override {}
    void SetPosition(int pos) override { Position = pos; }
};

// The fixture level as the import gives it: hall is sector 11 with walls 12 to 15, yard is
// sector 16 with walls 17 to 1A.
class FixUp : public ::testing::Test {
protected:
    void SetUp() override {
        ImportLEV(Ctx, L, kFixtures + "outpost.lev", 1);
        Ctx.Log.Clear();
    }
    test::TestContext Ctx;
    TLevel L;
};

} // namespace

TEST_F(FixUp, AppliesTheFixtureFile) {
    PositionRecorder rec;
    Ctx.Progress.SetDisplay(&rec);
    ApplyFixUp(Ctx, L, kFixtures + "outpost.nfu");
    Ctx.Progress.SetDisplay(nullptr);

    EXPECT_EQ(Ctx.Logged(), (std::vector<std::string>{
                                "Warning: Couldn't find wall with ID 99",
                                "Warning: Couldn't find sector with ID 77",
                                "Warning: Couldn't find sector with ID: 55",
                                "Warning: Couldn't find wall with ID: SC 16 WL 99",
                            }));

    const TWall& w = L.Sectors[0].Walls[1]; // 13
    EXPECT_EQ(w.Top.Name, "TOP.PCX");
    EXPECT_DOUBLE_EQ(w.Top.OffsetX, 1); // wall offsets come in eighths
    EXPECT_DOUBLE_EQ(w.Top.OffsetY, 2);
    EXPECT_EQ(w.Mid.Name, "-"); // only the overlay knows "-" as none
    EXPECT_DOUBLE_EQ(w.Mid.OffsetX, 0.5);
    EXPECT_DOUBLE_EQ(w.Mid.OffsetY, -1);
    EXPECT_EQ(w.Bot.Name, "BOT.PCX");
    EXPECT_EQ(w.Overlay.Name, ""); // was DEFAULT.PCX from the sign
    EXPECT_DOUBLE_EQ(w.Overlay.OffsetX, 0);
    EXPECT_EQ(w.Flags, 0x1Au);
    EXPECT_EQ(w.V1, 1); // geometry and adjoins stay
    EXPECT_EQ(w.V2, 2);

    // The block after the missing wall and the missing sector is still applied.
    const TWall& y3 = L.Sectors[1].Walls[3];
    EXPECT_EQ(y3.Mid.Name, "YARDMID.PCX");
    EXPECT_EQ(y3.Overlay.Name, "SIGN.PCX");
    EXPECT_DOUBLE_EQ(y3.Overlay.OffsetX, 0.25);
    EXPECT_DOUBLE_EQ(y3.Overlay.OffsetY, 0.5);
    EXPECT_EQ(y3.Adjoin, 0);
    EXPECT_EQ(y3.Mirror, 2);
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(L.Sectors[0].Walls[i].Top.Name, "WALL01.BM") << i;
        EXPECT_NE(L.Sectors[0].Walls[i].Flags, 0xFFu) << i;
    }

    const TSector& yard = L.Sectors[1];
    EXPECT_EQ(yard.Ambient, 25); // not the 99 after DONE
    EXPECT_EQ(yard.Flags, 0xC0000001u);
    EXPECT_DOUBLE_EQ(yard.CeilingY, 20.5);
    EXPECT_EQ(yard.CeilingTx.Name, "SKY.PCX");
    EXPECT_DOUBLE_EQ(yard.CeilingTx.OffsetX, 1.5); // sector offsets are not scaled
    EXPECT_DOUBLE_EQ(yard.CeilingTx.OffsetY, 2.5);
    EXPECT_DOUBLE_EQ(yard.CeilingAngle, 45);
    EXPECT_EQ(yard.CeilingOverlay.Name, "CLOUD.PCX");
    EXPECT_DOUBLE_EQ(yard.CeilingOverlay.OffsetY, 4);
    EXPECT_DOUBLE_EQ(yard.FloorY, -1.5);
    EXPECT_EQ(yard.FloorTx.Name, "SAND.PCX");
    EXPECT_DOUBLE_EQ(yard.FloorTx.OffsetX, 6);
    EXPECT_DOUBLE_EQ(yard.FloorAngle, 90);
    EXPECT_EQ(yard.FloorOverlay.Name, "");
    // 'FLOOR SLOPE: 0 0 100': only the angle.
    EXPECT_EQ(yard.FloorSlope.Sector, -1);
    EXPECT_EQ(yard.FloorSlope.Wall, -1);
    EXPECT_DOUBLE_EQ(yard.FloorSlope.Angle, 100);
    // IDs 11 and 14 become the indices 0 and 2.
    EXPECT_EQ(yard.CeilingSlope.Sector, 0);
    EXPECT_EQ(yard.CeilingSlope.Wall, 2);
    EXPECT_DOUBLE_EQ(yard.CeilingSlope.Angle, 200);
    EXPECT_DOUBLE_EQ(yard.Friction, 0.5);
    EXPECT_DOUBLE_EQ(yard.Gravity, -30);
    EXPECT_DOUBLE_EQ(yard.Elasticity, 0.6);
    EXPECT_DOUBLE_EQ(yard.VelocityX, 1);
    EXPECT_DOUBLE_EQ(yard.VelocityZ, 3);
    EXPECT_EQ(yard.FloorSound, "GRAVEL");

    // Hinges that are not found leave the slope's indices; the angles are still read.
    const TSector& hall = L.Sectors[0];
    EXPECT_EQ(hall.Ambient, 5);
    EXPECT_EQ(hall.FloorSlope.Sector, -1);
    EXPECT_DOUBLE_EQ(hall.FloorSlope.Angle, 10);
    EXPECT_EQ(hall.CeilingSlope.Wall, -1);
    EXPECT_DOUBLE_EQ(hall.CeilingSlope.Angle, 20);

    // The progress follows the file to the end of the last block before DONE, and stops there.
    const std::string text = test::TempDir::Read(kFixtures + "outpost.nfu");
    EXPECT_EQ(rec.Position, static_cast<int>(text.find("STEP SOUND: NULL\n") + 17));
    ASSERT_FALSE(rec.Captions.empty());
    EXPECT_EQ(rec.Captions.front(), "Progress - Applying FixUp...");
}

TEST_F(FixUp, DoneEndsTheFileAndBlocksReadFixedLines) {
    test::TempDir dir;
    ApplyFixUp(Ctx, L, dir.Write("a.nfu", "some text\nFIXUP: DONE\nFIXUP: SECTOR\nTAG: 11\nLIGHT: 99\n"));
    EXPECT_EQ(L.Sectors[0].Ambient, 20);

    // A block reads its fixed number of lines whatever they hold; lines without their label
    // change nothing, and a FIXUP: line inside the block is one of its lines.
    ApplyFixUp(Ctx, L,
               dir.Write("b.nfu", "FIXUP: WALL\nSECTOR_TAG: 11\nWALL_TAG: 12\nnothing\nMIDDLE_TEXTURE: M.PCX 16 8\n"
                                  "\nLOWER_TEXTURE: B.PCX 0 0\nFIXUP: SECTOR\nTAG: 16\nLIGHT: 7\n"));
    const TWall& w = L.Sectors[0].Walls[0];
    EXPECT_EQ(w.Top.Name, "WALL01.BM");
    EXPECT_EQ(w.Mid.Name, "M.PCX");
    EXPECT_DOUBLE_EQ(w.Mid.OffsetX, 2);
    EXPECT_EQ(w.Bot.Name, "WALL01.BM");  // the line came where the overlay was expected
    EXPECT_EQ(L.Sectors[1].Ambient, 31); // the sector block never started

    // A value that does not convert is not reported either.
    ApplyFixUp(Ctx, L, dir.Write("c.nfu", "FIXUP: SECTOR\nTAG: 16\nLIGHT: abc\n"));
    EXPECT_EQ(L.Sectors[1].Ambient, 0);
    EXPECT_EQ(Ctx.Logged(), std::vector<std::string>{});
}

TEST_F(FixUp, AFileThatCannotBeOpenedRaisesBeforeAnyChange) {
    test::TempDir dir;
    EXPECT_THROW(ApplyFixUp(Ctx, L, dir.Path("none.nfu")), EInOutError);
    EXPECT_EQ(L.Sectors[0].Walls[1].Top.Name, "SIGN03.BM");
}

// Copy and paste between two map windows through one clipboard, and the Edit menu's rules.
#include "base/memory_clipboard.h"
#include "mapper/map_keys.h"
#include "model/adjoins.h"
#include "model/clipboard.h"
#include "test_commands_fixture.h"

using namespace dw;
using namespace dwtest;

namespace {

class MapClipboard : public CommandTest {
protected:
    TMemoryClipboard Clip;
    TMapWindow Other; // a second editor with a level of its own
    RecordingForm OtherForm;

    void SetUp() override {
        CommandTest::SetUp();
        SetClipboard(&Clip);
        // Here: sectors 0 and 1 adjoined, a third one apart; objects in sector 0.
        AddRow(2, 100);
        AddSquare(W.Level, 100, 200, 64);
        W.Level.Sectors[0].Name = std::string(40, 'N');
        W.Level.Sectors[0].Layer = 3;
        AddObject(W.Level, 110, 10, 0, 12);
        AddObject(W.Level, 120, 20, 0, 3);
        W.Level.Objects[1].Name = "CHICKEN";
        Load();

        Other.SetFormPort(&OtherForm);
        Other.UpdateViewSize(200, 200);
        Other.Level.Clear();
        AddSquare(Other.Level, 0, 0, 64);
        Other.Level.Sectors[0].CeilingY = 20;
        AddObject(Other.Level, 8, 8, 0);
        Other.LevelLoaded = true;
        Other.ResetViewForLevel();
    }
    void TearDown() override {
        SetClipboard(nullptr);
        CommandTest::TearDown();
    }
};

} // namespace

TEST_F(MapClipboard, OneSectorCopiedHerePastesThereAtThePoint) {
    W.CurSC = 0;
    W.CopySectors();
    ASSERT_TRUE(Clip.HasFormat(CF_OLSECTORS));
    Other.PasteSectorsAt(0, 0);
    ASSERT_EQ(Other.Level.Sectors.Count(), 2);
    const TSector& s = Other.Level.Sectors[1];
    EXPECT_EQ(s.Vertices[0].X, 0);
    EXPECT_EQ(s.Vertices[0].Z, 0);
    EXPECT_EQ(s.Vertices[2].X, 64); // shifted by (-100, 0) as a whole
    EXPECT_EQ(s.Vertices[2].Z, 64);
    EXPECT_EQ(s.Name, std::string(31, 'N'));
    EXPECT_EQ(s.Walls[2].Adjoin, -1); // its neighbour stayed behind
    EXPECT_EQ(Other.CurSC, 1);
    EXPECT_TRUE(Other.SCMultiSel.Empty());
    EXPECT_EQ(Other.PanelText, "1 Sectors pasted");
    EXPECT_TRUE(Other.Modified);
    EXPECT_EQ(Other.Level.MaxLayer, 3); // the pasted layer can be reached
    EXPECT_EQ(W.SCMultiSel.Count(), 0); // the copy left the selection as it was
}

TEST_F(MapClipboard, AdjoinedSectorsArriveAdjoinedToEachOtherOnly) {
    W.CurSC = 1;
    W.SCMultiSel.AddSector(0);
    W.SCMultiSel.AddSector(1);
    W.FormKeyUp(kInsert, ssCtrl);
    // Pasted onto the place of the originals: joined to each other, never to them.
    W.PasteSectorsAt(164, 0);
    ASSERT_EQ(W.Level.Sectors.Count(), 5);
    EXPECT_EQ(W.Level.Sectors[3].Walls[2].Adjoin, 4);
    EXPECT_EQ(W.Level.Sectors[4].Walls[0].Adjoin, 3);
    EXPECT_EQ(W.Level.Sectors[4].Walls[2].Adjoin, -1);
    EXPECT_EQ(W.Level.Sectors[3].Walls[2].DAdjoin, -1);
    EXPECT_EQ(W.Level.Sectors[1].Walls[0].DAdjoin, -1); // the original's twin of that wall
    EXPECT_EQ(W.CurSC, 3);
    ASSERT_EQ(W.SCMultiSel.Count(), 2);
    EXPECT_EQ(W.SCMultiSel.GetSector(0), 3);
    EXPECT_EQ(W.SCMultiSel.GetSector(1), 4);
    EXPECT_EQ(W.PanelText, "2 Sectors pasted");
}

TEST_F(MapClipboard, ObjectsKeepTheirHeightAndAreLayered) {
    W.SetObjectMode();
    W.CurOB = 1;
    W.OBMultiSel.AddObject(0);
    W.CopyObjects();
    Other.SetObjectMode();
    Other.PasteObjectsAt(30, 30);
    ASSERT_EQ(Other.Level.Objects.Count(), 3);
    const TOB& a = Other.Level.Objects[1];
    const TOB& b = Other.Level.Objects[2];
    EXPECT_EQ(a.X, 20);
    EXPECT_EQ(a.Z, 20);
    EXPECT_EQ(a.Y, 12);
    EXPECT_EQ(b.Name, "CHICKEN");
    EXPECT_EQ(b.X, 30);
    EXPECT_EQ(b.Y, 3);
    EXPECT_EQ(a.Sector, 0);
    EXPECT_EQ(Other.CurOB, 1);
    EXPECT_EQ(Other.OBMultiSel.Count(), 2);
    EXPECT_EQ(Other.PanelText.rfind("2 Objects pasted", 0), 0u);
    EXPECT_NE(Other.PanelText.find(" OBJECT(S) LAYERED"), std::string::npos);
    EXPECT_TRUE(Other.Modified);
}

TEST_F(MapClipboard, CommandsOutsideTheirModeOrWithoutDataDoNothing) {
    W.SetWallMode();
    W.CopySectors();
    W.CopyObjects();
    EXPECT_FALSE(Clip.HasFormat(CF_OLSECTORS) || Clip.HasFormat(CF_OLOBJECTS));

    Other.PasteSectorsAt(0, 0); // nothing to paste
    Other.SetObjectMode();
    Other.PasteObjectsAt(0, 0);
    EXPECT_EQ(Other.Level.Sectors.Count(), 1);
    EXPECT_EQ(Other.Level.Objects.Count(), 1);
    EXPECT_FALSE(Other.Modified);

    W.SetSectorMode();
    W.CopySectors();
    Other.PasteSectorsAt(0, 0); // sectors are pasted in sector mode only
    EXPECT_EQ(Other.Level.Sectors.Count(), 1);
}

TEST_F(MapClipboard, TheEditMenuFollowsTheModeAndTheClipboard) {
    const struct {
        int Mode;
        bool Copy, Paste;
    } before[] = {{MM_SC, true, false}, {MM_WL, false, false}, {MM_VX, false, false}, {MM_OB, true, false}};
    for (const auto& c : before) {
        W.SetMapMode(c.Mode);
        bool copy = !c.Copy, paste = !c.Paste;
        W.EditMenuState(copy, paste);
        EXPECT_EQ(copy, c.Copy) << c.Mode;
        EXPECT_EQ(paste, c.Paste) << c.Mode;
    }
    W.SetSectorMode();
    W.EditCopyClick();
    bool copy = false, paste = false;
    W.EditMenuState(copy, paste);
    EXPECT_TRUE(paste);
    W.SetObjectMode();
    W.EditMenuState(copy, paste);
    EXPECT_FALSE(paste); // sectors are on the clipboard, not objects
    W.SetWallMode();
    W.EditMenuState(copy, paste);
    EXPECT_FALSE(copy || paste);

    // Paste from the menu lands at the map centre; Shift+Insert at the pointer, snapped.
    Other.SetMapCenterX(-300);
    Other.SetMapCenterZ(40);
    Other.EditPasteClick();
    EXPECT_EQ(Other.Level.Sectors[1].Vertices[0].X, -300);
    EXPECT_EQ(Other.Level.Sectors[1].Vertices[0].Z, 40);

    Other.ToggleGrid();
    OtherForm.PointerX = Other.MapToScreenX(13);
    OtherForm.PointerY = Other.MapToScreenY(-3);
    Other.FormKeyUp(kInsert, ssShift);
    ASSERT_EQ(Other.Level.Sectors.Count(), 3);
    EXPECT_EQ(Other.Level.Sectors[2].Vertices[0].X, 16);
    EXPECT_EQ(Other.Level.Sectors[2].Vertices[0].Z, 0);
}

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
    TMemoryClipboard& Clip = Ctx.Clipboard;
    TMapWindow Other{Ctx}; // a second editor with a level of its own, on the same services
    RecordingForm OtherForm;

    void SetUp() override {
        CommandTest::SetUp();
        // Here: sectors 0 and 1 adjoined, a third one apart; objects in sector 0.
        AddRow(2, 100);
        AddSquare(W.Doc().EditedLevel(), 100, 200, 64);
        W.Doc().EditedLevel().Sectors[0].Name = std::string(40, 'N');
        W.Doc().EditedLevel().Sectors[0].Layer = 3;
        AddObject(W.Doc().EditedLevel(), 110, 10, 0, 12);
        AddObject(W.Doc().EditedLevel(), 120, 20, 0, 3);
        W.Doc().EditedLevel().Objects[1].Name = "CHICKEN";
        Load();

        Other.SetFormPort(&OtherForm);
        Other.View().UpdateViewSize(200, 200);
        Other.Doc().EditedLevel().Clear();
        AddSquare(Other.Doc().EditedLevel(), 0, 0, 64);
        Other.Doc().EditedLevel().Sectors[0].CeilingY = 20;
        AddObject(Other.Doc().EditedLevel(), 8, 8, 0);
        Other.Doc().SetLoaded(true);
        Other.ResetViewForLevel();
    }
};

} // namespace

TEST_F(MapClipboard, OneSectorCopiedHerePastesThereAtThePoint) {
    W.Doc().SetCurSC(0);
    W.CopySectors();
    ASSERT_TRUE(Clip.HasFormat(CF_OLSECTORS));
    Other.PasteSectorsAt(0, 0);
    ASSERT_EQ(Other.Doc().Level().Sectors.Count(), 2);
    const TSector& s = Other.Doc().EditedLevel().Sectors[1];
    EXPECT_EQ(s.Vertices[0].X, 0);
    EXPECT_EQ(s.Vertices[0].Z, 0);
    EXPECT_EQ(s.Vertices[2].X, 64); // shifted by (-100, 0) as a whole
    EXPECT_EQ(s.Vertices[2].Z, 64);
    EXPECT_EQ(s.Name, std::string(31, 'N'));
    EXPECT_EQ(s.Walls[2].Adjoin, -1); // its neighbour stayed behind
    EXPECT_EQ(Other.Doc().CurSC(), 1);
    EXPECT_TRUE(Other.Doc().SCMultiSel().Empty());
    EXPECT_EQ(Other.PanelText(), "1 Sectors pasted");
    EXPECT_TRUE(Other.Doc().Modified());
    EXPECT_EQ(Other.Doc().Level().MaxLayer, 3); // the pasted layer can be reached
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 0); // the copy left the selection as it was
}

TEST_F(MapClipboard, AdjoinedSectorsArriveAdjoinedToEachOtherOnly) {
    W.Doc().SetCurSC(1);
    W.Doc().SCMultiSel().AddSector(0);
    W.Doc().SCMultiSel().AddSector(1);
    W.KeyReleased(kInsert, ssCtrl);
    // Pasted onto the place of the originals: joined to each other, never to them.
    W.PasteSectorsAt(164, 0);
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 5);
    EXPECT_EQ(W.Doc().Level().Sectors[3].Walls[2].Adjoin, 4);
    EXPECT_EQ(W.Doc().Level().Sectors[4].Walls[0].Adjoin, 3);
    EXPECT_EQ(W.Doc().Level().Sectors[4].Walls[2].Adjoin, -1);
    EXPECT_EQ(W.Doc().Level().Sectors[3].Walls[2].DAdjoin, -1);
    EXPECT_EQ(W.Doc().Level().Sectors[1].Walls[0].DAdjoin, -1); // the original's twin of that wall
    EXPECT_EQ(W.Doc().CurSC(), 3);
    ASSERT_EQ(W.Doc().SCMultiSel().Count(), 2);
    EXPECT_EQ(W.Doc().SCMultiSel().GetSector(0), 3);
    EXPECT_EQ(W.Doc().SCMultiSel().GetSector(1), 4);
    EXPECT_EQ(W.PanelText(), "2 Sectors pasted");
}

TEST_F(MapClipboard, ObjectsKeepTheirHeightAndAreLayered) {
    W.SetObjectMode();
    W.Doc().SetCurOB(1);
    W.Doc().OBMultiSel().AddObject(0);
    W.CopyObjects();
    Other.SetObjectMode();
    Other.PasteObjectsAt(30, 30);
    ASSERT_EQ(Other.Doc().Level().Objects.Count(), 3);
    const TOB& a = Other.Doc().EditedLevel().Objects[1];
    const TOB& b = Other.Doc().EditedLevel().Objects[2];
    EXPECT_EQ(a.X, 20);
    EXPECT_EQ(a.Z, 20);
    EXPECT_EQ(a.Y, 12);
    EXPECT_EQ(b.Name, "CHICKEN");
    EXPECT_EQ(b.X, 30);
    EXPECT_EQ(b.Y, 3);
    EXPECT_EQ(a.Sector, 0);
    EXPECT_EQ(Other.Doc().CurOB(), 1);
    EXPECT_EQ(Other.Doc().OBMultiSel().Count(), 2);
    EXPECT_EQ(Other.PanelText().rfind("2 Objects pasted", 0), 0u);
    EXPECT_NE(Other.PanelText().find(" OBJECT(S) LAYERED"), std::string::npos);
    EXPECT_TRUE(Other.Doc().Modified());
}

TEST_F(MapClipboard, CommandsOutsideTheirModeOrWithoutDataDoNothing) {
    W.SetWallMode();
    W.CopySectors();
    W.CopyObjects();
    EXPECT_FALSE(Clip.HasFormat(CF_OLSECTORS) || Clip.HasFormat(CF_OLOBJECTS));

    Other.PasteSectorsAt(0, 0); // nothing to paste
    Other.SetObjectMode();
    Other.PasteObjectsAt(0, 0);
    EXPECT_EQ(Other.Doc().Level().Sectors.Count(), 1);
    EXPECT_EQ(Other.Doc().Level().Objects.Count(), 1);
    EXPECT_FALSE(Other.Doc().Modified());

    W.SetSectorMode();
    W.CopySectors();
    Other.PasteSectorsAt(0, 0); // sectors are pasted in sector mode only
    EXPECT_EQ(Other.Doc().Level().Sectors.Count(), 1);
}

TEST_F(MapClipboard, TheEditMenuFollowsTheModeAndTheClipboard) {
    const struct {
        TMapMode Mode;
        bool Copy, Paste;
    } before[] = {{TMapMode::Sector, true, false},
                  {TMapMode::Wall, false, false},
                  {TMapMode::Vertex, false, false},
                  {TMapMode::Object, true, false}};
    for (const auto& c : before) {
        W.SetMapMode(c.Mode);
        const TEditMenuState s = W.EditMenuState();
        EXPECT_EQ(s.Copy, c.Copy) << c.Mode;
        EXPECT_EQ(s.Paste, c.Paste) << c.Mode;
    }
    W.SetSectorMode();
    W.CopyInMode();
    EXPECT_TRUE(W.EditMenuState().Paste);
    W.SetObjectMode();
    EXPECT_FALSE(W.EditMenuState().Paste); // sectors are on the clipboard, not objects
    W.SetWallMode();
    const TEditMenuState walls = W.EditMenuState();
    EXPECT_FALSE(walls.Copy || walls.Paste);

    // Paste from the menu lands at the map centre; Shift+Insert at the pointer, snapped.
    Other.View().SetMapCenterX(-300);
    Other.View().SetMapCenterZ(40);
    Other.PasteInMode();
    EXPECT_EQ(Other.Doc().Level().Sectors[1].Vertices[0].X, -300);
    EXPECT_EQ(Other.Doc().Level().Sectors[1].Vertices[0].Z, 40);

    Other.View().ToggleGrid();
    OtherForm.PointerX = Other.View().MapToScreenX(13);
    OtherForm.PointerY = Other.View().MapToScreenY(-3);
    Other.KeyReleased(kInsert, ssShift);
    ASSERT_EQ(Other.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(Other.Doc().Level().Sectors[2].Vertices[0].X, 16);
    EXPECT_EQ(Other.Doc().Level().Sectors[2].Vertices[0].Z, 0);
}

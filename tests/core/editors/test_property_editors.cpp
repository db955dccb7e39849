/*
 * Tests the sector, wall, vertex and object property editors against a small level held by a
 * recording host. Loading an item fills the rows with text, typing changes just the cell, and
 * Commit turns the typed rows into level changes inside one host step, for the current item and
 * the multiselected ones of its kind. Rollback, or answering No when leaving, puts the stored text
 * back. Rows are addressed by field ID, which is not the row number, so calls that need a row go
 * through FindField and Row.
 */
#include "core/editors/editor_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dw;
using namespace dw::test;

namespace {

class PropertyEditors : public ::testing::Test, protected EditorFixture {
protected:
    TSectorEditor& SC() { return Editors.Sector; }
    TWallEditor& WL() { return Editors.Wall; }
    TVertexEditor& VX() { return Editors.Vertex; }
    TObjectEditor& OB() { return Editors.Object; }
};

TEST_F(PropertyEditors, LoadingShowsTheCurrentItemInEveryRow) {
    TSector& s = Host.L.Sectors[1];
    s.Name = "HALL";
    s.Ambient = 251;
    s.FloorY = -16.25;
    s.CeilingTx = {"ROCK.PCX", 1.5, 0};
    s.Flags = 0x80000001u;
    s.CeilingSlope = {2, 3, 1e-5};
    s.Layer = -2;
    SC().LoadSector(1);
    EXPECT_EQ(SC().Caption(), "SC 1 ID: " + FmtHex(s.ID));
    EXPECT_EQ(SC().Fields().FieldCount(), 40);
    // IDs are sparse: the sector editor has 40 fields, yet they run to at least 110. Flag words
    // are shown as unsigned decimals, so 0x80000001 reads 2147483649 and not a negative number.
    const std::pair<int, const char*> rows[] = {
        {0, "HALL"}, {1, "251"},         {2, "RANCH"}, {5, "-60"}, {14, "-16.25"}, {51, "ROCK.PCX"},
        {52, "1.5"}, {80, "2147483649"}, {100, "2"},   {101, "3"}, {102, "1E-5"},  {110, "-2"},
    };
    for (const auto& [id, text] : rows) EXPECT_EQ(Text(SC(), id), text) << id;
    // Filling the cells must not mark them as changed, or the next Commit would write rows nobody
    // typed.
    EXPECT_FALSE(SC().Fields().AnyChanged());
    EXPECT_EQ(SC().Info()[0].Value, "4");
    EXPECT_EQ(SC().Info()[1].Value, "4");

    Host.L.Sectors[2].Walls[1].Light = 3;
    WL().LoadWall(2, 1);
    EXPECT_EQ(WL().Caption(), "SC 2 WL: 1 ID: " + FmtHex(Host.L.Sectors[2].Walls[1].ID));
    EXPECT_EQ(Text(WL(), 40), "3");
    EXPECT_EQ(Text(WL(), 5), "DEFAULT.PCX");
    EXPECT_EQ(WL().Info()[1].Value, "0.00 8.00");
    EXPECT_EQ(WL().Info()[2].Value, "8");
    EXPECT_EQ(WL().Info()[3].Value, "8.00");
    EXPECT_EQ(WL().Info()[4].Value, "1 2");

    VX().LoadVertex(3, 2);
    EXPECT_EQ(VX().Caption(), "SC 3 VX: 2");
    EXPECT_EQ(Text(VX(), 1), "32");
    EXPECT_EQ(Text(VX(), 2), "8");

    OB().LoadObject(0);
    EXPECT_EQ(Text(OB(), 2), "0");
    EXPECT_EQ(Text(OB(), 16), "4026531840");
    EXPECT_EQ(OB().Info()[0].Value, "FIRST");
    EXPECT_EQ(OB().Info()[2].Value, "1");

    // An item that is gone shows nothing, and a commit does nothing.
    SC().LoadSector(9);
    EXPECT_FALSE(SC().HasItem());
    EXPECT_EQ(Text(SC(), 14), "");
    SC().Commit();
    EXPECT_TRUE(Host.Steps.empty());
}

// One edit per editor: the row typed, what it should change, and the step's caption.
struct EditCase {
    const char* Name;
    TMapMode Mode;
    int FieldId;
    const char* Typed;
    std::function<void(TLevel&, int)> Expect; // the change, applied to a copy, for item k of the targets
    const char* OneCaption;
};

// Runs each edit twice, for the current item alone and with items 0, 2 and 3 multiselected. The
// expected level is built by hand on a copy and sectors are compared whole, so a write to an
// unselected sector or to another of its properties fails the test too.
TEST_F(PropertyEditors, ACommitChangesExactlyTheTypedPropertyOfTheCurrentAndMultiselectedItems) {
    // Some typed text differs from what is stored: the name door becomes DOOR, and a light of -5
    // becomes 251, which is 256 - 5.
    const EditCase cases[] = {
        {"floor", TMapMode::Sector, 14, "-4.5", [](TLevel& l, int k) { l.Sectors[k].FloorY = -4.5; }, "Edit sector 0"},
        {"name", TMapMode::Sector, 0, "door", [](TLevel& l, int k) { l.Sectors[k].Name = "DOOR"; }, "Edit sector 0"},
        {"light", TMapMode::Wall, 40, "-5", [](TLevel& l, int k) { l.Sectors[k].Walls[1].Light = 251; },
         "Edit wall 1 of sector 0"},
        {"top", TMapMode::Wall, 10, "BRICK.PCX", [](TLevel& l, int k) { l.Sectors[k].Walls[1].Top.Name = "BRICK.PCX"; },
         "Edit wall 1 of sector 0"},
        {"x", TMapMode::Vertex, 1, "16", [](TLevel& l, int k) { l.Sectors[k].Vertices[2].X = 16; },
         "Edit vertex 2 of sector 0"},
        {"yaw", TMapMode::Object, 11, "90", [](TLevel& l, int k) { l.Objects[k].Yaw = 90; }, "Edit object 0"},
        {"flags2", TMapMode::Object, 16, "1", [](TLevel& l, int k) { l.Objects[k].Flags2 = 1; }, "Edit object 0"},
    };
    for (const EditCase& c : cases) {
        for (const bool multi : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (multi ? " multi" : " one"));
            // A new fixture for each run keeps steps, messages and owner counts from adding up
            // across cases; the one the test class inherits is not used here.
            EditorFixture f;
            f.Host.Sel = {};
            if (multi) { // the current item is multiselected too: it is written once
                // The four selections are filled alike, so one setup serves whichever editor the
                // case picks; item 1 stays out as the untouched control.
                for (int k : {0, 2, 3}) {
                    f.Host.Sel.SC.AddSector(k);
                    f.Host.Sel.WL.AddWall(k, 1);
                    f.Host.Sel.VX.AddVertex(k, 2);
                    f.Host.Sel.OB.AddObject(k);
                }
            }
            TPropertyEditor& e = f.Editors.OfMode(c.Mode);
            f.Editors.Sector.LoadSector(0);
            f.Editors.Wall.LoadWall(0, 1);
            f.Editors.Vertex.LoadVertex(0, 2);
            f.Editors.Object.LoadObject(0);
            auto expected = CopyLevel(f.Host.L);
            for (int k : multi ? std::vector<int>{0, 2, 3} : std::vector<int>{0}) c.Expect(*expected, k);

            f.Type(e, c.FieldId, c.Typed);
            EXPECT_TRUE(e.Fields().AnyChanged());
            e.Commit();

            for (int sc = 0; sc < 4; ++sc) EXPECT_TRUE(SameSector(f.Host.L.Sectors[sc], expected->Sectors[sc])) << sc;
            for (int ob = 0; ob < 4; ++ob) {
                if (c.Mode == TMapMode::Object) continue; // layered again: checked below
                EXPECT_TRUE(SameObject(f.Host.L.Objects[ob], expected->Objects[ob])) << ob;
            }
            // After an object commit the owner is asked to layer the objects again, so the
            // comparison is limited to the two fields the cases edit, plus X as one that must
            // stay.
            if (c.Mode == TMapMode::Object) {
                for (int ob = 0; ob < 4; ++ob) {
                    TOB a = f.Host.L.Objects[ob], b = expected->Objects[ob];
                    EXPECT_EQ(a.Yaw, b.Yaw);
                    EXPECT_EQ(a.Flags2, b.Flags2);
                    EXPECT_EQ(a.X, b.X);
                }
                EXPECT_EQ(f.Owner.Layered, 1); // the sector row was not typed
            }
            // Three written items still make one step, and its caption counts an item once: the
            // current item 0 is among the three, so it says 3 and not 4.
            ASSERT_EQ(f.Host.Steps.size(), 1u);
            EXPECT_EQ(f.Host.Steps[0], multi ? "Edit 3 " + std::string(c.Mode == TMapMode::Sector   ? "sectors"
                                                                       : c.Mode == TMapMode::Wall   ? "walls"
                                                                       : c.Mode == TMapMode::Vertex ? "vertices"
                                                                                                    : "objects")
                                             : std::string(c.OneCaption));
            EXPECT_FALSE(e.Fields().AnyChanged());
            EXPECT_TRUE(f.Prompts.Asked.empty());
            EXPECT_EQ(f.Owner.Focused, 1);
        }
    }
}

TEST_F(PropertyEditors, ARefusedValueIsReportedOnceAndChangesNothing) {
    for (int k : {1, 2, 3}) Host.Sel.WL.AddWall(k, 0);
    WL().LoadWall(0, 0);
    auto before = CopyLevel(Host.L);
    // Four walls are due for this value, the current one and three multiselected, yet the refusal
    // must give a single message.
    Type(WL(), 40, "40");
    WL().Commit();
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "40 is not a valid value for Light");
    EXPECT_TRUE(Host.Steps.empty()); // nothing committed: the level is not modified
    for (int sc = 0; sc < 4; ++sc) EXPECT_TRUE(SameSector(Host.L.Sectors[sc], before->Sectors[sc]));
    EXPECT_EQ(Text(WL(), 40), "0"); // the cell shows the stored value again

    // A bad row beside a good one: the good one is still applied.
    SC().LoadSector(0);
    Type(SC(), 14, "abc");
    Type(SC(), 50, "12");
    SC().Commit();
    EXPECT_EQ(Prompts.Asked.back().Text, "abc is not a valid value for Floor     Y");
    EXPECT_EQ(Host.L.Sectors[0].FloorY, 0);
    EXPECT_EQ(Host.L.Sectors[0].CeilingY, 12);
    EXPECT_EQ(Text(SC(), 14), "0");
}

TEST_F(PropertyEditors, RollbackAndTheNoAnswerDropTheTypedRows) {
    WL().LoadWall(1, 0);
    Host.L.Sectors[1].Walls[0].Mid.Name = "SIGN.PCX";
    // Cells keep the text from the last load, so the wall is loaded again to pick up the texture
    // set directly in the level.
    WL().LoadWall(1, 0);
    auto before = CopyLevel(Host.L);
    // Fills rows 10 and 15 from the middle texture, in the cells alone: the level still holds
    // DEFAULT.PCX for row 10, which is what Rollback brings back.
    WL().CopyMidTexture();
    EXPECT_EQ(Text(WL(), 10), "SIGN.PCX");
    EXPECT_EQ(Text(WL(), 15), "SIGN.PCX");
    WL().Rollback();
    EXPECT_EQ(Text(WL(), 10), "DEFAULT.PCX");
    // Rollback has also cleared the change marks, so this Commit finds nothing to write and opens
    // no step.
    WL().Commit();
    EXPECT_TRUE(SameSector(Host.L.Sectors[1], before->Sectors[1]));
    EXPECT_TRUE(Host.Steps.empty());

    VX().LoadVertex(1, 0);
    VX().LeaveCheck(); // nothing typed: nothing asked
    EXPECT_TRUE(Prompts.Asked.empty());
    Type(VX(), 1, "100");
    Prompts.Answers = {MsgResult::No};
    VX().LeaveCheck();
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Commit changes?");
    EXPECT_EQ(Prompts.Asked[0].Caption, "Question");
    EXPECT_EQ(Text(VX(), 1), "8");
    Type(VX(), 1, "100");
    Prompts.Answers = {MsgResult::Yes};
    VX().LeaveCheck();
    EXPECT_EQ(Host.L.Sectors[1].Vertices[0].X, 100);
}

TEST_F(PropertyEditors, ForcingAFieldCopiesItToTheMultiselection) {
    Host.L.Sectors[0].Gravity = -30;
    Host.Sel.SC.AddSector(2);
    Host.Sel.SC.AddSector(3);
    SC().LoadSector(0);
    EXPECT_TRUE(SC().MultiSelected());
    EXPECT_TRUE(SC().Fields().FindField(5)->Mixed); // the others' gravity differs
    EXPECT_FALSE(SC().Fields().FindField(4)->Mixed);
    // Forcing marks a row as changed without typing, which makes Commit write the current sector's
    // -30 to sectors 2 and 3. Sector 1 is not selected and keeps -60.
    SC().ForceCurrentField(SC().Fields().FindField(5)->Row());
    SC().Commit();
    EXPECT_EQ(Host.L.Sectors[2].Gravity, -30);
    EXPECT_EQ(Host.L.Sectors[3].Gravity, -30);
    EXPECT_EQ(Host.L.Sectors[1].Gravity, -60);
    EXPECT_FALSE(SC().Fields().FindField(5)->Mixed);

    WL().LoadWall(0, 0); // only the sector editor forces fields
    WL().ForceCurrentField(0);
    EXPECT_FALSE(WL().Fields().AnyChanged());
}

TEST_F(PropertyEditors, ALayerOutsideTheLevelsRangeWidensItAndIsShown) {
    Host.L.MinLayer = 0;
    Host.L.MaxLayer = 1;
    SC().LoadSector(1);
    Type(SC(), 110, "4");
    SC().Commit();
    EXPECT_EQ(Host.L.Sectors[1].Layer, 4);
    EXPECT_EQ(Host.L.MaxLayer, 4);
    EXPECT_EQ(Host.L.MinLayer, 0);
    EXPECT_EQ(Owner.Layers, std::vector<int>{4});
    Type(SC(), 110, "-3");
    SC().Commit();
    // The range only grows. Sector 1 has left layer 4 for -3, yet MaxLayer stays 4.
    EXPECT_EQ(Host.L.MinLayer, -3);
    EXPECT_EQ(Host.L.MaxLayer, 4);
}

TEST_F(PropertyEditors, ATypedObjectSectorIsKeptElseObjectsAreLayeredInTheSameStep) {
    Host.OnCommit = [] {};
    OB().LoadObject(1);
    // Row 2 holds the object's sector; once typed it stands, so this commit leaves out the owner's
    // layering.
    Type(OB(), 2, "3");
    OB().Commit();
    EXPECT_EQ(Host.L.Objects[1].Sector, 3);
    EXPECT_EQ(Owner.Layered, 0);
    Type(OB(), 5, "1");
    bool insideEdit = false;
    // Notes whether the host's edit is still open when the layering call arrives. It must be,
    // because level changes made after the step closes would not belong to it.
    struct : RecordingOwner {
        RecordingHost* H;
        bool* Inside;
        void LayerSelectedObjects() override { *Inside = H->EditOpen(); }
    } owner;
    owner.H = &Host;
    owner.Inside = &insideEdit;
    OB().SetOwner(&owner);
    OB().Commit();
    EXPECT_TRUE(insideEdit);
    // One step per commit: the layering joined the second and added none of its own.
    EXPECT_EQ(Host.Steps.size(), 2u);
}

TEST_F(PropertyEditors, PickerAndFlagRowsPutTheirAnswerIntoTheCell) {
    SC().LoadSector(0);
    TFieldInfo& tx = *SC().Fields().FindField(40);
    SC().Fields().DoubleClicked(1, tx.Row());
    ASSERT_EQ(Picker.Asked.size(), 1u);
    EXPECT_EQ(Picker.Asked[0].Kind, TPickKind::Texture);
    EXPECT_EQ(Picker.Asked[0].Value, "DEFAULT.PCX");
    Picker.Answer = "GRASS.PCX";
    SC().Fields().DoubleClicked(1, tx.Row());
    EXPECT_EQ(tx.GetText(), "GRASS.PCX");
    SC().Fields().DoubleClicked(1, SC().Fields().FindField(13)->Row());
    EXPECT_EQ(Picker.Asked.back().Kind, TPickKind::SoundName);
    SC().Fields().DoubleClicked(1, SC().Fields().FindField(3)->Row());
    EXPECT_EQ(Picker.Asked.back().Kind, TPickKind::Palette);
    SC().Fields().DoubleClicked(1, SC().Fields().FindField(14)->Row()); // not a picker row
    // Two texture picks, one sound and one palette make four, so the double click on row 14 asked
    // nothing.
    EXPECT_EQ(Picker.Asked.size(), 4u);

    // Cancel in the flag editor still marks the row: the commit writes the word to the multiselection.
    Host.L.Sectors[0].Walls[2].Flags = 0x801;
    Host.Sel.WL.AddWall(3, 2);
    WL().LoadWall(0, 2);
    FlagDialog.Flips = {std::nullopt};
    WL().Fields().DoubleClicked(1, WL().Fields().FindField(35)->Row());
    EXPECT_EQ(FlagDialog.Shown.back().Set, TFlagSet::Wall);
    EXPECT_TRUE(WL().Fields().FindField(35)->Changed());
    WL().Commit();
    // Wall 2 of sector 3 takes over 0x801 from the current wall although no bit was changed.
    EXPECT_EQ(Host.L.Sectors[3].Walls[2].Flags, 0x801u);
    // An unreadable word is reported and the editor opens with no bit set.
    OB().LoadObject(0);
    Type(OB(), 15, "x");
    // Toggles bits 0 and 3 on a word of 0, so the cell ends as 9.
    FlagDialog.Flips = {0x9u};
    OB().Fields().DoubleClicked(1, OB().Fields().FindField(15)->Row());
    EXPECT_EQ(Prompts.Asked.back().Text, "x is not a valid value for +Flags1");
    EXPECT_EQ(Text(OB(), 15), "9");
}

TEST_F(PropertyEditors, WithoutAPickerTheUserIsTold) {
    TNoPicker none;
    TPropertyEditors editors(Host, TEditorServices{Prompts, none, Flags});
    editors.Object.LoadObject(0);
    TFieldInfo& name = *editors.Object.Fields().FindField(1);
    editors.Object.Fields().DoubleClicked(1, name.Row());
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "The resource picker is not available");
    // No answer came, so the row must not count as typed; a commit would otherwise write it.
    EXPECT_FALSE(name.Changed());
}

} // namespace

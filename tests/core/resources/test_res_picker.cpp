// Each pick operation against a small game: its groups in order, the preset, the answer, the
// remembered group, and what it does with missing containers and list files.
#include "game_fixture.h"
#include "resources/res_picker.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

using Strings = std::vector<std::string>;

// G has to be declared before Picker, because members are constructed in that order and the picker
// is given G's context and files.
struct PickerTest : ::testing::Test {
    test::GameFixture G;
    TResPicker Picker{G.Ctx.Context, G.Files};

    // The first text of a pair is the tree, where LIST gives a section key and a caption and SUB
    // opens a heading; the second holds the names under [key]. Both are written after Picker is
    // constructed, so a picker that read its lists in the constructor would miss them.
    PickerTest() {
        G.DataPair("textures", "SUB Town\nLIST walls Walls\nSUBEND\n", "[walls]\nADOBE.PCX\nA.pcx\n");
        G.DataPair("objects", "LIST things Things\n", "[things]\nBARREL.ITM\n");
        G.DataPair("sounds", "LIST s Sounds\n", "[s]\nDOOR.WAV\nBELL.WAV\n");
        G.DataPair("use_id", "LIST keys Keys\n", "[keys]\nkey.itm\n");
    }

    // Keeps order, repeats and the leading blank that marks groups from the list files, so
    // comparisons cover all three.
    Strings Captions() const {
        Strings c;
        for (const TResGroup& g : Picker.Groups()) c.push_back(g.Caption);
        return c;
    }
    // Selects the group of that caption and answers its shown names.
    Strings Names(const std::string& caption) {
        // The first group wins where a caption occurs twice. The selection stays after the call,
        // and several tests call this just to change the group before a Click.
        for (std::size_t i = 0; i < Picker.Groups().size(); ++i)
            if (Picker.Groups()[i].Caption == caption) {
                Picker.SelectGroup(static_cast<int>(i));
                return Picker.Shown();
            }
        // A made-up name instead of an empty list, so that a missing group cannot pass for an
        // empty one.
        return {"no group " + caption};
    }
};

// Value goes into Begin, Preset is the text it then shows, and Answer is what Finish(true)
// returns. The last two differ where a level holds bare names: "barrel" is shown as "barrel.itm"
// and answered as "barrel".
struct PickCase {
    TPickKind Kind;
    std::string Value;
    Strings Groups;
    std::string Preset;
    std::string Answer; // confirmed without change
};

// One picker runs through all the cases, so groups or text left from one operation would show up
// in the next. The order of the groups is part of what is checked and differs between kinds: the
// project comes last for textures' containers but before "Special" for objects.
TEST_F(PickerTest, EachOperationOffersItsGroupsPresetAndAnswer) {
    // Movies and texts are offered straight from the game directory, and that group's caption is
    // the path itself.
    const std::string game = G.Ctx.Settings.GameDir;
    const PickCase cases[] = {
        {TPickKind::Texture,
         "A.PCX",
         {"oltex.lab", "olpatch2.lab", "Project Directory", " Town", " Walls"},
         "A.PCX",
         "A.PCX"},
        {TPickKind::Palette, "RANCH", {"outlaws.lab", "Project Directory"}, "RANCH.pcx", "RANCH"},
        {TPickKind::Object,
         "barrel",
         {"olweap.lab", "olobj.lab", "olpatch1.lab", "olpatch2.lab", "Project Directory", "Special", " Things"},
         "barrel.itm",
         "barrel"},
        {TPickKind::UseId, "5", {" Keys", "Project Directory"}, "5", "5"},
        {TPickKind::Sound,
         "door.wav",
         {"olsfx.lab", "oltaunt.lab", "Special", " Sounds", "Project Directory"},
         "door.wav",
         "door.wav"},
        {TPickKind::Sprite,
         "x.nwx",
         {"olweap.lab", "olobj.lab", "olpatch2.lab", "Project Directory"},
         "x.nwx",
         "x.nwx"},
        {TPickKind::SpriteItemSound,
         "v",
         {"olweap.lab", "olobj.lab", "olpatch2.lab", "olsfx.lab", "oltaunt.lab", "olweap.lab", "olobj.lab",
          "olpatch1.lab", "olpatch2.lab", "Project Directory", " Things", " Sounds"},
         "v",
         "v"},
        {TPickKind::SpriteItem,
         "v",
         {"olweap.lab", "olobj.lab", "olpatch2.lab", "olweap.lab", "olobj.lab", "olpatch1.lab", "olpatch2.lab",
          "Project Directory", " Things"},
         "v",
         "v"},
        {TPickKind::Model3DO,
         "box.3do",
         {"olobj.lab", "olweap.lab", "olpatch2.lab", "Special", " Things", "Project Directory"},
         "box.3do",
         "box.3do"},
        {TPickKind::SoundName, "door", {"olsfx.lab", "Special", "Project Directory", " Sounds"}, "door.wav", "door"},
        {TPickKind::SoundName, "null", {"olsfx.lab", "Special", "Project Directory", " Sounds"}, "null", "null"},
        {TPickKind::Music,
         "NULL",
         {"outlaws.lab", "olgeo.lab", "olpatch2.lab", "Special", "Project Directory"},
         "NULL",
         "NULL"},
        {TPickKind::Level, "one.lev", {"olgeo.lab", "Project Directory"}, "one.lvt", "one"},
        {TPickKind::Movie, "intro.san", {game, "Project Directory"}, "intro.san", "intro.san"},
        {TPickKind::Text, "t.txt", {game, "Project Directory"}, "t.txt", "t.txt"},
        {TPickKind::Check, "a.chk", {"olgeo.lab", "Project Directory"}, "a.chk", "a.chk"},
        {TPickKind::ItemPhysics,
         "x.phy",
         {"outlaws.lab", "olweap.lab", "olobj.lab", "olpatch1.lab", "olpatch2.lab", "Project Directory", " Things"},
         "x.phy",
         "x.phy"},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        SCOPED_TRACE(c.Value);
        // The third field carries names supplied by the caller; these kinds need none.
        Picker.Begin({c.Kind, c.Value, {}});
        EXPECT_EQ(Captions(), c.Groups);
        EXPECT_EQ(Picker.Text(), c.Preset);
        EXPECT_EQ(Picker.Finish(true), c.Answer);
    }
}

// The mask depends on the kind: olobj.lab shows its .itm files for objects but .nwx and .3do files
// for models. A heading such as " Town" is a group without names. "Special" keeps its own order
// and is not sorted.
TEST_F(PickerTest, GroupsListTheirNamesByMaskSortedIgnoringCase) {
    Picker.Begin({TPickKind::Texture, "", {}});
    EXPECT_EQ(Names("oltex.lab"), (Strings{"A.PCX", "b.pcx", "c.atx"}));
    EXPECT_EQ(Names("Project Directory"), (Strings{"local.pcx"}));
    EXPECT_EQ(Names(" Town"), Strings{});
    Picker.Begin({TPickKind::Object, "", {}});
    EXPECT_EQ(Names("olobj.lab"), (Strings{"barrel.itm", "key.itm", "plain.itm"}));
    EXPECT_EQ(Names("Special"), (Strings{"PLAYER", "STARTPOS", "BALLSTAR", "DOCSTART", "FLAGSTAR"}));
    Picker.Begin({TPickKind::Sound, "", {}});
    EXPECT_EQ(Names("Project Directory"), (Strings{"MINE.WAV"}));
    Picker.Begin({TPickKind::Model3DO, "", {}});
    EXPECT_EQ(Names("olobj.lab"), (Strings{"barrel.nwx", "box.3do"}));
}

// The text selects a row only when the full name matches, so "c.at" selects nothing although
// "c.atx" starts with it. A click works the other way and puts the row's name in the text, which
// Finish then answers.
TEST_F(PickerTest, PresetSelectsTheNameWhateverItsCase) {
    Picker.Begin({TPickKind::Texture, "B.PCX", {}});
    ASSERT_EQ(Picker.CurrentGroup(), 0);
    EXPECT_EQ(Picker.Selected(), 1);
    Picker.SetText("c.ATX");
    EXPECT_EQ(Picker.Selected(), 2);
    Picker.SetText("c.at");
    EXPECT_EQ(Picker.Selected(), -1);
    EXPECT_EQ(Picker.Click(0), "A.PCX");
    EXPECT_EQ(Picker.Finish(true), "A.PCX");
}

// "KEY" is tried with the extension as well, which finds key.itm in the second group, row 1. A
// value found nowhere falls back to the first group.
TEST_F(PickerTest, WithoutARememberedGroupTheOneHoldingTheValueIsSelected) {
    Picker.Begin({TPickKind::Object, "KEY", {}});
    EXPECT_EQ(Picker.Groups()[static_cast<std::size_t>(Picker.CurrentGroup())].Caption, "olobj.lab");
    EXPECT_EQ(Picker.Selected(), 1);
    Picker.Begin({TPickKind::Object, "nothing", {}});
    EXPECT_EQ(Picker.CurrentGroup(), 0);
}

// The group is remembered even when the pick is cancelled, while the clicked name is dropped.
TEST_F(PickerTest, CancelAnswersTheValueAndTheGroupIsRemembered) {
    Picker.Begin({TPickKind::Texture, "b.pcx", {}});
    Names("Project Directory");
    Picker.Click(0);
    EXPECT_EQ(Picker.Finish(false), "b.pcx");
    // oltex.lab holds b.pcx and would be chosen by value; the remembered group takes precedence.
    Picker.Begin({TPickKind::Texture, "b.pcx", {}});
    EXPECT_EQ(Picker.Groups()[static_cast<std::size_t>(Picker.CurrentGroup())].Caption, "Project Directory");
    // Sounds share their memory; levels have none and answer without the extension on cancel.
    Picker.Begin({TPickKind::Sound, "", {}});
    Names("Special");
    Picker.Finish(true);
    // "Special" is at index 2 for Sound but at 1 for SoundName, so what is remembered cannot be a
    // bare index.
    Picker.Begin({TPickKind::SoundName, "door", {}});
    EXPECT_EQ(Picker.Groups()[static_cast<std::size_t>(Picker.CurrentGroup())].Caption, "Special");
    Picker.Begin({TPickKind::Level, "one.lev", {}});
    EXPECT_EQ(Picker.Finish(false), "one");
}

// Click returns the file name for the preview, while the text, and so the answer, becomes the
// number read through that object: 42 from the list, 7 from the project.
TEST_F(PickerTest, UseIdTakesTheObjectsNumber) {
    Picker.Begin({TPickKind::UseId, "5", {}});
    EXPECT_EQ(Names(" Keys"), (Strings{"key.itm"}));
    EXPECT_EQ(Picker.Click(0), "key.itm"); // previewed
    EXPECT_EQ(Picker.Text(), "42");
    Names("Project Directory");
    Picker.Click(0);
    EXPECT_EQ(Picker.Finish(true), "7"); // the project's copy comes first
}

// The value is split at the commas and blanks around names are dropped, so a confirmed answer is
// joined anew. Cancel gives back the original string, blank included, and an emptied list answers
// "".
TEST_F(PickerTest, TauntsAreAListJoinedWithoutBlanks) {
    Picker.Begin({TPickKind::Taunts, "a.wav, b.wav", {}});
    EXPECT_TRUE(Picker.TauntMode());
    EXPECT_EQ(Picker.Taunts(), (Strings{"a.wav", "b.wav"}));
    Names("olsfx.lab");
    // Indices count the shown rows, and row 0 is door.wav. Naming it twice adds it once, giving
    // a.wav, b.wav, door.wav.
    Picker.AddTaunts({0, 0});
    // Here the index counts the taunts held, so a.wav goes.
    Picker.RemoveTaunts({0});
    Picker.AddTaunts({0}); // held already, ignoring case
    EXPECT_EQ(Picker.Finish(true), "b.wav,door.wav");
    Picker.Begin({TPickKind::Taunts, "a.wav, b.wav", {}});
    EXPECT_EQ(Picker.Finish(false), "a.wav, b.wav");
    Picker.Begin({TPickKind::Taunts, "x", {}});
    Picker.RemoveTaunts({0});
    EXPECT_EQ(Picker.Finish(true), "");
}

// The names keep the order of the request, YARD before HALL, and are not sorted as container
// groups are.
TEST_F(PickerTest, SectorNamesComeFromTheRequest) {
    Picker.Begin({TPickKind::SectorName, "HALL", {"YARD", "HALL"}});
    EXPECT_EQ(Captions(), (Strings{"Named sectors", "Special"}));
    EXPECT_EQ(Picker.Shown(), (Strings{"YARD", "HALL"}));
    EXPECT_EQ(Picker.Selected(), 1);
    EXPECT_EQ(Names("Special"), (Strings{"SYSTEM"}));
}

// The filter matches anywhere in the name and ignores case, so "RR" leaves barrel.itm.
TEST_F(PickerTest, FilterAndUsedNamesNarrowTheList) {
    Picker.Begin({TPickKind::Object, "", {}});
    Names("olobj.lab");
    Picker.SetFilter("RR");
    EXPECT_EQ(Picker.Shown(), (Strings{"barrel.itm"}));
    // Cleared first, as "RR" would hide key.itm from the checks on used names.
    Picker.SetFilter("");
    Picker.SetUsedNames({"KEY", "PLAYER"}); // a level names objects without the extension
    EXPECT_TRUE(Picker.IsUsed("key.itm"));
    EXPECT_FALSE(Picker.IsUsed("barrel.itm"));
    // Stays on when the group changes, so "Special" is narrowed as well.
    Picker.SetUsedOnly(true);
    EXPECT_EQ(Picker.Shown(), (Strings{"key.itm"}));
    EXPECT_EQ(Names("Special"), (Strings{"PLAYER"}));
}

// Four sources fail in four ways: a list file removed, a container removed, one with unreadable
// content and one with no path. The groups that remain keep their order, and " Things" goes with
// its list file.
TEST_F(PickerTest, MissingContainersAndListFilesWarnOnceAndTheRestIsOffered) {
    std::filesystem::remove(G.Root.Path("data/DWDATA/objects.oll"));
    std::filesystem::remove(G.Root.Path("game/olweap.lab"));
    G.Root.Write("game/olpatch1.lab", "not a lab at all");
    G.Ctx.Locations.Labs[LabOlpatch2].clear(); // no game directory set
    // The second Begin meets the same faults again; the log must still hold four lines, not eight.
    for (int i = 0; i < 2; ++i) Picker.Begin({TPickKind::Object, "", {}});
    EXPECT_EQ(Captions(), (Strings{"olobj.lab", "Project Directory", "Special"}));
    const Strings logged = G.Ctx.Logged();
    EXPECT_EQ(logged.size(), 4u) << ::testing::PrintToString(logged); // once each
    auto has = [&logged](const std::string& part) {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(has("olweap.lab not found"));
    EXPECT_TRUE(has("olpatch1.lab"));
    EXPECT_TRUE(has("olpatch2.lab not found"));
    EXPECT_TRUE(has("objects.oll not found"));
}

// The section line puts the file just over the limit. Without it the whole tree is left out, the
// heading " Town" included, though the tree file itself is intact.
TEST_F(PickerTest, AHugeListFileIsRefusedWithAWarning) {
    G.Data("textures.oll", "[walls]\n" + std::string(MaxResourceTextBytes, 'x'));
    Picker.Begin({TPickKind::Texture, "", {}});
    EXPECT_EQ(Captions(), (Strings{"oltex.lab", "olpatch2.lab", "Project Directory"}));
    ASSERT_EQ(G.Ctx.Logged().size(), 1u);
    EXPECT_NE(G.Ctx.Logged()[0].find("textures.oll is too large for a list file"), std::string::npos);
}

} // namespace
} // namespace dw

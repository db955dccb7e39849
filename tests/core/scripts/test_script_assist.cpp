/*
 * Drives Assist, which takes a script line and a caret column and returns the line rewritten, or
 * nothing if it stays. The values come from three sources: fixed rules, the picker, and the port
 * with its flag editors and menus. Fakes stand in for the last two, answering as each test sets
 * them and recording what they were asked. A test can so check both the new line and the way the
 * question was put. Answers stay set from one run to the next until the test changes them.
 */
#include "scripts/script_assist.h"

#include "base/app_context.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dw;
using namespace dw::test;

namespace {

// Answers every pick with a scripted function of the request, and records the requests.
class FakePicker : public TPickPort {
public:
    // By default the value comes back as it was given, like a pick confirmed without a change.
    std::function<std::string(const TPickRequest&)> Answer = [](const TPickRequest& r) { return r.Value; };
    std::vector<TPickRequest> Asked;
    // Below zero, PickMessage returns the id it was given.
    int Message = -1;
    std::vector<int> MessagesAsked;
    std::string Pick(const TPickRequest& r) override {
        Asked.push_back(r);
        return Answer(r);
    }
    int PickMessage(int id) override {
        MessagesAsked.push_back(id);
        return Message < 0 ? id : Message;
    }
};

// Searches depth first and returns the first leaf with that value, as a pointer into the tree,
// which must therefore outlive the call.
const TMenuNode* FindLeaf(const TMenuNode& n, const std::string& value) {
    if (n.IsLeaf()) return n.Value == value ? &n : nullptr;
    for (const TMenuNode& c : n.Items)
        if (const TMenuNode* f = FindLeaf(c, value)) return f;
    return nullptr;
}

// Plays the user at the flag editors and menus. Each call is recorded before it is answered, so a
// cancelled one shows up too.
class FakeAssistPort : public TAssistPort {
public:
    std::vector<std::pair<TAssistFlags, std::uint32_t>> Edited;
    std::optional<std::uint32_t> FlagsAnswer; // nothing: confirmed unchanged
    // Goes before FlagsAnswer, so both may be set.
    bool Cancel = false;
    std::vector<TAssistMenu> Menus;
    std::string Choice; // the value of the leaf chosen; empty: none
    std::optional<std::uint32_t> EditFlags(TAssistFlags which, std::uint32_t value) override {
        Edited.emplace_back(which, value);
        if (Cancel) return std::nullopt;
        return FlagsAnswer.value_or(value);
    }
    const TMenuNode* PopupMenu(TAssistMenu menu) override {
        Menus.push_back(menu);
        // A Choice that is not in the menu gives null, the same as a menu closed without a choice;
        // a misspelt value thus shows as an unchanged line.
        return Choice.empty() ? nullptr : FindLeaf(AssistMenu(menu), Choice);
    }
    std::vector<std::string> SectorNames() override { return {"DOOR1", "LIFT"}; }
};

// The order of the members matters: context is built from ctx and picker, and assist from context,
// keys and port, so each must come after what it uses.
struct AssistFixture : testing::Test {
    TestContext ctx;
    FakePicker picker;
    // The services are those of ctx with only the picker exchanged, so what Assist logs is still
    // found through ctx.
    TAppContext context{ctx.Prompts, ctx.Log,       ctx.Progress, ctx.Settings, ctx.Clipboard,
                        ctx.Files,   ctx.Locations, ctx.Dirs,     ctx.Options,  picker};
    TScriptKeywords keys;
    FakeAssistPort port;
    TScriptAssist assist{context, keys, port};

    // The line after Assist at the column (the line itself when it stays).
    std::string Run(TScriptKind kind, const std::string& line, int column = 1, std::vector<std::string> others = {}) {
        others.insert(others.begin(), line);
        // No result and a result equal to the line look the same here; tests that care about the
        // difference look at what was asked.
        return assist.Run(kind, others, 0, column).value_or(line);
    }
};

// The colon is part of a keyword, so "EVENT:" is known and "EVENT" gives -1. Several words may
// share one key, as EVENT: and EVENT_MASK: do.
TEST_F(AssistFixture, KeywordsAreFoundWithoutRegardToCase) {
    EXPECT_EQ(keys.Inf.Get("event_mask:"), static_cast<int>(TInfKey::EventMask));
    EXPECT_EQ(keys.Inf.Get("EVENT:"), static_cast<int>(TInfKey::EventMask));
    EXPECT_EQ(keys.Inf.Get("EVENT"), -1);
    EXPECT_EQ(keys.ItmStr.Get("snd_die"), static_cast<int>(TItmStrKey::Sound));
    EXPECT_EQ(keys.Rcp.Get("Credits:"), static_cast<int>(TRcpKey::Movie));
    const std::vector<std::string> words = keys.WordsOf(TScriptKind::Inf);
    // binary_search needs a sorted range, so this also relies on WordsOf returning its words in
    // order.
    for (const char* w : {"INF", "SEQEND", "MOVE_FLOOR", "ELEVATOR", "TRIGGER_MOVIE", "SYSTEM"})
        EXPECT_TRUE(std::binary_search(words.begin(), words.end(), w)) << w;
    EXPECT_FALSE(keys.WordsOf(TScriptKind::Msc).empty());
}

// The word itself keeps its letter case; only the value after it is replaced or added.
TEST_F(AssistFixture, InfValuesWithoutAsking) {
    EXPECT_EQ(Run(TScriptKind::Inf, "INF"), "INF 1.0");
    EXPECT_EQ(Run(TScriptKind::Inf, "inf 2.0"), "inf 1.0");
    EXPECT_EQ(Run(TScriptKind::Inf, "ITEMS 7"), "ITEMS 100");
    std::vector<std::string> items(150, "ITEM: SECTOR NAME: X");
    items.emplace_back("item: lower case does not count");
    // The count is rounded up to hundreds: no ITEM: line gave 100 above, and 150 of them give 200.
    EXPECT_EQ(Run(TScriptKind::Inf, "ITEMS 7", 1, items), "ITEMS 200");
    EXPECT_EQ(Run(TScriptKind::Inf, "SEQEND"), "SEQEND");
    EXPECT_TRUE(picker.Asked.empty());
}

// Each row checks the kind asked for, the value handed to the picker and the line that comes back.
TEST_F(AssistFixture, PicksGoToTheRightWordWithTheRightKind) {
    picker.Answer = [](const TPickRequest& r) { return r.Kind == TPickKind::Sound ? "boom.wav" : "PICKED"; };
    // Sound names differ by keyword. START_SOUND hands bell to the picker as bell.wav and writes
    // boom back without the extension, FIRE_SOUND_1 only drops it from the answer, and SOUND: and
    // SND_DIE keep boom.wav whole. LOS_TAUNTS takes the rest of the line as one value, double
    // blank included.
    struct C {
        TScriptKind Kind;
        const char* Line;
        TPickKind Pick;
        const char* Value; // what the picker was given
        const char* Want;
    } cases[] = {
        {TScriptKind::Inf, "ITEM: SECTOR NAME: OLD", TPickKind::SectorName, "OLD", "ITEM: SECTOR NAME: PICKED"},
        {TScriptKind::Inf, "\tSOUND: 1 old.wav", TPickKind::Sound, "old.wav", "\tSOUND: 1 boom.wav"},
        {TScriptKind::Inf, "CLIENT: A", TPickKind::SectorName, "A", "CLIENT: PICKED"},
        {TScriptKind::Inf, "OBJECT_EXCLUDE: 3", TPickKind::UseId, "3", "OBJECT_EXCLUDE: PICKED"},
        {TScriptKind::Atx, "\tTEXTURE A.PCX", TPickKind::Texture, "A.PCX", "\tTEXTURE PICKED"},
        {TScriptKind::Atx, "START_SOUND 1 bell", TPickKind::Sound, "bell.wav", "START_SOUND 1 boom"},
        {TScriptKind::Itm, "PRELOAD: x.chk", TPickKind::Check, "x.chk", "PRELOAD: PICKED"},
        {TScriptKind::Itm, "ANIM a.3do", TPickKind::Model3DO, "a.3do", "ANIM PICKED"},
        {TScriptKind::Itm, "STR FIRE_SOUND_1 x", TPickKind::Sound, "x", "STR FIRE_SOUND_1 boom"},
        {TScriptKind::Itm, "STR SND_DIE x", TPickKind::Sound, "x", "STR SND_DIE boom.wav"},
        {TScriptKind::Itm, "STR PC_0 x", TPickKind::Object, "x", "STR PC_0 PICKED"},
        {TScriptKind::Itm, "STR GENERATE x", TPickKind::SpriteItemSound, "x", "STR GENERATE PICKED"},
        {TScriptKind::Itm, "STR P_MSG_TO x", TPickKind::SectorName, "x", "STR P_MSG_TO PICKED"},
        {TScriptKind::Itm, "STR LOS_TAUNTS a b  c", TPickKind::Taunts, "a b  c", "STR LOS_TAUNTS PICKED"},
        {TScriptKind::Rcs, "LEVEL: HIDEOUT", TPickKind::Level, "HIDEOUT", "LEVEL: PICKED"},
        {TScriptKind::Rca, "CREDITS: c.snm", TPickKind::Movie, "c.snm", "CREDITS: PICKED"},
        {TScriptKind::Rcm, "TEXT: t", TPickKind::Text, "t", "TEXT: PICKED"},
    };
    for (const C& c : cases) {
        picker.Asked.clear();
        EXPECT_EQ(Run(c.Kind, c.Line), c.Want) << c.Line;
        // Stops here if nothing was asked, since the next checks index the first request.
        ASSERT_EQ(picker.Asked.size(), 1u) << c.Line;
        EXPECT_EQ(picker.Asked[0].Kind, c.Pick) << c.Line;
        EXPECT_EQ(picker.Asked[0].Value, c.Value) << c.Line;
    }
    // Sector name picks are given the level's sectors.
    picker.Asked.clear();
    Run(TScriptKind::Inf, "SLAVE: A");
    EXPECT_EQ(picker.Asked.at(0).SectorNames, (std::vector<std::string>{"DOOR1", "LIFT"}));
    // Nothing for the kinds without Assist.
    picker.Asked.clear();
    EXPECT_EQ(Run(TScriptKind::Phy, "LEVEL: X"), "LEVEL: X");
    EXPECT_TRUE(picker.Asked.empty());
}

// Both words are replaced: the number belongs to the picked file's type, not to the old line's.
TEST_F(AssistFixture, CheckListLineGetsTheTypeCodeOfThePickedFile) {
    picker.Answer = [](const TPickRequest&) { return std::string("rifle.itm"); };
    EXPECT_EQ(Run(TScriptKind::Chk, "0 old.phy"), "1230259533 rifle.itm");
}

TEST_F(AssistFixture, MasksThroughTheFlagEditors) {
    // "*" stands for all bits; confirming all bits set writes "*" again.
    EXPECT_EQ(Run(TScriptKind::Inf, "\tENTITY_MASK: *"), "\tENTITY_MASK: *");
    ASSERT_EQ(port.Edited.size(), 1u);
    EXPECT_EQ(port.Edited[0], std::make_pair(TAssistFlags::EntityMask, 0xFFFFFFFFu));
    // Stays set for the next runs, so the 32 below also turns into 8.
    port.FlagsAnswer = 8;
    EXPECT_EQ(Run(TScriptKind::Inf, "ENTITY_MASK: *"), "ENTITY_MASK: 8");
    EXPECT_EQ(Run(TScriptKind::Inf, "EVENT_MASK: 32"), "EVENT_MASK: 8");
    EXPECT_EQ(port.Edited.back(), std::make_pair(TAssistFlags::EventMask, 32u));

    // A word that is no number is reported and the line stays.
    port.Edited.clear();
    EXPECT_EQ(Run(TScriptKind::Inf, "EVENT: x1"), "EVENT: x1");
    // The number is checked before the editor opens, so no editor was shown.
    EXPECT_TRUE(port.Edited.empty());
    ASSERT_EQ(ctx.Logged().size(), 1u);
    EXPECT_EQ(ctx.Logged()[0], "Error: x1 is not a valid number");

    // Modes: letters in, letters out in the order C T K S M D.
    port.FlagsAnswer.reset();
    EXPECT_EQ(Run(TScriptKind::Rcm, "MODES:\tmk"), "MODES:\tKM");
    // With C as bit 0, K is bit 2 and M is bit 4: 4 + 16 = 0b10100. Writing the bits back from the
    // lowest turns "mk" into "KM".
    EXPECT_EQ(port.Edited.back(), std::make_pair(TAssistFlags::ModeFlags, 0b10100u));
    port.FlagsAnswer = 0;
    // No bits give no letters, but the blank after the keyword stays.
    EXPECT_EQ(Run(TScriptKind::Rcm, "MODES: CKMD"), "MODES: ");
    // FlagsAnswer is still 0, so without the cancel the D would be lost.
    port.Cancel = true;
    EXPECT_EQ(Run(TScriptKind::Rcm, "MODES: D"), "MODES: D");
}

// The chosen leaf's value may be several words, and for CLASS: it replaces everything after the
// keyword. The indent stays, and a line without a value gets a blank first.
TEST_F(AssistFixture, MenusRewriteTheLine) {
    port.Choice = "ELEVATOR MORPH_SPIN2";
    EXPECT_EQ(Run(TScriptKind::Inf, "\tCLASS: TRIGGER STANDARD"), "\tCLASS: ELEVATOR MORPH_SPIN2");
    port.Choice = "TRIGGER TOGGLE";
    EXPECT_EQ(Run(TScriptKind::Inf, "CLASS:"), "CLASS: TRIGGER TOGGLE");
    port.Choice = "Weapon_RifleHandler";
    EXPECT_EQ(Run(TScriptKind::Itm, "FUNC NULL"), "FUNC Weapon_RifleHandler");
    port.Choice = "gbar";
    EXPECT_EQ(Run(TScriptKind::Itm, "STR ITEM_CLASS1 amo"), "STR ITEM_CLASS1 gbar");
    port.Choice = "AMB_SOUND_INDOOR";
    EXPECT_EQ(Run(TScriptKind::Itm, "STR TYPE ITEM"), "STR TYPE AMB_SOUND_INDOOR");
    port.Choice.clear(); // the menu closed without a choice
    EXPECT_EQ(Run(TScriptKind::Itm, "STR TAUNT_TYPE MINE"), "STR TAUNT_TYPE MINE");
    // The menu was opened, so the line stayed because nothing was chosen.
    EXPECT_EQ(port.Menus.back(), TAssistMenu::TauntType);
}

// The caret's column decides which word is worked on: in "MESSAGE: 1 DOOR1 NEXT_STOP" column 13
// lies in DOOR1 and column 24 in NEXT_STOP.
TEST_F(AssistFixture, InfMessageByTheWordAtTheCaret) {
    // The message word: word 4 after a stop number, else word 2.
    port.Choice = "END_LEVEL";
    // Choosing END_LEVEL also changes the target from DOOR1 to SYSTEM.
    EXPECT_EQ(Run(TScriptKind::Inf, "MESSAGE: 1 DOOR1 NEXT_STOP", 24), "MESSAGE: 1 SYSTEM END_LEVEL");
    EXPECT_EQ(Run(TScriptKind::Inf, "MESSAGE: DONE", 11), "MESSAGE: END_LEVEL");
    // The target of the long form goes through the sector picker.
    port.Menus.clear();
    picker.Answer = [](const TPickRequest&) { return std::string("LIFT"); };
    EXPECT_EQ(Run(TScriptKind::Inf, "MESSAGE: 1 DOOR1 NEXT_STOP", 13), "MESSAGE: 1 LIFT NEXT_STOP");
    EXPECT_TRUE(port.Menus.empty());
    // After the message word: its parameters.
    port.FlagsAnswer = 6;
    // The answer goes into the second parameter and the first becomes 1. The "(2)" after the
    // sector name selects the wall flags; without it the sector flags are edited, as below.
    EXPECT_EQ(Run(TScriptKind::Inf, "MESSAGE: 0 DOOR1(2) SET_BITS 0 0", 30), "MESSAGE: 0 DOOR1(2) SET_BITS 1 6");
    EXPECT_EQ(port.Edited.back().first, TAssistFlags::WallFlags);
    EXPECT_EQ(Run(TScriptKind::Inf, "MESSAGE: 0 DOOR1 CLEAR_BITS 0 4", 30), "MESSAGE: 0 DOOR1 CLEAR_BITS 1 6");
    // The editor starts from the second parameter, 4.
    EXPECT_EQ(port.Edited.back(), std::make_pair(TAssistFlags::SectorFlags, 4u));
    picker.Message = 42;
    // Column 30 lies past the end of this line and still counts as the parameter.
    EXPECT_EQ(Run(TScriptKind::Inf, "MESSAGE: 0 SYSTEM USER_MSG 7", 30), "MESSAGE: 0 SYSTEM USER_MSG 42");
    EXPECT_EQ(picker.MessagesAsked.back(), 7);
    // An ITM's P_MSG: the message is word 3.
    port.Choice = "SPAWN_LEVEL";
    picker.Answer = [](const TPickRequest& r) { return r.Kind == TPickKind::Level ? "TOWN" : r.Value; };
    // One run asks twice: the menu gives SPAWN_LEVEL, then the level picker gives the TOWN that
    // goes after it.
    EXPECT_EQ(Run(TScriptKind::Itm, "STR P_MSG DONE"), "STR P_MSG SPAWN_LEVEL TOWN");
}

// A run without a picker gives no result and one message, so two runs make two, the second for a
// message id instead of a file.
TEST_F(AssistFixture, WithoutAPickerTheUserIsToldOnce) {
    TestContext plain; // TNoPicker
    TScriptAssist a(plain, keys, port);
    EXPECT_FALSE(a.Run(TScriptKind::Inf, {"SOUND: 1 x.wav"}, 0, 1));
    ASSERT_EQ(plain.Prompts.Asked.size(), 1u);
    EXPECT_EQ(plain.Prompts.Asked[0].Caption, "Assist");
    EXPECT_FALSE(a.Run(TScriptKind::Itm, {"INT PICKUP_MSG 3"}, 0, 1));
    EXPECT_EQ(plain.Prompts.Asked.size(), 2u);
}

} // namespace

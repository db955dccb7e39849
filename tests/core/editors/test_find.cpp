/*
 * Tests the find dialog at three levels: the matchers that compare one value with one condition,
 * the field rows that turn typed text into a query, and Execute, FindNext and Pick, which act on a
 * level or a field. The fixture builds a small level and lends each dialog its prompts and picker.
 * A test types into a field found by label, runs the query, then reads the outcome, the selection
 * and the recorded messages. Messages pile up in Prompts.Asked, so counting them per case needs a
 * clear in between.
 */
#include "editors/find_dialog.h"

#include "support/fake_prompts.h"
#include "support/level_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace dw;
using namespace dw::test;

namespace {

TFindCondition Cond(TFindOp op, std::int32_t i, double d = 0, std::string text = {}) {
    TFindCondition c;
    c.Op = op;
    c.Int = i;
    c.Double = d;
    c.Text = std::move(text);
    return c;
}

// Compares labels exactly, colon included: sectors have "Name" and objects "Name:". An unknown
// label fails the test without stopping it, since ADD_FAILURE is not fatal, and 0 lets the caller
// go on with an index.
int FieldOf(const TFindDialog& d, const std::string& label) {
    for (int i = 0; i < d.Count(); ++i)
        if (d.Fields()[static_cast<std::size_t>(i)].Label == label) return i;
    ADD_FAILURE() << "no field " << label;
    return 0;
}

// Three sectors: ids 0x1A, 0x1B, 0x1C, named by case, on layers 0, 1, 1; each wall gets flags
// by its index (wall 0: bit 0, wall 1: bit 11, wall 2: bit 3, wall 3: none).
class FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        L.Clear();
        const char* names[] = {"door", "DOOR", "Hall"};
        for (int i = 0; i < 3; ++i) {
            const int sc = AddSquare(L, i * 8.0, 0, 8, {.Layer = i == 0 ? 0 : 1});
            TSector& s = L.Sectors[sc];
            s.ID = 0x1A + static_cast<std::uint32_t>(i);
            s.Name = names[i];
            // Bits 0 and 11 together make 0x801, or 2049, the mask that the flag tests type in
            // decimal; bit 3 lies outside it.
            const std::uint32_t flags[] = {0x1, 0x800, 0x8, 0};
            for (int w = 0; w < 4; ++w) s.Walls[w].Flags = flags[w];
        }
    }
    TFindDialog Dialog(TFindTarget t) { return TFindDialog(t, Prompts, Picker); }

    TLevel L;
    FakePrompts Prompts;
    TNoPicker Picker;
};

} // namespace

// Set means that at least one bit of the mask is present, NotSet that none is. With the mask 2049,
// 0x800 is a hit for Set through bit 11 alone, while 0x1 fails NotSet through bit 0. For texts the
// same two operators mean contains and does not contain, whatever the letter case.
TEST(FindCondition, EachOperatorOnEachKindOfValue) {
    using O = TFindOp;
    struct Case {
        TFindCondition c;
        enum { Int, Dbl, Txt } kind;
        std::int32_t i;
        double d;
        const char* t;
        bool hit;
    } cases[] = {
        {Cond(O::None, 5), Case::Int, 7, 0, "", true},
        {Cond(O::Equal, 5), Case::Int, 5, 0, "", true},
        {Cond(O::Equal, 5), Case::Int, 6, 0, "", false},
        {Cond(O::NotEqual, 5), Case::Int, 6, 0, "", true},
        {Cond(O::Greater, 5), Case::Int, 6, 0, "", true},
        {Cond(O::Greater, 5), Case::Int, 5, 0, "", false},
        {Cond(O::Less, 5), Case::Int, 4, 0, "", true},
        // A flag word with bit 31 set counts as negative.
        {Cond(O::Greater, 0), Case::Int, static_cast<std::int32_t>(0x80000000u), 0, "", false},
        {Cond(O::Less, 0), Case::Int, static_cast<std::int32_t>(0x80000001u), 0, "", true},
        {Cond(O::Set, 2049), Case::Int, 0x800, 0, "", true},
        {Cond(O::Set, 2049), Case::Int, 0x8, 0, "", false},
        {Cond(O::NotSet, 2049), Case::Int, 0x8, 0, "", true},
        {Cond(O::NotSet, 2049), Case::Int, 0x1, 0, "", false},
        {Cond(O::Equal, 0, 1.5), Case::Dbl, 0, 1.5, "", true},
        {Cond(O::Greater, 0, 1.5), Case::Dbl, 0, 1.25, "", false},
        {Cond(O::Less, 0, 1.5), Case::Dbl, 0, 1.25, "", true},
        {Cond(O::Set, 0, 1.5), Case::Dbl, 0, 1.5, "", false}, // never for doubles
        {Cond(O::NotSet, 0, 1.5), Case::Dbl, 0, 2.0, "", false},
        {Cond(O::Equal, 0, 0, "door"), Case::Txt, 0, 0, "DOOR", true},
        {Cond(O::NotEqual, 0, 0, "door"), Case::Txt, 0, 0, "DOOR", false},
        {Cond(O::Greater, 0, 0, "b"), Case::Txt, 0, 0, "Cat", true},
        {Cond(O::Less, 0, 0, "b"), Case::Txt, 0, 0, "Apple", true},
        {Cond(O::Less, 0, 0, "b"), Case::Txt, 0, 0, "Cat", false},
        {Cond(O::Set, 0, 0, "OO"), Case::Txt, 0, 0, "door", true},
        {Cond(O::Set, 0, 0, "x"), Case::Txt, 0, 0, "door", false},
        {Cond(O::Set, 0, 0, ""), Case::Txt, 0, 0, "door", false}, // an empty value is never contained
        {Cond(O::NotSet, 0, 0, ""), Case::Txt, 0, 0, "door", true},
        {Cond(O::NotSet, 0, 0, "OR"), Case::Txt, 0, 0, "door", false},
    };
    int n = 0;
    for (const Case& k : cases) {
        const bool got = k.kind == Case::Int   ? MatchesInt(k.c, k.i)
                         : k.kind == Case::Dbl ? MatchesDouble(k.c, k.d)
                                               : MatchesText(k.c, k.t);
        EXPECT_EQ(got, k.hit) << "case " << n;
        ++n;
    }
}

// The order of the entries matters as well as their codes, because the dialog takes an operator by
// its index in the list. For flags, index 5 is Set and 6 is NotSet, which WallFlagsSetAndNoSet
// relies on; for texts Set comes at index 3.
TEST(FindCondition, EveryOperatorEntryGivesItsCode) {
    using O = TFindOp;
    const std::vector<O> numbers{O::None, O::Equal, O::NotEqual, O::Greater, O::Less};
    const std::vector<O> flags{O::None, O::Equal, O::NotEqual, O::Greater, O::Less, O::Set, O::NotSet};
    const std::vector<O> texts{O::None, O::Equal, O::NotEqual, O::Set, O::NotSet};
    auto codes = [](TFindValueKind k) {
        std::vector<O> r;
        for (const std::string& e : OperatorEntries(k)) r.push_back(OpFromEntry(e));
        return r;
    };
    EXPECT_EQ(codes(TFindValueKind::Integer), numbers);
    EXPECT_EQ(codes(TFindValueKind::Double), numbers);
    EXPECT_EQ(codes(TFindValueKind::Hex), numbers);
    EXPECT_EQ(codes(TFindValueKind::Dword), flags);
    EXPECT_EQ(codes(TFindValueKind::Text), texts);
    EXPECT_EQ(OpFromEntry("is NOT"), O::NotEqual);
    // Text that is no known entry falls back to None, the operator that lets a value through
    // unchecked.
    EXPECT_EQ(OpFromEntry("whatever"), O::None);
}

TEST_F(FindTest, TypingAValueSwitchesTheConditionOnAndEmptyingLeavesZero) {
    TFindDialog d = Dialog(TFindTarget::Sector);
    const int layer = FieldOf(d, "Layer");
    // The result of SetText does not tell valid from refused: "1" here and the refused "abc" in
    // the next test both give true, while "" and "-" give false.
    EXPECT_TRUE(d.SetText(layer, "1"));
    EXPECT_EQ(d.OperatorIndex(layer), 1);
    EXPECT_EQ(d.Query().Condition(layer).Op, TFindOp::Equal);
    TMultiSelection m;
    // Sectors 1 and 2 lie on layer 1; once the field is emptied, the count below drops to sector 0
    // alone.
    EXPECT_EQ(d.Execute(L, m).Hits, 2);
    // Empty reads as 0: "Layer is 0" stays in force until the operator is set back to blank.
    EXPECT_FALSE(d.SetText(layer, ""));
    EXPECT_EQ(d.Execute(L, m).Hits, 1);
    d.SetOperator(layer, 0);
    EXPECT_EQ(d.Execute(L, m).Hits, 3);
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(FindTest, BadValuesAreRefusedAndTheStoredValueComesBack) {
    TFindDialog d = Dialog(TFindTarget::Sector);
    const int friction = FieldOf(d, "Friction");
    d.SetText(friction, "0.5");
    EXPECT_FALSE(d.SetText(friction, "-")); // a negative number begun: no message, value kept
    EXPECT_TRUE(Prompts.Asked.empty());
    EXPECT_EQ(d.Query().Condition(friction).Double, 0.5);
    EXPECT_TRUE(d.SetText(friction, "abc"));
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "abc is not a valid double");
    EXPECT_EQ(Prompts.Asked[0].Caption, "Error");
    EXPECT_EQ(d.Text(friction), "0.5");

    // Each row stores a good value, then types a bad one that must be refused whole: "1G" is not
    // cut down to 1. The restored text is written from the stored value, not from what was typed,
    // hence "1a" comes back as "1A".
    struct Case {
        const char* label;
        const char* good;
        const char* bad;
        const char* message;
        const char* restored;
    } cases[] = {
        {"ID:", "1a", "1G", "1G is not a valid hex", "1A"},
        {"Layer", "-3", "x", "x is not a valid integer", "-3"},
        {"Flags", "2049", "x1", "x1 is not a valid dword", "2049"},
    };
    for (const Case& c : cases) {
        // Drops the messages of earlier steps, so that the count of one below belongs to this row.
        Prompts.Asked.clear();
        const int f = FieldOf(d, c.label);
        d.SetText(f, c.good);
        d.SetText(f, c.bad);
        ASSERT_EQ(Prompts.Asked.size(), 1u) << c.label;
        EXPECT_EQ(Prompts.Asked[0].Text, c.message);
        EXPECT_EQ(d.Text(f), c.restored);
    }
}

TEST_F(FindTest, IdIsReadAsHexadecimal) {
    TFindDialog d = Dialog(TFindTarget::Sector);
    d.SetText(FieldOf(d, "ID:"), "1B");
    TMultiSelection m;
    const TFindOutcome r = d.Execute(L, m);
    ASSERT_TRUE(r.First);
    EXPECT_EQ(r.First->Sector, 1);
    EXPECT_EQ(r.Hits, 1);
}

// A large level: hits past index 9,999 are selected like any other, with no warning.
TEST_F(FindTest, HitsOnALargeLevelAreSelectedAtAnyIndex) {
    // Starting at 3 keeps i equal to the sector index, since SetUp has added 0 to 2. The squares
    // go in rows of 100, and the added 8.0 starts them past the fixture's row: sector 11000 stands
    // at 0, 888.
    for (int i = 3; i < 12000; ++i) AddSquare(L, (i % 100) * 8.0, (i / 100) * 8.0 + 8.0);
    L.Sectors[11000].Name = "VAULT";
    L.Sectors[10500].Name = "vault";
    TFindDialog d = Dialog(TFindTarget::Sector);
    d.SetText(FieldOf(d, "Name"), "VAULT");
    TMultiSelection m;
    m.AddSector(10500); // already listed: only 11,000 is new
    d.Action = TFindAction::Add;
    // Both sectors are hits, but Changed counts the selection entries added, not the hits.
    EXPECT_EQ(d.Execute(L, m).Changed, 1);
    EXPECT_TRUE(Prompts.Asked.empty());
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.FindSector(11000), 1);
    d.Action = TFindAction::Subtract;
    EXPECT_EQ(d.Execute(L, m).Changed, 2);
    EXPECT_TRUE(m.Empty());
}

TEST_F(FindTest, AddAppendsNewHitsInLevelOrderAndSubtractRemovesListedOnes) {
    TFindDialog d = Dialog(TFindTarget::Sector);
    d.SetText(FieldOf(d, "Name"), "DOOR"); // "=" ignores case: sectors 0 and 1
    TMultiSelection m;
    m.AddSector(1);
    d.Action = TFindAction::Add;
    TFindOutcome r = d.Execute(L, m);
    EXPECT_EQ(r.Hits, 2);
    EXPECT_EQ(r.Changed, 1);
    ASSERT_EQ(m.Count(), 2);
    // New hits go behind the entries already there and the list is not sorted, so it reads 1, 0.
    EXPECT_EQ(m.GetSector(0), 1);
    EXPECT_EQ(m.GetSector(1), 0);

    d.Action = TFindAction::Subtract;
    m.AddSector(2);
    r = d.Execute(L, m);
    EXPECT_EQ(r.Changed, 2);
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(m.GetSector(0), 2);
    // Hits that are not listed: nothing changes, and that is not "No hits!".
    r = d.Execute(L, m);
    EXPECT_EQ(r.Hits, 2);
    EXPECT_EQ(r.Changed, 0);
    EXPECT_EQ(m.Count(), 1);
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(FindTest, WallFlagsSetAndNoSet) {
    TFindDialog d = Dialog(TFindTarget::Wall);
    const int flags = FieldOf(d, "Flags");
    d.SetText(flags, "2049");
    d.SetOperator(flags, 5); // "Set"
    d.Action = TFindAction::Add;
    TMultiSelection m;
    EXPECT_EQ(d.Execute(L, m).Hits, 6); // walls 0 and 1 of each sector
    // Entries run sector by sector and by wall within each: (0, 0), (0, 1), (1, 0) and so on,
    // which puts sector 1 at entry 2.
    EXPECT_EQ(m.GetWall(0), 0);
    EXPECT_EQ(m.GetWall(1), 1);
    EXPECT_EQ(m.GetSector(2), 1);
    d.SetOperator(flags, 6); // "No set"
    m.Clear();
    EXPECT_EQ(d.Execute(L, m).Hits, 6);
    EXPECT_EQ(m.GetWall(0), 2);
    EXPECT_EQ(m.GetWall(1), 3);
}

TEST_F(FindTest, NoHitsIsToldAndChangesNothing) {
    TFindDialog d = Dialog(TFindTarget::Object);
    d.SetText(FieldOf(d, "Name:"), "NOBODY");
    d.Action = TFindAction::Add;
    TMultiSelection m;
    const TFindOutcome r = d.Execute(L, m);
    EXPECT_EQ(r.Hits, 0);
    EXPECT_FALSE(r.First);
    EXPECT_TRUE(m.Empty());
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "No hits!");
}

TEST_F(FindTest, FindNextWalksWallsAcrossSectorsAndTellsTheEnd) {
    TFindDialog d = Dialog(TFindTarget::Wall);
    d.SetText(FieldOf(d, "Flags"), "2048"); // "Is": wall 1 of each sector
    std::vector<TFindHit> seen;
    // The search starts after this position. Wall 1 of sector 0 matches the query itself, yet it
    // is not among the hits seen.
    TFindHit at{0, 1, -1};
    // Each hit becomes the next start; without that the same wall would be found again and again.
    // The call that finds nothing ends the loop and is also the one that gives the message, with
    // no wrap to the first sector.
    while (std::optional<TFindHit> h = d.FindNext(L, at)) {
        seen.push_back(*h);
        at = *h;
    }
    EXPECT_EQ(seen, (std::vector<TFindHit>{{1, 1, -1}, {2, 1, -1}}));
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "No more hits!");

    // The empty query of a dialog never run matches every item: the next sector.
    TFindDialog s = Dialog(TFindTarget::Sector);
    EXPECT_EQ(s.FindNext(L, {0, -1, -1}), (TFindHit{1, -1, -1}));
}

TEST_F(FindTest, PickersAskThePortAndSayWhenThereIsNone) {
    TFindDialog d = Dialog(TFindTarget::Sector);
    const int tx = FieldOf(d, "Floor Texture:");
    ASSERT_TRUE(d.CanPick(tx));
    // The field offers a pick even though TNoPicker stands behind it, so the lack shows up as a
    // message and an empty result.
    EXPECT_FALSE(d.Pick(tx));
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_NE(Prompts.Asked[0].Text.find("No resource picker"), std::string::npos);
    // The flag "..." is there only with a flag editor.
    const int flags = FieldOf(d, "Flags");
    EXPECT_FALSE(d.CanPick(flags));
    // Adds bit 2 only when called for sector flags. Typing 1 and getting "5" (1 | 4) shows that
    // Pick passes both the kind and the current word, and returns the new word as decimal text.
    d.SetFlagEditor([](TFindPick p, std::uint32_t w) { return p == TFindPick::SectorFlags ? w | 4u : w; });
    d.SetText(flags, "1");
    ASSERT_TRUE(d.CanPick(flags));
    EXPECT_EQ(d.Pick(flags), std::optional<std::string>("5"));
    EXPECT_FALSE(d.CanPick(FieldOf(d, "Layer")));
}

// Each find dialog's help button and the checker's open a topic that has its page in help/.
TEST(FindHelp, TheTopicsHaveTheirHelpPages) {
    FakePrompts prompts;
    TNoPicker picker;
    std::vector<std::string> topics{"Hlp_Consistency_Checker"};
    for (TFindTarget t : {TFindTarget::Sector, TFindTarget::Wall, TFindTarget::Object})
        topics.push_back(TFindDialog(t, prompts, picker).HelpTopic());
    for (const std::string& topic : topics) {
        std::ifstream in(std::string(DW_FIXTURES_DIR) + "/../../help/" + topic + ".html");
        ASSERT_TRUE(in) << topic;
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(html.find("<h1"), std::string::npos) << topic;
    }
}

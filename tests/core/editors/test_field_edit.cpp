/*
 * Checks the field grid without a window: how typed text becomes a number, what the user is told
 * when it does not, and how the grid answers selection, edits and double clicks. Fields are added
 * to a TFieldEdit, given text and read back through typed readers, while fake prompts record the
 * messages. The last test covers the free functions that turn floats into text and back.
 */
#include "editors/field_edit.h"

#include "support/fake_prompts.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

enum class Reader { Integer, Light, Dword, Float };

struct ReadCase {
    Reader R;
    const char* Text;
    bool Ok;
    // A double holds any 32-bit integer exactly, so one column serves all four readers.
    double Stored; // the target's value after the read (it starts at 7)
};

TEST(FieldEdit, ReadersAcceptTheStandardFormsAndKeepTheTargetOnFailure) {
    // Leading spaces are accepted and trailing ones are not. Light levels run from -31 to 31 and
    // are stored in a byte, so -1 becomes 256 - 1 = 255 and -31 becomes 225; typing 251 is refused
    // all the same. Empty text reads as 0 for a Dword and fails for the other readers tried with
    // it.
    const ReadCase cases[] = {
        {Reader::Integer, "12", true, 12},
        {Reader::Integer, "  -12", true, -12},
        {Reader::Integer, "+5", true, 5},
        {Reader::Integer, "$1F", true, 31},
        {Reader::Integer, "-2147483648", true, -2147483648.0},
        {Reader::Integer, "2147483648", false, 7},
        {Reader::Integer, "", false, 7},
        {Reader::Integer, "12 ", false, 7},
        {Reader::Integer, "1.5", false, 7},
        {Reader::Integer, "abc", false, 7},
        {Reader::Light, "31", true, 31},
        {Reader::Light, "-31", true, 225},
        {Reader::Light, "-1", true, 255},
        {Reader::Light, "$1F", true, 31},
        {Reader::Light, "32", false, 7},
        {Reader::Light, "-32", false, 7},
        {Reader::Light, "251", false, 7},
        {Reader::Dword, "", true, 0},
        {Reader::Dword, "4294967295", true, 4294967295.0},
        {Reader::Dword, "4294967296", false, 7},
        {Reader::Dword, "x", false, 7},
        {Reader::Dword, "-1", false, 7},
        {Reader::Dword, "99999999999", false, 7},
        {Reader::Float, "-16.25", true, -16.25},
        {Reader::Float, " 1e-5", true, 1e-5},
        {Reader::Float, "2E3", true, 2000},
        {Reader::Float, "", false, 7},
        {Reader::Float, "1,5", false, 7},
        {Reader::Float, "1.5x", false, 7},
        {Reader::Float, "inf", false, 7},
    };
    for (const ReadCase& c : cases) {
        FakePrompts prompts;
        TFieldEdit fe(prompts);
        TFieldInfo& f = fe.AddField("Value", 1);
        f.SetText(c.Text);
        bool ok = false;
        double stored = 0;
        switch (c.R) {
        case Reader::Integer: {
            std::int32_t v = 7;
            ok = f.GetInteger(v);
            stored = v;
            break;
        }
        case Reader::Light: {
            std::uint8_t v = 7;
            ok = f.GetLightLevel(v);
            stored = v;
            break;
        }
        case Reader::Dword: {
            std::uint32_t v = 7;
            ok = f.GetDword(v);
            stored = v;
            break;
        }
        case Reader::Float: {
            double v = 7;
            ok = f.GetFloat(v);
            stored = v;
            break;
        }
        }
        EXPECT_EQ(ok, c.Ok) << "'" << c.Text << "'";
        EXPECT_EQ(stored, c.Stored) << "'" << c.Text << "'";
        // A failed read shows one message, a successful one none.
        EXPECT_EQ(prompts.Asked.size(), c.Ok ? 0u : 1u) << "'" << c.Text << "'";
    }
}

TEST(FieldEdit, TheMessageNamesTheTextAndTheLabelAsShown) {
    FakePrompts prompts;
    TFieldEdit fe(prompts);
    fe.AddField("Name", 0);
    // The five leading spaces belong to the label and reappear in the message after the space that
    // follows "for".
    TFieldInfo& f = fe.AddField("     OffsX", 6);
    f.SetText("abc");
    double v = 1;
    f.GetFloat(v);
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "abc is not a valid value for      OffsX");
    EXPECT_EQ(prompts.Asked[0].Caption, "Field Editor");
    EXPECT_EQ(prompts.Asked[0].Buttons, MsgButtons::OK);
}

TEST(FieldEdit, CursorMarksAndDoubleClicksFollowTheGridRules) {
    FakePrompts prompts;
    TFieldEdit fe(prompts);
    fe.AddField("Name", 0);
    fe.AddField("Floor Slope", CaptionField);
    fe.AddField("+Flags", 80);
    EXPECT_EQ(fe.FieldCount(), 3);
    // Arguments are column, then row: column 0 holds the labels and column 1 the values.
    EXPECT_TRUE(fe.MaySelect(1, 0));
    EXPECT_FALSE(fe.MaySelect(0, 0)); // labels
    EXPECT_FALSE(fe.MaySelect(1, 1)); // caption rows
    EXPECT_FALSE(fe.MaySelect(1, 3)); // past the rows
    EXPECT_EQ(fe.FindField(80), &fe.FieldAt(2));
    EXPECT_EQ(fe.FindField(99), nullptr);

    fe.FieldAt(0).SetText("A");
    // SetText may mark the field as changed, so the marks are cleared before the edits are tested.
    fe.ClearChanged();
    fe.CellEdited(1, 0, "A"); // left unchanged
    EXPECT_FALSE(fe.AnyChanged());
    fe.CellEdited(0, 0, "B"); // not a value cell
    EXPECT_FALSE(fe.AnyChanged());
    fe.CellEdited(1, 0, "B");
    EXPECT_TRUE(fe.FieldAt(0).Changed());
    EXPECT_EQ(fe.FieldAt(0).GetText(), "B");

    std::vector<int> clicked;
    fe.OnFieldDblClick = [&](TFieldInfo& f) { clicked.push_back(f.FieldId()); };
    // One report is expected from three clicks: row 5 does not exist, and just one of the two
    // clicks on row 2 counts.
    fe.DoubleClicked(0, 2); // the label of a "+" row
    fe.DoubleClicked(1, 5);
    fe.DoubleClicked(1, 2);
    EXPECT_EQ(clicked, std::vector<int>{80});
}

TEST(FieldEdit, FloatsAreShownInTheShortestGeneralForm) {
    // 0.1 + 0.2 is slightly more than 0.3 in binary, so "0.3" shows that the last digits are
    // rounded away. Exponents have no plus sign and no padding zeros.
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {1.5, "1.5"}, {-16.25, "-16.25"}, {1e-5, "1E-5"}, {1e20, "1E20"}, {0.1 + 0.2, "0.3"}, {1024, "1024"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(FloatText(v), text);
    double back = 0;
    ASSERT_TRUE(ParseFloat(FloatText(1e-5), back));
    EXPECT_EQ(back, 1e-5);
}

} // namespace

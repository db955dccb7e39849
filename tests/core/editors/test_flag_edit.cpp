/*
 * Tests the flag editor, which shows a 32-bit word as captioned tick boxes and returns the word
 * after the dialog closes. A scripted dialog plays the user: each call takes the next entry of
 * Flips as the bits to toggle, or as Cancel when it is nullopt, and records in Shown the captions
 * and ticks it was given.
 */
#include "editors/flag_edit.h"

#include "core/editors/editor_fixture.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

struct TableCase {
    TFlagSet Set;
    int Labelled; // bits with a meaning
    std::pair<int, const char*> Sample;
};

TEST(FlagEdit, EveryTableLabelsItsBitsAndRoundTripsItsWord) {
    const TableCase cases[] = {
        {TFlagSet::Sector, 25, {19, "Large Damage"}},
        {TFlagSet::Wall, 19, {18, "Never show on map"}},
        {TFlagSet::Object1, 3, {3, "3D Object"}},
        {TFlagSet::Object2, 8, {31, "Present on Ugly"}},
        {TFlagSet::EventMask, 19, {25, "Cutom event 10"}},
        {TFlagSet::EntityMask, 3, {31, "Player"}},
        {TFlagSet::Modes, 6, {2, "Kill fool with chicken"}},
    };
    for (const TableCase& c : cases) {
        const TFlagCaptions captions = FlagCaptions(c.Set);
        int unknown = 0;
        // A bit without a meaning carries a fallback caption with its own number, so counting the
        // exact fallbacks gives the labelled bits by subtraction.
        for (int bit = 0; bit < FlagBits; ++bit)
            if (captions[bit] == "Unknown/Unused (Flag " + std::to_string(bit) + ")") ++unknown;
        EXPECT_EQ(FlagBits - unknown, c.Labelled) << FlagSetName(c.Set);
        EXPECT_EQ(captions[c.Sample.first], c.Sample.second) << FlagSetName(c.Set);

        ScriptedFlagDialog dialog;
        TFlagEditor editor(dialog);
        const std::uint32_t word = 0xA5C3F00Fu;
        // 0x80000101 toggles bits 0, 8 and 31: 0xA5C3F00F becomes 0x25C3F10E.
        dialog.Flips = {0u, 0x80000101u, std::nullopt};
        EXPECT_EQ(editor.Edit(c.Set, word), word);               // OK, nothing changed
        EXPECT_EQ(editor.Edit(c.Set, word), word ^ 0x80000101u); // three boxes flipped
        EXPECT_EQ(editor.Edit(c.Set, word), word);               // Cancel
        ASSERT_EQ(dialog.Shown.size(), 3u);
        for (int bit = 0; bit < FlagBits; ++bit) EXPECT_EQ(dialog.Shown[0].Ticks[bit], ((word >> bit) & 1u) != 0);
        EXPECT_EQ(dialog.Shown[0].Captions, captions);
    }
}

TEST(FlagEdit, EachSetLabelsTheBoxesAfreshAndTicksOnlyItsBits) {
    ScriptedFlagDialog dialog;
    TFlagEditor editor(dialog);
    editor.EditSectorFlags(0);
    editor.EditWallFlags(0);
    // One editor serves both sets, so captions left over from the sector flags would show at bit
    // 19, which has no meaning for walls.
    EXPECT_EQ(dialog.Shown[0].Captions[19], "Large Damage");
    EXPECT_EQ(dialog.Shown[1].Captions[19], "Unknown/Unused (Flag 19)");

    editor.EditEntityMask(0x80000001u);
    const TFlagDialogState& s = dialog.Shown[2];
    std::vector<std::string> ticked;
    for (int bit = 0; bit < FlagBits; ++bit)
        if (s.Ticks[bit]) ticked.push_back(s.Captions[bit]);
    EXPECT_EQ(ticked, (std::vector<std::string>{"Enemy", "Player"}));
}

} // namespace

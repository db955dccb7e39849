/*
 * Supplies the captions of the flag check boxes for each set of flags. FlagCaptions first gives
 * every bit a numbered default and then writes the labels of the set's table over it, so a table
 * lists only the bits that have a name and may leave gaps.
 */
#include "editors/flag_tables.h"

#include "base/format.h"

#include <initializer_list>
#include <utility>

namespace dw {

namespace {

using TLabels = std::initializer_list<std::pair<int, const char*>>;

// The number is the bit's position, not its mask: 12 stands for the mask 4096. It is used
// unchecked as an index into the captions, so it must stay below FlagBits. Bits 10, 11 and 13 to
// 17 are not listed and keep the default caption.
const TLabels SectorLabels = {
    {0, "SKY"},
    {1, "PIT"},
    {2, "SKY Adjoin"},
    {3, "PIT Adjoin"},
    {4, "No Walls"},
    {5, "No sliding on slope"},
    {6, "Velocity for floor only"},
    {7, "Underwater"},
    {8, "Door"},
    {9, "Door: reverse"},
    {12, "Secret Area"},
    {18, "Small Damage"},
    {19, "Large Damage"},
    {20, "Deadly Damage"},
    {21, "Small Floor Damage"},
    {22, "Large Floor Damage"},
    {23, "Deadly Floor Damage"},
    {24, "Ada Lovelace Flag"},
    {25, "Secret tag"},
    {26, "Don't shade floor"},
    {27, "Rail track pull chain"},
    {28, "Rail line"},
    {29, "Hide on map"},
    {30, "Floor sloped"},
    {31, "Ceiling sloped"},
};

// Bits 0 to 18 are all named; those from 19 up keep the default.
const TLabels WallLabels = {
    {0, "Adjoining MID texture"}, {1, "Illuminated sign"},     {2, "Flip texture horizontally"},
    {3, "Wall texture anchored"}, {4, "Sign anchored"},        {5, "Tinting"},
    {6, "Morph with sector"},     {7, "Scroll TOP texture"},   {8, "Scroll MID texture"},
    {9, "Scroll BOT texture"},    {10, "Scroll sign texture"}, {11, "Non-passable"},
    {12, "Ignore height check"},  {13, "Bad guys can't pass"}, {14, "Shatter"},
    {15, "Projectile can pass"},  {16, "Not a rail"},          {17, "Don't show on map"},
    {18, "Never show on map"},
};

const TLabels Object1Labels = {{0, "Sound"}, {3, "3D Object"}, {4, "Move at sector velocity"}};

// The gaps at 24, 26 and 30 still get a check box, with the default caption, so their state
// remains visible and can be changed.
const TLabels Object2Labels = {
    {21, "Multiple AI"},          {22, "Present in DeathMatch"}, {23, "Present in CTF"}, {25, "Present in KFC"},
    {27, "Present in Team Play"}, {28, "Present on Good"},       {29, "Present on Bad"}, {31, "Present on Ugly"},
};

// Bits 16 to 25 are captioned in FlagCaptions, which numbers them from 1 to 10. A label added here
// for one of them would be overwritten there.
const TLabels EventLabels = {
    {0, "Cross from inside"}, {1, "Cross from outside"}, {2, "Enter sector"}, {3, "Leave sector"},
    {4, "Nudge from inside"}, {5, "Nudge from outside"}, {6, "Blow up"},      {8, "Shoot"},
    {14, "NWX message"},
};

const TLabels EntityLabels = {{0, "Enemy"}, {3, "Weapon"}, {31, "Player"}};

const TLabels ModeLabels = {
    {0, "Capture the flag"}, {1, "Tag"},       {2, "Kill fool with chicken"},
    {3, "Secret doc"},       {4, "Team Play"}, {5, "Death match"},
};

// Returns a reference to a table at namespace scope, so the caller can loop over it without a
// copy.
const TLabels& LabelsOf(TFlagSet set) {
    switch (set) {
    case TFlagSet::Sector: return SectorLabels;
    case TFlagSet::Wall: return WallLabels;
    case TFlagSet::Object1: return Object1Labels;
    case TFlagSet::Object2: return Object2Labels;
    case TFlagSet::EventMask: return EventLabels;
    case TFlagSet::EntityMask: return EntityLabels;
    case TFlagSet::Modes: return ModeLabels;
    }
    // Reached only by a value that no case handles.
    return SectorLabels;
}

} // namespace

TFlagCaptions FlagCaptions(TFlagSet set) {
    TFlagCaptions c;
    // Must come before the labels are written, or it would replace them.
    for (int bit = 0; bit < FlagBits; ++bit) c[bit] = Format("Unknown/Unused (Flag %d)", bit);
    for (const auto& [bit, label] : LabelsOf(set)) c[bit] = label;
    // The game's custom events keep its spelling.
    if (set == TFlagSet::EventMask)
        for (int bit = 16; bit <= 25; ++bit) c[bit] = Format("Cutom event %d", bit - 15);
    return c;
}

const char* FlagSetName(TFlagSet set) {
    switch (set) {
    case TFlagSet::Sector: return "Sector flags";
    case TFlagSet::Wall: return "Wall flags";
    case TFlagSet::Object1: return "Object flags 1";
    case TFlagSet::Object2: return "Object flags 2";
    case TFlagSet::EventMask: return "Event mask";
    case TFlagSet::EntityMask: return "Entity mask";
    case TFlagSet::Modes: return "Multiplayer modes";
    }
    // An unhandled set gives an empty text rather than a null pointer.
    return "";
}

} // namespace dw

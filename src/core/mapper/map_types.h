#pragma once
// Small value types of the map window: modes, mouse and key state, scroll bars, map types.
#include "model/map_mode.h"

#include <cstdint>
#include <string>

namespace dw {

// Held keys and buttons; tests compare whole sets, so Ctrl+Shift is not Ctrl.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;
constexpr TShiftState ssKeys = ssShift | ssAlt | ssCtrl;
constexpr TShiftState ssButtons = ssLeft | ssRight | ssMiddle;

// A wall or a vertex of a sector.
struct TWallRef {
    int Sector = -1, Wall = -1;
    friend bool operator==(const TWallRef&, const TWallRef&) = default;
};
struct TVertexRef {
    int Sector = -1, Vertex = -1;
    friend bool operator==(const TVertexRef&, const TVertexRef&) = default;
};

// A point of the map, in map units.
struct TMapPoint {
    double X = 0, Z = 0;
};

enum class TMouseButton { Left, Right, Middle };

// A scroll bar's notification (line = one small step, page = one large step).
enum class TScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Track, Top, Bottom, EndScroll };

struct TScrollBarState {
    int Min = 0, Max = 100, Position = 0;
    int SmallChange = 1, LargeChange = 1;
};

// How a click with Shift changes the multiselection; the values are what its panel shows.
enum class TMultiSelectRule : char { Toggle = 'T', Add = '+', Subtract = '-' };

// What a raise of sectors moves; the values are the model's.
enum class TRaisedPart : int { FloorAndCeiling = 0, Floor = 1, Ceiling = 2 };

// What a new polygon becomes: a sector of its own, a hole in the current sector, or a hole
// filled by a sector adjoined to it.
enum class TPolygonKind { Sector, Gap, Subsector };

// The Edit menu's items as enabled when it opens.
struct TEditMenuState {
    bool Copy = false, Paste = false;
};

// The Edit menu's undo and redo items: "Undo Move 3 sectors", or "Undo" alone when disabled.
struct THistoryMenuState {
    bool Undo = false, Redo = false;
    std::string UndoText = "Undo", RedoText = "Redo";
};

// The items of the map popup, and which of them are visible.
enum class TPopupItem { New, Open, Duplicate, Split, Extrude, Adjoin, UnAdjoin, Delete };
struct TPopupState {
    bool New = false, Open = false, Duplicate = false, Split = false, Extrude = false, Adjoin = false, UnAdjoin = false,
         Delete = false, Separators = false;
};

// What the sectors are filled with under their walls.
enum class TMapType { Normal, Lights, Damage, SkiesPits };

// Which objects are drawn, by the difficulty bits of Flags2.
enum class TDifficulty { All, Easy, Med, Hard };
constexpr std::uint32_t OF2_EASY = 1u << 28;
constexpr std::uint32_t OF2_MED = 1u << 29;
constexpr std::uint32_t OF2_HARD = 1u << 31;

} // namespace dw

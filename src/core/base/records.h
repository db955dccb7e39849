#pragma once
// The two small records the settings keep for windows: where a window was, and a font.
#include <cstdint>
#include <string>

namespace dw {

struct TBounds {
    std::int32_t Top = 0, Left = 0, Width = 0, Height = 0;
    bool operator==(const TBounds&) const = default;
};

enum TFontStyle : std::int32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFontRec {
    std::string Name;       // empty: the window's own default font
    std::int32_t Size = 0;  // points
    std::int32_t Style = 0; // TFontStyle bits
    bool operator==(const TFontRec&) const = default;
};

// What a window offers to have its place recorded and restored (a Qt window in the editor).
class TWindowGeometry {
public:
    virtual ~TWindowGeometry() = default;
    virtual TBounds GetBounds() const = 0;
    virtual void SetBounds(const TBounds& b) = 0;
};

inline void SaveBounds(const TWindowGeometry& window, TBounds& record) { record = window.GetBounds(); }

// A width of 0 is the record's default: the window stays where its form puts it.
inline bool ApplyBounds(TWindowGeometry& window, const TBounds& record) {
    if (record.Width == 0) return false;
    window.SetBounds(record);
    return true;
}

// An empty name leaves the font as it is.
inline bool FontRecApplies(const TFontRec& record) { return !record.Name.empty(); }

} // namespace dw

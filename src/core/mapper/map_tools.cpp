/*
 * Turns the typed texts and ticked boxes of FValues into calls on the map window. A button comes
 * in through Press, which hands it to Run; Run builds the arguments itself or passes on to a
 * helper that reads the typed numbers, checks them, checks the mode and the current element, and
 * only then calls the map. Each refusal shows a message and returns false up the same path, so the
 * map is untouched and the window stays open. FForm may be null, so it is tested before each use.
 */
#include "mapper/map_tools.h"

#include "base/prompts.h"
#include "base/settings.h"
#include "base/values.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

#include <cmath>

namespace dw {

namespace {

// A polygon's sides beyond this are a typing slip, and a sector's walls must stay countable.

bool ValidPage(TToolsPage p) {
    // False for a value outside General to Offset; ShowPage and PageChanged then keep FPage.
    return static_cast<int>(p) >= static_cast<int>(TToolsPage::General) &&
           static_cast<int>(p) <= static_cast<int>(TToolsPage::Offset);
}

// The value of a check box, for reading or for writing.
template <class TValues>
auto& BoxOf(TValues& v, TToolsBox box) {
    // A template so that Box can read through const values while Click gets a reference it can
    // write to.
    switch (box) {
    case TToolsBox::StitchHoriz: return v.StitchHoriz;
    case TToolsBox::HorizMid: return v.HorizMid;
    case TToolsBox::HorizTop: return v.HorizTop;
    case TToolsBox::HorizBot: return v.HorizBot;
    case TToolsBox::StitchVert: return v.StitchVert;
    case TToolsBox::VertMid: return v.VertMid;
    case TToolsBox::VertTop: return v.VertTop;
    case TToolsBox::VertBot: return v.VertBot;
    case TToolsBox::Altitudes: return v.Altitudes;
    case TToolsBox::Ambient: break;
    }
    return v.Ambient;
}

} // namespace

TToolsWindow::TToolsWindow(TMapWindow& map, TPrompts& prompts, TSettings& settings)
    : FMap(map), FPrompts(prompts), FSettings(settings), FOnTop(settings.ToolsOnTop) {}

bool TToolsWindow::Box(TToolsBox box) const { return BoxOf(FValues, box); }

// The box is turned over first and its group looked at afterwards. With only HorizMid ticked, a
// click clears it, finds HorizTop and HorizBot clear too, and ticks it again. The form is told
// even then, so that it shows the value held here.
void TToolsWindow::Click(TToolsBox box) {
    bool& clicked = BoxOf(FValues, box);
    clicked = !clicked;
    const TToolsValues& v = FValues;
    const bool anyTicked = [&] {
        // Four groups: the two stitch directions, the parts of each direction, and Altitudes with
        // Ambient. The parts keep a tick even while their direction is off.
        switch (box) {
        case TToolsBox::StitchHoriz:
        case TToolsBox::StitchVert: return v.StitchHoriz || v.StitchVert;
        case TToolsBox::HorizMid:
        case TToolsBox::HorizTop:
        case TToolsBox::HorizBot: return v.HorizMid || v.HorizTop || v.HorizBot;
        case TToolsBox::VertMid:
        case TToolsBox::VertTop:
        case TToolsBox::VertBot: return v.VertMid || v.VertTop || v.VertBot;
        case TToolsBox::Altitudes:
        case TToolsBox::Ambient: break;
        }
        return v.Altitudes || v.Ambient;
    }();
    if (!anyTicked) clicked = true;
    if (FForm) FForm->ValuesChanged();
}

void TToolsWindow::ShowPage(TToolsPage page) {
    // Goes through PageChanged even when the page stays the same, so a polygon's centre is fresh
    // before the window shows.
    PageChanged(ValidPage(page) ? page : FPage);
    if (FForm) FForm->ShowWindow();
}

// The polygon is made where the user looks unless told otherwise.
void TToolsWindow::PageChanged(TToolsPage page) {
    if (ValidPage(page)) FPage = page;
    // Tests FPage, not the argument, so showing the Polygon page again also replaces a centre
    // typed earlier.
    if (FPage == TToolsPage::Polygon) {
        FValues.CenterX = std::to_string(FMap.View().MapCenterX());
        FValues.CenterZ = std::to_string(FMap.View().MapCenterZ());
    }
    if (FForm) FForm->ValuesChanged();
}

void TToolsWindow::SetOnTop(bool on) {
    FOnTop = on;
    if (FForm) FForm->SetStayOnTop(on);
}

// The only place here that writes the switch back; until then a change by SetOnTop lives in FOnTop
// alone.
void TToolsWindow::FormClose() { FSettings.ToolsOnTop = FOnTop; }

void TToolsWindow::Press(TToolsButton button) {
    if (!Run(button)) return;
    if (!FPin && FForm) FForm->CloseWindow();
}

// The result is false in every case, so a check can end with "return Refuse(...)".
bool TToolsWindow::Refuse(const std::string& text) {
    FPrompts.MessageBox(text, "Tools", MsgButtons::OK, MsgIcon::Warning);
    return false;
}

bool TToolsWindow::ReadDouble(const std::string& typed, double& value, const std::string& text) {
    bool ok = false;
    // value is written even when the text is refused, so callers must return on false before using
    // it.
    value = ValDouble(typed, ok);
    // An endless value would scale or move the selection out of the map.
    return (ok && std::isfinite(value)) || Refuse(text);
}

bool TToolsWindow::HaveCurrent() {
    const TMapDocument& doc = FMap.Doc();
    const TLevel& level = doc.Level();
    bool have = false;
    switch (doc.Mode()) {
    case TMapMode::Object: have = level.Objects.IsIndexValid(doc.CurOB()); break;
    case TMapMode::Sector: have = level.IsSectorIndexValid(doc.CurSC()); break;
    case TMapMode::Wall:
        // The sector is checked first because the wall test indexes Sectors with it; the vertex
        // case relies on the same order.
        have = level.IsSectorIndexValid(doc.CurSC()) && level.Sectors[doc.CurSC()].IsWallIndexValid(doc.CurWL());
        break;
    case TMapMode::Vertex:
        have = level.IsSectorIndexValid(doc.CurSC()) && level.Sectors[doc.CurSC()].IsVertexIndexValid(doc.CurVX());
        break;
    }
    return have || Refuse("There is nothing to work on in this mode");
}

bool TToolsWindow::Run(TToolsButton button) {
    // Comes before the switch because the operations and HaveCurrent read the level.
    if (!FMap.Doc().Loaded()) return Refuse("Open a level first");
    const TToolsValues& v = FValues;
    switch (button) {
    case TToolsButton::Integrity:
        if (FForm) FForm->RunChecks();
        return true;
    case TToolsButton::LayerNON: FMap.LayerAllObjects(false); return true;
    case TToolsButton::LayerALL: FMap.LayerAllObjects(true); return true;
    case TToolsButton::PutOnFloor:
    case TToolsButton::PutToCeiling:
        if (FMap.Doc().Mode() != TMapMode::Object) return Refuse("You must be in Objects mode");
        if (button == TToolsButton::PutOnFloor)
            FMap.PutObjectsOnFloor();
        else
            FMap.PutObjectsOnCeiling();
        return true;
    case TToolsButton::Stitch: {
        TStitch passes[2];
        int n = 0;
        // Horizontal goes before vertical, and both travel in one call. As long as the boxes
        // change through Click, one direction is ticked and n is 1 or 2.
        if (v.StitchHoriz) passes[n++] = {v.HorizKind, {v.HorizMid, v.HorizTop, v.HorizBot}};
        if (v.StitchVert) passes[n++] = {TStitchKind::Vertical, {v.VertMid, v.VertTop, v.VertBot}};
        FMap.StitchWalls(std::span<const TStitch>(passes, static_cast<std::size_t>(n)));
        return true;
    }
    case TToolsButton::Distribute: {
        // FloorsAndCeilings is neither of the excluded values, so it sets both flags. With
        // Altitudes unticked both are false and Ambient alone is distributed.
        const bool floors = v.Altitudes && v.AltitudesOf != TAltitudes::Ceilings;
        const bool ceilings = v.Altitudes && v.AltitudesOf != TAltitudes::Floors;
        FMap.DistributeSectors({floors, ceilings, v.Ambient});
        return true;
    }
    case TToolsButton::Create: return CreatePolygon();
    case TToolsButton::Rotate:
    case TToolsButton::RotateReverse: return Rotate(button == TToolsButton::RotateReverse);
    case TToolsButton::Scale:
    case TToolsButton::ScaleReverse: return Scale(button == TToolsButton::ScaleReverse);
    case TToolsButton::Translate:
    case TToolsButton::TranslateReverse: return Translate(button == TToolsButton::TranslateReverse);
    case TToolsButton::Raise:
    case TToolsButton::Lower: return Raise(button == TToolsButton::Lower);
    }
    return false;
}

bool TToolsWindow::CreatePolygon() {
    const TToolsValues& v = FValues;
    double radius = 0, x = 0, z = 0;
    if (!ReadDouble(v.Radius, radius, "Wrong value for Radius")) return false;
    // Zero passes ReadDouble, so it needs its own refusal.
    if (!(radius > 0)) return Refuse("Wrong value for Radius");
    if (!ReadDouble(v.CenterX, x, "Wrong value for Center X coordinate")) return false;
    if (!ReadDouble(v.CenterZ, z, "Wrong value for Center Z coordinate")) return false;
    bool ok = false;
    const int sides = ValInt(v.Sides, ok);
    if (!ok) return Refuse("Wrong value for sides");
    // Fewer corners make no area: a sector the game cannot hold.
    if (sides < PolygonMinSides || sides > PolygonMaxSides)
        return Refuse("Sides must be from " + std::to_string(PolygonMinSides) + " to " +
                      std::to_string(PolygonMaxSides));
    const TMapDocument& doc = FMap.Doc();
    if (doc.Mode() == TMapMode::Object) return Refuse("Polygons are made in Sector, Wall or Vertex mode");
    // A polygon that becomes its own sector needs no current one, so it can be made in a level
    // without sectors.
    if (v.PolygonAs != TPolygonKind::Sector && !doc.Level().IsSectorIndexValid(doc.CurSC()))
        return Refuse("A gap or a subsector needs a current sector");
    FMap.CreatePolygon(v.PolygonAs, sides, radius, x, z);
    return true;
}

bool TToolsWindow::Rotate(bool reverse) {
    double angle = 0;
    if (!ReadDouble(FValues.Angle, angle, "Wrong value for Rotation Angle")) return false;
    // With 360 in place of 0 the forward button passes 360 - 360 = 0; the reverse one passes a
    // whole turn.
    if (angle == 0) angle = 360;
    if (!HaveCurrent()) return false;
    // RotateSelection takes a counter-clockwise angle, as the form in AskRotateSelection labels
    // it. Typed 45 gives 315 forward, which is 45 clockwise, and 45 in reverse.
    FMap.RotateSelection(FValues.RotateObjects, reverse ? angle : 360 - angle);
    return true;
}

bool TToolsWindow::Scale(bool reverse) {
    double factor = 0;
    if (!ReadDouble(FValues.Factor, factor, "Wrong value for Scaling Factor")) return false;
    if (!(factor > 0)) return Refuse("Scaling Factor must be > 0");
    if (!HaveCurrent()) return false;
    // The reverse button undoes the forward one: factor 2 scales by 2, then by 0.5. The check
    // above keeps zero out of the division.
    FMap.ScaleSelection(reverse ? 1 / factor : factor);
    return true;
}

bool TToolsWindow::Translate(bool reverse) {
    double x = 0, z = 0;
    if (!ReadDouble(FValues.TranslateX, x, "Wrong value for X Translation Offset")) return false;
    if (!ReadDouble(FValues.TranslateZ, z, "Wrong value for Z Translation Offset")) return false;
    if (!HaveCurrent()) return false;
    FMap.MoveSelection(reverse ? -x : x, reverse ? -z : z);
    return true;
}

bool TToolsWindow::Raise(bool lower) {
    double dy = 0;
    if (!ReadDouble(FValues.Offset, dy, "Wrong value for Altitude Offset")) return false;
    const TMapMode mode = FMap.Doc().Mode();
    // Must be asked apart from HaveCurrent, which accepts a current wall or vertex.
    if (mode == TMapMode::Wall || mode == TMapMode::Vertex) return Refuse("Raising works in Sector or Object mode");
    if (!HaveCurrent()) return false;
    FMap.RaiseSelection(FValues.OffsetOf, lower ? -dy : dy);
    return true;
}

} // namespace dw

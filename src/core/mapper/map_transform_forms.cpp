// Rotating, scaling and raising the selection and making polygons of any size, each after a
// form that asks for its values; and which of them, and of the object commands, apply now.
#include "base/format.h"
#include "base/values.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

#include <cmath>

namespace dw {

namespace {

// The one word typed, blanks around it allowed; none when the field is empty or holds more.
std::optional<std::string_view> OneWord(const std::string& text) {
    int pos = 1;
    const std::string_view word = NextWordView(text, pos);
    if (word.empty() || !NextWordView(text, pos).empty()) return std::nullopt;
    return word;
}

} // namespace

std::optional<double> FieldNumber(const TFormField& f) {
    const std::optional<std::string_view> word = OneWord(f.Text);
    bool ok = false;
    const double v = word ? ValDouble(*word, ok) : 0;
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> FieldInteger(const TFormField& f) {
    const std::optional<std::string_view> word = OneWord(f.Text);
    bool ok = false;
    const int v = word ? ValInt(*word, ok) : 0;
    if (!ok) return std::nullopt;
    return v;
}

namespace {

bool Ask(TMapWindow& w, TValueForm& form) {
    TMapShellPort* shell = w.Ports().Shell();
    return shell && shell->AskValues(form);
}

// The number of a field, or a refusal naming the field.
std::optional<double> NumberOf(TMapWindow& w, const TValueForm& form, int field) {
    const TFormField& f = form.Fields[static_cast<std::size_t>(field)];
    std::optional<double> v = FieldNumber(f);
    if (!v) w.Asking().Refuse(Format("%s: \"%s\" is not a number", f.Label, f.Text), form.Caption);
    return v;
}

TFormField Number(const char* label, const std::string& text) { return {label, text, {}, 0}; }
TFormField Choice(const char* label, std::vector<std::string> items, int index) {
    return {label, {}, std::move(items), index};
}

bool RaisesInMode(const TMapWindow& w) {
    const TMapMode m = w.Doc().Mode();
    return m == TMapMode::Sector || m == TMapMode::Object;
}

// The commands keep to their modes whatever calls them; the status panel says why nothing ran.
void Say(TMapWindow& w, const char* why) {
    w.SetPanelText(why);
    w.ControlsChanged();
}

} // namespace

void AskRotateSelection(TMapWindow& w) {
    if (!CurrentElementOrSay(w)) return;
    TFormPresets& p = w.FormPresets();
    const bool objects = w.Doc().Mode() == TMapMode::Object;
    TValueForm form{SelectionCaption(w, "Rotate"), {Number("Angle in degrees, counter-clockwise", p.Angle)}};
    if (objects) form.Fields.push_back(Choice("The objects' facing", {"Turns with them", "Stays as it was"}, p.Turn));
    if (!Ask(w, form)) return;
    p.Angle = form.Fields[0].Text;
    if (objects) p.Turn = form.Fields[1].Index;
    const std::optional<double> angle = NumberOf(w, form, 0);
    if (!angle) return;
    w.RotateSelection(objects && p.Turn == 0, *angle);
}

void AskScaleSelection(TMapWindow& w) {
    if (!CurrentElementOrSay(w)) return;
    TFormPresets& p = w.FormPresets();
    TValueForm form{SelectionCaption(w, "Scale"), {Number("Factor (2 doubles every distance)", p.Factor)}};
    if (!Ask(w, form)) return;
    p.Factor = form.Fields[0].Text;
    const std::optional<double> factor = NumberOf(w, form, 0);
    if (!factor) return;
    // A factor of 0 would fold the selection into one point, a negative one turn its walls inside out.
    if (*factor <= 0) {
        w.Asking().Refuse("The factor must be above 0", form.Caption);
        return;
    }
    w.ScaleSelection(*factor);
}

void AskRaiseSelection(TMapWindow& w) {
    if (!CurrentElementOrSay(w)) return;
    if (!RaisesInMode(w)) return Say(w, "Raising works on sectors and objects");
    TFormPresets& p = w.FormPresets();
    const bool sectors = w.Doc().Mode() == TMapMode::Sector;
    TValueForm form{SelectionCaption(w, "Raise"), {Number("Height to add (negative lowers)", p.Height)}};
    if (sectors) form.Fields.push_back(Choice("Raised", {"Floor and ceiling", "Floor", "Ceiling"}, p.RaisedPart));
    if (!Ask(w, form)) return;
    p.Height = form.Fields[0].Text;
    if (sectors) p.RaisedPart = form.Fields[1].Index;
    const std::optional<double> dy = NumberOf(w, form, 0);
    if (!dy) return;
    w.RaiseSelection(sectors ? static_cast<TRaisedPart>(p.RaisedPart) : TRaisedPart::FloorAndCeiling, *dy);
}

void AskPolygon(TMapWindow& w) {
    if (w.Doc().Mode() == TMapMode::Object) return Say(w, "Polygons are made in the sector, wall and vertex modes");
    if (!CurrentElementOrSay(w)) return; // its values come from the current sector
    TFormPresets& p = w.FormPresets();
    // Under the pointer when it is over the map, else in the middle of the view.
    std::optional<TMapPoint> at = w.PointerMapPoint();
    const TMapView& v = w.View();
    if (!at || !v.IsOnScreen(at->X, at->Z)) at = TMapPoint{double(v.MapCenterX()), double(v.MapCenterZ())};
    TValueForm form{
        "New polygon",
        {Choice("Make", {"An independent sector", "A gap in the current sector", "A subsector of the current sector"},
                p.PolygonKind),
         Number("Sides", p.Sides), Number("Radius (centre to corner)", p.Radius),
         Number("Centre X", Format("%.2f", at->X)), Number("Centre Z", Format("%.2f", at->Z))}};
    if (!Ask(w, form)) return;
    p.PolygonKind = form.Fields[0].Index;
    p.Sides = form.Fields[1].Text;
    p.Radius = form.Fields[2].Text;
    const std::optional<int> sides = FieldInteger(form.Fields[1]);
    if (!sides || *sides < PolygonMinSides || *sides > PolygonMaxSides) {
        w.Asking().Refuse(Format("A polygon has %d to %d sides", PolygonMinSides, PolygonMaxSides), form.Caption);
        return;
    }
    std::optional<double> radius, x, z;
    if (!(radius = NumberOf(w, form, 2)) || !(x = NumberOf(w, form, 3)) || !(z = NumberOf(w, form, 4))) return;
    if (*radius <= 0) {
        w.Asking().Refuse("The radius must be above 0", form.Caption);
        return;
    }
    const TPolygonKind kinds[] = {TPolygonKind::Sector, TPolygonKind::Gap, TPolygonKind::Subsector};
    w.CreatePolygon(kinds[p.PolygonKind >= 0 && p.PolygonKind < 3 ? p.PolygonKind : 0], *sides, *radius, *x, *z);
    w.ClampSelection();
}

TTransformMenuState TransformMenuState(const TMapWindow& w) {
    TTransformMenuState s;
    if (!w.Doc().Loaded()) return s;
    const bool objectMode = w.Doc().Mode() == TMapMode::Object;
    const bool objects = !w.Doc().Level().Objects.Empty();
    s.Rotate = s.Scale = HasCurrentElement(w);
    s.Raise = s.Rotate && RaisesInMode(w);
    s.Polygon = !objectMode && HasCurrentElement(w);
    s.PutOnFloor = s.PutOnCeiling = s.LayerSelected = objectMode && objects;
    s.LayerAll = objects;
    return s;
}

} // namespace dw

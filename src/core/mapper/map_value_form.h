#pragma once
// A small form of values a command asks for before it runs (an angle, a factor, the sides of a
// polygon): numbers typed as text, and choices. The form port shows it; the command reads and
// checks what came back.
#include <optional>
#include <string>
#include <vector>

namespace dw {

struct TFormField {
    std::string Label;
    // A number field: the value as typed.
    std::string Text;
    // A choice field when not empty: its items, and the one picked.
    std::vector<std::string> Choices;
    int Index = 0;
};

struct TValueForm {
    std::string Caption;
    std::vector<TFormField> Fields;
};

// What the commands' forms showed last: each opens with the values of its last use.
struct TFormPresets {
    std::string Angle = "90";
    int Turn = 0;
    std::string Factor = "2";
    int RaisedPart = 0;
    std::string Height = "8";
    int PolygonKind = 0;
    std::string Sides = "8";
    std::string Radius = "32";
};

// Which of the commands behind these forms, and of the object commands, apply now.
struct TTransformMenuState {
    bool Rotate = false, Scale = false, Raise = false, Polygon = false;
    bool PutOnFloor = false, PutOnCeiling = false, LayerSelected = false, LayerAll = false;
};

// The number typed in a field; none when it is not one.
std::optional<double> FieldNumber(const TFormField& f);
std::optional<int> FieldInteger(const TFormField& f);

} // namespace dw

/*
 * Moves the level header's values between the level and the dialog's text boxes. Load formats the
 * numbers as text, PickMusic swaps in the picker's choice, and Accept parses both numbers before
 * it opens an edit, so a failed parse returns with the level untouched.
 */
#include "editors/header_editor.h"

#include "base/prompts.h"
#include "base/values.h"
#include "editors/field_edit.h"

namespace dw {

THeaderFields THeaderEditor::Load() const {
    const TLevel& l = FHost.EditedLevel();
    return {l.Music, FloatText(l.ParallaxX), FloatText(l.ParallaxY)};
}

std::string THeaderEditor::PickMusic(const std::string& music) {
    if (!FPicker.Available()) {
        FPrompts.MessageBox("The resource picker is not available", "Level Header", MsgButtons::OK,
                            MsgIcon::Information);
        return music;
    }
    TPickRequest r;
    r.Kind = TPickKind::Music;
    r.Value = music;
    return FPicker.Pick(r);
}

bool THeaderEditor::Accept(const THeaderFields& f) {
    bool ok = false;
    const double px = ValDouble(f.ParallaxX, ok);
    if (!ok) {
        FPrompts.MessageBox("Invalid value for Parallax X", "Error", MsgButtons::OK, MsgIcon::Error);
        return false;
    }
    const double py = ValDouble(f.ParallaxY, ok);
    if (!ok) {
        FPrompts.MessageBox("Invalid value for Parallax Y", "Error", MsgButtons::OK, MsgIcon::Error);
        return false;
    }
    // Empty text counts as blank too, and a blank name is stored as "NULL". Any other text is
    // stored as typed, surrounding spaces included.
    const bool blank = f.Music.find_first_not_of(" \t") == std::string::npos;
    TLevelEdit edit(FHost, "Edit level header");
    edit.Header();
    TLevel& l = FHost.EditedLevel();
    l.Music = blank ? "NULL" : f.Music;
    l.ParallaxX = px;
    l.ParallaxY = py;
    return true;
}

} // namespace dw

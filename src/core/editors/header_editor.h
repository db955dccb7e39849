#pragma once
// The level header editor: the level's music and the parallax of its sky. The dialog fills its
// boxes from Load, asks Pick for the music button and closes when Accept answers true.
#include "base/pick_port.h"
#include "model/level_edit.h"

#include <string>

namespace dw {

class TPrompts;

struct THeaderFields {
    std::string Music, ParallaxX, ParallaxY;
};

class THeaderEditor {
public:
    THeaderEditor(TLevelEditHost& host, TPrompts& prompts, TPickPort& picker)
        : FHost(host), FPrompts(prompts), FPicker(picker) {}

    THeaderFields Load() const;
    // The music box's new text: the picker's choice, or the text as it was.
    std::string PickMusic(const std::string& music);
    // Stores the boxes into the level as one step and answers true; a parallax that does not
    // read is reported and nothing changes (the dialog stays open).
    bool Accept(const THeaderFields& fields);

private:
    TLevelEditHost& FHost;
    TPrompts& FPrompts;
    TPickPort& FPicker;
};

} // namespace dw

#pragma once
// What each pick operation offers: its groups in order, the kind whose group is remembered, how
// the value is preset and how the chosen text is answered.
#include "base/game_locations.h"
#include "base/pick_port.h"

#include <string>
#include <vector>

namespace dw {

enum class TGroupSource { Lab, Project, GameDir, CDDir, Special, Tree, NamedSectors };

struct TGroupSpec {
    TGroupSource Source = TGroupSource::Special;
    TGameLab Lab = LabOutlaws;      // Lab
    std::string Mask;               // Lab, Project, GameDir, CDDir
    std::vector<std::string> Items; // Special
    std::string TreeFile;           // Tree
};

// Operations that share a remembered group share a kind; None remembers nothing.
enum class TRememberKind { None, Textures, Palettes, Sounds, Objects, Music, Sprites };

enum class TPreset { Value, AddPcx, AddItm, SoundName, LevelExt, Taunts };
enum class TAnswer { Text, TextWithoutExt, Taunts };

struct TPickSpec {
    std::vector<TGroupSpec> Groups;
    TRememberKind Remember = TRememberKind::None;
    TPreset Preset = TPreset::Value;
    TAnswer Answer = TAnswer::Text;
    const char* Caption = "";
};

const TPickSpec& PickSpec(TPickKind kind);

// The text the edit box starts with for the value.
std::string PresetText(TPreset preset, const std::string& value);

} // namespace dw

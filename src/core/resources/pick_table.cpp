/*
 * Builds a fixed table with one entry per pick kind and looks entries up in it. Small helpers each
 * make a group for one kind of source, BuildTable lines the groups up in the order they are
 * offered, and PickSpec hands out references to the finished entries. PresetText stands apart: it
 * applies an entry's Preset to a value. In the table, the presets that add an extension go with
 * TAnswer::TextWithoutExt.
 */
#include "resources/pick_table.h"

#include "base/paths.h"
#include "base/text_case.h"

#include <array>
#include <initializer_list>

namespace dw {

namespace {

// These helpers fill TGroupSpec by position, so a change to its field order must be repeated here.
// LabOutlaws is a filler where the source is not Lab.
TGroupSpec Lab(TGameLab lab, const char* mask) { return {TGroupSource::Lab, lab, mask, {}, {}}; }
TGroupSpec Project(const char* mask) { return {TGroupSource::Project, LabOutlaws, mask, {}, {}}; }
TGroupSpec Dir(TGroupSource where, const char* mask) { return {where, LabOutlaws, mask, {}, {}}; }
TGroupSpec Special(std::initializer_list<std::string> items) {
    return {TGroupSource::Special, LabOutlaws, {}, items, {}};
}
TGroupSpec Tree(const char* file) { return {TGroupSource::Tree, LabOutlaws, {}, {}, file}; }

// Adds one group per lab, in list order, behind those already there.
void AddLabs(std::vector<TGroupSpec>& g, std::initializer_list<TGameLab> labs, const char* mask) {
    for (TGameLab lab : labs) g.push_back(Lab(lab, mask));
}

std::array<TPickSpec, 18> BuildTable() {
    using K = TPickKind;
    using R = TRememberKind;
    // One slot for each kind filled in below. A new TPickKind needs a larger array here and in
    // PickSpec; a slot left unfilled would have no groups and an empty caption.
    std::array<TPickSpec, 18> t;
    // Each of these is a std::initializer_list whose array lives as long as the variable, so it
    // can be passed to AddLabs repeatedly.
    const auto items = {LabOlweap, LabOlobj, LabOlpatch1, LabOlpatch2};
    const auto sprites = {LabOlweap, LabOlobj, LabOlpatch2};
    const auto sounds = {LabOlsfx, LabOltaunt};
    // Indexes by the enumerator's value, so the order of the assignments below does not matter.
    auto at = [&t](K k) -> TPickSpec& { return t[static_cast<std::size_t>(k)]; };

    at(K::Texture) = {
        {Lab(LabOltex, "*.pcx;*.atx"), Lab(LabOlpatch2, "*.pcx;*.atx"), Project("*.pcx;*.atx"), Tree("textures.olh")},
        R::Textures,
        TPreset::Value,
        TAnswer::Text,
        "Pick a texture"};
    at(K::Palette) = {{Lab(LabOutlaws, "*.pcx"), Tree("palettes.olh"), Project("*.pcx")},
                      R::Palettes,
                      TPreset::AddPcx,
                      TAnswer::TextWithoutExt,
                      "Pick a palette"};
    {
        TPickSpec& s = at(K::Object);
        AddLabs(s.Groups, items, "*.itm");
        s.Groups.push_back(Project("*.itm"));
        s.Groups.push_back(Special({"PLAYER", "STARTPOS", "BALLSTAR", "DOCSTART", "FLAGSTAR"}));
        s.Groups.push_back(Tree("objects.olh"));
        s.Remember = R::Objects, s.Preset = TPreset::AddItm, s.Answer = TAnswer::TextWithoutExt;
        s.Caption = "Pick an object";
    }
    at(K::UseId) = {
        {Tree("use_id.olh"), Project("*.itm")}, R::None, TPreset::Value, TAnswer::TextWithoutExt, "Pick a use id"};
    {
        TPickSpec& s = at(K::Sound);
        AddLabs(s.Groups, sounds, "*.wav");
        s.Groups.push_back(Special({"NULL"}));
        s.Groups.push_back(Tree("sounds.olh"));
        s.Groups.push_back(Project("*.wav"));
        // Preset and Answer keep their TPickSpec defaults, Value and Text.
        s.Remember = R::Sounds, s.Caption = "Pick a sound";
    }
    {
        TPickSpec& s = at(K::Taunts);
        AddLabs(s.Groups, sounds, "*.wav");
        s.Groups.push_back(Project("*.wav"));
        s.Groups.push_back(Tree("sounds.olh"));
        // Shares R::Sounds with Sound and SoundName, so the three have one remembered group
        // between them although their group lists differ.
        s.Remember = R::Sounds, s.Preset = TPreset::Taunts, s.Answer = TAnswer::Taunts, s.Caption = "Pick taunts";
    }
    {
        TPickSpec& s = at(K::Sprite);
        AddLabs(s.Groups, sprites, "*.nwx");
        s.Groups.push_back(Project("*.nwx"));
        s.Groups.push_back(Tree("sprites.olh"));
        s.Remember = R::Sprites, s.Caption = "Pick a sprite";
    }
    {
        TPickSpec& s = at(K::SpriteItemSound);
        // Three sprite labs, two sound labs, four item labs, the project and three trees make 13
        // groups.
        AddLabs(s.Groups, sprites, "*.nwx");
        AddLabs(s.Groups, sounds, "*.wav");
        AddLabs(s.Groups, items, "*.itm");
        s.Groups.push_back(Project("*.nwx;*.itm;*.wav"));
        for (const char* f : {"objects.olh", "sprites.olh", "sounds.olh"}) s.Groups.push_back(Tree(f));
        s.Caption = "Pick a sprite, item or sound";
    }
    {
        TPickSpec& s = at(K::SpriteItem);
        AddLabs(s.Groups, sprites, "*.nwx");
        AddLabs(s.Groups, items, "*.itm");
        s.Groups.push_back(Project("*.nwx;*.itm"));
        for (const char* f : {"objects.olh", "sprites.olh"}) s.Groups.push_back(Tree(f));
        s.Caption = "Pick a sprite or item";
    }
    at(K::Model3DO) = {{Lab(LabOlobj, "*.nwx;*.3do"), Lab(LabOlweap, "*.nwx;*.3do"), Lab(LabOlpatch2, "*.nwx"),
                        Special({"NULL"}), Tree("objects.olh"), Tree("3dos.olh"), Project("*.nwx;*.3do")},
                       R::None,
                       TPreset::Value,
                       TAnswer::Text,
                       "Pick a 3D object"};
    at(K::SoundName) = {{Lab(LabOlsfx, "*.wav"), Special({"NULL"}), Project("*.wav"), Tree("sounds.olh")},
                        R::Sounds,
                        TPreset::SoundName,
                        TAnswer::TextWithoutExt,
                        "Pick a sound"};
    {
        TPickSpec& s = at(K::Music);
        AddLabs(s.Groups, {LabOutlaws, LabOlgeo, LabOlpatch2}, "*.msc");
        s.Groups.push_back(Special({"NULL"}));
        s.Groups.push_back(Project("*.msc"));
        s.Groups.push_back(Tree("music.olh"));
        s.Remember = R::Music, s.Caption = "Pick music";
    }
    at(K::Level) = {{Lab(LabOlgeo, "*.lvt"), Project("*.lvt")},
                    R::None,
                    TPreset::LevelExt,
                    TAnswer::TextWithoutExt,
                    "Pick a level"};
    at(K::Movie) = {
        {Dir(TGroupSource::GameDir, "*.san"), Dir(TGroupSource::CDDir, "*.san"), Project("*.san"), Tree("movies.olh")},
        R::None,
        TPreset::Value,
        TAnswer::Text,
        "Pick a movie"};
    at(K::Text) = {{Dir(TGroupSource::GameDir, "*.txt"), Dir(TGroupSource::CDDir, "*.txt"), Project("*.txt")},
                   R::None,
                   TPreset::Value,
                   TAnswer::Text,
                   "Pick a text"};
    at(K::Check) = {
        {Lab(LabOlgeo, "*.chk"), Project("*.chk")}, R::None, TPreset::Value, TAnswer::Text, "Pick a check file"};
    {
        TPickSpec& s = at(K::ItemPhysics);
        s.Groups.push_back(Lab(LabOutlaws, "*.phy"));
        AddLabs(s.Groups, items, "*.itm");
        s.Groups.push_back(Project("*.itm;*phy"));
        s.Groups.push_back(Tree("objects.olh"));
        s.Caption = "Pick an item or physics file";
    }
    // The named sectors group has no helper, so it is written out in full, with mask, items and
    // tree file empty.
    at(K::SectorName) = {{{TGroupSource::NamedSectors, LabOutlaws, {}, {}, {}}, Special({"SYSTEM"})},
                         R::None,
                         TPreset::Value,
                         TAnswer::Text,
                         "Pick a sector name"};
    return t;
}

} // namespace

const TPickSpec& PickSpec(TPickKind kind) {
    // Built once, on the first call, so the references handed out stay valid; at raises
    // std::out_of_range for a kind beyond the table.
    static const std::array<TPickSpec, 18> table = BuildTable();
    return table.at(static_cast<std::size_t>(kind));
}

std::string PresetText(TPreset preset, const std::string& value) {
    switch (preset) {
    // The extension is appended without looking for one: "SKY" becomes "SKY.pcx".
    case TPreset::AddPcx: return value + ".pcx";
    case TPreset::AddItm: return value + ".itm";
    // NULL is a fixed entry of the sound lists and not a file, so it takes no extension, whatever
    // its letter case.
    case TPreset::SoundName: return SameText(value, "NULL") ? value : value + ".wav";
    case TPreset::LevelExt: return ChangeFileExt(value, ".lvt");
    // These two pass the value through; with no default label, a compiler can flag a preset
    // missing from the switch.
    case TPreset::Value:
    case TPreset::Taunts: break;
    }
    return value;
}

} // namespace dw

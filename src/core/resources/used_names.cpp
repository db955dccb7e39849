/*
 * Gathers the names an open level refers to, with the picker's kind deciding whether sectors,
 * walls, objects or the level's own fields are read. Each candidate passes through one local
 * filter that drops blanks and repeats, so the order of the walk is the order of the result.
 */
#include "resources/used_names.h"

#include "base/text_case.h"

#include <unordered_set>

namespace dw {

std::vector<std::string> LevelResourceNames(const TLevel& level, TPickKind kind) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // The set holds the upper-case form while the list keeps the spelling met first: "Stone"
    // followed by "STONE" leaves only "Stone".
    auto add = [&](const std::string& n) {
        if (!n.empty() && seen.insert(UpperCase(n)).second) names.push_back(n);
    };
    switch (kind) {
    case TPickKind::Texture:
        for (int s = 0; s < level.Sectors.Count(); ++s) {
            const TSector& sc = level.Sectors[s];
            for (const TTexture* t : {&sc.FloorTx, &sc.CeilingTx, &sc.FloorOverlay, &sc.CeilingOverlay}) add(t->Name);
            for (int w = 0; w < sc.Walls.Count(); ++w) {
                const TWall& wl = sc.Walls[w];
                for (const TTexture* t : {&wl.Mid, &wl.Top, &wl.Bot, &wl.Overlay}) add(t->Name);
            }
        }
        break;
    case TPickKind::Palette:
        for (int s = 0; s < level.Sectors.Count(); ++s) {
            add(level.Sectors[s].Palette);
            add(level.Sectors[s].ColorMap);
        }
        break;
    // These four kinds share the object names, so they give the same list.
    case TPickKind::Object:
    case TPickKind::SpriteItem:
    case TPickKind::SpriteItemSound:
    case TPickKind::ItemPhysics:
        for (int o = 0; o < level.Objects.Count(); ++o) add(level.Objects[o].Name);
        break;
    case TPickKind::Music: add(level.Music); break;
    case TPickKind::SectorName:
        for (int s = 0; s < level.Sectors.Count(); ++s) add(level.Sectors[s].Name);
        break;
    default: break;
    }
    return names;
}

} // namespace dw

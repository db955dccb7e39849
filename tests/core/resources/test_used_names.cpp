// The names a level uses, per kind of pick.
#include "resources/used_names.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// Names are compared without regard to case and the first spelling met is kept, so the wall's
// Sand.pcx adds nothing to the floor's SAND.PCX. The order is that of the level: the sector's
// textures, then its wall's.
TEST(UsedNames, EachKindCollectsItsNamesOnce) {
    TLevel l;
    auto sc = l.NewSector();
    sc->Name = "YARD";
    sc->FloorTx.Name = "SAND.PCX";
    sc->CeilingTx.Name = "sky.pcx";
    sc->Palette = "DESERT";
    auto wl = l.NewWall();
    wl->Mid.Name = "Sand.pcx"; // the floor's already, in another case
    wl->Top.Name = "ADOBE.PCX";
    sc->Walls.Add(std::move(wl));
    l.Sectors.Add(std::move(sc));
    auto ob = l.NewObject();
    ob->Name = "BARREL";
    l.Objects.Add(std::move(ob));
    l.Music = "TOWN.MSC";

    using S = std::vector<std::string>;
    // DEFAULT.PCX here and RANCH below are names this test does not set itself; they come last.
    EXPECT_EQ(LevelResourceNames(l, TPickKind::Texture), (S{"SAND.PCX", "sky.pcx", "ADOBE.PCX", "DEFAULT.PCX"}));
    EXPECT_EQ(LevelResourceNames(l, TPickKind::Palette), (S{"DESERT", "RANCH"}));
    EXPECT_EQ(LevelResourceNames(l, TPickKind::Object), (S{"BARREL"}));
    EXPECT_EQ(LevelResourceNames(l, TPickKind::Music), (S{"TOWN.MSC"}));
    EXPECT_EQ(LevelResourceNames(l, TPickKind::SectorName), (S{"YARD"}));
    EXPECT_TRUE(LevelResourceNames(l, TPickKind::Movie).empty());
}

} // namespace
} // namespace dw

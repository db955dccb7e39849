/*
 * Builds a table of deliberately broken levels, each paired with the exact lines a checker run
 * must list for it. A case's builder starts from a clean one-sector level and adds its fault, then
 * its line function reads item IDs out of that level to form the expected text. Both must run
 * before the checker does, because a repair can delete the very sector or wall the text names.
 */
#pragma once
// Levels that LoadLVT can produce and that broke a checker run done to the letter: each must be
// checked to the end, listing what it has, never fixing what it cannot.
#include "base/format.h"
#include "core/editors/check_levels.h"
#include "model/adjoins.h"
#include "support/test_context.h"

#include <functional>
#include <string>
#include <vector>

namespace dwtest {

struct BrokenCase {
    const char* Name;
    std::function<void(dw::TLevel&)> Build;
    // The lines of a run that never fixes (false) or always fixes (true), from the level as built.
    std::function<std::vector<std::string>(const dw::TLevel&, bool fix)> Lines;
    bool AsksOrderNever, AsksOrderAlways; // whether the vertex-order question comes (switch on)
};

inline std::string SectorMsg(const dw::TLevel& l, int sc, const std::string& msg) {
    return msg + " ID: " + dw::FmtHex(l.Sectors[sc].ID);
}
inline std::string WallMsg(const dw::TLevel& l, int sc, int wl, const std::string& msg) {
    return msg + " ID: " + dw::FmtHex(l.Sectors[sc].Walls[wl].ID);
}
// For repairs marked with a capital "(Fixed)"; the vertex-order line spells its mark "(fixed)" and
// is written out where it is needed.
inline std::string Fixed(const char* msg, bool fix) { return fix ? std::string(msg) + "(Fixed)" : msg; }

inline std::vector<BrokenCase> BrokenCases() {
    using dw::TLevel;
    using dw::test::AddPolygon;
    using dw::test::AddSector;
    using dw::test::AddSquare;
    using V = std::vector<std::string>;
    // Tests pick cases 3, 4 and 5 by position, so a new case belongs at the end.
    return {
        {"the facing wall has a vertex its sector lacks",
         [](TLevel& l) {
             MakeClean(l);
             AddSquare(l, 8, 0);
             dw::test::TestContext ctx;
             dw::MakeAdjoin(ctx.Log, l, 0, 2);
             // Broken only after the adjoin is made: the square has vertices 0 to 3, so 9 names
             // none, while sector 0 still adjoins this wall.
             l.Sectors[1].Walls[0].V2 = 9;
         },
         [](const TLevel& l, bool) {
             // Sectors are listed from the last index down, so sector 1 comes before sector 0.
             return V{WallMsg(l, 1, 0, "Invalid Wall vertex"), SectorMsg(l, 1, "Bad vertex order - can't fix"),
                      SectorMsg(l, 1, "Sector not closed"), WallMsg(l, 0, 2, "Invalid reverse adjoin")};
         },
         false, false},
        {"walls out of order, one with no vertex",
         [](TLevel& l) {
             MakeClean(l);
             // The first four walls close the loop 0-1-2-3 but are stored shuffled; the fifth
             // lacks both ends, which gives two vertex lines.
             AddSector(l, {{20, 20}, {20, 28}, {28, 28}, {28, 20}}, {{2, 3}, {0, 1}, {3, 0}, {1, 2}, {8, 9}});
         },
         [](const TLevel& l, bool) {
             return V{SectorMsg(l, 1, "Warning: Number of Walls<>Number of vertices"),
                      WallMsg(l, 1, 4, "Invalid Wall vertex"), WallMsg(l, 1, 4, "Invalid Wall vertex"),
                      SectorMsg(l, 1, "Bad vertex order - can't fix")};
         },
         false, false},
        {"two walls start at one vertex",
         [](TLevel& l) {
             MakeClean(l);
             // Vertex 2 starts two walls and vertex 1 none, so the question is asked but even a
             // Yes cannot order them.
             AddSector(l, {{20, 20}, {20, 28}, {28, 20}}, {{0, 1}, {2, 1}, {2, 0}});
         },
         [](const TLevel& l, bool) { return V{SectorMsg(l, 1, "Bad vertex order - can't fix")}; }, true, true},
        {"a wall from a vertex to itself",
         [](TLevel& l) {
             MakeClean(l);
             AddSector(l, {{20, 20}, {20, 28}, {28, 20}, {23, 23}}, {{3, 3}, {0, 1}, {1, 2}, {2, 0}});
         },
         [](const TLevel& l, bool fix) {
             V r{WallMsg(l, 1, 0, "Wall starts and ends at the same vertex!"),
                 WallMsg(l, 1, 0, Fixed("Zero length wall", fix))};
             // When fixing, the zero-length repair removes the self-loop and leaves 0-1-2 already
             // in order. Otherwise the wall stays and the order is repaired even under "never",
             // which governs the other repairs.
             if (!fix) r.push_back(SectorMsg(l, 1, "Bad Vertex Order(fixed)"));
             return r;
         },
         true, false},
        {"the zero-length repair deletes its sector",
         [](TLevel& l) {
             MakeClean(l);
             l.Sectors[0].Name = "first";
             // Only wall 2 uses the one vertex there is; its repair ends with the whole sector
             // deleted.
             AddSector(l, {{40, 40}}, {{5, 6}, {5, 6}, {0, 0}});
             int last = AddSquare(l, 60, 60);
             l.Sectors[last].Name = "last";
             l.Sectors[last].Walls[1].Adjoin = 0; // a fault no repair touches: listed exactly once
             l.Sectors[last].Walls[1].Mirror = 0;
             // This and the crate's sector hold 2 and must become 1 once sector 1 is gone.
             l.Sectors[0].VAdjoin = last;
             AddNamedObject(l, "CRATE", last, 0xF0000000);
         },
         [](const TLevel& l, bool fix) {
             V r{SectorMsg(l, 2, Fixed("Sector name in lowercase", fix)), WallMsg(l, 2, 1, "Invalid reverse adjoin"),
                 SectorMsg(l, 1, "Warning: Number of Walls<>Number of vertices"),
                 WallMsg(l, 1, 2, "Wall starts and ends at the same vertex!"),
                 WallMsg(l, 1, 2, Fixed("Zero length wall", fix))};
             if (!fix) {
                 // Reached only while the sector survives: walls go from last to first, one line
                 // for each missing end.
                 for (int wl : {1, 0})
                     for (int end = 0; end < 2; ++end) r.push_back(WallMsg(l, 1, wl, "Invalid Wall vertex"));
                 r.push_back(SectorMsg(l, 1, "Bad vertex order - can't fix"));
             }
             r.push_back(SectorMsg(l, 0, Fixed("Sector name in lowercase", fix)));
             return r;
         },
         false, false},
        {"the zero-length repair keeps the vertex use",
         [](TLevel& l) {
             MakeClean(l);
             // Vertices 3 and 4 share a position, so wall 3 has no length; removing it leaves a
             // square of four walls and four vertices.
             AddPolygon(l, {{20, 20}, {20, 28}, {28, 28}, {28, 20}, {28, 20}});
         },
         [](const TLevel& l, bool fix) { return V{WallMsg(l, 1, 3, Fixed("Zero length wall", fix))}; }, false, false},
    };
}

} // namespace dwtest

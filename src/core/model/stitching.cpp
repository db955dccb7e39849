/*
 * Sets texture offsets along a row of walls so that each picks up where its neighbour leaves off.
 * StitchTextureOffsets gathers wall pointers, lengths and floors in selection order, then
 * StitchTexture runs over that row once for each requested texture. The order of the selection
 * decides the result, as walls are not checked for touching.
 */
#include "model/stitching.h"

#include "model/geometry.h"

#include <vector>

namespace dw {

namespace {

struct TStitchedWall {
    TWall* Wall;
    double Length, Floor;
};

void StitchTexture(std::vector<TStitchedWall>& row, TTexture TWall::*texture, TStitchKind kind) {
    const std::size_t n = row.size();
    switch (kind) {
    case TStitchKind::FromStart: {
        double at = (row[0].Wall->*texture).OffsetX + row[0].Length;
        for (std::size_t i = 1; i < n; ++i) {
            (row[i].Wall->*texture).OffsetX = at;
            at += row[i].Length;
        }
        break;
    }
    case TStitchKind::ToEnd: {
        double at = (row[n - 1].Wall->*texture).OffsetX;
        // The test comes before the decrement, so the unsigned index ends at 0 without wrapping.
        // With lengths 4, 6, 5 and a last offset of 10, the middle wall gets 4 and the first 0.
        for (std::size_t i = n - 1; i-- > 0;) {
            at -= row[i].Length;
            (row[i].Wall->*texture).OffsetX = at;
        }
        break;
    }
    case TStitchKind::Vertical: {
        const double y0 = (row[0].Wall->*texture).OffsetY, f0 = row[0].Floor;
        // Offset 2 on floor 0 becomes 7 on floor 5.
        for (std::size_t i = 1; i < n; ++i) (row[i].Wall->*texture).OffsetY = y0 + row[i].Floor - f0;
        break;
    }
    }
}

} // namespace

void StitchTextureOffsets(TLevel& l, const TMultiSelection& walls, TStitchKind kind, TStitchTextures textures) {
    if (walls.Count() < 2) return;
    // Lengths and floors first: every index is checked before anything is written.
    std::vector<TStitchedWall> row;
    row.reserve(static_cast<std::size_t>(walls.Count()));
    for (int i = 0; i < walls.Count(); ++i) {
        const int sc = walls.GetSector(i), wl = walls.GetWall(i);
        TSector& s = l.Sectors[sc];
        row.push_back({&s.Walls[wl], WallLength(l, sc, wl), s.FloorY});
    }
    if (textures.Mid) StitchTexture(row, &TWall::Mid, kind);
    if (textures.Top) StitchTexture(row, &TWall::Top, kind);
    if (textures.Bot) StitchTexture(row, &TWall::Bot, kind);
}

} // namespace dw

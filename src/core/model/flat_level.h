#pragma once
// The level's shape in flat arrays: layers, vertex positions, wall ends and adjoin flags.
// Every wall of the level is an object of its own, so reading straight from the level waits on
// memory for each of them; painting and the queries under the pointer read these arrays
// instead. Their owner rebuilds them whenever the level may have changed, and refreshes only
// the coordinates after a move (only the moved sectors' after a move of sectors).
#include "model/level.h"

#include <cstdint>
#include <vector>

namespace dw {

class TFlatLevel {
public:
    struct Sector {
        int Layer = 0;
        std::uint32_t Flags = 0;
        int FirstWall = 0, WallCount = 0;
        int FirstVertex = 0, VertexCount = 0;
        // The first wall naming a vertex the sector does not have, and that index: drawing
        // stops there with the level's own error, as drawing from the level would.
        int BadWall = -1, BadVertex = 0;
        // The extent of its vertices, to pass over sectors far off screen.
        double MinX = 0, MaxX = 0, MinZ = 0, MaxZ = 0;
    };
    struct Wall {
        int V1 = 0, V2 = 0; // within the sector, as in the level
        bool Adjoined = false;
    };
    struct Vertex {
        double X = 0, Z = 0;
    };
    struct Object {
        double X = 0, Z = 0;
        std::uint32_t Flags2 = 0;
        bool HasSector = false; // a valid sector index
        int Layer = 0;          // that sector's layer
    };

    std::vector<Sector> Sectors;
    std::vector<Wall> Walls;
    std::vector<Vertex> Vertices;
    std::vector<Object> Objects;

    void Build(const TLevel& l);
    static void Bound(Sector& c, const Vertex* v);
    // Coordinates only, after vertices or objects moved; false when the level's shape no
    // longer matches (then Build).
    bool RefreshCoordinates(const TLevel& l);
    // The same for the listed sectors' vertices only, when nothing else moved.
    bool RefreshSectors(const TLevel& l, const std::vector<int>& sectors);
    // The extents of the listed sectors, after their vertices here were set.
    bool Rebound(const std::vector<int>& sectors);
};

} // namespace dw

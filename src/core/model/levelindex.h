#pragma once
// Uniform grids over the level's flat arrays, so that the queries under the pointer read the
// few walls and vertices near the point instead of the whole level. Each query gives exactly
// what its geometry.h counterpart gives on the same level (found flag, indices, warnings,
// exceptions): it runs the same update rule over the items near the point, in level order, and
// answers only when every item left out provably could not have changed the result; otherwise
// it looks further, and where it cannot decide cheaply it calls the geometry.h function.
// The index is built from a flat level that matches the level passed to the queries; its owner
// builds it again whenever that flat level changes.
#include "model/flatlevel.h"
#include "model/level.h"

#include <utility>
#include <vector>

namespace dw {

class TLevelIndex {
public:
    void Build(const TFlatLevel& f);
    // False when the index cannot answer for this level (never built, coordinates not finite
    // or beyond kMaxCoordinate): every query then scans the level.
    bool Usable() const { return FUsable; }

    // As GetSectorAt, GetNearestWall, GetNearestVertex and GetNextNearestVertex.
    bool SectorAt(const TLevel& l, const TFlatLevel& f, int layer, int& sc, double x, double z) const;
    bool NearestWall(const TLevel& l, const TFlatLevel& f, int layer, double x, double z, int& sc, int& wl) const;
    bool NearestVertex(const TLevel& l, const TFlatLevel& f, int layer, double x, double z, int& sc, int& vx) const;
    bool NextNearestVertex(const TLevel& l, const TFlatLevel& f, int layer, int& sc, int& vx, double x,
                           double z) const;

    // The wall cells' origin and side, for tests that put walls at the edges of cells.
    void WallCells(double& ox, double& oz, double& size) const {
        ox = FWallGrid.OX;
        oz = FWallGrid.OZ;
        size = FWallGrid.Size;
    }

    // Beyond this the distances of the nearest-wall search could reach its starting value and
    // the bounds below would need other proofs; no level comes near it.
    static constexpr double kMaxCoordinate = 1e6;

private:
    struct WallRec {
        double X1, Z1, X2, Z2;
        int Sector, Wall, Layer;
    };
    struct VertexRec {
        double X, Z;
        int Sector, Vertex, Layer;
    };
    // Cells of equal size from an origin; each cell lists item numbers in ascending order.
    struct Grid {
        double OX = 0, OZ = 0, Size = 1;
        int NX = 1, NZ = 1;
        std::vector<int> Start{0, 0};  // NX * NZ + 1 offsets into Items
        std::vector<int> Items;
        int CellX(double x) const { return Clamp((x - OX) / Size, NX); }
        int CellZ(double z) const { return Clamp((z - OZ) / Size, NZ); }
        void Layout(double minX, double maxX, double minZ, double maxZ, double size, long maxCells);
    };
    // Horizontal bands of the ray test: each lists the walls crossing its z range.
    struct Bands {
        double OZ = 0, Size = 1;
        int N = 1;
        std::vector<int> Start{0, 0};
        std::vector<int> Items;
        int Of(double z) const { return Clamp((z - OZ) / Size, N); }
    };
    // The cell of a coordinate: floor, then clamped to the grid. Both steps are monotone in
    // the coordinate, so an item listed in the cells from that of its least to that of its
    // greatest coordinate is listed in the cell of every coordinate within its range.
    static int Clamp(double c, int n);

    void BuildWalls(const TFlatLevel& f);
    void BuildBands();
    void BuildWallGrid();
    void BuildVertexGrid();
    // Whether a sector the query would read through its walls names a vertex it lacks.
    bool BadSectorPasses(int layer, int skip) const;
    bool PointUsable(double x, double z) const;
    // Squared-distance slack covering the rounding of distances near coordinates of the
    // level's and the point's magnitude; and the slack of a cell boundary.
    double Slack2(double x, double z) const;
    double CellSlack(double x, double z) const;
    // The nearest vertex by the GetNearestVertex rule, leaving out (skipSc, skipVx). Returns
    // the record number or -1, and the best squared distance.
    int NearestVertexRec(int layer, double x, double z, int skipSc, int skipVx, double& best) const;
    // Least distance from (x, z) to anything outside cells [a..b] x [c..d] of g (infinite on
    // the sides where the range reaches the grid's edge), less the cell slack.
    double OutsideDistance(const Grid& g, int a, int b, int c, int d, double x, double z) const;
    // The items of cells [a..b] x [c..d] and the extra ones that pass keep(item), in level
    // order, each once; false (out left empty) when they are so many that reading every item
    // in order is cheaper.
    template <class Keep>
    static bool Gather(const Grid& g, int a, int b, int c, int d, const std::vector<int>& extra, std::size_t limit,
                       Keep keep, std::vector<int>& out);
    struct WallState;
    void WallStep(const WallRec& w, double x, double z, WallState& s) const;

    bool FUsable = false;
    int FSectorCount = 0;
    double FMaxAbs = 0;
    std::vector<WallRec> FWalls;      // walls of sectors without a bad wall, level order
    std::vector<VertexRec> FVertices;  // every vertex, level order
    std::vector<int> FFirstVertex;     // each sector's first record, then the count
    std::vector<std::pair<int, int>> FBadSectors;    // (sector, layer), level order
    std::vector<std::pair<int, int>> FZeroWalls;     // (layer, zero-length walls), by layer
    int FZeroWallTotal = 0;
    Bands FBands;
    Grid FWallGrid;
    std::vector<int> FLongWalls;  // walls over too many cells: read by every query
    Grid FVertexGrid;
};

} // namespace dw

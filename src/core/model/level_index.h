#pragma once
// Uniform grids over the level's flat arrays, so that the queries under the pointer read the
// few walls and vertices near the point instead of the whole level. Each query gives exactly
// what its geometry.h counterpart gives on the same level (found flag, indices, warnings,
// exceptions): it runs the same update rule over the items near the point, in level order, and
// answers only when every item left out provably could not have changed the result; otherwise
// it looks further, and where it cannot decide cheaply it calls the geometry.h function.
// The lists hold indices into the flat level the index was built from, which the queries are
// given again: its owner builds the index again whenever that flat level changes.
#include "model/flat_level.h"
#include "model/level.h"

#include <utility>
#include <vector>

namespace dw {

class TMessageLog;

class TLevelIndex {
public:
    // Checks the flat level and forgets the lists of the last one. Each query builds the lists
    // it reads at its first call, so the first click after an edit pays for one kind only.
    void Build(const TFlatLevel& f);
    // False when the index cannot answer for this level (never built, coordinates not finite
    // or beyond kMaxCoordinate): every query then scans the level.
    bool Usable() const { return FUsable; }

    // As GetSectorAt, GetNearestWall, GetNearestVertex and GetNextNearestVertex. The lists are
    // built on the way, so concurrent calls on one index are not allowed.
    bool SectorAt(const TLevel& l, const TFlatLevel& f, int layer, int& sc, double x, double z) const;
    bool NearestWall(TMessageLog& log, const TLevel& l, const TFlatLevel& f, int layer, double x, double z, int& sc,
                     int& wl) const;
    bool NearestVertex(const TLevel& l, const TFlatLevel& f, int layer, double x, double z, int& sc, int& vx) const;
    bool NextNearestVertex(const TLevel& l, const TFlatLevel& f, int layer, int& sc, int& vx, double x, double z) const;

    // Builds ahead the lists the named queries read (the kinds below), as their first calls
    // would; for an idle moment after an edit, so the next click finds them ready.
    enum TQueryKinds : unsigned { qkSectorAt = 1, qkNearestWall = 2, qkNearestVertex = 4 };
    void Prepare(const TFlatLevel& f, unsigned kinds) const;

    // The wall cells' origin and side, for tests that put walls at the edges of cells.
    void WallCells(const TFlatLevel& f, double& ox, double& oz, double& size) const {
        NeedWallGrid(f);
        ox = FWallGrid.OX;
        oz = FWallGrid.OZ;
        size = FWallGrid.Size;
    }

    // Beyond this the distances of the nearest-wall search could reach its starting value and
    // the bounds below would need other proofs; no level comes near it.
    static constexpr double kMaxCoordinate = 1e6;

private:
    // Cells of equal size from an origin; each cell lists item numbers in ascending order.
    struct Grid {
        double OX = 0, OZ = 0, Size = 1, Inv = 1;
        int NX = 1, NZ = 1;
        std::vector<int> Start{0, 0}; // NX * NZ + 1 offsets into Items
        std::vector<int> Items;
        int CellX(double x) const { return Clamp((x - OX) * Inv, NX); }
        int CellZ(double z) const { return Clamp((z - OZ) * Inv, NZ); }
        void Layout(double minX, double maxX, double minZ, double maxZ, double size, long maxCells);
        void Offsets(std::vector<int>& at);
    };
    // Horizontal bands of the ray test: each lists the walls crossing its z range.
    struct Bands {
        double OZ = 0, Size = 1, Inv = 1;
        int N = 1;
        std::vector<int> Start{0, 0};
        std::vector<int> Items;
        int Of(double z) const { return Clamp((z - OZ) * Inv, N); }
    };
    // The cell of a coordinate: floor((v - origin) * (1 / size)), clamped to the grid. Each
    // step is monotone in v (rounded subtraction and product by a positive number included),
    // so an item listed in the cells from that of its least to that of its greatest coordinate
    // is listed in the cell of every coordinate within its range.
    static int Clamp(double c, int n);

    // Whether the index answers for this level and flat level (the one it was built from).
    bool Ready(const TLevel& l, const TFlatLevel& f) const;
    enum : unsigned { kBands = 1, kWallGrid = 2, kVertices = 4 };
    void NeedBands(const TFlatLevel& f) const;
    void NeedWallGrid(const TFlatLevel& f) const;
    void NeedVertices(const TFlatLevel& f) const;
    // Whether a sector the query would read through its walls names a vertex it lacks.
    bool BadSectorPasses(int layer, int skip) const;
    bool PointUsable(double x, double z) const;
    // Squared-distance slack covering the rounding of distances near coordinates of the
    // level's and the point's magnitude; and the slack of a cell boundary.
    double Slack2(double x, double z) const;
    double CellSlack(double x, double z) const;
    // The nearest vertex by the GetNearestVertex rule, leaving out (skipSc, skipVx). Returns
    // the flat vertex or -1, and the best squared distance.
    int NearestVertexAt(const TFlatLevel& f, int layer, double x, double z, int skipSc, int skipVx, double& best) const;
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
    static void WallStep(const TFlatLevel::Vertex& v1, const TFlatLevel::Vertex& v2, int sc, int wl, double x, double z,
                         WallState& s);

    bool FUsable = false;
    int FSectorCount = 0;
    std::size_t FWallCount = 0, FVertexCount = 0;
    double FMaxAbs = 0;
    double FMinX = 0, FMaxX = 0, FMinZ = 0, FMaxZ = 0; // of every vertex
    std::vector<std::pair<int, int>> FBadSectors;      // (sector, layer), level order
    std::vector<int> FWallSector;                      // each flat wall's sector
    std::vector<int> FVertexSector;                    // each flat vertex's sector
    // Built when first needed.
    mutable unsigned FBuilt = 0;
    mutable Bands FBands;
    mutable Grid FWallGrid;
    mutable std::vector<int> FLongWalls;                 // walls over too many cells: read by every query
    mutable std::vector<std::pair<int, int>> FZeroWalls; // (layer, zero-length walls), by layer
    mutable int FZeroWallTotal = 0;
    mutable Grid FVertexGrid;
    mutable std::vector<int> FScratch; // cell ranges while building
};

} // namespace dw

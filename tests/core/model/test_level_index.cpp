// The level index answers every query exactly as the full scans of geometry.h do: the same
// found flag, indices, warnings and errors, on levels made to provoke the rules' order
// dependence (ties on adjoined twins, coincident vertices, zero-length walls, layers).
#include "model/level_index.h"

#include "model/geometry.h"

#include "base/errors.h"
#include "base/log.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace dw;
using namespace dw::test;

namespace {

// What one call gave: its flag and indices, or the error it raised, and what it logged.
struct Outcome {
    bool Found = false;
    int A = -1, B = -1;
    std::string Error;
    std::vector<std::string> Log;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << (o.Found ? "found " : "none ") << o.A << "," << o.B;
    if (!o.Error.empty()) os << " error '" << o.Error << "'";
    return os << " (" << o.Log.size() << " log lines)";
}

template <class F>
Outcome Call(TMessageLog& log, int a, int b, F f) {
    Outcome o;
    o.A = a;
    o.B = b;
    log.Clear();
    try {
        o.Found = f(o.A, o.B);
    } catch (const EListError& e) {
        o.Error = e.what();
    }
    o.Log = LoggedMessages(log);
    return o;
}

using Point = std::pair<double, double>;

// Compares the index with the scans at every point, with every layer filter given, and with
// the sector skip and the vertex cycling of their in/out arguments.
class Checker {
public:
    explicit Checker(const TLevel& l) : L(l) {
        F.Build(l);
        Ix.Build(F);
        Layers.push_back(ALL_LAYERS);
        std::set<int> seen;
        for (const TSector& s : l.Sectors) seen.insert(s.Layer);
        for (int layer : seen) Layers.push_back(layer);
        Layers.push_back(77); // a layer without sectors
    }

    void At(double x, double z) {
        for (int layer : Layers) {
            std::string where = "layer " + std::to_string(layer) + " at " + Str(x) + "," + Str(z);
            for (int skip : {-1, 0, L.Sectors.Count() / 2, L.Sectors.Count() - 1}) {
                auto a = Call(Log, skip, 0, [&](int& sc, int&) { return GetSectorAt(L, layer, sc, x, z); });
                auto b = Call(Log, skip, 0, [&](int& sc, int&) { return Ix.SectorAt(L, F, layer, sc, x, z); });
                ASSERT_EQ(a, b) << "sector, skip " << skip << ", " << where;
            }
            auto a = Call(Log, -1, -1, [&](int& sc, int& wl) { return GetNearestWall(Log, L, layer, x, z, sc, wl); });
            auto b =
                Call(Log, -1, -1, [&](int& sc, int& wl) { return Ix.NearestWall(Log, L, F, layer, x, z, sc, wl); });
            ASSERT_EQ(a, b) << "wall, " << where;
            a = Call(Log, -1, -1, [&](int& sc, int& vx) { return GetNearestVertex(L, layer, x, z, sc, vx); });
            b = Call(Log, -1, -1, [&](int& sc, int& vx) { return Ix.NearestVertex(L, F, layer, x, z, sc, vx); });
            ASSERT_EQ(a, b) << "vertex, " << where;
            // The cycling, fed its own output, from no vertex and from the nearest one.
            for (const Outcome& start : {Outcome{false, -1, -1, {}, {}}, a}) {
                int sc = start.A, vx = start.B;
                for (int step = 0; step < 4; ++step) {
                    auto c =
                        Call(Log, sc, vx, [&](int& s, int& v) { return GetNextNearestVertex(L, layer, s, v, x, z); });
                    auto d = Call(Log, sc, vx,
                                  [&](int& s, int& v) { return Ix.NextNearestVertex(L, F, layer, s, v, x, z); });
                    ASSERT_EQ(c, d) << "next vertex from " << sc << "," << vx << ", " << where;
                    sc = c.A;
                    vx = c.B;
                }
            }
            ++Checked;
        }
    }

    // Random points over the level's extent widened by a margin, half of them on a 0.25 grid
    // so that they fall exactly on axis-parallel walls and corners; then corners, points on
    // walls, and points far outside.
    void Everywhere(unsigned seed, int count, double margin = 10) {
        double x0 = 0, x1 = 0, z0 = 0, z1 = 0;
        bool first = true;
        for (const TSector& s : L.Sectors)
            for (const TVertex& v : s.Vertices) {
                if (!std::isfinite(v.X) || !std::isfinite(v.Z)) continue;
                x0 = first ? v.X : std::min(x0, v.X);
                x1 = first ? v.X : std::max(x1, v.X);
                z0 = first ? v.Z : std::min(z0, v.Z);
                z1 = first ? v.Z : std::max(z1, v.Z);
                first = false;
            }
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> rx(x0 - margin, x1 + margin), rz(z0 - margin, z1 + margin);
        for (int i = 0; i < count; ++i) {
            double x = rx(rng), z = rz(rng);
            if (i % 2) x = std::round(x * 4) / 4, z = std::round(z * 4) / 4;
            At(x, z);
            if (HasFailure()) return;
        }
        // Every third sector's corners and walls.
        for (int i = 0; i < L.Sectors.Count(); i += 3) {
            const TSector& s = L.Sectors[i];
            for (const TVertex& v : s.Vertices) At(v.X, v.Z);
            for (const TWall& w : s.Walls) {
                if (!s.Vertices.IsIndexValid(w.V1) || !s.Vertices.IsIndexValid(w.V2)) continue;
                const TVertex& p = s.Vertices[w.V1];
                const TVertex& q = s.Vertices[w.V2];
                At((p.X + q.X) / 2, (p.Z + q.Z) / 2);
                At(p.X + (q.X - p.X) / 3, p.Z + (q.Z - p.Z) / 3);
            }
            if (HasFailure()) return;
        }
        for (Point p : {Point{x0 - 400, z0 - 400}, Point{x1 + 5000, (z0 + z1) / 2}, Point{(x0 + x1) / 2, z1 + 250},
                        Point{-3e5, 7e5}, Point{2e6, 0}})
            At(p.first, p.second);
    }

    static bool HasFailure() { return ::testing::Test::HasFatalFailure(); }
    static std::string Str(double v) { return std::to_string(v); }

    const TLevel& L;
    TestContext Ctx;
    TMessageLog& Log = Ctx.Log;
    TFlatLevel F;
    TLevelIndex Ix;
    std::vector<int> Layers;
    int Checked = 0;
};

// Square cells of side 6 in cols x rows, their sides cut into several walls, every shared side
// adjoined wall by wall (twins on one line); the layer of each cell from a pattern.
void AddCells(TLevel& l, int cols, int rows, double x0, double z0, int layers) {
    const int first = l.Sectors.Count();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double x = x0 + 6 * c, z = z0 + 6 * r;
            AddPolygon(l,
                       {{x, z},
                        {x, z + 3},
                        {x, z + 6},
                        {x + 2, z + 6},
                        {x + 4, z + 6},
                        {x + 6, z + 6},
                        {x + 6, z + 3},
                        {x + 6, z},
                        {x + 4, z},
                        {x + 2, z}},
                       {.Layer = (c + 2 * r) % layers});
        }
    auto join = [&](int a, int wa, int b, int wb) {
        l.Sectors[a].Walls[wa].Adjoin = b;
        l.Sectors[a].Walls[wa].Mirror = wb;
        l.Sectors[b].Walls[wb].Adjoin = a;
        l.Sectors[b].Walls[wb].Mirror = wa;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int s = first + r * cols + c;
            if (c + 1 < cols) join(s, 5, s + 1, 1), join(s, 6, s + 1, 0);
            if (r + 1 < rows) join(s, 2, s + cols, 9), join(s, 3, s + cols, 8), join(s, 4, s + cols, 7);
        }
}

// Triangles and quadrilaterals of either winding on a 0.5 grid over w x h from (x0, z0), on
// three layers: overlaps, coincident corners and collinear walls everywhere.
void AddRandomSectors(TLevel& l, unsigned seed, int count, double w, double h, double x0 = 0, double z0 = 0) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> ax(0, static_cast<int>(w * 2)), az(0, static_cast<int>(h * 2));
    std::uniform_int_distribution<int> corners(3, 4), layer(0, 2);
    for (int i = 0; i < count; ++i) {
        Corners c;
        for (int k = corners(rng); k > 0; --k) c.push_back({x0 + ax(rng) / 2.0, z0 + az(rng) / 2.0});
        AddPolygon(l, c, {.Layer = layer(rng)});
    }
}

} // namespace

TEST(LevelIndex, AdjoinedCellsOnSeveralLayers) {
    TLevel l;
    AddCells(l, 12, 9, -30, -20, 3);
    // A second storey over part of it on another layer: the same corners twice.
    AddCells(l, 4, 3, -30, -20, 1);
    for (int i = l.Sectors.Count() - 12; i < l.Sectors.Count(); ++i) l.Sectors[i].Layer = 5;
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    c.Everywhere(1, 400);
    EXPECT_GT(c.Checked, 1000);
}

TEST(LevelIndex, RandomOverlappingSectors) {
    TLevel l;
    AddRandomSectors(l, 7, 150, 40, 40);
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    c.Everywhere(2, 600);
}

TEST(LevelIndex, LongWallsZeroLengthWallsAndCoincidentVertices) {
    TLevel l;
    AddCells(l, 6, 6, 0, 0, 2);
    // Long thin sectors crossing the whole level, one diagonal (over many cells).
    AddPolygon(l, {{-5, -5}, {40, 41}, {41, 40}}, {.Layer = 0});
    AddPolygon(l, {{-10, 17}, {-10, 18}, {50, 18}, {50, 17}}, {.Layer = 1});
    // A corner listed twice (a wall of zero length), a wall from a vertex to itself, and
    // three sectors meeting at one corner.
    AddSector(l, {{10, 10}, {10, 14}, {10, 14}, {14, 14}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 3}}, {.Layer = 1});
    AddPolygon(l, {{20, 20}, {20, 22}, {22, 20}}, {.Layer = 0});
    AddPolygon(l, {{20, 20}, {18, 20}, {20, 22}}, {.Layer = 0});
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    c.Everywhere(3, 400);
    // The zero-length walls warn on every call, with the filter of their layer.
    auto o =
        Call(c.Log, -1, -1, [&](int& sc, int& wl) { return c.Ix.NearestWall(c.Log, l, c.F, 1, 1000, 1000, sc, wl); });
    EXPECT_EQ(o.Log, std::vector<std::string>(2, "Warning: Invalid floating point operation"));
}

// Lists made ahead answer as those the first calls make, and making them says nothing (the
// zero-length walls warn at the query, not before).
TEST(LevelIndex, PreparedListsAnswerAsTheFirstCallsWould) {
    TLevel l;
    AddCells(l, 5, 4, 0, 0, 2);
    AddSector(l, {{10, 10}, {10, 14}, {10, 14}, {14, 14}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {.Layer = 1});
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    c.Log.Clear();
    c.Ix.Prepare(c.F, TLevelIndex::qkSectorAt | TLevelIndex::qkNearestWall | TLevelIndex::qkNearestVertex);
    EXPECT_TRUE(LoggedMessages(c.Log).empty());
    c.Everywhere(4, 150);
}

TEST(LevelIndex, SmallLevels) {
    TLevel one;
    AddSquare(one, 0, 0, 8);
    Checker c1(one);
    c1.Everywhere(4, 200, 30);

    TLevel empty;
    Checker c0(empty);
    c0.At(0, 0);
    c0.At(5, -3);
    int sc = -1, wl = -1;
    EXPECT_FALSE(c0.Ix.NearestWall(c0.Log, empty, c0.F, ALL_LAYERS, 0, 0, sc, wl));

    // All on one line, and all at one point.
    TLevel line;
    AddSector(line, {{0, 0}, {5, 0}, {9, 0}}, {{0, 1}, {1, 2}, {2, 0}});
    Checker c2(line);
    c2.Everywhere(5, 100);
    TLevel point;
    AddSector(point, {{3, 3}, {3, 3}}, {{0, 1}, {1, 0}});
    Checker c3(point);
    c3.Everywhere(6, 50);
}

TEST(LevelIndex, BadWallRaisesTheListErrorWhereTheScanWould) {
    TLevel l;
    AddCells(l, 4, 4, 0, 0, 2);
    AddSector(l, {{30, 0}, {30, 8}, {38, 8}}, {{0, 1}, {1, 2}, {2, 9}}, {.Layer = 1});
    const int bad = l.Sectors.Count() - 1;
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    c.Everywhere(8, 100);
    // Checked: the error shows where the bad sector is read, and not where it is skipped.
    auto o = Call(c.Log, -1, -1, [&](int& sc, int& wl) { return c.Ix.NearestWall(c.Log, l, c.F, 1, 3, 3, sc, wl); });
    EXPECT_FALSE(o.Error.empty());
    o = Call(c.Log, bad, 0, [&](int& sc, int&) { return c.Ix.SectorAt(l, c.F, 1, sc, 3, 3); });
    EXPECT_TRUE(o.Error.empty());
    o = Call(c.Log, -1, 0, [&](int& sc, int&) { return c.Ix.SectorAt(l, c.F, 0, sc, 3, 3); });
    EXPECT_TRUE(o.Error.empty());
}

TEST(LevelIndex, CoordinatesBeyondItsReachFallBackToTheScans) {
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 3e6}) {
        TLevel l;
        AddCells(l, 3, 3, 0, 0, 1);
        l.Sectors[4].Vertices[0].X = odd;
        Checker c(l);
        EXPECT_FALSE(c.Ix.Usable());
        c.Everywhere(9, 40);
    }
    // Points not finite, on a usable index.
    TLevel l;
    AddCells(l, 3, 3, 0, 0, 1);
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    c.At(nan, 3);
    c.At(3, nan);
    c.At(-inf, 3);
    c.At(3, inf);
}

// Levels where many candidates sit just past the ring of cells first read: the answer must
// come from further out. A big sector whose far walls are the nearest ones for points in its
// middle, with small sectors scattered at the edges.
TEST(LevelIndex, NearestItemsBeyondTheFirstCells) {
    TLevel l;
    AddSquare(l, 0, 0, 200, {.Layer = 0});
    AddRandomSectors(l, 11, 150, 20, 200);
    AddRandomSectors(l, 12, 150, 20, 200, 180, 0);
    Checker c(l);
    ASSERT_TRUE(c.Ix.Usable());
    c.Everywhere(13, 300, 50);
}

// The far wall of a strip comes first in level order and ties with the near one (both face
// the point), so the scan answers the far one. The strip is placed where the edge of the first
// cells read falls between the two distances: an index leaving the far wall out because it
// lies beyond the best distance, but within the tie margin of it, answers the near one.
TEST(LevelIndex, TiesAtTheEdgeOfTheCellsRead) {
    TLevel l;
    // Small squares on another layer fix the cells: the extent and the number of walls decide
    // them, and moving the strip below changes neither.
    AddSquare(l, 0, 0, 100, {.Layer = 2});
    for (int row = 0; row < 50; ++row)
        for (int col = 0; col < 40; ++col) AddSquare(l, 1 + 0.1 * col, 1 + 0.1 * row, 0.05, {.Layer = 2});
    // Up the left side and down the right, 80 walls each, placed once the cells are known.
    auto strip = [&](double xl, double xr, double z0) {
        Corners c;
        for (int k = 0; k <= 80; ++k) c.push_back({xl, z0 + k * 0.25});
        for (int k = 80; k >= 0; --k) c.push_back({xr, z0 + k * 0.25});
        return c;
    };
    const int sc = AddPolygon(l, strip(50, 55, 40), {.Layer = 1});
    TFlatLevel f0;
    f0.Build(l);
    TLevelIndex ix0;
    ix0.Build(f0);
    double ox, oz, s;
    ix0.WallCells(f0, ox, oz, s);
    ASSERT_LT(s, 2.5); // the strip spans the cells around the point
    // The point sits in cell (cx, cz) halfway up; the cells read first end s to 2s away, the
    // left edge just right of the far wall, the right edge beyond the near one.
    const int cx = static_cast<int>(50 / s), cz = static_cast<int>(50 / s);
    const double edge = ox + (cx - 1) * s;
    const double dl = 1.45 * s, dr = dl - 0.0005;
    const double xl = edge - 0.0002, px = xl + dl, pz = oz + (cz + 0.5) * s;
    const Corners c = strip(xl, px + dr, pz - 10.1);
    for (int k = 0; k < static_cast<int>(c.size()); ++k) {
        l.Sectors[sc].Vertices[k].X = c[static_cast<std::size_t>(k)].first;
        l.Sectors[sc].Vertices[k].Z = c[static_cast<std::size_t>(k)].second;
    }
    Checker ch(l);
    double ox1, oz1, s1;
    ch.Ix.WallCells(ch.F, ox1, oz1, s1);
    ASSERT_EQ(ox1, ox);
    ASSERT_EQ(s1, s);
    int fs = -1, fw = -1;
    ASSERT_TRUE(GetNearestWall(ch.Log, l, 1, px, pz, fs, fw));
    EXPECT_EQ(fw, 40); // the left side's wall at the point's height, though farther
    ch.At(px, pz);
}

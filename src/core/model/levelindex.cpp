#include "model/levelindex.h"

#include "model/geometry.h"

#include "levelio/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dw {

// The arithmetic below is that of geometry.cpp, written the same way and compiled with the
// same flags (no fused multiply-add on the targets we build for), so a wall or vertex read here
// gives the very same numbers as there.
namespace {

inline double Sq(double v) { return v * v; }
inline double Dist2(double ax, double az, double bx, double bz) { return Sq(ax - bx) + Sq(az - bz); }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kLongWallCells = 16;  // a wall over more cells than this goes to the list every query reads
constexpr int kMaxBands = 65536;

// A cell side giving about perCell items per cell over a w x h extent.
double DensitySize(double w, double h, std::size_t n, double perCell) {
    if (n == 0) return 1;
    const double cells = std::max(1.0, static_cast<double>(n) / perCell);
    if (w > 0 && h > 0) return std::sqrt(w * h / cells);
    const double e = std::max(w, h);
    return e > 0 ? e / cells : 1;
}

struct Extent {
    double MinX = kInf, MaxX = -kInf, MinZ = kInf, MaxZ = -kInf;
    void Add(double x, double z) {
        MinX = std::min(MinX, x);
        MaxX = std::max(MaxX, x);
        MinZ = std::min(MinZ, z);
        MaxZ = std::max(MaxZ, z);
    }
    bool Empty() const { return MinX > MaxX; }
};

} // namespace

int TLevelIndex::Clamp(double c, int n) {
    if (!(c > 0)) return 0;
    if (c >= n - 1) return n - 1;
    return static_cast<int>(c);  // floor, c being positive
}

void TLevelIndex::Grid::Layout(double minX, double maxX, double minZ, double maxZ, double size, long maxCells) {
    OX = minX;
    OZ = minZ;
    if (!(size > 0) || !std::isfinite(size)) size = 1;
    for (;;) {
        const double nx = std::floor((maxX - minX) / size) + 1, nz = std::floor((maxZ - minZ) / size) + 1;
        if (nx * nz <= static_cast<double>(maxCells)) {
            NX = static_cast<int>(nx);
            NZ = static_cast<int>(nz);
            Size = size;
            break;
        }
        size *= 1.5;
    }
    Start.assign(static_cast<std::size_t>(NX) * static_cast<std::size_t>(NZ) + 1, 0);
    Items.clear();
}

void TLevelIndex::Build(const TFlatLevel& f) {
    *this = TLevelIndex();
    FSectorCount = static_cast<int>(f.Sectors.size());
    for (const TFlatLevel::Vertex& v : f.Vertices) {
        if (!std::isfinite(v.X) || !std::isfinite(v.Z)) return;
        FMaxAbs = std::max({FMaxAbs, std::fabs(v.X), std::fabs(v.Z)});
    }
    if (FMaxAbs > kMaxCoordinate) return;
    BuildWalls(f);
    BuildBands();
    BuildWallGrid();
    BuildVertexGrid();
    FUsable = true;
}

void TLevelIndex::BuildWalls(const TFlatLevel& f) {
    FWalls.reserve(f.Walls.size());
    FVertices.reserve(f.Vertices.size());
    for (int i = 0; i < FSectorCount; ++i) {
        const TFlatLevel::Sector& s = f.Sectors[static_cast<std::size_t>(i)];
        const TFlatLevel::Vertex* v = f.Vertices.data() + s.FirstVertex;
        FFirstVertex.push_back(static_cast<int>(FVertices.size()));
        for (int j = 0; j < s.VertexCount; ++j) FVertices.push_back({v[j].X, v[j].Z, i, j, s.Layer});
        if (s.BadWall >= 0) {
            FBadSectors.push_back({i, s.Layer});
            continue;
        }
        int zero = 0;
        const TFlatLevel::Wall* w = f.Walls.data() + s.FirstWall;
        for (int j = 0; j < s.WallCount; ++j) {
            const TFlatLevel::Vertex& v1 = v[w[j].V1];
            const TFlatLevel::Vertex& v2 = v[w[j].V2];
            if (Dist2(v2.X, v2.Z, v1.X, v1.Z) == 0) ++zero;
            FWalls.push_back({v1.X, v1.Z, v2.X, v2.Z, i, j, s.Layer});
        }
        if (zero) {
            FZeroWallTotal += zero;
            auto it = std::lower_bound(FZeroWalls.begin(), FZeroWalls.end(), std::make_pair(s.Layer, 0));
            if (it == FZeroWalls.end() || it->first != s.Layer) it = FZeroWalls.insert(it, {s.Layer, 0});
            it->second += zero;
        }
    }
    FFirstVertex.push_back(static_cast<int>(FVertices.size()));
}

// Bands as high as the walls that cross them are on average, fewer when the walls listed in
// several bands would make the lists too long.
void TLevelIndex::BuildBands() {
    double minZ = kInf, maxZ = -kInf, sum = 0;
    std::size_t n = 0;
    for (const WallRec& w : FWalls) {
        if (w.Z1 == w.Z2) continue;  // the ray test passes these over
        minZ = std::min({minZ, w.Z1, w.Z2});
        maxZ = std::max({maxZ, w.Z1, w.Z2});
        sum += std::fabs(w.Z1 - w.Z2);
        ++n;
    }
    Bands& b = FBands;
    if (n == 0) return;
    const double h = maxZ - minZ;
    double size = std::max(sum / static_cast<double>(n), h / kMaxBands);
    if (!(size > 0)) size = 1;
    b.OZ = minZ;
    std::size_t entries = 0;
    for (;;) {
        b.Size = size;
        b.N = static_cast<int>(std::min<double>(kMaxBands, std::floor(h / size) + 1));
        entries = 0;
        for (const WallRec& w : FWalls)
            if (w.Z1 != w.Z2)
                entries += static_cast<std::size_t>(b.Of(std::max(w.Z1, w.Z2)) - b.Of(std::min(w.Z1, w.Z2)) + 1);
        if (entries <= 8 * n + 1024 || b.N == 1) break;
        size *= 2;
    }
    b.Start.assign(static_cast<std::size_t>(b.N) + 1, 0);
    for (const WallRec& w : FWalls) {
        if (w.Z1 == w.Z2) continue;
        for (int k = b.Of(std::min(w.Z1, w.Z2)), e = b.Of(std::max(w.Z1, w.Z2)); k <= e; ++k) ++b.Start[k + 1];
    }
    for (int k = 0; k < b.N; ++k) b.Start[k + 1] += b.Start[k];
    b.Items.resize(entries);
    std::vector<int> at(b.Start.begin(), b.Start.end() - 1);
    for (int i = 0, n2 = static_cast<int>(FWalls.size()); i < n2; ++i) {
        const WallRec& w = FWalls[static_cast<std::size_t>(i)];
        if (w.Z1 == w.Z2) continue;
        for (int k = b.Of(std::min(w.Z1, w.Z2)), e = b.Of(std::max(w.Z1, w.Z2)); k <= e; ++k) b.Items[at[k]++] = i;
    }
}

// Walls of zero length are never taken (they only give their warning), so they are not listed.
void TLevelIndex::BuildWallGrid() {
    Extent e;
    double sum = 0;
    std::size_t n = 0;
    for (const WallRec& w : FWalls) {
        if (Dist2(w.X2, w.Z2, w.X1, w.Z1) == 0) continue;
        e.Add(w.X1, w.Z1);
        e.Add(w.X2, w.Z2);
        sum += std::max(std::fabs(w.X1 - w.X2), std::fabs(w.Z1 - w.Z2));
        ++n;
    }
    Grid& g = FWallGrid;
    if (n == 0) {
        g.Layout(0, 0, 0, 0, 1, 1);
        return;
    }
    const double size = std::max(DensitySize(e.MaxX - e.MinX, e.MaxZ - e.MinZ, n, 3), sum / static_cast<double>(n) / 2);
    const long maxCells = std::clamp<long>(4 * static_cast<long>(n), 64, 1L << 22);
    g.Layout(e.MinX, e.MaxX, e.MinZ, e.MaxZ, size, maxCells);
    // Two passes: count each cell's walls, then list them in level order.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int> at;
        if (pass == 1) {
            for (std::size_t k = 1; k < g.Start.size(); ++k) g.Start[k] += g.Start[k - 1];
            g.Items.resize(static_cast<std::size_t>(g.Start.back()));
            at.assign(g.Start.begin(), g.Start.end() - 1);
        }
        for (int i = 0, nw = static_cast<int>(FWalls.size()); i < nw; ++i) {
            const WallRec& w = FWalls[static_cast<std::size_t>(i)];
            if (Dist2(w.X2, w.Z2, w.X1, w.Z1) == 0) continue;
            const int a = g.CellX(std::min(w.X1, w.X2)), b = g.CellX(std::max(w.X1, w.X2));
            const int c = g.CellZ(std::min(w.Z1, w.Z2)), d = g.CellZ(std::max(w.Z1, w.Z2));
            if ((b - a + 1) * (d - c + 1) > kLongWallCells) {
                if (pass == 0) FLongWalls.push_back(i);
                continue;
            }
            for (int cz = c; cz <= d; ++cz)
                for (int cx = a; cx <= b; ++cx) {
                    const int cell = cz * g.NX + cx;
                    if (pass == 0)
                        ++g.Start[static_cast<std::size_t>(cell) + 1];
                    else
                        g.Items[static_cast<std::size_t>(at[static_cast<std::size_t>(cell)]++)] = i;
                }
        }
    }
}

void TLevelIndex::BuildVertexGrid() {
    Extent e;
    for (const VertexRec& v : FVertices) e.Add(v.X, v.Z);
    Grid& g = FVertexGrid;
    if (e.Empty()) {
        g.Layout(0, 0, 0, 0, 1, 1);
        return;
    }
    const std::size_t n = FVertices.size();
    const long maxCells = std::clamp<long>(2 * static_cast<long>(n), 64, 1L << 22);
    g.Layout(e.MinX, e.MaxX, e.MinZ, e.MaxZ, DensitySize(e.MaxX - e.MinX, e.MaxZ - e.MinZ, n, 3), maxCells);
    std::vector<int> cells(n);
    for (std::size_t i = 0; i < n; ++i) {
        cells[i] = g.CellZ(FVertices[i].Z) * g.NX + g.CellX(FVertices[i].X);
        ++g.Start[static_cast<std::size_t>(cells[i]) + 1];
    }
    for (std::size_t k = 1; k < g.Start.size(); ++k) g.Start[k] += g.Start[k - 1];
    g.Items.resize(n);
    std::vector<int> at(g.Start.begin(), g.Start.end() - 1);
    for (std::size_t i = 0; i < n; ++i) g.Items[static_cast<std::size_t>(at[static_cast<std::size_t>(cells[i])]++)] = static_cast<int>(i);
}

bool TLevelIndex::BadSectorPasses(int layer, int skip) const {
    for (auto [i, l] : FBadSectors)
        if (layer == ALL_LAYERS || (l == layer && i != skip)) return true;
    return false;
}

bool TLevelIndex::PointUsable(double x, double z) const {
    return std::fabs(x) <= kMaxCoordinate && std::fabs(z) <= kMaxCoordinate;  // false for NaN too
}

// The computed squared distance from a point to a wall (the square root's argument in the
// nearest-wall rule) is at least the true squared distance to the wall's nearest point less
// about 16 eps (d1² + d2² + L²): the rounding of d1² and of t, the latter at most
// 3 eps (d1² + d2² + L²) / L, times 2t <= 2L. With every coordinate within M of the origin
// that sum is below 24 M², so the loss is below 400 eps M², about 1e-13 M²; a plain squared
// distance to a vertex loses far less. Ten times that covers both.
double TLevelIndex::Slack2(double x, double z) const {
    const double m = std::max({FMaxAbs, std::fabs(x), std::fabs(z)}) + 1;
    return 1e-12 * m * m;
}

// A cell boundary computed from the origin, the size and a cell number is off by a few eps
// times the coordinates' magnitude; this is far more.
double TLevelIndex::CellSlack(double x, double z) const {
    return 1e-9 * (std::max({FMaxAbs, std::fabs(x), std::fabs(z)}) + 1);
}

double TLevelIndex::OutsideDistance(const Grid& g, int a, int b, int c, int d, double x, double z) const {
    double r = kInf;
    if (a > 0) r = std::min(r, x - (g.OX + a * g.Size));
    if (b < g.NX - 1) r = std::min(r, (g.OX + (b + 1) * g.Size) - x);
    if (c > 0) r = std::min(r, z - (g.OZ + c * g.Size));
    if (d < g.NZ - 1) r = std::min(r, (g.OZ + (d + 1) * g.Size) - z);
    return r - CellSlack(x, z);
}

template <class Keep>
bool TLevelIndex::Gather(const Grid& g, int a, int b, int c, int d, const std::vector<int>& extra, std::size_t limit,
                         Keep keep, std::vector<int>& out) {
    out.clear();
    std::size_t n = extra.size();
    for (int cz = c; cz <= d; ++cz) {
        const std::size_t row = static_cast<std::size_t>(cz) * static_cast<std::size_t>(g.NX);
        n += static_cast<std::size_t>(g.Start[row + b + 1] - g.Start[row + a]);
    }
    if (n > limit) return false;
    for (int cz = c; cz <= d; ++cz) {
        const std::size_t row = static_cast<std::size_t>(cz) * static_cast<std::size_t>(g.NX);
        for (int k = g.Start[row + a], e = g.Start[row + b + 1]; k < e; ++k)
            if (keep(g.Items[static_cast<std::size_t>(k)])) out.push_back(g.Items[static_cast<std::size_t>(k)]);
    }
    for (int i : extra)
        if (keep(i)) out.push_back(i);
    // Level order, each item once: the update rules depend on the order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// ---- Queries ----

// Only the walls crossing the line Z = z can pass the ray test, and they are all in z's band
// (the band numbers being monotone in z), listed in level order: the loop below is the one of
// GetSectorAt over a list that omits only walls it would pass over.
bool TLevelIndex::SectorAt(const TLevel& l, const TFlatLevel& f, int layer, int& sc, double x, double z) const {
    const bool ready = FUsable && static_cast<int>(f.Sectors.size()) == FSectorCount && l.Sectors.Count() == FSectorCount;
    if (!ready || !PointUsable(x, z) || BadSectorPasses(layer, layer == ALL_LAYERS ? -1 : sc))
        return GetSectorAt(l, layer, sc, x, z);
    double best = 999999.0;
    int found = -1;
    const int skip = sc;
    const int band = FBands.Of(z);
    for (int k = FBands.Start[static_cast<std::size_t>(band)], e = FBands.Start[static_cast<std::size_t>(band) + 1]; k < e; ++k) {
        const WallRec& w = FWalls[static_cast<std::size_t>(FBands.Items[static_cast<std::size_t>(k)])];
        if (layer != ALL_LAYERS && (w.Layer != layer || w.Sector == skip)) continue;
        double x1 = w.X1, z1 = w.Z1, x2 = w.X2, z2 = w.Z2;
        if (z < std::min(z1, z2) || z > std::max(z1, z2)) continue;
        double xc;
        if (x1 == x2) {
            xc = x1;
        } else {
            double m = (z1 - z2) / (x1 - x2);
            xc = (m * x1 + z - z1) / m;
        }
        double d = std::fabs(xc - x);
        double mx = (x1 + x2) / 2, mz = (z1 + z2) / 2;
        double dx = x1 - x2, dz = z1 - z2;
        bool inside = Dist2(mx - dz, mz + dx, x, z) < Dist2(mx + dz, mz - dx, x, z);
        if (d <= best && inside) {
            best = d;
            found = w.Sector;
        }
    }
    if (found < 0) return false;
    sc = found;
    return true;
}

struct TLevelIndex::WallState {
    double Best = 9999999.0, Max = 0;  // Max: the largest best distance reached
    int Sector = -1, Wall = -1;
    bool Preferred = false;
};

// One wall under GetNearestWall's rule (its walls of zero length are not listed here).
inline void TLevelIndex::WallStep(const WallRec& w, double x, double z, WallState& s) const {
    const double v1X = w.X1, v1Z = w.Z1, v2X = w.X2, v2Z = w.Z2;
    double l2 = Dist2(v2X, v2Z, v1X, v1Z);
    if (l2 == 0) return;
    double d12 = Dist2(x, z, v1X, v1Z);
    double d22 = Dist2(x, z, v2X, v2Z);
    double reach = s.Best + 0.001;
    if ((d12 - l2) - (d12 + l2) * 1e-12 > reach * reach * (1 + 1e-12)) return;
    double len = std::sqrt(l2);
    double t = (d12 - d22 + l2) / (2 * len);
    if (t < 0 || t > len) return;
    double dist = std::sqrt(std::max(0.0, d12 - t * t));
    double dx = v2X - v1X, dz = v2Z - v1Z;
    bool right = Dist2(v1X - dz, v1Z + dx, x, z) > Dist2(v1X + dz, v1Z - dx, x, z);
    if (std::fabs(dist - s.Best) < 0.001) {
        if (s.Preferred || !right) return;
        s.Best = dist;
        s.Preferred = true;
    } else if (dist < s.Best) {
        s.Best = dist;
        s.Preferred = right;
    } else {
        return;
    }
    s.Sector = w.Sector;
    s.Wall = w.Wall;
    s.Max = std::max(s.Max, s.Best);
}

// The walls near the point, in level order, under GetNearestWall's own rule. Its tie rule
// makes the result depend on the order and lets the best distance creep upward, so the answer
// stands only when every wall left out lies so far off that it could never have been taken:
// with Bmax the largest best distance reached, a wall at a computed distance beyond
// Bmax + 0.001 loses to the first wall taken when it comes before it, and is outside every
// tie margin after. Walls left out lie at a true distance of at least R (the distance to the
// cells not read); their computed distance is at least sqrt(R² - Slack2). Coordinates within
// kMaxCoordinate keep every distance below the rule's starting value, so the first wall taken
// here is taken there too, whatever came before.
bool TLevelIndex::NearestWall(const TLevel& l, const TFlatLevel& f, int layer, double x, double z, int& sc,
                              int& wl) const {
    const bool ready = FUsable && static_cast<int>(f.Sectors.size()) == FSectorCount && l.Sectors.Count() == FSectorCount;
    if (!ready || !PointUsable(x, z) || BadSectorPasses(layer, -1)) return GetNearestWall(l, layer, x, z, sc, wl);
    // Every zero-length wall of the layer warns, wherever the point is, and nothing else is logged.
    int zero = FZeroWallTotal;
    if (layer != ALL_LAYERS) {
        auto it = std::lower_bound(FZeroWalls.begin(), FZeroWalls.end(), std::make_pair(layer, 0));
        zero = it != FZeroWalls.end() && it->first == layer ? it->second : 0;
    }
    for (int i = 0; i < zero; ++i) LogMessage(MsgWarning, "Invalid floating point operation");

    const Grid& g = FWallGrid;
    const int cx = g.CellX(x), cz = g.CellZ(z);
    const double slack2 = Slack2(x, z), cellSlack = CellSlack(x, z);
    const std::size_t limit = std::max<std::size_t>(512, FWalls.size() / 8);
    auto keep = [&](int i) { return layer == ALL_LAYERS || FWalls[static_cast<std::size_t>(i)].Layer == layer; };
    std::vector<int> cand;
    WallState st;
    for (int k = 1;; k *= 2) {
        const int a = std::max(0, cx - k), b = std::min(g.NX - 1, cx + k);
        const int c = std::max(0, cz - k), d = std::min(g.NZ - 1, cz + k);
        st = WallState();
        if (!Gather(g, a, b, c, d, FLongWalls, limit, keep, cand)) {
            // Every wall in level order: what the scan does.
            for (const WallRec& w : FWalls)
                if (layer == ALL_LAYERS || w.Layer == layer) WallStep(w, x, z, st);
            break;
        }
        for (int i : cand) WallStep(FWalls[static_cast<std::size_t>(i)], x, z, st);
        if (a == 0 && b == g.NX - 1 && c == 0 && d == g.NZ - 1) break;
        if (st.Sector >= 0) {
            const double r = OutsideDistance(g, a, b, c, d, x, z);
            const double reach = st.Max + 0.001 + cellSlack;
            if (r > 0 && reach * reach < r * r - slack2) break;
        }
    }
    if (st.Sector < 0) return false;
    sc = st.Sector;
    wl = st.Wall;
    return true;
}

// The first of the nearest vertices under GetNearestVertex's rule (strictly nearer from
// 99999): a vertex left out lies at a true distance of at least R, so its computed square is at
// least R² - Slack2; when that exceeds the best found, it could never have been taken, nor
// made a later equal one lose.
int TLevelIndex::NearestVertexRec(int layer, double x, double z, int skipSc, int skipVx, double& best) const {
    const Grid& g = FVertexGrid;
    const int cx = g.CellX(x), cz = g.CellZ(z);
    const double slack2 = Slack2(x, z);
    const std::size_t limit = std::max<std::size_t>(512, FVertices.size() / 8);
    auto keep = [&](int i) {
        const VertexRec& v = FVertices[static_cast<std::size_t>(i)];
        return (layer == ALL_LAYERS || v.Layer == layer) && (v.Sector != skipSc || v.Vertex != skipVx);
    };
    std::vector<int> cand;
    static const std::vector<int> none;
    int found = -1;
    auto step = [&](int i) {
        const VertexRec& v = FVertices[static_cast<std::size_t>(i)];
        double d2 = Dist2(v.X, v.Z, x, z);
        if (d2 < best) {
            best = d2;
            found = i;
        }
    };
    for (int k = 1;; k *= 2) {
        const int a = std::max(0, cx - k), b = std::min(g.NX - 1, cx + k);
        const int c = std::max(0, cz - k), d = std::min(g.NZ - 1, cz + k);
        best = 99999.0;
        found = -1;
        if (!Gather(g, a, b, c, d, none, limit, keep, cand)) {
            for (int i = 0, n = static_cast<int>(FVertices.size()); i < n; ++i)
                if (keep(i)) step(i);
            return found;
        }
        for (int i : cand) step(i);
        if (a == 0 && b == g.NX - 1 && c == 0 && d == g.NZ - 1) return found;
        const double r = OutsideDistance(g, a, b, c, d, x, z);
        if (r > 0 && r * r - slack2 > best) return found;
    }
}

bool TLevelIndex::NearestVertex(const TLevel& l, const TFlatLevel& f, int layer, double x, double z, int& sc,
                                int& vx) const {
    const bool ready = FUsable && static_cast<int>(f.Sectors.size()) == FSectorCount && l.Sectors.Count() == FSectorCount;
    if (!ready || !PointUsable(x, z)) return GetNearestVertex(l, layer, x, z, sc, vx);
    double best;
    const int i = NearestVertexRec(layer, x, z, -1, -1, best);
    if (i < 0) return false;
    sc = FVertices[static_cast<std::size_t>(i)].Sector;
    vx = FVertices[static_cast<std::size_t>(i)].Vertex;
    return true;
}

// In GetNextNearestVertex only vertices other than the current one set the bar, so the bar is
// the running least distance of the others, and the last vertex to pass it is the result. Of
// the others that is the first at their least distance B (none after it passes); the current
// vertex beats it only when it comes after it in level order and is nearer than B. Without
// another vertex nearer than 99999 the current one is the result when it is nearer than that.
// So only the current vertex and the nearest others matter.
bool TLevelIndex::NextNearestVertex(const TLevel& l, const TFlatLevel& f, int layer, int& sc, int& vx, double x,
                                    double z) const {
    const bool ready = FUsable && static_cast<int>(f.Sectors.size()) == FSectorCount && l.Sectors.Count() == FSectorCount;
    if (!ready || !PointUsable(x, z)) return GetNextNearestVertex(l, layer, sc, vx, x, z);
    double best;
    const int other = NearestVertexRec(layer, x, z, sc, vx, best);
    int cur = -1;
    double dcur = 0;
    if (sc >= 0 && sc < FSectorCount) {
        const int first = FFirstVertex[static_cast<std::size_t>(sc)];
        if (vx >= 0 && vx < FFirstVertex[static_cast<std::size_t>(sc) + 1] - first) {
            const VertexRec& v = FVertices[static_cast<std::size_t>(first + vx)];
            if (layer == ALL_LAYERS || v.Layer == layer) {
                cur = first + vx;
                dcur = Dist2(v.X, v.Z, x, z);
            }
        }
    }
    int pick;
    if (other >= 0)
        pick = cur > other && dcur < best ? cur : other;
    else
        pick = cur >= 0 && dcur < 99999.0 ? cur : -1;
    if (pick < 0) return false;
    sc = FVertices[static_cast<std::size_t>(pick)].Sector;
    vx = FVertices[static_cast<std::size_t>(pick)].Vertex;
    return true;
}

} // namespace dw

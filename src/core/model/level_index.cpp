#include "model/level_index.h"

#include "model/geometry.h"

#include "base/log.h"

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
constexpr int kLongWallCells = 16; // a wall over more cells than this goes to the list every query reads
constexpr int kMaxBands = 65536;

// A cell side giving about perCell items per cell over a w x h extent.
double DensitySize(double w, double h, std::size_t n, double perCell) {
    if (n == 0) return 1;
    const double cells = std::max(1.0, static_cast<double>(n) / perCell);
    if (w > 0 && h > 0) return std::sqrt(w * h / cells);
    const double e = std::max(w, h);
    return e > 0 ? e / cells : 1;
}

// The mean extent of the walls, which sizes cells and bands, from about this many of them
// spread over the level.
constexpr std::size_t kSamples = 1024;
inline std::size_t SampleStep(std::size_t n) { return std::max<std::size_t>(1, n / kSamples); }

inline std::size_t U(int i) { return static_cast<std::size_t>(i); }

} // namespace

int TLevelIndex::Clamp(double c, int n) {
    if (!(c > 0)) return 0;
    if (c >= n - 1) return n - 1;
    return static_cast<int>(c); // floor, c being positive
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
            Inv = 1 / size;
            break;
        }
        size *= 1.5;
    }
    Start.assign(static_cast<std::size_t>(NX) * static_cast<std::size_t>(NZ) + 1, 0);
    Items.clear();
}

// The counts in Start[cell + 1] become offsets; at: where each cell's next item goes.
void TLevelIndex::Grid::Offsets(std::vector<int>& at) {
    for (std::size_t k = 1; k < Start.size(); ++k) Start[k] += Start[k - 1];
    Items.resize(static_cast<std::size_t>(Start.back()));
    at.assign(Start.begin(), Start.end() - 1);
}

void TLevelIndex::Build(const TFlatLevel& f) {
    FUsable = false;
    FBuilt = 0;
    FSectorCount = static_cast<int>(f.Sectors.size());
    FWallCount = f.Walls.size();
    FVertexCount = f.Vertices.size();
    FMaxAbs = 0;
    FMinX = FMinZ = kInf;
    FMaxX = FMaxZ = -kInf;
    FBadSectors.clear();
    for (const TFlatLevel::Vertex& v : f.Vertices) {
        if (!std::isfinite(v.X) || !std::isfinite(v.Z)) return;
        FMinX = std::min(FMinX, v.X);
        FMaxX = std::max(FMaxX, v.X);
        FMinZ = std::min(FMinZ, v.Z);
        FMaxZ = std::max(FMaxZ, v.Z);
    }
    if (FVertexCount == 0) FMinX = FMaxX = FMinZ = FMaxZ = 0;
    FMaxAbs = std::max({-FMinX, FMaxX, -FMinZ, FMaxZ, 0.0});
    if (FMaxAbs > kMaxCoordinate) return;
    // Which sector each wall and vertex is in: the lists name flat walls and vertices.
    FWallSector.resize(FWallCount);
    FVertexSector.resize(FVertexCount);
    for (int i = 0; i < FSectorCount; ++i) {
        const TFlatLevel::Sector& s = f.Sectors[U(i)];
        if (s.BadWall >= 0) FBadSectors.emplace_back(i, s.Layer);
        std::fill_n(FWallSector.begin() + s.FirstWall, s.WallCount, i);
        std::fill_n(FVertexSector.begin() + s.FirstVertex, s.VertexCount, i);
    }
    FUsable = true;
}

void TLevelIndex::Prepare(const TFlatLevel& f, unsigned kinds) const {
    if (!FUsable || static_cast<int>(f.Sectors.size()) != FSectorCount || f.Walls.size() != FWallCount ||
        f.Vertices.size() != FVertexCount)
        return;
    if (kinds & qkSectorAt) NeedBands(f);
    if (kinds & qkNearestWall) NeedWallGrid(f);
    if (kinds & qkNearestVertex) NeedVertices(f);
}

bool TLevelIndex::Ready(const TLevel& l, const TFlatLevel& f) const {
    return FUsable && static_cast<int>(f.Sectors.size()) == FSectorCount && f.Walls.size() == FWallCount &&
           f.Vertices.size() == FVertexCount && l.Sectors.Count() == FSectorCount;
}

// The lists keep their storage from one build to the next: the owner builds again after every
// edit. Walls of sectors with a bad wall are never listed: a query reading such a sector
// leaves the work to the scan, which raises the level's error.

// Bands as high as the walls that cross them are on average (from a sample), fewer when the
// walls listed in several bands would make the lists too long.
void TLevelIndex::NeedBands(const TFlatLevel& f) const {
    if (FBuilt & kBands) return;
    FBuilt |= kBands;
    Bands& b = FBands;
    auto ends = [&](std::size_t i, const TFlatLevel::Vertex*& v1, const TFlatLevel::Vertex*& v2) {
        const TFlatLevel::Sector& s = f.Sectors[U(FWallSector[i])];
        if (s.BadWall >= 0) return false;
        v1 = &f.Vertices[U(s.FirstVertex + f.Walls[i].V1)];
        v2 = &f.Vertices[U(s.FirstVertex + f.Walls[i].V2)];
        return v1->Z != v2->Z; // the ray test passes the others over
    };
    double sum = 0;
    std::size_t sampled = 0, n = 0;
    const TFlatLevel::Vertex *v1, *v2;
    for (std::size_t i = 0, step = SampleStep(FWallCount); i < FWallCount; i += step)
        if (ends(i, v1, v2)) sum += std::fabs(v1->Z - v2->Z), ++sampled;
    const double h = FMaxZ - FMinZ;
    double size = sampled ? std::max(sum / static_cast<double>(sampled), h / kMaxBands) : 1;
    if (!(size > 0)) size = 1;
    b.OZ = FMinZ;
    std::vector<int>& range = FScratch; // each wall's first and last band; none when last < first
    range.resize(2 * FWallCount);
    std::size_t entries = 0;
    for (;;) {
        b.Size = size;
        b.Inv = 1 / size;
        b.N = static_cast<int>(std::min<double>(kMaxBands, std::floor(h / size) + 1));
        b.Start.assign(U(b.N) + 1, 0);
        entries = n = 0;
        for (std::size_t i = 0; i < FWallCount; ++i) {
            int lo = 0, hi = -1;
            if (ends(i, v1, v2)) {
                lo = b.Of(std::min(v1->Z, v2->Z));
                hi = b.Of(std::max(v1->Z, v2->Z));
                ++n;
                for (int k = lo; k <= hi; ++k) ++b.Start[U(k) + 1];
            }
            range[2 * i] = lo;
            range[2 * i + 1] = hi;
            entries += static_cast<std::size_t>(hi - lo + 1);
        }
        if (entries <= 8 * n + 1024 || b.N == 1) break;
        size *= 2;
    }
    for (int k = 0; k < b.N; ++k) b.Start[U(k) + 1] += b.Start[U(k)];
    b.Items.resize(entries);
    std::vector<int> at(b.Start.begin(), b.Start.end() - 1);
    for (std::size_t i = 0; i < FWallCount; ++i)
        for (int k = range[2 * i]; k <= range[2 * i + 1]; ++k) b.Items[U(at[U(k)]++)] = static_cast<int>(i);
}

// Walls of zero length are never taken (they only give their warning), so they are not listed;
// they are counted by layer instead.
void TLevelIndex::NeedWallGrid(const TFlatLevel& f) const {
    if (FBuilt & kWallGrid) return;
    FBuilt |= kWallGrid;
    FLongWalls.clear();
    FZeroWalls.clear();
    FZeroWallTotal = 0;
    Grid& g = FWallGrid;
    double sum = 0;
    std::size_t sampled = 0;
    for (std::size_t i = 0, step = SampleStep(FWallCount); i < FWallCount; i += step) {
        const TFlatLevel::Sector& s = f.Sectors[U(FWallSector[i])];
        if (s.BadWall >= 0) continue;
        const TFlatLevel::Vertex& v1 = f.Vertices[U(s.FirstVertex + f.Walls[i].V1)];
        const TFlatLevel::Vertex& v2 = f.Vertices[U(s.FirstVertex + f.Walls[i].V2)];
        sum += std::max(std::fabs(v1.X - v2.X), std::fabs(v1.Z - v2.Z));
        ++sampled;
    }
    const std::size_t n = std::max<std::size_t>(FWallCount, 1);
    double size = DensitySize(FMaxX - FMinX, FMaxZ - FMinZ, n, 3);
    if (sampled) size = std::max(size, sum / static_cast<double>(sampled) / 2);
    g.Layout(FMinX, FMaxX, FMinZ, FMaxZ, size, std::clamp<long>(4 * static_cast<long>(n), 64, 1L << 22));
    // Each wall's cells, counted, then listed in level order.
    std::vector<int>& range = FScratch; // a, b, c, d; a = -1 when not listed
    range.resize(4 * FWallCount);
    for (int sc = 0; sc < FSectorCount; ++sc) {
        const TFlatLevel::Sector& s = f.Sectors[U(sc)];
        const TFlatLevel::Vertex* v = f.Vertices.data() + s.FirstVertex;
        int zero = 0;
        for (int j = 0; j < s.WallCount; ++j) {
            const std::size_t i = U(s.FirstWall + j);
            int* r = &range[4 * i];
            r[0] = -1;
            if (s.BadWall >= 0) continue;
            const TFlatLevel::Vertex& v1 = v[f.Walls[i].V1];
            const TFlatLevel::Vertex& v2 = v[f.Walls[i].V2];
            // The very test of the nearest-wall rule, so the same walls count as of zero length.
            if (Dist2(v2.X, v2.Z, v1.X, v1.Z) == 0) {
                ++zero;
                continue;
            }
            const int a = g.CellX(std::min(v1.X, v2.X)), b = g.CellX(std::max(v1.X, v2.X));
            const int c = g.CellZ(std::min(v1.Z, v2.Z)), d = g.CellZ(std::max(v1.Z, v2.Z));
            if ((b - a + 1) * (d - c + 1) > kLongWallCells) {
                FLongWalls.push_back(static_cast<int>(i));
                continue;
            }
            r[0] = a, r[1] = b, r[2] = c, r[3] = d;
            for (int cz = c; cz <= d; ++cz)
                for (int cx = a; cx <= b; ++cx) ++g.Start[U(cz * g.NX + cx) + 1];
        }
        if (zero) {
            FZeroWallTotal += zero;
            auto it = std::lower_bound(FZeroWalls.begin(), FZeroWalls.end(), std::make_pair(s.Layer, 0));
            if (it == FZeroWalls.end() || it->first != s.Layer) it = FZeroWalls.insert(it, {s.Layer, 0});
            it->second += zero;
        }
    }
    std::vector<int> at;
    g.Offsets(at);
    for (std::size_t i = 0; i < FWallCount; ++i) {
        const int* r = &range[4 * i];
        if (r[0] < 0) continue;
        for (int cz = r[2]; cz <= r[3]; ++cz)
            for (int cx = r[0]; cx <= r[1]; ++cx) g.Items[U(at[U(cz * g.NX + cx)]++)] = static_cast<int>(i);
    }
}

void TLevelIndex::NeedVertices(const TFlatLevel& f) const {
    if (FBuilt & kVertices) return;
    FBuilt |= kVertices;
    Grid& g = FVertexGrid;
    const std::size_t n = std::max<std::size_t>(FVertexCount, 1);
    g.Layout(FMinX, FMaxX, FMinZ, FMaxZ, DensitySize(FMaxX - FMinX, FMaxZ - FMinZ, n, 3),
             std::clamp<long>(2 * static_cast<long>(n), 64, 1L << 22));
    std::vector<int>& cells = FScratch;
    cells.resize(FVertexCount);
    for (std::size_t i = 0; i < FVertexCount; ++i) {
        cells[i] = g.CellZ(f.Vertices[i].Z) * g.NX + g.CellX(f.Vertices[i].X);
        ++g.Start[U(cells[i]) + 1];
    }
    std::vector<int> at;
    g.Offsets(at);
    for (std::size_t i = 0; i < FVertexCount; ++i) g.Items[U(at[U(cells[i])]++)] = static_cast<int>(i);
}

bool TLevelIndex::BadSectorPasses(int layer, int skip) const {
    for (auto [i, l] : FBadSectors)
        if (layer == ALL_LAYERS || (l == layer && i != skip)) return true;
    return false;
}

bool TLevelIndex::PointUsable(double x, double z) const {
    return std::fabs(x) <= kMaxCoordinate && std::fabs(z) <= kMaxCoordinate; // false for NaN too
}

// The computed squared distance from a point to a wall (the square root's argument in the
// nearest-wall rule) is at least the true squared distance to the wall's nearest point less
// about 16 u (d1² + d2² + L²), u = 1.1e-16 the unit roundoff: the rounding of d1² and of t,
// the latter off by up to 3 u (d1² + d2² + L²) / L, times 2t <= 2L. With every coordinate
// within M of the origin that sum is below 24 M², so the loss is below 400 u M², about
// 4e-14 M²; a plain squared distance to a vertex loses far less. 1e-12 M² covers both.
double TLevelIndex::Slack2(double x, double z) const {
    const double m = std::max({FMaxAbs, std::fabs(x), std::fabs(z)}) + 1;
    return 1e-12 * m * m;
}

// A cell boundary computed from the origin, the size and a cell number is off by a few eps
// times the coordinates' magnitude; this is far more.
double TLevelIndex::CellSlack(double x, double z) const {
    return 1e-9 * (std::max({FMaxAbs, std::fabs(x), std::fabs(z)}) + 1);
}

// Cell numbers come from (v - origin) * (1 / size): a coordinate in a cell left of a lies below
// origin + a * size but for a few eps of rounding, which CellSlack covers.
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
    if (!Ready(l, f) || !PointUsable(x, z) || BadSectorPasses(layer, layer == ALL_LAYERS ? -1 : sc))
        return GetSectorAt(l, layer, sc, x, z);
    NeedBands(f);
    double best = 999999.0;
    int found = -1;
    const int skip = sc;
    const std::size_t band = U(FBands.Of(z));
    for (int k = FBands.Start[band], e = FBands.Start[band + 1]; k < e; ++k) {
        const std::size_t i = U(FBands.Items[U(k)]);
        const int si = FWallSector[i];
        const TFlatLevel::Sector& s = f.Sectors[U(si)];
        if (layer != ALL_LAYERS && (s.Layer != layer || si == skip)) continue;
        const TFlatLevel::Vertex& v1 = f.Vertices[U(s.FirstVertex + f.Walls[i].V1)];
        const TFlatLevel::Vertex& v2 = f.Vertices[U(s.FirstVertex + f.Walls[i].V2)];
        double d;
        if (RayMeetsWallInside(v1.X, v1.Z, v2.X, v2.Z, x, z, d) && d <= best) {
            best = d;
            found = si;
        }
    }
    if (found < 0) return false;
    sc = found;
    return true;
}

struct TLevelIndex::WallState {
    double Best = 9999999.0, Max = 0; // Max: the largest best distance reached
    int Sector = -1, Wall = -1;
    bool Preferred = false;
};

// One wall under GetNearestWall's rule (its walls of zero length are not listed here).
inline void TLevelIndex::WallStep(const TFlatLevel::Vertex& v1, const TFlatLevel::Vertex& v2, int sc, int wl, double x,
                                  double z, WallState& s) {
    const double l2 = Dist2(v2.X, v2.Z, v1.X, v1.Z);
    if (l2 == 0 || !NearestWallStep(v1.X, v1.Z, v2.X, v2.Z, l2, x, z, s.Best, s.Preferred)) return;
    s.Sector = sc;
    s.Wall = wl;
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
bool TLevelIndex::NearestWall(TMessageLog& log, const TLevel& l, const TFlatLevel& f, int layer, double x, double z,
                              int& sc, int& wl) const {
    if (!Ready(l, f) || !PointUsable(x, z) || BadSectorPasses(layer, -1))
        return GetNearestWall(log, l, layer, x, z, sc, wl);
    NeedWallGrid(f);
    // Every zero-length wall of the layer warns, wherever the point is, and nothing else is logged.
    int zero = FZeroWallTotal;
    if (layer != ALL_LAYERS) {
        auto it = std::lower_bound(FZeroWalls.begin(), FZeroWalls.end(), std::make_pair(layer, 0));
        zero = it != FZeroWalls.end() && it->first == layer ? it->second : 0;
    }
    for (int i = 0; i < zero; ++i) log.LogMessage(MsgWarning, "Invalid floating point operation");

    const Grid& g = FWallGrid;
    const int cx = g.CellX(x), cz = g.CellZ(z);
    const double slack2 = Slack2(x, z), cellSlack = CellSlack(x, z);
    const std::size_t limit = std::max<std::size_t>(512, FWallCount / 8);
    auto keep = [&](int i) { return layer == ALL_LAYERS || f.Sectors[U(FWallSector[U(i)])].Layer == layer; };
    auto step = [&](std::size_t i, WallState& st) {
        const int si = FWallSector[i];
        const TFlatLevel::Sector& s = f.Sectors[U(si)];
        const TFlatLevel::Vertex* v = f.Vertices.data() + s.FirstVertex;
        WallStep(v[f.Walls[i].V1], v[f.Walls[i].V2], si, static_cast<int>(i) - s.FirstWall, x, z, st);
    };
    std::vector<int> cand;
    WallState st;
    for (int k = 1;; k *= 2) {
        const int a = std::max(0, cx - k), b = std::min(g.NX - 1, cx + k);
        const int c = std::max(0, cz - k), d = std::min(g.NZ - 1, cz + k);
        st = WallState();
        if (!Gather(g, a, b, c, d, FLongWalls, limit, keep, cand)) {
            // Every wall in level order: what the scan does.
            for (int si = 0; si < FSectorCount; ++si) {
                const TFlatLevel::Sector& s = f.Sectors[U(si)];
                if (s.BadWall >= 0 || (layer != ALL_LAYERS && s.Layer != layer)) continue;
                for (int j = 0; j < s.WallCount; ++j) step(U(s.FirstWall + j), st);
            }
            break;
        }
        for (int i : cand) step(U(i), st);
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
int TLevelIndex::NearestVertexAt(const TFlatLevel& f, int layer, double x, double z, int skipSc, int skipVx,
                                 double& best) const {
    const Grid& g = FVertexGrid;
    const int cx = g.CellX(x), cz = g.CellZ(z);
    const double slack2 = Slack2(x, z);
    const std::size_t limit = std::max<std::size_t>(512, FVertexCount / 8);
    auto keep = [&](int i) {
        const int si = FVertexSector[U(i)];
        const TFlatLevel::Sector& s = f.Sectors[U(si)];
        return (layer == ALL_LAYERS || s.Layer == layer) && (si != skipSc || i - s.FirstVertex != skipVx);
    };
    std::vector<int> cand;
    static const std::vector<int> none;
    int found = -1;
    auto step = [&](int i) {
        const TFlatLevel::Vertex& v = f.Vertices[U(i)];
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
            for (int i = 0, n = static_cast<int>(FVertexCount); i < n; ++i)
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
    if (!Ready(l, f) || !PointUsable(x, z)) return GetNearestVertex(l, layer, x, z, sc, vx);
    NeedVertices(f);
    double best;
    const int i = NearestVertexAt(f, layer, x, z, -1, -1, best);
    if (i < 0) return false;
    sc = FVertexSector[U(i)];
    vx = i - f.Sectors[U(sc)].FirstVertex;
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
    if (!Ready(l, f) || !PointUsable(x, z)) return GetNextNearestVertex(l, layer, sc, vx, x, z);
    NeedVertices(f);
    double best;
    const int other = NearestVertexAt(f, layer, x, z, sc, vx, best);
    int cur = -1;
    double dcur = 0;
    if (sc >= 0 && sc < FSectorCount) {
        const TFlatLevel::Sector& s = f.Sectors[U(sc)];
        if (vx >= 0 && vx < s.VertexCount && (layer == ALL_LAYERS || s.Layer == layer)) {
            cur = s.FirstVertex + vx;
            dcur = Dist2(f.Vertices[U(cur)].X, f.Vertices[U(cur)].Z, x, z);
        }
    }
    int pick;
    if (other >= 0)
        pick = cur > other && dcur < best ? cur : other;
    else
        pick = cur >= 0 && dcur < 99999.0 ? cur : -1;
    if (pick < 0) return false;
    sc = FVertexSector[U(pick)];
    vx = pick - f.Sectors[U(sc)].FirstVertex;
    return true;
}

} // namespace dw

#pragma once
// Walking every sector of a large level: each sector, its item arrays and its items are separate
// allocations, so a plain loop waits on memory at every step. ScanSectors asks for them a few
// sectors ahead, which lets those waits overlap. The visit itself is an ordinary loop.
#include "model/level.h"

#include <type_traits>

namespace dw {

enum ScanNeeds : unsigned {
    ScanVertices = 1,     // vertex positions
    ScanWallEnds = 2,     // walls' V1 and V2
    ScanWallLinks = 4,    // walls' adjoins and mirrors
    ScanLayer = 8,        // the sector's layer
    ScanSectorLinks = 16, // the sector's VAdjoin and slopes' sectors
    ScanCounts = 32,      // how many vertices and walls the sector has
};

namespace scan_detail {

// The compiler deletes loops whose only effect is a prefetch; the empty asm keeps them.
inline void Prefetch(const void* p) {
    __builtin_prefetch(p);
    asm volatile("" : : "r"(p));
}

template <class T>
inline void PrefetchArray(const TMyList<T>& list) {
    const char* p = reinterpret_cast<const char*>(list.Data());
    const char* e = p + sizeof(void*) * static_cast<std::size_t>(list.Count());
    for (; p < e; p += 64) Prefetch(p);
}

// The lines of the sector itself that the needs read: a sector spans several.
inline void PrefetchHead(const TSector* s, unsigned needs) {
    Prefetch(s);
    if (needs & (ScanWallEnds | ScanWallLinks | ScanCounts)) Prefetch(&s->Walls);
    if (needs & ScanLayer) Prefetch(&s->Layer);
    if (needs & ScanSectorLinks) {
        Prefetch(&s->VAdjoin);
        Prefetch(&s->FloorSlope.Sector);
        Prefetch(&s->CeilingSlope.Sector);
    }
}

inline void PrefetchSector(const TSector& s, unsigned needs) {
    if (needs & ScanVertices) PrefetchArray(s.Vertices);
    if (needs & (ScanWallEnds | ScanWallLinks)) PrefetchArray(s.Walls);
}

inline void PrefetchItems(const TSector& s, unsigned needs) {
    if (needs & ScanVertices) {
        const auto* v = s.Vertices.Data();
        for (int k = 0, n = s.Vertices.Count(); k < n; ++k) Prefetch(v[k]);
    }
    if (needs & (ScanWallEnds | ScanWallLinks)) {
        const auto* w = s.Walls.Data();
        for (int k = 0, n = s.Walls.Count(); k < n; ++k) {
            if (needs & ScanWallEnds) Prefetch(&w[k]->V1);
            if (needs & ScanWallLinks) {
                // The four links may cross into the wall's next line.
                Prefetch(&w[k]->Adjoin);
                Prefetch(&w[k]->DMirror);
            }
        }
    }
}

// f(facing sector, mirror) for each adjoin of s's walls that names a sector of l.
template <class F>
inline void ForAdjoined(const TLevel& l, const TSector& s, F f) {
    const auto* w = s.Walls.Data();
    for (int k = 0, n = s.Walls.Count(); k < n; ++k) {
        const TWall& x = *w[k];
        if (l.IsSectorIndexValid(x.Adjoin)) f(*l.Sectors.Data()[x.Adjoin], x.Mirror);
        if (l.IsSectorIndexValid(x.DAdjoin)) f(*l.Sectors.Data()[x.DAdjoin], x.DMirror);
    }
}

// The corners of wall q of ps, once the wall itself is in the cache.
inline void PrefetchWallCorners(const TSector& ps, int q) {
    if (!ps.IsWallIndexValid(q)) return;
    const TWall& m = *ps.Walls.Data()[q];
    if (ps.IsVertexIndexValid(m.V1)) Prefetch(ps.Vertices.Data()[m.V1]);
    if (ps.IsVertexIndexValid(m.V2)) Prefetch(ps.Vertices.Data()[m.V2]);
}

} // namespace scan_detail

// f(index, sector) for every sector in order, with what sector i reads given by needs(i): one
// that needs nothing (0) costs no requests beyond its first line. The sector is const when the
// list is.
template <class List, class Needs, class F>
inline void ScanSectorsBy(List& ss, Needs needs, F f) {
    using Ref = std::conditional_t<std::is_const_v<List>, const TSector&, TSector&>;
    constexpr int Far = 16, Mid = 8, Near = 4;
    const auto* sp = ss.Data();
    const int n = ss.Count();
    for (int i = 0; i < n; ++i) {
        if (i + Far < n) scan_detail::PrefetchHead(sp[i + Far], needs(i + Far));
        if (i + Mid < n) scan_detail::PrefetchSector(*sp[i + Mid], needs(i + Mid));
        if (i + Near < n) scan_detail::PrefetchItems(*sp[i + Near], needs(i + Near));
        f(i, static_cast<Ref>(*sp[i]));
    }
}

// f(index, sector) for every sector in order, each reading what needs says.
template <class List, class F>
inline void ScanSectors(List& ss, unsigned needs, F f) {
    ScanSectorsBy(
        ss, [needs](int) { return needs; }, f);
}

} // namespace dw

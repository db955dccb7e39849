// The map types other than Normal: each sector of the current layer is filled by a rule
// on its light or flags, under its walls. Filling the outline itself (rather than flooding
// from a seed pixel) works whatever else is drawn and however small the sector looks.
#include "mapper/map_document.h"
#include "mapper/map_painter.h"
#include "mapper/map_view.h"

#include <optional>
#include <vector>

namespace dw {

namespace {

std::optional<TColor> FillColour(TMapType t, const TSector& s) {
    switch (t) {
    case TMapType::Lights: {
        auto v = static_cast<std::uint8_t>((6 * s.Ambient + 32) % 256);
        return TColor{v, v, v};
    }
    case TMapType::Damage:
        switch ((s.Flags >> 18) & 3) {
        case 1: return clGreen;
        case 2: return clYellow;
        case 3: return clRed;
        default: return std::nullopt;
        }
    case TMapType::SkiesPits:
        if (s.Flags & 0x80) return clAqua;
        if (s.Flags & 1) return clGray;
        return std::nullopt;
    case TMapType::Normal: break;
    }
    return std::nullopt;
}

} // namespace

// The walls of a sector as closed rings: each wall leads to the wall starting where it ends.
// Rings filled by the even-odd rule leave the holes of a sector open.
void TMapPainter::PaintMapTypeFills() {
    std::vector<std::vector<TPoint>> rings;
    std::vector<int> byV1;
    std::vector<char> used;
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
    for (const TSector& s : FDoc.Level().Sectors) {
        if (PaintInterrupted()) break;
        if (s.Layer != FView.CurrentLayer()) continue;
        auto c = FillColour(FView.MapType(), s);
        if (!c) continue;
        const int nw = s.Walls.Count(), nv = s.Vertices.Count();
        byV1.assign(static_cast<std::size_t>(nv), -1);
        for (int i = nw - 1; i >= 0; --i) {
            int v1 = s.Walls[i].V1;
            if (v1 >= 0 && v1 < nv) byV1[static_cast<std::size_t>(v1)] = i;
        }
        used.assign(static_cast<std::size_t>(nw), 0);
        rings.clear();
        for (int start = 0; start < nw; ++start) {
            std::vector<TPoint> ring;
            for (int w = start; w >= 0 && !used[static_cast<std::size_t>(w)];) {
                used[static_cast<std::size_t>(w)] = 1;
                const TWall& wl = s.Walls[w];
                const TVertex& v = s.Vertices[wl.V1];
                ring.push_back({FView.MapToScreenX(v.X), FView.MapToScreenY(v.Z)});
                w = wl.V2 >= 0 && wl.V2 < nv ? byV1[static_cast<std::size_t>(wl.V2)] : -1;
            }
            if (ring.size() >= 3) rings.push_back(std::move(ring));
        }
        if (rings.empty()) continue;
        FCanvas->SetBrushColor(*c);
        FCanvas->FillPolygons(rings);
    }
    FCanvas->SetBrushColor(clGray);
}

} // namespace dw

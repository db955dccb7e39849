#include "model/distribution.h"

#include "base/values.h"

#include <cmath>
#include <vector>

namespace dw {

void DistributeSectorValues(TLevel& l, const TMultiSelection& sectors, TDistributed what) {
    const int n = sectors.Count();
    if (n < 3) return;
    // Every index is checked before anything is written.
    std::vector<TSector*> row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(&l.Sectors[sectors.GetSector(i)]);
    const TSector &first = *row.front(), &last = *row.back();
    for (int k = 1; k < n - 1; ++k) {
        const double t = static_cast<double>(k) / (n - 1);
        TSector& s = *row[static_cast<std::size_t>(k)];
        if (what.Floors) s.FloorY = RoundTo2(first.FloorY + (last.FloorY - first.FloorY) * t);
        if (what.Ceilings) s.CeilingY = RoundTo2(first.CeilingY + (last.CeilingY - first.CeilingY) * t);
        if (what.Ambient) {
            // Between two bytes, so a byte again; nearbyint rounds halves to even.
            const double a = first.Ambient + (static_cast<double>(last.Ambient) - first.Ambient) * t;
            s.Ambient = static_cast<std::uint8_t>(std::nearbyint(a));
        }
    }
}

} // namespace dw

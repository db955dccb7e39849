// Distributing altitudes and light over the multiselected sectors: the map window checks the
// mode and the list and holds the step; the model sets the values.
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/distribution.h"

namespace dw {

void DistributeSectors(TMapWindow& w, TDistributed what) {
    const TMultiSelection& sectors = w.Doc().SCMultiSel();
    if (w.Doc().Mode() != TMapMode::Sector || sectors.Count() < 3) {
        w.Asking().Tell("You must be in Sectors mode and have multiselection of at least 3 sectors");
        return;
    }
    TMapEdit edit(w, "Distribute over " + Counted(sectors.Count(), "sector", "sectors"));
    for (int i = 1; i + 1 < sectors.Count(); ++i) edit.Sector(sectors.GetSector(i));
    DistributeSectorValues(w.Doc().EditedLevel(), sectors, what);
}

} // namespace dw

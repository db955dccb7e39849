// Stitching the textures of the multiselected walls: the map window checks the mode and the
// list and holds the step; the model writes the offsets.
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/stitching.h"

namespace dw {

void StitchWalls(TMapWindow& w, TStitchKind kind, TStitchTextures textures) {
    const TStitch pass{kind, textures};
    StitchWalls(w, std::span(&pass, 1));
}

void StitchWalls(TMapWindow& w, std::span<const TStitch> passes) {
    const TMultiSelection& walls = w.Doc().WLMultiSel();
    if (w.Doc().Mode() != TMapMode::Wall || walls.Count() < 2) {
        w.Asking().Tell("You must be in Wall mode and have at least 2 walls selected");
        return;
    }
    TMapEdit edit(w, "Stitch " + Counted(walls.Count(), "wall", "walls"));
    for (int i = 0; i < walls.Count(); ++i) edit.Sector(walls.GetSector(i));
    for (const TStitch& p : passes) StitchTextureOffsets(w.Doc().EditedLevel(), walls, p.Kind, p.Textures);
}

} // namespace dw

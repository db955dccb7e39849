#pragma once
// Stitching wall textures: the texture offsets of a row of walls set so that each texture runs
// on from one wall to the next, along the row or up and down with the floors.
#include "model/level.h"
#include "model/multi_selection.h"

namespace dw {

// Along the row from its first wall, back from its last wall, or up and down with the floors.
enum class TStitchKind { FromStart, ToEnd, Vertical };

// Which of a wall's textures a stitch writes; each runs on by itself.
struct TStitchTextures {
    bool Mid = false, Top = false, Bot = false;
    static constexpr TStitchTextures All() { return {true, true, true}; }
};

// One pass of a stitch.
struct TStitch {
    TStitchKind Kind = TStitchKind::FromStart;
    TStitchTextures Textures;
};

// The walls of the list, in its order, get offsets that continue the first wall's (the last
// wall's for ToEnd). Offsets are stored as computed, unrounded. A list of fewer than two walls
// changes nothing.
void StitchTextureOffsets(TLevel& l, const TMultiSelection& walls, TStitchKind kind, TStitchTextures textures);

} // namespace dw

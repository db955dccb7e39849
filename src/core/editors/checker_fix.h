#pragma once
// The repairs of the consistency checker, one per kind of fixable fault: the test of whether
// the fault is there and the repair itself, shared by a checking run and by the fix of a
// listed line later on.
#include "model/level.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dw {

enum class TConsistencyFix {
    None,
    Music,          // the header's music becomes "NULL"
    UpperName,      // the sector's name in upper case
    FloorTexture,   // "DEFAULT.PCX" for an empty name
    CeilingTexture, //
    DeleteSector,   // an empty sector, or one of fewer than 3 walls
    MidTexture,     //
    BotTexture,     //
    TopTexture,     //
    AdjoinFlags,    // the adjoin flags of an unadjoined wall cleared
    FirstAdjoin,    // the second adjoin becomes the first
    SecondAdjoin,   // a second adjoin equal to the first dropped
    AdjoinOrder,    // the adjoins swapped so the higher floor comes first
    ZeroWall,       // a wall of length 0 deleted
    OrphanVertex,   // a vertex no wall uses deleted
    VertexOrder,    // walls and vertices renumbered loop by loop
    StartFlags,     // the flags a multiplayer start needs
};

// What a repair touches beside the item its line names: the edit scope must cover it.
enum class TFixReach { Header, Sector, Sectors, Object };
TFixReach FixReach(TConsistencyFix fix);

// Faults of a wall alone (textures and adjoin fields).
bool HasWallFault(const TWall& w, TConsistencyFix fix);
void RepairWall(TWall& w, TConsistencyFix fix);
// Both adjoins set and the first's floor below the second's (their sectors must exist).
bool AdjoinsOutOfOrder(const TLevel& l, const TWall& w);

// Faults of a sector's own values (name and textures).
bool HasSectorFault(const TSector& s, TConsistencyFix fix);
void RepairSector(TSector& s, TConsistencyFix fix);
// The sector has no vertices or no walls, or fewer than 3 walls.
bool SectorTooSmall(const TSector& s);

// The second flag word a multiplayer start of this name needs; none for other names.
std::optional<std::uint32_t> StartFlagsFor(const std::string& name);

// The outcome of fixing a listed line on the level as it stands now: repaired, the fault is
// no longer there, or the repair could not be made (the user was told why).
enum class TFixResult { Fixed, NothingToFix, Failed };

struct TConsistencyLine;
class TPrompts;

// Repairs the fault of a listed line on the level as it stands now, when it is still there; a
// line whose item is gone is told as "&Go to" tells it. The caller's edit scope covers what
// FixReach(line.Fix) says.
TFixResult FixConsistencyLine(TLevel& level, const TConsistencyLine& line, TPrompts& prompts);

} // namespace dw

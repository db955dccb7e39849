/*
 * Tests for single faults in a level and repairs them in place. FixConsistencyLine is the entry
 * for a listed line: it settles the music first, looks the line's item up again in the level, then
 * branches on whether that is an object, a wall or a sector. Nearly every branch repeats the fault
 * test before it changes anything, because the level may have been edited since the line was
 * listed. The small Has and Repair functions work as pairs on one wall or sector, while repairs
 * that delete or renumber go through functions that take the whole level.
 */
#include "editors/checker_fix.h"

#include "base/prompts.h"
#include "base/text_case.h"
#include "editors/consistency.h"
#include "editors/vertex_order.h"
#include "model/deletion.h"
#include "model/geometry.h"

#include <algorithm>
#include <vector>

namespace dw {

namespace {

constexpr std::uint32_t kAdjoinedWallFlags = 0xF801; // bits 0, 11 to 15
const char* const kDefaultTexture = "DEFAULT.PCX";

bool HasLowercase(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return UpCase(c) != c; });
}

} // namespace

TFixReach FixReach(TConsistencyFix fix) {
    switch (fix) {
    case TConsistencyFix::Music: return TFixReach::Header;
    case TConsistencyFix::StartFlags: return TFixReach::Object;
    case TConsistencyFix::DeleteSector:
    case TConsistencyFix::ZeroWall:
    case TConsistencyFix::OrphanVertex:
    case TConsistencyFix::VertexOrder: return TFixReach::Sectors; // indices elsewhere follow
    // The wall repairs for textures and adjoins land here too: walls are stored in their sector,
    // so covering the sector covers them.
    default: return TFixReach::Sector;
    }
}

// Answers false for a fix it has no test for. AdjoinOrder needs the floors of other sectors and
// ZeroWall needs vertex positions, so FixConsistencyLine deals with both before it calls this.
bool HasWallFault(const TWall& w, TConsistencyFix fix) {
    switch (fix) {
    case TConsistencyFix::MidTexture: return w.Mid.Name.empty();
    case TConsistencyFix::BotTexture: return w.Bot.Name.empty();
    case TConsistencyFix::TopTexture: return w.Top.Name.empty();
    case TConsistencyFix::AdjoinFlags: return w.Adjoin == -1 && w.DAdjoin == -1 && (w.Flags & kAdjoinedWallFlags);
    case TConsistencyFix::FirstAdjoin: return w.Adjoin == -1 && w.DAdjoin != -1;
    // The mirrors must agree too: two adjoins to different walls of the same sector are not
    // duplicates.
    case TConsistencyFix::SecondAdjoin: return w.Adjoin != -1 && w.Adjoin == w.DAdjoin && w.Mirror == w.DMirror;
    default: return false;
    }
}

// Applies the repair without testing for the fault, so the caller must test first. On a sound wall
// FirstAdjoin would overwrite a good first adjoin, and a second AdjoinOrder would undo the first.
void RepairWall(TWall& w, TConsistencyFix fix) {
    switch (fix) {
    case TConsistencyFix::MidTexture: w.Mid.Name = kDefaultTexture; break;
    case TConsistencyFix::BotTexture: w.Bot.Name = kDefaultTexture; break;
    case TConsistencyFix::TopTexture: w.Top.Name = kDefaultTexture; break;
    case TConsistencyFix::AdjoinFlags: w.Flags &= ~kAdjoinedWallFlags; break;
    case TConsistencyFix::FirstAdjoin:
        // The second pair must be copied before it is cleared. With Adjoin -1, DAdjoin 7 and
        // DMirror 2, the wall ends with Adjoin 7, Mirror 2 and -1 in both second fields.
        w.Adjoin = w.DAdjoin;
        w.Mirror = w.DMirror;
        w.DAdjoin = -1;
        w.DMirror = -1;
        break;
    case TConsistencyFix::SecondAdjoin:
        w.DAdjoin = -1;
        w.DMirror = -1;
        break;
    case TConsistencyFix::AdjoinOrder:
        std::swap(w.Adjoin, w.DAdjoin);
        // Each mirror belongs to its adjoin, so the two pairs move together.
        std::swap(w.Mirror, w.DMirror);
        break;
    default: break;
    }
}

bool AdjoinsOutOfOrder(const TLevel& l, const TWall& w) {
    if (!l.IsSectorIndexValid(w.Adjoin) || !l.IsSectorIndexValid(w.DAdjoin)) return false;
    // Equal floors count as ordered, so one swap always settles it: floors 0 and 8 are out of
    // order, 8 and 0 are not.
    return l.Sectors[w.Adjoin].FloorY < l.Sectors[w.DAdjoin].FloorY;
}

bool HasSectorFault(const TSector& s, TConsistencyFix fix) {
    switch (fix) {
    case TConsistencyFix::UpperName: return HasLowercase(s.Name);
    case TConsistencyFix::FloorTexture: return s.FloorTx.Name.empty();
    case TConsistencyFix::CeilingTexture: return s.CeilingTx.Name.empty();
    // Tested here, but RepairSector has no case for it, since removing a sector takes the whole
    // level.
    case TConsistencyFix::DeleteSector: return SectorTooSmall(s);
    default: return false;
    }
}

void RepairSector(TSector& s, TConsistencyFix fix) {
    switch (fix) {
    case TConsistencyFix::UpperName: s.Name = UpperCase(s.Name); break;
    case TConsistencyFix::FloorTexture: s.FloorTx.Name = kDefaultTexture; break;
    case TConsistencyFix::CeilingTexture: s.CeilingTx.Name = kDefaultTexture; break;
    default: break;
    }
}

bool SectorTooSmall(const TSector& s) { return s.Vertices.Empty() || s.Walls.Empty() || s.Walls.Count() < 3; }

// The whole name must match, in any case; the result replaces the flag word rather than being
// merged into it.
std::optional<std::uint32_t> StartFlagsFor(const std::string& name) {
    const std::string n = UpperCase(name);
    if (n == "STARTPOS") return 0xF0000000u;
    if (n == "FLAGSTAR") return 0xF0800000u;
    if (n == "BALLSTAR") return 0xF2000000u;
    return std::nullopt;
}

namespace {

// The highest vertex of the sector no wall end names, or -1.
int LastOrphanVertex(const TSector& s) {
    std::vector<int> uses(static_cast<std::size_t>(s.Vertices.Count()), 0);
    // Wall ends outside the vertex list are skipped, as they would index past the end of uses.
    for (const TWall& w : s.Walls)
        for (int v : {w.V1, w.V2})
            if (s.IsVertexIndexValid(v)) ++uses[static_cast<std::size_t>(v)];
    // With five vertices and walls naming 0, 1 and 3 this answers 4; vertex 2 is found by a later
    // call, once 4 is gone.
    for (int v = s.Vertices.Count() - 1; v >= 0; --v)
        if (uses[static_cast<std::size_t>(v)] == 0) return v;
    return -1;
}

} // namespace

TFixResult FixConsistencyLine(TLevel& l, const TConsistencyLine& line, TPrompts& prompts) {
    using F = TConsistencyFix;
    const F fix = line.Fix;
    if (fix == F::None) return TFixResult::NothingToFix;
    // Music belongs to the header, so it is handled before the line is required to have an item to
    // look up.
    if (fix == F::Music) {
        // Empty music passes as well as blanks and control characters. The cast keeps bytes from
        // 0x80 up from turning negative, where char is signed, and so counting as blank.
        if (!std::all_of(l.Music.begin(), l.Music.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
            return TFixResult::NothingToFix;
        l.Music = "NULL";
        return TFixResult::Fixed;
    }
    if (!line.Error) return TFixResult::NothingToFix;
    const std::optional<TConsistencyTarget> t = FindConsistencyTarget(l, *line.Error, prompts);
    if (!t) return TFixResult::Failed;

    if (t->Kind == TConsistencyErrorKind::Object) {
        TOB& o = l.Objects[t->Object];
        // The object's present name decides, not the listed one: an object renamed since then to
        // something else has nothing to fix.
        const std::optional<std::uint32_t> flags = StartFlagsFor(o.Name);
        if (!flags || o.Flags2 == *flags) return TFixResult::NothingToFix;
        o.Flags2 = *flags;
        return TFixResult::Fixed;
    }
    TSector& s = l.Sectors[t->Sector];
    if (t->Kind == TConsistencyErrorKind::Wall) {
        TWall& w = s.Walls[t->Wall];
        if (fix == F::AdjoinOrder) {
            if (!AdjoinsOutOfOrder(l, w)) return TFixResult::NothingToFix;
            RepairWall(w, fix);
            return TFixResult::Fixed;
        }
        if (fix == F::ZeroWall) {
            // The index checks come first, so WallLength is asked only about a wall whose two ends
            // exist.
            if (!s.IsVertexIndexValid(w.V1) || !s.IsVertexIndexValid(w.V2) || WallLength(l, t->Sector, t->Wall) != 0)
                return TFixResult::NothingToFix;
            // s and w refer into the lists being changed, so nothing reads them after this call.
            DeleteWallAndVertices(l, t->Sector, t->Wall);
            return TFixResult::Fixed;
        }
        if (!HasWallFault(w, fix)) return TFixResult::NothingToFix;
        RepairWall(w, fix);
        return TFixResult::Fixed;
    }
    switch (fix) {
    case F::DeleteSector:
        if (!SectorTooSmall(s)) return TFixResult::NothingToFix;
        DeleteSector(l, t->Sector);
        return TFixResult::Fixed;
    case F::OrphanVertex: {
        // One call removes one vertex, even when the sector has more orphans.
        const int v = LastOrphanVertex(s);
        if (v < 0) return TFixResult::NothingToFix;
        DeleteVertex(l, t->Sector, v);
        return TFixResult::Fixed;
    }
    case F::VertexOrder:
        // There is no separate fault test here: the result of FixVertexOrder alone decides, so
        // this case never answers NothingToFix.
        if (FixVertexOrder(l, t->Sector)) return TFixResult::Fixed;
        prompts.MessageBox("Bad vertex order - can't fix", "Error", MsgButtons::OK, MsgIcon::Error);
        return TFixResult::Failed;
    default:
        // A fix meant for a wall or an object also ends here if its target is a sector;
        // HasSectorFault answers false for it and nothing changes.
        if (!HasSectorFault(s, fix)) return TFixResult::NothingToFix;
        RepairSector(s, fix);
        return TFixResult::Fixed;
    }
}

} // namespace dw

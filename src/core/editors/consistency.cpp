/*
 * Walks a level's header, its sectors with their walls, and its objects, turning faults into lines
 * and, where allowed, repairing them in place. RunChecks drives the walk; the Fault methods list a
 * fault and answer whether to repair it now, and the caller then calls Touch before changing
 * anything. Sectors, walls and vertices are visited from the last index down, and FDeferred, set
 * only while the sectors are walked, collects deletions until Finish. Lines name items by ID
 * because indices can move; GoTo turns an ID back into an index through FindConsistencyTarget.
 */
#include "editors/consistency.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/format.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "base/text_case.h"
#include "editors/vertex_order.h"
#include "model/adjoins.h"
#include "model/deferred_deletions.h"
#include "model/deletion.h"
#include "model/geometry.h"
#include "model/scan.h"

#include <algorithm>
#include <cstring>

namespace dw {

namespace {

constexpr std::uint32_t kAllDifficulties = 0xB0000000;
// CheckObjects tells the kinds of start object apart by comparing the answer of StartFlagsFor with
// this value and the next; whatever matches neither is counted as a ball star.
constexpr std::uint32_t kStartPosFlags = 0xF0000000;
constexpr std::uint32_t kFlagStarFlags = 0xF0800000;
constexpr std::uint32_t kBallStarFlags = 0xF2000000;

// A (sector, wall) reference: sector -1 whatever the wall, or a wall of an existing sector.
bool IsPairValid(const TLevel& l, int sector, int wall) {
    if (sector == -1) return true;
    if (!l.IsSectorIndexValid(sector)) return false;
    return l.Sectors[sector].IsWallIndexValid(wall);
}

// An empty string counts as blank, since all_of holds on an empty range. The cast keeps bytes
// above 127 from comparing as negative numbers, and so as blank, where char is signed.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The LVT file name without directory and extension.
std::string LevelNameOf(const std::string& levelFile) { return ChangeFileExt(ExtractFileName(levelFile), ""); }

// Asks memory for what checking sector i - k reads, k steps ahead of the downward walk: the
// sector, its lists, its walls (ends, links, the three texture names) and vertices, then along
// its adjoins to the facing walls and their corners. Every sector, wall and vertex is an
// allocation of its own, so the check waits on memory; overlapping the waits makes it fast.
// Only a hint: every index is checked, and a repair that changes the level is harmless.
class TCheckPrefetch {
public:
    explicit TCheckPrefetch(const TLevel& l) : L(l) {}

    // Each stage follows pointers that an earlier stage asked for, so the distances must shrink
    // from stage to stage. At i = 100 the sector record of 84 is requested, the arrays of 88, the
    // walls and vertices of 91, and the neighbours of 94, 96, 98 and 99.
    void Ahead(int i) {
        using namespace scan_detail;
        if (const TSector* s = At(i - 16)) {
            Prefetch(s);
            Prefetch(&s->FloorTx);
            Prefetch(&s->Flags);
        }
        if (const TSector* s = At(i - 12)) {
            PrefetchArray(s->Vertices);
            PrefetchArray(s->Walls);
        }
        if (const TSector* s = At(i - 9)) {
            PrefetchItems(*s, ScanVertices);
            const auto* w = s->Walls.Data();
            for (int k = 0, n = s->Walls.Count(); k < n; ++k) {
                Prefetch(&w[k]->V1);
                Prefetch(&w[k]->Top);
                Prefetch(&w[k]->Bot);
            }
        }
        if (const TSector* s = At(i - 6)) ForAdjoined(L, *s, [](const TSector& ps, int) { Prefetch(&ps); });
        if (const TSector* s = At(i - 4))
            ForAdjoined(L, *s, [](const TSector& ps, int q) {
                // The wall index q comes from the level and may be out of range, and with no
                // vertices the last-element address below would lie before the array.
                if (!ps.IsWallIndexValid(q) || ps.Vertices.Empty()) return;
                Prefetch(ps.Walls.Data() + q);
                Prefetch(ps.Vertices.Data());
                Prefetch(ps.Vertices.Data() + (ps.Vertices.Count() - 1));
            });
        if (const TSector* s = At(i - 2))
            ForAdjoined(L, *s, [](const TSector& ps, int q) {
                if (ps.IsWallIndexValid(q)) Prefetch(&ps.Walls.Data()[q]->V1);
            });
        if (const TSector* s = At(i - 1)) ForAdjoined(L, *s, PrefetchWallCorners);
    }

private:
    // Near the end of the walk i - 16 and the like fall below 0; null makes those stages do
    // nothing.
    const TSector* At(int i) const { return L.IsSectorIndexValid(i) ? L.Sectors.Data()[i] : nullptr; }

    const TLevel& L;
};

} // namespace

// Must run before the repair, while BeforeRepair can still copy the old state. A repair that
// reaches the sectors also marks the indices as moved for Renumbered().
void TConsistency::Touch(TConsistencyFix fix, int index) {
    const TFixReach reach = FixReach(fix);
    if (reach == TFixReach::Sectors) FRenumbered = true;
    if (BeforeRepair) BeforeRepair(reach, index);
}

bool TConsistency::AskFix(const char* msg) {
    // Tested before FixErrors, whose default of 0 would ask: a list-only run on a worker thread
    // must not open a question.
    if (Options.ListOnly) return false;
    switch (Options.FixErrors) {
    case 0:
        return FPrompts.MessageBox(std::string(msg) + " Fix?", "Fix confirmation", MsgButtons::YesNo,
                                   MsgIcon::Question) == MsgResult::Yes;
    case 2: return true;
    default: return false;
    }
}

// A fixed line is stored without its fix, so it no longer offers a repair already made. FFixed
// rises here, when the line is listed, which is before an item's repair is carried out.
void TConsistency::AddLevelLine(const char* msg, bool fixed, TConsistencyFix fix) {
    if (fixed) ++FFixed;
    std::string text = msg;
    if (fixed) text += "(Fixed)";
    FLines.push_back({std::move(text), std::nullopt, fixed ? TConsistencyFix::None : fix});
}

void TConsistency::AddItemLine(const char* msg, bool fixed, TConsistencyErrorKind kind, std::uint32_t id,
                               std::uint32_t sectorId, TConsistencyFix fix) {
    if (fixed) ++FFixed;
    TConsistencyError e;
    e.ErrorKind = kind;
    e.ItemId = id;
    e.SectorId = sectorId;
    // "%s ID: %x", put together by hand: a long list forms thousands of these.
    std::string text;
    // Room for "(Fixed)" (7), " ID: " (5) and the eight hex digits of a 32-bit ID, 20 characters
    // in all, so the appends need no second allocation.
    text.reserve(std::strlen(msg) + 24);
    text += msg;
    if (fixed) text += "(Fixed)";
    text += " ID: ";
    text += FmtHex(id);
    FLines.push_back({std::move(text), e, fixed ? TConsistencyFix::None : fix});
}

// True obliges the caller to do the repair, because the line already says "(Fixed)" and has been
// counted. Without a fix no question is asked and the answer is false.
bool TConsistency::SectorFault(const char* msg, std::uint32_t id, TConsistencyFix fix) {
    const bool now = fix != TConsistencyFix::None && AskFix(msg);
    AddItemLine(msg, now, TConsistencyErrorKind::Sector, id, 0, fix);
    return now;
}

// Takes the sector's ID as well, because FindConsistencyTarget looks for a wall only inside the
// sector it finds first.
bool TConsistency::WallFault(const char* msg, std::uint32_t id, std::uint32_t sectorId, TConsistencyFix fix) {
    const bool now = fix != TConsistencyFix::None && AskFix(msg);
    AddItemLine(msg, now, TConsistencyErrorKind::Wall, id, sectorId, fix);
    return now;
}

bool TConsistency::ObjectFault(const char* msg, std::uint32_t id, TConsistencyFix fix) {
    const bool now = fix != TConsistencyFix::None && AskFix(msg);
    AddItemLine(msg, now, TConsistencyErrorKind::Object, id, 0, fix);
    return now;
}

void TConsistency::RunChecks(const std::string& levelFile) {
    FLines.clear();
    FFixed = 0;
    FRenumbered = false;
    CheckLevelHeader(levelFile);
    // From the last index down: deleting a sector renumbers only those already checked. Sectors
    // deleted on the way leave the level at the end, in one pass (deferred_deletions.h).
    TDeferredDeletions deferred(FLevel);
    // With null the delete helpers change the level at once; otherwise they hand their deletions
    // to deferred.
    FDeferred = Options.RenumberEachRepair ? nullptr : &deferred;
    TCheckPrefetch ahead(FLevel);
    try {
        for (int sc = FLevel.Sectors.Count() - 1; sc >= 0; --sc) {
            ahead.Ahead(sc);
            CheckSector(sc);
        }
    } catch (...) {
        // The collected deletions are carried out even when a check throws, as their lines already
        // say "(Fixed)". The pointer is cleared because deferred dies with this call while the
        // checker lives on.
        FDeferred = nullptr;
        deferred.Finish();
        throw;
    }
    FDeferred = nullptr;
    deferred.Finish();
    // Comes after Finish, so the objects are checked against the level with its deletions carried
    // out.
    CheckObjects();
}

void TConsistency::DeleteSectorNow(int sc) {
    // When deferred, the sector keeps its index until Finish; otherwise the list shrinks here.
    // Callers must treat the sector as gone in both cases and stop using references into it.
    if (FDeferred)
        FDeferred->Delete(sc);
    else
        DeleteSector(FLevel, sc);
}

// A deferred deletion leaves the count alone, so it has to be asked for; an immediate one shows as
// a changed count, say 39 where before was 40. The caller must therefore read before ahead of the
// repair.
bool TConsistency::SectorGone(int sc, int before) const {
    return FDeferred ? FDeferred->Deleted(sc) : FLevel.Sectors.Count() != before;
}

void TConsistency::CheckLevelHeader(const std::string& levelFile) {
    // LONGLEVEL.LVT gives LONGLEVEL, nine characters, and is listed; eight pass. An empty path
    // gives an empty name and passes too.
    if (LevelNameOf(levelFile).size() > 8) AddLevelLine("Level name is more than 8 characters long", false);
    if (IsBlank(FLevel.Music)) {
        bool fix = AskFix("No MUSIC in the level header");
        if (fix) {
            Touch(TConsistencyFix::Music, -1);
            // Not blank, so the next run does not list the header again.
            FLevel.Music = "NULL";
        }
        AddLevelLine("No MUSIC in the level header", fix, TConsistencyFix::Music);
    }
}

void TConsistency::CheckSector(int sc) {
    using F = TConsistencyFix;
    TLevel& l = FLevel;
    // This reference dies when the sector is deleted at once, which is why both deletions below
    // return straight away.
    TSector& s = l.Sectors[sc];
    const std::uint32_t id = s.ID;
    auto fixable = [&](F fix, const char* msg) {
        // The order matters: the fault is tested first, so nothing is asked or listed for a sound
        // sector, and the repair follows only on a yes.
        if (!HasSectorFault(s, fix) || !SectorFault(msg, id, fix)) return;
        Touch(fix, sc);
        RepairSector(s, fix);
    };

    fixable(F::UpperName, "Sector name in lowercase");
    if (s.FloorY > s.CeilingY) SectorFault("Floor is higher than ceiling", id);
    // -1 stands for no VADJOIN; with ten sectors, -1 to 9 pass.
    if (s.VAdjoin < -1 || s.VAdjoin >= l.Sectors.Count()) SectorFault("VADJOIN out of range", id);
    if (s.Friction < 0 || s.Friction > 1) SectorFault("Friction invalid", id);
    if (s.Elasticity < 0 || s.Elasticity > 4) SectorFault("Elasticity invalid", id);
    if (!IsPairValid(l, s.FloorSlope.Sector, s.FloorSlope.Wall)) SectorFault("Invalid floor slope", id);
    if (!IsPairValid(l, s.CeilingSlope.Sector, s.CeilingSlope.Wall)) SectorFault("Invalid ceiling slope", id);
    fixable(F::FloorTexture, "Empty floor texture");
    fixable(F::CeilingTexture, "Empty ceiling texture");
    // If the deletion is declined the checks go on, so a sector without walls is listed and
    // offered for deletion a second time by the wall count below.
    if ((s.Vertices.Empty() || s.Walls.Empty()) && SectorFault("Empty sector", id, F::DeleteSector)) {
        Touch(F::DeleteSector, sc);
        DeleteSectorNow(sc);
        return;
    }
    if (s.Walls.Count() < 3 && SectorFault("Less than 3 walls in sector", id, F::DeleteSector)) {
        Touch(F::DeleteSector, sc);
        DeleteSectorNow(sc);
        return;
    }
    if (s.Walls.Count() != s.Vertices.Count()) SectorFault("Warning: Number of Walls<>Number of vertices", id);

    // Walls from the last index down: deleting one renumbers only those already checked.
    for (int wl = s.Walls.Count() - 1; wl >= 0; --wl)
        if (!CheckWall(sc, wl)) return;
    // Runs after the walls, because the zero-length repair can remove walls and vertices and the
    // order must be judged on what is left.
    CheckWallOrder(sc);
}

// The checks go from the wall's own indices to those that follow them: the length needs valid
// vertices, and the adjoin checks need valid sector and wall pairs, so an invalid index ends the
// checks of this wall early. True only says that the sector still exists, not that the wall is
// sound.
bool TConsistency::CheckWall(int sc, int wl) {
    using F = TConsistencyFix;
    TLevel& l = FLevel;
    TSector& s = l.Sectors[sc];
    TWall& w = s.Walls[wl];
    const std::uint32_t id = w.ID;
    const std::uint32_t sid = s.ID;
    auto fixable = [&](F fix, const char* msg) {
        if (!HasWallFault(w, fix) || !WallFault(msg, id, sid, fix)) return;
        Touch(fix, sc);
        RepairWall(w, fix);
    };

    fixable(F::MidTexture, "Empty MID texture");
    fixable(F::BotTexture, "Empty BOT texture");
    fixable(F::TopTexture, "Empty TOP texture");
    fixable(F::AdjoinFlags, "Unadjoined wall has adjoined flags set");
    fixable(F::FirstAdjoin, "Second adjoin exists while first doesn't");
    fixable(F::SecondAdjoin, "Second adjoin is the same as first");

    const bool v1ok = s.IsVertexIndexValid(w.V1);
    const bool v2ok = s.IsVertexIndexValid(w.V2);
    if (!v1ok) WallFault("Invalid Wall vertex", id, sid);
    if (!v2ok) WallFault("Invalid Wall vertex", id, sid);
    if (!v1ok || !v2ok) return true;

    if (!IsPairValid(l, w.Adjoin, w.Mirror)) {
        WallFault("Invalid adjoin", id, sid);
        return true;
    }
    if (!IsPairValid(l, w.DAdjoin, w.DMirror)) {
        WallFault("Invalid Dadjoin", id, sid);
        return true;
    }
    bool reverseOk;
    try {
        reverseOk = IsWallAdjoinValid(l, sc, wl);
    } catch (const EListError&) {
        reverseOk = false; // the facing wall's own vertices are broken
    }
    if (!reverseOk) WallFault("Invalid reverse adjoin", id, sid);
    if (AdjoinsOutOfOrder(l, w) && WallFault("Adjoin and DAdjoin are in incorrect order", id, sid, F::AdjoinOrder)) {
        Touch(F::AdjoinOrder, sc);
        RepairWall(w, F::AdjoinOrder);
    }
    // Such a wall also has length 0, so it gets a second line below, and that one carries the
    // repair. The length test further catches walls between two different vertices at the same
    // spot.
    if (w.V1 == w.V2) WallFault("Wall starts and ends at the same vertex!", id, sid);
    if (WallLength(l, sc, wl) == 0 && WallFault("Zero length wall", id, sid, F::ZeroWall)) {
        const int before = l.Sectors.Count();
        Touch(F::ZeroWall, sc);
        // The wall reference w must not be used after this, and s only if the sector is still
        // there.
        DeleteWallAndVertices(l, sc, wl, FDeferred);
        if (SectorGone(sc, before)) return false; // that was the sector's last wall
    }
    return true;
}

// Works in three steps: test whether the walls already run in order, count how many wall ends meet
// at each vertex to see whether a reordering is possible, then repair or list. In order means that
// wall j starts at vertex j and ends at j + 1, or at the first vertex of its loop to close it.
void TConsistency::CheckWallOrder(int sc) {
    TLevel& l = FLevel;
    TSector& s = l.Sectors[sc];
    const std::uint32_t id = s.ID;
    const int nw = s.Walls.Count();

    bool bad = false;
    int loopStart = 0, loopLength = 0;
    for (int j = 0; j < nw; ++j) {
        const TWall& w = s.Walls[j];
        if (w.V1 != j) {
            bad = true;
            break;
        }
        if (w.V2 == j + 1) {
            // Walls 0-1, 1-2, 2-3, 3-0 close a loop of four at j = 3 and move loopStart to 4; 4-5,
            // 5-6, 6-4 then close a loop of three.
            ++loopLength;
        } else if (w.V2 == loopStart) {
            // Walls 0-1 and 1-0 close at length 2 and are listed, but this alone does not make the
            // order bad.
            if (++loopLength < 3) SectorFault("Cycle of less than 3 vertices in sector", id);
            loopStart = j + 1;
            loopLength = 0;
        } else {
            bad = true;
            break;
        }
    }

    // Counted on the walls as they stand now, apart from the vertices' Mark, which the
    // zero-length repair uses for its own count.
    bool repairable = true;
    // Resets the counts left by the previous sector; the vector is a member so that its storage is
    // reused.
    FUse.assign(static_cast<std::size_t>(s.Vertices.Count()), 0);
    for (const TWall& w : s.Walls) {
        for (int v : {w.V1, w.V2}) {
            if (s.IsVertexIndexValid(v))
                ++FUse[static_cast<std::size_t>(v)];
            else
                repairable = false; // already listed as "Invalid Wall vertex"
        }
    }
    bool notClosed = false;
    // Downward, because deleting vertex v renumbers only higher vertices, already looked at; the
    // counts still to be read keep matching their indices.
    for (int v = static_cast<int>(FUse.size()) - 1; v >= 0; --v) {
        const int uses = FUse[static_cast<std::size_t>(v)];
        if (uses == 0) {
            if (SectorFault("Orphan vertex", id, TConsistencyFix::OrphanVertex)) {
                const int before = l.Sectors.Count();
                Touch(TConsistencyFix::OrphanVertex, sc);
                DeleteVertex(l, sc, v, FDeferred);
                if (SectorGone(sc, before)) return; // the sector had no vertex left
            } else {
                // An orphan left in place rules out the reordering, so in a list-only run a sector
                // with an orphan and a bad order is listed as one that can't be fixed.
                repairable = false;
            }
        } else if (uses == 1) {
            // Walls 0-1, 1-2, 2-3 pass the order test above, since each ends at the next vertex,
            // but vertices 0 and 3 have one end each, and that reveals the open outline.
            notClosed = true;
            repairable = false;
        } else if (uses > 2) {
            // Two loops touching at one corner give 4 ends there: no line for the count, but no
            // reordering either, since that is tried only when every vertex has exactly two.
            if (uses % 2 == 1) SectorFault("Uneven number of walls meet at one vertex", id);
            repairable = false;
        }
    }

    if (bad && !repairable) {
        SectorFault("Bad vertex order - can't fix", id);
    } else if (bad) {
        // This repair is ruled by ListOnly and ConfirmVertexOrderFix; FixErrors is not consulted.
        const bool yes =
            !Options.ListOnly && (!Options.ConfirmVertexOrderFix ||
                                  FPrompts.MessageBox(Format("Bad Vertex Order SC %x. Fix?", id), "Confirm",
                                                      MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes);
        if (yes) Touch(TConsistencyFix::VertexOrder, sc);
        if (!yes)
            AddItemLine("Bad Vertex Order", false, TConsistencyErrorKind::Sector, id, 0, TConsistencyFix::VertexOrder);
        else if (!FixVertexOrder(l, sc, FDeferred))
            SectorFault("Bad vertex order - can't fix", id); // two walls start at one vertex
        else {
            // Counted by hand, because the line brings its own "(fixed)" and is passed as not
            // fixed; passing true would append a second mark and count it twice.
            ++FFixed;
            AddItemLine("Bad Vertex Order(fixed)", false, TConsistencyErrorKind::Sector, id, 0);
        }
    }
    // Listed once per sector, however many vertices have a single wall end.
    if (notClosed) SectorFault("Sector not closed", id);
}

void TConsistency::CheckObjects() {
    int startPos = 0, flagStar = 0, ballStar = 0;
    std::uint32_t playerFlags = 0;
    for (int ob = FLevel.Objects.Count() - 1; ob >= 0; --ob) {
        TOB& o = FLevel.Objects[ob];
        if (o.Name.empty()) ObjectFault("Empty object name", o.ID);
        if (o.Sector == -1) ObjectFault("Object not in sector", o.ID);
        if (const std::optional<std::uint32_t> flags = StartFlagsFor(o.Name)) {
            // Counted by name alone, so a start with wrong flags still counts towards the totals
            // checked at the end.
            ++(*flags == kStartPosFlags ? startPos : *flags == kFlagStarFlags ? flagStar : ballStar);
            if (o.Flags2 != *flags &&
                ObjectFault("Incorrect flags on player start", o.ID, TConsistencyFix::StartFlags)) {
                Touch(TConsistencyFix::StartFlags, ob);
                o.Flags2 = *flags;
            }
        } else if (SameText(o.Name, "PLAYER")) {
            playerFlags |= o.Flags2;
        }
    }
    // The flags of all PLAYER objects are pooled, so several may share the coverage: 0x80000000 on
    // one and 0x30000000 on another pass together. With no PLAYER at all the pool is 0 and the
    // line is listed.
    if ((playerFlags & kAllDifficulties) != kAllDifficulties)
        AddLevelLine("PLAYER object doesn't exist on all difficulties!", false);
    if (startPos < 7) AddLevelLine("Less than 7 STARTPOS objects", false);
    if (flagStar < 8) AddLevelLine("Less than 8 FLAGSTAR objects", false);
    if (ballStar < 8) AddLevelLine("Less than 8 BALLSTAR objects", false);
}

// Lines about the whole level carry no Error, so they lead nowhere, as does an index outside the
// list.
bool TConsistency::CanGoTo(int line) const {
    return line >= 0 && line < static_cast<int>(FLines.size()) && FLines[static_cast<std::size_t>(line)].Error;
}

void TConsistency::GoTo(int line, const std::function<void(const TConsistencyTarget&)>& goTo) const {
    if (!CanGoTo(line)) return;
    // Looked up by ID at this moment, since the level may have changed after the line was listed.
    // If the item is gone, the user has been told by the time this returns.
    const std::optional<TConsistencyTarget> t =
        FindConsistencyTarget(FLevel, *FLines[static_cast<std::size_t>(line)].Error, FPrompts);
    if (t && goTo) goTo(*t);
}

std::optional<TConsistencyTarget> FindConsistencyTarget(const TLevel& level, const TConsistencyError& e,
                                                        TPrompts& prompts) {
    TConsistencyTarget t;
    t.Kind = e.ErrorKind;
    auto missing = [&prompts](const char* msg) -> std::optional<TConsistencyTarget> {
        prompts.MessageBox(msg, "Error", MsgButtons::OK, MsgIcon::Error);
        return std::nullopt;
    };
    switch (e.ErrorKind) {
    case TConsistencyErrorKind::Sector:
        t.Sector = level.SectorIndexFromID(e.ItemId);
        if (t.Sector < 0) return missing("No sector with this ID");
        break;
    case TConsistencyErrorKind::Wall:
        t.Sector = level.SectorIndexFromID(e.SectorId);
        if (t.Sector < 0) return missing("No sector with this ID");
        // A wall is searched for only in its own sector, so that sector has to be found first.
        // Indices that do not apply to the kind stay -1.
        t.Wall = level.Sectors[t.Sector].WallIndexFromID(e.ItemId);
        if (t.Wall < 0) return missing("No wall with this ID");
        break;
    case TConsistencyErrorKind::Object:
        t.Object = level.ObjectIndexFromID(e.ItemId);
        if (t.Object < 0) return missing("No Object with this ID");
        break;
    default: return std::nullopt;
    }
    return t;
}

} // namespace dw

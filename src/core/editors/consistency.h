#pragma once
// The consistency checker's logic: it walks the level, lists everything that would make the
// game reject or mis-play it, and repairs what it may. A window shows the lines and jumps to
// the item a line names; this class holds the lines, asks through the prompts port and changes
// the level in place.
#include "editors/checker_fix.h"
#include "model/level.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dw {

enum class TConsistencyErrorKind : std::int32_t { None = 0, Sector = 1, Wall = 2, Object = 3 };

// The item a listed line is about, by ID: the checks may renumber items after listing them.
class TConsistencyError {
public:
    TConsistencyErrorKind ErrorKind = TConsistencyErrorKind::None;
    std::uint32_t ItemId = 0;
    std::uint32_t SectorId = 0; // walls only: the wall's sector
};

struct TConsistencyLine {
    std::string Text;
    std::optional<TConsistencyError> Error;      // none on lines about the whole level
    TConsistencyFix Fix = TConsistencyFix::None; // the repair the line still offers
};

// What the caller takes from the settings.
struct TConsistencyOptions {
    std::int32_t FixErrors = 0;        // "cc_FixErrors": 0 ask, 1 never, 2 always, others never
    bool ConfirmVertexOrderFix = true; // "Vertex order fix": ask before reordering a sector
    // List only: no question and no repair, whatever the two above say (a run on a copy).
    bool ListOnly = false;
    // Repairs that delete renumber the whole level each at once, as the single repairs do, instead
    // of once at the end of the sectors: slower on many, the same lines and level.
    bool RenumberEachRepair = false;
};

// Where a line leads, looked up when it is followed.
struct TConsistencyTarget {
    TConsistencyErrorKind Kind = TConsistencyErrorKind::None;
    int Sector = -1;
    int Wall = -1;
    int Object = -1;
};

class TDeferredDeletions;
class TPrompts;

// The item of a listed fault as the level stands now; a missing one is told to the user
// ("No sector with this ID", ...) and gives none.
std::optional<TConsistencyTarget> FindConsistencyTarget(const TLevel& level, const TConsistencyError& e,
                                                        TPrompts& prompts);

class TConsistency {
public:
    // Questions ("Fix?") and the missing items of GoTo go through prompts.
    TConsistency(TPrompts& prompts, TLevel& level) : FPrompts(prompts), FLevel(level) {}

    TConsistencyOptions Options;
    // Told before each repair what it will change (the sector or object index; -1 for the
    // header), so an edit scope copies only that.
    std::function<void(TFixReach reach, int index)> BeforeRepair;

    // Empties the list and runs every check. levelFile is the level's LVT path (its name is
    // checked); empty for a level never saved.
    void RunChecks(const std::string& levelFile);

    const std::vector<TConsistencyLine>& Lines() const { return FLines; }
    int FixedCount() const { return FFixed; }
    // True when the last run changed the level: the map window must count it as modified.
    bool Repaired() const { return FFixed > 0; }
    // True when a repair deleted or reordered sectors, walls or vertices: indices into them moved.
    bool Renumbered() const { return FRenumbered; }

    // Whether a line names an item ("&Go to" is enabled).
    bool CanGoTo(int line) const;
    // The item of a line as the level stands now; a missing one is told to the user
    // ("No sector with this ID", ...) and gives no target. goTo is called with a found one.
    void GoTo(int line, const std::function<void(const TConsistencyTarget&)>& goTo) const;

private:
    bool AskFix(const char* msg);
    void Touch(TConsistencyFix fix, int index);
    // Lists a fault of the level; fixed: the line carries "(Fixed)"; fix: the repair a line
    // not fixed offers.
    void AddLevelLine(const char* msg, bool fixed, TConsistencyFix fix = TConsistencyFix::None);
    void AddItemLine(const char* msg, bool fixed, TConsistencyErrorKind kind, std::uint32_t id, std::uint32_t sectorId,
                     TConsistencyFix fix = TConsistencyFix::None);
    // A fault of a sector (wall, object): listed, true when it is to be repaired now.
    bool SectorFault(const char* msg, std::uint32_t id, TConsistencyFix fix = TConsistencyFix::None);
    bool WallFault(const char* msg, std::uint32_t id, std::uint32_t sectorId,
                   TConsistencyFix fix = TConsistencyFix::None);
    bool ObjectFault(const char* msg, std::uint32_t id, TConsistencyFix fix = TConsistencyFix::None);

    void CheckLevelHeader(const std::string& levelFile);
    void CheckSector(int sc);
    // False when a repair deleted the sector.
    bool CheckWall(int sc, int wl);
    // A repair deleting sector sc (now, or at the end of the sectors).
    void DeleteSectorNow(int sc);
    // Whether a repair deleted sector sc; before: the sector count it started with.
    bool SectorGone(int sc, int before) const;
    void CheckWallOrder(int sc);
    void CheckObjects();

    TPrompts& FPrompts;
    TLevel& FLevel;
    std::vector<TConsistencyLine> FLines;
    int FFixed = 0;
    bool FRenumbered = false;
    std::vector<int> FUse;                   // wall ends per vertex of the sector being checked
    TDeferredDeletions* FDeferred = nullptr; // while the sectors are checked
};

} // namespace dw

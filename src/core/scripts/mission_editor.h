#pragma once
// The mission editor's logic: which of the level's mission files exist, making them from
// templates when a mode is ticked, deleting them when it is cleared, and the file each edit
// button opens.
#include "scripts/mission.h"

#include <array>
#include <string>

namespace dw {

struct TAppContext;

enum class TMissionButton { Rcs, Rca, Rcm, Itm, Chk };

class TMissionEditor {
public:
    explicit TMissionEditor(const TAppContext& ctx) : FCtx(ctx) {}

    // Reads the project directory (ending in '/') afresh: the first RCS, RCA and RCM there
    // tick their boxes and enable their buttons.
    void Show(const std::string& projectDir, const std::string& levelName);

    bool Ticked(TMissionMode mode) const { return FTicked[Index(mode)]; }
    bool Enabled(TMissionButton button) const { return FEnabled[static_cast<std::size_t>(button)]; }
    // The file found or made for the mode, without directory; empty for none.
    const std::string& FileOf(TMissionMode mode) const { return FFiles[Index(mode)]; }

    // The user ticked a box: writes the mode's files (failures raise; the box stays ticked).
    void Tick(TMissionMode mode);
    // The user cleared a box: asks, then deletes the mode's list, or ticks the box again.
    void Clear(TMissionMode mode);
    // The path an edit button opens in the script editor. The CHK's raises when the ITM is missing.
    std::string ButtonFile(TMissionButton button) const;

private:
    static std::size_t Index(TMissionMode m) { return static_cast<std::size_t>(m); }
    void EnableMode(TMissionMode mode, bool on);

    const TAppContext& FCtx;
    std::string FDir, FLevel;
    std::array<bool, 3> FTicked{};
    std::array<bool, 5> FEnabled{};
    std::array<std::string, 3> FFiles;
};

} // namespace dw

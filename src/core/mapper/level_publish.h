#pragma once
// Publishing a project: the files of its directory that the game reads packed into one LAB,
// the mission files copied beside it, and what is looked at before. No questions here: the
// map window asks them, the CLI prints them as warnings.
#include <string>
#include <vector>

namespace dw {

struct TAppContext;
class TFileOpener;
class TFileSteps;

// The project directory's files that go into the LAB, chosen by extension in any letter case,
// the names as found, sorted by name without regard to case.
std::vector<std::string> PublishedFiles(const std::string& projectDir);
// The mission files copied beside a LAB published elsewhere, in the same order.
std::vector<std::string> MissionFiles(const std::string& projectDir);

// What the project directory holds of the mission and its security files (paths; empty when
// there is none). The ITM is the level's, the CHK the one its ITM preloads.
struct TMissionCheck {
    std::string Rcs, Rca, Rcm, Itm, Chk;
    bool NoMission() const { return Rcs.empty() && Rca.empty() && Rcm.empty(); }
    // A multi-player mission without its security files.
    bool NoSecurity() const { return !Rcm.empty() && (Itm.empty() || Chk.empty()); }
};
TMissionCheck CheckMission(const TFileOpener& files, const std::string& projectDir, const std::string& levelBase);

inline constexpr const char* NoMissionText = "Your level does not have RCS, RCA or RCM file! Use Mission editor to "
                                             "create one (\"Mission\" button in \"Level\" tab).";
inline constexpr const char* NoSecurityText = "Your multi player level does not have security files: ITM and CHK! Use "
                                              "Mission editor to create them (\"Mission\" button in \"Level\" tab).";
// The check's findings as warnings, in the order they are asked about.
std::vector<std::string> MissionWarnings(const TMissionCheck& check);

struct TPublishResult {
    std::vector<std::string> Entries; // the LAB's entry names, in order
    std::vector<std::string> Copied;  // the mission files copied beside it
    int FailedCopies = 0;
};

// Writes labPath from the project directory's files, replacing an old LAB only once the new
// one is whole (a failure raises and leaves the old one). When labPath lies in another
// directory, the mission files are copied there under their names: a copy that fails is an
// error on ctx's log, and the next one is tried.
TPublishResult PublishProject(const TAppContext& ctx, const std::string& projectDir, const std::string& labPath,
                              TFileSteps* steps = nullptr);

} // namespace dw

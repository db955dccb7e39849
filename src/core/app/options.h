#pragma once
// The Options dialog's logic: the state of its controls, its "&OK" check, the confirmations
// grid and the first start. The Qt form shows it through TOptionsView.
#include "base/options_port.h"
#include "base/settings.h"

#include <functional>
#include <string>

namespace dw {

// The pages in the order of the tabs; Keep shows the page shown last.

// What the dialog's controls hold between showings.
struct TOptionsControls {
    std::string OutlawsDir; // the game directory chooser
    std::string CDDrive;    // the CD chooser: the CD's own directory, without "Outlaws/"
    int FixErrors = 0;      // radio groups, 0 to 2
    int LevTextures = 0;
    bool ScrEditOnTop = false;
    bool LogTest = false;
    std::string GameLauncher; // as typed: the launcher's words
    std::string ProjectsDir;  // as typed: empty proposes the documents folder's Dustwork
};

// Shows the dialog modally on a page.
// True when the user closed it with "&OK" (that is, Accept answered true).
class TOptionsView {
public:
    virtual ~TOptionsView() = default;
    virtual bool Execute(TOptionsPage page) = 0;
};

class TPrompts;

class TOptions : public TOptionsPort {
public:
    // The settings are read from and written to store; a refused game directory and damaged
    // settings are told through prompts.
    TOptions(TSettings& settings, TSettingsStore& store, TPrompts& prompts)
        : FSettings(settings), FStore(store), FPrompts(prompts) {}

    void SetView(TOptionsView* view) { FView = view; }

    // At start-up: reads the settings and, when none are stored, has the user confirm the
    // dialog on its "Outlaws" page. False: the program must end, and nothing is written.
    bool ReadAtStartUp();

    // Shows the dialog modally with the controls taken from the current settings.
    bool ShowOptions(TOptionsPage page = TOptionsPage::Keep) override;

    void LoadControls();
    // Checks the game directory and stores the controls; false keeps the dialog open.
    bool Accept();

    // Row 1 to 10: toggles that switch at once.
    void ToggleConfirmation(int row);
    // The grid's text: row 0 is the header, column 0 the action, column 1 "Yes"/"No".
    std::string GridCell(int col, int row) const;
    static constexpr int GridCols = 2, GridRows = ConfirmationCount + 1;

    // The font button's choice: stored at once, and the script editor follows.
    void SetScriptFont(const TFontRec& font);
    std::function<void()> OnScriptFontChanged;

    TOptionsControls Controls;
    TSettings& SettingsRef() { return FSettings; }

private:
    TSettings& FSettings;
    TSettingsStore& FStore;
    TPrompts& FPrompts;
    TOptionsView* FView = nullptr;
};

// "CD Dir" from the chosen CD directory, and back. The "Outlaws" folder is found whatever
// its letter case on the CD; an empty choice gives an empty "CD Dir".
std::string CDDirOfDrive(const std::string& drive);
std::string DriveOfCDDir(const std::string& cdDir);

std::string MissingExecutableMessage(const std::string& dir);
inline constexpr const char* GameExecutable = "Olwin.exe";

} // namespace dw

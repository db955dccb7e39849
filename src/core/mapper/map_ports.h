#pragma once
// What the map window's logic asks of its form and of the property editors.
#include "mapper/canvas.h"
#include "mapper/map_value_form.h"
#include "model/map_mode.h"

#include <optional>
#include <string>

namespace dw {

class TLevel;

// What changed, for TMapFormPort::Changed.
enum class TMapChange : unsigned {
    Repaint = 1,  // the map must be painted again (deferred: the form paints when it can)
    Drawn = 2,    // the canvas was drawn on directly (feedback): show it now
    Controls = 4, // panels, scroll bars, check marks or button states
};

// Some of the changes at once.
class TMapChanges {
public:
    constexpr TMapChanges() = default;
    constexpr TMapChanges(TMapChange c) : FBits(static_cast<unsigned>(c)) {}
    constexpr bool Has(TMapChange c) const { return (FBits & static_cast<unsigned>(c)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TMapChanges& operator|=(TMapChanges o) {
        FBits |= o.FBits;
        return *this;
    }
    friend constexpr TMapChanges operator|(TMapChanges a, TMapChanges b) { return a |= b; }

private:
    unsigned FBits = 0;
};

constexpr TMapChanges operator|(TMapChange a, TMapChange b) { return TMapChanges(a) | b; }

class TMapFormPort {
public:
    virtual ~TMapFormPort() = default;
    virtual void Changed(TMapChanges what) = 0;
    // The pointer in paint-box coordinates, when it can be told.
    virtual std::optional<TPoint> PointerPos() = 0;
    // A key release or a left-button press arrived since painting began.
    virtual bool UserInputPending() = 0;
};

// The property editors of the four modes. They come later; until then nothing listens.
class TMapEditorPort {
public:
    virtual ~TMapEditorPort() = default;
    virtual void LoadSector(int sc) {}
    virtual void LoadWall(int sc, int wl) {}
    virtual void LoadVertex(int sc, int vx) {}
    virtual void LoadObject(int ob) {}
    // The editor window of the mode is shown, the others hidden.
    virtual void ShowEditorOfMode(TMapMode mode) {}
    // As ShowEditorOfMode, also when the user had closed it, and the keyboard goes to it.
    virtual void FocusEditorOfMode(TMapMode mode) {}
};

// The find dialogs of the modes; without them nothing is opened or found.
class TMapFindPort {
public:
    virtual ~TMapFindPort() = default;
    virtual void ShowFind(TMapMode mode) {}
    // The next match after the given element of the mode.
    virtual void FindNextSector(int sc) {}
    virtual void FindNextWall(int sc, int wl) {}
    virtual void FindNextObject(int ob) {}
};

// The tools window's pages in their order; Last is the page it showed last.
enum class TToolsPage : int { General, Stitch, Distribute, Polygon, Deform, Offset, Last = -1 };

// What the window's commands ask of the program around them.
class TMapShellPort {
public:
    virtual ~TMapShellPort() = default;
    // The script editor, shown on a script (a disk path or a container entry) or as it is.
    virtual void OpenScript(const std::string& path) {}
    virtual void ShowScriptEditor() {}
    // The mission editor on the saved level's project directory (ending in '/') and base name.
    virtual void ShowMissionEditor(const std::string& projectDir, const std::string& levelName) {}
    // The wait cursor while a command runs.
    virtual void SetWaitCursor(bool on) {}
    virtual void HelpContents() {}
    // Shows a form of values to fill in; false when cancelled or when nobody can be asked.
    virtual bool AskValues(TValueForm& form) { return false; }
    virtual void ShowTools(TToolsPage page) {}
    // The consistency checks, in the checker's window.
    virtual void RunChecks() {}
    // The container manager shown on a container (the one named on the command line).
    virtual void ShowContainerManager(const std::string& path) {}
    // The statistics of the level; null: none is open.
    virtual void ShowStatistics(const TLevel* level) {}
};

// The ports the parts of the window share; any may be null (nobody is told).
class TMapPorts {
public:
    TMapFormPort* Form() const { return FForm; }
    TMapEditorPort* Editor() const { return FEditor; }
    TMapFindPort* Find() const { return FFind; }
    TMapShellPort* Shell() const { return FShell; }
    void SetForm(TMapFormPort* p) { FForm = p; }
    void SetEditor(TMapEditorPort* p) { FEditor = p; }
    void SetFind(TMapFindPort* p) { FFind = p; }
    void SetShell(TMapShellPort* p) { FShell = p; }
    void Notify(TMapChanges what) {
        if (FHeld > 0)
            FPending |= what;
        else if (FForm)
            FForm->Changed(what);
    }
    // While held, what changed is gathered and told once when the last hold ends.
    void Hold() { ++FHeld; }
    void Release() {
        if (--FHeld > 0 || FPending.Empty()) return;
        const TMapChanges what = FPending;
        FPending = {};
        if (FForm) FForm->Changed(what);
    }

private:
    int FHeld = 0;
    TMapChanges FPending;
    TMapFormPort* FForm = nullptr;
    TMapEditorPort* FEditor = nullptr;
    TMapFindPort* FFind = nullptr;
    TMapShellPort* FShell = nullptr;
};

} // namespace dw

#pragma once
// What the map window's logic asks of its form and of the property editors.
#include "model/map_mode.h"

namespace dw {

// What changed, for TMapFormPort::Changed.
enum TMapChange : unsigned {
    mcRepaint = 1,  // the map must be painted again (deferred: the form paints when it can)
    mcDrawn = 2,    // the canvas was drawn on directly (feedback): show it now
    mcControls = 4, // panels, scroll bars, check marks or button states
};

class TMapFormPort {
public:
    virtual ~TMapFormPort() = default;
    virtual void Changed(unsigned what) = 0;
    // The pointer in paint-box coordinates; false when it cannot be told.
    virtual bool PointerPos(int& x, int& y) = 0;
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
};

// The find dialogs of the modes. They come later; until then nothing is opened or found.
class TMapFindPort {
public:
    virtual ~TMapFindPort() = default;
    virtual void ShowFind(TMapMode mode) {}
    // The next match after the given element of the mode.
    virtual void FindNextSector(int sc) {}
    virtual void FindNextWall(int sc, int wl) {}
    virtual void FindNextObject(int ob) {}
};

// What the window's commands ask of the program around them.
class TMapShellPort {
public:
    virtual ~TMapShellPort() = default;
    // The wait cursor while a command runs.
    virtual void SetWaitCursor(bool on) {}
    virtual void HelpContents() {}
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
    void Notify(unsigned what) {
        if (FHeld > 0)
            FPending |= what;
        else if (FForm)
            FForm->Changed(what);
    }
    // While held, what changed is gathered and told once when the last hold ends.
    void Hold() { ++FHeld; }
    void Release() {
        if (--FHeld > 0 || FPending == 0) return;
        const unsigned what = FPending;
        FPending = 0;
        if (FForm) FForm->Changed(what);
    }

private:
    int FHeld = 0;
    unsigned FPending = 0;
    TMapFormPort* FForm = nullptr;
    TMapEditorPort* FEditor = nullptr;
    TMapFindPort* FFind = nullptr;
    TMapShellPort* FShell = nullptr;
};

} // namespace dw

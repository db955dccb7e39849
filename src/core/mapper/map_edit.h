#pragma once
// The scope of one command of the map window: an edit scope on its document, while the form
// hears of what the command did once, when it ends (one repaint, one update of the controls).
#include "model/level_edit.h"

#include <string>
#include <vector>

namespace dw {

class TMapPorts;
class TMapWindow;

class TMapEdit {
public:
    TMapEdit(TMapWindow& w, std::string caption);
    TMapEdit(const TMapEdit&) = delete;
    TMapEdit& operator=(const TMapEdit&) = delete;

    // Call before changing the item (see TLevelEdit).
    void Sector(int sc) { FEdit.Sector(sc); }
    void Object(int ob) { FEdit.Object(ob); }
    void AllSectors() { FEdit.AllSectors(); }
    void AllObjects() { FEdit.AllObjects(); }
    void DeleteSectors(const std::vector<int>& sorted, TProgress* progress) { FEdit.DeleteSectors(sorted, progress); }
    void SetCaption(std::string caption) { FEdit.SetCaption(std::move(caption)); }

private:
    // Released after the edit has committed or rolled back, so its notices are told with the rest.
    class THold {
    public:
        explicit THold(TMapPorts& p);
        ~THold();
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TMapPorts& FPorts;
    } FHold;
    TLevelEdit FEdit;
};

// The counted part of a caption: "sector" for one, "3 sectors" for more.
std::string Counted(int n, const char* one, const char* many);

} // namespace dw

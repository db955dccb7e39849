#pragma once
// What the property editors ask of the map window they edit for. The map window's glue
// implements it; tests record the calls.
#include <string>

namespace dw {

class TEditorOwner {
public:
    virtual ~TEditorOwner() = default;
    // The keyboard goes back to the map.
    virtual void FocusMap() {}
    // The map shows this layer (clamped to the level's layers).
    virtual void ShowLayer(int /*layer*/) {}
    // Called inside the editor's open edit, so it is part of the same step: every object of the
    // current one and the multiselection gets the sector it stands in.
    virtual void LayerSelectedObjects() {}
    virtual void ShowHelp(const std::string& /*topic*/) {}
};

} // namespace dw

#pragma once
// What the parts of the map window tell the window as a whole; the window passes it on to
// its form once the state is consistent.

namespace dw {

class TMapSignals {
public:
    virtual ~TMapSignals() = default;
    // Panels, scroll bars, check marks or button states follow the state again.
    virtual void ControlsChanged() = 0;
    // The view or the selection changed: a repaint may read the level from the paint cache.
    virtual void ViewChanged() = 0;
    // A repaint that reads the level afresh.
    virtual void LevelShownChanged() = 0;
};

} // namespace dw

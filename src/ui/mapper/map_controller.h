#pragma once
// Joins the map window's logic to its Qt controls: control events call the logic, and what
// the logic reports changed is shown again (panels, bars, check marks, the map itself).
#include "map_controls.h"
#include "mapper/map_ports.h"

#include <QObject>

#include <string>

class QMainWindow;

namespace dw {

class TMapWindow;
struct TMapMenu;

class TMapController : public QObject, public TMapFormPort {
    Q_OBJECT
public:
    TMapController(TMapWindow& logic, QMainWindow* form, TMapMenu& menu);
    ~TMapController() override;

    // The controls around the map by name.
    TMapControls& Controls() { return FControls; }

    // A level has been loaded: the view starts over and the controls that need a level work.
    void LevelShown();
    // Shows the state of the logic in every control now.
    void SyncControls();

    void Changed(TMapChanges what) override;
    std::optional<TPoint> PointerPos() override;
    bool UserInputPending() override;

signals:
    // The controls show the logic as it is now; whatever else shows it catches up here too.
    void Synced();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Connect(TMapMenu& menu);
    void SyncScrollBars();
    void ShowText(const std::string& text);

    TMapControls FControls;
    TMapWindow& FLogic;
    QMainWindow* FForm;
    TMapMenu& FMenu;
    bool FSyncQueued = false;
    std::string FShownText; // the logic's status text last shown
};

} // namespace dw

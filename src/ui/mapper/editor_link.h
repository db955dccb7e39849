#pragma once
// Joins the property editors, the flag editor and the level header dialog to the map form: the
// map window tells the editors what to load and which to show (TMapEditorPort), the editors ask
// the map window to take the focus, show a layer and layer objects (TEditorOwner).
#include "editors/flag_edit.h"
#include "editors/header_editor.h"
#include "editors/property_editors.h"
#include "mapper/map_ports.h"

#include <QObject>

#include <array>

namespace dw {

class TMapForm;
class TFlagDialog;
class THeaderDialog;
class TPropertyWindow;

class TEditorLink : public QObject, public TMapEditorPort, public TEditorOwner {
    Q_OBJECT
public:
    explicit TEditorLink(TMapForm& form);
    ~TEditorLink() override;

    TPropertyEditors& Editors() { return FEditors; }
    TPropertyWindow& WindowOfMode(TMapMode mode) { return *FWindows[static_cast<int>(mode)]; }
    TFlagDialog& FlagDialog() { return *FFlagDialog; }
    THeaderDialog& HeaderDialog() { return *FHeaderDialog; }
    // The level header dialog; the change it makes is one step of the history.
    void EditHeader();

    void LoadSector(int sc) override;
    void LoadWall(int sc, int wl) override;
    void LoadVertex(int sc, int vx) override;
    void LoadObject(int ob) override;
    void ShowEditorOfMode(TMapMode mode) override;
    void FocusEditorOfMode(TMapMode mode) override;

    void FocusMap() override;
    void ShowLayer(int layer) override;
    void LayerSelectedObjects() override;
    void ShowHelp(const std::string& topic) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SavePlacement();
    void PlaceBesideMap(TPropertyWindow& w);

    TMapForm& FForm;
    TFlagDialog* FFlagDialog;
    TFlagEditor FFlags;
    TPropertyEditors FEditors;
    THeaderEditor FHeader;
    THeaderDialog* FHeaderDialog;
    std::array<TPropertyWindow*, 4> FWindows{};
};

} // namespace dw

#pragma once
// The map window's controls around the map: the map area with its scroll bars and bottom
// panels, the two tool bars, the status bar panels, and the menus and popups the map adds.
// Controls carry the names the rest of the program knows them by.
#include <QString>

#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QScrollBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace dw {

class TClickLabel;
class TMapWidget;
class TMapWindow;
struct TMapMenu;

struct TMapControls {
    // Map area.
    QWidget* PanelMapALL = nullptr;
    TMapWidget* Map = nullptr;
    QScrollBar *HScrollBar = nullptr, *VScrollBar = nullptr;
    QLabel *PanelX = nullptr, *PanelZ = nullptr, *PanelZoom = nullptr;
    TClickLabel* PanelGrid = nullptr;
    QToolButton* SBCenterMap = nullptr;

    // Tool bars.
    QToolBar *ToolbarMain = nullptr, *ToolbarTools = nullptr;
    QToolButton *SpeedButtonSC = nullptr, *SpeedButtonWL = nullptr, *SpeedButtonVX = nullptr, *SpeedButtonOB = nullptr,
                *SBSaveMapBMP = nullptr;
    QToolButton *SpeedButtonZoomIn = nullptr, *SpeedButtonZoomOut = nullptr, *SpeedButtonZoomNone = nullptr,
                *SpeedButtonGridIn = nullptr, *SpeedButtonGridOut = nullptr, *SpeedButtonGridEight = nullptr,
                *SpeedButtonGridOnOff = nullptr;
    TClickLabel* PanelMapLayer = nullptr;
    QScrollBar* LScrollBar1 = nullptr;

    // Status bar.
    QLabel* PanelNothingYet = nullptr;
    TClickLabel *PanelMulti = nullptr, *PanelMultiMode = nullptr;
    QLabel* PanelText = nullptr;

    // Menus the map adds: map types and the object filter under the Mode menu, the shadow layers.
    QMenu *ModeMapMode = nullptr, *ModeObjectDisplay = nullptr, *PopupMenuShadowLayers = nullptr;
    QAction *MapTypeNormal = nullptr, *MapTypeLights = nullptr, *MapTypeDamage = nullptr, *MapTypeSkiesPits = nullptr;
    QAction *DiffAll = nullptr, *DiffEasy = nullptr, *DiffMed = nullptr, *DiffHard = nullptr;
    std::vector<QAction*> ShadowLayerItems; // "-9" .. "9"

    // The buttons that need a level.
    std::vector<QWidget*> LevelButtons() const;

    void Build(QMainWindow* form, TMapWindow& logic, TMapMenu& menu);
};

} // namespace dw

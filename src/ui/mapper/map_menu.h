#pragma once
// The main menu of the map window. Items keep the names the rest of the program knows them by;
// the window's commands are connected to them where they are built.
#include "mapper/map_types.h"

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace dw {

struct TMapMenu {
    QMenu* ProjectMenu = nullptr;
    QAction *ProjectNew, *ProjectOpen, *ProjectSave, *ImportMenu, *ApplyFixUpMenu, *PublishMenu, *MenuTest,
        *ProjectChecks, *ProjectExit, *RecentBreak;

    QMenu* EditMenu = nullptr;
    QAction *EditUndo, *EditRedo, *EditCopy, *EditPaste, *FindMenu, *FindNext;
    QAction *EditRotate, *EditScale, *EditRaise, *EditPolygon;
    QMenu* EditObjects = nullptr;
    QAction *ObjectsOnFloor, *ObjectsOnCeiling, *ObjectsLayerSelected, *ObjectsLayerAll, *ObjectsLayerNonLayered;

    QMenu* MapMenu = nullptr;
    QAction *MapZoomIn, *MapZoomOut, *MapZoomNone, *MapGridIn, *MapGridOut, *MapGrid8, *GridOnOff1, *MapCenter;

    QMenu* ModeMenu = nullptr;
    QAction *ModeSectors, *ModeWalls, *ModeVertices, *ModeObjects, *ModeShadow, *ModeObjectShadow;
    QMenu* ModeMultiselection = nullptr;
    QAction *MSToggle, *MSAdd, *MSSubtract;

    QMenu* ViewMenu = nullptr;
    QMenu* ViewEditors = nullptr;
    QAction *ViewEditorProperties, *ViewEditorINF, *ViewEditorHeader, *MissionMenu, *Scripteditor1, *Messagewindow1,
        *ViewHistory, *ViewStatistics, *ViewOptions, *TBMain, *TBTools;

    QMenu* ToolsMenu = nullptr;
    QAction *ToolsTools, *ToolsGOBFileManager;
    // Stitching and distributing, one item per key of the key table (the key is the item's data).
    QMenu *ToolsStitch = nullptr, *ToolsDistribute = nullptr;
    std::vector<QAction*> ToolsKeyItems;

    QMenu* HelpMenu = nullptr;
    QAction *HelpContents, *HelpAbout;

    // Fills the bar; actions belong to owner.
    void Build(QMenuBar* bar, QObject* owner);
    void BuildToolsKeyItems();

    // The undo and redo items named for the steps they would take.
    void ShowHistory(const THistoryMenuState& s);

    // The commands that need a level: disabled until one is loaded.
    std::vector<QAction*> LevelCommands() const;
    void SetLevelCommandsEnabled(bool on);
};

} // namespace dw

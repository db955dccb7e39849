/*
 * Creates the widgets around the map: the central panel with the map and its scroll bars, two tool
 * bars, the status bar panels and the extra submenus. It only lays them out and sets their
 * captions and fixed properties; no signal is connected here, and the controller does that once
 * Build() has returned. The members are plain pointers to objects that belong to their Qt parents
 * and go with the form, so they are not to be deleted through this struct.
 */
#include "map_controls.h"

#include "click_label.h"
#include "map_menu.h"
#include "map_widget.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace dw {

namespace {

// The hint is set twice on purpose: as a tool tip by the pointer, and as a status tip, which
// reaches the form as an event and is shown in PanelText by the controller. The bar owns the
// button.
QToolButton* Button(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                    bool checkable = false) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

// QActionGroup is exclusive by default, so choosing one item unchecks the others and clicking the
// checked one leaves it checked. The group only links the actions; the menu owns them.
QAction* Radio(QMenu* menu, const char* name, const QString& caption, QActionGroup* group) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    group->addAction(a);
    return a;
}

} // namespace

// Must run once, before any other use of the members, and needs menu.ModeMenu to exist already.
// Running it again would add a second set of widgets and append the shadow layers twice.
void TMapControls::Build(QMainWindow* form, TMapWindow& logic, TMapMenu& menu) {
    // The map fills PanelMapALL; the vertical bar runs along its right edge and the panels
    // and the horizontal bar along its bottom.
    PanelMapALL = new QWidget(form);
    PanelMapALL->setObjectName("PanelMapALL");
    auto* grid = new QGridLayout(PanelMapALL);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    Map = new TMapWidget(logic, PanelMapALL);
    VScrollBar = new QScrollBar(Qt::Vertical, PanelMapALL);
    VScrollBar->setObjectName("VScrollBar");
    grid->addWidget(Map, 0, 0);
    grid->addWidget(VScrollBar, 0, 1);

    auto* bottom = new QWidget(PanelMapALL);
    bottom->setObjectName("PanelMapBOTTOM");
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PanelX = NewPanel("PanelX", 72, bottom);
    PanelZ = NewPanel("PanelZ", 72, bottom);
    PanelZoom = NewPanel("PanelZoom", 56, bottom);
    PanelGrid = NewClickPanel("PanelGrid", 44, bottom);
    PanelX->setToolTip("X");
    PanelZ->setToolTip("Z");
    PanelZoom->setToolTip("Zoom");
    PanelGrid->setToolTip("Grid (click: on/off)");
    HScrollBar = new QScrollBar(Qt::Horizontal, bottom);
    HScrollBar->setObjectName("HScrollBar");
    SBCenterMap = new QToolButton(bottom);
    SBCenterMap->setObjectName("SBCenterMap");
    SBCenterMap->setText("C");
    SBCenterMap->setToolTip("Center");
    for (QWidget* w : std::initializer_list<QWidget*>{PanelX, PanelZ, PanelZoom, PanelGrid}) row->addWidget(w);
    // The stretch of 1 gives the scroll bar all the width the panels and the button leave over.
    row->addWidget(HScrollBar, 1);
    row->addWidget(SBCenterMap);
    for (QWidget* w : std::initializer_list<QWidget*>{PanelX, PanelZ, PanelZoom, PanelGrid})
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Row 1, spanning both columns, so the bottom strip also runs below the vertical bar.
    grid->addWidget(bottom, 1, 0, 1, 2);
    // Only the map's row and column stretch, so the map takes all the extra room when the window
    // grows.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    // The main window takes ownership of the panel and, through it, of everything laid out above.
    form->setCentralWidget(PanelMapALL);

    // Tool bars: the modes and the picture in the main one, the view in the other.
    ToolbarMain = form->addToolBar("Main");
    ToolbarMain->setObjectName("ToolbarMain");
    SpeedButtonSC = Button(ToolbarMain, "SpeedButtonSC", "SC", "Sector mode (S)", true);
    SpeedButtonWL = Button(ToolbarMain, "SpeedButtonWL", "WL", "Wall mode (W)", true);
    SpeedButtonVX = Button(ToolbarMain, "SpeedButtonVX", "VX", "Vertex mode (V)", true);
    SpeedButtonOB = Button(ToolbarMain, "SpeedButtonOB", "OB", "Object mode (O)", true);
    ToolbarMain->addSeparator();
    SBSaveMapBMP = Button(ToolbarMain, "SBSaveMapBMP", "Map BMP", "Save Map as  BMP");

    ToolbarTools = form->addToolBar("Tools");
    ToolbarTools->setObjectName("ToolbarTools");
    SpeedButtonZoomIn = Button(ToolbarTools, "SpeedButtonZoomIn", "Z+", "Zoom In (Num +)");
    SpeedButtonZoomOut = Button(ToolbarTools, "SpeedButtonZoomOut", "Z-", "Zoom Out (Num -)");
    SpeedButtonZoomNone = Button(ToolbarTools, "SpeedButtonZoomNone", "Z1", "Zoom None (Num *)");
    ToolbarTools->addSeparator();
    SpeedButtonGridIn = Button(ToolbarTools, "SpeedButtonGridIn", "G+", "Grid bigger (Shift+G)");
    SpeedButtonGridOut = Button(ToolbarTools, "SpeedButtonGridOut", "G-", "Grid smaller (G)");
    SpeedButtonGridEight = Button(ToolbarTools, "SpeedButtonGridEight", "G8", "Grid 8");
    // Checkable, so that it can show whether the grid is on; the controller sets the mark from the
    // view after each change.
    SpeedButtonGridOnOff = Button(ToolbarTools, "SpeedButtonGridOnOff", "Grid", "Grid On/Off (Alt+G)", true);
    ToolbarTools->addSeparator();
    PanelMapLayer = NewClickPanel("PanelMapLayer", 48, ToolbarTools);
    PanelMapLayer->setAlignment(Qt::AlignCenter);
    QFont f = PanelMapLayer->font();
    // Enlarges the inherited font by 6 points, for example from 9 to 15, so this relies on a font
    // sized in points.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    PanelMapLayer->setFont(f);
    PanelMapLayer->setToolTip("Layer (click: Shadow on/off, right click: shadow layers)");
    // This panel isn't made by Button(), so its status tip has to be set here for the hint to
    // appear in the status text.
    PanelMapLayer->setStatusTip(PanelMapLayer->toolTip());
    ToolbarTools->addWidget(PanelMapLayer);
    LScrollBar1 = new QScrollBar(Qt::Vertical, ToolbarTools);
    LScrollBar1->setObjectName("LScrollBar1");
    // The value is the negated layer, so layer 9 stands at -9. The range has to cover the layers
    // in use, because Qt would clamp a value beyond it.
    LScrollBar1->setRange(-100, 100);
    // The size hint depends on the font, so the height is taken after the larger font has been
    // set.
    LScrollBar1->setFixedHeight(PanelMapLayer->sizeHint().height() + 8);
    LScrollBar1->setToolTip("Layer up / down");
    ToolbarTools->addWidget(LScrollBar1);

    // Status bar.
    QStatusBar* bar = form->statusBar();
    bar->setObjectName("PanelBottom");
    bar->setSizeGripEnabled(false);
    PanelNothingYet = NewPanel("PanelNothingYet", 24, bar);
    PanelMulti = NewClickPanel("PanelMulti", 48, bar);
    PanelMulti->setToolTip("Multiselection count (click: clear)");
    PanelMultiMode = NewClickPanel("PanelMultiMode", 24, bar);
    PanelMultiMode->setAlignment(Qt::AlignCenter);
    PanelMultiMode->setToolTip("Multiselection mode: T toggle, + add, - subtract (click: next)");
    PanelText = NewPanel("PanelText", 0, bar);
    // Widgets added with addWidget() are hidden by QStatusBar while a temporary message shows,
    // which is why hints go to PanelText instead.
    bar->addWidget(PanelNothingYet);
    bar->addWidget(PanelMulti);
    bar->addWidget(PanelMultiMode);
    // With its stretch of 1 the text takes the rest of the bar.
    bar->addWidget(PanelText, 1);

    // Map types and the object filter, as submenus of the Mode menu.
    menu.ModeMenu->addSeparator();
    ModeMapMode = menu.ModeMenu->addMenu("Map &Type");
    ModeMapMode->setObjectName("ModeMapMode");
    // Map types and object display each get their own group, so a choice in one leaves the other
    // alone.
    auto* types = new QActionGroup(form);
    MapTypeNormal = Radio(ModeMapMode, "MapTypeNormal", "Normal", types);
    MapTypeLights = Radio(ModeMapMode, "MapTypeLights", "Lights", types);
    MapTypeDamage = Radio(ModeMapMode, "MapTypeDamage", "Damage", types);
    // The doubled ampersand shows as a single one; a lone one would mark the next character as the
    // menu mnemonic.
    MapTypeSkiesPits = Radio(ModeMapMode, "MapTypeSkiesPits", "Skies && Pits", types);
    ModeObjectDisplay = menu.ModeMenu->addMenu("Object &Display");
    ModeObjectDisplay->setObjectName("ModeObjectDisplay");
    auto* diff = new QActionGroup(form);
    // Text after the tab appears in the menu's shortcut column. It is only a label and registers
    // no key.
    DiffAll = Radio(ModeObjectDisplay, "DiffAll", "All\tNum 0", diff);
    DiffEasy = Radio(ModeObjectDisplay, "DiffEasy", "Easy\tNum 1", diff);
    DiffMed = Radio(ModeObjectDisplay, "DiffMed", "Med\tNum 2", diff);
    DiffHard = Radio(ModeObjectDisplay, "DiffHard", "Hard\tNum 3", diff);

    PopupMenuShadowLayers = new QMenu(form);
    PopupMenuShadowLayers->setObjectName("PopupMenuShadowLayers");
    // Makes 19 items, from -9 to 9. They are in no group, so several can be checked at once. The
    // number kept as data is what the controller passes to the view, so the caption can change
    // without touching the logic.
    for (int layer = -9; layer <= 9; ++layer) {
        QAction* a = PopupMenuShadowLayers->addAction(QString::number(layer));
        a->setCheckable(true);
        a->setData(layer);
        ShadowLayerItems.push_back(a);
    }
}

// The constructor of the controller disables this list and LevelShown() enables it, so a new tool
// button that needs a level has to be added here. It covers tool buttons only; the panels, scroll
// bars and menu items are not in it. Build() must have run first.
std::vector<QWidget*> TMapControls::LevelButtons() const {
    return {SpeedButtonSC,        SpeedButtonWL,     SpeedButtonVX,      SpeedButtonOB,       SpeedButtonGridEight,
            SpeedButtonGridOnOff, SpeedButtonGridIn, SpeedButtonGridOut, SpeedButtonZoomNone, SpeedButtonZoomIn,
            SpeedButtonZoomOut,   SBCenterMap,       SBSaveMapBMP};
}

} // namespace dw

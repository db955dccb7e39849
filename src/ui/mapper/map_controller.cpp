/*
 * Ties the map window's logic to its widgets in both directions. Construction builds the controls,
 * hands the logic its canvas and form port, and wires clicks, menu actions and scroll bars
 * straight to calls on the logic. The way back is Changed(), which asks the map for a redraw or
 * queues one SyncControls() pass that rereads the logic and overwrites what the controls show.
 * Since widgets are rewritten from the logic, a button or slider that moved itself on a click is
 * put right by the next pass.
 */
#include "map_controller.h"

#include "click_label.h"
#include "map_menu.h"
#include "map_widget.h"
#include "mapper/map_window.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

namespace dw {

namespace {

// Translates the action number of QAbstractSlider::actionTriggered. A drag (SliderMove) has no
// case of its own and falls to Track, where the slider position passed beside the code tells the
// target.
TScrollCode CodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return TScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return TScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub: return TScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return TScrollCode::PageDown;
    case QAbstractSlider::SliderToMinimum: return TScrollCode::Top;
    case QAbstractSlider::SliderToMaximum: return TScrollCode::Bottom;
    default: return TScrollCode::Track;
    }
}

// The range has to be set before the value, because Qt clamps a value to the current range: with
// an old maximum of 100, a position of 300 would end up as 100. Signals are blocked so that
// showing the logic's state isn't taken for user input. Inside actionTriggered this also replaces
// the slider position, which Qt takes as the new value once the handler returns.
void ApplyBar(QScrollBar* b, const TScrollBarState& s) {
    QSignalBlocker block(b);
    b->setRange(s.Min, s.Max);
    b->setSingleStep(s.SmallChange);
    b->setPageStep(s.LargeChange);
    b->setValue(s.Position);
    b->setSliderPosition(s.Position);
}

// Style sheets, as the panel's frame style would otherwise keep its own colours.
void SetColours(QLabel* l, const char* fg, const char* bg = nullptr) {
    // With "red" and "black" this gives "QLabel { color: red; background: black; }"; without a
    // background the second part stays empty.
    QString sheet = QString("QLabel { color: %1; %2 }").arg(fg, bg ? QString("background: %1;").arg(bg) : QString());
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is skipped; every
    // SyncControls() pass comes through here.
    if (l->styleSheet() != sheet) l->setStyleSheet(sheet);
}

// setChecked() emits toggled() but not triggered(), and Connect() listens to triggered(), so
// showing a state here does not run the command again.
void Check(QAction* a, bool on) {
    if (a->isChecked() != on) a->setChecked(on);
}

// Works the same way for tool buttons: setChecked() does not emit clicked(), the signal the
// commands hang on.
void Check(QToolButton* b, bool on) {
    if (b->isChecked() != on) b->setChecked(on);
}

} // namespace

// The form becomes the QObject parent and deletes this object with its other children. The
// destructor still calls the logic, so the logic has to outlive the form.
TMapController::TMapController(TMapWindow& logic, QMainWindow* form, TMapMenu& menu)
    : QObject(form), FLogic(logic), FForm(form), FMenu(menu) {
    // Build() comes first, since the canvas, the connections and any Changed() call from the logic
    // need the widgets it creates.
    FControls.Build(form, logic, menu);
    FLogic.SetCanvas(&FControls.Map->Canvas());
    FLogic.SetFormPort(this);
    Connect(menu);
    // Hints go to the status text panel instead of covering the status bar.
    form->installEventFilter(this);
    // These stay disabled until LevelShown() enables the same list.
    for (QWidget* w : FControls.LevelButtons()) w->setEnabled(false);
    SyncControls();
}

// Takes back both pointers given to the logic in the constructor, so that it doesn't call a
// destroyed port or draw on a canvas that is going away.
TMapController::~TMapController() {
    FLogic.SetFormPort(nullptr);
    FLogic.SetCanvas(nullptr);
}

// Runs once, from the constructor after Build(); a second run would connect everything twice, and
// each toggle would then undo itself.
void TMapController::Connect(TMapMenu& m) {
    TMapControls& c = FControls;
    TMapWindow& l = FLogic;
    // Passing this as the context object makes Qt drop the connections when the controller is
    // destroyed, so the lambdas can't outlive the references they capture.
    auto on = [this](auto* sender, auto signal, auto f) { connect(sender, signal, this, f); };

    // View.
    for (auto [button, action, f] : {std::tuple{c.SpeedButtonZoomIn, m.MapZoomIn, &TMapView::ZoomIn},
                                     std::tuple{c.SpeedButtonZoomOut, m.MapZoomOut, &TMapView::ZoomOut},
                                     std::tuple{c.SpeedButtonZoomNone, m.MapZoomNone, &TMapView::ZoomNone},
                                     std::tuple{c.SpeedButtonGridIn, m.MapGridIn, &TMapView::GridIn},
                                     std::tuple{c.SpeedButtonGridOut, m.MapGridOut, &TMapView::GridOut},
                                     std::tuple{c.SpeedButtonGridOnOff, m.GridOnOff1, &TMapView::ToggleGrid},
                                     std::tuple{c.SBCenterMap, m.MapCenter, &TMapView::CenterOnLevel}}) {
        // The init capture f = f makes a plain copy, as a structured binding could not be captured
        // directly before C++20. The view is fetched from the logic at each click.
        on(button, &QToolButton::clicked, [&l, f = f] { (l.View().*f)(); });
        on(action, &QAction::triggered, [&l, f = f] { (l.View().*f)(); });
    }
    on(c.SpeedButtonGridEight, &QToolButton::clicked, [&l] { l.View().SetGrid(8); });
    on(m.MapGrid8, &QAction::triggered, [&l] { l.View().SetGrid(8); });
    on(c.PanelGrid, &TClickLabel::clicked, [&l](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) l.View().ToggleGrid();
    });

    // Layers and shadow.
    on(c.PanelMapLayer, &TClickLabel::clicked, [this, &l](Qt::MouseButton b, QPoint at) {
        if (b == Qt::LeftButton) l.View().ToggleShadow();
        // QMenu::popup() takes global coordinates, so the label has to deliver the click point in
        // that form. It returns at once and the chosen item arrives through its own triggered()
        // signal.
        if (b == Qt::RightButton) FControls.PopupMenuShadowLayers->popup(at);
    });
    on(m.ModeShadow, &QAction::triggered, [&l] { l.View().ToggleShadow(); });
    on(m.ModeObjectShadow, &QAction::triggered, [&l] { l.View().ToggleObjectShadow(); });
    for (QAction* a : c.ShadowLayerItems)
        on(a, &QAction::triggered, [&l, a] { l.View().ToggleShadowLayer(a->data().toInt()); });
    // Only the single steps change the layer. Paging or dragging calls nothing in the logic, and
    // the sync afterwards puts the thumb back to the current layer.
    on(c.LScrollBar1, &QAbstractSlider::actionTriggered, [this, &l](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) l.View().LayerUp();
        if (action == QAbstractSlider::SliderSingleStepAdd) l.View().LayerDown();
        SyncScrollBars();
    });

    // Scrolling: the logic decides, and the bars show its answer before the slider settles.
    on(c.HScrollBar, &QAbstractSlider::actionTriggered, [this, &l](int action) {
        l.View().ScrollHorizontally(CodeOf(action), FControls.HScrollBar->sliderPosition());
        SyncScrollBars();
    });
    // At this moment sliderPosition() already holds where Qt wants to go while value() is still
    // the old one. The view may choose another position, and SyncScrollBars() then overwrites the
    // proposal.
    on(c.VScrollBar, &QAbstractSlider::actionTriggered, [this, &l](int action) {
        l.View().ScrollVertically(CodeOf(action), FControls.VScrollBar->sliderPosition());
        SyncScrollBars();
    });

    // Modes and multiselection.
    for (auto [button, action, mode] : {std::tuple{c.SpeedButtonSC, m.ModeSectors, TMapMode::Sector},
                                        std::tuple{c.SpeedButtonWL, m.ModeWalls, TMapMode::Wall},
                                        std::tuple{c.SpeedButtonVX, m.ModeVertices, TMapMode::Vertex},
                                        std::tuple{c.SpeedButtonOB, m.ModeObjects, TMapMode::Object}}) {
        // A checkable button flips its own check mark on a click, even when its mode is already
        // the current one. The immediate sync restores the mark from the document's mode, also
        // when no level is loaded and the mode isn't set.
        on(button, &QToolButton::clicked, [this, &l, mode = mode] {
            if (l.Doc().Loaded()) l.SetMapMode(mode);
            SyncControls();
        });
        on(action, &QAction::triggered, [&l, mode = mode] { l.SetMapMode(mode); });
    }
    for (auto [action, mode] :
         {std::pair{m.MSToggle, TMultiSelectRule::Toggle}, std::pair{m.MSAdd, TMultiSelectRule::Add},
          std::pair{m.MSSubtract, TMultiSelectRule::Subtract}})
        on(action, &QAction::triggered, [&l, mode = mode] { l.SetMultiSelectionRule(mode); });
    on(c.PanelMulti, &TClickLabel::clicked, [&l](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) l.ClearMultiSelectionOfLevel();
    });
    on(c.PanelMultiMode, &TClickLabel::clicked, [&l](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) l.CycleMultiSelection();
    });

    // Map types, object filter, the picture.
    for (auto [action, type] :
         {std::pair{c.MapTypeNormal, TMapType::Normal}, std::pair{c.MapTypeLights, TMapType::Lights},
          std::pair{c.MapTypeDamage, TMapType::Damage}, std::pair{c.MapTypeSkiesPits, TMapType::SkiesPits}})
        on(action, &QAction::triggered, [&l, type = type] { l.View().SetMapType(type); });
    for (auto [action, d] : {std::pair{c.DiffAll, TDifficulty::All}, std::pair{c.DiffEasy, TDifficulty::Easy},
                             std::pair{c.DiffMed, TDifficulty::Med}, std::pair{c.DiffHard, TDifficulty::Hard}})
        on(action, &QAction::triggered, [&l, d = d] { l.View().SetDifficulty(d); });
    on(c.SBSaveMapBMP, &QToolButton::clicked, [&l] { l.SaveMapBitmap(); });

    // Tool bars shown or hidden from the View menu; the check mark follows.
    on(m.TBMain, &QAction::triggered, [this](bool checked) { FControls.ToolbarMain->setVisible(checked); });
    on(m.TBTools, &QAction::triggered, [this](bool checked) { FControls.ToolbarTools->setVisible(checked); });
    // A tool bar can also be hidden by means other than this menu, so the mark follows
    // visibilityChanged(). Check() does not emit triggered(), so this doesn't loop back into
    // setVisible().
    on(c.ToolbarMain, &QToolBar::visibilityChanged, [&m](bool v) { Check(m.TBMain, v); });
    on(c.ToolbarTools, &QToolBar::visibilityChanged, [&m](bool v) { Check(m.TBTools, v); });
}

// The document is marked as loaded before the buttons are enabled, because the mode buttons test
// Loaded() when clicked. The sync is direct rather than queued, so the controls are right when
// this returns.
void TMapController::LevelShown() {
    FLogic.Doc().SetLoaded(true);
    FLogic.ResetViewForLevel();
    for (QWidget* w : FControls.LevelButtons()) w->setEnabled(true);
    SyncControls();
}

// The flags are independent and one call may carry several. Repaint asks the map widget for a new
// rendering, Drawn only schedules a paint of the widget, and Controls leads to a queued
// SyncControls(). As the queued call is bound to this object, Qt discards it if the controller is
// destroyed first.
void TMapController::Changed(TMapChanges what) {
    if (what.Has(TMapChange::Repaint)) FControls.Map->RequestRender();
    if (what.Has(TMapChange::Drawn)) FControls.Map->update();
    if (what.Has(TMapChange::Controls) && !FSyncQueued) {
        // Many changes in a row (a rubber band over a thousand sectors) are shown once.
        FSyncQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { SyncControls(); }, Qt::QueuedConnection);
    }
}

// Gives the pointer in the map widget's own coordinates and always returns a value. The point may
// lie outside the widget: 10 pixels left of its edge gives x = -10.
std::optional<TPoint> TMapController::PointerPos() {
    const QPoint p = FControls.Map->mapFromGlobal(QCursor::pos());
    return TPoint{p.x(), p.y()};
}

bool TMapController::UserInputPending() { return FControls.Map->UserInputPending(); }

void TMapController::SyncScrollBars() {
    ApplyBar(FControls.HScrollBar, FLogic.View().HScrollBar());
    ApplyBar(FControls.VScrollBar, FLogic.View().VScrollBar());
    QSignalBlocker block(FControls.LScrollBar1);
    // The thumb moves up as the layer goes up.
    FControls.LScrollBar1->setValue(-FLogic.View().CurrentLayer());
}

void TMapController::ShowText(const std::string& text) { FControls.PanelText->setText(QString::fromStdString(text)); }

void TMapController::SyncControls() {
    // Cleared before anything is read, so a change reported during this pass queues another one
    // instead of being lost.
    FSyncQueued = false;
    TMapControls& c = FControls;
    const TMapWindow& l = FLogic;
    c.PanelX->setText(QString::fromStdString(l.Mouse().PanelXText()));
    c.PanelZ->setText(QString::fromStdString(l.Mouse().PanelZText()));
    c.PanelZoom->setText(QString::fromStdString(l.View().PanelZoomText()));
    c.PanelGrid->setText(QString::fromStdString(l.View().PanelGridText()));
    SetColours(c.PanelGrid, l.View().GridOn() ? "red" : "black");
    c.PanelMapLayer->setText(QString::fromStdString(l.View().PanelLayerText()));
    SetColours(c.PanelMapLayer, l.View().Shadow() ? "red" : "silver", "black");
    c.PanelMulti->setText(QString::fromStdString(l.PanelMultiText()));
    c.PanelMultiMode->setText(QString::fromStdString(l.PanelMultiModeText()));
    // The status text shows the latest of the logic's messages and the hints.
    if (l.PanelText() != FShownText) {
        // Remembering the text keeps later passes from writing over a hint: the hint stays until
        // the logic has a different message.
        FShownText = l.PanelText();
        ShowText(FShownText);
    }
    SyncScrollBars();

    // Every change reaches here, so the undo and redo shortcuts follow the history.
    FMenu.ShowHistory(l.HistoryMenuState());
    Check(FMenu.ModeShadow, l.View().Shadow());
    Check(FMenu.ModeObjectShadow, l.View().ObjectShadow());
    Check(FMenu.MSToggle, l.Doc().MultiselMode() == TMultiSelectRule::Toggle);
    Check(FMenu.MSAdd, l.Doc().MultiselMode() == TMultiSelectRule::Add);
    Check(FMenu.MSSubtract, l.Doc().MultiselMode() == TMultiSelectRule::Subtract);
    Check(FMenu.ModeSectors, l.Doc().Mode() == TMapMode::Sector);
    Check(FMenu.ModeWalls, l.Doc().Mode() == TMapMode::Wall);
    Check(FMenu.ModeVertices, l.Doc().Mode() == TMapMode::Vertex);
    Check(FMenu.ModeObjects, l.Doc().Mode() == TMapMode::Object);
    Check(c.SpeedButtonSC, l.Doc().Mode() == TMapMode::Sector);
    Check(c.SpeedButtonWL, l.Doc().Mode() == TMapMode::Wall);
    Check(c.SpeedButtonVX, l.Doc().Mode() == TMapMode::Vertex);
    Check(c.SpeedButtonOB, l.Doc().Mode() == TMapMode::Object);
    Check(c.SpeedButtonGridOnOff, l.View().GridOn());
    // Every item of a group is compared with the same single value, so at most one of them ends up
    // checked.
    Check(c.MapTypeNormal, l.View().MapType() == TMapType::Normal);
    Check(c.MapTypeLights, l.View().MapType() == TMapType::Lights);
    Check(c.MapTypeDamage, l.View().MapType() == TMapType::Damage);
    Check(c.MapTypeSkiesPits, l.View().MapType() == TMapType::SkiesPits);
    Check(c.DiffAll, l.View().Difficulty() == TDifficulty::All);
    Check(c.DiffEasy, l.View().Difficulty() == TDifficulty::Easy);
    Check(c.DiffMed, l.View().Difficulty() == TDifficulty::Med);
    Check(c.DiffHard, l.View().Difficulty() == TDifficulty::Hard);
    // The item's data holds its layer number, and any number of layers can be checked together.
    for (QAction* a : c.ShadowLayerItems) Check(a, l.View().ShadowLayerShown(a->data().toInt()));
    // Emitted last, so that listeners find the controls already up to date.
    emit Synced();
}

// Returning true keeps QMainWindow from showing the tip as a temporary status bar message, which
// would hide the panels there. An empty tip, sent when the pointer leaves an item, is swallowed
// too, so the last hint stays readable. The tip isn't stored in FShownText, which tracks the
// logic's messages alone.
bool TMapController::eventFilter(QObject* watched, QEvent* e) {
    if (watched == FForm && e->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        if (!tip.isEmpty()) FControls.PanelText->setText(tip);
        return true;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace dw

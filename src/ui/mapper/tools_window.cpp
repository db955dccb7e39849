/*
 * Builds the six tabs of a tool window and ties their controls to FLogic, which holds the values
 * and runs the operations. User input goes straight into the logic, while operation buttons pass
 * through Press, which reports exceptions. ValuesChanged is the way back: it copies the logic's
 * state into the controls, using the lists FBoxes, FEdits and FShowRadios that the helpers fill
 * while the pages are built. FShowing is set during that copy, so that tab and radio signals it
 * raises are not taken for user input.
 */
#include "tools_window.h"

#include "app/qt_records.h"
#include "app/window_front.h"
#include "base/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dw {

namespace {

// A box around widgets one under the other (radio buttons in it exclude each other).
QGroupBox* Group(const char* name, const char* title, std::initializer_list<QWidget*> widgets) {
    auto* g = new QGroupBox(title);
    g->setObjectName(name);
    auto* l = new QVBoxLayout(g);
    // The layout already sits on the box, so adding a widget also makes the box its parent and
    // owner.
    for (QWidget* c : widgets) l->addWidget(c);
    return g;
}

// A box around labelled fields and the widgets of a row below them.
QGroupBox* Fields(const char* name, const char* title, std::initializer_list<std::pair<const char*, QWidget*>> fields,
                  std::initializer_list<QWidget*> below) {
    auto* g = new QGroupBox(title);
    g->setObjectName(name);
    auto* l = new QFormLayout(g);
    for (auto [label, field] : fields) l->addRow(label, field);
    // A row with one widget spans both the label and the field column.
    for (QWidget* c : below) l->addRow(c);
    return g;
}

// Widgets side by side; set in by a margin when they belong under the box above them.
QWidget* Row(std::initializer_list<QWidget*> widgets, int indent = 0) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    // Only the left margin is set; the others are zero, so nested rows add no space of their own.
    l->setContentsMargins(indent, 0, 0, 0);
    for (QWidget* c : widgets) l->addWidget(c);
    l->addStretch();
    return w;
}

QWidget* Indented(std::initializer_list<QWidget*> widgets) { return Row(widgets, 20); }

QWidget* Page(std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    for (QWidget* c : widgets) l->addWidget(c);
    // The tabs share the height of the tallest page; the stretch takes the spare room and keeps a
    // shorter page's controls at the top.
    l->addStretch();
    return page;
}

} // namespace

// CustomizeWindowHint drops the default title bar parts, so only those listed appear. There is no
// maximize button, which suits the fixed size.
TToolsForm::TToolsForm(TMapWindow& map, TPrompts& prompts, TSettings& settings, TServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FLogic(map, prompts, settings), FSettings(settings), FServices(std::move(services)) {
    setObjectName("ToolsWindow");
    setWindowTitle("Tools");

    Pages = new QTabWidget;
    Pages->setObjectName("Pages");
    // Every page's tab in sight: the window's size is fixed, so it grows to hold them.
    Pages->setUsesScrollButtons(false);
    // The order of the tabs must match the values of TToolsPage: the tab index is cast to it when
    // the user changes page, and back again in ValuesChanged.
    Pages->addTab(GeneralPage(), "General");
    Pages->addTab(StitchPage(), "Stitch");
    Pages->addTab(DistributePage(), "Distribute");
    Pages->addTab(PolygonPage(), "Polygon");
    Pages->addTab(DeformPage(), "Deform");
    Pages->addTab(OffsetPage(), "Offset");
    // Connected after the tabs are added, because the first addTab already emits currentChanged
    // and would report a page nobody chose.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int i) {
        if (!FShowing) FLogic.PageChanged(static_cast<TToolsPage>(i));
    });

    BNClose = new QPushButton("Close");
    BNClose->setObjectName("BNClose");
    connect(BNClose, &QPushButton::clicked, this, &QWidget::close);
    BNHelp = new QPushButton("Help");
    BNHelp->setObjectName("BNHelp");
    connect(BNHelp, &QPushButton::clicked, this, [this] { FServices.Help(TToolsWindow::HelpTopic); });
    CBOnTop = new QCheckBox("On Top");
    CBOnTop->setObjectName("CBOnTop");
    // Unlike toggled, clicked is not emitted by setChecked, so showing the logic's state here
    // needs no FShowing test. The same holds for the other check boxes.
    connect(CBOnTop, &QCheckBox::clicked, this, [this](bool on) { FLogic.SetOnTop(on); });
    CBPin = new QCheckBox("Pin");
    CBPin->setObjectName("CBPin");
    CBPin->setToolTip("Keep the window open after an operation");
    connect(CBPin, &QCheckBox::clicked, this, [this](bool on) { FLogic.SetPin(on); });
    auto* strip = new QHBoxLayout;
    strip->addWidget(BNClose);
    strip->addWidget(BNHelp);
    strip->addStretch();
    strip->addWidget(CBOnTop);
    strip->addWidget(CBPin);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(strip);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Set directly, as the window is not on screen yet and need not be shown again as in
    // SetStayOnTop.
    setWindowFlag(Qt::WindowStaysOnTopHint, FLogic.OnTop());
    FLogic.SetForm(this);
    // Needs the finished pages: it goes through the control lists and uses the check boxes made
    // above.
    ValuesChanged();
}

// The logic is a member and is destroyed after this body, so it must let go of the form before the
// form is taken apart.
TToolsForm::~TToolsForm() { FLogic.SetForm(nullptr); }

QPushButton* TToolsForm::Button(const char* name, const char* caption, TToolsButton what) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // The value is captured by copy, so one helper serves every operation button, and errors are
    // handled in one place.
    connect(b, &QPushButton::clicked, this, [this, what] { Press(what); });
    return b;
}

QCheckBox* TToolsForm::Box(const char* name, const char* caption, TToolsBox box) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    FBoxes.push_back({c, box});
    // The logic is told which box was clicked, not its new state. It keeps the state itself, and
    // ValuesChanged sets the check from FLogic.Box.
    connect(c, &QCheckBox::clicked, this, [this, box] { FLogic.Click(box); });
    return c;
}

QLineEdit* TToolsForm::Edit(const char* name, std::string TToolsValues::*field, QPushButton* onReturn) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(90);
    FEdits.push_back({e, field});
    // textEdited comes from the user's editing and not from setText, so ValuesChanged does not
    // write back. The text is stored as typed; nothing here checks that it is a number.
    connect(e, &QLineEdit::textEdited, this,
            [this, field](const QString& t) { FLogic.Values().*field = t.toStdString(); });
    // Enter runs the operation the value is for.
    if (onReturn) connect(e, &QLineEdit::returnPressed, onReturn, &QPushButton::click);
    return e;
}

// Ties one radio button to one value of a field; buttons given the same field form a choice.
// Changing the choice toggles two buttons, one off and one on, and only the one going on writes
// its value. Since toggled is also emitted by setChecked, FShowing keeps ValuesChanged from
// writing back.
template <class T>
QRadioButton* TToolsForm::Radio(const char* name, const char* caption, T TToolsValues::*field, T value) {
    auto* r = new QRadioButton(caption);
    r->setObjectName(name);
    connect(r, &QRadioButton::toggled, this, [this, field, value](bool on) {
        if (on && !FShowing) FLogic.Values().*field = value;
    });
    // The fields differ in type, so a closure is kept instead of a member pointer as for the
    // edits. Qt ignores unchecking the checked button of an exclusive group, but checking another
    // one turns it off. With From Start checked and the field at ToEnd, the first closure changes
    // nothing and the second moves the check.
    FShowRadios.push_back([this, r, field, value] { r->setChecked(FLogic.Values().*field == value); });
    return r;
}

QWidget* TToolsForm::GeneralPage() {
    using B = TToolsButton;
    BNIntegrity = Button("BNIntegrity", "Consistency Checks", B::Integrity);
    BNLayerNON = Button("BNLayerNON", "Layer NON Layered Objects", B::LayerNON);
    BNLayerALL = Button("BNLayerALL", "Layer ALL Objects", B::LayerALL);
    BNPutOnFloor = Button("BNPutOnFloor", "Put objects on floor", B::PutOnFloor);
    BNPutToCeiling = Button("BNPutToCeiling", "Stick objects to ceiling", B::PutToCeiling);
    return Page({BNIntegrity, BNLayerNON, BNLayerALL, BNPutOnFloor, BNPutToCeiling});
}

QWidget* TToolsForm::StitchPage() {
    using X = TToolsBox;
    CBStitchHoriz = Box("CBStitchHoriz", "Horizontal", X::StitchHoriz);
    CBHorizMid = Box("CBHorizMid", "Mid", X::HorizMid);
    CBHorizTop = Box("CBHorizTop", "Top", X::HorizTop);
    CBHorizBot = Box("CBHorizBot", "Bot", X::HorizBot);
    RBFromStart = Radio("RBFromStart", "From Start", &TToolsValues::HorizKind, TStitchKind::FromStart);
    RBToEnd = Radio("RBToEnd", "To End", &TToolsValues::HorizKind, TStitchKind::ToEnd);
    // Radio buttons exclude each other among children of one parent. Here that parent is the Row,
    // so both must stay in the same one.
    QGroupBox* direction = Group("RGStitchHoriz", "", {Row({RBFromStart, RBToEnd})});
    CBStitchVert = Box("CBStitchVert", "Vertical", X::StitchVert);
    CBVertTop = Box("CBVertTop", "Top", X::VertTop);
    CBVertMid = Box("CBVertMid", "Mid", X::VertMid);
    CBVertBot = Box("CBVertBot", "Bot", X::VertBot);
    BNStitch = Button("BNStitch", "Stitch", TToolsButton::Stitch);
    BNStitch->setToolTip("Texture offsets of the multiselected walls, in the order they were selected");
    return Page({CBStitchHoriz, Indented({CBHorizMid, CBHorizTop, CBHorizBot}), Indented({direction}), CBStitchVert,
                 Indented({CBVertTop, CBVertMid, CBVertBot}), BNStitch});
}

QWidget* TToolsForm::DistributePage() {
    CBAltitudes = Box("CBAltitudes", "Altitudes", TToolsBox::Altitudes);
    RBFloors = Radio("RBFloors", "Floors", &TToolsValues::AltitudesOf, TAltitudes::Floors);
    RBCeilings = Radio("RBCeilings", "Ceilings", &TToolsValues::AltitudesOf, TAltitudes::Ceilings);
    // A single ampersand would mark a shortcut key; the doubled one shows as one.
    RBFloorsCeilings =
        Radio("RBFloorsCeilings", "Floors && Ceilings", &TToolsValues::AltitudesOf, TAltitudes::FloorsAndCeilings);
    QGroupBox* which = Group("RGAltitudes", "", {RBFloors, RBCeilings, RBFloorsCeilings});
    CBAmbient = Box("CBAmbient", "Ambient Light", TToolsBox::Ambient);
    BNDistribute = Button("BNDistribute", "Distribute", TToolsButton::Distribute);
    BNDistribute->setToolTip("Between the first and the last multiselected sectors, in the order they were selected");
    return Page({CBAltitudes, Indented({which}), CBAmbient, BNDistribute});
}

QWidget* TToolsForm::PolygonPage() {
    // The button is made before the fields because Edit connects Enter to it; its place on the
    // page is set only by the Page call at the end.
    BNCreate = Button("BNCreate", "Create", TToolsButton::Create);
    EBSides = Edit("EBSides", &TToolsValues::Sides, BNCreate);
    EDPolyRadius = Edit("EDPolyRadius", &TToolsValues::Radius, BNCreate);
    EDPolyX = Edit("EDPolyX", &TToolsValues::CenterX, BNCreate);
    EDPolyZ = Edit("EDPolyZ", &TToolsValues::CenterZ, BNCreate);
    QGroupBox* fields =
        Fields("GBPolygon", "",
               {{"Sides", EBSides}, {"Radius", EDPolyRadius}, {"Center X", EDPolyX}, {"Center Z", EDPolyZ}}, {});
    RBPolyGap = Radio("RBPolyGap", "Gap in current sector", &TToolsValues::PolygonAs, TPolygonKind::Gap);
    RBPolySubsector =
        Radio("RBPolySubsector", "Subsector of current sector", &TToolsValues::PolygonAs, TPolygonKind::Subsector);
    RBPolySector = Radio("RBPolySector", "Independant New Sector", &TToolsValues::PolygonAs, TPolygonKind::Sector);
    QGroupBox* as = Group("RGPolyAs", " As ", {RBPolyGap, RBPolySubsector, RBPolySector});
    return Page({fields, as, BNCreate});
}

QWidget* TToolsForm::DeformPage() {
    using B = TToolsButton;
    BNRotate = Button("BNRotate", "Rotate", B::Rotate);
    BNRotateReverse = Button("BNRotateReverse", "Reverse", B::RotateReverse);
    // Enter in this field runs Rotate; the reverse turn needs its own button.
    EDRotate = Edit("EDRotate", &TToolsValues::Angle, BNRotate);
    CBRotateOBOrient = new QCheckBox("Rotate OB Orientation");
    CBRotateOBOrient->setObjectName("CBRotateOBOrient");
    // Written straight into the values and not made by Box, so it is missing from FBoxes and
    // ValuesChanged sets it on a line of its own.
    connect(CBRotateOBOrient, &QCheckBox::clicked, this, [this](bool on) { FLogic.Values().RotateObjects = on; });
    QGroupBox* rotate =
        Fields("GBRotate", "Rotate", {{"Angle", EDRotate}}, {CBRotateOBOrient, Row({BNRotate, BNRotateReverse})});

    BNScale = Button("BNScale", "Scale", B::Scale);
    BNScaleReverse = Button("BNScaleReverse", "Reverse", B::ScaleReverse);
    EDScale = Edit("EDScale", &TToolsValues::Factor, BNScale);
    QGroupBox* scale = Fields("GBScale", "Scale", {{"Factor", EDScale}}, {Row({BNScale, BNScaleReverse})});
    return Page({rotate, scale});
}

QWidget* TToolsForm::OffsetPage() {
    using B = TToolsButton;
    BNTranslate = Button("BNTranslate", "Translate", B::Translate);
    BNTranslateReverse = Button("BNTranslateReverse", "Reverse", B::TranslateReverse);
    EDTranslateX = Edit("EDTranslateX", &TToolsValues::TranslateX, BNTranslate);
    EDTranslateZ = Edit("EDTranslateZ", &TToolsValues::TranslateZ, BNTranslate);
    QGroupBox* translate = Fields("GBTranslate", "Translate", {{"X", EDTranslateX}, {"Z", EDTranslateZ}},
                                  {Row({BNTranslate, BNTranslateReverse})});

    BNRaise = Button("BNRaise", "Raise", B::Raise);
    BNLower = Button("BNLower", "Lower", B::Lower);
    // Enter raises; lowering by the same offset takes the Lower button.
    EDOffset = Edit("EDOffset", &TToolsValues::Offset, BNRaise);
    RBOffsetBoth =
        Radio("RBOffsetBoth", "Floors && Ceilings / Objects", &TToolsValues::OffsetOf, TRaisedPart::FloorAndCeiling);
    RBOffsetFloors = Radio("RBOffsetFloors", "Floors only", &TToolsValues::OffsetOf, TRaisedPart::Floor);
    RBOffsetCeilings = Radio("RBOffsetCeilings", "Ceilings only", &TToolsValues::OffsetOf, TRaisedPart::Ceiling);
    QGroupBox* which = Group("RGOffset", "", {RBOffsetBoth, RBOffsetFloors, RBOffsetCeilings});
    // The radio buttons sit in a box of their own inside this one, which keeps their choice
    // together as children of one parent.
    QGroupBox* raise = Fields("GBRaise", "Raise / Lower", {{"Offset", EDOffset}}, {Row({BNRaise, BNLower}), which});
    return Page({translate, raise});
}

void TToolsForm::Press(TToolsButton what) {
    // Press is called from a button's signal, and an exception must not travel on through Qt's
    // event loop. Those derived from std::exception end here and are reported.
    try {
        FLogic.Press(what);
    } catch (const std::exception& e) {
        FServices.OnError(e);
    }
}

void TToolsForm::ShowWindow() { BringToFront(this); }

// Closing this way also runs closeEvent, so the logic is told and the position saved just as with
// the title bar's button.
void TToolsForm::CloseWindow() { close(); }

void TToolsForm::ValuesChanged() {
    // Stays set until the last control is filled. A return added in between must clear it first,
    // or later tab changes and radio choices would be ignored.
    FShowing = true;
    const TToolsValues& v = FLogic.Values();
    Pages->setCurrentIndex(static_cast<int>(FLogic.Page()));
    for (const TBoxControl& b : FBoxes) b.Control->setChecked(FLogic.Box(b.Box));
    // Only changed texts are set, so the cursor stays where the user types.
    for (const TEditControl& e : FEdits) {
        const QString text = QString::fromStdString(v.*e.Field);
        if (e.Control->text() != text) e.Control->setText(text);
    }
    for (const auto& show : FShowRadios) show();
    CBRotateOBOrient->setChecked(v.RotateObjects);
    CBPin->setChecked(FLogic.Pin());
    CBOnTop->setChecked(FLogic.OnTop());
    FShowing = false;
}

void TToolsForm::SetStayOnTop(bool on) {
    // Read before the flag changes, since the change hides the window. A window that was hidden
    // before stays hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on); // hides the window
    if (shown) show();
    // Needed when the call does not come from the box itself; setChecked emits no clicked, so
    // SetOnTop is not called again.
    CBOnTop->setChecked(on);
}

void TToolsForm::RunChecks() {
    // This service may be left unset, and then nothing happens. Help and OnError are called
    // without such a test, so they must be given.
    if (FServices.RunChecks) FServices.RunChecks();
}

void TToolsForm::closeEvent(QCloseEvent* e) {
    FLogic.FormClose();
    // Qt hides the window only after the event is accepted, so the bounds are taken while it is
    // still on screen.
    SaveBounds(this, FSettings.ToolsPos);
    QWidget::closeEvent(e);
}

void TToolsForm::keyPressEvent(QKeyEvent* e) {
    // Key presses get here when the focused control has not used them. F1 and Escape count only
    // without modifiers; Shift+F1, for example, goes on to QWidget.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        FServices.Help(TToolsWindow::HelpTopic);
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace dw

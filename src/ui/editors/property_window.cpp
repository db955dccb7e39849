/*
 * Shows a property editor in a tool window: a button strip, the field grid, information lines and
 * a popup menu. Clicks and keys become calls on the editor, and what it holds afterwards is shown
 * again. Commit, rollback, pickers and the checks on leaving share one wrapper, which reports
 * exceptions and sets a busy flag. While that flag is set, a change of focus or of the current
 * item does not start another leave check.
 */
#include "property_window.h"

#include "field_grid.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dw {

namespace {

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The order matters: the grid's rows and the information labels have to exist before ShowEditor
// fills them, so it is called near the end.
TPropertyWindow::TPropertyWindow(TPropertyEditor& editor, std::function<void(const std::exception&)> onError,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FEditor(editor), FOnError(std::move(onError)) {
    setObjectName(editor.WindowName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // The strip: the hints say what a commit reaches.
    auto* strip = new QWidget(this);
    strip->setObjectName("PanelButtons");
    auto* sl = new QHBoxLayout(strip);
    sl->setContentsMargins(0, 0, 0, 0);
    SBCommit = Button(strip, "SBCommit", "Commit", "Commit (F2)");
    SBRollback = Button(strip, "SBRollback", "Rollback", "Rollback (Esc)");
    ShapeMulti = new QLabel(strip);
    ShapeMulti->setObjectName("ShapeMulti");
    ShapeMulti->setFixedSize(14, 14);
    SBHelp = Button(strip, "SBHelp", "?", "Help");
    sl->addWidget(SBCommit);
    sl->addWidget(SBRollback);
    sl->addWidget(ShapeMulti);
    sl->addStretch(1);
    sl->addWidget(SBHelp);
    layout->addWidget(strip);

    FGrid = new TFieldGrid(editor.Fields(), this);
    const QString name = editor.WindowName();
    FGrid->setObjectName(name.startsWith("Sector")   ? "SCEd"
                         : name.startsWith("Wall")   ? "WLEd"
                         : name.startsWith("Vertex") ? "VXEd"
                                                     : "OBEd");
    FGrid->BuildRows();
    // The labels keep their full text whatever the font.
    FGrid->resizeColumnToContents(0);
    // The editor's widths are lower limits. With widths of 80 and 100 and labels that need 95, lw
    // becomes 95 and vw becomes max(100, 190) = 190.
    const int lw = std::max(editor.ColumnWidths().first, FGrid->columnWidth(0));
    const int vw = std::max(editor.ColumnWidths().second, 2 * lw);
    FGrid->setColumnWidth(0, lw);
    FGrid->setColumnWidth(1, vw);
    layout->addWidget(FGrid, 1);

    FInfoPanel = new QWidget(this);
    FInfoPanel->setObjectName("PanelInfo");
    FInfoPanel->setToolTip("General Information");
    FInfoLayout = new QGridLayout(FInfoPanel);
    FInfoLayout->setContentsMargins(2, 2, 2, 2);
    FInfoLayout->setHorizontalSpacing(4);
    FInfoLayout->setVerticalSpacing(0);
    // The captions are set once, here; ShowEditor later rewrites only the values, matching them by
    // position.
    for (int i = 0; i < static_cast<int>(editor.Info().size()); ++i) {
        auto* caption = new QLabel(QString::fromStdString(editor.Info()[i].Caption), FInfoPanel);
        caption->setTextFormat(Qt::PlainText);
        auto* value = new QLabel(FInfoPanel);
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FInfoLayout->addWidget(caption, i, 0);
        FInfoLayout->addWidget(value, i, 1);
        FInfoValues.push_back(value);
    }
    FInfoLayout->setColumnMinimumWidth(0, lw);
    FInfoLayout->setColumnStretch(1, 1);
    layout->addWidget(FInfoPanel);

    Popup = new QMenu(this);
    PopupCommit = Popup->addAction("&Commit      F2");
    PopupRollback = Popup->addAction("&Rollback    Esc");
    Popup->addSeparator();
    if (editor.CanCopyMidTexture()) {
        CopyMidTx = Popup->addAction("Copy MID Tx to TOP and BOT");
        Popup->addSeparator();
        connect(CopyMidTx, &QAction::triggered, this, [this] {
            // Text still in the in-place editor is stored first, so the copy works with it. The
            // values are shown again here because this action does not run through Guarded.
            FGrid->EndEdit();
            FEditor.CopyMidTexture();
            FGrid->ShowValues();
        });
    }
    ForceField = Popup->addAction("Force Current Field");
    // Read once while the window is built, so the item does not follow a later change.
    ForceField->setEnabled(editor.CanForceField());
    Popup->addSeparator();
    StayOnTopItem = Popup->addAction("Stay On Top");
    StayOnTopItem->setCheckable(true);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(FGrid->viewport()->mapToGlobal(at)); });

    connect(SBCommit, &QToolButton::clicked, this, &TPropertyWindow::Commit);
    connect(PopupCommit, &QAction::triggered, this, &TPropertyWindow::Commit);
    connect(SBRollback, &QToolButton::clicked, this, &TPropertyWindow::Rollback);
    connect(PopupRollback, &QAction::triggered, this, &TPropertyWindow::Rollback);
    connect(SBHelp, &QToolButton::clicked, this, [this] { FEditor.ShowHelp(); });
    connect(ForceField, &QAction::triggered, this, [this] {
        FGrid->EndEdit();
        FEditor.ForceCurrentField(FGrid->currentRow());
    });
    connect(StayOnTopItem, &QAction::toggled, this, &TPropertyWindow::SetStayOnTop);
    connect(FGrid, &TFieldGrid::KeyReleased, this, &TPropertyWindow::GridKeyReleased);
    connect(FGrid, &TFieldGrid::PickerRequested, this,
            [this](int row) { Guarded([this, row] { FEditor.Fields().DoubleClicked(1, row); }); });

    ShowMarker(false);
    ShowEditor();
    resize(lw + vw + 30, 420);
}

void TPropertyWindow::ShowEditor() {
    setWindowTitle(QString::fromStdString(FEditor.Caption()));
    const std::vector<TInfoLine>& info = FEditor.Info();
    // The shorter of the two lists sets the end, so a different number of lines cannot run past
    // either one.
    for (std::size_t i = 0; i < FInfoValues.size() && i < info.size(); ++i)
        FInfoValues[i]->setText(QString::fromStdString(info[i].Value));
    FGrid->ShowValues();
}

// Runs an action with FBusy set, hands a standard exception to the error hook, and shows the
// editor's state again whether or not the action failed.
void TPropertyWindow::Guarded(const std::function<void()>& f) {
    // The old value is put back rather than false, so an action started inside another does not
    // end the outer one's busy state.
    const bool busy = FBusy;
    FBusy = true;
    try {
        f();
    } catch (const std::exception& e) {
        if (FOnError) FOnError(e);
    }
    FBusy = busy;
    ShowEditor();
}

void TPropertyWindow::ItemChanging() {
    // During the window's own action this does nothing, so an item change caused by a commit or a
    // leave check does not ask again.
    if (FBusy || !FEditor.Fields().AnyChanged()) return;
    Guarded([this] {
        FGrid->EndEdit();
        FEditor.LeaveCheck();
    });
}

void TPropertyWindow::Commit() {
    Guarded([this] {
        // Without this, F2 pressed while typing would commit the row without the text still in the
        // in-place editor.
        FGrid->EndEdit();
        FEditor.Commit();
    });
}

void TPropertyWindow::Rollback() {
    Guarded([this] {
        // The in-place editor is closed first; left open, it could write its text into the cell
        // after the rollback.
        FGrid->EndEdit();
        FEditor.Rollback();
    });
}

void TPropertyWindow::GridKeyReleased(int key, Qt::KeyboardModifiers m) {
    // Other modifier bits, such as the keypad's, are masked out so that they do not stop a key
    // from matching.
    const Qt::KeyboardModifiers held = m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::NoModifier) {
        if (key == Qt::Key_Tab) FEditor.FocusMap();
        if (key == Qt::Key_Escape) Rollback();
        if (key == Qt::Key_F2) Commit();
    } else if (held == Qt::ControlModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // The information panel's captions stay in line with the labels.
        if (FGrid->ResizeLabels(key == Qt::Key_Left ? -1 : 1))
            FInfoLayout->setColumnMinimumWidth(0, FGrid->columnWidth(0));
    }
}

void TPropertyWindow::SetStayOnTop(bool on) {
    // This also ends the loop with the menu item: setChecked below raises toggled, which calls
    // this method again, and by then the flag already matches.
    if (StayOnTop() == on) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (StayOnTopItem->isChecked() != on) StayOnTopItem->setChecked(on);
    // Changing a window flag hides the window in Qt, so it is shown again if it was visible
    // before.
    if (shown) show();
}

bool TPropertyWindow::StayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TPropertyWindow::ShowMarker(bool red) {
    // The radius of 7 is half the label's fixed size of 14, which makes the marker a circle.
    ShapeMulti->setStyleSheet(QString("border-radius: 7px; border: 1px solid palette(dark); background: %1;")
                                  .arg(red ? "red" : "palette(button)"));
    ShapeMulti->setToolTip(red ? "A commit reaches the multiselection too" : "Nothing multiselected");
}

// Leaving the window with changed rows asks whether to commit them.
void TPropertyWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            ShowMarker(FEditor.MultiSelected());
        } else {
            // A picker, the flag editor or a message opened from here is no leaving.
            if (!FBusy && !QApplication::activeModalWidget())
                Guarded([this] {
                    // Text still being typed goes into its row before the check, so it is part of
                    // what the question is about.
                    FGrid->EndEdit();
                    FEditor.LeaveCheck();
                });
            ShowMarker(false);
        }
    }
    QWidget::changeEvent(e);
}

} // namespace dw

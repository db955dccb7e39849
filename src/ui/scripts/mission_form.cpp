/*
 * Shows which mission modes are on, switches them and opens their files. FLogic holds the state
 * and the widgets only mirror it: a click on a box goes to FLogic, and Refresh then copies
 * FLogic's answers back to the boxes and buttons. ShowMissionEditor gives FLogic the project and
 * level before the window comes up.
 */
#include "mission_form.h"

#include "app/qt_records.h"
#include "app/window_front.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dw {

// FLogic is built from the member FCtx, not from the parameter, so FCtx has to stay declared
// before it.
TMissionForm::TMissionForm(const TAppContext& ctx, std::function<void(const std::string&)> openScript, QWidget* parent)
    : QDialog(parent), FCtx(ctx), FLogic(FCtx), FOpenScript(std::move(openScript)) {
    setObjectName("MissionEdit");
    setWindowTitle("Mission Edit");
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel("Mission is:", this));
    // Gives back the row along with the box, so that the mode's buttons can be put beside it.
    const auto group = [this, box](const char* name, const char* caption, TMissionMode mode) {
        auto* g = new QGroupBox(this);
        auto* row = new QHBoxLayout(g);
        auto* cb = new QCheckBox(caption, g);
        cb->setObjectName(name);
        row->addWidget(cb);
        row->addStretch();
        // clicked, unlike toggled, comes from the user's act and not from the setChecked in
        // Refresh.
        connect(cb, &QCheckBox::clicked, this, [this, mode](bool on) { BoxClicked(mode, on); });
        box->addWidget(g);
        return std::make_pair(cb, row);
    };
    const auto button = [this](QHBoxLayout* row, const char* name, const char* caption, TMissionButton b) {
        auto* bn = new QPushButton(caption, this);
        bn->setObjectName(name);
        row->addWidget(bn);
        connect(bn, &QPushButton::clicked, this, [this, b] { Open(b); });
        return bn;
    };
    auto [solo, soloRow] = group("CBSolo", "&Single Player", TMissionMode::Solo);
    CBSolo = solo;
    BNRCS = button(soloRow, "BNRCS", "&Edit RC&S", TMissionButton::Rcs);
    auto [hist, histRow] = group("CBHistoric", "&Historic", TMissionMode::Historic);
    CBHistoric = hist;
    BNRCA = button(histRow, "BNRCA", "&Edit RC&A", TMissionButton::Rca);
    auto [multi, multiRow] = group("CBMulti", "&Multi Player", TMissionMode::Multi);
    CBMulti = multi;
    BNRCM = button(multiRow, "BNRCM", "&Edit RC&M", TMissionButton::Rcm);
    BNITM = button(multiRow, "BNITM", "Edit &ITM", TMissionButton::Itm);
    BNCHK = button(multiRow, "BNCHK", "Edit &CHK", TMissionButton::Chk);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Touches each box and button, so it has to come after the last of them is made.
    Refresh();
}

void TMissionForm::ShowMissionEditor(const std::string& projectDir, const std::string& levelName) {
    FLogic.Show(projectDir, levelName);
    Refresh();
    setWindowModality(Qt::WindowModal);
    CenterOnScreen(this);
    BringToFront(this);
}

void TMissionForm::BoxClicked(TMissionMode mode, bool on) {
    try {
        if (on)
            FLogic.Tick(mode);
        else
            FLogic.Clear(mode);
    } catch (const std::exception& e) {
        FCtx.Log.LogMessage(MsgError, e.what());
    }
    // Runs after a failure too: Qt has already flipped the clicked box, and this puts it back to
    // what FLogic holds.
    Refresh();
}

// Errors from finding the file and from opening it end in the log, since an exception must not
// leave a Qt slot.
void TMissionForm::Open(TMissionButton button) {
    try {
        const std::string path = FLogic.ButtonFile(button);
        if (FOpenScript) FOpenScript(path);
    } catch (const std::exception& e) {
        FCtx.Log.LogMessage(MsgError, e.what());
    }
}

void TMissionForm::Refresh() {
    const std::pair<QCheckBox*, TMissionMode> boxes[] = {
        {CBSolo, TMissionMode::Solo}, {CBHistoric, TMissionMode::Historic}, {CBMulti, TMissionMode::Multi}};
    for (auto [cb, mode] : boxes) {
        const QSignalBlocker quiet(cb);
        cb->setChecked(FLogic.Ticked(mode));
    }
    BNRCS->setEnabled(FLogic.Enabled(TMissionButton::Rcs));
    BNRCA->setEnabled(FLogic.Enabled(TMissionButton::Rca));
    BNRCM->setEnabled(FLogic.Enabled(TMissionButton::Rcm));
    BNITM->setEnabled(FLogic.Enabled(TMissionButton::Itm));
    BNCHK->setEnabled(FLogic.Enabled(TMissionButton::Chk));
}

} // namespace dw

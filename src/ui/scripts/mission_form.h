#pragma once
// The mission editor window over TMissionEditor: a box per mode, ticked when the mode's list
// exists, and the buttons that open the mission files in the script editor.
#include "base/app_context.h"
#include "scripts/mission_editor.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace dw {

class TMissionForm : public QDialog {
    Q_OBJECT
public:
    // openScript shows a file in the script editor.
    TMissionForm(const TAppContext& ctx, std::function<void(const std::string&)> openScript, QWidget* parent = nullptr);

    TMissionEditor& Logic() { return FLogic; }
    QCheckBox *CBSolo, *CBHistoric, *CBMulti;
    QPushButton *BNRCS, *BNRCA, *BNRCM, *BNITM, *BNCHK;

    // Reads the project directory and shows the window, modal to the map window only so
    // that the script editor it opens can be used.
    void ShowMissionEditor(const std::string& projectDir, const std::string& levelName);

private:
    void BoxClicked(TMissionMode mode, bool on);
    void Open(TMissionButton button);
    // The boxes and buttons as the logic has them.
    void Refresh();

    const TAppContext FCtx;
    TMissionEditor FLogic;
    std::function<void(const std::string&)> FOpenScript;
};

} // namespace dw

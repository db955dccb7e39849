#pragma once
// The message picker's window ("Message Picker"): the texts of local.msg, the selected one's
// number, and a search that runs on from the selection.
#include "resources/msg_picker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dw {

class TPrompts;

class TMsgPickerForm : public QDialog {
    Q_OBJECT
public:
    TMsgPickerForm(TMsgPicker& logic, TPrompts& prompts, QWidget* parent = nullptr);

    // Reads the messages again and shows the one numbered id; answers the chosen number.
    int PickMessage(int id);
    // PickMessage without the modal loop, for tests: Begin, then Finish.
    void Begin(int id);
    int Finish(bool confirmed) { return FLogic.Finish(confirmed); }
    void BNFindClick();

    QListWidget* MsgList = nullptr;
    QLabel* LBDetails = nullptr;
    QLineEdit* EBFind = nullptr;
    QPushButton *BNOK = nullptr, *BNCancel = nullptr, *BNFind = nullptr, *SBHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelected();

    TMsgPicker& FLogic;
    TPrompts& FPrompts;
};

} // namespace dw

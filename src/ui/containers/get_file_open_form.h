#pragma once
// The second step of the open dialog: a container's entries, a name to type or pick, and the
// filter. Shown by TGetFileOpen when the file chosen first is a container.
#include "containers/file_dialogs.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dw {

class TDirListBox;

class TGetFileOpenForm : public QDialog, public TFileInsideForm {
    Q_OBJECT
public:
    explicit TGetFileOpenForm(QWidget* parent = nullptr);

    TDirListControl& DirList() override;
    bool ShowModal(TGetFileOpen& dialog) override;
    void Changed() override;

    QLabel* LBContainer = nullptr;
    TDirListBox* DirListBox = nullptr;
    QLabel* LBFileSize = nullptr;
    QLineEdit* EBFname = nullptr;
    QComboBox* CBFilter = nullptr;
    QPushButton *BNOpen = nullptr, *BNCancel = nullptr;

private:
    void BNOpenClick();

    TGetFileOpen* FLogic = nullptr;
};

} // namespace dw

#pragma once
// The level header dialog: music (with a picker button) and the sky's parallax.
#include "editors/header_editor.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace dw {

class THeaderDialog : public QDialog {
    Q_OBJECT
public:
    THeaderDialog(THeaderEditor& editor, QWidget* parent = nullptr);

    // Fills the boxes from the level and shows the dialog; true when it closed with OK.
    bool EditHeader();

    QLineEdit *EBMusic = nullptr, *EBParallax_X = nullptr, *EBParallax_Y = nullptr;
    QPushButton *BNMusic = nullptr, *BNOK = nullptr, *BNCancel = nullptr;

    // OK: stored and closed, or refused and kept open.
    void OkClicked();

private:
    THeaderEditor& FEditor;
};

} // namespace dw

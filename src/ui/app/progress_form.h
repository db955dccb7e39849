#pragma once
// The progress dialog: a bar and a centred label, shown by the progress rules of long operations.
#include "base/progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace dw {

class TProgressForm : public QDialog, public TProgressDisplay {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    void ShowProgress() override;
    void HideProgress() override;
    void SetCaption(const std::string& caption) override;
    void SetRange(int min, int max) override;
    void SetPosition(int pos) override;

    QProgressBar* Bar() const { return FBar; }
    QLabel* Label() const { return FLabel; }

private:
    void ShowPercent();
    // Long operations hold the event loop: paint now, without taking user input.
    void PaintNow();

    QProgressBar* FBar;
    QLabel* FLabel;
};

} // namespace dw

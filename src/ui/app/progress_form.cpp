/*
 * Shows how far a long operation has come while that operation keeps the thread busy. A change of
 * range or position goes to the bar, then ShowPercent derives the label from the bar's own values,
 * and PaintNow lets Qt draw it, since the event loop does not get its turn otherwise.
 */
#include "progress_form.h"

#include "base/format.h"
#include "qt_records.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace dw {

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      FBar(new QProgressBar(this)), FLabel(new QLabel(this)) {
    setObjectName("Progress");
    setWindowTitle("Progress - ");
    setModal(false);
    FBar->setTextVisible(false);
    FBar->setMinimumWidth(320);
    FLabel->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FBar);
    layout->addWidget(FLabel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TProgressForm::ShowProgress() {
    CenterOnScreen(this);
    show();
    raise();
    PaintNow();
}

void TProgressForm::HideProgress() { hide(); }

void TProgressForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TProgressForm::SetRange(int min, int max) {
    FBar->setRange(min, std::max(min, max));
    ShowPercent();
}

// An unchanged position returns at once, which spares frequent callers the cost of repainting.
// Other values are clamped to the range; a hidden form is updated but not painted.
void TProgressForm::SetPosition(int pos) {
    if (FBar->value() == pos) return;
    FBar->setValue(std::clamp(pos, FBar->minimum(), FBar->maximum()));
    ShowPercent();
    if (isVisible()) PaintNow();
}

void TProgressForm::ShowPercent() {
    int span = FBar->maximum() - FBar->minimum();
    // An empty range gives 0 instead of a division by zero. The product is formed in long long
    // because an int overflows once the distance passes about 21 million. The division truncates:
    // 2 of 3 shows 66.
    int pct = span <= 0 ? 0 : static_cast<int>((static_cast<long long>(FBar->value() - FBar->minimum()) * 100) / span);
    FLabel->setText(QString::fromStdString(Format("%d %%", pct)));
}

// Clicks and keys stay queued until a later pass of the event loop, but timers and other events
// are still delivered here, so their slots can run in the middle of the operation.
void TProgressForm::PaintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace dw

/*
 * Lets the user tick the single bits of a flag word. Run labels and ticks the boxes, shows the
 * dialog and returns the ticks. One dialog can serve many runs, since title, captions and ticks
 * are written anew each time.
 */
#include "flag_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace dw {

TFlagDialog::TFlagDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FlagEdit");
    setWindowTitle("Flag Editor");
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(1);
    boxes->setHorizontalSpacing(16);
    for (int bit = 0; bit < FlagBits; ++bit) {
        Bits[bit] = new QCheckBox(this);
        Bits[bit]->setObjectName(QString("Bit%1").arg(bit));
        // Bits run down the columns: bit 18 goes to row 18 % 16 = 2 in column 18 / 16 = 1.
        boxes->addWidget(Bits[bit], bit % 16, bit / 16);
    }
    layout->addLayout(boxes);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFlagDialog::Show(const TFlagDialogState& state) {
    setWindowTitle(QString("Flag Editor - %1").arg(FlagSetName(state.Set)));
    for (int bit = 0; bit < FlagBits; ++bit) {
        // Captions are plain text: an ampersand in one is not a mnemonic.
        Bits[bit]->setText(QString::fromStdString(state.Captions[bit]).replace("&", "&&"));
        // Both ticked and clear boxes are written, so nothing remains from an earlier run that was
        // cancelled.
        Bits[bit]->setChecked(state.Ticks[bit]);
    }
}

TFlagTicks TFlagDialog::Ticks() const {
    TFlagTicks t{};
    for (int bit = 0; bit < FlagBits; ++bit) t[bit] = Bits[bit]->isChecked();
    return t;
}

std::optional<TFlagTicks> TFlagDialog::Run(const TFlagDialogState& state) {
    Show(state);
    // Cancel gives no value at all, which the caller can tell from an OK with every box clear.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Ticks();
}

} // namespace dw

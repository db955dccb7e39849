/*
 * Edits a flag word in a modal dialog, built afresh on each call, with a check box per offered
 * bit. The boxes hold the state while it is open: each toggle reads them back into a number for
 * the label, and OK reads them once more for the result. Cancel gives nothing, whatever was
 * ticked.
 */
#include "assist_flags_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace dw {

namespace {

const char* Title(TAssistFlags which) {
    switch (which) {
    case TAssistFlags::EventMask: return "Event mask";
    case TAssistFlags::EntityMask: return "Entity mask";
    case TAssistFlags::SectorFlags: return "Sector flags";
    case TAssistFlags::WallFlags: return "Wall flags";
    case TAssistFlags::ModeFlags: return "Multiplayer modes";
    }
    return "";
}

} // namespace

std::optional<std::uint32_t> EditAssistFlags(QWidget* parent, TAssistFlags which, std::uint32_t value) {
    QDialog d(parent);
    d.setObjectName("AssistFlags");
    d.setWindowTitle(Title(which));
    auto* grid = new QGridLayout;
    std::vector<QCheckBox*> boxes;
    static const char* const modes[] = {"C - capture the flag", "T - tag",       "K - kill man with ball",
                                        "S - secret doc",       "M - team play", "D - death match"};
    // modes is indexed by bit number, so its order is the bit order and its length has to match
    // the 6 here.
    const int bits = which == TAssistFlags::ModeFlags ? 6 : 32;
    for (int b = 0; b < bits; ++b) {
        const QString caption = which == TAssistFlags::ModeFlags
                                    ? QString(modes[b])
                                    : QString("Bit %1 (%2)").arg(b).arg(static_cast<quint32>(1u) << b);
        auto* box = new QCheckBox(caption, &d);
        box->setChecked(value & (1u << b));
        boxes.push_back(box);
        const int rows = bits == 32 ? 8 : 6;
        // Fills column by column: with 32 bits and 8 rows, bit 10 lands in row 2 of column 1.
        grid->addWidget(box, b % rows, b / rows);
    }
    auto* shown = new QLabel(&d);
    // boxes[b] stands for bit b, because the loop above adds them in bit order.
    const auto value_of = [&boxes] {
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b)
            if (boxes[b]->isChecked()) v |= 1u << b;
        return v;
    };
    const auto show = [&] {
        const std::uint32_t v = value_of();
        shown->setText(which == TAssistFlags::ModeFlags ? QString::fromStdString(ModeLetters(v))
                                                        : QString("Value: %1").arg(v));
    };
    for (QCheckBox* b : boxes) QObject::connect(b, &QCheckBox::toggled, &d, show);
    show();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* box = new QVBoxLayout(&d);
    box->addLayout(grid);
    box->addWidget(shown);
    box->addWidget(buttons);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // Bits the dialog does not show are kept.
    const std::uint32_t shownMask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    // For modes the mask is 63: 0x45 with box 0 unticked gives 0x40 | 0x04 = 0x44. All 32 bits
    // need their own mask, since shifting a 32-bit 1 by 32 is undefined.
    return (value & ~shownMask) | value_of();
}

} // namespace dw

#pragma once
// The flag editor's dialog: 32 check boxes in two columns, bits 0 to 15 on the left.
#include "editors/flag_edit.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace dw {

class TFlagDialog : public QDialog, public TFlagDialogPort {
    Q_OBJECT
public:
    explicit TFlagDialog(QWidget* parent = nullptr);

    std::optional<TFlagTicks> Run(const TFlagDialogState& state) override;
    // Labels and ticks the boxes without showing the dialog.
    void Show(const TFlagDialogState& state);
    TFlagTicks Ticks() const;

    std::array<QCheckBox*, FlagBits> Bits{};
};

} // namespace dw

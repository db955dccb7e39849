#pragma once
// The settings' window-bounds and font records applied to Qt windows and fonts.
#include "base/records.h"

#include <QFont>
#include <QWidget>

namespace dw {

class TQtWindowGeometry : public TWindowGeometry {
public:
    explicit TQtWindowGeometry(QWidget* w) : FWidget(w) {}
    TBounds GetBounds() const override;
    void SetBounds(const TBounds& b) override;

private:
    QWidget* FWidget;
};

void SaveBounds(QWidget* window, TBounds& record);
// Moves and sizes the window only when the record has a width.
void ApplyBounds(QWidget* window, const TBounds& record);

void SaveFont(TFontRec& record, const QFont& font);
// Changes the font only when the record names one.
void ApplyFont(QFont& font, const TFontRec& record);
TFontRec FontRecOf(const QFont& font);

} // namespace dw

namespace dw {
// Puts the window in the middle of the screen it is on (the primary one before it is shown).
void CenterOnScreen(QWidget* window);
} // namespace dw

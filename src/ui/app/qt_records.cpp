/*
 * Carries window bounds and fonts between Qt objects and the plain records kept in the settings.
 * For bounds, a short-lived TQtWindowGeometry wraps the widget and the overloads taking that
 * interface do the work, so the rules about when a record applies stay out of the Qt code. Fonts
 * are converted field by field, with the style packed into bit flags. CenterOnScreen stands apart
 * and uses no record.
 */
#include "qt_records.h"

namespace dw {

// Left and top are the frame's place on the screen, width and height the window's inside,
// so a window restored from its record comes back as it was.
TBounds TQtWindowGeometry::GetBounds() const {
    QPoint p = FWidget->isWindow() ? FWidget->frameGeometry().topLeft() : FWidget->pos();
    return {p.y(), p.x(), FWidget->width(), FWidget->height()};
}

void TQtWindowGeometry::SetBounds(const TBounds& b) {
    // For a top-level window move() places the frame while resize() sets the inside, the same
    // split GetBounds reads.
    FWidget->move(b.Left, b.Top);
    FWidget->resize(b.Width, b.Height);
}

void SaveBounds(QWidget* window, TBounds& record) {
    TQtWindowGeometry g(window);
    SaveBounds(g, record);
}

void ApplyBounds(QWidget* window, const TBounds& record) {
    TQtWindowGeometry g(window);
    ApplyBounds(g, record);
}

TFontRec FontRecOf(const QFont& font) {
    TFontRec r;
    r.Name = font.family().toStdString();
    // A font sized in pixels reports -1 points. It is stored as 0, which ApplyFont takes as "leave
    // the size alone".
    r.Size = font.pointSize() > 0 ? font.pointSize() : 0;
    r.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
              (font.strikeOut() ? fsStrikeOut : 0);
    return r;
}

void SaveFont(TFontRec& record, const QFont& font) { record = FontRecOf(font); }

void ApplyFont(QFont& font, const TFontRec& record) {
    if (!FontRecApplies(record)) return;
    font.setFamily(QString::fromStdString(record.Name));
    if (record.Size > 0) font.setPointSize(record.Size);
    font.setBold(record.Style & fsBold);
    font.setItalic(record.Style & fsItalic);
    font.setUnderline(record.Style & fsUnderline);
    font.setStrikeOut(record.Style & fsStrikeOut);
}

} // namespace dw

#include <QGuiApplication>
#include <QScreen>

namespace dw {

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The size has to be settled first, since the centre is worked out from the frame's size.
    // Without any screen the window is left untouched.
    window->adjustSize();
    QRect r = window->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

} // namespace dw

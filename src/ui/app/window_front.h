#pragma once
// Showing a window the user asked for again: a window left minimized would stay out of sight,
// since show() and raise() leave a minimized window as it is.
class QWidget;

namespace dw {

void BringToFront(QWidget* w);

} // namespace dw

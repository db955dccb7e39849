/*
 * Makes sunken text panels, plain or clickable, which share one frame style.
 */
#include "click_label.h"

#include <QMouseEvent>

namespace dw {

TClickLabel::TClickLabel(const QString& name, QWidget* parent) : QLabel(parent) { setObjectName(name); }

void TClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the label is no click. The test uses label coordinates; the signal carries
    // screen coordinates.
    if (rect().contains(e->position().toPoint())) emit clicked(e->button(), e->globalPosition().toPoint());
    QLabel::mouseReleaseEvent(e);
}

namespace {

void Style(QLabel* l, int width) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMargin(1);
    // A width of 0 or less leaves the size to the layout.
    if (width > 0) l->setFixedWidth(width);
}

} // namespace

QLabel* NewPanel(const QString& name, int width, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    Style(l, width);
    return l;
}

TClickLabel* NewClickPanel(const QString& name, int width, QWidget* parent) {
    auto* l = new TClickLabel(name, parent);
    Style(l, width);
    return l;
}

} // namespace dw

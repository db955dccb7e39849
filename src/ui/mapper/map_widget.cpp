/*
 * Queues paints of the map so that many requests make one, shows the finished image, and passes
 * mouse events to the logic. RequestRender posts RenderNow, which lets the logic draw into FCanvas
 * and calls update, after which paintEvent copies the image. FRendering marks a paint in progress:
 * meanwhile a new render is queued and a resize waits for the end.
 */
#include "map_widget.h"

#include "mapper/map_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace dw {

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton b) {
    // Buttons other than right and middle count as left.
    if (b == Qt::RightButton) return TMouseButton::Right;
    if (b == Qt::MiddleButton) return TMouseButton::Middle;
    return TMouseButton::Left;
}

} // namespace

TMapWidget::TMapWidget(TMapWindow& logic, QWidget* parent) : QWidget(parent), FLogic(logic) {
    setObjectName("Map");
    setMouseTracking(true); // the panels show the map point under the pointer
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    setFocusPolicy(Qt::ClickFocus);
}

void TMapWidget::RequestRender() {
    if (FRenderQueued) return;
    FRenderQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the paint, or a request made during it would be dropped as already
            // queued.
            FRenderQueued = false;
            RenderNow();
        },
        Qt::QueuedConnection);
}

void TMapWidget::RenderNow() {
    if (FRendering) { // asked again while painting: once more afterwards
        RequestRender();
        return;
    }
    FRendering = true;
    if (FLogic.Painter().Interruptible()) FPeek.Begin();
    try {
        FLogic.PaintIfNeeded();
    } catch (...) {
        FPeek.End();
        FRendering = false;
        throw;
    }
    FPeek.End();
    FRendering = false;
    // Resizing replaces the image, so it has to wait until the logic has stopped drawing into it.
    if (FResizePending) ApplySize();
    update();
    // Once the picture is shown and nothing else waits, the next click's lists are made.
    QTimer::singleShot(0, this, [this] { FLogic.PrepareQueries(); });
}

void TMapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FCanvas.Image());
}

void TMapWidget::ApplySize() {
    FResizePending = false;
    // The canvas comes first, so the logic is told of a size the image already has.
    FCanvas.Resize(width(), height());
    FLogic.Resize(width(), height());
}

void TMapWidget::resizeEvent(QResizeEvent*) {
    if (FRendering) {
        // Several resizes during one paint end in a single ApplySize, which reads the size valid
        // by then.
        FResizePending = true;
        return;
    }
    ApplySize();
}

void TMapWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::MiddleButton) setCursor(Qt::ClosedHandCursor); // the map is held and pans
    FLogic.MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TMapWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    FLogic.MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TMapWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::MiddleButton) unsetCursor();
    // Qt leaves the released button out of buttons(), so the shift state lacks it, while on a
    // press it is included.
    FLogic.MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TMapWidget::wheelEvent(QWheelEvent* e) {
    const QPoint p = e->position().toPoint();
    FLogic.MouseWheel(e->angleDelta().y(), p.x(), p.y());
    e->accept();
}

} // namespace dw

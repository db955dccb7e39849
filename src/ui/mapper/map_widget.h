#pragma once
// The paint box "Map": shows the canvas image the map window's logic paints, and hands the
// mouse to the logic. Painting the level happens outside paintEvent, when a repaint was asked
// for; paintEvent only shows the image, so feedback drawn by inversion stays as drawn.
#include "input_peek.h"
#include "qt_canvas.h"

#include <QWidget>

namespace dw {

class TMapWindow;

class TMapWidget : public QWidget {
    Q_OBJECT
public:
    TMapWidget(TMapWindow& logic, QWidget* parent = nullptr);

    TQtCanvas& Canvas() { return FCanvas; }
    // Paints the level soon (once, however often it is asked).
    void RequestRender();
    // Paints the level now, if a repaint is due, and shows it.
    void RenderNow();
    bool UserInputPending() { return FPeek.Pending(); }
    TInputPeek& Peek() { return FPeek; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void ApplySize();

    TMapWindow& FLogic;
    TQtCanvas FCanvas;
    TInputPeek FPeek;
    bool FRenderQueued = false;
    bool FRendering = false;
    bool FResizePending = false;
};

} // namespace dw

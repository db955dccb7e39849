#pragma once
// The mouse on the map: clicks select, Ctrl drags, Alt (or a plain drag) draws a rubber band,
// Alt+Ctrl measures, the middle button pans and the wheel zooms about the pointer. What happens
// is decided by the exact set of keys and buttons held.
#include "mapper/canvas.h"
#include "mapper/map_open_edit.h"
#include "mapper/map_painter.h"
#include "mapper/map_types.h"

#include <string>

namespace dw {

class TMapWindow;

class TMapMouse : public TMapOverlay {
public:
    explicit TMapMouse(TMapWindow& w) : W(w) {}

    void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    void MouseMove(TShiftState s, int x, int y);
    void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    // The wheel turned by delta eighths of a degree (120 a notch, less from a touchpad): each
    // notch zooms in (away from the user) or out, keeping the map point under the pointer.
    void Wheel(int delta, int x, int y);

    bool IsDown() const { return FDown; }
    // A drag has moved the selection and waits for its release; its step is named by the caption.
    bool DragOpen() const { return FDrag.IsOpen(); }
    const std::string& DragCaption() const { return FDragCaption; }
    // Commits a drag still open as its release would; the rest of the gesture is ignored.
    void FinishDrag();
    bool Dragged() const { return FDragged; }
    bool RubberBandShown() const { return FRubberBandShown; }
    bool MeasureShown() const { return FMeasureShown; }
    // A drag shows the moving selection by inversion instead of repainting at every step.
    bool XorDrag() const { return FXorDrag; }
    void SetXorDrag(bool on) { FXorDrag = on; }
    // The pointer's map coordinates, as the panels show them.
    const std::string& PanelXText() const { return FPanelXText; }
    const std::string& PanelZText() const { return FPanelZText; }

    void DrawOverlay(TCanvas& c) override;
    void Repainted() override;

private:
    void DragStep(TShiftState keys, int x, int y);
    void Drag(TShiftState keys, int x, int y);
    void RubberBandStep(int x, int y);
    void MeasureStep(int x, int y);
    void PanStep(int x, int y);
    // A press and release in place: select under the pointer (Shift: also multiselect; Alt: step).
    void SelectAt(TShiftState keys, int x, int y);
    void DrawMeasureLine(TCanvas& c) const;
    // A drag is one edit from its first move to the release; a failing step puts it all back.
    void EndDrag();
    void AbortDrag();

    TMapWindow& W;
    bool FDown = false;
    int FDownX = 0, FDownY = 0;
    int FLastX = 0, FLastY = 0;
    bool FFirstMove = false;
    bool FDragged = false;
    TOpenEdit FDrag;
    std::string FDragCaption;
    bool FXorDrag = false;
    bool FRubberBandShown = false;
    TRect FRubberBand;
    bool FMeasureShown = false;
    // The middle button drags the map: the centre when it went down.
    bool FPanning = false;
    int FPanCenterX = 0, FPanCenterZ = 0;
    int FWheelRest = 0; // a touchpad's part of a notch
    std::string FPanelXText, FPanelZText;
};

} // namespace dw

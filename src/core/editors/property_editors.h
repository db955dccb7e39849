/*
 * Owns the editors by value, so they share one host and one set of services and live as long as
 * this object. Callers reach them by mode, as a list, or directly.
 */
#pragma once
// The four property editors of a map window, one per mode, over its document.
#include "editors/object_editor.h"
#include "editors/sector_editor.h"
#include "editors/vertex_editor.h"
#include "editors/wall_editor.h"
#include "model/map_mode.h"

#include <array>

namespace dw {

class TPropertyEditors {
public:
    TPropertyEditors(TLevelEditHost& host, const TEditorServices& services)
        : Sector(host, services), Wall(host, services), Vertex(host, services), Object(host, services) {}

    void SetOwner(TEditorOwner* owner) {
        for (TPropertyEditor* e : All()) e->SetOwner(owner);
    }
    TPropertyEditor& OfMode(TMapMode mode) {
        switch (mode) {
        case TMapMode::Sector: return Sector;
        case TMapMode::Wall: return Wall;
        case TMapMode::Vertex: return Vertex;
        case TMapMode::Object: return Object;
        }
        // Reached just for a value outside the enumerators.
        return Sector;
    }
    // The pointers lead into this object and must not outlive it.
    std::array<TPropertyEditor*, 4> All() { return {&Sector, &Wall, &Vertex, &Object}; }

    TSectorEditor Sector;
    TWallEditor Wall;
    TVertexEditor Vertex;
    TObjectEditor Object;
};

} // namespace dw

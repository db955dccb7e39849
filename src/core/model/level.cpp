/*
 * Makes, copies, compares and measures the items of the in-memory level. New sectors, walls and
 * objects take their IDs from the one counter LastID, while copies keep the IDs of their sources.
 * Sector heads are copied and compared field by field, and the change records build on both. A new
 * field of a sector, wall or object therefore has to join its comparison, and a sector's also
 * CopyValues, or edits to it go unnoticed or are lost.
 */
#include "model/level.h"

namespace dw {

// Built on the first call and shared from then on, so items made while other files' globals
// initialise can already use it.
const TName& DefaultTextureName() {
    static const TName name = TName::Constant("DEFAULT.PCX");
    return name;
}

const TName& DefaultPaletteName() {
    static const TName name = TName::Constant("RANCH");
    return name;
}

const TName& NullSoundName() {
    static const TName name = TName::Constant("NULL");
    return name;
}

// The vertex and adjoin numbers stay out, as they are indices that belong to the wall's own place
// in the level.
void TWall::Assign(const TWall& src) {
    Mid = src.Mid;
    Top = src.Top;
    Bot = src.Bot;
    Overlay = src.Overlay;
    Flags = src.Flags;
    Light = src.Light;
}

// Not a plain assignment, which would also overwrite ID, Name and the lists. VAdjoin and the slope
// hinges come along as indices, so they only fit a sector of the same level.
void TSector::CopyValues(const TSector& s) {
    Ambient = s.Ambient;
    Palette = s.Palette;
    ColorMap = s.ColorMap;
    Friction = s.Friction;
    Gravity = s.Gravity;
    Elasticity = s.Elasticity;
    VelocityX = s.VelocityX;
    VelocityY = s.VelocityY;
    VelocityZ = s.VelocityZ;
    VAdjoin = s.VAdjoin;
    FloorSound = s.FloorSound;
    FloorY = s.FloorY;
    FloorTx = s.FloorTx;
    FloorAngle = s.FloorAngle;
    CeilingY = s.CeilingY;
    CeilingTx = s.CeilingTx;
    CeilingAngle = s.CeilingAngle;
    FloorOverlay = s.FloorOverlay;
    FloorOverlayAngle = s.FloorOverlayAngle;
    CeilingOverlay = s.CeilingOverlay;
    CeilingOverlayAngle = s.CeilingOverlayAngle;
    Flags = s.Flags;
    FloorSlope = s.FloorSlope;
    CeilingSlope = s.CeilingSlope;
    Layer = s.Layer;
}

int TSector::WallIndexFromID(std::uint32_t id) const {
    int i = 0;
    for (const TWall& w : Walls) {
        if (w.ID == id) return i;
        ++i;
    }
    return -1;
}

void TOB::Assign(const TOB& src) {
    Name = src.Name;
    Pch = src.Pch;
    Yaw = src.Yaw;
    Rol = src.Rol;
    Flags1 = src.Flags1;
    Flags2 = src.Flags2;
}

void TLevel::Clear() {
    Sectors.Clear();
    Shades.Clear();
    Objects.Clear();
    // NewID adds before it returns, so the first new item gets 17. RecomputeLastID starts from the
    // same 16.
    LastID = 16;
}

void TLevel::SetDefaultShades() {
    struct Row {
        std::uint8_t r, g, b, level;
        char kind;
    };
    static const Row rows[13] = {
        {200, 200, 200, 10, 'L'}, {200, 200, 200, 25, 'L'}, {200, 200, 200, 50, 'L'}, {200, 200, 200, 75, 'L'},
        {0, 0, 0, 85, 'G'},       {0, 0, 0, 70, 'G'},       {0, 0, 0, 55, 'G'},       {0, 0, 255, 10, 'T'},
        {0, 0, 255, 30, 'T'},     {0, 0, 255, 50, 'T'},     {255, 0, 0, 10, 'T'},     {255, 0, 0, 30, 'T'},
        {255, 0, 0, 50, 'T'},
    };
    // Replaces the shades already there, so a second call does not double them.
    Shades.Clear();
    for (const Row& r : rows) {
        auto s = std::make_unique<TShade>();
        s->Red = r.r;
        s->Green = r.g;
        s->Blue = r.b;
        s->Level = r.level;
        s->Kind = r.kind;
        Shades.Add(std::move(s));
    }
}

std::unique_ptr<TVertex> TLevel::NewVertex() { return std::make_unique<TVertex>(); }

std::unique_ptr<TWall> TLevel::NewWall() {
    auto w = std::make_unique<TWall>();
    // Advances the counter at once: an item dropped before it joins the level leaves a gap in the
    // IDs.
    w->ID = NewID();
    return w;
}

std::unique_ptr<TSector> TLevel::NewSector() {
    auto s = std::make_unique<TSector>();
    s->ID = NewID();
    return s;
}

std::unique_ptr<TOB> TLevel::NewObject() {
    auto o = std::make_unique<TOB>();
    o->ID = NewID();
    return o;
}

int TLevel::SectorIndexFromID(std::uint32_t id) const {
    int i = 0;
    for (const TSector& s : Sectors) {
        if (s.ID == id) return i;
        ++i;
    }
    return -1;
}

int TLevel::ObjectIndexFromID(std::uint32_t id) const {
    int i = 0;
    for (const TOB& o : Objects) {
        if (o.ID == id) return i;
        ++i;
    }
    return -1;
}

void TLevel::RecomputeLastID() {
    // Sectors, walls and objects share one counter, so the highest ID of all three counts: 20, 35
    // and 18 give 35, and the next new item gets 36. The result is at least 16. It can be lower
    // than before when the item with the highest ID is gone.
    std::uint32_t m = 16;
    for (const TSector& s : Sectors) {
        if (s.ID > m) m = s.ID;
        for (const TWall& w : s.Walls)
            if (w.ID > m) m = w.ID;
    }
    for (const TOB& o : Objects)
        if (o.ID > m) m = o.ID;
    LastID = m;
}

TLevelValues MeasureLimits(const TLevel& level) {
    TLevelValues m;
    // The start values are the wrong way round so that the items pull both ends in. An empty level
    // keeps them: MinX 99999 above MaxX -99999, and layers from 100 to -100.
    m.MinX = m.MinY = m.MinZ = 99999.0;
    m.MaxX = m.MaxY = m.MaxZ = -99999.0;
    m.MinLayer = 100;
    m.MaxLayer = -100;
    for (const TSector& s : level.Sectors) {
        if (s.Layer < m.MinLayer) m.MinLayer = s.Layer;
        if (s.Layer > m.MaxLayer) m.MaxLayer = s.Layer;
        // Sectors count with their flat heights, so slopes do not widen the range; objects further
        // down can.
        if (s.CeilingY > m.MaxY) m.MaxY = s.CeilingY;
        if (s.FloorY < m.MinY) m.MinY = s.FloorY;
        for (const TVertex& v : s.Vertices) {
            if (v.X < m.MinX) m.MinX = v.X;
            if (v.X > m.MaxX) m.MaxX = v.X;
            if (v.Z < m.MinZ) m.MinZ = v.Z;
            if (v.Z > m.MaxZ) m.MaxZ = v.Z;
        }
    }
    for (const TOB& o : level.Objects) {
        if (o.X < m.MinX) m.MinX = o.X;
        if (o.X > m.MaxX) m.MaxX = o.X;
        if (o.Y < m.MinY) m.MinY = o.Y;
        if (o.Y > m.MaxY) m.MaxY = o.Y;
        if (o.Z < m.MinZ) m.MinZ = o.Z;
        if (o.Z > m.MaxZ) m.MaxZ = o.Z;
    }
    return m;
}

void TLevel::ComputeLayerRange() {
    MinLayer = 100;
    MaxLayer = -100;
    for (const TSector& s : Sectors) {
        if (s.Layer < MinLayer) MinLayer = s.Layer;
        if (s.Layer > MaxLayer) MaxLayer = s.Layer;
    }
}

void TLevel::ComputeLimits() {
    // Copied one by one, since m also holds a default name, music and parallax that would
    // overwrite the level's own.
    const TLevelValues m = MeasureLimits(*this);
    MinX = m.MinX;
    MinY = m.MinY;
    MinZ = m.MinZ;
    MaxX = m.MaxX;
    MaxY = m.MaxY;
    MaxZ = m.MaxZ;
    MinLayer = m.MinLayer;
    MaxLayer = m.MaxLayer;
    RecomputeLastID();
}

void CopySectorHead(TSector& c, const TSector& s) {
    c.CopyValues(s);
    c.ID = s.ID;
    c.Name = s.Name;
}

std::unique_ptr<TSector> CopySector(const TSector& s) {
    auto c = std::make_unique<TSector>();
    CopySectorHead(*c, s);
    c->Vertices.Reserve(s.Vertices.Count());
    // Each vertex and wall is built from its source whole, so IDs and marks stay. The result
    // stands for the same sector: adding it beside its source would repeat the IDs.
    for (const TVertex& v : s.Vertices) c->Vertices.Emplace(v);
    c->Walls.Reserve(s.Walls.Count());
    for (const TWall& w : s.Walls) c->Walls.Emplace(w);
    return c;
}

std::unique_ptr<TOB> CopyObject(const TOB& o) { return std::make_unique<TOB>(o); }

std::unique_ptr<TLevel> CopyLevel(const TLevel& l) {
    auto c = std::make_unique<TLevel>();
    // Copies the header values only; the lists own their items, which are copied one by one below.
    static_cast<TLevelValues&>(*c) = l;
    c->Shades.Clear();
    for (const TShade& s : l.Shades) c->Shades.Add(std::make_unique<TShade>(s));
    for (const TSector& s : l.Sectors) c->Sectors.Add(CopySector(s));
    for (const TOB& o : l.Objects) c->Objects.Add(CopyObject(o));
    c->LastID = l.LastID;
    return c;
}

bool SameVertex(const TVertex& a, const TVertex& b) { return a.X == b.X && a.Z == b.Z; }

bool SameWall(const TWall& a, const TWall& b) {
    return a.ID == b.ID && a.V1 == b.V1 && a.V2 == b.V2 && a.Adjoin == b.Adjoin && a.DAdjoin == b.DAdjoin &&
           a.Mirror == b.Mirror && a.DMirror == b.DMirror && a.Flags == b.Flags && a.Light == b.Light &&
           a.Mid == b.Mid && a.Top == b.Top && a.Bot == b.Bot && a.Overlay == b.Overlay;
}

// Has to cover the same fields as CopySectorHead; the change records use it to decide what was
// edited.
bool SameSectorHead(const TSector& a, const TSector& b) {
    return a.ID == b.ID && a.Name == b.Name && a.Ambient == b.Ambient && a.Palette == b.Palette &&
           a.ColorMap == b.ColorMap && a.Friction == b.Friction && a.Gravity == b.Gravity &&
           a.Elasticity == b.Elasticity && a.VelocityX == b.VelocityX && a.VelocityY == b.VelocityY &&
           a.VelocityZ == b.VelocityZ && a.VAdjoin == b.VAdjoin && a.FloorSound == b.FloorSound &&
           a.FloorY == b.FloorY && a.FloorTx == b.FloorTx && a.FloorAngle == b.FloorAngle && a.CeilingY == b.CeilingY &&
           a.CeilingTx == b.CeilingTx && a.CeilingAngle == b.CeilingAngle && a.FloorOverlay == b.FloorOverlay &&
           a.FloorOverlayAngle == b.FloorOverlayAngle && a.CeilingOverlay == b.CeilingOverlay &&
           a.CeilingOverlayAngle == b.CeilingOverlayAngle && a.Flags == b.Flags && a.FloorSlope == b.FloorSlope &&
           a.CeilingSlope == b.CeilingSlope && a.Layer == b.Layer;
}

bool SameSector(const TSector& a, const TSector& b) {
    // Counts are settled first, as the loops index both lists. Items are compared by position, so
    // the same walls in another order count as different.
    if (!SameSectorHead(a, b) || a.Vertices.Count() != b.Vertices.Count() || a.Walls.Count() != b.Walls.Count())
        return false;
    for (int i = 0; i < a.Vertices.Count(); ++i)
        if (!SameVertex(a.Vertices[i], b.Vertices[i])) return false;
    for (int i = 0; i < a.Walls.Count(); ++i)
        if (!SameWall(a.Walls[i], b.Walls[i])) return false;
    return true;
}

bool SameObject(const TOB& a, const TOB& b) {
    return a.ID == b.ID && a.Name == b.Name && a.Sector == b.Sector && a.X == b.X && a.Y == b.Y && a.Z == b.Z &&
           a.Pch == b.Pch && a.Yaw == b.Yaw && a.Rol == b.Rol && a.Flags1 == b.Flags1 && a.Flags2 == b.Flags2;
}

} // namespace dw

#pragma once
// The in-memory level: a TLevel owns its sectors, objects and shades; a sector owns its
// vertices and walls. Every reference between items is an index (-1 = none); IDs are for
// the files and the user, and survive deletions.
#include "model/name.h"
#include "model/owned_list.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dw {

// Sector flag bits the model and its operations test themselves.
constexpr std::uint32_t SF_DOOR = 0x00000100;
constexpr std::uint32_t SF_NOWALLS = 0x00000010;
constexpr std::uint32_t SF_SECRET = 0x02000000;
constexpr std::uint32_t SF_FLOORSLOPED = 0x40000000;
constexpr std::uint32_t SF_CEILINGSLOPED = 0x80000000;

// The names a new item is given: shared constants, so making an item allocates no text.
const TName& DefaultTextureName(); // "DEFAULT.PCX"
const TName& DefaultPaletteName(); // "RANCH", also the colour map
const TName& NullSoundName();      // "NULL"

struct TTexture {
    TName Name;
    double OffsetX = 0;
    double OffsetY = 0;

    bool operator==(const TTexture&) const = default;
};

struct TSlope {
    std::int32_t Sector = -1;
    std::int32_t Wall = -1;
    double Angle = 0; // rise per unit of distance from the hinge is tan(Angle / 8192)

    bool operator==(const TSlope&) const = default;
};

class TVertex {
public:
    double X = 0;
    double Z = 0;
    std::int32_t Mark = 0; // work mark of the multi-item operations; also a use count

    // Exact comparison: coinciding corners are exactly equal.
    bool IsSameXZ(const TVertex& o) const { return X == o.X && Z == o.Z; }
};

class TWall {
public:
    // What scans of the whole level read (ends, links, flags) share the wall's first cache line.
    std::uint32_t ID = 0;
    std::int32_t V1 = 0;
    std::int32_t V2 = 0;
    std::int32_t Adjoin = -1;
    std::int32_t DAdjoin = -1;
    std::int32_t Mirror = -1;
    std::int32_t DMirror = -1;
    std::uint32_t Flags = 0;
    std::uint8_t Light = 0;
    TTexture Mid{DefaultTextureName()};
    TTexture Top{DefaultTextureName()};
    TTexture Bot{DefaultTextureName()};
    TTexture Overlay;

    bool IsFlagSet(std::uint32_t mask) const { return (Flags & mask) != 0; }
    // Textures, flags and light; never vertices, adjoins or ID.
    void Assign(const TWall& src);
};

constexpr TListIndexText IndexTextOf(const TVertex*) { return {"Vertex index is out of bounds:", true}; }

class TVertices : public TMyList<TVertex> {};

constexpr TListIndexText IndexTextOf(const TWall*) { return {"Wall index is out of bounds:", true}; }

class TWalls : public TMyList<TWall> {};

class TSector {
public:
    TVertices Vertices;
    TWalls Walls;
    // The small fields sit in pairs (ID and VAdjoin, Layer and Ambient), so none pads the sector.
    std::uint32_t ID = 0;
    std::int32_t VAdjoin = -1;
    TName Name;
    TName Palette = DefaultPaletteName();
    TName ColorMap = DefaultPaletteName();
    double Friction = 1.0;
    double Gravity = -60.0;
    double Elasticity = 0.3;
    double VelocityX = 0, VelocityY = 0, VelocityZ = 0;
    TName FloorSound = NullSoundName();
    double FloorY = 0.0;
    TTexture FloorTx{DefaultTextureName()};
    double FloorAngle = 0;
    double CeilingY = 8.0;
    TTexture CeilingTx{DefaultTextureName()};
    double CeilingAngle = 0;
    TTexture FloorOverlay;
    double FloorOverlayAngle = 0;
    TTexture CeilingOverlay;
    double CeilingOverlayAngle = 0;
    std::uint32_t Flags = 0;
    TSlope FloorSlope;
    TSlope CeilingSlope;
    std::int32_t Layer = 1;
    std::uint8_t Ambient = 0;

    bool IsFlagSet(std::uint32_t mask) const { return (Flags & mask) != 0; }
    // Every property but ID, Name and the lists.
    void CopyValues(const TSector& src);
    int WallIndexFromID(std::uint32_t id) const;
    bool IsVertexIndexValid(int i) const { return Vertices.IsIndexValid(i); }
    bool IsWallIndexValid(int i) const { return Walls.IsIndexValid(i); }
};

class TOB {
public:
    std::uint32_t ID = 0;
    TName Name;
    std::int32_t Sector = -1;
    double X = 0, Y = 0, Z = 0;
    double Pch = 0, Yaw = 0, Rol = 0;
    std::uint32_t Flags1 = 0;
    std::uint32_t Flags2 = 0xF0000000;

    // Name, orientation and flags; never position, Sector or ID.
    void Assign(const TOB& src);
};

struct TShade {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    std::uint8_t Level = 0;
    char Kind = 'L';

    bool operator==(const TShade&) const = default;
};

constexpr TListIndexText IndexTextOf(const TSector*) { return {"Sector index is out of bounds:", true}; }

class TSectors : public TMyList<TSector> {};

constexpr TListIndexText IndexTextOf(const TOB*) { return {"Object index is out of bounds", false}; }

class TObjects : public TMyList<TOB> {};

constexpr TListIndexText IndexTextOf(const TShade*) { return {"Shade index is out of bounds", false}; }

class TShades : public TMyList<TShade> {};

// The layer filter value meaning "all layers".
constexpr int ALL_LAYERS = -5000;

// The level's own values, apart from its lists and the ID counter.
struct TLevelValues {
    std::string LevelName;
    std::string Music = "NULL";
    double Version = 1535.022197;
    double ParallaxX = 1024.0;
    double ParallaxY = 1024.0;
    double MinX = 0, MinY = 0, MinZ = 0, MaxX = 0, MaxY = 0, MaxZ = 0;
    std::int32_t MinLayer = 0, MaxLayer = 0;

    bool operator==(const TLevelValues&) const = default;
};

class TLevel : public TLevelValues {
public:
    TSectors Sectors;
    TShades Shades;
    TObjects Objects;
    std::uint32_t LastID = 0;

    // Destroys every item; LastID becomes 16. Header values stay (readers overwrite them).
    void Clear();
    void SetDefaultShades();

    std::uint32_t NewID() { return ++LastID; }
    std::unique_ptr<TVertex> NewVertex();
    std::unique_ptr<TWall> NewWall();
    std::unique_ptr<TSector> NewSector();
    std::unique_ptr<TOB> NewObject();

    int SectorIndexFromID(std::uint32_t id) const;
    int ObjectIndexFromID(std::uint32_t id) const;
    bool IsSectorIndexValid(int i) const { return Sectors.IsIndexValid(i); }

    void RecomputeLastID();
    void ComputeLayerRange();
    void ComputeLimits();
};

// The extents and layer range that ComputeLimits sets, measured without changing the level.
TLevelValues MeasureLimits(const TLevel& level);

// Deep copies, and equality of what the files hold: the vertex work mark is not compared
// (copies keep it).
std::unique_ptr<TSector> CopySector(const TSector& s);
// Every field of a sector but its vertex and wall lists.
void CopySectorHead(TSector& dst, const TSector& src);
std::unique_ptr<TOB> CopyObject(const TOB& o);
// The whole level: its values, shades, sectors, objects and ID counter.
std::unique_ptr<TLevel> CopyLevel(const TLevel& l);
bool SameVertex(const TVertex& a, const TVertex& b);
bool SameWall(const TWall& a, const TWall& b);
bool SameSector(const TSector& a, const TSector& b);
bool SameSectorHead(const TSector& a, const TSector& b);
bool SameObject(const TOB& a, const TOB& b);

} // namespace dw

/*
 * Turns sectors, walls, vertices and objects into fixed-size byte records and back, and strings
 * the records into blocks. The Put and Get helpers handle single values, the CopyToClip and
 * PasteFromClip overloads lay out one record each, and the block functions walk a buffer record by
 * record. Each pair of overloads must agree on its offsets, since nothing in a record names its
 * fields. Reading sectors takes two passes: the first checks counts and wall ends, the second
 * builds objects and relies on those checks.
 */
#include "model/clip_records.h"

#include "base/errors.h"
#include "base/values.h"

#include <bit>
#include <cstring>

namespace dw {

namespace {

// Shifting out single bytes gives the same order on any processor and needs no alignment: 258 is
// stored as 2, 1, 0, 0.
void PutI32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The conversion to unsigned wraps, so -1 is stored as four bytes of 255 and GetI32 turns it back
// into -1.
void PutI32(std::uint8_t* p, std::int32_t v) { PutI32(p, static_cast<std::uint32_t>(v)); }
void PutF64(std::uint8_t* p, double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
// A name of 40 characters is cut to its first 31 and gets the length byte 31. Clearing the field
// first keeps older bytes of the buffer out of the unused tail.
void PutStr(std::uint8_t* p, const std::string& s) {
    std::size_t n = std::min<std::size_t>(s.size(), ClipShortStringSize - 1);
    std::memset(p, 0, ClipShortStringSize);
    p[0] = static_cast<std::uint8_t>(n);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a length-prefixed string, zero-filled above
    std::memcpy(p + 1, s.data(), n);
}
// Name at 0, offsets at 32 and 40: 48 bytes, which is ClipTextureSize.
void PutTexture(std::uint8_t* p, const TTexture& t) {
    PutStr(p, t.Name);
    PutF64(p + 32, t.OffsetX);
    PutF64(p + 40, t.OffsetY);
}
void PutSlope(std::uint8_t* p, const TSlope& s) {
    PutI32(p, s.Sector);
    PutI32(p + 4, s.Wall);
    PutF64(p + 8, s.Angle);
}

std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
std::int32_t GetI32(const std::uint8_t* p) { return static_cast<std::int32_t>(GetU32(p)); }
double GetF64(const std::uint8_t* p) {
    std::uint64_t u = 0;
    // Each byte is widened before the shift; as a plain int it could not be shifted by 32 or more.
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return std::bit_cast<double>(u);
}
// A length byte past the field is taken as the whole field.
std::string GetStr(const std::uint8_t* p) {
    // The length byte comes from outside, so it is capped at 31 to keep the read within the field:
    // 200 gives 31 characters.
    std::size_t n = std::min<std::size_t>(p[0], ClipShortStringSize - 1);
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}
TTexture GetTexture(const std::uint8_t* p) { return TTexture{GetStr(p), GetF64(p + 32), GetF64(p + 40)}; }
TSlope GetSlope(const std::uint8_t* p) { return TSlope{GetI32(p), GetI32(p + 4), GetF64(p + 8)}; }

// Never returns, so the checks that call it need no branch of their own to stop the reading.
[[noreturn]] void Damaged(const char* format) {
    throw EDwError(std::string("The ") + format + " data on the clipboard is damaged");
}

// The count at the start of a block, checked against what the block can hold.
std::size_t BlockCount(const std::vector<std::uint8_t>& b, std::size_t minRecord, const char* format) {
    // This test comes first: the count needs four bytes, and the unsigned subtraction below would
    // wrap on a shorter block.
    if (b.size() < 4) Damaged(format);
    std::int32_t n = GetI32(b.data());
    // Dividing the space avoids a product that could overflow. With 88-byte records a block of 180
    // bytes holds (180 - 4) / 88 = 2, so a count of 3 is refused. The limit also bounds what the
    // readers reserve.
    if (n < 0 || static_cast<std::size_t>(n) > (b.size() - 4) / minRecord) Damaged(format);
    return static_cast<std::size_t>(n);
}

} // namespace

// Clearing the record first gives the three unused bytes at 105 to 107 a fixed value.
void CopyToClip(const TSector& s, std::uint8_t* r) {
    std::memset(r, 0, ClipSectorSize);
    // ReadSectorsBlock finds the end of this sector's data from these two counts, so they must
    // match the vertex and wall records that SectorsBlock writes after it.
    PutI32(r + 0, static_cast<std::int32_t>(s.Vertices.Count()));
    PutI32(r + 4, static_cast<std::int32_t>(s.Walls.Count()));
    PutStr(r + 8, s.Name);
    r[40] = s.Ambient;
    PutStr(r + 41, s.Palette);
    PutStr(r + 73, s.ColorMap);
    // The doubles from here on start at offsets such as 108 that are not multiples of eight, so
    // they must go through PutF64 and GetF64, not through a cast pointer.
    PutF64(r + 108, s.Friction);
    PutF64(r + 116, s.Gravity);
    PutF64(r + 124, s.Elasticity);
    PutF64(r + 132, s.VelocityX);
    PutF64(r + 140, s.VelocityY);
    PutF64(r + 148, s.VelocityZ);
    PutStr(r + 156, s.FloorSound);
    PutF64(r + 188, s.FloorY);
    PutTexture(r + 196, s.FloorTx);
    PutF64(r + 244, s.FloorAngle);
    PutF64(r + 252, s.CeilingY);
    PutTexture(r + 260, s.CeilingTx);
    PutF64(r + 308, s.CeilingAngle);
    PutTexture(r + 316, s.FloorOverlay);
    PutF64(r + 364, s.FloorOverlayAngle);
    PutTexture(r + 372, s.CeilingOverlay);
    PutF64(r + 420, s.CeilingOverlayAngle);
    PutI32(r + 428, s.Flags);
    // The sector index is stored as it stands in the source level and means nothing elsewhere;
    // PasteSectors replaces it with the index of the pasted sector.
    PutSlope(r + 432, s.FloorSlope);
    PutSlope(r + 448, s.CeilingSlope);
    PutI32(r + 464, s.Layer);
}

// The offsets mirror CopyToClip for sectors; a change to one side needs the same change on the
// other.
void PasteFromClip(TSector& s, const std::uint8_t* r) {
    s.Name = GetStr(r + 8);
    s.Ambient = r[40];
    s.Palette = GetStr(r + 41);
    s.ColorMap = GetStr(r + 73);
    s.Friction = GetF64(r + 108);
    s.Gravity = GetF64(r + 116);
    s.Elasticity = GetF64(r + 124);
    s.VelocityX = GetF64(r + 132);
    s.VelocityY = GetF64(r + 140);
    s.VelocityZ = GetF64(r + 148);
    s.FloorSound = GetStr(r + 156);
    s.FloorY = GetF64(r + 188);
    s.FloorTx = GetTexture(r + 196);
    s.FloorAngle = GetF64(r + 244);
    s.CeilingY = GetF64(r + 252);
    s.CeilingTx = GetTexture(r + 260);
    s.CeilingAngle = GetF64(r + 308);
    s.FloorOverlay = GetTexture(r + 316);
    s.FloorOverlayAngle = GetF64(r + 364);
    s.CeilingOverlay = GetTexture(r + 372);
    s.CeilingOverlayAngle = GetF64(r + 420);
    s.Flags = GetU32(r + 428);
    s.FloorSlope = GetSlope(r + 432);
    s.CeilingSlope = GetSlope(r + 448);
    s.Layer = GetI32(r + 464);
}

// Adjoins are left out because their sector indices hold only in the source level; PasteSectors
// builds new ones. V1 and V2 count within the wall's own sector and stay valid. Bytes 205 to 207
// are unused and stay zero.
void CopyToClip(const TWall& w, std::uint8_t* r) {
    std::memset(r, 0, ClipWallSize);
    PutI32(r + 0, w.V1);
    PutI32(r + 4, w.V2);
    PutTexture(r + 8, w.Mid);
    PutTexture(r + 56, w.Top);
    PutTexture(r + 104, w.Bot);
    PutTexture(r + 152, w.Overlay);
    PutI32(r + 200, w.Flags);
    r[204] = w.Light;
}

void PasteFromClip(TWall& w, const std::uint8_t* r) {
    // The ends are taken unchecked here; ReadSectorsBlock has already compared them with the
    // vertex count.
    w.V1 = GetI32(r + 0);
    w.V2 = GetI32(r + 4);
    w.Mid = GetTexture(r + 8);
    w.Top = GetTexture(r + 56);
    w.Bot = GetTexture(r + 104);
    w.Overlay = GetTexture(r + 152);
    w.Flags = GetU32(r + 200);
    w.Light = r[204];
}

// The two doubles fill all 16 bytes, so nothing needs clearing first.
void CopyToClip(const TVertex& v, double refX, double refZ, std::uint8_t* r) {
    PutF64(r, v.X - refX);
    PutF64(r + 8, v.Z - refZ);
}

void PasteFromClip(double& dx, double& dz, const std::uint8_t* r) {
    dx = GetF64(r);
    dz = GetF64(r + 8);
}

// The object's Sector is not stored, so a pasted object does not get it from here.
void CopyToClip(const TOB& o, double refX, double refZ, std::uint8_t* r) {
    std::memset(r, 0, ClipObjectSize);
    PutStr(r, o.Name);
    PutF64(r + 32, o.X - refX);
    PutF64(r + 40, o.Y);
    PutF64(r + 48, o.Z - refZ);
    PutF64(r + 56, o.Pch);
    PutF64(r + 64, o.Yaw);
    PutF64(r + 72, o.Rol);
    PutI32(r + 80, o.Flags1);
    PutI32(r + 84, o.Flags2);
}

void PasteFromClip(TOB& o, const std::uint8_t* r) {
    o.Name = GetStr(r);
    o.X = GetF64(r + 32);
    o.Y = GetF64(r + 40);
    o.Z = GetF64(r + 48);
    o.Pch = GetF64(r + 56);
    o.Yaw = GetF64(r + 64);
    o.Rol = GetF64(r + 72);
    o.Flags1 = GetU32(r + 80);
    o.Flags2 = GetU32(r + 84);
}

// The size is added up first, so the buffer is allocated once and p stays valid while writing. One
// sector with 4 vertices and 4 walls takes 4 + 468 + 4 * 16 + 4 * 208 = 1368 bytes.
std::vector<std::uint8_t> SectorsBlock(const TLevel& l, const std::vector<int>& sectors, double refX, double refZ) {
    std::size_t size = 4;
    for (int i : sectors) {
        const TSector& s = l.Sectors[i];
        size += ClipSectorSize + ClipVertexSize * static_cast<std::size_t>(s.Vertices.Count()) +
                ClipWallSize * static_cast<std::size_t>(s.Walls.Count());
    }
    std::vector<std::uint8_t> b(size);
    std::uint8_t* p = b.data();
    PutI32(p, static_cast<std::int32_t>(sectors.size()));
    p += 4;
    for (int i : sectors) {
        const TSector& s = l.Sectors[i];
        CopyToClip(s, p);
        p += ClipSectorSize;
        for (const TVertex& v : s.Vertices) {
            CopyToClip(v, refX, refZ, p);
            p += ClipVertexSize;
        }
        for (const TWall& w : s.Walls) {
            CopyToClip(w, p);
            p += ClipWallSize;
        }
    }
    return b;
}

std::vector<std::uint8_t> ObjectsBlock(const TLevel& l, const std::vector<int>& objects, double refX, double refZ) {
    std::vector<std::uint8_t> b(4 + ClipObjectSize * objects.size());
    PutI32(b.data(), static_cast<std::int32_t>(objects.size()));
    std::uint8_t* p = b.data() + 4;
    for (int i : objects) {
        CopyToClip(l.Objects[i], refX, refZ, p);
        p += ClipObjectSize;
    }
    return b;
}

std::vector<std::unique_ptr<TSector>> ReadSectorsBlock(const std::vector<std::uint8_t>& b, double x, double z) {
    const char* fmt = "OLSECTORS";
    // Counts sector records alone, the least that n sectors can take; the loop below accounts for
    // their vertices and walls.
    std::size_t n = BlockCount(b, ClipSectorSize, fmt);
    // First pass: the layout must fit the block exactly as its counts say.
    std::size_t pos = 4;
    for (std::size_t i = 0; i < n; ++i) {
        // pos never passes the end of the block, as each step forward is checked first, so this
        // subtraction cannot wrap.
        if (b.size() - pos < ClipSectorSize) Damaged(fmt);
        std::int32_t nv = GetI32(b.data() + pos), nw = GetI32(b.data() + pos + 4);
        pos += ClipSectorSize;
        // Negative counts must go before the casts below, which would turn them into huge sizes.
        if (nv < 0 || nw < 0) Damaged(fmt);
        std::size_t left = b.size() - pos;
        if (static_cast<std::size_t>(nv) > left / ClipVertexSize) Damaged(fmt);
        // Walls may use only what the vertices leave. With 900 bytes left and 4 vertices, 836
        // remain, enough for 836 / 208 = 4 walls; a count of 5 is refused.
        left -= ClipVertexSize * static_cast<std::size_t>(nv);
        if (static_cast<std::size_t>(nw) > left / ClipWallSize) Damaged(fmt);
        pos += ClipVertexSize * static_cast<std::size_t>(nv);
        for (std::int32_t j = 0; j < nw; ++j) {
            std::int32_t v1 = GetI32(b.data() + pos), v2 = GetI32(b.data() + pos + 4);
            // Valid ends run from 0 to nv - 1, so a sector with walls but no vertices is refused
            // as well.
            if (v1 < 0 || v1 >= nv || v2 < 0 || v2 >= nv) Damaged(fmt);
            pos += ClipWallSize;
        }
    }
    std::vector<std::unique_ptr<TSector>> out;
    out.reserve(n);
    // The second pass covers the same ground without tests, so it must step exactly as the first
    // did.
    pos = 4;
    for (std::size_t i = 0; i < n; ++i) {
        auto s = std::make_unique<TSector>();
        const std::uint8_t* r = b.data() + pos;
        int nv = GetI32(r), nw = GetI32(r + 4);
        PasteFromClip(*s, r);
        pos += ClipSectorSize;
        s->Vertices.Reserve(nv);
        for (int j = 0; j < nv; ++j) {
            double dx, dz;
            PasteFromClip(dx, dz, b.data() + pos);
            auto v = std::make_unique<TVertex>();
            // Taking the reference off and adding a new one can leave tiny errors, which the
            // rounding removes. Corners stored with equal offsets come out equal, which the exact
            // comparison for adjoins depends on.
            v->X = RoundTo2(x + dx);
            v->Z = RoundTo2(z + dz);
            s->Vertices.Add(std::move(v));
            pos += ClipVertexSize;
        }
        s->Walls.Reserve(nw);
        for (int j = 0; j < nw; ++j) {
            auto w = std::make_unique<TWall>();
            PasteFromClip(*w, b.data() + pos);
            s->Walls.Add(std::move(w));
            pos += ClipWallSize;
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Object records have one fixed size, so the check of the count covers the whole block and one
// pass is enough.
std::vector<std::unique_ptr<TOB>> ReadObjectsBlock(const std::vector<std::uint8_t>& b, double x, double z) {
    std::size_t n = BlockCount(b, ClipObjectSize, "OLOBJECTS");
    std::vector<std::unique_ptr<TOB>> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto o = std::make_unique<TOB>();
        PasteFromClip(*o, b.data() + 4 + i * ClipObjectSize);
        // Until this line X holds the offset read from the record; Y is already absolute and is
        // left alone.
        o->X = RoundTo2(x + o->X);
        o->Z = RoundTo2(z + o->Z);
        out.push_back(std::move(o));
    }
    return out;
}

} // namespace dw

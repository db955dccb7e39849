#pragma once
// The byte records of the level clipboard, fixed byte for byte so that copies pass between
// running editors: little-endian int32 and IEEE doubles; short strings of 32 bytes (a length
// byte, then at most 31 characters). Positions are stored relative to a reference point.
#include "model/level.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

constexpr std::size_t ClipShortStringSize = 32;
constexpr std::size_t ClipTextureSize = 48;
constexpr std::size_t ClipSlopeSize = 16;
constexpr std::size_t ClipSectorSize = 468;
constexpr std::size_t ClipVertexSize = 16;
constexpr std::size_t ClipWallSize = 208;
constexpr std::size_t ClipObjectSize = 88;

// Sector record: the vertex and wall counts of s, then its values (no ID, VAdjoin or adjoins).
void CopyToClip(const TSector& s, std::uint8_t* rec);
// The values only; the counts are the block reader's.
void PasteFromClip(TSector& s, const std::uint8_t* rec);
void CopyToClip(const TWall& w, std::uint8_t* rec);
void PasteFromClip(TWall& w, const std::uint8_t* rec);
void CopyToClip(const TVertex& v, double refX, double refZ, std::uint8_t* rec);
// The relative position in the record.
void PasteFromClip(double& dx, double& dz, const std::uint8_t* rec);
void CopyToClip(const TOB& o, double refX, double refZ, std::uint8_t* rec);
// Y is absolute; X and Z come back relative (the caller places them).
void PasteFromClip(TOB& o, const std::uint8_t* rec);

// Blocks: an int32 count, then per sector its record, vertex records and wall records
// (per object its record).
std::vector<std::uint8_t> SectorsBlock(const TLevel& l, const std::vector<int>& sectors, double refX, double refZ);
std::vector<std::uint8_t> ObjectsBlock(const TLevel& l, const std::vector<int>& objects, double refX, double refZ);

// Readers of a block from outside: every count is checked against the size and every wall end
// against its sector's vertices before anything is built; a damaged block raises EDwError.
// Vertices and objects are placed relative to (x, z) and rounded to 2 decimals. IDs are 0.
std::vector<std::unique_ptr<TSector>> ReadSectorsBlock(const std::vector<std::uint8_t>& block, double x, double z);
std::vector<std::unique_ptr<TOB>> ReadObjectsBlock(const std::vector<std::uint8_t>& block, double x, double z);

} // namespace dw

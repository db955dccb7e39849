#pragma once
// Builders of small PCX and NWX files, byte by byte, for the decoder tests.
#include "resources/mem_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dw::test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

struct PcxSpec {
    int Width = 4, Height = 1;
    int BytesPerLine = -1; // -1: Width rounded up to even
    std::uint8_t Bits = 8, Planes = 1, Marker = 12;
    Bytes Data; // the coded rows
    Bytes Palette = Bytes(768, 0);
};

inline Bytes MakePcx(const PcxSpec& s) {
    Bytes b(128, 0);
    b[0] = 10; // manufacturer
    b[1] = 5;  // version
    b[2] = 1;  // run-length coding
    b[3] = s.Bits;
    Put16(b, 8, static_cast<std::uint32_t>(s.Width - 1));
    Put16(b, 10, static_cast<std::uint32_t>(s.Height - 1));
    b[65] = s.Planes;
    Put16(b, 66, static_cast<std::uint32_t>(s.BytesPerLine >= 0 ? s.BytesPerLine : (s.Width + 1) & ~1));
    b.insert(b.end(), s.Data.begin(), s.Data.end());
    b.push_back(s.Marker);
    b.insert(b.end(), s.Palette.begin(), s.Palette.end());
    return b;
}

// A cell at position 32 with its line table right after the 32 cell header bytes.
inline Bytes MakeNwx(int width, int height, bool byColumns, const std::vector<Bytes>& lines) {
    Bytes b(64, 0);
    b[0] = 'W', b[1] = 'A', b[2] = 'X', b[3] = 'F';
    Put32(b, 20, 32);
    std::uint32_t tableBytes = static_cast<std::uint32_t>(4 * lines.size());
    std::uint32_t pos = tableBytes;
    b.resize(64 + tableBytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Put32(b, 64 + 4 * i, pos);
        pos += static_cast<std::uint32_t>(lines[i].size());
    }
    for (const Bytes& l : lines) b.insert(b.end(), l.begin(), l.end());
    b.push_back(0); // the last line ends one byte before the data size
    Put32(b, 32 + 16, pos + 1);
    Put32(b, 32 + 20, static_cast<std::uint32_t>(width));
    Put32(b, 32 + 24, static_cast<std::uint32_t>(height));
    Put32(b, 32 + 28, byColumns ? 1 : 0);
    return b;
}

inline std::unique_ptr<TFile> MemFile(const Bytes& b, const std::string& name = "test.img") {
    return std::make_unique<TMemoryFile>(name, b);
}

} // namespace dw::test

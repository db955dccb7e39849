#pragma once
// Little-endian 32-bit fields of the container layouts, and the text of fixed name fields.
#include <cstdint>
#include <cstring>
#include <string>

namespace dw {

inline std::int32_t GetLE32(const unsigned char* p) {
    std::uint32_t v =
        std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

inline void PutLE32(unsigned char* p, std::int32_t value) {
    std::uint32_t v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// The text of a name field up to its first NUL, or the whole field.
inline std::string FieldText(const unsigned char* p, std::size_t width) {
    const void* nul = std::memchr(p, 0, width);
    std::size_t n = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - p) : width;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Copies up to width bytes of the text into the field and zero-fills the rest.
inline void PutField(unsigned char* p, std::size_t width, const std::string& text) {
    std::memset(p, 0, width);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a full field has no terminator, by the format
    std::memcpy(p, text.data(), text.size() < width ? text.size() : width);
}

} // namespace dw

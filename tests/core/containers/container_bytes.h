#pragma once
// Builds container files byte by byte, so each test shows the layout it relies on.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dw::test {

class Bytes {
public:
    Bytes& Raw(std::string_view s) {
        FBytes.append(s.data(), s.size());
        return *this;
    }
    Bytes& Le32(std::int64_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) FBytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    // The text, NUL-padded to width (cut when longer).
    Bytes& Field(std::string_view s, std::size_t width) {
        std::string f(s.substr(0, width));
        f.resize(width, '\0');
        FBytes += f;
        return *this;
    }
    std::size_t Size() const { return FBytes.size(); }
    const std::string& Str() const { return FBytes; }
    operator const std::string&() const { return FBytes; }

private:
    std::string FBytes;
};

inline std::int32_t Le32At(const std::string& s, std::size_t pos) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s.at(pos + static_cast<std::size_t>(i)));
    return static_cast<std::int32_t>(v);
}

// A GOB of the given entries, data right after the header, directory at the end.
inline std::string MakeGOB(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string data;
    Bytes dir;
    dir.Le32(static_cast<std::int64_t>(entries.size()));
    for (const auto& [name, content] : entries) {
        dir.Le32(8 + static_cast<std::int64_t>(data.size()))
            .Le32(static_cast<std::int64_t>(content.size()))
            .Field(name, 13);
        data += content;
    }
    Bytes b;
    b.Raw("GOB\n").Le32(8 + static_cast<std::int64_t>(data.size())).Raw(data).Raw(dir.Str());
    return b.Str();
}

// A LAB of the given entries with zero type codes.
inline std::string MakeLAB(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string names, data;
    for (const auto& e : entries) names += e.first + '\0';
    std::int64_t dataStart =
        16 + 16 * static_cast<std::int64_t>(entries.size()) + static_cast<std::int64_t>(names.size());
    Bytes b;
    b.Raw("LABN")
        .Le32(65536)
        .Le32(static_cast<std::int64_t>(entries.size()))
        .Le32(static_cast<std::int64_t>(names.size()));
    std::int64_t nameOff = 0;
    for (const auto& [name, content] : entries) {
        b.Le32(nameOff)
            .Le32(dataStart + static_cast<std::int64_t>(data.size()))
            .Le32(static_cast<std::int64_t>(content.size()))
            .Le32(0);
        nameOff += static_cast<std::int64_t>(name.size()) + 1;
        data += content;
    }
    b.Raw(names).Raw(data);
    return b.Str();
}

} // namespace dw::test

#pragma once
// The change stamp of one disk file: size, modification time and file identity, so that a
// file replaced by a rename is noticed even when size and time happen to agree.
#include <cstdint>
#include <string>

namespace dw {

class TFileChangeControl {
public:
    void SetFile(const std::string& path);
    bool Changed() const;

    std::int64_t Size = -1;
    std::int64_t Time = 0; // nanoseconds of the last write
    std::string FileName;

private:
    struct TStamp {
        bool Exists = false;
        std::int64_t Size = -1, Time = 0;
        std::uint64_t Device = 0, Inode = 0;
    };
    static TStamp Take(const std::string& path);
    TStamp FStamp;
};

} // namespace dw

/*
 * Gives a test a private place on disk for as long as the object lives. The constructor creates
 * the directory, the other methods work with paths inside it, and the destructor deletes it.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace dw::test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        // create_directory answers false when the name is already taken, so another number is
        // tried; a real failure throws and ends the loop.
        for (;;) {
            FDir = base / ("dwtest-" + std::to_string(rd()));
            if (std::filesystem::create_directory(FDir)) break;
        }
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(FDir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Dir() const { return FDir.string() + "/"; }
    std::string Path(const std::string& name) const { return (FDir / name).string(); }

    // The names in the directory, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(FDir)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string p = Path(name);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path FDir;
};

} // namespace dw::test

// An LVT file's sectors read in small ranges on several threads against one thread: the same
// messages and the same level (as saved again), or the target stops.
#include "base/batch_context.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One folder for the whole run, removed at its end; the file is written again for each input.
struct TFolder {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("dw-fuzz-ranges-" + std::to_string(::getpid()));
    TFolder() { std::filesystem::create_directories(Path); }
    ~TFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const TFolder folder;
    return folder.Path;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TResult {
    std::deque<std::string> Messages;
    std::string Saved;
};

TResult Read(const std::string& path, int threads) {
    dw::TBatchContext ctx;
    dw::TLevelReading how;
    how.Threads = threads;
    how.MinBytes = 64;
    dw::TLevel level;
    dw::LoadLVT(ctx.Context, level, path, how);
    TResult r{ctx.Log.Lines(), {}};
    const std::string out = (Folder() / "w.lvt").string();
    try {
        dw::SaveLVT(ctx.Progress, level, out);
        r.Saved = Slurp(out);
    } catch (const std::exception& e) {
        r.Saved = e.what();
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (Folder() / "r.lvt").string();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const TResult one = Read(path, 1), many = Read(path, 5);
    if (one.Messages != many.Messages || one.Saved != many.Saved) std::abort();
    return 0;
}

/*
 * Names a folder after the process id and makes numbered directories in it on request. The
 * constructor only composes the name, NewBatch creates the folder and the destructor deletes the
 * whole tree. RemoveStale reads the process id back out of each folder name to decide whether its
 * owner still runs.
 */
#include "containers/transfer_folder.h"

#include "base/errors.h"
#include "base/paths.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dw {

namespace {

const std::string Prefix = "transfer-";

// Signal 0 delivers nothing and only probes. A failure other than ESRCH, such as EPERM for another
// user's process, still means that the process exists.
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

} // namespace

TTransferFolder::TTransferFolder(std::string base)
    : FDir(WithTrailingSlash(base) + Prefix + std::to_string(::getpid()) + "/") {}

TTransferFolder::~TTransferFolder() {
    std::error_code ec;
    fs::remove_all(FDir, ec);
}

std::string TTransferFolder::NewBatch() {
    std::error_code ec;
    fs::create_directories(FDir, ec);
    // Only the user reads what is handed over: the entries may be someone's unpublished work.
    fs::permissions(FDir, fs::perms::owner_all, ec);
    const std::string batch = FDir + std::to_string(++FBatches) + "/";
    // An earlier process with the same id may have left this directory; create_directory answers
    // false for an existing one, which would raise below.
    fs::remove_all(batch, ec);
    if (!fs::create_directory(batch, ec)) throw EInOutError("Cannot create the folder " + batch);
    return batch;
}

void TTransferFolder::RemoveBatch(const std::string& batch) {
    std::error_code ec;
    fs::remove_all(batch, ec);
}

// The closing slash in FDir keeps "transfer-12/" from matching a path in "transfer-123/".
bool TTransferFolder::Holds(const std::string& path) const { return path.rfind(FDir, 0) == 0; }

void TTransferFolder::RemoveStale(const std::string& base) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(Prefix, 0) != 0 || !e.is_directory(ec)) continue;
        const std::string digits = name.substr(Prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!ProcessRuns(std::stol(digits))) fs::remove_all(e.path(), ec);
    }
}

} // namespace dw

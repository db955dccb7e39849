/*
 * Holds the steps that container writers share and picks the writer for a kind. BeginPrepare fixes
 * the number of entries, NextRecord holds the adding to that number, and Finish has the derived
 * writer put down its directory before the file is closed. The count and the two flags enforce the
 * order of these calls.
 */
#include "containers/creator.h"

#include "base/errors.h"
#include "containers/gob_creator.h"
#include "containers/lab_creator.h"
#include "containers/lfd_creator.h"

#include <climits>

namespace dw {

TContainerCreator::TContainerCreator(const std::string& path) : cf(CreateDiskFile(path)), FFileName(path) {}

void TContainerCreator::BeginPrepare(std::size_t n) {
    if (FPrepared) throw EDwError(FFileName + ": the entries are prepared already");
    // The limit is 67,108,863 entries; at 32 bytes each they come to 2,147,483,616, which still
    // fits in 32 signed bits.
    if (n > static_cast<std::size_t>(INT32_MAX / 32)) throw EDwError(FFileName + ": too many entries");
    FPrepared = true;
    FEntries = static_cast<int>(n);
    count = 0;
}

int TContainerCreator::NextRecord() {
    // The index is returned without advancing count. With 3 entries prepared, counts 0 to 2 pass
    // and 3 raises.
    if (!FPrepared || count >= FEntries) throw EDwError(FFileName + ": more files added than prepared");
    return count;
}

void TContainerCreator::CheckRoom(std::int64_t extra) {
    // Summed in 64 bits so that the check cannot overflow; an end at exactly INT32_MAX still
    // passes.
    if (static_cast<std::int64_t>(cf->Fpos()) + extra > INT32_MAX)
        throw EDwError(FFileName + ": the container would grow beyond 2 GB");
}

void TContainerCreator::Write(const void* buf, std::int32_t n) {
    if (cf->Fwrite(buf, n) != n) throw EInOutError(FFileName + ": write error (disk full?)");
}

void TContainerCreator::Finish() {
    if (FFinished) return;
    // Set before writing, so after a failure the destructor's call returns at once instead of
    // writing again.
    FFinished = true;
    if (!FPrepared) PrepareHeader({});
    WriteDirectory();
    cf->Close();
}

// Finish calls virtual methods of the derived writer, so this must run in that writer's
// destructor; in the base destructor they would no longer be reachable.
void TContainerCreator::FinishQuietly() noexcept {
    try {
        Finish();
    } catch (...) {
        // The failure that brought us here is the one the user sees.
    }
}

void RequireWritableKind(TContainerKind kind, const std::string& path) {
    if (kind == TContainerKind::WAD) throw EAbstractError();
    if (kind != TContainerKind::GOB && kind != TContainerKind::LFD && kind != TContainerKind::LAB)
        throw EDwError(path + " is not a container");
}

std::unique_ptr<TContainerCreator> CreateContainerCreator(TContainerKind kind, const std::string& path) {
    // Checked before a writer is constructed, because construction creates the file at path.
    RequireWritableKind(kind, path);
    switch (kind) {
    case TContainerKind::GOB: return std::make_unique<TGOBCreator>(path);
    case TContainerKind::LFD: return std::make_unique<TLFDCreator>(path);
    case TContainerKind::LAB: return std::make_unique<TLABCreator>(path);
    case TContainerKind::WAD: throw EAbstractError();
    default: throw EDwError(path + " is not a container");
    }
}

} // namespace dw

#include "base/text_file.h"

#include <algorithm>
#include <cstring>

namespace dw {

TTextFile::TTextFile(std::unique_ptr<TFile> file, int blockSize)
    : f(std::move(file)), FBlockSize(std::max(blockSize, MaxLine + 1)) {
    Start();
}

void TTextFile::Start() {
    f->Fseek(0);
    FFileSize = f->Fsize();
    // A small file gets a buffer of its own size.
    const std::size_t capacity = static_cast<std::size_t>(std::clamp(FFileSize, 0, FBlockSize));
    if (!FBuffer || capacity > FCapacity) {
        FCapacity = capacity;
        FBuffer = std::make_unique<char[]>(FCapacity + 1 + Slack);
    }
    FFilePos = 0;
    BufPos = BufLen = 0;
    LineNo = 0;
    FLineInPlace = true;
    FMore = FFileSize > 0;
    Refill();
}

void TTextFile::Restart() { Start(); }

// Keeps the unread bytes, moved to the front, and fills the rest of the buffer.
void TTextFile::Refill() {
    const std::size_t keep = BufLen - BufPos;
    if (keep > 0 && BufPos > 0) std::memmove(FBuffer.get(), FBuffer.get() + BufPos, keep);
    BufPos = 0;
    BufLen = keep;
    if (!FMore) return;
    const std::int32_t want = std::clamp(FFileSize - FFilePos, 0, static_cast<std::int32_t>(FCapacity - keep));
    std::int32_t got = want > 0 ? f->Fread(FBuffer.get() + keep, want) : 0;
    got = std::clamp(got, 0, want); // a file that shrank while read ends early
    FFilePos += got;
    BufLen += static_cast<std::size_t>(got);
    FBuffer[BufLen] = 0;
    FMore = got == want && FFilePos < FFileSize;
}

// No line feed in the buffer: the last line, a line that goes on in the next block, or a
// line longer than the limit.
std::string_view TTextFile::LineAcrossBlocks() {
    for (;;) {
        const char* start = FBuffer.get() + BufPos;
        const std::size_t avail = BufLen - BufPos;
        if (const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail))) {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(lf - start), MaxLine);
            BufPos = static_cast<std::size_t>(lf - FBuffer.get()) + 1;
            return {start, n > 0 && start[n - 1] == '\r' ? n - 1 : n};
        }
        if (!FMore) {
            // The last line, without a line end.
            BufPos = BufLen;
            return {start, std::min<std::size_t>(avail, MaxLine)};
        }
        if (avail > static_cast<std::size_t>(MaxLine)) return LongLine();
        Refill();
    }
}

// A line longer than the limit whose end is not in the buffer: its start is kept, the rest
// skipped up to the next line.
std::string_view TTextFile::LongLine() {
    FLineInPlace = false;
    FLine.assign(FBuffer.get() + BufPos, MaxLine);
    BufPos = BufLen;
    for (;;) {
        Refill();
        if (BufLen == 0) return FLine; // the last line, without a line end
        if (const void* lf = std::memchr(FBuffer.get(), '\n', BufLen)) {
            BufPos = static_cast<std::size_t>(static_cast<const char*>(lf) - FBuffer.get()) + 1;
            break;
        }
        BufPos = BufLen;
    }
    // As for any line ending in a line feed, a carriage return where it was cut is dropped.
    if (FLine.back() == '\r') FLine.pop_back();
    return FLine;
}

void TTextFile::Writeln(std::string_view text) {
    std::int32_t n = f->Fwrite(text.data(), static_cast<std::int32_t>(text.size()));
    n += f->Fwrite("\n", 1);
    FFilePos += n;
    if (FFilePos > FFileSize) FFileSize = FFilePos;
}

std::string_view TLECTextFile::CutComment(std::string_view line) {
    if (!FLineInPlace) return line.substr(0, line.find('#'));
    const char* buf = FBuffer.get();
    const std::int64_t at = BufStart() + (line.data() - buf);
    const std::int64_t end = at + static_cast<std::int64_t>(line.size());
    if (FHashAt < at || (FHashAt == FHashSearchedTo && end > FHashSearchedTo)) {
        const std::size_t from = static_cast<std::size_t>(line.data() - buf);
        const void* hash = std::memchr(line.data(), '#', BufLen - from);
        FHashSearchedTo = BufStart() + static_cast<std::int64_t>(BufLen);
        FHashAt = hash ? BufStart() + (static_cast<const char*>(hash) - buf) : FHashSearchedTo;
    }
    return FHashAt < end ? line.substr(0, static_cast<std::size_t>(FHashAt - at)) : line;
}

} // namespace dw

#include "base/text_file.h"

#include <algorithm>
#include <cstring>

namespace dw {

TTextFile::TTextFile(std::unique_ptr<TFile> file) : f(std::move(file)) {
    f->Fseek(0);
    FFileSize = f->Fsize();
    FFilePos = 0;
    Buffer[0] = 0;
    Refill();
}

void TTextFile::Refill() {
    std::int32_t n = std::clamp(FFileSize - FFilePos, 0, BlockSize);
    std::int32_t got = n > 0 ? f->Fread(Buffer, n) : 0;
    got = std::clamp(got, 0, n); // a file that shrank while read ends early
    FFilePos += got;
    BufPos = 0;
    BufLen = static_cast<std::uint16_t>(got);
    Buffer[got] = 0;
}

void TTextFile::SkipPastLineFeed() {
    for (;;) {
        if (BufPos >= BufLen) {
            Refill();
            if (Eof()) return;
        }
        const void* lf = std::memchr(Buffer + BufPos, '\n', static_cast<std::size_t>(BufLen - BufPos));
        if (lf) {
            BufPos = static_cast<std::uint16_t>(static_cast<const char*>(lf) - Buffer + 1);
            if (BufPos == BufLen) Refill();
            return;
        }
        BufPos = BufLen;
    }
}

std::string_view TTextFile::ReadlnView() {
    ++LineNo;
    FLine.clear();
    if (BufPos == BufLen) Refill();
    if (Eof()) return {};
    const char* start = Buffer + BufPos;
    std::size_t avail = static_cast<std::size_t>(BufLen - BufPos);
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
    if (lf) {
        std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(lf - start), MaxLine);
        std::size_t keep = n > 0 && start[n - 1] == '\r' ? n - 1 : n;
        BufPos = static_cast<std::uint16_t>(BufPos + n);
        if (lf + 1 < Buffer + BufLen) {
            // The buffer stays as it is until the next read: the line can be handed out in place.
            BufPos = static_cast<std::uint16_t>(lf - Buffer + 1);
            return {start, keep};
        }
        FLine.assign(start, keep);
        SkipPastLineFeed();
        return FLine;
    }
    // The line goes on in the next block.
    FLine.assign(start, std::min<std::size_t>(avail, MaxLine));
    BufPos = BufLen;
    Refill();
    if (Eof()) return FLine;
    const char* lf2 = static_cast<const char*>(std::memchr(Buffer, '\n', BufLen));
    std::size_t before = lf2 ? static_cast<std::size_t>(lf2 - Buffer) : BufLen;
    std::size_t m = std::min(before, MaxLine - FLine.size());
    FLine.append(Buffer, m);
    BufPos = static_cast<std::uint16_t>(m);
    if (!FLine.empty() && FLine.back() == '\n') FLine.pop_back();
    // Also the carriage return that ended the previous block.
    if (!FLine.empty() && FLine.back() == '\r') FLine.pop_back();
    SkipPastLineFeed();
    return FLine;
}

void TTextFile::Writeln(std::string_view text) {
    std::int32_t n = f->Fwrite(text.data(), static_cast<std::int32_t>(text.size()));
    n += f->Fwrite("\n", 1);
    FFilePos += n;
    if (FFilePos > FFileSize) FFileSize = FFilePos;
}

std::string_view TLECTextFile::ReadlnView() {
    std::string_view line = TTextFile::ReadlnView();
    return line.substr(0, line.find('#'));
}

} // namespace dw

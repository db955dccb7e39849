#pragma once
// Line-by-line reading of text files over a TFile: lines of at most 4096 characters (the rest
// of a longer line is skipped), LF or CR LF line ends. The file is read in large blocks into
// one buffer that is reused, and lines are handed out in place.
#include "base/files.h"
#include "base/format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dw {

class TTextFile {
public:
    static constexpr int BlockSize = 256 * 1024;
    static constexpr int MaxLine = 4096;

    // blockSize: the most read at once; a reader of a part of a large file may take less.
    explicit TTextFile(std::unique_ptr<TFile> file, int blockSize = BlockSize);
    virtual ~TTextFile() = default;
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // The next line without its line end; empty at the end of the file. The view stays
    // valid until the next read.
    virtual std::string_view ReadlnView() { return NextLine(); }
    std::string Readln() { return std::string(ReadlnView()); }

    void Writeln(std::string_view text);
    template <class... A>
    void WritelnFmt(std::string_view fmt, const A&... args) {
        Writeln(Format(fmt, args...));
    }

    // True once every byte has been handed out, that is right after the last line.
    bool Eof() const { return BufPos == BufLen && !FMore; }
    std::int32_t FSize() const { return FFileSize; }
    // The byte position of the next unread character.
    std::int32_t FPos() const { return FFilePos - static_cast<std::int32_t>(BufLen - BufPos); }
    std::string GetFullName() const { return f->GetFullName(); }
    // Reads the file again from its start, as if just opened.
    virtual void Restart();

    std::unique_ptr<TFile> f;
    std::int32_t LineNo = 0;

protected:
    // Bytes the buffer holds past its end, so the search may read whole words.
    static constexpr std::size_t Slack = 16;

    // The first line feed of p[0, n), where p[n, n + Slack) may be read. Lines are short: a
    // word at a time here beats a call.
    static const char* FindLineFeed(const char* p, std::size_t n) {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        for (std::size_t k = 0; k < n; k += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            if (const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) {
                const std::size_t at = k + static_cast<std::size_t>(std::countr_zero(hits));
                return at < n ? p + at : nullptr;
            }
        }
        return nullptr;
#else
        return static_cast<const char*>(std::memchr(p, '\n', n));
#endif
    }

    std::string_view NextLine() {
        ++LineNo;
        FLineInPlace = true;
        const char* start = FBuffer.get() + BufPos;
        if (const char* lf = FindLineFeed(start, BufLen - BufPos)) {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(lf - start), MaxLine);
            BufPos = static_cast<std::size_t>(lf - FBuffer.get()) + 1;
            return {start, n > 0 && start[n - 1] == '\r' ? n - 1 : n};
        }
        return LineAcrossBlocks();
    }
    // The file offset of the buffer's first byte.
    std::int64_t BufStart() const { return static_cast<std::int64_t>(FFilePos) - static_cast<std::int64_t>(BufLen); }

    std::size_t BufPos = 0;
    std::size_t BufLen = 0;
    std::unique_ptr<char[]> FBuffer;
    bool FLineInPlace = true; // the last line is a view into FBuffer

private:
    void Refill();
    std::string_view LineAcrossBlocks();
    std::string_view LongLine();

    void Start();

    const int FBlockSize;
    std::size_t FCapacity = 0;
    std::string FLine; // a line longer than the limit, cut; reused
    std::int32_t FFileSize = 0;
    std::int32_t FFilePos = 0; // where f stands: the size and position are asked once
    bool FMore = false;        // bytes of the file not yet in the buffer
};

// Text files of the game's scripts: everything from the first '#' on is a comment.
class TLECTextFile final : public TTextFile {
public:
    using TTextFile::TTextFile;
    std::string_view ReadlnView() override {
        const std::string_view line = NextLine();
        if (FLineInPlace) {
            const std::int64_t at = BufStart() + (line.data() - FBuffer.get());
            const std::int64_t end = at + static_cast<std::int64_t>(line.size());
            // Most lines lie before the next '#' that one search of the buffer found.
            if (FHashAt >= end && (FHashAt != FHashSearchedTo || end <= FHashSearchedTo)) return line;
        }
        return CutComment(line);
    }

    void Restart() override {
        TTextFile::Restart();
        FHashAt = FHashSearchedTo = -1;
    }

private:
    std::string_view CutComment(std::string_view line);

    // File offsets: the first '#' found by one search of the buffer from a line on, or the
    // searched bytes' end when there was none. One search serves many lines.
    std::int64_t FHashAt = -1;
    std::int64_t FHashSearchedTo = -1;
};

} // namespace dw

#pragma once
// Line-by-line reading of text files over a TFile: blocks of 8096 bytes, lines of at most
// 4096 characters (the rest of a longer line is skipped), LF or CR LF line ends.
#include "base/files.h"
#include "base/format.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

class TTextFile {
public:
    static constexpr int BlockSize = 8096;
    static constexpr int MaxLine = 4096;

    explicit TTextFile(std::unique_ptr<TFile> file);
    virtual ~TTextFile() = default;
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // The next line without its line end; empty at the end of the file. The view stays
    // valid until the next read.
    virtual std::string_view ReadlnView();
    std::string Readln() { return std::string(ReadlnView()); }

    void Writeln(std::string_view text);
    template <class... A>
    void WritelnFmt(std::string_view fmt, const A&... args) {
        Writeln(Format(fmt, args...));
    }

    // True once a refill found no more bytes, that is right after the last line.
    bool Eof() const { return BufLen == 0; }
    std::int32_t FSize() const { return FFileSize; }
    // The byte position of the next unread character.
    std::int32_t FPos() const { return FFilePos - (BufLen - BufPos); }
    std::string GetFullName() const { return f->GetFullName(); }

    std::unique_ptr<TFile> f;
    std::uint16_t BufPos = 0;
    std::uint16_t BufLen = 0;
    char Buffer[BlockSize + 1];
    std::int32_t LineNo = 0;

protected:
    std::string FLine; // a line that could not be handed out in place; reused, so nothing is allocated per line

private:
    void Refill();
    void SkipPastLineFeed();

    std::int32_t FFileSize = 0;
    std::int32_t FFilePos = 0; // where f stands: the size and position are asked once
};

// Text files of the game's scripts: everything from the first '#' on is a comment.
class TLECTextFile : public TTextFile {
public:
    using TTextFile::TTextFile;
    std::string_view ReadlnView() override;
};

} // namespace dw

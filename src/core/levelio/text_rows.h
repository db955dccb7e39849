#pragma once
// Text files made row by row in a small buffer that goes to its sink each time it fills, for
// writers of large texts: a row reserves room for its longest form and writes at a plain cursor.
#include "base/fixed_format.h"
#include "base/format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

// The text of a file in the making, in a buffer handed to the sink each time it fills: a large
// text never stands in memory whole.
class TTextOut {
public:
    using TSink = std::function<void(std::string_view)>;

    TTextOut(TSink sink, std::size_t capacity)
        : FSink(std::move(sink)), FCapacity(capacity), FBuf(new char[capacity]), FP(FBuf.get()) {}
    // Without a sink the buffer grows and keeps the whole text: a part of a file made apart
    // from the rest, taken by Text and then Clear for the next part.
    explicit TTextOut(std::size_t capacity) : TTextOut(nullptr, capacity) {}

    // Where a row of at most n bytes goes.
    char* Reserve(std::size_t n) {
        if (n > FCapacity - static_cast<std::size_t>(FP - FBuf.get())) Drain(n);
        return FP;
    }
    // The row written up to p.
    void Commit(char* p) { FP = p; }
    void Flush() {
        if (!FSink) return;
        if (FP != FBuf.get()) FSink(Text());
        FP = FBuf.get();
    }
    // Text made apart, handed to the sink after what is buffered.
    void Put(std::string_view text) {
        Flush();
        if (!text.empty()) FSink(text);
    }
    std::string_view Text() const { return {FBuf.get(), Used()}; }
    void Clear() { FP = FBuf.get(); }

private:
    std::size_t Used() const { return static_cast<std::size_t>(FP - FBuf.get()); }
    void Drain(std::size_t n) {
        if (!FSink) return Grow(n);
        Flush();
        if (n <= FCapacity) return;
        FCapacity = n; // a row longer than the buffer: names can be of any length
        FBuf.reset(new char[n]);
        FP = FBuf.get();
    }
    void Grow(std::size_t n) {
        const std::size_t used = Used();
        const std::size_t capacity = std::max(2 * FCapacity, used + n);
        std::unique_ptr<char[]> buf(new char[capacity]);
        std::memcpy(buf.get(), FBuf.get(), used);
        FBuf = std::move(buf);
        FCapacity = capacity;
        FP = FBuf.get() + used;
    }

    TSink FSink;
    std::size_t FCapacity;
    std::unique_ptr<char[]> FBuf;
    char* FP;
};

// One or more lines with CR LF ends and the writer's number forms, written at a plain cursor
// into room reserved for their longest form; committed when the row ends.
class TTextRow {
public:
    // Room for one number of each form: %d and %x, %.2f of any double, %.15g.
    static constexpr std::size_t IntRoom = PutNumberRoom, FixedRoom = PutFixedRoom, GeneralRoom = 32;

    TTextRow(TTextOut& out, std::size_t room) : FOut(out), FP(out.Reserve(room)) {}
    ~TTextRow() { FOut.Commit(FP); }
    TTextRow(const TTextRow&) = delete;
    TTextRow& operator=(const TTextRow&) = delete;

    TTextRow& operator<<(std::string_view t) {
        std::memcpy(FP, t.data(), t.size());
        FP += t.size();
        return *this;
    }
    TTextRow& operator<<(char c) {
        *FP++ = c;
        return *this;
    }
    TTextRow& D(std::int64_t v) {
        FP = PutInt(FP, v);
        return *this;
    }
    TTextRow& X(std::uint32_t v) {
        FP = PutHex(FP, v);
        return *this;
    }
    TTextRow& F(double v) {
        FP = PutFixed2(FP, v);
        return *this;
    }
    TTextRow& G(double v) {
        FP = PutGeneral(FP, v);
        return *this;
    }
    TTextRow& U(std::uint32_t v) { return D(v); }
    void End() {
        FP[0] = '\r';
        FP[1] = '\n';
        FP += 2;
    }
    void Line(std::string_view t) {
        *this << t;
        End();
    }

private:
    static char* PutGeneral(char* p, double v) {
        std::string s;
        AppendGeneral(s, v, 15);
        std::memcpy(p, s.data(), s.size());
        return p + s.size();
    }

    TTextOut& FOut;
    char* FP;
};

} // namespace dw

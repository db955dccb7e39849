#pragma once
// A name of the level (texture, palette, colour map, sound, object class): one pointer to a
// shared, immutable text. Levels repeat a few names many thousand times, so items that copy a
// name share its text instead of holding their own string; a new text is made only when a name
// is set from a string. The count is atomic: copies of a level are read on worker threads.
#include <atomic>
#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dw {

class TName {
public:
    TName() noexcept = default;
    TName(const std::string& s) : FText(Make(s)) {}
    TName(std::string_view s) : FText(Make(s)) {}
    TName(const char* s) : FText(Make(std::string_view(s ? s : ""))) {}
    TName(const TName& o) noexcept : FText(o.FText) { Retain(); }
    TName(TName&& o) noexcept : FText(o.FText) { o.FText = nullptr; }
    ~TName() { Release(); }

    TName& operator=(const TName& o) noexcept {
        if (this != &o && FText != o.FText) {
            o.Retain();
            Release();
            FText = o.FText;
        }
        return *this;
    }
    TName& operator=(TName&& o) noexcept {
        if (this != &o) {
            Release();
            FText = o.FText;
            o.FText = nullptr;
        }
        return *this;
    }
    // Setting from a string makes a new text: a shared one is never changed.
    TName& operator=(const std::string& s) { return assign(s); }
    TName& operator=(std::string_view s) { return assign(s); }
    TName& operator=(const char* s) { return assign(std::string_view(s ? s : "")); }
    TName& assign(std::string_view s) {
        TText* t = Make(s);
        Release();
        FText = t;
        return *this;
    }

    const std::string& str() const noexcept { return FText ? FText->S : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }
    std::string_view view() const noexcept { return str(); }
    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    bool empty() const noexcept { return FText == nullptr; }
    std::size_t size() const noexcept { return str().size(); }
    std::size_t length() const noexcept { return size(); }
    char operator[](std::size_t i) const noexcept { return str()[i]; }
    void clear() noexcept {
        Release();
        FText = nullptr;
    }

    // What the text is, not what it says: names copied from one another share it. Null when empty.
    const void* Identity() const noexcept { return FText; }

    // A name whose text is never counted nor freed: the shared defaults of new items, which
    // every wall and sector made or read takes and drops again.
    static TName Constant(std::string_view s);

    friend bool operator==(const TName& a, const TName& b) noexcept {
        return a.FText == b.FText || a.view() == b.view();
    }
    friend bool operator==(const TName& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const TName& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const TName& a, const char* b) noexcept { return a.view() == std::string_view(b); }
    friend std::strong_ordering operator<=>(const TName& a, const TName& b) noexcept { return a.view() <=> b.view(); }
    friend std::strong_ordering operator<=>(const TName& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const TName& a, std::string_view b) noexcept { return a.view() <=> b; }
    friend std::strong_ordering operator<=>(const TName& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }

private:
    struct TText {
        std::atomic<std::size_t> Refs;
        std::string S;
        bool Constant = false;
    };

    static TText* Make(std::string_view s);
    static const std::string& Empty() noexcept;
    void Retain() const noexcept {
        if (FText && !FText->Constant) FText->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept {
        if (FText && !FText->Constant && FText->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(FText);
    }
    static void Free(TText* t) noexcept;

    TText* FText = nullptr; // null: the empty name
};

// One shared text per distinct spelling, for a reader that meets the same names many times. It
// lives as long as its reader: no table of the process.
class TNameCache {
public:
    const TName& Get(std::string_view s);

private:
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, TName, THash, std::equal_to<>> FNames;
};

std::string operator+(const TName& a, std::string_view b);
std::string operator+(const TName& a, const char* b);
std::string operator+(const TName& a, const std::string& b);
std::string operator+(std::string_view a, const TName& b);
std::string operator+(const char* a, const TName& b);
std::string operator+(const std::string& a, const TName& b);
std::ostream& operator<<(std::ostream& os, const TName& n);

} // namespace dw

template <>
struct std::hash<dw::TName> {
    std::size_t operator()(const dw::TName& n) const noexcept { return std::hash<std::string_view>()(n.view()); }
};

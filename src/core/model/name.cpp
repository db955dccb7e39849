/*
 * Makes and frees the counted texts behind names, and joins names with strings into plain
 * std::string results.
 */
#include "model/name.h"

#include <ostream>

namespace dw {

TName::TText* TName::Make(std::string_view s) {
    if (s.empty()) return nullptr;
    // The count starts at 1 for the name being built, so the caller of Make must not Retain.
    return new TText{{1}, std::string(s), false};
}

TName TName::Constant(std::string_view s) {
    TName n(s);
    // Set before any copy exists: from here Retain and Release skip the text, so its count stays
    // 1.
    if (n.FText) n.FText->Constant = true;
    return n;
}

void TName::Free(TText* t) noexcept { delete t; }

const std::string& TName::Empty() noexcept {
    static const std::string empty;
    return empty;
}

const TName& TNameCache::Get(std::string_view s) {
    auto it = FNames.find(s);
    // Only a miss builds a std::string; rehashing leaves references valid, so returned names last
    // as long as the cache.
    if (it == FNames.end()) it = FNames.emplace(std::string(s), TName(s)).first;
    return it->second;
}

std::string operator+(const TName& a, std::string_view b) {
    std::string r;
    r.reserve(a.size() + b.size());
    r.append(a.view());
    r.append(b);
    return r;
}
std::string operator+(const TName& a, const char* b) { return a + std::string_view(b); }
std::string operator+(const TName& a, const std::string& b) { return a + std::string_view(b); }
std::string operator+(std::string_view a, const TName& b) {
    std::string r;
    r.reserve(a.size() + b.size());
    r.append(a);
    r.append(b.view());
    return r;
}
std::string operator+(const char* a, const TName& b) { return std::string_view(a) + b; }
std::string operator+(const std::string& a, const TName& b) { return std::string_view(a) + b; }

std::ostream& operator<<(std::ostream& os, const TName& n) { return os << n.view(); }

} // namespace dw

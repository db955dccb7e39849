/*
 * Tests names against upper-cased patterns. Parse cuts the mask text into FPatterns; Matches
 * upper-cases the name and accepts it at the first pattern that fits. MatchPattern draws tokens
 * from Tokens and moves one index through the name, so its cost stays low but an early choice is
 * never revised.
 */
#include "containers/wildcard.h"

#include "containers/paths.h"

namespace dw {

namespace {

struct Token {
    enum Kind { Star, Any, Literal, End } kind;
    std::string text;
};

// Cuts a pattern into tokens, a run of ordinary characters being one Literal. It keeps a
// reference, so the pattern must outlive it.
class Tokens {
public:
    explicit Tokens(const std::string& p) : FP(p) {}
    Token Peek() const {
        // The copy advances its own FPos, so looking ahead consumes nothing here.
        Tokens ahead = *this;
        return ahead.Next();
    }
    Token Next() {
        if (FPos >= FP.size()) return {Token::End, {}};
        char c = FP[FPos];
        if (c == '*') {
            ++FPos;
            return {Token::Star, {}};
        }
        if (c == '?') {
            ++FPos;
            return {Token::Any, {}};
        }
        std::size_t end = FP.find_first_of("*?", FPos);
        if (end == std::string::npos) end = FP.size();
        Token t{Token::Literal, FP.substr(FPos, end - FPos)};
        FPos = end;
        return t;
    }

private:
    const std::string& FP;
    std::size_t FPos = 0;
};

} // namespace

void TWildCardMask::Parse(const std::string& maskText) {
    FPatterns.clear();
    // An empty mask yields one empty pattern, which matches only an empty name. A trailing ";"
    // adds no pattern, but ";;" in the middle adds an empty one.
    if (maskText.empty()) {
        FPatterns.emplace_back();
        return;
    }
    std::size_t start = 0;
    while (start < maskText.size()) {
        std::size_t semi = maskText.find(';', start);
        std::size_t end = semi == std::string::npos ? maskText.size() : semi;
        std::string piece = maskText.substr(start, end - start);
        if (piece.size() > 255) piece.resize(255);
        FPatterns.push_back(UpperCase(piece));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
}

bool TWildCardMask::Matches(const std::string& name) const {
    std::string up = UpperCase(name);
    for (const std::string& p : FPatterns)
        if (MatchPattern(p, up)) return true;
    return false;
}

bool TWildCardMask::MatchPattern(const std::string& pattern, const std::string& name) {
    Tokens toks(pattern);
    std::size_t n = 0;
    for (;;) {
        Token t = toks.Next();
        switch (t.kind) {
        case Token::End: return n == name.size();
        case Token::Any:
            // At the end of the name "?" consumes nothing, so "AB?" matches "AB" as well as "ABC".
            if (n < name.size()) ++n;
            break;
        case Token::Literal:
            // n never passes name.size(), so compare does not throw; a name with too few
            // characters left simply differs.
            if (name.compare(n, t.text.size(), t.text) != 0) return false;
            n += t.text.size();
            break;
        case Token::Star: {
            Token next = toks.Peek();
            if (next.kind == Token::End) return true;
            if (next.kind != Token::Literal) break; // "**" and "*?" go on with the next token
            toks.Next();
            // For "*.WAD" and "A.WAD.WAD" the first ".WAD" is at 1, n becomes 5, and End then
            // fails because the name has 9 characters.
            std::size_t at = name.find(next.text, n);
            if (at == std::string::npos) return false;
            n = at + next.text.size();
            break;
        }
        }
    }
}

} // namespace dw

/*
 * Turns numbers into text and expands printf-like format strings over a list of typed arguments.
 * The Append functions add to a caller's string, the Fmt functions wrap them for a fresh one, and
 * FormatArgs builds each field with them before applying sign and width. Digits come from to_chars
 * or the fixed_format.h writers, so the output does not depend on the locale.
 */
#include "base/format.h"

#include "base/fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace dw {

namespace {

// A result that rounds to zero prints without a sign: "-0.00" would only confuse readers.
void DropNegativeZero(std::string& s, std::size_t start) {
    // start is where the number begins in s, so text already there is left alone. "-0.00" has no
    // digit from 1 to 9 and loses its sign, while "-0.01" keeps it.
    if (s.size() <= start || s[start] != '-') return;
    for (std::size_t k = start + 1; k < s.size(); ++k) {
        char c = s[k];
        if (c >= '1' && c <= '9') return;
        // Exponent digits do not make a value nonzero, so the search stops at the 'e'.
        if (c == 'e' || c == 'E') break;
    }
    s.erase(start, 1);
}

void AppendDouble(std::string& out, double v, std::chars_format f, int prec) {
    // NaN and infinities are written here in upper case, since to_chars would spell them in lower
    // case.
    if (std::isnan(v)) {
        out += "NAN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-INF" : "INF";
        return;
    }
    // Fixed notation of the largest double takes 309 digits, so with a sign and a point there is
    // room for 89 decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, f, prec);
    std::size_t start = out.size();
    out.append(buf, r.ptr);
    DropNegativeZero(out, start);
}

void AppendUnsigned(std::string& out, std::uint64_t v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

std::int64_t AsInt(const FmtArg& a) {
    switch (a.kind) {
    case FmtArg::Int: return a.i;
    // Values above the signed range wrap to negative here, which is why %u takes a UInt argument's
    // value directly.
    case FmtArg::UInt: return static_cast<std::int64_t>(a.u);
    case FmtArg::Dbl: return static_cast<std::int64_t>(a.d);
    case FmtArg::Str: return 0;
    }
    return 0;
}

double AsDouble(const FmtArg& a) {
    switch (a.kind) {
    case FmtArg::Int: return static_cast<double>(a.i);
    case FmtArg::UInt: return static_cast<double>(a.u);
    case FmtArg::Dbl: return a.d;
    case FmtArg::Str: return 0;
    }
    return 0;
}

} // namespace

// Writes no terminating zero; the returned pointer marks the end.
char* PutFixed2Wide(char* p, double v) {
    std::string s;
    AppendDouble(s, v, std::chars_format::fixed, 2);
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

void AppendFixed(std::string& out, double v, int decimals) {
    // Two decimals take the quick integer path; other precisions go through to_chars.
    if (decimals == 2) {
        char buf[PutFixedRoom];
        out.append(buf, PutFixed2(buf, v));
        return;
    }
    AppendDouble(out, v, std::chars_format::fixed, decimals);
}
void AppendGeneral(std::string& out, double v, int digits) { AppendDouble(out, v, std::chars_format::general, digits); }
void AppendHex(std::string& out, std::uint32_t v) {
    char buf[PutNumberRoom];
    out.append(buf, PutHex(buf, v));
}
void AppendInt(std::string& out, std::int64_t v) {
    char buf[PutNumberRoom];
    out.append(buf, PutInt(buf, v));
}

std::string FmtFixed(double v, int decimals) {
    std::string s;
    AppendFixed(s, v, decimals);
    return s;
}
std::string FmtGeneral(double v, int digits) {
    std::string s;
    AppendGeneral(s, v, digits);
    return s;
}
std::string FmtHex(std::uint32_t v) {
    std::string s;
    AppendHex(s, v);
    return s;
}
std::string FmtInt(std::int64_t v) {
    std::string s;
    AppendInt(s, v);
    return s;
}

// One pass over fmt: plain text is copied, and each conversion takes the next argument. Arguments
// are used strictly in order, and surplus ones are ignored.
std::string FormatArgs(std::string_view fmt, const std::vector<FmtArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    std::size_t argi = 0;
    for (std::size_t p = 0; p < fmt.size(); ++p) {
        char c = fmt[p];
        if (c != '%') {
            out += c;
            continue;
        }
        if (p + 1 < fmt.size() && fmt[p + 1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        // flags, width, precision
        bool left = false, zero = false, plus = false, space = false;
        // q reads ahead while p stays on the '%', so an unfinished conversion at the end can still
        // be copied out whole: "50%" gives "50%".
        std::size_t q = p + 1;
        for (; q < fmt.size(); ++q) {
            char f = fmt[q];
            if (f == '-')
                left = true;
            else if (f == '0')
                zero = true;
            else if (f == '+')
                plus = true;
            else if (f == ' ')
                space = true;
            else
                break;
        }
        int width = 0;
        while (q < fmt.size() && fmt[q] >= '0' && fmt[q] <= '9') width = width * 10 + (fmt[q++] - '0');
        // -1 stands for no precision given, which differs from a precision of 0 for %f, %e and %s.
        int prec = -1;
        if (q < fmt.size() && fmt[q] == '.') {
            prec = 0;
            ++q;
            while (q < fmt.size() && fmt[q] >= '0' && fmt[q] <= '9') prec = prec * 10 + (fmt[q++] - '0');
        }
        if (q >= fmt.size()) {
            out.append(fmt.substr(p));
            break;
        }
        char conv = fmt[q];
        // The loop's own ++p then steps past the conversion letter.
        p = q;
        std::string field;
        // When the arguments run out, a is null and the field stays empty, but width still
        // applies: "%5d" then gives five spaces.
        const FmtArg* a = argi < args.size() ? &args[argi] : nullptr;
        bool numeric = true;
        switch (conv) {
        case 'd':
        case 'i': {
            if (!a) break;
            std::int64_t v = AsInt(*a);
            AppendInt(field, v);
            // The precision is a least number of digits, with zeros put after the sign: -7 under
            // "%.4d" gives "-0007".
            if (prec > 0) {
                bool neg = v < 0;
                std::size_t digits = field.size() - (neg ? 1 : 0);
                if (digits < static_cast<std::size_t>(prec))
                    field.insert(neg ? 1 : 0, static_cast<std::size_t>(prec) - digits, '0');
            }
            ++argi;
            break;
        }
        case 'u': {
            if (!a) break;
            // A signed argument is cut to its low 32 bits, so -1 prints as 4294967295. An unsigned
            // one keeps all 64 bits.
            std::uint64_t v =
                a->kind == FmtArg::Int ? static_cast<std::uint32_t>(a->i) : static_cast<std::uint64_t>(AsInt(*a));
            if (a->kind == FmtArg::UInt) v = a->u;
            AppendUnsigned(field, v);
            ++argi;
            break;
        }
        case 'x':
        case 'X': {
            if (!a) break;
            // Only the low 32 bits are printed, so -1 gives FFFFFFFF. Both letters give upper-case
            // digits.
            std::uint32_t v =
                a->kind == FmtArg::UInt ? static_cast<std::uint32_t>(a->u) : static_cast<std::uint32_t>(AsInt(*a));
            AppendHex(field, v);
            if (prec > 0 && field.size() < static_cast<std::size_t>(prec))
                field.insert(0, static_cast<std::size_t>(prec) - field.size(), '0');
            ++argi;
            break;
        }
        case 'f':
        case 'F':
            if (!a) break;
            // Without a precision this gives two decimals, not the six of C's printf.
            AppendFixed(field, AsDouble(*a), prec < 0 ? 2 : prec);
            ++argi;
            break;
        case 'g':
        case 'G':
            if (!a) break;
            // Both a missing precision and an explicit 0 mean 15 significant digits.
            AppendGeneral(field, AsDouble(*a), prec <= 0 ? 15 : prec);
            ++argi;
            break;
        case 'e':
        case 'E':
            if (!a) break;
            AppendDouble(field, AsDouble(*a), std::chars_format::scientific, prec < 0 ? 6 : prec);
            ++argi;
            break;
        case 's':
            numeric = false;
            if (!a) break;
            // %s accepts any kind of argument and writes a number in its natural form.
            if (a->kind == FmtArg::Str)
                field.assign(a->s);
            else if (a->kind == FmtArg::Dbl)
                AppendGeneral(field, a->d);
            else if (a->kind == FmtArg::UInt)
                AppendUnsigned(field, a->u);
            else
                AppendInt(field, a->i);
            // The precision cuts by bytes: "abcdef" under "%.3s" gives "abc".
            if (prec >= 0 && field.size() > static_cast<std::size_t>(prec))
                field.resize(static_cast<std::size_t>(prec));
            ++argi;
            break;
        case 'c':
            numeric = false;
            if (!a) break;
            if (a->kind == FmtArg::Str) {
                if (!a->s.empty()) field += a->s[0];
            } else
                field += static_cast<char>(AsInt(*a));
            ++argi;
            break;
        default:
            // An unknown letter is copied with its '%', without flags or width, and takes no
            // argument: "%5y" gives "%y". The continue goes on with the outer loop and so skips
            // the padding.
            out += '%';
            out += conv;
            continue;
        }
        // The sign goes in before the padding so that it counts towards the width. '+' wins over a
        // space when both are given.
        if (numeric && !field.empty() && field[0] != '-') {
            if (plus)
                field.insert(0, 1, '+');
            else if (space)
                field.insert(0, 1, ' ');
        }
        if (static_cast<int>(field.size()) < width) {
            std::size_t pad = static_cast<std::size_t>(width) - field.size();
            // '-' wins over '0', so a left-aligned field is filled with spaces only.
            if (left)
                field.append(pad, ' ');
            else if (zero && numeric) {
                // Zeros go between the sign and the digits: -42 under "%06d" gives "-00042". Text
                // fields are filled with spaces even when '0' is given.
                std::size_t at = (!field.empty() && (field[0] == '-' || field[0] == '+' || field[0] == ' ')) ? 1 : 0;
                field.insert(at, pad, '0');
            } else
                field.insert(0, pad, ' ');
        }
        out += field;
    }
    return out;
}

} // namespace dw

#pragma once
// What the keyword-driven level readers share: a line split into keyword and first value,
// value readers that report a bad word with its line and go on, and the running of one
// file's part with its failures reported.
#include "base/app_context.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text_file.h"
#include "base/values.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

struct TKeyLine {
    std::string_view Text, Key, Value;
};

class TPartReader {
public:
    TPartReader(TLECTextFile& file, TMessageLog& log) : F(file), FLog(log) {}

    TKeyLine Next() {
        TKeyLine l;
        l.Text = F.ReadlnView();
        // The first two words, as NextWordView splits them.
        const char* p = l.Text.data();
        const char* e = p + l.Text.size();
        auto word = [&p, e] {
            while (p < e && IsBlank(*p)) ++p;
            const char* s = p;
            while (p < e && !IsBlank(*p)) ++p;
            return std::string_view(s, static_cast<std::size_t>(p - s));
        };
        l.Key = word();
        l.Value = word();
        return l;
    }

    // Each reports a bad word and answers what was converted. Plain numbers filling the word
    // are converted in place; the general conversions give them the same values.
    std::int32_t Int(std::string_view w) {
        std::int32_t v;
        if (const char* p = w.data(); PlainInt(p, w.data() + w.size(), v) && p == w.data() + w.size()) return v;
        bool ok;
        v = ValInt(w, ok);
        if (!ok) Report("Invalid integer", w);
        return v;
    }
    double Float(std::string_view w) {
        double v;
        if (const char* p = w.data(); PlainFixed(p, w.data() + w.size(), v) && p == w.data() + w.size()) return v;
        bool ok;
        v = ValDouble(w, ok);
        if (!ok) Report("Invalid float", w);
        return v;
    }
    std::uint32_t Dword(std::string_view w) {
        // Up to nine digits without a sign: the value itself.
        if (!w.empty() && w.size() <= 9) {
            std::uint32_t v = 0;
            std::size_t k = 0;
            for (; k < w.size() && static_cast<unsigned>(w[k] - '0') < 10u; ++k)
                v = v * 10 + static_cast<std::uint32_t>(w[k] - '0');
            if (k == w.size()) return v;
        }
        bool ok;
        std::uint32_t v = ValDword(w, ok);
        if (!ok) Report("Invalid dword", w);
        return v;
    }
    void Scanned(bool ok) {
        if (!ok) Say(MsgError, Format("Conversion error at line %d in file %s", F.LineNo, F.GetFullName()));
    }

    // Counted rows stop at the end of the file: a count larger than the file has rows
    // must not make rows out of nothing.
    bool MoreRows(std::int32_t k, std::int32_t n) const { return k < n && !F.Eof(); }
    // Room to set aside for a table of n rows: no more than the rest of the file can hold at
    // least `bytes` bytes a row, so a wild count reserves nothing wild.
    int RowsAhead(std::int32_t n, std::int32_t bytes) const {
        return std::max(0, std::min(n, (F.FSize() - F.FPos()) / bytes + 1));
    }
    // After a table: a file that ended before the table's count is said, never passed over.
    void RowsRead(std::int32_t k, std::int32_t n, std::string_view what) {
        if (k < n) Say(MsgError, Format("File %s ends inside %s: %d of %d read", F.GetFullName(), what, k, n));
    }

    // What a strict reader raises instead of its first message: a reader whose work is done
    // again in full, where each message gets its line, when it meets anything to say.
    struct TAbandoned {};
    void SetStrict(bool strict) { FStrict = strict; }
    // The messages said so far.
    int Said() const { return FSaid; }

protected:
    // Every message of the reader goes through here.
    void Say(TMsgLevel level, const std::string& text) {
        if (FStrict) throw TAbandoned{};
        ++FSaid;
        FLog.LogMessage(level, text);
    }
    void CountSaid(int n) { FSaid += n; }

    TLECTextFile& F;
    TMessageLog& FLog;

private:
    void Report(const char* what, std::string_view w) {
        Say(MsgError, Format("%s at line %d in file %s: %s", what, F.LineNo, F.GetFullName(), w));
    }

    bool FStrict = false;
    int FSaid = 0;
};

// The message of a file that cannot be opened or read names the file; ours already may.
inline std::string InOutText(const EInOutError& e, const std::string& path) {
    std::string msg = e.what();
    if (msg.find(path) != std::string::npos) return msg;
    return msg + " " + path;
}

// Runs one part of a read (one file, opened through ctx); its failures are reported to the
// log and end only that part.
template <class Body>
void RunPart(const TAppContext& ctx, const std::string& path, Body body) {
    std::unique_ptr<TLECTextFile> tf;
    try {
        tf = std::make_unique<TLECTextFile>(ctx.Files.OpenFileRead(path));
        body(*tf);
    } catch (const EConvertError& e) {
        ctx.Log.LogMessage(MsgError, Format("File %s: Error at line %d: %s", path, tf ? tf->LineNo : 0, e.what()));
    } catch (const EInOutError& e) {
        ctx.Log.LogMessage(MsgError, InOutText(e, path));
    } catch (const std::exception& e) {
        ctx.Log.LogMessage(MsgError, e.what());
    }
}

} // namespace dw

// The templates-file grammar on arbitrary bytes: it reads what it can and never fails, and
// what it gives is well formed.
#include "scripts/script_templates.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const dw::TTemplatesRead r = dw::ParseTemplates(bytes);
    for (const dw::TScriptTemplate& t : r.Templates) {
        if (t.Caption.empty()) std::abort();
        // Lines are joined with CR LF only, and no line keeps a control byte.
        for (std::size_t i = 0; i < t.Text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(t.Text[i]);
            if (c == '\n' && (i == 0 || t.Text[i - 1] != '\r')) std::abort();
            if (c == '\r' && (i + 1 >= t.Text.size() || t.Text[i + 1] != '\n')) std::abort();
            if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') std::abort();
        }
        // Empty lines at a template's start are dropped.
        if (t.Text.compare(0, 2, "\r\n") == 0) std::abort();
    }
    if ((r.BadLines == 0) != (r.FirstBadLine == 0)) std::abort();
    return 0;
}

/*
 * Gives callers one shared clipboard: the port last set, or one in memory while none is.
 */
#include "base/clipboard_port.h"

#include "base/memory_clipboard.h"

namespace dw {

namespace {
TClipboardPort* g_port = nullptr;
} // namespace

TClipboardPort& Clipboard() {
    static TMemoryClipboard memory;
    return g_port ? *g_port : memory;
}

void SetClipboard(TClipboardPort* port) { g_port = port; }

} // namespace dw

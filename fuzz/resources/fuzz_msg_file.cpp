// A message file from anywhere: messages in file order, never a crash or a hang.
#include "resources/mem_file.h"
#include "resources/msg_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dw::TLECTextFile text(std::make_unique<dw::TMemoryFile>("local.msg", std::vector<std::uint8_t>(data, data + size)));
    const std::vector<dw::TMsgItem> items = dw::ReadMessageFile(text);
    if (items.size() > size) __builtin_trap(); // one message a non-empty line at most
    return 0;
}

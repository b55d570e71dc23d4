// Feeds arbitrary text to the key-sequence parser, with and without literal
// braces. A crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "monitor/KeySequence.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::u32string text =
        platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    monitor::ParseKeySequence(text, (data[0] & 1) != 0);
    return 0;
}

// Feeds arbitrary text to every public operation of the decimal library. Any
// failure other than the library's own errors, a crash or a sanitizer report
// is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/Decimal96.h"
#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"
#include "decimal/NumberMask.h"
#include "decimal/NumberReader.h"
#include "decimal/NumberText.h"

namespace {

// The input is: one selector byte, two count bytes, then up to three fields
// separated by NUL bytes.
struct Input {
    // Cases are chosen by selector % 14, so selectors 13, 27 and 41 all reach the default branch.
    uint8_t selector = 0;
    // Signed, so byte pairs above 0x7FFF give negative counts to the operations that take one.
    int16_t count = 0;
    std::string_view fields[3];
};

Input Split(const uint8_t* data, std::size_t size) {
    Input input;
    // Inputs under three bytes keep the defaults (selector 0, count 0, empty fields), which
    // reaches LargeAdd("+", "", "").
    if (size < 3) return input;
    input.selector = data[0];
    // Little endian: bytes 0x34, 0x12 give 0x1234; bytes 0xFF, 0xFF give 0xFFFF, which the int16_t
    // cast turns into -1.
    input.count = static_cast<int16_t>(static_cast<uint16_t>(data[1] | (data[2] << 8)));
    std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    for (std::string_view& field : input.fields) {
        // Each field runs to the next NUL; once none is left, rest becomes empty and the later
        // fields stay empty, e.g. "1\0" "2" gives "1", "2" and "".
        const std::size_t end = rest.find('\0');
        field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return input;
}

void Run(const Input& in) {
    using namespace decimal;
    int16_t count = in.count;
    const std::string_view a = in.fields[0];
    const std::string_view b = in.fields[1];
    switch (in.selector % 14) {
        case 0:
            // An empty third field falls back to "+" so case 0 still runs an addition.
            LargeAdd(in.fields[2].empty() ? "+" : in.fields[2], a, b);
            break;
        case 1:
            LargeMultiply(a, b);
            break;
        case 2:
            LargeDiv(count, a, b);
            break;
        case 3:
            SquareRoot(count, a);
            break;
        case 4:
            RTPower(count, a, b);
            break;
        case 5:
            FactorialUP(a);
            break;
        case 6:
            FactorialHP(a);
            break;
        case 7:
            FormatLargeNumber(a, b);
            break;
        case 8:
            AddCommas(a);
            ShiftDecPoint(a, count);
            SigFigs(a);
            break;
        case 9: {
            const Decimal96 x = Decimal96::Parse(a);
            const Decimal96 y = Decimal96::Parse(b);
            NumberText(x + y);
            NumberText(x - y);
            NumberText(x * y);
            (void)(x < y);
            NumberText(x / y);
            break;
        }
        case 10:
            FormatWithMask(Decimal96::Parse(a), b);
            break;
        case 11:
            FormatWithMask(ToDouble(a), b);
            break;
        case 12:
            NumberText(ToDouble(a));
            // Masking and % 29 keep the places in 0..28: count -1 gives 32767 % 29 = 26.
            Decimal96::FromDouble(ToDouble(a)).Round((count & 0x7fff) % 29);
            break;
        default:
            // The mask keeps the length from turning negative in the int16_t cast.
            RemoveDP(a, count, static_cast<int16_t>(a.size() & 0x7fff));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Only the library's own errors are expected; any other exception leaves this function and the
    // fuzzer reports it.
    try {
        Run(Split(data, size));
    } catch (const decimal::Error&) {
    }
    return 0;
}

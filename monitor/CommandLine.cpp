/*
 * Turns the program's arguments into a line of up to 17 fields and decides from it where the main
 * window goes at start-up. JoinArguments builds the line and ParseCommandLine splits it with
 * NthField. NumericField reads a field as a clamped integer. StartupLayout returns the saved,
 * already fitted layout unless fields 1 to 3 are all numeric; then it returns CommandLinePlacement
 * applied to the default layout. FitToSmallScreen and KeepOnScreen adjust a saved layout and are
 * called separately.
 */
#include "monitor/CommandLine.h"

#include <algorithm>
#include <limits>

#include "monitor/DataFiles.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

// Maps the 1-based field number to the array index; a number outside 1 to 17 gives an empty view
// instead of reading outside the array.
std::u32string_view CommandLine::Field(int n) const {
    if (n < 1 || n > kCommandLineFields) return {};
    return fields[static_cast<std::size_t>(n - 1)];
}

std::u32string JoinArguments(const std::vector<std::string>& arguments) {
    std::u32string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += U' ';
        line += platform::FromUtf8(argument);
    }
    return line;
}

CommandLine ParseCommandLine(std::u32string_view line) {
    CommandLine commandLine;
    commandLine.empty = line.empty();
    if (commandLine.empty) return commandLine;
    // Field 4 can be empty because the line ends before it or because two spaces stand there.
    // Either way only fields 1 to 4 are filled, and later fields stay empty even when the line has
    // them.
    const int last = NthField(4, line).empty() ? 4 : kCommandLineFields;
    for (int n = 1; n <= last; ++n)
        commandLine.fields[static_cast<std::size_t>(n - 1)] = NthField(n, line);
    return commandLine;
}

std::optional<std::int32_t> NumericField(std::u32string_view field) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == U'+' || field[i] == U'-')) negative = field[i++] == U'-';
    std::int64_t value = 0;
    bool digits = false;
    for (; i < field.size() && IsDigit(field[i]); ++i) {
        digits = true;
        // Digits stop being added once the value passes INT32_MAX, so the 64-bit value cannot
        // overflow however long the field is. For example, "99999999999" stops at 9999999999 after
        // ten digits, and the clamp below returns 2147483647.
        if (value <= std::numeric_limits<std::int32_t>::max())
            value = value * 10 + (field[i] - U'0');
    }
    // A decimal point and its digits are accepted but dropped: "12.7" gives 12, "5." gives 5 and
    // "-0.5" gives 0.
    if (i < field.size() && field[i] == U'.') {
        for (++i; i < field.size() && IsDigit(field[i]); ++i)
            digits = true;
    }
    // At least one digit is needed, before or after the point, and the whole field must be used:
    // ".", "+" and "12x" give nothing.
    if (!digits || i != field.size()) return std::nullopt;
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The width (field 4) is not required. An empty command line has only empty fields and so gives
// false.
bool CommandLineLayout(const CommandLine& commandLine) {
    return NumericField(commandLine.Field(1)) && NumericField(commandLine.Field(2)) &&
           NumericField(commandLine.Field(3));
}

WindowLayout CommandLinePlacement(const CommandLine& commandLine, const WindowLayout& initial,
                                  std::int32_t screenWidthTwips) {
    WindowLayout layout = initial;
    if (commandLine.empty) return layout;
    if (const auto height = NumericField(commandLine.Field(3))) layout.height = *height;
    if (const auto width = NumericField(commandLine.Field(4))) layout.width = *width;
    const auto top = NumericField(commandLine.Field(1));
    const auto left = NumericField(commandLine.Field(2));
    // Top and left must both be numeric; one alone is ignored. The default left uses
    // kDefaultWindowWidth even when field 4 set a different width.
    if (top && left) {
        layout.top = *top;
        layout.left = *left;
    } else {
        layout.top = kDefaultWindowTop;
        layout.left = screenWidthTwips - kDefaultWindowWidth;
    }
    return layout;
}

WindowLayout FitToSmallScreen(WindowLayout saved, std::int32_t screenWidthTwips,
                              std::int32_t screenHeightTwips) {
    const std::int64_t width = screenWidthTwips;
    // Both sides are multiplied by 100 in 64 bits instead of dividing, so the 0.78 test has no
    // rounding. On a 12800-twip screen, a left of 11000 exceeds 9984, so left becomes 9984 and
    // width 2816.
    if (width < 15000 && std::int64_t{saved.left} * 100 > width * 78) {
        saved.left = static_cast<std::int32_t>(width * 78 / 100);
        saved.width = static_cast<std::int32_t>(width * 22 / 100);
    }
    // For example, on a screen 9000 twips high a negative top becomes 1494.
    if (saved.top < 0)
        saved.top = static_cast<std::int32_t>(std::int64_t{screenHeightTwips} * 166 / 1000);
    return saved;
}

WindowLayout KeepOnScreen(WindowLayout saved, std::int32_t screenWidthTwips,
                          std::int32_t screenHeightTwips) {
    // In 64 bits: a size from the command line may be any 32-bit number.
    const auto inside = [](std::int32_t edge, std::int32_t size, std::int32_t screen) {
        // last is the furthest edge that keeps the whole window on screen. The edge is pulled back
        // to it, then up to 0, so a window larger than the screen starts at 0. With edge 14000,
        // size 4000 and screen 15360, last is 11360 and the edge becomes 11360.
        const std::int64_t last = std::int64_t{screen} - size;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::min<std::int64_t>(edge, last), 0, std::numeric_limits<std::int32_t>::max()));
    };
    saved.left = inside(saved.left, saved.width, screenWidthTwips);
    saved.top = inside(saved.top, saved.height, screenHeightTwips);
    return saved;
}

WindowLayout StartupLayout(const CommandLine& commandLine, const WindowLayout& savedFitted,
                           std::int32_t screenWidthTwips) {
    // A command-line layout starts from the default layout, not the saved one, so the saved height
    // and width are dropped unless fields 3 and 4 replace them.
    if (!CommandLineLayout(commandLine)) return savedFitted;
    return CommandLinePlacement(commandLine, DefaultWindowLayout(screenWidthTwips),
                                screenWidthTwips);
}

}  // namespace monitor

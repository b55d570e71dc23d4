/*
 * Decodes and encodes the settings record. Each of the 23 space-separated fields is read through
 * NthField and LeadingNumber; most flag fields pack one option in the value's parity and another
 * in its half. The command line overrides a field right after that field is decoded. The tail
 * after field 23 is kept as text, and FindMarker locates a marker in it so that encoding can put
 * the current database-type token six characters before the marker and append kFormatMarker again.
 */
#include "monitor/SettingsRecord.h"

#include <algorithm>
#include <limits>

#include "monitor/DataFiles.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

constexpr std::int32_t kMaxSpaces = 100;

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A field of flags: a negative value is as malformed as a missing one.
std::int32_t Flags(std::u32string_view field) {
    const std::optional<std::int32_t> value = LeadingNumber(field);
    return value && *value >= 0 ? *value : 0;
}

// A number of spaces for Ctrl+" or Ctrl+Space: 0 to 100, else the old value.
std::int32_t Spaces(std::optional<std::int32_t> value, std::int32_t previous) {
    return value && *value >= 0 && *value <= kMaxSpaces ? *value : previous;
}

// "On" and "off" letters of the command line; anything else changes nothing.
void Override(bool& flag, std::u32string_view field, char32_t on, char32_t off) {
    // Only a one-character field counts, so "LL" or an empty field leaves the flag as decoded.
    if (field.size() != 1) return;
    if (field[0] == on) flag = true;
    if (field[0] == off) flag = false;
}

// Where the marker starts in the tail, and whether it is this program's.
struct MarkerPlace {
    std::size_t position = std::u32string_view::npos;
    bool ours = false;
};

// The marker needs room for " <number>" and the two tokens before it.
constexpr std::size_t kMarkerMinPosition = 9;

// Two cases: this program's marker from position 9 on, or else another program's marker, taken to
// be the last word when it follows the pattern " xx yy ".
MarkerPlace FindMarker(std::u32string_view tail) {
    const std::size_t ours = tail.find(kFormatMarker);
    // Only the first occurrence is tried; if it starts before position 9, there is no room for the
    // tokens and the last-word test decides instead.
    if (ours != std::u32string_view::npos && ours >= kMarkerMinPosition) return {ours, true};
    const std::size_t lastSpace = tail.rfind(U' ');
    if (lastSpace == std::u32string_view::npos) return {};
    const std::size_t word = lastSpace + 1;
    // A word at the tail's size means the tail ends in a space, so there is no last word; below 9
    // the checks that follow would index before the start.
    if (word >= tail.size() || word < kMarkerMinPosition) return {};
    // For the last word at w, there must be spaces at w-1, w-4 and w-7 and none at w-6, w-5, w-3
    // or w-2, as in " 0 - ab cd WORD".
    if (tail[word - 4] != U' ' || tail[word - 7] != U' ') return {};
    for (std::size_t i : {word - 6, word - 5, word - 3, word - 2}) {
        if (tail[i] == U' ') return {};
    }
    return {word, false};
}

// Every field after the first goes in with one leading space, giving the single-space separation
// that decoding expects.
void Append(std::u32string& record, std::int64_t value) {
    record += U' ';
    record += platform::Widen(std::to_string(value));
}

}  // namespace

// Reads an optional sign and then digits, stopping at the first other character, so "12abc" gives
// 12 and "-7.9" gives -7.
std::optional<std::int32_t> LeadingNumber(std::u32string_view field) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == U'+' || field[i] == U'-')) negative = field[i++] == U'-';
    std::int64_t value = 0;
    bool digits = false;
    for (; i < field.size() && IsDigit(field[i]); ++i) {
        digits = true;
        // Once the value passes the int32 maximum, it stops growing, so the int64 cannot overflow
        // however many digits follow; the clamp then yields the int32 maximum or minimum.
        if (value <= std::numeric_limits<std::int32_t>::max())
            value = value * 10 + (field[i] - U'0');
    }
    // With no integer digits, ".5" and "-.5" both give 0, while a bare "." or "-" gives nothing.
    if (!digits && i < field.size() && field[i] == U'.' && i + 1 < field.size() &&
        IsDigit(field[i + 1])) {
        digits = true;  // ".5": a number below one
    }
    if (!digits) return std::nullopt;
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

Settings DecodeSettingsRecord(std::u32string_view record, const CommandLine& commandLine,
                              std::int32_t screenWidthTwips, const Settings& previous) {
    Settings s;
    const auto field = [record](int n) { return NthField(n, record); };
    const auto number = [record](int n) { return LeadingNumber(NthField(n, record)); };
    const auto option = [&commandLine](int n) { return commandLine.Field(n); };

    // Bit 1 is the value's parity and bit 2 its half: 3 makes both options true, and 4 makes
    // neither true, because 4 / 2 is 2, not 1.
    std::int32_t v = Flags(field(1));
    s.reservedBit = v % 2 == 1;
    s.useWorksheetOnly = v / 2 == 1;

    v = Flags(field(2));
    s.lookAhead = v % 2 == 1;
    // The half picks the size: 0 gives 8, 1 gives 10 and 2 gives 12 points. For example, 5 means
    // look-ahead with a half of 2, so 12 points; any half above 2 falls back to 8.
    s.fontSize = v / 2 <= 2 ? v / 2 * 2 + 8 : 8;  // 8, 10 or 12 points
    // Each Override runs after its field is decoded, so the command line wins over the record.
    Override(s.lookAhead, option(5), U'L', U'l');

    v = Flags(field(3));
    s.allLowerCase = v % 2 == 1;
    s.protectedMode = v / 2 == 1;
    Override(s.allLowerCase, option(7), U'F', U'f');

    s.mainWindowColour = number(4).value_or(kDefaultMainWindowColour);

    // A missing top or left takes the default layout at the right edge: on a screen 15360 twips
    // wide, left is 15360 - 4065 = 11295.
    const WindowLayout defaults = DefaultWindowLayout(screenWidthTwips);
    s.window.top = number(5).value_or(defaults.top);
    s.window.left = number(6).value_or(defaults.left);
    // A window without a height or width is as malformed as a missing one.
    s.window.height = std::max(number(7).value_or(defaults.height), 0);
    if (s.window.height == 0) s.window.height = defaults.height;
    s.window.width = std::max(number(8).value_or(defaults.width), 0);
    if (s.window.width == 0) s.window.width = defaults.width;

    s.pickListColour = number(9).value_or(kDefaultPickListColour);
    // Applied only when NumericField yields a value for command-line field 8.
    if (const auto colour = NumericField(option(8))) s.pickListColour = *colour;

    const std::u32string startWithCapital = field(10);
    // Any text other than exactly "0" means start with a capital, while field 11 needs exactly "1"
    // to be on.
    s.startWithCapital = startWithCapital != U"0";
    Override(s.startWithCapital, option(9), U'C', U'c');

    s.copyToMultiPaste = field(11) == U"1";
    Override(s.copyToMultiPaste, option(10), U'A', U'a');

    // The fallback is previous rather than a default, so a record without these fields keeps the
    // panel where it was.
    s.panelTop = number(12).value_or(previous.panelTop);
    if (const auto top = NumericField(option(11))) s.panelTop = *top;
    s.panelLeft = number(13).value_or(previous.panelLeft);
    if (const auto left = NumericField(option(12))) s.panelLeft = *left;

    v = Flags(field(14));
    s.showTipOfDay = v % 2 == 1;
    // Fields 14, 15 and 19 store their second option inverted: a half of exactly 1 switches it
    // off, and any other half leaves it on.
    s.activateUsedForms = v / 2 != 1;

    v = Flags(field(15));
    s.statsWhileTyping = v % 2 == 1;
    s.showOnlyActiveForms = v / 2 != 1;

    v = Flags(field(16));
    // Field 16 is decimal: 31 gives statsAtClose true and level 3, and 105 gives false and level
    // 0, because its tens part 10 is above 9.
    s.statsAtClose = v % 10 == 1;
    s.vocabularyLevel = v / 10 <= 9 ? v / 10 : 0;

    // The record is checked first and the command line second; each out-of-range value keeps what
    // came before, so 150 on the command line keeps the record's count.
    s.ctrlQuoteSpaces = Spaces(number(17), previous.ctrlQuoteSpaces);
    s.ctrlQuoteSpaces = Spaces(NumericField(option(13)), s.ctrlQuoteSpaces);
    s.ctrlSpaceSpaces = Spaces(number(18), previous.ctrlSpaceSpaces);
    s.ctrlSpaceSpaces = Spaces(NumericField(option(14)), s.ctrlSpaceSpaces);

    v = Flags(field(19));
    s.panelOnlyWhenNeeded = v % 2 == 1;
    s.displayInPlace = v / 2 != 1;
    Override(s.panelOnlyWhenNeeded, option(15), U'N', U'n');

    v = Flags(field(20));
    s.startInPickListMode = v % 2 == 1;
    s.useDisplayPanel = v / 2 == 1;

    s.panelColour = number(21).value_or(kDefaultPanelColour);

    // Read whole. An empty format would make every worksheet calculation
    // fail, so it stands for the money format.
    const std::u32string format = field(22);
    s.worksheetNumberFormat = format.empty() ? "$" : platform::ToUtf8(format);

    s.expanderEnabled = field(23) == U"1";

    s.tail = DecodeSettingsTail(record);
    return s;
}

SettingsTail DecodeSettingsTail(std::u32string_view record) {
    SettingsTail tail;
    // Spaces are trimmed at both ends before fields are stepped over, and an all-space record has
    // no tail.
    const std::size_t first = record.find_first_not_of(U' ');
    if (first == std::u32string_view::npos) return tail;
    std::u32string_view rest = record.substr(first, record.find_last_not_of(U' ') - first + 1);
    // Past the first 23 fields, as NthField cuts them.
    for (int n = 1; n <= 23; ++n) {
        // The comparison is lexicographic: an empty rest, a lone space, or a rest starting with a
        // character below a space ends the search with no tail.
        if (rest <= std::u32string_view(U" ")) return tail;
        const std::size_t space = rest.find(U' ');
        if (space == std::u32string_view::npos) return tail;
        // After field 23 its following space is kept, so the tail begins with the space before
        // field 24; a record of exactly 23 fields finds no space there and has no tail.
        rest.remove_prefix(n == 23 ? space : space + 1);
    }
    tail.text = rest;
    const MarkerPlace marker = FindMarker(tail.text);
    if (marker.position != std::u32string_view::npos) {
        // In " 0 - -- 00 TB-FORMAT-1", the marker starts at 11 and the token at 11 - 6 = 5, which
        // gives "--".
        tail.databaseTypeToken = tail.text.substr(marker.position - 6, 2);
        tail.hasMarker = marker.ours;
    }
    return tail;
}

std::u32string EncodeSettingsRecord(const Settings& s) {
    std::u32string record =
        platform::Widen(std::to_string((s.reservedBit ? 1 : 0) + (s.useWorksheetOnly ? 2 : 0)));
    // 12 points with look-ahead gives 1 + 12 - 8 = 5, which decodes back to both options.
    Append(record, (s.lookAhead ? 1 : 0) + s.fontSize - 8);
    Append(record, (s.allLowerCase ? 1 : 0) + (s.protectedMode ? 2 : 0));
    Append(record, s.mainWindowColour);
    // A negative top is written as 0, while left, height and width go out unchanged.
    Append(record, std::max(s.window.top, 0));
    Append(record, s.window.left);
    Append(record, s.window.height);
    Append(record, s.window.width);
    Append(record, s.pickListColour);
    Append(record, s.startWithCapital ? 1 : 0);
    Append(record, s.copyToMultiPaste ? 1 : 0);
    Append(record, s.panelTop);
    Append(record, s.panelLeft);
    Append(record, (s.showTipOfDay ? 1 : 0) + (s.activateUsedForms ? 0 : 2));
    Append(record, (s.statsWhileTyping ? 1 : 0) + (s.showOnlyActiveForms ? 0 : 2));
    // int64 arithmetic keeps ten times a large vocabulary level from overflowing int32.
    Append(record, (s.statsAtClose ? 1 : 0) + 10 * std::int64_t{s.vocabularyLevel});
    Append(record, s.ctrlQuoteSpaces);
    Append(record, s.ctrlSpaceSpaces);
    Append(record, (s.panelOnlyWhenNeeded ? 1 : 0) + (s.displayInPlace ? 0 : 2));
    Append(record, (s.startInPickListMode ? 1 : 0) + (s.useDisplayPanel ? 2 : 0));
    Append(record, s.panelColour);
    // The number format goes in as text after its own separating space, not through Append.
    record += U' ';
    record += platform::FromUtf8(s.worksheetNumberFormat);
    Append(record, s.expanderEnabled ? 1 : 0);

    // A token of any length other than two becomes "--", so replacing two characters keeps the
    // tail's length and the six-character offset.
    const std::u32string token =
        s.tail.databaseTypeToken.size() == 2 ? s.tail.databaseTypeToken : U"--";
    const MarkerPlace marker = FindMarker(s.tail.text);
    if (marker.position != std::u32string_view::npos) {
        // The tail is cut at the marker, whether ours or another program's; kFormatMarker replaces
        // it below, and the token six characters before it is overwritten in place.
        std::u32string kept = s.tail.text.substr(0, marker.position);
        kept.replace(marker.position - 6, 2, token);
        record += kept;
    } else {
        // The appended " - ", token, space, reserved token and space put the token six characters
        // before the marker, where DecodeSettingsTail looks for it next time.
        record += s.tail.text.empty() ? U" 0" : s.tail.text;
        record += U" - " + token + U" ";
        record += kDefaultReservedToken;
        record += U' ';
    }
    record += kFormatMarker;
    return record;
}

// Only these three flags are copied; startupLayout is not set here.
void RememberStartValues(const Settings& settings, Session& session) {
    session.startExpanderEnabled = settings.expanderEnabled;
    session.startCopyToMultiPaste = settings.copyToMultiPaste;
    session.startUseWorksheetOnly = settings.useWorksheetOnly;
}

}  // namespace monitor

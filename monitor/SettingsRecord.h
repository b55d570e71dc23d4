// The settings record, the first line of KShForms.dta: 23 fields separated
// by single spaces, then a tail of reserved parts that ends in the format
// marker. Decoding applies the command line's overrides field by field;
// encoding writes the fields back in the same order.
//
// Command-line overrides (fields of the command line, read only after a
// width): 5 "L"/"l" look-ahead, 7 "F"/"f" all lower case, 8 a number for
// the Pick List colour, 9 "C"/"c" start with a capital, 10 "A"/"a" copy to
// MultiPaste, 11 and 12 the display panel's top and left, 13 and 14 the
// spaces of Ctrl+" and Ctrl+Space, 15 "N"/"n" panel only when needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "monitor/CommandLine.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"

namespace monitor {

// Ends every record the program writes; a record without it is from an
// older program and its database is converted once.
inline constexpr std::u32string_view kFormatMarker = U"TB-FORMAT-1";
// The reserved two-character token of a tail the program makes itself. Not
// "--": a database file counts as an Original one when its first line
// holds "--" anywhere.
inline constexpr std::u32string_view kDefaultReservedToken = U"00";

// The integer part of the number a field begins with (a sign, digits, a
// decimal point); nothing when it begins with none.
std::optional<std::int32_t> LeadingNumber(std::u32string_view field);

// Fields 1 to 23 with the defaults of a missing or malformed field and the
// command line's overrides, then the tail. Fields that keep their previous
// value when missing (the panel's top and left, the spaces of Ctrl+" and
// Ctrl+Space) take it from previous.
Settings DecodeSettingsRecord(std::u32string_view record, const CommandLine& commandLine,
                              std::int32_t screenWidthTwips, const Settings& previous = {});

// The tail of a record: from the space before field 24 to the end, with the
// database-type token six characters before the format marker. A tail
// without this program's marker whose last word follows " xx yy " (two
// tokens of two characters) is taken as another program's marker there.
SettingsTail DecodeSettingsTail(std::u32string_view record);

// The record rebuilt from the settings, field by field, then the tail as read
// with the current database-type token, ending in the format marker. A tail
// without a place for the tokens is kept and completed with " - ", the
// database-type token, the reserved token and the marker; an empty one
// becomes " 0 - -- 00 TB-FORMAT-1".
std::u32string EncodeSettingsRecord(const Settings& settings);

// Remembers the flags whose change at shut-down makes the program ask to
// save the settings.
void RememberStartValues(const Settings& settings, Session& session);

}  // namespace monitor

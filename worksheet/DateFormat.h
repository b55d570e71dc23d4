// Dates and times written by format codes: the "dt" command of a worksheet
// and the "dt:" placeholders of expansions.
#pragma once

#include <string>
#include <string_view>

#include "worksheet/WorksheetHost.h"

namespace worksheet {

// The date and time t written by format. Codes, in either case:
//   d dd        day, 5 or 05          ddd dddd   Mon, Monday
//   m mm        month, 7 or 07        mmm mmmm   Jul, July
//   yy yyyy     year, 24 or 2024
//   h hh        hour, 9 or 09: 1 to 12 when the format has a designator,
//               else 0 to 23
//   n nn        minute, 5 or 05       s ss       second, 5 or 05
// "m" and "mm" are minutes when the code before them is "h" or "hh"
// ("h:mm") or the code after them is "s" or "ss" ("mm:ss").
// Designators: "ampm" and "am/pm" write "am" or "pm"; "AMPM" and "AM/PM"
// write "AM" or "PM" (a designator's first letter decides the case).
// Every other character is copied.
std::u32string FormatDateTime(const LocalDateTime& t, std::u32string_view format);

// The format of the worksheet command "dt" for its argument ("_" already
// turned into spaces): "d" the date, "t" the time, "s" the short date, "m"
// the short date and time, "b", any other single character or none the date
// and time; two or more characters are the format itself.
std::u32string DateCommandFormat(std::u32string_view argument);

}  // namespace worksheet

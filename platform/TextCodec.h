// Text at the program's boundaries: UTF-8 (files, clipboard, terminal) to
// and from the code points the logic works on, and the line ends of Linux
// (LF) to and from those of the logic (CR LF).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Invalid UTF-8 is read as Windows-1252, so text from older Windows files
// arrives unchanged; each invalid byte stands for its own character.
std::u32string FromUtf8(std::string_view text);
std::string ToUtf8(std::u32string_view text);

bool IsValidUtf8(std::string_view text);
// Every byte as its Windows-1252 character.
std::u32string FromWindows1252(std::string_view text);

// LF and lone CR become CR LF; CR LF stays.
std::u32string ToCrLf(std::u32string_view text);
// CR LF and lone CR become LF.
std::u32string ToLf(std::u32string_view text);

// ASCII text as code points, and code points that are all ASCII as text.
std::u32string Widen(std::string_view ascii);
std::string Narrow(std::u32string_view text);  // non-ASCII code points become '?'

}  // namespace platform

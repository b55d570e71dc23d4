/*
 * Converts text between UTF-8 bytes and char32_t code points, and between LF and CR LF line ends.
 * A whole input that is not strict UTF-8 is decoded as Windows-1252 instead. Validation and
 * decoding share DecodeOne, so FromUtf8 runs it twice: once over the whole input to choose the
 * codec, then again to collect the code points.
 */
#include "platform/TextCodec.h"

#include <array>

namespace platform {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the undefined ones keep their C1 value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t FromWindows1252(unsigned char byte) {
    // Only 0x80 to 0x9F need the table. Every other byte is the code point of the same number,
    // e.g. 0xE9 gives U+00E9, while 0x80 gives kHighControls[0].
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80u];
    return byte;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when the
// bytes there are not a valid, shortest-form sequence of a scalar value.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& out) {
    // The cast to unsigned char keeps bytes of 0x80 and above from turning negative where char is
    // signed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        value = b0 & 0x1Fu;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        value = b0 & 0x0Fu;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        value = b0 & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is invalid.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        value = (value << 6) | (b & 0x3Fu);
    }
    // The minimum rejects overlong forms, e.g. C0 80 decodes to 0, which is below 0x80. UTF-16
    // surrogates and values past 0x10FFFF fail as well.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

void AppendUtf8(std::string& out, char32_t c) {
    const auto put = [&out](unsigned value) { out += static_cast<char>(value); };
    // Unencodable values become U+FFFD, so the output is always valid UTF-8.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodeOne(text, i, c);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::u32string FromWindows1252(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char c : text)
        out += FromWindows1252(static_cast<unsigned char>(c));
    return out;
}

std::u32string FromUtf8(std::string_view text) {
    // One bad byte sends the whole text to Windows-1252, not just that byte. For example, C3 A9
    // followed by a stray FF gives three characters, starting with U+00C3.
    if (!IsValidUtf8(text)) return FromWindows1252(text);
    std::u32string out;
    out.reserve(text.size());
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The text has been validated, so DecodeOne never returns 0 here and the loop always
        // advances.
        i += DecodeOne(text, i, c);
        out += c;
    }
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::u32string ToCrLf(std::u32string_view text) {
    std::u32string out;
    // The extra sixteenth is room for the LFs that will be added.
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            out += U"\r\n";
            // A CR LF pair is consumed as one, so "a\r\nb" stays as it is while "a\rb" becomes
            // "a\r\nb".
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else if (c == U'\n') {
            out += U"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::u32string ToLf(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            out += U'\n';
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::u32string Widen(std::string_view ascii) {
    std::u32string out(ascii.size(), U'\0');
    for (std::size_t i = 0; i < ascii.size(); ++i)
        out[i] = static_cast<unsigned char>(ascii[i]);
    return out;
}

std::string Narrow(std::u32string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each non-ASCII code point becomes a single '?', so the output always has as many chars
        // as the input has code points.
        out[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    }
    return out;
}

}  // namespace platform

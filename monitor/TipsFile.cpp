#include "monitor/TipsFile.h"

#include <string>

#include "platform/TextCodec.h"

namespace monitor {
namespace {

constexpr std::u32string_view kEmptyLine = U"\r\n\r\n";
// "\r\n" ending the first line, "\r\n" of the empty line, and "1\r\n".
constexpr std::size_t kFirstTipStart = 7;
// A tips text this short holds no tips worth writing back.
constexpr std::size_t kShortestTipsText = 100;

std::u32string Number(std::int64_t value) {
    return platform::Widen(std::to_string(value));
}

// Where the line holding only `number` starts, or npos.
std::size_t FindNumberLine(std::u32string_view tipsText, std::u32string_view number) {
    if (number.empty()) return std::u32string_view::npos;
    std::u32string line = std::u32string(number) + U"\r";
    for (std::size_t at = tipsText.find(line); at != std::u32string_view::npos;
         at = tipsText.find(line, at + 1)) {
        if (at > 0 && tipsText[at - 1] == U'\n') return at;
    }
    return std::u32string_view::npos;
}

// The text from `start` up to the next empty line (or the end).
std::u32string TextFrom(std::u32string_view tipsText, std::size_t start) {
    if (start >= tipsText.size()) return {};
    const std::size_t end = tipsText.find(kEmptyLine, start);
    return std::u32string(tipsText.substr(
        start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start));
}

}  // namespace

Tip TipTextFor(std::u32string_view tipsText, std::u32string_view number) {
    const std::size_t line = FindNumberLine(tipsText, number);
    if (line == std::u32string_view::npos) return {U"1", TextFrom(tipsText, kFirstTipStart)};
    const std::size_t lineFeed = tipsText.find(U'\n', line);
    if (lineFeed == std::u32string_view::npos) return {std::u32string(number), {}};
    return {std::u32string(number), TextFrom(tipsText, lineFeed + 1)};
}

TipsFile TipsFile::FromText(std::u32string_view fileText) {
    const std::u32string text = platform::ToCrLf(fileText);
    TipsFile tips;
    const std::size_t lineEnd = text.find(U'\r');
    if (lineEnd == std::u32string::npos) {
        tips.tipNumber_ = text;
    } else {
        tips.tipNumber_ = text.substr(0, lineEnd);
        tips.tipsText_ = text.substr(lineEnd);
    }
    return tips;
}

TipsFile TipsFile::Load(const std::filesystem::path& folder) {
    return FromText(TryReadWholeFile(folder, kTipsFileName).value_or(U""));
}

Tip TipsFile::Current() {
    Tip tip = TipTextFor(tipsText_, tipNumber_);
    tipNumber_ = tip.number;
    if (tip.text.empty()) tip.text = kNoTipsText;
    return tip;
}

Tip TipsFile::Next() {
    tipNumber_ = Number(static_cast<std::int64_t>(NumberValue()) + 1);
    return Current();
}

Tip TipsFile::Previous() {
    std::int32_t number = NumberValue() - 1;
    if (number < 1) number = kTipCount;
    tipNumber_ = Number(number);
    return Current();
}

std::optional<std::u32string> TipsFile::TextAtClose() const {
    if (tipsText_.size() <= kShortestTipsText) return std::nullopt;
    return Number(static_cast<std::int64_t>(NumberValue()) + 1) +
           tipsText_.substr(0, tipsText_.size() - 2) + U"\r\n";
}

// The leading whole number of the text, as a number read by a person: spaces
// before it are skipped, anything else gives 0.
std::int32_t TipsFile::NumberValue() const {
    std::size_t at = 0;
    while (at < tipNumber_.size() && tipNumber_[at] == U' ')
        ++at;
    std::int32_t value = 0;
    for (; at < tipNumber_.size() && tipNumber_[at] >= U'0' && tipNumber_[at] <= U'9'; ++at) {
        if (value > 99'999'999) return 0;  // no such tip
        value = value * 10 + static_cast<std::int32_t>(tipNumber_[at] - U'0');
    }
    return value;
}

FileWriteResult TipsFile::WriteAtClose(const std::filesystem::path& folder) const {
    const std::optional<std::u32string> text = TextAtClose();
    if (!text) return {};
    return WriteFileAtomically(DataFilePath(folder, kTipsFileName), *text);
}

}  // namespace monitor

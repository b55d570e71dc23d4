/*
 * Accumulates the counts of one run's typing and formats them into the "Tabulor Log" texts.
 * CountKeystroke and CountClip add to the typed count, CountExpansion and CountClip add to the
 * saved count, and each keystroke adds a pause-capped interval to the typing time. StatisticsText
 * derives the speeds and the effort from these counts. ClosingLogText and TabulorLogText put their
 * own opening words in front of it and add their own lines.
 */
#include "monitor/TypingStatistics.h"

#include <cmath>
#include <string>

#include "platform/TextCodec.h"

namespace monitor {
namespace {

constexpr std::u32string_view kLineBreak = U"\r\n";

std::u32string Number(std::int64_t value) {
    return platform::Widen(std::to_string(value));
}

// The integer part of a rate rounded to the nearest whole number.
std::int64_t Rounded(double value) {
    // floor(x + 0.5) rounds halves up: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<std::int64_t>(std::floor(value + 0.5));
}

}  // namespace

void TypingStatistics::CountKeystroke(float secondsOfDay) {
    ++keystrokesTyped_;
    CountTypingInterval(secondsOfDay);
}

void TypingStatistics::CountTypingInterval(float secondsOfDay) {
    // For example, with the last key at 100.0, a key at 100.3 adds 0.3. A key at 103.0 is then a
    // 2.7-second pause, so the 0.3 before it is added again. A first key late in the day looks
    // like a pause and adds the initial 0.2.
    float interval = secondsOfDay - lastKeyTime_;
    if (interval <= 0.0F) interval = kDefaultIntervalSeconds;
    // The time is stored before the pause check, so the next interval is measured from this key
    // even after a pause.
    lastKeyTime_ = secondsOfDay;
    if (interval > kPauseSeconds) interval = lastInterval_;
    lastInterval_ = interval;
    typingSeconds_ += interval;
}

void TypingStatistics::CountExpansion(std::int32_t saved) {
    ++expansionCount_;
    keystrokesSaved_ += saved;
}

void TypingStatistics::CountClip(std::int32_t length) {
    // A length under 2 subtracts from the saved count.
    keystrokesTyped_ += 2;
    keystrokesSaved_ += length - 2;
}

std::u32string TypingStatistics::StatisticsText(bool withActivations, bool expanderEnabled,
                                                std::u32string_view activatedThisSession) const {
    const std::int64_t typed = keystrokesTyped_;
    const std::int64_t produced = typed + keystrokesSaved_;

    std::u32string speed = U" Unknown";
    std::u32string assistedSpeed = U" Unknown";
    // Characters × 12 / seconds equals (characters / 5) per minute, so 300 keys typed in 60
    // seconds give 60 wpm. Both speeds stay Unknown until at least two keys are typed.
    if (typingSeconds_ > 0.0F && typed > 1) {
        const double seconds = static_cast<double>(typingSeconds_);
        speed = U" " + Number(Rounded(static_cast<double>(typed) * 12.0 / seconds)) + U" wpm";
        assistedSpeed =
            U" " + Number(Rounded(static_cast<double>(produced) * 12.0 / seconds)) + U" wpm";
    }
    // Saving more than was produced leaves nothing to divide by.
    std::u32string effort = U" Unknown";
    // For example, 300 keys typed and 100 saved give 400 produced and an effort saved of 25%.
    if (typed > 0 && produced != 0) {
        effort = U" " +
                 Number(Rounded(static_cast<double>(keystrokesSaved_) * 100.0 /
                                static_cast<double>(produced))) +
                 U"%";
    }

    // The text begins with a space, so the caller's "In" or "So far" reads "In this session:".
    std::u32string text = U" this session:";
    text += kLineBreak;
    text += kLineBreak;
    text += U"Your typing speed is:" + speed;
    text += kLineBreak;
    if (expanderEnabled) {
        text += U"Typing speed with Tabulor:" + assistedSpeed;
        text += kLineBreak;
        text += U"Characters produced: " + Number(produced);
        text += kLineBreak;
        text += U"Characters typed in: " + Number(typed);
        text += kLineBreak;
        text += U"Keystrokes saved: " + Number(keystrokesSaved_);
        text += kLineBreak;
        text += U"Effort saved:" + effort;
        text += kLineBreak;
        text += U"Expansions: " + Number(expansionCount_);
    }
    if (withActivations && !activatedThisSession.empty()) {
        text += kLineBreak;
        text += kLineBreak;
        text += U"Short forms activated:";
        text += kLineBreak;
        text += activatedThisSession;
    }
    return text;
}

std::u32string ClosingLogText(const TypingStatistics& statistics, bool expanderEnabled,
                              std::u32string_view activatedThisSession) {
    // The closing question follows two bare CRs, not CR LF pairs.
    return U"In" + statistics.StatisticsText(true, expanderEnabled, activatedThisSession) +
           U"\r\rShow this display in future?";
}

std::u32string TabulorLogText(const TypingStatistics& statistics, bool expanderEnabled,
                              const VocabularyCounts& counts) {
    // This log never lists activated short forms, and a line break always follows the statistics.
    std::u32string text = U"So far" + statistics.StatisticsText(false, expanderEnabled, U"");
    text += kLineBreak;
    // The database figures appear only with the expander enabled; without it the text ends in that
    // line break.
    if (expanderEnabled) {
        text += U"Total number of short forms in Tabulor: " + Number(counts.total);
        text += kLineBreak;
        text += U"Number of Activated short forms: " + Number(counts.activated);
        text += kLineBreak;
        text += U"Number of Added short forms: " + Number(counts.added);
        text += kLineBreak;
        text += U"Size of personal vocabulary: " + Number(counts.personalVocabulary);
    }
    return text;
}

}  // namespace monitor

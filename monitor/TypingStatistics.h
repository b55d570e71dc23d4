// Typing statistics of one run: keystrokes typed and saved, expansions, and
// the typing time with pauses left out. Counts only, never what was typed;
// nothing of it outlives the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace monitor {

class TypingStatistics {
  public:
    // An interval longer than this is a pause and counts as the one before it.
    static constexpr float kPauseSeconds = 1.5F;
    // The interval assumed at start and for a clock that did not move forward.
    static constexpr float kDefaultIntervalSeconds = 0.2F;

    // One key typed by the user at the given time of day (seconds since
    // midnight).
    void CountKeystroke(float secondsOfDay);
    // Adds the time since the last counted key to the typing time: a pause
    // counts as the interval before it, a clock that went back (midnight) as
    // kDefaultIntervalSeconds.
    void CountTypingInterval(float secondsOfDay);
    // One expansion (or Ctrl+Space / Ctrl+" spaces) that produced `saved`
    // characters beyond those the user typed.
    void CountExpansion(std::int32_t saved);
    // A Pick List clip of `length` characters played into the document: it
    // costs two keystrokes and saves the rest.
    void CountClip(std::int32_t length);

    std::int32_t KeystrokesTyped() const { return keystrokesTyped_; }
    std::int32_t KeystrokesSaved() const { return keystrokesSaved_; }
    std::int32_t ExpansionCount() const { return expansionCount_; }
    float TypingSeconds() const { return typingSeconds_; }
    float LastKeyTime() const { return lastKeyTime_; }
    float LastInterval() const { return lastInterval_; }

    // The report; callers put "So far" or "In" in front of it. The expander's
    // lines only when it is enabled; the short forms activated this session
    // only when asked for and there are any.
    std::u32string StatisticsText(bool withActivations, bool expanderEnabled,
                                  std::u32string_view activatedThisSession) const;

  private:
    std::int32_t keystrokesTyped_ = 0;
    std::int32_t keystrokesSaved_ = 0;
    std::int32_t expansionCount_ = 0;
    float typingSeconds_ = 0.0F;
    float lastKeyTime_ = 0.0F;
    float lastInterval_ = kDefaultIntervalSeconds;
};

// The short-form database's figures shown in the "Tabulor Log" message.
struct VocabularyCounts {
    std::int32_t total = 0;
    std::int32_t activated = 0;
    std::int32_t added = 0;
    std::int32_t personalVocabulary = 0;
};

// The text of the "Tabulor Log" box shown at close when the statistics at
// close are on, ending in its question.
std::u32string ClosingLogText(const TypingStatistics& statistics, bool expanderEnabled,
                              std::u32string_view activatedThisSession);

// The text of the "Tabulor Log" message box ("Your Typing Speed" menu item).
std::u32string TabulorLogText(const TypingStatistics& statistics, bool expanderEnabled,
                              const VocabularyCounts& counts);

}  // namespace monitor

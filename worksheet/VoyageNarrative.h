// The "gdr" command: a voyage in a ship that accelerates at one Earth gravity
// to the halfway point (or until a time-dilation limit) and decelerates for
// the rest, told in words with relativistic time dilation.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace worksheet {

// A destination that is neither a distance nor a known name, or a limit after
// "#" that is not a number.
class VoyageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What "<gdr argument>" types into the document: CR, "1G DRIVE SPACE VOYAGE:",
// CR CR, the narrative, CR (line breaks are CR alone, as the key player types
// them). The argument is the command's trimmed argument as typed: a distance
// in light years, or with a suffix "ly", "mk" (millions of kilometres) or "mm"
// (millions of miles), or a destination's name, optionally followed by "#" and
// the time-dilation limit. Throws VoyageError, or a decimal::Error from
// reading numbers, before anything is produced.
std::u32string VoyageNarrative(std::u32string_view argument);

// A number of days in words: years and months, months, days, hours, minutes
// or seconds.
std::string TimeSpanText(double days);

// The parts of the computation, open to tests.

// The ship at the end of its acceleration.
struct VoyageFigures {
    double speed = 0;            // m/s
    double inverseDilation = 1;  // ship time per Earth time
    double distance = 0;         // millions of km
    double shipDays = 0;
    double earthHours = 0;
};

// Accelerates in steps of timeStep hours until halfDistance (millions of km)
// is reached or the dilation factor passes limit - 0.5. Once the speed can no
// longer grow in double precision the remaining steps are alike, and are added
// up at once with the same results as stepping through them. Throws
// decimal::OverflowError if the distance could never be reached.
VoyageFigures SimulateVoyage(double halfDistance, double timeStep, double limit);

struct Accumulation {
    double sum = 0;
    uint64_t additions = 0;
};

// Adds step to sum, rounding each addition to the nearest double exactly as a
// loop of "sum = sum + step" does, count times or until the sum reaches target,
// whichever comes first. Runs of additions within one binade are taken at once.
// A sum that no longer changes counts all remaining additions.
Accumulation Accumulate(double sum, double step, uint64_t count, double target);

}  // namespace worksheet

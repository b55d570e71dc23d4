/*
 * Turns the gdr argument into a narrated 1G voyage. ReadArgument yields a distance, unit,
 * description and dilation limit, either from a number with an optional suffix or from
 * kDestinations. VoyageNarrative halves and converts the distance, picks a time step and lets
 * SimulateVoyage integrate the acceleration phase, with an Earth-seen acceleration that shrinks as
 * dilation grows. Once the speed can no longer change in double precision, Accumulate replays the
 * remaining identical additions in bulk with the same rounding. The results are doubled for
 * deceleration, a coast is added when the limit ended acceleration early, and TimeSpanText puts
 * each span into words.
 */
#include "worksheet/VoyageNarrative.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "decimal/DecimalErrors.h"
#include "decimal/NumberMask.h"
#include "decimal/NumberReader.h"
#include "platform/TextCodec.h"
#include "worksheet/Characters.h"

namespace worksheet {
namespace {

constexpr double kLightSpeed = 299792458;  // m/s
constexpr double kGravity = 9.8;           // m/s²
constexpr double kKmPerMile = 1.609344;
constexpr double kMillionKmPerLightYear = 9460730.47258;
// Applied to the distance in its own unit before conversion, so the cap is 5,000,000 light years,
// million km or million miles alike.
constexpr double kLargestDistance = 5000000;
constexpr double kDefaultLimit = 10000;

enum class Unit { kLightYears, kMillionKm, kMillionMiles };

struct Destination {
    std::u32string_view name;
    double distance;
    Unit unit;
    std::string_view description;
};

// Names are matched exactly against the lower-cased argument, so they are typed without spaces; a
// match takes its own distance and unit over any suffix stripped before.
constexpr Destination kDestinations[] = {
    {U"moon", 0.239, Unit::kMillionMiles, "the Moon, 0.239 million miles"},
    {U"mercury", 93, Unit::kMillionMiles, "Mercury, 93 million miles"},
    {U"venus", 93, Unit::kMillionMiles, "Venus, 93 million miles"},
    {U"mars", 142, Unit::kMillionMiles, "Mars, 142 million miles"},
    {U"jupiter", 484, Unit::kMillionMiles, "Jupiter, 484 million miles"},
    {U"saturn", 887, Unit::kMillionMiles, "Saturn, 887 million miles"},
    {U"uranus", 1784, Unit::kMillionMiles, "Uranus, 1,784 million miles"},
    {U"neptune", 2795, Unit::kMillionMiles, "Neptune, 2,795 million miles"},
    {U"pluto", 3670, Unit::kMillionMiles, "Pluto, 3,670 million miles"},
    {U"neareststar", 4.22, Unit::kLightYears,
     "the Nearest Star, Proxima Centauri (orbiting Alpha Centauri) 4.22 light years"},
    {U"alphacentauri", 4.39, Unit::kLightYears, "AlphaCentauri, 4.39 light years"},
    {U"sirius", 8.6, Unit::kLightYears, "Sirius, 8.6 light years"},
    {U"tauceti", 11.9, Unit::kLightYears,
     "Tau Ceti, the closest star that is similar to our own sun, 11.9 light years"},
    {U"vega", 25.3, Unit::kLightYears, "Vega, 25.3 light years"},
    {U"arcturus", 36.71, Unit::kLightYears, "Arcturus, 36.71 light years"},
    {U"pleiades", 410, Unit::kLightYears,
     "the Pleiades, one the nearest open star clusters of about 500 stars, 410 light years"},
    {U"orionnebula", 1600, Unit::kLightYears, "the Orion Nebula, 1,600 light years"},
    {U"deneb", 3230, Unit::kLightYears,
     "Deneb, a huge star 263,000 times as bright as our sun, 3,230 light years"},
    {U"omegacentauri", 17000, Unit::kLightYears,
     "Omega Centauri, a globula cluster of over a million very ancient stars, 17,000light "
     "years"},
    {U"centerofgalaxy", 30000, Unit::kLightYears,
     "the center of our Milky Way galaxy, 30,000 light years"},
    {U"magellanicclouds", 170000, Unit::kLightYears,
     "the Large Magellanic Cloud, the closest galaxy to to Milky Way, 170,000 light years"},
    {U"m31", 2360000, Unit::kLightYears,
     "the Andromeda Galaxy, the closest spiral galaxy to the Milky Way, 2,360,000 light "
     "years"},
};

bool IsNumberText(std::u32string_view text) {
    return decimal::IsNumber(platform::Narrow(text));
}

// A piece of the argument for a message.
std::string Quoted(std::u32string_view text) {
    return platform::ToUtf8(text.substr(0, 40));
}

struct Voyage {
    double distance = 0;
    Unit unit = Unit::kLightYears;
    std::string description;
    double limit = kDefaultLimit;
};

Voyage ReadArgument(std::u32string_view argument) {
    Voyage voyage;
    std::u32string_view text = argument;
    // The limit is everything after the first '#'. Example: "vega#500" gives limit 500 and
    // destination "vega".
    if (const std::size_t hash = text.find(U'#'); hash != std::u32string_view::npos) {
        const std::u32string_view limit = text.substr(hash + 1);
        if (!IsNumberText(limit)) {
            throw VoyageError("Not a time-dilation limit: \"" + Quoted(limit) + "\"");
        }
        voyage.limit = decimal::ToDouble(platform::Narrow(limit));
        text = text.substr(0, hash);
    }
    if (!IsNumberText(text)) {
        // Tried only when the text is not already a number: the last two characters are
        // upper-cased so any case matches. Example: "150mk" gives "MK" and leaves "150".
        std::u32string suffix(text.substr(text.size() - std::min<std::size_t>(text.size(), 2)));
        std::transform(suffix.begin(), suffix.end(), suffix.begin(), AsciiUpper);
        if (suffix == U"MK" || suffix == U"MM" || suffix == U"LY") {
            voyage.unit = suffix == U"MK"   ? Unit::kMillionKm
                          : suffix == U"MM" ? Unit::kMillionMiles
                                            : Unit::kLightYears;
            text.remove_suffix(2);
        }
    }
    if (IsNumberText(text)) {
        const std::string number = platform::Narrow(text);
        voyage.distance = decimal::ToDouble(number);
        voyage.description = "a destination, " + number;
        voyage.description += voyage.unit == Unit::kMillionKm      ? " million kilometers"
                              : voyage.unit == Unit::kMillionMiles ? " million miles"
                                                                   : " light years";
        return voyage;
    }
    const std::u32string name = AsciiLower(text);
    for (const Destination& destination : kDestinations) {
        if (destination.name == name) {
            voyage.distance = destination.distance;
            voyage.unit = destination.unit;
            voyage.description = destination.description;
            return voyage;
        }
    }
    throw VoyageError("Unknown destination: \"" + Quoted(text) + "\"");
}

// Example: 0.239 million miles gives 0.239 × 1.609344 / 2 ≈ 0.192 million km.
double HalfDistanceInMillionKm(double distance, Unit unit) {
    switch (unit) {
        case Unit::kMillionKm:
            return distance / 2;
        case Unit::kMillionMiles:
            return distance * kKmPerMile / 2;
        case Unit::kLightYears:
            break;
    }
    return distance * kMillionKmPerLightYear / 2;
}

}  // namespace

Accumulation Accumulate(double sum, double step, uint64_t count, double target) {
    // Within the binade [2^(e-1), 2^e) the doubles are the multiples of
    // unit = 2^(e-53). While sum + step stays inside it, every addition adds
    // the same whole number of units: step rounded to units, a tie going to
    // the even neighbour (which keeps an even sum even).
    constexpr int64_t kBinadeUnits = int64_t{1} << 53;
    uint64_t done = 0;
    while (done < count && !(sum >= target)) {
        // Bulk steps need a normal sum and a positive step below it, so that sum + step lands in
        // this binade or the next one; anything else takes the plain addition at the bottom.
        if (sum >= DBL_MIN && sum <= DBL_MAX && step > 0 && step < sum) {
            int exponent = 0;
            // frexp gives sum = m × 2^exponent with m in [0.5, 1). Example: sum 1.0 gives exponent
            // 1, unit 2^-52 and position 2^52.
            std::frexp(sum, &exponent);
            const double unit = std::ldexp(1.0, exponent - 53);
            const double units = step / unit;  // exact, a power of two apart
            const double wholeUnits = std::floor(units);
            const double fraction = units - wholeUnits;  // exact
            const auto whole = static_cast<int64_t>(wholeUnits);
            const auto position = static_cast<int64_t>(sum / unit);  // 2^52 to 2^53 - 1
            int64_t increment = -1;
            // Rounds position + units to the nearest multiple, with an exact half going to the
            // even result. With an odd position, the parity of a tie's result varies between
            // additions, so increment stays -1 and only one plain addition is made.
            if (fraction < 0.5) {
                increment = whole;
            } else if (fraction > 0.5) {
                increment = whole + 1;
            } else if (position % 2 == 0) {
                increment = whole % 2 == 0 ? whole : whole + 1;
            }
            // The last addition of a run must end below the binade's top.
            const int64_t room = kBinadeUnits - 1 - (whole + (fraction > 0 ? 1 : 0)) - position;
            if (increment == 0) return {sum, count};
            if (increment > 0 && room >= 0) {
                uint64_t run = std::min(static_cast<uint64_t>(room / increment) + 1, count - done);
                const double targetUnits = target / unit;
                // A target below the binade's top cuts the run to the number of increments that
                // first brings the sum to the target or past it.
                if (targetUnits < static_cast<double>(kBinadeUnits)) {
                    const auto needed = static_cast<int64_t>(std::ceil(targetUnits)) - position;
                    run =
                        std::min(run, static_cast<uint64_t>((needed + increment - 1) / increment));
                }
                // The result stays below 2^53, so the integer and its conversion to double are
                // exact, and scaling by a power of two adds no rounding.
                sum = static_cast<double>(position + static_cast<int64_t>(run) * increment) * unit;
                done += run;
                continue;
            }
        }
        // This addition can also carry the sum into the next binade, where the next pass
        // recomputes unit and position.
        sum = sum + step;
        ++done;
    }
    return {sum, done};
}

VoyageFigures SimulateVoyage(double halfDistance, double timeStep, double limit) {
    const double dt = timeStep;
    // With the default limit of 10000, acceleration ends once 1 / f exceeds 9999.5.
    const double limitFactor = limit - 0.5;
    double v = 0;  // m/s
    double f = 1;  // inverse dilation factor
    double a = kGravity;
    double s = 0;  // millions of km
    double shipDays = 0;
    double earthHours = 0;
    for (;;) {
        earthHours = earthHours + dt;
        const double w = v;
        const double k = f;
        v = w + a * 3600 * dt;
        const double beta = v / kLightSpeed;
        f = std::sqrt(1 - beta * beta);
        // The mean of the old and new speed in m/s over 3600 × dt seconds; dividing by 1e9
        // converts metres to millions of km.
        s = s + (w + v) / 2 * 3600 * dt / 1e9;
        shipDays = shipDays + (k + f) / 2 * dt / 24;
        // The acceleration seen from Earth over the next step.
        const double next = f - 0.5 * (k - f);
        // next = f + 0.5 × (f - k) extrapolates the factor half a step ahead; when k equals f it
        // is f itself, so a stops changing once v does.
        a = kGravity * (next * next);
        if (s >= halfDistance || 1 / f > limitFactor) break;
        if (v == w && w + a * 3600 * dt == w) {
            // Speed, factor and acceleration stay as they are: every further
            // step adds the same distance, ship time and Earth time.
            const Accumulation distance =
                Accumulate(s, (v + v) / 2 * 3600 * dt / 1e9, UINT64_MAX, halfDistance);
            // A distance that stalls below halfDistance means the voyage could never finish.
            if (!(distance.sum >= halfDistance)) throw decimal::OverflowError();
            s = distance.sum;
            shipDays = Accumulate(shipDays, (f + f) / 2 * dt / 24, distance.additions,
                                  std::numeric_limits<double>::infinity())
                           .sum;
            earthHours = Accumulate(earthHours, dt, distance.additions,
                                    std::numeric_limits<double>::infinity())
                             .sum;
            break;
        }
    }
    return {v, f, s, shipDays, earthHours};
}

std::string TimeSpanText(double days) {
    using decimal::FormatWithMask;
    // Whole days are split into 365-day years and months of 30.4375 days (365.25 / 12). Example:
    // 400 days gives 1 year and 35 / 30.4375 ≈ 1.15 months.
    if (days >= 365.25) {
        const double whole = std::nearbyint(days);  // halves to even
        const double rest = std::fmod(whole, 365);
        const double years = (whole - rest) / 365;
        return FormatWithMask(years, "##,###,###,##0") + (days < 730.5 ? " year, " : " years, ") +
               FormatWithMask(rest / 30.4375, "#0.0#") + " months";
    }
    if (days >= 30.4375) return FormatWithMask(days / 30.4375, "#0.0#") + " months";
    if (days >= 1) return FormatWithMask(days, "#0.0######") + " days";
    if (days >= 1.0 / 24) return FormatWithMask(days * 24, "0.0#####") + " hours";
    if (days >= 1.0 / 1440) return FormatWithMask(days * 1440, "0.0####") + " minutes";
    return FormatWithMask(days * 24 * 60 * 60, "0.0###") + " seconds";
}

std::u32string VoyageNarrative(std::u32string_view argument) {
    const Voyage voyage = ReadArgument(argument);
    const double half =
        HalfDistanceInMillionKm(std::min(voyage.distance, kLargestDistance), voyage.unit);
    // Shorter voyages get finer steps: 0.01 hours below 100 million km, 0.1 hours below 1000, and
    // 1 hour otherwise.
    const double dt = half < 100 ? 0.01 : half < 1000 ? 0.1 : 1;
    const VoyageFigures ship = SimulateVoyage(half, dt, voyage.limit);
    const double v = ship.speed;
    const double f = ship.inverseDilation;
    const double s = ship.distance;
    const double shipDays = ship.shipDays;
    const double earthHours = ship.earthHours;

    // Coasting at the top speed over what is left of both halves.
    const double coastDays = s < half ? 2 * (half - s) / (v * 3.6 / 1e6) / 24 : 0;
    // Acceleration and deceleration take equal ship time, and the coast runs at rate f on the
    // ship.
    const double voyageShipDays = 2 * shipDays + coastDays * f;
    // Twice earthHours expressed in days, once for each half.
    const double voyageEarthDays = earthHours / 12 + coastDays;

    std::string text = "\r1G DRIVE SPACE VOYAGE:\r\r";
    text += "On this voyage to " + voyage.description + " away, ";
    text += "your 1G drive spaceship will spend " + TimeSpanText(shipDays) +
            " accelerating to your maximum ";
    text += "speed of " + decimal::FormatWithMask(100 * v / kLightSpeed, "#0.0########") +
            " percent of the speed of light";
    // Speed is given in kph only for distances in million km; all other units, named destinations
    // included, get mph.
    if (voyage.unit == Unit::kMillionKm) {
        text += " (" + decimal::FormatWithMask(3.6 * v, "###,###,###") + " kph)";
    } else {
        text += " (" + decimal::FormatWithMask(3.6 * v / kKmPerMile, "###,###,###") + " mph)";
    }
    text += ", while " + TimeSpanText(earthHours / 24) + " pass on Earth. \r\r";
    text += "At this proximity to the speed of light, time dilation will cause " +
            TimeSpanText(1 / f) + " to pass on Earth for each day that passes on your ship. \r\r";
    text += "You will then spend ";
    if (coastDays > 0) {
        text += TimeSpanText(coastDays * f) + " in weightlessness, during which " +
                TimeSpanText(coastDays) + " will pass on Earth, before spending ";
    }
    text += "another " + TimeSpanText(shipDays) +
            " decelerating to come to rest at your destination. \r\r";
    text += "Your whole voyage will take you " + TimeSpanText(voyageShipDays) +
            " to complete, while " + TimeSpanText(voyageEarthDays) + " pass on Earth. ";
    text += "The return journey to Earth will take the same time, and ";
    text += "as much time again will pass on Earth. \r\r";
    text += "When you return to Earth you will have time traveled " +
            TimeSpanText(2 * (voyageEarthDays - voyageShipDays)) + " into the future.\r";
    return platform::Widen(text);
}

}  // namespace worksheet

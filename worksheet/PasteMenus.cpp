/*
 * Holds the paste catalogue as constant tables and derives an object name for each entry. Each
 * table of PasteMenuItem rows becomes the items span of one PasteSubmenu in kSubmenus, and
 * PasteSubmenus hands out those submenus in that order. PasteItemName reads a submenu's name and
 * one row's caption. It numbers separators by their position and otherwise folds the caption's
 * ASCII letters and digits into an upper-camel suffix. All the data has static storage, so every
 * span and string_view handed out stays valid for the whole run.
 */
#include "worksheet/PasteMenus.h"

#include <array>

namespace worksheet {
namespace {

// Short names for the kind column of the tables below; each row reads caption, kind, then the text
// to type or the sample file name (empty for headings).
constexpr auto kHeading = PasteItemKind::kHeading;
constexpr auto kSeparator = PasteItemKind::kSeparator;
constexpr auto kType = PasteItemKind::kType;
constexpr auto kSample = PasteItemKind::kSample;

// Commands, constants and conversion factors. The parsecs item shows
// "<pstyl>" in its caption but types the command's real name, "<pstly>".
constexpr PasteMenuItem kConstants[] = {
    {"CONSTANTS:", kHeading, ""},
    {"Pi <pi> = 3.1416..", kType, "<pi>"},
    {"Base for natural logarithms, e: <ex>", kType, "<ex>"},
    {"CONVERSION FACTORS, to convert:", kHeading, ""},
    {"US gallons to liters <gtl> = 3.78..", kType, "<gtl>"},
    {"Imp gallons to liters <igtl> = 4.54..", kType, "<igtl>"},
    {"Imp gallons to US gallons <igtg> = 1.2..", kType, "<igtg>"},
    {"Cubic feet to US gallons <cftg> = 7.48..", kType, "<cftg>"},
    {"Bushels to US gallons <btg> = 9.3..", kType, "<btg>"},
    {"Oil barrels to US gallons <obtg> = 42", kType, "<obtg>"},
    {"Kgs to lbs <ktp> = 2.20..", kType, "<ktp>"},
    {"Meters² to feet² <smtsf> = 10.76..", kType, "<smtsf>"},
    {"Acres to feet² <atsf> = 43,560", kType, "<atsf>"},
    {"Hectares to acres <hta> = 2.47..", kType, "<hta>"},
    {"Inches to cm <itc> = 2.54", kType, "<itc>"},
    {"Miles to feet <mtf> = 5280", kType, "<mtf>"},
    {"Miles to km <mtkm> = 1.609..", kType, "<mtkm>"},
    {"Nautical miles to miles <nmtm> = 1.15..", kType, "<nmtm>"},
    {"Astronomical Units to miles <autm>", kType, "<autm>"},
    {"Light years to millions of miles <lytmm>", kType, "<lytmm>"},
    {"Parsecs to light years <pstyl> = 3.258", kType, "<pstly>"},
    {"ARRAY AND OTHER COMMANDS:", kHeading, ""},
    {"Start an array <arraystart>", kType,
     "<arraystart> Place before first number to be added to the array"},
    {"End an array <arrayend>", kType,
     "<arrayend> Place after last number to be added to the array"},
    {"No. of elements in array <arraycount>", kType,
     "<arraycount> Returns the number of elements in the array"},
    {"Content of nth element of array <array n>", kType,
     "<array n> Returns the nth element of the array"},
    {"Mean (Average) <mean>", kType, "<mean> Returns mean of values in an array"},
    {"Median <median>", kType, "<median> Returns the median of values in an array"},
    {"Standard Deviation <stdev>", kType,
     "<stdev> Returns the Standard Deviation of values in an array"},
    {"Count $ amounts only ON <don>", kType,
     "<don> Turns on counting of dollar amounts only. Other numbers are ignored."},
    {"Count $ amounts only OFF <doff>", kType,
     "<doff> Turns off counting dollar amounts only, so all numbers not in [] are counted."},
    {"Ultra Precision calcs (50+ sig. fig) <up n>", kType,
     "<up> If this command is in the Tabulor, all calculations will be to 50 significant figures "
     "(default), rather than the 15 Tabulor uses by default. Any number of sig figs is possible"},
    {"High Precision calcs (29 sig. fig.) <hp>", kType,
     "<hp> If this command is in the Tabulor, all calculations will be at the high precison of 29 "
     "significant figures rather than the standard 15 sig. figs. Tabulor uses by default."},
};

// Functions with sample inputs and the memory, marker and comment forms.
constexpr PasteMenuItem kFormulas[] = {
    {"If total meets condition <if eqNum1:Num2:Var>", kType,
     "<if le0:1:a> With 2 args returns arg2. With 3, adds arg2 to variable in arg3"},
    {"Repeat (used with Until) <repeat n>", kType, "<repeat n>"},
    {"Until (used with Repeat) <until>", kType, "<until>"},
    {"Increment variable and zero totals <inc a> ", kType,
     "<inc j> Increment variable j and set totals to zero"},
    {"Count numercial inputs <count>", kType, "<count>"},
    {"Set Trig. Angles to deg. <tr d> (or <tr r>)", kType, "<tr d>"},
    {"Sin <sin AngleInRadians>", kType, "<sin 30>"},
    {"Cos <cos AngleInRadians>", kType, "<cos 60>"},
    {"Tan <tan AngleInRadians>", kType, "<tan 45>"},
    {"ArcSin <arcsin Sin> = AngleInRadians", kType, "<arcsin 0.5>"},
    {"ArcCos <arccos Cos> = AngleInRadians", kType, "<arccos 0.5>"},
    {"ArcTan <arctan Tan> = AngleInRadians", kType, "<arctan 1>"},
    {"Natural Log <ln Num>", kType, "<ln 1>"},
    {"N Factorial <fac Integer(0-170)>", kType, "<fac 4>"},
    {"Convert to &hexadecimal <hex Num>", kType, "<hex 255>"},
    {"Surveyer's eqn <trig AdjAngle:OpAngle>", kType, "<trig 89.75:88.5>"},
    {"Hull speed in knots <hullspeed LenInFt>", kType, "<hullspeed 25>"},
    {"Time Dilation <timedil FractionOfc>", kType, "<timedil 0.99>"},
    {"1G Drive <gdr LightYearsToDestination>", kType, "<gdr CenterOfGalaxy>"},
    {"Start new total and new subtotal <new>", kType, "<new>"},
    {"Set memory (a-z) to total; zero total <x => ", kType, "<x =>{N1}"},
    {"Set memory to total; total continues <x !>", kType, "<x !>"},
    {"Set memory to last term <x +>", kType, "<x +>"},
    {"Set mem. to last num. in last term <x #>", kType, "<x #>"},
    {"Set mem. to all but last num <x @>", kType, "<x @>"},
    {"Set memory loc. (a-z) <x = Num>", kType, "<x = 1>"},
    {"Get number from memory (a-z) <x>", kType, "<x>"},
    {"Dec. places, this calc only <dp Num,$,f>", kType, "<dp f>"},
    {"Dec. places, permanent <dpp Num,$,f>", kType, "<dpp $>"},
    {"Show subtotal here in a Tabulor {}", kType, "{}"},
    {"Show total here in a Tabulor ||", kType, "||"},
    {"Comment (contents not calculated) [ ]", kType, "[]{L1}"},
};

// Each line computes a constant and stores it with "<x =>", which also
// starts the total again, so that lines can be pasted one after another.
constexpr PasteMenuItem kPhysics[] = {
    {"Speed of Light in m/s", kType, "Speed of light in m/s: 299,792,458{T3}<c =>{N1}"},
    {"Gravitational Constant", kType, "Gravitational constant, G: 10^-11*6.67390{T2}<g =>{N1}"},
    {"Avogadro Number", kType, "Avogadro number: 10^23*6.0221415{T3}<a =>{N1}"},
    {"Gas Constant", kType, "Gas constant, R: 8.314472{T4}<r =>{N1}"},
    {"Boltzmann's Constant", kType, "Boltzmann's constant, k: 10^-23*1.3806505{T2}<k =>{N1}"},
    {"Charge on Electron in Coulombs", kType,
     "Charge on electron, e, in C: 10^-19*1.60217653{T2}<e =>{N1}"},
    {"Stephan Boltzmann Constant", kType, "Stefan Boltzmann constant: 10^-8*5.670400{T2}<b =>{N1}"},
    {"Permittivity of free space", kType,
     "Permittivity of free space: 10^-12*8.854187817{T2}<p =>{N1}"},
    {"Permiability of free space", kType,
     "Permiability of free space: 10^-6*1.2566370614{T2}<f =>{N1}"},
    {"Planck's Constant", kType, "Planck's constant, h: 10^-34*6.6260693{T2}<h =>{N1}"},
    {"------------------------------------", kSeparator, ""},
    {"Electron rest mass in kg", kType, "Electron mass in kg: 10^-31*9.1093826{T3}<j =>{N1}"},
    {"Proton rest mass in kg", kType, "Proton mass in kg: 10^-27*1.67262171{T3}<o =>{N1}"},
    {"Neutron rest mass in kg", kType, "Neutron mass in kg: 10^-27*1.67492728{T2}<y =>{N1}"},
    {"Atomic mass unit in kg", kType, "Atomic mass unit, u, in kg: 10^-27*1.66053886{T2}<u =>{N1}"},
    {"Atomic mass unit in eV/c²", kType,
     "Atomic mass unit, u, in MeV/c^2: 931.494043{T2}<v =>{N1}"},
    {"Electron Volt in Joules", kType, "Electron Volt in Joules: 10^-19*1.60217657{T2}<w =>{N1}"},
    {"------------------------------------", kSeparator, ""},
    {"Mass of Earth in kg", kType, "Earth mass in kg: 10^24*5.9723{T3}<n =>{N1}"},
    {"Radius of Earth in m", kType, "Earth radius in m: 6,378,100{T4}<l =>{N1}"},
    {"Mass of the Sun in kg", kType, "Sun mass in kg: 10^30*1.98855{T3}<m =>{N1}"},
    {"Radius of Sun in m", kType, "Sun radius in m: 695,700,000{T4}<s =>{N1}"},
    {"Mass of the Moon in kg", kType, "Moon mass in kg: 10^22*7.3477{T3}<q =>{N1}"},
    {"Radius of Moon in m", kType, "Moon radius in m: 1,738,000{T4}<t =>{N1}"},
    {"Earth Sun distance in m", kType, "Earth-Sun distance in m: 149,597,890,000{T2}<d =>{N1}"},
    {"Earth Moon distance in m", kType, "Earth-Moon distance in m: 384,401,000{T3}<z =>{N1}"},
};

// Whole worksheets, read from files in the sample folder.
constexpr PasteMenuItem kSamples[] = {
    {"Loan Calculator for Word", kSample, "Loan Repayments.txt"},
    {"Loan Calculator for Notepad", kSample, "Loan Repayments NP.txt"},
    {"Herbal Formula for Word", kSample, "Herbal Formula.txt"},
    {"Herbal Formula for Notepad", kSample, "Herbal Formula NP.txt"},
    {"Two Equations for Gravity (Word)", kSample, "Two Equations Word.txt"},
    {"Two Equations for Gravity (NPad)", kSample, "Two Equations for Gravity.txt"},
    {"Carbon 14 Dating", kSample, "Carbon 14 Dating.txt"},
    {"Distance to Moon", kSample, "Moon Distance.txt"},
    {"Planetary Orbits", kSample, "Planetary Orbits.txt"},
    {"Electric Wire Diameter", kSample, "Electric Wire Diameter.txt"},
    {"Pi from Estimated Circle Area", kSample, "Pi From Estimated Area of Circle.txt"},
    {"Monkeys Typing Shakespeare", kSample, "Monkeys Typing.txt"},
    {"Compound Interest", kSample, "Compound Interest.txt"},
    {"Surveyors Equation", kSample, "Surveyors Equation.txt"},
    {"Personal Budget", kSample, "Budget.txt"},
    {"Counting dollar amounts only", kSample, "DonDoff.txt"},
    {"Calculations Using Repeat", kSample, "Repeat Example.txt"},
    {"Standard Deviation", kSample, "Standard Deviation.txt"},
    {"Survey Result Tabulation", kSample, "Survey Result tabulation.txt"},
    {"Calculation of e", kSample, "Calculation of e.txt"},
    {"Calc of e to 100 DP using <up>", kSample, "Calc of e to 100 DP.txt"},
    {"Calc of pi to 14 DP by iteration", kSample, "Calculation of pi.txt"},
    {"Series Half plus Quarter etc", kSample, "Sum of Half.txt"},
    {"Land Area from GPS Corners", kSample, "Area of Land.txt"},
    {"Great Circle Distances", kSample, "Great Circle.txt"},
};

// The element type is deduced from the initialisers, so the array holds the four PasteSubmenu
// values listed, and each items span covers a whole table with its length taken from the array. In
// a caption "&&" stands for one literal "&".
constexpr std::array kSubmenus = {
    PasteSubmenu{"mnuPasteConstants", "Paste Tabulor Constants && Conv. factors:", kConstants},
    PasteSubmenu{"mnuPasteFormulas", "Paste Tabulor Formulas (+ sample inputs):", kFormulas},
    PasteSubmenu{"mnuPastePhysics", "Paste Physics Constants and Data", kPhysics},
    PasteSubmenu{"mnuPasteSamples", "Paste Sample Tabulors", kSamples},
};

// ASCII only: the bytes of a UTF-8 sequence such as "²" are never letters or digits here, so in
// PasteItemName they act as word breaks.
bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Only ASCII lower-case letters change; digits and every other byte come back as they are, so a
// digit that starts a run stays a digit.
char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// kSubmenus has static storage, so the returned span may be kept for the program's life.
std::span<const PasteSubmenu> PasteSubmenus() {
    return kSubmenus;
}

// index must be below submenu.items.size(), since the span is indexed without a check. The result
// depends only on the submenu's name, the item's kind and caption, and, for a separator, how many
// separators come up to it.
std::string PasteItemName(const PasteSubmenu& submenu, std::size_t index) {
    constexpr std::string_view kSubmenuPrefix = "mnuPaste";
    std::string name = "mnu";
    std::string_view group = submenu.name;
    // A name without the prefix is used whole, so "mnuFoo" would give "mnumnuFoo".
    if (group.starts_with(kSubmenuPrefix)) group.remove_prefix(kSubmenuPrefix.size());
    name += group;
    const PasteMenuItem& item = submenu.items[index];
    // Separators are named by their count rather than their caption: the shown separators' dashes
    // have no letters or digits and would leave only the bare group name.
    if (item.kind == kSeparator) {
        std::size_t number = 0;
        // The count runs up to and including index, so the first separator is 1; in the physics
        // table the separator at index 17 is the second, giving "mnuPhysicsSeparator2".
        for (std::size_t i = 0; i <= index; ++i)
            if (submenu.items[i].kind == kSeparator) ++number;
        return name + "Separator" + std::to_string(number);
    }
    // A run is a stretch of ASCII letters and digits whose first character is upper-cased and
    // whose other characters are kept as they are; every other character only ends the run and
    // adds nothing.
    bool wordStart = true;
    // Traced for "Meters² to feet² <smtsf> = 10.76.." in the constants table: "Meters", a break at
    // "²" and the space, "To", "Feet", "Smtsf", then "10" and "76" split by the point, giving
    // "mnuConstantsMetersToFeetSmtsf1076".
    for (const char c : item.caption) {
        // Skipping "&" without setting wordStart keeps the letters on both sides in one run:
        // "&hexadecimal" after a space still gives "Hexadecimal", and "x&y" gives "Xy". A "&&"
        // likewise adds nothing.
        if (c == '&') continue;  // an access key mark does not split a word
        if (!IsLetterOrDigit(c)) {
            wordStart = true;
            continue;
        }
        // Case inside a run is kept, so "pi" gives "Pi" but the heading "ARRAY AND OTHER
        // COMMANDS:" gives "ARRAYANDOTHERCOMMANDS".
        name += wordStart ? UpperCase(c) : c;
        wordStart = false;
    }
    // A caption with no ASCII letters or digits leaves just "mnu" followed by the group.
    return name;
}

}  // namespace worksheet

/*
 * Builds the introduction text as paragraphs joined by an empty line with CR LF line ends. Most
 * paragraphs open with the » mark. IntroductionText chooses between two fixed texts. One is about
 * worksheets only and shows a small example calculation with its result. The other is longer and
 * covers the multi-clipboard, pick lists, macros and the program's other tools, with two unmarked
 * headings. Each call builds its text anew; nothing is kept between calls.
 */
#include "monitor/Introduction.h"

#include <initializer_list>
#include <string_view>

namespace monitor {
namespace {

// Two CR LF pairs make one empty line between paragraphs, matching the CR LF line ends used for
// the program's texts elsewhere.
constexpr std::u32string_view kParagraphBreak = U"\r\n\r\n";

// Paragraphs that open with the "»" mark start with a space after it.
constexpr std::u32string_view kMark = U"\u00BB";

// The break is added only when text is non-empty, so there is none at the start or end. An empty
// first paragraph would let the second follow with no break before it.
std::u32string Join(std::initializer_list<std::u32string_view> paragraphs) {
    std::u32string text;
    for (std::u32string_view paragraph : paragraphs) {
        if (!text.empty()) text += kParagraphBreak;
        text += paragraph;
    }
    return text;
}

// Only the mark is added; the space after it belongs to each paragraph's own text, which is why
// every marked literal starts with a space.
std::u32string Marked(std::u32string_view paragraph) {
    return std::u32string(kMark) + std::u32string(paragraph);
}

std::u32string WorksheetOnlyIntroduction() {
    const std::u32string p1 = Marked(
        U" Tabulor is a new type of spread-sheet program. You write each Tabulor in an editor or "
        U"a word processor, formatting it as you like, then this program calculates it.");
    const std::u32string p2 = Marked(
        U" It can be used for many applications a spreadsheet can be used for as well as some "
        U"where spreadsheets can't be used such as quickly summing numbers mixed with text in a "
        U"document, when many repeats are needed for iteration processes, and when high "
        U"precision calculations are needed. The standard precision is 15 significant figures, "
        U"but with 'High Precision' (using <hp>) there are 29 sig. figs, and with 'Ultra "
        U"Precision' (using <up n>), any number of significant figures can be specified. "
        U"Although any word processor or editor, including MS Word can be used, MS Notepad with "
        U"the Calibri font selected is recommended. You can open Notepad from Tabulor's File "
        U"Menu, and also, from the same menu, select the Calibri font for it. With Word you will "
        U"probably want to make the extra space after each paragraph zero and make that the "
        U"default setting.");
    const std::u32string p3 = Marked(
        U" Please see the Help menu for help on how to write a Tabulor and use this program. "
        U"Also you can paste sample Tabulors into your word processor or editor from the Edit "
        U"menu, and learn from how they are written.");
    const std::u32string p4 = Marked(
        U" Each Tabulor should have its own document. Then you can click on the document to "
        U"select it and click the 'Select All and Calculate' button to calculate the Tabulor. "
        U"The result will appear at the end of the document. A very simple Tabulor would be:");
    // The two example lines start with two spaces and carry no mark, so they stand apart from the
    // marked paragraphs; the paragraphs after them are also unmarked.
    return Join({p1, p2, p3, p4, U"  'This is my calculation: 7*8 = '",
                 U"After clicking 'Select All and Calculate,' the answer appears at the end like "
                 U"this:",
                 U"  'This is my calculation: 7*8 = 56.00'.",
                 U"When you do any Tabulor calculation, this window switches to contain useful "
                 U"information about your calculation and about how to use Tabulor, including "
                 U"how to use variables to store numbers in. Of course reading Help and playing "
                 U"with the sample Tabulors you can paste from the Edit menu will get you totally "
                 U"up to speed with this simple new way of doing calculations!"});
}

std::u32string FullIntroduction() {
    // The strings from Marked are temporaries that live until the end of the full expression, so
    // the views in the initializer list stay valid while Join runs.
    return Join({
        U"Tabulor's multi-clipboard works with your 'clips':",
        Marked(U" Paste any of the last 12 clips you've copied by clicking 'MPaste' to show the "
               U"clips and clicking the clip you want."),
        Marked(U" Paste often-used blocks of text from the Pick Lists to any document or form. "
               U"Click on 'Pick' to show the current Pick List. Add clips to a Pick List by "
               U"clicking the 'P' button in Pick List.'"),
        Marked(U" Pick Lists can also contain Macros - lists of command keystrokes and mouse "
               U"actions that can automate what you do and save you time. Click the 'M' button "
               U"to record a macro."),
        Marked(U" Get your typing speed for the session from the Hold menu."),
        Marked(U" Copy whatever window you've just clicked on (including the desktop) to Paint "
               U"using 'WCopy.' In Paint you can edit and save the image. Tabulor makes itself "
               U"invisible during the 'photo' so you can copy the whole screen."),
        Marked(U" Find the dimensions, orientation and area of any 3 or 4 sided parcel of land "
               U"or other object on a map, including Google Earth, using 'Area from a Map' on "
               U"the Hold menu."),
        U"And from other tools in this program . . .",
        Marked(U" Use Tabulor - Sum numbers in clips, even if mixed with text, and paste result. "
               U"This does most other calculations, too (see Help). It turns any word processor "
               U"page into a 'Tabulor' (like a spreadsheet). Click on 'Use Tabulor' in the Hold "
               U"menu to activate it. Use the buttons that will appear below to calculate and "
               U"display. There are 7 sample Tabulors you can paste into your word processor "
               U"from the Edit menu, including a Loan Calculator."),
        Marked(U" Use the Abbreviation Expander, which has over 26,000 built-in short forms, to "
               U"reduce the number of keystrokes you need to make when typing. Turn this on/off "
               U"in the Hold menu."),
        Marked(U" Read up about all these things in the Help menu."),
    });
}

}  // namespace

// true gives the worksheet-only text, false the full one; both are built from scratch on every
// call.
std::u32string IntroductionText(bool useWorksheetOnly) {
    return useWorksheetOnly ? WorksheetOnlyIntroduction() : FullIntroduction();
}

}  // namespace monitor

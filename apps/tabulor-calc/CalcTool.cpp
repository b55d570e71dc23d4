#include "CalcTool.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/TextCodec.h"
#include "worksheet/FormatResult.h"
#include "worksheet/Worksheet.h"

namespace calc {
namespace {

using worksheet::LocalDateTime;

struct Options {
    std::string decimalPlaces = "$";
    std::optional<LocalDateTime> clock;
    std::optional<std::string> reportFile;
    bool display = false;
    std::optional<std::string> file;
    bool help = false;
};

class BadOption : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Day of the week, 0 for Sunday (Sakamoto's method).
int Weekday(int year, int month, int day) {
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "YYYY-MM-DD HH:MM"
LocalDateTime ParseClock(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &year, &month, &day,
                                   &hour, &minute, &tail);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool valid = fields == 5 && year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0) &&
                       hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
    if (!valid) {
        throw BadOption("--clock needs a date and time written \"YYYY-MM-DD HH:MM\", not \"" +
                        text + "\"");
    }
    return LocalDateTime{year, month, day, hour, minute, 0, Weekday(year, month, day)};
}

Options ParseArguments(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw BadOption(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--dp") {
            options.decimalPlaces = value();
            if (!worksheet::IsValidDecimalPlaces(options.decimalPlaces)) {
                throw BadOption("--dp takes \"$\", \"f\" or a number of decimals, not \"" +
                                options.decimalPlaces + "\"");
            }
        } else if (argument == "--clock") {
            options.clock = ParseClock(value());
        } else if (argument == "--report") {
            options.reportFile = value();
        } else if (argument == "--display") {
            options.display = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            throw BadOption("unknown option " + argument);
        } else if (options.file) {
            throw BadOption("only one worksheet file can be given");
        } else {
            options.file = argument;
        }
    }
    return options;
}

// The terminal as the worksheet's surroundings.
class TerminalHost : public worksheet::WorksheetHost {
  public:
    TerminalHost(const LocalDateTime& now, std::string decimalPlaces, std::ostream& errors)
        : now_(now), decimalPlaces_(std::move(decimalPlaces)), errors_(errors) {}

    LocalDateTime Now() const override { return now_; }
    void ShowInformation(std::u32string_view text) override {
        if (text.starts_with(U"Tabulor memory/command usage:")) report_ = text;
    }
    void ShowWarning(std::u32string_view text) override {
        errors_ << "tabulor-calc: warning: " << platform::ToUtf8(text) << '\n';
    }
    void TypeText(std::u32string_view text) override { typed_ += text; }
    std::string DecimalPlaces() const override { return decimalPlaces_; }
    void SetDecimalPlaces(const std::string& setting) override { decimalPlaces_ = setting; }

    const std::u32string& Report() const { return report_; }
    const std::u32string& Typed() const { return typed_; }

  private:
    LocalDateTime now_;
    std::string decimalPlaces_;
    std::ostream& errors_;
    std::u32string report_;
    std::u32string typed_;
};

std::string ReadAll(std::istream& in) {
    std::string text;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

}  // namespace

std::string HelpText() {
    return "Usage: tabulor-calc [--dp SETTING] [--clock \"YYYY-MM-DD HH:MM\"] [--report FILE]\n"
           "                    [--display] [FILE]\n"
           "\n"
           "Calculates a worksheet: the text of FILE, or of standard input, comes back on\n"
           "standard output with its subtotal {} and total || markers and result brackets\n"
           "refilled and the grand total written at its end. \"<hp>\" in the text calculates\n"
           "to 28 figures, \"<up n>\" to n figures.\n"
           "\n"
           "  --dp SETTING   decimal places: \"$\" (two, the default), \"f\" (free) or a number\n"
           "  --clock TIME   the date and time that \"<dt>\" writes, instead of now\n"
           "  --report FILE  write the memory and command usage report to FILE (\"-\": standard\n"
           "                 error)\n"
           "  --display      write the display form: commands, comments and operators hidden\n"
           "  --help         show this text\n"
           "\n"
           "Text that \"<gdr ...>\" would type comes before the result. Warnings go to standard\n"
           "error. Exit status 0 for every worksheet, 2 for a bad option or unreadable file.\n";
}

int RunCalcTool(const std::vector<std::string>& arguments, std::istream& input,
                std::ostream& output, std::ostream& errors, const LocalDateTime& now) {
    Options options;
    try {
        options = ParseArguments(arguments);
    } catch (const BadOption& error) {
        errors << "tabulor-calc: " << error.what() << "\nTry tabulor-calc --help.\n";
        return 2;
    }
    if (options.help) {
        output << HelpText();
        return 0;
    }

    std::string text;
    if (options.file) {
        std::ifstream file(*options.file, std::ios::binary);
        if (!file) {
            errors << "tabulor-calc: cannot read \"" << *options.file << "\"\n";
            return 2;
        }
        text = ReadAll(file);
        if (file.bad()) {
            errors << "tabulor-calc: cannot read \"" << *options.file << "\"\n";
            return 2;
        }
    } else {
        text = ReadAll(input);
    }

    TerminalHost host(options.clock.value_or(now), options.decimalPlaces, errors);
    worksheet::DisplayModeState display;
    display.displayRequested = options.display;
    const std::u32string result =
        worksheet::CalculateClipboard(platform::ToCrLf(platform::FromUtf8(text)), host, display);

    if (!host.Typed().empty()) output << platform::ToUtf8(platform::ToLf(host.Typed()));
    output << platform::ToUtf8(platform::ToLf(result));
    // A filter keeps the final line end of what it was given.
    if (!text.empty() && text.back() == '\n') output << '\n';

    if (options.reportFile) {
        const std::string report = platform::ToUtf8(platform::ToLf(host.Report())) + "\n";
        if (*options.reportFile == "-") {
            errors << report;
        } else {
            std::ofstream file(*options.reportFile, std::ios::binary | std::ios::trunc);
            file << report;
            if (!file) {
                errors << "tabulor-calc: cannot write the report to \"" << *options.reportFile
                       << "\"\n";
            }
        }
    }
    return 0;
}

}  // namespace calc

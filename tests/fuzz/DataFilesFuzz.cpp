// Feeds arbitrary text to the readers of Tabulor's data files (the settings
// record, the short-form file, the clip file, the tips file, VXDict.txt and
// the command line) and checks that what is written back reads the same. A
// crash, a sanitizer report or a trap is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "monitor/ClipFile.h"
#include "monitor/CommandLine.h"
#include "monitor/DataFiles.h"
#include "monitor/DictionaryFile.h"
#include "monitor/SettingsRecord.h"
#include "monitor/ShortFormFile.h"
#include "monitor/TipsFile.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // As the program reads every data file: CR LF line ends throughout.
    const std::u32string text = platform::ToCrLf(
        platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    const std::u32string_view line = std::u32string_view(text).substr(0, text.find(U'\r'));

    for (int n = 0; n <= 30; ++n)
        monitor::NthField(n, line);

    const monitor::CommandLine commandLine = monitor::ParseCommandLine(line);
    monitor::CommandLineLayout(commandLine);
    const monitor::WindowLayout placed =
        monitor::CommandLinePlacement(commandLine, monitor::DefaultWindowLayout(28800), 28800);
    monitor::KeepOnScreen(monitor::FitToSmallScreen(placed, 12000, 9000), 12000, 9000);

    // A record written back reads as the same settings and writes the same.
    const monitor::Settings settings = monitor::DecodeSettingsRecord(line, commandLine, 28800);
    const std::u32string encoded = monitor::EncodeSettingsRecord(settings);
    const monitor::Settings again =
        monitor::DecodeSettingsRecord(encoded, monitor::CommandLine{}, 28800);
    if (monitor::EncodeSettingsRecord(again) != encoded) __builtin_trap();

    const monitor::ShortFormFileContent content = monitor::SplitShortFormFile(text);
    if (content.Ok()) {
        // A file saved and read again has the same entries: saving drops
        // only blank lines at the end of the file.
        const monitor::ShortFormFileContent reread = monitor::SplitShortFormFile(
            monitor::BuildShortFormFile(content.record, content.groups));
        if (!reread.Ok() || reread.record != content.record) __builtin_trap();
        for (std::size_t i = 0; i < monitor::kLetterGroups; ++i) {
            std::u32string_view before = content.groups[i];
            std::u32string_view after = reread.groups[i];
            while (before.ends_with(U"\r\n"))
                before.remove_suffix(2);
            while (after.ends_with(U"\r\n"))
                after.remove_suffix(2);
            if (before != after) __builtin_trap();
        }
    }

    const std::vector<std::u32string> clips = monitor::ParseClipFile(text);
    if (monitor::ParseClipFile(monitor::BuildClipFile(clips)) != clips) __builtin_trap();

    monitor::TipsFile tips = monitor::TipsFile::FromText(text);
    tips.Current();
    tips.Next();
    tips.Previous();
    tips.Previous();
    tips.TextAtClose();

    const monitor::DictionaryFile dictionary = monitor::SplitDictionaryFile(text);
    monitor::DictionaryCommandArguments(dictionary.command);
    return 0;
}

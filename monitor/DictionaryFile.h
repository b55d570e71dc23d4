// VXDict.txt, the dictionary program to look words up in: line 1 the
// command that starts it, line 2 the title of its window, line 3 to the end
// key-sequence text typed into it once the word is on the clipboard.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace monitor {

struct DictionaryFile {
    std::u32string command;
    std::u32string windowTitle;
    std::u32string keySequence;  // as it stands, line ends included
};

DictionaryFile SplitDictionaryFile(std::u32string_view text);

// The command split on spaces into the program and its arguments, as UTF-8.
std::vector<std::string> DictionaryCommandArguments(std::u32string_view command);

// An absolute path, or a name without "/" looked up in the folders of a
// PATH value; found when it is an executable file.
std::optional<std::filesystem::path> FindProgram(std::string_view program,
                                                 std::string_view pathVariable);

// The program of line 1 exists and can be run.
bool DictionaryAvailable(const DictionaryFile& dictionary, std::string_view pathVariable);

}  // namespace monitor

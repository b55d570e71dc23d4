/*
 * Splits the dictionary file into command, window title and key sequence, and checks that the
 * command's program can be run. Lines are cut at CR LF, the line end TryReadWholeFile gives every
 * text. The command is split into words without quoting. FindProgram accepts an absolute path, or
 * searches only the absolute folders of a PATH value, and wants an executable regular file.
 */
#include "monitor/DictionaryFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/TextCodec.h"

namespace monitor {
namespace {

constexpr std::u32string_view kLineEnd = U"\r\n";

// The line at the start of text, and text moved past its line end.
std::u32string TakeLine(std::u32string_view& text) {
    // Without a line end, the whole rest is the line and text becomes empty; an empty text gives
    // an empty line.
    const std::size_t end = text.find(kLineEnd);
    std::u32string line(text.substr(0, end));
    text.remove_prefix(end == std::u32string_view::npos ? text.size() : end + kLineEnd.size());
    return line;
}

bool IsExecutableFile(const std::filesystem::path& path) {
    struct stat status {};
    // stat follows links, so a link to an executable file counts. access checks execute permission
    // for the process's real user.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

DictionaryFile SplitDictionaryFile(std::u32string_view text) {
    DictionaryFile dictionary;
    dictionary.command = TakeLine(text);
    // A file with only one line gives an empty title and an empty key sequence.
    dictionary.windowTitle = TakeLine(text);
    dictionary.keySequence = text;
    return dictionary;
}

std::vector<std::string> DictionaryCommandArguments(std::u32string_view command) {
    std::vector<std::string> arguments;
    while (!command.empty()) {
        // Spaces in a row give empty words, which are skipped. There is no quoting, so "dict  -w
        // x" gives dict, -w and x, and a path containing a space becomes two words.
        const std::size_t space = command.find(U' ');
        const std::u32string_view word = command.substr(0, space);
        if (!word.empty()) arguments.push_back(platform::ToUtf8(word));
        command.remove_prefix(space == std::u32string_view::npos ? command.size() : space + 1);
    }
    return arguments;
}

std::optional<std::filesystem::path> FindProgram(std::string_view program,
                                                 std::string_view pathVariable) {
    if (program.empty()) return std::nullopt;
    if (program.front() == '/') {
        if (IsExecutableFile(std::filesystem::path(program))) return std::filesystem::path(program);
        return std::nullopt;
    }
    // A relative path would depend on the folder the program was started in.
    if (program.find('/') != std::string_view::npos) return std::nullopt;
    // Entries are tried in PATH order and the first executable match wins.
    while (!pathVariable.empty()) {
        const std::size_t colon = pathVariable.find(':');
        const std::string_view folder = pathVariable.substr(0, colon);
        pathVariable.remove_prefix(colon == std::string_view::npos ? pathVariable.size()
                                                                   : colon + 1);
        // Empty and relative entries would mean the current folder: skipped.
        if (folder.empty() || folder.front() != '/') continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool DictionaryAvailable(const DictionaryFile& dictionary, std::string_view pathVariable) {
    const std::vector<std::string> arguments = DictionaryCommandArguments(dictionary.command);
    // An empty or all-space command has no program and so is never available.
    return !arguments.empty() && FindProgram(arguments.front(), pathVariable).has_value();
}

}  // namespace monitor

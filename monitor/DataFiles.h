// The program's data files as whole texts: reading with the line ends of
// the logic (CR LF), the fields of the settings record and the command
// line, and replacing a file without ever leaving half of it behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace monitor {

// What ReadWholeFile gives for a file it cannot read.
inline constexpr std::u32string_view kFileNotFound = U"File not found!";
// What GetFirstLineOfFile gives for a file it cannot read.
inline constexpr std::u32string_view kFileError = U"FileError";

// A name starting with "/" is used unchanged; any other is taken relative
// to the data folder.
std::filesystem::path DataFilePath(const std::filesystem::path& folder, std::string_view name);

// The whole file as code points: UTF-8, or Windows-1252 when the bytes are
// not valid UTF-8; a leading byte-order mark is dropped and every line end
// becomes CR LF. Nothing when the file cannot be opened or read.
std::optional<std::u32string> TryReadWholeFile(const std::filesystem::path& folder,
                                               std::string_view name);
// As TryReadWholeFile, with "File not found!" for a file it cannot read.
std::u32string ReadWholeFile(const std::filesystem::path& folder, std::string_view name);

// True when the file's length can be read: it exists and is a regular file.
bool FileExists(const std::filesystem::path& path);

// The file's first line (up to its first line end), or "FileError".
std::u32string GetFirstLineOfFile(const std::filesystem::path& path);

// The n-th field (from 1) of a line whose fields are separated by single
// spaces. The line is trimmed of spaces and given one trailing space; two
// spaces in a row make an empty field. Once the rest of the line is used up
// (empty, or no greater than a single space), this and every later field is
// empty.
std::u32string NthField(int n, std::u32string_view line);

struct FileWriteResult {
    bool ok = true;
    std::string error;  // for the user, naming the file; empty when ok
};

// Replaces the file with the text as UTF-8, line ends as given: a temporary
// file in the same folder is written, flushed to disk and renamed over the
// old one. On failure the old file is left as it was and the temporary file
// removed. Never throws.
FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::u32string_view text);

}  // namespace monitor

/*
 * Reads and writes the data files as whole files. ReadBytes accepts only regular files and retries
 * interrupted reads; TryReadWholeFile then decodes the bytes, drops a byte-order mark and makes
 * every line end CR LF. ReadWholeFile and GetFirstLineOfFile turn a failed read into fixed marker
 * texts. WriteFileAtomically writes a temporary file, flushes, closes and renames it, while
 * FileDescriptor closes any descriptor left open on an early return. NthField splits a
 * space-separated line for the settings record and the command line.
 */
#include "monitor/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/TextCodec.h"

namespace monitor {
namespace {

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

// Closes a descriptor when it goes out of scope, unless released.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now and reports the error of close, 0 when none.
    int Close() {
        // fd_ is cleared before close, so the destructor never closes the same number again, even
        // when close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return std::nullopt;
    struct stat status {};
    // Directories, devices and other non-regular files are refused, so such a name reads as a file
    // that cannot be read.
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::string bytes;
    // Reads in 64 KiB pieces until read returns 0; the size reported by fstat is not relied on.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size());
        if (count < 0) {
            // A read interrupted by a signal is retried; any other error fails the whole read.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (count == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the loop drops what was written and writes the
        // rest, retrying after a signal.
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

FileWriteResult Failure(const std::filesystem::path& path, const std::string& reason) {
    return {false, "Could not save " + path.string() + ": " + reason + "."};
}

}  // namespace

std::filesystem::path DataFilePath(const std::filesystem::path& folder, std::string_view name) {
    if (!name.empty() && name.front() == '/') return std::filesystem::path(name);
    return folder / std::filesystem::path(name);
}

std::optional<std::u32string> TryReadWholeFile(const std::filesystem::path& folder,
                                               std::string_view name) {
    const std::optional<std::string> bytes = ReadBytes(DataFilePath(folder, name));
    if (!bytes) return std::nullopt;
    std::u32string text = platform::FromUtf8(*bytes);
    // The byte-order mark is removed only at the very start, before the line ends are converted.
    if (!text.empty() && text.front() == U'\uFEFF') text.erase(0, 1);
    return platform::ToCrLf(text);
}

std::u32string ReadWholeFile(const std::filesystem::path& folder, std::string_view name) {
    std::optional<std::u32string> text = TryReadWholeFile(folder, name);
    return text ? std::move(*text) : std::u32string(kFileNotFound);
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    // file_size fails for a missing file and for a directory, so only a readable length counts;
    // the size itself is unused.
    [[maybe_unused]] const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error;
}

std::u32string GetFirstLineOfFile(const std::filesystem::path& path) {
    // An empty folder makes DataFilePath use the path as given.
    const std::optional<std::u32string> text = TryReadWholeFile({}, path.string());
    if (!text) return std::u32string(kFileError);
    // Line ends are already CR LF, so the line ends at the first CR. With no CR, find gives npos
    // and substr keeps the whole text.
    return text->substr(0, text->find(U'\r'));
}

std::u32string NthField(int n, std::u32string_view line) {
    const std::size_t first = line.find_first_not_of(U' ');
    if (first == std::u32string_view::npos || n < 1) return {};
    line = line.substr(first, line.find_last_not_of(U' ') - first + 1);
    std::u32string rest(line);
    // The trailing space makes every field, the last one included, end at a space, so the find
    // below always succeeds. For "a  b", field 1 is "a", field 2 is empty, field 3 is "b", and
    // field 4 is empty because nothing is left.
    rest += U' ';
    std::u32string_view remaining = rest;
    std::u32string_view field;
    for (int i = 0; i < n; ++i) {
        if (remaining <= std::u32string_view(U" ")) return {};
        const std::size_t space = remaining.find(U' ');
        field = remaining.substr(0, space);
        remaining.remove_prefix(space + 1);
    }
    return std::u32string(field);
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::u32string_view text) {
    try {
        const std::string bytes = platform::ToUtf8(text);
        std::filesystem::path folder = path.parent_path();
        if (folder.empty()) folder = ".";
        std::string tempName = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
        // mkostemp replaces the XXXXXX in tempName and creates the file exclusively. The leading
        // dot hides it, and keeping it in the target's folder lets rename replace the target
        // within one file system.
        FileDescriptor temp(::mkostemp(tempName.data(), O_CLOEXEC));
        if (temp.Get() < 0) return Failure(path, ErrorText(errno));

        // From here on a failure removes the temporary file.
        const auto fail = [&](int error) {
            ::unlink(tempName.c_str());
            return Failure(path, ErrorText(error));
        };
        // The new file keeps the old one's permissions; a new one is readable by all.
        struct stat old {};
        // The 07777 mask keeps the permission, set-id and sticky bits and drops the file type bits
        // of st_mode.
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        if (::fchmod(temp.Get(), mode) != 0) return fail(errno);
        if (!WriteAll(temp.Get(), bytes)) return fail(errno);
        // The data is flushed before the rename, so after a crash the name does not point at a
        // file whose data never reached the disk.
        if (::fsync(temp.Get()) != 0) return fail(errno);
        // close can report a write error late, so its result is checked before the file is put in
        // place.
        if (const int error = temp.Close(); error != 0) return fail(error);
        // rename replaces the old file in one step: a reader sees either the old text or the new
        // one, never a mix.
        if (::rename(tempName.c_str(), path.c_str()) != 0) return fail(errno);

        // Makes the rename itself durable; a failure here loses nothing.
        FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (directory.Get() >= 0) static_cast<void>(::fsync(directory.Get()));
        return {};
    } catch (const std::exception& error) {
        return Failure(path, error.what());
    }
}

}  // namespace monitor

/*
 * Finds the data folder and fills it from a defaults folder. FromProcess reads the environment,
 * taking the home from the password file when HOME is unset. ResolveDataFolder picks the folder by
 * priority. PrepareDataFolder creates the folder and copies each missing default file with
 * CopyWithoutReplacing, which copies into a temporary file and links it into place only while the
 * name is still free. Errors are caught and reported in the returned setup.
 */
#include "monitor/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace monitor {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, so an empty HOME falls back to the password file.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFromPasswordFile() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also succeeds with found null when the user has no entry. A buffer too small for
    // the entry makes the call fail; either way there is no home.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

// Empty strings count as unset here too, for environments whose values were not set through
// Variable.
bool Usable(const std::optional<std::string>& value) {
    return value && !value->empty();
}

enum class CopyOutcome { kCopied, kAlreadyThere };

// Copies source to a temporary file beside target and moves it into place
// only when target still does not exist.
CopyOutcome CopyWithoutReplacing(const std::filesystem::path& source,
                                 const std::filesystem::path& target) {
    std::string tempName =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // The temporary file is only reserved here: its descriptor is closed at once and copy_file
    // fills the file below.
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::system_category(), target.string());
    ::close(fd);
    const std::filesystem::path temp(tempName);
    try {
        // overwrite_existing is needed because mkostemp has already created the temporary file.
        std::filesystem::copy_file(source, temp, std::filesystem::copy_options::overwrite_existing);
        // RENAME_NOREPLACE fails with EEXIST when target has appeared meanwhile, so a file made by
        // another process is kept.
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return CopyOutcome::kCopied;
        }
        int error = errno;
        // File systems without the no-replace rename: a hard link refuses an
        // existing name as well.
        if (error == EINVAL || error == ENOSYS) {
            // link refuses an existing name with EEXIST. Either way the temporary name is removed,
            // leaving at most the target.
            error = ::link(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
            ::unlink(temp.c_str());
            if (error == 0) return CopyOutcome::kCopied;
        }
        // EEXIST from either renameat2 or link means another process created target first; that is
        // an outcome, not an error.
        if (error == EEXIST) {
            ::unlink(temp.c_str());
            return CopyOutcome::kAlreadyThere;
        }
        throw std::system_error(error, std::system_category(), target.string());
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
    DataFolderEnvironment environment;
    environment.tabulorHome = Variable("TABULOR_HOME");
    environment.xdgDataHome = Variable("XDG_DATA_HOME");
    environment.home = Variable("HOME");
    if (!environment.home) environment.home = HomeFromPasswordFile();
    return environment;
}

std::optional<std::filesystem::path> ResolveDataFolder(const DataFolderEnvironment& environment) {
    // TABULOR_HOME is used as given, even when relative, with no subfolder added.
    if (Usable(environment.tabulorHome)) return std::filesystem::path(*environment.tabulorHome);
    if (Usable(environment.xdgDataHome) && environment.xdgDataHome->front() == '/')
        return std::filesystem::path(*environment.xdgDataHome) / "tabulor";
    if (Usable(environment.home))
        return std::filesystem::path(*environment.home) / ".local" / "share" / "tabulor";
    return std::nullopt;
}

DataFolderSetup PrepareDataFolder(const std::filesystem::path& folder,
                                  const std::filesystem::path& defaults) {
    DataFolderSetup setup;
    try {
        std::error_code missing;
        // exists with an error code gives false instead of throwing when the path cannot be
        // checked, and then created is true.
        setup.created = !std::filesystem::exists(folder, missing);
        std::filesystem::create_directories(folder);
        // Rejects a path that exists but is not a folder, which create_directories leaves in
        // place.
        if (!std::filesystem::is_directory(folder)) {
            throw std::system_error(std::make_error_code(std::errc::not_a_directory),
                                    folder.string());
        }
        // A missing defaults folder is reported without throwing, but the data folder has already
        // been created.
        if (!std::filesystem::is_directory(defaults)) {
            setup.ok = false;
            setup.error =
                "The program's default data files are missing (" + defaults.string() + ").";
            return setup;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(defaults)) {
            // Only regular files are copied, and folders are made only as parents of copied files,
            // so an empty default subfolder is not recreated.
            if (!entry.is_regular_file()) continue;
            const std::filesystem::path relative = entry.path().lexically_relative(defaults);
            const std::filesystem::path target = folder / relative;
            std::error_code noFile;
            // symlink_status does not follow links, so any existing entry under the name, even a
            // dangling link, is left alone.
            if (std::filesystem::symlink_status(target, noFile).type() !=
                std::filesystem::file_type::not_found) {
                continue;
            }
            std::filesystem::create_directories(target.parent_path());
            // A file created by another process between the check and the copy counts as already
            // there and is not listed.
            if (CopyWithoutReplacing(entry.path(), target) == CopyOutcome::kCopied)
                setup.restored.push_back(relative.string());
        }
        // Sorted because the order in which the directory iterator returns entries is unspecified.
        std::sort(setup.restored.begin(), setup.restored.end());
    } catch (const std::exception& error) {
        setup.ok = false;
        setup.error =
            "Could not prepare the data folder " + folder.string() + ": " + error.what() + ".";
    }
    return setup;
}

}  // namespace monitor

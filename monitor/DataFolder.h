// The data folder: where it is, and filling it from the shipped defaults so
// that a missing data file is restored and a user's file is never replaced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace monitor {

// The environment values the folder depends on; an unset or empty value is
// nothing.
struct DataFolderEnvironment {
    std::optional<std::string> tabulorHome;  // $TABULOR_HOME
    std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME
    std::optional<std::string> home;         // $HOME, else the user's home from the password file

    static DataFolderEnvironment FromProcess();
};

// $TABULOR_HOME, else $XDG_DATA_HOME/tabulor (a relative value is ignored,
// as the XDG rules say), else ~/.local/share/tabulor. Nothing when there is
// no home to fall back on.
std::optional<std::filesystem::path> ResolveDataFolder(const DataFolderEnvironment& environment);

struct DataFolderSetup {
    bool ok = true;
    std::string error;     // for the user; empty when ok
    bool created = false;  // the folder did not exist before
    // The files copied from the defaults, as paths relative to the folder,
    // sorted; on a first start that is every default file.
    std::vector<std::string> restored;
};

// Creates the folder when needed and copies into it every file of the
// defaults folder (subfolders included) that it lacks. An existing file is
// never replaced, also when another copy of the program creates it at the
// same moment; a copy is never seen half-written. Never throws.
DataFolderSetup PrepareDataFolder(const std::filesystem::path& folder,
                                  const std::filesystem::path& defaults);

}  // namespace monitor

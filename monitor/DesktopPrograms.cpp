/*
 * Returns the first program, in list order, that FindProgram finds as an executable on the PATH
 * value, or nothing.
 */
#include "monitor/DesktopPrograms.h"

#include "monitor/DictionaryFile.h"

namespace monitor {

std::optional<std::filesystem::path> FindFirstProgram(std::span<const std::string_view> programs,
                                                      std::string_view pathVariable) {
    for (const std::string_view program : programs) {
        if (auto found = FindProgram(program, pathVariable)) return found;
    }
    return std::nullopt;
}

}  // namespace monitor

// The desktop's own programs that Tabulor opens for the user: a text editor
// to write worksheets in, and an image editor for the copy of a window.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace monitor {

// In order of preference; the first one installed is used.
inline constexpr std::array<std::string_view, 10> kTextEditors = {
    "mousepad", "gnome-text-editor", "gedit", "kate", "kwrite", "featherpad", "pluma",
    "xed",      "leafpad",           "geany"};
inline constexpr std::array<std::string_view, 6> kImageEditors = {"kolourpaint", "pinta", "drawing",
                                                                  "mtpaint",     "gimp",  "krita"};

// The first of the programs found on the PATH value.
std::optional<std::filesystem::path> FindFirstProgram(std::span<const std::string_view> programs,
                                                      std::string_view pathVariable);

}  // namespace monitor

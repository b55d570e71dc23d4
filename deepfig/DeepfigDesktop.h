// The desktop behind Deepfig's clipboard buttons and its Visit button.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deepfig/DeepfigCalculator.h"

namespace deepfig {

// The application's clipboard (QClipboard), plain text. Line ends come in as
// CR LF and go out as LF.
class QtClipboard : public Clipboard {
  public:
    std::optional<std::string> GetText() override;
    void SetText(const std::string& text) override;
};

// Where the page about Deepfig is looked for, in order: the installed data
// folder beside the executable (../share/tabulor/deepfig), then the source
// tree's data folder.
std::vector<std::filesystem::path> AboutPageCandidates(const std::filesystem::path& executableDir);

// Opens the first page of the candidates that exists in the desktop's browser.
class DesktopAboutPage : public AboutPage {
  public:
    explicit DesktopAboutPage(std::vector<std::filesystem::path> candidates);
    std::string Open() override;

  private:
    std::vector<std::filesystem::path> candidates_;
};

}  // namespace deepfig

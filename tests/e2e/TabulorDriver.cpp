#include "TabulorDriver.h"

#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "monitor/MainWindowLayout.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Twips per pixel at the 96 DPI of the test display.
constexpr int kTwipsPerPixel = 15;

}  // namespace

TabulorDriver::TabulorDriver(EditorBench& bench) : bench_(bench) {
    folder_ =
        std::filesystem::temp_directory_path() / ("tabulor-driver-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    setenv("TABULOR_HOME", folder_.c_str(), 1);
    process_ = std::make_unique<ChildProcess>(TABULOR_EXECUTABLE);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (window_.empty()) {
        try {
            const std::string found =
                bench_.Run("xdotool search --onlyvisible --name '^Tabulor$' 2>/dev/null");
            window_ = found.substr(0, found.find('\n'));
        } catch (const std::runtime_error&) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("Tabulor's window did not come up");
            std::this_thread::sleep_for(50ms);
        }
    }
}

TabulorDriver::~TabulorDriver() {
    process_.reset();
    std::filesystem::remove_all(folder_);
}

void TabulorDriver::Click(const std::string& control) const {
    // xwininfo gives the client area's place on the screen (xdotool's
    // geometry is off by the window manager's frame).
    std::istringstream info(bench_.Run("xwininfo -id " + window_));
    int x = 0;
    int y = 0;
    int height = 0;
    for (std::string line; std::getline(info, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(line.find_first_not_of(' '), colon);
        const std::string value = line.substr(colon + 1);
        if (key.starts_with("Absolute upper-left X")) x = std::stoi(value);
        if (key.starts_with("Absolute upper-left Y")) y = std::stoi(value);
        if (key.starts_with("Height")) height = std::stoi(value);
    }
    // The controls hang from the bottom of the window's client area: lay
    // it out for any tall inner size and measure from its bottom edge.
    constexpr std::int32_t kInnerHeight = 6000;
    const monitor::MainWindowLayout layout =
        monitor::LayoutMainWindow({4000, kInnerHeight}, monitor::LayoutFlags{});
    for (const auto& [name, placed] : monitor::NamedControls(layout)) {
        if (name != control) continue;
        const monitor::TwipRect& rect = placed->rect;
        const int clickX = x + (rect.left + rect.width / 2) / kTwipsPerPixel;
        const int clickY =
            y + height - (kInnerHeight - rect.top - rect.height / 2) / kTwipsPerPixel;
        // Not --sync: it waits for a movement, and there is none when the
        // pointer is on the button already.
        bench_.Run("xdotool mousemove " + std::to_string(clickX) + " " + std::to_string(clickY) +
                   " click 1");
        return;
    }
    throw std::runtime_error("no control " + control);
}

void TabulorDriver::Keys(const std::string& keys) const {
    bench_.Run("xdotool windowactivate --sync " + window_ + " key --delay 60 --clearmodifiers " +
               keys);
}

std::string TabulorDriver::Clipboard() const {
    return bench_.Run("xclip -selection clipboard -o 2>/dev/null || true");
}

bool TabulorDriver::WaitForClipboard(const std::string& text,
                                     std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Clipboard() == text) return true;
        std::this_thread::sleep_for(20ms);
    }
    return Clipboard() == text;
}

}  // namespace e2e

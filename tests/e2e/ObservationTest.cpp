// Watching the keyboard on a real display: every key the user types is seen
// once, none of the keys the program sends itself.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "EditorBench.h"
#include "platform/x11/X11Keyboard.h"

namespace e2e {
namespace {

TEST(Observation, SeesEveryUserKeyAndNoneOfItsOwn) {
    EditorBench bench;
    bench.Start();
    platform::x11::X11Keyboard keyboard;

    // 500 letters, no "q": the program sends Q itself meanwhile. No letter
    // twice in a row: a key's "pressed" mark is one bit, so two presses of
    // one key between two reads count once (a pass late by 10 ms on a
    // loaded machine would do it), as they do for the program.
    std::mt19937 random(11);
    std::string text;
    std::array<int, 26> typed{};
    while (text.size() < 500) {
        const auto letter = static_cast<char>('a' + random() % 26);
        if (letter == 'q' || (!text.empty() && text.back() == letter)) continue;
        text += letter;
        ++typed[static_cast<std::size_t>(letter - 'a')];
    }

    std::atomic<bool> done = false;
    std::thread user([&] {
        bench.Run("xdotool type --delay 5 " + text);
        done = true;
    });
    std::array<int, 26> seen{};
    int ownSent = 0;
    auto settle = std::chrono::steady_clock::time_point::max();
    for (int pass = 0; std::chrono::steady_clock::now() < settle; ++pass) {
        keyboard.Poll(std::chrono::milliseconds(1));
        for (std::size_t i = 0; i < 26; ++i) {
            if (keyboard.ReadKeyState(static_cast<platform::VirtualKey>(65 + i))
                    .pressedSinceLastRead) {
                ++seen[i];
            }
        }
        if (pass % 50 == 0 && ownSent < 40) {
            keyboard.SendKey(81, true);  // Q
            keyboard.SendKey(81, false);
            ++ownSent;
        }
        if (done && settle == std::chrono::steady_clock::time_point::max()) {
            settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        }
    }
    user.join();
    EXPECT_GT(ownSent, 10);
    for (std::size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(seen[i], typed[i]) << static_cast<char>('a' + i);
    }
}

}  // namespace
}  // namespace e2e

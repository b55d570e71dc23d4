// Measurements of the X11 keyboard and the key player on a private display
// with a real editor: the player's typing speed, the watcher's idle CPU and
// the delay from a user's key press to its observation.
#include <poll.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorBench.h"
#include "monitor/KeyPlayer.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Keyboard.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Polling loop shape of the program: a pass about every millisecond reading
// the keys it serves.
void IdleCpu(platform::x11::X11Keyboard& keyboard, double seconds) {
    const double cpuBefore = CpuSeconds();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long passes = 0;
    while (Clock::now() < end) {
        keyboard.Poll(std::chrono::milliseconds(1));
        for (platform::VirtualKey key = 8; key < 128; ++key)
            keyboard.ReadKeyState(key);
        ++passes;
    }
    const double cpu = CpuSeconds() - cpuBefore;
    std::printf("idle watcher: %.2f %% of one core over %.0f s (%ld passes, %.0f per second)\n",
                100 * cpu / seconds, seconds, passes, static_cast<double>(passes) / seconds);
}

// The least a pass every millisecond costs on this machine: a bare wait of
// 1 ms on a socket that stays quiet.
void IdleFloor(int fd, double seconds) {
    const double cpuBefore = CpuSeconds();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        pollfd quiet{fd, POLLIN, 0};
        ::poll(&quiet, 1, 1);
    }
    std::printf("bare 1 ms waits (the floor of that loop shape): %.2f %% of one core\n",
                100 * (CpuSeconds() - cpuBefore) / seconds);
}

// The program's loop when it waits for events instead: a pass runs when a
// key, a button or a window event arrives, or after the limit.
void IdleEventDriven(platform::Desktop& desktop, double seconds) {
    const double cpuBefore = CpuSeconds();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long passes = 0;
    while (Clock::now() < end) {
        desktop.WaitForEvents(std::chrono::milliseconds(100));
        for (platform::VirtualKey key = 8; key < 128; ++key)
            desktop.ReadKeyState(key);
        desktop.ForegroundWindow();
        ++passes;
    }
    std::printf(
        "idle watcher waiting for events (limit 100 ms): %.3f %% of one core "
        "(%ld passes)\n",
        100 * (CpuSeconds() - cpuBefore) / seconds, passes);
}

// The user is a second connection sending through XTest: its keys are not
// the watcher's own.
void Latency(platform::x11::X11Keyboard& keyboard, const std::string& display) {
    platform::x11::X11Keyboard user(display);
    constexpr platform::VirtualKey kF5 = 116;
    std::vector<double> delays;
    for (int i = 0; i < 200; ++i) {
        keyboard.ReadKeyState(kF5);
        const auto pressed = Clock::now();
        user.SendKey(kF5, true);
        user.SendKey(kF5, false);
        while (!keyboard.ReadKeyState(kF5).pressedSinceLastRead) {
            keyboard.Poll(std::chrono::milliseconds(1));
            if (Clock::now() - pressed > std::chrono::seconds(1)) break;
        }
        delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
    }
    std::sort(delays.begin(), delays.end());
    std::printf("key press to observation: median %.3f ms, 95th percentile %.3f ms, max %.3f ms\n",
                delays[delays.size() / 2], delays[delays.size() * 95 / 100], delays.back());
}

void Typing(e2e::EditorBench& bench) {
    int argc = 1;
    char name[] = "x11_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    platform::x11::X11Desktop desktop;
    IdleEventDriven(desktop, 10);
    monitor::KeyPlayerState state;
    state.targetWindow = std::stoull(bench.EditorWindow());
    monitor::KeyPlayer player(desktop, state);
    player.ActivateTargetWindow();
    std::u32string text;
    std::string expected;
    const std::string line = "The quick brown fox jumps over the lazy dog, 1234567890!";
    while (expected.size() < 2000) {
        for (char c : line)
            text += static_cast<char32_t>(c);
        expected += line;
    }
    const auto start = Clock::now();
    player.SendKeySequence(text);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::string document = bench.ReadDocument();
    std::printf("key player: %zu characters in %.2f s, %.0f characters per second; %s\n",
                expected.size(), seconds, static_cast<double>(expected.size()) / seconds,
                document == expected ? "all arrived, in order" : "TEXT DIFFERS");
}

}  // namespace

int main() {
    e2e::EditorBench bench;
    bench.Start();
    {
        platform::x11::X11Keyboard keyboard;
        IdleFloor(keyboard.ConnectionFd(), 10);
        IdleCpu(keyboard, 10);
        Latency(keyboard, bench.Display());
    }
    Typing(bench);
    return 0;
}

#include "EditorBench.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// "'text'" for a shell command line.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

EditorBench::~EditorBench() {
    Stop();
}

pid_t EditorBench::Spawn(const std::vector<std::string>& arguments, int keepFd) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A process group of its own, so that stopping it stops its children.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log =
        home_ + "/" + std::filesystem::path(arguments[0]).filename().string() + ".log";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    (void)keepFd;
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    started_.push_back(pid);
    return pid;
}

void EditorBench::Start() {
    char pattern[] = "/tmp/tabulor-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a home folder");
    home_ = pattern;
    for (const char* folder : {"/config", "/data", "/cache", "/runtime"}) {
        std::filesystem::create_directories(home_ + folder);
    }
    std::filesystem::permissions(home_ + "/runtime", std::filesystem::perms::owner_all);

    // Xvfb writes its display number to a pipe when it is ready.
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("cannot make a pipe");
    Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
           "-nolisten", "tcp", "-noreset"},
          ready[1]);
    close(ready[1]);
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    const auto deadline = steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && steady_clock::now() < deadline) {
        if (poll(&waiting, 1, 200) > 0) {
            char buffer[16];
            const ssize_t got = read(ready[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + Trimmed(number);

    setenv("DISPLAY", display_.c_str(), 1);
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home_ + "/runtime").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    Spawn({"openbox"});
    WaitFor("the window manager", "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'",
            std::chrono::seconds(20));
    Spawn({"mousepad", "--disable-server"});
    WaitFor("the editor", "xdotool search --onlyvisible --class mousepad",
            std::chrono::seconds(30));
    editorWindow_ = Trimmed(Run("xdotool search --onlyvisible --class mousepad | head -n 1"));
    FocusEditor();
}

void EditorBench::Stop() {
    for (auto it = started_.rbegin(); it != started_.rend(); ++it)
        kill(-*it, SIGTERM);
    for (pid_t pid : started_) {
        const auto deadline = steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(pid, nullptr, WNOHANG) == 0) {
            if (steady_clock::now() > deadline) {
                kill(-pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
    }
    started_.clear();
    if (!home_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
        home_.clear();
    }
}

std::string EditorBench::Run(const std::string& command) const {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    const int status = pclose(pipe);
    if (status != 0) throw std::runtime_error("failed: " + command);
    return output;
}

void EditorBench::WaitFor(const std::string& what, const std::string& command,
                          std::chrono::seconds limit) const {
    const auto deadline = steady_clock::now() + limit;
    while (steady_clock::now() < deadline) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return;
        std::this_thread::sleep_for(milliseconds(100));
    }
    throw std::runtime_error(what + " did not come up on " + display_);
}

void EditorBench::FocusEditor() const {
    Run("xdotool windowactivate --sync " + editorWindow_ + " >/dev/null 2>&1 || true");
    WaitFor("the editor's focus", "test \"$(xdotool getactivewindow)\" = " + Quoted(editorWindow_),
            std::chrono::seconds(10));
}

std::string EditorBench::ReadDocument() const {
    // xclip stays behind to serve the selection: it must not hold our pipe.
    Run("printf '' | xclip -selection clipboard -i >/dev/null 2>&1");
    Run("xdotool key --clearmodifiers ctrl+a ctrl+c");
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (steady_clock::now() < deadline) {
        const std::string text = Run("xclip -selection clipboard -o 2>/dev/null || true");
        if (!text.empty()) return text;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return {};
}

void EditorBench::ClearDocument() const {
    Run("xdotool key --clearmodifiers ctrl+a BackSpace");
}

}  // namespace e2e

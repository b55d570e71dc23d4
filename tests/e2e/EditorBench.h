// A private desktop for end-to-end tests: Xvfb on a free display, the openbox
// window manager and the mousepad text editor with a home of its own. Start()
// waits until the editor's window has the focus; the destructor stops exactly
// the processes it started.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

class EditorBench {
  public:
    EditorBench() = default;
    EditorBench(const EditorBench&) = delete;
    EditorBench& operator=(const EditorBench&) = delete;
    ~EditorBench();

    // Throws std::runtime_error with what went wrong.
    void Start();
    void Stop();

    // ":N"
    const std::string& Display() const { return display_; }
    // Runs a command line with DISPLAY set; its standard output. Throws when
    // it exits with an error.
    std::string Run(const std::string& command) const;

    // The editor's document, read through its own Select All and Copy.
    std::string ReadDocument() const;
    // Empties the document.
    void ClearDocument() const;
    // Gives the editor the focus again.
    void FocusEditor() const;
    // The editor's window (decimal X window id).
    const std::string& EditorWindow() const { return editorWindow_; }

  private:
    pid_t Spawn(const std::vector<std::string>& arguments, int keepFd = -1);
    void WaitFor(const std::string& what, const std::string& command,
                 std::chrono::seconds limit) const;

    std::string home_;
    std::string display_;
    std::string editorWindow_;
    std::vector<pid_t> started_;
};

}  // namespace e2e

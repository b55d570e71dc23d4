// A plain text editor with the keyboard focus, for tests: a document with a
// caret and a selection, edited by key events as a desktop editor does.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Desktop.h"

namespace platform {

// Which key types which character. Letters are listed in lower case;
// Shift or Caps Lock (not both) give the upper case.
class KeyboardLayout {
  public:
    // The US layout: ASCII from space to "~", Tab and Enter; nothing else.
    static KeyboardLayout Us();

    void Add(char32_t character, KeyStroke stroke);
    void Remove(char32_t character);

    std::optional<KeyStroke> KeyFor(char32_t character) const;
    // The character the key types with these modifiers, or none.
    std::optional<char32_t> CharacterFor(VirtualKey key, bool shift, bool capsLock) const;

  private:
    std::map<char32_t, KeyStroke> keys_;
    std::map<std::pair<VirtualKey, bool>, char32_t> characters_;
};

// The clipboard as the editor uses it.
class EditorClipboard {
  public:
    virtual ~EditorClipboard() = default;
    virtual std::optional<std::u32string> Text() = 0;
    virtual void SetText(const std::u32string& text) = 0;
};

// Modifier state that comes with a key event.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool capsLock = false;
};

// Line ends in the document are LF; Enter inserts one and copying gives it.
// Every edit (a typed character, a deletion, a cut, a paste) is one undo step.
class VirtualEditor {
  public:
    explicit VirtualEditor(KeyboardLayout layout = KeyboardLayout::Us());

    // A key going down with the modifiers held at that moment. Ctrl+A
    // selects all, Ctrl+C, Ctrl+X and Ctrl+V use the clipboard, Ctrl+Z undoes;
    // other keys with Ctrl or Alt do nothing.
    void KeyDown(VirtualKey key, const Modifiers& modifiers, EditorClipboard& clipboard);

    const std::u32string& Document() const { return document_; }
    // Replaces the document; the caret goes to its end.
    void SetDocument(std::u32string text);
    std::size_t Caret() const { return caret_; }
    // The selection runs from the anchor to the caret.
    void Select(std::size_t anchor, std::size_t caret);
    std::u32string SelectedText() const;
    // How often Ctrl+V read the clipboard.
    int ClipboardReads() const { return clipboardReads_; }

    KeyboardLayout& Layout() { return layout_; }
    const KeyboardLayout& Layout() const { return layout_; }

  private:
    struct Snapshot {
        std::u32string document;
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };

    bool HasSelection() const { return anchor_ != caret_; }
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    void Remember();
    void DeleteSelection();
    void Insert(std::u32string_view text);
    void MoveCaret(std::size_t position, bool extend);
    std::size_t LineStart(std::size_t position) const;
    std::size_t LineEnd(std::size_t position) const;
    void MoveVertically(bool down, bool extend);
    void ControlKey(VirtualKey key, EditorClipboard& clipboard);

    KeyboardLayout layout_;
    std::u32string document_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::vector<Snapshot> undo_;
    int clipboardReads_ = 0;
};

}  // namespace platform

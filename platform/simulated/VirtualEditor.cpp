/*
 * Maps characters to keys and back through a keyboard layout, and edits a text document on key
 * presses as a desktop editor does. KeyboardLayout keeps two maps in step, from character to
 * stroke and from stroke to character; the editor uses the second one to turn a key into a typed
 * character. The editor's state is the document with an anchor and a caret, and the selection is
 * the range between them. Each edit made by a key first calls Remember, which pushes a snapshot
 * that Ctrl+Z restores.
 */
#include "platform/simulated/VirtualEditor.h"

#include <algorithm>
#include <utility>

#include "platform/VirtualKeys.h"

namespace platform {
namespace {

using namespace vk;

bool IsLetter(char32_t c) {
    return c >= U'a' && c <= U'z';
}

char32_t Upper(char32_t c) {
    return IsLetter(c) ? c - U'a' + U'A' : c;
}

}  // namespace

KeyboardLayout KeyboardLayout::Us() {
    KeyboardLayout layout;
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        // Letters are listed in lower case on the key whose code is the upper-case letter, so 'q'
        // is on key 'Q'.
        layout.Add(c, {static_cast<VirtualKey>(c - U'a' + U'A'), false});
    }
    const std::u32string_view shiftedDigits = U")!@#$%^&*(";
    for (char32_t d = U'0'; d <= U'9'; ++d) {
        const auto key = static_cast<VirtualKey>(d);
        layout.Add(d, {key, false});
        // The shifted string is indexed by the digit, so Shift with '1' types '!' and Shift with
        // '0' types ')'.
        layout.Add(shiftedDigits[d - U'0'], {key, true});
    }
    // The punctuation keys, plain and shifted.
    struct PunctuationKey {
        VirtualKey key;
        char32_t plain;
        char32_t shifted;
    };
    constexpr PunctuationKey kPunctuation[] = {
        {0xBA, U';', U':'},  {0xBB, U'=', U'+'}, {0xBC, U',', U'<'},  {0xBD, U'-', U'_'},
        {0xBE, U'.', U'>'},  {0xBF, U'/', U'?'}, {0xC0, U'`', U'~'},  {0xDB, U'[', U'{'},
        {0xDC, U'\\', U'|'}, {0xDD, U']', U'}'}, {0xDE, U'\'', U'"'},
    };
    for (const auto& p : kPunctuation) {
        layout.Add(p.plain, {p.key, false});
        layout.Add(p.shifted, {p.key, true});
    }
    layout.Add(U' ', {32, false});
    layout.Add(U'\t', {kTab, false});
    layout.Add(U'\r', {kEnter, false});
    return layout;
}

void KeyboardLayout::Add(char32_t character, KeyStroke stroke) {
    // Removing first drops the character's old stroke from characters_, so a re-added character is
    // no longer typed by its previous key; a stroke maps back to the last character added for it.
    Remove(character);
    keys_[character] = stroke;
    characters_[{stroke.key, stroke.shift}] = character;
}

void KeyboardLayout::Remove(char32_t character) {
    const auto found = keys_.find(character);
    if (found == keys_.end()) return;
    // Both maps lose the entry together.
    characters_.erase({found->second.key, found->second.shift});
    keys_.erase(found);
}

std::optional<KeyStroke> KeyboardLayout::KeyFor(char32_t character) const {
    // Upper-case ASCII letters are found through their lower-case entry with Shift forced on: 'Q'
    // gives the stroke of 'q' with shift set.
    const bool upperLetter = character >= U'A' && character <= U'Z';
    const char32_t listed = upperLetter ? character - U'A' + U'a' : character;
    const auto found = keys_.find(listed);
    if (found == keys_.end()) return std::nullopt;
    KeyStroke stroke = found->second;
    if (upperLetter) stroke.shift = true;
    return stroke;
}

std::optional<char32_t> KeyboardLayout::CharacterFor(VirtualKey key, bool shift,
                                                     bool capsLock) const {
    // A letter key: Shift and Caps Lock each switch the case.
    const auto plain = characters_.find({key, false});
    // For a key whose unshifted character is a letter, the shifted entry is not used; Shift and
    // Caps Lock cancel each other, so 'q' with both gives 'q' and with either one gives 'Q'.
    if (plain != characters_.end() && IsLetter(plain->second)) {
        return shift != capsLock ? Upper(plain->second) : plain->second;
    }
    // Other keys ignore Caps Lock and need an exact entry for the Shift state.
    const auto found = characters_.find({key, shift});
    if (found == characters_.end()) return std::nullopt;
    return found->second;
}

VirtualEditor::VirtualEditor(KeyboardLayout layout) : layout_(std::move(layout)) {}

void VirtualEditor::SetDocument(std::u32string text) {
    document_ = std::move(text);
    // Leaves no selection and no undo steps, so Ctrl+Z cannot go back past the new document.
    anchor_ = caret_ = document_.size();
    undo_.clear();
}

void VirtualEditor::Select(std::size_t anchor, std::size_t caret) {
    // Both ends are clamped to the document's length; the anchor may lie after the caret.
    anchor_ = std::min(anchor, document_.size());
    caret_ = std::min(caret, document_.size());
}

std::u32string VirtualEditor::SelectedText() const {
    return document_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

std::size_t VirtualEditor::SelectionStart() const {
    return std::min(anchor_, caret_);
}
std::size_t VirtualEditor::SelectionEnd() const {
    return std::max(anchor_, caret_);
}

void VirtualEditor::Remember() {
    // Called before each edit, so the snapshot holds the state to return to.
    undo_.push_back({document_, anchor_, caret_});
}

void VirtualEditor::DeleteSelection() {
    const std::size_t start = SelectionStart();
    document_.erase(start, SelectionEnd() - start);
    // Collapses to the start of the removed range, which is also where Insert then inserts.
    anchor_ = caret_ = start;
}

void VirtualEditor::Insert(std::u32string_view text) {
    DeleteSelection();
    // The caret is at the start of the deleted selection here, so typing over a selection replaces
    // it.
    document_.insert(caret_, text);
    caret_ += text.size();
    anchor_ = caret_;
}

void VirtualEditor::MoveCaret(std::size_t position, bool extend) {
    caret_ = position;
    if (!extend) anchor_ = caret_;
}

std::size_t VirtualEditor::LineStart(std::size_t position) const {
    // The search starts at position - 1, so a position just after an LF already counts as the
    // start of the next line: in "ab\ncd", position 3 gives 3 and position 2 gives 0.
    const std::size_t lf =
        position == 0 ? std::u32string::npos : document_.rfind(U'\n', position - 1);
    return lf == std::u32string::npos ? 0 : lf + 1;
}

std::size_t VirtualEditor::LineEnd(std::size_t position) const {
    const std::size_t lf = document_.find(U'\n', position);
    return lf == std::u32string::npos ? document_.size() : lf;
}

void VirtualEditor::MoveVertically(bool down, bool extend) {
    const std::size_t start = LineStart(caret_);
    const std::size_t column = caret_ - start;
    std::size_t target = 0;
    if (down) {
        const std::size_t end = LineEnd(caret_);
        // On the last line, Down goes to the end of the document.
        if (end == document_.size()) {
            target = end;
        } else {
            // The column is kept where the next line is long enough, otherwise the caret goes to
            // that line's end: in "abcd\nxy" with the caret at 3, end is 4 and the target is
            // min(8, 7) = 7.
            target = std::min(end + 1 + column, LineEnd(end + 1));
        }
    } else if (start > 0) {
        const std::size_t previous = LineStart(start - 1);
        // start - 1 is the LF that ends the previous line, so a column longer than that line stops
        // at its end; on the first line the target stays 0.
        target = std::min(previous + column, start - 1);
    }
    MoveCaret(target, extend);
}

void VirtualEditor::ControlKey(VirtualKey key, EditorClipboard& clipboard) {
    switch (key) {
        case 'A':
            // Selects everything, with the caret at the end.
            anchor_ = 0;
            caret_ = document_.size();
            break;
        case 'C':
            if (HasSelection()) clipboard.SetText(SelectedText());
            break;
        case 'X':
            if (HasSelection()) {
                clipboard.SetText(SelectedText());
                // A cut makes an undo step only when there is a selection to cut.
                Remember();
                DeleteSelection();
            }
            break;
        case 'V': {
            // Counted even when the clipboard gives nothing or fails; a missing or empty text
            // makes no undo step.
            ++clipboardReads_;
            const auto text = clipboard.Text();
            if (text && !text->empty()) {
                Remember();
                Insert(*text);
            }
            break;
        }
        case 'Z':
            if (!undo_.empty()) {
                // Restores the document, anchor and caret together; with no steps left, Ctrl+Z
                // does nothing.
                document_ = std::move(undo_.back().document);
                anchor_ = undo_.back().anchor;
                caret_ = undo_.back().caret;
                undo_.pop_back();
            }
            break;
        // Ctrl+Home and Ctrl+End jump to the ends of the document and collapse any selection, even
        // with Shift held.
        case kHome:
            caret_ = anchor_ = 0;
            break;
        case kEnd:
            caret_ = anchor_ = document_.size();
            break;
        default:
            break;
    }
}

void VirtualEditor::KeyDown(VirtualKey key, const Modifiers& modifiers,
                            EditorClipboard& clipboard) {
    // Alt swallows every key and is checked before Ctrl, so Ctrl+Alt combinations do nothing
    // either.
    if (modifiers.alt) return;
    if (modifiers.control) {
        ControlKey(key, clipboard);
        return;
    }
    const bool extend = modifiers.shift;
    switch (key) {
        case kBackspace:
            // Without a selection, moving the anchor one place left makes the character before the
            // caret the selection that DeleteSelection removes; at the start of the document
            // nothing happens and no undo step is made.
            if (!HasSelection() && caret_ == 0) return;
            Remember();
            if (!HasSelection()) --anchor_;
            DeleteSelection();
            return;
        case kDelete:
            if (!HasSelection() && caret_ == document_.size()) return;
            Remember();
            // The same for the character after the caret; at the end of the document Delete does
            // nothing.
            if (!HasSelection()) ++anchor_;
            DeleteSelection();
            return;
        case kLeft:
            // Without Shift, an existing selection collapses to its start instead of the caret
            // moving a step.
            if (HasSelection() && !extend) {
                MoveCaret(SelectionStart(), false);
            } else if (caret_ > 0) {
                MoveCaret(caret_ - 1, extend);
            }
            return;
        case kRight:
            if (HasSelection() && !extend) {
                MoveCaret(SelectionEnd(), false);
            } else if (caret_ < document_.size()) {
                MoveCaret(caret_ + 1, extend);
            }
            return;
        case kUp:
        case kDown:
            MoveVertically(key == kDown, extend);
            return;
        case kHome:
            MoveCaret(LineStart(caret_), extend);
            return;
        case kEnd:
            MoveCaret(LineEnd(caret_), extend);
            return;
        case kEnter:
            Remember();
            // Enter always inserts an LF.
            Insert(U"\n");
            return;
        default:
            break;
    }
    const auto character = layout_.CharacterFor(key, modifiers.shift, modifiers.capsLock);
    // A key that types '\r' inserts nothing, so line ends come only from kEnter; keys with no
    // character for this Shift state are ignored.
    if (!character || *character == U'\r') return;
    Remember();
    Insert(std::u32string(1, *character));
}

}  // namespace platform

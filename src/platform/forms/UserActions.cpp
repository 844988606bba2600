/*
 * Acts out a user's clicks and keystrokes on controls. It refuses with ActionRefused when the
 * window is closed or the control or one of its containers is hidden or disabled. Each action
 * first moves the focus as a real click would, then changes the control inside a
 * Form::UserActionScope and runs handlers through the form's runHandler. Typed text is split into
 * code points, each sent as a KeyDown, KeyPress and KeyUp stroke. The handlers may change or
 * swallow the key before receiveChar applies the character to the control.
 */
#include "platform/forms/UserActions.h"

#include "platform/forms/Controls.h"

namespace hq::forms {

namespace {

// Writes one code point as one to four UTF-8 bytes; for example, 0xE9 gives 0xC3 0xA9.
std::string encodeUtf8(int cp) {
    std::string out;
    auto u = static_cast<unsigned>(cp);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

// Splits UTF-8 text into code points. A byte that does not begin a well-formed sequence becomes U+FFFD and
// the next byte is read afresh, so a broken sequence never swallows the character after it.
std::vector<int> codePoints(std::string_view text) {
    constexpr int kReplacement = 0xFFFD;
    std::vector<int> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Sequence length comes from the lead byte: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4. A continuation byte or anything else gives 0, which is never whole.
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool whole = len > 0 && i + static_cast<std::size_t>(len) <= text.size();
        // Keeps the lead byte's payload bits. For 0xC3 0xA9, cp starts at 0x03 and becomes 0x03 <<
        // 6 | 0x29 = 0xE9.
        int cp = len <= 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; whole && k < len; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) whole = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters either.
        static const int kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes 0xC0 0x80 decode to 0, which is below 0x80, so they give U+FFFD, and the lone
        // 0x80 then gives a second one. kLeast is read only when whole is true, so len is 1 to 4
        // there.
        if (whole && (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) whole = false;
        out.push_back(whole ? cp : kReplacement);
        i += whole ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

void dropLastCodePoint(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// The character a key produces, as the keyboard would: letters (lower case unless shifted), digits, and the
// keys that produce a control character.
std::optional<int> asciiForKey(int keyCode, int shift) {
    // With shift the capital is returned; without it, adding 32 gives the lower-case letter, so
    // 'A' (65) gives 'a' (97).
    if (keyCode >= 'A' && keyCode <= 'Z') return (shift & kShiftMask) ? keyCode : keyCode + 32;
    // A shifted digit produces no character here.
    if (keyCode >= '0' && keyCode <= '9' && !(shift & kShiftMask)) return keyCode;
    if (keyCode >= 96 && keyCode <= 105) return '0' + keyCode - 96;  // numeric keypad
    if (keyCode == kKeyBack || keyCode == kKeyReturn || keyCode == kKeyEscape || keyCode == kKeySpace)
        return keyCode;
    return std::nullopt;
}

struct KeyStroke {
    int code = 0;
    int shift = 0;
};

// Maps a typed character back to a key. A lower-case letter is its capital's key code without
// shift, and a capital is the same code with shift. The punctuation in the switch gets a fixed key
// code; any other character gets code 0, so stroke sends only KeyPress for it.
KeyStroke keyForChar(int cp) {
    if (cp >= 'a' && cp <= 'z') return {cp - 32, 0};
    if (cp >= 'A' && cp <= 'Z') return {cp, kShiftMask};
    if ((cp >= '0' && cp <= '9') || cp == ' ') return {cp, 0};
    switch (cp) {
        case '\'':
            return {222, 0};
        case '-':
            return {189, 0};
        case '.':
            return {190, 0};
        case ',':
            return {188, 0};
        case '/':
            return {191, 0};
        default:
            return {0, 0};  // no key of its own: only the character arrives
    }
}

// Handlers take the key by reference, so one may rewrite it or set it to 0 to swallow it. An
// absent handler leaves the key as it was.
void fire(Form& form, const std::function<void(int&, int&)>& handler, int& code, int& shift) {
    form.runHandler([&] {
        if (handler) handler(code, shift);
    });
}

void fire(Form& form, const std::function<void(int&)>& handler, int& ascii) {
    form.runHandler([&] {
        if (handler) handler(ascii);
    });
}

// The first qualifying button in form.controls() order wins. A hidden or disabled default or
// cancel button is passed over.
CommandButton* findButton(Form& form, bool wantDefault) {
    for (Control* c : form.controls())
        if (auto* b = dynamic_cast<CommandButton*>(c))
            if ((wantDefault ? b->isDefault() : b->isCancel()) && b->isShown() && b->isEffectivelyEnabled())
                return b;
    return nullptr;
}

// What a control does with a character that reached it. `replace` is true while the whole old text is
// still selected (the first character typed replaces it).
void receiveChar(Control& control, int ascii, bool replace) {
    auto edit = [&](const std::string& old) {
        // With replace, the edit starts from an empty text, so the first character or a backspace
        // wipes the old text.
        std::string text = replace ? std::string() : old;
        if (ascii == kKeyBack)
            dropLastCodePoint(text);
        else
            text += encodeUtf8(ascii);
        return text;
    };
    // A character typed after the first one edits the text where it stands: typing stays linear in the
    // length of what is typed.
    auto editInPlace = [&](auto& box) {
        // setText raises Change only when the new text differs. Later keys use editText, so the
        // whole text is not copied for each character.
        if (replace) return box.setText(edit(box.text()));
        if (ascii == kKeyBack) return box.editText([](std::string& text) { dropLastCodePoint(text); });
        const std::string added = encodeUtf8(ascii);
        box.editText([&](std::string& text) { text += added; });
    };
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        // Control characters other than backspace are not inserted. Enter and Escape fall through
        // to the default / cancel button search below.
        if (ascii >= 32 || ascii == kKeyBack) editInPlace(*box);
    } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        // This branch is empty on purpose: control characters other than backspace do nothing to
        // the combo box itself.
        if (ascii < 32 && ascii != kKeyBack) {
        } else if (combo->style() == ComboStyle::Editable) {
            editInPlace(*combo);
        } else if (ascii >= 32) {
            // A drop-down list jumps to the next entry starting with the letter typed.
            std::string letter = encodeUtf8(ascii < 128 ? std::tolower(ascii) : ascii);
            for (int step = 1; step <= combo->listCount(); ++step) {
                // The search starts after the current entry and wraps: with ListIndex 2 of 5 it
                // tries 3, 4, 0, 1, 2, and with ListIndex -1 it tries 0 to 4. An empty list skips
                // the loop.
                int i = (combo->listIndex() + step) % combo->listCount();
                std::string head = combo->list(i).substr(0, letter.size());
                for (auto& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (head == letter) {
                    combo->setListIndex(i);
                    break;
                }
            }
        }
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        // A value of 1 becomes 0; any other value becomes 1.
        if (ascii == kKeySpace) check->setValue(check->value() == 1 ? 0 : 1);
    } else if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        if (ascii == kKeySpace) option->setValue(true);
    } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        if (ascii == kKeySpace || ascii == kKeyReturn) button->press();
        // A button uses Enter itself, so the same key never also presses the window's default
        // button.
        return;
    }
    // Enter and Escape that nobody swallowed press the window's default and cancel buttons.
    if (ascii == kKeyReturn || ascii == kKeyEscape)
        if (auto* b = findButton(control.form(), ascii == kKeyReturn)) b->press();
}

// One key stroke in a control; returns whether a character reached it.
bool stroke(Control& control, int keyCode, int shift, std::optional<int> ascii, bool replace) {
    Form& form = control.form();
    bool preview = form.keyPreview();
    if (keyCode != 0) {
        // These are copies, so a form KeyDown preview that sets code to 0 stops the control's
        // KeyDown.
        int code = keyCode, sh = shift;
        if (preview) fire(form, form.on.keyDown, code, sh);
        if (code != 0) fire(form, control.on.keyDown, code, sh);
    }
    bool received = false;
    if (ascii) {
        // A KeyPress handler can swap the character, and the control then receives the new one. If
        // the handler sets it to 0, nothing reaches the control and false is returned.
        int a = *ascii;
        if (preview) fire(form, form.on.keyPress, a);
        if (a != 0) fire(form, control.on.keyPress, a);
        if (a != 0) {
            Form::UserActionScope scope(form, control);
            receiveChar(control, a, replace);
            received = true;
        }
    }
    if (keyCode != 0) {
        // KeyUp starts again from the original code and shift, whatever the KeyDown handlers did
        // to them.
        int code = keyCode, sh = shift;
        if (preview) fire(form, form.on.keyUp, code, sh);
        if (code != 0) fire(form, control.on.keyUp, code, sh);
    }
    return received;
}

// A click or key press puts the focus in the control first, as the mouse or keyboard would.
void focusFor(Control& control) {
    requireUsable(control);
    Form& form = control.form();
    if (control.canTakeFocus() && form.focused() != &control) form.setFocus(control);
    requireUsable(control);  // a LostFocus handler elsewhere may have hidden or disabled it
}

}  // namespace

void requireUsable(const Control& control) {
    if (!control.form().loaded())
        throw ActionRefused(control.fullName(),
                            "is on window " + control.form().name() + ", which is not open");
    // Walks from the control up through its containers. At each level visibility is checked before
    // enabled state, and the first failure names the container responsible.
    for (const Control* c = &control; c; c = c->container()) {
        if (!c->visible())
            throw ActionRefused(control.fullName(),
                                c == &control ? "is hidden" : "is hidden (" + c->fullName() + " is hidden)");
        if (!c->enabled())
            throw ActionRefused(control.fullName(), c == &control
                                                        ? "is disabled"
                                                        : "is disabled (" + c->fullName() + " is disabled)");
    }
}

namespace user {

void chooseIndex(Control& control, int index) {
    focusFor(control);
    Form::UserActionScope scope(control.form(), control);
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        // The range is checked here because setListIndex accepts -1, which a user cannot choose.
        if (index < 0 || index >= combo->listCount())
            throw FormError(control.fullName() + " has no entry #" + std::to_string(index));
        combo->setListIndex(index);
    } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
        if (index < 0 || index >= list->listCount())
            throw FormError(control.fullName() + " has no entry #" + std::to_string(index));
        list->setListIndex(index);
    } else {
        throw FormError(control.fullName() + " has no entries to choose from");
    }
}

void choose(Control& control, std::string_view text) {
    int index = -1;
    if (auto* combo = dynamic_cast<ComboBox*>(&control))
        index = combo->findText(text);
    else if (auto* list = dynamic_cast<ListBox*>(&control))
        index = list->findText(text);
    else
        throw FormError(control.fullName() + " has no entries to choose from");
    // The usability check comes before the missing-entry error, so a hidden or disabled control is
    // refused rather than reported as lacking the text.
    requireUsable(control);
    if (index < 0) throw FormError(control.fullName() + " has no entry \"" + std::string(text) + "\"");
    chooseIndex(control, index);
}

void type(Control& control, std::string_view text) {
    auto* combo = dynamic_cast<ComboBox*>(&control);
    bool editable = dynamic_cast<TextBox*>(&control) || (combo && combo->style() == ComboStyle::Editable);
    if (!editable) throw FormError("cannot type into " + control.fullName());
    focusFor(control);
    // An empty text clears the control directly, with no key events.
    if (text.empty()) {
        Form::UserActionScope scope(control.form(), control);
        if (combo)
            combo->setText("");
        else
            static_cast<TextBox&>(control).setText("");
        return;
    }
    bool replace = true;
    for (int cp : codePoints(text)) {
        auto key = keyForChar(cp);
        // replace stays true until a character actually reaches the control. If a KeyPress handler
        // swallows the first one, the next character that is received still replaces the old text.
        if (stroke(control, key.code, key.shift, cp, replace)) replace = false;
    }
}

void check(CheckBox& box, int value) {
    if (value != 0 && value != 1)
        throw FormError("a check box is clicked into 0 or 1, not " + std::to_string(value));
    focusFor(box);
    Form::UserActionScope scope(box.form(), box);
    box.setValue(value);
}

void tickIndex(ListBox& list, int index, bool ticked) {
    // Style and index are checked before focusFor, so a bad call leaves the focus where it was.
    if (list.style() != ListStyle::CheckBox) throw FormError(list.fullName() + " has no check boxes");
    if (index < 0 || index >= list.listCount())
        throw FormError(list.fullName() + " has no entry #" + std::to_string(index));
    focusFor(list);
    Form::UserActionScope scope(list.form(), list);
    list.setSelected(index, ticked);
}

void tick(ListBox& list, std::string_view text, bool ticked) {
    int index = list.findText(text);
    requireUsable(list);
    if (index < 0) throw FormError(list.fullName() + " has no entry \"" + std::string(text) + "\"");
    tickIndex(list, index, ticked);
}

void click(Control& control) {
    focusFor(control);
    Form::UserActionScope scope(control.form(), control);
    // Option buttons, command buttons and check boxes react through their own setters or press.
    // Any other control only runs its Click handler.
    if (auto* option = dynamic_cast<OptionButton*>(&control))
        option->setValue(true);
    else if (auto* button = dynamic_cast<CommandButton*>(&control))
        button->press();
    else if (auto* box = dynamic_cast<CheckBox*>(&control))
        box->setValue(box->value() == 1 ? 0 : 1);
    else
        control.form().runHandler([&] {
            if (control.on.click) control.on.click();
        });
}

void doubleClick(Control& control) {
    focusFor(control);
    // No UserActionScope is opened here, and nothing changes but what the DblClick handler does.
    control.form().runHandler([&] {
        if (control.on.dblClick) control.on.dblClick();
    });
}

void setDate(DatePicker& picker, const std::optional<Date>& date) {
    focusFor(picker);
    Form::UserActionScope scope(picker.form(), picker);
    picker.setValue(date);
}

void pressKey(Control& control, int keyCode, int shift, std::optional<int> ascii) {
    focusFor(control);
    if (!ascii) ascii = asciiForKey(keyCode, shift);
    stroke(control, keyCode, shift, ascii, false);
}

void pressKey(Form& form, int keyCode, int shift, std::optional<int> ascii) {
    if (!form.loaded()) throw ActionRefused(form.name(), "is not open");
    // With a focused control, the keystroke goes to that control. Only when nothing has the focus
    // do the window's own key handlers fire, and then KeyPreview is not consulted.
    if (Control* target = form.focused()) return pressKey(*target, keyCode, shift, ascii);
    if (!ascii) ascii = asciiForKey(keyCode, shift);
    int code = keyCode, sh = shift;
    if (code != 0) fire(form, form.on.keyDown, code, sh);
    if (ascii) {
        int a = *ascii;
        fire(form, form.on.keyPress, a);
    }
    code = keyCode, sh = shift;
    if (code != 0) fire(form, form.on.keyUp, code, sh);
}

void leave(Control& control) {
    focusFor(control);
    Form& form = control.form();
    // Focus is not moved to a control that cannot take it, and leave then does nothing.
    if (form.focused() != &control) return;
    Control* next = form.focusNext();
    // When focusFocusNext finds no other control, or comes back to this one, the focus is cleared
    // so the control is still left.
    if (!next || next == &control) form.clearFocus();
}

void clickNode(TreeView& tree, const std::string& key) {
    focusFor(tree);
    // An unknown key throws FormError here, before any selection.
    tree.node(key);
    Form::UserActionScope scope(tree.form(), tree);
    tree.select(key);
    // The handler gets its own copy of the key, which outlives a clear of the tree inside the
    // handler.
    std::string k = key;
    // NodeClick is raised even when select changed nothing because the node was already selected.
    tree.form().runHandler([&] {
        if (tree.on.nodeClick) tree.on.nodeClick(k);
    });
}

void setExpanded(TreeView& tree, const std::string& key, bool expanded) {
    focusFor(tree);
    Form::UserActionScope scope(tree.form(), tree);
    tree.setExpanded(key, expanded);
}

void selectRow(Grid& grid, int row) {
    focusFor(grid);
    // Only non-fixed rows can be selected.
    if (row < grid.fixedRows() || row >= grid.rows())
        throw FormError(grid.fullName() + " has no row " + std::to_string(row));
    {
        Form::UserActionScope scope(grid.form(), grid);
        grid.setRow(row);
        // Selects the whole row: the current cell goes to column 0 and the other corner to the
        // last column, so a 4-column grid gets ColSel 3.
        grid.setCol(0);
        grid.setRowSel(row);
        grid.setColSel(grid.cols() - 1);
    }
    // The block above ends the UserActionScope before Click runs.
    grid.form().runHandler([&] {
        if (grid.on.click) grid.on.click();
    });
}

}  // namespace user

}  // namespace hq::forms

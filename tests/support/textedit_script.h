// Scripted answers to the real on-screen keyboard. Each text entry that opens takes the next
// answer: the keys are pressed on input slot 13 one frame at a time (the focus moved to the key,
// then the keyboard's confirm button), deleting the text there was and typing the answer's text,
// shifted where it needs, and ending with the Done key (result 1) or the cancel button (result 2).
// An entry with the script used up is cancelled; a frame limit stands for the engine asking to
// quit, so no test can hang in an entry. The script runs as an engine frame callback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/keyboard.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/strbuf.h"
#include "tests/support/popup_script.h"

// One answer: the result (1 Done, 2 cancel) and the text to leave in the buffer (null: as it was).
struct TEXTEDIT_SCRIPT_ANSWER {
    int32_t result;
    const char16_t* text;
};

struct TEXTEDIT_SCRIPT_STEP {
    int32_t key;  // focused before the press, or -1 for the cancel button
};

struct TEXTEDIT_SCRIPT {
    std::vector<TEXTEDIT_SCRIPT_ANSWER> answers;
    size_t next = 0;
    std::vector<TEXTEDIT_SCRIPT_STEP> plan;
    size_t step = 0;
    bool wasOpen = false;
    bool pressedLast = false;
    int32_t frames = 0;
    int32_t frameLimit = 600;
    int32_t edits = 0;  // entries opened
    std::vector<std::u16string> proposed;  // the names the last entry proposed as it opened
    bool quitSet = false;
};

inline TEXTEDIT_SCRIPT& TextEditScript() {
    static TEXTEDIT_SCRIPT script;
    return script;
}

// The key that types the character, and whether it needs shift; -1 for none.
inline int32_t TextEditScript_KeyOf(char16_t ch, bool* shifted) {
    for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) {
        if (Keyboard_KeyCharacter(key, KEYBOARD_PLAIN) == ch) {
            *shifted = false;
            return key;
        }
    }
    for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) {
        if (Keyboard_KeyCharacter(key, KEYBOARD_SHIFTED) == ch) {
            *shifted = true;
            return key;
        }
    }
    return -1;
}

inline void TextEditScript_Plan(TEXTEDIT_SCRIPT& s) {
    s.plan.clear();
    s.step = 0;
    if (s.next >= s.answers.size()) {
        s.plan.push_back({-1});
        return;
    }
    const TEXTEDIT_SCRIPT_ANSWER a = s.answers[s.next++];
    if (a.text != nullptr) {
        const KEYBOARD* k = Keyboard_GetState();
        const int32_t old = k->edit != nullptr ? k->edit->length : 0;
        for (int32_t i = 0; i < old; ++i) s.plan.push_back({KEYBOARD_KEY_DELETE});
        for (const char16_t* c = a.text; *c != 0; ++c) {
            bool shifted = false;
            const int32_t key = TextEditScript_KeyOf(*c, &shifted);
            if (key < 0) continue;
            if (shifted) s.plan.push_back({KEYBOARD_KEY_SHIFT});
            s.plan.push_back({key});
        }
    }
    s.plan.push_back({a.result == TEXTEDIT_CONFIRMED ? KEYBOARD_KEY_ENTER : -1});
}

inline void TextEditScript_Frame() {
    TEXTEDIT_SCRIPT& s = TextEditScript();
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    if (!TextEdit_GetResult()) {
        if (s.wasOpen || s.pressedLast) PopupScript_Hold(0);
        s.wasOpen = s.pressedLast = false;
        return;
    }
    if (main != nullptr && Menu_HasPopup(main)) return;  // a message over the keyboard answers first
    // An edit that has not run a frame yet (its blink and time step still 0) is a new one, even
    // right after another with no engine frame between.
    const KEYBOARD* k = Keyboard_GetState();
    if (!s.wasOpen || (k->blink == 0.0f && k->dt == 0.0f)) {
        s.wasOpen = true;
        s.frames = 0;
        ++s.edits;
        StandIn_Record("TextEditScript_Seen");
        s.proposed.clear();
        for (int32_t i = 0; i < k->suggestionCount; ++i)
            s.proposed.emplace_back(k->suggestions[i]->GetWide(), static_cast<size_t>(k->suggestions[i]->length));
        // The user on the scripted slot is the one who opened it.
        Keyboard_GetState()->controller = POPUP_SCRIPT_SLOT;
        TextEditScript_Plan(s);
        // A press left held from before would be no press at all: the first frame lets go.
        s.pressedLast = true;
    }
    if (++s.frames > s.frameLimit && !s.quitSet) {
        s.quitSet = true;
        Lib_GetBootData()->quitFlag.store(1);
    }
    if (s.pressedLast) {
        s.pressedLast = false;
        PopupScript_Hold(0);
        return;
    }
    if (s.step >= s.plan.size()) return;
    const TEXTEDIT_SCRIPT_STEP step = s.plan[s.step++];
    if (step.key >= 0) Keyboard_GetState()->selected = step.key;
    PopupScript_Hold(step.key >= 0 ? MENU_BUTTON_PRIMARY : MENU_BUTTON_SECONDARY);
    s.pressedLast = true;
}

// Installs the answers (the keyboard's confirm and cancel buttons are the menu's primary and
// back buttons); call after any stand-in reset.
inline void TextEditScript_Start(std::vector<TEXTEDIT_SCRIPT_ANSWER> answers) {
    TEXTEDIT_SCRIPT& s = TextEditScript();
    s = TEXTEDIT_SCRIPT{};
    s.answers = std::move(answers);
    Lib_AddFrameCallback(TextEditScript_Frame, LIB_PLACE_END);
}

inline void TextEditScript_Stop() {
    TEXTEDIT_SCRIPT& s = TextEditScript();
    Lib_RemoveFrameCallback(TextEditScript_Frame);
    if (s.quitSet) Lib_GetBootData()->quitFlag.store(0);
    s = TEXTEDIT_SCRIPT{};
}

// Scripted answers to the real modal popups. A popup's blocking call runs the frame this header
// provides (an input step, the main controller's update and draw); each frame, once the main
// controller's top popup takes answers, the next scripted value is answered with a press of the
// primary button on input slot 13 with the cursor on the option of that value (a value no option
// has: the back button). A script by value answers each popup with the first value left that one
// of its options has, and leaves a popup that offers none unanswered: for runs that may ask a
// question on the way (an injured player's) before the one the test answers. Popups that ask
// nothing of the user end by their own tasks; a frame limit stands for the engine asking to quit,
// so no test can hang in a popup.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"

struct POPUP_SCRIPT {
    std::vector<int32_t> answers;  // those given first, in the order given
    size_t next = 0;               // the answers given
    bool byValue = false;
    int32_t pressedLast = 0;
    int32_t frames = 0;      // of the popup on top
    int32_t frameLimit = 2000;
    int32_t unansweredLimit = 30;  // a popup with options once the script is used up
    float frameTime = 1.0f / 60.0f;
    const POPUP_DIALOG* lastSeen = nullptr;
    std::vector<uint32_t> messages;  // the message text id of every popup seen
};

constexpr int32_t POPUP_SCRIPT_SLOT = 13;

inline POPUP_SCRIPT& PopupScript() {
    static POPUP_SCRIPT script;
    return script;
}

// The text id a message starts with: its static id, or the id at the head of its chain.
inline uint32_t PopupScript_TextId(TEXT_HANDLE h) {
    if (h.word & 1u) return h.word;
    const TEXT_NODE* node = TextHandle_GetNode(&h);
    return node != nullptr && node->kind == TEXT_NODE_ID ? node->payload : 0u;
}

inline bool PopupScript_Offers(const POPUP_DIALOG* p, int32_t value) {
    for (int32_t i = 0; i < p->optionCount; ++i)
        if (p->options[i].value == value) return true;
    return false;
}

// The place in the script's answers of the one the popup gets; answers.size() for none.
inline size_t PopupScript_AnswerFor(const POPUP_SCRIPT& s, const POPUP_DIALOG* p) {
    if (!s.byValue) return s.next;
    size_t j = s.next;
    while (j < s.answers.size() && !PopupScript_Offers(p, s.answers[j])) ++j;
    return j;
}

// Sets the scripted slot's buttons for the next input step (slot 13 is not sampled from a pad).
inline void PopupScript_Hold(uint32_t buttons) {
    INPUT_SLOT& slot = InputSync_Get()->slots[POPUP_SCRIPT_SLOT];
    slot.active = 1;
    slot.sampled.connected = 1;
    slot.sampled.raw = buttons;
}

// Called once a frame before the input step: presses for the next answer when the top popup
// takes one, and notes each new popup's message.
inline void PopupScript_Step() {
    POPUP_SCRIPT& s = PopupScript();
    MENU_CONTROLLER* c = Main_GetMenuSystem();
    POPUP_DIALOG* p = c != nullptr ? c->popup : nullptr;
    if (p == nullptr) s.lastSeen = nullptr;
    if (p != nullptr && p != s.lastSeen) {
        s.lastSeen = p;
        s.frames = 0;
        s.messages.push_back(PopupScript_TextId(p->message));
        // In the call log too, so a test that clears the log counts the popups after it.
        StandIn_Record("PopupScript_Seen", static_cast<intptr_t>(PopupScript_TextId(p->message)));
        // The press that opened the popup lets go, so an answer on the same button is a new press.
        if (s.next < s.answers.size()) PopupScript_Hold(0);
    }
    if (s.pressedLast) {
        s.pressedLast = 0;
        PopupScript_Hold(0);
        return;
    }
    if (p == nullptr || p->state != POPUP_STATE_OPEN || Popup_CountLines(p) == 0) return;
    const size_t answer = PopupScript_AnswerFor(s, p);
    if (answer >= s.answers.size()) return;
    // The answer given moves up behind those given before it.
    std::rotate(s.answers.begin() + static_cast<std::ptrdiff_t>(s.next), s.answers.begin() + static_cast<std::ptrdiff_t>(answer),
                s.answers.begin() + static_cast<std::ptrdiff_t>(answer) + 1);
    const int32_t value = s.answers[s.next++];
    uint32_t buttons = MENU_BUTTON_SECONDARY;
    for (int32_t i = 0; i < p->optionCount; ++i) {
        if (p->options[i].value == value) {
            p->selected = i;
            buttons = MENU_BUTTON_PRIMARY;
            break;
        }
    }
    PopupScript_Hold(buttons);
    s.pressedLast = 1;
    s.frames = 0;  // the time left to the popup counts from its last answer
}

// The popups' frame for tests without the whole main loop: the engine update, the input step,
// the main controller's update and draw.
inline bool PopupScript_Frame(MENU_CONTROLLER* menu) {
    POPUP_SCRIPT& s = PopupScript();
    Lib_Update();  // the engine's update, which hands finished file requests back
    PopupScript_Step();
    InputSync_SamplePads(0);
    InputSync_Update(s.frameTime);
    const int32_t id = Menu_GetControllerId(menu);
    Menu_UpdateController(id, s.frameTime);
    Menu_DrawController(id);
    POPUP_DIALOG* p = menu != nullptr ? menu->popup : nullptr;
    const bool unanswered = p != nullptr && p->optionCount > 0 && PopupScript_AnswerFor(s, p) >= s.answers.size();
    const bool running = ++s.frames < (unanswered ? s.unansweredLimit : s.frameLimit);
    // A popup that ends with this frame is done; the next, even on the same record, is new.
    if (!running || p == nullptr || p->state == POPUP_STATE_CLOSED) s.lastSeen = nullptr;
    return running;
}

// Installs the frame with the answers given (every popup shown notes its message).
inline void PopupScript_Start(std::vector<int32_t> answers) {
    POPUP_SCRIPT& s = PopupScript();
    s = POPUP_SCRIPT{};
    s.answers = std::move(answers);
    // A press the last script left held would make the first answer here no press at all.
    PopupScript_Hold(0);
    MenuPopups_Init();
    Popup_SetFrameFunction(PopupScript_Frame);
}

// As the start above, each popup answered by value.
inline void PopupScript_StartByValue(std::vector<int32_t> answers) {
    PopupScript_Start(std::move(answers));
    PopupScript().byValue = true;
}

inline void PopupScript_Stop() {
    Popup_SetFrameFunction(nullptr);
    PopupScript_Hold(0);
    INPUT_SLOT& slot = InputSync_Get()->slots[POPUP_SCRIPT_SLOT];
    slot = INPUT_SLOT{};
    slot.console = -1;
    slot.pad = -1;
    PopupScript() = POPUP_SCRIPT{};
}

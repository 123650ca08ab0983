/*
 * Turns the buttons, stick directions and pointer of the input slots into numbered menu events,
 * and holds the standard handlers that answer those events for plain, item, list and
 * quick-navigation pages. On the frame event a handler runs the input step, which sends further
 * events through the dispatcher, so a handler can be entered again inside its own frame. An event
 * may move the stack, so the page and the top definition are fetched again at set points and older
 * pointers must not be kept. The button table, repeat timers, sound state and item callback form
 * one block shared by all controllers.
 */
#include "common/code/menus/menuinput.h"

#include <cmath>

#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulegends.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/movieplayers.h"
#include "common/code/online/inputsync.h"
#include "platform/controller.h"

namespace {

constexpr const char16_t* kCueBack = u"Ambient: Menu Back";
constexpr const char16_t* kCueSelect = u"Ambient: Menu Select";
constexpr const char16_t* kCueAppear = u"Ambient: Menu Appear";
constexpr const char16_t* kCueMoveCursor = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kCueIncItem = u"Ambient: Menu Inc Item";
constexpr const char16_t* kCueDecItem = u"Ambient: Menu Dec Item";

// Analogue values of a keyboard-and-mouse slot the pointer is read from.
enum : int32_t {
    POINTER_X_VALUE = 12,
    POINTER_Y_VALUE = 13,
    WHEEL_VALUE = 16,
};

// Auto-repeat of one slot's stick directions. The timer holds the time left to the next repeat,
// and count is how many repeats have fired, up to MENU_REPEAT_STEPS; it shortens the wait as it
// grows.
struct MENU_REPEAT {
    uint32_t active;  // stick-direction bits
    int32_t count;
    float timer;  // seconds
};

struct MENU_INPUT_STATE {
    MENU_BUTTON buttons[MENU_BUTTON_TABLE_SIZE];
    // Kept by slot and not by controller, so a direction held across a change of menu carries on
    // with its repeat.
    MENU_REPEAT repeat[MENU_INPUT_SLOTS];
    int32_t soundsEnabled = 1;
    // The last back or movement event since an activation. It is compared only with event 10, so
    // the other codes serve to replace a back that is no longer the latest input.
    int32_t lastButtonEvent;
    // Set by the first select, confirm or alternate event and cleared by the next activation, so
    // one page gives at most one select cue in between.
    int32_t selectPlayed;
    int32_t valueFreeze;
    // Run by the item handler after up, down and wheel, or null for none.
    MENU_ITEM_CALLBACK itemCallback;
};

MENU_INPUT_STATE g_input;

// The events 1 to 48 of the standard handlers' sound hook, the basic handlers skip 23 to 27 and 36.
bool BasicSoundEvent(int32_t event) { return !((event >= 23 && event <= 27) || event == 36); }

// A missing page counts as silent, so no cue is chosen for a controller without one.
bool Silent(const MENU_PAGE* page) { return page == nullptr || (page->flags & MENU_PAGE_SILENT) != 0; }

typedef uint32_t (*SLOT_READ)(int32_t slot, int32_t layer);

// The common gate of the button readers: without a page, with the page's input locked or with a
// slot the controller does not accept, the result is 0 and the reader is not called.
uint32_t ReadButtons(MENU_CONTROLLER* c, int32_t slot, int32_t layer, SLOT_READ read) {
    if (c == nullptr) return 0;
    MENU_PAGE* page = Menu_GetPage(c, 0);
    if (page == nullptr || (page->flags & MENU_PAGE_INPUT_LOCKED) != 0) return 0;
    if (!Menu_AcceptsSlot(c, slot)) return 0;
    return read(slot, layer);
}

void SendWithPad(MENU_CONTROLLER* c, int32_t slot, int32_t event) {
    // Stored before the send, so whatever answers the event can ask which slot caused it.
    c->pad = slot;
    Menu_SendEvent(c, 0, event);
}

// Events 47 and 48 of every standard handler.
void LockForPopup(MENU_CONTROLLER* c, int32_t event) {
    if (event == MENU_EVENT_POPUP_OPENED) Menu_LockPageInput(c, 1);
    if (event == MENU_EVENT_POPUP_CLOSED) Menu_LockPageInput(c, 0);
}

// Event 31 of the basic handler: the select of a pointer click on the page's highlight element.
void PointerSelect(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || (d->flags & MENU_DEF_SELECT) == 0) return;
    // Goes through the dispatcher, so the definition's own actions for event 11 run as they do for
    // the button.
    if (Page_IsHighlightElement(c, c->hovered.element)) Menu_SendEvent(c, 0, MENU_EVENT_SELECT);
}

// Event 32: the navigation action, or back when there is none or navigation is blocked.
void NavigateOrBack(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr) return;
    if (d->navigation == nullptr || Menu_GetNavigationBlock()) {
        Menu_SendEvent(c, 0, MENU_EVENT_BACK);
        return;
    }
    Page_RunNavigation(c);
}

void CommonSteps(MENU_CONTROLLER* c, int32_t event) {
    switch (event) {
    case MENU_EVENT_NAVIGATE: Page_RunNavigation(c); break;
    case MENU_EVENT_NAVIGATE_OR_BACK: NavigateOrBack(c); break;
    default: LockForPopup(c, event); break;
    }
}

}  // namespace

void Menu_InitInput() {
    // The order matters. Row 0 is the one whose mask the input step replaces, and the rows are
    // tried from the top, so the events of one frame come in this order. Mask 0xF00000 is the
    // union of the four single bits above it: bit 0x100000 sends event 25 and then, if the top
    // definition is still the same, event 27.
    static const MENU_BUTTON kButtons[MENU_BUTTON_TABLE_SIZE] = {
        {MENU_BUTTON_PRIMARY, MENU_EVENT_CONFIRM},  // re-read through Menu_GetPrimaryButtonMask
        {MENU_BUTTON_ALTERNATE, MENU_EVENT_ALTERNATE},
        {0x100000u, MENU_EVENT_BUTTON_25},
        {0x200000u, MENU_EVENT_BUTTON_26},
        {0x400000u, MENU_EVENT_BUTTON_23},
        {0x800000u, MENU_EVENT_BUTTON_24},
        {0xF00000u, MENU_EVENT_NAVIGATE},
        {0x4000u, MENU_EVENT_BUTTON_29},
        {0x8000u, MENU_EVENT_ACTION3},
        {MENU_BUTTON_POINTER_CLICK, MENU_EVENT_POINTER_CLICK},
        {MENU_BUTTON_NAV_OR_BACK, MENU_EVENT_NAVIGATE_OR_BACK},
    };
    // Clears the repeats, the freeze and the item callback and turns the sounds on. It has to come
    // before the copy, which it would otherwise wipe out.
    g_input = MENU_INPUT_STATE{};
    for (int32_t i = 0; i < MENU_BUTTON_TABLE_SIZE; ++i) g_input.buttons[i] = kButtons[i];
    MenuLegends_FillGlyphs();  // the help bar names the buttons of this table
}

const MENU_BUTTON* Menu_GetButtonTable() { return g_input.buttons; }

void Menu_InitSystem() {
    Menu_InitInput();
    Menu_Init();
    FrontendSlots_Reset();
}

void Menu_ShutdownSystem() {
    Menu_Shutdown();
    FrontendSlots_ResetKeepPlayers();
}

int32_t Menu_AcceptsSlot(MENU_CONTROLLER* c, int32_t slot) {
    if (c == nullptr || slot < 0 || slot >= MENU_INPUT_SLOTS) return 0;
    // The range test above keeps the shift valid. Example: a slotMask of 0x5 lets slots 0 and 2
    // through, and the filter is asked only about those.
    if ((static_cast<uint32_t>(c->slotMask) & (1u << slot)) == 0) return 0;
    if (c->inputFilter != nullptr && c->inputFilter(c, 0, slot) == 0) return 0;
    return 1;
}

uint32_t Menu_GetHeldButtons(MENU_CONTROLLER* c, int32_t slot, int32_t layer) {
    return ReadButtons(c, slot, layer, InputSync_GetHeldButtons);
}

uint32_t Menu_GetPadButtons(MENU_CONTROLLER* c, int32_t slot, int32_t layer) {
    return ReadButtons(c, slot, layer, InputSync_GetPressedButtons);
}

uint32_t Menu_GetRepeatButtons(MENU_CONTROLLER* c, int32_t slot, int32_t layer) {
    return ReadButtons(c, slot, layer, InputSync_GetRepeatButtons);
}

uint32_t Menu_GetReleasedButtons(MENU_CONTROLLER* c, int32_t slot, int32_t layer) {
    return ReadButtons(c, slot, layer, InputSync_GetReleasedButtons);
}

uint32_t Menu_GetCameraAngle(MENU_CONTROLLER* c, int32_t slot, int32_t layer) {
    return ReadButtons(c, slot, layer, InputSync_GetCameraAngle);
}

float Menu_GetAnalogButton(MENU_CONTROLLER* c, int32_t slot, int32_t layer, int32_t button) {
    // The reader that returns 1 uses only the gate: a non-zero result means the slot may be read.
    // The value itself is fetched separately because it is a float.
    if (ReadButtons(c, slot, layer, [](int32_t, int32_t) { return 1u; }) == 0) return 0.0f;
    return InputSync_GetAnalogButton(slot, layer, button);
}

uint32_t Menu_GetKeyboardButtonMask(int32_t role) {
    // One row a role, in the order of MENU_KEYBOARD_BUTTON.
    static constexpr uint32_t kMasks[] = {
        MENU_BUTTON_UP,        MENU_BUTTON_DOWN,       MENU_BUTTON_LEFT,         MENU_BUTTON_RIGHT,
        MENU_BUTTON_PRIMARY,   MENU_BUTTON_SECONDARY,  MENU_BUTTON_HELP,         MENU_BUTTON_ALTERNATE,
        MENU_BUTTON_SELECT,    MENU_BUTTON_PAIR2_DECREASE, MENU_BUTTON_PAIR2_INCREASE, 0x4000u,
        MENU_BUTTON_8000,      MENU_BUTTON_ALT_DECREASE, MENU_BUTTON_ALT_INCREASE,
    };
    static_assert(sizeof(kMasks) / sizeof(kMasks[0]) == MENU_KEYBOARD_ROLES);
    // An unknown role gives an empty mask, which matches no button.
    return role >= 0 && role < MENU_KEYBOARD_ROLES ? kMasks[role] : 0u;
}
uint32_t Menu_GetPrimaryButtonMask() { return MENU_BUTTON_PRIMARY; }

// A popup answers its own buttons, and a locked page takes none: screens that read the pads
// themselves leave those out.
uint32_t Menu_GetExcludedButtonsA(MENU_CONTROLLER* c) { return Menu_HasPopup(c) ? 0xFFFFFFFFu : 0u; }
// All bits set excludes every button at once.
uint32_t Menu_GetExcludedButtonsB(MENU_CONTROLLER* c) { return c != nullptr && Menu_IsInputLocked(c) ? 0xFFFFFFFFu : 0u; }
uint32_t Menu_GetSecondaryButtonMask() { return MENU_BUTTON_SECONDARY; }

void Menu_MarkBackHandled(MENU_CONTROLLER* c) {
    // Called while event 10 is being answered: the input step clears the flag before it sends the
    // event and pops the level if the flag is still clear afterwards.
    if (c != nullptr) c->backHandled = 1;
}

void Menu_PlaySound(const char16_t* cue) {
    if (g_input.soundsEnabled && cue != nullptr) Cue_PlayByName(cue);
}

void Menu_SetSoundsEnabled(int32_t enabled) { g_input.soundsEnabled = enabled != 0 ? 1 : 0; }
int32_t Menu_GetSoundsEnabled() { return g_input.soundsEnabled; }

// Picks the cue by the main menu system's page and top definition, whichever controller the event
// belongs to. Back makes no sound when pressed; it is remembered here, and the cue comes when the
// next page is activated.
void Menu_PlayEventSound(int32_t code) {
    if (!g_input.soundsEnabled) return;
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    if (main == nullptr) return;
    MENU_PAGE* page = Menu_GetPage(main, 0);
    const MENU_DEFINITION* d = Menu_GetTop(main);
    const char16_t* cue = nullptr;
    if (code == MENU_EVENT_ACTIVATE) {
        // Only a back that was the last recorded input gives the back cue. If a down event follows
        // it before the activation, the cue is dropped.
        if (page != nullptr && !Silent(page) && g_input.lastButtonEvent == MENU_EVENT_BACK) cue = kCueBack;
        g_input.lastButtonEvent = 0;
        g_input.selectPlayed = 0;
    } else if (code == MENU_EVENT_SELECT || code == MENU_EVENT_CONFIRM || code == MENU_EVENT_ALTERNATE) {
        // Event 11 depends on the flag that makes the select button live, events 12 and 13 on the
        // separate sound flag.
        const uint32_t flag = code == MENU_EVENT_SELECT ? MENU_DEF_SELECT : MENU_DEF_SELECT_SOUND;
        if (!g_input.selectPlayed) {
            if (d != nullptr && (d->flags & flag) != 0 && Menu_DefinitionHasActions(d, code)) cue = kCueSelect;
            // Set even when no cue was chosen, so the first of these events after an activation
            // decides for the rest.
            g_input.selectPlayed = 1;
        }
    } else if (code == MENU_EVENT_BACK || (code >= MENU_EVENT_PREVIOUS && code <= MENU_EVENT_BUTTON_29) ||
               code == MENU_EVENT_QUICKNAV_CLOSED) {
        g_input.lastButtonEvent = code;
    } else if (code == MENU_EVENT_NAVIGATION_OPENING) {
        cue = kCueAppear;
    }
    // Tested once more for all cues, since the select and appear branches do not look at the page.
    if (cue != nullptr && !Silent(page)) Menu_PlaySound(cue);
}

void Menu_SetValueFreeze(int32_t freeze) { g_input.valueFreeze = freeze; }
int32_t Menu_GetValueFreeze() { return g_input.valueFreeze; }
void Menu_SetItemCallback(MENU_ITEM_CALLBACK callback) { g_input.itemCallback = callback; }
MENU_ITEM_CALLBACK Menu_GetItemCallback() { return g_input.itemCallback; }

// Returns 0 when a tab was turned. Without tabs it sends event 16 and returns the dispatcher's
// result, so 0 then means that the stack moved or has no top.
int32_t Page_NextTab(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Menu_GetPage(c, 0);
    if (page == nullptr || page->tabs == nullptr || page->tabs->count <= 0) {
        return Menu_SendEvent(c, 0, MENU_EVENT_INCREASE);
    }
    MENU_TAB_RECORD* tabs = page->tabs;
    // Wraps round: with 3 tabs, 2 goes to 0. The record is moved before the replace, so the input
    // step, which makes the stack follow the record, finds the two in agreement.
    tabs->current = tabs->current + 1 >= tabs->count ? 0 : tabs->current + 1;
    Menu_PlaySound(kCueIncItem);
    Menu_Replace(c, tabs->entries[tabs->current].definition);
    return 0;
}

int32_t Page_PrevTab(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Menu_GetPage(c, 0);
    if (page == nullptr || page->tabs == nullptr || page->tabs->count <= 0) {
        return Menu_SendEvent(c, 0, MENU_EVENT_DECREASE);
    }
    MENU_TAB_RECORD* tabs = page->tabs;
    // The mirror of Page_NextTab: with 3 tabs, 0 goes to 2. A negative current also lands on the
    // last tab.
    tabs->current = tabs->current <= 0 ? tabs->count - 1 : tabs->current - 1;
    Menu_PlaySound(kCueDecItem);
    Menu_Replace(c, tabs->entries[tabs->current].definition);
    return 0;
}

void Page_RunNavigation(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->navigation == nullptr || Menu_GetNavigationBlock()) return;
    const MENU_NAVIGATION* nav = d->navigation;
    const int32_t sounds = Menu_GetSoundsEnabled();
    // With nothing to open, the event is still sent but without the appear cue. The setting saved
    // above is restored right after the send.
    if (nav->callback == nullptr && nav->definition == nullptr) Menu_SetSoundsEnabled(0);
    MENU_PAGE* page = Menu_GetPage(c, 0);
    // The silent flag doubles as a veto: it is cleared here, and if it is set again once event 36
    // has been answered, the navigation is not opened.
    if (page != nullptr) page->flags &= ~MENU_PAGE_SILENT;
    Menu_SendEvent(c, 0, MENU_EVENT_NAVIGATION_OPENING);
    Menu_SetSoundsEnabled(sounds);
    page = Menu_GetPage(c, 0);
    if (page != nullptr && (page->flags & MENU_PAGE_SILENT) != 0) return;
    if (QuickNav_IsOpen(c)) QuickNav_CheckChoice(c);
    // The callback takes precedence; a definition given beside it is not opened.
    if (nav->callback != nullptr) {
        nav->callback(c);
    } else if (nav->definition != nullptr) {
        QuickNav_Open(c, nav->definition);
    }
}

// One frame of a page. Inside the slot loop a break leaves the remaining slots but still runs the
// end step, while a return skips both. Each slot may move the stack, so later code must not rely
// on a page or definition fetched before an event.
void Menu_StandardInputStep(MENU_CONTROLLER* c) {
    if (c == nullptr) return;
    const MENU_DEFINITION* d = Menu_GetTop(c);
    MENU_PAGE* page = Menu_GetPage(c, 0);
    if (d == nullptr) return;
    // 1. Movies, the front-end tick, the layout.
    MoviePlayers_Start(c);
    Frontend_Tick(c);
    Page_ReloadLayout(c);
    // Fetched again after the reload, before its layout is used.
    page = Menu_GetPage(c, 0);
    if (page != nullptr && page->layout != nullptr) {
        Layout_Update(page->layout, c);
    }
    // 2. The in-game menu camera behind a paused game.
    if (page != nullptr && GameQuery_IsPaused() && (page->flags & MENU_PAGE_GAME_SCENE) != 0) GameQuery_UpdateMenuCamera(c);
    // 3. The stack follows the tab record.
    if (page != nullptr && page->tabs != nullptr && page->tabs->current >= 0 && page->tabs->current < page->tabs->count) {
        const MENU_DEFINITION* tab = page->tabs->entries[page->tabs->current].definition;
        // A tab without a definition leaves the stack alone. After a replace, d has to name the
        // new top, though the loop below also fetches it for each slot.
        if (tab != nullptr && tab != d) {
            Menu_Replace(c, tab);
            d = Menu_GetTop(c);
        }
    }
    // 4. The on-screen keyboard has the input.
    if (TextEdit_GetResult()) return;
    // 5. The slots.
    page = Menu_GetPage(c, 0);
    // A locked page reads no slots but still gets the end step.
    if (page != nullptr && (page->flags & MENU_PAGE_INPUT_LOCKED) == 0) {
        for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
            if (!Menu_AcceptsSlot(c, slot)) continue;
            // An earlier slot may have moved the stack, so both are fetched for each slot.
            page = Menu_GetPage(c, 0);
            d = Menu_GetTop(c);
            if (page == nullptr || d == nullptr) break;
            // These three are copies. Consuming a button further down does not clear its bit here,
            // so a later test of the same bit in this pass would still see it.
            uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
            uint32_t held = InputSync_GetHeldButtons(slot, 0);
            uint32_t repeated = InputSync_GetRepeatButtons(slot, 0);
            // A keyboard's Return is its select button; where the page takes no select (list and
            // option pages) a person still expects Return to confirm, as Space does.
            if ((d->flags & MENU_DEF_SELECT) == 0 && InputSync_IsSlotActive(slot) &&
                Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(slot))) {
                // The pages that reach this have no live select button, so the added bit cannot
                // also trigger the select step below.
                const uint32_t primary = Menu_GetPrimaryButtonMask();
                if (pressed & MENU_BUTTON_SELECT) pressed |= primary;
                if (held & MENU_BUTTON_SELECT) held |= primary;
                if (repeated & MENU_BUTTON_SELECT) repeated |= primary;
            }

            // b. Stick directions with auto-repeat: up wins over down, right over left.
            uint32_t dirs = held & MENU_BUTTON_DIRECTIONS;
            if ((dirs & MENU_BUTTON_UP) && (dirs & MENU_BUTTON_DOWN)) dirs &= ~MENU_BUTTON_DOWN;
            if ((dirs & MENU_BUTTON_LEFT) && (dirs & MENU_BUTTON_RIGHT)) dirs &= ~MENU_BUTTON_LEFT;
            MENU_REPEAT& r = g_input.repeat[slot];
            // A direction counts only if it was pressed this frame or is already repeating. One
            // that is found held without a press, such as a stick pushed before its slot was read,
            // does nothing until it is pressed again.
            const uint32_t active = dirs & (pressed | r.active);
            uint32_t fired = 0;
            // The first press fires at once and then waits the longer start delay. A second
            // direction that joins while one is active takes the other branch: with up held, a
            // newly pressed right fires together with the next repeat of up.
            if (active != 0 && r.active == 0) {
                fired = active;
                r.timer = MENU_REPEAT_DELAY;
                r.count = 0;
            } else if (active != 0) {
                r.timer -= c->frameTime;
                if (r.timer <= MENU_REPEAT_EPSILON) {
                    fired = active;
                    // Adding to the timer, rather than setting it, carries over the time by which
                    // the frame overshot. The wait shrinks evenly: count 0 gives the full
                    // MENU_REPEAT_INTERVAL, and from MENU_REPEAT_STEPS on it is
                    // MENU_REPEAT_INTERVAL less MENU_REPEAT_SHRINK.
                    r.timer += MENU_REPEAT_INTERVAL -
                               MENU_REPEAT_SHRINK * (static_cast<float>(r.count) / static_cast<float>(MENU_REPEAT_STEPS));
                    if (r.count < MENU_REPEAT_STEPS) ++r.count;
                }
            }
            // Letting go stores 0, so the next press fires at once again.
            r.active = active;

            // c. The button table.
            for (int32_t i = 0; i < MENU_BUTTON_TABLE_SIZE; ++i) {
                // Row 0 asks for its mask each time in place of the stored one.
                const uint32_t mask = i == 0 ? Menu_GetPrimaryButtonMask() : g_input.buttons[i].mask;
                if ((mask & repeated) == 0) continue;
                SendWithPad(c, slot, g_input.buttons[i].event);
                // A definition's address is its identity, so this notices any change of the top.
                // The rest of the frame is dropped, so the buttons already read do not act on the
                // new menu.
                if (Menu_GetTop(c) != d) return;
            }
            // d. Fired directions.
            if (fired & MENU_BUTTON_LEFT) SendWithPad(c, slot, MENU_EVENT_LEFT);
            if (fired & MENU_BUTTON_RIGHT) SendWithPad(c, slot, MENU_EVENT_RIGHT);
            if (fired & MENU_BUTTON_UP) SendWithPad(c, slot, MENU_EVENT_UP);
            if (fired & MENU_BUTTON_DOWN) SendWithPad(c, slot, MENU_EVENT_DOWN);
            // e. The pointer and wheel of a keyboard-and-mouse slot.
            if (InputSync_IsSlotActive(slot) && Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(slot))) {
                // Sent each frame while an element lies under the pointer, also when the pointer
                // rests.
                if (c->hovered.element != nullptr) Menu_SendEvent(c, 0, MENU_EVENT_POINTER_OVER);
                const float x = InputSync_GetAnalogButton(slot, 0, POINTER_X_VALUE);
                const float y = InputSync_GetAnalogButton(slot, 0, POINTER_Y_VALUE);
                // Compared with the last position that was accepted, not with last frame's, so a
                // slow drift adds up until it passes the threshold while a tiny jitter is ignored.
                if (std::fabs(x - c->pointerX) > MENU_POINTER_EPSILON || std::fabs(y - c->pointerY) > MENU_POINTER_EPSILON) {
                    c->pointerX = x;
                    c->pointerY = y;
                    c->pointerMoved = 1;
                }
                // Stored before the event, so the handler can read the amount from the controller.
                c->wheel = InputSync_GetAnalogButton(slot, 0, WHEEL_VALUE);
                if (c->wheel != 0.0f) Menu_SendEvent(c, 0, MENU_EVENT_WHEEL);
            }
            // The sends above may have moved the stack; the steps from here on act on the current
            // top.
            page = Menu_GetPage(c, 0);
            d = Menu_GetTop(c);
            if (page == nullptr || d == nullptr) break;
            // f. Back.
            if ((d->flags & MENU_DEF_BACK) != 0 && (pressed & MENU_BUTTON_SECONDARY) != 0) {
                // Consumed first, so that the same press is not read as back again by a menu that
                // appears during this step.
                InputSync_ConsumeButtons(slot, 0, pressed & MENU_BUTTON_SECONDARY);
                // A base menu with navigation and no back actions of its own is not popped. Back
                // leads to its navigation; a non-zero result ends the frame, and on 0 the slot
                // goes on with its other buttons.
                if ((d->flags & MENU_DEF_BASE) != 0 && d->navigation != nullptr &&
                    !Menu_DefinitionHasActions(d, MENU_EVENT_BACK)) {
                    QuickNav_SetTakesInput(c, 1);
                    if (QuickNav_BackToNavigation(c, d, slot)) return;
                } else {
                    c->pad = slot;
                    // Has to be cleared for each press: a mark left over from an earlier one would
                    // suppress the pop below.
                    c->backHandled = 0;
                    Menu_SendEvent(c, 0, MENU_EVENT_BACK);
                    if (!c->backHandled) {
                        Menu_Pop(c);
                        // The level has gone, so the other slots wait for the next frame.
                        break;
                    }
                }
                // A handled back may still have moved the stack.
                page = Menu_GetPage(c, 0);
                d = Menu_GetTop(c);
                if (page == nullptr || d == nullptr) break;
            }
            // g. Select.
            if ((d->flags & MENU_DEF_SELECT) != 0 && (pressed & MENU_BUTTON_SELECT) != 0) {
                InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_SELECT);
                c->pad = slot;
                // Played before the event, while the definition whose flags decide the cue is
                // still on top. The standard handlers ask for the same sound when the event
                // reaches them, and selectPlayed keeps that to a single cue.
                Menu_PlayEventSound(MENU_EVENT_SELECT);
                Menu_SendEvent(c, 0, MENU_EVENT_SELECT);
                // Select ends the frame for all slots, whether or not the stack moved.
                return;
            }
            // h. The cursor pairs: the first held one acts on its repeats.
            const bool swapped = (page->flags & MENU_PAGE_SWAPPED) != 0;
            const bool altTabs = (page->flags & MENU_PAGE_ALT_TAB_BUTTONS) != 0;
            // A page can move the second pair to other buttons; the chain below works the same
            // with either choice.
            const uint32_t pair2Increase = altTabs ? MENU_BUTTON_ALT_INCREASE : MENU_BUTTON_PAIR2_INCREASE;
            const uint32_t pair2Decrease = altTabs ? MENU_BUTTON_ALT_DECREASE : MENU_BUTTON_PAIR2_DECREASE;
            // The chain tests what is held, so while pair 1 is down the second pair is ignored
            // even in frames without a repeat.
            if (held & MENU_BUTTON_PAIR1_INCREASE) {
                if (repeated & MENU_BUTTON_PAIR1_INCREASE) {
                    if (!swapped) {
                        SendWithPad(c, slot, MENU_EVENT_PREVIOUS);
                    } else if (Page_NextTab(c) == 0) {
                        Menu_PlaySound(kCueMoveCursor);
                    }
                }
            } else if (held & MENU_BUTTON_PAIR1_DECREASE) {
                if (repeated & MENU_BUTTON_PAIR1_DECREASE) {
                    if (!swapped) {
                        SendWithPad(c, slot, MENU_EVENT_NEXT);
                    } else if (Page_PrevTab(c) == 0) {
                        Menu_PlaySound(kCueMoveCursor);
                    }
                }
            } else if (held & pair2Increase) {
                if (repeated & pair2Increase) {
                    if (swapped) {
                        SendWithPad(c, slot, MENU_EVENT_PREVIOUS);
                    } else {
                        Page_NextTab(c);
                    }
                }
            } else if (held & pair2Decrease) {
                if (repeated & pair2Decrease) {
                    if (swapped) {
                        SendWithPad(c, slot, MENU_EVENT_NEXT);
                    } else {
                        Page_PrevTab(c);
                    }
                }
            }
            page = Menu_GetPage(c, 0);
            if (page == nullptr) break;
            // i. Button 0x8000.
            if (pressed & MENU_BUTTON_8000) {
                // Consumed before the send for the same reason as back: the event may bring up
                // another menu.
                InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_8000);
                SendWithPad(c, slot, MENU_EVENT_BUTTON_8000);
                page = Menu_GetPage(c, 0);
                if (page == nullptr) break;
            }
            // j. The help-bar button takes the rest of the frame's slots.
            if ((pressed & MENU_BUTTON_HELP) != 0 && (page->flags & MENU_PAGE_HELP_BUTTON_OFF) == 0) {
                InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_HELP);
                // The slot is left in pad so that code running after the loop can tell whose
                // button it was.
                c->pad = slot;
                break;
            }
        }
    }
    // 6. The end step.
    Page_ShowSelectPrompt(c);
}

namespace {

// The page steps shared by the plain handler and by the alternate item handler. Events without a
// case of their own fall through to navigation and the popup lock.
void StandardSteps(MENU_CONTROLLER* c, int32_t event) {
    switch (event) {
    case MENU_EVENT_ENTER: Page_Enter(c, 1); break;
    case MENU_EVENT_ACTIVATE:
        Page_Prepare(c);
        Page_BindFrontend(c);
        Page_Activate(c);
        break;
    case MENU_EVENT_READY:
    case MENU_EVENT_UNCOVERED: Page_ShowSelectPrompt(c); break;
    case MENU_EVENT_LEAVE: Page_Leave(c); break;
    case MENU_EVENT_FRAME: Menu_StandardInputStep(c); break;
    case MENU_EVENT_DRAW: Page_Draw(c); break;
    case MENU_EVENT_POINTER_CLICK: PointerSelect(c); break;
    default: CommonSteps(c, event); break;
    }
}

}  // namespace

void Menu_StandardHandler(MENU_CONTROLLER* c, int32_t event) {
    // The sound comes before the step, because the step may move the stack and the cue is chosen
    // from the top definition.
    if (BasicSoundEvent(event)) Menu_PlayEventSound(event);
    StandardSteps(c, event);
}

void Menu_ItemMenuHandler(MENU_CONTROLLER* c, int32_t event) {
    if (BasicSoundEvent(event)) Menu_PlayEventSound(event);
    switch (event) {
    case MENU_EVENT_ENTER:
        Page_Enter(c, 1);
        // Both settings are shared by all item menus, so they are reset before a new menu starts.
        // A definition's event table runs before its handler, so values set from the table's enter
        // actions are lost here; set them at activation or later.
        Menu_SetValueFreeze(0);
        Menu_SetItemCallback(nullptr);
        break;
    case MENU_EVENT_ACTIVATE:
        Page_Prepare(c);
        Page_BindFrontend(c);
        // The entry states are reset first, because the options rows are built from the entries;
        // the page is activated last, with its rows in place.
        Menu_ResetEntryStates(c);
        OptionsMenu_Setup(c);
        Page_Activate(c);
        break;
    case MENU_EVENT_READY:
    case MENU_EVENT_UNCOVERED: Page_ShowSelectPrompt(c); break;
    case MENU_EVENT_LEAVE:
        // Taken down in the reverse order of the set-up: the rows before the page that shows them.
        OptionsMenu_Drop(c);
        Page_Leave(c);
        break;
    case MENU_EVENT_FRAME: Menu_StandardInputStep(c); break;
    case MENU_EVENT_DRAW:
        Page_Draw(c);
        // Drawn after the page, so the rows lie on top of it.
        OptionsMenu_Draw(c);
        break;
    case MENU_EVENT_CONFIRM: OptionsMenu_Increase(c, 1); break;
    case MENU_EVENT_ALTERNATE: OptionsMenu_Decrease(c, 1); break;
    // The value freeze keeps left, right and clicks from the options.
    case MENU_EVENT_RIGHT:
        if (!Menu_GetValueFreeze()) OptionsMenu_IncreaseWithSound(c);
        break;
    case MENU_EVENT_LEFT:
        if (!Menu_GetValueFreeze()) OptionsMenu_DecreaseWithSound(c);
        break;
    case MENU_EVENT_UP:
    case MENU_EVENT_DOWN:
        // The callback below runs after the cursor has moved, so it sees the new position.
        if (event == MENU_EVENT_UP) OptionsMenu_CursorUp(c);
        else OptionsMenu_CursorDown(c);
        if (g_input.itemCallback != nullptr) g_input.itemCallback(c);
        break;
    case MENU_EVENT_POINTER_CLICK:
        if (!Menu_GetValueFreeze()) OptionsMenu_PointerClick(c);
        // Not covered by the freeze: a click on the highlight element still selects.
        PointerSelect(c);
        break;
    case MENU_EVENT_WHEEL:
        OptionsMenu_Wheel(c);
        if (g_input.itemCallback != nullptr) g_input.itemCallback(c);
        break;
    default:
        // Events 41 to 44 all rebuild the rows in the same way; the code itself is not passed on.
        if (event >= MENU_EVENT_REFRESH_FIRST && event <= MENU_EVENT_REFRESH_LAST) {
            Menu_RefreshItems(c, 1);
        } else {
            CommonSteps(c, event);
        }
        break;
    }
}

void Menu_ListMenuHandler(MENU_CONTROLLER* c, int32_t event) {
    if (BasicSoundEvent(event)) Menu_PlayEventSound(event);
    switch (event) {
    case MENU_EVENT_ENTER:
        Page_Enter(c, 1);
        // The list is set up in two steps: this one on entering, and ListPage_Init at activation,
        // after the front end is bound and before the page is activated.
        ListPage_Enter(c);
        break;
    case MENU_EVENT_ACTIVATE:
        Page_Prepare(c);
        Page_BindFrontend(c);
        ListPage_Init(c);
        Page_Activate(c);
        break;
    case MENU_EVENT_READY:
    case MENU_EVENT_UNCOVERED: Page_ShowSelectPrompt(c); break;
    case MENU_EVENT_LEAVE:
        // The list is cleared while its page still exists.
        ListPage_Clear(c);
        Page_Leave(c);
        break;
    case MENU_EVENT_FRAME:
        // Runs before the input step, so the cursor and page events of this frame act on an
        // updated list.
        ListPage_Update(c);
        Menu_StandardInputStep(c);
        break;
    case MENU_EVENT_DRAW:
        Page_Draw(c);
        ListPage_Draw(c);
        break;
    case MENU_EVENT_CONFIRM: ListPage_Action1(c); break;
    case MENU_EVENT_ALTERNATE: ListPage_Action2(c); break;
    case MENU_EVENT_ACTION3: ListPage_Action3(c); break;
    case MENU_EVENT_PREVIOUS: ListPage_PrevColumnSet(c); break;
    case MENU_EVENT_NEXT: ListPage_NextColumnSet(c); break;
    // Events 16 and 17 arrive from Page_NextTab and Page_PrevTab when the page has no tabs, so on
    // such a page the tab buttons leaf through the list.
    case MENU_EVENT_INCREASE: ListPage_NextPage(c); break;
    case MENU_EVENT_DECREASE: ListPage_PrevPage(c); break;
    case MENU_EVENT_UP: ListPage_CursorUp(c); break;
    case MENU_EVENT_DOWN: ListPage_CursorDown(c); break;
    case MENU_EVENT_LEFT: ListPage_Left(c); break;
    case MENU_EVENT_RIGHT: ListPage_Right(c); break;
    case MENU_EVENT_POINTER_CLICK:
        ListPage_Pointer(c);
        PointerSelect(c);
        break;
    case MENU_EVENT_WHEEL: ListPage_Wheel(c); break;
    default: CommonSteps(c, event); break;
    }
}

void Menu_QuickNavHandler(MENU_CONTROLLER* c, int32_t event) {
    // Called without the filter of the other handlers, so events 23 to 27 are recorded as the last
    // input here, and event 36 can play the appear cue.
    Menu_PlayEventSound(event);
    switch (event) {
    case MENU_EVENT_ENTER:
        Page_Enter(c, 0);
        QuickNav_SetState(c, 1);
        QuickNav_RestoreCursor(c);
        break;
    case MENU_EVENT_ACTIVATE: {
        const MENU_DEFINITION* d = Menu_GetTop(c);
        Page_Prepare(c);
        Page_BindFrontend(c);
        Page_Activate(c);
        // The activation may have moved the stack. The calls below work on whatever is on top, so
        // without this test they would reset the entry states of a different menu.
        if (Menu_GetTop(c) == d) {
            Menu_ResetEntryStates(c);
            QuickNav_RefreshColumns(c);
            Menu_HideGameScene(c);
        }
        break;
    }
    case MENU_EVENT_READY:
    case MENU_EVENT_UNCOVERED:
        Page_ShowSelectPrompt(c);
        QuickNav_SetState(c, 1);
        break;
    case MENU_EVENT_LEAVE: Page_Leave(c); break;
    case MENU_EVENT_FRAME:
        QuickNav_FrameStep(c);
        Menu_StandardInputStep(c);
        break;
    case MENU_EVENT_DRAW:
        Page_Draw(c);
        QuickNav_DrawKeys(c);
        break;
    case MENU_EVENT_BACK:
    case MENU_EVENT_NAVIGATE_OR_BACK:
        QuickNav_Back(c);
        // Without the mark the input step would pop a level on top of what QuickNav_Back has
        // already done.
        Menu_MarkBackHandled(c);
        break;
    case MENU_EVENT_SELECT:
    case MENU_EVENT_CONFIRM: QuickNav_Choose(c); break;
    case MENU_EVENT_UP: QuickNav_CursorUp(c); break;
    case MENU_EVENT_DOWN: QuickNav_CursorDown(c); break;
    case MENU_EVENT_NAVIGATE:
        // The navigation button closes the menu only while quick navigation takes the input;
        // otherwise it does nothing here.
        if (QuickNav_TakesInput(c)) QuickNav_CloseWithBack(c);
        break;
    case MENU_EVENT_POINTER_OVER: QuickNav_PointerSelect(c); break;
    // Sent as event 12 instead of calling QuickNav_Choose directly, so the definition's confirm
    // actions run for a click as well.
    case MENU_EVENT_POINTER_CLICK: Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM); break;
    case MENU_EVENT_REFRESH_FIRST:
    // Events 41 and 42 refresh column 0; 43 and 44 reach the default case, which ignores them.
    case MENU_EVENT_REFRESH_FIRST + 1: Menu_RefreshEntryStates(c, 0); break;
    default: LockForPopup(c, event); break;
    }
}

void Menu_ItemMenuHandlerAlt(MENU_CONTROLLER* c, int32_t event) {
    if (BasicSoundEvent(event)) Menu_PlayEventSound(event);
    // Only select and confirm are special; all other events take the plain steps, with the
    // templates run ahead of the frame's input step.
    if (event != MENU_EVENT_SELECT && event != MENU_EVENT_CONFIRM) {
        if (event == MENU_EVENT_FRAME) QuickNav_RunTemplates(c);
        StandardSteps(c, event);
        return;
    }
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->entries == nullptr) return;
    const int32_t cursor = QuickNav_GetCursor(c, 0);
    // The cursor is kept by quick navigation and not by the definition, so it is checked against
    // this entry list before use.
    if (cursor < 0 || cursor >= d->entryCount) return;
    MENU_ENTRY* entry = &d->entries[cursor];
    switch (entry->kind) {
    // Kinds 0, 1 and 2 open the target as a push, an overlay or a replacement, followed by the
    // select cue. An action entry plays no cue here and its result is ignored; other kinds do
    // nothing.
    case 0: Menu_Push(c, entry->target); Menu_PlaySound(kCueSelect); break;
    case 1: Menu_PushOverlay(c, entry->target); Menu_PlaySound(kCueSelect); break;
    case 2: Menu_Replace(c, entry->target); Menu_PlaySound(kCueSelect); break;
    case MENU_ENTRY_ACTION:
        if (entry->action != nullptr) entry->action(c, &entry->state);
        break;
    default: break;
    }
}

// Finds the event of the arrow under the pointer by the name of its scene object. The result is 0,
// which is no event code, while a popup is open, when nothing is hovered, or when the name is
// empty or not in the table.
int32_t Menu_GetClickedArrowEvent(const MENU_CONTROLLER* c) {
    if (c == nullptr || Menu_HasPopup(c) || c->hovered.object == nullptr) return 0;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    if (name == nullptr || name[0] == 0) return 0;
    // Names are compared by hash only, so the table must hold the value that Hash_Wide gives for
    // each arrow's name.
    const NAME_HASH action = Hash_Wide(name);
    const struct {
        NAME_HASH action;
        int32_t event;
    } kArrows[] = {{0x1121EB19u, MENU_EVENT_NEXT}, {0x6626DB8Fu, MENU_EVENT_INCREASE}, {0x8F457EBAu, MENU_EVENT_PREVIOUS},
                   {0xFF2F8A35u, MENU_EVENT_DECREASE}};
    for (const auto& a : kArrows)
        if (a.action == action) return a.event;
    return 0;
}

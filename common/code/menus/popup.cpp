/*
 * Runs popups from opening to answer. Popup_RunModal opens a record, links it to a menu controller
 * and turns frames until its state is closed, then returns the chosen option's value or -1.
 * Popup_FrameStep advances the controller's top popup through tasks, input and painter, and
 * Popup_Draw draws it. Popup_StartClosing begins the end, the painter finishes it, and Popup_Close
 * runs the last callbacks, releases the texts and unlinks. The simpler calls share the records in
 * g_popups, which MenuPopups_Init fills. The notice stands apart: it has no controller and is
 * opened, drawn and closed by its own functions.
 */
#include "common/code/menus/popup.h"

#include "common/code/menus/gui.h"
#include "common/code/menus/helpbar.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/painter.h"
#include "common/code/menus/textbox.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "common/code/menus/movieplayers.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/view.h"
#include "platform/controller.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kOkText = 0xA9320107u;
constexpr uint32_t kNoText = 0xFB2C0645u;
constexpr uint32_t kYesText = 0xA7249B30u;
constexpr uint32_t kTwoFirstText = 0x5A4FAB40u;
constexpr uint32_t kWaitLoadsTitle = 0xF4330D39u;
constexpr uint32_t kWaitFrames[6] = {0x90536D74u, 0x3BF35441u, 0xC6C7B55Fu, 0xC58BA55Au, 0xA54B4237u, 0x4B7640C6u};
constexpr float kWaitFrameSeconds = 0.1f;
// Centred on (320, 224): 145 + 350 / 2 and 206 + 36 / 2.
constexpr POPUP_RECT kWaitRect = {145.0f, 206.0f, 350.0f, 36.0f};
// Where a notice opened without a place of its own stands: the wait popup's band.
constexpr POPUP_RECT kNoticeRect = kWaitRect;
// Indices of the analog inputs that carry the pointer's position, read per slot.
constexpr int32_t kPointerX = 12;
constexpr int32_t kPointerY = 13;

// What WaitFrame needs between frames. There is one for the whole program, filled by
// Popup_WaitUntil before its popup opens; the argument is a borrowed pointer.
struct WAIT_STATE {
    int32_t frame = 0;
    float timer = 0.0f;
    TEXT_HANDLE title;
    const char16_t* argument = nullptr;
    POPUP_CONDITION condition = nullptr;
};

// The records and option lists behind the simple popup calls. Each option array is one longer than
// its options, because the empty last entry is what ends the list in Popup_CountOptions.
struct POPUP_SYSTEM {
    POPUP_DIALOG message = {};
    POPUP_DIALOG wait = {};
    POPUP_DIALOG notice = {};  // the non-modal notice window: no owner, drawn by the frame
    uint32_t lastNoticeText = 0;
    WAIT_STATE waitState;
    POPUP_OPTION messageOptions[2] = {};
    POPUP_OPTION yesNoOptions[3] = {};
    POPUP_OPTION twoOptions[3] = {};
    MENU_ITEM frameItem = {};
    TEXT_HANDLE sharedText;
    int32_t ready = 0;
};

// Runs one frame of the program and returns false when it should stop. Until it is set, no modal
// popup can open.
POPUP_FRAME_FUNCTION g_frameFunction = nullptr;

POPUP_SYSTEM g_popups;

TEXT_HANDLE Static(uint32_t id) {
    TEXT_HANDLE h;
    TextHandle_SetStaticId(&h, id);
    return h;
}

// Reads 0 without a device. The number then never differs from openFrame, so RunModal leaves the
// popup's shown flag at 0.
uint32_t EngineFrame() {
    GFX_DEVICE* d = Gfx_GetDevice();
    return d != nullptr ? static_cast<uint32_t>(d->frameNumber) : 0u;
}

// A modal popup holds up its caller, which could not end a rumble it had started until the popup
// closed.
void StopVibration() {
    for (int32_t s = 0; s < Controller_GetSocketCount(); ++s) Controller_SetRumble(s, 0, 0);
}

// The widest option or shown item label, as the painters size their rows by it.
void Measure(POPUP_DIALOG* p) {
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, p->font);
    float widest = 0.0f;
    for (int32_t i = 0; i < p->optionCount; ++i) {
        // A text 82 units wide needs (82 + 18) * 1.2 = 120.
        const float w = (static_cast<float>(TextBox_MeasureHandle(&box, p->options[i].text)) + 18.0f) * 1.2f;
        if (w > widest) widest = w;
    }
    // Item rows are sized with the suffix added to the label, so it is measured once for all of
    // them.
    const float suffix = static_cast<float>(TextBox_MeasureHandle(&box, Static(POPUP_ITEM_SUFFIX_TEXT)));
    for (int32_t i = 0; i < p->itemCount; ++i) {
        // Hidden items draw no line and must not widen the box.
        if (p->items[i].hidden) continue;
        const float w =
            (static_cast<float>(TextBox_MeasureHandle(&box, p->items[i].label)) + suffix + 18.0f) * 1.2f;
        if (w > widest) widest = w;
    }
    p->widestOption = widest;
}

// Takes the popup out of its controller's chain, wherever it stands in it. A popup without an
// owner, such as the notice, was never linked.
void Unlink(POPUP_DIALOG* p) {
    MENU_CONTROLLER* c = p->owner;
    if (c == nullptr) return;
    if (c->popup == p) {
        Menu_SetPopup(c, nullptr);
    } else {
        // Closed out of order: taken out of the middle, the chain below kept.
        for (POPUP_DIALOG* q = c->popup; q != nullptr; q = q->next) {
            if (q->next == p) {
                q->next = p->next;
                p->next = nullptr;
                break;
            }
        }
    }
    p->owner = nullptr;
}

// A negative pad lets any slot answer; otherwise only the slot with that number.
bool SlotAllowed(const POPUP_DIALOG* p, int32_t slot) { return p->pad < 0 || p->pad == slot; }

// Goes through the slots in order and stops at the first that answers or backs out, so one step
// takes at most one decision. Called only while the popup is open.
void PopupInput(MENU_CONTROLLER* c, POPUP_DIALOG* p) {
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        if (!SlotAllowed(p, slot)) continue;
        // Repeating buttons move the cursor so that holding a direction keeps going; answers need
        // a fresh press, so a held button cannot answer one popup after another.
        const uint32_t repeated = InputSync_GetRepeatButtons(slot, 0);
        const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
        if (p->style == POPUP_STYLE_HELPOVERLAY) {
            // The help overlay's stick scrolls its lines; it has no options to move over.
            if (repeated & MENU_BUTTON_UP) HelpOverlay_ScrollUp();
            if (repeated & MENU_BUTTON_DOWN) HelpOverlay_ScrollDown();
        } else {
            if (repeated & MENU_BUTTON_UP) p->painter->CursorUp(p);
            if (repeated & MENU_BUTTON_DOWN) p->painter->CursorDown(p);
        }
        // False without options and also during the input delay, so an early press does not
        // answer. Backing out below does not wait for the delay.
        const bool canAnswer = Popup_CountLines(p) > 0;
        if (canAnswer && (pressed & (MENU_BUTTON_PRIMARY | MENU_BUTTON_SELECT | MENU_BUTTON_POINTER_CLICK))) {
            p->answeringSlot = slot;
            // The press is consumed so that it is not read again in this frame by the menu under
            // the popup.
            InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_PRIMARY | MENU_BUTTON_SELECT | MENU_BUTTON_POINTER_CLICK);
            Menu_PlaySound(u"Ambient: Menu Select");
            Popup_StartClosing(p);
            return;
        }
        if (p->cancellable && (pressed & MENU_BUTTON_SECONDARY)) {
            InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_SECONDARY);
            Menu_PlaySound(u"Ambient: Menu Back");
            // Makes RunModal return -1 even though an option is still selected.
            p->cancelled = 1;
            Popup_StartClosing(p);
            return;
        }
        if (p->style == POPUP_STYLE_HELPOVERLAY && (pressed & MENU_BUTTON_HELP)) {
            InputSync_ConsumeButtons(slot, 0, MENU_BUTTON_HELP);
            p->cancelled = 1;
            Popup_StartClosing(p);
            return;
        }
        // Only a keyboard and mouse slot has a pointer; a gamepad's values must not move it.
        if (InputSync_IsSlotActive(slot) && Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(slot))) {
            // Popup_Draw clears the hover just before the painter draws, so a hit found here dates
            // from that draw or later.
            if (c->hovered.element != nullptr) p->painter->OnPointerHit(p);
            const float x = InputSync_GetAnalogButton(slot, 0, kPointerX);
            const float y = InputSync_GetAnalogButton(slot, 0, kPointerY);
            // The moved flag is raised only on a real change and stays up until Popup_Draw has
            // drawn with it.
            if (x != c->pointerX || y != c->pointerY) {
                c->pointerX = x;
                c->pointerY = y;
                c->pointerMoved = 1;
            }
        }
    }
}

// Common opening for modal popups, the one-frame popup and the notice. The record must have been
// initialised or zeroed before, since its old texts are released first.
void Open(POPUP_DIALOG* p, int32_t style, TEXT_HANDLE message, const POPUP_OPTION* options, const POPUP_RECT* rect,
          MENU_CONTROLLER* owner, int32_t cancellable, const MENU_ITEM* items, int32_t itemCount, int32_t wrap) {
    // Release comes before Init, because Init blanks the record without releasing what it held.
    Popup_Release(p);
    Popup_Init(p);
    p->style = style;
    TextHandle_Assign(&p->message, &message, 1);
    // The array is borrowed, not copied: it must stay alive and unchanged while the popup is open.
    p->options = options;
    p->optionCount = Popup_CountOptions(options);
    p->cancellable = cancellable;
    p->wrap = wrap;
    p->font = POPUP_FONT;
    p->owner = owner;
    p->painter = Painter_ForStyle(style);
    if (items != nullptr) {
        // Tasks are copied into the record, so the caller's items may be temporary or shared.
        for (int32_t i = 0; i < itemCount; ++i) Popup_AddTask(p, &items[i]);
    }
    // Nothing would ever close a popup without an answer, a task or a back press.
    if (p->optionCount == 0 && p->itemCount == 0) p->cancellable = 1;
    if (owner != nullptr) Menu_SetPopup(owner, p);
    p->openFrame = EngineFrame();
    p->painter->Open(p, rect);
    Measure(p);
    // Open callbacks run last, when the box is laid out and the popup linked; currentItem tells a
    // callback which task it is called for.
    for (int32_t i = 0; i < p->itemCount; ++i) {
        if (p->items[i].open == nullptr) continue;
        p->currentItem = i;
        p->items[i].open(p, p);
    }
    p->currentItem = -1;
    if (style != POPUP_STYLE_LOADINGSCREEN) Menu_PlaySound(u"Ambient: Menu PopUp Appear");
}

// Task of the wait popup: turns the animation and keeps the popup open until the condition holds.
int32_t WaitFrame(POPUP_DIALOG* p, float dt) {
    WAIT_STATE& w = g_popups.waitState;
    w.timer += dt;
    if (w.timer >= kWaitFrameSeconds) {
        // The rest is dropped, so a long frame moves the animation one picture, not several. With
        // steps of 0.03 s the picture changes on the fourth step, at 0.12.
        w.timer = 0.0f;
        w.frame = (w.frame + 1) % 6;
        TEXT_HANDLE frameText = Static(kWaitFrames[w.frame]);
        TEXT_ARGLIST<1> args = {{0, 0}, {}};
        args.entries[args.head.count++] = TextArg(&frameText);
        // The title is the format and the animation picture its argument, so the title must have a
        // place for it.
        TextHandle_AssignFormatted(&p->message, &w.title, args);
    }
    // Open sets the normal font, so the wait font has to be set from here.
    p->font = POPUP_WAIT_FONT;
    return w.condition != nullptr && w.condition(w.argument) ? 0 : 1;
}

// Nonzero when the loading manager is idle, which is what ends the wait; the result is the reverse
// of what the name suggests.
int32_t LoadsPending(const char16_t*) { return Loading_IsIdle(Loading_GetManager()); }

// For tasks that only hold the popup open until their time limit runs out.
int32_t KeepOpen(POPUP_DIALOG*, float) { return 1; }

}  // namespace

void Popup_SetFrameFunction(POPUP_FRAME_FUNCTION frame) { g_frameFunction = frame; }
POPUP_FRAME_FUNCTION Popup_GetFrameFunction() { return g_frameFunction; }

// Blanks the item without releasing its label: release it first if it holds one. State 2 marks an
// item that is not running, and Popup_AddTask sets it to 0 to run it.
void MenuItem_Init(MENU_ITEM* item) {
    *item = MENU_ITEM{};
    item->state = 2;
    item->id = -1;
}

void MenuItem_Release(MENU_ITEM* item) { TextHandle_Release(&item->label); }

// Blanks the record without releasing its texts or unlinking it, so it must not be used on an open
// popup. The painter is null afterwards, which marks the record as not open.
void Popup_Init(POPUP_DIALOG* p) {
    *p = POPUP_DIALOG{};
    p->state = POPUP_STATE_OPEN;
    p->style = POPUP_STYLE_PERSPECTIVE;
    p->lineMode = 6;
    for (MENU_ITEM& item : p->items) MenuItem_Init(&item);
    p->currentItem = -1;
    p->pad = POPUP_ALL_PADS;
    p->answeringSlot = -1;
}

void Popup_Release(POPUP_DIALOG* p) {
    for (MENU_ITEM& item : p->items) MenuItem_Release(&item);
    TextHandle_Release(&p->message);
}

void MenuPopups_Init() {
    // The shared popups hold no texts between their shows (finishing releases them); the shared
    // text may belong to a text pool that is gone, so it is forgotten, not released.
    if (g_popups.ready) Popup_Close(&g_popups.notice);
    g_popups = POPUP_SYSTEM{};
    Popup_Init(&g_popups.message);
    Popup_Init(&g_popups.wait);
    g_popups.messageOptions[0] = {Static(kOkText), 0};
    // The values, not the positions, are what callers get back: No gives 3 and Yes gives 2. No
    // stands first in the list.
    g_popups.yesNoOptions[0] = {Static(kNoText), 3};
    g_popups.yesNoOptions[1] = {Static(kYesText), 2};
    g_popups.twoOptions[0] = {Static(kTwoFirstText), 1};
    g_popups.twoOptions[1] = {Static(kOkText), 0};
    MenuItem_Init(&g_popups.frameItem);
    g_popups.frameItem.hidden = 1;
    g_popups.ready = 1;
}

// Counts up to the first entry without text, at most POPUP_MAX_OPTIONS. A list shorter than that
// must end with an empty entry.
int32_t Popup_CountOptions(const POPUP_OPTION* options) {
    if (options == nullptr) return 0;
    int32_t n = 0;
    while (n < POPUP_MAX_OPTIONS && options[n].text != 0) ++n;
    return n;
}

// Opens the popup and does not return until it has closed, running the program's frames meanwhile.
// Returns the selected option's value, or -1 when it could not open, was backed out of, or has no
// options. An option value of -1 could not be told from these.
int32_t Popup_RunModal(POPUP_DIALOG* p, int32_t style, TEXT_HANDLE message, const POPUP_OPTION* options,
                       const POPUP_RECT* rect, float inputDelay, MENU_CONTROLLER* owner, int32_t cancellable,
                       int32_t pad, int32_t lineMode, const MENU_ITEM* items, int32_t itemCount, int32_t wrap) {
    if (p == nullptr || style < 0 || style >= POPUP_STYLE_COUNT) return -1;
    // Without an owner the main menu system carries the popup, but drawOwner stays null and no
    // events are sent.
    MENU_CONTROLLER* driver = owner != nullptr ? owner : Main_GetMenuSystem();
    if (driver == nullptr || g_frameFunction == nullptr) return -1;  // nothing would run its frames
    // A record already showing (a caller reusing it from inside its own frame) would link itself
    // under itself.
    for (const POPUP_DIALOG* q = driver->popup; q != nullptr; q = q->next) {
        if (q == p) return -1;
    }
    if (owner != nullptr) Menu_SendEvent(owner, 0, MENU_EVENT_POPUP_OPENED);
    Open(p, style, message, options, rect, driver, cancellable, items, itemCount, wrap);
    StopVibration();
    // A pad outside the input slots means that every slot may answer.
    p->pad = pad >= 0 && pad < MENU_INPUT_SLOTS ? pad : POPUP_ALL_PADS;
    p->inputDelay = inputDelay;
    // Modes 1 and 3 are stored as 4 and 6; other values pass unchanged.
    p->lineMode = lineMode == 1 ? 4 : lineMode == 3 ? 6 : lineMode;
    p->drawOwner = owner;
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    while (p->state != POPUP_STATE_CLOSED) {
        // Set only once a later engine frame has begun. With an owner, Popup_Draw holds back the
        // backdrop until then.
        if (!p->shown && EngineFrame() != p->openFrame) p->shown = 1;
        // A child controller is stepped right here and the main frame function is not called for
        // it.
        if (Menu_IsChild(driver)) {
            Popup_FrameStep(driver);
            Menu_ChildFrameDone();
            continue;
        }
        const bool running = g_frameFunction(main);
        // A controller other than the main one is not run by the main loop's frame.
        if (driver != main && driver->popup == p && p->state != POPUP_STATE_CLOSED)
            Menu_UpdateController(Menu_GetControllerId(driver), Menu_GetFrameTime(main));
        // The program is stopping: the loop must end even though nobody has answered, and an
        // unanswered popup counts as backed out.
        if (!running) {
            // An answer given in the last frame stands.
            if (p->state != POPUP_STATE_CLOSED) p->cancelled = 1;
            break;
        }
    }
    // Does nothing if a callback has closed the popup already, since the painter is then null.
    Popup_Close(p);
    Menu_FlushInput();
    if (owner != nullptr) Menu_SendEvent(owner, 0, MENU_EVENT_POPUP_CLOSED);
    // Closing releases the texts but leaves options and selected in place, so the answer can still
    // be read here.
    if (p->optionCount == 0 || p->cancelled || p->selected < 0 || p->selected >= p->optionCount) return -1;
    return p->options[p->selected].value;
}

namespace {

// A frame callback given on its own stands for the popup's one hidden task.
void FrameTasks(MENU_ITEM_FRAME frame, const MENU_ITEM** items, int32_t* itemCount) {
    if (frame != nullptr) {
        MenuItem_Init(&g_popups.frameItem);
        g_popups.frameItem.hidden = 1;
        g_popups.frameItem.frame = frame;
        *items = &g_popups.frameItem;
        *itemCount = 1;
    }
    if (*itemCount > POPUP_MAX_ITEMS) *itemCount = POPUP_MAX_ITEMS;
}

}  // namespace

int32_t Popup_ShowWithKind(POPUP_DIALOG* p, TEXT_HANDLE message, const POPUP_OPTION* options, MENU_ITEM_FRAME frame,
                           MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad, const MENU_ITEM* items,
                           int32_t itemCount, int32_t wrap, int32_t style) {
    FrameTasks(frame, &items, &itemCount);
    return Popup_RunModal(p, style, message, options, nullptr, 0.0f, owner, cancellable, pad, 6, items, itemCount,
                          wrap);
}

int32_t Popup_Show(POPUP_DIALOG* p, TEXT_HANDLE message, const POPUP_OPTION* options, MENU_ITEM_FRAME frame,
                   MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad, const MENU_ITEM* items, int32_t itemCount,
                   int32_t wrap) {
    // A popup with tasks takes the static perspective style, one without takes the animated one.
    const bool hasItems = frame != nullptr || (items != nullptr && itemCount > 0);
    return Popup_ShowWithKind(p, message, options, frame, owner, cancellable, pad, items, itemCount, wrap,
                              hasItems ? POPUP_STYLE_PERSPECTIVE_STATIC : POPUP_STYLE_PERSPECTIVE);
}

int32_t Popup_ShowAt(POPUP_DIALOG* p, TEXT_HANDLE message, const POPUP_OPTION* options, MENU_ITEM_FRAME frame,
                     MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad, const MENU_ITEM* items,
                     int32_t itemCount, int32_t wrap, const POPUP_RECT* rect, float inputDelay) {
    // Same folding of a lone callback into a task as in Popup_ShowWithKind, but with the caller's
    // box and input delay and always in the static style.
    FrameTasks(frame, &items, &itemCount);
    return Popup_RunModal(p, POPUP_STYLE_PERSPECTIVE_STATIC, message, options, rect, inputDelay, owner, cancellable,
                          pad, 6, items, itemCount, wrap);
}

// Closes by itself after POPUP_TIMEOUT_SECONDS. The timed task takes the place of the item list,
// so items and itemCount are not used. A timeout does not set cancelled: the result is then the
// value of the option selected at that moment, and the answering slot stays -1.
int32_t Popup_ShowWithTimeout(POPUP_DIALOG* p, TEXT_HANDLE message, const POPUP_OPTION* options,
                              MENU_ITEM_FRAME frame, MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad,
                              const MENU_ITEM* items, int32_t itemCount, int32_t wrap) {
    (void)items;
    (void)itemCount;
    MenuItem_Init(&g_popups.frameItem);
    g_popups.frameItem.hidden = 1;
    // A task without a callback would not hold the popup open, so KeepOpen stands in.
    g_popups.frameItem.frame = frame != nullptr ? frame : KeepOpen;
    g_popups.frameItem.timed = 1;
    g_popups.frameItem.timeLimit = static_cast<float>(POPUP_TIMEOUT_SECONDS);
    return Popup_RunModal(p, POPUP_STYLE_PERSPECTIVE_STATIC, message, options, nullptr, 0.0f, owner, cancellable, pad,
                          6, &g_popups.frameItem, 1, wrap);
}

int32_t Popup_ShowMessage(MENU_CONTROLLER* owner, TEXT_HANDLE message, int32_t pad) {
    if (!g_popups.ready) MenuPopups_Init();
    // A notice with only OK to answer closes on back as well: a player who presses Escape on it
    // is not left in front of it. Nobody reads which of the two closed it.
    return Popup_Show(&g_popups.message, message, g_popups.messageOptions, nullptr, owner, 1, pad, nullptr, 0, 0);
}

// Returns 1 for Yes only. No, a stopped program and a popup that could not open all give 0. Back
// does not close it, since the question needs an answer.
int32_t Popup_AskYesNo(MENU_CONTROLLER* owner, TEXT_HANDLE message, int32_t pad) {
    if (!g_popups.ready) MenuPopups_Init();
    return Popup_Show(&g_popups.message, message, g_popups.yesNoOptions, nullptr, owner, 0, pad, nullptr, 0, 0) == 2
               ? 1
               : 0;
}

// Shows a text without options for the given seconds. Back cannot end it early: with a task
// present, Open leaves cancellable at 0.
void Popup_ShowTimed(MENU_CONTROLLER* owner, TEXT_HANDLE message, float seconds) {
    if (!g_popups.ready) MenuPopups_Init();
    MENU_ITEM item;
    MenuItem_Init(&item);
    item.hidden = 1;
    item.frame = KeepOpen;
    item.timed = 1;
    item.timeLimit = seconds;
    // The earlier setting is put back afterwards, so a caller that had sounds off keeps them off.
    const int32_t sounds = Menu_GetSoundsEnabled();
    Menu_SetSoundsEnabled(0);
    Popup_RunModal(&g_popups.message, POPUP_STYLE_PERSPECTIVE_STATIC, message, nullptr, nullptr, 0.0f, owner, 0, -1,
                   6, &item, 1, 0);
    Menu_SetSoundsEnabled(sounds);
}

// Holds the caller until the condition returns nonzero, and shows no popup at all if it already
// does. The wait can also end early when no popup can open or the program stops, so returning does
// not prove that the condition holds.
void Popup_WaitUntil(MENU_CONTROLLER* owner, const char16_t* argument, TEXT_HANDLE title, POPUP_CONDITION condition,
                     int32_t style) {
    if (condition == nullptr || condition(argument)) return;
    if (!g_popups.ready) MenuPopups_Init();
    WAIT_STATE& w = g_popups.waitState;
    // The title is kept apart from the popup's message, which WaitFrame rewrites at every picture
    // change.
    TextHandle_Assign(&w.title, &title, 1);
    w.frame = 0;
    w.timer = 0.0f;
    w.argument = argument;
    w.condition = condition;
    MENU_ITEM item;
    MenuItem_Init(&item);
    item.hidden = 1;
    item.frame = WaitFrame;
    // The bare title is the first message; the pictures begin after the first 0.1 seconds.
    Popup_RunModal(&g_popups.wait, style, title, nullptr, &kWaitRect, 0.0f, owner, 0, -1, 1, &item, 1, 0);
    TextHandle_Release(&w.title);
    w.condition = nullptr;
}

// Without an owner the wait takes the loading screen style, which opens and closes without a
// sound.
void Popup_WaitForLoads(MENU_CONTROLLER* owner) {
    Popup_WaitUntil(owner, nullptr, Static(kWaitLoadsTitle), LoadsPending,
                    owner != nullptr ? POPUP_STYLE_PERSPECTIVE_STATIC : POPUP_STYLE_LOADINGSCREEN);
}

// Draws a popup for a single frame and takes it down again, without running the frame function or
// reading input. For work that blocks right after.
void Popup_DrawOnce(TEXT_HANDLE message, int32_t style, int32_t lineMode) {
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    if (main == nullptr || style < 0 || style >= POPUP_STYLE_COUNT) return;
    POPUP_DIALOG p;
    Popup_Init(&p);
    // The local record is linked to the main controller because Popup_Draw draws that controller's
    // top popup.
    Open(&p, style, message, nullptr, &kWaitRect, main, 0, nullptr, 0, 0);
    p.lineMode = lineMode == 1 ? 4 : lineMode == 3 ? 6 : lineMode;
    Gfx_BeginFrame();
    Gfx_Clear(0, 0, 1.0f);
    Popup_Draw(main);
    Gfx_EndFrame();
    // Must happen before the function returns, or the controller would keep a pointer to a dead
    // local.
    Popup_Close(&p);
    Popup_Release(&p);
}

// Copies a task into the next free slot and sets it running. When all POPUP_MAX_ITEMS slots are
// taken the task is dropped without notice.
void Popup_AddTask(POPUP_DIALOG* p, const MENU_ITEM* item) {
    if (p == nullptr || item == nullptr || p->itemCount >= POPUP_MAX_ITEMS) return;
    MENU_ITEM& slot = p->items[p->itemCount++];
    TEXT_HANDLE label = item->label;
    slot = *item;
    // The struct copy brought over the caller's label handle. It is cleared first so that the
    // assignment does not treat that handle as the slot's own old text.
    slot.label = TEXT_HANDLE{};
    TextHandle_Assign(&slot.label, &label, 1);
    slot.state = 0;
    if (slot.timed) slot.timeLeft = slot.timeLimit;
    Measure(p);
}

// Removes the first task whose id matches. Items keep the id -1 unless given another, so tasks to
// be removed singly need ids of their own.
void Popup_RemoveTask(POPUP_DIALOG* p, const MENU_ITEM* item) {
    if (p == nullptr || item == nullptr) return;
    for (int32_t i = 0; i < p->itemCount; ++i) {
        if (p->items[i].id != item->id) continue;
        MenuItem_Release(&p->items[i]);
        // Moves the later tasks down to keep their order: removing the second of four moves the
        // third and fourth up one place.
        for (int32_t j = i + 1; j < p->itemCount; ++j) p->items[j - 1] = p->items[j];
        --p->itemCount;
        // The last slot's label now belongs to the slot before it, so the slot is blanked and not
        // released.
        MenuItem_Init(&p->items[p->itemCount]);
        break;
    }
    Measure(p);
}

// Swaps the options of a popup, open or not. The new array is borrowed just like the first one.
void Popup_SetLines(POPUP_DIALOG* p, const POPUP_OPTION* options) {
    p->options = options;
    p->optionCount = Popup_CountOptions(options);
    // Going from five options to three, a selection of 4 returns to 0 while a selection of 2
    // stays.
    if (p->selected >= p->optionCount) p->selected = 0;
    // The width must be renewed before Refresh, since the painter lays out its rows by it.
    Measure(p);
    if (p->painter != nullptr) p->painter->Refresh(p);
}

// The options that can be answered now: none until the delay has dropped below zero. A delay of 0
// ends with the first step that takes any time. The layout callbacks use this too, so the options
// also stay out of sight until then.
int32_t Popup_CountLines(const POPUP_DIALOG* p) { return p->inputDelay >= 0.0f ? 0 : p->optionCount; }

int32_t Popup_GetAnsweringSlot(const POPUP_DIALOG* p) { return p->answeringSlot; }

void Popup_SetRect(POPUP_DIALOG* p, float x, float y, float width, float height) { p->rect = {x, y, width, height}; }

// Only the first call has an effect, so the painter's OnChoose runs once per showing. It runs for
// a back press or a finished task as well as for an answer.
void Popup_StartClosing(POPUP_DIALOG* p) {
    if (p->state == POPUP_STATE_CLOSING || p->state == POPUP_STATE_CLOSED) return;
    if (p->painter != nullptr) p->painter->OnChoose(p);
    p->state = POPUP_STATE_CLOSING;
}

// Ends the popup at once, without waiting for the painter. May be called on a record that never
// opened or was closed before; the painter pointer, cleared at the end, tells.
void Popup_Close(POPUP_DIALOG* p) {
    if (p == nullptr || p->painter == nullptr) return;  // never opened, or finished already
    p->state = POPUP_STATE_CLOSED;
    for (int32_t i = 0; i < p->itemCount; ++i) {
        MENU_ITEM& item = p->items[i];
        TextHandle_Release(&item.label);
        // The callbacks find their task through currentItem and may change currentState, which is
        // written back after finish.
        p->currentItem = i;
        p->currentState = item.state;
        if (item.finish != nullptr) {
            MENU_ITEM_FINISH finish = item.finish;
            // Cleared before the call, so that a finish callback which closes the popup again is
            // not run twice.
            item.finish = nullptr;
            finish(p);
        }
        item.state = p->currentState;
        // Only state 2 gets the done call; a task that timed out (1) or was still running (0) gets
        // finish alone unless that changes the state.
        if (item.state == 2 && item.done != nullptr) item.done(p);
    }
    p->currentItem = -1;
    TextHandle_Release(&p->message);
    DIALOG_PAINTER* painter = p->painter;
    // The painter is told while the popup is still linked to its controller.
    painter->OnFinished(p);
    Unlink(p);
    p->painter = nullptr;
    if (p->style != POPUP_STYLE_LOADINGSCREEN) Menu_PlaySound(u"Ambient: PopUp Away");
}

// One step of the controller's top popup; those further down the chain wait. The order is delay,
// the owner's layout, tasks, input, then the painter.
void Popup_FrameStep(MENU_CONTROLLER* c) {
    if (c == nullptr || c->popup == nullptr) return;
    POPUP_DIALOG* p = c->popup;
    // A task that runs frames of its own (a save's progress loop) would step its popup again from
    // inside its own step: that inner step is skipped.
    if (p->painter == nullptr || p->stepping) return;
    p->stepping = 1;
    const float dt = c->frameTime;
    // Counted down before input is read, so a delay that ends in this step already allows an
    // answer.
    p->inputDelay -= dt;
    // The modal loop has taken over from the owner, so its movies and layout are kept moving from
    // here.
    if (MENU_CONTROLLER* o = p->drawOwner; o != nullptr) {
        MoviePlayers_Start(o);
        if (LAYOUT_INSTANCE* layout = Menu_GetLayout(o); layout != nullptr) Layout_UpdateBy(layout, o, o->frameTime);
    }
    // Tasks hold the popup open: it begins to close in the first step where none asks to stay.
    // Tasks still in state 0 go on being called while it closes.
    if (p->itemCount > 0) {
        bool stay = false;
        for (int32_t i = 0; i < p->itemCount; ++i) {
            MENU_ITEM& item = p->items[i];
            if (item.state != 0) continue;
            if (item.timed) {
                item.timeLeft -= dt;
                // Time is up: state 1 retires the task without calling its frame again.
                if (item.timeLeft <= 0.0f) {
                    item.state = 1;
                    continue;
                }
            }
            if (item.frame == nullptr) continue;
            p->currentItem = i;
            p->currentState = item.state;
            if (item.frame(p, dt) != 0) {
                // A finished timed task still holds the popup for its minimum time. With a limit
                // of 10 and a minimum of 2 it stays while timeLeft is above 8, the first two
                // seconds.
                stay = true;
            } else if (item.timed && item.timeLeft > item.timeLimit - item.minTime) {
                stay = true;
            } else {
                // The callback decides how it ended by setting currentState; if it leaves that at
                // 0 and another task stays, it is called again next step.
                item.state = p->currentState;
            }
            p->currentItem = -1;
            if (c->popup != p) {  // the callback closed it
                p->stepping = 0;
                return;
            }
        }
        if (!stay) Popup_StartClosing(p);
    }
    if (p->state == POPUP_STATE_OPEN) PopupInput(c, p);
    // Covers a cancel set by something other than input, such as a task's callback.
    if (p->cancelled && p->state != POPUP_STATE_CLOSED) Popup_StartClosing(p);
    // Last, so that the painter sees a close begun in this same step.
    p->painter->Update(p, dt);
    p->stepping = 0;
}

// Draws the top popup over the backdrop and leaves the current view as it found it.
void Popup_Draw(MENU_CONTROLLER* c) {
    if (c == nullptr || c->popup == nullptr) return;
    POPUP_DIALOG* p = c->popup;
    if (p->painter == nullptr) return;
    // Without an owner there is no screen to show behind the popup, so the backdrop comes at once;
    // the loading screen style has to wait for the shown flag.
    if (p->shown || (p->drawOwner == nullptr && p->style != POPUP_STYLE_LOADINGSCREEN)) {
        LAYOUT_INSTANCE* backdrop = static_cast<LAYOUT_INSTANCE*>(
            Resource_Query(Resource_GetGlobal(), 0,
                           RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"tile_background"), LAYOUT_RESOURCE_TYPE,
                                        nullptr, 0}));
        if (backdrop != nullptr) {
            if (!Layout_IsShown(backdrop)) Layout_Bind(backdrop, nullptr, 1);
            Layout_Draw(backdrop, c);
        }
    }
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    if (CAMERA_VIEW* view = Gui_GetScreenView(); view != nullptr) View_Apply(view);
    // Forgets the last frame's hover, so that an element no longer under the pointer does not stay
    // hit.
    c->hovered = MENU_HOVER{};
    p->painter->Draw(p);
    // The painter has had its look at the movement, which must not count again in the next frame.
    c->pointerMoved = 0;
    View_Apply(&saved);
}

int32_t Popup_IsShowing(MENU_CONTROLLER* c) { return Menu_HasPopup(c); }

MENU_CONTROLLER* Popup_GetDrawOwner(const POPUP_DIALOG* p) { return p != nullptr ? p->drawOwner : nullptr; }

POPUP_DIALOG* Popup_GetNext(const POPUP_DIALOG* p) { return p != nullptr ? p->next : nullptr; }

void Popup_SetNext(POPUP_DIALOG* p, POPUP_DIALOG* next) {
    if (p != nullptr) p->next = next;
}

void Popup_SetSharedText(TEXT_HANDLE text) { TextHandle_Assign(&g_popups.sharedText, &text, 1); }

// Hands out the stored handle, which g_popups still owns; do not use it past the next set or
// release.
TEXT_HANDLE Popup_GetSharedText() { return g_popups.sharedText; }

void Popup_ReleaseSharedText() { TextHandle_Release(&g_popups.sharedText); }

// ---- The perspective popup's layout callbacks ----
// The popup layout holds three panel variants, one per size class (up to 3, 7 and 11 options);
// each field and material shows only in its own class.

namespace {

constexpr NAME_HASH kPopupMainElement = 0x25E34963u;
constexpr NAME_HASH kPopupSideElement = 0xB94A9FB2u;
constexpr uint32_t kHighlightText = 0xA097816Cu;

POPUP_DIALOG* TopPopup(MENU_CONTROLLER* c) { return c != nullptr ? c->popup : nullptr; }

// The format an item's line is added with: by its state, else by its blink timer's frame.
uint32_t ItemFormat(const POPUP_DIALOG* p, int32_t index) {
    const int32_t state = p->items[index].state;
    if (state == 2) return 0x0B1BDDC6u;
    if (state == 3) return 0x2BF0B87Du;
    static const uint32_t kByFrame[4] = {0x7D45AB2Au, 0xD48F5B0Fu, 0x9F2245B8u, 0xCA6CCE89u};
    const int32_t frame = Painter_GetBlinkFrame(index);
    // A frame outside 0 to 2 takes the fourth format.
    return kByFrame[frame >= 0 && frame < 3 ? frame : 3];
}

// Fills the message field of the size class in the user word and leaves those of the other classes
// alone. While no option can be answered, the visible tasks are listed under the message.
void PerspectiveMessage(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    POPUP_DIALOG* p = TopPopup(call->controller);
    if (p == nullptr || call->text == nullptr || Painter_GetSizeClass() != static_cast<int32_t>(call->user.word))
        return;
    TextHandle_Assign(call->text, &p->message, 1);
    if (Popup_CountLines(p) > 0) return;
    for (int32_t i = 0; i < p->itemCount && i < POPUP_MAX_ITEMS; ++i) {
        const MENU_ITEM& item = p->items[i];
        if (item.hidden || item.label == 0) continue;
        TEXT_HANDLE format;
        TextHandle_SetStaticId(&format, ItemFormat(p, i));
        // Each round wraps the text so far and one label in a format, so labels A and B after
        // message M give f(f(M, A), B), each with the format of its own state.
        const TEXT_HANDLE soFar = *call->text;
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&soFar), TextArg(&item.label)}};
        TEXT_HANDLE line;
        TextHandle_MakeFormatted(&line, &format, &args.head);
        TextHandle_Assign(call->text, &line, 1);
        TextHandle_Release(&line);
    }
}

// User word: size class x 16 + option index.
void PerspectiveOption(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    POPUP_DIALOG* p = TopPopup(call->controller);
    if (p == nullptr || call->text == nullptr) return;
    // Word 0x25 is option 5 of size class 2. Four bits for the option leave room for 0 to 15.
    const int32_t sizeClass = static_cast<int32_t>(call->user.word >> 4), option = static_cast<int32_t>(call->user.word & 15u);
    if (Painter_GetSizeClass() != sizeClass || Popup_CountLines(p) <= option || p->options == nullptr) return;
    TextHandle_Assign(call->text, &p->options[option].text, 1);
}

// Gives the highlight its text only while the popup is open and answerable, so it vanishes as soon
// as closing starts.
void PerspectiveHighlight(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    POPUP_DIALOG* p = TopPopup(call->controller);
    if (p == nullptr || call->text == nullptr || p->state != POPUP_STATE_OPEN || Popup_CountLines(p) <= 0 ||
        Painter_GetSizeClass() != static_cast<int32_t>(call->user.word))
        return;
    TEXT_HANDLE text;
    TextHandle_SetStaticId(&text, kHighlightText);
    TextHandle_Assign(call->text, &text, 1);
}

// A panel material of one size class (user word), on only in that class.
void PerspectivePanel(void* arguments) {
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    // All layers on shows the material, none hides it.
    m->layerMask = Painter_GetSizeClass() == static_cast<int32_t>(call->user.word) ? 0xFFFFFFFFu : 0u;
}

// The option bar of a size class: on in that class while the popup is open with options.
void PerspectiveBar(void* arguments) {
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    const POPUP_DIALOG* p = TopPopup(call->controller);
    const bool on = p != nullptr && p->state == POPUP_STATE_OPEN && Popup_CountLines(p) > 0 &&
                    Painter_GetSizeClass() == static_cast<int32_t>(call->user.word);
    m->layerMask = on ? 0xFFFFFFFFu : 0u;
}

// Binds each text field to its callback and user word: 0x00 to 0x02, 0x10 to 0x16 and 0x20 to 0x2A
// are the 3, 7 and 11 options of the classes. The zero entry closes the table and must stay last.
const LAYOUT_TEXT_ENTRY kPerspectiveText[] = {
    {kPopupMainElement, 0xF9FF4161u, PerspectiveMessage, 2},
    {kPopupSideElement, 0x460BE097u, PerspectiveHighlight, 2},
    {kPopupSideElement, 0x2F449652u, PerspectiveOption, 0x20},
    {kPopupSideElement, 0x2D02280Bu, PerspectiveOption, 0x21},
    {kPopupSideElement, 0x2CC0423Cu, PerspectiveOption, 0x22},
    {kPopupSideElement, 0x298F54B9u, PerspectiveOption, 0x23},
    {kPopupSideElement, 0x284D3E8Eu, PerspectiveOption, 0x24},
    {kPopupSideElement, 0x2A0B80D7u, PerspectiveOption, 0x25},
    {kPopupSideElement, 0x2BC9EAE0u, PerspectiveOption, 0x26},
    {kPopupSideElement, 0x2095ADDDu, PerspectiveOption, 0x27},
    {kPopupSideElement, 0x2157C7EAu, PerspectiveOption, 0x28},
    {kPopupSideElement, 0x0C4753B4u, PerspectiveOption, 0x29},
    {kPopupSideElement, 0x0D853983u, PerspectiveOption, 0x2A},
    {kPopupMainElement, 0x8EF871F7u, PerspectiveMessage, 1},
    {kPopupSideElement, 0x3B6CFE8Au, PerspectiveOption, 0x10},
    {kPopupSideElement, 0xA265AF30u, PerspectiveOption, 0x11},
    {kPopupSideElement, 0xD5629FA6u, PerspectiveOption, 0x12},
    {kPopupSideElement, 0x4B060A05u, PerspectiveOption, 0x13},
    {kPopupSideElement, 0x3C013A93u, PerspectiveOption, 0x14},
    {kPopupSideElement, 0xA5086B29u, PerspectiveOption, 0x15},
    {kPopupSideElement, 0xD20F5BBFu, PerspectiveOption, 0x16},
    {kPopupSideElement, 0x310CD001u, PerspectiveHighlight, 1},
    {kPopupMainElement, 0x17F1204Du, PerspectiveMessage, 0},
    {kPopupSideElement, 0x0EA06C6Cu, PerspectiveOption, 0x00},
    {kPopupSideElement, 0x793EBE9Cu, PerspectiveOption, 0x01},
    {kPopupSideElement, 0xE29BF2F3u, PerspectiveOption, 0x02},
    {kPopupSideElement, 0xA80581BBu, PerspectiveHighlight, 0},
    {0, 0, nullptr, 0},
};

// Here the user word is the size class alone, 0 to 2. Panels and masks follow the class; the bars
// also need an open popup with options.
const LAYOUT_OBJECT_ENTRY kPerspectiveObjects[] = {
    {kPopupMainElement, u"mat_panel_main1", PerspectivePanel, 0},
    {kPopupMainElement, u"mat_panel_main2", PerspectivePanel, 1},
    {kPopupMainElement, u"mat_panel_main3", PerspectivePanel, 2},
    {kPopupSideElement, u"mat_panel_side1", PerspectivePanel, 0},
    {kPopupSideElement, u"mat_mask1", PerspectivePanel, 0},
    {kPopupSideElement, u"mat_panel_side2", PerspectivePanel, 1},
    {kPopupSideElement, u"mat_mask2", PerspectivePanel, 1},
    {kPopupSideElement, u"mat_panel_side3", PerspectivePanel, 2},
    {kPopupSideElement, u"mat_mask3", PerspectivePanel, 2},
    {kPopupSideElement, u"mat_bar_highlight1", PerspectiveBar, 0},
    {kPopupSideElement, u"mat_bar_highlight2", PerspectiveBar, 1},
    {kPopupSideElement, u"mat_bar_highlight3", PerspectiveBar, 2},
    {0, nullptr, nullptr, 0},
};

const LAYOUT_CALLBACK_TABLE kPerspectiveCallbacks = {kPerspectiveText, nullptr, kPerspectiveObjects, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr};

}  // namespace

const LAYOUT_CALLBACK_TABLE* Popup_GetPerspectiveCallbacks() { return &kPerspectiveCallbacks; }

// ---- The notice window ----
// A window over the screens with one text that takes no input: the save code shows it while it
// works. It belongs to no controller, so the menus under it keep their input.
void MessageBox_OpenNotice(uint32_t textId, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!g_popups.ready) MenuPopups_Init();
    POPUP_RECT rect = kNoticeRect;
    // The given box counts only if width and height are both positive; otherwise the notice takes
    // the wait popup's band.
    if (width > 0 && height > 0)
        rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    // Without an owner it is linked to no controller, so neither Popup_FrameStep nor Popup_Draw
    // reaches it. Opening over an open notice reuses the record.
    Open(&g_popups.notice, POPUP_STYLE_PLAINBOX, Static(textId), nullptr, &rect, nullptr, 0, nullptr, 0, 0);
    g_popups.lastNoticeText = textId;
    g_popups.notice.shown = 1;
}

// Changes the text in place and keeps the box as it was laid out; ignored while no notice is open.
void MessageBox_SetNoticeText(uint32_t textId) {
    if (!MessageBox_IsNoticeOpen()) return;
    TEXT_HANDLE text = Static(textId);
    TextHandle_Assign(&g_popups.notice.message, &text, 1);
    g_popups.lastNoticeText = textId;
}

void MessageBox_CloseNotice() {
    if (MessageBox_IsNoticeOpen()) Popup_Close(&g_popups.notice);
}

// The painter pointer is the open mark: Open sets it and Popup_Close clears it.
int32_t MessageBox_IsNoticeOpen() { return g_popups.ready && g_popups.notice.painter != nullptr ? 1 : 0; }

uint32_t MessageBox_GetNoticeTextId() {
    return MessageBox_IsNoticeOpen() ? TextHandle_GetStaticId(&g_popups.notice.message) : 0u;
}

// Popup_Draw needs a controller, so the notice applies the screen view and calls its painter
// directly, then restores the view.
void MessageBox_DrawNotice() {
    if (!MessageBox_IsNoticeOpen()) return;
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    if (CAMERA_VIEW* view = Gui_GetScreenView(); view != nullptr) View_Apply(view);
    g_popups.notice.painter->Draw(&g_popups.notice);
    View_Apply(&saved);
}

// Keeps its value after the notice closes, unlike MessageBox_GetNoticeTextId, which then gives 0.
uint32_t MessageBox_GetLastNoticeTextId() { return g_popups.lastNoticeText; }

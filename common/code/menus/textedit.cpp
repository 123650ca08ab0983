/*
 * Runs a text edit as a nested frame loop: the call that opens it returns only when the edit is
 * over. The TextEdit_Open functions fill an EDIT_OPTIONS and end in Run, which opens the keyboard,
 * starts the edit with TextEdit_Begin, steps input, menu, name list, keys and drawing once a
 * frame, then undoes its setup. Shared state is the one KEYBOARD from Keyboard_GetState, which
 * holds the edited buffer, cursor, focus and suggestions, and g_edit, which holds what has to be
 * put back. TextEdit_Begin relies on the mode and layout being set already, so it comes after the
 * keyboard is opened.
 */
#include "common/code/menus/textedit.h"
#include "common/code/shell/padwatch.h"

#include <cmath>
#include <new>

#include "common/code/audio/audioevent.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/messagebar.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/keyboard.h"
#include "common/code/shell/platform.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/shell/padconfig.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/strbuf.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/view.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/menumusic.h"
#include "platform/controller.h"
#include "platform/keyboard.h"
#include "zqresource/resource.h"

namespace {

// For these keys the pressed flag is a latch: TextEdit_KeyTime shows it as a steady pose and
// leaves it set.
constexpr int32_t kToggleKeys[] = {KEYBOARD_KEY_ALT, KEYBOARD_KEY_CAPS, KEYBOARD_KEY_SHIFT};
// A press flash runs inside this band of element time, while exactly 0 and 1 are the rest poses.
// At twice k->dt per frame the band is crossed in one sixth of a unit of dt.
constexpr float kFlashLow = 0.33333f;
constexpr float kFlashHigh = 0.66667f;
constexpr const char* kSuggestionItem = KEYBOARD_ITEM_SUGGESTIONS;
constexpr const char* kLayoutName = "osk_layout";

// What one edit leaves to be undone. A single instance is enough because Run refuses to start
// while the keyboard is open.
struct TEXTEDIT_STATE {
    TEXT_HANDLE title;
    int32_t hasTitle;
    int32_t textStyle;
    float xOffset;  // added to the layout's scene elements for this edit
    // The pad watch's requirement as it stood before the edit; Run puts it back at the end.
    uint32_t savedRequest;
};

TEXTEDIT_STATE g_edit;

// What an entry point changes for its one edit.
struct EDIT_OPTIONS {
    // 0 is a plain edit, 1 lists the roster's first names and 2 its last names.
    int32_t mode = 0;
    TEXTEDIT_SHORTCUT shortcuts = nullptr;
    int32_t messageBar = 0;
    TEXTEDIT_CURSOR_MOVE cursorMove = nullptr;  // the cursor-key edits (text window hidden)
    TEXTEDIT_SHORTCUT_PREVIEW preview = nullptr;
    int32_t overMenu = 0;
};

constexpr uint32_t kTempControllerOwner = 0xDFE4EBE4u;
constexpr const char16_t* kMenuLayoutName = u"template_menulayout";
constexpr const char16_t* kBackdropName = u"template_menu_backdrop";

// The over-menu edit's own controller and the two front-end layouts drawn behind the keys.
struct OVER_MENU {
    // Can stay null when no controller comes back for the id, so each use tests it first.
    MENU_CONTROLLER* temp = nullptr;
    int32_t tempId = -1;
    // Set once from the layout references of the caller's top page; a layout that page does not
    // use is not looked up.
    bool wantMenu = false, wantBackdrop = false;
    LAYOUT_INSTANCE* menu = nullptr;
    LAYOUT_INSTANCE* backdrop = nullptr;
};

LAYOUT_INSTANCE* FindLayout(const char16_t* name) {
    return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
}

// A layout wanted but not found yet is looked up again; once found the templates bind again and
// it is bound without callbacks.
void FindOverMenuLayout(bool want, LAYOUT_INSTANCE** slot, const char16_t* name) {
    // A filled slot returns here, so the binding below happens once for a layout during an edit
    // although the loop calls this each frame.
    if (!want || *slot != nullptr) return;
    *slot = FindLayout(name);
    if (*slot == nullptr) return;
    FrontendTemplates_Bind();
    // Static, so the address handed to Layout_Bind stays valid after this function returns.
    static const LAYOUT_CALLBACK_TABLE kNone = {};
    Layout_Bind(*slot, &kNone, 0);
}

// Gives back the present position, so MoveCursor stores the same value and the two buttons leave
// the cursor where it is.
int32_t KeepCursor(int32_t) { return TextEdit_GetCursor(); }

// The two cursor buttons of every slot the controller reads; the function's answer is held to
// the text.
void MoveCursor(MENU_CONTROLLER* c, TEXTEDIT_CURSOR_MOVE move) {
    KEYBOARD* k = Keyboard_GetState();
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        if (!Menu_AcceptsSlot(c, slot)) continue;
        const uint32_t repeat = Menu_GetRepeatButtons(c, slot, 0);
        for (int32_t direction = 0; direction < 2; ++direction) {
            // Left is handled before right. With both set in one frame, the second call of move
            // already sees the cursor the first one stored.
            if ((repeat & (direction == 0 ? TEXTEDIT_BUTTON_CURSOR_LEFT : TEXTEDIT_BUTTON_CURSOR_RIGHT)) == 0) continue;
            int32_t at = move(direction);
            const int32_t length = k->edit != nullptr ? k->edit->length : 0;
            // The cursor may stand behind the last character, so length itself is allowed: with 5
            // characters an answer of 9 becomes 5 and -1 becomes 0. Without an edited buffer the
            // cursor is held at 0.
            k->cursor = at < 0 ? 0 : (at > length ? length : at);
            Keyboard_UpdateWindow();
        }
    }
}

// Runs each frame of a cursor-key edit, so the callback also hears null when the focus leaves the
// shortcut keys. While phraseEnabled is off it is not called at all.
void Preview(TEXTEDIT_SHORTCUT_PREVIEW preview) {
    const KEYBOARD* k = Keyboard_GetState();
    if (preview == nullptr || !k->phraseEnabled) return;
    ZQSTRINGBUFFER* text = nullptr;
    if (k->phraseShown && k->provider != nullptr && k->selected >= KEYBOARD_KEY_PHRASE_FIRST &&
        k->selected <= KEYBOARD_KEY_PHRASE_LAST)
        text = k->provider(k->selected - KEYBOARD_KEY_PHRASE_FIRST);
    preview(text);
}

// The shift is relative and adds up, so each call with dx needs a later one with -dx.
// TextEdit_Begin makes the first and Run the second.
void ShiftSceneElements(LAYOUT_INSTANCE* layout, float dx) {
    if (layout == nullptr || dx == 0.0f) return;
    for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(layout); e != nullptr;
         e = Layout_GetNextSceneElement(layout, e)) {
        e->head.offset.x += dx;
    }
}

// Only a to z are folded; accented letters compare by their code unit, case included.
char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// <0, 0, >0 over the first n characters, a to z folded.
int32_t CompareNoCaseN(const char16_t* a, const char16_t* b, int32_t n) {
    // With n of 2, "Smith" against "sm" gives 0, which is what makes the type-ahead a prefix
    // match. A string that ends early sorts first, since its terminator is below every character.
    for (int32_t i = 0; i < n; ++i) {
        const char16_t x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
    return 0;
}

// The mouse pointer of keyboard-and-mouse slots, as the menu input step reads it.
void TrackPointer(MENU_CONTROLLER* c) {
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        if (!InputSync_IsSlotActive(slot) || !Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(slot))) continue;
        const float x = InputSync_GetAnalogButton(slot, 0, 12);
        const float y = InputSync_GetAnalogButton(slot, 0, 13);
        // The stored position changes only past the epsilon, so slow drift is measured from the
        // last accepted point and counts once it has added up. The flag is only raised here, not
        // cleared.
        if (std::fabs(x - c->pointerX) > MENU_POINTER_EPSILON || std::fabs(y - c->pointerY) > MENU_POINTER_EPSILON) {
            c->pointerX = x;
            c->pointerY = y;
            c->pointerMoved = 1;
        }
    }
}

// Each key's element (named as its field in the keys element) runs its press animation.
void AnimateKeys(LAYOUT_INSTANCE* layout) {
    if (layout == nullptr) return;
    for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) {
        const NAME_HASH name = Keyboard_KeyFieldName(key);
        // A key the current layout has no element for is skipped, and its pressed flag stays as it
        // is.
        if (Layout_FindElement(layout, name) == nullptr) continue;
        // The getter hands out a const record, but TextEdit_KeyTime must be able to clear the flag
        // when the flash ends.
        KEYBOARD_KEY* record = const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(key));
        // The element's own time is read back as the input of the next step, so the layout is what
        // remembers how far a flash has run.
        Layout_SetElementTime(layout, name, TextEdit_KeyTime(key, Layout_GetElementTime(layout, name), &record->pressed));
    }
}

void Draw(MENU_CONTROLLER* caller, int32_t messageBar, const OVER_MENU* over) {
    Gfx_BeginFrame();
    Gfx_Clear(0, 0, 1.0f);
    if (CAMERA_VIEW* view = Gui_GetScreenView()) View_Apply(view);
    if (over != nullptr) {
        // The caller's menu stands still behind the keys: only the front end's layouts are drawn,
        // or the game's scene when a paused game shows through the top page.
        const MENU_PAGE* page = over->temp != nullptr ? Menu_GetPage(over->temp, 0) : nullptr;
        if (GameQuery_IsPaused() && page != nullptr && (page->flags & MENU_PAGE_GAME_SCENE) != 0) {
            GameQuery_DrawSceneView();
        } else if (MENU_CONTROLLER* main = Main_GetMenuSystem()) {
            if (over->backdrop != nullptr) Layout_Draw(over->backdrop, main);
            if (over->menu != nullptr) Layout_Draw(over->menu, main);
        }
    } else {
        // The flag is saved around the draw, so what drawing the caller's menu does to it is not
        // kept. If the caller is the main menu system, Osk_Draw still raises it afterwards.
        const int32_t moved = caller->pointerMoved;
        Menu_DrawController(Menu_GetControllerId(caller));
        caller->pointerMoved = moved;
    }
    if (messageBar) MessageBar_Draw();
    // Drawn last, so the keys lie over both the menu and the message bar.
    Osk_Draw();
    Gfx_EndFrame();
}

// The whole life of an edit. The refusals at the top come before anything is changed, so they need
// no undoing; past them every path runs through the teardown below the loop, including the one
// where TextEdit_Begin declines.
int32_t Run(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer, float xOffset,
            int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle, int32_t emptyCancels,
            const EDIT_OPTIONS& o) {
    // A buffer with room for its terminator only cannot take a character: no keyboard at all.
    if (buffer == nullptr || !buffer->wide || buffer->capacity <= 1 || TextEdit_GetResult()) return TEXTEDIT_CANCELLED;
    MENU_CONTROLLER* caller = controller != nullptr ? controller : Main_GetMenuSystem();
    if (caller == nullptr) return TEXTEDIT_CANCELLED;
    KEYBOARD* k = Keyboard_GetState();
    g_edit.savedRequest = PadWatch_GetRequired();
    const int32_t pad = Menu_GetPad(caller);
    // Mode and shortcut provider are in place before the keyboard opens, and TextEdit_Begin later
    // reads the mode to decide whether to build a name list.
    k->mode = o.mode;
    Keyboard_SetPhraseProvider(o.shortcuts);
    // The slot that last drove the menu types; with none in use there, any slot may.
    Keyboard_Open(pad >= 0 && pad < MENU_INPUT_SLOTS && InputSync_IsSlotActive(pad) ? pad : -1);
    if (o.cursorMove != nullptr) Keyboard_SetTextFieldVisible(0);
    OVER_MENU over;
    if (o.overMenu) {
        const MENU_PAGE* page = Menu_GetPage(caller, 0);
        LAYOUT_INSTANCE* own = page != nullptr ? page->layout : nullptr;
        // The page's references are read while the caller is still active, before it gets the
        // leave event.
        over.wantMenu = own != nullptr && Layout_FindReference(own, kMenuLayoutName) != nullptr;
        over.wantBackdrop = own != nullptr && Layout_FindReference(own, kBackdropName) != nullptr;
        // Paired with the activate event after the loop. In between the caller's menu is not
        // updated; the temporary controller takes its place.
        Menu_SendEvent(caller, 0, MENU_EVENT_LEAVE);
        over.tempId = Menu_CreateController(nullptr, kTempControllerOwner);
        over.temp = Menu_GetControllerById(over.tempId);
        // Held until the caller has been activated again; the unlock is the last step of the
        // over-menu teardown.
        MenuRequirement_Lock();
        if (over.temp != nullptr) Menu_Replace(over.temp, &TextEditMenu);
    }
    // Stands as the answer if TextEdit_Begin declines and the loop never runs.
    int32_t result = TEXTEDIT_CANCELLED;
    if (TextEdit_Begin(buffer, title, clear, allowed, textStyle, xOffset)) {
        // If something else clears k->open, the edit ends as cancelled, because a frame that goes
        // on also leaves result at cancelled.
        while (k->open) {
            // Only remembered here: the frame is still run and drawn, and a confirm made in it
            // still counts.
            const bool quit = Lib_Update();
            const float dt = Main_UpdateFrameTime();
            Platform_Register(dt);
            Main_UpdateInput(dt);
            if (!o.overMenu && o.cursorMove == nullptr) TrackPointer(caller);
            AudioEvent_Update(nullptr, dt);
            GameSound_UpdateFrame(dt);
            if (o.overMenu) {
                FindOverMenuLayout(over.wantMenu, &over.menu, kMenuLayoutName);
                FindOverMenuLayout(over.wantBackdrop, &over.backdrop, kBackdropName);
                if (over.backdrop != nullptr) Layout_Update(over.backdrop, over.temp);
                if (over.menu != nullptr) Layout_Update(over.menu, over.temp);
                if (over.temp != nullptr) Menu_UpdateController(over.tempId, dt);
            } else {
                // The caller's own menu keeps running behind the keys, except in the over-menu
                // edit.
                Menu_UpdateController(Menu_GetControllerId(caller), dt);
            }
            MenuMusic_Update(dt);
            if (o.messageBar) MessageBar_Update(dt);
            // The check comes before the keys, so an edit it ends leaves the text as this frame
            // found it rather than with a key typed in the same frame.
            if (exitCheck != nullptr && exitCheck(caller, dt) != 0) {
                result = TEXTEDIT_CANCELLED;
                break;
            }
            // Before the keys, so the type-ahead follows the text as it stood after the previous
            // frame, and Keyboard_Update works with a list position that is already valid.
            TextEdit_UpdateListPosition();
            const int32_t frame = Keyboard_Update(caller, dt);
            if (o.cursorMove != nullptr) {
                MoveCursor(caller, o.cursorMove);
                Preview(o.preview);
            }
            Osk_Update(dt);
            // Three outcomes share this line: enter confirms, and going on or leaving both store
            // cancelled. Only the next line tells those two apart.
            result = frame == KEYBOARD_ENTER ? TEXTEDIT_CONFIRMED : TEXTEDIT_CANCELLED;
            // The frame that ends the edit is not drawn.
            if (frame != KEYBOARD_GO_ON) break;
            Draw(caller, o.messageBar, o.overMenu ? &over : nullptr);
            // The engine asked to quit: the edit ends with this frame as cancelled.
            if (quit) break;
        }
    }
    if (o.overMenu) {
        // The temporary controller goes first, so it is gone before the caller's menu becomes
        // active again.
        if (over.tempId >= 0) Menu_DestroyController(over.tempId);
        Menu_SendEvent(caller, 0, MENU_EVENT_ACTIVATE);
        MenuRequirement_Unlock();
    }
    // Undone while k->layout is still at hand, before the keyboard closes. If TextEdit_Begin
    // declined, the offset is still 0 from the last teardown and nothing moves.
    ShiftSceneElements(k->layout, -g_edit.xOffset);
    g_edit.xOffset = 0.0f;
    Keyboard_Finish();
    Keyboard_Close();
    // Back to 0, so that a later TextEdit_Begin outside Run does not build a name list from this
    // edit's mode.
    k->mode = 0;
    TextHandle_Release(&g_edit.title);
    g_edit.hasTitle = 0;
    Keyboard_SetTitle(0);
    PadWatch_SetRequired(g_edit.savedRequest);
    Content_SaveSettings();
    // Drops input still pending, so the press that ended the edit does not also act on the
    // caller's menu.
    Menu_FlushInput();
    // Turns a confirmed edit into a cancelled one when nothing was typed. The buffer itself stays
    // as it is, empty.
    if ((emptyCancels || o.messageBar) && buffer->length == 0) result = TEXTEDIT_CANCELLED;
    return result;
}

// The name-list edits: the keys move right to make room for the list.
int32_t RunNameList(int32_t mode, MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                    float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle,
                    int32_t emptyCancels) {
    EDIT_OPTIONS o;
    o.mode = mode;
    // The shift is part of the offset kept in g_edit, so Run takes it back with the rest: an
    // xOffset of 10 moves the keys by 70 and later by -70.
    return Run(controller, exitCheck, buffer, xOffset + TEXTEDIT_NAME_LIST_SHIFT, clear, title, allowed, textStyle,
               emptyCancels, o);
}

}  // namespace

int32_t TextEdit_Begin(ZQSTRINGBUFFER* buffer, TEXT_HANDLE title, int32_t clear, const char16_t* allowed,
                       int32_t textStyle, float xOffset) {
    // The same test as in Run, repeated because this function can be called without it.
    if (buffer == nullptr || !buffer->wide || buffer->capacity <= 1) return 0;
    KEYBOARD* k = Keyboard_GetState();
    k->dt = 0.0f;
    TextHandle_Assign(&g_edit.title, &title, 1);
    Keyboard_SetTitle(title);
    Keyboard_SetAllowed(allowed);
    g_edit.textStyle = textStyle;
    Menu_PlaySound(u"Ambient: Menu Appear");
    // A length the buffer cannot hold (a caller's stale count) is cut to its room.
    if (buffer->length < 0 || buffer->length >= buffer->capacity) buffer->length = buffer->capacity - 1;
    if (clear) buffer->length = 0;
    // Written once the length is settled. With a capacity of 16, a stale count of 40 was cut to
    // 15, so the terminator lands on the last element.
    static_cast<char16_t*>(buffer->buffer)[buffer->length] = 0;
    g_edit.xOffset = xOffset;
    // From here TextEdit_GetResult answers 1, and Run refuses a second edit.
    k->open = 1;
    Keyboard_SetEditBuffer(buffer);  // the cursor at the end of the text
    k->selected = KEYBOARD_KEY_ENTER;
    g_edit.hasTitle = title != 0;
    k->slide = 0.0f;
    k->blink = 0.0f;
    k->shiftController = -1;
    // Needs the edited buffer set above, since names are measured against its capacity.
    TextEdit_BuildNameList();
    k->listActive = 0;
    Layout_SetElementVisible(k->layout, k->suggestionCount > 0 ? 1 : 0, Hash_Narrow(kSuggestionItem));
    // Also releases the alt, caps and shift latches, so an edit starts with none of them on.
    for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(key))->pressed = 0;
    // Key events queued before the edit are dropped rather than typed into the buffer.
    Keyboard_FlushEvents();
    Keyboard_UpdateWindow();
    ShiftSceneElements(k->layout, xOffset);
    return 1;
}

// Wraps the roster's names in string buffers and hands the array to the keyboard. Roster order is
// kept, and the type-ahead depends on it: its scan finds the right place only in an ascending
// list.
void TextEdit_BuildNameList() {
    KEYBOARD* k = Keyboard_GetState();
    if ((k->mode != 1 && k->mode != 2) || k->edit == nullptr) return;
    // Mode 1 proposes the roster's first names, mode 2 its last names.
    const int32_t total = k->mode == 1 ? Roster_GetFirstNameCount() : Roster_GetLastNameCount();
    if (total <= 0) return;
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    // Sized for every entry, while only the first count slots are filled; free and overlong
    // entries leave no gaps.
    auto** list = static_cast<ZQSTRINGBUFFER**>(
        heap->Alloc(static_cast<uint32_t>(total) * sizeof(ZQSTRINGBUFFER*), 4, 0, u"textedit", __LINE__));
    if (list == nullptr) return;
    int32_t count = 0;
    const int32_t room = k->edit->capacity - 1;
    for (int32_t i = 0; i < total; ++i) {
        const NAME_ENTRY* e = k->mode == 1 ? Roster_GetFirstName(i) : Roster_GetLastName(i);
        // A free entry holds 0xFFFF in the low half of its id word.
        if (e == nullptr || static_cast<uint16_t>(e->word4) == 0xFFFFu || e->name == nullptr) continue;
        int32_t length = 0;
        while (e->name[length] != 0 && length < room) ++length;
        if (length >= room) continue;  // the name would not fit the edited buffer
        void* at = heap->Alloc(sizeof(ZQSTRINGBUFFER), 4, 0, u"textedit", __LINE__);
        // When memory runs out the names gathered so far are still offered.
        if (at == nullptr) break;
        // Read-only over the roster's text: its room ends at the name, so nothing is written there.
        list[count++] = new (at) ZQSTRINGBUFFER(const_cast<char16_t*>(e->name), length, length);
    }
    Keyboard_SetSuggestions(k->mode, list, count);
}

// Works in two ways: with the focus in the list it only scrolls the window to the selection, and
// with the focus on the keys it moves selection and window to the typed text.
void TextEdit_UpdateListPosition() {
    KEYBOARD* k = Keyboard_GetState();
    if ((k->mode != 1 && k->mode != 2) || k->suggestionCount <= 0) return;
    if (k->listActive) {
        // Scrolls by as little as needed. With 8 rows from row 0, selecting 8 makes 1 the first
        // row, so rows 1 to 8 show; moving above the window makes the selected row the first.
        if (k->suggestionSelected > k->suggestionFirst + TEXTEDIT_LIST_ROWS - 1)
            k->suggestionFirst = k->suggestionSelected - (TEXTEDIT_LIST_ROWS - 1);
        if (k->suggestionSelected < k->suggestionFirst) k->suggestionFirst = k->suggestionSelected;
        return;
    }
    if (k->edit == nullptr || !k->edit->wide) return;
    const char16_t* typed = static_cast<const char16_t*>(k->edit->buffer);
    const int32_t n = k->edit->length;
    // If each name sorts before the typed text, the loop runs out and the previous selection
    // stays.
    for (int32_t i = 0; i < k->suggestionCount; ++i) {
        const ZQSTRINGBUFFER* s = k->suggestions[i];
        if (s == nullptr || !s->wide) continue;
        // The name's own characters, its end read as a terminator.
        char16_t name[64] = {};
        // The suggestion buffers carry no terminator within their length, so the name is copied
        // into a zeroed array. At most 63 characters are taken, which keeps the last element 0.
        const int32_t m = s->length < 63 ? s->length : 63;
        for (int32_t c = 0; c < m; ++c) name[c] = static_cast<const char16_t*>(s->buffer)[c];
        // With "Reed" and "Smith" listed and "sm" typed, "Re" sorts before "sm" and is passed,
        // then "Sm" matches and "Smith" is chosen at the top of the window. Empty text compares
        // equal to the first usable name.
        if (CompareNoCaseN(name, typed, n < 63 ? n : 63) >= 0) {
            k->suggestionSelected = k->suggestionFirst = i;
            return;
        }
    }
}

float TextEdit_KeyTime(int32_t key, float time, int32_t* pressed) {
    const KEYBOARD* k = Keyboard_GetState();
    const bool focused = key == k->selected;
    // An unpressed key has no transition: it jumps straight to its rest pose.
    if (pressed == nullptr || *pressed == 0) return focused ? 1.0f : 0.0f;
    for (int32_t toggle : kToggleKeys) {
        if (key == toggle) return focused ? 0.75f : 0.5f;
    }
    // A fresh press is recognised by the exact rest values this function returned before. A
    // focused key at 1 drops to the low end and climbs; an unfocused one at 0 jumps to the high
    // end and falls.
    if (time == 1.0f) return kFlashLow;
    if (time == 0.0f) return kFlashHigh;
    if (focused) {
        // With k->dt at 0.05 the time goes 0.333, 0.433, 0.533, 0.633, and the next step passes
        // the high end, so the flag clears and the key rests at 1.
        time += 2.0f * k->dt;
        if (time >= kFlashHigh) {
            *pressed = 0;
            return 1.0f;
        }
        return time;
    }
    // The falling direction, ending at 0. The focus is tested each frame, so a key that loses it
    // during a flash turns round from where it is.
    time -= 2.0f * k->dt;
    if (time <= kFlashLow) {
        *pressed = 0;
        return 0.0f;
    }
    return time;
}

// Reads the keyboard's open flag, which is set from TextEdit_Begin on; it does not tell how an
// edit ended.
int32_t TextEdit_GetResult() { return Keyboard_GetState()->open; }
int32_t TextEdit_GetCursor() { return Keyboard_GetState()->cursor; }

int32_t TextEdit_Open(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                      float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle,
                      int32_t emptyCancels) {
    // Default options: no name list, shortcuts or message bar, with the caller's menu updated and
    // drawn behind the keys.
    return Run(controller, exitCheck, buffer, xOffset, clear, title, allowed, textStyle, emptyCancels, EDIT_OPTIONS{});
}

int32_t TextEdit_OpenNameList1(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                               float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed,
                               int32_t textStyle, int32_t emptyCancels) {
    return RunNameList(1, controller, exitCheck, buffer, xOffset, clear, title, allowed, textStyle, emptyCancels);
}

int32_t TextEdit_OpenNameList2(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                               float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed,
                               int32_t textStyle, int32_t emptyCancels) {
    return RunNameList(2, controller, exitCheck, buffer, xOffset, clear, title, allowed, textStyle, emptyCancels);
}

int32_t TextEdit_OpenWithShortcuts(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                   ZQSTRINGBUFFER* buffer, float xOffset, int32_t clear, TEXT_HANDLE title,
                                   const char16_t* allowed, int32_t textStyle, int32_t emptyCancels,
                                   TEXTEDIT_SHORTCUT shortcuts) {
    EDIT_OPTIONS o;
    o.shortcuts = shortcuts;
    return Run(controller, exitCheck, buffer, xOffset, clear, title, allowed, textStyle, emptyCancels, o);
}

int32_t TextEdit_OpenWithMessageBar(MENU_CONTROLLER* controller, ZQSTRINGBUFFER* buffer, int32_t clear,
                                    TEXT_HANDLE title, const char16_t* allowed, TEXTEDIT_EXIT_CHECK exitCheck,
                                    int32_t textStyle) {
    EDIT_OPTIONS o;
    o.messageBar = 1;
    // No sideways shift here, so the layout's elements stay where they are.
    return Run(controller, exitCheck, buffer, 0.0f, clear, title, allowed, textStyle, 1, o);
}

int32_t TextEdit_OpenOverMenu(MENU_CONTROLLER* controller, ZQSTRINGBUFFER* buffer, int32_t clear, TEXT_HANDLE title,
                              const char16_t* allowed, int32_t textStyle, int32_t emptyCancels) {
    EDIT_OPTIONS o;
    o.overMenu = 1;
    // Without an exit check, the edit is left to end through the keyboard or the engine's quit
    // request.
    return Run(controller, nullptr, buffer, 0.0f, clear, title, allowed, textStyle, emptyCancels, o);
}

int32_t TextEdit_OpenCursorKeys(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                                TEXTEDIT_CURSOR_MOVE cursorMove, float xOffset, int32_t clear,
                                const char16_t* allowed) {
    return TextEdit_OpenCursorKeysShortcuts(controller, exitCheck, buffer, cursorMove, xOffset, clear, allowed,
                                            nullptr, nullptr);
}

int32_t TextEdit_OpenCursorKeysDefault(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                       ZQSTRINGBUFFER* buffer, float xOffset, int32_t clear, const char16_t* allowed) {
    return TextEdit_OpenCursorKeys(controller, exitCheck, buffer, KeepCursor, xOffset, clear, allowed);
}

int32_t TextEdit_OpenCursorKeysShortcuts(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                         ZQSTRINGBUFFER* buffer, TEXTEDIT_CURSOR_MOVE cursorMove, float xOffset,
                                         int32_t clear, const char16_t* allowed, TEXTEDIT_SHORTCUT shortcuts,
                                         TEXTEDIT_SHORTCUT_PREVIEW preview) {
    EDIT_OPTIONS o;
    // Run recognises a cursor-key edit by this pointer being set. A null one is replaced, as
    // otherwise the text window would show and neither MoveCursor nor Preview would run.
    o.cursorMove = cursorMove != nullptr ? cursorMove : KeepCursor;
    o.shortcuts = shortcuts;
    o.preview = preview;
    // Empty text does not cancel here, so a user can confirm having deleted everything.
    return Run(controller, exitCheck, buffer, xOffset, clear, 0, allowed, 0, 0, o);
}

int32_t TextEdit_OpenCursorKeysShortcutsDefault(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck,
                                                ZQSTRINGBUFFER* buffer, float xOffset, int32_t clear,
                                                const char16_t* allowed, TEXTEDIT_SHORTCUT shortcuts,
                                                TEXTEDIT_SHORTCUT_PREVIEW preview) {
    return TextEdit_OpenCursorKeysShortcuts(controller, exitCheck, buffer, KeepCursor, xOffset, clear, allowed,
                                            shortcuts, preview);
}

// No events, no layout: the keyboard draws itself over the front end's layouts.
const MENU_DEFINITION TextEditMenu = {
    nullptr, u"TextEditMenu", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0,
};

void TextEntry_Reset() {
    // The keyboard is closed only if Keyboard_Finish reports non-zero, so calling this with no
    // entry open does not reach Keyboard_Close.
    if (Keyboard_Finish()) Keyboard_Close();
}

void Osk_Init() {
    for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(key))->pressed = 0;
    Keyboard_GetState()->selected = KEYBOARD_KEY_ENTER;
}

// The parameter is unused: the flash speed comes from k->dt.
void Osk_Update(float) {
    const KEYBOARD* k = Keyboard_GetState();
    if (k->open) AnimateKeys(k->layout);
}

void Osk_Draw() {
    const KEYBOARD* k = Keyboard_GetState();
    // Nothing is drawn without a layout, though the edit itself goes on.
    if (!k->open || k->layout == nullptr) return;
    Gui_ClearFrame();
    if (MENU_CONTROLLER* main = Main_GetMenuSystem()) {
        // Forced just before the keys are drawn, so they do not inherit the pointer state left by
        // the menu behind them.
        main->pointerMoved = 1;
        main->hovering = 0;
        Layout_Draw(k->layout, main);
    }
}

// The same kind of lookup as FindLayout, but from a narrow name.
LAYOUT_INSTANCE* Osk_GetLayoutResource() {
    return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(kLayoutName), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
}

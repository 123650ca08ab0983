#include "common/code/menus/textedit.h"

#include <cmath>
#include <new>

#include "common/code/audio/audioevent.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/messagebar.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/keyboard.h"
#include "common/code/shell/platform.h"
#include "common/code/standins/audiocues.h"
#include "common/code/standins/rosternames.h"
#include "common/code/standins/textgame.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/strbuf.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/view.h"
#include "hpl/code/audio/gameaudio.h"
#include "hpl/code/audio/menumusic.h"
#include "platform/controller.h"
#include "platform/keyboard.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kToggleKeys[] = {KEYBOARD_KEY_ALT, KEYBOARD_KEY_CAPS, KEYBOARD_KEY_SHIFT};
constexpr float kFlashLow = 0.33333f;
constexpr float kFlashHigh = 0.66667f;
constexpr const char* kSuggestionItem = KEYBOARD_ITEM_SUGGESTIONS;
constexpr const char* kLayoutName = "osk_layout";

struct TEXTEDIT_STATE {
    TEXT_HANDLE title;
    int32_t hasTitle;
    int32_t textStyle;
    float xOffset;  // added to the layout's scene elements for this edit
    uint32_t savedRequest;
};

TEXTEDIT_STATE g_edit;

// What an entry point changes for its one edit.
struct EDIT_OPTIONS {
    int32_t mode = 0;
    TEXTEDIT_SHORTCUT shortcuts = nullptr;
    int32_t messageBar = 0;
};

void ShiftSceneElements(LAYOUT_INSTANCE* layout, float dx) {
    if (layout == nullptr || dx == 0.0f) return;
    for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(layout); e != nullptr;
         e = Layout_GetNextSceneElement(layout, e)) {
        e->head.offset.x += dx;
    }
}

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// <0, 0, >0 over the first n characters, a to z folded.
int32_t CompareNoCaseN(const char16_t* a, const char16_t* b, int32_t n) {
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
        if (Layout_FindElement(layout, name) == nullptr) continue;
        KEYBOARD_KEY* record = const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(key));
        Layout_SetElementTime(layout, name, TextEdit_KeyTime(key, Layout_GetElementTime(layout, name), &record->pressed));
    }
}

void Draw(MENU_CONTROLLER* caller, int32_t messageBar) {
    KEYBOARD* k = Keyboard_GetState();
    Gfx_BeginFrame();
    Gfx_Clear(0, 0, 1.0f);
    if (CAMERA_VIEW* view = Gui_GetScreenView()) View_Apply(view);
    const int32_t moved = caller->pointerMoved;
    Menu_DrawController(Menu_GetControllerId(caller));
    caller->pointerMoved = moved;
    if (messageBar) MessageBar_Draw();
    if (k->open) {
        Gui_ClearFrame();
        if (MENU_CONTROLLER* main = Main_GetMenuSystem()) {
            main->pointerMoved = 1;
            main->hovering = 0;
            Layout_Draw(k->layout, main);
        }
    }
    Gfx_EndFrame();
}

int32_t Run(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer, float xOffset,
            int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle, int32_t emptyCancels,
            const EDIT_OPTIONS& o) {
    // A buffer with room for its terminator only cannot take a character: no keyboard at all.
    if (buffer == nullptr || !buffer->wide || buffer->capacity <= 1 || TextEdit_GetResult()) return TEXTEDIT_CANCELLED;
    MENU_CONTROLLER* caller = controller != nullptr ? controller : Main_GetMenuSystem();
    if (caller == nullptr) return TEXTEDIT_CANCELLED;
    KEYBOARD* k = Keyboard_GetState();
    g_edit.savedRequest = Content_GetRequest();
    const int32_t pad = Menu_GetPad(caller);
    k->mode = o.mode;
    Keyboard_SetPhraseProvider(o.shortcuts);
    // The slot that last drove the menu types; with none in use there, any slot may.
    Keyboard_Open(pad >= 0 && pad < MENU_INPUT_SLOTS && InputSync_IsSlotActive(pad) ? pad : -1);
    int32_t result = TEXTEDIT_CANCELLED;
    if (TextEdit_Begin(buffer, title, clear, allowed, textStyle, xOffset)) {
        while (k->open) {
            const bool quit = Lib_Update();
            const float dt = Main_UpdateFrameTime();
            Platform_Register(dt);
            Main_UpdateInput(dt);
            TrackPointer(caller);
            AudioEvent_Update(nullptr, dt);
            GameAudio_Update(dt);
            Menu_UpdateController(Menu_GetControllerId(caller), dt);
            MenuMusic_Update(dt);
            if (o.messageBar) MessageBar_Update(dt);
            // The check comes before the keys, so an edit it ends leaves the text as this frame
            // found it rather than with a key typed in the same frame.
            if (exitCheck != nullptr && exitCheck(caller, dt) != 0) {
                result = TEXTEDIT_CANCELLED;
                break;
            }
            TextEdit_UpdateListPosition();
            const int32_t frame = Keyboard_Update(caller, dt);
            AnimateKeys(k->layout);
            result = frame == KEYBOARD_ENTER ? TEXTEDIT_CONFIRMED : TEXTEDIT_CANCELLED;
            if (frame != KEYBOARD_GO_ON) break;
            Draw(caller, o.messageBar);
            // The engine asked to quit: the edit ends with this frame as cancelled.
            if (quit) break;
        }
    }
    ShiftSceneElements(k->layout, -g_edit.xOffset);
    g_edit.xOffset = 0.0f;
    Keyboard_Finish();
    Keyboard_Close();
    k->mode = 0;
    TextHandle_Release(&g_edit.title);
    g_edit.hasTitle = 0;
    Content_SetRequest(g_edit.savedRequest);
    Content_SaveSettings();
    Menu_FlushInput();
    if ((emptyCancels || o.messageBar) && buffer->length == 0) result = TEXTEDIT_CANCELLED;
    return result;
}

// The name-list edits: the keys move right to make room for the list.
int32_t RunNameList(int32_t mode, MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                    float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle,
                    int32_t emptyCancels) {
    EDIT_OPTIONS o;
    o.mode = mode;
    return Run(controller, exitCheck, buffer, xOffset + TEXTEDIT_NAME_LIST_SHIFT, clear, title, allowed, textStyle,
               emptyCancels, o);
}

}  // namespace

int32_t TextEdit_Begin(ZQSTRINGBUFFER* buffer, TEXT_HANDLE title, int32_t clear, const char16_t* allowed,
                       int32_t textStyle, float xOffset) {
    if (buffer == nullptr || !buffer->wide || buffer->capacity <= 1) return 0;
    KEYBOARD* k = Keyboard_GetState();
    k->dt = 0.0f;
    TextHandle_Assign(&g_edit.title, &title, 1);
    Keyboard_SetAllowed(allowed);
    g_edit.textStyle = textStyle;
    Menu_PlaySound(u"Ambient: Menu Appear");
    // A length the buffer cannot hold (a caller's stale count) is cut to its room.
    if (buffer->length < 0 || buffer->length >= buffer->capacity) buffer->length = buffer->capacity - 1;
    if (clear) buffer->length = 0;
    static_cast<char16_t*>(buffer->buffer)[buffer->length] = 0;
    g_edit.xOffset = xOffset;
    k->open = 1;
    Keyboard_SetEditBuffer(buffer);  // the cursor at the end of the text
    k->selected = KEYBOARD_KEY_ENTER;
    g_edit.hasTitle = title != 0;
    k->slide = 0.0f;
    k->blink = 0.0f;
    k->shiftController = -1;
    TextEdit_BuildNameList();
    k->listActive = 0;
    Layout_SetElementVisible(k->layout, k->suggestionCount > 0 ? 1 : 0, Hash_Narrow(kSuggestionItem));
    for (int32_t key = 0; key < KEYBOARD_KEYS; ++key) const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(key))->pressed = 0;
    Keyboard_FlushEvents();
    Keyboard_UpdateWindow();
    ShiftSceneElements(k->layout, xOffset);
    return 1;
}

void TextEdit_BuildNameList() {
    KEYBOARD* k = Keyboard_GetState();
    if ((k->mode != 1 && k->mode != 2) || k->edit == nullptr) return;
    const int32_t total = k->mode == 1 ? RosterNames_GetCount1() : RosterNames_GetCount2();
    if (total <= 0) return;
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    auto** list = static_cast<ZQSTRINGBUFFER**>(
        heap->Alloc(static_cast<uint32_t>(total) * sizeof(ZQSTRINGBUFFER*), 4, 0, u"textedit", __LINE__));
    if (list == nullptr) return;
    int32_t count = 0;
    const int32_t room = k->edit->capacity - 1;
    for (int32_t i = 0; i < total; ++i) {
        const ROSTER_NAME_ENTRY* e = k->mode == 1 ? RosterNames_GetEntry1(i) : RosterNames_GetEntry2(i);
        if (e == nullptr || e->id == 0xFFFFu || e->name == nullptr) continue;
        int32_t length = 0;
        while (e->name[length] != 0 && length < room) ++length;
        if (length >= room) continue;  // the name would not fit the edited buffer
        void* at = heap->Alloc(sizeof(ZQSTRINGBUFFER), 4, 0, u"textedit", __LINE__);
        if (at == nullptr) break;
        // Read-only over the roster's text: its room ends at the name, so nothing is written there.
        list[count++] = new (at) ZQSTRINGBUFFER(const_cast<char16_t*>(e->name), length, length);
    }
    Keyboard_SetSuggestions(k->mode, list, count);
}

void TextEdit_UpdateListPosition() {
    KEYBOARD* k = Keyboard_GetState();
    if ((k->mode != 1 && k->mode != 2) || k->suggestionCount <= 0) return;
    if (k->listActive) {
        if (k->suggestionSelected > k->suggestionFirst + TEXTEDIT_LIST_ROWS - 1)
            k->suggestionFirst = k->suggestionSelected - (TEXTEDIT_LIST_ROWS - 1);
        if (k->suggestionSelected < k->suggestionFirst) k->suggestionFirst = k->suggestionSelected;
        return;
    }
    if (k->edit == nullptr || !k->edit->wide) return;
    const char16_t* typed = static_cast<const char16_t*>(k->edit->buffer);
    const int32_t n = k->edit->length;
    for (int32_t i = 0; i < k->suggestionCount; ++i) {
        const ZQSTRINGBUFFER* s = k->suggestions[i];
        if (s == nullptr || !s->wide) continue;
        // The name's own characters, its end read as a terminator.
        char16_t name[64] = {};
        const int32_t m = s->length < 63 ? s->length : 63;
        for (int32_t c = 0; c < m; ++c) name[c] = static_cast<const char16_t*>(s->buffer)[c];
        if (CompareNoCaseN(name, typed, n < 63 ? n : 63) >= 0) {
            k->suggestionSelected = k->suggestionFirst = i;
            return;
        }
    }
}

float TextEdit_KeyTime(int32_t key, float time, int32_t* pressed) {
    const KEYBOARD* k = Keyboard_GetState();
    const bool focused = key == k->selected;
    if (pressed == nullptr || *pressed == 0) return focused ? 1.0f : 0.0f;
    for (int32_t toggle : kToggleKeys) {
        if (key == toggle) return focused ? 0.75f : 0.5f;
    }
    if (time == 1.0f) return kFlashLow;
    if (time == 0.0f) return kFlashHigh;
    if (focused) {
        time += 2.0f * k->dt;
        if (time >= kFlashHigh) {
            *pressed = 0;
            return 1.0f;
        }
        return time;
    }
    time -= 2.0f * k->dt;
    if (time <= kFlashLow) {
        *pressed = 0;
        return 0.0f;
    }
    return time;
}

int32_t TextEdit_GetResult() { return Keyboard_GetState()->open; }
int32_t TextEdit_GetCursor() { return Keyboard_GetState()->cursor; }

int32_t TextEdit_Open(MENU_CONTROLLER* controller, TEXTEDIT_EXIT_CHECK exitCheck, ZQSTRINGBUFFER* buffer,
                      float xOffset, int32_t clear, TEXT_HANDLE title, const char16_t* allowed, int32_t textStyle,
                      int32_t emptyCancels) {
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
    return Run(controller, exitCheck, buffer, 0.0f, clear, title, allowed, textStyle, 1, o);
}

LAYOUT_INSTANCE* Osk_GetLayoutResource() {
    return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(kLayoutName), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
}

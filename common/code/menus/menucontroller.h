// Menu controllers: a pool of five running menu stacks of up to 16 levels, each level a constant
// definition with its page, told what happens to it by numbered events through one dispatcher.
// A controller may own up to nine child controllers, each run by its own thread in lock-step
// with its parent's frame.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"

struct MENU_PAGE;
struct POPUP_DIALOG;
struct LAYOUT_INSTANCE;

enum : int32_t {
    MENU_CONTROLLER_COUNT = 5,
    MENU_LEVEL_COUNT = 16,
    MENU_MAX_DEPTH = 15,
    MENU_CHILD_SLOTS = 18,
    MENU_MAX_CHILDREN = 9,
    MENU_PAGE_COUNT = 30,
    MENU_INPUT_SLOTS = 14,
    MENU_CHILD_STACK_BYTES = 4096,
};

// Non-zero when the input slot may drive the controller.
typedef int32_t (*MENU_INPUT_FILTER)(MENU_CONTROLLER* controller, int32_t zero, int32_t slot);

struct MENU_LEVEL {
    const MENU_DEFINITION* definition;
    void* state;  // the level state block (definition flag 0x20), or null
};

// What the layout hit test found under the pointer.
struct MENU_HOVER {
    LAYOUT_INSTANCE* layout;
    void* element;
    void* object;
};

struct MENU_CONTROLLER {
    uint32_t owner;  // the creator's value (GameInit passes a name hash)
    MENU_LEVEL stack[MENU_LEVEL_COUNT];
    uint8_t levelCursors[MENU_LEVEL_COUNT];
    int32_t id;  // above 0 while in use, -1 when free
    int32_t children[MENU_CHILD_SLOTS];
    int32_t childCount;
    int32_t parentId;  // -1 for a top-level controller
    int32_t frontEndWidgets;
    POPUP_DIALOG* popup;  // the newest open popup, or null
    MENU_PAGE* pages[MENU_LEVEL_COUNT];
    int32_t child;
    int32_t drawAlone[MENU_LEVEL_COUNT];
    int32_t depth;  // the top level, 0 to 15
    int32_t baseLevel;
    int32_t stackChanged;
    int32_t backHandled;
    float frameTime;
    int32_t auxWord;
    int32_t pad;       // the input slot whose button last produced an event
    int32_t slotMask;  // bit n lets input slot n drive the controller
    int32_t currentEvent;
    MENU_INPUT_FILTER inputFilter;
    uint64_t eventMask;
    float pointerX;
    float pointerY;
    float wheel;
    int32_t pointerMoved;
    int32_t hovering;
    float hoverTime;
    MENU_HOVER hovered;
    float hoverFraction;  // where across the hit text box the pointer lies, 0 to 1
};

void Menu_Init();
void Menu_Shutdown();
// Id of a new controller on the root definition, -1 when all five are in use.
int32_t Menu_CreateController(const MENU_DEFINITION* root, uint32_t owner);
void Menu_DestroyController(int32_t id);
MENU_CONTROLLER* Menu_GetControllerById(int32_t id);
int32_t Menu_GetControllerId(const MENU_CONTROLLER* controller);
void Menu_UpdateController(int32_t id, float frameTime);
void Menu_DrawController(int32_t id);

// 1 when the top definition afterwards is the one on top before (or the code is masked off), 0
// when the stack moved or there is no top. Codes outside 0 to 63 are refused (result 1).
int32_t Menu_SendEvent(MENU_CONTROLLER* controller, int32_t argument, int32_t code);

// Stack operations; what cannot be done is refused silently.
void Menu_Push(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void Menu_PushOverlay(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void Menu_Pop(MENU_CONTROLLER* controller);
void Menu_PopTo(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void Menu_Replace(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void Menu_GotoRoot(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void Menu_CollapseToTop(MENU_CONTROLLER* controller);
void Menu_SetBaseLevel(MENU_CONTROLLER* controller, int32_t level);
int32_t Menu_GetBaseLevel(const MENU_CONTROLLER* controller);
const MENU_DEFINITION* Menu_GetBaseMenu(const MENU_CONTROLLER* controller);
void Menu_PopToBase(MENU_CONTROLLER* controller);
void Menu_PopToBaseAndReplace(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);

const MENU_DEFINITION* Menu_GetTop(const MENU_CONTROLLER* controller);
const MENU_DEFINITION* Menu_GetMenuAtLevel(const MENU_CONTROLLER* controller, int32_t level);
int32_t Menu_IsOnStack(const MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void* Menu_GetLevelState(const MENU_CONTROLLER* controller);
int32_t Menu_GetCurrentEvent(const MENU_CONTROLLER* controller);
float Menu_GetFrameTime(const MENU_CONTROLLER* controller);
void Menu_SetEventEnabled(MENU_CONTROLLER* controller, int32_t code, int32_t on);
int32_t Menu_IsEventEnabled(const MENU_CONTROLLER* controller, int32_t code);
void Menu_SetEventMask(MENU_CONTROLLER* controller, uint64_t mask);
uint64_t Menu_GetEventMask(const MENU_CONTROLLER* controller);
void Menu_SetInputFilter(MENU_CONTROLLER* controller, MENU_INPUT_FILTER filter);
MENU_INPUT_FILTER Menu_GetInputFilter(const MENU_CONTROLLER* controller);
// The pad word: a slot outside 0 to 13 is refused.
void Menu_SetPad(MENU_CONTROLLER* controller, int32_t slot);
int32_t Menu_GetPad(const MENU_CONTROLLER* controller);
void Menu_SetDrawAlone(MENU_CONTROLLER* controller, int32_t value);
int32_t Menu_GetDrawAlone(const MENU_CONTROLLER* controller);
void Menu_SetFrontEndWidgets(MENU_CONTROLLER* controller, int32_t flag);
int32_t Menu_GetFrontEndWidgets(const MENU_CONTROLLER* controller);
void Menu_SetAuxWord(MENU_CONTROLLER* controller, int32_t value);
int32_t Menu_GetAuxWord(const MENU_CONTROLLER* controller);
int32_t Menu_HasPopup(const MENU_CONTROLLER* controller);
// 1 for a child controller (its flow runs nested in its parent's frames), 0 for a top-level one.
int32_t Menu_IsNestedFlow(MENU_CONTROLLER* controller);
// The menu core's start-up step and hook of the init sequence: nothing beyond the controller pool.
void MenuCore_Init();
void MenuCore_Hook();
// Links a popup on top of the chain; null unlinks the top popup.
void Menu_SetPopup(MENU_CONTROLLER* controller, POPUP_DIALOG* popup);
// Consumes every held, pressed, repeated and released button of the 14 input slots.
void Menu_FlushInput();

// Id of a new child, -1 when the parent has nine children or the pool is full.
int32_t Menu_CreateChildController(MENU_CONTROLLER* parent, const MENU_DEFINITION* root, uint32_t owner,
                                   int32_t slotMask);
int32_t Menu_DestroyChildController(MENU_CONTROLLER* parent, int32_t childId);
int32_t Menu_FindChildBySlotMask(const MENU_CONTROLLER* parent, int32_t slotMask);
int32_t Menu_IsChild(const MENU_CONTROLLER* controller);
// A popup running on a child's thread ends its frame: the child-done event, then a yield.
void Menu_ChildFrameDone();

// Pages in the pool's free stack (the rest are held by levels).
int32_t Menu_GetFreePageCount();

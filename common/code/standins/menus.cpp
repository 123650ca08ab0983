/*
 * Answers the menu engine's calls without drawing or opening anything: steps record their
 * arguments, and queries return what a test has set under the function's name. Pointers are
 * recorded as addresses and not followed, so a test compares identity, not content. The autosave
 * display mode is the one value kept here between calls.
 */
#include "common/code/standins/menus.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menurequirement.h"

#include "common/code/standins/standin.h"
#include "common/code/standins/standinscreen.h"
#include "core/maths.h"
#include "core/strbuf.h"
#include "core/wstr.h"


void MenuCore_Init() {
    STANDIN_RECORD();
}

void MenuCore_Hook() {
    STANDIN_RECORD();
}

void MenuAsync_RegisterHandler() {
    STANDIN_RECORD();
}


namespace {

int32_t g_displayMode = 1;

}  // namespace

// The name is passed as a literal and the handle itself is recorded, whereas
// Frontend_PumpFrameWithMessage records the text's static id.
void NOTICE(TEXT_HANDLE text) { StandIn_Record("NOTICE", static_cast<intptr_t>(text)); }

int32_t Menu_SetAutosaveDisplayMode(int32_t mode)
{
    STANDIN_RECORD(mode);
    g_displayMode = mode;
    // The result is the mode just passed in, not the one it replaces, so a caller cannot use it to
    // restore the earlier mode.
    return mode;
}

int32_t Menu_IsNestedFlow(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(int32_t);
}



// The height is left out of the record, so a test can check the text id, position and width but
// not the height.
void MessageBox_OpenNotice(uint32_t textId, int32_t x, int32_t y, int32_t width, int32_t height)
{
    (void)height;
    STANDIN_RECORD(static_cast<intptr_t>(textId), x, y, width);
}

void MessageBox_SetNoticeText(uint32_t textId) { STANDIN_RECORD(static_cast<intptr_t>(textId)); }
void MessageBox_CloseNotice() { STANDIN_RECORD(); }
const void* OnlineSkin_GetLayoutTable()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(const void*);
}

// The name is recorded by address; two equal strings at different addresses give different
// records, and the answer does not depend on the name.
LAYOUT_INSTANCE* OnlineSkin_FindLayout(const char16_t* definitionName)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(definitionName));
    return STANDIN_ANSWER(LAYOUT_INSTANCE*);
}



#define RECORDING_QUERY(name, ...)                                   \
    int32_t name(MENU_CONTROLLER* controller __VA_OPT__(, ) __VA_ARGS__) \
    {                                                                \
        STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));      \
        return STANDIN_ANSWER(int32_t);                              \
    }
#define RECORDING_STEP(name)                                    \
    void name(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }

int32_t Page_IsHighlightElement(MENU_CONTROLLER* controller, void* element)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(element));
    return STANDIN_ANSWER(int32_t);
}
#undef RECORDING_QUERY
#undef RECORDING_STEP

// Defines the object menus.h declares extern. The macro is undefined straight after, so further
// screens must go above that line.
STANDIN_SCREEN(OnlineMenu_Blank)
#undef STANDIN_SCREEN

int32_t TextEntry_IsResultPending() { return STANDIN_ANSWER(int32_t); }

void Frontend_PumpFrameWithMessage(TEXT_HANDLE text, MENU_CONTROLLER* menu, int32_t flag)
{
    STANDIN_RECORD(static_cast<intptr_t>(TextHandle_GetStaticId(&text)), reinterpret_cast<intptr_t>(menu), flag);
}

/*
 * Runs a short-lived menu that binds one visibility function to two callback names. Activation
 * registers the names and the frame event pops the menu, so the registration comes before the pop;
 * failed requirements go to the online menu instead. When one of the names is called with an
 * element context, the function compares that element's name with the value the skin data gives
 * for the controller, and shows or hides the element.
 */
#include "common/code/menus/online/onlineadinsert.h"

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/online/skindata.h"

namespace {

void Register(MENU_CONTROLLER*) { OnlineAdInsert_RegisterCallbacks(); }
void Done(MENU_CONTROLLER* c) { Menu_Pop(c); }
void Failed(MENU_CONTROLLER* c) { OnlineMenu_OnRequirementFailed(c); }

const MENU_ACTION kRegister[] = {MenuAction_Call(Register), MenuAction_End()};
const MENU_ACTION kDone[] = {MenuAction_Call(Done), MenuAction_End()};
const MENU_ACTION kFailed[] = {MenuAction_Call(Failed), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ACTIVATE, kRegister},
                                   {MENU_EVENT_FRAME, kDone},
                                   {MENU_EVENT_REQUIREMENTS_FAILED, kFailed},
                                   {0, nullptr}};
const int32_t kRequirements[] = {3, 2, 4, 0};

}  // namespace

void OnlineAdInsert_SkinSceneCallback(void* arguments)
{
    const LAYOUT_ELEMENT_CONTEXT* call = static_cast<const LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // The kind is tested before the cast below, because only a scene element may be read as a
    // LAYOUT_SCENE_ELEMENT.
    if (call == nullptr || call->element == nullptr || call->element->kind != LAYOUT_KIND_SCENE) return;
    LAYOUT_SCENE_ELEMENT* e = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element);
    const uint32_t shown = SkinData_GetMenuValue(call->controller);
    // Zero stands for no element to show and needs its own test; an element whose name is 0 would
    // otherwise match it and appear.
    LayoutElem_SetVisible(e, shown != 0 && call->element->name == shown ? 1 : 0);
}

void OnlineAdInsert_RegisterCallbacks()
{
    MenuCallback_Register(ONLINE_AD_SKIN_CALLBACK, OnlineAdInsert_SkinSceneCallback);
    MenuCallback_Register(ONLINE_AD_SKIN_CALLBACK_POP, OnlineAdInsert_SkinSceneCallback);
}

const MENU_DEFINITION OnlineAdInsert_Menu_Skinnable = {
    nullptr, u"OnlineAdInsert_Menu_Skinnable", kEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, kRequirements, nullptr, nullptr, nullptr, u"null", nullptr, nullptr, 0, 0,
    MENU_DEF_BASE | MENU_DEF_ONLINE_LAYOUT, 0,
};

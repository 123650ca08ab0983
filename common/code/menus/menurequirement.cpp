/*
 * Holds one table of requirement handlers by id and brings the held services in line with the
 * definition of the screen being entered. Applying a definition first acquires what it lists and
 * then releases what it does not. The table also holds the lock and the id being looked at, which
 * the online bypass rule reads. Handlers are stored as plain pointers, so each must outlive its
 * registration.
 */
#include "common/code/menus/menurequirement.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/quicknav.h"

namespace {

MENU_REQUIREMENT_TABLE g_requirements = {{}, MENU_REQUIREMENT_NONE, 0};

}  // namespace

int32_t MenuRequirement_Register(int32_t id, MENU_REQUIREMENT_HANDLER* handler) {
    if (id <= MENU_REQUIREMENT_NONE || id >= MENU_REQUIREMENT_SLOTS) return 0;
    g_requirements.handlers[id] = handler;
    return 1;
}

void MenuRequirement_Unregister(int32_t id, MENU_REQUIREMENT_HANDLER* handler) {
    if (id <= MENU_REQUIREMENT_NONE || id >= MENU_REQUIREMENT_SLOTS) return;
    // The comparison protects a successor: if another handler has since been registered under this
    // id, the old one's unregistering leaves it in place.
    if (g_requirements.handlers[id] == handler) g_requirements.handlers[id] = nullptr;
}

int32_t MenuRequirement_Apply(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition) {
    MENU_REQUIREMENT_TABLE& t = g_requirements;
    if (t.locked) return 1;
    const int32_t* list = nullptr;
    if (definition != nullptr) {
        // A callback takes the place of the fixed list even if it returns null. The list ends at
        // id 0; a null list needs nothing, so every met requirement without the keep flag is
        // released below.
        list = definition->requirementCallback != nullptr ? definition->requirementCallback(controller)
                                                          : definition->requirements;
    }
    bool needed[MENU_REQUIREMENT_SLOTS] = {};
    for (const int32_t* id = list; id != nullptr && *id != 0; ++id) {
        // An id outside the table names nothing this table can meet or give up.
        if (*id < 0 || *id >= MENU_REQUIREMENT_SLOTS) continue;
        needed[*id] = true;
        MENU_REQUIREMENT_HANDLER* h = t.handlers[*id];
        if (h == nullptr) continue;
        // Set before the handler is called, so that code it runs can ask which id is being looked
        // at. The early return leaves it on the failed id.
        t.current = *id;
        if (!h->IsSatisfied(controller) && !h->Acquire(controller)) return 0;
        t.current = MENU_REQUIREMENT_NONE;
    }
    // Runs only after every acquire has succeeded, so a failed one costs the current screen
    // nothing it held. Services acquired earlier in the same failed pass stay acquired.
    for (int32_t id = 0; id < MENU_REQUIREMENT_SLOTS; ++id) {
        MENU_REQUIREMENT_HANDLER* h = t.handlers[id];
        if (!needed[id] && h != nullptr && !h->keep && h->IsSatisfied(controller)) h->Release(controller);
    }
    return 1;
}

int32_t MenuRequirement_GetCurrentId() { return g_requirements.current; }

void MenuRequirement_SetKeep(int32_t id, int32_t keep) {
    if (id <= MENU_REQUIREMENT_NONE || id >= MENU_REQUIREMENT_SLOTS) return;
    if (MENU_REQUIREMENT_HANDLER* h = g_requirements.handlers[id]) h->keep = keep != 0 ? 1 : 0;
}
void MenuRequirement_Lock() { g_requirements.locked = 1; }
void MenuRequirement_Unlock() { g_requirements.locked = 0; }
MENU_REQUIREMENT_TABLE* MenuRequirement_GetTable() { return &g_requirements; }

int32_t OnlineRequirement_IsResetBypass() { return OnlineMenu_IsResetting() != 0 ? 1 : 0; }

int32_t OnlineRequirement_IsCardBypass(MENU_CONTROLLER* controller) {
    const int32_t section = QuickNav_GetSection(controller);
    const bool cardBar = section == QUICKNAV_SECTION_PLAYER_CARD || section == QUICKNAV_SECTION_MY_PLAYER_CARD;
    // In section 11 or 12, a current id of 5 gives 1 and id 9 gives 0. Outside an apply the
    // current id is normally MENU_REQUIREMENT_NONE, which also gives 1.
    return cardBar && MenuRequirement_GetCurrentId() != MENU_REQUIREMENT_PLAYER_CARD ? 1 : 0;
}

int32_t ONLINE_MENU_REQUIREMENT_HANDLER::IsBypassed(MENU_CONTROLLER* controller) {
    return OnlineRequirement_IsResetBypass() || OnlineRequirement_IsCardBypass(controller) ? 1 : 0;
}

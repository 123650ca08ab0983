// Menu requirements: services a screen needs before it can be shown (a sign-in, an open league).
// A definition lists requirement ids; entering it acquires what it lists and releases what it
// does not. One handler object per id, registered at start-up.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    MENU_REQUIREMENT_SLOTS = 17,  // ids 0 to 16; 0 and 1 stay empty
    MENU_REQUIREMENT_NONE = 1,    // the current id while none is looked at
};

class MENU_REQUIREMENT_HANDLER {
public:
    explicit MENU_REQUIREMENT_HANDLER(NAME_HASH name) : nameHash(name) {}
    // Makes the requirement met; non-zero on success.
    virtual int32_t Acquire(MENU_CONTROLLER* controller) = 0;
    // Gives the requirement up; non-zero on success.
    virtual int32_t Release(MENU_CONTROLLER* controller) = 0;
    virtual int32_t IsSatisfied(MENU_CONTROLLER* controller) = 0;
    virtual ~MENU_REQUIREMENT_HANDLER() = default;
    MENU_REQUIREMENT_HANDLER(const MENU_REQUIREMENT_HANDLER&) = delete;
    MENU_REQUIREMENT_HANDLER& operator=(const MENU_REQUIREMENT_HANDLER&) = delete;

    NAME_HASH nameHash;
    int32_t keep = 0;  // a kept requirement is not given up by a screen that does not list it
};

// The online services' handlers add one operation of their own: whether the handler lets the
// controller pass without doing anything (while the online menus unwind to the title page, or on
// the online player-card bars while the card's own requirement is not the one looked at).
class ONLINE_MENU_REQUIREMENT_HANDLER : public MENU_REQUIREMENT_HANDLER {
public:
    explicit ONLINE_MENU_REQUIREMENT_HANDLER(NAME_HASH name) : MENU_REQUIREMENT_HANDLER(name) {}
    virtual int32_t IsBypassed(MENU_CONTROLLER* controller);
};

enum : int32_t {
    MENU_REQUIREMENT_PLAYER_CARD = 9,   // the online player card's own requirement
    QUICKNAV_SECTION_ONLINE = 8,
    QUICKNAV_SECTION_PLAYER_CARD = 11,  // another user's online player card
    QUICKNAV_SECTION_MY_PLAYER_CARD = 12,
};
// The two halves of the pass-through rule.
int32_t OnlineRequirement_IsResetBypass();
int32_t OnlineRequirement_IsCardBypass(MENU_CONTROLLER* controller);

struct MENU_REQUIREMENT_TABLE {
    MENU_REQUIREMENT_HANDLER* handlers[MENU_REQUIREMENT_SLOTS];
    int32_t current;  // MENU_REQUIREMENT_NONE when none is looked at
    int32_t locked;
};

// Stores the handler in the slot of that id (2 to 16); another id is refused (0).
int32_t MenuRequirement_Register(int32_t id, MENU_REQUIREMENT_HANDLER* handler);
// Empties the slot of that id when it holds the handler.
void MenuRequirement_Unregister(int32_t id, MENU_REQUIREMENT_HANDLER* handler);
// 1 when every listed requirement is met (after acquiring those that were not) and the unlisted
// ones were released; 0 when an acquire failed, and then nothing is released.
int32_t MenuRequirement_Apply(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
// The id being looked at (MENU_REQUIREMENT_NONE when none; the failed id after a failed apply).
int32_t MenuRequirement_GetCurrentId();
// Sets or clears the keep flag of the handler of that id (a screen holds what it has while a card
// opened from it is shown).
void MenuRequirement_SetKeep(int32_t id, int32_t keep);
// While locked, applying does nothing and succeeds.
void MenuRequirement_Lock();
void MenuRequirement_Unlock();
MENU_REQUIREMENT_TABLE* MenuRequirement_GetTable();

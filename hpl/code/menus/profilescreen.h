// The player profiles screen: the five profile slots of the local pads 0 to 4, with create, load,
// save, sign out and the controller options of one's own slot; and the two list screens that pick
// a saved user record from the save device, one to load into a profile slot, one for the VIP
// profile screens.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct POPUP_OPTION;

enum : int32_t {
    PROFILE_SCREEN_SLOTS = 5,
    PROFILE_PICK_CAPACITY = 64,  // offered records kept; the save device lists at most 256 files
    // The popup's answers.
    PROFILE_ACTION_BACK = 0,
    PROFILE_ACTION_CREATE = 1,
    PROFILE_ACTION_LOAD = 2,
    PROFILE_ACTION_SAVE = 3,
    PROFILE_ACTION_SIGN_OUT = 4,
    PROFILE_ACTION_CONTROLLER = 5,
    PROFILE_ACTION_OPTIONS = 6,  // the most the popup offers, back included
};

// Texts of the screens.
enum : uint32_t {
    PROFILE_TEXT_SLOT_NUMBER = 0x3E2D0001u,  // {0}: the slot's number, 1 to 5
    PROFILE_TEXT_NAME = 0x3E2D0003u,         // {0}: the profile
    PROFILE_TEXT_EMPTY = 0x3E2D0005u,
    PROFILE_TEXT_TITLE = 0x3E2D0007u,
    PROFILE_TEXT_CREATE = 0x3E2D0009u,
    PROFILE_TEXT_LOAD = 0x3E2D000Bu,
    PROFILE_TEXT_SAVE = 0x3E2D000Du,
    PROFILE_TEXT_SIGN_OUT = 0x3E2D000Fu,
    PROFILE_TEXT_CONTROLLER = 0x3E2D0011u,
    PROFILE_TEXT_BACK = 0x3E2D0013u,
    PROFILE_TEXT_CREATED = 0x3E2D0015u,
    PROFILE_TEXT_ASK_OVERWRITE = 0x3E2D0017u,
    PROFILE_TEXT_ASK_SIGN_OUT = 0x3E2D0019u,
    PROFILE_TEXT_NO_RECORD = 0x3E2D001Bu,
    PROFILE_TEXT_NO_VIP = 0x3E2D001Du,
    PROFILE_TEXT_ASK_LEAVE_RECORD = 0x3E2D001Fu,
    PROFILE_TEXT_ASK_LEAVE_VIP = 0x3E2D0021u,
};

// The slot elements of the "player_profiles" layout, slots 0 to 4, and the nodes in each.
inline constexpr uint32_t PROFILE_SLOT_ELEMENTS[PROFILE_SCREEN_SLOTS] = {0x3983F42Bu, 0xA08AA591u, 0xD78D9507u, 0x49E900A4u,
                                                                         0x3EEE3032u};
enum : uint32_t {
    PROFILE_NODE_SLOT_NUMBER = 0x745AE474u,
    PROFILE_NODE_NAME = 0xC0DADBD0u,
};

struct PROFILE_SCREEN_STATE {
    int32_t selected;  // 0..4
    uint8_t drawnMarks[PROFILE_SCREEN_SLOTS][3];  // what the last draw set: 0 not drawn, 1 hidden, 2 shown
    int32_t drawnEmpty[PROFILE_SCREEN_SLOTS];     // the last draw named the slot empty
};

struct USER_RECORD_PICK_STATE {
    int32_t bindKey;       // the VIP list binds its chosen record under it: home, away side or the VIP viewer
    int32_t autoLoad;      // load at once when exactly one record is offered
    int32_t targetSlot;    // the profile slot a user record loads into
    int32_t cursor;
    int32_t offered;  // records offered at the last fill
    int32_t listed;   // files of the device at the last fill
};

const PROFILE_SCREEN_STATE* ProfileScreen_GetState();
const USER_RECORD_PICK_STATE* UserRecordPick_GetState();
void ProfileScreen_Reset();

// The selection move of a slot in a direction (0 up, 1 down, 2 left, 3 right): the slot moved to,
// or the slot itself where the table has no move; slots outside 0..4 stay.
int32_t ProfileScreen_Move(int32_t slot, int32_t direction);
void ProfileScreen_Select(int32_t slot);
// The popup's options for a slot, ended by an empty text (room for PROFILE_ACTION_OPTIONS + 1):
// create (empty slot), load, save and sign out (a held slot; no sign out for the only signed-in
// profile), the controller options (the asking pad's own slot), back. The count is returned.
int32_t ProfileScreen_BuildOptions(int32_t slot, int32_t pad, POPUP_OPTION* out);
// The popup and the chosen action on the selected slot.
void ProfileScreen_Actions(MENU_CONTROLLER* menu);
// The slot's texts and marks as the layout shows them.
TEXT_HANDLE ProfileScreen_SlotNumberText(int32_t slot);
TEXT_HANDLE ProfileScreen_NameText(int32_t slot);
int32_t ProfileScreen_IsPadAttached(int32_t slot);
// The slot materials' state: the cursor shows on the selected slot, the attached icon while the
// slot's pad is connected and the detached icon while it is not.
enum : int32_t {
    PROFILE_MARK_CURSOR = 0,
    PROFILE_MARK_ATTACHED = 1,
    PROFILE_MARK_DETACHED = 2,
};
int32_t ProfileScreen_IsMarkShown(int32_t slot, int32_t mark);
// Layout callbacks of "player_profiles": a card's texts (user word: slot x 2 + field 0 number,
// 1 name) and its materials (slot x 3 + mark).
void ProfileScreen_TextCallback(void* arguments);
void ProfileScreen_MarkCallback(void* arguments);

// The record list screens.
void VIPMemory_SelectUserRecord(MENU_CONTROLLER* menu, int32_t profileSlot);
// The VIP list for a key of the loaded profiles (home or away side, or the VIP viewer): the chosen
// record is loaded and bound under the key. Keys outside them open nothing.
void VIPMemory_SelectVIP(MENU_CONTROLLER* menu, int32_t key, int32_t autoLoad);
// Fill of the lists (event 4): the user records not named like a signed-in profile, or every
// user record for the VIP list.
void UserRecordPick_Fill(MENU_CONTROLLER* menu);
void VipPick_Fill(MENU_CONTROLLER* menu);
void UserRecordPick_OnFrame(MENU_CONTROLLER* menu);
// The n-th offered record loaded; 1 when the load reported success.
int32_t UserRecordPick_Choose(MENU_CONTROLLER* menu, int32_t n);
// The offered files of the top list screen.
int32_t UserRecordPick_CountOffered(int32_t vip);
const char16_t* UserRecordPick_OfferedFile(int32_t vip, int32_t n);

struct LAYOUT_CALLBACK_TABLE;
extern const LAYOUT_CALLBACK_TABLE ProfileScreen_LayoutCallbacks;
extern const MENU_DEFINITION UserDataMenu_ManageUserProfile;
extern const MENU_DEFINITION VIPMemoryMenu_SelectUserRecord;
extern const MENU_DEFINITION VIPMemoryMenu_SelectVIP;

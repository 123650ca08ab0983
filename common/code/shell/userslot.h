// The user save table: for each kind of save file the game keeps up to date by itself, the file
// last loaded or saved for it and whether it has unsaved changes; save requests by kind, mapped to
// slots by the league mode; the pending list the autosave pass writes in order.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : int32_t {
    USER_SLOT_COUNT = 17,
    USER_SLOT_NONE = 17,
    USER_SLOT_NAME_LENGTH = 64,  // units, terminator included
    USER_SLOT_REQUEST_KINDS = 8,
    USER_SLOT_SETTINGS = 0,
    USER_SLOT_OPTIONS = 1,
    USER_SLOT_ROSTER = 2,
    USER_SLOT_PLAYBOOK = 3,
    USER_SLOT_FIRST_PROFILE = 8,
    USER_SLOT_SLIDERS = 14,
};

struct USER_SAVE_SLOT {
    int32_t state;
    int32_t wordA;  // the request's data word (the pad port of a profile file); -1 when empty
    int32_t wordB;  // the list-refresh word (-1: no device selection and refresh first)
    char16_t baseName[USER_SLOT_NAME_LENGTH];
    char16_t displayName[USER_SLOT_NAME_LENGTH];
};

struct USER_SLOT_DESCRIPTION {
    int32_t state;
    int32_t wordA;
    int32_t wordB;
    const char16_t* baseName;
    const char16_t* displayName;
};

struct USER_SLOT_TEXT_DESCRIPTION {
    int32_t state;
    int32_t wordB;
    const char16_t* baseName;
    TEXT_HANDLE displayName;
};

struct USER_SLOT_VIEW {
    int32_t state;
    int32_t wordA;
    int32_t wordB;
    const char16_t* baseName;     // null when empty
    const char16_t* displayName;  // null when empty
};

// A save another module registers for the next autosave pass, written as it stands.
struct USER_RAW_SAVE {
    int32_t type;
    const char16_t* baseName;
    const void* buffer;
    uint32_t size;
    int32_t wordA;
    int32_t wordB;
    int32_t spare;
};

typedef void (*USER_SLOT_COMPLETION)();

// ---- Slots ----
void UserSlot_Set(int32_t slot, int32_t wordA, int32_t wordB, const char16_t* baseName, const char16_t* displayName,
                  int32_t state);
void UserSlot_SetFrom(int32_t slot, const USER_SLOT_DESCRIPTION* description);
void UserSlot_SetFromText(int32_t slot, int32_t wordA, const USER_SLOT_TEXT_DESCRIPTION* description);
void UserSlot_Clear(int32_t slot);
void UserSlot_ClearAll();
void UserSlot_ForgetFile(int32_t wordA);
void UserSlot_ForgetFileByB(int32_t wordB);
int32_t UserSlot_ForgetNamed(int32_t wordA, int32_t wordB, const char16_t* name);
// Clears every slot that holds this base name (a file the device no longer has).
void UserSlot_ForgetName(const char16_t* name);
int32_t UserSlot_IsSignedIn(int32_t slot);
int32_t UserSlot_IsClean(int32_t slot);
void UserSlot_ClearState(int32_t slot);
void UserSlot_SetSlotState(int32_t slot, int32_t value);
int32_t UserSlot_GetSlotState(int32_t slot);
const USER_SLOT_VIEW* UserSlot_GetView(int32_t slot);
const USER_SAVE_SLOT* UserSlot_GetRecord(int32_t slot);
int32_t UserSlot_FromPort(int32_t port);
int32_t UserSlot_ToPort(int32_t slot);
int32_t UserSlot_FromType(int32_t type, int32_t port);
int32_t UserSlot_GetType(int32_t slot);
TEXT_HANDLE* UserSlot_GetText(TEXT_HANDLE* out, int32_t slot);

// ---- Pending list ----
// 0 (option off or slot 17), -1 (no file), the position when already pending, else the record.
intptr_t UserSlot_Activate(int32_t slot);
int32_t UserSlot_Deactivate(int32_t slot);
int32_t UserSlot_IsActive(int32_t slot);
int32_t UserSlot_ActiveCount();
int32_t UserSlot_ActiveSlot(int32_t i);
const USER_SLOT_VIEW* UserSlot_ActiveView(int32_t i);
void UserSlot_ClearActive();
// After a mode change: the pending slots that no longer hold a file leave the list.
void UserSlot_Refresh();
void UserSlot_ActivateAllDirty();
// Every slot that holds a file joins the pending list.
void UserSlot_ActivateAll();

// ---- Requests ----
void UserSlot_SetState(int32_t kind, int32_t value);
int32_t UserSlot_GetState(int32_t kind);
void UserSlot_ClearRequests();
int32_t UserSlot_AnyPending();
void UserSlot_QueueRequests();
int32_t UserSlot_RequestSlot(int32_t kind);

// ---- Autosave support ----
void UserSlot_SetAutosaving(int32_t flag);
int32_t UserSlot_IsAutosaving();
void UserSlot_SetCompletion(USER_SLOT_COMPLETION function);
USER_SLOT_COMPLETION UserSlot_GetCompletion();
void UserSlot_SetRawSave(const USER_RAW_SAVE* record);
const USER_RAW_SAVE* UserSlot_GetRawSave();
void UserSlot_RequestConflictCheck();
int32_t UserSlot_CheckConflict();
int32_t UserSlot_GetAutosaveOption();
int32_t UserSlot_GetFranchiseVariant();
void UserSlot_Init();
void UserSlot_Shutdown();

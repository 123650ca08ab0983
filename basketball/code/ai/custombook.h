// Custom playbooks: the sets and plays a user builds in the play editor, kept in two team records
// (team slots 0 and 1) and, while the editor is open, a working copy taken from the game heap.
// A record is also the save data's image of a playbook: 52,520 bytes, little-endian, every
// reference stored as (target - reference field + 1), a null one as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/playdata.h"

struct POPUP_OPTION;
class ZQHEAPINTERFACE;

enum : int32_t {
    PLAYBOOK_SETS = 6,
    PLAYBOOK_PLAYS = 24,
    PLAYBOOK_NAMES = PLAYBOOK_SETS + PLAYBOOK_PLAYS,
    PLAYBOOK_EXTRA_PLAYS = 20,
    PLAYBOOK_RESERVED_WORDS = 8,
    PLAYBOOK_WORKING_COPY = -1,  // the current index that selects the working copy
};
enum : uint32_t {
    PLAYBOOK_IMAGE_SIZE = 52520,
    PLAYBOOK_TEAM_CHOICE_TEXT = 0x8f753199u,
    PLAYBOOK_READ_TITLE_TEXT = 0xab0d9c25u,
    PLAYBOOK_READ_TEAM1_TEXT = 0x458dda45u,
    PLAYBOOK_READ_TEAM2_TEXT = 0x45c5f6d3u,
    PLAYBOOK_EDITOR_TITLE_TEXT = 0x3b9322d7u,
    PLAYBOOK_EDITOR_TEAM1_TEXT = 0xc6ac3f2bu,
    PLAYBOOK_EDITOR_TEAM2_TEXT = 0x7e045965u,
    PLAYBOOK_WITH_PLAYS_NONE_TEXT = 0x1546587bu,
    PLAYBOOK_CHOICE_NONE = 0x7fffffffu,
};

// A custom set: the set record, then its own name buffer.
struct PLAYBOOK_SET {
    PLAY_SET set;
    char16_t nameBuffer[PLAY_NAME_UNITS];
};
static_assert(sizeof(PLAYBOOK_SET) == 120);
static_assert(offsetof(PLAYBOOK_SET, nameBuffer) == 56);

struct PLAYBOOK {
    char16_t* names[PLAYBOOK_NAMES];  // entered names, in the order they were typed
    int32_t nameCount;
    PLAYBOOK_SET sets[PLAYBOOK_SETS];
    PLAY_DATA plays[PLAYBOOK_PLAYS];
    uint32_t reserved[PLAYBOOK_RESERVED_WORDS];  // carried unchanged
    PLAY_REF extra[PLAYBOOK_EXTRA_PLAYS];
    int32_t setCount;
    int32_t playCount;
    int32_t extraCount;
};
static_assert(sizeof(PLAYBOOK) == PLAYBOOK_IMAGE_SIZE);
static_assert(offsetof(PLAYBOOK, nameCount) == 120);
static_assert(offsetof(PLAYBOOK, sets) == 124);
static_assert(offsetof(PLAYBOOK, plays) == 844);
static_assert(offsetof(PLAYBOOK, reserved) == 52396);
static_assert(offsetof(PLAYBOOK, extra) == 52428);
static_assert(offsetof(PLAYBOOK, setCount) == 52508);
static_assert(offsetof(PLAYBOOK, playCount) == 52512);
static_assert(offsetof(PLAYBOOK, extraCount) == 52516);

// ---- The store ----
// Below 0: the working copy when there is one, else team record 0; 0 or 1: that team record;
// anything else: team record 0.
PLAYBOOK* PLAYBOOK_Get(int32_t index);
int32_t Playbook_GetCurrentIndex();
void Playbook_SetCurrentIndex(int32_t index);
int32_t Playbook_IsValidTeam(int32_t index);
void Playbook_OpenWorkingCopy();
void Playbook_UseWorkingCopy();
void Playbook_CloseWorkingCopy();
int32_t Playbook_HasWorkingCopy();
void Playbook_CopyWorkingToTeam(int32_t index);
int32_t Playbook_FindEmptyTeam();
// One choice per team record that holds plays (text id formatted with index + 1, value index);
// `choices` has room for 2. Returns the count.
int32_t Playbook_BuildTeamChoices(POPUP_OPTION* choices);
int32_t Playbook_IsEmpty(const PLAYBOOK* record);
int32_t Playbook_GetExtraCount(const PLAYBOOK* record);
constexpr uint32_t Playbook_GetImageSize() { return PLAYBOOK_IMAGE_SIZE; }
// The heap the working copy comes from (null: the game heap).
void Playbook_SetHeap(ZQHEAPINTERFACE* heap);
// Both team records back to empty (their texts released) and the current index 0; the working
// copy, if any, goes back to the heap.
void Playbook_ResetStore();

// ---- Record operations ----
void Playbook_Clear(PLAYBOOK* record);
void Playbook_Copy(PLAYBOOK* destination, const PLAYBOOK* source);
void Playbook_CopySet(PLAYBOOK_SET* destination, const PLAY_SET* source);
void Playbook_CopyPlay(PLAY_DATA* destination, const PLAY_DATA* source);
PLAYBOOK_SET* Playbook_GetCustomSet(PLAYBOOK* record, int32_t index);
PLAY_DATA* Playbook_GetCustomPlay(PLAYBOOK* record, int32_t index);
// The same on the current playbook.
PLAYBOOK_SET* Playbook_GetCustomSet(int32_t index);
PLAY_DATA* Playbook_GetCustomPlay(int32_t index);
int32_t Playbook_NthNamedSet(const PLAYBOOK* record, int32_t n);
int32_t Playbook_CountPlaysOfSet(const PLAYBOOK* record, PLAY_REF set);
int32_t Playbook_NthPlayOfSet(const PLAYBOOK* record, int32_t n, PLAY_REF set);
PLAYBOOK_SET* Playbook_NewSet(PLAYBOOK* record, int32_t* slot);
PLAY_DATA* Playbook_NewPlay(PLAYBOOK* record, int32_t* slot);
char16_t* Playbook_FindSetSlot(PLAYBOOK* record, const PLAY_SET* set);
char16_t* Playbook_FindPlaySlot(PLAYBOOK* record, const PLAY_DATA* play);
void Playbook_DeletePlay(PLAYBOOK* record, PLAY_DATA* play);
void Playbook_DeleteSet(PLAYBOOK* record, PLAY_SET* set);
// Copies a name into a slot's buffer (at most 31 units and the terminator) and remakes its text.
void Playbook_SetName(char16_t* buffer, TEXT_HANDLE* text, const char16_t* name);
int32_t Playbook_NoteName(PLAYBOOK* record, char16_t* nameBuffer);  // -1 when the list is full
void Playbook_ForgetName(PLAYBOOK* record, const char16_t* nameBuffer);
void Playbook_ClearNames(PLAYBOOK* record);
int32_t Playbook_AddExtraPlay(PLAYBOOK* record, PLAY_REF ref);
int32_t Playbook_RemoveExtraPlay(PLAYBOOK* record, int32_t index);
const char16_t* Playbook_GetExtraPlayName(const PLAYBOOK* record, int32_t index);
PLAY_REF Playbook_GetFirstPlay(const PLAYBOOK* record);
PLAY_REF Playbook_GetNextPlay(const PLAYBOOK* record, PLAY_REF ref);
// Team forms: team 0 or 1; any other gives 0.
PLAY_REF Playbook_GetTeamFirstPlay(int32_t team);
PLAY_REF Playbook_GetTeamNextPlay(int32_t team, PLAY_REF ref);

// ---- Image ----
// The current playbook as an image of PLAYBOOK_IMAGE_SIZE bytes; the record is unchanged.
void Playbook_WriteImage(void* out);
// 1 when the image is well formed (counts within the record's limits, every reference on a name
// buffer of the record, terminated names, plays on real sets with well-formed steps); `error`
// (optional) names the rule that was broken.
int32_t Playbook_CheckImage(const void* in, const char** error = nullptr);
// Checks the image, picks the target (inside a play-editor session the current playbook, else
// the user's answer to a popup) and reads it in. 0 when the image is refused or the popup is
// cancelled: nothing changes then.
int32_t Playbook_ReadImage(const void* in, const char** error = nullptr);
// Reads a checked image into a record without asking (the save data's and the tests' path once
// the target is known). 0 and the record unchanged when the image is refused.
int32_t Playbook_ReadImageInto(PLAYBOOK* target, const void* in, const char** error = nullptr);
int32_t Playbook_ChooseTeamForEditor();
int32_t Playbook_ChooseTeamWithPlays();

// Fills the save data's slots for the custom playbook.
void Playbook_InstallSaveSlots();

// Achievements: 40 per profile, 34 earned by statistics of a game or special event (one
// table-driven evaluation on each game event of the right kind), 6 awarded directly. Earned ones
// wait as pending marks per local pad until they are written into the profile, after which the
// profile's save is queued.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct PROFILE_SLOT;
struct TEAM_RECORD;

enum : int32_t {
    ACHIEVEMENT_COUNT = 40,
    ACHIEVEMENT_PADS = 5,
    ACHIEVEMENT_DIRECT_FIRST = 34,
    ACHIEVEMENT_LEVEL2_COUNT = 15,
};

enum : uint32_t {
    ACHIEVEMENT_EVENT_IGNORED = 0x01,
    ACHIEVEMENT_EVENT_GAME_END = 0x02,
    ACHIEVEMENT_EVENT_IGNORED2 = 0x80,
    ACHIEVEMENT_EVENT_GAME_END2 = 0x100,
};

// Text ids of the names, titles and descriptions: three runs of 40 ids in steps of 2.
enum : uint32_t {
    ACHIEVEMENT_TEXT_NAME_FIRST = 0x5C3A0001u,
    ACHIEVEMENT_TEXT_TITLE_FIRST = 0x5C3B0001u,
    ACHIEVEMENT_TEXT_DESCRIPTION_FIRST = 0x5C3C0001u,
};

void Achievement_Init();
void Achievement_Enable();
void Achievement_Disable();
int32_t Achievement_IsEnabled();
void Achievement_ClearPad(int32_t pad);
// Every pad's pending marks dropped: a game's start, or a profile that moved to the other side,
// leaves none of them for the next writing into a profile.
void ControllerFlags_Reset();
int32_t Achievement_IsPending(int32_t pad, int32_t i);
void Achievement_OnEvent(uint32_t mask);
void Achievement_Check(PROFILE_SLOT* profile, uint32_t mask);
void Achievement_Mark(PROFILE_SLOT* profile, int32_t i);
void Achievement_Flush(int32_t pad);
void Achievement_FlushAndSave();
void Achievement_FlushForScreen(MENU_CONTROLLER* menu);
int32_t Achievement_UnlockDirect(PROFILE_SLOT* profile, int32_t i, int32_t save);
void Achievement_UnlockLevel(PROFILE_SLOT* profile, int32_t level, int32_t save);
int32_t Achievement_HasAll(const PROFILE_SLOT* profile);
int32_t Achievement_GetCount();
int32_t Achievement_GetLevel2Count();
TEXT_HANDLE* Achievement_GetName(TEXT_HANDLE* out, int32_t i);
TEXT_HANDLE* Achievement_GetTitle(TEXT_HANDLE* out, int32_t i);
TEXT_HANDLE* Achievement_GetDescription(TEXT_HANDLE* out, int32_t i);
// The team a profile plays for in the loaded game (null outside a game or without a side).
TEAM_RECORD* Achievement_TeamOfProfile(const PROFILE_SLOT* profile);

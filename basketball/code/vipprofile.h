// The VIP profile pages: nine screens in two page cycles (statistics and tendencies) that step
// through their cycle with wrap-around, the avatar ring of 71 ids, the bars that show values as
// an animation time, the side-assignment screen's play-call texts and the last game's shot chart.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;

enum : int32_t {
    VIP_CYCLE_STATISTICS = 0,
    VIP_CYCLE_TENDENCIES = 1,
    VIP_STATISTICS_PAGES = 4,
    VIP_TENDENCY_PAGES = 5,
    VIP_AVATARS = 71,  // ids 0 to 70
    VIP_PLAY_TEXTS = 6,
    VIP_OFFENCE_TEXTS = 3,
};

struct VIP_PAGE {
    const MENU_DEFINITION* screen;
    uint32_t title;
};

struct VIP_PAGE_CYCLE {
    int32_t index;
    int32_t count;
    const VIP_PAGE* pages;
};

extern const MENU_DEFINITION VIPProfileMenu_BoxScore;
extern const MENU_DEFINITION VIPProfileMenu_CareerAverage;
extern const MENU_DEFINITION VIPProfileMenu_TeamHighs;
extern const MENU_DEFINITION VIPProfileMenu_PlayerHighs;
extern const MENU_DEFINITION VIPProfileMenu_OffensivePlaycall;
extern const MENU_DEFINITION VIPProfileMenu_DefensivePlaycall;
extern const MENU_DEFINITION VIPProfileMenu_Shooting;
extern const MENU_DEFINITION VIPProfileMenu_GeneralOffensive;
extern const MENU_DEFINITION VIPProfileMenu_GeneralDefensive;

// The mode word: which cycle the pages step through.
void VIPProfile_SetMode(int32_t mode);
int32_t VIPProfile_GetMode();
const VIP_PAGE_CYCLE* VIPProfile_GetCycle(int32_t mode);
// The cycle's next or previous page (wrapping), made current; its screen.
const MENU_DEFINITION* VIPProfile_NextPage();
const MENU_DEFINITION* VIPProfile_PrevPage();

// Avatar ids wrap 70 -> 0 and 0 -> 70; an id from save data outside the ring counts as 0.
int32_t VIPAvatar_Next(int32_t id);
int32_t VIPAvatar_Prev(int32_t id);
int32_t VIPAvatar_Offset(int32_t id, int32_t offset);

// A bar's animation time for a value: the value held to 0..1.
float VIPProfile_BarTime(float value);

// The side-assignment texts: the first offensive calls (three at most), then defensive ones to
// six in all; the number taken. Counts past the lists' sizes are held to them.
int32_t VIPTeamAssign_TakePlayTexts(const TEXT_HANDLE* offence, int32_t offenceCount, const TEXT_HANDLE* defence,
                                    int32_t defenceCount, TEXT_HANDLE out[VIP_PLAY_TEXTS]);

// Where a shot of the last game at (x, y) centimetres lands on the box score page's chart, before
// the half font height.
void VIPProfile_ShotPoint(float x, float y, int32_t widescreen, float* screenX, float* screenY);

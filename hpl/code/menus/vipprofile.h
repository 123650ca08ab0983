// The VIP profile screens: the main screen that picks the VIP to view, nine pages in two page
// cycles (statistics and tendencies) that step through their cycle with wrap-around and show the
// VIP's loaded values as lists, cells and bars, the avatar and favourite-team screens, the
// side-assignment screen that gives the sides no controller plays a VIP to play back, and the
// last game's shot chart.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"
#include "common/code/txt/texthandle.h"
#include "core/maths.h"

struct MENU_CONTROLLER;
struct PROFILE_SLOT;
struct TEAM_RECORD;
struct VIP_BLOCK;

enum : int32_t {
    VIP_CYCLE_STATISTICS = 0,
    VIP_CYCLE_TENDENCIES = 1,
    VIP_STATISTICS_PAGES = 4,
    VIP_TENDENCY_PAGES = 5,
    VIP_AVATARS = 71,  // ids 0 to 70
    VIP_PLAY_TEXTS = 6,
    VIP_OFFENCE_TEXTS = 3,
};

enum : uint32_t {
    VIP_CELL_ELEMENT = 0x2BA05E60u,  // the element of a page's own cells
    VIP_SHOT_FONT = 0x86EDCC86u,
    VIP_COLOUR_MADE = 0xFF05A005u,
    VIP_COLOUR_MISSED = 0xFFA00505u,
};
constexpr float VIP_SHOT_SCALE = 1.4f;
enum : int32_t { VIP_BOX_SCORE_CELLS = 38 };
// The node of a page's cell n (the layouts name their cell fields so).
constexpr uint32_t VipCellNode(int32_t n) { return 0xC311A000u + static_cast<uint32_t>(n); }

struct VIP_PAGE {
    const MENU_DEFINITION* screen;
    uint32_t title;
};

struct VIP_PAGE_CYCLE {
    int32_t index;
    int32_t count;
    const VIP_PAGE* pages;
};

extern const MENU_DEFINITION VIPProfileMenu_Main;
extern const MENU_DEFINITION VIPProfileMenu_Stat_Setup;
extern const MENU_DEFINITION VIPProfileMenu_Tendency_Setup;
extern const MENU_DEFINITION VIPProfileMenu_TeamAssign;
extern const MENU_DEFINITION VIPProfileMenu_AvatarAssign;
extern const MENU_DEFINITION VIPProfileMenu_SelectFavoriteTeam;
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

// A shot mark's transform: the mark grown by VIP_SHOT_SCALE about the shot's point, so it stays
// centred on it.
MATRIX4 VIPProfile_ShotMarkTransform(float x, float y);
// The last game's shots drawn on the box score page in the front end's screen view; the number
// drawn.
int32_t VIPProfile_DrawShots();
// A zone model bone's scale across for a value.
float VIPProfile_ZoneScale(float value);

// ---- Loaded values ----
// Values 0 to 93 of the current VIP, then its last-game record; 0 for an id outside them.
void VIPProfile_LoadValues();
float VIPProfile_GetLoadedValue(int32_t n);

// ---- The main screen ----
enum : int32_t { VIP_MAIN_STATISTICS = 0, VIP_MAIN_TENDENCIES = 1, VIP_MAIN_CHOOSE = 2, VIP_MAIN_ITEMS = 3 };
int32_t VIPProfile_GetMainItem();
// The profile the VIP screens view (bound under key 2), or null.
PROFILE_SLOT* VIPProfile_GetViewed();

// ---- The list pages: rows and the value id of a row (22, 12 or 9 rows; none in tendency mode) ----
int32_t VIPProfile_ListRows(int32_t page);
int32_t VIPProfile_ListValueId(int32_t page, int32_t row);

// ---- The play-call lists of the current VIP: kind 1 offence (play calls), 0 defence ----
enum : int32_t { VIP_PLAY_CALLS = 10 };
void VIPProfile_BuildPlayCalls(int32_t kind);
int32_t VIPProfile_GetPlayCallCount();
TEXT_HANDLE VIPProfile_GetPlayCallName(int32_t n);  // the neutral text outside the list

// ---- The avatar screen ----
struct VIP_AVATAR_STATE {
    int32_t working;  // 0 to 70
    int32_t saved;    // -1 outside the screen
    int32_t flash[2];  // previous arrow, next arrow
};
const VIP_AVATAR_STATE* VIPAvatar_GetState();

// ---- The favourite team ----
int32_t VIPFavourite_Rows();
TEAM_RECORD* VIPFavourite_Team(int32_t row);
int32_t VIPFavourite_IsChecked(int32_t row);
void VIPFavourite_Choose(int32_t row);

// ---- The side assignment (side 0 away, 1 home) ----
enum : int32_t { VIP_ASSIGN_SIDES = 2, VIP_ASSIGN_ITEMS = 3, VIP_ASSIGN_PAGE_SLOTS = 8 };
struct VIP_TEAM_ASSIGN_STATE {
    TEAM_RECORD* teams[VIP_ASSIGN_SIDES];  // null when a controller plays the side
    PROFILE_SLOT* profiles[VIP_ASSIGN_SIDES];
    VIP_BLOCK* records[VIP_ASSIGN_SIDES];
    PROFILE_SLOT* starting[VIP_ASSIGN_SIDES];
    int32_t side;    // -1 when neither side is free
    int32_t cursor;  // 0 to 2
    TEXT_HANDLE texts[VIP_PLAY_TEXTS];
    int32_t textCount;
};
const VIP_TEAM_ASSIGN_STATE* VIPTeamAssign_GetState();
void VIPTeamAssign_Enter();
void VIPTeamAssign_OtherSide();
void VIPTeamAssign_RebuildPlayTexts();
// Takes a choice of the profile popup: a profile slot (0 to 13) or VIP_ASSIGN_CLEAR; the text of
// the message shown instead, or 0 when the choice was taken.
enum : int32_t { VIP_ASSIGN_CLEAR = 200, VIP_ASSIGN_MORE = 100 };
uint32_t VIPTeamAssign_TakeChoice(int32_t choice, int32_t underTeamSelect);
// The popup of profile slots, a page of eight at a time with a way to the next page, then the
// clear or none option; runs until a choice is taken or the popup is cancelled.
void VIPTeamAssign_ChooseProfile(MENU_CONTROLLER* controller);
// Writes both sides' profiles to the game settings.
void VIPTeamAssign_Accept();
int32_t VIPTeamAssign_Changed();

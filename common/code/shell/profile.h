// User profiles: a fixed table of 18 profile records (0-13 one per local pad, 14-17 scratch for
// imports, moves and exchanges), the active profile, and each record's life cycle and services.
// A record is saved byte for byte as it lies in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/shell/vipblock.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct TEAM_RECORD;

enum : int32_t {
    PROFILE_SLOT_COUNT = 18,
    PROFILE_USER_SLOTS = 14,
    PROFILE_NOT_A_SLOT = 18,
    PROFILE_NAME_LENGTH = 17,  // units, terminator included
    PROFILE_RECORD_SIZE = 38624,
    PROFILE_ACHIEVEMENTS = 40,
    PROFILE_UNLOCKS = 395,
    PROFILE_PLAYLIST_ENTRIES = 400,
    PROFILE_TEAM_STATS = 13,
    PROFILE_VIP_OFFSET = 5528,
    PROFILE_PLAYLIST_OFFSET = 2320,
    PROFILE_PLAYLIST_BYTES = 3204,
};

struct PROFILE_PLAYLIST_ENTRY {
    uint32_t word;   // byte 0 music row, byte 1 entry of the row, bit 16 in the playlist
    uint32_t value;  // taken from the music list
};

struct PROFILE_SLOT {
    uint32_t id;
    char16_t name[PROFILE_NAME_LENGTH];
    char16_t displayName[PROFILE_NAME_LENGTH];
    float playFraction;
    int32_t playSeconds;
    int32_t noticeShown;
    int32_t imported;  // 1: imported as an opponent's profile
    int32_t avatar;
    uint32_t bitSets[100];  // two interleaved sets of 1,600 bits
    int32_t unused0;
    int32_t pair[4];
    int32_t wins;
    int32_t losses;
    float winRatio;
    int32_t winStreak;
    int32_t lossStreak;
    int32_t winsType0;
    int32_t winsByKind[6];
    int32_t teamStats[PROFILE_TEAM_STATS];  // statistic ids 29, 30, 16, 14, 13, 7, 8, 5, 6, 1, 2, 54, 55
    int32_t gamesType7;
    int32_t spare[2];
    int32_t fields[14];  // offsets 624-676, kept for other subsystems (PROFILE_FIELD_*)
    uint8_t achievements[PROFILE_ACHIEVEMENTS];
    int32_t unlocks[PROFILE_UNLOCKS];
    int32_t controller[5];
    uint32_t playlistWord;
    PROFILE_PLAYLIST_ENTRY playlist[PROFILE_PLAYLIST_ENTRIES];
    int32_t unused1;
    VIP_BLOCK vip;
    uint32_t flags;
    int32_t defaultPlaylistDone;
};
static_assert(sizeof(PROFILE_SLOT) == PROFILE_RECORD_SIZE);
static_assert(offsetof(PROFILE_SLOT, name) == 4);
static_assert(offsetof(PROFILE_SLOT, displayName) == 38);
static_assert(offsetof(PROFILE_SLOT, playFraction) == 72);
static_assert(offsetof(PROFILE_SLOT, imported) == 84);
static_assert(offsetof(PROFILE_SLOT, bitSets) == 92);
static_assert(offsetof(PROFILE_SLOT, pair) == 496);
static_assert(offsetof(PROFILE_SLOT, wins) == 512);
static_assert(offsetof(PROFILE_SLOT, winsByKind) == 536);
static_assert(offsetof(PROFILE_SLOT, teamStats) == 560);
static_assert(offsetof(PROFILE_SLOT, gamesType7) == 612);
static_assert(offsetof(PROFILE_SLOT, fields) == 624);
static_assert(offsetof(PROFILE_SLOT, achievements) == 680);
static_assert(offsetof(PROFILE_SLOT, unlocks) == 720);
static_assert(offsetof(PROFILE_SLOT, controller) == 2300);
static_assert(offsetof(PROFILE_SLOT, playlistWord) == PROFILE_PLAYLIST_OFFSET);
static_assert(offsetof(PROFILE_SLOT, playlist) == 2324);
static_assert(offsetof(PROFILE_SLOT, vip) == PROFILE_VIP_OFFSET);
static_assert(offsetof(PROFILE_SLOT, flags) == 38616);

// Index into PROFILE_SLOT::fields (offset 624 + 4 * index).
enum : int32_t {
    PROFILE_FIELD_PLAY_EDITOR_HINT = 0,  // 624: the play editor's walkthrough word
    PROFILE_FIELD_TEAMPLAY = 3,      // 636
    PROFILE_FIELD_FREE_THROW_HINT = 4,  // 640: the free-throw meter hint was shown
    PROFILE_FIELD_TRIVIA = 5,        // 644: correct trivia answers over all loads
    PROFILE_FIELD_FIRST_GAME = 8,    // 656
    PROFILE_FIELD_FAVOURITE = 10,    // 664
    PROFILE_FIELD_CONTROLLER = 11,   // 668
    PROFILE_FIELD_HOME_SLOT = 12,    // 672
    PROFILE_FIELD_ACH_NOTICE = 13,   // 676
};

// Int fields of the statistics area, for the get / set / text family.
enum PROFILE_STAT : int32_t {
    PROFILE_STAT_WINS,
    PROFILE_STAT_LOSSES,
    PROFILE_STAT_WIN_STREAK,
    PROFILE_STAT_LOSS_STREAK,
    PROFILE_STAT_WINS_TYPE0,
    PROFILE_STAT_WINS_BY_KIND,      // + kind 0-5
    PROFILE_STAT_TEAM = PROFILE_STAT_WINS_BY_KIND + 6,  // + 0-12, in the record's order
    PROFILE_STAT_GAMES_TYPE7 = PROFILE_STAT_TEAM + PROFILE_TEAM_STATS,
    PROFILE_STAT_SPARE,             // + 0-1
    PROFILE_STAT_COUNT = PROFILE_STAT_SPARE + 2,
};

// ---- Slot queries ----
void Profile_InitModule();
PROFILE_SLOT* Profile_GetSlot(int32_t index);
int32_t Profile_IsSlotActive(int32_t index);
int32_t Profile_GetSlotIndex(const PROFILE_SLOT* record);
int32_t Profile_GetCurrentSlotIndex();
PROFILE_SLOT* Profile_GetFirstActiveSlot();
PROFILE_SLOT* Profile_GetLastActiveSlot();
PROFILE_SLOT* Profile_GetNextActiveSlot(const PROFILE_SLOT* record);
PROFILE_SLOT* Profile_GetPreviousActiveSlot(const PROFILE_SLOT* record);
int32_t Profile_GetCount();
int32_t Profile_GetUserSlotCount();
int32_t Profile_GetRecordSize();
uint32_t Profile_GetId(const PROFILE_SLOT* record);
PROFILE_SLOT* Profile_FindById(uint32_t id);
int32_t Profile_IdInUse(uint32_t id, int32_t except);
const char16_t* Profile_GetName(const PROFILE_SLOT* record);
TEXT_HANDLE* Profile_GetNameText(TEXT_HANDLE* out, PROFILE_SLOT* record);
void Profile_SetName(PROFILE_SLOT* record, const char16_t* name);
int32_t Profile_NameExists(const char16_t* name);
int32_t Profile_IsNameNonBlank(const char16_t* name);
VIP_BLOCK* Profile_GetVipBlock(int32_t index);
VIP_BLOCK* Profile_GetRecordVipBlock(PROFILE_SLOT* record);
// The VIP block's mode word of a profile a side may play back: 2 (played back) while no
// controller plays that side, 0 otherwise. Other words and a null profile change nothing.
void VipProfile_SetTracking(PROFILE_SLOT* profile, int32_t word);
PROFILE_SLOT* Profile_GetSaveTarget();
void Profile_SetSaveTarget(PROFILE_SLOT* record);
int32_t Profile_GetImportedSlotIndex();
int32_t Profile_GetImportOriginIndex();
PROFILE_SLOT* Profile_GetImportedSlot();
PROFILE_SLOT* Profile_GetImportOriginSlot();
PROFILE_SLOT* Profile_ClaimScratch(int32_t n);
void Profile_ReleaseScratch(int32_t n);
int32_t Game_AllowsProfileStats();
int32_t Game_AllowsProfileStatsAlt();

// ---- Life cycle and naming ----
void Profile_Reset(PROFILE_SLOT* record);
void Profile_SetDefaults(PROFILE_SLOT* record);
int32_t Profile_Create(int32_t index, const char16_t* name, int32_t team, int32_t checkName);
int32_t Profile_CreateWithKeyboard(int32_t index, MENU_CONTROLLER* owner, int32_t skipKeyboard, int32_t allowCancel);
void Profile_MakeDefaultName(char16_t* out);
int32_t Profile_Rename(int32_t index, MENU_CONTROLLER* owner);
int32_t Profile_RenameAlt(int32_t index, MENU_CONTROLLER* owner);
void Profile_EnsurePadProfile(int32_t index);
void Profile_EnsurePadProfiles();
void Profile_SetDefaultName(int32_t index);
int32_t Profile_SelectCurrent(int32_t index);
void Profile_Delete(int32_t index, int32_t force);
// Frees the record's slot (its record reset); the active profile is cleared when it is that record,
// and no other profile is made active in its place. A record outside the table is ignored.
void Profile_ReleaseSlot(PROFILE_SLOT* record);
void Profile_Move(int32_t from, int32_t to);
int32_t Profile_Swap(int32_t a, int32_t b);
void Profile_Copy(PROFILE_SLOT* destination, const PROFILE_SLOT* source);
int32_t Profile_ExportRecord(PROFILE_SLOT* destination, int32_t index, int32_t allowScratch);
int32_t Profile_ImportRecord(int32_t index, const PROFILE_SLOT* source);
// The slot imported into, or -1.
int32_t Profile_ImportNamed(const PROFILE_SLOT* source, int32_t index, const char16_t* name);
int32_t Profile_ImportKeepName(const PROFILE_SLOT* source, int32_t index, const char16_t* name);
PROFILE_SLOT* Profile_ImportAfterCurrent(const PROFILE_SLOT* source, const char16_t* name, int32_t wins, int32_t losses);
void Profile_BeginStagedImport(const PROFILE_SLOT* source, const char16_t* name, int32_t wins, int32_t losses);
void Profile_UndoPendingImport();
int32_t Profile_ChooseWithPopup(MENU_CONTROLLER* owner);
// A loaded record is checked before it is taken: a terminated name and display name, an avatar
// number in range. 1 when it may be imported.
int32_t Profile_IsRecordSound(const PROFILE_SLOT* record);

// ---- Per-record services ----
void Profile_AddPlayTime(PROFILE_SLOT* record, float seconds);
TEXT_HANDLE* Profile_FormatPlayTime(TEXT_HANDLE* out, const PROFILE_SLOT* record);
int32_t Profile_IsPadIdle(int32_t inputSlot, const PROFILE_SLOT* record);
void Profile_StoreControllerSettings(int32_t inputSlot);
void Profile_ApplyControllerSettings(int32_t inputSlot);
void Profile_ApplyControllerSettingsOf(int32_t index);
void Profile_ApplyAllControllerSettings();
int32_t Profile_GetAchievement(const PROFILE_SLOT* record, int32_t n);
void Profile_SetAchievement(PROFILE_SLOT* record, int32_t n, int32_t value);
int32_t Profile_CountAchievements(const PROFILE_SLOT* record);
int32_t Profile_GetUnlock(const PROFILE_SLOT* record, int32_t n);
void Profile_SetUnlock(PROFILE_SLOT* record, int32_t n, int32_t value);
void Profile_MakeDefaultPlaylist(int32_t index);

// Statistics fields: a record outside the table reads 0 and is not written.
int32_t Profile_GetStat(const PROFILE_SLOT* record, int32_t stat);
void Profile_SetStat(PROFILE_SLOT* record, int32_t stat, int32_t value);
TEXT_HANDLE* Profile_GetStatText(TEXT_HANDLE* out, const PROFILE_SLOT* record, int32_t stat);
float Profile_GetWinRatio(const PROFILE_SLOT* record);
void Profile_SetWinRatio(PROFILE_SLOT* record, float ratio);
TEXT_HANDLE* Profile_GetWinRatioText(TEXT_HANDLE* out, const PROFILE_SLOT* record);
// The win ratio from wins and losses, left as it is while both are 0.
void Profile_UpdateWinRatio(PROFILE_SLOT* record);
int32_t Profile_GetField(const PROFILE_SLOT* record, int32_t field);
void Profile_SetField(PROFILE_SLOT* record, int32_t field, int32_t value);
int32_t Profile_GetControllerSetting(const PROFILE_SLOT* record, int32_t n);
void Profile_SetControllerSetting(PROFILE_SLOT* record, int32_t n, int32_t value);
int32_t Profile_GetPair(const PROFILE_SLOT* record, int32_t pair, int32_t n);
void Profile_SetPair(PROFILE_SLOT* record, int32_t pair, int32_t n, int32_t value);
int32_t Profile_IsImported(const PROFILE_SLOT* record);

// Playlist of the active profile (no active profile: setters do nothing, getters read slot 0).
void ProfilePlaylist_ClearAll();
int32_t ProfilePlaylist_Count();
int32_t ProfilePlaylist_GetEntry(int32_t n, int32_t* row, int32_t* entry, uint32_t* value);
void ProfilePlaylist_SetEntry(int32_t n, int32_t row, int32_t entry, int32_t used, uint32_t value);
int32_t ProfilePlaylist_GetCurrent();
void ProfilePlaylist_SetCurrent(int32_t value);
void ProfilePlaylist_SetValueA(int32_t value);
void ProfilePlaylist_SetValueB(int32_t value);
void ProfilePlaylist_SetFlag0(int32_t value);
void ProfilePlaylist_SetFlag1(int32_t value);
uint32_t ProfilePlaylist_GetFrom10();
uint32_t ProfilePlaylist_GetFrom18();
void ProfilePlaylist_CopyOut(void* out, const PROFILE_SLOT* record);
// Flags at 38616 of the active profile; bits of the two sets at 92 of a record.
void Profile_SetFlag(int32_t n, int32_t value);
int32_t Profile_TestFlag(int32_t n);
int32_t Profile_TestBit(const PROFILE_SLOT* record, int32_t set, int32_t bit);
void Profile_SetBit(PROFILE_SLOT* record, int32_t set, int32_t bit, int32_t value);

// The dunk contest's dunk book: entry 0..399 (row * 5 + entry) learnt or not. The saved record has
// no room for a word per entry, so each entry is one bit of bit set 0 at 92 (bits 0-399), which
// nothing else uses; reads give 1 for learnt, and any nonzero value learns.
enum : int32_t { PROFILE_DUNK_BOOK_ENTRIES = 400, PROFILE_DUNK_BOOK_SET = 0 };
int32_t Profile_GetDunkBookEntry(const PROFILE_SLOT* record, int32_t entry);
void Profile_SetDunkBookEntry(PROFILE_SLOT* record, int32_t entry, int32_t value);
// The play editor's walkthrough word (field 624): 0 in a new record, so bit 0 is clear and the
// walkthrough is offered; -1 once it is finished or declined.
int32_t Profile_GetPlayEditorHint(const PROFILE_SLOT* record);
void Profile_SetPlayEditorHint(PROFILE_SLOT* record, int32_t word);
// The league team (team-kind mask 1) whose 16-bit team number the favourite field (664) holds;
// null for no record, number 0, or a number no listed team has.
TEAM_RECORD* Profile_GetFavouriteTeam(const PROFILE_SLOT* record);

// ---- Banner and notice ----
void Profile_DrawNameBanner();
void ProfileNotice_Open();
void ProfileNotice_Update(MENU_CONTROLLER* menu);
void ProfileNotice_Close();
void ProfileNotice_UpdatePageText(MENU_CONTROLLER* menu);
int32_t ProfileNotice_GetState();

// Tests: every slot free and zero, the bookkeeping idle, the active profile cleared.
void Profile_ResetModuleForTest();

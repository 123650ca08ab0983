// What the online content screens keep between frames: the browsing mode and category (with the
// save kind each category's items are stored as), the item prepared for an upload and the user
// whose items are shown; the two sides' player lists of an online game; and the rating grades.
#pragma once

#include <cstdint>

enum : int32_t {
    CONTENT_BROWSE_DOWNLOADS = 0,
    CONTENT_BROWSE_UPLOADS = 1,
    CONTENT_BROWSE_NAME_UNITS = 17,
    CONTENT_BROWSE_QUICKNAV_UPLOADS = 3,   // the quick-navigation section that browses uploads
};

// Begins browsing: the state cleared, mode 1 when the quick-navigation bar shows the uploads'
// section, else 0. The uploads' form sets mode 1 whatever the bar.
void ContentBrowse_Begin(int32_t quickNavSection);
void ContentBrowse_BeginUploads();
// Ends browsing and lets the upload's copy go.
void ContentBrowse_End();
int32_t ContentBrowse_IsActive();
int32_t ContentBrowse_GetMode();

// Categories of the current mode (ids of the content service); none (0) outside modes 0 and 1.
int32_t ContentBrowse_GetCategoryCount();
int32_t ContentBrowse_GetCategoryAt(int32_t index);
int32_t ContentBrowse_GetCategory();
// The position of an id among the uploads' categories (0 when absent).
int32_t ContentBrowse_FindUploadCategory(int32_t id);
// The save kind (SAVE_TYPE) items of a category are stored as; 0 for an id without one.
int32_t ContentBrowse_SaveKindOf(int32_t category);
int32_t ContentBrowse_GetSaveKind();

void ContentBrowse_SetIndex(int32_t index);
int32_t ContentBrowse_GetIndex();
// Next: (i + 1) modulo the count, 1 on the wrap-around. Previous: i - 1, or the last on the
// wrap-around (then the mode is returned).
int32_t ContentBrowse_Next();
int32_t ContentBrowse_Previous();

// The item to upload: a copy of the caller's bytes (an empty one lets the last go).
int32_t ContentBrowse_SetUploadData(const void* data, uint32_t size);
const uint8_t* ContentBrowse_GetUploadData();
uint32_t ContentBrowse_GetUploadSize();

// The user whose items are shown: set only while browsing; none while not.
void ContentBrowse_SetUser(const char16_t* name, uint64_t id);
const char16_t* ContentBrowse_GetUserName();
uint64_t ContentBrowse_GetUserId();

// ---- The two sides' player lists of an online game: 12 places a side.
enum : int32_t { ONLINE_TEAM_PLAYERS_SIDE_MAX = 12, ONLINE_TEAM_PLAYER_VALUES = 16 };
struct ONLINE_TEAM_PLAYER {
    uint64_t user;
    char16_t name[CONTENT_BROWSE_NAME_UNITS];
    int32_t values[ONLINE_TEAM_PLAYER_VALUES];
    int32_t value;
    uint32_t word;
    float second;
    int32_t marked;
    int32_t order;   // the arrival: the total count when it was added
};
void OnlineTeamPlayers_Clear();
// 1 when added; 0 for a side other than 0 and 1, or a full side.
int32_t OnlineTeamPlayers_Add(uint64_t user, const char16_t* name, int32_t value, const int32_t* values, float second,
                              int32_t side);
int32_t OnlineTeamPlayers_GetCount(int32_t side);
int32_t OnlineTeamPlayers_GetTotal();
ONLINE_TEAM_PLAYER* OnlineTeamPlayers_Get(int32_t side, int32_t place);
ONLINE_TEAM_PLAYER* OnlineTeamPlayers_FindById(uint64_t user);
// The side holding the user (0 when none), the place (-1 when none).
int32_t OnlineTeamPlayers_GetSideOf(uint64_t user);
int32_t OnlineTeamPlayers_GetPlaceOf(uint64_t user);
void OnlineTeamPlayers_Mark(uint64_t user);

// Lists the names of the queried content entries (as many as the popup holds beside its two
// answers), a "none" answer and a cancel answer in a popup on the controller: the chosen entry
// (1-based), 0 for none, cancel or back.
struct MENU_CONTROLLER;
int32_t ContentBrowse_PickEntry(MENU_CONTROLLER* controller);
enum : uint32_t {
    CONTENT_BROWSE_TEXT_PICK = 0x43425001u,
    CONTENT_BROWSE_TEXT_NONE = 0x43425003u,
    CONTENT_BROWSE_TEXT_CANCEL = 0x43425005u,
};
enum : int32_t { CONTENT_BROWSE_PICK_ENTRIES = 9 };  // the popup's eleven lines less its two answers

// 1 when a prepared item of that save kind may be uploaded. Items of kinds 5 and 10 carry a
// pointer table (after their header, kind 10 after the options block too) whose list must be
// empty or start with no entry; an item too short for its table, or a list reaching past the
// item, is refused. The item is only read.
int32_t ContentBrowse_CheckItem(const uint8_t* item, uint32_t size, int32_t kind);

// ---- Rating grades: 13 bands, the first threshold above the rating (12 from 97 on), and the
// band's text (F, then D- to A+).
int32_t RatingGrade_Band(float rating);
constexpr uint32_t RATING_GRADE_TEXT = 0x52474401u;  // + 2 x band
uint32_t RatingGrade_Text(float rating);

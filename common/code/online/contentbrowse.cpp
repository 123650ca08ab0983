/*
 * Keeps the state of the online content screens and of the two sides' player lists, with helpers
 * for rating grades, item checks and picking a search result. g_browse holds a mode, which selects
 * a category table, and an index into it; the current category and save kind are derived from
 * these on request. Begin resets that state and drops the upload copy, so the user and the upload
 * data are to be set after it. g_players is separate and is emptied only by its own Clear.
 */
#include "common/code/online/contentbrowse.h"

#include <cstdlib>
#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/popup.h"
#include "common/code/online/onlinequery.h"
#include "common/code/shell/saverecord.h"

namespace {

const int32_t kDownloadCategories[] = {6, 17};
const int32_t kUploadCategories[] = {11, 13, 14, 16, 18, 5, 19, 20};

// Each category's items are stored as this save kind.
struct SAVE_KIND_ROW {
    int32_t category;
    int32_t kind;
};
// Two categories may share a kind, as 6 and 17 do, so a kind does not lead back to one category.
// Category 19 has no row and gives 0.
const SAVE_KIND_ROW kSaveKinds[] = {
    {5, SAVE_ROS}, {6, SAVE_DHL}, {8, SAVE_SST}, {11, SAVE_SRO}, {13, SAVE_SFR},
    {14, SAVE_SST}, {16, SAVE_SPL}, {17, SAVE_DHL}, {18, SAVE_SSL}, {20, SAVE_TTK},
};

struct BROWSE {
    int32_t active;
    int32_t mode;
    int32_t index;
    // Owned: a malloc copy made by ContentBrowse_SetUploadData and freed by FreeUpload.
    uint8_t* upload;
    uint32_t uploadSize;
    char16_t userName[CONTENT_BROWSE_NAME_UNITS];
    uint64_t userId;
};
BROWSE g_browse;

void FreeUpload()
{
    std::free(g_browse.upload);
    g_browse.upload = nullptr;
    g_browse.uploadSize = 0;
}

// The counts are written out as numbers and must match the tables;
// ContentBrowse_FindUploadCategory repeats the 8.
const int32_t* Categories(int32_t mode, int32_t* count)
{
    if (mode == CONTENT_BROWSE_DOWNLOADS) {
        *count = 2;
        return kDownloadCategories;
    }
    if (mode == CONTENT_BROWSE_UPLOADS) {
        *count = 8;
        return kUploadCategories;
    }
    *count = 0;
    return nullptr;
}

// Each side is filled from the front without gaps, so its first counts[side] entries are the valid
// ones. total is the sum of both counts.
struct TEAM_PLAYERS {
    ONLINE_TEAM_PLAYER sides[2][ONLINE_TEAM_PLAYERS_SIDE_MAX];
    int32_t counts[2];
    int32_t total;
};
TEAM_PLAYERS g_players;

// Must stay ascending, because RatingGrade_Band stops at the first threshold that is not reached;
// its limit of 12 is the number of entries.
const float kGradeThresholds[] = {60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93, 97};

}  // namespace

void ContentBrowse_Begin(int32_t quickNavSection)
{
    // Freed before the reset below, which would otherwise overwrite the only pointer to the copy.
    FreeUpload();
    g_browse = BROWSE{};
    g_browse.active = 1;
    g_browse.mode = quickNavSection == CONTENT_BROWSE_QUICKNAV_UPLOADS ? CONTENT_BROWSE_UPLOADS : CONTENT_BROWSE_DOWNLOADS;
}

void ContentBrowse_BeginUploads()
{
    // Called for its reset only; the mode is then set directly, whatever section 0 stands for.
    ContentBrowse_Begin(0);
    g_browse.mode = CONTENT_BROWSE_UPLOADS;
}

void ContentBrowse_End()
{
    FreeUpload();
    // Mode, index and user stay in place until the next Begin, but the user getters answer null
    // and 0 from here on.
    g_browse.active = 0;
}

int32_t ContentBrowse_IsActive() { return g_browse.active && g_browse.index != 5 ? 1 : 0; }
int32_t ContentBrowse_GetMode() { return g_browse.mode; }

int32_t ContentBrowse_GetCategoryCount()
{
    int32_t n = 0;
    Categories(g_browse.mode, &n);
    return n;
}

int32_t ContentBrowse_GetCategoryAt(int32_t index)
{
    int32_t n = 0;
    const int32_t* table = Categories(g_browse.mode, &n);
    return table != nullptr && index >= 0 && index < n ? table[index] : 0;
}

int32_t ContentBrowse_GetCategory() { return ContentBrowse_GetCategoryAt(g_browse.index); }

// An unknown id gives 0, which is also the place of category 11.
int32_t ContentBrowse_FindUploadCategory(int32_t id)
{
    for (int32_t i = 0; i < 8; ++i)
        if (kUploadCategories[i] == id) return i;
    return 0;
}

int32_t ContentBrowse_SaveKindOf(int32_t category)
{
    for (const SAVE_KIND_ROW& row : kSaveKinds)
        if (row.category == category) return row.kind;
    return 0;
}

// Goes from index to category to kind: in the upload table, index 3 is category 16 and so
// SAVE_SPL.
int32_t ContentBrowse_GetSaveKind() { return ContentBrowse_SaveKindOf(ContentBrowse_GetCategory()); }

void ContentBrowse_SetIndex(int32_t index)
{
    const int32_t n = ContentBrowse_GetCategoryCount();
    g_browse.index = n > 0 && index >= 0 && index < n ? index : 0;
}

int32_t ContentBrowse_GetIndex() { return g_browse.index; }

int32_t ContentBrowse_Next()
{
    const int32_t n = ContentBrowse_GetCategoryCount();
    if (n == 0) return 0;
    g_browse.index = (g_browse.index + 1) % n;
    // Returns 1 only on wrapping to the first category, as from 7 to 0 among the eight uploads.
    return g_browse.index == 0 ? 1 : 0;
}

int32_t ContentBrowse_Previous()
{
    const int32_t n = ContentBrowse_GetCategoryCount();
    if (n == 0) return 0;
    // Stepping back from 0 reaches -1, which the next line turns into the last index, 7 for
    // uploads.
    if (--g_browse.index >= 0) return 0;
    g_browse.index = n - 1;
    return g_browse.mode;
}

int32_t ContentBrowse_SetUploadData(const void* data, uint32_t size)
{
    // The old copy goes first, so data must not point into it. After a refused or failed call
    // there is no upload at all.
    FreeUpload();
    if (data == nullptr || size == 0) return 0;
    g_browse.upload = static_cast<uint8_t*>(std::malloc(size));
    if (g_browse.upload == nullptr) return 0;
    std::memcpy(g_browse.upload, data, size);
    g_browse.uploadSize = size;
    return 1;
}

const uint8_t* ContentBrowse_GetUploadData() { return g_browse.upload; }
uint32_t ContentBrowse_GetUploadSize() { return g_browse.uploadSize; }

void ContentBrowse_SetUser(const char16_t* name, uint64_t id)
{
    if (!g_browse.active) return;
    // Clearing the whole array supplies the terminator: at most CONTENT_BROWSE_NAME_UNITS - 1
    // units are copied, and a null name leaves an empty one.
    std::memset(g_browse.userName, 0, sizeof g_browse.userName);
    for (int32_t i = 0; name != nullptr && i + 1 < CONTENT_BROWSE_NAME_UNITS && name[i] != 0; ++i) g_browse.userName[i] = name[i];
    g_browse.userId = id;
}

const char16_t* ContentBrowse_GetUserName() { return g_browse.active ? g_browse.userName : nullptr; }
uint64_t ContentBrowse_GetUserId() { return g_browse.active ? g_browse.userId : 0; }

// ---- The two sides' player lists.

void OnlineTeamPlayers_Clear() { g_players = TEAM_PLAYERS{}; }

// Returns 0 for a side other than 0 or 1, or a full one. A user is not looked for first; if added
// twice, lookups by id find the entry on side 0, or the earlier one on the same side. When values
// is given, it must hold as many elements as the entry's own array.
int32_t OnlineTeamPlayers_Add(uint64_t user, const char16_t* name, int32_t value, const int32_t* values, float second,
                              int32_t side)
{
    if (side < 0 || side > 1 || g_players.counts[side] >= ONLINE_TEAM_PLAYERS_SIDE_MAX) return 0;
    ONLINE_TEAM_PLAYER& p = g_players.sides[side][g_players.counts[side]];
    p = ONLINE_TEAM_PLAYER{};
    p.user = user;
    for (int32_t i = 0; name != nullptr && i + 1 < CONTENT_BROWSE_NAME_UNITS && name[i] != 0; ++i) p.name[i] = name[i];
    if (values != nullptr) std::memcpy(p.values, values, sizeof p.values);
    p.value = value;
    p.second = second;
    // Numbers the players across both sides in order of arrival: adding to sides 1, 0, 1 gives 0,
    // 1, 2.
    p.order = g_players.total;
    ++g_players.counts[side];
    ++g_players.total;
    return 1;
}

int32_t OnlineTeamPlayers_GetCount(int32_t side) { return side == 0 || side == 1 ? g_players.counts[side] : 0; }
int32_t OnlineTeamPlayers_GetTotal() { return g_players.total; }

ONLINE_TEAM_PLAYER* OnlineTeamPlayers_Get(int32_t side, int32_t place)
{
    if (side < 0 || side > 1 || place < 0 || place >= g_players.counts[side]) return nullptr;
    return &g_players.sides[side][place];
}

ONLINE_TEAM_PLAYER* OnlineTeamPlayers_FindById(uint64_t user)
{
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < g_players.counts[side]; ++i)
            if (g_players.sides[side][i].user == user) return &g_players.sides[side][i];
    return nullptr;
}

int32_t OnlineTeamPlayers_GetSideOf(uint64_t user)
{
    const ONLINE_TEAM_PLAYER* p = OnlineTeamPlayers_FindById(user);
    // The side follows from where the entry lies in the table. An unknown user also gives 0, so
    // use OnlineTeamPlayers_FindById where that matters.
    return p != nullptr && p >= g_players.sides[1] ? 1 : 0;
}

int32_t OnlineTeamPlayers_GetPlaceOf(uint64_t user)
{
    const ONLINE_TEAM_PLAYER* p = OnlineTeamPlayers_FindById(user);
    if (p == nullptr) return -1;
    // The sides lie one after the other, so the remainder removes the first side's length and
    // leaves the place within the side.
    return static_cast<int32_t>((p - &g_players.sides[0][0]) % ONLINE_TEAM_PLAYERS_SIDE_MAX);
}

void OnlineTeamPlayers_Mark(uint64_t user)
{
    if (ONLINE_TEAM_PLAYER* p = OnlineTeamPlayers_FindById(user)) p->marked = 1;
}

// Counts the thresholds reached, from 0 to 12; equality counts as reached. A rating of 59 gives 0,
// 60 gives 1, and 75 gives 5.
int32_t RatingGrade_Band(float rating)
{
    int32_t band = 0;
    while (band < 12 && rating >= kGradeThresholds[band]) ++band;
    return band;
}

// The grades use every second text id: 75 is band 5 and so the base id plus 10.
uint32_t RatingGrade_Text(float rating) { return RATING_GRADE_TEXT + 2u * static_cast<uint32_t>(RatingGrade_Band(rating)); }

namespace {

// A self-relative word at `at` of the item: v names the byte at + v - 1, 0 names nothing. The
// offset it names, or -1 for nothing or a place outside the item.
int64_t SelfRelative(const uint8_t* item, uint32_t size, uint32_t at)
{
    // The first test keeps size - at from wrapping round in unsigned arithmetic.
    if (at > size || size - at < 4) return -1;
    int32_t v = 0;
    std::memcpy(&v, item + at, 4);
    if (v == 0) return -1;
    // Worked out in 64 bits so the sum cannot overflow. A word at 16 holding 21 names byte 36.
    const int64_t target = static_cast<int64_t>(at) + v - 1;
    return target >= 0 && target < static_cast<int64_t>(size) ? target : -1;
}

}  // namespace

int32_t ContentBrowse_CheckItem(const uint8_t* item, uint32_t size, int32_t kind)
{
    if (kind != 5 && kind != 10) return 1;
    if (item == nullptr) return 0;
    // Kind 10 has the saved settings and 60 more bytes ahead of the table. The table takes 16
    // bytes, with the entry count at 8 and the self-relative word for the list at 12.
    const uint32_t table = kind == 5 ? 4u : 4u + static_cast<uint32_t>(GameSettings_GetSaveSize()) + 60u;
    if (table > size || size - table < 16) return 0;
    int32_t count = 0;
    std::memcpy(&count, item + table + 8, 4);
    // An empty list passes without its position being looked at. Beyond here count is positive, so
    // the cast below keeps its value.
    if (count < 1) return 1;
    const int64_t list = SelfRelative(item, size, table + 12);
    if (list < 0) return 0;  // entries with nowhere to be
    // With size 100 and the list at 36, 64 bytes remain: 16 entries fit and 17 are refused. This
    // also covers the four bytes read next.
    if (static_cast<uint64_t>(count) * 4u > size - static_cast<uint64_t>(list)) return 0;
    int32_t first = 0;
    std::memcpy(&first, item + list, 4);
    return first == 0 ? 1 : 0;
}

int32_t ContentBrowse_PickEntry(MENU_CONTROLLER* controller)
{
    static_assert(CONTENT_BROWSE_PICK_ENTRIES + 2 <= POPUP_MAX_OPTIONS);
    POPUP_OPTION options[CONTENT_BROWSE_PICK_ENTRIES + 3] = {};
    int32_t n = 0;
    for (; n < CONTENT_BROWSE_PICK_ENTRIES && n < OnlineQuery_GetResult(); ++n) {
        const ONLINE_CONTENT_ENTRY* e = OnlineQuery_GetEntry(n);
        // A missing entry ends the list early, and n then counts just the options filled.
        if (e == nullptr) break;
        TextHandle_MakeFromString(&options[n].text, e->title, -1);
        // Values start at 1 so that 0 is left for the two closing options.
        options[n].value = n + 1;
    }
    options[n] = {TEXT_HANDLE(CONTENT_BROWSE_TEXT_NONE), 0};
    options[n + 1] = {TEXT_HANDLE(CONTENT_BROWSE_TEXT_CANCEL), 0};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t chosen = Popup_Show(&popup, TEXT_HANDLE(CONTENT_BROWSE_TEXT_PICK), options, nullptr, controller, 1,
                                      Menu_GetPad(controller), nullptr, 0, 0);
    Popup_Release(&popup);
    // Only the first n texts were made from strings; they are released after the popup has
    // finished with them.
    for (int32_t i = 0; i < n; ++i) TextHandle_Release(&options[i].text);
    // Gives the entry's number counted from 1, so 3 means entry 2 of the query; any other outcome
    // gives 0.
    return chosen > 0 && chosen <= n ? chosen : 0;
}

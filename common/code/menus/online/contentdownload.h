// The content download screens: lists of what other users shared through the online content
// service (top rated, latest, most downloaded, or a search by title or uploader), one list per
// content kind, and the official roster update. A chosen entry can be rated or downloaded; a
// download is noted in the user's downloaded-content list and offered to the save screens, and
// the official update is applied to the live roster.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct ONLINE_CONTENT_ENTRY;

// Kind selectors, shared with the downloaded-content list and the uploads.
enum : int32_t {
    CONTENT_KIND_ROSTER = 0,
    CONTENT_KIND_SLIDERS = 1,
    CONTENT_KIND_PLAYER = 2,
    CONTENT_KIND_PLAYBOOK = 3,
    CONTENT_KIND_OFFICIAL = 4,
    CONTENT_KIND_ALL = 5,
    CONTENT_KINDS = 5,  // the kinds with a type code of their own
};

enum : int32_t {
    CONTENT_LIST_TOP = 0,
    CONTENT_LIST_LATEST = 1,
    CONTENT_LIST_MOST_DOWNLOADED = 2,
    CONTENT_LIST_OFFICIAL = 3,
    CONTENT_SEARCH_BY_TITLE = 0,
    CONTENT_SEARCH_BY_UPLOADER = 1,
    CONTENT_SEARCH_UNITS = 17,
    CONTENT_QUERY_ENTRIES = 100,
    CONTENT_PAGE_TEXT_TITLE = 7,
    CONTENT_PAGE_TEXT_COUNT = 8,
    CONTENT_PAGE_TEXT_HINT = 9,
};

// The service's type codes of the kinds.
enum : int32_t {
    CONTENT_TYPE_OFFICIAL = 5,
    CONTENT_TYPE_ROSTER = 11,
    CONTENT_TYPE_PLAYBOOK = 16,
    CONTENT_TYPE_SLIDERS = 18,
    CONTENT_TYPE_PLAYER = 19,
};

// Texts (the sample text tables word them): the kinds' names, the lists' titles (formatted with
// the kind's name), the result count, the popups and messages.
enum : uint32_t {
    CONTENT_TEXT_KIND_NAME = 0x43444C01u,  // + 2 x kind (0 to 5)
    CONTENT_TEXT_LIST_TITLE = 0x43444C21u,  // + 2 x list mode (0 to 3)
    CONTENT_TEXT_SEARCH_TITLE = 0x43444C31u,  // + 2 x search mode
    CONTENT_TEXT_SEARCH_KEYBOARD = 0x43444C35u,
    CONTENT_TEXT_COUNT = 0x43444C37u,        // "{0} found"
    CONTENT_TEXT_QUERYING = 0x43444C39u,     // "{0}%"
    CONTENT_TEXT_DOWNLOADING = 0x43444C3Bu,  // "{0}: {1}%"
    CONTENT_TEXT_CANCEL = 0x43444C3Du,
    CONTENT_TEXT_DOWNLOAD = 0x43444C3Fu,
    CONTENT_TEXT_RATE = 0x43444C41u,
    CONTENT_TEXT_NOTHING = 0x43444C43u,      // "There is nothing to download in {0}."
    CONTENT_TEXT_FAILED = 0x43444C45u,       // "The {0} could not be downloaded."
    CONTENT_TEXT_APPLIED = 0x43444C47u,      // the official update is in the live roster
    CONTENT_TEXT_NOT_APPLIED = 0x43444C49u,  // ... was refused
    CONTENT_TEXT_RATING_ASK = 0x43444C4Bu,   // "Rate {0}"
    CONTENT_TEXT_RATING = 0x43444C51u,       // + 2 x (rating - 1): one to five stars
    CONTENT_TEXT_RATED = 0x43444C5Bu,        // the list cell of a rating: "{0}.{1}"
    CONTENT_TEXT_NUMBER = 0x43444C5Du,       // "{0}"
    CONTENT_TEXT_NO_RESULT = 0x43444C5Fu,    // the official update's empty list
    CONTENT_TEXT_REEL_FAILED = 0x43444C61u,  // the reels' own failure message
    CONTENT_TEXT_REEL_HINT = 0x43444C63u,    // the type steps' hint
    CONTENT_TEXT_DATE = 0x43444C65u,         // year, month, day
};

struct CONTENT_KIND {
    int32_t typeCode;
    int32_t historyCategory;  // the downloaded-content list's category
    int32_t stateWord;        // the user-slot state word set after a stored download (-1 none)
};
// The kind's row (null outside 0 to 4).
const CONTENT_KIND* ContentDownload_GetKind(int32_t kind);
// The kind of a type code (CONTENT_KIND_ALL when none has it).
int32_t ContentDownload_KindOfType(int32_t typeCode);

struct CONTENT_DOWNLOAD_STATE {
    int32_t listMode;
    int32_t kind;
    int32_t searchMode;
    int32_t searching;     // the list shows a search's results
    int32_t reel;          // a reel of the section's current type: nothing is noted
    int32_t stored;        // a download of this visit went into the downloaded-content list
    int32_t shownPercent;  // the progress popup's last shown percentage
    int32_t countShown;    // the result-count text stands
    char16_t search[CONTENT_SEARCH_UNITS];
};
const CONTENT_DOWNLOAD_STATE* ContentDownload_GetState();

// A date as the lists show it ("2008-02-28").
TEXT_HANDLE ContentDownload_DateText(uint32_t year, uint32_t month, uint32_t day);

// The list's query behind the progress popup (cancelling it leaves an empty list and no count).
void ContentDownload_Query(MENU_CONTROLLER* controller);
// The search: the keyboard over the search text, then the query by title ("*{0}*") or by
// uploader (the text as typed). 0 when the keyboard was cancelled.
int32_t ContentDownload_Search(MENU_CONTROLLER* controller);
// The title pattern of a typed text.
void ContentDownload_TitlePattern(const char16_t* typed, char16_t* out, int32_t units);
// The choice of a row: rate, or download with progress, store and the save screen.
void ContentDownload_ChooseEntry(MENU_CONTROLLER* controller, int32_t row);
// A finished download of a row's entry: the official update into the live roster, any other
// kind into the downloaded-content list (the mark set). 1 when it was taken.
int32_t ContentDownload_TakeDownload(const ONLINE_CONTENT_ENTRY* entry, const uint8_t* data, uint32_t size);

// The rating dialog for a content id: five ratings and cancel; a rating is sent to the service.
// The rating chosen (1 to 5), 0 when cancelled.
int32_t OnlineContent_Rate(MENU_CONTROLLER* controller, uint64_t item);

// The list screens.
extern const MENU_DEFINITION ContentDownloadMenu_RosterDownload;
extern const MENU_DEFINITION ContentDownloadMenu_TopContent;
extern const MENU_DEFINITION ContentDownloadMenu_LatestContent;
extern const MENU_DEFINITION ContentDownloadMenu_MostDownloadedContent;
extern const MENU_DEFINITION ContentDownloadMenu_ContentSearch;
// The set-up records: each names a kind and a list (or a search) and replaces the base screen.
extern const MENU_DEFINITION ContentDownloadMenu_SetupRosterDownload;
extern const MENU_DEFINITION ContentDownloadMenu_RosterTopContent;
extern const MENU_DEFINITION ContentDownloadMenu_CustomPlaybookTopContent;
extern const MENU_DEFINITION ContentDownloadMenu_GameSlidersTopContent;
extern const MENU_DEFINITION ContentDownloadMenu_RosterLatestContent;
extern const MENU_DEFINITION ContentDownloadMenu_CustomPlaybookLatestContent;
extern const MENU_DEFINITION ContentDownloadMenu_GameSlidersLatestContent;
extern const MENU_DEFINITION ContentDownloadMenu_RosterMostDownloaded;
extern const MENU_DEFINITION ContentDownloadMenu_CustomPlaybookMostDownloaded;
extern const MENU_DEFINITION ContentDownloadMenu_GameSlidersMostDownloaded;
extern const MENU_DEFINITION ContentDownloadMenu_RosterSearch_ByName;
extern const MENU_DEFINITION ContentDownloadMenu_RosterSearch_ByGamer;
extern const MENU_DEFINITION ContentDownloadMenu_CustomPlaybookSearch_ByName;
extern const MENU_DEFINITION ContentDownloadMenu_CustomPlaybookSearch_ByGamer;
extern const MENU_DEFINITION ContentDownloadMenu_GameSlidersSearch_ByName;
extern const MENU_DEFINITION ContentDownloadMenu_GameSlidersSearch_ByGamer;

// The reels of the section's current type (the latest entries, the top-rated ones); previous and
// next step through the section's types, a download goes to the save screen and is not noted.
extern const MENU_DEFINITION LatestContent_Menu;
extern const MENU_DEFINITION TopContent_Menu;
// The type step of the reels: 1 when the section has two or more types and the step was taken.
int32_t ContentDownload_StepType(MENU_CONTROLLER* controller, int32_t forward);

// Test hook: forgets the module state.
void ContentDownload_Reset();

// The online lobby and the online game options: the lobby lists the users of the online lobby
// (the hosts of the matches the hosting service lists) and the challenges among them (the matches
// whose host published game options), and lets the user accept a challenge, look at its options,
// act on its user or open his player card; the game options screens show the 38 rows of the
// online match settings, editable (their confirm starts the custom match) or read-only; the match
// search shows the nine rows of the search settings.
#pragma once

#include <cstdint>

#include "common/code/online/onlinesettings.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY;
struct MENU_LIST;

enum : int32_t {
    ONLINE_LOBBY_ENTRIES_MAX = 32,  // entries past the list are dropped
    ONLINE_LOBBY_NAME_UNITS = 17,   // 16 characters and the end
    ONLINE_LOBBY_LIST_USERS = 1,
    ONLINE_LOBBY_LIST_CHALLENGES = 2,
};

// A lobby entry: the user, his name, the match he hosts (its game id), whether it carries a
// challenge with game options and those options, and the measured round trip (0: none measured).
struct ONLINE_LOBBY_ENTRY {
    uint64_t userId;  // 0: the empty id
    char16_t name[ONLINE_LOBBY_NAME_UNITS];
    uint64_t gameId;
    int32_t challenge;
    int32_t settings[ONLINE_SETTINGS_FIELDS];
    int32_t latency;
    int32_t number;  // the places still free in his match
};

// Its texts (sample text tables: ONLINELOBBY_TEXT_FIRST + 2 * n).
enum : uint32_t { ONLINELOBBY_TEXT_FIRST = 0x4F1C6001u };
enum ONLINELOBBY_TEXT : uint32_t {
    ONLINELOBBY_TITLE,
    ONLINELOBBY_CHALLENGES,
    ONLINELOBBY_USERS,
    ONLINELOBBY_ACTION_TITLE,
    ONLINELOBBY_ACCEPT,
    ONLINELOBBY_VIEW_OPTIONS,
    ONLINELOBBY_USER_ACTIONS,
    ONLINELOBBY_CANCEL,
    ONLINELOBBY_JOIN_FAILED,
    ONLINELOBBY_WAITING,
    ONLINELOBBY_NO_CHALLENGES,
    ONLINELOBBY_HINT,
    ONLINELOBBY_NUMBER,
    ONLINELOBBY_NAME_HEADER,
    ONLINELOBBY_LINK_HEADER,
    ONLINELOBBY_FREE_HEADER,
    ONLINELOBBY_OPTIONS_TITLE,
    ONLINELOBBY_OPTIONS_HINT,
    ONLINELOBBY_READ_ONLY_HINT,
    ONLINELOBBY_SEARCH_TITLE,
    ONLINELOBBY_SEARCH_LABEL0,  // nine: the search settings' rows
    ONLINELOBBY_USER_ACTION_TEXT = ONLINELOBBY_SEARCH_LABEL0 + 9,
    ONLINELOBBY_TEXTS,
};
constexpr uint32_t OnlineLobby_Text(uint32_t index) { return ONLINELOBBY_TEXT_FIRST + 2u * index; }

extern const MENU_DEFINITION OnlineHybridLobby_Menu;
extern const MENU_DEFINITION OnlineGameOptions;
extern const MENU_DEFINITION OnlineGameOptions_ReadOnly;
extern const MENU_DEFINITION OnlineMatchSearch;

// ---- The lobby ----
void OnlineLobby_Open(MENU_CONTROLLER* controller);
void OnlineLobby_Exit(MENU_CONTROLLER* controller);
// The lobby's entries as the service now lists them (at most ONLINE_LOBBY_ENTRIES_MAX taken):
// an entry that left is dropped from the user's challenges, and the removed word tells whether
// it was the entry the last popup was opened for.
void OnlineLobby_SetEntries(const ONLINE_LOBBY_ENTRY* entries, int32_t count);
int32_t OnlineLobby_GetEntryCount(int32_t lobbyList);
const ONLINE_LOBBY_ENTRY* OnlineLobby_GetEntry(int32_t lobbyList, int32_t row);
// The popup's options for a row: accept (0) and view game options (1) for a challenge on the
// challenges list, then user actions (2) and cancel (3); none (0 returned) on the lobby-users
// list or for an entry with the empty id. The count of options written (at most 4).
int32_t OnlineLobby_RowOptions(int32_t lobbyList, const ONLINE_LOBBY_ENTRY* entry, int32_t* values);
void OnlineLobby_SelectRow(MENU_LIST* list, int32_t lobbyList, MENU_CONTROLLER* controller, int32_t row);
void OnlineLobby_OpenPlayerCard(int32_t lobbyList, MENU_CONTROLLER* controller, int32_t row);
const ONLINE_LOBBY_ENTRY* OnlineLobby_GetSelected();
int32_t OnlineLobby_WasSelectedRemoved();
// 1 while this console hosts a match that waits for an opponent (its challenge is out).
int32_t OnlineLobby_HasOutstandingChallenge();

// ---- The game options ----
// The 38 option rows the program's settings screens use (the league layer's); both game options
// screens show them with the rows' visibility rules.
void OnlineGameOptions_SetRows(const MENU_ENTRY* rows);
// Starts the custom match of the current online settings: hosts it and waits in the lobby.
void OnlineGameOptions_StartMatch(MENU_CONTROLLER* controller);
int32_t OnlineGameOptions_IsStartPending();

// Forgets the lobby and the screens' state (start-up and checks).
void OnlineLobby_Reset();

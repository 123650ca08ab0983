// Matchmaking and the match flows: consoles meet by a short match criteria record built from the
// online game settings; the criteria become the attributes of a hosted game and the criteria of a
// game search; the flows host or join a game session, the lobby or the party behind a wait popup
// (the popup's cancel, or a session that did not settle well, releases the session), and the
// quick-match wait item searches, measures and joins sessions through this module.
#pragma once

#include <cstdint>

struct ONLINE_GAME_SETTINGS;
struct ONLINE_GAME_RECORD;
struct MENU_CONTROLLER;
class ONLINESESSION;

enum : int32_t {
    ONLINE_MATCH_CRITERIA_WORDS = 12,
    ONLINE_MATCH_SEARCH_FIELDS = 9,
};

// Words: 0 flag A, 1 flag B, 2 flag C, 3 to 5 settings fields 0 to 2 (4 the match size: 1 one
// against one, 2 up to ten consoles; 5 the sub-type index), 6 difficulty band, 7 quarter band,
// 8 team pair code, 9 to 11 settings fields 9 to 11.
struct ONLINE_MATCH_CRITERIA {
    int32_t words[ONLINE_MATCH_CRITERIA_WORDS];
};
static_assert(sizeof(ONLINE_MATCH_CRITERIA) == 48, "twelve words");

// The match-search screen's settings.
struct ONLINE_MATCH_SEARCH {
    int32_t fields[ONLINE_MATCH_SEARCH_FIELDS];
};

// The session identifiers the flows create their sessions under.
enum : uint32_t {
    ONLINE_MATCH_ID_HOSTED = 0x7546811Fu,
    ONLINE_MATCH_ID_JOINED = 0xE366A0CBu,
    ONLINE_MATCH_ID_PARTY = 0xCB06BBAAu,
    ONLINE_MATCH_ID_LOBBY = 0x88CC42F1u,
    ONLINE_MATCH_ID_GAME = 0x40495BEDu,
    ONLINE_MATCH_ID_POSTGAME = 0x24FA8842u,
};

// The hosting and search attributes the criteria travel in.
enum : uint32_t {
    ONLINE_MATCH_ATTR_KIND = 15,
    ONLINE_MATCH_ATTR_OPEN = 14,
    ONLINE_MATCH_ATTR_PORT = 16,
};

// ---- Criteria ----
void OnlineMatch_BuildCriteria(ONLINE_MATCH_CRITERIA* destination, const ONLINE_GAME_SETTINGS* settings);
// 0 when either team is of kind 30 or their groups differ; else 1 for group 1, 2 for the others.
int32_t OnlineMatch_TeamPairCode(int32_t homeTeam, int32_t awayTeam);
// 2 for a one-against-one match (word 4 is 1), else 10.
int32_t OnlineMatch_GetCapacity(const ONLINE_MATCH_CRITERIA* criteria);
int32_t OnlineMatch_IsCompatible(const ONLINE_MATCH_CRITERIA* a, const ONLINE_MATCH_CRITERIA* b);
void OnlineMatch_DefaultCriteria(ONLINE_MATCH_CRITERIA* destination);
void OnlineMatch_SetHostAttributes(const ONLINE_MATCH_CRITERIA* criteria);
void OnlineMatch_SetSearchCriteria(const ONLINE_MATCH_CRITERIA* criteria);
// The hosting mode of the criteria's flags A and B: 3, 4, 5 or 8.
int32_t OnlineMatch_HostingMode(const ONLINE_MATCH_CRITERIA* criteria);
// The value a hosted or joined game keeps for the service: 1 for match size 2, else the sub-type
// table's value.
int32_t OnlineMatch_KeptValue(const ONLINE_MATCH_CRITERIA* criteria);

// ---- The match-search screen's settings ----
void OnlineMatchSearch_Reset();
void OnlineMatchSearch_CopyOut(ONLINE_MATCH_SEARCH* destination);
void OnlineMatchSearch_CopyIn(const ONLINE_MATCH_SEARCH* source);
// A field's row: its upper bound (lower bound 0); next and previous wrap on the list fields and
// toggle the on/off fields.
int32_t OnlineMatchSearch_GetUpper(int32_t field);
void OnlineMatchSearch_Next(int32_t field);
void OnlineMatchSearch_Previous(int32_t field);
// The criteria of the current search settings (the screen's fields in criteria order).
void OnlineMatchSearch_GetCriteria(ONLINE_MATCH_CRITERIA* destination);

// ---- Waiting ----
// A wait popup over the owner (the main menus without one) that stays while `pending` answers
// non-zero: 1 when it ended by itself, 0 when it was cancelled or could not run.
typedef int32_t (*ONLINE_MATCH_PENDING)(void* argument);
int32_t OnlineMatch_Wait(MENU_CONTROLLER* owner, ONLINE_MATCH_PENDING pending, void* argument);
// The owner the flows' popups show over (none: the main menus).
void OnlineMatch_SetPopupOwner(MENU_CONTROLLER* owner);

// ---- Sessions of the match flow and the lobby ----
ONLINESESSION* OnlineMatch_HostLobby();
ONLINESESSION* OnlineMatch_HostGame(uint32_t startArgument);
void OnlineMatch_LeaveSession(ONLINESESSION* session);
void OnlineMatch_End();

// ---- Hosting and joining ----
void OnlineMatch_StageAttributes(const ONLINE_MATCH_CRITERIA* criteria);
ONLINESESSION* OnlineMatch_CreateGameSession(const ONLINE_MATCH_CRITERIA* criteria);
ONLINESESSION* OnlineMatch_HostMatch(const ONLINE_MATCH_CRITERIA* criteria);
ONLINESESSION* OnlineMatch_HostMatchAndActivate(const ONLINE_MATCH_CRITERIA* criteria);
int32_t OnlineMatch_JoinGame(const ONLINE_GAME_RECORD* found, uint16_t port, const ONLINE_MATCH_CRITERIA* criteria);
// A game as the hosting service lists it, from the 64-byte head its host sends and the host's
// console address and session port: what the session transport reaches a host by.
struct ONLINE_NET_ADDRESS;
void OnlineMatch_MakeGameRecord(ONLINE_GAME_RECORD* out, const void* head, const ONLINE_NET_ADDRESS* host, uint16_t sessionPort);
int32_t OnlineMatch_JoinWithDefaults(const ONLINE_GAME_RECORD* found, uint16_t port, const ONLINE_MATCH_CRITERIA* criteria);
// A search result of the hosting service (index) joined; 1 when joined.
int32_t OnlineMatch_JoinFound(int32_t index, const ONLINE_MATCH_CRITERIA* criteria);
ONLINESESSION* OnlineMatch_HostParty();
// The match's team pair (home first), written by a hosted match's matchup; -1 when none.
void OnlineMatch_GetTeamPair(int32_t* home, int32_t* away);
void OnlineMatch_SetTeamPair(int32_t home, int32_t away);

// ---- The lobby ----
int32_t OnlineLobby_Enter(int32_t activate);
int32_t OnlineLobby_Leave();
ONLINESESSION* OnlineLobby_GetHeld();
// The held search session (a challenge's or a quick match's), forgotten without leaving it.
ONLINESESSION* OnlineMatch_GetSearchSession();
void OnlineMatch_SetSearchSession(ONLINESESSION* session);

// ---- The quick match's session search (the wait item's) ----
typedef void (*ONLINE_SEARCH_DONE)(int32_t failed);
void OnlineMatch_SubmitRequest(const ONLINE_MATCH_CRITERIA* request);
void OnlineMatch_SearchSessions(int32_t mode, int32_t maxResults, ONLINE_SEARCH_DONE done);
void OnlineMatch_ReleaseSearch();
void OnlineMatch_ClearSessions();
int32_t OnlineMatch_GetSessionCount();
void OnlineMatch_StartMeasuring();
void OnlineMatch_UpdateMeasurements();
// Milliseconds; -1 while not measured.
int32_t OnlineMatch_GetRoundTrip(int32_t session);
void OnlineMatch_DropMeasurement(int32_t session);
void OnlineMatch_ReleaseMeasurements();
int32_t OnlineMatch_JoinSession(int32_t session, const ONLINE_MATCH_CRITERIA* request);

// Forgets every session and setting of the module (the program's start, and checks).
void OnlineMatch_Reset();

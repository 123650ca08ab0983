/*
 * Hosts, joins and leaves the match flow's sessions, and turns game settings into criteria words
 * that decide attributes, search filters and capacity. A session is created, hosted or joined,
 * then waited on behind a popup until it settles; one that fails is released and the pointers to
 * it are cleared. A quick match goes from submitted criteria to a search, then to measured links,
 * then to a join by result index, so the host's results must live until the join is over. One
 * static record holds the sessions, the search and its links.
 */
#include "common/code/online/onlinematch.h"

#include <cstddef>
#include <cstring>

#include "common/code/menus/popup.h"
#include "common/code/online/onlineplaylist.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/probe.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/txt/texthandle.h"

namespace {

constexpr int32_t kSubTypes[3] = {0, 2, 3};
// The highest value of each field, inclusive; stepping past it wraps to 0.
constexpr int32_t kSearchUpper[ONLINE_MATCH_SEARCH_FIELDS] = {2, 2, 2, 2, 3, 2, 1, 1, 1};
constexpr int32_t kSearchStart[ONLINE_MATCH_SEARCH_FIELDS] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr uint32_t kWaitText = 0xF4330D39u;  // "Please wait", the popups' own wait title
constexpr int32_t kTooSlow = 100000;
constexpr int32_t kMaxSessions = static_cast<int32_t>(ONLINE_HOST_RESULTS_MAX);

// A search result's link. Its index in the array is also the index of the host's result, so
// neither list may be reordered alone.
struct SEARCHED_SESSION {
    ONLINELINK link;
    int32_t measurable;
    int32_t dropped;
};

// One session may stand in several of these pointers: a lobby made by OnlineLobby_Enter is both
// lobby and heldLobby. OnlineMatch_End and OnlineLobby_Leave rely on Forget clearing both, or the
// same session would be left twice.
struct MATCH_STATE {
    ONLINE_MATCH_SEARCH search;
    ONLINESESSION* game;       // the match flow's game session
    ONLINESESSION* lobby;      // its lobby session
    ONLINESESSION* heldLobby;  // the lobby OnlineLobby_Enter holds
    ONLINESESSION* searchSession;
    MENU_CONTROLLER* owner;
    ONLINE_MATCH_CRITERIA request;
    ONLINE_SEARCH_DONE searchDone;
    int32_t searchMax;
    int32_t sessionCount;
    int32_t measuring;
    SEARCHED_SESSION sessions[kMaxSessions];
};
MATCH_STATE g_match = {};

int32_t Word(const ONLINE_MATCH_CRITERIA* c, int32_t i) { return c->words[i]; }
// A word of 0 matches anything: 0 with 3 passes, 2 with 2 passes, 1 with 2 fails.
bool Free(const ONLINE_MATCH_CRITERIA* a, const ONLINE_MATCH_CRITERIA* b, int32_t i)
{
    return a->words[i] == b->words[i] || a->words[i] == 0 || b->words[i] == 0;
}

void Attribute4(uint32_t key, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    OnlineHost_SetAttribute(key, 1, &v);
}
void Attribute8(uint32_t key, int32_t value)
{
    const uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(value));
    OnlineHost_SetAttribute(key, 2, &v);
}
void Criterion4(uint32_t key, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    OnlineHost_SetCriterion(key, 1, &v);
}
void Criterion8(uint32_t key, int32_t value)
{
    const uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(value));
    OnlineHost_SetCriterion(key, 2, &v);
}

// Indexes 0, 1 and 2 give 0, 2 and 3, and anything outside gives 0. The value 1 is the one
// OnlineMatch_KeptValue returns when word 4 is 2.
int32_t SubTypeValue(int32_t index) { return index >= 0 && index < 3 ? kSubTypes[index] : kSubTypes[0]; }

int32_t Pending(void* argument) { return static_cast<ONLINESESSION*>(argument)->status == ONLINESESSION_PENDING ? 1 : 0; }

// Runs before the session is released, so that neither this record nor the current and active
// sessions still point at it afterwards.
void Forget(ONLINESESSION* session)
{
    if (g_match.game == session) g_match.game = nullptr;
    if (g_match.lobby == session) g_match.lobby = nullptr;
    if (g_match.heldLobby == session) g_match.heldLobby = nullptr;
    if (g_match.searchSession == session) g_match.searchSession = nullptr;
    if (OnlineSession_GetCurrentGame() == session) OnlineSession_SetCurrentGame(nullptr);
    if (OnlineSession_GetCurrentLobby() == session) OnlineSession_SetCurrentLobby(nullptr);
    if (OnlineSession_GetCurrentParty() == session) OnlineSession_SetCurrentParty(nullptr);
    if (OnlineSession_GetActive() == session) OnlineSession_SetActive(nullptr);
}

void Release(ONLINESESSION* session)
{
    if (session == nullptr) return;
    Forget(session);
    OnlineSession_Release(session);
}

// Waits for the session to settle; 1 when it settled well (status 0), else it is released.
int32_t Settle(ONLINESESSION* session)
{
    // A session that has already settled needs no popup. A cancelled wait counts as a failure, and
    // after a 0 the caller must not use its pointer again.
    const int32_t normal = session->status == ONLINESESSION_PENDING ? OnlineMatch_Wait(g_match.owner, Pending, session) : 1;
    if (normal && session->status == ONLINESESSION_IDLE) return 1;
    Release(session);
    return 0;
}

// A wait popup's frame: pending until the test says otherwise.
ONLINE_MATCH_PENDING g_waitTest = nullptr;
void* g_waitArgument = nullptr;
int32_t WaitFrame(POPUP_DIALOG*, float)
{
    return g_waitTest != nullptr && g_waitTest(g_waitArgument) != 0 ? 1 : 0;
}

// The hosted game's byte string carries its settings block: the joiners play by the host's
// settings and its team pair.
void PublishSettings(ONLINESESSION* session)
{
    if (session == nullptr || session->serviceSession == nullptr) return;
    ONLINE_SETTINGS_PACKED block = {};
    OnlineSettings_Pack(&block, OnlineSettings_GetCurrent());
    OnlineHost_Publish(session->serviceSession, &block, sizeof block);
}

void TakeSettings(const ONLINE_GAME_RECORD* found)
{
    // The block is taken only at its exact size; a game carrying anything else leaves the local
    // settings unchanged.
    if (found == nullptr || found->byteCount != sizeof(ONLINE_SETTINGS_PACKED)) return;
    ONLINE_SETTINGS_PACKED block;
    std::memcpy(&block, found->bytes, sizeof block);
    ONLINE_GAME_SETTINGS settings;
    OnlineSettings_Unpack(&settings, &block);
    OnlineSettings_CopyIn(&settings);
}

void CopyCriteria(ONLINESESSION* session, const ONLINE_MATCH_CRITERIA* criteria)
{
    // The kind test guards the cast below: matchCriteria belongs to the game session class.
    if (session == nullptr || criteria == nullptr || session->kind != ONLINESESSION_GAME) return;
    std::memcpy(static_cast<ONLINEGAMESESSION*>(session)->matchCriteria, criteria->words, sizeof criteria->words);
}

void SearchCallback(int32_t code, void* data)
{
    ONLINE_SEARCH_DONE done = g_match.searchDone;
    if (code == 0 && data != nullptr) return;  // one result; the end follows
    // The stored callback is cleared before it is called, so a new search begun inside it can
    // store its own.
    g_match.searchDone = nullptr;
    const int32_t n = static_cast<int32_t>(OnlineHost_GetResultCount());
    // Capped at the number asked for, which keeps indexes inside the sessions array: 5 results
    // with a limit of 3 count as 3. A failed search counts 0.
    g_match.sessionCount = code == 0 ? (n < g_match.searchMax ? n : g_match.searchMax) : 0;
    if (done != nullptr) done(code != 0 ? 1 : 0);
}

}  // namespace

// ---- Criteria ----

int32_t OnlineMatch_TeamPairCode(int32_t homeTeam, int32_t awayTeam)
{
    const TEAM_RECORD* home = Roster_GetTeam(homeTeam);
    const TEAM_RECORD* away = Roster_GetTeam(awayTeam);
    // 0 stands for no pair: an unknown team, a kind of 30 or teams of different groups. Otherwise
    // two teams of group 1 give 1, and two of another shared group give 2.
    if (home == nullptr || away == nullptr || home->kind == 30 || away->kind == 30) return 0;
    const int32_t group = Position_GetGroup(static_cast<int32_t>(home->kind));
    // Kinds without a group pair with nothing.
    if (group < 0 || group != Position_GetGroup(static_cast<int32_t>(away->kind))) return 0;
    return group == 1 ? 1 : 2;
}

void OnlineMatch_BuildCriteria(ONLINE_MATCH_CRITERIA* destination, const ONLINE_GAME_SETTINGS* s)
{
    if (destination == nullptr || s == nullptr) return;
    int32_t* w = destination->words;
    w[0] = s->lists[0] == 2 ? 1 : 0;
    w[1] = 1;
    w[2] = 0;
    w[3] = s->lists[0];
    w[4] = s->lists[1];
    w[5] = s->lists[2];
    // Settings are folded into coarse bands so that near ones match: difficulty 2 gives 1 and 3
    // gives 2; quarter lengths of 4, 5 and 12 give 1, 2 and 3. No band is 0, because 0 means no
    // preference in a comparison.
    w[6] = s->difficulty <= 2 ? 1 : 2;
    w[7] = s->quarterLength < 5 ? 1 : s->quarterLength == 5 ? 2 : 3;
    // The team pair counts only when word 4 is 2; the 0 otherwise matches any pair.
    w[8] = w[4] == 2 ? OnlineMatch_TeamPairCode(s->teams[0], s->teams[1]) : 0;
    w[9] = s->switches[0];
    w[10] = s->switches[1];
    w[11] = s->switches[2];
}

// Two places when word 4 is 1, ten for any other value, 0 included.
int32_t OnlineMatch_GetCapacity(const ONLINE_MATCH_CRITERIA* criteria) { return Word(criteria, 4) == 1 ? 2 : 10; }

int32_t OnlineMatch_IsCompatible(const ONLINE_MATCH_CRITERIA* a, const ONLINE_MATCH_CRITERIA* b)
{
    if (a == nullptr || b == nullptr) return 0;
    // Words 0 to 2 must be equal: here a 0 is a value and no wildcard.
    for (int32_t i = 0; i <= 2; ++i)
        if (a->words[i] != b->words[i]) return 0;
    if (!Free(a, b, 3)) return 0;
    // Word 5 is compared only when both sides have set word 4.
    if (a->words[4] != 0 && b->words[4] != 0 && a->words[5] != b->words[5]) return 0;
    if (!Free(a, b, 6)) return 0;
    // A nonzero word 5 in the first criteria settles it: words 4 and 7 to 11 are then not
    // compared.
    if (a->words[5] != 0) return 1;
    for (int32_t i = 9; i <= 11; ++i)
        if (a->words[i] != b->words[i]) return 0;
    return Free(a, b, 4) && Free(a, b, 7) && Free(a, b, 8) ? 1 : 0;
}

void OnlineMatch_DefaultCriteria(ONLINE_MATCH_CRITERIA* destination)
{
    if (destination == nullptr) return;
    *destination = ONLINE_MATCH_CRITERIA{};
    destination->words[0] = 1;
    destination->words[4] = 1;
}

// The keys pair with the words exactly as in OnlineMatch_SetSearchCriteria: key 1 is word 7, key 4
// is word 11. Changing one function without the other would make searches filter on the wrong
// value.
void OnlineMatch_SetHostAttributes(const ONLINE_MATCH_CRITERIA* c)
{
    Attribute8(1, Word(c, 7));
    Attribute8(2, Word(c, 6));
    Attribute8(4, Word(c, 11));
    Attribute8(5, Word(c, 9));
    Attribute8(6, Word(c, 10));
    if (Word(c, 4) == 2) Attribute8(3, Word(c, 8));
}

void OnlineMatch_SetSearchCriteria(const ONLINE_MATCH_CRITERIA* c)
{
    // Starts from an empty set, since some criteria below may be left out and an earlier search's
    // value for them must not remain.
    OnlineHost_ClearCriteria();
    Criterion4(ONLINE_MATCH_ATTR_KIND, Word(c, 4) == 2 ? 1 : SubTypeValue(Word(c, 5)));
    Criterion4(ONLINE_MATCH_ATTR_OPEN, Word(c, 0) == 0 ? 1 : 0);
    Criterion8(12, 0);
    Criterion8(13, 1);
    if (Word(c, 1) == 0) return;
    // A 0 in word 6, 7 or 8 means no preference, so no criterion is set. In words 9 to 11 a 0 is a
    // switch setting and is passed on.
    if (Word(c, 7) != 0) Criterion8(1, Word(c, 7));
    if (Word(c, 6) != 0) Criterion8(2, Word(c, 6));
    Criterion8(4, Word(c, 11));
    Criterion8(5, Word(c, 9));
    Criterion8(6, Word(c, 10));
    if (Word(c, 4) == 2 && Word(c, 8) != 0) Criterion8(3, Word(c, 8));
}

int32_t OnlineMatch_HostingMode(const ONLINE_MATCH_CRITERIA* c)
{
    // Words 0 and 1 act as flags: both set give 8, only word 0 gives 5, only word 1 gives 4,
    // neither gives 3.
    const bool a = Word(c, 0) != 0, b = Word(c, 1) != 0;
    return a ? (b ? 8 : 5) : (b ? 4 : 3);
}

int32_t OnlineMatch_KeptValue(const ONLINE_MATCH_CRITERIA* c) { return Word(c, 4) == 2 ? 1 : SubTypeValue(Word(c, 5)); }

// ---- The match-search screen's settings ----

void OnlineMatchSearch_Reset()
{
    for (int32_t i = 0; i < ONLINE_MATCH_SEARCH_FIELDS; ++i) g_match.search.fields[i] = kSearchStart[i];
}

void OnlineMatchSearch_CopyOut(ONLINE_MATCH_SEARCH* destination)
{
    if (destination != nullptr) *destination = g_match.search;
}

void OnlineMatchSearch_CopyIn(const ONLINE_MATCH_SEARCH* source)
{
    if (source == nullptr) return;
    // A stored record may hold anything: each field is kept within its row.
    for (int32_t i = 0; i < ONLINE_MATCH_SEARCH_FIELDS; ++i) {
        const int32_t v = source->fields[i];
        g_match.search.fields[i] = v < 0 ? 0 : v > kSearchUpper[i] ? kSearchUpper[i] : v;
    }
}

int32_t OnlineMatchSearch_GetUpper(int32_t field) { return field >= 0 && field < ONLINE_MATCH_SEARCH_FIELDS ? kSearchUpper[field] : 0; }

void OnlineMatchSearch_Next(int32_t field)
{
    if (field < 0 || field >= ONLINE_MATCH_SEARCH_FIELDS) return;
    int32_t& v = g_match.search.fields[field];
    // Field 4, whose highest value is 3, steps 2, 3, 0; OnlineMatchSearch_Previous takes it from 0
    // back to 3.
    v = v + 1 > kSearchUpper[field] ? 0 : v + 1;
}

void OnlineMatchSearch_Previous(int32_t field)
{
    if (field < 0 || field >= ONLINE_MATCH_SEARCH_FIELDS) return;
    int32_t& v = g_match.search.fields[field];
    v = v - 1 < 0 ? kSearchUpper[field] : v - 1;
}

void OnlineMatchSearch_GetCriteria(ONLINE_MATCH_CRITERIA* destination)
{
    if (destination == nullptr) return;
    // Works on a copy, so the current settings keep their own lists. After a reset the three
    // fields used are 0, 1, 0, which makes word 4 equal 1 and the capacity 2.
    ONLINE_GAME_SETTINGS settings = *OnlineSettings_GetCurrent();
    for (int32_t i = 0; i < 3; ++i) settings.lists[i] = g_match.search.fields[i];
    OnlineMatch_BuildCriteria(destination, &settings);
}

// ---- Waiting ----

void OnlineMatch_SetPopupOwner(MENU_CONTROLLER* owner) { g_match.owner = owner; }

// Returns 1 only when the work is over: without a popup if the test says so at once, otherwise
// after the popup closed uncancelled. A cancelled popup or a fifth nested wait gives 0.
int32_t OnlineMatch_Wait(MENU_CONTROLLER* owner, ONLINE_MATCH_PENDING pending, void* argument)
{
    if (pending == nullptr || pending(argument) == 0) return 1;
    // A wait inside a wait (a flow started from another's popup) keeps the outer one's test.
    const ONLINE_MATCH_PENDING outerTest = g_waitTest;
    void* const outerArgument = g_waitArgument;
    static POPUP_DIALOG popups[4];
    static int32_t depth = 0;
    if (depth >= 4) return 0;
    POPUP_DIALOG* p = &popups[depth++];
    Popup_Init(p);
    g_waitTest = pending;
    g_waitArgument = argument;
    TEXT_HANDLE text = {};
    TextHandle_SetStaticId(&text, kWaitText);
    Popup_Show(p, text, nullptr, WaitFrame, owner, 1, -1, nullptr, 0, 0);
    // The test is asked once more, since a closed popup alone does not prove that the work is
    // over.
    const int32_t normal = p->state == POPUP_STATE_CLOSED && !p->cancelled && pending(argument) == 0 ? 1 : 0;
    Popup_Release(p);
    --depth;
    g_waitTest = outerTest;
    g_waitArgument = outerArgument;
    return normal;
}

// ---- Sessions of the match flow and the lobby ----

ONLINESESSION* OnlineMatch_HostGame(uint32_t startArgument)
{
    OnlineHost_SetMode(2);
    Attribute4(ONLINE_MATCH_ATTR_KIND, 0);
    Attribute4(ONLINE_MATCH_ATTR_OPEN, 1);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, ONLINE_MATCH_ID_GAME);
    if (s == nullptr) return nullptr;
    const HOST_RECORD record = {nullptr, nullptr, static_cast<int32_t>(startArgument), 0, {0, 1}};
    // When Host fails, the release is up to this function; when Settle fails, it has already
    // released the session.
    if (!s->Host(&record)) {
        Release(s);
        return nullptr;
    }
    if (!Settle(s)) return nullptr;
    g_match.game = s;
    OnlineSession_SetCurrentGame(s);
    OnlineSession_SetActive(s);
    return s;
}

ONLINESESSION* OnlineMatch_HostLobby()
{
    OnlineHost_SetMode(6);
    Attribute4(ONLINE_MATCH_ATTR_KIND, 0);
    Attribute4(ONLINE_MATCH_ATTR_OPEN, 1);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_LOBBY, ONLINE_MATCH_ID_LOBBY);
    if (s == nullptr) return nullptr;
    const HOST_RECORD record = {nullptr, nullptr, 2, 0, {0, 1}};
    if (!s->Host(&record)) {
        Release(s);
        return nullptr;
    }
    if (!Settle(s)) return nullptr;
    g_match.lobby = s;
    OnlineSession_SetCurrentLobby(s);
    return s;
}

void OnlineMatch_LeaveSession(ONLINESESSION* session)
{
    if (session == nullptr) return;
    // Leaving may take time, so a pending session is waited for first. The result of the wait is
    // ignored: the session is released even when the popup is cancelled.
    session->Leave();
    if (session->status == ONLINESESSION_PENDING) OnlineMatch_Wait(g_match.owner, Pending, session);
    Release(session);
}

void OnlineMatch_End()
{
    // A null session is skipped, and Release clears the fields, so a second call does not leave a
    // session twice.
    OnlineMatch_LeaveSession(g_match.game);
    OnlineMatch_LeaveSession(g_match.lobby);
    OnlineHost_FreeResults();
}

// ---- Hosting and joining ----

void OnlineMatch_StageAttributes(const ONLINE_MATCH_CRITERIA* c)
{
    const bool flagA = Word(c, 0) != 0;
    OnlineHost_SetMode(flagA ? 5 : 3);
    Attribute4(ONLINE_MATCH_ATTR_KIND, OnlineMatch_KeptValue(c));
    Attribute4(ONLINE_MATCH_ATTR_OPEN, flagA ? 0 : 1);
    Attribute8(12, 0);
    Attribute8(13, 0);
    // These come from the current settings and not from the criteria, which hold only coarse bands
    // of some of them.
    if (Word(c, 1) != 0) {
        const ONLINE_GAME_SETTINGS* s = OnlineSettings_GetCurrent();
        Attribute8(7, s->difficulty);
        Attribute8(8, s->quarterLength);
        Attribute8(10, s->fatigue);
        Attribute8(11, s->injuries);
        // Both teams share one value, home in the low byte: home 3 and away 7 give 3 + 7 * 256 =
        // 1795.
        Attribute8(9, s->teams[0] | s->teams[1] << 8);
    }
}

ONLINESESSION* OnlineMatch_CreateGameSession(const ONLINE_MATCH_CRITERIA* criteria)
{
    OnlineMatch_StageAttributes(criteria);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, ONLINE_MATCH_ID_HOSTED);
    // The port is known only once the session exists, so it is added after creation and before the
    // caller hosts.
    if (s != nullptr) Attribute4(ONLINE_MATCH_ATTR_PORT, s->port);
    return s;
}

ONLINESESSION* OnlineMatch_HostMatch(const ONLINE_MATCH_CRITERIA* criteria)
{
    if (criteria == nullptr) return nullptr;
    ONLINESESSION* s = OnlineMatch_CreateGameSession(criteria);
    if (s == nullptr) return nullptr;
    const HOST_RECORD record = {nullptr, nullptr, OnlineMatch_GetCapacity(criteria), 0,
                                {static_cast<uint32_t>(OnlineMatch_KeptValue(criteria)), Word(criteria, 0) != 0 ? 0u : 1u}};
    if (!s->Host(&record)) {
        Release(s);
        return nullptr;
    }
    if (!Settle(s)) return nullptr;
    CopyCriteria(s, criteria);
    // With word 4 other than 1 and word 1 unset, the teams come from a random playlist entry,
    // which replaces the pair in the current settings.
    if (Word(criteria, 4) != 1 && Word(criteria, 1) == 0) {
        if (const PLAYLIST_ENTRY* matchup = Playlist_PickRandom())
            OnlineMatch_SetTeamPair(static_cast<int32_t>(matchup->first & 0xFFu), static_cast<int32_t>(matchup->second & 0xFFu));
    }
    // Published after the matchup is set, or joiners would take over the old team pair.
    PublishSettings(s);
    return s;
}

ONLINESESSION* OnlineMatch_HostMatchAndActivate(const ONLINE_MATCH_CRITERIA* criteria)
{
    ONLINESESSION* s = OnlineMatch_HostMatch(criteria);
    if (s != nullptr) {
        OnlineSession_SetCurrentGame(s);
        OnlineSession_SetActive(s);
    }
    return s;
}

int32_t OnlineMatch_JoinGame(const ONLINE_GAME_RECORD* found, uint16_t port, const ONLINE_MATCH_CRITERIA* criteria)
{
    if (found == nullptr || criteria == nullptr) return 0;
    ONLINE_NET_ADDRESS host = {};
    uint16_t hostSessionPort = 0;
    // The transport reaches the host by the address its game carries.
    if (!SessionTransport_GetHostAddress(found, &host, &hostSessionPort)) return 0;
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, ONLINE_MATCH_ID_JOINED);
    if (s == nullptr) return 0;
    const int32_t mode = OnlineMatch_HostingMode(criteria);
    OnlineHost_SetMode(mode);
    JOIN_RECORD join = {};
    join.found = found;
    // A port given by the caller wins; 0 takes the one read from the game's record.
    join.port = port != 0 ? port : hostSessionPort;
    join.modeValue = mode;
    join.capacity = OnlineMatch_GetCapacity(criteria);
    join.closed = Word(criteria, 2);
    join.values[0] = static_cast<uint32_t>(OnlineMatch_KeptValue(criteria));
    join.values[1] = Word(criteria, 0) != 0 ? 0u : 1u;
    join.hostAddress = host;
    OnlineSession_SetActive(s);
    if (!s->Join(&join) || !Settle(s)) {
        // Settle releases a failed session itself, a failed Join does not. Looking the session up
        // by id, without reading through the pointer, tells the two apart and prevents a second
        // release.
        if (OnlineSession_FindById(ONLINE_MATCH_ID_JOINED) == s) Release(s);
        return 0;
    }
    TakeSettings(found);
    OnlineSession_SetCurrentGame(s);
    OnlineSession_SetActive(s);
    return 1;
}

void OnlineMatch_MakeGameRecord(ONLINE_GAME_RECORD* out, const void* head, const ONLINE_NET_ADDRESS* host, uint16_t sessionPort)
{
    if (out == nullptr) return;
    *out = ONLINE_GAME_RECORD{};
    static_assert(offsetof(ONLINE_GAME_RECORD, attributes) == 64, "the head a host sends");
    if (head != nullptr) std::memcpy(out, head, 64);
    if (host == nullptr) return;
    out->attributeCount = 2;
    // The first value packs the identity into the upper 32 bits and IPv4 into the lower; the
    // second has the base port in bits 0 to 15 and the session port in bits 16 to 31. Ports 1000
    // and 1001 give 1000 + 1001 * 65536 = 65602536.
    out->attributes[0] = {static_cast<uint64_t>(host->identity) << 32 | host->ipv4, SESSION_ATTRIBUTE_HOST_CONSOLE, 2};
    out->attributes[1] = {static_cast<uint64_t>(host->port) | static_cast<uint64_t>(sessionPort) << 16, SESSION_ATTRIBUTE_HOST_PORT, 1};
}

int32_t OnlineMatch_JoinWithDefaults(const ONLINE_GAME_RECORD* found, uint16_t port, const ONLINE_MATCH_CRITERIA* criteria)
{
    Attribute4(ONLINE_MATCH_ATTR_KIND, 0);
    Attribute4(ONLINE_MATCH_ATTR_OPEN, 1);
    return OnlineMatch_JoinGame(found, port, criteria);
}

int32_t OnlineMatch_JoinFound(int32_t index, const ONLINE_MATCH_CRITERIA* criteria)
{
    if (index < 0) return 0;
    const ONLINE_GAME_RECORD* found = OnlineHost_GetResult(static_cast<uint32_t>(index));
    if (found == nullptr) return 0;
    // Preset to 0 for an attribute that is not found; a port of 0 makes OnlineMatch_JoinGame use
    // the session port from the host address.
    uint32_t kind = 0, open = 0, port = 0;
    OnlineHost_GetAttribute(found, ONLINE_MATCH_ATTR_KIND, 1, &kind);
    OnlineHost_GetAttribute(found, ONLINE_MATCH_ATTR_OPEN, 1, &open);
    OnlineHost_GetAttribute(found, ONLINE_MATCH_ATTR_PORT, 1, &port);
    Attribute4(ONLINE_MATCH_ATTR_KIND, static_cast<int32_t>(kind));
    Attribute4(ONLINE_MATCH_ATTR_OPEN, static_cast<int32_t>(open));
    // All zeros give mode 3, capacity 10 and the join values 0 and 1.
    ONLINE_MATCH_CRITERIA none = {};
    if (!OnlineMatch_JoinGame(found, static_cast<uint16_t>(port), criteria != nullptr ? criteria : &none)) return 0;
    if (criteria != nullptr) CopyCriteria(OnlineSession_GetCurrentGame(), criteria);
    return 1;
}

ONLINESESSION* OnlineMatch_HostParty()
{
    Attribute4(ONLINE_MATCH_ATTR_KIND, 0);
    Attribute4(ONLINE_MATCH_ATTR_OPEN, 1);
    OnlineHost_SetMode(7);
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_PARTY, ONLINE_MATCH_ID_PARTY);
    if (s == nullptr) return nullptr;
    const HOST_RECORD record = {nullptr, nullptr, 10, 0, {0, 1}};
    if (!s->Host(&record)) {
        Release(s);
        return nullptr;
    }
    if (!Settle(s)) return nullptr;
    OnlineSession_SetCurrentParty(s);
    OnlineSession_SetActive(s);
    return s;
}

void OnlineMatch_GetTeamPair(int32_t* home, int32_t* away)
{
    const ONLINE_GAME_SETTINGS* s = OnlineSettings_GetCurrent();
    if (home != nullptr) *home = s->teams[0];
    if (away != nullptr) *away = s->teams[1];
}

void OnlineMatch_SetTeamPair(int32_t home, int32_t away)
{
    ONLINE_GAME_SETTINGS* s = OnlineSettings_GetCurrent();
    // Kept as bytes, so an id must lie in 0 to 255; 256 would become 0.
    s->teams[0] = static_cast<uint8_t>(home);
    s->teams[1] = static_cast<uint8_t>(away);
}

// ---- The lobby ----

int32_t OnlineLobby_Enter(int32_t activate)
{
    if (g_match.heldLobby != nullptr) Release(g_match.heldLobby);
    ONLINESESSION* s = OnlineMatch_HostLobby();
    // Stored even when null, so a failed hosting leaves no lobby held.
    g_match.heldLobby = s;
    if (s == nullptr || s->serviceSession == nullptr) return 0;
    if (activate) OnlineSession_SetActive(s);
    return 1;
}

int32_t OnlineLobby_Leave()
{
    ONLINESESSION* s = g_match.heldLobby;
    if (s == nullptr) return 0;
    // The service's club is left with it.
    OnlineClub_Leave(nullptr);
    OnlineMatch_LeaveSession(s);
    g_match.heldLobby = nullptr;
    return 1;
}

ONLINESESSION* OnlineLobby_GetHeld() { return g_match.heldLobby; }
ONLINESESSION* OnlineMatch_GetSearchSession() { return g_match.searchSession; }
void OnlineMatch_SetSearchSession(ONLINESESSION* session) { g_match.searchSession = session; }

// ---- The quick match's session search ----

void OnlineMatch_SubmitRequest(const ONLINE_MATCH_CRITERIA* request)
{
    if (request == nullptr) return;
    g_match.request = *request;
    OnlineMatch_SetSearchCriteria(request);
}

void OnlineMatch_SearchSessions(int32_t mode, int32_t maxResults, ONLINE_SEARCH_DONE done)
{
    // Stored before the search starts, because the callback can run inside OnlineHost_Search.
    g_match.searchDone = done;
    // Limited to the size of the sessions array, since SearchCallback caps its count by this
    // value.
    g_match.searchMax = maxResults < 0 ? 0 : maxResults > kMaxSessions ? kMaxSessions : maxResults;
    g_match.sessionCount = 0;
    if (!OnlineHost_Search(static_cast<uint32_t>(mode), static_cast<uint32_t>(g_match.searchMax), SearchCallback)) {
        // A refused search has already answered its callback with a failure.
        g_match.searchDone = nullptr;
    }
}

void OnlineMatch_ReleaseSearch()
{
    // A waiting callback is dropped first. Measurements are released before the results, whose
    // records the links point to, and before the count is cleared, which their loop needs.
    g_match.searchDone = nullptr;
    OnlineMatch_ReleaseMeasurements();
    OnlineHost_FreeResults();
    g_match.sessionCount = 0;
}

void OnlineMatch_ClearSessions()
{
    OnlineMatch_ReleaseMeasurements();
    g_match.sessionCount = 0;
}

int32_t OnlineMatch_GetSessionCount() { return g_match.sessionCount; }

void OnlineMatch_StartMeasuring()
{
    g_match.measuring = 1;
    for (int32_t i = 0; i < g_match.sessionCount; ++i) {
        SEARCHED_SESSION& s = g_match.sessions[i];
        OnlineLink_Init(&s.link);
        s.dropped = 0;
        const ONLINE_GAME_RECORD* game = OnlineHost_GetResult(static_cast<uint32_t>(i));
        ONLINE_NET_ADDRESS address = {};
        s.measurable = SessionTransport_GetHostAddress(game, &address, nullptr);
        // A game without a host address keeps an idle link, which the update and release loops
        // skip.
        if (!s.measurable) continue;
        OnlineLink_SetAddress(&s.link, &address, 1);
        // No callback is passed: the outcome is read later through OnlineMatch_GetRoundTrip. The
        // link is already active, so it starts here without waiting for an update, and a game on
        // this machine is done at once.
        OnlineLink_Start(&s.link, game, nullptr, nullptr, 1);
    }
}

void OnlineMatch_UpdateMeasurements()
{
    if (!g_match.measuring) return;
    for (int32_t i = 0; i < g_match.sessionCount; ++i)
        if (g_match.sessions[i].measurable) OnlineLink_Update(&g_match.sessions[i].link);
}

int32_t OnlineMatch_GetRoundTrip(int32_t session)
{
    if (!g_match.measuring || session < 0 || session >= g_match.sessionCount) return -1;
    const SEARCHED_SESSION& s = g_match.sessions[session];
    // A drop outweighs a measured value, while the link itself goes on being updated.
    if (s.dropped) return kTooSlow;
    // A game without a host address can never answer a probe: it counts as measured, too slow.
    if (!s.measurable) return static_cast<int32_t>(PROBE_NO_AVERAGE);
    if (s.link.state != ONLINELINK_DONE) return -1;
    // The fraction is cut off: the local machine's 0.25 gives 0. A -1 means there is no figure
    // yet.
    return static_cast<int32_t>(s.link.results[0]);
}

void OnlineMatch_DropMeasurement(int32_t session)
{
    if (session >= 0 && session < g_match.sessionCount) g_match.sessions[session].dropped = 1;
}

void OnlineMatch_ReleaseMeasurements()
{
    if (!g_match.measuring) return;
    for (int32_t i = 0; i < g_match.sessionCount; ++i)
        if (g_match.sessions[i].measurable) OnlineLink_Stop(&g_match.sessions[i].link);
    g_match.measuring = 0;
}

int32_t OnlineMatch_JoinSession(int32_t session, const ONLINE_MATCH_CRITERIA* request)
{
    if (session < 0 || session >= g_match.sessionCount) return 0;
    return OnlineMatch_JoinFound(session, request);
}

void OnlineMatch_Reset()
{
    // Links are stopped while their count and handles still exist. The zeroing then only forgets
    // the sessions, without leaving or releasing them. The search fields need their own reset
    // because field 1 starts at 1.
    OnlineMatch_ReleaseMeasurements();
    g_match = MATCH_STATE{};
    OnlineMatchSearch_Reset();
}

/*
 * Decides whether an online screen may be entered: each handler reports whether its need is met,
 * tries to meet it on entry, and gives it up on leaving. A handler keeps its answer in its own
 * flag, asks the online client, or, for the league statistics, relies on the shared g_state. The
 * two downloads block behind one shared wait popup and count only when it was not cancelled. Under
 * a bypass, Acquire lets the controller through without doing the real work.
 * OnlineRequirement_RegisterAll hands the handlers to the menu engine, and
 * OnlineRequirement_ResetAll puts flags and subject back to their start values.
 */
#include "common/code/online/onlinerequirements.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/online/onlineadinsert.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/onlineclient/leagueservice.h"
#include "common/code/onlineclient/onlineleague.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/overlay2/waititems.h"

namespace {

// Sections up to this one are outside the online area: giving up the service there leaves it.
constexpr int32_t kLastOfflineSection = 5;
// The array length is the requirement count, so a list left shorter than the count would be padded
// with zeros, and OnlineRequirement_Get answers null for id 0.
constexpr int32_t kRegistrationOrder[ONLINE_REQUIREMENT_COUNT] = {11, 10, 5, 8, 9, 7, 6, 2, 3, 4};

// The user's record: the first board's values 1, 7 and 5 for the signed-in user.
constexpr uint32_t kRecordBoard = 1;
constexpr uint64_t kRecordIds[] = {0};
constexpr uint16_t kRecordKinds[] = {1, 7, 5};

// The member defaults are the start-of-run state. OnlineRequirement_ResetAll assigns a fresh
// instance, so a field added here is reset without further code as long as its default is right.
struct REQUIREMENT_STATE {
    int32_t statsStale = 1;
    int32_t statsPendingA = 0;
    int32_t statsPendingB = 0;
};
REQUIREMENT_STATE g_state;
// Shared by both downloads and set up anew by each RunWaitPopup call, so one wait has to end
// before the next begins.
POPUP_DIALOG g_popup;

// The wait popup of a download, owned by the entering controller; 0 when it was cancelled (or
// could not run at all).
int32_t RunWaitPopup(MENU_CONTROLLER* controller, uint32_t text, MENU_ITEM_FRAME frame, const MENU_ITEM* driver)
{
    Popup_Init(&g_popup);
    g_popup.cancelled = 1;  // stays set when no popup could be shown
    Popup_Show(&g_popup, TEXT_HANDLE(text), nullptr, frame, controller, 1, Menu_GetPad(controller), driver,
               driver != nullptr ? 1 : 0, 0);
    // Read before Popup_Release, so that the answer does not depend on what the release leaves in
    // the dialog.
    const int32_t cancelled = g_popup.cancelled;
    Popup_Release(&g_popup);
    return cancelled ? 0 : 1;
}

// The statistics of the current league, downloaded once until they go stale.
int32_t DownloadLeagueStats(MENU_CONTROLLER* controller)
{
    const uint32_t league = OnlineLeague_GetCurrent();
    if (league == 0) return 0;
    // The mode is set up before the staleness test, so entering with fresh statistics still
    // switches the game to the current league.
    GameMode_SetType(4);
    OnlineLeague_SetupMode(league);
    if (!g_state.statsStale) return 1;
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    if (l == nullptr) return 0;
    // Both flags go up before the request is sent. Raised afterwards, they would overwrite an
    // end-of-list reply that arrived during the call, and the popup would wait for it in vain.
    g_state.statsPendingA = 1;
    g_state.statsPendingB = 1;
    // A request that could not go out would leave the popup waiting for replies that never come.
    if (!LeagueService_RequestBlobs(league, l->revision, l->status, 0xFFFFu, LeagueStatsRequirement_OnReplyA,
                                                    LeagueStatsRequirement_OnReplyB))
        return 0;
    if (!RunWaitPopup(controller, ONLINEREQ_TEXT_LEAGUE_STATS, LeagueStatsRequirement_PopupTick, nullptr)) return 0;
    // A closed popup alone is no proof of a full download. If list A has ended and B has not, this
    // returns 0 and statsStale stays 1, so the next entry requests both again.
    if (g_state.statsPendingA || g_state.statsPendingB) return 0;
    g_state.statsStale = 0;
    return 1;
}

int32_t DownloadRecord(MENU_CONTROLLER* controller)
{
    // The literals 1 and 3 are the lengths of kRecordIds and kRecordKinds and have to change with
    // them.
    OnlineStats_PrepareRequest(kRecordBoard, kRecordIds, 1, kRecordKinds, 3);
    // The wait is driven by the statistics module's own item, with no frame function; the league
    // statistics do the opposite and pass a frame function without a driver.
    return RunWaitPopup(controller, ONLINEREQ_TEXT_RECORD, nullptr, OnlineStats_GetWaitItem());
}

// These objects live for the whole program run, so the pointers given out by the getters and to
// the menu engine stay valid and are not to be freed.
ONLINEHUB_MENU_REQUIREMENT_HANDLER g_serviceLayer;
ONLINESIGNIN_MENU_REQUIREMENT_HANDLER g_signIn;
ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER g_serviceCommon;
ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER g_leagueRoster;
ONLINELEAGUE_MENU_REQUIREMENT_HANDLER g_league;
LEAGUELOBBY_MENU_REQUIREMENT_HANDLER g_leagueLobby;
ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER g_leagueStats;
ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER g_playerCard;
ONLINEROSTER_MENU_REQUIREMENT_HANDLER g_roster;
ONLINERECORD_MENU_REQUIREMENT_HANDLER g_record;

}  // namespace

// ---- Id 2: the service layer. Outside the pass-through it cannot be met: it takes the menus'
// input away and the screen's failed entry goes on to the service requirement.
ONLINEHUB_MENU_REQUIREMENT_HANDLER::ONLINEHUB_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("ONLINEHUB"))
{
}
int32_t ONLINEHUB_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER* c)
{
    if (IsBypassed(c)) return 1;
    Menu_SetPad(c, 0);
    Menu_SetInputFilter(c, OnlineRequirement_BlockInput);
    // Only a quick nav that is open on another section is swapped for the online one. A closed one
    // stays closed, and one already on the online section is not reopened.
    if (QuickNav_GetSection(c) != QUICKNAV_SECTION_ONLINE && QuickNav_IsOpen(c)) {
        QuickNav_Close(c);
        QuickNav_Open(c, &SlideOnNav_OnlineMenu);
    }
    return 0;
}
int32_t ONLINEHUB_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER*) { return 1; }
// Answers 0 even under the bypass, which leaves the decision to Acquire.
int32_t ONLINEHUB_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER*) { return 0; }

// ---- Id 3: the sign-in, met by the online client itself.
ONLINESIGNIN_MENU_REQUIREMENT_HANDLER::ONLINESIGNIN_MENU_REQUIREMENT_HANDLER()
    : ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER(Hash_Narrow("ONLINESIGNIN"))
{
}

// ---- Id 4: the service common to the online screens.
ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER::ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("ONLINEHUBCOMMON"))
{
}
int32_t ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER* c)
{
    if (IsBypassed(c)) return 1;
    Menu_SetPad(c, 0);
    // A pending insert puts its menu on the controller but does not hold the entry back: the
    // result is 1 either way.
    if (Notices_SelectPendingInsert()) Menu_Push(c, &OnlineAdInsert_Menu_Skinnable);
    return 1;
}
int32_t ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER* c)
{
    // Tested first, so that unwinding to the title page does not reset the services a second way
    // from here.
    if (OnlineRequirement_IsResetBypass()) return 1;
    // Leaving to section 5 resets the services, while section 6 keeps them. The card bypass keeps
    // them in any section.
    if (!OnlineRequirement_IsCardBypass(c) && QuickNav_GetSection(c) <= kLastOfflineSection) OnlineMenu_ResetServices();
    return 1;
}
int32_t ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER* c)
{
    // The bypass is not reported as the service being up: the answer is 0, and Acquire then lets
    // the controller pass.
    if (IsBypassed(c)) return 0;
    return OnlineMenu_GetMainFlag();
}

// ---- Id 5: the league roster.
ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER::ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER()
    : ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER(Hash_Narrow("ONLINELEAGUEROSTER"))
{
}

// ---- Id 6: the open league. Giving it up closes the league, unless the online screens still
// run the league's own screens or view a league.
ONLINELEAGUE_MENU_REQUIREMENT_HANDLER::ONLINELEAGUE_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("ONLINELEAGUE"))
{
}
// No league is opened here. Outside the bypass the entry fails, and the requirement counts as held
// only once met has been raised through its public field.
int32_t ONLINELEAGUE_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER* c) { return IsBypassed(c) ? 1 : 0; }
int32_t ONLINELEAGUE_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER* c)
{
    if (IsBypassed(c) || OnlineMenu_GetModeFlag() || OnlineMenu_GetLeagueViewFlag()) return 1;
    // The game mode is reset before the close is tried, so it is already back at type 0 when a
    // refused close makes this return 0 with met unchanged.
    GameMode_Reset();
    GameMode_SetType(0);
    if (!OnlineLeague_Close()) return 0;  // which also clears the settings' two league fields
    met = 0;
    return 1;
}
int32_t ONLINELEAGUE_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER* c) { return IsBypassed(c) ? 0 : met; }

// ---- Id 7: the league lobby.
LEAGUELOBBY_MENU_REQUIREMENT_HANDLER::LEAGUELOBBY_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("LEAGUELOBBY"))
{
}
// All three operations below ask this override, so a change here alters entry, release and query
// together.
int32_t LEAGUELOBBY_MENU_REQUIREMENT_HANDLER::IsBypassed(MENU_CONTROLLER* c) { return OnlineRequirement_IsCardBypass(c); }
int32_t LEAGUELOBBY_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER* c) { return IsBypassed(c) ? 1 : 0; }
int32_t LEAGUELOBBY_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER* c)
{
    if (IsBypassed(c)) return 1;
    // If leaving is refused, met keeps its value: the lobby still counts as held and the release
    // can be tried again.
    if (!OnlineLeague_LeaveLobby()) return 0;
    met = 0;
    return 1;
}
int32_t LEAGUELOBBY_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER* c) { return IsBypassed(c) ? 0 : met; }

// ---- Id 8: the league statistics.
ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER::ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("ONLINELEAGUESTATS"))
{
}
int32_t ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER* c)
{
    return IsBypassed(c) ? 1 : DownloadLeagueStats(c);
}
int32_t ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER*) { return 1; }
// Reports 0 even straight after a download, so the decision stays with Acquire, which passes
// without a popup while statsStale is 0.
int32_t ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER*) { return 0; }

// ---- Id 9: the player card's subject.
ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER::ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("onlineplayercard")),
      subjectName(subjectUnits, PLAYER_CARD_SUBJECT_UNITS)
{
}
// Lets the entry through without raising loaded, so IsSatisfied goes on answering 0 until the flag
// is set through the public field.
int32_t ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER*) { return 1; }
int32_t ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER* c)
{
    if (!IsBypassed(c)) loaded = 0;
    return 1;
}
int32_t ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER* c) { return IsBypassed(c) ? 0 : loaded; }

// ---- Id 10: the roster.
ONLINEROSTER_MENU_REQUIREMENT_HANDLER::ONLINEROSTER_MENU_REQUIREMENT_HANDLER()
    : ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER(Hash_Narrow("onlineroster"))
{
}

// ---- Id 11: the user's record, downloaded once a program run.
ONLINERECORD_MENU_REQUIREMENT_HANDLER::ONLINERECORD_MENU_REQUIREMENT_HANDLER()
    : ONLINE_MENU_REQUIREMENT_HANDLER(Hash_Narrow("onlinerecord"))
{
}
int32_t ONLINERECORD_MENU_REQUIREMENT_HANDLER::Acquire(MENU_CONTROLLER* c)
{
    if (IsBypassed(c)) return 1;
    if (!DownloadRecord(c)) return 0;
    // Reached only after a wait that was not cancelled; a cancelled one leaves met at 0 and the
    // next entry downloads again.
    met = 1;
    return 1;
}
// Keeps met, which is what lets one download serve later entries; OnlineRequirement_ResetAll is
// what clears it.
int32_t ONLINERECORD_MENU_REQUIREMENT_HANDLER::Release(MENU_CONTROLLER*) { return 1; }
// Here the bypass counts as met, unlike in the league and lobby handlers, which answer 0 under it.
int32_t ONLINERECORD_MENU_REQUIREMENT_HANDLER::IsSatisfied(MENU_CONTROLLER* c) { return IsBypassed(c) ? 1 : met; }

// The getters return the concrete types, so that callers can reach public fields such as met,
// which the base pointer from OnlineRequirement_Get does not offer without a cast.
ONLINEHUB_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetServiceLayer() { return &g_serviceLayer; }
ONLINESIGNIN_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetSignIn() { return &g_signIn; }
ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetServiceCommon() { return &g_serviceCommon; }
ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeagueRoster() { return &g_leagueRoster; }
ONLINELEAGUE_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeague() { return &g_league; }
LEAGUELOBBY_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeagueLobby() { return &g_leagueLobby; }
ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeagueStats() { return &g_leagueStats; }
ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetPlayerCard() { return &g_playerCard; }
ONLINEROSTER_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetRoster() { return &g_roster; }
ONLINERECORD_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetRecord() { return &g_record; }

// A new handler needs a case here as well as its place in kRegistrationOrder; without the case,
// null would be registered for its id.
ONLINE_MENU_REQUIREMENT_HANDLER* OnlineRequirement_Get(int32_t id)
{
    switch (id) {
        case ONLINE_REQUIREMENT_SERVICE_LAYER: return &g_serviceLayer;
        case ONLINE_REQUIREMENT_SIGN_IN: return &g_signIn;
        case ONLINE_REQUIREMENT_SERVICE_COMMON: return &g_serviceCommon;
        case ONLINE_REQUIREMENT_LEAGUE_ROSTER: return &g_leagueRoster;
        case ONLINE_REQUIREMENT_LEAGUE: return &g_league;
        case ONLINE_REQUIREMENT_LEAGUE_LOBBY: return &g_leagueLobby;
        case ONLINE_REQUIREMENT_LEAGUE_STATS: return &g_leagueStats;
        case ONLINE_REQUIREMENT_PLAYER_CARD: return &g_playerCard;
        case ONLINE_REQUIREMENT_ROSTER: return &g_roster;
        case ONLINE_REQUIREMENT_RECORD: return &g_record;
        default: return nullptr;
    }
}

void OnlineRequirement_RegisterAll()
{
    for (int32_t id : kRegistrationOrder) MenuRequirement_Register(id, OnlineRequirement_Get(id));
}

int32_t OnlineRequirement_BlockInput(MENU_CONTROLLER*, int32_t, int32_t) { return 0; }

void PlayerCardRequirement_SetSubject(ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER* handler, const ZQSTRINGBUFFER* name,
                                      int32_t value)
{
    if (handler == nullptr) return;
    // A null name keeps the previous subject's name while the value below is still replaced.
    if (name != nullptr) StringBuffer_Copy(&handler->subjectName, name);
    handler->subjectValue = value;
    handler->loaded = 0;
}

void LeagueStatsRequirement_Invalidate() { g_state.statsStale = 1; }
int32_t LeagueStatsRequirement_IsStale() { return g_state.statsStale; }

void LeagueStatsRequirement_OnReplyA(int32_t, const uint8_t* item)
{
    // Calls that carry an item are ignored here; only the closing call with a null item matters
    // for the wait.
    if (item == nullptr) g_state.statsPendingA = 0;
}
void LeagueStatsRequirement_OnReplyB(int32_t, const uint8_t* item)
{
    if (item == nullptr) g_state.statsPendingB = 0;
}

int32_t LeagueStatsRequirement_PopupTick(POPUP_DIALOG*, float)
{
    // The or binds tighter than the conditional, so this reads as (A or B) ? 1 : 0.
    return g_state.statsPendingA || g_state.statsPendingB ? 1 : 0;
}

void OnlineRequirement_ResetAll()
{
    // Restores the defaults, which include statsStale at 1. Flags kept inside handlers are not
    // covered by it and need their own lines below.
    g_state = REQUIREMENT_STATE{};
    g_league.met = 0;
    g_leagueLobby.met = 0;
    g_record.met = 0;
    g_playerCard.subjectName.Clear();
    g_playerCard.subjectValue = 0;
    g_playerCard.loaded = 0;
}

#include "common/code/standins/online.h"

#include <array>
#include <vector>

#include "common/code/online/onlinesession.h"
#include "common/code/standins/standin.h"
#include "common/code/standins/standinscreen.h"

int32_t OnlineGame_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

#define ONLINE_WARMUP_WORD(name) \
    int32_t name()               \
    {                            \
        STANDIN_RECORD();        \
        return STANDIN_ANSWER(int32_t); \
    }
ONLINE_WARMUP_WORD(OnlineGame_IsAwaySide)
ONLINE_WARMUP_WORD(OnlineGame_GetWarmUpPlayer)
ONLINE_WARMUP_WORD(OnlineGame_GetFreeThrowRequest)
ONLINE_WARMUP_WORD(OnlineGame_GetStopRequest)
ONLINE_WARMUP_WORD(OnlineGame_GetHoldFlag)
#undef ONLINE_WARMUP_WORD
void OnlineGame_SetStopRequest(int32_t value)
{
    STANDIN_RECORD(value);
    StandIn_SetAnswer("OnlineGame_GetStopRequest", value);
}

const ONLINE_USER_RECORD* OnlineMenu_GetCurrentUser()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(const ONLINE_USER_RECORD*);
}

const ONLINE_CHALLENGE* OnlineChallenge() { return STANDIN_ANSWER(const ONLINE_CHALLENGE*); }
int32_t OnlineChallenge_GetCloseFlag() { return STANDIN_ANSWER(int32_t); }

int32_t OnlineChallenge_Accept()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t OnlineChallenge_Decline(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(int32_t);
}

const int32_t* OnlineMenu_ChallengeRequirements(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    return STANDIN_ANSWER(const int32_t*);
}

void OnlineOptions_HidePanel() { STANDIN_RECORD(); }
void OnlinePause_ShowSide(int32_t pad) { STANDIN_RECORD(pad); }
int32_t OnlineMenu_HasPendingNavigation() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }
int32_t OnlineMenu_IsInProgress() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }
void OnlineNav_OpenBar(MENU_CONTROLLER* controller, const MENU_DEFINITION* defaultBar)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(defaultBar));
}

int32_t League_GetDaysPerGameUnit() { return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1)); }

int32_t Director_IsCommentarySynchronised()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

void Director_RelayCommentaryLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation, int32_t category, int32_t flag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), id, variation, category * 2 + (flag != 0 ? 1 : 0));
    (void)lookup;
}

int32_t OnlineSetup_GetPendingWord() { return STANDIN_ANSWER(int32_t); }

const void* OnlineSkin_GetLayoutTable()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(const void*);
}

LAYOUT_INSTANCE* OnlineSkin_FindLayout(const char16_t* definitionName)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(definitionName));
    return STANDIN_ANSWER(LAYOUT_INSTANCE*);
}

int32_t Springboard_CheckBackA()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

int32_t Springboard_CheckBackB()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

void OnlineNav_ReturnToTitle() { STANDIN_RECORD(); }
void OnlineMenu_RequirementFailed(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }

int32_t GameSettings_GetRosterLock() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }

STANDIN_SCREEN(InsiderM4Menu)
STANDIN_SCREEN(ContentUploadMenu_GameSliders)
STANDIN_SCREEN(SlideOnNav_M4ShareMenu_GameSlidersDownload)
STANDIN_SCREEN(ContentUploadMenu_Roster)
STANDIN_SCREEN(SlideOnNav_M4ShareMenu_RosterDownload)
STANDIN_SCREEN(LeagueTrade_OffersMenu)
STANDIN_SCREEN(LeagueTrade_PendingMenu)
#undef STANDIN_SCREEN

namespace {
int32_t g_pendingTrade[15];
bool g_hasPendingTrade = false;
}  // namespace

void OnlineLeagueStandIn_SetPendingTrade(const int32_t* words)
{
    g_hasPendingTrade = words != nullptr;
    for (int32_t i = 0; i < 15; ++i) g_pendingTrade[i] = words != nullptr ? words[i] : -1;
}

void OnlineScreens_GetPendingTrade(int32_t* words)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(words));
    if (words != nullptr && g_hasPendingTrade)
        for (int32_t i = 0; i < 15; ++i) words[i] = g_pendingTrade[i];
}

namespace {

struct PLAYER_SELECT {
    int32_t running = 0;
    int32_t slotUsers[2][5][2] = {};  // user index + 1, 0 free
    std::vector<std::array<int32_t, 3>> requests;
};
PLAYER_SELECT g_playerSelect;

bool SlotInRange(int32_t side, int32_t row, int32_t group) { return side >= 0 && side <= 1 && row >= 0 && row <= 4 && group >= 0 && group <= 1; }

}  // namespace

const ONLINEUSER* OnlineSession_GetSlotUser(ONLINESESSION* session, int32_t side, int32_t row, int32_t group)
{
    if (session == nullptr || !SlotInRange(side, row, group)) return nullptr;
    return OnlineSession_GetUserAt(session, g_playerSelect.slotUsers[side][row][group] - 1);
}

int32_t OnlineSession_IsPlayerSelectRunning() { return g_playerSelect.running; }

void OnlineSession_RequestSlot(int32_t side, int32_t row, int32_t group)
{
    STANDIN_RECORD(side, row, group);
    g_playerSelect.requests.push_back({side, row, group});
}

void OnlineLoopback_ClearPlayerSelect() { g_playerSelect = PLAYER_SELECT{}; }
void OnlineLoopback_SetPlayerSelect(int32_t running) { g_playerSelect.running = running != 0 ? 1 : 0; }

void OnlineLoopback_SetSlotUser(int32_t side, int32_t row, int32_t group, int32_t n)
{
    if (SlotInRange(side, row, group)) g_playerSelect.slotUsers[side][row][group] = n + 1;
}

int32_t OnlineLoopback_GetSlotRequestCount() { return static_cast<int32_t>(g_playerSelect.requests.size()); }

void OnlineLoopback_GetSlotRequest(int32_t n, int32_t* side, int32_t* row, int32_t* group)
{
    const bool valid = n >= 0 && n < OnlineLoopback_GetSlotRequestCount();
    const std::array<int32_t, 3> r = valid ? g_playerSelect.requests[static_cast<size_t>(n)] : std::array<int32_t, 3>{-1, -1, -1};
    *side = r[0];
    *row = r[1];
    *group = r[2];
}

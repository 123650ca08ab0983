#include "hpl/code/game/onlinematchgame.h"

#include <cstdio>
#include <cstring>

#include "basketball/code/ai/statehash.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/presence.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/onlinegame.h"
#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/online/postgamelobby.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/onlineranked.h"
#include "common/code/shell/commandswitch.h"
#include "common/code/shell/gameloop.h"
#include "common/code/menus/popup.h"
#include "hpl/code/menus/teamselect.h"
#include "core/debugout.h"
#include "core/ticks.h"
#include "host/os/files.h"
#include "core/random.h"
#include "host/os/os.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/game.h"
#include "hpl/code/overlay/onlinepregame.h"

namespace {

constexpr int32_t kControllerSlots = 14;
constexpr int32_t kOnlineGameType = 0;  // an online game plays as an exhibition of the match's rules

const MENU_DEFINITION* g_returnMenu = nullptr;

// The player select's players: the home and away teams' line-up players of each slot.
void* LineupPlayer(int32_t team, int32_t slot)
{
    TEAM_RECORD* t = team == 0 ? GameSettings_GetHomeTeam() : GameSettings_GetAwayTeam();
    return t != nullptr && slot >= 0 && slot < static_cast<int32_t>(TEAM_LINEUP_GROUP_SIZE) ? t->lineup[0][slot] : nullptr;
}

}  // namespace

const MENU_DEFINITION* OnlineMatch_GetReturnMenu() { return g_returnMenu; }

int32_t OnlineMatch_FindStarIndex()
{
    const TEAM_RECORD* home = GameSettings_GetHomeTeam();
    if (home == nullptr) return 0;
    int32_t best = 0, bestRating = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(TEAM_LINEUP_GROUP_SIZE); ++i) {
        const PLAYER_RECORD* p = home->lineup[0][i];
        const int32_t rating = p != nullptr ? RosterRating_GetOverall(p) : -1;
        if (rating > bestRating) {
            best = i;
            bestRating = rating;
        }
    }
    return best;
}

void OnlineMatch_SetupGameScreen(MENU_CONTROLLER* menu)
{
    g_returnMenu = menu != nullptr ? Menu_GetTop(menu) : nullptr;
    Game_SetReturnMenu(g_returnMenu);
    // The game plays by the match's online settings.
    GameSettings_SetGameType(kOnlineGameType);
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const ONLINE_GAME_SETTINGS* online = OnlineSettings_GetCurrent();
    settings->quarterLength = online->quarterLength;
    settings->difficulty = online->difficulty;
    if (Game_IsLoaded()) {
        Game_ResetShotClock();
        PreGameInfo_Refresh();
    }
    int32_t home = 0, away = 1;
    OnlineMatch_GetTeamPair(&home, &away);
    TEAM_RECORD* homeTeam = Roster_GetTeam(home);
    TEAM_RECORD* awayTeam = Roster_GetTeam(away);
    if (homeTeam != nullptr && awayTeam != nullptr && homeTeam != awayTeam) {
        GameSettings_SetHomeTeam(homeTeam);
        GameSettings_SetAwayTeam(awayTeam);
        if (homeTeam->arena != nullptr) GameSettings_SetArena(homeTeam->arena);
    }
    settings->homeUniform = 0;
    settings->awayUniform = 0;
    for (int32_t slot = 0; slot < kControllerSlots; ++slot) GameSettings_SetControllerSide(slot, 0);
    GameSettings_SetControllerSide(0, 1);
    OnlineGame_SetSide(0);
    GameSettings_ClearPlayerLocks();
    Presence_SetMode(5);
    OnlineGame_SetStarIndex(OnlineMatch_FindStarIndex());
    if (menu != nullptr) Menu_GotoRoot(menu, &Game_Menu);
}

void OnlineMatch_StartGame(MENU_CONTROLLER* menu)
{
    OnlineGame_Begin();
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    OnlineSession_SetActive(session);
    // Every console plays the same game from the same input: the random numbers start alike too,
    // from the one value all of them know, the game's id on the service.
    if (session != nullptr && session->serviceSessionId != 0) {
        const uint32_t seed = static_cast<uint32_t>(session->serviceSessionId ^ (session->serviceSessionId >> 32));
        Rand_Seed(Main_CommonRandom(), seed);
        Rand_GlobalSeed(seed);
    }
    if (session != nullptr && OnlineSession_IsHost(session)) OnlineMatch_SetReadyTime(static_cast<float>(ONLINE_GAME_READY_SECONDS));
    PlayerSelect_SetPlayerSource(LineupPlayer);
    // The player select begins before the game screen takes the menus: its entering starts the game.
    if (session != nullptr && session->registration == 0) PlayerSelect_Begin();
    OnlineMatch_SetupGameScreen(menu);
}

void OnlineMatch_LeaveGame()
{
    OnlineGame_MarkFinished();
    PlayerSelect_End();
    if (OnlineLobby_GetHeld() != nullptr) OnlineLobby_Leave();
    OnlineMatch_SetSearchSession(nullptr);
    Game_SetReturnMenu(g_returnMenu);
    if (Game_IsLoaded() && Game_GetEndRequest() == GAME_END_RUNNING) Game_SetEndRequest(GAME_END_QUIT);
    // Leaving the game screen unloads the game and brings the front end back.
    MENU_CONTROLLER* main = Main_GetMenuSystem();
    if (main != nullptr && g_returnMenu != nullptr && Menu_GetTop(main) == &Game_Menu) Menu_GotoRoot(main, g_returnMenu);
    Game_Unload();
    OnlineGame_Clear();
}

// ---- The headless program's online match ----

namespace {

enum DRIVER_STEP : int32_t { DRIVER_OFF, DRIVER_SIGNING_IN, DRIVER_PLAYING, DRIVER_DONE };

struct DRIVER {
    int32_t checked;
    int32_t host;
    int32_t step;
    int32_t busy;
    int32_t sawLockstep;
    uint32_t hash;
    int32_t lastFrame;
};
DRIVER g_driver = {};

void Say(const char* text)
{
    DebugOutput_Print(text, 0);
    DebugOutput_Print("\n", 0);
}

int32_t FewerThanTwo(void* session) { return static_cast<ONLINESESSION*>(session)->consoleCount < 2 ? 1 : 0; }

// A joiner is in once the host has its record and the session's record is here.
int32_t NotYetIn(void* session)
{
    ONLINESESSION* s = static_cast<ONLINESESSION*>(session);
    return s->consoleCount < 2 || s->kind != ONLINESESSION_GAME || !static_cast<ONLINEGAMESESSION*>(s)->recordSent ? 1 : 0;
}

int32_t g_delayFrames = 0;
// Frames of a headless run pass far faster than the host's: the wait between searches is real time.
int32_t Delaying(void*)
{
    Os_SleepMicroseconds(10000);
    return --g_delayFrames > 0 ? 1 : 0;
}

bool g_searched = false;
int32_t Searching(void*) { return g_searched ? 0 : 1; }

int32_t FindHostedMatch()
{
    g_searched = false;
    if (OnlineHost_Search(0, 0, [](int32_t code, void* data) { g_searched = g_searched || code != 0 || data == nullptr; }) != 1) return -1;
    if (!OnlineMatch_Wait(nullptr, Searching, nullptr)) return -1;
    for (uint32_t i = 0; i < OnlineHost_GetResultCount(); ++i) {
        ONLINE_NET_ADDRESS host = {};
        const ONLINE_GAME_RECORD* game = OnlineHost_GetResult(i);
        // A match is joined once its host has published its settings: both play by them.
        if (SessionTransport_GetHostAddress(game, &host, nullptr) && !OnlineLink_IsLocal(&host) && game->byteCount == sizeof(ONLINE_SETTINGS_PACKED))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Hosts or joins; 1 when this console and another are in one game session.
int32_t Meet(const ONLINE_MATCH_CRITERIA* criteria)
{
    if (g_driver.host) {
        ONLINESESSION* s = OnlineMatch_HostMatchAndActivate(criteria);
        if (s == nullptr) return 0;
        Say("online: match hosted; waiting for a console to join");
        return OnlineMatch_Wait(nullptr, FewerThanTwo, s);
    }
    for (int32_t tries = 0; tries < 300; ++tries) {
        const int32_t found = FindHostedMatch();
        if (found >= 0) {
            if (!OnlineMatch_JoinFound(found, criteria)) return 0;
            Say("online: joined the hosted match");
            return OnlineMatch_Wait(nullptr, NotYetIn, OnlineSession_GetCurrentGame());
        }
        g_delayFrames = 30;  // the host may not be listed yet
        OnlineMatch_Wait(nullptr, Delaying, nullptr);
    }
    return 0;
}

void HashInput()
{
    if (!InputSync_IsOnline()) return;
    g_driver.sawLockstep = 1;
    const int32_t frame = InputSync_Get()->lockstep.frame;
    if (frame == g_driver.lastFrame) return;
    g_driver.lastFrame = frame;
    uint32_t h = g_driver.hash ^ static_cast<uint32_t>(frame);
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) h = (h ^ InputSync_GetHeldButtons(slot, INPUT_LAYER_APPLIED)) * 16777619u;
    g_driver.hash = h;
    if (frame > 0 && frame % 600 == 0) {
        char line[96];
        std::snprintf(line, sizeof line, "online: lock-step frame %d input hash %08x", frame, h);
        Say(line);
    }
}

// ---- The online game's end ----

constexpr float kLobbyWaitSeconds = 20.0f;   // a console that never says it is ready is left behind
constexpr float kLobbyResendSeconds = 0.25f;  // ready messages are datagrams: said again until all are in
constexpr float kLobbyGraceSeconds = 1.0f;    // said on a while after all are in, for a console still waiting

struct LOBBY_WAIT {
    int64_t start, lastSend, allReady;
    int32_t ready, consoles;  // as the wait saw them last while all were not yet in, or when they were
};

float SecondsSince(int64_t ticks) { return static_cast<float>(Time_ReadTicks() - ticks) * Time_SecondsPerTick(); }

// Pending until every console of the game's session is ready (and a moment after, so the last
// ready message reaches a console that waits for it), or until the wait runs out.
int32_t LobbyPending(void* argument)
{
    LOBBY_WAIT* w = static_cast<LOBBY_WAIT*>(argument);
    // Without lock-step's pacing a headless program's frames would outrun the sessions'
    // keep-alives, which are timed in frames.
    Os_SleepMicroseconds(10000);
    const ONLINESESSION* session = PostGameLobby_GetState()->session;
    if (session == nullptr || SecondsSince(w->start) > kLobbyWaitSeconds) return 0;
    if (SecondsSince(w->lastSend) >= kLobbyResendSeconds) {
        PostGameLobby_SetReady(1);
        w->lastSend = Time_ReadTicks();
    }
    if (w->allReady == 0) {
        w->ready = PostGameLobby_GetReadyCount();
        w->consoles = session->consoleCount;
        if (w->ready >= w->consoles) w->allReady = Time_ReadTicks();
    }
    return w->allReady == 0 || SecondsSince(w->allReady) < kLobbyGraceSeconds ? 1 : 0;
}

int32_t SidePoints(int32_t side)
{
    const TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
    const GAME_TEAM_STAT_RECORD* t = team != nullptr ? GameStats_GetTeamRecord(team) : nullptr;
    return t != nullptr ? t->common.rows[0][STAT_LINE_POINTS] : 0;
}

// The final box score, a line a side, and the state hash: what every console of the game must
// agree on.
int32_t WriteResult(char* out, int32_t room)
{
    int32_t n = 0;
    for (int32_t side = 0; side < 2 && n < room; ++side) {
        const TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        const GAME_TEAM_STAT_RECORD* t = team != nullptr ? GameStats_GetTeamRecord(team) : nullptr;
        if (t == nullptr) continue;
        const int32_t* row = t->common.rows[0];
        const int32_t* d = t->common.defence[0];
        const int32_t fgm = row[STAT_LINE_TWOS_MADE] + row[STAT_LINE_THREES_MADE];
        const int32_t fga = row[STAT_LINE_TWOS_ATTEMPTED] + row[STAT_LINE_THREES_ATTEMPTED];
        n += std::snprintf(out + n, static_cast<size_t>(room - n),
                           "online: box score %s points %d fg %d/%d threes %d/%d ft %d/%d rebounds %d assists %d steals %d "
                           "blocks %d turnovers %d fouls %d lines %016llx\n",
                           side == 0 ? "home" : "away", row[STAT_LINE_POINTS], fgm, fga, row[STAT_LINE_THREES_MADE],
                           row[STAT_LINE_THREES_ATTEMPTED], row[STAT_LINE_FREE_THROWS_MADE], row[STAT_LINE_FREE_THROWS_ATTEMPTED],
                           t->common.rebounds[0].offensive + t->common.rebounds[0].defensive, d[STAT_DEFENCE_ASSISTS],
                           d[STAT_DEFENCE_STEALS], d[STAT_DEFENCE_BLOCKS], d[STAT_DEFENCE_TURNOVERS] + t->teamTurnovers[0],
                           d[STAT_DEFENCE_FOULS], static_cast<unsigned long long>(GameState_BoxScoreHash(side)));
    }
    if (n < room)
        n += std::snprintf(out + n, static_cast<size_t>(room - n), "online: state hash %016llx\n",
                           static_cast<unsigned long long>(GameState_Hash()));
    return n < room ? n : room - 1;
}

// The result goes to the service once, from the host: the two consoles' first users and the
// final points of home and away.
void ReportResult(ONLINESESSION* session)
{
    if (session == nullptr || !OnlineSession_IsHost(session) || session->consoleCount < 2) return;
    ONLINE_RANKED_RESULT result = {};
    const ONLINEUSER* host = OnlineSession_GetUser(session, session->hostIndex, 0);
    const ONLINEUSER* other = OnlineSession_GetUser(session, session->hostIndex == 0 ? 1 : 0, 0);
    result.first = host != nullptr ? host->GetUserId() : OnlineAccount_GetUserId();
    result.second = other != nullptr ? other->GetUserId() : 0;
    result.values[0] = static_cast<float>(SidePoints(0));
    result.values[1] = static_cast<float>(SidePoints(1));
    result.values[2] = static_cast<float>(Game_GetState()->period);
    Say(OnlineRanked_ReportResult(&result, nullptr, nullptr) ? "online: the result went to the service"
                                                               : "online: the result could not be sent");
}

// A finished online game: its box score and hash are said (and written to the file that
// -onlineresult names), the host reports the result, every console meets in the post-game lobby
// and, all ready, leaves it and the game.
void EndOnlineGame(MENU_CONTROLLER* menu)
{
    char text[1024];
    const int32_t length = WriteResult(text, sizeof text);
    DebugOutput_Print(text, 0);
    char path[512] = {};
    if (CommandSwitch_GetValue(Os_GetCommandLine(), "-onlineresult", path, sizeof path) != 0 && path[0] != 0) {
        OS_FILE file = Os_FileOpen(path, OS_FILE_OPEN_CREATE);
        uint32_t done = 0;
        if (file == nullptr || !Os_FileWrite(file, text, static_cast<uint32_t>(length), 0, &done) || done != static_cast<uint32_t>(length))
            Say("online: the result file could not be written");
        if (file != nullptr) Os_FileClose(file);
    }
    ONLINESESSION* session = OnlineSession_GetCurrentGame();
    ReportResult(session);
    PostGameLobby_Open();
    LOBBY_WAIT wait = {Time_ReadTicks(), 0, 0, 0, session != nullptr ? session->consoleCount : 0};
    PostGameLobby_SetReady(1);
    wait.lastSend = Time_ReadTicks();
    OnlineMatch_Wait(menu, LobbyPending, &wait);
    char line[96];
    std::snprintf(line, sizeof line, "online: post-game lobby: %d of %d consoles ready; leaving it", wait.ready, wait.consoles);
    Say(line);
    PostGameLobby_Close();
}

}  // namespace

namespace {

ONLINESESSION* g_hosted = nullptr;

void Criteria(ONLINE_MATCH_CRITERIA* criteria)
{
    // Both consoles meet by the criteria of their online settings: the quick match names the kind
    // of match the user asked for, the settings how it is played.
    OnlineSettings_Clamp(OnlineSettings_GetCurrent());
    OnlineMatch_BuildCriteria(criteria, OnlineSettings_GetCurrent());
}

void Play(MENU_CONTROLLER* menu)
{
    Say("online: two consoles in the game session; the online game starts");
    // The game returns to the screen under the match's popups and overlays.
    while (menu->depth > 0 && (menu->pages[menu->depth]->flags & MENU_PAGE_OVERLAY) != 0) Menu_Pop(menu);
    OnlineMatch_StartGame(menu);
    g_driver.step = DRIVER_PLAYING;
}

}  // namespace

int32_t OnlineMatch_PlayQuickMatch(MENU_CONTROLLER* menu, const ONLINE_MATCH_CRITERIA* description)
{
    if (menu == nullptr || description == nullptr || !OnlineClient_IsSessionConnected()) return 0;
    // A match someone hosts is met in the lobby, where its challenge is listed; else this console
    // hosts one and waits for an opponent there.
    if (FindHostedMatch() >= 0) return 1;
    return OnlineMatch_HostLobbyMatch(menu);
}

int32_t OnlineMatch_HostLobbyMatch(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || !OnlineClient_IsSessionConnected()) return 0;
    if (g_hosted != nullptr) return 1;
    ONLINE_MATCH_CRITERIA criteria;
    Criteria(&criteria);
    g_hosted = OnlineMatch_HostMatchAndActivate(&criteria);
    if (g_hosted == nullptr) {
        Say("online: the match could not be made");
        return 0;
    }
    Say("online: match hosted; waiting for a console to join");
    return 1;
}

int32_t OnlineMatch_HostedMatchJoined() { return g_hosted != nullptr && g_hosted->consoleCount >= 2 ? 1 : 0; }

void OnlineMatch_PlayHostedMatch(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || g_hosted == nullptr) return;
    g_hosted = nullptr;
    Play(menu);
}

void OnlineMatch_WithdrawHostedMatch()
{
    if (g_hosted == nullptr) return;
    OnlineMatch_LeaveSession(g_hosted);
    g_hosted = nullptr;
    Say("online: the hosted match is given up");
}

int32_t OnlineMatch_JoinListedMatch(MENU_CONTROLLER* menu, uint64_t gameId)
{
    if (menu == nullptr || gameId == 0 || !OnlineClient_IsSessionConnected()) return 0;
    OnlineMatch_WithdrawHostedMatch();
    ONLINE_MATCH_CRITERIA criteria;
    Criteria(&criteria);
    // The list the lobby showed may be old: the match is looked for again by its id.
    g_searched = false;
    if (OnlineHost_Search(0, 0, [](int32_t code, void* data) { g_searched = g_searched || code != 0 || data == nullptr; }) != 1) return 0;
    if (!OnlineMatch_Wait(nullptr, Searching, nullptr)) return 0;
    int32_t found = -1;
    for (uint32_t i = 0; i < OnlineHost_GetResultCount() && found < 0; ++i)
        if (OnlineHost_GetResult(i)->gameId == gameId) found = static_cast<int32_t>(i);
    if (found < 0 || !OnlineMatch_JoinFound(found, &criteria)) {
        Say("online: the match could not be made");
        return 0;
    }
    Say("online: joined the hosted match");
    if (!OnlineMatch_Wait(nullptr, NotYetIn, OnlineSession_GetCurrentGame())) return 0;
    Play(menu);
    return 1;
}

void OnlineMatch_ProgramFrame(MENU_CONTROLLER* menu)
{
    if (!g_driver.checked) {
        g_driver.checked = 1;
        char mode[16] = {};
        if (CommandSwitch_GetValue(Os_GetCommandLine(), "-onlinematch", mode, sizeof mode) != 0) {
            g_driver.host = std::strcmp(mode, "host") == 0 ? 1 : 0;
            if (g_driver.host || std::strcmp(mode, "join") == 0) g_driver.step = DRIVER_SIGNING_IN;
            else Say("online: -onlinematch takes host or join");
        }
        g_driver.hash = 2166136261u;
        g_driver.lastFrame = -1;
    }
    // The flows run frames of their own through their popups: those frames leave the driver be.
    if (g_driver.busy || g_driver.step == DRIVER_OFF || g_driver.step == DRIVER_DONE) return;
    g_driver.busy = 1;
    // The match is made from the screen a game starts from, once signed in.
    if (g_driver.step == DRIVER_SIGNING_IN && OnlineClient_IsSessionConnected() && menu != nullptr &&
        Menu_GetTop(menu) == &TeamSelectMenu_QuickStartMenu && !Popup_IsShowing(menu)) {
        // The host offers its game-play options' quarter length: the online settings screens
        // are not on the way here.
        if (g_driver.host) OnlineSettings_GetCurrent()->quarterLength = GameSettings_GetRecord()->quarterLength;
        OnlineSettings_Clamp(OnlineSettings_GetCurrent());
        ONLINE_MATCH_CRITERIA criteria;
        OnlineMatch_BuildCriteria(&criteria, OnlineSettings_GetCurrent());
        if (Meet(&criteria)) {
            Say("online: two consoles in the game session; the online game starts");
            OnlineMatch_StartGame(menu);
            g_driver.step = DRIVER_PLAYING;
        } else {
            Say("online: the match could not be made");
            g_driver.step = DRIVER_DONE;
        }
    } else if (g_driver.step == DRIVER_PLAYING) {
        HashInput();
        const GAME_STATE* state = Game_IsLoaded() ? Game_GetState() : nullptr;
        if (state != nullptr && state->gameOver) {
            char line[128];
            std::snprintf(line, sizeof line, "online: the online game is over after %d lock-step frames (input hash %08x); leaving it",
                          InputSync_Get()->lockstep.frame, g_driver.hash);
            Say(line);
            EndOnlineGame(menu);
            OnlineMatch_LeaveGame();
            g_driver.step = DRIVER_DONE;
        } else if (!Game_IsLoaded() && g_driver.sawLockstep) {
            Say("online: the online game ended before it was over");
            g_driver.step = DRIVER_DONE;
        }
    }
    g_driver.busy = 0;
}

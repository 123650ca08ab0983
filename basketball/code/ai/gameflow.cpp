#include "basketball/code/ai/gameflow.h"

#include "basketball/code/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/control.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "basketball/code/teamgame.h"
#include "common/code/audio/gamesound.h"
#include "common/code/camera/camera.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/standins/eventloghooks.h"
#include "common/code/standins/flowhooks.h"
#include "common/code/standins/shotservices.h"
#include "common/code/standins/text.h"
#include "hpl/code/game/game.h"

namespace {

constexpr int32_t kDirectorFreeThrowSetUp = 130;
constexpr int32_t kDirectorInbound = 197;
constexpr int32_t kDirectorCue195 = 195;
constexpr int32_t kSidelineFreeThrow = 26;
constexpr int32_t kBannerStyle = 1;
constexpr float kInboundBlend = 0.1f;
constexpr float kInboundFade = 0.8f;
constexpr float kTechnicalDelay = 3.0f;
constexpr int32_t kTechnicalShots = 1;

constexpr int32_t kEmotionLeaving = 17;
constexpr int32_t kEmotionEntering = 18;

GAME_STATE& G() { return *Game_GetState(); }

int32_t SideIndex(const TEAM_AI_RECORD* team) { return team != nullptr && team == TeamAI_GetAwayRecord() ? 1 : 0; }

bool IsComputerControlled(const COURT_ACTOR* a) { return a != nullptr && (a->control == nullptr || a->control->controllerIndex < 0); }

}  // namespace

// ---- Set-ups ----

void EVT_InboundSetUp()
{
    EVT_RecordStop(STOP_INBOUND_SETUP);
    Practice_OnInboundSetUp();
    GameScreen_OnInboundSetUp();
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    if (inbounder != nullptr && GameOptions_IsAutoSwitch() && IsComputerControlled(inbounder)) Ctrl_SwitchOnMatchup(inbounder);
}

void EVT_RestartSetUp()
{
    Stats_OnRestart();
    Camera_SetRestartTarget(Game_GetOffenseDirection());
    EVT_SetResponsible(nullptr);
    EventLog_PostRestart();
    Arena_CrowdCue(0, G().defence != nullptr && G().defence == TeamAI_GetHomeRecord() ? 3 : 6);
    GameFlowOverride_Start();
    GameScreen_OnRestart();
    Look_ArmPairTimers();
}

void EVT_FreeThrowSetUp()
{
    TeamPlay_OnResume();
    GameDirector_QueueEvent(kDirectorFreeThrowSetUp);
    EventLog_PostFreeThrowSetUp();
    Overlay_OnFreeThrowSetUp();
    SoundEvent_FreeThrow();
    Sideline_React(kSidelineFreeThrow);
}

void EVT_SubstitutionCall() { EventLog_PostSubstitutionCall(); }

// ---- Calls ----

void EVT_ShowCallBanner(TEAM_AI_RECORD* team, uint32_t text, int32_t a)
{
    if (team == nullptr) return;
    Overlay_ShowCallBanner(SideIndex(team), text, kBannerStyle, a);
}

// ---- Pauses ----

void EVT_Pause()
{
    Scene_PauseGame();
    TeamPlay_OnPause();
    Rumble_StopAll();
}

void EVT_Resume()
{
    Scene_ResumeGame();
    Ctrl_RevalidateBindings();
    // A game that is ending keeps what the pause saved.
    if (Game_GetEndRequest() == GAME_END_RUNNING) TeamPlay_OnResume();
    Stats_OnResume();
}

void EVT_SystemPause()
{
    Audio_PauseAll();
    EVT_Pause();
}

void EVT_SystemResume()
{
    Audio_ResumeAll();
    EVT_Resume();
    Mvs_OnSystemResume();
}

// ---- Presentation cues ----

void EVT_InboundCue197()
{
    GameDirector_PostEvent(kDirectorInbound);
    Overlay_StopAll();
    Camera_RestartGameplayCamera();
    Camera_SetGameplayBlendTime(kInboundBlend);
    ScreenFade_FromBlack(kInboundFade);
}

void EVT_DirectorCue195() { GameDirector_QueueEvent(kDirectorCue195); }

// ---- Substitutions ----

void EVT_SubstitutionsMade(TEAM_AI_RECORD* team, int32_t count, const SUBS_PAIR* pairs)
{
    if (team == nullptr || pairs == nullptr || count <= 0) return;
    if (Game_GetGameType() != 4) GameStats_ResetBoth();
    STAT_SUBSTITUTION stats[5] = {};
    const int32_t n = count < 5 ? count : 5;
    for (int32_t i = 0; i < n; ++i) stats[i] = STAT_SUBSTITUTION{Actor_GetRosterPlayer(pairs[i].leaving), pairs[i].entering};
    Stats_OnSubstitution(stats, n);
    if (Game_GetPhase() == PHASE_DEAD_BALL) return;
    for (int32_t i = 0; i < n; ++i) {
        if (pairs[i].leaving != nullptr && pairs[i].leaving->team == team) Mvs_ReactPlayer(0, kEmotionLeaving, pairs[i].leaving);
        COURT_ACTOR* in = TeamAI_FindBenchActorOf(team, pairs[i].entering);
        if (in != nullptr) Mvs_ReactPlayer(0, kEmotionEntering, in);
    }
}

void EVT_SubstitutionCue()
{
    // Changes made in one stop of the clock sound once.
    const float clock = Game_GetGameClock();
    if (clock == Game_GetSubstitutionCueClock()) return;
    Game_SetSubstitutionCueClock(clock);
    SoundEvent_Substitution();
}

// ---- Moves ----

void EVT_FallCue(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    SoundEvent_Fall(player);
    SoundEvent_Collision(player);
}

// ---- The bench ----

void EVT_BenchTechnical(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_HEAD_COACH || actor->team == nullptr) return;
    if (TEAM_GAME_STATE* s = actor->team->gameState) {
        ++s->counters[0];
        ++s->counters[1];
    }
    TEAM_AI_RECORD* other = actor->team->opponent;
    if (other == nullptr || Whistle_IsPending()) return;
    // Free throws under way are kept and taken after the technical's.
    if (Game_GetPhase() == PHASE_FREE_THROWS && G().call.kind != CALL_NONE && Game_GetFreeThrowsLeft() > 0 && G().queuedCall.kind == CALL_NONE)
        G().queuedCall = G().call;
    Game_SetupRestart(other, RESTART_FREE_THROW_LINE_EXTENDED, 0);
    Game_SetBestShooterCall(nullptr, other, kTechnicalShots);
    const WHISTLE_RECORD r = {0, G().call.player, 0, TimerRoot_Get()->time + kTechnicalDelay};
    Whistle_Arm(Whistle_AfterDeadline, Whistle_ActionFreeThrowsForCaller, &r, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

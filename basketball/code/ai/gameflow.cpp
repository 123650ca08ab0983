/*
 * Turns moments of play into calls on team play, the director, the overlays, the sounds and the
 * crowd; the entries are plain functions that check their input and fan out at once. What outlives
 * a call here is the highlight table, while the rest is written to the shared game state, the
 * actors or the other modules. The technical on a bench goes furthest: it keeps the running call,
 * arms a whistle and moves the phase itself. The time-out hint and the basket reset are a pair,
 * since the second removes the overlay the first puts up under the same key.
 */
#include "basketball/code/ai/gameflow.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/content/fade.h"

#include "basketball/code/ai/animsound.h"

#include <initializer_list>

#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/sideline.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/txt/texthandle.h"
#include "core/maths.h"

#include "common/code/animation/actor.h"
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
#include "common/code/animation/control.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "basketball/code/teamgame.h"
#include "common/code/audio/gamesound.h"
#include "common/code/camera/camera.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/arena/stadium.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/crowdlayers.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/playnames.h"
#include "basketball/code/freethrowtally.h"

namespace {

constexpr int32_t kDirectorFreeThrowSetUp = 130;
constexpr int32_t kDirectorInbound = 197;
constexpr int32_t kDirectorCue195 = 195;
constexpr int32_t kSidelineFreeThrow = 26;
constexpr int32_t kBannerStyle = 1;
constexpr float kInboundFade = 0.8f;
constexpr int32_t kGameTypePractice = 4;
constexpr float kFreeThrowPanelSeconds = 8.0f;
constexpr float kTechnicalDelay = 3.0f;
constexpr int32_t kTechnicalShots = 1;

constexpr int32_t kEmotionLeaving = 17;
constexpr int32_t kEmotionEntering = 18;

GAME_STATE& G() { return *Game_GetState(); }

// Anything that is not the away record counts as home, null included, so callers that must not
// fall back to home test for null first.
int32_t SideIndex(const TEAM_AI_RECORD* team) { return team != nullptr && team == TeamAI_GetAwayRecord() ? 1 : 0; }

// An actor without a control, or with a negative controller index, has no user on him. A null
// actor gives false, so false alone does not prove that a person is playing.
bool IsComputerControlled(const COURT_ACTOR* a) { return a != nullptr && (a->control == nullptr || a->control->controllerIndex < 0); }

// The pair of kind and subject is the key. The subject alone is not enough: the home side's team
// record stands for both its bench (kind 2) and the mascot (kind 3).
struct TEXT_HIGHLIGHT {
    const void* subject;  // null: free
    int32_t kind;
    int32_t mode;
};
struct HIGHLIGHTS {
    TEXT_HIGHLIGHT slots[EVT_HIGHLIGHTS];
    int32_t next;  // the slot a full table gives up next (the oldest)
};
HIGHLIGHTS g_highlights;

// With a null subject the kind is ignored and the first free slot comes back; with a real subject
// both must match. Callers that mean a real subject have to rule out null themselves, or they get
// an empty slot as a hit.
TEXT_HIGHLIGHT* FindHighlight(int32_t kind, const void* subject)
{
    for (TEXT_HIGHLIGHT& h : g_highlights.slots)
        if (h.subject == subject && (subject == nullptr || h.kind == kind)) return &h;
    return nullptr;
}

// Looks for the subject's own slot first, so a repeated highlight replaces its mode instead of
// taking a second slot. Only then is a free slot tried, and last a used one is given up.
void ActorHighlight_Set(int32_t kind, const void* subject, int32_t mode)
{
    TEXT_HIGHLIGHT* h = FindHighlight(kind, subject);
    if (h == nullptr) h = FindHighlight(0, nullptr);
    if (h == nullptr) {
        // Reached only with all 32 slots taken. The index wraps: when it is 31, slot 31 is
        // overwritten and the next one to go is slot 0.
        h = &g_highlights.slots[g_highlights.next];
        g_highlights.next = (g_highlights.next + 1) % EVT_HIGHLIGHTS;
    }
    *h = {subject, kind, mode};
}

void ActorHighlight_Clear(int32_t kind, const void* subject)
{
    // An emptied entry has a null subject again, which is what makes the slot free for the next
    // highlight.
    if (TEXT_HIGHLIGHT* h = FindHighlight(kind, subject)) *h = TEXT_HIGHLIGHT{};
}

}  // namespace

// ---- Set-ups ----

void EVT_InboundSetUp()
{
    EVT_RecordStop(STOP_INBOUND_SETUP);
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    // Control moves only when auto switch is on and nobody holds the inbounder; a user who is
    // inbounding himself keeps his player.
    if (inbounder != nullptr && GameSettings_IsAutoSwitch() && IsComputerControlled(inbounder)) Ctrl_SwitchOnMatchup(inbounder);
}

void EVT_RestartSetUp()
{
    // The broadcast cameras frame the court toward the basket the restarting side attacks.
    Camera_SetPlayDirection(Game_GetOffenseDirection());
    EVT_SetResponsible(nullptr);
    EventLog_PostRestart();
    // Cue 3 plays when the home team defends the restart, cue 6 when the away team does or no
    // defence is set.
    CrowdSound_PlayCue(G().defence != nullptr && G().defence == TeamAI_GetHomeRecord() ? 3 : 6);
    GameFlowOverride_Start();
    Look_ArmPairTimers();
}

void EVT_FreeThrowSetUp()
{
    TeamPlay_OnResume();
    GameDirector_QueueEvent(kDirectorFreeThrowSetUp);
    EventLog_PostFreeThrowSetUp();
    // The broadcast's card of the man at the line; a free-throw practice game keeps its own.
    if (Game_GetGameType() != kGameTypePractice) FreeThrowPanel_ShowShooter(kFreeThrowPanelSeconds);
    Sideline_React(kSidelineFreeThrow);
}

void EVT_SubstitutionCall() { EventLog_PostSubstitutionCall(); }

// ---- Calls ----

void Overlay_ShowCallBanner(int32_t side, uint32_t textId, int32_t, int32_t)
{
    // Text id 0 means there is no name to show, and a side other than 0 or 1 has no team to show
    // it for.
    if (textId == 0 || (side != 0 && side != 1)) return;
    GameQuery_ShowTeamNotice(side == 1 ? Game_GetAwayTeam() : Game_GetHomeTeam(), TEXT_HANDLE{textId}, 0, 0, 0, 0);
}

void EVT_ShowCallBanner(TEAM_AI_RECORD* team, uint32_t text, int32_t a)
{
    if (team == nullptr) return;
    Overlay_ShowCallBanner(SideIndex(team), text, kBannerStyle, a);
}

// ---- Pauses ----

void EVT_Pause()
{
    TeamPlay_OnPause();
    Rumble_StopAll();
}

void EVT_Resume()
{
    // Runs even when the game is ending; only the team play's resume below depends on the end
    // request.
    Ctrl_RevalidateBindings();
    // A game that is ending keeps what the pause saved.
    if (GameQuery_GetEndRequest() == GAME_END_RUNNING) TeamPlay_OnResume();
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
}

// ---- Presentation cues ----

void EVT_InboundCue197()
{
    GameDirector_PostEvent(kDirectorInbound);
    // Overlays and camera are dealt with before the fade starts, so the picture that comes up from
    // black is already the new one.
    Overlay_StopAll();
    Camera_RestartGameplayCamera();  // snaps the live camera onto play under the fade
    ScreenFade_FromBlack(kInboundFade);
}

void EVT_DirectorCue195() { GameDirector_QueueEvent(kDirectorCue195); }

// ---- Substitutions ----

void EVT_SubstitutionsMade(TEAM_AI_RECORD* team, int32_t count, const SUBS_PAIR* pairs)
{
    if (team == nullptr || pairs == nullptr || count <= 0) return;
    if (Game_GetGameType() != 4) GameStats_RecomputeTeams();
    STAT_SUBSTITUTION stats[5] = {};
    // The array holds five pairs, so a longer list is cut: a count of 7 records and reacts to the
    // first 5 only.
    const int32_t n = count < 5 ? count : 5;
    for (int32_t i = 0; i < n; ++i) stats[i] = STAT_SUBSTITUTION{Actor_GetRosterPlayer(pairs[i].leaving), pairs[i].entering};
    Stats_OnSubstitution(stats, n);
    // The statistics are settled by now; in a dead ball only the players' emotions are left out.
    if (Game_GetPhase() == PHASE_DEAD_BALL) return;
    for (int32_t i = 0; i < n; ++i) {
        if (pairs[i].leaving != nullptr && pairs[i].leaving->team == team) Mvs_ReactPlayer(0, kEmotionLeaving, pairs[i].leaving);
        // The entering player is known by his roster record, so his actor has to be looked up on
        // the bench; without one there he shows no reaction.
        COURT_ACTOR* in = TeamAI_FindBenchActorOf(team, pairs[i].entering);
        if (in != nullptr) Mvs_ReactPlayer(0, kEmotionEntering, in);
    }
}

void EVT_SubstitutionCue()
{
    // Changes made in one stop of the clock sound once.
    const float clock = Game_GetGameClock();
    // The exact comparison works because the stored value is a copy of the clock, not a computed
    // one. With the clock stopped at 312.5 the first change stores 312.5 and sounds the horn, and
    // a second one at 312.5 returns here.
    if (clock == Game_GetSubstitutionCueClock()) return;
    Game_SetSubstitutionCueClock(clock);
    AnimSound_SubHorn();
}

// ---- Moves ----

void EVT_FallCue(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    AnimSound_PlayerFall(player);
    AnimSound_CollisionHard(player);
}

// ---- The bench ----

void EVT_BenchTechnical(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_HEAD_COACH || actor->team == nullptr) return;
    // Counted before the whistle test below, so a technical during a pending whistle still raises
    // both counters though it brings no free throws of its own.
    if (TEAM_GAME_STATE* s = actor->team->gameState) {
        ++s->counters[0];
        ++s->counters[1];
    }
    TEAM_AI_RECORD* other = actor->team->opponent;
    if (other == nullptr || Whistle_IsPending()) return;
    // Free throws under way are kept and taken after the technical's.
    if (Game_GetPhase() == PHASE_FREE_THROWS && G().call.kind != CALL_NONE && Game_GetFreeThrowsLeft() > 0 && G().queuedCall.kind == CALL_NONE)
        G().queuedCall = G().call;
    // Has to follow the copy into queuedCall, so that nothing the restart and the new call do to
    // the current call can reach the kept one. A call that was already queued is not replaced.
    Game_SetupRestart(other, RESTART_FREE_THROW_LINE_EXTENDED, 0);
    Game_SetBestShooterCall(nullptr, other, kTechnicalShots);
    // Built after the shooter's call is set, since it takes the player from the current call as it
    // stands then. The deadline is absolute: at a timer of 120.0 the free throws wait until 123.0.
    const WHISTLE_RECORD r = {0, G().call.player, 0, TimerRoot_Get()->time + kTechnicalDelay};
    Whistle_Arm(Whistle_AfterDeadline, Whistle_ActionFreeThrowsForCaller, &r, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

// ---- Calls ----

namespace {

constexpr int32_t kDirectorPlayCalled = 187;
constexpr int32_t kDirectorDefenceCall = 188;
constexpr uint32_t kControlFlagPlayCalled = 0x80;
constexpr int32_t kResponsePlayCalled = 6;
constexpr int32_t kResponsePlayCalledHurried = 7;
constexpr int32_t kResponseDefenceCall = 6;
constexpr int32_t kResponseHold = 8;
constexpr int32_t kDirectorTimerPlayReset = 21;

constexpr uint32_t kControlFlagRestartPosed = 0x40;
// The 64-bit type matters where the flag is cleared: the complement of a 32-bit unsigned constant
// would widen with zero bits and wipe the upper half of a wider flag word.
constexpr uint64_t kMoveFlagBasketWord = 0x4;
constexpr uint32_t kMessageOverlay = 597058183u;
constexpr uint32_t kMessageTextKey = 724990059u;
constexpr uint32_t kTimeoutHintText = 0x2251e736u;
constexpr int32_t kDirectorTimeoutHint = 191;

// Walks the list of all actors, not a team's onCourt list, and skips other kinds and players
// without a team. The next link is read after f returns, so f must not unlink or free the actor.
template <typename F> void ForEachCourtPlayer(F f)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_PLAYER && a->team != nullptr) f(a);
    }
}

}  // namespace

void EVT_PlayCalled(TEAM_AI_RECORD* team, uint32_t play, int32_t quiet)
{
    if (team == nullptr) return;
    // Only a call made in a dead ball marks the players' controls; a call in live play goes
    // straight to the banner and the responses.
    if (Game_GetPhase() == PHASE_DEAD_BALL) {
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            if (a->control != nullptr) a->control->flags |= kControlFlagPlayCalled;
    }
    TEXT_HANDLE name;
    QuickPlay_GetPlayName(&name, static_cast<int32_t>(play));
    // Quiet drops the banner alone; the count, the players' response and the director's event
    // still follow.
    if (!quiet) Overlay_ShowCallBanner(SideIndex(team), name.word, kBannerStyle, 0);
    VipStats_CountCall(team, VIPSTATS_LIST_B, play);
    Bhv_RunEventResponse(team, Strategy_GetOffenseMode(team) == 2 ? kResponsePlayCalledHurried : kResponsePlayCalled);
    GameDirector_PostEvent(kDirectorPlayCalled);
    // The name is released last because the banner above is given its word.
    TextHandle_Release(&name);
}

void EVT_DefenceCall(TEAM_AI_RECORD* team, int32_t b)
{
    if (team == nullptr) return;
    VipStats_CountCall(team, VIPSTATS_LIST_A, static_cast<uint32_t>(b));
    // The response goes to the opponent, not to the side that called the defence.
    if (team->opponent != nullptr) Bhv_RunEventResponse(team->opponent, kResponseDefenceCall);
    GameDirector_PostEvent(kDirectorDefenceCall);
}

void EVT_UserCall(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    EventLog_PostUserCall();
    GameFlowOverride_CrowdCue();
}

void EVT_HoldCue(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    GameFlowOverride_StartHold();
    if (player->team != nullptr) Bhv_RunEventResponse(player->team, kResponseHold);
}

// ---- Plays and baskets ----

void EVT_PlayReset()
{
    EventLog_PostPlayReset();
    TeamPlay_OnClearSets();
    EVT_RecordStop(STOP_INBOUND_SETUP);
    GameTimer_Zero(kDirectorTimerPlayReset);
    Expr_ResetAll();
    Look_AtAll();
}

void EVT_BasketReset(int32_t a)
{
    EVT_ResetResponsible();
    Intent_PostBasketMade();
    TeamPlay_OnClearPlayState(nullptr);
    Game_GetRules()->ballDeadOnRim = 1;
    ForEachCourtPlayer([](COURT_ACTOR* p) {
        if (p->control != nullptr) p->control->flags &= ~kControlFlagRestartPosed;
        if (p->moveState != nullptr) p->moveState->moveFlags &= ~kMoveFlagBasketWord;
    });
    (void)a;
    AnimSound_InNet(Ball_GetGameBall());
    // Takes down the message that EVT_TimeoutHint may have left up.
    Overlay_Remove(kMessageOverlay);
}

void EVT_JumpBallToss() { Intent_PostJumpBallToss(); }

void EVT_InThePaint(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    EventLog_PostInThePaint(player);
}

// ---- Presentation cues ----

void EVT_RefereeCue219()
{
    GameDirector_PostEvent(219);
    Overlay_StopAll();
}

void EVT_DirectorCue192() { GameDirector_QueueEvent(192); }

void EVT_DirectorCue193() { GameDirector_QueueEvent(193); }

void EVT_DirectorCue194() { GameDirector_QueueEvent(194); }

void EVT_CourtObjectsOn()
{
    Stadium_ShowCourtSide(1);
}

void EVT_CourtObjectsOff()
{
    const int32_t type = Game_GetGameType();
    // In game types 7 and 8 with street setting 3 the hide request is ignored, so the court side
    // stays as it was.
    if ((type == 7 || type == 8) && GameSettings_GetRecord()->streetSetting == 3) return;
    Stadium_ShowCourtSide(0);
}

void EVT_ShotClockCue(int32_t)
{
    GameDirector_QueueEvent(45);
    AnimSound_ShotClockTick();  // reads the clock itself: only its last seconds tick
}

void EVT_ClockCue(int32_t len, int32_t a)
{
    // With a len of 5 the cue is queued for an a of 4 but not for 5.
    if (a >= len) return;
    GameDirector_QueueEvent(46);
}

void EVT_TimeoutHint()
{
    GameDirector_QueueEvent(kDirectorTimeoutHint);
    bool asks = false;
    for (TEAM_AI_RECORD* t : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()})
        if (t != nullptr && t->control != nullptr && (t->control->flags & 0x1u) != 0) asks = true;
    // The director's event is already queued; only the text depends on a side with control flag
    // 0x1 set and on no in-game menu being open.
    if (!asks || GameQuery_IsInGameMenuOpen()) return;
    // An element that is already up is reused, so repeated hints refresh one message instead of
    // stacking. If none can be added, the text is skipped.
    OVERLAY_ELEMENT* e = Overlay_Find(1, kMessageOverlay);
    if (e == nullptr) e = Overlay_Add(3, kMessageOverlay);
    if (e != nullptr) OverlayParams_SetText(OverlayElem_GetParams(e), kTimeoutHintText, kMessageTextKey);
}

// ---- Highlights of actors ----

void EVT_HighlightActor(COURT_ACTOR* actor, int32_t mode)
{
    if (actor == nullptr) return;
    if (actor->kind == ACTOR_KIND_PLAYER) {
        const int32_t phase = Game_GetPhase();
        // The phase limit holds for players only; head coaches and the mascot can be highlighted
        // in any phase.
        if (phase != PHASE_DEAD_BALL && phase != PHASE_LIVE && phase != PHASE_WHISTLE) return;
        if (PLAYER_RECORD* roster = Actor_GetRosterPlayer(actor)) ActorHighlight_Set(1, roster, mode);
    } else if (actor->kind == ACTOR_KIND_HEAD_COACH) {
        if (actor->team != nullptr) ActorHighlight_Set(2, actor->team, mode);
    } else if (actor->kind == ACTOR_KIND_MASCOT) {
        // The mascot has no record of his own, so the home team's stands for him, and his mode is
        // 3 whatever the caller passes.
        ActorHighlight_Set(3, TeamAI_GetHomeRecord(), 3);
    }
}

// Uses the same kinds and subjects as the setter, and the two must stay in step or an entry would
// never be found again. There is no phase test, so a player's highlight can be removed after play
// has moved on.
void EVT_UnhighlightActor(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    if (actor->kind == ACTOR_KIND_PLAYER) {
        if (PLAYER_RECORD* roster = Actor_GetRosterPlayer(actor)) ActorHighlight_Clear(1, roster);
    } else if (actor->kind == ACTOR_KIND_HEAD_COACH) {
        if (actor->team != nullptr) ActorHighlight_Clear(2, actor->team);
    } else if (actor->kind == ACTOR_KIND_MASCOT) {
        ActorHighlight_Clear(3, TeamAI_GetHomeRecord());
    }
}

void EVT_HighlightList(COURT_ACTOR* list)
{
    // Follows the links of one side, so the list passed in covers that side only, from the given
    // actor onward.
    for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextSameSide(a)) EVT_HighlightActor(a, 2);
}

void EVT_HighlightDefault(COURT_ACTOR* actor) { EVT_HighlightActor(actor, 2); }

int32_t EVT_GetHighlight(int32_t kind, const void* subject, int32_t* mode)
{
    // Null is ruled out here because the search would answer it with a free slot, which would then
    // be reported as a held highlight.
    const TEXT_HIGHLIGHT* h = subject != nullptr ? FindHighlight(kind, subject) : nullptr;
    if (mode != nullptr) *mode = h != nullptr ? h->mode : 0;
    return h != nullptr ? 1 : 0;
}

void EVT_ClearHighlights() { g_highlights = HIGHLIGHTS{}; }

// ---- Moves ----

void EVT_PlayerSlide(COURT_ACTOR* actor, const VECTOR4* position)
{
    if (actor == nullptr || position == nullptr) return;
    const int32_t type = Game_GetGameType();
    if (type != 7 && type != 8) return;
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Anm_GetActorRootVelocity(actor, v);
    // Compares the squared floor speed, leaving out the vertical part, so the limit is a speed of
    // 10 that must be exceeded. A velocity of 6 and 8 gives exactly 100 and leaves no mark; 9 and
    // 9 gives 162 and does.
    if (v[0] * v[0] + v[2] * v[2] <= 100.0f) return;
    const VECTOR4 floor = {position->x, 0.0f, position->z, 1.0f};
    // One of the three bits in 0x380 is enough, and an actor without a move state counts as
    // unmarked and leaves a skid.
    const int32_t marked = actor->moveState != nullptr && (actor->moveState->moveFlags & 0x380u) != 0 ? 1 : 0;
    // A slide drags a skid mark; one in an airborne or contact clip leaves a shoe print.
    Floor_AddMark(&floor, marked ? FLOOR_MARK_SHOE : FLOOR_MARK_SKID, static_cast<uint16_t>(Math_Atan2ToAngle(v[0], v[2])));
}

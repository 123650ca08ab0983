/*
 * Turns each ball or possession event into calls on statistics, the event log, team behaviour, the
 * recorder and user control. The central path is EVT_BallAttached: it clears flight state, rules
 * on out of bounds and a double dribble, sorts the catch into rebound, ball won or plain catch,
 * and then hands out control modes. Entries that run earlier prepare what it reads, since
 * EVT_BallDetached, EVT_Pass and EVT_InboundPass set or clear the pending-shot mark in the game
 * rules. The entries also share g_hub, which holds the responsible player and the times of recent
 * events. Order inside an entry matters, because later steps read flags that earlier ones change.
 */
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/playedit/editormodes.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/eventhooks.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vipdecide.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/passmove.h"

#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "common/code/animation/anminstance.h"
#include "common/code/arena/weather.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/stealattempt.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamreact.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/grade.h"
#include "common/code/animation/move.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamrequests.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/stealexposure.h"

namespace {

// One instance serves all entries, and EVT_GetHubState hands out a writable pointer to it, so
// callers elsewhere can change it between events.
EVT_HUB_STATE g_hub;

constexpr float kInitialWord7 = 274.32f;
constexpr float kBaseline = 1432.56f;
// Covers bits 0x800, 0x100, 0x40, 0x20, 0x8 and 0x2. Bit 0x1 is not in the mask; both users of the
// mask set it right after clearing.
constexpr uint32_t kPassStartClear = 0x96A;
constexpr int32_t kTeamStatAssists = 8;  // the team-play statistics' assist category
constexpr uint32_t kBallFlag80 = 0x80;
constexpr uint32_t kBallFlag4000 = 0x4000;
constexpr uint32_t kBallFlag10000 = 0x10000;
constexpr int32_t kMoveKindTakeOver = 0x0E;  // a move that hands the ball on without a catch
constexpr int32_t kModePassing = 7;
constexpr int32_t kRumbleSteal = 10;
constexpr uint32_t kDrillNoReactions = 0x2000;

// Emotion event codes of a team's reaction.
enum : int32_t {
    EMOTION_BALL_WON = 5,
    EMOTION_BALL_LOST = 6,
    EMOTION_REBOUND = 11,
    EMOTION_REBOUND_LOST = 12,
};

// Behaviours' event responses.
enum : int32_t {
    RESPONSE_LOST = 3,
    RESPONSE_WON = 5,
    RESPONSE_TRANSITION_DEFENCE = 6,
};


// Accepts null, so callers can pass links that may be empty, such as a ball's last holder.
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }

// Returns -1 when the actor has no move running. That never equals kMoveKindTakeOver, so a catch
// without a move is handled as an ordinary catch.
int32_t MoveKind(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    return m != nullptr && m->current != nullptr ? static_cast<int32_t>(Move_KindOf(m->current->kind)) : -1;
}

// An index of -1 means that no pad drives this control.
bool HasController(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex != -1; }

bool IsDefending(const TEAM_AI_RECORD* side) { return side != nullptr && side == Game_GetState()->defence; }

bool SpecialSubType1()
{
    const int32_t type = Game_GetGameType();
    return (type == GAME_TYPE_SPECIAL_EVENT || type == GAME_TYPE_STREET) && GameSettings_GetSubType() == 1;
}

bool Practice() { return Game_GetGameType() == GAME_TYPE_PRACTICE; }

// Sends one code to the player's team and the counterpart to its opponent. A team without an
// opponent still gets its own reaction.
void React(COURT_ACTOR* player, int32_t mine, int32_t theirs)
{
    if (player == nullptr || player->team == nullptr) return;
    Emotion_TeamReact(player->team, mine);
    if (player->team->opponent != nullptr) Emotion_TeamReact(player->team->opponent, theirs);
}

// Names the responsible player unless a non-null name was touched less than 0.05 s ago. Even a
// refused call moves the time on, so closely spaced calls keep the first name. With A named at
// 10.00, B at 10.03 is refused, B at 10.07 is refused too (0.04 since the last call), and B at
// 10.13 takes over. Null goes through the same test, so a reset just after a naming leaves the
// name in place.
void Name(COURT_ACTOR* actor)
{
    const float now = Gameplay_GetTime();
    if (!(g_hub.responsible != nullptr && now - g_hub.lastBallEventTime < EVT_RESPONSIBLE_WINDOW)) g_hub.responsible = actor;
    g_hub.lastBallEventTime = now;
}

// A catch the user's control does not follow (his own catch, or one in a dead ball) still sets the
// modes of the court players by who holds the ball and who attacks now: a user who took a rebound
// himself would otherwise hold the ball in the defence's mode, where his pass key switches players
// and his shoot key strips. The computer's players follow too, as at a catch the control follows:
// a pad handed to one of them later (the inbounder's pad to his receiver) takes his mode with it,
// and one left in the defence's mode on the attacking side made the call for the ball a strip.
void AssignCourtModes()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (IsPlayer(a)) Ctrl_AssignMode(a);
}

// Moves a user's pad to the catcher. The previous holder's user has first claim, so a passer
// follows his own pass; otherwise the first user player allowed to take the catcher is chosen.
// With no candidate no pad moves, but the modes are still renewed.
void SwitchUserOnCatch(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    COURT_ACTOR* user = nullptr;
    COURT_ACTOR* previous = ball != nullptr ? ball->lastHolder : nullptr;
    if (IsPlayer(previous) && HasController(previous) && Ctrl_CanTakeMatchup(previous, actor)) {
        user = previous;
        Stats_SetPasserRow(previous);
    } else {
        // The cap of 32 steps ends the walk even if the chain of user players never reaches null.
        int32_t guard = 0;
        for (COURT_ACTOR* u = Ctrl_GetFirstUserPlayer(); u != nullptr && guard < 32; u = Ctrl_GetNextUserPlayer(u), ++guard) {
            if (Ctrl_CanTakeMatchup(u, actor)) {
                user = u;
                break;
            }
        }
    }
    Ctrl_AssignMode(actor);
    if (user != nullptr) Ctrl_SwapUserControl(user, actor);
    // The catcher is left out because he got his mode before the swap; the others are assigned
    // after it, when the pads are in their final places.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a != actor && IsPlayer(a)) Ctrl_AssignMode(a);
    }
}

}  // namespace

// ---- Hub state ----

void EVT_Init()
{
    // Zeroes every field first, so the two non-zero start values must be set after it.
    g_hub = EVT_HUB_STATE{};
    g_hub.lastStealTime = -1.0f;
    g_hub.word7 = kInitialWord7;
    Team_ResetRequests();
}

EVT_HUB_STATE* EVT_GetHubState() { return &g_hub; }

void EVT_SetResponsible(COURT_ACTOR* actor) { Name(actor); }

void EVT_ResetResponsible()
{
    Name(nullptr);
}

// Keeps a history of two stops. The old pair has to be copied down before it is overwritten: after
// codes 4 and then 9, the last code is 9 and the previous one is 4.
void EVT_RecordStop(int32_t code)
{
    g_hub.previousStopCode = g_hub.lastStopCode;
    g_hub.previousStopTime = g_hub.lastStopTime;
    g_hub.lastStopCode = code;
    g_hub.lastStopTime = Gameplay_GetTime();
}

// The comparisons are strict, so an event exactly 2.0 s old no longer counts. Resets of the
// responsible player also refresh this time, since they pass through Name.
int32_t EVT_IsRecentBallEvent() { return Gameplay_GetTime() - g_hub.lastBallEventTime < 2.0f ? 1 : 0; }
int32_t EVT_IsRecentInbound() { return Gameplay_GetTime() - g_hub.lastInboundTime < 7.0f ? 1 : 0; }
int32_t EVT_IsRecentStop(int32_t code) { return g_hub.lastStopCode == code && Gameplay_GetTime() - g_hub.lastStopTime < 2.0f ? 1 : 0; }

// The older stop gets a window of 4 s, twice that of the latest stop, and its age runs from its
// own time, not from the stop that replaced it.
int32_t EVT_IsRecentPreviousStop(int32_t code)
{
    return g_hub.previousStopCode == code && Gameplay_GetTime() - g_hub.previousStopTime < 4.0f ? 1 : 0;
}

COURT_ACTOR* EVT_GetResponsiblePlayer() { return g_hub.responsible; }
int32_t EVT_GetLastStopCode() { return g_hub.lastStopCode; }
float EVT_GetLastStealTime() { return g_hub.lastStealTime; }
PLAYER_RECORD* EVT_GetLastScorer() { return g_hub.lastScorer; }

// ---- Entries ----

void Evt_PossessionStart(int32_t, int32_t)
{
    EVT_ResetResponsible();
    Team_ResetRequests();
}

void Evt_LiveEnd(int32_t, int32_t) { Vip_OnPossessionEnd(); }

// Clears the rule state of the finished hold for whatever actor let go, then picks an input mode
// only for a player with a pad.
void EVT_BallDetached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    Contact_UpdateRadius(actor);
    if (IsPlayer(actor) && actor->team != nullptr) Ctrl_ClearTeamStateBit(actor->team);
    GAME_RULES* rules = Game_GetRules();
    rules->backcourt = 0;
    rules->touchedInFlight = 0;
    // The mark survives only while the ball is in the shot state; EVT_BallAttached later uses it
    // to treat the catch as a rebound.
    if (ball == nullptr || ball->state != BALL_STATE_SHOT) rules->shotPending = 0;
    Mvs_ResetDribbleFlags(actor, "EVT_BallDetached", __LINE__);
    // A passer keeps the passing mode that EVT_PassStart gave him, so letting the ball go does not
    // cut his pass control short.
    if (!IsPlayer(actor) || !HasController(actor) || actor->control->mode == kModePassing || actor->team == nullptr) return;
    const bool offence = actor->team == Game_GetState()->offence;
    // Mode 3 is the fallback. An attacker gets 5 in the free throw phase when restartCount is not
    // 1 and the sub-type test fails; any other attacker gets 1 if automatic switching is off. An
    // attacker in live play with automatic switching on therefore stays at 3, as a defender does.
    int32_t mode = 3;
    if (offence && Game_GetPhase() == PHASE_FREE_THROWS && rules->restartCount != 1 && !SpecialSubType1()) {
        mode = 5;
    } else if (offence && !GameSettings_IsAutoSwitch()) {
        mode = 1;
    }
    Ctrl_SetInputMode(actor->control, mode);
}

// Handles each new hold, by a player or any other actor. The shootout, the out-of-bounds call and
// the double dribble return early, so the catch statistics, the control switch and the behaviour
// call do not run for them, while the clean-up at the top already has.
void EVT_BallAttached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (ball == nullptr || actor == nullptr) return;
    const int32_t phase = Game_GetPhase();
    // Decides whether a catch may move a user's pad. Warm-up rules it out, and so does an active
    // drill that carries the no-reactions flag.
    bool reactions = phase != PHASE_WARMUP && !(Drill_IsActive() && Drill_HasFlags(kDrillNoReactions));
    HandCounters_Reset();  // the director counts bounces and ankle breakers from each catch
    Contact_UpdateRadius(actor);
    ball->flags &= ~(kBallFlag80 | kBallFlag10000);
    g_hub.inboundPending = 0;
    // These intentions belong to the shot, drive or pass that this hold has just ended, so they
    // are dropped for all actors.
    for (int32_t kind : {int32_t{INTENT_SHOT_RELEASED}, int32_t{INTENT_DRIVE_HELP}, int32_t{INTENT_SHOT_HELP}, int32_t{INTENT_PASS_LANE}})
        Intent_ClearKindAll(kind);
    Mvs_ResetDribbleFlags(actor, "EVT_BallAttached", __LINE__);

    GAME_RULES* rules = Game_GetRules();
    const bool contest45 = Game_GetGameType() == GAME_TYPE_SPECIAL_EVENT && (GameSettings_GetSubType() == 4 || GameSettings_GetSubType() == 5);
    // The last dribbler has the ball again himself: his old dribble is closed and a new one
    // allowed. The test must come before lastDribbler is cleared below.
    if (phase == PHASE_LIVE && !Practice() && !contest45 && actor == rules->lastDribbler) {
        Mvs_EndDribble(actor, "EVT_BallAttached", __LINE__);
        Mvs_AllowRedribble(actor);
    }
    rules->lastDribbler = nullptr;
    // The shootout does its own handling of a received ball, so none of the regular catch rules
    // may follow.
    if (GameType_Is7Sub3()) {
        GameMode_ShootoutOnBallEvent(actor, ball, SHOOTOUT_BALL_RECEIVED);
        return;
    }

    if (IsPlayer(actor) && actor->team != nullptr) {
        const int32_t kind = MoveKind(actor);
        if (phase == PHASE_LIVE) {
            if (actor->control != nullptr) actor->control->stateBits &= ~0xC0u;
            VECTOR4 out;
            // A catch with a foot on the floor beyond a line is out of bounds.
            if (GameSettings_IsOutOfBounds() && !Actor_AreFeetInBounds(actor, &out, 0.0f) && EVT_PlayerOutOfBounds(actor)) return;
            // Only the passer catching his own pass before anybody else touched it dribbles twice.
            // The owner changes at shots and hand-overs, not at catches, so the owner alone may be
            // a teammate's receiver; a touch on the way makes the toucher the ball's last holder.
            if (ball->state == BALL_STATE_PASSED && actor == Game_GetGameBallOwner() && actor == Mvs_GetLastPasser() &&
                actor == ball->lastHolder && (ball->flags & BALL_FLAG_TOUCHED) == 0) {
                EVT_DoubleDribble(actor);
                return;
            }
            // Read now because the bit is cleared further down, after the branch that needs it.
            const bool wasMarked = (ball->flags & kBallFlag4000) != 0;
            // Set only after the double dribble test, which requires the bit to be clear; set
            // earlier, it would make that test fail every time.
            ball->flags |= BALL_FLAG_TOUCHED;
            // A pending shot goes first, so a defender who catches a miss gets a rebound and not a
            // steal. Without a shot, a defender taking an unmarked ball last held by a player has
            // won it. A take-over move counts as neither.
            if ((rules->shotPending || ball->state == BALL_STATE_SHOT) && kind != kMoveKindTakeOver) {
                EVT_Rebound(actor);
            } else if (!wasMarked && Player_IsOnDefense(actor) && IsPlayer(ball->lastHolder) && kind != kMoveKindTakeOver) {
                const GAME_STATE* g = Game_GetState();
                // SpecialSubType1 also accepts street games, so the game type is tested again to
                // limit this to special events. There, a ball taken up to and including 1.0 s
                // after a dead ball is not counted as won.
                const bool exempt = SpecialSubType1() && Game_GetGameType() == GAME_TYPE_SPECIAL_EVENT &&
                                    g->previousPhase == PHASE_DEAD_BALL && Game_GetPhaseTime() <= 1.0f;
                if (!exempt) EVT_BallWon(actor, 1);
            }
        }
        // Runs in any phase, so the mark affects one catch at most.
        ball->flags &= ~kBallFlag4000;
        if (kind != kMoveKindTakeOver) Stats_OnCatch(actor);
        Game_OnBallCaught(ball, actor);
        Help_OnBallAttached(actor);
        Vip_OnBallAttached(actor);
        // A player just named by EVT_BallWon in this same catch outlives the reset, because it
        // falls inside the 0.05 s window of Name.
        if (phase == PHASE_LIVE) EVT_ResetResponsible();
        // In a dead ball the pads stay where they are and only the modes are renewed.
        if (phase == PHASE_DEAD_BALL) reactions = false;
        // The pad moves only to a catcher who has none and is not user controlled. Street games
        // also need an active drill that allows reactions.
        if (reactions && actor->control != nullptr && actor->control->controllerIndex == -1 && !Ctrl_IsUserControlled(actor->control) &&
            (Game_GetGameType() != GAME_TYPE_STREET || (Drill_IsActive() && !Drill_HasFlags(kDrillNoReactions)))) {
            SwitchUserOnCatch(ball, actor);
        } else {
            AssignCourtModes();
        }
        EventLog_PostCatch(actor);
        StealExposure_ClearCounters(actor);
    }
    // Outside the player block, so the flag is cleared for a referee or bench actor as well.
    rules->touchedInFlight = 0;
    if (!Practice()) {
        if (IsPlayer(actor) && rules->restartPlayer != nullptr && rules->restartCount > 0 && actor == rules->restartPlayer)
            GameStats_RecomputeTeams();
    }
    if (IsPlayer(actor)) TeamPlay_OnBallAttached(actor);
    // Comes last, once the flags, statistics and control modes of this catch are settled.
    Bhv_OnBallAttached(ball, actor);
}

// EVT_BallAttached calls this before Game_OnBallCaught, so offence and defence are read as they
// stood before that call. That side decides whether the rebound is credited as defensive or
// offensive.
void EVT_Rebound(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return;
    Drill_OnRebound(player);
    Stats_OnBallGained(player);
    if (player->team->opponent != nullptr) Bhv_RunEventResponse(player->team->opponent, RESPONSE_LOST);
    React(player, EMOTION_REBOUND, EMOTION_REBOUND_LOST);
    // A missed shot a player secures is his rebound in the box score as in the log, touched in
    // the air (blocked) or not.
    const bool defending = IsDefending(player->team);
    if (defending) {
        TeamPlay_OnDefensiveRebound(player);
        Stats_CreditDefensiveRebound(player);
    } else {
        TeamPlay_OnOffensiveRebound();
        Stats_CreditOffensiveRebound(player);
    }
    EventHook_Form3(player);
    // The two recorder calls use opposite senses: this one passes 1 for the attacking side, the
    // next passes 1 for the defending side.
    Vip_OnReboundPlayback(player->team == Game_GetState()->offence ? 1 : 0, player);
    Vip_OnLooseBallRecovered(player, defending ? 1 : 0);
    EventLog_PostRebound(player);
}

// Carries the steal credit for a ball taken from the other side: possession, behaviour, emotion,
// statistics, drill and log in turn, then the restart of a practice play if one is running.
void EVT_BallWon(COURT_ACTOR* player, int32_t kind)
{
    if (player == nullptr || player->team == nullptr) return;
    TeamPlay_OnPossessionGained(player);
    if (player->team->opponent != nullptr) Bhv_RunEventResponse(player->team->opponent, RESPONSE_LOST);
    Bhv_RunEventResponse(player->team, RESPONSE_WON);
    React(player, EMOTION_BALL_WON, EMOTION_BALL_LOST);
    Stats_CreditSteal(player);
    Drill_OnBallWon(player, kind);
    // The steal's form: the winner for the steal, the loser for the ball lost.
    EventHook_Form4(player);
    BALL_RECORD* ball = Ball_GetGameBall();
    // The loss goes to the last holder only if he is a player other than the winner, so nobody
    // gets both forms for the same ball.
    if (ball != nullptr && IsPlayer(ball->lastHolder) && ball->lastHolder != player) EventHook_Form10(ball->lastHolder);
    EventLog_PostBallWon(player);
    Momentum_OnHomePlay(player);
    // The practice restart takes precedence; a play editor session is looked at only when that
    // case does not apply.
    if (Practice() && GameType_Is4Sub4()) {
        PlayPractice_ScheduleRestart(0.5f);
    } else if (PlayEditor_IsSession()) {
        RunPlay_ScheduleRestart();
    }
    // Names the recorded ball owner as responsible for the loss. If A owned the ball and B won it,
    // A is named; if B is already the recorded owner, the name is null.
    COURT_ACTOR* toucher = Stats_GetPlay()->ballOwner;
    Name(toucher == player ? nullptr : toucher);
}

void EVT_BallGiven(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    if (actor == nullptr || ball == nullptr) return;
    AnimSound_CatchBySpeed(ball);
    // Attaches the ball only if nobody holds it, so a ball that already has a holder is not handed
    // over again.
    if (ball->holder == nullptr) Ball_GiveTo(ball, actor);
    if (!IsPlayer(actor)) return;
    g_hub.inboundPending = 0;
    Stats_OnCatch(actor);
    Look_InboundReact(actor);
    if (ball->lastHolder != nullptr) {
        if (ball->lastHolder->control != nullptr) ball->lastHolder->control->stateBits |= 0x200000u;
        Vip_OnPassCaught(actor);
    }
    if (actor->moveState != nullptr) actor->moveState->moveFlags &= ~0x180000u;
    Drill_OnPassCaught(actor, ball);
    Spacing_OnCatch(actor, ball);
}

// Reports the ball leaving the passer's hand, while EVT_PassStart covers the start of the motion.
// Clearing the shot mark here keeps the next catch from being taken for a rebound.
void EVT_Pass(COURT_ACTOR* passer, COURT_ACTOR* target, BALL_RECORD* ball, int32_t passKind, const VECTOR4* targetPoint,
              int32_t a, int32_t b, int32_t flag, int32_t d)
{
    if (passer == nullptr) return;
    AnimSound_Pass(passer, ball, targetPoint);
    Stats_SetPasser(passer, ball);
    GAME_RULES* rules = Game_GetRules();
    rules->shotPending = 0;
    rules->touchedInFlight = 0;
    rules->passFlag = 1;
    // The log receives plain 0 or 1 values: a is normalised, and flag and d are merged into one.
    EventLog_PostPass(passer, target, passKind, targetPoint, a != 0 ? 1 : 0, (flag || d) ? 1 : 0);
    // Team play hears only of passes with the game ball; a pass with any other ball still reaches
    // the drill and the recorder.
    if (ball != nullptr && ball == Ball_GetGameBall()) TeamPlay_OnPass(passer, target, targetPoint);
    Drill_OnPass(passer, target);
    Vip_OnPassReleased(passer, target, b, a, d, targetPoint);
    const int32_t phase = Game_GetPhase();
    COURT_ACTOR* inbounder = phase == PHASE_DEAD_BALL ? Ctrl_GetInbounder() : nullptr;
    if (phase == PHASE_DEAD_BALL) {
        // Multiplying by the attack direction lets one test serve both ends. With direction 1 and
        // z -1440, or direction -1 and z 1440, the product is -1440, below -1432.56, so the
        // inbounder is behind the line. His ball then gets a countdown of at least 1.0.
        if (passer == inbounder && Actor_GetPosZ(passer) * static_cast<float>(Game_GetOffenseDirection()) < -kBaseline &&
            ball != nullptr && ball->countdown < 1.0f) {
            ball->countdown = 1.0f;
        }
        // Only stage 3 moves on, so a further pass at stage 4 does not replace the inbounder of
        // record.
        if (rules->inboundStage == 3) {
            rules->inboundStage = 4;
            rules->inbounderOfRecord = passer;
        }
    }
    // A dead-ball pass to the inbounder himself posts no intention, since it only brings him the
    // ball.
    if (!(phase == PHASE_DEAD_BALL && target != nullptr && target == inbounder)) Intent_PostPassThrown(passer, target, targetPoint);
}

// A fake runs through the ball flags, looks and expressions like a real pass, but it leaves the
// input mode alone and is not reported to the recorder.
void EVT_PassStart(COURT_ACTOR* passer, COURT_ACTOR* target, const VECTOR4* start, const VECTOR4* end, float arrivalTime,
                   int32_t passType, int32_t lookFlag, int32_t fake)
{
    if (BALL_RECORD* ball = Ball_GetGameBall()) ball->flags = (ball->flags & ~kPassStartClear) | 0x1u;
    Look_InboundPair(passer, target, lookFlag);
    Expr_OnPass(passer, target);
    if (passType == 4) {
        Expr_OnDrive(target);
    }
    if (!fake && passer != nullptr) {
        // This mode is what EVT_BallDetached checks for and leaves untouched; EVT_HolderTurned
        // later puts such players back into a regular mode.
        if (passer->control != nullptr) Ctrl_SetInputMode(passer->control, kModePassing);
        Vip_OnPassStart(passer, target, 1.0f);
    }
    if (!IsPlayer(passer)) return;
    Stats_SetPasserRow(passer);
    const int32_t phase = Game_GetPhase();
    // The rest needs a player as target and either live play or a dead ball whose inbound is
    // already thrown.
    if (!IsPlayer(target) || !(phase == PHASE_LIVE || (phase == PHASE_DEAD_BALL && Game_IsInboundThrown()))) return;
    if (fake) {
        Bhv_CountFake(passer);
        EventLog_PostPassFake(passer, target);
    } else {
        Intent_PostPassStart(passer, target, end, phase == PHASE_DEAD_BALL ? 1 : 0);
    }
    // The defence is told of fakes too, with the flag passed along so that it can tell them apart.
    Defense_OnPass(passer, target, start, end, arrivalTime, passType, fake);
}

void EVT_CatchStart(COURT_ACTOR* player)
{
    EventLog_PostCatchStart(player);
    Expr_OnCatchStart(player);
}

void EVT_CatchMade(COURT_ACTOR* a, COURT_ACTOR* b, COURT_ACTOR* player)
{
    Vip_OnCatchOnDefence(player);
    if (player != nullptr) Stats_OnCatch(player);
    Intent_PostPassOn(player, a, b);
}

void EVT_InboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    if (inbounder != nullptr) Stats_SetPasserRow(inbounder);
    EventLog_PostInboundPass(inbounder, receiver);
    GAME_RULES* rules = Game_GetRules();
    rules->shotPending = 0;
    rules->touchedInFlight = 0;
    if (BALL_RECORD* ball = Ball_GetGameBall()) ball->flags = (ball->flags & ~kPassStartClear) | 0x1u;
    g_hub.lastInboundTime = Gameplay_GetTime();
    const int32_t type = Game_GetGameType();
    // The whole chain of tests is the condition: special events, street games and the 4/2 game
    // type store 0, and other games store 1 until a catch or EVT_InboundOver clears it.
    g_hub.inboundPending = type == GAME_TYPE_SPECIAL_EVENT || type == GAME_TYPE_STREET || GameType_Is4Sub2() ? 0 : 1;
    Vip_OnInboundPass(inbounder, receiver);
}

void EVT_InboundOver(COURT_ACTOR* player)
{
    g_hub.inboundPending = 0;
    Vip_OnPossessionStart(player);
    Contact_ResetKeepInBox();
}

// Provides vibration, sound, time and log only; the statistical credit is given in EVT_BallWon. A
// victim taken from the ball's last holder appears in the log but gets no vibration, because that
// comes before the fallback.
void EVT_Steal(COURT_ACTOR* stealer, COURT_ACTOR* victim, BALL_RECORD* ball)
{
    if (victim != nullptr) {
        Rumble_PlayPreset(victim, kRumbleSteal);
    } else if (ball != nullptr) {
        victim = ball->lastHolder;
    }
    if (stealer != nullptr) Rumble_PlayPreset(stealer, kRumbleSteal);
    g_hub.lastStealTime = Gameplay_GetTime();
    AnimSound_StealBall(stealer);
    EventLog_PostSteal(victim, stealer);
}

void EVT_StealAttempt(int32_t, int32_t, COURT_ACTOR* player)
{
    EventLog_PostStealAttempt(player);
}

// Adds drill, emotion and a team count that needs a pad on the player. It gives no steal credit of
// its own.
void EVT_Interception(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    DrillChal_OnInterception(player);
    React(player, EMOTION_BALL_WON, EMOTION_BALL_LOST);
    if (HasController(player) && player->team != nullptr) VipStats_CountF1(player->team);
}

// Acts only on a ball nobody holds. Players attach it and settle the tip outcome, bench actors and
// referees are simply given it, and any other kind of actor leaves it loose.
void EVT_BallPickedUp(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (ball == nullptr || actor == nullptr || ball->holder != nullptr) return;
    AnimSound_CatchBySpeed(ball);
    if (IsPlayer(actor)) {
        Ball_AttachToPlayer(ball, actor);
        EventLog_PostBallPickup(actor);
        EVT_TipOutcome(actor, 3);
        Rumble_PlayPreset(actor, kRumbleSteal);
    } else if (actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_REFEREE) {
        Ball_GiveTo(ball, actor);
    }
}

// Credits the turnover without touching the grade; Evt_PlayerTurnover does both.
void EVT_BallLost(COURT_ACTOR* player)
{
    EventLog_PostBallLost(player);
    if (player != nullptr) Stats_CreditTurnover(player);
}

void EVT_SaveStarted(COURT_ACTOR* player)
{
    if (player != nullptr) EventLog_PostLooseBall(1);
}

void EVT_DiveStarted(COURT_ACTOR* player)
{
    if (player != nullptr) EventLog_PostLooseBall(1);
}

void EVT_BallThrownBack(COURT_ACTOR* player, BALL_RECORD*)
{
    if (player != nullptr) Name(player);
}

void EVT_OutOfBoundsTouch(COURT_ACTOR* player) { EVT_PlayerOutOfBounds(player); }

void Evt_PlayerAssist(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    if (player->team != nullptr) VipStats_AddStat(player->team, kTeamStatAssists, 1.0f);
    Grade_OnAssist(player);
}

void Evt_PlayerTurnover(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    Stats_CreditTurnover(player);
    Grade_OnTurnover(player);
}

void EVT_AnkleBreakerStart(COURT_ACTOR* player) { EventLog_PostAnkleBreakerStart(player); }

// Move kinds 1, 2 and 7 map to recorder code 0, kind 3 to 1, and kinds 5 and 6 to 3. Another kind,
// such as 4, keeps -1 and skips the recorder, but the log, the steal exposure and the counter
// still run.
void EVT_AnkleBreaker(COURT_ACTOR* player, int32_t moveKind, int32_t flag)
{
    int32_t code = -1;
    switch (moveKind) {
    case 1: case 2: case 7: code = 0; break;
    case 3: code = 1; break;
    case 5: case 6: code = 3; break;
    default: break;
    }
    if (code >= 0) Vip_OnDribbleMove(player, code);
    EventLog_PostAnkleBreaker(player, moveKind, flag);
    StealExposure_Set(player, 1, moveKind);
    HandCounters_AddSecond();
}

void EVT_AnkleBreakerEnd(COURT_ACTOR* player) { EventLog_PostAnkleBreakerEnd(player); }
void EVT_AnkleBreakerOutcome1(COURT_ACTOR* player) { Vip_OnAnkleBreaker(player); }
void EVT_AnkleBreakerOutcome2(COURT_ACTOR* player) { Vip_OnAnkleBreakerB(player); }
void EVT_AnkleBreakerOutcome3(COURT_ACTOR* player) { Vip_OnAnkleBreakerC(player); }

// The defender is only checked for presence; the outcome is recorded for the handler.
void EVT_AnklesBroken(COURT_ACTOR* defender, COURT_ACTOR* handler)
{
    if (defender == nullptr || handler == nullptr) return;
    EVT_AnkleBreakerOutcome1(handler);
}

void EVT_DoubleTeamStarted(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler)
{
    if (handler == nullptr) return;
    EVT_DefenderAction(first);
    EVT_DefenderAction(second);
}

// Repeats the start report, so a trap that springs and then holds notes two actions for each
// defender.
void EVT_DoubleTeamHeld(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler)
{
    EVT_DoubleTeamStarted(first, second, handler);
}

void EVT_IsolationStart(COURT_ACTOR* player)
{
    Vip_BeginIsolation(player);
}

void EVT_Contact(COURT_ACTOR* a, COURT_ACTOR* b, int32_t kind, int32_t flag)
{
    EventLog_PostBodyContact(a, b, kind);
    Vip_NoteMatchup(b);
    Expr_OnContactPair(b, a);
    Help_SwitchOnBeaten(a, b, flag);
}

void EVT_ContactEnd()
{
    EventLog_PostContactEnd();
}

void EVT_BoxOut(COURT_ACTOR* a, COURT_ACTOR* b)
{
    EventLog_PostBoxOut(a, b);
    GrabRebound_OnBoxOut(a);
}

void EVT_Outlet(COURT_ACTOR* a, COURT_ACTOR* b) { EventLog_PostOutlet(a, b); }

void EVT_DriveBy(COURT_ACTOR* player)
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    EventLog_PostDriveBy(player);
    Vip_OnDribbleMove(player, 6);
}

// Differs from EVT_DriveBy only in the recorder code, 5 instead of 6. EVT_DriveByC keeps 6 but
// posts a different log entry.
void EVT_DriveByB(COURT_ACTOR* player)
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    EventLog_PostDriveBy(player);
    Vip_OnDribbleMove(player, 5);
}

void EVT_DriveByC(COURT_ACTOR* player)
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    EventLog_PostDriveByC(player);
    Vip_OnDribbleMove(player, 6);
}

namespace {
// Shared by the three pivot entries. The handling count is kept only for a side being recorded,
// while the two other recorder calls run for any live pivot.
void PivotEvent(COURT_ACTOR* player)
{
    if (Game_GetPhase() != PHASE_LIVE || player == nullptr) return;
    Vip_OnDribbleMove(player, 7);
    if (player->team != nullptr && Vip_IsRecordingSide(player->team)) VipStats_CountHandling(player->team, 1, player);
    Vip_OnPivot(player);
}

bool HoldsGameBall(const COURT_ACTOR* player)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    return player != nullptr && ball != nullptr && ball->holder == player;
}
}  // namespace

void EVT_PivotStart(COURT_ACTOR* player) { PivotEvent(player); }
void EVT_PivotHandling(COURT_ACTOR* player) { PivotEvent(player); }
void EVT_PivotStep(COURT_ACTOR* player) { PivotEvent(player); }

void EVT_HolderMoved(COURT_ACTOR* player)
{
    if (!HoldsGameBall(player)) return;
    // A negative product means the holder is still in the half behind the centre line: z 300 with
    // direction -1 gives -300 and sets 1. Exactly on the line gives 0. Unlike the two entries
    // below, this one runs in every phase.
    Game_GetRules()->backcourt = Actor_GetPosZ(player) * static_cast<float>(Game_GetOffenseDirection()) < 0.0f ? 1 : 0;
    EVT_ResetResponsible();
}

void EVT_HolderTurned(COURT_ACTOR* player)
{
    if (!HoldsGameBall(player) || Game_GetPhase() != PHASE_LIVE) return;
    EVT_ResetResponsible();
    // The ball is in a holder's hands, so anyone still in the passing mode gets a regular mode
    // again.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (IsPlayer(a) && a->control != nullptr && a->control->mode == kModePassing) Ctrl_AssignMode(a);
    }
}

void EVT_HolderStopped(COURT_ACTOR* player)
{
    if (!HoldsGameBall(player) || Game_GetPhase() != PHASE_LIVE) return;
    EVT_ResetResponsible();
    FB_NotifyHolderStopped(player->team);
}

void EVT_DefenderAction(COURT_ACTOR* player)
{
    Vip_OnDefenderAction(player);
    Expr_OnDefenderAction(player);
}

void EVT_FlightControl(COURT_ACTOR* player) { Vip_OnFlightEvent(player); }

// The defence gets its own transition response, while the offence gets the same one as after
// winning the ball.
void EVT_TransitionStart()
{
    Vip_OnTransitionStart();
    const GAME_STATE* g = Game_GetState();
    if (g->defence != nullptr) Bhv_RunEventResponse(g->defence, RESPONSE_TRANSITION_DEFENCE);
    if (g->offence != nullptr) Bhv_RunEventResponse(g->offence, RESPONSE_WON);
}

void EVT_TeamPlayCall() { Vip_OnTeamPlayCall(); }

void EVT_BallEventCount(COURT_ACTOR* player)
{
    // HasController already rejects null, which makes the read of the team valid.
    if (HasController(player) && player->team != nullptr) VipStats_CountF0(player->team);
}

void EVT_MarkDribbleEnd()
{
    GAME_RULES* rules = Game_GetRules();
    rules->backcourt = 0;
    rules->passFlag = 1;
}

void EVT_MarkDribbleEndQuiet() {}
void EVT_DirectorCue144() { GameDirector_QueueEvent(144); }
void EVT_DirectorCue145() { GameDirector_QueueEvent(145); }

void EVT_PauseContact(COURT_ACTOR* actor, float x)
{
    if (actor == nullptr) return;
    // An actor counts as free without a control, without a pad, or with a notify set; the null
    // test must come first because the others read the control.
    const bool free = actor->control == nullptr || actor->control->controllerIndex == -1 || actor->control->notify != nullptr;
    if (!free || actor->kind == ACTOR_KIND_MASCOT || actor->kind == ACTOR_KIND_SPECTATOR || actor->kind == ACTOR_KIND_ANNOUNCER) return;
    // The limit is strict: a value of exactly 3.0 pauses nothing, and anything above it pauses the
    // contact volumes with 2.0.
    if (x > 3.0f) Contact_PauseVolumes(actor->contact, 2.0f);
}

void EVT_PairHook(COURT_ACTOR* a, COURT_ACTOR* b) { Spacing_OnUserTakeOver(a, b); }

void EVT_FootPlant(COURT_ACTOR* actor, const VECTOR4* bonePosition)
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    if (actor == nullptr || bonePosition == nullptr || (type != 7 && type != 8)) return;
    // The height is dropped to 0 so that the splash lies on the floor and not at the bone.
    const VECTOR4 floor = {bonePosition->x, 0.0f, bonePosition->z, 1.0f};
    VECTOR4 velocity;
    Motion_GetVelocity(&velocity, actor);
    const int32_t flag = actor->instance != nullptr && (actor->instance->flags & MOVE_ANIM_STATE_FLAGS) != 0 ? 1 : 0;
    Weather_AddFootSplash(&floor, &velocity, flag);
}

#include "basketball/code/referees.h"
#include "basketball/code/gametimer.h"
#include "common/code/content/fade.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cmath>
#include <initializer_list>
#include <cstdlib>

#include "common/code/replay/actionreplay.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/intro.h"
#include "basketball/code/ai/refbehave.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/statstore.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/move.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "basketball/code/warmup.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/director/sequence.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/teamboost.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestarts.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/replay/replayrecorder.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/clipboardslots.h"
#include "common/code/shell/gamequeries.h"

namespace {

struct REFEREES {
    int32_t lastSecond;      // the buzzer sounded with the ball still able to score
    int32_t startOfPeriod;   // read by the period start
    int32_t timeoutFinished;
    int32_t timeoutEnded;  // its full length passed: everyone walks back
    int32_t endTimeout;    // the timeout is to end: team play lines the players up
    int32_t timeoutPresented;  // the timeout's presentation has begun
    TEAM_AI_RECORD* timeoutSide;
    int32_t stopped;  // the gameplay module stopped the referees for a presentation
    int32_t freeThrowTimeout;  // a timeout was called during the free throws
};
REFEREES g_ref;

constexpr int32_t kPresentationGroup = 11;  // the director's sequences the period end stops
constexpr float kRimHeight = 298.704f;
constexpr float kGravity = 975.36f;
constexpr float kPeriodGrace = 0.01f;
constexpr float kBallRadius = 11.811f;
constexpr uint32_t kDrillKeepsScore = 0x10000;  // drill flag: the street scoring rules apply
constexpr int32_t kShootoutLastStage = 10;
constexpr int32_t kDunkContestOver = 28;
constexpr uint32_t kPassRequest = 0x4;  // control flag: pass the ball now
constexpr uint32_t kAnimFlag8 = 0x100;  // animation flag bit 8

GAME_STATE& G() { return *Game_GetState(); }
// Game time: the gameplay clock at the root of the timer tree.
float Clock() { return Game_GetGameClock(); }
int32_t GameType() { return GameSettings_GetGameType(); }
int32_t IsStreetType() { return GameType() == 7 || GameType() == 8; }
int32_t BallState()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr ? b->state : BALL_STATE_NEW;
}
int32_t BallInFlight()
{
    const int32_t s = BallState();
    return s == BALL_STATE_SHOT || s == BALL_STATE_REBOUND || s == BALL_STATE_MADE;
}

int32_t DeadlinePassed() { return Gameplay_GetTime() > G().whistle.deadline ? 1 : 0; }
int32_t ButtonAfterWait() { return Game_AnyControllerPressed(nullptr, 0) && Gameplay_GetTime() - G().whistle.armedTime >= 2.5f ? 1 : 0; }

void ClearControlBits(uint32_t bits)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->control != nullptr) a->control->stateBits &= ~bits;
}

// The holds the jump ball put on everyone's input (the walk to the circle, the wait for the toss).
void ClearJumpBallHolds()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->control != nullptr) a->control->flags &= ~0x11u;
}

// Holders of the game ball give it up and it lies at the jump spot: team play sets the toss up
// (the jumpers, the circle and the tossing official with the ball) only for a ball nobody holds.
void PlaceTipoffBall()
{
    if (BALL_RECORD* b = Ball_GetGameBall()) Ball_Release(b, BALL_STATE_DROPPED);
    VECTOR4 spot = G().jumpBall.spot;
    spot.w = 1.0f;
    Game_PlaceBallAt(&spot);
}

// The jump ball starts from the spot.
void StartTipoff()
{
    Game_SetPhase(PHASE_TIPOFF);
    const VECTOR4 spot = {0.0f, 0.0f, 0.0f, 1.0f};
    Game_SetJumpBall(&spot, TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 5), TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 5), 1);
    PlaceTipoffBall();
}

// A tip-off that no intro leads into, a game's quick start or an overtime's, has nobody walk the
// players out: they stand where the game's set-up or the break left them, off the court or by
// their benches. Each walks on to his place round the circle with the jump behaviour beneath the
// walk, so a jumper waits for the toss only once he stands at the circle.
void StartTipoffPresentation()
{
    const GAME_JUMP_BALL& jump = G().jumpBall;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a == jump.homeJumper || a == jump.awayJumper)
            Bhv_PushJumpBallWaitA(a);
        else
            Bhv_PushJumpBallWaitB(a);
        Bhv_WalkToJumpPlace(a);
    }
}

TEAM_AI_RECORD* Leader(int32_t margin) { return margin > 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord(); }

// A period's end: the technical foul's player goes, halftime or the period's end is told, and
// the next period is counted.
void ClosePeriod()
{
    Game_SetTechnicalPlayer(nullptr);
    if (G().period == 2) {
        EVT_Halftime();
        Game_AddHalftimeTimeouts();
    } else if (G().period < 4) {
        EVT_EndOfPeriod(G().period);
    }
    G().period += 1;
}

int32_t StreetPoints(COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return r != nullptr ? static_cast<int32_t>(StatStore_GetPlayerStat(r->rosterPlayer, 29, 0)) : 0;
}

// The knockout rule: the best of the examined players must reach the game point and lead every
// other by the win-by margin.
int32_t KnockoutOver(TEAM_AI_RECORD** winner)
{
    COURT_ACTOR* examined[GAME_PLAYER_SIDE_RECORDS + 1];
    int32_t n = 0;
    if (COURT_ACTOR* h = TeamAI_GetHomeRecord()->onCourt) examined[n++] = h;
    int32_t participants = GameSettings_GetParticipantCount();
    // A count from save data past the players reads only the players there are.
    for (int32_t id = 1; id <= participants - 2 && n < GAME_PLAYER_SIDE_RECORDS; ++id) {
        COURT_ACTOR* a = TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), id);
        if (a == nullptr) break;
        examined[n++] = a;
    }
    if (n == 0) return 0;
    int32_t best = 0;
    for (int32_t i = 1; i < n; ++i)
        if (StreetPoints(examined[i]) >= StreetPoints(examined[best])) best = i;
    const int32_t top = StreetPoints(examined[best]);
    if (top < GameSettings_GetStreetGamePoint()) return 0;
    for (int32_t i = 0; i < n; ++i)
        if (i != best && StreetPoints(examined[i]) >= top - GameSettings_GetStreetWinBy() + 1) return 0;
    *winner = examined[best]->team;
    if (GameType() == 8) {
        const bool awayFirst = Actor_GetRosterPlayer(examined[best]) == Game_GetAwayFirstPlayer();
        *winner = awayFirst ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
    }
    return 1;
}

// The pregame picks the start by the game type and the options. Returns what the referee update
// returns for this frame.
int32_t PregameWork()
{
    Game_SetWinner(nullptr);
    if (GameType() == 8 || Drill_IsActiveNoFlag100()) {
        if (DrillChal_IsActive())
            Game_StartDrillPossession();
        else
            Whistle_Arm(Whistle_WhenPlayCanStop, Game_StartDrillPossession, nullptr, 0);
        return 0;
    }
    if (GameType_Is7Sub3()) {
        Game_StartThreePointShootout();
        return 0;
    }
    if (GameType_Is7Sub4Or5()) {
        Game_StartDunkContest();
        return 0;
    }
    if (GameSettings_IsHalfCourt()) {
        Game_StartHalfCourtGame();
        return 0;
    }
    if (IsStreetType()) {
        Game_StartSpecialEvent();
        return 0;
    }
    if (GameType() == 4 && GameSettings_GetPracticeKind() == 4) {
        Game_StartPracticeHomeBall();
        return 0;
    }
    if (GameType_Is4Sub2()) {
        Game_StartPracticeAwayBall();
        return 0;
    }
    // A situation game picks a game up part-way: it opens without the intro.
    if (GameType() != 4 && GameType() != 5 && GameSettings_IsIntro()) {
        if (Game_IsWarmupAllowed())
            Game_StartWarmup();
        else
            Game_StartNormal();
        return 1;
    }
    // A quick start has no warm-up: the balls made for one would lie on the court all game, where
    // a user's player runs over one and picks it up, and no inbound is handed to him again.
    if (Game_IsWarmupAllowed()) Ball_KeepOnlyGameBall();
    StartTipoff();
    StartTipoffPresentation();
    return 0;
}

void OnInjuryPending()
{
    if (Injury_IsPending()) Injury_EnterStoppage();
}

// The inbounder holds the ball: the ready count runs; once it is out the inbound is a violation,
// or, where the rules are lenient, the inbounder gives the ball up.
void InboundHeldWork()
{
    if (Ctrl_IsSubstitutionPending()) {
        Game_StopReadyCount();
        return;
    }
    if ((G().readyCount.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0) {
        Game_StartReadyCount();
        return;
    }
    const int32_t lenient = GameSettings_IsHalfCourt() || Game_IsAttackingForward() || (IsStreetType() && !GameSettings_IsInboundViolation()) ? 1 : 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    const bool countOut = G().readyCount.time < 0.0f;
    if (holder != nullptr && countOut && GameSettings_IsInboundViolation() && !lenient) {
        EVT_RefereeViolation(holder);
        return;
    }
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    if (lenient && countOut && inbounder != nullptr && holder != nullptr && inbounder->control != nullptr) {
        inbounder->control->stateBits |= kPassRequest;
        inbounder->control->target = nullptr;
    }
}

void DeadBallWork()
{
    G().timeoutTimeLeft = 0.0f;
    g_ref.timeoutFinished = 1;
    OnInjuryPending();
    if (GameSettings_IsHalfCourt() && G().offence != nullptr) Game_SetTakeBackPlayer(G().offence->onCourt);
    Game_ResetLaneCounts();
    G().backcourtCount.time = 8.0f;
    Timer_Pause(&G().backcourtCount);
    Timer_Pause(&G().shotClock);
    switch (G().inboundState) {
    case 0:
        // Team play's dead-ball step sets the inbound up for the side with the ball.
        G().inboundState = 1;
        Game_StopReadyCount();
        G().inboundButton = 0;
        break;
    case 1:
        if (G().inboundButton == 0 && Game_WasWhistleStoppage() && G().phaseTime > 1.5f && Game_AnyControllerPressed(nullptr, 0)) {
            Ctrl_SkipInbound();
            G().inboundButton = 1;
        }
        Game_StopReadyCount();
        break;
    case 2: Game_StopReadyCount(); break;
    case 3: InboundHeldWork(); break;
    default: break;
    }
}

// Free throws: the clocks stop, the officials go to their posts, the ball goes to the shooter
// in the street kinds, and a button may skip the presentation once the throw is due.
void FreeThrowWork()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (IsStreetType() && GameSettings_IsKnockout() && !Replay_IsRecordingEnabled()) Replay_ResumeRecording(0);
    ClearControlBits(0x4);
    if (GameType() != 8) {
        Game_PauseGameClock();
        if (G().call.kind != CALL_BEST_SHOOTER) Game_ResetShotClock();
    }
    if (!IsStreetType() && !GameType_Is4Sub2()) {
        const int32_t direction = Game_GetOffenseDirection();
        const intptr_t post = direction < 0 ? 2 : (direction > 0 ? 3 : 0);
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
            if (post != 0 && r->listLinkA == post) Ref_HandleCall(r, REF_CALL_FREE_THROW);
    }
    COURT_ACTOR* shooter = G().call.player;
    if (IsStreetType() && ball != nullptr && shooter != nullptr && BallState() != BALL_STATE_SHOT && BallState() != BALL_STATE_MADE &&
        !TeamPlay_IsHeld()) {
        if (ball->holder != nullptr && ball->holder != shooter) {
            Ball_Release(ball, BALL_STATE_DROPPED);
            Ball_AttachToPlayer(ball, shooter);
        } else if (ball->holder == nullptr) {
            Ball_AttachToPlayer(ball, shooter);
        }
    }
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->instance != nullptr) a->instance->clipAttribute &= ~kAnimFlag8;
        Mvs_ResetDribbleFlags(a, __FILE__, __LINE__);
    }
    if (shooter != nullptr && shooter->team != G().offence) {
        Game_SwitchPossession();
        if (TeamPlay_HasFreeThrowShooter(G().offence))
            GameHold_Set();
        else
            GameHold_Clear();
        TeamPlay_PlaceShooters(0);
    }
    Game_PauseGameClock();
    if (BallState() == BALL_STATE_SHOT) {
        G().settleTime = 0.0f;
    } else if (Game_IsRestartPending()) {
        G().settleTime += TimerRoot_LastFrameTime();
        if (G().settleTime >= 1.5f && Game_AnyControllerPressed(nullptr, 0)) {
            TeamPlay_SkipFreeThrowPresentation();
            for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
                if (Bhv_IsRefereeSignalling(r)) Bhv_ClearAll(r);  // the skipped presentation's signals go too
            Director_StopSequenceGroup(kPresentationGroup);
            G().settleTime = -3.4028235e38f;
        }
    }
}

// The work of the current phase; a pregame start returns the update's answer (-1: carry on).
int32_t PeriodPhaseWork()
{
    switch (G().phase) {
    case PHASE_PREGAME: return PregameWork();
    case PHASE_INTRO:
        // The presentation says the intro is over: play starts within 4 s (told once).
        if (Presentation_IntroFinished() && !Intro_IsUnderWay() && G().whistle.deadline > Gameplay_GetTime() + 4.0f) {
            G().whistle.deadline = Gameplay_GetTime() + 4.0f;
        }
        if (Game_AnyControllerPressed(nullptr, 0)) G().whistle.deadline = Gameplay_GetTime();
        break;
    case PHASE_WARMUP:
        if (Game_IsWarmupDone()) Game_EndWarmup();
        break;
    case PHASE_TIPOFF: Game_ResetLaneCounts(); break;
    case PHASE_DEAD_BALL: DeadBallWork(); break;
    case PHASE_READY:
        if (G().readyCount.time <= 0.0f) Game_SetPhase(PHASE_LIVE);
        break;
    case PHASE_LIVE:
        ClearControlBits(0x4);
        if (Clock() > 0.0f) Game_UpdateViolationCounts();
        if (GameSettings_IsHalfCourt()) Game_CheckHalfCourtTakeBack();
        break;
    case PHASE_FREE_THROWS:
    case PHASE_FREE_THROW: FreeThrowWork(); break;
    case PHASE_INJURY: Game_PauseGameClock(); break;
    case PHASE_TIMEOUT:
        if (G().timeoutTimeLeft > 0.0f) {
            if (!Menu_TimeoutHeld()) G().timeoutTimeLeft -= TimerRoot_LastFrameTime();
            if (G().timeoutTimeLeft <= 0.0f) {
                G().timeoutTimeLeft = 0.0f;
                g_ref.timeoutFinished = 1;
            }
        }
        OnInjuryPending();
        Game_PauseGameClock();
        break;
    case PHASE_WHISTLE:
        OnInjuryPending();
        Game_PauseGameClock();
        break;
    case PHASE_PERIOD_OVER:
        if (g_ref.lastSecond && !BallInFlight()) g_ref.lastSecond = 0;
        // Paused where it stands: the stoppage pause would raise a run-out clock to its
        // minimum and the period would never end.
        Timer_Pause(&G().gameClock);
        break;
    default: break;
    }
    return -1;
}

}  // namespace

// ---- Pending whistle ----

void Whistle_Arm(WHISTLE_CONDITION_FN condition, WHISTLE_ACTION_FN action, const WHISTLE_RECORD* record, int32_t value)
{
    PENDING_WHISTLE& w = G().whistle;
    if (w.condition == nullptr) {
        w.condition = condition;
        w.action = action;
        w.recordWord = record != nullptr ? record->word0 : 0;
        w.player = record != nullptr ? record->player : nullptr;
        w.deadline = record != nullptr ? record->deadline : 0.0f;
        if (record != nullptr) w.armedTime = Gameplay_GetTime();
        w.value = value;
        if (Drill_IsActive() && Gameplay_GetTime() + 2.0f < w.deadline) w.deadline = Gameplay_GetTime() + 2.0f;
    }
}

void Whistle_Clear()
{
    G().whistle.condition = nullptr;
    G().whistle.value = 0;
}

int32_t Whistle_IsPending() { return G().whistle.condition != nullptr ? 1 : 0; }
int32_t Whistle_IsFoulPending()
{
    return Whistle_IsPending() && (G().whistle.action == Game_WhistleToFoulRestart || G().whistle.action == Whistle_ActionFreeThrowsForCaller) ? 1 : 0;
}
int32_t Whistle_IsTipoffPending() { return Whistle_IsPending() && G().whistle.action == Whistle_ActionTipoff ? 1 : 0; }
int32_t Whistle_GetRecordWord() { return G().whistle.recordWord; }
COURT_ACTOR* Whistle_GetPlayer() { return G().whistle.player; }

int32_t Whistle_WhenSettled()
{
    if (!Game_CanStopPlay()) return 0;
    // While team play holds the presentation only a button stops play.
    if (TeamPlay_IsHeld()) return ButtonAfterWait();
    return DeadlinePassed() || ButtonAfterWait() ? 1 : 0;
}

// The timeout clock stands while a user chooses the timeout's length on the coach clipboard; the
// panels themselves run with it (a timeout nobody coaches lasts its few seconds).
int32_t Menu_TimeoutHeld() { return GameQuery_IsTimeoutChoiceOpen(); }

int32_t Whistle_WhenSettledNoShot() { return Whistle_WhenSettled() && BallState() != BALL_STATE_SHOT ? 1 : 0; }
int32_t Whistle_WhenPlayCanStop() { return Game_CanStopPlay() && !g_ref.stopped ? 1 : 0; }

int32_t Whistle_WhenIntroDone()
{
    if (!Game_CanStopPlay() || g_ref.stopped || Overlay_IntroSkipTest()) return 0;
    return DeadlinePassed() || (G().whistle.deadline - Gameplay_GetTime() < 2.0f && Game_AnyControllerPressed(nullptr, 0)) ? 1 : 0;
}

int32_t Whistle_WhenNoSpecialMoves()
{
    if (TeamPlay_IsHeld()) return 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const MOVE_STATE* m = a->moveState;
        if (m == nullptr || m->current == nullptr) continue;
        const uint32_t kind = Move_KindOf(m->current->kind);
        if (kind == 0x0F || kind == 0x2B || kind == 0x2C) return 0;
    }
    return 1;
}

int32_t Whistle_AfterDeadline() { return !TeamPlay_IsHeld() && !Presentation_Blocker() && DeadlinePassed() ? 1 : 0; }

void Whistle_ActionTipoff()
{
    BALL_RECORD* b = Ball_GetGameBall();
    if (b != nullptr) {
        Ball_Release(b, BALL_STATE_DROPPED);
        COURT_ACTOR* last = b->lastHolder;
        if (last != nullptr && last->kind == ACTOR_KIND_PLAYER) {
            Ball_AttachToPlayer(b, last);
            Ball_Release(b, BALL_STATE_DROPPED);
        }
    }
    Game_PlaceBallAt(&G().jumpBall.spot);
    Whistle_Clear();
    ScreenFade_FromBlack(0.5f);
    Game_SetPhase(PHASE_TIPOFF);
}

void Whistle_ActionFreeThrowsForCaller()
{
    Whistle_Clear();
    Game_SetPhase(PHASE_FREE_THROWS);
    if (G().call.player != nullptr && G().call.player->team != nullptr) {
        G().offence = G().call.player->team;
        G().defence = G().offence->opponent;
    }
    Game_SetFreeThrowValue(1);
    TeamPlay_PlaceShooters(0);
    ScreenFade_FromBlack(0.5f);
}

void Whistle_ActionFreeThrows()
{
    Whistle_Clear();
    Game_SetPhase(PHASE_FREE_THROWS);
    TeamPlay_PlaceShooters(0);
}

void Whistle_ActionFreeThrowsWithPresentation()
{
    Whistle_ActionFreeThrows();
    ScreenFade_FromBlack(0.5f);
}

// ---- Per frame ----

void Game_ResetReferees()
{
    g_ref = REFEREES{};
    Game_ResetCalls();
    Game_ResetViolationState();
    Game_ResetRolls();
    if (GameType() != 4) Game_PlaceOfficials(1);
    if (GameType() == 4) {
        G().gameClock.time = G().periodLength;
        Game_PauseGameClock();
    }
}

int32_t Game_IsRefereesStopped() { return g_ref.stopped; }

int32_t Game_WasWhistleStoppage()
{
    const int32_t previous = G().previousPhase;
    return (G().gameClock.flags & GAME_TIMER_STOPPED) != 0 && !HighlightReel_IsActive() &&
                   (previous == PHASE_INJURY || previous == PHASE_TIMEOUT || previous == PHASE_WHISTLE)
               ? 1
               : 0;
}

int32_t Game_IsMenuClosed() { return GameQuery_IsCoachClipboardOpen() ? 0 : 1; }

int32_t REF_UpdateReferees()
{
    Game_AddPhaseTime(TimerRoot_LastFrameTime());
    if (GameType_Is4OtherOr7Sub5() || (PlayEditor_IsSession() && !PlayEditor_IsRunningPlay())) {
        if (G().phase == PHASE_PREGAME) Game_SetPhase(PHASE_LIVE);
        if (GameType() == 7 && GameSettings_GetSubType() == 5) GameMode_DunkActorsCentreFirstAwayPlayer();
        return 0;
    }
    // Whole-second ticks of the two clocks.
    const int32_t s = static_cast<int32_t>(std::ceil(G().shotClock.time));
    const int32_t c = static_cast<int32_t>(std::ceil(Clock()));
    if (Game_IsShotClockOptionOn() && s >= 0 && s < c && s < G().lastShotClockSecond) EVT_ShotClockCue(s);
    if (c >= 0 && c < G().lastGameClockSecond) EVT_ClockCue(c, s);
    G().lastShotClockSecond = s;
    G().lastGameClockSecond = c;

    if (G().whistle.condition != nullptr && G().whistle.condition()) {
        WHISTLE_ACTION_FN action = G().whistle.action;
        if (action != nullptr) action();
    }
    const int32_t started = PeriodPhaseWork();
    if (started >= 0) return started;

    if (Game_GetPeriod() >= 4 && Clock() > 0.5f) Game_CapLateTimeouts();
    if (GameType() == 8) Timer_Resume(&G().gameClock);
    Game_UpdateEndDelay();
    Game_CheckGameOver();
    if (G().gameOver && IsStreetType()) G().gameClock.time = 0.0f;

    if (Clock() <= 0.0f && !Whistle_IsPending()) {
        const int32_t m = Game_GetScoreMargin(TeamAI_GetHomeRecord());
        const int32_t decisive = IsStreetType() || m != 0 ? 1 : 0;
        if (G().phase != PHASE_PERIOD_OVER) {
            AnimSound_PeriodHorn();
            if (!G().gameOver) g_ref.lastSecond = 1;
            Game_SetPhase(PHASE_PERIOD_OVER);
            Game_SetGameClock(0.0f);
        }
        if (Game_ShouldEndPeriod()) {
            ClosePeriod();
            G().periodEnded = 1;
            if (G().period > 4 && G().gameOver && decisive) {
                Game_SetWinner(Leader(m));
                EVT_EndOfGame(G().period);
                return 1;
            }
            if (G().period > 4) {
                EVT_EndOfPeriod(G().period - 1);
                Whistle_Arm(Whistle_WhenPlayCanStop, Game_EndIntro, nullptr, 0);
                Game_SetOvertimeTimeouts();
                BALL_RECORD* b = Ball_GetGameBall();
                if (b != nullptr && b->holder == nullptr) b->state = BALL_STATE_DROPPED;
                return 1;
            }
            Whistle_Arm(Whistle_WhenPlayCanStop, Game_EndIntro, nullptr, 0);
            return 1;
        }
        return 0;
    }
    COURT_ACTOR* technical = Game_GetTechnicalPlayer();
    if (technical != nullptr && (G().phase == PHASE_DEAD_BALL || G().phase == PHASE_LIVE || G().phase == PHASE_FREE_THROWS) &&
        BallState() != BALL_STATE_SHOT && G().call.kind != CALL_BEST_SHOOTER) {
        EVT_BenchTechnical(technical);
        Game_SetTechnicalPlayer(nullptr);
    }
    return 0;
}

// ---- Periods ----

int32_t Ball_CannotScore()
{
    BALL_RECORD* b = Ball_GetGameBall();
    if (b == nullptr) return 1;
    switch (b->state) {
    case BALL_STATE_SHOT:
    case BALL_STATE_REBOUND:
    case BALL_STATE_MADE: return 0;
    case BALL_STATE_PASSED:
    case BALL_STATE_KNOCKED:
    case BALL_STATE_LOOSE: {
        VECTOR4 p, v;
        Ball_GetPosition(b, &p);
        Ball_GetVelocity(b, &v);
        const float highest = v.y <= 0.0f ? p.y : p.y + v.y * v.y * 0.5f / kGravity;
        return highest < kRimHeight ? 1 : 0;
    }
    default: return 1;
    }
}

int32_t Game_ShouldEndPeriod()
{
    if (g_ref.stopped || !Ball_CannotScore()) return 0;
    if (DrillChal_IsActive()) return 1;
    const float delay = Game_GetWhistleDelay();
    if (delay < 0.0f) {
        Game_SetWhistleDelay(Gameplay_GetTime() + kPeriodGrace);
        return 0;
    }
    if (Gameplay_GetTime() < delay) return 0;
    Game_SetWhistleDelay(-1.0f);
    return 1;
}

void Game_CheckGameOver()
{
    const int32_t m = Game_GetScoreMargin(TeamAI_GetHomeRecord());
    if (G().gameOver && (IsStreetType() || m != 0)) return;
    if (G().periodEnded) return;
    // Regulation ends only after the fourth period: a lead at an earlier buzzer ends nothing.
    if (G().period < 4) {
        Game_SetGameOver(0);
        return;
    }
    if (Drill_IsActive() && Drill_TestEnd(4)) return;
    if (IsStreetType()) {
        if (GameMode_GrowthTrainCheckSuccess()) {
            Game_SetGameOver(1);
            return;
        }
        TEAM_AI_RECORD* winner = nullptr;
        int32_t over = 0;
        if (Drill_IsActive() && !Drill_HasFlags(kDrillKeepsScore)) {
            // A drill that keeps no score ends with its clock, once no shot is up.
            over = Clock() <= 0.0f && !BallInFlight() ? 1 : 0;
            winner = TeamAI_GetAwayRecord();
        } else if (GameType_Is7Sub3() || GameType_Is7Sub4Or5()) {
            // The shootout and the dunk contest end with their own last stage; their points are
            // no game to a game point.
            if ((GameType_Is7Sub3() && GameMode_ShootoutGetStage() == kShootoutLastStage) ||
                (GameType_Is7Sub4Or5() && GameMode_DunkContestGetState() == kDunkContestOver)) {
                G().gameClock.time = 0.0f;
                Game_SetGameOver(1);
            }
            return;
        } else if (GameSettings_IsKnockout()) {
            over = KnockoutOver(&winner);
        } else {
            const int32_t h = Game_GetHomePoints();
            const int32_t a = Game_GetAwayPoints();
            const int32_t point = GameSettings_GetStreetGamePoint();
            // A game point of 0 from bad options would end the game at the first basket; a game
            // to at least one point still ends.
            const int32_t target = point > 0 ? point : 1;
            const int32_t winBy = GameSettings_GetStreetWinBy() > 0 ? GameSettings_GetStreetWinBy() : 1;
            over = (h > a ? h : a) >= target && std::abs(m) >= winBy ? 1 : 0;
            winner = Leader(m);
        }
        if (over) Game_SetWinner(winner);
        Game_SetGameOver(over);
        return;
    }
    if (Clock() > 0.0f || std::abs(m) < 1 || !Ball_CannotScore()) {
        Game_SetGameOver(0);
        return;
    }
    Game_SetWinner(Leader(m));
    Game_SetGameOver(1);
}

void Game_StartJumpBall(const VECTOR4* spot, COURT_ACTOR* homeJumper, COURT_ACTOR* awayJumper)
{
    // The circles: centre and the two free-throw circles.
    static constexpr VECTOR4 kJumpSpots[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 853.44f, 1.0f}, {0.0f, 0.0f, -853.44f, 1.0f}};
    VECTOR4 chosen = kJumpSpots[0];
    if (spot != nullptr) {
        chosen = *spot;
    } else {
        COURT_ACTOR* jumper = G().offence == TeamAI_GetAwayRecord() ? awayJumper : homeJumper;
        if (jumper != nullptr) {
            float best = Actor_GetDistToPoint(jumper, &kJumpSpots[0]);
            for (const VECTOR4& s : kJumpSpots) {
                const float d = Actor_GetDistToPoint(jumper, &s);
                if (d < best) {
                    best = d;
                    chosen = s;
                }
            }
        }
    }
    Whistle_Arm(Whistle_WhenNoSpecialMoves, Whistle_ActionTipoff, nullptr, 0);
    Game_SetPhase(PHASE_WHISTLE);
    Game_SetJumpBall(&chosen, homeJumper, awayJumper, 0);
    Game_RaiseShotClockToShort();
    Timer_Pause(&G().gameClock);
    Timer_Pause(&G().shotClock);
}

void Game_PlaceBallAt(const VECTOR4* spot)
{
    BALL_RECORD* b = Ball_GetGameBall();
    if (b == nullptr || spot == nullptr) return;
    if (b->holder != nullptr) Ball_Release(b, BALL_STATE_LOOSE);
    if (b->physics != nullptr) {
        b->physics->position = {spot->x, spot->y, spot->z, 1.0f};
        BallBody_SyncPositionFromCm(b->physics);
    }
}

void Game_PlaceOfficials(int32_t place)
{
    struct POST {
        float x, z;
        int32_t facing;  // ANGLE16
    };
    static constexpr POST kPosts[3] = {{-836.36f, 60.96f, 16384}, {836.36f, 121.92f, 49152}, {836.36f, 0.0f, 49152}};
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        const intptr_t slot = r->listLinkA;
        if (slot < 1 || slot > 3) continue;  // officials of other slots are left alone
        if (r->instance != nullptr) r->instance->clipAttribute &= ~1u;
        if (place) {
            const POST& post = kPosts[slot - 1];
            Motion_PlaceActor(r, 1, post.x, post.z);
            Anm_SetActorFacing(r, static_cast<ANGLE16>(post.facing));
            if (r->moveState != nullptr) r->moveState->steering.heading = static_cast<ANGLE16>(post.facing);
        }
        Ref_HandleCall(r, REF_CALL_SET_POSITION);
    }
}

void Game_StartNormal()
{
    Game_SetPhase(PHASE_INTRO);
    const VECTOR4 spot = {0.0f, 0.0f, 0.0f, 1.0f};
    Game_SetJumpBall(&spot, TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 5), TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 5), 1);
    const WHISTLE_RECORD r = {0, nullptr, 0, Gameplay_GetTime() + 25.0f};
    Whistle_Arm(Whistle_WhenIntroDone, Game_EndIntro, &r, 0);
}

// The intro has handed over to the opening tip: the official still holds the ball the game's set-up
// or the warm-up's end gave him, and the players stand where the intro left them. The tip starts
// as a quick one does, or no toss ever comes.
void Game_StartTipoffAfterIntro()
{
    if (G().phase != PHASE_TIPOFF) return;
    PlaceTipoffBall();
    StartTipoffPresentation();
}

void Game_StartPeriod()
{
    const int32_t p = G().period;
    Game_ClearTeamFouls();
    if (p <= 1) return;
    TeamBoost_ResetAll(p);
    {
        if (p > 4) {
            G().gameClock.time = Rules_GetOvertimeLength();
            G().periodEnded = 0;
            Subs_StartPeriod(TeamAI_GetHomeRecord(), p);
            Subs_StartPeriod(TeamAI_GetAwayRecord(), p);
            StartTipoff();
            StartTipoffPresentation();
            ScreenFade_FromBlack(1.5f);
        } else {
            G().gameClock.time = G().periodLength;
            G().periodEnded = 0;
            TEAM_AI_RECORD* s = p % 2 == 0 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
            if (p == 3 && !GameSettings_IsHalfCourt()) {
                // The sides change baskets at halftime.
                TeamGame_GetHome()->attackDirection = -TeamGame_GetHome()->attackDirection;
                TeamGame_GetAway()->attackDirection = -TeamGame_GetAway()->attackDirection;
            }
            Subs_StartPeriod(TeamAI_GetHomeRecord(), p);
            Subs_StartPeriod(TeamAI_GetAwayRecord(), p);
            Game_SetRestartForKind(s, RESTART_DEFAULT, 0);
            Game_SetPhase(PHASE_DEAD_BALL);
            if (g_ref.startOfPeriod) {
                Ctrl_ResetInbound(1);
                g_ref.startOfPeriod = 0;
            }
            BALL_RECORD* b = Ball_GetGameBall();
            if (b != nullptr && b->holder == nullptr) {
                VECTOR4 spot = G().restartSpot;
                spot.y = kBallRadius;
                Game_PlaceBallAt(&spot);
            }
        }
    }
    G().lastGameClockSecond = static_cast<int32_t>(std::ceil(Clock()));
    Game_PauseGameClock();
    Game_ResetShotClock();
    G().backcourtRestart = 0;
    EVT_PeriodStart(p);
    GameHold_Set();
    GameStats_ResetPossessionRing(G().offence);
}

void Game_EndPeriod()
{
    AnimSound_PeriodHorn();
    Game_SetPhase(PHASE_PERIOD_OVER);
    Game_SetGameClock(0.0f);
    ClosePeriod();
    const int32_t m = Game_GetScoreMargin(TeamAI_GetHomeRecord());
    if (G().period > 4 && m != 0) {
        EVT_EndOfGame(G().period);
        Game_SetWinner(Leader(m));
        Game_SetGameOver(1);
    } else if (G().period > 4) {
        EVT_EndOfPeriod(G().period - 1);
        Game_SetOvertimeTimeouts();
        BALL_RECORD* b = Ball_GetGameBall();
        if (b != nullptr && b->holder == nullptr) b->state = BALL_STATE_DROPPED;
    }
    G().periodEnded = 1;
    g_ref.startOfPeriod = 1;
    Game_EndIntro();
    Director_StopSequenceGroup(kPresentationGroup);
}

void Game_OnBallCaught(BALL_RECORD* ball, COURT_ACTOR* player)
{
    if (ball == nullptr || ball != Ball_GetGameBall() || player == nullptr) return;
    G().backToBasketCount.time = Game_GetBackToBasketLimit(Game_GetSkillLevel());
    Timer_Pause(&G().backToBasketCount);
    ball->flags &= ~BALL_FLAG_SCORING;
    if (G().phase == PHASE_TIPOFF) {
        ClearControlBits(0x11);
        ClearJumpBallHolds();
        Game_SetPhase(PHASE_LIVE);
        const bool changed = player->team != G().offence;
        G().offence = player->team;
        G().defence = player->team != nullptr ? player->team->opponent : nullptr;
        if (G().period == 1) Stats_OnPossessionStart(G().offence, G().defence);
        if (G().jumpBall.flag || changed) Game_ResetShotClock();
        G().possessionChanged = 1;
        G().frontcourtRestart = 0;
        G().backcourtCount.time = 8.0f;
        Timer_Resume(&G().backcourtCount);
        if (GameType() != 4) {
            Timer_Resume(&G().gameClock);
            Game_ResumeShotClock();
        }
        EVT_JumpBallWon(G().offence, G().defence);
    } else if (G().phase == PHASE_LIVE) {
        if (GameType() != 4) Timer_Resume(&G().gameClock);
        Game_ResumeShotClock();
        Timer_Resume(&G().backcourtCount);
        if (player->team == G().defence) Game_SwitchPossession();
    }
}

// ---- Timeouts ----

int32_t Game_CanCallTimeout(TEAM_AI_RECORD* side)
{
    if (side == nullptr || side->gameState == nullptr) return 0;
    BALL_RECORD* b = Ball_GetGameBall();
    COURT_ACTOR* holder = b != nullptr ? b->holder : nullptr;
    int32_t allowed = 0;
    switch (G().phase) {
    case PHASE_DEAD_BALL: {
        const bool clockPaused = (G().gameClock.flags & GAME_TIMER_STOPPED) != 0;
        allowed = G().phaseTime >= 1.5f && (holder == nullptr || holder->team == side) &&
                  (side != G().defence || G().inboundState == 3 || (G().backcourtRestart && Rules_IsLastTwoMinutes()) ||
                   (!G().backcourtRestart && clockPaused));
        break;
    }
    case PHASE_LIVE: allowed = side != G().defence && holder != nullptr && !Mvs_GetRecentMark(holder->moveState); break;
    case PHASE_FREE_THROWS: allowed = b != nullptr && b->state == BALL_STATE_HELD && holder != G().call.player; break;
    default: allowed = 0; break;
    }
    if (!allowed || IsStreetType() || Clock() < 0.1f) return 0;
    if (Replay_IsPlaybackActive() || HighlightReel_IsActive() || Presentation_Blocker()) return 0;
    return Stat_SumParts(side->gameState, 0) > 0 ? 1 : 0;
}

int32_t Game_CallTimeout(TEAM_AI_RECORD* side, int32_t kind, int32_t force)
{
    if (!Game_CanCallTimeout(side)) return 0;
    if (kind < TIMEOUT_TWENTY || kind > TIMEOUT_EITHER) kind = TIMEOUT_EITHER;
    TEAM_GAME_STATE* s = side->gameState;
    g_ref.freeThrowTimeout = 0;
    GameHold_Clear();
    // A timeout of a given kind is counted here: the clipboard starts it as it is. Only a timeout
    // whose kind a user still chooses on the clipboard is counted there.
    switch (kind) {
    case TIMEOUT_TWENTY:
        if (s->twentyTimeouts < 1) {
            TeamGame_SetFullTimeouts(s, s->fullTimeouts - 1);
            kind = TIMEOUT_FULL;
        } else {
            s->twentyTimeouts -= 1;
        }
        break;
    case TIMEOUT_FULL:
        if (s->fullTimeouts < 1) {
            TeamGame_SetTwentyTimeouts(s, s->twentyTimeouts - 1);
            kind = TIMEOUT_TWENTY;
        } else {
            s->fullTimeouts -= 1;
        }
        break;
    default:
        // A user's side chooses the kind on the clipboard, which takes the count then.
        if (force || !ClipboardSlots_TakesChoice(side)) {
            if (s->twentyTimeouts < s->fullTimeouts) {
                TeamGame_SetFullTimeouts(s, s->fullTimeouts - 1);
                kind = TIMEOUT_FULL;
            } else {
                TeamGame_SetTwentyTimeouts(s, s->twentyTimeouts - 1);
                kind = TIMEOUT_TWENTY;
            }
        }
        break;
    }
    Game_SetTimeoutKind(kind);
    EVT_Timeout(side, kind, s->fullTimeouts + s->twentyTimeouts);
    Stats_CreditTimeout(side);
    Game_StopReadyCount();
    if (G().phase == PHASE_FREE_THROWS) g_ref.freeThrowTimeout = 1;
    if (G().phase == PHASE_LIVE || G().phase == PHASE_DEAD_BALL) {
        if (G().phase == PHASE_LIVE) {
            Game_SetRestartForKind(G().offence, RESTART_DEFAULT, 0);
        } else {
            const VECTOR4 spot = G().restartSpot;
            Game_SetRestart(G().restartSide, &spot);
        }
        // The mode may let a timeout advance the ball out of the side's backcourt.
        const int32_t direction = side->gameState->attackDirection;
        if (Rules_IsLastTwoMinutes() && static_cast<float>(direction) * G().restartSpot.z < 0.0f)
            Game_SetRestartForKind(G().restartSide != nullptr ? G().restartSide : side, RESTART_ATTACKED_HALF, 0);
    }
    const int32_t previous = Game_SetPhase(PHASE_TIMEOUT);
    g_ref.timeoutSide = side;
    g_ref.timeoutFinished = 0;
    g_ref.timeoutEnded = 0;
    g_ref.endTimeout = 0;
    g_ref.timeoutPresented = 0;
    G().timeoutTimeLeft = kind != TIMEOUT_TWENTY ? 60.0f : 20.0f;
    // The users coach through the timeout on the clipboard; it also takes a timeout whose kind
    // is still open.
    ClipboardSlots_OpenTimeout(side, kind, -1);
    return previous;
}

int32_t Game_IsFreeThrowTimeout() { return g_ref.freeThrowTimeout; }

void Game_SetTimeoutKind(int32_t kind)
{
    G().timeoutKind = kind;
    if (kind != TIMEOUT_EITHER) GameDirector_QueueEvent(224);
}

void Game_StartTimeoutClock(int32_t kind)
{
    Game_SetTimeoutKind(kind);
    g_ref.timeoutFinished = 0;
    g_ref.timeoutEnded = 0;
    g_ref.endTimeout = 0;
    g_ref.timeoutPresented = 0;
    G().timeoutTimeLeft = kind != TIMEOUT_TWENTY ? 60.0f : 20.0f;
}

float Game_GetTimeoutTimeLeft() { return G().timeoutTimeLeft; }
void Game_ClearTimeoutTime() { G().timeoutTimeLeft = 0.0f; }
void Game_CutTimeoutTime(float seconds)
{
    if (G().timeoutTimeLeft > seconds) G().timeoutTimeLeft = seconds;
}
int32_t Game_IsTimeoutRunning() { return G().phase == PHASE_TIMEOUT && G().timeoutTimeLeft > 0.0f ? 1 : 0; }
int32_t Game_GetTimeoutSide() { return g_ref.timeoutSide != nullptr ? g_ref.timeoutSide->sideIndex : -1; }
int32_t Game_IsTimeoutFinished() { return g_ref.timeoutFinished; }
void Game_SetTimeoutEnded() { g_ref.timeoutEnded = 1; }
int32_t Game_IsTimeoutEnded() { return g_ref.timeoutEnded; }
void Game_SetEndTimeout() { g_ref.endTimeout = 1; }
void Game_SetTimeoutPresented() { g_ref.timeoutPresented = 1; }
int32_t Game_IsTimeoutPresented() { return g_ref.timeoutPresented; }
int32_t Game_IsLineUpRequested() { return G().phase == PHASE_TIMEOUT && g_ref.endTimeout != 0 ? 1 : 0; }

int32_t Game_GetLateTimeoutCap() { return Rules_GetLateGameTimeoutLimit(); }

void Game_CapLateTimeouts()
{
    const int32_t cap = Game_GetLateTimeoutCap();
    for (TEAM_GAME_STATE* s : {TeamGame_GetHome(), TeamGame_GetAway()})
        if (cap < s->fullTimeouts) s->fullTimeouts = cap > 0 ? cap : 0;
}

void Game_AddHalftimeTimeouts()
{
    for (TEAM_GAME_STATE* s : {TeamGame_GetHome(), TeamGame_GetAway()}) {
        const int32_t full = s->fullTimeouts + Rules_GetFullTimeoutsAddedAtHalf();
        const int32_t twenty = s->twentyTimeouts + Rules_GetTwentySecondTimeoutsAddedAtHalf();
        s->fullTimeouts = full < Rules_GetMaxFullTimeouts() ? full : Rules_GetMaxFullTimeouts();
        s->twentyTimeouts = twenty < Rules_GetMaxTwentySecondTimeouts() ? twenty : Rules_GetMaxTwentySecondTimeouts();
    }
}

void Game_SetOvertimeTimeouts()
{
    for (TEAM_GAME_STATE* s : {TeamGame_GetHome(), TeamGame_GetAway()}) {
        // What a side carries into overtime is capped; a debt (a negative count) stays owed.
        const int32_t full = s->fullTimeouts < Rules_GetCarriedFullTimeouts() ? s->fullTimeouts : Rules_GetCarriedFullTimeouts();
        const int32_t twenty = s->twentyTimeouts < Rules_GetCarriedTwentySecondTimeouts() ? s->twentyTimeouts
                                                                                          : Rules_GetCarriedTwentySecondTimeouts();
        s->fullTimeouts = Rules_GetFullTimeoutsPerOvertime() + full;
        s->twentyTimeouts = Rules_GetTwentySecondTimeoutsPerOvertime() + twenty;
    }
}

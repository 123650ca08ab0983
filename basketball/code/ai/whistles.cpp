/*
 * Turns a rule breach or a foul into a stopped game. Most violations run through one template
 * driven by a constant row, and the numbered and blocking fouls through a second one; ball and
 * player out of bounds, goaltending, the shot clock, charging and shooting fouls spell out their
 * own sequence. Nearly all of them end in Pend, which arms one delayed action and puts the game in
 * the whistle phase, so the pending test has to come before Pend is reached. The flow entries tell
 * statistics, event log, team play and defence about possession and period changes, and
 * EVT_Collision rolls whether a contact becomes a foul at all.
 */
#include "basketball/code/ai/whistles.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "common/code/gamemodes/gamesettings.h"

#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/sideline.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/ai/vipstats.h"

#include <cmath>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/move.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "common/code/arena/stadium.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/crowdlayers.h"
#include "basketball/code/ai/eventhooks.h"
#include "basketball/code/clipboardslots.h"
#include "basketball/code/gamenotice.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "core/maths.h"

namespace {

constexpr int32_t kSituationFreeThrows = 5;

// Compared with the result of MoveTop: a shooter in the first move cannot be goaltended, and a
// player going out in the second passes his turnover on to the ball's last holder.
constexpr uint32_t kMoveTopDunk = 0x10;
constexpr uint32_t kMoveTopPass = 0x0C;
constexpr int32_t kResponseWhistled = 5;
constexpr int32_t kSidelineFoul = 6;
constexpr int32_t kStatusFoul = 11;
constexpr float kStaleResponsible = 2.1f;  // older than the 0.05 s naming window by far

GAME_STATE& G() { return *Game_GetState(); }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
bool Practice() { return Game_GetGameType() == GAME_TYPE_PRACTICE; }
bool FreeThrowMode()
{
    const int32_t phase = Game_GetPhase();
    return phase == PHASE_FREE_THROWS || phase == PHASE_FREE_THROW;
}

// Answers all ones for a null actor, no move state or no current move, a value that equals neither
// move constant, so callers can compare without testing for null first.
uint32_t MoveTop(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    return m != nullptr && m->current != nullptr ? Move_KindOf(m->current->kind) : 0xFFFFFFFFu;
}

// Null when there is no game ball, when it is loose, or when its holder is not a player. The
// ten-second, backcourt and shot-clock calls pass that null on and still blow the whistle.
COURT_ACTOR* GameBallHolder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr && IsPlayer(b->holder) ? b->holder : nullptr;
}

void ClearShotFlag()
{
    if (BALL_RECORD* b = Ball_GetGameBall()) b->flags &= ~BALL_FLAG_SCORING;
}

// The opponent comes from the player's own team, whichever side has the ball; only without a
// player or a team does the current defence stand in.
TEAM_AI_RECORD* OtherSide(const COURT_ACTOR* player)
{
    if (player != nullptr && player->team != nullptr) return player->team->opponent;
    return G().defence;
}

void StopClock() { Game_PauseGameClock(); }

// Does not look for a whistle already waiting, so each caller must test Whistle_IsPending before
// it. Setting the phase here also shuts out every entry that insists on PHASE_LIVE until play
// resumes.
void Pend(WHISTLE_CONDITION_FN condition, WHISTLE_ACTION_FN action, COURT_ACTOR* player, float delay)
{
    // The deadline is an absolute gameplay time: a 5.0 s delay armed at 100.0 gives 105.0.
    const WHISTLE_RECORD r = {0, player, 0, Gameplay_GetTime() + delay};
    Whistle_Arm(condition, action, &r, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

// The close of every whistle: the whistled player's face and the other side's response.
void WhistleHooks(COURT_ACTOR* player, TEAM_AI_RECORD* other)
{
    // Either argument may be null: a whistle that names nobody still lets the other side respond.
    if (player != nullptr) Expr_ScheduleWhistle(player, 0.0f);
    if (other != nullptr) Bhv_RunEventResponse(other, kResponseWhistled);
}

// One row of the violation template.
struct VIOLATION_ROW {
    // The WHISTLE_ kind posted to the event log.
    int32_t kind;
    int32_t stopCode;   // -1 none
    int32_t sideline;   // 0 none
    int32_t turnover;   // the whistled player loses the ball
    int32_t toOffence;  // the offence keeps the ball, else the defence gets it
    // Negative keeps the restart spot already held in the game state instead of having a new one
    // set up.
    int32_t restartKind;
    // Seconds from the call to the pending whistle's deadline.
    float delay;
};

//                                      kind                     stop                     line turn off rst delay
constexpr VIOLATION_ROW kTenSeconds = {WHISTLE_TEN_SECONDS, -1, 19, 1, 0, 4, 2.3f};
constexpr VIOLATION_ROW kThreeSeconds = {WHISTLE_THREE_SECONDS, -1, 15, 1, 0, 2, 1.1f};
// Same side-line reaction, restart and delay as the offensive three seconds, but nobody is charged
// with a turnover and the offence keeps the ball.
constexpr VIOLATION_ROW kDefensiveThreeSeconds = {WHISTLE_DEFENSIVE_THREE_SECONDS, -1, 15, 0, 1, 2, 1.1f};
constexpr VIOLATION_ROW kSpecialMode = {WHISTLE_SPECIAL_MODE, -1, 6, 0, 1, 2, 5.0f};
constexpr VIOLATION_ROW kDoubleDribble = {WHISTLE_DOUBLE_DRIBBLE, STOP_DOUBLE_DRIBBLE, 7, 1, 0, 1, 5.0f};
constexpr VIOLATION_ROW kBackcourt = {WHISTLE_BACKCOURT, -1, 13, 1, 0, 4, 5.0f};
// The one row with a negative restart kind: the defence restarts from the stored spot.
constexpr VIOLATION_ROW kReferee = {WHISTLE_REFEREE, STOP_REFEREE_VIOLATION, 18, 1, 0, -1, 1.1f};
constexpr VIOLATION_ROW kFiveSeconds = {WHISTLE_FIVE_SECONDS, -1, 0, 1, 0, 2, 1.1f};

// The violation template: responsible player, cue, side-line reaction, turnover, event, clock,
// restart, pending whistle, phase and hooks. False when a whistle was already pending.
bool Violation(const VIOLATION_ROW& row, COURT_ACTOR* player)
{
    // Must stay first, so that a refused call leaves no stop code, sound, turnover or event
    // behind. Callers use the result to add their extra steps only to a whistle that was really
    // blown.
    if (Whistle_IsPending()) return false;
    if (row.stopCode >= 0) EVT_RecordStop(row.stopCode);
    EVT_SetResponsible(player);
    AnimSound_Whistle();
    if (row.sideline != 0) Sideline_React(row.sideline);
    // A row may ask for a turnover when nobody held the ball; then none is charged, though the
    // other steps go on.
    if (row.turnover && player != nullptr) EVT_BallLost(player);
    EventLog_PostWhistle(row.kind, player, nullptr, 0, 0);
    StopClock();
    // The side is read from the game state and not from the player's team, so a call with a null
    // player still has a team to restart.
    TEAM_AI_RECORD* team = row.toOffence ? G().offence : G().defence;
    if (row.restartKind >= 0)
        Game_SetupRestart(team, row.restartKind, 0);
    else
        Game_SetRestart(team, &G().restartSpot);
    // The ten-second row, for example, called at 200.0 resumes through Game_WhistleToDeadBall once
    // 202.3 is reached.
    Pend(Whistle_AfterDeadline, Game_WhistleToDeadBall, player, row.delay);
    WhistleHooks(player, OtherSide(player));
    return true;
}

// Live phase only, and in practice only for the two sub-types named here. The phase test also
// stops a second foul, since Pend has left PHASE_LIVE by then.
bool FoulAllowed()
{
    if (Game_GetPhase() != PHASE_LIVE) return false;
    return !Practice() || GameType_Is4Sub1() || GameType_Is4Sub2();
}

// The foul template. flags: the foul's own differences below.
struct FOUL_ROW {
    int32_t kind;
    int32_t stopCode;
    // Seconds to the deadline handed to Pend; the rows range from 0.5 to 6.0.
    float delay;
    int32_t n;          // the tendency statistics' event
    int32_t sideline;
};

//                          kind              stop              delay n line
constexpr FOUL_ROW kCharging = {WHISTLE_CHARGING, STOP_CHARGING, 6.0f, 0, 15};
constexpr FOUL_ROW kFoul14 = {WHISTLE_FOUL_14, STOP_FOUL_14, 0.5f, 2, kSidelineFoul};
constexpr FOUL_ROW kBlocking = {WHISTLE_BLOCKING, STOP_BLOCKING, 0.5f, 3, kSidelineFoul};
constexpr FOUL_ROW kFoul16 = {WHISTLE_FOUL_16, STOP_FOUL_16, 5.0f, 0, kSidelineFoul};
constexpr FOUL_ROW kFoul17 = {WHISTLE_FOUL_17, STOP_FOUL_17, 0.5f, 0, kSidelineFoul};
constexpr FOUL_ROW kFoul18 = {WHISTLE_FOUL_18, STOP_FOUL_18, 5.0f, 0, kSidelineFoul};

// Returns whether free throws were awarded; false and nothing done when the foul is not called.
bool Foul(const FOUL_ROW& row, COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t shooting, int32_t flag, int32_t forced,
          bool keepStandardAction)
{
    // A false result therefore has two meanings: the foul was refused here, or it was whistled
    // without free throws. A caller that must tell them apart has to make these tests itself
    // first.
    if (!FoulAllowed() || fouler == nullptr || fouled == nullptr || Whistle_IsPending()) return false;
    EVT_RecordStop(row.stopCode);
    AnimSound_Whistle();
    Sideline_React(row.sideline);
    // A live-play foul is no second foul of its play: the box score's no-attempt flag stays off,
    // or every later basket of the possession (the inbound keeps it) would score nothing.
    Stats_CreditFoul(fouler, fouled, shooting, 0);
    VipStats_CountEvent(fouler->team, row.n);
    EventHook_Form11(fouler);
    Game_CountFoul(fouler, row.kind == WHISTLE_CHARGING ? 0 : 1);
    // The fouled team's ordinary restart is set up before the call is decided, so it is already in
    // place when no free throws follow.
    Game_SetupRestart(fouled->team, 1, 0);
    int32_t shootingCall = 0;
    // Both halves are needed: a call that is accepted but awards zero shots counts as no free
    // throws and goes to a dead ball.
    const bool freeThrows = Game_SetFoulCall(fouled, shooting, &shootingCall, forced) != 0 && Game_GetFreeThrowsAwarded() > 0;
    // With keepStandardAction set, awarded free throws still make the function answer true, but
    // the pending whistle leads to a dead ball and not to Whistle_ActionFreeThrows.
    if (freeThrows && !keepStandardAction)
        Pend(Whistle_AfterDeadline, Whistle_ActionFreeThrows, fouled, row.delay);
    else
        Pend(Whistle_WhenSettled, Game_WhistleToDeadBall, fouled, row.delay);
    EventLog_PostWhistle(row.kind, fouler, fouled, flag, 0);
    return freeThrows;
}


}  // namespace

// ---- Violations ----

void EVT_TenSecondViolation()
{
    // Read once before the call, so that the player whistled is the one holding the ball at this
    // moment; the scoring flag is cleared only if the whistle was blown.
    COURT_ACTOR* holder = GameBallHolder();
    if (Violation(kTenSeconds, holder)) ClearShotFlag();
}

void EVT_ThreeSecondViolation(COURT_ACTOR* player) { Violation(kThreeSeconds, player); }
void Game_CallDefensiveThreeSeconds(COURT_ACTOR* player) { Violation(kDefensiveThreeSeconds, player); }

void EVT_SpecialModeViolation(COURT_ACTOR* player)
{
    if (Whistle_IsPending()) return;
    // A second side-line reaction on top of the row's own, given only when the call went through.
    if (Violation(kSpecialMode, player)) Sideline_React(14);
}

void EVT_DoubleDribble(COURT_ACTOR* player)
{
    // The violation template tests only for a pending whistle, so the game type, the rule setting
    // and the live phase have to be checked here.
    if (Practice() || !GameSettings_IsDoubleDribble() || Game_GetPhase() != PHASE_LIVE) return;
    Violation(kDoubleDribble, player);
}

void EVT_BackcourtViolation()
{
    COURT_ACTOR* holder = GameBallHolder();
    if (Violation(kBackcourt, holder)) EVT_TipOutcome(holder, 2);
}

void EVT_RefereeViolation(COURT_ACTOR* player)
{
    // Repeats the template's own test because the loop below changes every player's move flags
    // before the template is reached; without it a refused call would still clear them.
    if (Whistle_IsPending()) return;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (IsPlayer(a) && a->moveState != nullptr) a->moveState->moveFlags &= ~0x8ull;
    }
    Violation(kReferee, player);
}

void EVT_FiveSecondViolation(COURT_ACTOR* player) { Violation(kFiveSeconds, player); }

void EVT_BallOutOfBounds(BALL_RECORD* ball, int32_t forced, int32_t side)
{
    // With the rule switched off, no stadium loaded or a play editor session running, the ball may
    // leave the court without a call.
    if (!GameSettings_IsOutOfBounds() || !Stadium_IsLoaded() || PlayEditor_IsSession()) return;
    // A shootout ball that rolls away is the feeder's to fetch: nobody has a possession to lose.
    if (GameType_Is7Sub3()) return;
    if (ball == nullptr || ball != Ball_GetGameBall() || Game_GetPhase() != PHASE_LIVE) return;
    if (Practice() && GameSettings_GetPracticeKind() == 0) return;
    if (Whistle_IsPending()) return;
    // The holder counts before the last holder, and the ball goes to the opponent of that actor's
    // team. If there is no such actor, or he has no team, the offence keeps it.
    COURT_ACTOR* toucher = ball->holder != nullptr ? ball->holder : ball->lastHolder;
    TEAM_AI_RECORD* team = toucher != nullptr && toucher->team != nullptr ? toucher->team->opponent : G().offence;
    EVT_HUB_STATE* hub = EVT_GetHubState();
    if (hub->inboundPending) {
        // An out of bounds during a pending inbound restarts from the spot already stored. The
        // flag is used up here, so the next call works from the ball's position again.
        hub->inboundPending = 0;
        Game_SetRestart(team, &G().restartSpot);
    } else {
        VECTOR4 p;
        Ball_GetPosition(ball, &p);
        // With forced at 0, a ball at z = -1440 lies past 1432.56 and restarts from the baseline,
        // while one at z = 1400 gets the default restart. A forced call takes the baseline
        // wherever the ball is, and only then is side passed on.
        const int32_t kind = forced || std::fabs(p.z) > EVT_BASELINE_Z ? RESTART_BASELINE : RESTART_DEFAULT;
        Game_SetupRestart(team, kind, forced ? side : 0);
    }
    // A missed shot that goes out (off the ring or the board, or tipped out on the rebound) gives
    // the ball to the other side without a turnover: it is their rebound, as a box score counts it.
    const bool missedShot = ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_REBOUND;
    if (ball->state == BALL_STATE_SHOT) Ball_SetState(ball, BALL_STATE_REBOUND);
    ball->flags &= ~BALL_FLAG_SCORING;
    // A defender who knocks the ball out loses nothing: the turnover needs a toucher who is a
    // player on offence, and no missed shot.
    if (!missedShot && IsPlayer(toucher) && Player_IsOnOffense(toucher)) EVT_BallLost(toucher);
    // Differs from toucher: a holder who is not a player is passed over here in favour of the last
    // holder, so the event names a player or nobody.
    COURT_ACTOR* named = IsPlayer(ball->holder) ? ball->holder : IsPlayer(ball->lastHolder) ? ball->lastHolder : nullptr;
    // With nobody to name the whistle still blows: live play must not go on with a dead ball.
    EventLog_PostWhistle(WHISTLE_OUT_OF_BOUNDS, named, nullptr, 0, 0);
    Vip_OnPossessionEnd();
    AnimSound_Whistle();
    StopClock();
    // Only an offensive player is made responsible. Otherwise the name is wiped and the time moved
    // back, for example from 100.0 to 97.9, so that an earlier ball event is not taken for the
    // cause.
    if (named != nullptr && Player_IsOnOffense(named)) {
        EVT_SetResponsible(named);
    } else {
        hub->responsible = nullptr;
        hub->lastBallEventTime = Gameplay_GetTime() - kStaleResponsible;
    }
    Sideline_React(16);
    Pend(Whistle_AfterDeadline, Game_WhistleToDeadBall, named, 5.0f);
    GAME_RULES* rules = Game_GetRules();
    // A shot still being followed ends with the whistle; left set, these two would carry over into
    // the next play.
    rules->shotPending = 0;
    rules->touchedInFlight = 0;
    EVT_TipOutcome(toucher, 1);
}

void EVT_BallOutOfBoundsCheck(BALL_RECORD* ball)
{
    if (ball == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    VECTOR4 p;
    Ball_GetPosition(ball, &p);
    const bool outside = !Play_IsOnCourt(&p, 0.0f);
    if (outside || (std::fabs(p.z) > 1310.64f && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER))
        EVT_BallOutOfBounds(ball, 0, p.z < 0.0f ? -1 : 1);
}

// Answers 1 only when the whistle was blown. The player's own position picks the restart, not the
// ball's, and practice is left out altogether, whereas the ball's version admits some practice
// kinds.
int32_t EVT_PlayerOutOfBounds(COURT_ACTOR* player)
{
    if (player == nullptr || !GameSettings_IsOutOfBounds() || !Stadium_IsLoaded() || Practice() || Game_GetPhase() != PHASE_LIVE)
        return 0;
    if (Whistle_IsPending()) return 0;
    VECTOR4 at;
    Actor_GetPosition(player, &at);
    const int32_t kind = std::fabs(at.z) > EVT_BASELINE_Z ? RESTART_BASELINE : RESTART_DEFAULT;
    Game_SetupRestart(player->team != nullptr ? player->team->opponent : G().defence, kind, 0);
    if (Player_IsOnOffense(player)) {
        BALL_RECORD* ball = Ball_GetGameBall();
        COURT_ACTOR* loser = player;
        // A player who steps out during his pass has the turnover charged to the ball's last
        // holder, if that is a player; the whistle event still names the one who went out.
        if (MoveTop(player) == kMoveTopPass && ball != nullptr && IsPlayer(ball->lastHolder)) loser = ball->lastHolder;
        EVT_BallLost(loser);
    }
    EventLog_PostWhistle(WHISTLE_OUT_OF_BOUNDS, player, nullptr, 0, 0);
    Vip_OnPossessionEnd();
    AnimSound_Whistle();
    Sideline_React(16);
    EVT_SetResponsible(player);
    ClearShotFlag();
    StopClock();
    Pend(Whistle_AfterDeadline, Game_WhistleToDeadBall, player, 5.0f);
    WhistleHooks(player, OtherSide(player));
    return 1;
}

// Answers 1 when called. The toucher's side decides everything: a defender's touch awards the
// basket, an attacker's touch gives the ball away without one.
int32_t EVT_Goaltending(COURT_ACTOR* toucher, BALL_RECORD* ball)
{
    if (toucher == nullptr || ball == nullptr) return 0;
    COURT_ACTOR* shooter = ball->shooter;
    // A missing shooter gives no move and so does not block the call; only a shooter who is in the
    // dunk move does.
    if (MoveTop(shooter) == kMoveTopDunk || Practice() || !GameSettings_IsGoaltending() || Game_GetPhase() != PHASE_LIVE ||
        FreeThrowMode() || Whistle_IsPending())
        return 0;
    EVT_RecordStop(STOP_GOALTENDING);
    AnimSound_Whistle();
    // The shot is over for everyone, so the intentions that react to its release or help against
    // it are dropped at once.
    for (int32_t kind : {int32_t{INTENT_SHOT_RELEASED}, int32_t{INTENT_DRIVE_HELP}, int32_t{INTENT_SHOT_HELP}}) Intent_ClearKindAll(kind);
    int32_t restart;
    if (Player_IsOnOffense(toucher)) {
        EventLog_PostWhistle(WHISTLE_INTERFERENCE, toucher, shooter, 0, 0);
        EVT_SetResponsible(toucher);
        Expr_ScheduleWhistle(toucher, 0.0f);
        Sideline_React(12);
        restart = RESTART_FREE_THROW_LINE_EXTENDED;
    } else {
        EventLog_PostWhistle(WHISTLE_GOALTENDING, toucher, shooter, 0, 0);
        if (shooter != nullptr) Expr_ScheduleScore(shooter, 0.0f);
        Expr_ScheduleWhistle(toucher, 0.0f);
        // The basket counts as though it had gone in.
        Stats_CreditGoaltendBasket(toucher, shooter, ball);
        Game_OnBasketAfterWhistle(shooter, ball);
        Sideline_React(11);
        restart = RESTART_BASELINE;
    }
    // The defence gets the ball in both cases: after interference because the offence loses it,
    // after goaltending because the side scored on inbounds from its baseline.
    Game_SetupRestart(G().defence, restart, 0);
    // Cleared after the credit above, so the ball cannot score again by itself while the whistle
    // is pending.
    ball->flags &= ~BALL_FLAG_SCORING;
    StopClock();
    Pend(Whistle_AfterDeadline, Game_WhistleToDeadBall, toucher, 5.0f);
    WhistleHooks(toucher, OtherSide(toucher));
    return 1;
}

void EVT_ShotClockViolation()
{
    // Stopping the clock, naming the holder and clearing the scoring flag come ahead of the
    // pending test, so they take effect even when another whistle is already waiting.
    StopClock();
    COURT_ACTOR* holder = GameBallHolder();
    EVT_SetResponsible(holder);
    ClearShotFlag();
    if (Whistle_IsPending()) return;
    // The whistled player is the possession's latest catcher; without a catch it is the holder,
    // and the violation is still called.
    COURT_ACTOR* player = holder;
    if (const GAME_EVENT* c = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_CATCH)) {
        if (c->player1 != nullptr) {
            // The event holds a game record and not an actor, so the player on the court is
            // reached through the record's actor pointer.
            if (PLAYER_GAME_RECORD* r = static_cast<PLAYER_GAME_RECORD*>(c->player1->gameRecord)) player = r->actor;
        }
    }
    const int32_t type = Game_GetGameType();
    // Two game types leave out the whistle sound only; the event, restart and pending whistle
    // follow as usual.
    if (type != GAME_TYPE_SPECIAL_EVENT && type != GAME_TYPE_STREET) AnimSound_Whistle();
    Sideline_React(17);
    EventLog_PostWhistle(WHISTLE_SHOT_CLOCK, player, nullptr, 0, 0);
    Game_SetupRestart(G().defence, 1, 0);
    Pend(Whistle_AfterDeadline, Game_WhistleToDeadBall, player, 5.0f);
    WhistleHooks(player, OtherSide(player));
}

// Play goes on after this one: it sounds, posts its event and gets a side-line reaction, but
// touches neither clock, restart, phase nor pending whistle.
void EVT_Whistle12(COURT_ACTOR* a, COURT_ACTOR* b)
{
    AnimSound_Whistle();
    EventLog_PostWhistle(WHISTLE_12, a, b, 0, 0);
    Sideline_React(24);
}

// The offence keeps the ball and nobody is charged: no foul, turnover or whistle event is
// recorded, only a stop code and a restart after 3.0 s.
void EVT_OffenceRestart(COURT_ACTOR* player)
{
    if (Practice() || Game_GetPhase() != PHASE_LIVE || player == nullptr || Whistle_IsPending()) return;
    AnimSound_Whistle();
    Sideline_React(kSidelineFoul);
    EVT_RecordStop(STOP_OFFENCE_RESTART);
    Game_SetupRestart(G().offence, 1, 0);
    Pend(Whistle_AfterDeadline, Game_WhistleToDeadBall, player, 3.0f);
}

// ---- Fouls ----

int32_t EVT_IsFoulGame() { return !Practice() || GameType_Is4Sub1() || GameType_Is4Sub2() ? 1 : 0; }

// Has its own sequence because a charge is also a turnover and cancels the fouler's shot, and it
// never leads to free throws. From the kCharging row it takes only the side-line reaction, the
// statistics event and the delay.
void EVT_ChargingFoul(const GAME_ROLL* roll, COURT_ACTOR* fouler, COURT_ACTOR* fouled)
{
    (void)roll;
    if (!FoulAllowed() || fouler == nullptr || fouled == nullptr || Whistle_IsPending()) return;
    EVT_RecordStop(STOP_CHARGING);
    EVT_SetResponsible(fouler);
    ClearShotFlag();
    AnimSound_Whistle();
    Sideline_React(kCharging.sideline);
    Stats_CreditFoul(fouler, fouled, 0, 0);
    VipStats_CountEvent(fouler->team, kCharging.n);
    EventHook_Form11(fouler);
    Game_CountFoul(fouler, 0);
    // The fouler is the ball handler, so he is charged with a turnover as well as the foul.
    EVT_BallLost(fouler);
    EventLog_PostWhistle(WHISTLE_CHARGING, fouler, fouled, 0, 0);
    Mvs_CancelShot(fouler);
    Game_SetupRestart(fouled->team, 1, 0);
    // Waits on Whistle_WhenSettled and not on the plain deadline condition, as Foul does for its
    // calls without free throws.
    Pend(Whistle_WhenSettled, Game_WhistleToDeadBall, fouled, kCharging.delay);
    Sideline_React(10);
    Expr_ScheduleScore(fouled, 0.0f);
}

// Takes the fouled player first, as EVT_FoulKind16 does, while the other foul entries take the
// fouler first. Both parameters have the same type, so the compiler will not notice a swapped
// call.
void EVT_FoulKind14(COURT_ACTOR* fouled, COURT_ACTOR* fouler)
{
    Foul(kFoul14, fouler, fouled, 0, 0, 0, false);
}

void EVT_BlockingFoul(COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t shooting)
{
    if (BALL_RECORD* b = Ball_GetGameBall()) b->flags &= ~BALL_FLAG_BEYOND_ARC;
    // The same tests as in Foul, made early for two reasons: a refused foul must not cancel the
    // shot, and past this point a false answer from Foul can be read as whistled without free
    // throws.
    if (!FoulAllowed() || fouler == nullptr || fouled == nullptr || Whistle_IsPending()) return;
    // A shooter blocked before his release shoots free throws instead: his shot never counts.
    Mvs_CancelShot(fouled);
    // Called without free throws, the shot that drew it no longer counts.
    if (!Foul(kBlocking, fouler, fouled, shooting, shooting, 0, false)) ClearShotFlag();
    Sideline_React(9);
}

void EVT_FoulKind16(COURT_ACTOR* fouled, COURT_ACTOR* fouler)
{
    BALL_RECORD* b = Ball_GetGameBall();
    // Not called while a shot is in the air.
    if (b != nullptr && b->state == BALL_STATE_SHOT) return;
    // Late in a period the last argument keeps the dead-ball action, so awarded free throws do not
    // arm Whistle_ActionFreeThrows.
    Foul(kFoul16, fouler, fouled, 0, 0, 0, Game_IsLateInPeriod() != 0);
}

void EVT_FoulKind17(COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t forced)
{
    if (fouler == nullptr || fouled == nullptr) return;
    // Comes before Foul decides, so the team stops its deliberate fouling even when the whistle is
    // refused.
    Defense_StopFouling(fouler->team);
    // An attacker's foul wipes out the basket in progress; a defender's leaves the scoring flag
    // alone.
    if (fouler->team == G().offence) ClearShotFlag();
    Foul(kFoul17, fouler, fouled, 0, 0, forced, false);
}

void EVT_FoulKind18(COURT_ACTOR* fouler, COURT_ACTOR* fouled)
{
    // While a foul-limit call still has free throws to shoot, another foul of this kind is
    // ignored, so the running series is not replaced.
    if (G().call.kind == CALL_OVER_FOUL_LIMIT && Game_GetFreeThrowsLeft() > 0) return;
    ClearShotFlag();
    Foul(kFoul18, fouler, fouled, 0, 0, 0, false);
}

void EVT_ShootingFoul(COURT_ACTOR* fouler, COURT_ACTOR* shooter, int32_t forced)
{
    if (fouler == nullptr || shooter == nullptr) return;
    // The same move flag bars a call in EVT_Collision, there on the ball carrier.
    if (shooter->moveState != nullptr && (shooter->moveState->moveFlags & 0x4000u) != 0) return;
    if (fouler->team == shooter->team) return;
    if (Mvs_IsShooting(shooter)) {
        // A shooter still holding the ball: his place decides the count, not the flag.
        if (BALL_RECORD* b = Ball_GetGameBall(); b != nullptr && b->holder == shooter) b->flags &= ~BALL_FLAG_BEYOND_ARC;
    }
    // All tests must be passed before this point, since everything from the stop code on is
    // recorded without a way back.
    if (!EVT_IsFoulGame() || Game_GetPhase() != PHASE_LIVE || Whistle_IsPending()) return;
    EVT_RecordStop(STOP_SHOOTING_FOUL);
    AnimSound_Whistle();
    Defense_StopFouling(fouler->team);
    Game_CountFoul(fouler, 1);
    Stats_CreditFoul(fouler, shooter, 1, 0);
    VipStats_CountEvent(fouler->team, 1);
    EventHook_Form11(fouler);
    Mvs_CancelShot(shooter);
    // This practice sub-type shoots no free throws: the shooter's team gets a restart and the
    // phase goes straight to dead ball, with no pending whistle in between.
    if (GameType_Is4Sub2()) {
        Game_SetupRestart(shooter->team, 1, 0);
        Game_SetPhase(PHASE_DEAD_BALL);
    } else {
        int32_t shooting = 0;
        // Unlike Foul, the result is not looked at: a shooting foul arms the free throws in any
        // case, 7.0 s after the whistle.
        Game_SetFoulCall(shooter, 1, &shooting, 1);
        Pend(Whistle_AfterDeadline, Whistle_ActionFreeThrows, shooter, 7.0f);
        // Team play's dead-ball situation: the shooter, a free-throw situation, the shots.
        const int32_t situation[4] = {static_cast<int32_t>(reinterpret_cast<intptr_t>(shooter)), kSituationFreeThrows,
                                      Game_GetFreeThrowsAwarded(), 0};
        TeamPlay_SetSituation(situation);
    }
    EventLog_PostWhistle(WHISTLE_SHOOTING_FOUL, fouler, shooter, 0, forced);
    Sideline_React(8);
    Expr_ScheduleScore(shooter, 0.0f);
    Expr_ScheduleWhistle(fouler, 0.0f);
    // The two teams get different responses: 3 for the fouler's side, 5 for the shooter's.
    if (fouler->team != nullptr) Bhv_RunEventResponse(fouler->team, 3);
    if (shooter->team != nullptr) Bhv_RunEventResponse(shooter->team, kResponseWhistled);
}

// ---- Game flow ----

void EVT_JumpBallWon(TEAM_AI_RECORD* team, TEAM_AI_RECORD* other)
{
    (void)other;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Releases one move flag on every player, leaving the other bits of the mask as they were.
        if (IsPlayer(a) && a->moveState != nullptr) a->moveState->moveFlags &= ~0x4ull;
    }
    Intent_ClearKindAll(INTENT_JUMPBALL_TOSS);
    Intent_ClearKindAll(INTENT_BASKET_MADE);
    EventLog_PostPossessionChange(team);
    EventLog_PostTipOffWon();
    if (team != nullptr && GameSettings_IsAutoSwitch()) {
        COURT_ACTOR* first = team->onCourt;
        // Looks at the first player of the winning team only, and switches only if he has a
        // control record whose controller index is -1.
        if (first != nullptr && first->control != nullptr && first->control->controllerIndex == -1) Ctrl_SwitchOnMatchup(first);
    }
}

// The first argument is the side that now has the ball, the second the side that lost it; the
// defence steps below depend on that order.
void EVT_PossessionChanged(TEAM_AI_RECORD* team, TEAM_AI_RECORD* other)
{
    EVT_ResetResponsible();
    GAME_RULES* rules = Game_GetRules();
    // Shot bookkeeping belongs to the old possession and must not be settled against the new one.
    rules->shotPending = 0;
    rules->touchedInFlight = 0;
    EVT_ClearDeadBallIntentions();
    if (team != nullptr) Ctrl_ClearTeamStateBit(team);
    if (other != nullptr) Ctrl_ClearTeamStateBit(other);
    Stats_OnPossessionChange(other, team);
    TeamPlay_OnChangeOfPossession(team);
    FB_RollRunnerFlags(team);
    EventLog_PostPossessionChange(team);
    // Only a change in live play sends the losing side into transition defence. After a dead ball
    // the sets are left alone. The old play state is cleared before the new set is given.
    if (Game_GetPhase() == PHASE_LIVE && other != nullptr) {
        if (team != nullptr) Defense_ClearSet(team);
        Defense_ClearPlayState(other);
        Defense_SetSet(other, DEFSET_TRANSITION, 0, 0);
    }
    CrowdSound_PlayCue(team == TeamAI_GetAwayRecord() ? 7 : 5);
    GameFlow_OnPossession(team);
    GameNotice_AfterPossession();
}

void EVT_EndOfPeriod(int32_t period)
{
    ClipboardSlots_CloseAll();
    Stats_OnPeriodOver();
    EventLog_PostEndOfPeriod(period);
    TeamPlay_OnPeriodOver(period);
    Vip_OnPossessionEnd();
    EVT_ClearDeadBallIntentions();
    // Follows Stats_OnPeriodOver, so the period's statistics are closed before its points are
    // read.
    EVT_StorePeriodScores(period);
    // A flag left over would make the next period's first out of bounds restart from a stale spot.
    EVT_GetHubState()->inboundPending = 0;
}

// Closes the second period with a fixed number, so no period is passed in.
void EVT_Halftime()
{
    Rumble_StopAll();
    Stats_OnPeriodOver();
    TeamPlay_OnPeriodOver(2);
    EventLog_PostHalftime();
    EVT_StorePeriodScores(2);
}

// The scores are stored before VipStats_FinishGame, and GameEnd_Start comes last, after the
// closing work on the finished game.
void EVT_EndOfGame(int32_t period)
{
    ClipboardSlots_CloseAll();
    Stats_OnPeriodOver();
    EVT_StorePeriodScores(period);
    VipStats_FinishGame();
    GameDirector_QueueEvent(112);
    GameEnd_Start();
}

void EVT_PeriodStart(int32_t period)
{
    EVT_ResetResponsible();
    Rumble_StopAll();
    EventLog_PostPeriodStart(period);
    TeamPlay_OnRestart();
}

void EVT_StorePeriodScores(int32_t period)
{
    const int32_t mode = GameMode_GetType();
    // Three game modes keep no schedule scores. A period below 1 is refused because period - 1,
    // turned unsigned, would give a huge slot index.
    if (mode == 0 || mode == 3 || mode == 5 || period < 1) return;
    SCHEDULE_GAME* game = Schedule_GetCurrentGame();
    if (game == nullptr) return;
    // Every overtime shares the fifth slot: a later period never writes past the five.
    const int32_t last = static_cast<int32_t>(SCHEDULE_PERIODS);
    // With five slots, period 3 writes slot 2, while periods 5, 6 and 7 all write slot 4. The
    // points are read for the capped period too.
    const int32_t p = period < last ? period : last;
    // Home points go through SetByteA and away points through SetByteB. Each is stored in one
    // byte, which holds 0 to 255.
    Roster_SetByteA(game, static_cast<uint32_t>(p - 1), static_cast<uint8_t>(GameStats_GetTeamPeriodPoints(TeamAI_GetHomeRecord(), p)));
    Roster_SetByteB(game, static_cast<uint32_t>(p - 1), static_cast<uint8_t>(GameStats_GetTeamPeriodPoints(TeamAI_GetAwayRecord(), p)));
}

void EVT_Timeout(TEAM_AI_RECORD* side, int32_t kind, int32_t c)
{
    (void)c;
    // A time-out sets no phase, restart or pending whistle here; it refreshes the team statistics
    // before the event is posted, then tells team play.
    Sideline_React(25);
    GameStats_RecomputeTeams();
    EventLog_PostTimeout(side, kind);
    TeamPlay_OnTimeout();
    AnimSound_Whistle();
    TeamPlay_OnPause();
}

// ---- Collisions ----

namespace {

// The rating that weighs a collision's call, for the charger and for the defender.
float CallRating(COURT_ACTOR* player)
{
    // A rating of 99 gives 1.0 and one of 50 about 0.51; a player without a game record counts as
    // an even 0.5.
    PLAYER_GAME_RECORD* r = player != nullptr ? Actor_GetGamePlayer(player) : nullptr;
    return r != nullptr ? static_cast<float>(AI_GetRating10(r)) / 99.0f : 0.5f;
}

}  // namespace

int32_t EVT_Collision(COURT_ACTOR* a, COURT_ACTOR* b, int32_t kind, float x, int32_t flag)
{
    // Written as not greater than zero, so that a clock at exactly zero allows no call.
    if (a == nullptr || b == nullptr || Game_GetPhase() != PHASE_LIVE || !(Game_GetGameClock() > 0.0f)) return COLLISION_NONE;
    if (a->moveState != nullptr && (a->moveState->moveFlags & 0x4000u) != 0) return COLLISION_NONE;
    // The carrier must be a: without the ball in his hands, or against a team-mate, a contact is
    // never a foul.
    if (a->team == b->team || Actor_GetHeldBall(a) == nullptr) return COLLISION_NONE;
    // Posted before any roll, so the log also holds collisions that end without a call.
    EventLog_PostCollision(a, b, flag);
    // An undecided contact is settled here and then goes through the same case as one that arrived
    // already decided.
    if (kind == 1) kind = Game_TestCharge(a, b) ? 2 : 3;
    switch (kind) {
    case 2: {
        // The charger's own rating weighs a charge, the defender's a block or a shooting foul.
        // With a rating of 80, x at 0.5 and a slider factor of 1.0 the chance is about 0.40.
        const float q = Math_Clamp01OrZero(CallRating(a) * x * GameSettings_GetChargeSlider());
        if (!Game_RollChance(a, 1, q)) return COLLISION_NONE;
        // Looks up the roll under the same number, 1, that Game_RollChance was just given; the two
        // must be changed together.
        EVT_ChargingFoul(Game_FindRecentRoll(1, a->team, Game_GetRollWindow(1)), a, b);
        return COLLISION_CHARGING;
    }
    case 3: {
        const float q = Math_Clamp01OrZero(CallRating(b) * x * GameSettings_GetBlockingSlider());
        if (!Game_RollChance(b, 2, q)) return COLLISION_NONE;
        // The players change places, since the defender b is now the fouler; a carrier already in
        // his shot makes it a shooting call.
        EVT_BlockingFoul(b, a, Mvs_IsShooting(a) ? 1 : 0);
        return COLLISION_BLOCKING;
    }
    case 4: {
        // The fixed 0.5 halves the chance: rating 99, factor 1.0 and x at 1.0 still give only 0.5.
        const float q = Math_Clamp01OrZero(CallRating(b) * Game_GetShootingFoulFactor() * x * 0.5f);
        if (!Game_RollChance(b, 4, q)) return COLLISION_NONE;
        EVT_ShootingFoul(b, a, 0);
        return COLLISION_SHOOTING;
    }
    default: return COLLISION_NONE;
    }
}

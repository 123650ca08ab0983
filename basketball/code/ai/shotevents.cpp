/*
 * Turns the stages of a shot, from its start through release, flight, touches and basket or miss,
 * into calls on the statistics, event log, team behaviour, drills, sound and crowd. The release
 * stores the shooter on the ball and counts down the free throws in the game state's call record,
 * so the outcome functions read the number still to come. A touch in flight is parked in the hub
 * state and consumed only if the shot then misses and counts. The ball's scoring and beyond-arc
 * flags pick the branches, so they are cleared only after their last reader has run.
 */
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/eventhooks.h"
#include "basketball/code/sideline.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/ai/look.h"
#include "common/code/arena/weather.h"
#include "common/code/overlay2/overlaymanager.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transition.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/crowdlayers.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/holderstates.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/freethrowtally.h"
#include "basketball/code/gamenotice.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr float kLargest = 3.40282347e38f;
constexpr uint32_t kControlFlagHeld = 0x8;      // a court player's control record held for a restart
// Kept 64 bits wide because its complement is used as a mask: a 32-bit complement would
// zero-extend and wipe the upper half of a wider flag word.
constexpr uint64_t kMoveFlagsFreeThrow = 0x380;  // the free-throw line-up's move flags
constexpr uint32_t kMoveTopDunk = 0x10;
constexpr int32_t kRumbleTouch = 10;

// Side-line reactions.
enum : int32_t {
    SIDELINE_THREE_ATTEMPT = 20,
    SIDELINE_DEEP_ATTEMPT = 21,
    SIDELINE_THREE_MADE = 22,
    SIDELINE_THREE_MISSED = 23,
};

// Emotions and behaviour responses of a basket or a free throw.
enum : int32_t {
    EMOTION_SCORED = 1,
    EMOTION_SCORED_ON = 2,
    EMOTION_FREE_THROW_GOOD = 3,
    EMOTION_FREE_THROW_BAD = 4,
    EMOTION_AIR_TOUCH = 7,
    EMOTION_AIR_TOUCHED = 8,
    EMOTION_DUNK = 13,
    RESPONSE_SCORED_ON = 3,
    RESPONSE_SCORED = 4,
};

// Indexed by call kind; only kinds 2 and 5 hold 1. EVT_BallReleased consults it only while throws
// remain, to decide whether play goes live between them.
constexpr int32_t kFreeThrowContinuation[8] = {0, 0, 1, 0, 0, 1, 0, 0};
static_assert(sizeof(kFreeThrowContinuation) / sizeof(kFreeThrowContinuation[0]) == 8, "one row a call kind");

// Dereferences without a check, so the game state must exist before any helper built on this runs.
GAME_STATE& G() { return *Game_GetState(); }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
// A null ball counts as no shot, which lets EVT_ShotStarted test its ball without a guard of its
// own.
bool IsShot(const BALL_RECORD* ball) { return ball != nullptr && (ball->flags & BALL_FLAG_SCORING) != 0; }
bool IsThree(const BALL_RECORD* ball) { return ball != nullptr && (ball->flags & BALL_FLAG_BEYOND_ARC) != 0; }
bool Practice() { return Game_GetGameType() == GAME_TYPE_PRACTICE; }
// The free-throw practice game, whose tally counts the shots' release timing.
bool FreeThrowPractice() { return Practice() && GameSettings_GetPracticeKind() == 3; }

bool FreeThrowMode() { return Game_IsFreeThrowMode() != 0; }

int32_t CallKind() { return G().call.kind; }
// Read as signed so that the "<= 0" tests also catch a count that has gone below zero.
int32_t FreeThrowsLeft() { return static_cast<int32_t>(G().call.words[1]); }
void SetFreeThrowsLeft(int32_t n) { G().call.words[1] = n; }

// With no current move the result is 0xFFFFFFFF, which cannot equal kMoveTopDunk, so callers
// compare without a null check.
uint32_t MoveTop(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    return m != nullptr && m->current != nullptr ? Move_KindOf(m->current->kind) : 0xFFFFFFFFu;
}

// Returns the whole move id, or 0 when there is no move. EVT_ShotMade looks at the top byte:
// 0x10000005 >> 24 is 0x10, a dunk, while the 0 of a missing move never matches.
uint32_t MoveId(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    return m != nullptr && m->current != nullptr ? m->current->kind : 0;
}

// Null for a null actor, for a non-player and for a player without a game record. EVT_TipOutcome
// relies on this to reject a missing player before it reads his team.
PLAYER_RECORD* RosterOf(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = IsPlayer(a) ? Actor_GetGamePlayer(a) : nullptr;
    return r != nullptr ? r->rosterPlayer : nullptr;
}

bool IsHome(const COURT_ACTOR* a) { return a != nullptr && a->team != nullptr && a->team == TeamAI_GetHomeRecord(); }

// Both sides react: the player's side with (response, emotion), the other with its pair.
void SidesReact(COURT_ACTOR* player, int32_t mine, int32_t mineEmotion, int32_t theirs, int32_t theirEmotion)
{
    if (player == nullptr || player->team == nullptr) return;
    CrowdSound_PresetTeamReaction();
    Bhv_RunEventResponse(player->team, mine);
    Emotion_TeamReact(player->team, mineEmotion);
    if (TEAM_AI_RECORD* other = player->team->opponent) {
        Bhv_RunEventResponse(other, theirs);
        Emotion_TeamReact(other, theirEmotion);
    }
}

// The next link is read after the callback returns, so the callback must not unlink or free the
// actor it is given. Actors without a team are skipped, which lets callbacks use the team.
template <typename F> void ForEachCourtPlayer(F f)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (IsPlayer(a) && a->team != nullptr) f(a);
    }
}

// Drops the one restart bit and keeps the rest: control flags of 0x4008 become 0x4000.
void ClearHeldFlag()
{
    ForEachCourtPlayer([](COURT_ACTOR* a) {
        if (a->control != nullptr) a->control->flags &= ~kControlFlagHeld;
    });
}

// Wipes the whole word, including the 0x4000 bit that EVT_BallTouched tests on the shooter. Used
// once the last free throw has been decided, outside practice.
void ClearAllControlFlags()
{
    ForEachCourtPlayer([](COURT_ACTOR* a) {
        if (a->control != nullptr) a->control->flags = 0;
    });
}

void ResetTouchRecord(BALL_RECORD* ball)
{
    ball->playerContacts = 0;
    ball->lastTouched = nullptr;
}

// A drill challenge's free throws score nothing: each is posted as a restart of the free throws
// and the shooter takes the next one.
void NextChallengeFreeThrow(BALL_RECORD* ball, COURT_ACTOR* shooter, int32_t made)
{
    if (DrillChal_IsActive()) {
        if (made)
            Drill_OnShotMade(shooter, ball);
        else
            Drill_OnShotMissed(shooter, ball);
    }
    EventLog_PostRestartFreeThrow(made);
    Game_SetUpNextFreeThrow(shooter);
}

}  // namespace

// A kind outside 0 to 7 gives 0 instead of reading past the table, so a new call kind needs both a
// new row and a wider bound here.
int32_t EVT_FreeThrowContinues(int32_t kind) { return kind >= 0 && kind < 8 ? kFreeThrowContinuation[kind] : 0; }

// ---- Start and release ----

void EVT_ShotStarted(BALL_RECORD* ball, COURT_ACTOR* shooter)
{
    if (shooter == nullptr) return;
    Stats_OnShotStart(shooter);
    EventLog_PostShotStart(shooter);
    Vip_OnShotStart(shooter);
    TeamPlay_OnShotStart();
    if (FreeThrowPractice()) FreeThrowTally_Arm();
    // The statistics, log and team play above hear of every start with a shooter; the crowd and
    // side line react only to a ball flagged as scoring.
    if (!IsShot(ball)) return;
    CrowdSound_ShotHush();
    // One reaction per attempt: a shot from beyond the arc never also draws the deep-attempt
    // reaction, whose zone is tested only for the other shots.
    if (IsThree(ball)) {
        Sideline_React(SIDELINE_THREE_ATTEMPT);
    } else if (shooter->motion != nullptr) {
        VECTOR4 at;
        Actor_GetPosition(shooter, &at);
        if (Court_IsPointInZone(&at, -60.96f)) Sideline_React(SIDELINE_DEEP_ATTEMPT);
    }
}

void EVT_JumpshotStarted(COURT_ACTOR* shooter)
{
    if (shooter == nullptr) return;
    if (shooter->moveState != nullptr && (shooter->moveState->moveFlags & 0x10u) != 0) Mvs_AllowRedribble(shooter);
    Help_ContestShot(shooter);
    Intent_PostJumpShotHelp(shooter);
    Expr_OnShot(shooter);
}

// Decides whether the teams prepare for a rebound and a change of ends or stay put for another
// free throw. It must run before the release takes one off the count: with 2 left the transition
// is reset, with 1 left shot roles and the opponent's transition are assigned. Over the foul limit
// the second path is taken whatever the count.
int32_t EVT_ShotPossessionHandOff(COURT_ACTOR* shooter)
{
    TEAM_AI_RECORD* offence = G().offence;
    // Read before the calls below, so the returned value describes the offence's play state as it
    // stood at the release; EVT_BallReleased hands it on with the release record.
    const int32_t g = offence != nullptr && TeamPlay_GetPlayState(offence) == 2 ? 1 : 0;
    if (FreeThrowMode() && FreeThrowsLeft() >= 2 && CallKind() != CALL_OVER_FOUL_LIMIT) {
        Transition_Reset();
        ShotRole_Clear();
        EVT_ClearDeadBallIntentions();
    } else {
        ShotRole_Assign(shooter != nullptr ? shooter->team : nullptr);
        Transition_PreAssign(shooter != nullptr && shooter->team != nullptr ? shooter->team->opponent : nullptr, shooter);
    }
    Intent_PostShotReleased(shooter);
    return g;
}

void EVT_BallReleased(BALL_RECORD* ball, COURT_ACTOR* shooter, float a, float b, COURT_ACTOR* defender, int32_t d)
{
    if (ball == nullptr || shooter == nullptr) return;
    // A release in the tip-off phase leaves the ball's shooter and flags untouched.
    if (Game_GetPhase() == PHASE_TIPOFF) return;
    // The outcome functions take the shooter from here, not from an argument. A release by anyone
    // but a player keeps the earlier shooter.
    if (IsPlayer(shooter)) ball->shooter = shooter;
    // A touch in the air counts from the release: one on the ball's earlier flight is not this one's.
    ball->flags &= ~BALL_FLAG_AIR_TOUCHED;
    // Captured once, so the steps at the end judge the release by the flag as it stood here even
    // if a call in between changes the ball.
    const bool shot = IsShot(ball);
    // A defender checking the ball back is no shot: the check is done.
    if (GameSettings_GetWords()->checkBallWord != 0 && Game_NeedsTakeBack(shooter, ball)) {
        Game_ResolveHalfCourtCheck(shooter, ball);
        return;
    }
    Drill_OnBallReleased(shooter, ball, 0.0f, 0.0f);
    Stats_OnShotReleased(shooter, ball);
    int32_t g = 0;
    // Practice skips the team hand-off and the free-throw countdown, except in the two game types
    // named here, which play on like a game.
    if (!Practice() || GameType_Is4Sub1() || GameType_Is4Sub2()) {
        Bhv_SetTeamInboundState(shooter);
        Intent_ClearKindAll(INTENT_PASS_LANE);
        // Has to come before the countdown below, since it tests for two or more throws left, this
        // one included.
        g = EVT_ShotPossessionHandOff(shooter);
        if (FreeThrowMode()) {
            // A free throw must not carry the mark of an earlier long shot, or the later IsThree
            // tests would take it for a three.
            ball->flags &= ~BALL_FLAG_BEYOND_ARC;
            // A count already at 0 is the last shot too: the ball must still go live.
            const int32_t left = FreeThrowsLeft() > 0 ? FreeThrowsLeft() - 1 : 0;
            // From here on the count means throws still to come. With two awarded, the first
            // release stores 1 and the ball goes live only if the call kind continues; the second
            // stores 0, finishes the flow override and goes live in every case.
            SetFreeThrowsLeft(left);
            if (left > 0) {
                if (EVT_FreeThrowContinues(CallKind())) EVT_FreeThrowLive();
            } else {
                GameFlowOverride_Finish();
                EVT_FreeThrowLive();
            }
        } else {
            TeamPlay_OnShotEvent(shooter);
        }
    }
    if (FreeThrowPractice()) FreeThrowTally_CountRelease();
    AnimSound_Shoot(shooter, ball);
    if (shot) EventLog_PostShotRelease(shooter, 0, b, a, b, defender, d);
    if (shot && GameType_Is7Sub3()) GameMode_ShootoutOnBallEvent(shooter, ball, SHOOTOUT_BALL_SHOT);
    if (shot) {
        Ctrl_OnShotReleased(shooter);
        GameFlow_OnShotTaken();
        if (!FreeThrowMode()) Vip_OnShotRelease(shooter, Mvs_GetShotClass(shooter), a, g);
        // Stays set until EVT_RimRattle clears it, within the functions here.
        Game_GetRules()->shotPending = 1;
    }
}

// Ends the line-up: players are let go first, then the phase turns live, then the defence gets a
// set if it has none. A set already chosen is kept. For CALL_BEST_SHOOTER only the held flags are
// cleared, and the phase, the defence and the line-up's move flags stay as they are.
void EVT_FreeThrowLive()
{
    ClearHeldFlag();
    if (CallKind() == CALL_BEST_SHOOTER) return;
    Game_SetPhase(PHASE_LIVE);
    TEAM_AI_RECORD* defence = G().defence;
    if (defence != nullptr && Defense_GetSet(defence) == DEFSET_NONE) Defense_SetSet(defence, DEFSET_MAN, 0, 0);
    ForEachCourtPlayer([](COURT_ACTOR* p) {
        if (p->moveState != nullptr) p->moveState->moveFlags &= ~kMoveFlagsFreeThrow;
    });
    TeamPlay_StartDefenders();
}

// Does nothing while the phase is live, so intentions in play survive a call made too early; a
// caller that wants them cleared must have left the live phase first.
void EVT_ClearDeadBallIntentions()
{
    if (Game_GetPhase() == PHASE_LIVE) return;
    for (int32_t kind : {13, 14, 5, 6, 7, 8, 9, 11, 12, 10}) Intent_ClearKindAll(kind);
}

// True only when all three limits hold, with both edges included: a margin of 2 either way in
// period 4 with 30.0 on the clock gives 1, while a margin of 3, or the same score in period 3,
// gives 0. Free throws draw team reactions only when this holds.
int32_t EVT_IsCloseLateGame(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return 0;
    const int32_t margin = Game_GetScoreMargin(player->team);
    return std::abs(margin) <= 2 && Game_GetPeriod() > 3 && Game_GetGameClock() <= 30.0f ? 1 : 0;
}

// ---- Outcomes ----

// A free throw ends once. Swatted in flight it is missed there and then, and a ball that still
// drops through the net after that is no shot: it would count the throw again, as made.
static void EndMissedFreeThrow(BALL_RECORD* ball) { ball->flags &= ~BALL_FLAG_SCORING; }

// Settles a miss in a fixed order: special free-throw calls first, then the statistics, then the
// pending block, and last the log entry with the value the shot would have had. The statistics
// need the scoring flag, so it is cleared for a free throw only after they have run.
void EVT_ShotMissed(BALL_RECORD* ball, int32_t a)
{
    if (ball == nullptr) return;
    COURT_ACTOR* shooter = ball->shooter;
    if (GameType_Is7Sub3()) GameMode_ShootoutOnBallEvent(shooter, ball, SHOOTOUT_BALL_MISSED);
    Intent_ClearKindAll(INTENT_DRIVE_HELP);
    Intent_ClearKindAll(INTENT_SHOT_HELP);
    const bool freeThrow = FreeThrowMode();
    if (freeThrow) {
        GameFlowOverride_ClearHold();
        // Unlike the two kinds below, this one does not return: the count is zeroed, play goes
        // live, and the miss is then credited and logged like any other.
        if (CallKind() == CALL_OVER_FOUL_LIMIT) {
            SetFreeThrowsLeft(0);
            EVT_FreeThrowLive();
        } else if (CallKind() == CALL_STREET_SCORING) {
            // Credit comes before the flag is cleared, because IsShot reads that same flag.
            if (IsShot(ball)) Stats_CreditMissedShot(ball);
            EndMissedFreeThrow(ball);
            SetFreeThrowsLeft(0);
            EVT_FreeThrowLive();
            return;
        } else if (CallKind() == CALL_STREET_FOUL) {
            NextChallengeFreeThrow(ball, shooter, 0);
            return;
        }
    }
    Drill_OnShotMissed(shooter, ball);
    int32_t counted = 0;
    if (IsShot(ball)) {
        counted = Stats_CreditMissedShot(ball);
        // Block and touch are looked at only when the statistics accepted the miss, so a rejected
        // attempt leaves the pending touch in the hub.
        if (counted) {
            EVT_HUB_STATE* hub = EVT_GetHubState();
            if ((ball->flags & BALL_FLAG_AIR_TOUCHED) != 0) {
                // The statistics credit the block of the touch and name its toucher and shooter.
                COURT_ACTOR* toucher = nullptr;
                COURT_ACTOR* releaser = nullptr;
                Stats_CreditBlock(&toucher, &releaser);
                if (toucher != nullptr && releaser == shooter) EventHook_Form5And10(toucher, shooter);
                // The hub's record is used only if its toucher and releaser are the pair the
                // statistics named; a touch left from another shot would otherwise be logged
                // against this one.
                if (toucher != nullptr && hub->airTouchPending && hub->airToucher == toucher && hub->airTouchReleaser == shooter) {
                    const VECTOR4 v = {hub->airTouchVector[0], hub->airTouchVector[1], hub->airTouchVector[2], hub->airTouchVector[3]};
                    EventLog_PostShotTouchedMiss(toucher, shooter, &v, hub->airTouchKind);
                }
                // Cleared whether or not the record matched, so it cannot be applied to a later
                // miss.
                hub->airTouchPending = 0;
            }
            if (freeThrow) Vip_OnOverallEvent(shooter, 0);
        }
        EventHook_Form8(shooter, ball);
    }
    if (Practice() && GameSettings_GetPracticeKind() == 4) PlayPractice_ScheduleRestart(1.0f);
    if (freeThrow) {
        EndMissedFreeThrow(ball);
        Game_OnFreeThrowMissed();
        // The arguments are crossed on purpose: the shooter's side gets the scored-on response and
        // the bad free-throw emotion, while the opponents react as if they had scored.
        if (EVT_IsCloseLateGame(shooter))
            SidesReact(shooter, RESPONSE_SCORED_ON, EMOTION_FREE_THROW_BAD, RESPONSE_SCORED, EMOTION_FREE_THROW_GOOD);
        // The release has already taken this throw off the count, so a value above 0 means another
        // follows and the line-up is reset; otherwise the control flags are released.
        if (FreeThrowsLeft() > 0) {
            if (CallKind() == CALL_SHOOTING_FOUL) Bhv_FreeThrowReset(shooter);
        } else if (!Practice()) {
            ClearAllControlFlags();
        }
        // Free throws leave here, so the point values below are chosen for field goals only.
        EventLog_PostShotMiss(Game_GetFreeThrowValue(), counted);
        return;
    }
    (void)a;
    if (IsThree(ball)) {
        EventLog_PostShotMiss(Game_GetThreePointValue(), counted);
        Sideline_React(SIDELINE_THREE_MISSED);
    } else {
        EventLog_PostShotMiss(Game_GetTwoPointValue(), counted);
    }
}

// Credits the basket along one of two paths, then runs the reactions common to both. The
// beyond-arc flag is needed for choosing the path and is still set when the hook runs, so it is
// cleared near the end; the shootout hears last.
void EVT_ShotMade(BALL_RECORD* ball, int32_t value)
{
    if (ball == nullptr) return;
    COURT_ACTOR* shooter = ball->shooter;
    // The shootout's basket counts by its ball; the round hears of it once it is credited.
    const bool shootout = GameType_Is7Sub3() != 0;
    if (shootout) GameMode_ShootoutSetShotPointValue(ball);
    Intent_ClearKindAll(INTENT_SHOT_RELEASED);
    Intent_ClearKindAll(INTENT_DRIVE_HELP);
    Intent_ClearKindAll(INTENT_SHOT_HELP);
    ResetTouchRecord(ball);
    const bool freeThrow = FreeThrowMode();
    // Leaves before the credit below, so these throws add nothing to the score kept there.
    if (freeThrow && CallKind() == CALL_STREET_FOUL) {
        NextChallengeFreeThrow(ball, shooter, 1);
        return;
    }
    Stats_CreditBasket(ball, shooter);
    // A ball without the scoring flag, such as a free throw already ended as missed, stops here:
    // no drill notice, points step, reaction or log entry follows.
    if (!IsShot(ball) || shooter == nullptr) return;
    if (Stats_IsRecording()) EVT_ScoringStat(shooter);
    Drill_OnShotMade(shooter, ball);
    if (GameSettings_GetWords()->directScoringWord != 0) {
        // The basket is credited here, with no free-throw or restart step of the game state.
        if (freeThrow)
            EVT_FreeThrowMade(shooter, CallKind() == CALL_BEST_SHOOTER ? 1 : 0);
        else if (IsThree(ball))
            EVT_ThreePointerMade(shooter);
        else
            EVT_TwoPointerMade(shooter, ball);
    } else if (freeThrow) {
        // The game state's free-throw step credits the point and sets up what follows.
        Game_OnFreeThrowMade(value);
        // The expression goes to the defender matched with the shooter, and is skipped when there
        // is none; a field goal schedules it for the shooter himself.
        if (COURT_ACTOR* matched = Defense_FindMatchedPlayer(shooter)) Expr_ScheduleScore(matched, 0.0f);
        if (FreeThrowsLeft() <= 0) {
            if (!Practice()) ClearAllControlFlags();
        } else if (CallKind() == CALL_SHOOTING_FOUL) {
            Bhv_FreeThrowReset(shooter);
        }
    } else {
        Expr_ScheduleScore(shooter, 0.0f);
        Game_OnFieldGoalMade(shooter, ball, value);
    }
    if (Practice() && GameSettings_GetPracticeKind() == 4) PlayPractice_ScheduleRestart(0.5f);
    // Every field goal brings the team reactions, but a free throw does so only in a close late
    // game.
    if (!freeThrow || EVT_IsCloseLateGame(shooter)) {
        SidesReact(shooter, RESPONSE_SCORED, freeThrow ? EMOTION_FREE_THROW_GOOD : EMOTION_SCORED, RESPONSE_SCORED_ON,
                   freeThrow ? EMOTION_FREE_THROW_BAD : EMOTION_SCORED_ON);
        if (IsHome(shooter)) CrowdSound_PlayCue(4);
        if ((MoveId(shooter) >> 24) == kMoveTopDunk && shooter->team != nullptr) Emotion_TeamReact(shooter->team, EMOTION_DUNK);
    }
    EventHook_Form1(shooter, ball);
    ball->flags &= ~BALL_FLAG_BEYOND_ARC;
    if (shootout) GameMode_ShootoutOnBallEvent(shooter, ball, SHOOTOUT_BALL_MADE);
}

// Credits one free throw in the direct path. The flag only selects which of the two statistics
// calls is made; points, log and notice are the same for both.
void EVT_FreeThrowMade(COURT_ACTOR* shooter, int32_t technical)
{
    if (shooter == nullptr) return;
    if (technical)
        Stats_CreditFreeThrowMade(shooter);
    else
        Stats_CreditFreeThrowMadeAndOne(shooter);
    EVT_GetHubState()->lastScorer = RosterOf(shooter);
    Vip_OnOverallEvent(shooter, 1);
    // Score state is written before the log entry and the notice, so both run with this basket's
    // points already in place.
    Game_GetRules()->lastPoints = Game_GetFreeThrowValue();
    Game_GetRules()->madeBasket = 1;
    if (FreeThrowPractice()) FreeThrowTally_CountMake();
    EventLog_PostBasket(shooter, Game_GetFreeThrowValue());
    GameNotice_AfterBasket();
}

// The part shared by twos and threes. The callers store the last scorer and credit the statistics
// first, so the notice at the end comes after all of that.
static void FieldGoalMade(COURT_ACTOR* shooter, int32_t points)
{
    EventLog_PostBasket(shooter, points);
    Game_GetRules()->lastPoints = points;
    Game_GetRules()->madeBasket = 1;
    Expr_OnBasket(shooter);
    GameNotice_AfterBasket();
}

void EVT_TwoPointerMade(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    if (shooter == nullptr) return;
    EVT_GetHubState()->lastScorer = RosterOf(shooter);
    Stats_CreditTwoMade(shooter, ball);
    FieldGoalMade(shooter, Game_GetTwoPointValue());
}

void EVT_ThreePointerMade(COURT_ACTOR* shooter)
{
    if (shooter == nullptr) return;
    EVT_GetHubState()->lastScorer = RosterOf(shooter);
    Stats_CreditThreeMade(shooter);
    FieldGoalMade(shooter, Game_GetThreePointValue());
    Sideline_React(SIDELINE_THREE_MADE);
}

// ---- Fakes and contacts with the basket ----

void EVT_ShotFake(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    EventLog_PostShotFake(player);
    Vip_OnShotFake(player);
    Bhv_CountFake(player);
}

void EVT_ShotFakeEnd(COURT_ACTOR* player) { EventLog_PostShotFakeEnd(player); }

void EVT_RimHit(BALL_RECORD* ball, const VECTOR4* point, float x)
{
    (void)x;
    if (ball == nullptr) return;
    // For CALL_BEST_SHOOTER the rim does not restart the shot clock; EVT_RimHitAgain makes no such
    // exception.
    if (CallKind() != CALL_BEST_SHOOTER) Game_ResetShotClock();
    Intent_ClearKindAll(INTENT_DRIVE_HELP);
    Intent_ClearKindAll(INTENT_SHOT_HELP);
    AnimSound_HitRim(ball);
    EventLog_PostRimHit(point);  // the flight code marks the ball's rim contact itself
}

void EVT_BackboardHit(BALL_RECORD* ball, const VECTOR4* point, float x)
{
    (void)x;
    if (ball == nullptr) return;
    AnimSound_HitBackboard(ball);
    EventLog_PostBackboardHit(point);
}

// Marks the ball dead on the rim and undoes the shot state set at release and at a touch in
// flight. The intentions are cleared only if the phase is no longer live.
void EVT_RimRattle()
{
    GAME_RULES* rules = Game_GetRules();
    rules->ballDeadOnRim = 1;
    rules->shotPending = 0;
    rules->touchedInFlight = 0;
    EVT_ClearDeadBallIntentions();
    EventLog_PostRimRattle();
    Vip_OnPossessionEnd();
    TeamPlay_OnDeadBall();
}

void EVT_BallBounce(BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    AnimSound_BallBounce(ball);
    VECTOR4 at;
    Ball_GetPosition(ball, &at);
    Weather_AddBallSplash(&at);
    ResetTouchRecord(ball);
    if (ball->state == BALL_STATE_LOOSE) {
        const GAME_EVENT* latest = EventLog_FindLatest();
        const GAME_EVENT* loose = latest != nullptr ? EventLog_FindPreviousOfType(EVENT_LOOSE_BALL, latest) : nullptr;
        const GAME_EVENT* caught = latest != nullptr ? EventLog_FindPreviousOfType(EVENT_CATCH, latest) : nullptr;
        // The flag is 1 when the ball has come loose anew: no loose ball is found in the log, or a
        // catch has a greater time than it. Loose at 10 and caught at 12 gives 1; with loose at 13
        // after that catch, the next bounce gives 0.
        const int32_t flag = loose == nullptr || (caught != nullptr && loose->gameTime < caught->gameTime) ? 1 : 0;
        EventLog_PostLooseBall(flag);
    }
}

// ---- Touches ----

int32_t EVT_IsInRimCylinder(const BALL_RECORD* ball, int32_t attackDirection)
{
    if (ball == nullptr) return 0;
    VECTOR4 p, v;
    Ball_GetPosition(ball, &p);
    Ball_GetVelocity(ball, &v);
    // Any direction below zero picks the basket at negative z; zero counts as positive.
    const float bz = static_cast<float>(attackDirection < 0 ? -1 : 1) * 1272.54f;
    const float dx = p.x, dz = p.z - bz;
    const float r = EVT_CYLINDER_RADIUS * Ball_GetScale();
    // Squared lengths are compared, which avoids a square root. For direction -1 and a ball at x
    // 5, z -1260, dz is 12.54 and the sum is about 182.25, so the ball is inside when the scaled
    // radius is a little over 13.5.
    return p.y > EVT_CYLINDER_LOW && p.y < EVT_CYLINDER_HIGH && dx * dx + dz * dz < r * r && v.y < 0.0f ? 1 : 0;
}

void EVT_ResetBallTouch(BALL_RECORD* ball)
{
    if (ball != nullptr) ResetTouchRecord(ball);
}

// First judges a touch on a shot in flight, as goaltending or as a defender's touch in the air,
// then does the bookkeeping due for any touch. The judgement must come first, because the steps
// after it reset the touch record and may change the ball's state.
void EVT_BallTouched(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (ball == nullptr || actor == nullptr) return;
    if (ball->state == BALL_STATE_SHOT && IsPlayer(actor)) {
        COURT_ACTOR* shooter = ball->shooter;
        const int32_t phase = Game_GetPhase();
        const bool onWayDown = IsShot(ball) && (phase == PHASE_LIVE || phase == PHASE_WHISTLE) &&
                               (ball->flags & 0x1u) == 0 && !(shooter != nullptr && shooter->control != nullptr &&
                                                               (shooter->control->flags & 0x4000u) != 0);
        if (onWayDown) {
            const BALL_RECORD* game = Ball_GetGameBall();
            // A dunk is recognised from the holder of the game ball or from the shooter, since
            // either may be the one in the dunk move.
            const bool dunk = (game != nullptr && IsPlayer(game->holder) && MoveTop(game->holder) == kMoveTopDunk) ||
                              MoveTop(shooter) == kMoveTopDunk;
            // Without a known shooter the toucher's own direction selects the basket to measure
            // against.
            if (!dunk && !EVT_IsInRimCylinder(ball, Actor_GetAttackDirection(shooter != nullptr ? shooter : actor)) &&
                ball->state != BALL_STATE_MADE)
                EVT_Goaltending(actor, ball);
        } else if (Player_IsOnDefense(actor)) {
            VECTOR4 v;
            Ball_GetVelocity(ball, &v);
            EVT_BallTouchedInAir(ball, actor, &v, EVT_TOUCH_BODY);
        }
    }
    EVT_GetHubState()->inboundPending = 0;
    if (ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_REBOUND) ResetTouchRecord(ball);
    Game_NoteContact(actor);
    // Comes after the touch-record test, so knocking a held ball loose leaves that record as it
    // was.
    if (ball->state == BALL_STATE_HELD) Ball_SetState(ball, BALL_STATE_LOOSE);
    ball->lastHolder = actor;
    EventLog_PostDeflection(actor);
    Vip_OnDeflection(actor);
    Drill_OnBallTouched(actor, ball);
    Rumble_PlayPreset(actor, kRumbleTouch);
}

// Notes the first touch of a flight so that EVT_ShotMissed can turn it into a block. The flag is
// raised for every touch, but toucher, vector and reactions are recorded only once and only in
// live play; the next release clears the flag.
void EVT_BallTouchedInAir(BALL_RECORD* ball, COURT_ACTOR* player, const VECTOR4* vector, int32_t kind)
{
    if (ball == nullptr || player == nullptr) return;
    AnimSound_CatchTimed(ball);
    // The old flags are saved before the bit is set; testing the ball afterwards would make every
    // touch look like a second one.
    const uint32_t before = ball->flags;
    ball->flags |= BALL_FLAG_AIR_TOUCHED;
    ResetTouchRecord(ball);
    if ((before & BALL_FLAG_AIR_TOUCHED) != 0 || Game_GetPhase() != PHASE_LIVE) return;
    Stats_SetPendingBlock(player, ball->shooter);  // a block when the shot misses
    EVT_HUB_STATE* hub = EVT_GetHubState();
    hub->airTouchReleaser = ball->shooter;
    hub->airToucher = player;
    // With no vector given, the hub keeps the numbers of the previous touch while the rest of the
    // record is replaced.
    if (vector != nullptr) {
        hub->airTouchVector[0] = vector->x;
        hub->airTouchVector[1] = vector->y;
        hub->airTouchVector[2] = vector->z;
        hub->airTouchVector[3] = vector->w;
    }
    hub->airTouchKind = kind;
    hub->airTouchPending = 1;
    Expr_OnTouch(player, 1);
    Vip_OnDeflection(player);
    Game_GetRules()->touchedInFlight = 1;
    if (player->team != nullptr) {
        Emotion_TeamReact(player->team, EMOTION_AIR_TOUCH);
        if (player->team->opponent != nullptr) Emotion_TeamReact(player->team->opponent, EMOTION_AIR_TOUCHED);
    }
}

void EVT_ShotBlocked(COURT_ACTOR* blocker, BALL_RECORD* ball)
{
    if (blocker == nullptr || ball == nullptr || (ball->state != BALL_STATE_SHOT && !IsShot(ball))) return;
    // Only an opponent blocks a shot: a teammate who meets it tips it.
    const COURT_ACTOR* shooter = ball->shooter;
    // Teams are compared when the shooter's is known; otherwise being on defence stands in for
    // being an opponent.
    const bool opponent = shooter != nullptr && shooter->team != nullptr ? blocker->team != shooter->team : Player_IsOnDefense(blocker) != 0;
    if (!opponent) return;
    VECTOR4 v;
    Ball_GetVelocity(ball, &v);
    EVT_BallTouchedInAir(ball, blocker, &v, EVT_TOUCH_BLOCK);
}

int32_t Evt_IsTipInAllowed(COURT_ACTOR* tipper, BALL_RECORD* ball)
{
    if (tipper == nullptr || ball == nullptr || tipper->team == nullptr) return 0;
    // Only in live play with time on the clock, never on a free throw, and only toward the basket
    // the tipper's side attacks: the side on offence, the shooter's own.
    if (Game_GetPhase() != PHASE_LIVE || FreeThrowMode() || !(Game_GetGameClock() > 0.0f)) return 0;
    const GAME_STATE* g = Game_GetState();
    if (g == nullptr || tipper->team != g->offence) return 0;
    const COURT_ACTOR* shooter = ball->shooter;
    // With no shooter recorded the tip is allowed, since no opposing shot can be shown.
    return shooter == nullptr || shooter->team == tipper->team ? 1 : 0;
}

// Logs what became of the latest tip, at most once and only within 4 seconds of it. The tipper is
// found through the log entry, the player who ended up with the ball is the argument, and kind 0
// logs nothing.
void EVT_TipOutcome(COURT_ACTOR* player, int32_t kind)
{
    const GAME_EVENT* tip = EventLog_FindLatestOfType(EVENT_BALL_TIPPED);
    if (tip == nullptr || tip->player1 == nullptr) return;
    const GAME_EVENT* outcome = EventLog_FindLatestOfType(EVENT_TIP_OUTCOME);
    if (outcome != nullptr) {
        const float d = outcome->realTime - tip->realTime;
        // With a tip at 100.0, an outcome at 102.5 belongs to it and ends the call. An outcome at
        // 95.0 gives a negative difference, belongs to an earlier tip, and does not block this
        // one.
        if (d > 0.0f && d < 4.0f) return;
    }
    const float since = GameClock_GetElapsed() - tip->realTime;
    if (!(since > 0.0f && since < 4.0f)) return;
    PLAYER_GAME_RECORD* tipperGame = static_cast<PLAYER_GAME_RECORD*>(tip->player1->gameRecord);
    COURT_ACTOR* tipper = tipperGame != nullptr ? tipperGame->actor : nullptr;
    if (tipper == nullptr || tipper->kind == ACTOR_KIND_BENCH) return;
    int32_t result = 0;
    switch (kind) {
    case 0: return;
    case 1: result = 1; break;
    case 2:
        if (RosterOf(tipper) == nullptr || RosterOf(player) == nullptr) return;
        result = 2;
        break;
    default:
        // The roster test also guarantees that player is not null before the teams are compared; 3
        // means the tipper's own team and 4 the other.
        if (RosterOf(tipper) == nullptr || RosterOf(player) == nullptr) return;
        result = tipper->team == player->team ? 3 : 4;
        break;
    }
    EventLog_PostTipOutcome(tipper, player, result);
}

// ---- Post play ----

void EVT_PostUp(COURT_ACTOR* player, COURT_ACTOR* defender)
{
    if (player == nullptr) return;
    EventLog_PostPostUp(player, defender);
    Vip_StartPostUp(player, defender);
    Expr_OnPostUp(player, 1);
    if (defender != nullptr) Expr_OnPostUp(defender, 0);
}

void EVT_PostUpEnd(COURT_ACTOR* player) { EventLog_PostPostUpEnd(player); }

// ---- The shooting moves' stages ----

uint32_t EVT_ShotTimingText(int32_t grade)
{
    switch (grade) {
    case 0: return 0;
    case 1: return 0x1db50dd3u;
    case 2: return 0x349f9a92u;
    case 3: return 0xca110f13u;
    case 5: return 0x6c5bccf1u;
    case 6: return 0x36d53b69u;
    case 7: return 0xcf06f37au;
    default: return 0xd223b726u;
    }
}

void EVT_ShotTiming(COURT_ACTOR* shooter, int32_t grade)
{
    if (shooter == nullptr) return;
    Vip_OnShotTiming(shooter, grade);
    // The message needs a fitting game type or drill, no active challenge and a nonzero grade. The
    // recorder above and the challenge below receive every grade, 0 included.
    if ((GameType_Is4OtherOr7Sub5() || Drill_HasFlags(0x200)) && !DrillChal_IsActive() && grade != 0) {
        // The grade replaces whatever message the practice game showed.
        Overlay_Remove(EVT_MESSAGE_OVERLAY);
        if (OVERLAY_ELEMENT* e = Overlay_Add(2, EVT_MESSAGE_OVERLAY))
            OverlayParams_SetText(OverlayElem_GetParams(e), EVT_ShotTimingText(grade), EVT_MESSAGE_TEXT_KEY);
    }
    DrillChal_OnShotTiming(shooter, grade);
}

void EVT_ShotHang(COURT_ACTOR* shooter)
{
    if (shooter == nullptr) return;
    EventLog_PostShotHang(shooter);
    Vip_OnShotChance(shooter);
}

void EVT_ShotGather(COURT_ACTOR* shooter)
{
    if (shooter != nullptr) EventLog_PostShotGather(shooter);
}

void EVT_ShotOver(COURT_ACTOR* shooter, COURT_ACTOR* defender)
{
    if (shooter != nullptr) EventLog_PostShotOver(shooter, defender);
}

void EVT_PostMove(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    PostOffense_OnPostMove(player);
    Intent_PostMoveHelp(player);
}

void EVT_ShotAttempt(COURT_ACTOR* player, int32_t a, int32_t)
{
    if (player == nullptr) return;
    Intent_PostShotHelp(player, a);
    Expr_OnShotAttempt(player);
}

// The two numbers go to different places, b to the attack on the basket and a to the help request.
// Both are plain integers, so swapped arguments would compile unnoticed.
void EVT_DriveFinish(COURT_ACTOR* player, int32_t a, int32_t b)
{
    if (player == nullptr) return;
    AttackBasket_OnFinish(player, b);
    Intent_PostDriveHelp(player, a);
    Expr_OnDrive(player);
    if (IsHome(player)) CrowdSound_PlayCue(8);
}

// Plays only the expressions and the home crowd cue of EVT_ShotAttempt or EVT_DriveFinish, without
// posting help intentions again.
void EVT_FinishReaction(COURT_ACTOR* player, int32_t flag)
{
    if (player == nullptr) return;
    if (!flag) {
        Expr_OnShotAttempt(player);
        return;
    }
    Expr_OnDrive(player);
    if (IsHome(player)) CrowdSound_PlayCue(8);
}

// ---- The rim, the board and tips ----

void EVT_RimHitAgain(BALL_RECORD* ball, const VECTOR4* point, float x)
{
    (void)x;
    if (ball == nullptr) return;
    Game_ResetShotClock();
    Intent_ClearKindAll(INTENT_DRIVE_HELP);
    Intent_ClearKindAll(INTENT_SHOT_HELP);
    AnimSound_HitRim(ball);
    EventLog_PostRimHit(point);
}

void EVT_RimSound(BALL_RECORD* ball)
{
    if (ball != nullptr) AnimSound_HitRim(ball);
}

void EVT_ClearShotIntentions()
{
    for (int32_t kind : {INTENT_PASS_LANE, INTENT_SHOT_RELEASED, INTENT_DRIVE_HELP, INTENT_SHOT_HELP}) Intent_ClearKindAll(kind);
}

void EVT_Tip(COURT_ACTOR* player, COURT_ACTOR* other)
{
    if (player == nullptr) return;
    EventLog_PostTipBall(player);
    Vip_OnStatEvent(player);
    Expr_OnTip(player, other);
    Look_AtShot(player);
}

void EVT_TipIn(COURT_ACTOR* player)
{
    if (player != nullptr) EventLog_PostReboundTip(player);
}

void EVT_BallBatted(COURT_ACTOR* player)
{
    if (player != nullptr) EventLog_PostBallBatted(player);
}

void EVT_BallTipped(COURT_ACTOR* tipper, COURT_ACTOR* player)
{
    if (tipper != nullptr) EventLog_PostBallTipped(tipper, player);
}

// Adds one to the team's entry, not the player's, so a player without a team leaves no trace.
// EVT_ShotMade calls it only while statistics are being recorded.
void EVT_ScoringStat(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    if (player->team != nullptr) VipStats_AddStat(player->team, 8, 1.0f);
}

// ---- The ball flight's reports ----

// The top of the ball's arc in live play is the director's: its scripts may cut on it.
void EVT_BallApex()
{
    if (Game_GetPhase() == PHASE_LIVE) GameDirector_QueueEvent(GAME_DIRECTOR_EVENT_BALL_APEX);
}

// A ball that stops bouncing was reported loose at its bounces; rolling changes nothing more.
void EVT_BallSettled() {}

// The made ball drops out of the net: the swish, by how fast it leaves, and the log's note of it.
void EVT_BallLeftNet()
{
    AnimSound_InNet(Ball_GetGameBall());
    EventLog_PostBallLeftNet();
}

// A dunk that pops off the rim touched the rim like any shot.
void EVT_DunkRimOut(BALL_RECORD* ball, const BALL_BODY* body, float speed)
{
    if (ball == nullptr || body == nullptr || ball->trial) return;
    EVT_RimHit(ball, &body->position, speed);
}

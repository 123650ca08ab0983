/*
 * Decides whether the offence spends a timeout. Team_ConsiderTimeout first drops the moments when
 * none may be called, then asks the tests in turn: rest, last possession, run, momentum, end of
 * half and late game. Outside the advance window a wanted call may be held in the team's play
 * block until the ball is past half court. A call that goes through restarts sinceTimeout, which
 * several tests read to keep timeouts apart. The live timer is separate, and no decision here
 * reads it.
 */
#include "basketball/code/ai/timeout.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gametimer.h"

#include "basketball/code/ai/subscoach.h"

#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/referees.h"
#include "basketball/code/teamgame.h"
#include "common/code/gamemodes/gamesettings.h"

using namespace teamplay;

namespace {

constexpr float kHalfCourtAdvance = 182.88f;  // past half court before a waiting call is made
constexpr float kWaitChance = 0.667f;

float g_liveTimer = 0.0f;

GAME_STATE& G() { return *Game_GetState(); }

int32_t TimeoutsLeft(const TEAM_AI_RECORD* team)
{
    const TEAM_GAME_STATE* s = team != nullptr ? team->gameState : nullptr;
    // A missing team or game state counts as no timeouts left, which fails the reserve tests.
    return s != nullptr ? TeamGame_GetFullTimeouts(s) + TeamGame_GetTwentyTimeouts(s) : 0;
}

int32_t Margin(const TEAM_AI_RECORD* team)
{
    return team == G().offence ? Game_GetOffenseScoreMargin() : Game_GetDefenseScoreMargin();
}

float ClockShare()
{
    // The share of the period still to play: 180 s left of 720 gives 0.25.
    const float length = Game_GetPeriodLength();
    return length > 0.0f ? Game_GetGameClock() / length : 0.0f;
}

bool HasUser(const TEAM_AI_RECORD* team) { return TeamPlay_HasUser(team, 0) != 0; }

// The team's coach setting: 1 the user calls the timeouts, 2 no rest timeouts for a user's team.
int32_t TeamOption(int32_t option, const TEAM_AI_RECORD* team)
{
    return CoachSettings_GetOption(team != nullptr && team->sideIndex == 1 ? 1 : 0, option);
}

float SinceTimeout(const TEAM_AI_RECORD* team)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    // Without a block this reads as a timeout just taken, so the spacing tests of 45 and 150 s
    // fail.
    return b != nullptr ? b->sinceTimeout : 0.0f;
}

// The ball's distance past half court toward the team's basket: the restart spot in a dead ball.
float BallAdvance(const TEAM_AI_RECORD* team)
{
    float z = 0.0f;
    if (Game_GetPhase() == PHASE_DEAD_BALL) {
        z = G().restartSpot.z;
    } else if (BALL_RECORD* b = GameBall(); b != nullptr) {
        VECTOR4 at;
        z = Ball_GetPosition(b, &at)->z;
    }
    // The direction makes positive mean the attacking half for either side: z of -300 with
    // direction -1 gives 300.
    return z * static_cast<float>(Direction(team));
}

void Call(TEAM_AI_RECORD* team, TEAM_PLAY_STATE* block)
{
    // A refused call leaves the count and the timer as they were, so the team may try again.
    if (!Game_CallTimeout(team, TIMEOUT_FULL, 0)) return;
    block->timeoutsCalled += 1;
    block->sinceTimeout = 0.0f;
}

// Needs between a tenth and eight tenths of the period left, 15 s on the possession and a lead
// under 5. The opponent's run must reach 7 points when the team trails and 8 when it is level or
// ahead.
bool RunCall(TEAM_AI_RECORD* team)
{
    const float r = ClockShare();
    if (r <= 0.1f || r >= 0.8f || Ctrl_GetPossessionTimeLeft() < 15.0f) return false;
    const int32_t m = Margin(team);
    if (m >= 5) return false;
    const int32_t run = Game_GetScoringRunPoints(team != nullptr ? team->opponent : nullptr);
    return run > (m < 0 ? 6 : 7);
}

}  // namespace

int32_t Timeout_InAdvanceWindow()
{
    if (Game_GetPeriod() < 4 || Game_GetGameClock() >= 120.0f) return 0;
    return Game_GetPhase() == PHASE_LIVE && Game_IsAdvanceBlocked() ? 0 : 1;
}

int32_t Timeout_IsLateGameCall(TEAM_AI_RECORD* team)
{
    if (Game_GetPeriod() < 4 || Game_GetPeriodLength() < 240.0f || TimeoutsLeft(team) <= Timeout_GetReserve()) return 0;
    const float c = Game_GetGameClock();
    if (c >= 120.0f || SinceTimeout(team) < 45.0f) return 0;
    const int32_t phase = Game_GetPhase();
    const int32_t m = Margin(team);
    bool closeTest = phase == PHASE_DEAD_BALL;
    if (phase == PHASE_LIVE) {
        const float z = BallAdvance(team);
        COURT_ACTOR* h = Holder();
        closeTest = ((z >= 91.44f && z <= 304.8f) || Timeout_InAdvanceWindow()) && EVT_IsRecentInbound() &&
                    h != nullptr && !Game_IsOutsideLengthZone(h, 60.96f);
    }
    if (closeTest && m >= 0 && m <= 4) {
        // Ahead by 1 to 4 with 8 to 60 s left, or by 4 under 25 s, the team keeps its timeout. A
        // tie passes, and so does a lead of 1 at 5 s.
        if ((c < 25.0f && m > 3) || (c >= 8.0f && c < 60.0f && m > 0)) return 0;
        return phase == PHASE_DEAD_BALL ? 1 : 0;
    }
    return m < 0 && -m <= 10 && phase == PHASE_DEAD_BALL ? 1 : 0;
}

// Asks for a deficit of 10 or more in the middle of the period, with 150 s gone since either
// side's last timeout.
int32_t Timeout_IsMomentumCall(TEAM_AI_RECORD* team)
{
    const float r = ClockShare();
    if (team == nullptr || r < 0.2f || r > 0.8f) return 0;
    if (SinceTimeout(team) < 150.0f || SinceTimeout(team->opponent) < 150.0f) return 0;
    return Margin(team) <= -10 ? 1 : 0;
}

int32_t Timeout_IsMomentumCallDeadBall(TEAM_AI_RECORD* team)
{
    return Game_GetPhase() == PHASE_DEAD_BALL && Timeout_IsMomentumCall(team) ? 1 : 0;
}

int32_t Timeout_IsRunCall(TEAM_AI_RECORD* team) { return RunCall(team) ? 1 : 0; }

int32_t Timeout_IsRunCallDeadBall(TEAM_AI_RECORD* team)
{
    return Game_GetPhase() == PHASE_DEAD_BALL && RunCall(team) ? 1 : 0;
}

int32_t Timeout_IsHolderBusy()
{
    COURT_ACTOR* h = Holder();
    // A loose ball counts as busy, so live play without a holder blocks the call.
    if (h == nullptr) return 1;
    if (Bhv_IsInBlockingState(h) || Bhv_IsIsolating(h) || Bhv_IsBusy(h)) return 1;
    return TeamPlay_GetPlayState(h->team) == TEAM_STATE_TRANSITION ? 1 : 0;
}

int32_t Timeout_IsBlockedByNumbers(TEAM_AI_RECORD* team)
{
    if (Game_GetPhase() != PHASE_LIVE) return 0;
    if (TeamPlay_GetPlayState(team) == TEAM_STATE_TRANSITION || Timeout_IsHolderBusy()) return 1;
    int32_t attackers = 0;
    int32_t defenders = 0;
    TeamPlay_CountAroundBall(&attackers, &defenders);
    // The defence must at least match the attackers with two or more men, and the last steal must
    // be over 5 s old: three against three passes, one against one does not.
    const bool settled = defenders >= attackers && defenders > 1 && Gameplay_GetTime() - EVT_GetLastStealTime() > 5.0f;
    return settled ? 0 : 1;
}

int32_t Timeout_IsLastPossessionCall(TEAM_AI_RECORD* team)
{
    const int32_t phase = Game_GetPhase();
    COURT_ACTOR* h = Holder();
    if (phase != PHASE_DEAD_BALL && h == nullptr) return 0;
    const float c = Game_GetGameClock();
    if (phase == PHASE_LIVE && c < 0.4f) return 0;
    const int32_t a = Game_GetOffenseScoreMargin();
    const bool window = Timeout_InAdvanceWindow() != 0;
    // The one case that needs no dead ball: a computer team still in its own half, level or up to
    // 4 behind.
    if (window && h != nullptr && !HasUser(team) && team == G().offence && c < 24.0f && MoveKind(h) == 0x2e &&
        BallAdvance(team) < 0.0f && a >= -4 && a <= 0) {
        return 1;
    }
    if (phase != PHASE_DEAD_BALL || c > 24.0f || !window) return 0;
    if (h != nullptr && h->moveState != nullptr && (h->moveState->moveFlags & MOVE_FLAG_INBOUNDER) != 0) return 0;
    // The restart spot must lie more than 762 behind half court; nearer than that the call is not
    // made.
    if (BallAdvance(team) >= -762.0f) return 0;
    const TEAM_PLAY_STATE* own = TeamPlay_GetBlock(team);
    const TEAM_PLAY_STATE* def = TeamPlay_GetBlock(team != nullptr ? team->opponent : nullptr);
    const bool pressed = def != nullptr && (def->flags & 0x10u) != 0 && own != nullptr && own->state == TEAM_STATE_SET_UP;
    // Against a press a lead of up to 4 is enough. Otherwise the offence must trail by 1 to 8, or
    // be level with 13 s or less: a tie at 15 s fails and at 12 s passes.
    return (a <= 4 && pressed) || (a >= -8 && a <= -1) || (a == 0 && c <= 13.0f) ? 1 : 0;
}

// For the first two periods only, once half the period is gone and while neither side has a
// counted timeout. The second period also asks whether the timeouts favour the offence.
int32_t Timeout_IsEndOfHalfCall()
{
    if (Game_GetPeriodLength() < 360.0f || Game_GetPhase() != PHASE_DEAD_BALL) return 0;
    const TEAM_PLAY_STATE* home = TeamPlay_GetBlock(TeamAI_GetHomeRecord());
    const TEAM_PLAY_STATE* away = TeamPlay_GetBlock(TeamAI_GetAwayRecord());
    if (home == nullptr || away == nullptr || home->timeoutsCalled != 0 || away->timeoutsCalled != 0) return 0;
    if (Game_GetGameClock() > 0.5f * Game_GetPeriodLength()) return 0;
    const int32_t period = Game_GetPeriod();
    if (period == 1) return 1;
    return period == 2 && Game_TimeoutsFavour(G().offence) ? 1 : 0;
}

void Team_ConsiderTimeout()
{
    TEAM_AI_RECORD* o = G().offence;
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(o);
    if (b == nullptr) return;
    const bool user = HasUser(o);
    if (user && TeamOption(1, o) != 0) return;
    const int32_t phase = Game_GetPhase();
    if (!Game_CanCallTimeout(o) || (Holder() == nullptr && phase != PHASE_DEAD_BALL)) return;
    if (TimeoutsLeft(o) <= Timeout_GetReserve()) return;
    // No call in a period's first 20 s, nor straight after a timeout.
    if (Game_GetPeriodLength() - Game_GetGameClock() < 20.0f || b->sinceTimeout <= 0.5f) return;

    const bool last = Timeout_IsLastPossessionCall(o) != 0;
    bool call = false;
    bool endOfHalf = false;
    // The rest call is tried outside live play, and the substitution check comes last so that it
    // runs only when all the cheaper conditions hold.
    if (phase != PHASE_LIVE && (!user || TeamOption(2, o) == 0) && !Game_IsSubstitutionStop() &&
        Game_GetGameClock() > 30.0f && b->sinceTimeout >= 30.0f && Subs_ShouldCheckNow(o)) {
        call = true;
    } else {
        call = last;
        if (!last) {
            // Leaves the whole decision, so a call already waiting stays pending until the numbers
            // settle.
            if (Timeout_IsBlockedByNumbers(o)) return;
            call = Timeout_IsRunCallDeadBall(o) || Timeout_IsMomentumCallDeadBall(o);
        }
    }
    if (!call && Timeout_IsEndOfHalfCall()) call = endOfHalf = true;
    // A user's team stops here without a call, so the late-game test is made for computer teams
    // alone.
    if (user && !call) return;
    if (!call) call = Timeout_IsLateGameCall(o) != 0;

    const bool window = Timeout_InAdvanceWindow() != 0;
    if (call && !endOfHalf && !window) {
        if (b->timeoutAfterHalf != 0) {
            // The wish is already stored, so a new one must not go out ahead of it.
            call = false;
        } else if (BallAdvance(o) < 0.0f && Uniform() < kWaitChance) {
            // About two wishes in three made in the team's own half wait for the ball to advance;
            // the rest are called on the spot.
            b->timeoutAfterHalf = 1;
            call = false;
        }
    }
    if (b->timeoutAfterHalf != 0) {
        if (BallAdvance(o) > kHalfCourtAdvance || window) {
            // Cleared before the attempt, so a waiting call gets one try even when the game
            // refuses it.
            b->timeoutAfterHalf = 0;
            Call(o, b);
        }
        // While a call waits nothing else goes out, an end-of-half call included.
        return;
    }
    if (call) Call(o, b);
}

void Timeout_ClearLiveTimer() { g_liveTimer = 0.0f; }

void Timeout_AddLiveTime(float dt) { g_liveTimer += dt; }

float Timeout_GetLiveTime() { return g_liveTimer; }

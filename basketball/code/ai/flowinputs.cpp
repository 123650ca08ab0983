/*
 * Feeds the game flow with what it draws from the match: a temporary intensity override, momentum
 * for the home side, and the cue timers behind the arena flash level. Three file-level records
 * hold the state; game events write to them through short functions, and getters hand them out.
 * GameFlowInputs_Init resets all three, then GameFlowInputs_Update steps the override ahead of the
 * flow itself, advances the timers and turns the cue curve into the flash level. Momentum has no
 * per-frame step and changes only when its own functions are called.
 */
#include "basketball/code/ai/flowinputs.h"

#include <cfloat>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/director/teamkinds.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/violations.h"
#include "common/code/arena/arenalight.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamestate.h"
#include "core/random.h"
#include "basketball/code/crowdlayers.h"
#include "basketball/code/gamedata.h"
#include "core/maths.h"

namespace {

GAME_FLOW_OVERRIDE g_override;
GAME_FLOW_MOMENTUM g_momentum;
// Both timers start beyond the last key of their curves, so the normal cue rests at 0 and the
// street cue at its end value of 0.5.
GAME_FLOW_CUES g_cues = {1000.0f, FLT_MAX, 0, 0};

constexpr float kCountdownLength = 2.0f;
constexpr float kHoldLength = 1.0f;
constexpr float kHoldGain = 0.3f;
constexpr float kTargetFactor = 1.0f;
constexpr float kHomeStartFactor = 0.85f;
constexpr float kPeakThreshold = 1.0f;
constexpr int32_t kPeakEvent = 189;

struct CUE_KEY {
    float time;
    float value;
};
constexpr CUE_KEY kNormalCue[] = {{0.0f, 1.0f}, {4.0f, 1.0f}, {6.0f, 0.0f}};
constexpr CUE_KEY kStreetCue[] = {{0.0f, 1.0f}, {5.0f, 1.0f}, {10.0f, 0.5f}};

// Piecewise linear, held at the ends.
template <int N>
float Curve(const CUE_KEY (&keys)[N], float t)
{
    // Negative times land here too, which lets the arena cue restarts stretch the full-strength
    // part by starting the timer below zero.
    if (t <= keys[0].time) return keys[0].value;
    for (int32_t i = 1; i < N; ++i) {
        // Keys must be in ascending time, because the first one not yet passed closes the segment.
        // For kNormalCue at t = 5 that is the 6 s key: f = (5 - 4) / 2 = 0.5, so the result is
        // 0.5.
        if (t > keys[i].time) continue;
        const float f = (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
        return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
    return keys[N - 1].value;
}

bool IsStreetSubMode4()
{
    const int32_t type = GameSettings_GetGameType();
    return (type == 7 || type == 8) && GameSettings_GetSubType() == 4;
}

// The null test matters when neither the offence nor the team record is set: two nulls would
// otherwise compare equal and count as possession.
bool HomeHasBall() { return Game_GetState()->offence != nullptr && Game_GetState()->offence == TeamAI_GetHomeRecord(); }
bool AwayHasBall() { return Game_GetState()->offence != nullptr && Game_GetState()->offence == TeamAI_GetAwayRecord(); }

bool IsHome(const TEAM_AI_RECORD* team) { return team != nullptr && team == TeamAI_GetHomeRecord(); }

}  // namespace

// ---- Hooks ----

void GameFlowInputs_Init()
{
    g_cues.streetCueTimer = FLT_MAX;
    g_cues.cueTimer = 0.0f;
    g_cues.crowdFlag = 0;
    g_cues.peak = 0;
    GameFlow_Reset();
    GameFlowOverride_Reset();
    Momentum_Reset();
    Momentum_ResetRun();
    g_cues.cueTimer = 1000.0f;
    CrowdSound_Init();
    for (int32_t layer : {8, 0, 1, 3, 5, 6}) CrowdSound_SetLayerLevel(layer, 0.0f);
}

void GameFlowInputs_Update(float dt)
{
    const bool street = IsStreetSubMode4();
    // Adding a frame to FLT_MAX leaves it unchanged, so the street cue stays at rest until
    // GameFlow_ResetStreetCue sets the timer to 0.
    if (street) g_cues.streetCueTimer += dt;
    GameFlowOverride_Update(dt);
    GameFlow_Update(dt);
    if (CrowdSound_IsActive()) {
        CrowdSound_UpdateMood(dt);
        CrowdSound_UpdatePitch();
        CrowdSound_Update(dt);
    }
    const float h = GameFlow_GetChannel(0);
    g_cues.cueTimer += dt;
    ArenaFx_SetFlashLevel(GameFlow_GetCueValue());
    // The peak flag works as a latch: the event is queued once when the channel rises above the
    // threshold, and again only after it has been at or below it.
    if (h > kPeakThreshold) {
        if (!g_cues.peak) {
            g_cues.peak = 1;
            GameDirector_QueueEvent(kPeakEvent);
        }
    } else {
        g_cues.peak = 0;
    }
}

// ---- The override ----

void GameFlowOverride_Start()
{
    g_override.active = 1;
    g_override.hold = 0;
    g_override.startValue = GameFlow_GetIntensity();
    // A home possession before the fourth period starts the override at 85% of the current
    // intensity. The flag is kept so that GameFlowOverride_GetStartValue can divide the factor out
    // again.
    g_override.homeStart = Game_GetPeriod() < 4 && HomeHasBall() ? 1 : 0;
    if (g_override.homeStart) g_override.startValue *= kHomeStartFactor;
    g_override.finished = 0;
}

void GameFlowOverride_Finish()
{
    // Only marks the override as finished; it stays active until the next
    // GameFlowOverride_ClearHold.
    g_override.finished = 1;
}

void GameFlowOverride_ClearHold()
{
    g_override.hold = 0;
    if (g_override.finished) g_override.active = 0;
}

void GameFlowOverride_StartHold()
{
    g_override.hold = 1;
    g_override.holdTimer = kHoldLength;
}

void GameFlowOverride_RestartCountdown() { g_override.countdown = kCountdownLength; }

void GameFlowOverride_Update(float dt)
{
    if (g_override.countdown >= 0.0f) g_override.countdown -= dt;
    if (!g_override.active) return;
    const float s = g_override.startValue;
    const float a = Math_Clamp01(s + (1.0f - g_override.countdown / kCountdownLength) * (kTargetFactor * s - s));
    float t = s;
    if (g_override.hold && AwayHasBall()) {
        // The hold timer runs only while the away team has the ball, and the lift grows with the
        // time held. With s = 0.6 and half a second held, t = 0.5 * 0.3 + 0.6 = 0.75.
        g_override.holdTimer = g_override.holdTimer - dt > 0.0f ? g_override.holdTimer - dt : 0.0f;
        const float held = kHoldLength - g_override.holdTimer;
        t = (held < kHoldLength ? held : kHoldLength) / kHoldLength * kHoldGain + s;
    }
    const float c = Math_Clamp01(t);
    g_override.value = c > a ? c : a;
}

int32_t GameFlowOverride_IsActive() { return g_override.active; }
float GameFlowOverride_GetValue() { return g_override.value; }

float GameFlowOverride_GetStartValue()
{
    return g_override.homeStart ? g_override.startValue / kHomeStartFactor : g_override.startValue;
}

void GameFlowOverride_CrowdCue()
{
    const COURT_ACTOR* player = Game_GetPossessionPlayer();
    if (player != nullptr && player->team == TeamAI_GetAwayRecord()) CrowdSound_Roar();
    CrowdSound_PresetRiseInPlay();  // the whole crowd rises to the call
}

void GameFlowOverride_Reset() { g_override = GAME_FLOW_OVERRIDE{}; }
const GAME_FLOW_OVERRIDE* GameFlowOverride_Get() { return &g_override; }

// ---- Momentum ----

void Momentum_OnScore(TEAM_AI_RECORD* team, int32_t a, int32_t b)
{
    // The bonus is set, not added, so repeated scores don't stack; it lasts until the next
    // possession or reset.
    if (b < 2 && b < a && IsHome(team)) g_momentum.shotBonus = 0.2f;
}

void Momentum_OnHomePlay(COURT_ACTOR* player)
{
    if (player != nullptr && IsHome(player->team)) g_momentum.pending = 1;
}

void Momentum_OnPossession()
{
    // A home play noted during one possession pays out in the next one only: pending is consumed
    // here, so a further call without a new play drops the bonus to 0.
    g_momentum.possessionBonus = g_momentum.pending ? 0.2f : 0.0f;
    g_momentum.pending = 0;
    g_momentum.shotBonus = 0.0f;
}

void Momentum_UpdateRun(TEAM_AI_RECORD* team)
{
    // The bonus moves only if the previous call left a run going. Its floor uses that earlier run
    // value, so this block must come before run is recomputed below. A null team refreshes the run
    // without moving the bonus.
    if (team != nullptr && g_momentum.run > 0.0f) {
        g_momentum.runBonus += IsHome(team) ? 0.05f : -0.075f;
        if (g_momentum.runBonus < -g_momentum.run) g_momentum.runBonus = -g_momentum.run;
    }
    int32_t r = 0, o = 0;
    GameStats_FindRun(Game_GetHomeTeam(), &r, &o, nullptr, 4);
    if (r < 1) {
        g_momentum.run = g_momentum.runBonus = 0.0f;
    } else {
        const int32_t lead = r - o;
        // Leads up to 4 give the base 0.2, and each point beyond adds 0.075. A lead of 7 with a
        // bonus of 0.05 gives 0.2 + 0.225 + 0.05 = 0.475.
        g_momentum.run = 0.2f + 0.075f * static_cast<float>(lead >= 5 ? lead - 4 : 0) + g_momentum.runBonus;
    }
    const int32_t margin = Game_GetHomePoints() - Game_GetAwayPoints();
    // A margin of 20 or more either way wipes the run, whoever is ahead.
    if (margin > 19 || margin < -19) g_momentum.run = g_momentum.runBonus = 0.0f;
}

float Momentum_GetRun() { return g_momentum.run; }

void Momentum_Reset()
{
    g_momentum.possessionBonus = 0.0f;
    g_momentum.shotBonus = 0.0f;
    g_momentum.pending = 0;
}

void Momentum_ResetRun()
{
    g_momentum.run = 0.0f;
    g_momentum.runBonus = 0.0f;
}

const GAME_FLOW_MOMENTUM* Momentum_Get() { return &g_momentum; }

// ---- Presentation getters ----

int32_t GameFlow_GetPeriod() { return Game_GetPeriod(); }

float GameFlow_GetPeriodFraction()
{
    const float length = Game_GetPeriodLength();
    // A period without length counts as complete, which also avoids dividing by zero.
    return length > 0.0f ? Math_Clamp01(1.0f - Game_GetGameClock() / length) : 1.0f;
}

float GameFlow_GetCueValue()
{
    return IsStreetSubMode4() ? Curve(kStreetCue, g_cues.streetCueTimer) : Curve(kNormalCue, g_cues.cueTimer);
}

int32_t GameFlow_GetCrowdFlag() { return g_cues.crowdFlag; }
int32_t GameFlow_IsDirectorCondition() { return 0; }

uint32_t GameFlow_GetFlags()
{
    uint32_t flags = GameFlow_IsDirectorCondition() != 0 ? GAME_FLOW_FLAG_DIRECTOR : 0u;
    const GAME_EVENT* basket = EventLog_FindLatestOfType(EVENT_BASKET);
    if (basket != nullptr) {
        const float age = GameClock_GetElapsedCapped() - basket->gameTime;
        if (age >= 0.0f && age < GAME_FLOW_BASKET_CHEER_SECONDS &&
            TeamAI_GetHomeRecord() != nullptr && TeamAI_FindOnCourtActorOf(TeamAI_GetHomeRecord(), basket->player1) != nullptr)
            return flags | GAME_FLOW_FLAG_HOME_BASKET;
    }
    const int32_t margin = TeamVar_GetScore(Game_GetHomeTeam(), 0) - TeamVar_GetScore(Game_GetAwayTeam(), 0);
    if (Game_GetPeriod() >= 4 && Game_GetGameClock() <= GAME_FLOW_CLOSE_FINISH_SECONDS &&
        margin >= -GAME_FLOW_CLOSE_FINISH_MARGIN && margin <= GAME_FLOW_CLOSE_FINISH_MARGIN)
        flags |= GAME_FLOW_FLAG_CLOSE_FINISH;
    return flags;
}

int32_t GameFlow_IsRival(const TEAM_RECORD* team, int32_t teamId)
{
    if (team == nullptr) return 0;
    for (const void* entry : team->rivals) {
        const auto* rival = static_cast<const TEAM_RECORD*>(entry);
        // Matches by team id, whereas GameFlow_IsRivalry compares record addresses and reads only
        // the home team's list.
        if (rival != nullptr && rival->teamId == teamId) return 1;
    }
    return 0;
}

int32_t GameFlow_IsRivalry()
{
    const TEAM_RECORD* home = GameSettings_GetHomeTeam();
    const TEAM_RECORD* away = GameSettings_GetAwayTeam();
    if (home == nullptr || away == nullptr) return 0;
    for (const void* entry : home->rivals) {
        if (entry == away) return 1;
    }
    return 0;
}
void GameFlow_ResetStreetCue() { g_cues.streetCueTimer = 0.0f; }
const GAME_FLOW_CUES* GameFlow_GetCues() { return &g_cues; }

// ---- Arena cue restarts ----

void ArenaCue_RestartLong() { g_cues.cueTimer = -2.0f; }
void ArenaCue_RestartShort() { g_cues.cueTimer = -1.0f; }

void ArenaCue_RestartMaybe(int32_t event)
{
    const float clock = Game_GetGameClock();
    // Other events, and any event in the last 3 seconds of the clock, skip the draw and restart
    // the cue at once.
    if ((event & 0xFFFF) == 4 && clock > 3.0f) {
        const int32_t period = Game_GetPeriod();
        float chance = 0.0f;
        if (period == 1) {
            // The chance is 1 for about the first 20 seconds of the period, then loses 0.01 per
            // second. With a 720 second period and 650 left, late = 50 and the chance is 0.5. From
            // the fourth period on it mirrors this toward the end of the clock; in periods 2 and 3
            // it stays 0.
            const float late = Game_GetPeriodLength() - static_cast<float>(static_cast<int32_t>(clock)) - 20.0f;
            chance = (100.0f - (late > 0.0f ? late : 0.0f)) / 100.0f;
        } else if (period >= 4) {
            const float late = clock - 20.0f;
            chance = (100.0f - (late > 0.0f ? late : 0.0f)) / 100.0f;
        }
        if (!(Rand_GlobalNextFloat() < chance)) return;
    }
    g_cues.cueTimer = -2.0f;
}

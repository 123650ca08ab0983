/*
 * Turns the period, score, momentum and play into an intensity, separate home and away values, ten
 * channels and a crowd mood code. GameFlow_Update rebuilds the values from the clock and score,
 * scales them for ball distance, a hot scorer and a fast break, adds the timed boosts, and ends in
 * GameFlow_Finish, which limits, overrides and publishes them. Each stage changes what the one
 * before left in the shared g_flow block, so their order matters. Some fields carry over between
 * updates, for smoothing, for limiting rises and for holding a mood briefly.
 */
#include "basketball/code/ai/intensity.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/violations.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/maths.h"
#include "basketball/code/crowdlayers.h"

namespace {

// Starts with the values GameFlow_Reset gives, so a read before the first reset finds a normal
// state. Channels 8 and 9 must not start at zero: Smooth limits them to a share of their previous
// value and could never leave it.
GAME_FLOW_STATE g_flow = [] {
    GAME_FLOW_STATE s{};
    s.intensity = s.base = 1.0f;
    s.channels[8] = s.channels[9] = 1.0f;
    s.moodCode = 32;
    return s;
}();

struct PERIOD_CURVE {
    float from;
    float to;
};

// Periods 1, 2, 3 and 4 with overtime, by game-type group.
constexpr PERIOD_CURVE kCurves[2][4] = {
    {{0.85f, 0.65f}, {0.7f, 0.85f}, {0.8f, 0.85f}, {0.8f, 1.0f}},
    {{0.6f, 0.4f}, {0.4f, 0.65f}, {0.5f, 0.45f}, {0.5f, 0.85f}},
};

// Widths of bands 0-6 in points by possessions left (1-6).
constexpr int32_t kBandWidths[6][7] = {
    {1, 2, 0, 0, 1, 13, 0}, {2, 2, 2, 0, 2, 9, 0}, {3, 3, 3, 0, 3, 5, 0},
    {4, 4, 4, 0, 4, 4, 0},  {4, 4, 4, 4, 4, 4, 0}, {5, 5, 6, 8, 0, 0, 0},
};

// Factors by score band for the side ahead and the side behind. Both fall as the margin grows, and
// the trailing side's falls faster: in band 3 they are 0.75 and 0.5.
constexpr float kLeading[7] = {1.2f, 1.0f, 0.9f, 0.75f, 0.5f, 0.4f, 0.3f};
constexpr float kTrailing[7] = {1.2f, 0.8f, 0.65f, 0.5f, 0.25f, 0.2f, 0.1f};

// The mood code for one flow mood, with one column for each excitement level 0-3.
struct MOOD_ROW {
    int32_t flowMood;
    int32_t codes[4];
};
constexpr MOOD_ROW kMoods[] = {
    {0, {32, 32, 32, 64}},   {2, {32, 32, 64, 256}},  {3, {32, 32, 64, 256}},  {4, {64, 128, 128, 256}},
    {5, {32, 32, 32, 256}},  {8, {32, 32, 32, 32}},   {9, {32, 32, 32, 32}},   {10, {64, 64, 128, 128}},
    {11, {16, 16, 16, 16}},  {12, {16, 16, 16, 16}},  {13, {16, 16, 16, 16}},  {20, {32, 32, 32, 2}},
};

constexpr float kBasketZ = 1272.54f;
constexpr int32_t GAME_MODE_FRANCHISE = 2;
constexpr int32_t kSeasonMinutes = 2;  // the season line's columns the franchise hot factor reads
constexpr int32_t kSeasonPoints = 16;

// At most 5% either way from the previous value.
float Smooth(float value, float previous)
{
    const float lo = 0.95f * previous;
    const float hi = 1.05f * previous;
    return std::fmin(std::fmax(value, lo), hi);
}


TEAM_AI_RECORD* Offence() { return Game_GetState()->offence; }

// A tie does not count as trailing, so callers treat the home side as the leader when the scores
// are level.
bool HomeTrails() { return Game_GetHomePoints() < Game_GetAwayPoints(); }

// Multiplies the value of the side on offence.
void ScaleOffence(float factor)
{
    TEAM_AI_RECORD* offence = Offence();
    if (offence == nullptr) return;
    if (offence == TeamAI_GetHomeRecord())
        g_flow.home *= factor;
    else if (offence == TeamAI_GetAwayRecord())
        g_flow.away *= factor;
}

// The fast-break stage: the numbers code of a running break, else none.
float FastBreakFactor()
{
    if (Transition_GetState() != 1) return 1.0f;
    switch (Transition_GetCode()) {
    case 0: return 1.5f;
    case 1: return 1.3667f;
    case 2: return 1.2333f;
    case 3: return 1.1f;
    default: return 1.0f;
    }
}

// Walks all matches in the current possession and keeps the last one the search returns; null when
// there is none.
const GAME_EVENT* LatestInPossession(int32_t type)
{
    const int32_t possession = EventLog_GetPossession();
    const GAME_EVENT* latest = nullptr;
    for (const GAME_EVENT* e = EventLog_FindInPossession(possession, type); e != nullptr;
         e = EventLog_FindNextInPossession(possession, type, e))
        latest = e;
    return latest;
}

float BoostValue(const INTENSITY_BOOST& b)
{
    // Finds the first key not yet passed and interpolates linearly from the one before. With keys
    // (0, 0) and (0.5, 0.2), an elapsed time of 0.25 s gives 0.1.
    for (int32_t k = 1; k < GAME_FLOW_BOOST_KEYS; ++k) {
        const float t0 = b.keys[k - 1][0], t1 = b.keys[k][0];
        if (b.elapsed > t1) continue;
        // Two keys at the same time would divide by zero below, so the later key's value is taken
        // directly.
        if (!(t1 > t0)) return b.keys[k][1];
        const float f = (b.elapsed - t0) / (t1 - t0);
        return b.keys[k - 1][1] + (b.keys[k][1] - b.keys[k - 1][1]) * f;
    }
    return 0.0f;
}

bool SpecialPlayerIsHome()
{
    const COURT_ACTOR* p = Game_GetSpecialPlayer();
    return p != nullptr && p->team == TeamAI_GetHomeRecord();
}

}  // namespace

GAME_FLOW_STATE* GameFlow_GetState() { return &g_flow; }

void GameFlow_Reset()
{
    // Clears the boosts, timers and moods too; the fields that must start at something other than
    // zero are then set again.
    std::memset(&g_flow, 0, sizeof g_flow);
    g_flow.intensity = 1.0f;
    g_flow.base = 1.0f;
    g_flow.channels[8] = g_flow.channels[9] = 1.0f;
    g_flow.moodCode = 32;
}

float GameFlow_GetPeriodCurve(int32_t gameType, int32_t period, float fraction)
{
    if (gameType == 4) return 0.0f;
    const int32_t group = (gameType == 0 || gameType == 2 || gameType == 3 || gameType == 5) ? 0 : 1;
    // Periods below 1 use the first row and overtime shares the fourth.
    const int32_t p = period < 1 ? 0 : (period > 4 ? 3 : period - 1);
    const PERIOD_CURVE& c = kCurves[group][p];
    // In the first group, halfway through period 3 gives 0.8 + 0.05 * 0.5 = 0.825.
    const float v = c.from + (c.to - c.from) * Math_ClampFloat(fraction, 0.0f, 1.0f);
    return v < 0.0f ? 0.0f : v;
}

int32_t GameFlow_GetPossessionsLeft()
{
    if (Game_GetPeriod() < 4) return 6;
    const float shot = Game_GetShotClockLength();
    // Counts the possession under way as well: 50 s left with a 24 s shot clock gives 50 / 24 + 1
    // = 3.08, so 3. The result stays within 1-6 because the score band uses it to pick a row.
    const int32_t k = shot > 0.0f ? static_cast<int32_t>(Game_GetGameClock() / shot + 1.0f) : 6;
    return k > 6 ? 6 : (k < 1 ? 1 : k);
}

int32_t GameFlow_GetScoreBand()
{
    int32_t a = Game_GetHomePoints() - Game_GetAwayPoints();
    a = a < 0 ? -a : a;
    if (a == 0) return 0;
    if (a > 24) return 6;
    const int32_t* widths = kBandWidths[GameFlow_GetPossessionsLeft() - 1];
    // Takes each band's width off the margin until the rest fits. With six possessions left, a
    // margin of 10 leaves 5 after band 0 and fits band 1. The margin is at least 1 here, so a band
    // of width 0 is never chosen.
    for (int32_t i = 0; i < 7; ++i) {
        if (widths[i] >= a) return i;
        a -= widths[i];
    }
    return 6;
}

void GameFlow_GetSideFactors(float* home, float* away)
{
    int32_t band = GameFlow_GetScoreBand();
    const int32_t period = Game_GetPeriod();
    if (HomeTrails()) {
        *away = kLeading[band];
        *home = kTrailing[band];
    } else {
        // In the last 30 seconds from period 4 on, a home lead or tie counts as close: bands 0-4
        // become 0, and wider ones become 1.
        if (period >= 4 && Game_GetGameClock() < 30.0f) band = band > 4 ? 1 : 0;
        *home = kLeading[band];
        *away = kTrailing[band];
    }
    // Through period 3 the 1.2 of a close score is held to 1, so a tight game adds nothing extra
    // until the fourth period.
    if (period <= 3) {
        *home = std::fmin(*home, 1.0f);
        *away = std::fmin(*away, 1.0f);
    }
}

float GameFlow_GetMomentumFactor()
{
    const float m = 1.0f + Momentum_GetRun();
    // Channel 9 holds the previous result, so the factor moves at most 5% per call. Calling this
    // more than once an update would make it move faster.
    g_flow.channels[9] = Smooth(m, g_flow.channels[9]);
    return g_flow.channels[9];
}

void GameFlow_ComputeBase()
{
    const int32_t type = Game_GetGameType();
    const float b = type == 5 ? 1.3f : 1.0f;
    const int32_t period = Game_GetPeriod();
    const float c = GameFlow_GetPeriodCurve(type, period, GameFlow_GetPeriodFraction());
    // A close finish skips the curve, side factors and momentum: all three values take the game
    // type's plain figure. Band 0 covers more than a tie; with six possessions left it reaches a
    // margin of 5.
    if (GameFlow_GetScoreBand() == 0 && (period > 4 || (period == 4 && Game_GetGameClock() < 180.0f))) {
        g_flow.intensity = g_flow.home = g_flow.away = b;
        return;
    }
    g_flow.intensity = g_flow.base = g_flow.away = (0.5f * b + 0.5f) * c;
    float home, away;
    GameFlow_GetSideFactors(&home, &away);
    g_flow.intensity *= home;
    g_flow.base *= home;
    g_flow.away *= away;
    const float m = GameFlow_GetMomentumFactor();
    g_flow.intensity *= m;
    // Momentum pulls the sides apart: what multiplies the home value divides the away value.
    g_flow.away /= m;
    g_flow.home = g_flow.intensity;
}

float GameFlow_GetBallDistanceFactor()
{
    VECTOR4 ball{};
    Ball_GetGameBallPosition(&ball);
    const float bz = static_cast<float>(Game_GetOffenseDirection()) * kBasketZ;
    const float dx = ball.x, dz = ball.z - bz;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Full strength up to 723.9 from the basket in the floor plane, then a linear fall: 0.5 at
    // 1764.03 and the floor of 0.1 far away. The smoothed result lives in channel 8.
    float f = (2080.26f - (d - 723.9f)) / 2080.26f;
    f = Math_ClampFloat(f, 0.1f, 1.0f);
    g_flow.channels[8] = Smooth(f, g_flow.channels[8]);
    return g_flow.channels[8];
}

float GameFlow_GetHotFactor(const PLAYER_RECORD* player)
{
    const int32_t period = Game_GetPeriod();
    const float fraction = GameFlow_GetPeriodFraction();
    if (player == nullptr || period < 2 || (period == 2 && fraction < 0.75f)) return 1.0f;
    // The share of a four-period game played so far: period 3 at fraction 0.5 gives 0.625.
    const float g = (fraction + static_cast<float>(period) - 1.0f) * 0.25f;
    const GAME_STAT_RECORD* stats = Player_GetGameStats(player);
    int32_t s = 0;
    for (int32_t p = 0; p < STAT_PERIOD_SLOTS; ++p) s += stats != nullptr ? stats->rows[p][0] : 0;
    float expected = 16.0f;
    if (GameMode_GetType() == GAME_MODE_FRANCHISE) {
        // A franchise player is measured against his own season: his scoring over a game's
        // length at his season's rate. A season without minutes keeps the plain figure.
        const float minutes = RosterPlayer_GetSeasonStat(player, kSeasonMinutes, SEASON_SLOT_CURRENT);
        if (minutes > 0.0f)
            expected = RosterPlayer_GetSeasonStat(player, kSeasonPoints, SEASON_SLOT_CURRENT) * 4.0f * Game_GetPeriodLength() / minutes;
    }
    if (s <= 10) return 1.0f;
    // Compares his points with those expected by now. With 16 expected over a game and 0.625 of it
    // played, 16 points against 10 give 1.6 and a factor of 1.3. The ratio is capped at 2, so the
    // factor never passes 1.5.
    const float r = static_cast<float>(s) / (expected * g);
    if (!(r > 1.25f)) return 1.0f;
    return 1.0f + (std::fmin(r, 2.0f) - 1.0f) * 0.5f;
}

void GameFlow_ApplyFactors()
{
    // The distance factor is softened to 0.55-1 and scales the home and away values, but not the
    // overall intensity.
    const float distance = 0.5f + 0.5f * GameFlow_GetBallDistanceFactor();
    g_flow.home *= distance;
    g_flow.away *= distance;
    if (GameFlow_GetScoreBand() < 4) {
        const GAME_EVENT* e = LatestInPossession(30);
        if (e == nullptr) e = LatestInPossession(4);
        if (e != nullptr) ScaleOffence(GameFlow_GetHotFactor(e->player1));
    }
    ScaleOffence(FastBreakFactor());
}

void GameFlow_UpdateBoosts(float dt)
{
    for (INTENSITY_BOOST& b : g_flow.boosts) {
        if (!b.active) continue;
        b.elapsed += dt;
        // A finished boost is cleared whole, which frees its slot for GameFlow_StartBoost.
        if (b.elapsed >= b.keys[GAME_FLOW_BOOST_KEYS - 1][0]) {
            b = INTENSITY_BOOST{};
            continue;
        }
        const float v = BoostValue(b);
        // Adding each time does not build up, because GameFlow_ComputeBase has rewritten both
        // values earlier in the same update. The away value gets no boost.
        g_flow.home += v;
        g_flow.intensity += v;
    }
}

void GameFlow_StartBoost(int32_t t1, int32_t y1, int32_t t2, int32_t y2, int32_t t3, int32_t y3, int32_t t4, uint8_t mode)
{
    for (INTENSITY_BOOST& b : g_flow.boosts) {
        if (b.active) continue;
        b.keyCount = GAME_FLOW_BOOST_KEYS;
        const float keys[GAME_FLOW_BOOST_KEYS][2] = {{0.0f, 0.0f},
                                                     {t1 / 10.0f, y1 / 100.0f},
                                                     {t2 / 10.0f, y2 / 100.0f},
                                                     {t3 / 10.0f, y3 / 100.0f},
                                                     {t4 / 10.0f, 0.0f}};
        std::memcpy(b.keys, keys, sizeof keys);
        b.elapsed = 0.0f;
        b.active = 1;
        b.mode = mode;
        return;
    }
}

int32_t GameFlow_GetFlowMood()
{
    const bool a = CrowdSound_RecentBigCheer() != 0;
    const bool b = CrowdSound_RecentTypeThreeCheer() != 0;
    const bool c = CrowdSound_RecentFlatCheer() != 0;
    const int32_t phase = Game_GetPhase();
    // Despite its name this getter can change the state: once play is live, a flow state of 0 or 7
    // is replaced by the side on offence, or mood 0 is returned when neither side has it.
    if (phase == PHASE_LIVE && (g_flow.flowState == 0 || g_flow.flowState == 7)) {
        TEAM_AI_RECORD* offence = Offence();
        if (offence != nullptr && offence == TeamAI_GetHomeRecord())
            g_flow.flowState = 2;
        else if (offence != nullptr && offence == TeamAI_GetAwayRecord())
            g_flow.flowState = 3;
        else
            return 0;
    }
    if (phase == PHASE_FREE_THROWS || GameFlowOverride_IsActive()) {
        const bool home = SpecialPlayerIsHome();
        if (a) return home ? 10 : 12;
        if (b) return home ? 9 : 13;
        return home ? 8 : 11;
    }
    if (a) return 4;
    if (b) return 5;
    if (c) return 20;
    return g_flow.flowState == 2 ? 2 : (g_flow.flowState == 3 ? 3 : 0);
}

void GameFlow_UpdateMood(int32_t flowMood)
{
    float x = g_flow.intensity;
    const int32_t period = Game_GetPeriod();
    const float clock = Game_GetGameClock();
    // Early on, a wide margin costs 0.6. From period 4 the falling clock adds instead: at 80 s
    // left the bonus is 0.3 with home behind and 0.5 otherwise, where it can grow to 1.0 at 30 s.
    if (period <= 3) {
        if (GameFlow_GetScoreBand() >= 3) x -= 0.6f;
    } else if (HomeTrails()) {
        x += 0.3f * (130.0f - Math_ClampFloat(clock, 100.0f, 130.0f)) / 30.0f;
    } else {
        x += 0.01f * (130.0f - Math_ClampFloat(clock, 30.0f, 130.0f));
    }
    // Leans toward the last change so that the level does not flicker: after a rise to 3 at 0.85,
    // the value must fall to 0.80 before the level drops.
    if (g_flow.levelStep > 0) x += 0.05f;
    if (g_flow.levelStep < 0) x -= 0.05f;
    const int32_t level = x > 0.85f ? 3 : (x > 0.5f ? 2 : (x > 0.15f ? 1 : 0));
    if (level != g_flow.level) {
        g_flow.levelStep = level - g_flow.level;
        g_flow.level = level;
    }
    // A flow mood without a row in the table keeps the present code.
    int32_t code = g_flow.moodCode;
    for (const MOOD_ROW& row : kMoods)
        if (row.flowMood == flowMood) code = row.codes[level];
    const float now = Gameplay_GetTime();
    if (code != g_flow.moodCode && now - g_flow.lastMoodChange > 0.6f) {
        g_flow.moodCode = code;
        g_flow.lastMoodChange = now;
    }
}

void GameFlow_Finish()
{
    const int32_t phase = Game_GetPhase();
    const int32_t period = Game_GetPeriod();
    if (phase == PHASE_TIPOFF && period == 1 && Game_GetGameClock() == Game_GetPeriodLength()) {
        g_flow.home = 1.0f;
    } else if (Game_GetState()->periodEnded && HomeTrails()) {
        g_flow.flowState = 7;
        g_flow.home = 0.0f;
        g_flow.intensity = 0.0f;
    } else if (phase == g_flow.lastPhase) {
        // Within one phase the home value may rise at most 10% per update; falls are not limited,
        // and a phase change lets it jump.
        g_flow.home = std::fmin(g_flow.home, 1.1f * g_flow.lastHome);
    }
    // Kept before the override, because channels 6 and 7 carry the game's own home value even
    // while a script sets the others.
    const float h = g_flow.home;
    if (GameFlowOverride_IsActive()) g_flow.intensity = g_flow.home = g_flow.away = GameFlowOverride_GetValue();
    for (int32_t i = 0; i < 5; ++i) g_flow.channels[i] = g_flow.home;
    g_flow.channels[5] = g_flow.away;
    g_flow.channels[6] = g_flow.channels[7] = h;
    const int32_t mood = GameFlow_GetFlowMood();
    const float now = Gameplay_GetTime();
    // A new flow mood is taken only when the present one has stood for more than half a second.
    if (mood != g_flow.flowMood && now - g_flow.flowMoodTime > 0.5f) {
        g_flow.flowMood = mood;
        g_flow.flowMoodTime = now;
    }
    GameFlow_UpdateMood(g_flow.flowMood);
    g_flow.lastPhase = phase;
    g_flow.lastHome = g_flow.home;
}

void GameFlow_Update(float dt)
{
    const int32_t overridden = GameFlowOverride_IsActive();
    GameFlow_ComputeBase();
    // While the override is active the boosts are not advanced, so they resume where they stopped.
    if (!overridden) {
        GameFlow_ApplyFactors();
        GameFlow_UpdateBoosts(dt);
    }
    GameFlow_Finish();
}

void GameFlow_OnPossession(TEAM_AI_RECORD* team)
{
    Momentum_OnPossession();
    Momentum_UpdateRun(team);
    if (team != nullptr && team == TeamAI_GetHomeRecord())
        g_flow.flowState = 2;
    else if (team != nullptr && team == TeamAI_GetAwayRecord())
        g_flow.flowState = 3;
    g_flow.possessionLive = team != nullptr ? 1 : 0;
}

void GameFlow_OnShotTaken() { g_flow.possessionLive = 0; }
int32_t GameFlow_IsPossessionLive() { return g_flow.possessionLive; }

float GameFlow_GetIntensity() { return g_flow.intensity; }

float GameFlow_GetChannel(int32_t index)
{
    return index >= 0 && index < GAME_FLOW_CHANNELS ? g_flow.channels[index] : 0.0f;
}

float GameFlow_GetChannelShaped(int32_t index)
{
    const float v = GameFlow_GetChannel(index);
    if (v <= 0.5f) return v;
    // Meets the straight part at 0.5 and then flattens, staying below 1: an input of 1.0 gives 0.9
    // and 1.5 gives about 0.94.
    return 1.0f - 1.0f / ((((v - 0.5f) * 4.0f) + 0.5f) * 4.0f);
}

int32_t GameFlow_GetMoodCode() { return g_flow.moodCode; }

void GameFlow_Nothing() {}

int32_t Team_IsOnScoringRun(TEAM_AI_RECORD* team)
{
    int32_t points = 0;
    GameStats_FindRun(TeamAI_GetGameTeam(team), &points, nullptr, nullptr, 4);
    return points >= 1 ? 1 : 0;
}

void GameFlow_InstallQueries()
{
    // Users of this slot get the shaped channel, not the raw value that GameFlow_GetChannel
    // returns.
    GameQuery_Get()->gameFlowChannel = GameFlow_GetChannelShaped;
    GameQuery_Get()->gameFlowFlags = GameFlow_GetFlags;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GameFlow_InstallQueries(), true);

}  // namespace

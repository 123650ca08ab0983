/*
 * Moves each player's energy, substitution value and time counters forward frame by frame, and in
 * steps at breaks, timeouts and costly actions. Energy_Update works in three passes: bench players
 * regain energy, then substitution values and expected time move if the game clock runs, then
 * on-court players drain in the live phase. Energy rates are per second, multiplied by the frame
 * time, the shared rate factor, a stamina curve and a slider for the player's side. Curve answers
 * asked for each frame are cached in file-level objects, while the break and action paths evaluate
 * their curves directly. The breaks work on the same records, so a period's end adds to whatever
 * the last frame left.
 */
#include "basketball/code/ai/energy.h"

#include <bit>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/sliders.h"
#include "common/code/animation/anminstance.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    STAMINA_RATING = 20,
    MINUTES_MASK = 0x7F,
    PRACTICE = 4,
    HALFTIME = 2,
    LAST_REGULATION = 4,
    STARTER_RANKS = 8,
};

// The floats just below and just above 0.4.
constexpr float kSubRate = 0.39999998f;
constexpr float kSubCut = 0.40000004f;
constexpr float kHalftimeRecovery = 0.36000001f;
constexpr float kBreakRecovery = 0.10999999f;
constexpr float kHalftimeFloor = 0.5f;
constexpr float kFullTimeoutRecovery = 0.05f;
constexpr float kShortTimeoutRecovery = 0.02f;

constexpr RESPONSE_CURVE kBenchRecovery = {50, 75, 100, 0.00035f, 0.0003f, 0.00025f};
constexpr RESPONSE_CURVE kRecoveryByStamina = {50, 80, 100, 0.5f, 0.8f, 1.0f};
constexpr RESPONSE_CURVE kRecoverySlider = {-1, 0, 1, 0.5f, 1.0f, 5.0f};
constexpr RESPONSE_CURVE kDrainByStamina = {55, 80, 100, 2.0999999f, 1.3f, 0.7f};
constexpr RESPONSE_CURVE kDrainSlider = {-1, 0, 1, 5.0f, 1.0f, 0.5f};
constexpr RESPONSE_CURVE kActionCost = {50, 80, 100, 1.5f, 1.0f, 0.85f};

// Energy lost per second before the stamina, slider and rate factors, indexed by
// Energy_GetIntensityIndex. Index 0 is the hardest work: with the factors at 1, ten seconds of it
// cost 0.022.
constexpr float kIntensity[ENERGY_INTENSITY_LEVELS] = {0.0022f, 0.0012f, 0.0009f, 0.0007f, 0.0002f};
static_assert(sizeof(kIntensity) / sizeof(kIntensity[0]) == ENERGY_INTENSITY_LEVELS);

struct ENERGY_MODULE {
    float rateFactor;
};
ENERGY_MODULE g_energy = {1.0f};

// These bounds both clamp the rating and size the tables in CURVE_BY_STAMINA (99 - 50 + 1 = 50
// values), so a clamped rating cannot index outside them.
constexpr int32_t kLowestStamina = 50, kHighestStamina = 99;

int32_t StaminaRating(const PLAYER_GAME_RECORD* r)
{
    const int32_t s = r->rosterPlayer->ratings[STAMINA_RATING];
    return s < kLowestStamina ? kLowestStamina : (s > kHighestStamina ? kHighestStamina : s);
}

float Stamina(const PLAYER_GAME_RECORD* r) { return static_cast<float>(StaminaRating(r)); }

// A curve's answers at each stamina rating, read from the curve the first time: every frame
// asks it again for the same few ratings, and the answer depends on the rating alone.
struct CURVE_BY_STAMINA {
    const RESPONSE_CURVE* curve;
    float value[kHighestStamina - kLowestStamina + 1];
    bool filled;
    // The table is filled whole on the first call, so later calls are a plain lookup: rating 72
    // reads value[22]. The curve must therefore not change after the first read.
    float At(const PLAYER_GAME_RECORD* r)
    {
        if (!filled) {
            for (int32_t s = kLowestStamina; s <= kHighestStamina; ++s)
                value[s - kLowestStamina] = AI_EvalCurve(curve, static_cast<float>(s));
            filled = true;
        }
        return value[StaminaRating(r) - kLowestStamina];
    }
};
CURVE_BY_STAMINA g_benchRecovery = {&kBenchRecovery, {}, false};
CURVE_BY_STAMINA g_drainByStamina = {&kDrainByStamina, {}, false};

// A curve's answer at the last value it was read at (a slider, which holds for a game), kept
// by the value's bits.
struct CURVE_MEMO {
    // Holds a single answer. When the two sides' sliders differ, passing from one side's player to
    // the other's evaluates the curve again, but the answer stays right.
    const RESPONSE_CURVE* curve;
    uint32_t key;
    float value;
    // Needed beside key: the initial key 0 is also the bit pattern of 0.0f, a valid slider value,
    // and without this flag a first read at 0.0f would return the unset value.
    bool filled;
    float At(float x)
    {
        const uint32_t bits = std::bit_cast<uint32_t>(x);
        if (!filled || bits != key) {
            key = bits;
            value = AI_EvalCurve(curve, x);
            filled = true;
        }
        return value;
    }
};
CURVE_MEMO g_recoverySlider = {&kRecoverySlider, 0, 0.0f, false};
CURVE_MEMO g_drainSlider = {&kDrainSlider, 0, 0.0f, false};

// Minutes out of a 48-minute game: 36 gives 0.75. The seven bits can hold up to 127, so the share
// may exceed 1 and callers clamp where that matters.
float MinutesShare(const PLAYER_GAME_RECORD* r)
{
    return static_cast<float>(r->rosterPlayer->word48 & MINUTES_MASK) / 48.0f;
}

float SideSlider(const PLAYER_GAME_RECORD* r, int32_t entry)
{
    return Sliders_GetValue(entry, TeamAI_IsCpuSide(GamePlayer_GetSide(r)));
}

// An actor without a team reads the value for a side that is not CPU-controlled.
float SideSlider(const COURT_ACTOR* actor, int32_t entry)
{
    return Sliders_GetValue(entry, actor->team != nullptr ? TeamAI_IsCpuSide(actor->team) : 0);
}

int32_t GameClockRuns()
{
    const GAME_TIMER& clock = Game_GetState()->gameClock;
    return (clock.flags & GAME_TIMER_VALID) != 0 &&
           (clock.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) == 0;
}

// A missing actor or animation instance reads as no flags, which Energy_GetIntensityIndex turns
// into the middle level 2.
uint32_t AnimFlags(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->instance != nullptr ? actor->instance->clipAttribute : 0u;
}

// Skips slots without a record or a roster player, so the callbacks may read rosterPlayer without
// a test of their own.
template <typename F>
void ForEachPlayerRecord(F f)
{
    for (int32_t i = 0; i < GAME_PLAYER_RECORDS; ++i) {
        PLAYER_GAME_RECORD* r = GamePlayer_GetRecord(i);
        if (r != nullptr && r->rosterPlayer != nullptr) f(r);
    }
}

}  // namespace

void Energy_SetRateFactor(float factor) { g_energy.rateFactor = factor; }
float Energy_GetRateFactor() { return g_energy.rateFactor; }

int32_t Energy_IsFatigueOn() { return GameSettings_GetFatigue() != 0 && GameSettings_GetGameType() != PRACTICE; }

void Energy_Update()
{
    const float dt = TimerRoot_LastFrameTime();
    // The rate factor scales energy alone; bench time, expected time and substitution values use
    // the plain dt.
    const float c = dt * g_energy.rateFactor;
    const int32_t fatigue = Energy_IsFatigueOn();
    const int32_t clockRuns = GameClockRuns();

    ForEachPlayerRecord([&](PLAYER_GAME_RECORD* r) {
        if (GamePlayer_IsOnCourt(r)) {
            // Bench time counts one stay on the bench, so being on court restarts it. His energy
            // is handled in the last pass.
            r->benchTime = 0.0f;
            return;
        }
        if (fatigue) {
            float gain = g_benchRecovery.At(r) * c * g_recoverySlider.At(SideSlider(r, ENERGY_SLIDER_RECOVERY));
            r->energy = Math_Clamp01(r->energy + gain);
        } else {
            r->energy = 1.0f;
        }
        // Bench time waits for the game clock, whereas the energy gain above also runs while the
        // clock is stopped.
        if (clockRuns) r->benchTime += dt;
    });

    if (clockRuns) {
        const float period = Game_GetPeriodLength();
        const int32_t overtime = Game_GetPeriod() > LAST_REGULATION;
        ForEachPlayerRecord([&](PLAYER_GAME_RECORD* r) {
            float m = MinutesShare(r);
            // At least one minute's share, so that a player with no minutes does not make the
            // rates below divide by zero.
            float mm = m > 1.0f / 48.0f ? m : 1.0f / 48.0f;
            float cap = 1.0f + 0.2f * m;
            float rate = 0.0f;
            if (GamePlayer_IsOnCourt(r)) {
                r->expectedTimeLeft -= dt;
                // Loses about 0.4 over 90% of his share of a period. With a 720 s period and 36
                // minutes that is 720 * 0.75 * 0.9 = 486 s on court.
                rate = -kSubRate / (period * mm * 0.9f);
                // Cut once: in the frame in which his expected time ran out.
                if (r->expectedTimeLeft <= 0.0f && -r->expectedTimeLeft <= dt && r->substitutionValue > kSubCut) {
                    r->substitutionValue = kSubCut;
                }
            } else if (r->expectedTimeLeft > 0.0f || (m > 0.0f && overtime)) {
                // Rises faster than it falls on court: the same player regains 0.4 in 720 * 0.75 *
                // 0.5 = 270 s. Once his expected time is used up it stands still, except in
                // overtime for players who have minutes.
                rate = kSubRate / (period * mm * 0.5f);
            }
            // Held between 0 and the cap, which favours players with more minutes: 36 minutes
            // allow 1.15.
            float v = r->substitutionValue + dt * rate;
            v = v > 0.0f ? v : 0.0f;
            r->substitutionValue = v < cap ? v : cap;
        });
    }

    const int32_t live = Game_GetPhase() == PHASE_LIVE;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkA)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r == nullptr) continue;
        if (!fatigue) {
            // On-court players left the first pass early, so with fatigue off this is where they
            // are set to full energy.
            r->energy = 1.0f;
        } else if (live && r->rosterPlayer != nullptr) {
            float drain = g_drainByStamina.At(r) * c * kIntensity[Energy_GetIntensityIndex(a)] *
                          g_drainSlider.At(SideSlider(a, ENERGY_SLIDER_DRAIN));
            r->energy = Math_Clamp01(r->energy - drain);
        }
    }
}

// Reaches players on court and on the bench alike. The amount is a step, so neither the frame time
// nor the rate factor applies; stamina and the side's recovery slider scale it.
void Energy_RecoverAll(float amount)
{
    ForEachPlayerRecord([&](PLAYER_GAME_RECORD* r) {
        float gain = AI_EvalCurve(&kRecoverySlider, SideSlider(r, ENERGY_SLIDER_RECOVERY)) *
                     AI_EvalCurve(&kRecoveryByStamina, Stamina(r)) * amount;
        r->energy = Math_Clamp01(r->energy + gain);
    });
}

// Lifts players below the level and leaves the others as they are, with 1 as the upper limit.
void Energy_RaiseAllTo(float level)
{
    ForEachPlayerRecord([&](PLAYER_GAME_RECORD* r) {
        float e = r->energy > level ? r->energy : level;
        r->energy = e < 1.0f ? e : 1.0f;
    });
}

void Energy_OnBreak(int32_t period)
{
    if (period == HALFTIME || period > 3) {
        ForEachPlayerRecord([&](PLAYER_GAME_RECORD* r) {
            float m = MinutesShare(r);
            // May pass the cap used in Energy_Update; the next frame with the clock running brings
            // it back.
            r->substitutionValue += 0.5f * m;
            if (r->minutesRank < STARTER_RANKS) {
                float held = m < 0.5f ? 0.5f : (m > 1.0f ? 1.0f : m);
                // The eight top-ranked players return with at least 0.75 to 1.0 by their minutes:
                // 24 or fewer give 0.75, 36 give 0.875, 48 or more give 1.0.
                float floor = 0.75f + (held - 0.5f) * 0.5f;
                if (r->substitutionValue < floor) r->substitutionValue = floor;
            }
        });
    }
    if (period == HALFTIME) {
        // The gain comes before the floor. In the other order a tired player would be lifted to
        // 0.5 and then receive the gain on top.
        Energy_RecoverAll(kHalftimeRecovery);
        Energy_RaiseAllTo(kHalftimeFloor);
    } else if (period != LAST_REGULATION) {
        // The end of the fourth period gives no energy back; the other breaks, overtime ones
        // included, give this smaller amount.
        Energy_RecoverAll(kBreakRecovery);
    }
}

void Energy_AfterPeriod(int32_t period)
{
    Energy_OnBreak(period);
    if (period < LAST_REGULATION) return;
    const float length = Game_GetPeriodLength();
    ForEachPlayerRecord([&](PLAYER_GAME_RECORD* r) {
        // Set afresh rather than added to, so time left over or overrun from the periods before is
        // dropped.
        r->expectedTimeLeft = length * static_cast<float>(r->rosterPlayer->word48 & MINUTES_MASK) / 12.0f;
    });
}

void Energy_OnTimeout()
{
    Energy_RecoverAll(Game_GetState()->timeoutKind != 0 ? kFullTimeoutRecovery : kShortTimeoutRecovery);
}

// Takes a one-time cost scaled by stamina, with no frame time or rate factor. Does nothing with
// fatigue off or for an actor without a roster player.
void Actor_SpendEnergy(COURT_ACTOR* actor, float amount)
{
    if (!Energy_IsFatigueOn()) return;
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(actor);
    if (r == nullptr || r->rosterPlayer == nullptr) return;
    r->energy = Math_Clamp01(r->energy - AI_EvalCurve(&kActionCost, Stamina(r)) * amount);
}

// The tests run from the lightest load to the heaviest, so when several flags are set the lighter
// one decides: 0x240 gives 3, not 0. Index 0 needs flag 200 without the four tested before it.
int32_t Energy_GetIntensityIndex(const COURT_ACTOR* actor)
{
    uint32_t f = AnimFlags(actor);
    if (f & ENERGY_ANIM_FLAG_10) return 4;
    if (f & ENERGY_ANIM_FLAG_40) return 3;
    if (f & ENERGY_ANIM_FLAG_80) return 2;
    if (f & ENERGY_ANIM_FLAG_100) return 1;
    return (f & ENERGY_ANIM_FLAG_200) == 0 ? 2 : 0;
}

float Energy_GetIntensity(int32_t index)
{
    return index >= 0 && index < ENERGY_INTENSITY_LEVELS ? kIntensity[index] : 0.0f;
}

int32_t Anm_HasFlag40(const COURT_ACTOR* actor) { return (AnimFlags(actor) & ENERGY_ANIM_FLAG_40) != 0; }
int32_t Anm_HasFlag80(const COURT_ACTOR* actor) { return (AnimFlags(actor) & ENERGY_ANIM_FLAG_80) != 0; }
int32_t Anm_HasFlag100(const COURT_ACTOR* actor) { return (AnimFlags(actor) & ENERGY_ANIM_FLAG_100) != 0; }
int32_t Anm_HasFlag200(const COURT_ACTOR* actor) { return (AnimFlags(actor) & ENERGY_ANIM_FLAG_200) != 0; }

/*
 * Keeps a running value for each player's game record and sorts it into five levels. Events and
 * the frame update both move the value, clamp it, recompute the level and restart the decay wait.
 * The rating bonus and the colour read only the stored level, so code that changes the value must
 * refresh the level too. HotCold_Init walks the existing records, so they have to be there before
 * it runs.
 */
#include "basketball/code/hotcold.h"

#include <cmath>
#include <limits>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gametimer.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/drill.h"

namespace {

// Filled by position, so the order must follow HOT_COLD_TUNING. The event amounts are indexed by
// event type; the zeros for half end and reset are not read, since those events clear the state
// instead.
constexpr HOT_COLD_TUNING kTuning = {
    180.0f,
    5.0f,
    7.0f,
    11.0f,
    1.0f,
    0.045f,
    // free throw, two, three, rebound, steal, block, assist, missed free throw, two, three,
    // blocked or turnover, foul, timeout, period end, half end, step, reset
    {2.0f, 3.0f, 4.0f, 0.3f, 1.0f, 1.0f, 0.3f, -1.0f, -2.0f, -3.0f, -2.0f, -2.0f, 3.0f, 5.0f, 0.0f, 1.0f, 0.0f},
    {7, 7, 7, 4, 1, 1, 1, 1, 1, 2, 6, 2, 2, 5, 5, 10, 10, 3, 3, 2, 2, 0, 0, 0, 5, 0, 0, 12, 12, 12, 12, 3, 10, 5, 0, 8, 3, 5},
    {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f},
    {0xFF0000FFu, 0xFF00F5FFu, 0xFFFFFF00u, 0xFFFFAA00u},
    {0xFFFF5500u, 0xFFFF0000u},
    {1, 1, 0, 1, 1},
};
// One weight per rating slot, so the slot check in HotCold_GetRatingBonus also bounds this table.
static_assert(sizeof(kTuning.ratingWeights) / sizeof(float) == RATING_SLOTS);

HOT_COLD_STATE* StateOf(PLAYER_GAME_RECORD* record) { return &record->hotCold; }

float GameTime() { return TimerRoot_Get()->time; }

float Clamp(float v)
{
    if (v > kTuning.valueLimit) return kTuning.valueLimit;
    if (v < -kTuning.valueLimit) return -kTuning.valueLimit;
    return v;
}

// Toward 0 by step without crossing it.
float TowardZero(float v, float step) { return v > 0.0f ? std::fmax(0.0f, v - step) : std::fmin(v + step, 0.0f); }

// The infinite decay time means no drift until HotCold_Init or a later event sets a finite one.
void Reset(HOT_COLD_STATE* s)
{
    s->level = HOTCOLD_NEUTRAL;
    s->value = 0.0f;
    s->nextDecayTime = std::numeric_limits<float>::infinity();
    s->pulse = 0.0f;
    s->pulseDirection = 1.0f;
}

// Mixes each of the four bytes on its own, alpha included: t 0 gives a and t 1 gives b. Green
// going from 85 to 0 at t 0.5 gives 85 - 42 = 43.
uint32_t Blend(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFF);
        const int32_t cb = static_cast<int32_t>((b >> shift) & 0xFF);
        // Rounded to nearest so that a full pulse reaches the second colour on falling channels too.
        int32_t c = ca + static_cast<int32_t>(std::floor(t * static_cast<float>(cb - ca) + 0.5f));
        if (c < 0) c = 0;
        if (c > 255) c = 255;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<PLAYER_GAME_RECORD*>(player->gameRecord) : nullptr;
}

}  // namespace

const HOT_COLD_TUNING* HotCold_GetTuning() { return &kTuning; }

int32_t HotCold_LevelOf(float value)
{
    // The extreme limits are tested before the mild ones, otherwise -7 would already return as
    // cold. Limits are inclusive: 5 is warm, 7 is on fire, 4.9 is neutral.
    if (value <= -kTuning.extremeThreshold) return HOTCOLD_ICE_COLD;
    if (value <= -kTuning.mildThreshold) return HOTCOLD_COLD;
    if (value >= kTuning.extremeThreshold) return HOTCOLD_ON_FIRE;
    if (value >= kTuning.mildThreshold) return HOTCOLD_WARM;
    return HOTCOLD_NEUTRAL;
}

void HotCold_Init()
{
    const float now = GameTime();
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) {
        HOT_COLD_STATE* s = StateOf(GamePlayer_GetRecord(i));
        Reset(s);
        s->level = HotCold_LevelOf(s->value);
        s->nextDecayTime = now + kTuning.decayInterval;
    }
}

void HotCold_Shutdown() {}

void HotCold_ApplyEventToRecord(PLAYER_GAME_RECORD* record, int32_t type)
{
    if (record == nullptr || type < 0 || type >= HOTCOLD_EVENT_TYPES) return;
    // A reset still passes in these game types, so old state can be cleared there.
    if (type != HOTCOLD_EVENT_RESET && GameType_Is4OtherOr7Sub5()) return;
    HOT_COLD_STATE* s = StateOf(record);
    switch (type) {
    case HOTCOLD_EVENT_TIMEOUT:
    case HOTCOLD_EVENT_PERIOD_END:
        // Stops at 0: a timeout takes 2 to 0 and -7 to -4.
        s->value = TowardZero(s->value, kTuning.eventAmounts[type]);
        break;
    case HOTCOLD_EVENT_STEP:
        s->value = s->value >= 0.0f ? s->value - kTuning.eventAmounts[type] : s->value + kTuning.eventAmounts[type];
        break;
    case HOTCOLD_EVENT_HALF_END:
    case HOTCOLD_EVENT_RESET:
        Reset(s);
        // Leaves before the decay time is set again, which keeps the infinite one from Reset.
        return;
    default:
        s->value += kTuning.eventAmounts[type];
        break;
    }
    // The limit keeps a long streak from storing up credit: from 11, three missed twos give 9, 7
    // and 5, and the player is only warm.
    s->value = Clamp(s->value);
    s->level = HotCold_LevelOf(s->value);
    // Each event restarts the wait, so drift begins only after a full interval without one.
    s->nextDecayTime = GameTime() + kTuning.decayInterval;
}

void HotCold_ApplyEvent(COURT_ACTOR* actor, int32_t type)
{
    if (actor == nullptr) return;
    HotCold_ApplyEventToRecord(Actor_GetGamePlayer(actor), type);
}

void HotCold_ApplyEventToAll(int32_t type)
{
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) HotCold_ApplyEventToRecord(GamePlayer_GetRecord(i), type);
}

void HotCold_Update()
{
    if (GameType_Is4OtherOr7Sub5() || Drill_IsActive()) return;
    const float now = GameTime();
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) {
        HOT_COLD_STATE* s = StateOf(GamePlayer_GetRecord(i));
        // The pulse runs for every record whatever its level, bouncing between 0 and 1; at 0.045 a
        // step one way takes 23 updates.
        s->pulse += s->pulseDirection * kTuning.pulseStep;
        if (s->pulse > 1.0f) {
            s->pulse = 1.0f;
            s->pulseDirection = -1.0f;
        } else if (s->pulse < 0.0f) {
            s->pulse = 0.0f;
            s->pulseDirection = 1.0f;
        }
        // Exactly 0 is left alone, because the branch below would push it to -1.
        if (s->value != 0.0f && now > s->nextDecayTime) {
            // The drift may cross 0, unlike the timeout and period-end moves.
            s->value = s->value >= 0.0f ? s->value - kTuning.decayStep : s->value + kTuning.decayStep;
            s->value = Clamp(s->value);
            s->level = HotCold_LevelOf(s->value);
            s->nextDecayTime = now + kTuning.decayInterval;
        }
    }
}

int32_t HotCold_GetLevel(const PLAYER_RECORD* player)
{
    PLAYER_GAME_RECORD* r = RecordOf(player);
    return r != nullptr ? StateOf(r)->level : HOTCOLD_NEUTRAL;
}

int32_t HotCold_GetRatingBonus(PLAYER_GAME_RECORD* record, int32_t slot)
{
    if (record == nullptr || slot < 0 || slot >= RATING_SLOTS) return 0;
    const int32_t type = GameSettings_GetGameType();
    if (type == 7 || type == 8) return 0;
    int32_t level = StateOf(record)->level;
    if (level < 0 || level >= HOTCOLD_LEVELS) level = HOTCOLD_NEUTRAL;
    // The cast drops the fraction toward 0: weight 7 gives 3 when warm and -3 when cold, and
    // weight 1 gives 0 at both.
    return static_cast<int32_t>(kTuning.ratingWeights[slot] * kTuning.levelFactors[level]);
}

uint32_t HotCold_GetColor(const PLAYER_RECORD* player)
{
    PLAYER_GAME_RECORD* r = RecordOf(player);
    const int32_t level = r != nullptr ? StateOf(r)->level : HOTCOLD_NEUTRAL;
    if (level >= 0 && level < HOTCOLD_ON_FIRE) return kTuning.levelColors[level];
    if (level != HOTCOLD_ON_FIRE) return kTuning.levelColors[HOTCOLD_NEUTRAL];
    // Here r can't be null, since a missing record counts as neutral and has returned above.
    return Blend(kTuning.onFireColors[0], kTuning.onFireColors[1], StateOf(r)->pulse);
}

int32_t HotCold_IsShown(int32_t level) { return level >= 0 && level < HOTCOLD_LEVELS ? kTuning.shown[level] : 0; }

/*
 * Turns a player's hot-cold level, ratings and body size into plain numbers to weigh him by. The
 * functions are independent and keep no state between calls. The rating-based ones go through the
 * player's game record and answer 0.5 when a valid request finds none.
 */
#include "basketball/code/ai/playertendency.h"

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/hotcold.h"
#include "core/maths.h"

namespace {

// By hot-cold level, coldest first; level 2 is a player as he usually is.
constexpr float kUsageByLevel[] = {0.8f, 0.9f, 1.0f, 1.15f, 1.3f};
constexpr int32_t kUsageLevels = static_cast<int32_t>(sizeof(kUsageByLevel) / sizeof(kUsageByLevel[0]));
constexpr int32_t kRatingFinish = 32;  // what an isolation finishes with
constexpr int32_t kRatingPostA = 27;
constexpr int32_t kRatingPostB = 28;
constexpr int32_t kRatingHelp = 20;

int32_t Rated(PLAYER_GAME_RECORD* r, int32_t slot) { return AI_GetEffectiveRating(r, slot, AI_GetSlotBaseRating(r, slot)); }

}  // namespace

float AI_GetUsageValue(COURT_ACTOR* player)
{
    // The clamp keeps the level inside the table: a level of 7 would read the last entry, 1.3.
    const int32_t level = Math_ClampInt(HotCold_GetLevel(player != nullptr ? Actor_GetRosterPlayer(player) : nullptr), 0, kUsageLevels - 1);
    return kUsageByLevel[level];
}

float AI_GetPlayTendency(COURT_ACTOR* player, int32_t tendency)
{
    if (tendency < PLAY_TENDENCY_ISOLATION || tendency > PLAY_TENDENCY_SHOT) return 0.0f;
    PLAYER_GAME_RECORD* r = player != nullptr ? Actor_GetGamePlayer(player) : nullptr;
    if (r == nullptr) return 0.5f;
    float v[4];
    v[0] = static_cast<float>(Rated(r, kRatingFinish));
    v[1] = 0.5f * static_cast<float>(Rated(r, kRatingPostA) + Rated(r, kRatingPostB));
    v[2] = static_cast<float>(AI_GetRatingShotThree(r));
    v[3] = static_cast<float>(AI_GetRatingShotMedium(r));
    float sum = 0.0f;
    for (float& x : v) {
        // The floor of 1 keeps the sum at 4 or more, so the division below never meets zero.
        x = Math_ClampFloat(x, 1.0f, 100.0f);
        sum += x;
    }
    // The values stand in the order of the kinds, which start at 1. Ratings of 80, 40, 40 and 40
    // sum to 200 and give 0.8, 0.4, 0.4 and 0.4.
    return 2.0f * v[tendency - 1] / sum;
}

float Mvs_GetSizeValue(COURT_ACTOR* player, int32_t offence)
{
    (void)offence;
    if (player == nullptr) return 0.0f;
    return 0.5f * Actor_GetHeightCm(player) + 0.1f * static_cast<float>(Actor_GetWeight(player));
}

float RosterPlayer_GetDefenceValue(COURT_ACTOR* defender)
{
    PLAYER_GAME_RECORD* r = defender != nullptr ? Actor_GetGamePlayer(defender) : nullptr;
    if (r == nullptr) return 0.5f;
    return Math_ClampFloat(static_cast<float>(Rated(r, kRatingHelp)) / 100.0f, 0.0f, 1.0f);
}

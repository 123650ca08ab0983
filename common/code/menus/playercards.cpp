#include "common/code/menus/playercards.h"

#include <cstddef>

#include "common/code/roster/rosterrecords.h"

namespace {

constexpr int32_t kRatingsStart = static_cast<int32_t>(offsetof(PLAYER_RECORD, ratings));
constexpr int32_t kRatingsEnd = kRatingsStart + static_cast<int32_t>(sizeof(PLAYER_RECORD::ratings));
constexpr int32_t kRawStart = 471;

}  // namespace

int32_t PlayerRating_Clamped(const PLAYER_RECORD* player, int32_t offset)
{
    if (player == nullptr || offset < kRatingsStart || offset >= kRatingsEnd) return PLAYER_RATING_MIN;
    const int32_t v = player->ratings[offset - kRatingsStart];
    return v < PLAYER_RATING_MIN ? PLAYER_RATING_MIN : (v > PLAYER_RATING_MAX ? PLAYER_RATING_MAX : v);
}

int32_t PlayerRating_ClampedA(const PLAYER_RECORD* player) { return PlayerRating_Clamped(player, 438); }
int32_t PlayerRating_ClampedB(const PLAYER_RECORD* player) { return PlayerRating_Clamped(player, 441); }

int32_t PlayerRating_Raw(const PLAYER_RECORD* player, int32_t index)
{
    if (player == nullptr || index < 0 || index > 3) return 0;
    return player->ratings[kRawStart + index - kRatingsStart];
}

/*
 * Keeps a player's best single-game figures as small unsigned fields inside the raw bytes of the
 * player record, found through a table of byte offsets and widths. Reads mask off the bits above a
 * field and writes preserve them. Raising goes through the public get and set calls for each
 * statistic in both sets, so clamping and bit handling stay in one place.
 */
#include "common/code/roster/playerhighs.h"

#include <initializer_list>

#include "common/code/roster/rosterrecords.h"

namespace {

struct HIGH_FIELD {
    uint16_t career;  // byte of the player record
    uint16_t season;
    uint8_t bits;
};

// By statistic: the career byte, the season byte and the field's width.
constexpr HIGH_FIELD kFields[PLAYER_HIGHS] = {
    {155, 167, 8}, {156, 168, 7}, {157, 169, 7}, {158, 170, 5}, {159, 166, 5}, {160, 171, 5}, {161, 172, 5},
    {162, 173, 6}, {163, 174, 6}, {164, 175, 5}, {165, 176, 5}, {186, 188, 6}, {187, 189, 6}, {334, 335, 7},
};
// 335 is the largest offset in the table; a larger one needs this raised too.
static_assert(sizeof(PLAYER_RECORD) > 335);

bool Valid(int32_t set, int32_t high)
{
    return (set == PLAYER_HIGHS_CAREER || set == PLAYER_HIGHS_SEASON) && high >= 0 && high < PLAYER_HIGHS;
}
uint8_t* ByteOf(PLAYER_RECORD* p, int32_t set, int32_t high)
{
    return reinterpret_cast<uint8_t*>(p) + (set == PLAYER_HIGHS_CAREER ? kFields[high].career : kFields[high].season);
}
uint32_t Mask(int32_t high) { return (1u << kFields[high].bits) - 1u; }

}  // namespace

int32_t PlayerHighs_GetLimit(int32_t high) { return high >= 0 && high < PLAYER_HIGHS ? static_cast<int32_t>(Mask(high)) : 0; }

int32_t PlayerHighs_Get(const PLAYER_RECORD* player, int32_t set, int32_t high)
{
    if (player == nullptr || !Valid(set, high)) return 0;
    return static_cast<int32_t>(*ByteOf(const_cast<PLAYER_RECORD*>(player), set, high) & Mask(high));
}

void PlayerHighs_Set(PLAYER_RECORD* player, int32_t set, int32_t high, int32_t value)
{
    if (player == nullptr || !Valid(set, high)) return;
    const uint32_t mask = Mask(high);
    // Clamps before storing: 40 in a five-bit field is kept as 31, where masking alone would leave
    // 8.
    const uint32_t v = value < 0 ? 0u : (static_cast<uint32_t>(value) > mask ? mask : static_cast<uint32_t>(value));
    uint8_t* b = ByteOf(player, set, high);
    *b = static_cast<uint8_t>((*b & ~mask) | v);
}

void PlayerHighs_Raise(PLAYER_RECORD* player, const int32_t* game)
{
    if (player == nullptr || game == nullptr) return;
    for (int32_t h = 0; h < PLAYER_HIGHS; ++h) {
        for (int32_t set : {PLAYER_HIGHS_CAREER, PLAYER_HIGHS_SEASON}) {
            if (game[h] > PlayerHighs_Get(player, set, h)) PlayerHighs_Set(player, set, h, game[h]);
        }
    }
}

// A tie counts, so a game that PlayerHighs_Raise has just stored still reads as reached; a value
// of 0 or less never does.
int32_t PlayerHighs_Reached(const PLAYER_RECORD* player, int32_t set, int32_t high, int32_t value)
{
    if (player == nullptr || !Valid(set, high)) return 0;
    const int32_t kept = value > PlayerHighs_GetLimit(high) ? PlayerHighs_GetLimit(high) : value;
    return kept > 0 && kept >= PlayerHighs_Get(player, set, high) ? 1 : 0;
}

// Rounds to the nearest minute: 90 seconds give 120 / 60 = 2, and 89 give 119 / 60 = 1.
int32_t PlayerHighs_MinutesOf(float seconds) { return seconds > 0.0f ? (static_cast<int32_t>(seconds) + 30) / 60 : 0; }

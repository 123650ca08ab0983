/*
 * Reads, writes and derives player ratings by numeric id. Low ids are stored bytes held to a fixed
 * range, the next ids are raw stored bytes, and the last two, the overall and the third rating,
 * are computed on request. An adjusted read starts from the stored byte, adds morale and chemistry
 * outside a loaded game, scales by injury and clamps at the end. One shared state holds a dirty
 * flag, raised when a clamped rating is written, and snapshots that let a temporary team term be
 * taken out again. Age, height, head id, reset and performance score helpers follow, and a
 * function table is filled with many of these entry points.
 */
#include "hpl/code/ratings/playerratings.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cstring>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/morale.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/seasonstats.h"
#include "core/random.h"
#include "hpl/code/ratings/formulas.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/injuries.h"
#include "core/maths.h"

namespace {

// Saved stored bytes of the players whose roster term is in their bytes for a game (the home and
// away rosters), so taking it out restores them exactly.
struct SAVED_RATINGS {
    // Null marks a free slot, so searching for a null player finds the first one available.
    PLAYER_RECORD* player;
    uint8_t bytes[RATING_STORED_COUNT];
    // One flag per byte the add changed. Only flagged bytes are put back, so a change made
    // meanwhile to another rating survives the take-out.
    uint8_t written[RATING_STORED_COUNT];
};
// When no slot is free, the add still happens but keeps no snapshot, and the take-out falls back
// to subtraction.
enum : int32_t { SAVED_RATING_SLOTS = 64 };

struct RATINGS_STATE {
    // Starts at 1, so the first reader of the flag finds the tables marked as stale.
    int32_t dirty = 1;
    SAVED_RATINGS saved[SAVED_RATING_SLOTS] = {};
};
RATINGS_STATE g_ratings;

// Severity scales the base delta that the body kind selects for each rating id.
struct INJURY_KIND {
    float severity;
    // Used as a 1-based column number: the lookup subtracts 1, so a 0 here would read before the
    // start of the delta row.
    int32_t bodyKind;  // 1..3
};
// Injury types 1..38.
const INJURY_KIND kInjuries[INJURY_TYPE_COUNT] = {
    {0.3f, 2},  {0.6f, 2},  {1.0f, 2},  {0.25f, 2}, {0.75f, 2}, {1.0f, 2},  {0.15f, 2}, {0.35f, 2}, {1.0f, 2},
    {0.5f, 2},  {0.35f, 2}, {0.5f, 2},  {0.75f, 3}, {0.45f, 3}, {0.8f, 1},  {0.6f, 1},  {0.5f, 1},  {0.35f, 3},
    {0.6f, 3},  {0.6f, 3},  {0.35f, 2}, {0.3f, 1},  {0.4f, 3},  {0.6f, 2},  {1.0f, 1},  {0.5f, 3},  {0.95f, 2},
    {0.75f, 3}, {0.65f, 3}, {0.5f, 2},  {0.65f, 3}, {0.45f, 2}, {1.0f, 2},  {0.35f, 2}, {1.0f, 1},  {0.75f, 1},
    {1.0f, 1},  {0.55f, 3},
};
static_assert(sizeof(kInjuries) / sizeof(kInjuries[0]) == INJURY_TYPE_COUNT);

// Base delta of a rating id for body kinds 1, 2 and 3.
struct BODY_DELTA {
    float kind[3];
};
constexpr BODY_DELTA D_STD = {{-0.15f, -0.1f, -0.1f}};
// Indexed by rating id, so row order matters. The values are fractions of the rating, not points:
// -0.15 takes off 15 percent at severity 1.0. A row left out would be zero-filled and mean no
// penalty, so a new id needs its own row.
const BODY_DELTA kBodyDeltas[RATING_ID_COUNT] = {
    D_STD,                       // 0
    D_STD,                       // 1
    {{-0.15f, -0.15f, -0.15f}},  // 2
    {{-0.15f, -0.15f, -0.15f}},  // 3
    {{-0.2f, -0.15f, -0.15f}},   // 4
    {{-0.25f, -0.3f, -0.15f}},   // 5
    {{-0.25f, -0.3f, -0.15f}},   // 6
    D_STD,                       // 7
    D_STD,                       // 8
    D_STD,                       // 9
    {{-0.05f, -0.05f, -0.05f}},  // 10
    {{-0.4f, -0.1f, -0.15f}},    // 11
    {{-0.4f, -0.1f, -0.15f}},    // 12
    {{-0.15f, -0.2f, -0.15f}},   // 13
    {{-0.1f, -0.5f, -0.15f}},    // 14
    {{0.0f, -0.5f, -0.15f}},     // 15
    {{-0.25f, -0.15f, -0.15f}},  // 16
    D_STD,                       // 17
    {{-0.25f, -0.15f, -0.15f}},  // 18
    {{0.0f, -0.3f, -0.2f}},      // 19
    {{0.0f, -0.1f, -0.15f}},     // 20
    {{0.0f, -1.0f, -0.15f}},     // 21
    D_STD,                       // 22
    {{-0.3f, -0.3f, -0.15f}},    // 23
    {{-0.3f, -0.3f, -0.15f}},    // 24
    {{0.0f, -1.0f, 0.0f}},       // 25
    {{0.0f, -1.0f, 0.0f}},       // 26
    {{0.0f, -1.0f, 0.0f}},       // 27
    {{0.0f, -1.0f, 0.0f}},       // 28
    {{0.0f, -0.3f, -0.2f}},      // 29
    D_STD,                       // 30
    {{0.0f, -0.3f, -0.2f}},      // 31
    {{0.0f, -1.0f, 0.0f}},       // 32
    D_STD,                       // 33
    D_STD, D_STD, D_STD, D_STD, D_STD, D_STD, D_STD, D_STD, D_STD,  // 34..42
    D_STD, D_STD, D_STD, D_STD, D_STD, D_STD, D_STD, D_STD, D_STD,  // 43..51
};
static_assert(sizeof(kBodyDeltas) / sizeof(kBodyDeltas[0]) == RATING_ID_COUNT);

// Positions tried, in order, to fill each starter slot.
const int32_t kFillPreferences[POSITION_COUNT][4] = {
    {1, 2, 3, 4}, {0, 2, 3, 4}, {3, 4, 1, 0}, {4, 2, 1, 0}, {3, 2, 1, 0},
};
static_assert(sizeof(kFillPreferences) / sizeof(kFillPreferences[0]) == POSITION_COUNT);

enum : int32_t { GAME_MODE_FRANCHISE = 2 };

bool ValidId(int32_t id)
{
    return id >= 0 && id < RATING_ID_COUNT;
}

// Turns a fraction into a whole percentage from 0 to 99, truncating: 0.873 gives 87, and anything
// from 0.99 up gives 99.
int32_t PercentOfThird(float value)
{
    if (value < 0.0f) value = 0.0f;
    if (value > 0.99f) value = 0.99f;
    return static_cast<int32_t>(value * 100.0f);
}

bool IsPicked(PLAYER_RECORD* const* picked, int32_t count, const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < count; ++i) {
        if (picked[i] == player) return true;
    }
    return false;
}

// Passing null returns the first free slot, or null when all slots are taken.
SAVED_RATINGS* FindSaved(const PLAYER_RECORD* player)
{
    for (SAVED_RATINGS& s : g_ratings.saved) {
        if (s.player == player) return &s;
    }
    return nullptr;
}

}  // namespace

// Clamps on reading, since the raw setter can leave a byte outside the range. The 0 for a null
// player or a bad id lies below RATING_MIN, so it cannot be mistaken for a real rating.
int32_t RosterPlayer_GetClampedRating(const PLAYER_RECORD* player, int32_t id)
{
    if (player == nullptr || id < 0 || id >= RATING_STORED_COUNT) return 0;
    return Math_ClampInt(player->ratings[id], RATING_MIN, RATING_MAX);
}

// Unadjusted value of an id. The order of the tests follows the id layout: clamped bytes first,
// then raw bytes, then the overall, which leaves the third rating as the last case.
int32_t RosterPlayer_GetRatingById(const PLAYER_RECORD* player, int32_t id)
{
    if (player == nullptr || !ValidId(id)) return 0;
    if (id < RATING_CLAMPED_COUNT) return RosterPlayer_GetClampedRating(player, id);
    if (id < RATING_STORED_COUNT) return player->ratings[id];
    if (id == RATING_ID_OVERALL) return RosterPlayer_GetOverallRating(player);
    return PercentOfThird(RosterPlayer_GetThirdRatingRaw(player));
}

// Ids past the clamped group keep only the low 8 bits of the value and do not raise the dirty
// flag.
void RosterPlayer_SetClampedRatingById(PLAYER_RECORD* player, int32_t id, int32_t value)
{
    if (player == nullptr || id < 0 || id >= RATING_STORED_COUNT) return;
    if (id < RATING_CLAMPED_COUNT) {
        player->ratings[id] = static_cast<uint8_t>(Math_ClampInt(value, RATING_MIN, RATING_MAX));
        League_SetRatingTablesDirty(1);
        return;
    }
    player->ratings[id] = static_cast<uint8_t>(value);
}

// Negatives become 0 and larger values keep their low 8 bits, so 260 is stored as 4. Id 9 is the
// exception and is clamped to the rating range.
void RosterPlayer_SetRatingById(PLAYER_RECORD* player, int32_t id, int32_t value)
{
    if (player == nullptr || id < 0 || id >= RATING_STORED_COUNT) return;
    if (value < 0) value = 0;
    if (id == 9) {
        RosterPlayer_SetClampedRatingById(player, id, value);
        return;
    }
    player->ratings[id] = static_cast<uint8_t>(value);
    if (id < RATING_CLAMPED_COUNT) League_SetRatingTablesDirty(1);
}

void League_SetRatingTablesDirty(int32_t value)
{
    g_ratings.dirty = value;
}

int32_t League_GetRatingTablesDirty()
{
    return g_ratings.dirty;
}

// Gives the stored byte without clamping. The two computed ids have no byte and go through the
// ordinary getter.
int32_t RosterPlayer_GetRawRating(const PLAYER_RECORD* player, int32_t id)
{
    if (player == nullptr || !ValidId(id)) return 0;
    if (id < RATING_STORED_COUNT) return player->ratings[id];
    return RosterPlayer_GetRatingById(player, id);
}

// Kind counts from 0 at the first byte after the clamped ratings.
int32_t RosterPlayer_GetTendency(const PLAYER_RECORD* player, int32_t kind)
{
    if (player == nullptr || kind < 0 || kind >= RATING_STORED_COUNT - RATING_CLAMPED_COUNT) return 0;
    return player->ratings[RATING_CLAMPED_COUNT + kind];
}

// Saturates at the byte limits, so 260 is stored as 255, where the setter by id would wrap it to
// 4.
void RosterPlayer_SetRawRating(PLAYER_RECORD* player, int32_t id, int32_t value)
{
    if (player == nullptr || id < 0 || id >= RATING_STORED_COUNT) return;
    player->ratings[id] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    if (id < RATING_CLAMPED_COUNT) League_SetRatingTablesDirty(1);
}

// Multiplier for an injured player's rating, 1.0 when nothing applies. Type 3 has severity 1.0 and
// body kind 2; for id 14 the delta is -0.5, so the factor is 1.0 - 0.5 = 0.5.
float RosterPlayer_GetInjuryRatingFactor(const PLAYER_RECORD* player, int32_t id)
{
    if (player == nullptr || !ValidId(id)) return 1.0f;
    int32_t type = PlayerInjury_GetType(player);
    // Types the tables do not know carry no penalty.
    if (type <= 0 || type > INJURY_TYPE_COUNT) return 1.0f;
    const INJURY_KIND& injury = kInjuries[type - 1];
    float d = injury.severity * kBodyDeltas[id].kind[injury.bodyKind - 1];
    // Keeps the factor from going negative. The present tables reach exactly -1.0 at worst, for
    // example type 3 with id 21, which gives a factor of 0.
    if (d < -1.0f) d = -1.0f;
    return 1.0f + d;
}

// Additive terms go in before the injury factor, so an injury scales them too, and the clamp comes
// last. A sum of 80 with a factor of 0.5 becomes 40 and is returned as RATING_MIN. Only clamped
// ids are accepted; others give 0.
int32_t RosterPlayer_GetAdjustedRatingOfId(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team,
                                           int32_t lookUp)
{
    if (id < 0 || id >= RATING_CLAMPED_COUNT) return 0;
    int32_t v = player != nullptr ? player->ratings[id] : 0;
    // In a loaded game the stored bytes may already carry the chemistry term from
    // RosterPlayer_ApplyTeamDelta; adding it here as well would count it twice.
    if (!Game_IsLoaded()) {
        v += Morale_AttributeModifier(player, id);
        // Without a team the chemistry is the player's own team's only when asked to look it up.
        if (team != nullptr || lookUp) v += Franchise_ChemistryRatingFactor(id, player, team);
    }
    v = static_cast<int32_t>(RosterPlayer_GetInjuryRatingFactor(player, id) * static_cast<float>(v));
    return Math_ClampInt(v, RATING_MIN, RATING_MAX);
}

// Builds one accessor per id from a two-digit suffix. Pasting a 1 in front and subtracting 100
// lets a suffix such as 08 work: 108 - 100 = 8, while 08 alone would be an invalid octal literal.
#define ROSTER_ADJUSTED_RATING_BODY(NN)                                                                          \
    int32_t RosterPlayer_GetAdjustedRating##NN(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t lookUp) \
    {                                                                                                            \
        return RosterPlayer_GetAdjustedRatingOfId(player, 1##NN - 100, team, lookUp);                            \
    }
// Same suffix arithmetic for the text accessors, which forward to the function by id.
#define ROSTER_RATING_TEXT_BODY(NN)                                                            \
    TEXT_HANDLE* RosterPlayer_GetRatingText##NN(TEXT_HANDLE* out, const PLAYER_RECORD* player) \
    {                                                                                          \
        return RosterPlayer_GetRatingTextOfId(out, player, 1##NN - 100);                       \
    }
// Both expansions walk the same id list, so an id added there gains its rating accessor and its
// text accessor together.
ROSTER_RATING_IDS(ROSTER_ADJUSTED_RATING_BODY)
ROSTER_RATING_IDS(ROSTER_RATING_TEXT_BODY)

TEXT_HANDLE* RosterPlayer_GetRatingTextOfId(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t id)
{
    // In a full franchise the number is shown only if the active team belongs to a user slot from
    // 0 to 7 and the player's entry for that slot is nonzero. A missing team or player counts as
    // not scouted. Other modes and the simple franchise skip the check.
    if (GameMode_GetType() == GAME_MODE_FRANCHISE && GameSettings_GetRecord()->simpleFranchise == 0) {
        TEAM_RECORD* active = Franchise_GetActiveTeam();
        bool scouted = false;
        if (active != nullptr && player != nullptr) {
            int32_t slot = Franchise_GetUserSlotOfTeam(active);
            scouted = slot >= 0 && slot < 8 && player->userSlots[slot] != 0;
        }
        if (!scouted) {
            TEXT_HANDLE hidden = RATING_TEXT_HIDDEN | 1u;
            return TextHandle_Assign(out, &hidden, 1);
        }
    }
    // No team is given but the lookup is asked for, so the number includes the chemistry of the
    // player's own team.
    int32_t v = RosterPlayer_GetAdjustedRatingOfId(player, id, nullptr, 1);
    TEXT_HANDLE format = RATING_TEXT_NUMBER | 1u;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&v)}};
    return TextHandle_AssignFormatted(out, &format, args);
}

// Routes each id to its own kind of adjustment. Stored ids past the clamped group come back as raw
// bytes, with no morale, chemistry or injury applied.
int32_t RosterPlayer_GetAdjustedRatingById(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team)
{
    if (player == nullptr || !ValidId(id)) return 0;
    switch (id) {
    // These four ids are clamped only and never take morale, chemistry or injury, although the
    // injury table has rows for them.
    case 7:
    case 8:
    case 17:
    case 22:
        return RosterPlayer_GetClampedRating(player, id);
    case RATING_ID_OVERALL:
        return RosterPlayer_GetOverallRatingAdjusted(player, team, 1);
    case RATING_ID_THIRD:
        return PercentOfThird(RosterPlayer_GetThirdRatingAdjusted(player));
    default:
        break;
    }
    // The lookup argument is 0, so a null team leaves chemistry out here, while the overall above
    // passes 1.
    if (id < RATING_CLAMPED_COUNT) return RosterPlayer_GetAdjustedRatingOfId(player, id, team, 0);
    return player->ratings[id];
}

// Passes no team, so for the ordinary clamped ids the result holds morale and injury but no
// chemistry.
int32_t RosterPlayer_GetRating(const PLAYER_RECORD* player, int32_t id)
{
    if (player == nullptr) return 0;
    return RosterPlayer_GetAdjustedRatingById(player, id, nullptr);
}

// Puts the chemistry term into the player's stored bytes (nonzero add) or takes it out (zero).
// Calls must come in pairs for a player, add first.
void RosterPlayer_ApplyTeamDelta(PLAYER_RECORD* player, int32_t add)
{
    if (player == nullptr) return;
    int32_t d[RATING_ID_COUNT];
    // All deltas are worked out before any byte changes, so no delta can depend on a rating
    // already altered by this loop.
    for (int32_t n = 0; n < RATING_ID_COUNT; ++n) d[n] = Franchise_ChemistryRatingFactor(n, player, nullptr);

    // Adding then taking out through the setter is not an inverse at the byte limits (low 8 bits
    // kept, negatives stored as 0, id 9 held to 50..99), so the add keeps the bytes it replaces
    // and the take-out puts exactly those back.
    SAVED_RATINGS* saved = FindSaved(player);
    if (add) {
        if (saved == nullptr) saved = FindSaved(nullptr);
        if (saved != nullptr && saved->player == nullptr) {
            saved->player = player;
            // The snapshot must be taken before the loop below writes, otherwise it would hold the
            // raised values.
            std::memcpy(saved->bytes, player->ratings, sizeof(saved->bytes));
            std::memset(saved->written, 0, sizeof(saved->written));
        } else {
            saved = nullptr;  // already added once, or no room: plain arithmetic
        }
        for (int32_t n = 0; n < RATING_ID_COUNT; ++n) {
            if (d[n] == 0) continue;
            // The loop covers all ids, but the setter ignores the two computed ones, so a delta
            // for them changes nothing.
            RosterPlayer_SetRatingById(player, n, RosterPlayer_GetRawRating(player, n) + d[n]);
            if (saved != nullptr && n < RATING_STORED_COUNT) saved->written[n] = 1;
        }
        return;
    }
    if (saved != nullptr) {
        for (int32_t n = 0; n < RATING_STORED_COUNT; ++n) {
            // Writes the byte directly, past the setters, which is why the dirty flag is raised by
            // hand below. A value set on a flagged rating since the add is overwritten here.
            if (saved->written[n]) player->ratings[n] = saved->bytes[n];
        }
        // Frees the slot for another player. The record pointer is the key, so a record must stay
        // at its address between add and take-out.
        saved->player = nullptr;
        League_SetRatingTablesDirty(1);
        return;
    }
    // Without a snapshot the deltas just recomputed are subtracted, which matches the add only if
    // the chemistry has not changed since.
    for (int32_t n = 0; n < RATING_ID_COUNT; ++n) {
        if (d[n] != 0) RosterPlayer_SetRatingById(player, n, RosterPlayer_GetRawRating(player, n) - d[n]);
    }
}

// Weighs rating 23 by 0.33 and rating 24 by 0.67, then applies a scale and offset for the
// position. With 60 and 80 the weighted value is 19.8 + 53.6 = 73.4 before scaling. The result is
// used as a fraction, which callers turn into a percentage.
float RosterPlayer_GetThirdRating(const PLAYER_RECORD* player, int32_t adjusted, const TEAM_RECORD* team, int32_t lookUp)
{
    if (player == nullptr) return 0.0f;
    if (adjusted && team == nullptr && lookUp) team = RosterPlayer_FindTeam(player);
    int32_t p = player->position;
    // No position column: no map to read.
    if (p >= POSITION_COUNT) return 0.0f;
    int32_t r23, r24;
    if (adjusted) {
        // The lookup is always on here, so chemistry is included even when the team is still null.
        r23 = RosterPlayer_GetAdjustedRating23(player, team, 1);
        r24 = RosterPlayer_GetAdjustedRating24(player, team, 1);
    } else {
        r23 = RosterPlayer_GetClampedRating(player, 23);
        r24 = RosterPlayer_GetClampedRating(player, 24);
    }
    float weighted = 0.33f * static_cast<float>(r23);
    weighted = weighted + 0.67f * static_cast<float>(r24);
    float scaled = RosterRatings_GetScale(FORMULA_THIRD, p) * weighted;
    return scaled + RosterRatings_GetOffset(FORMULA_THIRD, p);
}

float RosterPlayer_GetThirdRatingAdjusted(const PLAYER_RECORD* player)
{
    return RosterPlayer_GetThirdRating(player, 1, RosterPlayer_FindTeam(player), 0);
}

float RosterPlayer_GetThirdRatingRaw(const PLAYER_RECORD* player)
{
    return RosterPlayer_GetThirdRating(player, 0, nullptr, 0);
}

int32_t RosterPlayer_GetOverallRating(const PLAYER_RECORD* player)
{
    return Rating_ToInteger(RosterPlayer_GetOverallRatingRaw(player));
}

// Comparator in qsort form for elements that hold a 32-bit integer key at byte 4; smaller keys
// sort first. Copying the key out avoids any demand on the alignment of the elements.
int32_t Rating_CompareAscending(const void* a, const void* b)
{
    int32_t ka, kb;
    std::memcpy(&ka, static_cast<const uint8_t*>(a) + 4, 4);
    std::memcpy(&kb, static_cast<const uint8_t*>(b) + 4, 4);
    return ka - kb;
}

// Fills only the empty slots, trying substitute positions in preference order and candidates in
// list order. Slot 2 tries positions 3, 4, 1, 0. A slot's own position is not in its row, so
// natural starters have to be placed before the call. A slot stays null if nobody fits, and the
// picked array needs room for each player added.
void RosterPlayer_FillMissingStarters(PLAYER_RECORD* starters[5], int32_t* pickedCount, PLAYER_RECORD* const* candidates,
                                      int32_t candidateCount, PLAYER_RECORD** picked)
{
    for (int32_t slot = 0; slot < POSITION_COUNT; ++slot) {
        if (starters[slot] != nullptr) continue;
        // The break below leaves only the candidate loop; the test for a null slot here is what
        // stops the search through the remaining preferences.
        for (int32_t k = 0; k < 4 && starters[slot] == nullptr; ++k) {
            for (int32_t c = 0; c < candidateCount; ++c) {
                PLAYER_RECORD* candidate = candidates[c];
                if (candidate == nullptr || candidate->position != kFillPreferences[slot][k]) continue;
                if (IsPicked(picked, *pickedCount, candidate)) continue;
                starters[slot] = candidate;
                picked[(*pickedCount)++] = candidate;
                break;
            }
        }
    }
}

// Takes up to the wanted number of substitutes for one position and returns how many were found.
// Picks are recorded in the shared list, so a later call cannot choose the same player.
int32_t RosterPlayer_FillMissingPositionPick(int32_t* pickedCount, int32_t row, PLAYER_RECORD** outputEnd,
                                             PLAYER_RECORD* const* candidates, int32_t candidateCount, int32_t wanted,
                                             PLAYER_RECORD** picked)
{
    if (row < 0 || row >= POSITION_COUNT || wanted <= 0) return 0;
    // Output is filled forwards from this point. With 3 wanted and 2 found, the entries at
    // outputEnd - 3 and - 2 are written and the one at - 1 is left untouched.
    PLAYER_RECORD** out = outputEnd - wanted;
    int32_t taken = 0;
    for (int32_t k = 0; k < 4 && taken < wanted; ++k) {
        for (int32_t c = 0; c < candidateCount && taken < wanted; ++c) {
            PLAYER_RECORD* candidate = candidates[c];
            if (candidate == nullptr || candidate->position != kFillPreferences[row][k]) continue;
            if (IsPicked(picked, *pickedCount, candidate)) continue;
            out[taken++] = candidate;
            picked[(*pickedCount)++] = candidate;
        }
    }
    return taken;
}

namespace {

// Birth dates are packed: word56 holds the day in bits 0 to 4 and the year in bits 5 to 16, and
// word52 holds the month, counted from 1, in bits 27 to 30.
int32_t BirthYear(const PLAYER_RECORD* player)
{
    return static_cast<int32_t>((player->word56 >> 5) & 0xFFFu);
}
int32_t BirthMonth(const PLAYER_RECORD* player)
{
    return static_cast<int32_t>((player->word52 >> 27) & 0xFu);
}
int32_t BirthDay(const PLAYER_RECORD* player)
{
    return static_cast<int32_t>(player->word56 & 0x1Fu);
}

// The year the league calendar stands in (the roster's season outside franchise mode).
int32_t CalendarYear()
{
    if (GameMode_GetType() != GAME_MODE_FRANCHISE) return 2008;
    return Date_GetYear(Season_GetCurrentDate());
}

}  // namespace

// Outside franchise mode the age is a plain difference of years. In franchise mode it drops by one
// until the birthday is reached.
int32_t RosterPlayer_GetAge(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    if (GameMode_GetType() != GAME_MODE_FRANCHISE) return 2008 - BirthYear(player);
    PACKED_DATE now = Season_GetCurrentDate();
    int32_t age = Date_GetYear(now) - BirthYear(player);
    int32_t month = static_cast<int32_t>(Date_GetMonth(now));
    // The calendar counts months from 0 and the record from 1. A stored month of 6 becomes 5, so
    // with birth day 10 the birthday is still ahead on day 9 of calendar month 5 and reached on
    // day 10.
    int32_t m = BirthMonth(player) - 1;
    bool hadBirthday = m < month || (m == month && static_cast<int32_t>(Date_GetDay(now)) >= BirthDay(player));
    return hadBirthday ? age : age - 1;
}

// The month is drawn before the day because it sets how many days can be drawn. Swapping the
// draws, or adding one, changes what a given seed produces.
void RosterPlayer_SetRandomBirthDate(PLAYER_RECORD* player, int32_t age)
{
    if (player == nullptr) return;
    int32_t year = CalendarYear() - age;
    uint32_t month = static_cast<uint32_t>(Rand_GlobalNext64() % 12u);
    int32_t days = Date_DaysInMonth(year, month);
    // Keeps the modulo below from dividing by zero.
    if (days < 1) days = 1;
    int32_t day = 1 + static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(days));
    // The drawn month runs from 0 to 11 and is stored as 1 to 12. Both writes clear just their own
    // bits, so the other fields packed in these words are kept.
    player->word52 = (player->word52 & ~(0xFu << 27)) | ((month + 1u) << 27);
    player->word56 = (player->word56 & ~0x1FFFFu) | ((static_cast<uint32_t>(year) & 0xFFFu) << 5) |
                     static_cast<uint32_t>(day);
}

// Maps 137.16 to 228.6 cm linearly onto the rating range and truncates. At 200 cm, 49 * 62.84 /
// 91.44 is 33.67, so the result is RATING_MIN + 33. Heights outside the span get the nearest
// limit.
int32_t Height_ToRating(float centimetres)
{
    double h = centimetres;
    if (h < 137.16) return RATING_MIN;
    if (h > 228.6) return RATING_MAX;
    return RATING_MIN + static_cast<int32_t>(49.0 * (h - 137.16) / 91.44);
}

namespace {

// Heights are kept in centimetres, so a step is one centimetre for units 2 and 3 and one inch,
// 2.54 cm, otherwise.
float HeightStep()
{
    int32_t unit = GameSettings_GetHeightUnit();
    return unit == 2 || unit == 3 ? 1.0f : 2.54f;
}

}  // namespace

void RosterPlayer_StepHeightUp(PLAYER_RECORD* player)
{
    if (player != nullptr) player->height = player->height + HeightStep();
}

void RosterPlayer_StepHeightDown(PLAYER_RECORD* player)
{
    if (player != nullptr) player->height = player->height - HeightStep();
}

// Ids 4000 to 4299 form groups of five named by their first member, so 4123 gives 4120. Ids 5000
// to 6999 drop the 5000, so 5123 gives 123. The player must not be null.
int32_t RosterPlayer_GetHeadGroupId(const PLAYER_RECORD* player)
{
    int32_t id = player->headId;
    if (id >= 4000 && id <= 4299) return id - id % 5;
    if (id >= 5000 && id <= 6999) return id - 5000;
    return id;
}

// Removes the 5000 offset in the same way, but leaves the groups of five apart.
int32_t RosterPlayer_GetHeadIdNormalised(const PLAYER_RECORD* player)
{
    int32_t id = player->headId;
    return id >= 5000 && id <= 6999 ? id - 5000 : id;
}

// The low three bits of word32 pick the factor, and values 3 to 7 share the last one. The value is
// returned unchanged when the mode or the morale option does not apply.
float RosterPlayer_ScaleByRoleFactor(const PLAYER_RECORD* player, float value)
{
    if (GameMode_GetType() != GAME_MODE_FRANCHISE || !Franchise_IsMoraleOptionOn()) return value;
    switch (player->word32 & 7u) {
    case 0: return value * 1.5f;
    case 1: return value * 1.0f;
    case 2: return value * 0.8f;
    default: return value * 0.6f;
    }
}

// Empties a record but keeps its position and player id. Injury and season statistics are cleared
// while the record is still intact, since wiping it first would lose the injury type and season
// slots.
void RosterPlayer_Reset(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    // The calendar follow-up of his injury goes before the injury it follows.
    if (PlayerInjury_TypeHasFollowUp(player)) PlayerInjury_ClearFollowUp(player);
    PlayerInjury_Set(player, 0, 0, 0);
    // The split is a shared setting, so it is saved, switched to clear each of the two splits, and
    // put back for other users.
    const int32_t split = SeasonStats_GetSplit();
    SeasonStats_SetSplit(1);
    SeasonStats_ClearPlayer(player);
    SeasonStats_SetSplit(0);
    SeasonStats_ClearPlayer(player);
    SeasonStats_SetSplit(split);
    uint8_t position = player->position;
    uint16_t id = player->playerId;
    std::memset(player, 0, sizeof(*player));
    player->position = position;
    player->playerId = id;
    // A zeroed slot would name record 0 of the table, which is not his.
    for (int16_t& slot : player->seasonSlots) slot = -1;
}

// With inputs 20, 2, 6, 5, 1 and 1 the score is 20 + 3 + 9 + 10 + 2.5 + 3 = 47.5. The order of the
// arguments carries the meaning: points, offensive rebounds, defensive rebounds, assists, steals,
// blocks.
float Performance_Score(float a, float b, float c, float d, float e, float f)
{
    float s = a;
    s = s + 1.5f * b;
    s = s + 1.5f * c;
    s = s + 2.0f * d;
    s = s + 2.5f * e;
    s = s + 3.0f * f;
    return s;
}

// The stat ids are passed in the order the weights expect, not in numeric order. The fraction is
// dropped, so 47.5 becomes 47.
int32_t RosterPlayer_GetPerformanceScore(const PLAYER_RECORD* player, int32_t split)
{
    return static_cast<int32_t>(Performance_Score(
        RosterPlayer_GetSeasonStat(player, 16, split), RosterPlayer_GetSeasonStat(player, 9, split),
        RosterPlayer_GetSeasonStat(player, 10, split), RosterPlayer_GetSeasonStat(player, 14, split),
        RosterPlayer_GetSeasonStat(player, 11, split), RosterPlayer_GetSeasonStat(player, 12, split)));
}

// Uses only stats 9 to 12, at weights 0.8, 0.8, 3.0 and 3.0, and truncates the sum.
int32_t RosterPlayer_GetScoreB(const PLAYER_RECORD* player)
{
    // Slot 0 is the current split; the statistics module maps it to the playoff record itself.
    float s = 0.8f * RosterPlayer_GetSeasonStat(player, 9, 0);
    s = s + 0.8f * RosterPlayer_GetSeasonStat(player, 10, 0);
    s = s + 3.0f * RosterPlayer_GetSeasonStat(player, 11, 0);
    s = s + 3.0f * RosterPlayer_GetSeasonStat(player, 12, 0);
    return static_cast<int32_t>(s);
}

// Averages the performance score over the team's games dated after the start and up to and
// including the end date. The team's schedule drives the walk, so the player's games for another
// team are not looked up.
int32_t RosterPlayer_GetAveragePerformance(const PLAYER_RECORD* player, const TEAM_RECORD* team, PACKED_DATE from,
                                           PACKED_DATE to)
{
    if (player == nullptr || team == nullptr) return 0;
    // More games than any season holds: a schedule that never ends still ends the walk.
    constexpr int32_t kMostGames = 2048;
    constexpr uint32_t kPlayoffGame = 1u << 3;
    float sum = 0.0f;
    int32_t lines = 0;
    PACKED_DATE at = from;
    for (int32_t n = 0; n < kMostGames; ++n) {
        const SCHEDULE_GAME* game = Schedule_FindNextGameOfTeam(at, team);
        // A date that does not move forward ends the walk, so the same game cannot be counted
        // twice. The first playoff game ends it too, rather than being skipped.
        if (game == nullptr || game->date <= at || game->date > to || (game->flags & kPlayoffGame) != 0) break;
        at = game->date;
        BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(game->date);
        const BOX_SCORE_LINE* line = box != nullptr ? BoxScoreGame_FindPlayerLine(box, player) : nullptr;
        // A game without a box score or a line for the player is left out of the divisor as well.
        // Scores of 30 and 41 plus one missed game give 71 / 2, returned as 35.
        if (line == nullptr) continue;
        auto f = [](int32_t v) { return static_cast<float>(v); };
        sum = sum + Performance_Score(f(BoxScoreLine_GetPoints(line)), f(BoxScoreLine_GetOffensiveRebounds(line)),
                                      f(BoxScoreLine_GetDefensiveRebounds(line)), f(BoxScoreLine_GetAssists(line)),
                                      f(BoxScoreLine_GetSteals(line)), f(BoxScoreLine_GetBlocks(line)));
        ++lines;
    }
    return lines > 0 ? static_cast<int32_t>(sum / static_cast<float>(lines)) : 0;
}

// The second reference is preferred and the first is the fallback. The text returned belongs to
// the record, so the caller must not free it.
const char16_t* RosterPlayer_GetSeasonStatName(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    int32_t slot = player->seasonSlots[15];
    // An empty slot holds -1 after a reset, so this check also covers a player with no record
    // here.
    if (slot < 0 || slot >= Roster_GetSeasonStatCount()) return nullptr;
    const SEASON_STAT_RECORD* record = Roster_GetSeasonStat(slot);
    if (record == nullptr) return nullptr;
    const void* name = record->refs[1] != nullptr ? record->refs[1] : record->refs[0];
    return static_cast<const char16_t*>(name);
}

int32_t RosterPlayer_GetFlag3(const PLAYER_RECORD* player)
{
    return (player->word432 >> 3) & 1u;
}

// Reads the type stored in the record, so it has to be asked before the injury is cleared.
int32_t PlayerInjury_TypeHasFollowUp(const PLAYER_RECORD* player)
{
    switch (player->injuryType) {
    case 3: case 6: case 9: case 24: case 25: case 27: case 33: case 37: return 1;
    default: return 0;
    }
}

// Name handles are two apart, with the low bit set: id 3 gives RATING_TEXT_NAME_FIRST + 6,
// combined with 1. An id out of range gives an empty handle.
TEXT_HANDLE Rating_GetNameText(int32_t id)
{
    if (id < 0 || id >= RATING_ID_COUNT) return TEXT_HANDLE();
    return TEXT_HANDLE((RATING_TEXT_NAME_FIRST + 2u * static_cast<uint32_t>(id)) | 1u);
}

// Only assigns pointers, so running it again is harmless. It first runs during static
// initialization, so it must not rely on other modules' globals having been constructed.
void PlayerRatings_InstallSlots()
{
    ROSTER_RATING_SLOTS* s = RosterRating_GetSlots();
    s->overall = RosterPlayer_GetOverallRating;
    s->overallRaw = RosterPlayer_GetOverallRatingRaw;
    s->overallRawNoTeam = RosterPlayer_GetOverallRatingRawAdjustedNoTeam;
    s->clamped = RosterPlayer_GetClampedRating;
    s->raw = RosterPlayer_GetRawRating;
    s->adjustedById = RosterPlayer_GetAdjustedRatingById;
    s->adjustedOfId = RosterPlayer_GetAdjustedRatingOfId;
    s->age = RosterPlayer_GetAge;
    s->fromHeight = Height_ToRating;
    s->scaleByRole = RosterPlayer_ScaleByRoleFactor;
    s->performanceScore = RosterPlayer_GetPerformanceScore;
    s->overallAtPosition = RosterPlayer_GetOverallAtPosition;
    s->offense = RosterPlayer_GetOffenseRating;
    s->positionComposite = RosterPlayer_GetThirdRatingRaw;
    s->setTablesDirty = League_SetRatingTablesDirty;
    s->onRosterLoaded = RosterRatings_OnRosterLoaded;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kRatingSlots = (PlayerRatings_InstallSlots(), true);

}  // namespace

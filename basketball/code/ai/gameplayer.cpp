/*
 * Builds one game record per rostered player, home side first and then away, and turns stored
 * rating bytes into the effective ratings other code asks for. GamePlayer_CreateRecords must run
 * first: it fills the shared g_players, links roster players to their records, picks starters and
 * ends by making the render models. A rating getter reads its slot's stored byte and passes it to
 * AI_GetEffectiveRating, which applies sliders, energy, form, mode and injury and caches the
 * result in the record. GamePlayer_RefreshNextRatings clears one record's cache per call, so
 * changes in energy or injury reach the ratings with a delay.
 */
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/playercloth.h"
#include "common/code/animation/gamemath.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/ratingterms.h"
#include "common/code/roster/rostertext.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/random.h"
#include "common/code/roster/seasonqueries.h"
#include "basketball/code/ai/drillchal.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    // Negative on purpose: RatingByte rejects ids below 0, so a slot marked this way has a base
    // rating of 0.
    NO_RATING = -1,
    RAW = 1,
    INJURY_TYPES = 39,
    INJURY_CATEGORIES = 3,
    SPECIAL_COLUMNS = 5,  // 1 to 5 players a side
    RANK_RATING_ID = 12,
    MINUTES_MASK = 0x7F,
    // Either bit set in the player's word32 puts him on the away side; both clear means home.
    PLAYER_SIDE_BITS = 0x18,
    INJURY_SLIDER = 43,
    DISPLAY_NAME_MAX = 256,
};

// Energy runs from 1.0 downwards. The three levels split the rating penalty into bands: full below
// 0.59, easing up to 0.69, fading out by 0.78. They must stay in this order, as
// AI_EnergyRatingTerm divides by their differences.
constexpr float kTired = 0.69f;
constexpr float kExhausted = 0.59f;
constexpr float kRested = 0.78f;

// Rating id of each slot and whether the stored byte is taken unclamped.
struct SLOT_SOURCE {
    int32_t ratingId;
    int32_t raw;
};
// Indexed by slot, not by rating id, and several slots may share a byte: 6 and 7 both read id 10,
// 8 and 9 both read id 11. They still end up different because the tables below treat the slots
// separately. Raw slots 27 to 31 keep values under 50, which the other slots lift to 50.
constexpr SLOT_SOURCE kSlotSources[RATING_SLOTS] = {
    {0, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {10, 0}, {10, 0}, {11, 0}, {11, 0},
    {30, 0}, {16, 0}, {18, 0}, {14, 0}, {15, 0}, {12, 0}, {NO_RATING, 0}, {23, 0}, {24, 0}, {27, 0},
    {26, 0}, {19, 0}, {31, 0}, {NO_RATING, 0}, {21, 0}, {25, 0}, {NO_RATING, 0}, {35, RAW}, {36, RAW}, {37, RAW},
    {38, RAW}, {39, RAW}, {7, 0},  {8, 0},  {22, 0}, {17, 0}, {33, 0}, {9, 0},
};
static_assert(sizeof(kSlotSources) / sizeof(kSlotSources[0]) == RATING_SLOTS);

// Energy penalty factors by slot: LOW below the exhausted level, MID at the tired level.
constexpr float kEnergyLow[RATING_SLOTS] = {
    -0.25f, -0.25f, -0.25f, -0.08f, -0.1f, -0.8f, 0.0f,   -0.2f, 0.0f,  0.0f,   -0.5f, -0.5f, -0.5f,
    -0.25f, -0.25f, 0.0f,   0.0f,   -0.3f, -0.3f, 0.0f,   0.0f,  -0.25f, -0.25f, 0.0f, 0.0f,  0.0f,
    0.45f,  0.0f,   0.0f,   0.0f,   0.0f,  0.0f,  -0.15f, -0.1f, -0.25f, 0.0f,   -0.15f, -0.5f,
};
// Factors multiply the rating, so -0.15 on 80 costs 12 points. Slot 26 is the only one with
// positive factors: there tiredness raises the value.
constexpr float kEnergyMid[RATING_SLOTS] = {
    -0.15f, -0.15f, -0.15f, -0.03f, -0.1f, -0.5f, 0.0f,   -0.1f, 0.0f,   0.0f,  -0.4f,  -0.4f,  -0.4f,
    -0.15f, -0.15f, 0.0f,   0.0f,   -0.2f, -0.2f, 0.0f,   0.0f,  -0.17f, -0.17f, 0.0f, 0.0f,   0.0f,
    0.35f,  0.0f,   0.0f,   0.0f,   0.0f,  0.0f,  -0.15f, 0.0f,  -0.15f, 0.0f,   -0.15f, -0.4f,
};
static_assert(sizeof(kEnergyLow) / sizeof(kEnergyLow[0]) == RATING_SLOTS);
static_assert(sizeof(kEnergyMid) / sizeof(kEnergyMid[0]) == RATING_SLOTS);

// High-rating bonus by slot: at or above the threshold the bonus is added.
struct HIGH_BONUS {
    int32_t threshold;
    int32_t bonus;
};
constexpr HIGH_BONUS B80{80, 10};
// A threshold of 100 with a bonus of 0 adds nothing even when the running total has already passed
// 100.
constexpr HIGH_BONUS NONE{100, 0};
constexpr HIGH_BONUS kHighBonus[RATING_SLOTS] = {
    NONE, NONE, B80,  NONE, B80,  B80,  B80,  B80,  B80,  B80,  NONE, B80,  B80,
    B80,  NONE, B80,  NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE,
    NONE, NONE, NONE, NONE, NONE, NONE, B80,  B80,  B80,  B80,  NONE, NONE,
};
static_assert(sizeof(kHighBonus) / sizeof(kHighBonus[0]) == RATING_SLOTS);

// Special-event values by slot, for 1 to 5 players a side.
typedef int32_t SPECIAL_ROW[SPECIAL_COLUMNS];
#define ALL(v) {v, v, v, v, v}
// These are points added to the rating, not factors. Only slots 28 to 31 depend on the team size,
// and their effect shrinks as sides grow: slot 29 loses 30 points one against one but 5 points
// five against five.
constexpr SPECIAL_ROW kSpecialEvent[RATING_SLOTS] = {
    ALL(5),  ALL(5),  ALL(5),  ALL(0),  ALL(10), ALL(15), ALL(10), ALL(0),  ALL(20), ALL(0),    // 0-9
    ALL(0),  ALL(10), ALL(10), ALL(0),  ALL(0),  ALL(0),  ALL(0),  ALL(0),  ALL(0),  ALL(0),    // 10-19
    ALL(0),  ALL(5),  ALL(5),  ALL(5),  ALL(10), ALL(0),  ALL(0),  ALL(0),                      // 20-27
    {-15, -8, -6, -4, -2}, {-30, -20, -15, -10, -5}, {25, 20, 15, 10, 5}, {25, 20, 15, 10, 5},  // 28-31
    ALL(10), ALL(10), ALL(10), ALL(20), ALL(10), ALL(10),                                        // 32-37
};
#undef ALL
static_assert(sizeof(kSpecialEvent) / sizeof(kSpecialEvent[0]) == RATING_SLOTS);

// Severity and category (1-3) of each injury type.
struct INJURY_SEVERITY {
    float severity;
    int32_t category;
};
// Row 0 is never read, because SeverityOf takes type 0 as no injury. The category is 1-based and
// is reduced by one before it indexes kInjuryPenalty, so a category outside 1 to 3 would read
// beyond that table.
constexpr INJURY_SEVERITY kInjurySeverity[INJURY_TYPES] = {
    {1.0f, 3},  {0.3f, 2},  {0.6f, 2},  {1.0f, 2},  {0.25f, 2}, {0.75f, 2}, {1.0f, 2},  {0.15f, 2},
    {0.35f, 2}, {1.0f, 2},  {0.5f, 2},  {0.35f, 2}, {0.5f, 2},  {0.75f, 3}, {0.45f, 3}, {0.8f, 1},
    {0.6f, 1},  {0.5f, 1},  {0.35f, 3}, {0.6f, 3},  {0.6f, 3},  {0.35f, 2}, {0.3f, 1},  {0.4f, 3},
    {0.6f, 2},  {1.0f, 1},  {0.5f, 3},  {0.95f, 2}, {0.75f, 3}, {0.65f, 3}, {0.5f, 2},  {0.65f, 3},
    {0.45f, 2}, {1.0f, 2},  {0.35f, 2}, {1.0f, 1},  {0.75f, 1}, {1.0f, 1},  {0.55f, 3},
};
static_assert(sizeof(kInjurySeverity) / sizeof(kInjurySeverity[0]) == INJURY_TYPES);

// Injury penalty by category and slot: {while injured in this game, while carried into it}.
// Shooting suffers most; a carried category-2 injury removes slots 19, 20 and 24-26; the raw
// tendency slots 27-31 are untouched.
typedef float INJURY_PENALTY[2];
constexpr INJURY_PENALTY kInjuryPenalty[INJURY_CATEGORIES][RATING_SLOTS] = {
    {  // category 1
        {-0.25f, -0.15f}, {-0.25f, -0.15f}, {-0.25f, -0.15f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f},
        {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f},
        {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f},
        {-0.2f, -0.1f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f},
        {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
        {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f}, {-0.2f, -0.1f},
        {-0.2f, -0.1f}, {-0.2f, -0.1f},
    },
    {  // category 2
        {-0.25f, -0.1f}, {-0.25f, -0.1f}, {-0.25f, -0.1f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f},
        {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f},
        {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f},
        {-0.15f, -0.05f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f},
        {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
        {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f}, {-0.15f, -0.05f},
        {-0.15f, -0.05f}, {-0.15f, -0.05f},
    },
    {  // category 3
        {-0.25f, -0.1f}, {-0.25f, -0.1f}, {-0.25f, -0.1f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f},
        {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f},
        {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f},
        {-0.1f, -0.05f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f},
        {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
        {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f}, {-0.1f, -0.05f},
        {-0.1f, -0.05f}, {-0.1f, -0.05f},
    },
};
static_assert(sizeof(kInjuryPenalty) / sizeof(kInjuryPenalty[0]) == INJURY_CATEGORIES);
static_assert(sizeof(kInjuryPenalty[0]) / sizeof(kInjuryPenalty[0][0]) == RATING_SLOTS);

// Energy rate factor by period length (seconds).
constexpr CURVE_KEY kEnergyRateKeys[] = {{180.0f, 1.0f}, {300.0f, 1.0f}, {480.0f, 0.625f}, {720.0f, 0.41667f}};
static_assert(sizeof(kEnergyRateKeys) / sizeof(kEnergyRateKeys[0]) == 4);

typedef int32_t (*RATING_GETTER)(PLAYER_GAME_RECORD* record);

// State shared by the whole game. Records 0 to count - 1 are filled, with each side in one
// contiguous run given by sideStart and sideCount, which the ranking and the starter choice rely
// on.
struct GAME_PLAYER_STATE {
    PLAYER_GAME_RECORD records[GAME_PLAYER_RECORDS];
    int32_t count;
    int32_t sideStart[2];
    int32_t sideCount[2];
    // Next record whose rating cache is cleared. It cycles over the whole array, unused records
    // included.
    int32_t refreshIndex;
    float energyRateFactor;
    // The single allocation that holds the model handle sets of all records. The handles in the
    // records live inside it, so they must be released and nulled before it is freed.
    void* modelBlock;
};

GAME_PLAYER_STATE g_players;

// A null player or an id outside 0 to 49 gives 0, not the usual floor of 50. Otherwise a stored 30
// comes back as 50 when clamped and as 30 when raw.
int32_t RatingByte(const PLAYER_RECORD* player, int32_t id, int32_t raw)
{
    if (player == nullptr || id < 0 || id >= 50) return 0;
    int32_t v = player->ratings[id];
    return raw ? v : Math_ClampInt(v, 50, 99);
}

// Only the low seven bits of the word hold the minutes, so the rest must be masked off before
// comparing or dividing.
int32_t Minutes(const PLAYER_RECORD* player) { return player->word48 & MINUTES_MASK; }

const INJURY_SEVERITY* SeverityOf(int32_t type)
{
    return type > 0 && type < INJURY_TYPES ? &kInjurySeverity[type] : nullptr;
}

// Lower is better. The formula weighs the minutes rank at 0.8 and the rating rank at 0.2: rating
// rank 5 with minutes rank 0 gives 5 + 0.8 * (0 - 5) = 1.0, ahead of rating rank 0 with minutes
// rank 5 at 4.0.
float Score(const PLAYER_GAME_RECORD* r)
{
    return static_cast<float>(r->ratingRank) + 0.8f * static_cast<float>(r->minutesRank - r->ratingRank);
}

struct RANKED {
    PLAYER_GAME_RECORD* record;
    float key;
};

// Keeps the five lowest keys in ascending order. An equal key goes behind the one already there,
// and once the list is full a record that beats none of the five is dropped.
void PutInRanked(RANKED* list, PLAYER_GAME_RECORD* record, float key)
{
    for (int32_t i = 0; i < 5; ++i) {
        if (list[i].record == nullptr) {
            list[i] = RANKED{record, key};
            return;
        }
        if (list[i].key > key) {
            // Shifts from the end so no entry is overwritten before it is copied; the fifth entry
            // falls off.
            for (int32_t j = 4; j > i; --j) list[j] = list[j - 1];
            list[i] = RANKED{record, key};
            return;
        }
    }
}

// A slot holder is displaced by a player of lower score; returns who goes on to the list.
PLAYER_GAME_RECORD* Contest(PLAYER_GAME_RECORD** holder, float* holderScore, PLAYER_GAME_RECORD* r, float s)
{
    // An empty place counts as 99, so the first candidate with a lower score takes it. Equal
    // scores leave the holder in place.
    float held = *holder != nullptr ? *holderScore : 99.0f;
    if (held > s) {
        PLAYER_GAME_RECORD* former = *holder;
        *holder = r;
        *holderScore = s;
        // Null when the place was empty, which tells the caller that nobody is left over for the
        // ranked list.
        return former;
    }
    return r;
}

// Reserves one place for the best position 0 player and one for the best player of position 3 or
// 4, then fills up to five from the ranked list. Reads the final ranks, so it must run after the
// whole side has been added.
void ChooseStarters(int32_t first, int32_t count)
{
    PLAYER_GAME_RECORD* pointGuard = nullptr;
    PLAYER_GAME_RECORD* bigMan = nullptr;
    float pointGuardScore = 99.0f;
    float bigManScore = 99.0f;
    RANKED ranked[5] = {};
    for (int32_t i = first; i < first + count; ++i) {
        PLAYER_GAME_RECORD* r = &g_players.records[i];
        float s = Score(r);
        int32_t position = r->rosterPlayer->position;
        PLAYER_GAME_RECORD* goesOn = r;
        if (position == 0) {
            goesOn = Contest(&pointGuard, &pointGuardScore, r, s);
        } else if (position == 3 || position == 4) {
            goesOn = Contest(&bigMan, &bigManScore, r, s);
        }
        // A player holding a reserved place is not in the ranked list, so nobody is counted twice
        // among the five.
        if (goesOn != nullptr) PutInRanked(ranked, goesOn, s);
    }
    int32_t n = 0;
    if (pointGuard != nullptr) {
        pointGuard->starter = 1;
        ++n;
    }
    if (bigMan != nullptr) {
        bigMan->starter = 1;
        ++n;
    }
    // A side without a suitable player for a reserved place takes one more from the list. With
    // fewer than five players the empty entries are skipped and the side simply has fewer
    // starters.
    for (int32_t i = 0; i < 5 - n; ++i) {
        if (ranked[i].record != nullptr) ranked[i].record->starter = 1;
    }
}

// Appends one side's players to the shared records. The two function pointers walk the team's
// list, so the same code serves home and away; the caller must have cleared the records and set
// their energy, since the ratings are computed here.
void AddSide(int32_t side, PLAYER_RECORD* (*firstFn)(), PLAYER_RECORD* (*nextFn)(PLAYER_RECORD*), float periodLength)
{
    g_players.sideStart[side] = g_players.count;
    g_players.sideCount[side] = 0;
    for (PLAYER_RECORD* p = firstFn(); p != nullptr; p = nextFn(p)) {
        // A side never takes more than its share of the records, whatever the team lists hold.
        if (g_players.sideCount[side] >= GAME_PLAYER_SIDE_RECORDS || g_players.count >= GAME_PLAYER_RECORDS) break;
        int32_t index = g_players.sideCount[side];
        PLAYER_GAME_RECORD* r = &g_players.records[g_players.count];
        r->rosterPlayer = p;
        int32_t injury = SeasonQuery_InjuryType(p);
        // A stored type outside the injury table is no injury the game knows of.
        if (SeverityOf(injury) != nullptr) {
            r->injuryType = injury;
            const INJURY_TYPE_ROW* row = Injury_GetTypeRow(injury);
            // The distinction matters for ratings: AI_InjuryRatingFactor charges a carried injury
            // but ignores a mild one.
            r->injuryState = row != nullptr && row->linked != 0 ? INJURY_STATE_CARRIED : INJURY_STATE_CARRIED_MILD;
        }
        // The back link that Actor_GetGamePlayer follows; without it an actor on court cannot be
        // matched to his record.
        p->gameRecord = r;

        float m = static_cast<float>(Minutes(p)) / 48.0f;
        // Share of a 48-minute game scaled to four periods of the configured length: 36 minutes
        // with 720-second periods gives 0.75 * 720 * 4 = 2160 seconds.
        r->expectedTimeLeft = m * periodLength * 4.0f;
        // Maps a playing share of 0.3 to 0.7 onto 0.6 to 0.9. A 36-minute player is capped at 0.7
        // and gets 0.9; with a game index of 2 he rises to 0.97, while index 9 would lower him to
        // 0.75.
        float sub = (Math_ClampFloat(m, 0.3f, 0.7f) - 0.3f) * 0.3f / 0.4f + 0.6f;
        int32_t gameIndex = GameData_GetPlayerIndex(p);
        if (gameIndex <= 6) {
            sub += 0.07f;
        } else {
            sub -= 0.05f * static_cast<float>(gameIndex - 6);
        }
        // Random spread of up to 0.1 either way, so equal players do not share one value. It draws
        // from the global generator once per player, so adding or moving draws shifts the sequence
        // for whatever follows.
        sub += 0.1f * (2.0f * Rand_GlobalNextFloat() - 1.0f);
        r->substitutionValue = sub;

        // Insertion ranking with 0 as the best. The newcomer starts last, takes the best rank
        // among the earlier players he beats, and pushes each of those down by one, so the ranks
        // stay a gapless 0 to n - 1. On a tie the player listed earlier keeps the better rank.
        r->ratingRank = index;
        r->minutesRank = index;
        int32_t minutes = Minutes(p);
        int32_t rating = RatingByte(p, RANK_RATING_ID, 0);
        // Stops before the new record because count is raised only after the ranking, which keeps
        // the player from being compared with himself.
        for (int32_t q = g_players.sideStart[side]; q < g_players.count; ++q) {
            PLAYER_GAME_RECORD* other = &g_players.records[q];
            if (minutes > Minutes(other->rosterPlayer)) {
                if (other->minutesRank < r->minutesRank) r->minutesRank = other->minutesRank;
                ++other->minutesRank;
            }
            if (rating > RatingByte(other->rosterPlayer, RANK_RATING_ID, 0)) {
                if (other->ratingRank < r->ratingRank) r->ratingRank = other->ratingRank;
                ++other->ratingRank;
            }
        }
        GamePlayer_ComputeAllRatings(r);
        ++g_players.count;
        ++g_players.sideCount[side];
    }
}

int32_t IsHuman(const TEAM_AI_RECORD* side)
{
    return side != nullptr && side->control != nullptr && (side->control->flags & TEAM_CONTROL_HUMAN) != 0;
}

int32_t EnergyTermsOn() { return GameSettings_GetDynamicRatings() != 0; }

int32_t RoundHalfAway(float x) { return Math_RoundToInt(x); }

}  // namespace

// ---- Building ----

void GamePlayer_CreateRecords()
{
    std::memset(g_players.records, 0, sizeof(g_players.records));
    g_players.count = 0;
    g_players.refreshIndex = 0;
    // Zero would be a wrong default for these fields: no energy would bring the full tiredness
    // penalty. The loop covers the unused records too.
    for (PLAYER_GAME_RECORD& r : g_players.records) {
        r.energy = 1.0f;
        r.substitutionValue = 1.0f;
        r.teamStateValue = 6;
        // Neutral until the hot-and-cold init runs: a cleared level would read ice cold.
        r.hotCold.level = HOTCOLD_NEUTRAL;
        r.hotCold.pulseDirection = 1.0f;
    }
    float periodLength = Game_GetPeriodLength();
    AddSide(0, Game_GetHomeFirstPlayer, Game_GetHomeNextPlayer, periodLength);
    AddSide(1, Game_GetAwayFirstPlayer, Game_GetAwayNextPlayer, periodLength);

    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkA)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r == nullptr) continue;
        r->flags |= GAME_PLAYER_ON_COURT;
        r->actor = a;
    }
    ChooseStarters(g_players.sideStart[0], g_players.sideCount[0]);
    ChooseStarters(g_players.sideStart[1], g_players.sideCount[1]);

    g_players.energyRateFactor = Math_InterpolateKeys(kEnergyRateKeys, 4, periodLength);
    Energy_SetRateFactor(g_players.energyRateFactor);
    GamePlayer_CreateModels();
}

// Can be called again during a game: the old handles and block go first. All sets share one
// allocation, each set taking setSize bytes, with the handles at the layout's offsets within it.
void GamePlayer_CreateModels()
{
    GamePlayer_ReleaseModels();
    static_assert(PLAYER_MODEL_HANDLES == 3);
    const PLAYER_HANDLE_LAYOUT layout = PlayerModel_GetHandleLayout(0);
    const uint32_t setSize = layout.setSize;
    int32_t withPlayer = 0;
    for (int32_t i = 0; i < g_players.count; ++i) withPlayer += g_players.records[i].rosterPlayer != nullptr;
    uint8_t* block = nullptr;
    if (withPlayer > 0 && setSize > 0) {
        block = static_cast<uint8_t*>(Mem_Alloc(setSize * static_cast<uint32_t>(withPlayer), layout.alignment, u"gameplayer", __LINE__));
    }
    g_players.modelBlock = block;
    int32_t set = 0;
    for (int32_t i = 0; i < g_players.count; ++i) {
        PLAYER_GAME_RECORD* r = &g_players.records[i];
        for (PLAYER_MODEL_HANDLE& h : r->models) h = nullptr;
        // If nothing was allocated the handles stay null and the records remain usable without
        // models.
        if (r->rosterPlayer == nullptr || block == nullptr) continue;
        void* places[PLAYER_MODEL_HANDLES];
        for (int32_t k = 0; k < PLAYER_MODEL_HANDLES; ++k) places[k] = block + set * setSize + layout.offsets[k];
        PlayerModel_CreateHandles(r->rosterPlayer, places, r->models);
        // Counts only records with a player, so the sets are packed and match the size computed
        // from withPlayer.
        ++set;
    }
    // Runs after every rebuild, even one that made no block, because the handles held before the
    // call are gone.
    Actor_ReassignAllPlayers();
}

void GamePlayer_ReleaseModels()
{
    // Every handle waits for its cloth jobs before the block under it goes.
    for (PLAYER_GAME_RECORD& r : g_players.records) {
        if (g_players.modelBlock != nullptr) PlayerModel_ReleaseHandles(r.models);
        for (PLAYER_MODEL_HANDLE& h : r.models) h = nullptr;
    }
    if (g_players.modelBlock != nullptr) {
        Mem_Free(g_players.modelBlock);
        g_players.modelBlock = nullptr;
    }
}

// Spreads the work: a full cycle takes GAME_PLAYER_RECORDS calls, so a rating may lag behind its
// inputs by that many. Offline the cleared slots are recomputed when next asked for; online all of
// them are filled at once.
void GamePlayer_RefreshNextRatings()
{
    PLAYER_GAME_RECORD* r = &g_players.records[g_players.refreshIndex];
    std::memset(r->ratingCache, 0, sizeof(r->ratingCache));
    if (InputSync_IsOnline()) GamePlayer_ComputeAllRatings(r);
    g_players.refreshIndex = (g_players.refreshIndex + 1) % GAME_PLAYER_RECORDS;
}

namespace {
// In the order the records compute them.
constexpr RATING_GETTER kGetters[] = {
    AI_GetRatingShotClose, AI_GetRatingShotMedium, AI_GetRatingShotThree, AI_GetRating03, AI_GetRating04, AI_GetRating05,
    AI_GetRating06, AI_GetRating07, AI_GetRating08, AI_GetRating09, AI_GetRating10, AI_GetRating11,
    AI_GetRating12, AI_GetRating13, AI_GetRating14, AI_GetRating15, AI_GetRating17, AI_GetRating18,
    AI_GetRating19, AI_GetRating20, AI_GetRating21, AI_GetRating22, AI_GetRating24, AI_GetRating25,
    AI_GetRating27, AI_GetRating28, AI_GetRating29, AI_GetRating30, AI_GetRating31, AI_GetRating32,
    AI_GetRating33, AI_GetRating34, AI_GetRating35, AI_GetRating36, AI_GetRating37,
};
static_assert(sizeof(kGetters) / sizeof(kGetters[0]) == 35);  // every slot but 16, 23 and 26
}  // namespace

// Called for its side effect: the results are discarded, but each getter leaves its value in the
// record's cache. Slots already cached are not recomputed, so the cache must be cleared first to
// get new values.
void GamePlayer_ComputeAllRatings(PLAYER_GAME_RECORD* record)
{
    if (record == nullptr || record->rosterPlayer == nullptr) return;
    for (RATING_GETTER getter : kGetters) getter(record);
}

int32_t GamePlayer_GetRecordCount() { return g_players.count; }

// Bounded by the array size, not by the number of filled records, so a valid index may return a
// record without a roster player.
PLAYER_GAME_RECORD* GamePlayer_GetRecord(int32_t index)
{
    return index >= 0 && index < GAME_PLAYER_RECORDS ? &g_players.records[index] : nullptr;
}

PLAYER_GAME_RECORD* Actor_GetGamePlayer(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(actor);
    return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
}

// A null record, or one without a player, falls back to the home side.
TEAM_AI_RECORD* GamePlayer_GetSide(const PLAYER_GAME_RECORD* record)
{
    if (record != nullptr && record->rosterPlayer != nullptr && (record->rosterPlayer->word32 & PLAYER_SIDE_BITS) != 0) {
        return TeamAI_GetAwayRecord();
    }
    return TeamAI_GetHomeRecord();
}

float GamePlayer_GetEnergyRateFactor() { return g_players.energyRateFactor; }

// ---- Fields ----

int32_t PlayerGame_AddFoul(PLAYER_GAME_RECORD* record)
{
    ++record->fouls;
    int32_t limit = GameSettings_GetFoulOut();
    int32_t type = GameSettings_GetGameType();
    if (limit != 0 && type != 7 && type != 8) record->fouledOut = record->fouls >= limit;
    return record->fouls;
}

void GamePlayer_SetOnCourt(PLAYER_GAME_RECORD* record) { record->flags |= GAME_PLAYER_ON_COURT; }
void GamePlayer_ClearOnCourt(PLAYER_GAME_RECORD* record) { record->flags &= ~static_cast<uint32_t>(GAME_PLAYER_ON_COURT); }
int32_t GamePlayer_IsOnCourt(const PLAYER_GAME_RECORD* record) { return (record->flags & GAME_PLAYER_ON_COURT) != 0; }
float GamePlayer_GetEnergy(const PLAYER_GAME_RECORD* record) { return record->energy; }
void GamePlayer_SetEnergy(PLAYER_GAME_RECORD* record, float energy) { record->energy = energy; }

// An actor without a game record counts as fully rested, so Actor_IsTired is false for him.
float Actor_GetEnergy(const COURT_ACTOR* actor)
{
    const PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(actor);
    return r != nullptr ? r->energy : 1.0f;
}

void Actor_SetEnergy(COURT_ACTOR* actor, float energy)
{
    if (PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(actor)) r->energy = energy;
}

int32_t GamePlayer_GetInjuryType(const PLAYER_GAME_RECORD* record) { return record->injuryType; }
int32_t GamePlayer_GetInjuryState(const PLAYER_GAME_RECORD* record) { return record->injuryState; }
void GamePlayer_SetInjuryState(PLAYER_GAME_RECORD* record, int32_t state) { record->injuryState = state; }
float GamePlayer_GetInjuryReturnTime(const PLAYER_GAME_RECORD* record) { return record->injuryReturnTime; }
void GamePlayer_SetInjuryReturnTime(PLAYER_GAME_RECORD* record, float time) { record->injuryReturnTime = time; }

// Marks the injury as suffered in this game, which selects the heavier penalty column. The return
// time is left untouched, and a type outside the injury table costs no rating.
void GamePlayer_SetInjury(PLAYER_GAME_RECORD* record, int32_t type)
{
    record->injuryType = type;
    record->injuryState = INJURY_STATE_INJURED;
}

PLAYER_MODEL_HANDLE GamePlayer_GetModelHandle(const PLAYER_GAME_RECORD* record, int32_t index)
{
    return index >= 0 && index < PLAYER_MODEL_HANDLES ? record->models[index] : nullptr;
}

// Only stores the handle; the one it replaces is not released here. An index out of range is
// ignored.
void GamePlayer_SetModelHandle(PLAYER_GAME_RECORD* record, int32_t index, PLAYER_MODEL_HANDLE handle)
{
    if (index >= 0 && index < PLAYER_MODEL_HANDLES) record->models[index] = handle;
}

int32_t Actor_IsTired(const COURT_ACTOR* actor) { return Actor_GetEnergy(actor) <= kTired; }
float Energy_GetTiredLevel() { return kTired; }
float Energy_GetExhaustedLevel() { return kExhausted; }

float Actor_GetHeightCm(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(actor);
    return p != nullptr ? p->height : 0.0f;
}

int32_t Actor_GetWeight(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(actor);
    return p != nullptr ? Math_FloatToInt(p->weight) : 0;
}

// Hashes the name in the order the player's names are shown, or position and jersey number when he
// has none, such as a position name followed by "#23". A null player or an empty text gives 0.
NAME_HASH* Player_HashDisplayName(NAME_HASH* out, const PLAYER_RECORD* player)
{
    char16_t text[DISPLAY_NAME_MAX + 1];
    int32_t n = 0;
    // Stops at DISPLAY_NAME_MAX characters, leaving room for the terminator, so longer names are
    // cut. A null string adds nothing.
    auto put = [&](const char16_t* s) {
        for (; s != nullptr && *s != 0 && n < DISPLAY_NAME_MAX; ++s) text[n++] = *s;
    };
    if (player != nullptr && PlayerName_HasNames(player)) {
        if (PlayerRec_IsFamilyNameFirst(player)) {
            put(player->lastName);
            put(u" ");
            put(player->firstName);
        } else {
            put(player->firstName);
            put(u" ");
            put(player->lastName);
        }
    } else if (player != nullptr) {
        put(RosterPlayer_GetPositionNameString(player));
        put(u" ");
        int32_t jersey = PlayerName_GetJersey(player);
        // 100 is the stored form of jersey "00", kept apart from 0, which is written "#0". Values
        // outside 0 to 100 add no number.
        if (jersey == 100) {
            put(u"#00");
        } else if (jersey >= 0 && jersey < 100) {
            char16_t number[4] = {u'#', 0, 0, 0};
            if (jersey >= 10) {
                number[1] = static_cast<char16_t>(u'0' + jersey / 10);
                number[2] = static_cast<char16_t>(u'0' + jersey % 10);
            } else {
                number[1] = static_cast<char16_t>(u'0' + jersey);
            }
            put(number);
        }
    }
    text[n] = 0;
    *out = n > 0 ? Hash_WideNoCase(text) : 0;
    return out;
}

// ---- Effective ratings ----

int32_t AI_ClampRating(int32_t slot, int32_t v)
{
    int32_t low = (slot >= 0 && slot <= 3) || slot == 24 || (slot >= 26 && slot <= 31) ? 0 : 50;
    return Math_ClampInt(v, low, 99);
}

int32_t AI_EnergyRatingTerm(int32_t slot, float energy, int32_t v)
{
    if (slot < 0 || slot >= RATING_SLOTS) return 0;
    if (!GameSettings_GetFatigue() || !EnergyTermsOn()) return 0;
    float low = kEnergyLow[slot];
    float mid = kEnergyMid[slot];
    float factor = 0.0f;
    if (energy < kExhausted) {
        factor = low;
    } else if (energy < kTired) {
        factor = low + (mid - low) * (Math_ClampFloat(energy, kExhausted, kTired) - kExhausted) / (kTired - kExhausted);
    } else if (energy < kRested) {
        factor = mid + (0.0f - mid) * (Math_ClampFloat(energy, kTired, kRested) - kTired) / (kRested - kTired);
    }
    return RoundHalfAway(static_cast<float>(v) * factor);
}

// An active challenge takes precedence over game type 7. It touches slot 5 alone: above 35 the
// rating gains 15, otherwise the term cancels it to 0.
int32_t AI_SpecialModeRatingTerm(int32_t v, int32_t slot)
{
    if (slot < 0 || slot >= RATING_SLOTS) return 0;
    int32_t challenge = DrillChal_IsActive();
    if (GameSettings_GetGameType() == 7 && !challenge) {
        int32_t n = Math_ClampInt(Game_GetPlayersPerSide(), 1, SPECIAL_COLUMNS);
        return kSpecialEvent[slot][n - 1];
    }
    if (challenge && slot == 5) return v > 35 ? 15 : -v;
    return 0;
}

// A multiplier for the whole rating, never below 0. With the slider at 0, type 5 (severity 0.75,
// category 2) suffered in this game gives slot 0 a factor of 1 - 0.25 * 0.75 = 0.8125, so 80
// becomes 65. Slider -1 removes the cost and 1 doubles it.
float AI_InjuryRatingFactor(const PLAYER_GAME_RECORD* record, int32_t slot, int32_t cpu)
{
    if (record->injuryState == INJURY_STATE_NONE) return 1.0f;
    const INJURY_SEVERITY* injury = SeverityOf(record->injuryType);
    // Only an injury of the table, in play now or carried in, costs rating; a player who is out
    // of the game or whose carried injury is mild plays at his own level.
    if (injury == nullptr || slot < 0 || slot >= RATING_SLOTS) return 1.0f;
    if (record->injuryState != INJURY_STATE_INJURED && record->injuryState != INJURY_STATE_CARRIED) return 1.0f;
    float s = Math_ClampFloat(Sliders_GetValue(INJURY_SLIDER, cpu), -1.0f, 1.0f);
    float t = s + 1.0f;
    float d = injury->severity * t;
    const INJURY_PENALTY& penalty = kInjuryPenalty[injury->category - 1][slot];
    d = d * (record->injuryState == INJURY_STATE_INJURED ? penalty[0] : penalty[1]);
    return d > -1.0f ? d + 1.0f : 0.0f;
}

// The order of the terms shapes the result: energy is a share of the slider-adjusted value, the
// bonuses are added to that, and injury scales the sum before the clamp. The record must not be
// null.
int32_t AI_GetEffectiveRating(PLAYER_GAME_RECORD* record, int32_t slot, int32_t base)
{
    if (slot < 0 || slot >= RATING_SLOTS) return Math_ClampInt(base, 0, 99);
    // While a value is cached the base argument is ignored. Zero marks an empty entry, so a rating
    // that works out as 0 is recomputed on each call.
    if (record->ratingCache[slot] >= 1) return record->ratingCache[slot];
    TEAM_AI_RECORD* side = GamePlayer_GetSide(record);
    int32_t cpu = TeamAI_IsCpuSide(side);
    int32_t human = IsHuman(side);
    // The skill level handicaps the computer against a person; two computer sides play even.
    const int32_t difficulty = !human && side != nullptr && IsHuman(side->opponent);
    float a = Rating_GetSliderAdjustment(slot, cpu, difficulty);
    int32_t v = Math_FloatToInt(a + static_cast<float>(base));
    v += AI_EnergyRatingTerm(slot, record->energy, v);
    v += Rating_GetClutchBonus(record, slot);
    v += HotCold_GetRatingBonus(record, slot);
    // Applies only with dynamic ratings off, and tests the running total rather than the stored
    // byte: in a slot with the B80 rule 79 stays 79 while 80 becomes 90.
    if (!EnergyTermsOn() && v >= kHighBonus[slot].threshold) v += kHighBonus[slot].bonus;
    v += AI_SpecialModeRatingTerm(v, slot);
    v += Rating_GetTeamBoostBonus(record, slot, v);
    int32_t result = Math_FloatToInt(AI_InjuryRatingFactor(record, slot, cpu) * static_cast<float>(v));
    result = AI_ClampRating(slot, result);
    record->ratingCache[slot] = result;
    return result;
}

int32_t AI_GetRatingMax() { return 99; }

int32_t AI_GetSlotBaseRating(const PLAYER_GAME_RECORD* record, int32_t slot)
{
    if (record == nullptr || slot < 0 || slot >= RATING_SLOTS) return 0;
    return RatingByte(record->rosterPlayer, kSlotSources[slot].ratingId, kSlotSources[slot].raw);
}

// Turns a high rating into a low number: 50 maps to 99 and 99 to 0. The product is formed before
// the integer division to keep precision, so 75 gives -2475 / 49 = -50 and then 49. The result is
// the mean of that and the tuned value, with negatives counted as 0; a tuned 41 gives 45.
int32_t AI_BlendInvertedRating(int32_t rating, PLAYER_GAME_RECORD* record)
{
    int32_t a = Math_ClampInt(rating, 50, 99);
    int32_t inv = (50 - a) * 99 / 49 + 99;
    float b = AI_TuneRating46(record);
    if (b < 0.0f) b = 0.0f;
    return RoundHalfAway((static_cast<float>(inv) + b) * 0.5f);
}

namespace {
// Shared body of the getters below. The base is read on each call, even if the cache then answers.
int32_t Effective(PLAYER_GAME_RECORD* record, int32_t slot)
{
    return AI_GetEffectiveRating(record, slot, AI_GetSlotBaseRating(record, slot));
}
}  // namespace

// One getter per slot, as the number in each name tells; slots 16, 23 and 26 have none, and those
// are the slots without a stored rating. The first call after a cache clear does the work and
// later ones return the cached value.
int32_t AI_GetRatingShotClose(PLAYER_GAME_RECORD* record) { return Effective(record, 0); }
int32_t AI_GetRatingShotMedium(PLAYER_GAME_RECORD* record) { return Effective(record, 1); }
int32_t AI_GetRatingShotThree(PLAYER_GAME_RECORD* record) { return Effective(record, 2); }
int32_t AI_GetRating03(PLAYER_GAME_RECORD* record) { return Effective(record, 3); }
int32_t AI_GetRating04(PLAYER_GAME_RECORD* record) { return Effective(record, 4); }
int32_t AI_GetRating05(PLAYER_GAME_RECORD* record) { return Effective(record, 5); }
int32_t AI_GetRating06(PLAYER_GAME_RECORD* record) { return Effective(record, 6); }
int32_t AI_GetRating07(PLAYER_GAME_RECORD* record) { return Effective(record, 7); }
int32_t AI_GetRating08(PLAYER_GAME_RECORD* record) { return Effective(record, 8); }
int32_t AI_GetRating09(PLAYER_GAME_RECORD* record) { return Effective(record, 9); }
int32_t AI_GetRating10(PLAYER_GAME_RECORD* record) { return Effective(record, 10); }
int32_t AI_GetRating11(PLAYER_GAME_RECORD* record) { return Effective(record, 11); }
int32_t AI_GetRating12(PLAYER_GAME_RECORD* record) { return Effective(record, 12); }
int32_t AI_GetRating13(PLAYER_GAME_RECORD* record) { return Effective(record, 13); }
int32_t AI_GetRating14(PLAYER_GAME_RECORD* record) { return Effective(record, 14); }
int32_t AI_GetRating15(PLAYER_GAME_RECORD* record) { return Effective(record, 15); }
int32_t AI_GetRating17(PLAYER_GAME_RECORD* record) { return Effective(record, 17); }
int32_t AI_GetRating18(PLAYER_GAME_RECORD* record) { return Effective(record, 18); }
int32_t AI_GetRating19(PLAYER_GAME_RECORD* record) { return Effective(record, 19); }
int32_t AI_GetRating20(PLAYER_GAME_RECORD* record) { return Effective(record, 20); }
int32_t AI_GetRating21(PLAYER_GAME_RECORD* record) { return Effective(record, 21); }
int32_t AI_GetRating22(PLAYER_GAME_RECORD* record) { return Effective(record, 22); }
int32_t AI_GetRating24(PLAYER_GAME_RECORD* record) { return Effective(record, 24); }
int32_t AI_GetRating25(PLAYER_GAME_RECORD* record) { return Effective(record, 25); }
int32_t AI_GetRating27(PLAYER_GAME_RECORD* record) { return Effective(record, 27); }
int32_t AI_GetRating28(PLAYER_GAME_RECORD* record) { return Effective(record, 28); }
int32_t AI_GetRating29(PLAYER_GAME_RECORD* record) { return Effective(record, 29); }
int32_t AI_GetRating30(PLAYER_GAME_RECORD* record) { return Effective(record, 30); }
int32_t AI_GetRating31(PLAYER_GAME_RECORD* record) { return Effective(record, 31); }
int32_t AI_GetRating32(PLAYER_GAME_RECORD* record) { return Effective(record, 32); }
int32_t AI_GetRating33(PLAYER_GAME_RECORD* record) { return Effective(record, 33); }
int32_t AI_GetRating34(PLAYER_GAME_RECORD* record) { return Effective(record, 34); }
int32_t AI_GetRating35(PLAYER_GAME_RECORD* record) { return Effective(record, 35); }
int32_t AI_GetRating36(PLAYER_GAME_RECORD* record) { return Effective(record, 36); }
int32_t AI_GetRating37(PLAYER_GAME_RECORD* record) { return Effective(record, 37); }

// The first argument names the shot range and matches the rating slot, so the two must be changed
// together.
float AI_GetShotCloseChance(PLAYER_GAME_RECORD* record) { return AI_RatingToShotPercent(0, AI_GetRatingShotClose(record)); }
float AI_GetShotMediumChance(PLAYER_GAME_RECORD* record) { return AI_RatingToShotPercent(1, AI_GetRatingShotMedium(record)); }
float AI_GetShotThreeChance(PLAYER_GAME_RECORD* record) { return AI_RatingToShotPercent(2, AI_GetRatingShotThree(record)); }
// The blended getters invert an effective rating, so tiredness or injury that lowers the rating
// raises the returned value.
int32_t AI_GetBlendedRating07(PLAYER_GAME_RECORD* record) { return AI_BlendInvertedRating(AI_GetRating07(record), record); }
int32_t AI_GetBlendedRating10(PLAYER_GAME_RECORD* record) { return AI_BlendInvertedRating(AI_GetRating10(record), record); }
int32_t AI_GetBlendedRating11(PLAYER_GAME_RECORD* record) { return AI_BlendInvertedRating(AI_GetRating11(record), record); }
int32_t AI_GetBlendedRating12(PLAYER_GAME_RECORD* record) { return AI_BlendInvertedRating(AI_GetRating12(record), record); }
int32_t AI_GetBlendedRating17(PLAYER_GAME_RECORD* record) { return AI_BlendInvertedRating(AI_GetRating17(record), record); }
int32_t AI_GetBlendedRating18(PLAYER_GAME_RECORD* record) { return AI_BlendInvertedRating(AI_GetRating18(record), record); }

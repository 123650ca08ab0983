/*
 * Creates players at random, bounded by two given players. A load step first collects appearance
 * templates from the roster's reference players and a list of college conferences into g_gen, and
 * the pickers draw from these. Generation picks a college, then a look that depends on that
 * college, then body size and ratings, and finally clears contract, injury and season data.
 * Potential is a separate step that belongs after generation, which writes that rating too.
 */
#include "hpl/code/ratings/playergen.h"

#include <cstring>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/random.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/injuries.h"

namespace {

const uint8_t kFaceP[2] = {21, 18};
const uint8_t kFaceQ[11] = {21, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const uint8_t kFaceR[5] = {21, 6, 7, 8, 9};

// Head model ids by skin tone: first id and count. Tones 6 and 7 have no models of their own
// and take tone 5's.
struct HEAD_RANGE {
    uint16_t first;
    uint16_t count;
};
// Indexed by the three-bit tone field, so eight entries make every field value a valid index. Tone
// 0 draws from 4285 to 4299.
const HEAD_RANGE kHeadRanges[8] = {
    {4285, 15}, {4240, 45}, {4180, 60}, {4105, 75}, {4075, 30}, {4000, 70}, {4000, 70}, {4000, 70},
};
static_assert(sizeof(kHeadRanges) / sizeof(kHeadRanges[0]) == 8);
const HEAD_RANGE kSpecialHeads = {4070, 5};

// Each factor is equally likely. The draw uses a literal 12, which the size check ties to this
// table.
const float kPotentialFactors[12] = {0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.12f, 1.13f, 1.14f, 1.16f, 1.2f, 1.22f, 1.3f};
static_assert(sizeof(kPotentialFactors) / sizeof(kPotentialFactors[0]) == 12);

enum : int32_t { RATING_SET_COUNT = 34, RATING_POTENTIAL = 32, JERSEY_SHIFT = 7 };

// Plain data only, since the load step clears it with memset. The two counts say how many leading
// entries are valid.
struct PLAYERGEN_STATE {
    uint8_t templates[PLAYERGEN_TEMPLATES][PLAYERGEN_TEMPLATE_SIZE];
    int32_t templateCount;
    int16_t conferences[PLAYERGEN_CONFERENCES];
    int32_t conferenceCount;
};

PLAYERGEN_STATE g_gen = {};

// rand: the roster's shared generator (the engine-wide one, as the birth dates draw), low 32
// bits; rand32: a draw of the same generator through its global entry.
uint32_t Rand() { return static_cast<uint32_t>(Rand_Next64(Rand_GetGlobal())); }
float RandFloat() { return Rand_NextFloat(Rand_GetGlobal()); }
uint32_t Rand32() { return static_cast<uint32_t>(Rand_GlobalNext64()); }

// Generated ratings are held to 50..99.
int32_t Hold(int32_t v) { return v < 50 ? 50 : (v > 99 ? 99 : v); }

// count has to stay below 32, as shifting a 32-bit one by 32 is undefined.
uint32_t Bits(uint32_t word, int32_t shift, int32_t count) { return (word >> shift) & ((1u << count) - 1u); }
// Replaces one field and keeps the other bits. Value bits that do not fit the field are masked
// off, so they cannot spill into its neighbour.
uint32_t WithBits(uint32_t word, int32_t shift, int32_t count, uint32_t value)
{
    uint32_t mask = ((1u << count) - 1u) << shift;
    return (word & ~mask) | ((value << shift) & mask);
}

// Copies the bytes, so the offset needs no alignment.
uint16_t Word16(const void* record, uint32_t offset)
{
    uint16_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, 2);
    return v;
}

// Both ends are included and may come in either order: Draw(70, 60) becomes 60 + Rand() % 11,
// which is 60..70.
int32_t Draw(int32_t low, int32_t high)
{
    if (high < low) {
        int32_t t = low;
        low = high;
        high = t;
    }
    return low + static_cast<int32_t>(Rand() % static_cast<uint32_t>(high - low + 1));
}

}  // namespace

void RosterPlayer_InitLookupTables()
{
    // Built from the roster now attached, so a reload or a downloaded roster brings its own.
    std::memset(&g_gen, 0, sizeof(g_gen));
    // Conference 0 always takes entry 0, even if no college has it. Conference_PickRandom relies
    // on this when it treats entries 1 and up as the others.
    g_gen.conferences[0] = 0;
    g_gen.conferenceCount = 1;
    int32_t references = Roster_GetSecondPlayerCount();
    for (int32_t i = 0; i < references; ++i) {
        const PLAYER_RECORD* p = Roster_GetSecondPlayer(i);
        if ((p->flags & PLAYER_FLAG_CREATED) == 0 && (p->word432 & (1u << 4)) != 0) Template_Add(p);
    }
    // Without a flagged reference player the first one serves as the only template, so picks still
    // have something to return.
    if (g_gen.templateCount == 0 && references > 0) Template_Add(Roster_GetSecondPlayer(0));
    int32_t colleges = Roster_GetCollegeCount();
    for (int32_t i = 0; i < colleges && g_gen.conferenceCount < PLAYERGEN_CONFERENCES; ++i) {
        int32_t conference = College_GetConference(Roster_GetCollege(i));
        // Negative values mean no conference and are not listed.
        if (conference < 0) continue;
        bool listed = false;
        for (int32_t k = 0; k < g_gen.conferenceCount; ++k) listed = listed || g_gen.conferences[k] == conference;
        if (!listed) g_gen.conferences[g_gen.conferenceCount++] = static_cast<int16_t>(conference);
    }
}

// Byte 0 is a bit mask of appearance classes, and the rest are fields unpacked from the record.
// SetRandomAppearance writes bytes 2 to 5 back to the same bit positions, so both have to change
// together. Once the table is full, further players are ignored.
void Template_Add(const PLAYER_RECORD* player)
{
    if (player == nullptr || g_gen.templateCount >= PLAYERGEN_TEMPLATES) return;
    uint8_t* t = g_gen.templates[g_gen.templateCount++];
    // An empty mask would match no class, so it is stored as class 0.
    t[0] = player->flags111 != 0 ? player->flags111 : 1;
    t[1] = static_cast<uint8_t>(Bits(player->word112, 0, 5));
    t[2] = static_cast<uint8_t>(Bits(player->word112, 5, 2));
    t[3] = static_cast<uint8_t>(Bits(player->word112, 7, 1));
    t[4] = static_cast<uint8_t>(Bits(player->word112, 8, 4));
    t[5] = static_cast<uint8_t>(Bits(player->word120, 3, 3));
}

int32_t Template_GetCount()
{
    return g_gen.templateCount;
}

const uint8_t* Template_Get(int32_t index)
{
    return index >= 0 && index < g_gen.templateCount ? g_gen.templates[index] : nullptr;
}

// Counts the matching templates, draws a number below that count, then walks to that match. A
// class outside 0..7 matches nothing and gets template 0.
const uint8_t* Template_PickWithClass(int32_t appearanceClass)
{
    if (g_gen.templateCount == 0) return nullptr;
    auto matches = [&](int32_t i) {
        return appearanceClass >= 0 && appearanceClass < 8 && (g_gen.templates[i][0] & (1u << appearanceClass)) != 0;
    };
    int32_t n = 0;
    for (int32_t i = 0; i < g_gen.templateCount; ++i) n += matches(i) ? 1 : 0;
    if (n == 0) return g_gen.templates[0];
    int32_t pick = static_cast<int32_t>(Rand() % static_cast<uint32_t>(n));
    for (int32_t i = 0; i < g_gen.templateCount; ++i) {
        // pick drops only on matches. With matches at 2, 5 and 9 and pick 1, entry 2 lowers it to
        // 0 and entry 5 is returned.
        if (matches(i) && pick-- == 0) return g_gen.templates[i];
    }
    return g_gen.templates[0];
}

int32_t Conference_GetCount()
{
    return g_gen.conferenceCount;
}

int32_t Conference_Get(int32_t index)
{
    return index >= 0 && index < g_gen.conferenceCount ? g_gen.conferences[index] : 0;
}

// Without force, conference 0 comes back six times out of seven. Otherwise one of the other
// conferences is drawn evenly.
int32_t Conference_PickRandom(int32_t force)
{
    if (g_gen.conferenceCount < 2) return 0;
    uint32_t r = Rand();
    if (!force && r % 7u != 0) return 0;
    return g_gen.conferences[1 + Rand() % static_cast<uint32_t>(g_gen.conferenceCount - 1)];
}

int32_t College_GetConference(const COLLEGE_RECORD* college)
{
    if (college == nullptr) return -1;
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const uint8_t*>(college) + 12, 4);
    uint32_t v = word & 0x7FFFu;
    // Sign-extends a 15-bit field: 0x7FFF becomes -1, the same value a null college gives.
    return (v & 0x4000u) != 0 ? static_cast<int32_t>(v) - 0x8000 : static_cast<int32_t>(v);
}

int32_t College_GetAppearanceClass(const COLLEGE_RECORD* college)
{
    return college != nullptr ? Word16(college, 10) : 0;
}

// Same count-then-walk draw as for templates. An unmatched conference falls back to college 0, and
// the result is null only when the roster has no colleges.
COLLEGE_RECORD* College_PickInConference(int32_t conference)
{
    int32_t colleges = Roster_GetCollegeCount();
    int32_t n = 0;
    for (int32_t i = 0; i < colleges; ++i) n += College_GetConference(Roster_GetCollege(i)) == conference ? 1 : 0;
    if (n == 0) return colleges > 0 ? Roster_GetCollege(0) : nullptr;
    int32_t pick = static_cast<int32_t>(Rand() % static_cast<uint32_t>(n));
    for (int32_t i = 0; i < colleges; ++i) {
        COLLEGE_RECORD* c = Roster_GetCollege(i);
        if (College_GetConference(c) == conference && pick-- == 0) return c;
    }
    return Roster_GetCollege(0);
}

// Outside the special class the tone in word120 chooses the range, so it has to be set before this
// call.
void RosterPlayer_SetRandomHeadId(PLAYER_RECORD* player, int32_t appearanceClass)
{
    if (player == nullptr) return;
    if (appearanceClass == PLAYERGEN_CLASS_SPECIAL) {
        // The special class forces tone 5 but draws its head from its own range, 4070 to 4074.
        player->word120 = WithBits(player->word120, 3, 3, 5);
        player->headId = static_cast<uint16_t>(kSpecialHeads.first + Rand() % kSpecialHeads.count);
        return;
    }
    const HEAD_RANGE& range = kHeadRanges[Bits(player->word120, 3, 3)];
    player->headId = static_cast<uint16_t>(range.first + Rand() % range.count);
}

void RosterPlayer_SetRandomAppearance(PLAYER_RECORD* player, int32_t appearanceClass)
{
    if (player == nullptr) return;
    // Stands in when no templates exist at all; its zeros give tone 0.
    const uint8_t none[PLAYERGEN_TEMPLATE_SIZE] = {1, 0, 0, 0, 0, 0};
    const uint8_t* t = Template_PickWithClass(appearanceClass);
    if (t == nullptr) t = none;
    uint32_t face;
    if (appearanceClass == PLAYERGEN_CLASS_SPECIAL) {
        player->word112 = WithBits(player->word112, 14, 2, 1);
        player->word120 = WithBits(player->word120, 0, 2, 0);
        face = kFaceP[Rand32() % 2u];
    } else if (t[5] == 4 || t[5] == 5) {
        player->word112 = WithBits(player->word112, 14, 2, Rand32() & 3u);
        player->word120 = WithBits(player->word120, 0, 2, Rand32() & 3u);
        face = kFaceR[Rand32() % 5u];
    } else {
        player->word112 = WithBits(player->word112, 14, 2, 1);
        player->word120 = WithBits(player->word120, 0, 2, 0);
        face = kFaceQ[Rand32() % 11u];
    }
    player->word112 = WithBits(player->word112, 0, 5, face);
    player->word112 = WithBits(player->word112, 5, 2, t[2]);
    player->word112 = WithBits(player->word112, 7, 1, t[3]);
    player->word112 = WithBits(player->word112, 8, 4, t[4]);
    player->word120 = WithBits(player->word120, 3, 3, t[5]);
    player->word112 = WithBits(player->word112, 12, 2, 1);
    player->word112 = WithBits(player->word112, 14, 2, Rand32() & 3u);
    // Comes last because it reads the tone stored just above.
    RosterPlayer_SetRandomHeadId(player, appearanceClass);
}

// Overwrites an existing record. The caller has to set position beforehand, since the jersey draw
// reads it and nothing here assigns it.
int32_t RosterPlayer_GenerateFromTemplates(PLAYER_RECORD* player, const PLAYER_RECORD* a, const PLAYER_RECORD* b,
                                           int32_t force)
{
    if (player == nullptr || a == nullptr || b == nullptr) return -1;
    PlayerInjury_Set(player, 0, 0, 0);
    PlayerInjury_SetLastInjury(player, 0, 0);
    // Chosen before the appearance, which takes its class from the college. It may be null, and
    // then class 0 is used.
    player->college = College_PickInConference(Conference_PickRandom(force));

    uint32_t jersey;
    // One in five gets any number from 0 to 50. The rest get 1..25 at positions 0 and 1, or 21..50
    // at the others.
    if (Rand() % 5u == 0) jersey = Rand() % 51u;
    else if (player->position <= 1) jersey = Rand() % 25u + 1u;
    else jersey = Rand() % 30u + 21u;
    // The minutes in the low seven bits of the same word are kept.
    player->word48 = static_cast<uint16_t>(WithBits(player->word48, JERSEY_SHIFT, 7, jersey));

    RosterPlayer_SetRandomAppearance(player, College_GetAppearanceClass(player->college));

    // The bounds lose their fractions first, so the result is a whole number between them, ends
    // included.
    player->height = float(Draw(static_cast<int32_t>(a->height), static_cast<int32_t>(b->height)));
    player->weight = float(Draw(static_cast<int32_t>(a->weight), static_cast<int32_t>(b->weight)));
    player->word410 = static_cast<uint16_t>((player->word410 & ~1u) | (Rand() % 10u != 0 ? 1u : 0u));

    for (int32_t id = 0; id < RATING_SET_COUNT; ++id) {
        // The bounds are held before the draw: with 40 and 70 the value falls in 50..70, not
        // 40..70.
        int32_t value = Hold(Draw(Hold(a->ratings[id]), Hold(b->ratings[id])));
        PlayerRec_SetRating(player, id, static_cast<uint8_t>(value));
    }
    // Replaces what the loop drew, so it has to follow it: about 70 percent get 50, 20 percent 75
    // and 10 percent 99.
    for (int32_t id : {12, 13}) {
        float x = RandFloat();
        PlayerRec_SetRating(player, id, static_cast<uint8_t>(x >= 0.9f ? 99 : (x >= 0.7f ? 75 : 50)));
    }
    float x = RandFloat();
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    // Spreads the draw over 50..99 and drops the fraction: 0.5 gives 74.5, stored as 74.
    PlayerRec_SetRating(player, 29, static_cast<uint8_t>(Hold(static_cast<int32_t>(x * 49.0f + 50.0f))));

    player->word336 = WithBits(player->word336, 11, 7, 0) | (1u << 10);
    player->word432 = WithBits(player->word432, 5, 3, 0);
    for (int32_t year = 0; year < 6; ++year) RosterPlayer_SetContractSalary(player, year, 0);
    player->word136 = WithBits(player->word136, 12, 2, 0);
    player->word192 &= ~1u;
    // A plain assignment, so flags left from the record's earlier use are gone before the in-use
    // flag is added.
    player->flags = 2;
    player->flags |= PLAYER_FLAG_IN_USE;
    player->word52 = WithBits(player->word52, 23, 4, 0);
    player->byte141 = static_cast<uint8_t>(player->byte141 & ~0x3Fu);
    player->team = nullptr;
    // The last two digits of the current season date's year, plus one: 2013 gives 14.
    player->bytes152[1] = static_cast<uint8_t>(Date_GetYear(Season_GetCurrentDate()) % 100 + 1);
    for (int16_t& slot : player->seasonSlots) slot = -1;
    return -1;
}

// Scales the overall, given as a fraction, by a random factor. With 0.85, a factor of 1.1 gives
// 93.5 and stores 93, while 1.3 gives 110.5 and is held to 99.
int32_t RosterPlayer_SetRandomPotential(PLAYER_RECORD* player, float overallFraction)
{
    if (player == nullptr) return 0;
    float f = kPotentialFactors[Rand() % 12u];
    int32_t rating = Hold(static_cast<int32_t>(f * 100.0f * overallFraction));
    PlayerRec_SetRating(player, RATING_POTENTIAL, static_cast<uint8_t>(rating));
    // Makes the next average lookup rebuild the league averages and ranks.
    League_SetRatingTablesDirty(1);
    return rating;
}

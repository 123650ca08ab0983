/*
 * Runs a franchise draft and builds its class. The standings order feeds the lottery, which
 * rearranges the first-round ownership entries; each pick then goes through Draft_ComputerChoice
 * and Draft_TakeProspect, with the draft cursor in the franchise state telling which slot's
 * contract and pick number apply. Draft_Finish releases the undrafted, shifts next year's picks
 * forward and resets the prospect list. The class is made by blending two league players for each
 * free record and drawing names, tendencies and traits, and an imported class can fill the list's
 * first entries beforehand.
 */
#include "hpl/code/gamemodes/draft.h"

#include <cstring>

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/lineup.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/stringres.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playergen.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// Entry i is the chance of the team at place i of the standings order, and the fourteen add up to
// 1. Draft_RunLottery walks them as a running sum.
constexpr float kOdds[DRAFT_LOTTERY_TEAMS] = {0.250f, 0.199f, 0.156f, 0.119f, 0.088f, 0.063f, 0.043f,
                                              0.028f, 0.017f, 0.011f, 0.008f, 0.007f, 0.006f, 0.005f};

enum : uint32_t {
    PLAYER_FLAG_PROSPECT = 1u << 4,
    DRAFT_ROUND_SHIFT = 0,
    DRAFT_PICK_SHIFT = 5,
    DRAFT_FIELD_MASK = 0x1Fu,
};

struct DRAFT_MODULE {
    // Draft_ComputerChoice adds these counts to the team's position needs, so a position filled
    // earlier in this draft loses urgency. Draft_ResetCursor clears them.
    int32_t taken[FRANCHISE_TEAMS][5];  // prospects each team took this draft, by position
};
DRAFT_MODULE g_draft;

// The tables the traits are drawn from, as the franchise package last gave them. A class of 0
// marks an entry without a row: it is never drawn.
struct DRAFT_TRAIT_TABLES {
    uint8_t styleThreshold[DRAFT_STYLES];  // rating points, compared as floats
    uint8_t skillRating[DRAFT_SKILLS];
    uint8_t styleRow[DRAFT_STYLES];        // 1 when the style has a threshold
    uint8_t skillClass[DRAFT_SKILLS];      // class + 1
    uint8_t signatureClass[DRAFT_SIGNATURES];
    uint8_t postClass[DRAFT_POST_MOVES];
};
// Draft_LoadTraitTables must fill this before traits are drawn. While it is all zero no entry
// passes the filters and every filtered trait comes out as 0.
DRAFT_TRAIT_TABLES g_traits;

// Allowed positions of the eight position classes, bit p for position p.
constexpr uint8_t kClassPositions[DRAFT_CLASS_NONE + 1] = {0x1F, 0x1C, 0x07, 0x18, 0x03, 0x0C, 0x10, 0x00};

enum : uint32_t {
    STYLE_SHIFT = 26,      // word 192
    POST_SHIFT = 6,        // word 192
    FIVE_BITS = 0x1Fu,
    MOVE_B_SHIFT = 8,      // word 32
    SIGNATURE_SHIFT = 16,  // word 32
    SIGNATURE_MASK = 0x1FFu,
    SKILL_MASK = 0x1Fu,    // word 180
    OWN_MOVES_MASK = 0x3FFu,  // word 400
};
// The ratings the style threshold and the skills' requirements are measured on.
constexpr int32_t kStyleRating = 10, kSkillRating = 5;
constexpr float kNoSkillChance = 0.75f;

// The k-th (k uniform) of the n indices below `count` that pass; 0 when none passes.
template <typename PASS> int32_t DrawAmong(int32_t count, PASS pass)
{
    // The first pass counts the entries that pass and the second walks to the chosen one, so the
    // test has to answer the same both times. A result of 0 can mean entry 0 or that nothing
    // passed.
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) n += pass(i) ? 1 : 0;
    if (n == 0) return 0;
    int32_t k = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(n));
    for (int32_t i = 0; i < count; ++i)
        if (pass(i) && k-- == 0) return i;
    return 0;
}

bool Suits(const uint8_t* classes, int32_t i, int32_t position)
{
    return classes[i] != 0 && Draft_ClassSuitsPosition(classes[i] - 1, position) != 0;
}

// The tendency bytes (rating ids 34..48) and the ratings each follows: one rating, the mean of
// two, or a random draw (-1); id 49 sums up the first three.
struct TENDENCY_SOURCE {
    int8_t a, b;
};
constexpr int32_t kFirstTendency = 34, kSummaryTendency = 49, kTendencies = 15;
constexpr TENDENCY_SOURCE kTendencySources[kTendencies] = {
    {0, 0},  {1, 1},   {2, 2},   {3, 3},   {4, 4},   {6, 6},   {8, 9},  {10, 11},
    {14, 14}, {12, 12}, {13, 13}, {15, 15}, {-1, -1}, {16, 16}, {18, 18},
};
constexpr int32_t kRandomTendencyRange = 98;

int32_t ClampRating(int32_t r) { return r < 50 ? 50 : r > 99 ? 99 : r; }

void DeriveTendencies(PLAYER_RECORD* p)
{
    int32_t first3 = 0;
    for (int32_t k = 0; k < kTendencies; ++k) {
        const TENDENCY_SOURCE& src = kTendencySources[k];
        int32_t t;
        if (src.a < 0) {
            t = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(kRandomTendencyRange));
        } else {
            // Two equal sources give the rating itself, two different ones their mean rounded up.
            // Ratings 50 to 80 map to 0 to 75, and higher ones stay at 75: 65 gives 37, which the
            // factor of 0.8 to 1.2 spreads over 30 to 44. The top is 90, so the byte cannot
            // overflow.
            const int32_t r = (ClampRating(p->ratings[src.a]) + ClampRating(p->ratings[src.b]) + 1) / 2;
            const int32_t base = ((r < 80 ? r : 80) - 50) * 75 / 30;
            const float factor = 0.8f + 0.4f * Rand_GlobalNextFloat();
            t = static_cast<int32_t>(factor * static_cast<float>(base) + 0.5f);
        }
        p->ratings[kFirstTendency + k] = static_cast<uint8_t>(t);
        if (k < 3) first3 += t;
    }
    p->ratings[kSummaryTendency] = static_cast<uint8_t>((first3 + 1) / 3);
}

// 2 in 60 % of draws, then 1, 0 and 3 by the further draws.
int32_t DrawPersonality()
{
    // Each test draws anew, so the chances multiply: 60 % for 2, 22 % for 1, about 10 % for 0 and
    // 8 % for 3.
    if (Rand_GlobalNextFloat() < 0.6f) return 2;
    if (Rand_GlobalNextFloat() < 0.55f) return 1;
    return Rand_GlobalNextFloat() < 0.57f ? 0 : 3;
}

uint32_t WithField(uint32_t word, uint32_t shift, uint32_t mask, int32_t value)
{
    return (word & ~(mask << shift)) | ((static_cast<uint32_t>(value) & mask) << shift);
}

bool IsPlayoffTeam(const TEAM_RECORD* team)
{
    for (int32_t i = 0; team != nullptr && i < LEAGUE_SEED_SLOTS; ++i)
        if (GameMode_GetStoredPlayoffTeam(i) == team) return true;
    return false;
}

// Teams missing from the league sort behind every real team.
int32_t Wins(int32_t t)
{
    const TEAM_RECORD* team = GameMode_GetTeam(t);
    return team != nullptr ? team->seasonCounters[0] : 0x10000;
}

bool CoinFlip() { return (Rand_GlobalNext64() & 1u) != 0; }

// Selection pass over [from, to): the smallest by `before` moves to the front, ties by a coin.
template <typename BEFORE> void SelectionPass(int32_t* order, int32_t from, int32_t to, BEFORE before)
{
    // The inner loop runs to 30 rather than to `to`: the first fourteen places are chosen from all
    // teams, not just from those that happen to stand there. A later pass that begins at `to` then
    // orders what is left.
    for (int32_t i = from; i < to; ++i)
        for (int32_t j = i + 1; j < 30; ++j) {
            const int32_t c = before(order[j], order[i]);
            if (c > 0 || (c == 0 && CoinFlip())) {
                const int32_t x = order[i];
                order[i] = order[j];
                order[j] = x;
            }
        }
}

int32_t ByWins(int32_t a, int32_t b)
{
    const int32_t wa = Wins(a), wb = Wins(b);
    return wa < wb ? 1 : wa > wb ? -1 : 0;
}

int32_t OutOfPlayoffsFirst(int32_t a, int32_t b)
{
    // A missing team counts as a playoff team here, which keeps it out of the lottery places as
    // long as enough real teams missed the playoffs.
    const bool pa = IsPlayoffTeam(GameMode_GetTeam(a)) || GameMode_GetTeam(a) == nullptr;
    const bool pb = IsPlayoffTeam(GameMode_GetTeam(b)) || GameMode_GetTeam(b) == nullptr;
    if (pa != pb) return pa ? -1 : 1;
    return ByWins(a, b);
}

// An entry has three bytes: the index of the team that makes the pick, the index of the team it
// came from, and the round with a next-year flag in bit 7. Year 0 is the current draft. The
// arguments are not checked.
uint8_t* Pick(int32_t year, int32_t round, int32_t place) { return Franchise_GetState()->pickOwnership[year][round][place]; }

void ResetYear(int32_t year, int32_t nextYearFlag)
{
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
            uint8_t* p = Pick(year, round, t);
            p[0] = static_cast<uint8_t>(t);
            p[1] = static_cast<uint8_t>(t);
            p[2] = static_cast<uint8_t>((nextYearFlag << 7) | round);
        }
}

// Rearranges this year's entries of a round so that the entry whose origin is order[i] stands at i.
void ArrangeRound(int32_t round, const int32_t* order)
{
    uint8_t copy[FRANCHISE_TEAMS][3];
    // The copy is needed because places are overwritten while later ones are still to be read.
    // Entries move whole, so a traded pick keeps its owner and only its place follows the team of
    // origin.
    std::memcpy(copy, Franchise_GetState()->pickOwnership[0][round], sizeof copy);
    for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) {
        int32_t from = i;
        for (int32_t k = 0; k < FRANCHISE_TEAMS; ++k)
            if (copy[k][1] == order[i]) from = k;
        std::memcpy(Pick(0, round, i), copy[from], 3);
    }
}

// With a null `nth` this only counts the entries whose low 16 bits of word4 equal the key;
// otherwise it also hands back match number k, counted from 0. The list ends at the first null
// entry.
int32_t CountNamePool(bool first, uint32_t key, NAME_ENTRY** nth, int32_t k)
{
    int32_t n = 0;
    for (int32_t i = 0;; ++i) {
        NAME_ENTRY* e = first ? Roster_GetFirstName(i) : Roster_GetLastName(i);
        if (e == nullptr) break;
        if ((e->word4 & 0xFFFFu) != key) continue;
        if (nth != nullptr && n == k) *nth = e;
        ++n;
    }
    return n;
}

const char16_t* DrawName(bool first, uint32_t key)
{
    const int32_t count = CountNamePool(first, key, nullptr, 0);
    NAME_ENTRY* last = nullptr;
    // Up to 25 draws look for a name that is neither empty nor starts with a space. If all fail,
    // the last drawn entry is used as it is.
    for (int32_t tries = 0; count > 0 && tries < 25; ++tries) {
        NAME_ENTRY* e = nullptr;
        CountNamePool(first, key, &e, static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(count)));
        last = e;
        if (e != nullptr && e->name != nullptr && e->name[0] != 0 && e->name[0] != u' ') return e->name;
    }
    if (last != nullptr) return last->name;
    // No entry of the origin: any name of the pool rather than none.
    NAME_ENTRY* any = first ? Roster_GetFirstName(0) : Roster_GetLastName(0);
    return any != nullptr ? any->name : nullptr;
}

// The origin key of the name pool entry that holds the player's own family name (0 when none).
uint32_t OriginKey(const PLAYER_RECORD* p)
{
    for (int32_t i = 0;; ++i) {
        const NAME_ENTRY* e = Roster_GetLastName(i);
        if (e == nullptr) return 0;
        // The pointers are compared, not the text, so this finds only names that point into the
        // pool. Names from DrawName do, so a generated prospect can later pass on his own origin.
        if (e->name == p->lastName) return e->word4 & 0xFFFFu;
    }
}

// A template for the class: a player on a team's roster.
bool InLeague(const PLAYER_RECORD* p)
{
    return p != nullptr && p->team != nullptr && (p->flags & PLAYER_FLAG_PROSPECT) == 0 && !Franchise_IsRetired(p);
}

}  // namespace

// ---- Order and lottery ----

void Draft_OrderByStandings()
{
    // Fills the order Draft_RunLottery reads, so it has to run first. Places 0 to 13 go to teams
    // outside the playoffs by fewest wins, the rest by fewest wins alone.
    int32_t* order = Franchise_GetState()->standingsOrder;
    for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) order[i] = i;
    SelectionPass(order, 0, DRAFT_LOTTERY_TEAMS, OutOfPlayoffsFirst);
    SelectionPass(order, DRAFT_LOTTERY_TEAMS, FRANCHISE_TEAMS, ByWins);
}

void Draft_OrderByWins(int32_t out[30])
{
    for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) out[i] = i;
    SelectionPass(out, 0, FRANCHISE_TEAMS, ByWins);
}

float Draft_LotteryOdds(int32_t i) { return i >= 0 && i < DRAFT_LOTTERY_TEAMS ? kOdds[i] : 0.0f; }

void Draft_RunLottery()
{
    FRANCHISE_STATE* s = Franchise_GetState();
    int32_t work[FRANCHISE_TEAMS], order[FRANCHISE_TEAMS];
    for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) work[i] = s->standingsOrder[i] < FRANCHISE_TEAMS ? s->standingsOrder[i] : i;
    int32_t placed = 0;
    for (int32_t pick = 0; pick < DRAFT_LOTTERY_PICKS; ++pick) {
        for (int32_t draw = 0; draw < 1000; ++draw) {
            const float u = Rand_GlobalNextFloat();
            int32_t j = 0;
            float c = kOdds[0];
            // A draw of 0.5 passes 0.25 and 0.449 and stops at 0.605, so place 2 wins.
            while (c < u) {
                ++j;
                const float d = Draft_LotteryOdds(j);
                if (d == 0.0f) break;
                c += d;
            }
            // The odds sum to one only up to rounding: a draw past them is drawn again, so the
            // fifteenth team never wins.
            if (j >= DRAFT_LOTTERY_TEAMS || work[j] < 0) continue;
            order[placed++] = work[j];
            // The winner's place becomes -1: a later draw landing on it is repeated, and the fill
            // below passes over it.
            work[j] = -1;
            break;
        }
    }
    // The teams not drawn follow in standings order. A pick left without a winner after 1000 draws
    // advanced nothing, so this loop fills it as well.
    for (int32_t i = 0; i < FRANCHISE_TEAMS && placed < FRANCHISE_TEAMS; ++i)
        if (work[i] >= 0) order[placed++] = work[i];
    ArrangeRound(0, order);
    int32_t second[FRANCHISE_TEAMS];
    Draft_OrderByWins(second);
    ArrangeRound(1, second);
    // The headline names the teams the picks came from, which need not be the teams that own them
    // now.
    News_PostHeadline34(GameMode_GetTeam(order[0]), GameMode_GetTeam(order[1]), GameMode_GetTeam(order[2]),
                        NEWS_SUBJECT_PLAIN);
}

// ---- Choosing and picking ----

void Draft_ResetCursor()
{
    // Has to run before the first pick of a draft: it also forgets the positions taken, which
    // would otherwise distort the needs of the next one.
    FRANCHISE_STATE* s = Franchise_GetState();
    s->draftPick = 0;
    s->draftRound = 0;
    std::memset(s->draftPicksMade, 0, sizeof s->draftPicksMade);
    std::memset(&g_draft, 0, sizeof g_draft);
}

float Draft_NeedWeight(const TEAM_RECORD* team, int32_t random)
{
    const float wins = team != nullptr ? team->seasonCounters[0] : 0.0f;
    const float losses = team != nullptr ? team->seasonCounters[1] : 0.0f;
    float f = wins + losses > 0.0f ? wins / (wins + losses) : 0.5f;
    f = f < 0.25f ? 0.25f : f > 0.75f ? 0.75f : f;
    float w = 0.35f - 0.4f * (f - 0.25f);
    if (random != 0) w += 0.3f * Rand_GlobalNextFloat() - 0.15f;
    return w < 0.0f ? 0.0f : w > 1.0f ? 1.0f : w;
}

PROSPECT_ENTRY* Draft_BestProspect(const TEAM_RECORD* team, int32_t position, int32_t rank, float needWeight)
{
    PROSPECT_ENTRY* best[2] = {nullptr, nullptr};
    float value[2] = {0.0f, 0.0f};
    const int32_t mode = GameMode_IsUserTeam(team) ? SCOUT_MODE_PREVIOUS : SCOUT_MODE_COMMON;
    for (int32_t n = 0; n < ProspectList_CountAvailable(position); ++n) {
        PROSPECT_ENTRY* e = ProspectList_GetNthAvailable(n, position);
        const float v = Scout_ProspectValue(e, team, needWeight, mode);
        if (best[0] == nullptr || v > value[0]) {
            // The old best moves to second place before it is overwritten. The strict comparison
            // leaves the earlier prospect ahead on a tie.
            best[1] = best[0], value[1] = value[0];
            best[0] = e, value[0] = v;
        } else if (best[1] == nullptr || v > value[1]) {
            best[1] = e, value[1] = v;
        }
    }
    return best[rank == 1 ? 1 : 0];
}

PROSPECT_ENTRY* Draft_ComputerChoice(const TEAM_RECORD* team)
{
    // The weight holds a random part, so it is drawn once and used for every comparison; values
    // from different draws would not be comparable.
    const float w = Draft_NeedWeight(team, 1);
    const int32_t mode = GameMode_IsUserTeam(team) ? 1 : 0;
    int32_t needs[5];
    Franchise_PositionNeeds(needs, team);
    const int32_t t = GameMode_GetTeamIndex(team);
    PROSPECT_ENTRY* kept = nullptr;
    float keptValue = 0.0f;
    for (int32_t p = 0; p < 5; ++p) {
        if (t >= 0 && t < FRANCHISE_TEAMS) needs[p] += g_draft.taken[t][p];
        // Only negative needs call for a player. A need of -2 reaches 0 after two picks at that
        // position, and the position is then passed over.
        if (needs[p] >= 0) continue;
        PROSPECT_ENTRY* e = Draft_BestProspect(team, p, 0, w);
        if (e == nullptr) continue;
        const float v = Scout_ProspectValue(e, team, w, mode);
        if (kept == nullptr || v > keptValue) kept = e, keptValue = v;
    }
    PROSPECT_ENTRY* any = Draft_BestProspect(team, 5, 0, w);
    if (kept == nullptr) return any;
    // The best of all positions wins over a needed one only by a margin of more than 20 %: against
    // a kept value of 50 he must exceed 60.
    if (any != nullptr && Scout_ProspectValue(any, team, w, mode) > 1.2f * keptValue) return any;
    return kept;
}

void Draft_TakeProspect(TEAM_RECORD* team, PROSPECT_ENTRY* prospect, MENU_CONTROLLER* menu)
{
    if (team == nullptr || prospect == nullptr || prospect->player == nullptr || prospect->draftedBy >= 0) return;
    FRANCHISE_STATE* s = Franchise_GetState();
    PLAYER_RECORD* player = prospect->player;
    const int32_t round = s->draftRound < 0 ? 0 : s->draftRound > 1 ? 1 : s->draftRound;
    const int32_t pick = s->draftPick < 0 ? 0 : s->draftPick >= DRAFT_PICKS_PER_ROUND ? DRAFT_PICKS_PER_ROUND - 1 : s->draftPick;
    const int32_t t = GameMode_GetTeamIndex(team);
    player->flags = static_cast<uint16_t>(player->flags & ~PLAYER_FLAG_PROSPECT);
    // The slot comes from the cursor, so the caller sets round and pick before this call. Round
    // index 1 and pick index 4 make slot 34 when a round has 30 picks.
    Contract_MakeRookieContract(player, round * DRAFT_PICKS_PER_ROUND + pick, team);
    if (Franchise_GetTeamPlayerCount(team) < FRANCHISE_ROSTER_MAX && RosterTeam_AddPlayer(team, player)) {
        PlayerRec_SetTeam(player, team);
        Franchise_ChooseJerseyNumber(player, team, 0);
        if (GameMode_IsUserTeam(team))
            Franchise_PromptLineup(team, menu, 0, player);
        else
            Lineup_DistributeMinutes(team, 1, 0);
    } else {
        // A full roster cannot take him: he goes to the free agents rather than out of the league.
        RosterPlayer_ClearContractSalaries(player);
        player->word336 &= ~(7u << 15);
        Roster_AddPoolPlayer(player);
    }
    RosterTeam_SumFlaggedValue(team);
    prospect->draftedBy = t;
    // Both are stored one higher so that 0 can stand for undrafted: round index 1 and pick index 4
    // give 2 | 5 << 5 = 162.
    player->word400 = (player->word400 & ~((DRAFT_FIELD_MASK << DRAFT_ROUND_SHIFT) | (DRAFT_FIELD_MASK << DRAFT_PICK_SHIFT))) |
                      (static_cast<uint32_t>(round + 1) << DRAFT_ROUND_SHIFT) | (static_cast<uint32_t>(pick + 1) << DRAFT_PICK_SHIFT);
    s->draftPicksMade[round][pick] = prospect;
    if (t >= 0 && t < FRANCHISE_TEAMS && player->position < 5) ++g_draft.taken[t][player->position];
}

void Draft_RunAll()
{
    FRANCHISE_STATE* s = Franchise_GetState();
    Draft_ResetCursor();
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick) {
            // Draft_TakeProspect reads the cursor, so both values are set before each pick. A
            // place whose owner is missing is passed and stays empty.
            s->draftRound = round;
            s->draftPick = pick;
            TEAM_RECORD* team = GameMode_GetTeam(Pick(0, round, pick)[0]);
            if (team == nullptr) continue;
            Draft_TakeProspect(team, Draft_ComputerChoice(team), nullptr);
        }
    Draft_Finish();
}

int32_t Draft_CountPicksMade(int32_t round)
{
    int32_t n = 0;
    for (int32_t r = 0; r < DRAFT_ROUNDS; ++r) {
        if (r != round && round != DRAFT_ROUNDS) continue;
        for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick) n += Franchise_GetState()->draftPicksMade[r][pick] != nullptr ? 1 : 0;
    }
    return n;
}

void Draft_Finish()
{
    FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        PROSPECT_ENTRY* e = ProspectList_GetEntry(i);
        if (e == nullptr || e->player == nullptr || e->draftedBy >= 0) continue;
        e->player->flags = static_cast<uint16_t>(e->player->flags & ~PLAYER_FLAG_PROSPECT);
        // A full pool has no room for him: the record is given back rather than left half in use.
        if (!Roster_IsInPool(e->player) && !Roster_AddPoolPlayer(e->player))
            e->player->flags = static_cast<uint16_t>(e->player->flags & ~PLAYER_FLAG_IN_USE);
    }
    // Reads the entry of the first pick, so it has to come before ProspectList_Reset.
    if (const PROSPECT_ENTRY* first = static_cast<const PROSPECT_ENTRY*>(s->draftPicksMade[0][0]))
        News_PostHeadline35(first->player, GameMode_GetTeam(first->draftedBy), NEWS_SUBJECT_PLAIN);
    ProspectList_Reset();
    // Next year's picks become this year's, with trades kept, and lose the flag in bit 7. Only
    // then is year 1 given back to the teams of origin; resetting it first would wipe the traded
    // picks.
    std::memcpy(s->pickOwnership[0], s->pickOwnership[1], sizeof s->pickOwnership[0]);
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) Pick(0, round, t)[2] &= 0x7Fu;
    ResetYear(1, 1);
    std::memset(s->draftPicksMade, 0, sizeof s->draftPicksMade);
}

// Runs only the first round and drafts nobody: the marks keep a prospect from being chosen twice
// and are cleared at the end. A place without a team or a choice reads -1.
void Draft_MockDraft()
{
    for (int32_t place = 0; place < DRAFT_PICKS_PER_ROUND; ++place) {
        ProspectList_SetMockPick(place, -1);
        const TEAM_RECORD* team = GameMode_GetTeam(Pick(0, 0, place)[0]);
        if (team == nullptr) continue;
        PROSPECT_ENTRY* e = Draft_ComputerChoice(team);
        if (e == nullptr) continue;
        ProspectList_MarkTaken(e);
        ProspectList_SetMockPick(place, ProspectList_FindIndex(e->player));
    }
    ProspectList_ClearMarks();
}

// ---- The class ----

int32_t Draft_IsFreeRecord(const PLAYER_RECORD* p)
{
    // Records a roster lists or the pool holds are taken whatever their flags say.
    // Created-player and signing slots belong to creation, in use or not.
    if (p == nullptr || (p->flags & (PLAYER_FLAG_IN_USE | PLAYER_FLAG_CREATED | PLAYER_FLAG_TEAM_SLOT)) != 0) return 0;
    if (p->team != nullptr || RosterPlayer_FindTeam(p) != nullptr || Roster_IsInPool(p)) return 0;
    return ProspectList_FindIndex(p) < 0 ? 1 : 0;
}

// Finding a record does not reserve it. Until the record is flagged in use or registered, another
// call returns the same one.
PLAYER_RECORD* Draft_FindFreeRecord()
{
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (Draft_IsFreeRecord(p)) return p;
    }
    return nullptr;
}

int32_t Draft_GenerateClass()
{
    FRANCHISE_STATE* s = Franchise_GetState();
    // The counter holds how many prospects are still to be made. They fill the end of the list:
    // with 10 missing, the first PROSPECT_COUNT - 10 entries stay as an import left them.
    const int32_t missing = s->prospectCount < 0 ? 0 : s->prospectCount > PROSPECT_COUNT ? PROSPECT_COUNT : s->prospectCount;
    Draft_LoadTraitTables();
    int32_t placed = 1;
    for (int32_t i = PROSPECT_COUNT - missing; i < PROSPECT_COUNT; ++i) {
        PLAYER_RECORD* record = Draft_FindFreeRecord();
        if (record == nullptr) {
            ProspectList_Register(nullptr, i);
            placed = 0;
            continue;
        }
        // The top band comes up in 12.5 % of cases and the middle one in 18.75 % of the others,
        // about 16.4 % overall; some 71 % stay in the lowest band.
        float low = 0.57f, high = 0.67f;
        if (Rand_GlobalNextFloat() < 0.125f)
            low = 0.74f, high = 0.80f;
        else if (Rand_GlobalNextFloat() < 0.1875f)
            low = 0.68f, high = 0.73f;
        Draft_GenerateProspect(record, i > 0 ? 1 : 0, low, high);
        // Without a template of his position the record stays free and the entry empty.
        const bool made = (record->flags & PLAYER_FLAG_PROSPECT) != 0;
        ProspectList_Register(made ? record : nullptr, i);
        placed = made ? placed : 0;
    }
    s->prospectCount = 0;
    return placed;
}

void Draft_GenerateProspect(PLAYER_RECORD* record, int32_t flag, float low, float high)
{
    if (record == nullptr) return;
    const int32_t position = record->position < 5 ? record->position : 0;
    // In the two upper bands, position 4 is scaled down in 70 % of cases: 0.74 to 0.80 becomes
    // 0.666 to 0.72.
    if (position == 4 && high > 0.7f && Rand_GlobalNextFloat() < 0.7f) {
        low *= 0.9f;
        high *= 0.9f;
    }
    if (high < low + 0.05f) high = low + 0.05f;
    const PLAYER_RECORD* lower = nullptr;
    const PLAYER_RECORD* upper = nullptr;
    float lowerR = 0.0f, upperR = 0.0f;
    bool lowerBelow = false, upperAbove = false;
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        const PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (p == record || !InLeague(p) || p->position != position) continue;
        const float r = RosterPlayer_GetOverallRatingRaw(p);
        const bool below = r <= low;
        // Takes the closest player at or below `low`, or the weakest above it when there is none.
        // With `low` at 0.60, ratings of 0.55, 0.58 and 0.63 give 0.58; 0.63 and 0.70 alone give
        // 0.63. The upper template mirrors this around `high`.
        if (lower == nullptr || (below && !lowerBelow) ||
            (below == lowerBelow && (below ? r > lowerR : r < lowerR)))
            lower = p, lowerR = r, lowerBelow = below;
        const bool above = r >= high;
        if (upper == nullptr || (above && !upperAbove) ||
            (above == upperAbove && (above ? r < upperR : r > upperR)))
            upper = p, upperR = r, upperAbove = above;
    }
    if (lower == nullptr || upper == nullptr) return;
    // A copy of the upper template that keeps its own identity, names, storage and links.
    PLAYER_RECORD own = *record;
    *record = *upper;
    record->position = static_cast<uint8_t>(position);
    record->playerId = own.playerId;
    record->headId = own.headId;
    record->extension = own.extension;
    record->altName = own.altName;
    // The copied struct still carries the template's team, game record and season slots. Left in
    // place, they would tie the new prospect to another player's data.
    record->team = nullptr;
    record->gameRecord = nullptr;
    for (int16_t& slot : record->seasonSlots) slot = -1;
    std::memset(record->userSlots, 0, sizeof record->userSlots);
    // If both templates lie on the same side of the band, it is stretched to reach the nearer one,
    // since blends could otherwise miss it on every try.
    if (high < lowerR) high = lowerR;
    const float floor = low < upperR ? low : upperR;
    // After 32 misses the last result is kept, so a rating outside the band is possible.
    for (int32_t tries = 0; tries < 32; ++tries) {
        RosterPlayer_GenerateFromTemplates(record, lower, upper, flag);
        const float r = RosterPlayer_GetOverallRatingRaw(record);
        if (r >= floor && r <= high) break;
    }
    // Both names are drawn with the upper template's origin so that they go together. If the pool
    // gives none, the template's names stay.
    const uint32_t key = OriginKey(upper);
    if (const char16_t* first = Names_DrawFirst(key)) record->firstName = const_cast<char16_t*>(first);
    if (const char16_t* last = Names_DrawLast(key)) record->lastName = const_cast<char16_t*>(last);
    const float u = Rand_GlobalNextFloat();
    // The value is 19 in 20 % of cases, 20 in 25 %, 21 in 30 %, 22 in 15 % and 23 in 10 %.
    RosterPlayer_SetRandomBirthDate(record, u < 0.2f ? 19 : u < 0.45f ? 20 : u < 0.75f ? 21 : u < 0.9f ? 22 : 23);
    DeriveTendencies(record);
    const int32_t overall = RosterPlayer_GetOverallRating(record);
    PlayerMotivation_SetOverall(record, overall, overall);
    Morale_SetPersonality(record, DrawPersonality());
    PlayerMotivation_Set(record, MOTIVATION_1, static_cast<int32_t>(Rand_GlobalNext64() % 100u));
    PlayerMotivation_Set(record, MOTIVATION_2, static_cast<int32_t>(Rand_GlobalNext64() % 100u));
    PlayerMotivation_Set(record, MOTIVATION_3, 30 + static_cast<int32_t>(Rand_GlobalNext64() % 70u));
    record->word336 &= ~(7u << 15);
    // These are the years in the league that development reads; without clearing them he would
    // start with the template's.
    record->word336 &= ~(0x1Fu << 10);
    Draft_RandomTraits(record);
    Commentary_LinkPlayerName(record);
    // The generated pattern (bit 1 and in use) with the prospect mark; no released mark.
    record->flags = static_cast<uint16_t>((record->flags & ~0x47u) | 2u | PLAYER_FLAG_IN_USE | PLAYER_FLAG_PROSPECT);
}

// ---- Traits ----

int32_t Draft_ClassSuitsPosition(int32_t positionClass, int32_t position)
{
    // Class 1 has mask 0x1C, bits 2 to 4, so it suits position 2 but not position 1. A class or
    // position out of range suits nothing.
    if (positionClass < 0 || positionClass > DRAFT_CLASS_NONE || position < 0 || position > 4) return 0;
    return (kClassPositions[positionClass] >> position) & 1u;
}

int32_t Draft_LoadTraitTables()
{
    std::memset(&g_traits, 0, sizeof g_traits);
    const STRINGRES_TABLE* table = StringRes_Find(FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_DRAFT_TRAITS);
    if (table == nullptr || table->entries == nullptr) return 0;
    int32_t kept = 0;
    for (int32_t r = 0; r < table->count; ++r) {
        const STRINGRES_ENTRY& e = table->entries[r];
        const uint32_t i = e.key1, v = e.value;
        // A threshold or requirement above the rating scale stands for "never"; a class past
        // the last one for "no position".
        const uint8_t rating = static_cast<uint8_t>(v > 100u ? 100u : v);
        const uint32_t none = DRAFT_CLASS_NONE;
        const uint8_t cls = static_cast<uint8_t>((v > none ? none : v) + 1u);
        switch (e.key0) {
        case DRAFT_TRAIT_STYLE_THRESHOLD:
            if (i >= DRAFT_STYLES) continue;
            g_traits.styleThreshold[i] = rating;
            g_traits.styleRow[i] = 1;
            break;
        case DRAFT_TRAIT_SKILL_RATING:
            if (i >= DRAFT_SKILLS) continue;
            g_traits.skillRating[i] = rating;
            break;
        case DRAFT_TRAIT_SKILL_CLASS:
            if (i >= DRAFT_SKILLS) continue;
            g_traits.skillClass[i] = cls;
            break;
        case DRAFT_TRAIT_SIGNATURE_CLASS:
            if (i >= DRAFT_SIGNATURES) continue;
            g_traits.signatureClass[i] = cls;
            break;
        case DRAFT_TRAIT_POST_CLASS:
            if (i >= DRAFT_POST_MOVES) continue;
            g_traits.postClass[i] = cls;
            break;
        default:
            continue;
        }
        ++kept;
    }
    return kept;
}

void Draft_RandomTraits(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    const int32_t position = player->position < 5 ? player->position : 0;
    const float handling = static_cast<float>(RosterPlayer_GetClampedRating(player, kStyleRating));
    const int32_t style = DrawAmong(DRAFT_STYLES, [handling](int32_t i) {
        // The rating must be above the threshold; a rating equal to it does not pass, unlike the
        // skill requirement below.
        return g_traits.styleRow[i] != 0 && static_cast<float>(g_traits.styleThreshold[i]) < handling;
    });
    player->word192 = WithField(player->word192, STYLE_SHIFT, FIVE_BITS, style);
    const int32_t moveB = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(DRAFT_MOVE_B_VALUES));
    player->word32 = WithField(player->word32, MOVE_B_SHIFT, 0xFFu, moveB);
    int32_t skill = 0;
    if (Rand_GlobalNextFloat() >= kNoSkillChance) {
        const int32_t rating = RosterPlayer_GetClampedRating(player, kSkillRating);
        skill = DrawAmong(DRAFT_SKILLS, [rating, position](int32_t i) {
            return Suits(g_traits.skillClass, i, position) && rating >= g_traits.skillRating[i];
        });
    }
    player->word180 = WithField(player->word180, 0, SKILL_MASK, skill);
    const int32_t signature =
        DrawAmong(DRAFT_SIGNATURES, [position](int32_t i) { return Suits(g_traits.signatureClass, i, position); });
    player->word32 = WithField(player->word32, SIGNATURE_SHIFT, SIGNATURE_MASK, signature);
    const int32_t post = DrawAmong(DRAFT_POST_MOVES, [position](int32_t i) { return Suits(g_traits.postClass, i, position); });
    player->word192 = WithField(player->word192, POST_SHIFT, FIVE_BITS, post);
    // No moves of his own, and no draft round or pick yet.
    player->word400 &= ~OWN_MOVES_MASK;
}

void Draft_ReadTraits(const PLAYER_RECORD* player, DRAFT_TRAITS* out)
{
    if (out == nullptr) return;
    *out = DRAFT_TRAITS{};
    if (player == nullptr) return;
    out->style = static_cast<int32_t>((player->word192 >> STYLE_SHIFT) & FIVE_BITS);
    out->moveB = static_cast<int32_t>((player->word32 >> MOVE_B_SHIFT) & 0xFFu);
    out->skill = static_cast<int32_t>(player->word180 & SKILL_MASK);
    out->signature = static_cast<int32_t>((player->word32 >> SIGNATURE_SHIFT) & SIGNATURE_MASK);
    out->post = static_cast<int32_t>((player->word192 >> POST_SHIFT) & FIVE_BITS);
}

const char16_t* Names_DrawFirst(uint32_t key) { return DrawName(true, key); }
const char16_t* Names_DrawLast(uint32_t key) { return DrawName(false, key); }

int32_t PlayerRec_GetDraftRound(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<int32_t>((player->word400 >> DRAFT_ROUND_SHIFT) & DRAFT_FIELD_MASK) : 0;
}

int32_t PlayerRec_GetDraftPick(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<int32_t>((player->word400 >> DRAFT_PICK_SHIFT) & DRAFT_FIELD_MASK) : 0;
}

// ---- An imported class ----

PLAYER_RECORD* DraftClass_NewProspect() { return Draft_FindFreeRecord(); }

void DraftProspect_Init(PLAYER_RECORD* prospect, int32_t mode, float low, float high)
{
    Draft_GenerateProspect(prospect, mode, low, high);
}

void DraftClass_AddProspect(PLAYER_RECORD* prospect, int32_t number)
{
    if (prospect == nullptr || number < 0 || number >= PROSPECT_COUNT) {
        // With a number out of range the record goes back to the free ones instead of staying in
        // use without a list entry. A null prospect is ignored there.
        DraftClass_ReleaseProspect(prospect);
        return;
    }
    prospect->flags = static_cast<uint16_t>(prospect->flags | PLAYER_FLAG_IN_USE | PLAYER_FLAG_PROSPECT);
    ProspectList_Register(prospect, number);
}

void DraftClass_DecrementProspectCounter()
{
    // Lowers the number Draft_GenerateClass still has to make. That function fills the list's end,
    // so imported prospects belong at the front, from number 0.
    FRANCHISE_STATE* s = Franchise_GetState();
    if (s->prospectCount > 0) --s->prospectCount;
}

void DraftClass_ReleaseProspect(PLAYER_RECORD* prospect)
{
    // A listed prospect is left alone, because freeing his record would let it be handed out again
    // while the list still points to him.
    if (prospect == nullptr || ProspectList_FindIndex(prospect) >= 0) return;
    prospect->flags = static_cast<uint16_t>(prospect->flags & ~(static_cast<uint32_t>(PLAYER_FLAG_IN_USE) | PLAYER_FLAG_PROSPECT));
}

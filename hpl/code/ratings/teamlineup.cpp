/*
 * Sets a team's line-up without a user, picks the all-stars of one group class, and answers
 * falling morale with headlines and trade requests. The automatic arrangement splits the player
 * list into available and inactive players, settles the starters, lets RosterTeam_FindBestForSlot
 * fill empty slots, and only then writes the list and line-up back. In a franchise with the morale
 * option on, a morale factor scales the ratings of user teams along that path. The all-star
 * selection ranks one candidate list twice, first for starters, then for reserves and wild cards,
 * and carries the players already picked from step to step.
 */
#include "hpl/code/ratings/teamlineup.h"
#include "common/code/roster/seasonqueries.h"

#include <vector>

#include "common/code/roster/rosterlist.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/seasonstats.h"
#include "core/random.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/season.h"

namespace {

enum : int32_t {
    MODE_TOURNAMENT = 1,
    MODE_FRANCHISE = 2,
    MODE_ONLINE_LEAGUE = 4,
    MODE_PLAYOFFS = 5,
    POSITIONS = 5,
    PHASE_PLAYOFFS = 13,
    BENCH_FROM = 12,
};

// Indexed by the distance between a player's position and the slot: position 1 in slot 3 is two
// steps away and counts half, four steps away counts nothing.
const float kPositionFactor[POSITIONS] = {1.0f, 0.85f, 0.5f, 0.25f, 0.0f};
static_assert(sizeof(kPositionFactor) / sizeof(kPositionFactor[0]) == POSITIONS);
const int32_t kFillOrder[POSITIONS] = {0, 4, 3, 2, 1};
static_assert(sizeof(kFillOrder) / sizeof(kFillOrder[0]) == POSITIONS);

int32_t ListCount(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
}

bool RolesCount()
{
    return GameMode_GetType() == MODE_FRANCHISE && Franchise_IsMoraleOptionOn() != 0;
}

// A list of at most 18 players with removal that closes up.
struct PLAYER_LIST {
    PLAYER_RECORD* at[TEAM_PLAYER_SLOTS];
    int32_t count;

    int32_t Find(const PLAYER_RECORD* p) const
    {
        for (int32_t i = 0; i < count; ++i) {
            if (at[i] == p) return i;
        }
        return -1;
    }
    void RemoveAt(int32_t index)
    {
        for (int32_t i = index; i + 1 < count; ++i) at[i] = at[i + 1];
        --count;
    }
    void Remove(const PLAYER_RECORD* p)
    {
        int32_t i = Find(p);
        if (i >= 0) RemoveAt(i);
    }
    // Does not check for room. TeamLineup_AutoArrange stays within the array because it inserts at
    // most one entry per list place and puts a starter back only after removing him.
    void Insert(int32_t index, PLAYER_RECORD* p)
    {
        for (int32_t i = count; i > index; --i) at[i] = at[i - 1];
        at[index] = p;
        ++count;
    }
};

bool Picked(PLAYER_RECORD* const* out, int32_t n, const PLAYER_RECORD* p)
{
    for (int32_t i = 0; i < n; ++i) {
        if (out[i] == p) return true;
    }
    return false;
}

// Highest first by exchange: a later entry swaps into a place only with a strictly higher score.
void SortByExchange(std::vector<PLAYER_RECORD*>& players, std::vector<int32_t>& scores)
{
    // Both vectors must be swapped together. Equal scores can still change order: a and b with 1
    // and c with 2 become c, b, a, because c trades places with a.
    for (size_t i = 0; i < players.size(); ++i) {
        for (size_t j = i + 1; j < players.size(); ++j) {
            if (scores[j] <= scores[i]) continue;
            std::swap(players[i], players[j]);
            std::swap(scores[i], scores[j]);
        }
    }
}

}  // namespace

float TeamLineup_GetRating(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    float r = RosterPlayer_GetOverallRatingRaw(player);
    if (team != nullptr && GameMode_IsUserTeam(team) && RolesCount()) r *= Morale_RoleFactor(player);
    return r;
}

// Returns 0 and leaves the team untouched when the list has fewer than five places. Otherwise it
// rewrites players and row 0 of lineup and returns 1; with ratingOrder off, current starters who
// can play keep their slots.
int32_t TeamLineup_AutoArrange(TEAM_RECORD* team, int32_t ratingOrder)
{
    const int32_t count = ListCount(team);
    if (count < POSITIONS) return 0;
    const int32_t mode = GameMode_GetType();
    if (!ratingOrder && (mode == MODE_FRANCHISE || mode == MODE_TOURNAMENT || mode == MODE_PLAYOFFS) &&
        GameMode_HasActiveUserForTeam(team)) {
        ratingOrder = 1;
    }

    PLAYER_LIST active{}, byRating{}, inactive{};
    float ratingOf[TEAM_PLAYER_SLOTS] = {};  // by place in byRating
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        // Without rating order, places 12 and up are set aside like unavailable players. Inserting
        // at the front reverses them: places 12, 13, 14 come out as 14, 13, 12.
        if (!PlayerInjury_IsPlayerAvailable(p) || (i >= BENCH_FROM && !ratingOrder)) {
            inactive.Insert(0, p);
            continue;
        }
        active.Insert(active.count, p);
        float r = TeamLineup_GetRating(team, p);
        int32_t at = 0;
        while (at < byRating.count && ratingOf[at] > r) ++at;
        // ratingOf has to shift along with byRating, or the search above compares with the wrong
        // player. The pairing holds only inside this loop, since later removals change byRating
        // alone.
        for (int32_t k = byRating.count; k > at; --k) ratingOf[k] = ratingOf[k - 1];
        ratingOf[at] = r;
        byRating.Insert(at, p);
    }

    PLAYER_RECORD* order[TEAM_PLAYER_SLOTS] = {};
    int32_t written = 0;
    auto write = [&](PLAYER_RECORD* p) {
        if (p != nullptr && written < count && !Picked(order, written, p)) order[written++] = p;
    };
    auto commit = [&] {
        for (int32_t i = 0; i < count; ++i) team->players[i] = i < written ? order[i] : nullptr;
    };

    // Too few available players for five slots: inactive players follow the rated ones, and the
    // first five places start whatever their positions.
    if (active.count <= 4) {
        for (int32_t i = 0; i < byRating.count; ++i) write(byRating.at[i]);
        for (int32_t i = 0; i < inactive.count; ++i) write(inactive.at[i]);
        commit();
        for (int32_t k = 0; k < POSITIONS; ++k) team->lineup[0][k] = team->players[k];
        return 1;
    }

    PLAYER_RECORD* starters[POSITIONS] = {};
    if (ratingOrder) {
        // Takes players from the top of the ratings until two want the same slot. With positions
        // 0, 2, 0 the third clashes: the first returns to the head of the list, slot 0 is emptied
        // and slot 2 stays filled. The fill below then decides slot 0 along with the slots not
        // reached.
        for (int32_t n = 0; n < POSITIONS && byRating.count > 0; ++n) {
            PLAYER_RECORD* p = byRating.at[0];
            int32_t pos = p->position;
            if (pos >= POSITIONS) break;
            if (starters[pos] == nullptr) {
                starters[pos] = p;
                byRating.RemoveAt(0);
                continue;
            }
            byRating.Insert(0, starters[pos]);
            starters[pos] = nullptr;
            break;
        }
    } else {
        for (int32_t pos = 0; pos < POSITIONS; ++pos) {
            PLAYER_RECORD* current = team->lineup[0][pos];
            // In this mode a current starter keeps his slot even if he is not in the active list;
            // otherwise that slot is left for the fill below.
            if (mode == MODE_ONLINE_LEAGUE) starters[pos] = current;
            if (current != nullptr && active.Find(current) >= 0) {
                starters[pos] = current;
                active.Remove(current);
                byRating.Remove(current);
            }
        }
    }
    const int32_t roleFlag = GameMode_IsUserTeam(team) ? 1 : 0;
    for (int32_t pos : kFillOrder) {
        if (starters[pos] != nullptr) continue;
        // Only the rating list's own entries are candidates.
        int32_t pick = RosterTeam_FindBestForSlot(byRating.count, pos, byRating.at, roleFlag);
        if (pick < 0) continue;
        starters[pos] = byRating.at[pick];
        active.Remove(starters[pos]);
        byRating.RemoveAt(pick);
    }

    for (PLAYER_RECORD* s : starters) write(s);
    const PLAYER_LIST& bench = ratingOrder ? byRating : active;
    for (int32_t i = 0; i < bench.count; ++i) write(bench.at[i]);
    for (int32_t i = 0; i < inactive.count; ++i) write(inactive.at[i]);
    commit();
    for (int32_t k = 0; k < POSITIONS; ++k) team->lineup[0][k] = starters[k];
    return 1;
}

// Returns an index into candidates, or -1 when there is no non-null candidate. On a tie the
// earlier one stays. Starting from -100 lets a score of 0 win, so even a player four positions
// away can fill a slot.
int32_t RosterTeam_FindBestForSlot(int32_t count, int32_t slotPosition, PLAYER_RECORD* const* candidates,
                                   int32_t roleFlag)
{
    float best = -100.0f;
    int32_t result = -1;
    if (candidates == nullptr) return -1;
    const bool roles = roleFlag && RolesCount();
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* p = candidates[i];
        if (p == nullptr) continue;
        float c = RosterPlayer_GetOverallAtPosition(p, slotPosition);
        if (roles) c *= Morale_RoleFactor(p);
        int32_t distance = slotPosition - int32_t(p->position);
        if (distance < 0) distance = -distance;
        // An overall of 80 two positions away scores 40, while 60 one position away scores 51, so
        // the nearer player wins.
        float d = c * (distance < POSITIONS ? kPositionFactor[distance] : 0.0f);
        if (d > best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int32_t RosterPlayer_GetAllStarScore(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const int32_t games = Season_GetGameCount();
    if (games <= 0) return 0;
    float o = RosterPlayer_GetOverallRatingRaw(player);
    auto st = [&](int32_t n) { return RosterPlayer_GetCurrentSeasonStat(player, n); };
    float s = st(16);
    s = s + 2.5f * st(14);
    s = s + 1.1f * st(9);
    s = s + 1.1f * st(10);
    s = s + 1.5f * st(12);
    s = s + 3.0f * st(11);
    // Scaled to an 82-game season; a longer season scales down rather than to nothing.
    s = (82.0f / float(games)) * s;
    // The 5-bit field adds 0.05 per step: 0 gives 3.0, 10 gives 3.5, and 31 gives 4.55.
    float f = 3.0f + 0.05f * float((player->word336 >> 10) & 0x1Fu);
    float cube = o * o * o;
    return static_cast<int32_t>(cube * f * s * 300.0f);
}

// Returns how many places were filled. out is cleared before the phase check, so a call in another
// phase leaves nulls and not an earlier selection.
int32_t League_SelectAllStarTeam(int32_t groupClass, PLAYER_RECORD* out[ALLSTAR_TEAM_SIZE])
{
    if (out == nullptr) return 0;
    for (int32_t i = 0; i < ALLSTAR_TEAM_SIZE; ++i) out[i] = nullptr;
    if (GameMode_GetPhase() != ALLSTAR_PHASE_REGULAR) return 0;

    std::vector<PLAYER_RECORD*> candidates;
    int32_t teams = GameMode_GetLeagueTeamCount();
    for (int32_t t = 0; t < teams; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || team->state == TEAM_STATE_UNLISTED || GameMode_GetTeamGroupClass(team) != groupClass) {
            continue;
        }
        int32_t count = ListCount(team);
        for (int32_t i = 0; i < count; ++i) {
            PLAYER_RECORD* p = team->players[i];
            if (p != nullptr && PlayerInjury_GetType(p) == 0) candidates.push_back(p);
        }
    }
    const int32_t n = static_cast<int32_t>(candidates.size());
    std::vector<int32_t> scores(candidates.size());
    for (int32_t i = 0; i < n; ++i) scores[i] = RosterPlayer_GetAllStarScore(candidates[i]);
    SortByExchange(candidates, scores);

    PLAYER_RECORD* picked[ALLSTAR_TEAM_SIZE] = {};
    int32_t pickedCount = 0;
    PLAYER_RECORD* starters[POSITIONS] = {};
    for (int32_t pos = 0; pos < POSITIONS; ++pos) {
        for (PLAYER_RECORD* p : candidates) {
            if (p->position != pos) continue;
            starters[pos] = p;
            picked[pickedCount++] = p;
            break;
        }
    }
    if (pickedCount < POSITIONS) {
        RosterPlayer_FillMissingStarters(starters, &pickedCount, candidates.data(), n, picked);
    }

    for (int32_t i = 0; i < n; ++i) scores[i] = RosterPlayer_GetPerformanceScore(candidates[i], 0);
    SortByExchange(candidates, scores);
    PLAYER_RECORD* reserves[ALLSTAR_RESERVES] = {};
    for (int32_t pos = 0; pos < POSITIONS; ++pos) {
        for (PLAYER_RECORD* p : candidates) {
            if (p->position != pos || Picked(picked, pickedCount, p)) continue;
            reserves[pos] = p;
            picked[pickedCount++] = p;
            break;
        }
        if (reserves[pos] == nullptr) {
            // The output range ends just before the pointer passed, so with one player wanted the
            // slot written is reserves[pos]; for position 4 the pointer is one past the array.
            RosterPlayer_FillMissingPositionPick(&pickedCount, pos, &reserves[pos + 1], candidates.data(), n, 1,
                                                 picked);
        }
    }

    int32_t written = 0;
    for (int32_t k = 0; k < POSITIONS; ++k) {
        out[k] = starters[k];
        written += starters[k] != nullptr ? 1 : 0;
    }
    for (int32_t k = 0; k < ALLSTAR_RESERVES; ++k) {
        (void)Rand_GlobalNext64();  // drawn and not used: keeps the shared sequence in step
        out[int32_t(POSITIONS) + k] = reserves[k];
        written += reserves[k] != nullptr ? 1 : 0;
    }
    int32_t wild = 0;
    for (int32_t i = 0; i < n && wild < ALLSTAR_WILD_CARDS; ++i) {
        // out already holds the starters, the reserves and any earlier wild card, so one search
        // covers them; candidates are still in performance order.
        if (Picked(out, ALLSTAR_TEAM_SIZE, candidates[i])) continue;
        out[int32_t(POSITIONS) + int32_t(ALLSTAR_RESERVES) + wild] = candidates[i];
        ++wild;
        ++written;
    }
    return written;
}

// Compares the new morale with the one still stored in word28, so it has to run before the new
// value is stored; afterwards no threshold would appear crossed. Nothing happens in the playoff
// phase or while roles do not count.
void RosterPlayer_OnMoraleChange(PLAYER_RECORD* player, int32_t morale)
{
    if (player == nullptr || !RolesCount()) return;
    const int32_t phase = GameMode_GetPhase();
    if (phase == PHASE_PLAYOFFS) return;
    const int32_t x = morale;
    const int32_t m = int32_t(player->word28 & 0x7Fu);
    TEAM_RECORD* team = RosterPlayer_FindTeam(player);
    int32_t s = int32_t((player->word336 >> 15) & 7u);
    if (phase >= 1 && phase <= 3) ++s;
    // The message state: the 3-bit field in bits 0-2 of the word at 124.
    uint32_t& word = player->word124;
    if (x < 40 && (word & 7u) == 1u) word &= ~7u;
    // State 4 marks the headline as posted, so further drops below 30 do not repeat it while the
    // state stays 4.
    if (s == 1 && x < 30) {
        if ((word & 7u) != 4u) News_PostHeadline9(player, team, NEWS_SUBJECT_PLAIN);
        word = (word & ~7u) | 4u;
    }
    // Fires only on the step across 20. A fall from 45 to 15 crosses 40 as well, but the return
    // keeps it to this headline and one request; a fall from 45 to 35 takes the branch below.
    if (x < 20 && m >= 20) {
        if (Franchise_IsTradingOpen()) TradeRequest_Request(player, team, 0);
        News_PostHeadline1(player, team,
                           Franchise_TradeDeadlinePending() ? NEWS_SUBJECT_PLAIN : NEWS_SUBJECT_DEADLINE_PASSED);
        return;
    }
    if (x < 40 && m >= 40) {
        News_PostHeadline2(player, team, NEWS_SUBJECT_PLAIN);
        if (Franchise_IsTradingOpen()) TradeRequest_Request(player, team, 1);
    }
}

// Also runs during static initialisation through kSeasonQueries, so SeasonQuery_Get has to work
// before main. Running it again stores the same pointer.
void TeamLineup_InstallSeasonQueries()
{
    SeasonQuery_Get()->autoArrangeLineup = TeamLineup_AutoArrange;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSeasonQueries = (TeamLineup_InstallSeasonQueries(), true);

}  // namespace

/*
 * Keeps a team's player list, its groups of line-up slots and the minutes in the player records in
 * step with each other. A group is filled by a fixed chain: load the list into the work area,
 * score every candidate for one kind, sort, then fill the empty slots. The work area is a single
 * static one, so each load discards the scores before it, and a rebuild started inside another
 * call replaces what that call had loaded. Minutes are handed out by list position, so the list
 * has to be in its final order first. An optional override replaces the list and starters of
 * either side.
 */
#include "basketball/code/lineup.h"

#include "common/code/shell/gamequeries.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cstring>

#include "basketball/code/cameralayer.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/ratingslots.h"
#include "common/code/roster/seasonqueries.h"

namespace {

// Rows: rotation size 7-12; columns: list index; every row sums to 240.
const int8_t kDefaultMinutes[LINEUP_ROTATION_MAX - LINEUP_ROTATION_MIN + 1][LINEUP_GROUP_CANDIDATES] = {
    {42, 42, 42, 42, 42, 17, 7, 2, 1, 1, 1, 1},
    {40, 40, 40, 40, 40, 20, 9, 5, 2, 2, 1, 1},
    {38, 38, 38, 38, 38, 21, 11, 8, 6, 2, 1, 1},
    {36, 36, 36, 36, 36, 21, 13, 9, 8, 6, 2, 1},
    {34, 34, 34, 34, 34, 21, 14, 12, 10, 7, 4, 2},
    {32, 32, 32, 32, 32, 20, 15, 12, 10, 10, 8, 5},
};
static_assert(sizeof(kDefaultMinutes) / sizeof(kDefaultMinutes[0]) == LINEUP_ROTATION_MAX - LINEUP_ROTATION_MIN + 1);

// A position2 below 5 is a real second position; 5 and above mean the player has none.
const uint8_t kNoSecondPosition = 5;
const uint32_t kTeamKindStreetA = 7;
const uint32_t kTeamKindStreetB = 8;
// Minutes take the low seven bits of word48 (current) and word184 (saved). The bits above belong
// to other data, the jersey number among them in the word at byte 48, so every write must keep
// them.
const uint32_t kMinutesMask = 0x7Fu;

// One instance serves all callers. work.sorted holds pointers into work.entries of the same
// struct, so a copy of the work would still point at this one. collected is the scratch buffer of
// Lineup_GetGroupPlayer.
struct LINEUP_STATE {
    LINEUP_WORK work;
    int32_t rate;
    PLAYER_RECORD* collected[LINEUP_CANDIDATES];
};

LINEUP_STATE g_lineup = {{}, LINEUP_RATE_NORMAL, {}};

// A null team counts as empty, and a count above the array size is cut to it, so loops up to this
// value stay inside players.
int32_t ListCount(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
}

// The first match wins. A null player matches an empty slot inside the counted part of the list,
// so a result of 0 or more does not prove that there is a player.
int32_t ListIndex(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] == player) return i;
    }
    return -1;
}

int32_t Minutes(const PLAYER_RECORD* p) { return int32_t(p->word48 & kMinutesMask); }
int32_t SavedMinutes(const PLAYER_RECORD* p) { return int32_t(p->word184 & kMinutesMask); }
// Minutes as the distribution counts them: at most a whole game.
int32_t CountedMinutes(const PLAYER_RECORD* p)
{
    int32_t m = Minutes(p);
    return m > LINEUP_PLAYER_MINUTES - 1 ? int32_t(LINEUP_PLAYER_MINUTES) : m;
}

// The clamp must come before the merge: a negative m cast to uint32_t would set the bits above the
// minutes field too.
void SetMinutes(PLAYER_RECORD* p, int32_t m)
{
    if (m < 0) m = 0;
    if (m > LINEUP_PLAYER_MINUTES) m = LINEUP_PLAYER_MINUTES;
    p->word48 = static_cast<uint16_t>((p->word48 & ~kMinutesMask) | uint32_t(m));
}

// Masked, not clamped: 130 would be stored as 2. The callers pass values read through Minutes,
// which already fit in seven bits.
void SetSavedMinutes(PLAYER_RECORD* p, int32_t m)
{
    p->word184 = static_cast<uint16_t>((p->word184 & ~kMinutesMask) | (uint32_t(m) & kMinutesMask));
}

bool Available(const PLAYER_RECORD* p) { return p != nullptr && SeasonQuery_IsPlayerAvailable(p) != 0; }

// Ratings are stored in hundredths: 85 becomes 0.85.
float Rating(const PLAYER_RECORD* p, int32_t id) { return float(p->ratings[id]) * 0.01f; }

// A null player would match any empty slot, so callers rule out null first.
bool InGroup(const TEAM_RECORD* team, int32_t group, const PLAYER_RECORD* player)
{
    for (const PLAYER_RECORD* slot : team->lineup[group]) {
        if (slot == player) return true;
    }
    return false;
}

// Each slot is tested once with an else, so a slot that has just received b is not turned back
// into a. When only one of the two is in the group, the other simply takes his slot.
void SwapInGroup(TEAM_RECORD* team, int32_t group, const PLAYER_RECORD* a, const PLAYER_RECORD* b)
{
    int32_t count = ListCount(team);
    int32_t slots = count < LINEUP_GROUP_SIZE ? count : int32_t(LINEUP_GROUP_SIZE);
    for (int32_t s = 0; s < slots; ++s) {
        PLAYER_RECORD*& slot = team->lineup[group][s];
        if (slot == a) slot = const_cast<PLAYER_RECORD*>(b);
        else if (slot == b) slot = const_cast<PLAYER_RECORD*>(a);
    }
}

void ClearGroup(TEAM_RECORD* team, int32_t group)
{
    for (PLAYER_RECORD*& slot : team->lineup[group]) slot = nullptr;
}

float PositionPenalty(int32_t slot, int32_t position) { return slot == position ? 0.0f : 1.0f; }

}  // namespace

// The memset also zeroes the rate, so the rate has to be set after it.
void Lineup_Init()
{
    std::memset(&g_lineup, 0, sizeof(g_lineup));
    g_lineup.rate = LINEUP_RATE_NORMAL;
}

// The pointer stays valid, but its contents last only until the next Lineup_LoadWork, which every
// rebuild calls.
LINEUP_WORK* Lineup_GetWork()
{
    return &g_lineup.work;
}

// Empty list slots are skipped, so an entry's index can be lower than the player's list index. The
// memset also clears scaleBench, which therefore has to be set after a load to have an effect on
// scoring. Until the first sort, sorted is in list order.
void Lineup_LoadWork(TEAM_RECORD* team)
{
    LINEUP_WORK& w = g_lineup.work;
    std::memset(&w, 0, sizeof(w));
    w.team = team;
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] == nullptr) continue;
        w.entries[w.count].player = team->players[i];
        w.sorted[w.count] = &w.entries[w.count];
        ++w.count;
    }
}

// With full set, every group is emptied first, the starters included, and full is passed on as the
// choice to rank by overall rating. The minutes are then filled but not cleared, so only players
// at zero get a default value before the total is balanced. A list shorter than one group returns
// 0 with nothing changed.
int32_t Lineup_Reset(TEAM_RECORD* team, int32_t full)
{
    if (ListCount(team) < LINEUP_GROUP_SIZE) return 0;
    if (full) {
        for (int32_t g = 0; g < LINEUP_GROUPS; ++g) ClearGroup(team, g);
    }
    Lineup_RebuildAll(team, full);
    if (full) Lineup_DistributeMinutes(team, full, 0);
    return 1;
}

// Without clear, the call returns early when every slot of the groups above 0 is taken. A single
// gap is enough to empty all of them and rebuild, so their earlier contents are not kept. Group 0
// does not count in this test.
int32_t Lineup_FillGroups(TEAM_RECORD* team, int32_t clear)
{
    if (ListCount(team) < LINEUP_GROUP_CANDIDATES) return 0;
    if (!clear) {
        bool filled = true;
        for (int32_t g = 1; g < LINEUP_GROUPS && filled; ++g) {
            for (const PLAYER_RECORD* slot : team->lineup[g]) filled = filled && slot != nullptr;
        }
        if (filled) return 1;
    }
    for (int32_t g = 1; g < LINEUP_GROUPS; ++g) ClearGroup(team, g);
    Lineup_RebuildAll(team, 0);
    return 1;
}

// Without clear, players already in the group keep their slots and only the gaps are filled. Group
// g is scored with kind g + 1, except group 0, which uses the overall kind. For group 0 the
// closing sync may reorder the list, and in that case it rebuilds the other groups as well.
int32_t Lineup_RebuildGroup(TEAM_RECORD* team, int32_t group, int32_t clear)
{
    if (ListCount(team) < LINEUP_GROUP_SIZE || group < 0 || group >= LINEUP_GROUPS) return 0;
    Lineup_LoadWork(team);
    if (clear) ClearGroup(team, group);
    Lineup_ScoreAll(group == 0 ? int32_t(LINEUP_SCORE_OVERALL) : group + 1);
    Lineup_SortCandidates();
    Lineup_FillGroup(team->lineup[group]);
    if (group == 0) Lineup_SyncStarters(team);
    return 1;
}

// Unavailable players lose their slots first, because Lineup_FillGroup never replaces a player who
// is already in one. Group 0 is not filled by the loop below: the starters are whoever stands in
// lineup[0] once the arrangement call returns.
void Lineup_RebuildAll(TEAM_RECORD* team, int32_t byOverall)
{
    if (team == nullptr) return;
    Lineup_LoadWork(team);
    LINEUP_WORK& w = g_lineup.work;
    for (int32_t i = 0; i < w.count; ++i) {
        if (!Available(w.entries[i].player)) Lineup_RemovePlayer(team, w.entries[i].player, 1);
    }
    // These scores last only until the reload after the arrangement, so nothing but that call can
    // make use of them.
    Lineup_ScoreAll(byOverall ? int32_t(LINEUP_SCORE_OVERALL) : int32_t(LINEUP_SCORE_ORDER));
    Lineup_SortCandidates();
    SeasonQuery_AutoArrangeLineup(team, byOverall);
    // The arrangement reorders the list; the groups are filled from its new order.
    Lineup_LoadWork(team);
    for (int32_t g = 1; g < LINEUP_GROUPS; ++g) {
        Lineup_ScoreAll(g + 1);
        Lineup_SortCandidates();
        Lineup_FillGroup(team->lineup[g]);
    }

    // Starters first, in slot order; the others keep the arrangement's order behind them.
    int32_t count = ListCount(team);
    // Builds the new order apart from the list, because the list is still being read. With list A
    // B C D and starters C, A the result is C A B D. Starters who are not on the list are skipped
    // and each player is taken once, so n cannot pass count; places left over by duplicates become
    // null.
    PLAYER_RECORD* order[TEAM_PLAYER_SLOTS] = {};
    int32_t n = 0;
    for (PLAYER_RECORD* s : team->lineup[0]) {
        if (s != nullptr && ListIndex(team, s) >= 0) {
            bool seen = false;
            for (int32_t k = 0; k < n; ++k) seen = seen || order[k] == s;
            if (!seen) order[n++] = s;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        bool seen = false;
        for (int32_t k = 0; k < n; ++k) seen = seen || order[k] == p;
        if (!seen && n < int32_t(TEAM_PLAYER_SLOTS)) order[n++] = p;
    }
    for (int32_t i = 0; i < count; ++i) team->players[i] = order[i];
}

// Scores compare candidates within one kind only, as the scales differ: kind 0 gives up to 198,
// while the others work with ratings in hundredths. The weights of kinds 3 to 6 each add up to 1.
// An unknown kind gives 0.
float Lineup_ScorePlayer(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t kind)
{
    if (player == nullptr) return 0.0f;
    const bool available = Available(player);
    float score = 0.0f;
    auto overall = [&] { return RosterRating_ScaleByRole(player, RosterRating_GetOverallRaw(player)); };
    switch (kind) {
    case 0: {
        int32_t index = ListIndex(team, player);
        if (index >= 0) {
            // Earlier in the list scores higher, and an available player who is in a group counts
            // double. Index 3 gives 96, or 192 in a group; up to index 49 the doubled score is at
            // least 100, above anyone outside the groups.
            score = float(99 - index);
            if (available && Lineup_IsInAnyGroup(team, player)) score *= 2.0f;
        }
        break;
    }
    case 1:
        score = available ? overall() : 0.0f;
        break;
    case 2:
        // While a starter slot is empty, fewer minutes score higher: 20 minutes give 0.80. With
        // all starters set, each of them drops to 0.1, so the group goes mainly to the others by
        // overall rating.
        if (!Lineup_HasAllStarters(team)) score = 1.0f - float(Minutes(player)) * 0.01f;
        else if (Lineup_IsStarter(team, player)) score = 0.1f;
        else score = overall();
        break;
    case 3: {
        float h = float(RosterRating_FromHeight(player->height)) * 0.01f;
        score = 0.2f * overall() + 0.5f * h + 0.1f * (Rating(player, 24) + Rating(player, 23) + Rating(player, 16));
        break;
    }
    case 4: {
        float h = float(RosterRating_FromHeight(player->height)) * 0.01f;
        score = 0.2f * overall() + 0.1f * h + 0.35f * Rating(player, 19) + 0.05f * Rating(player, 10) +
                0.3f * Rating(player, 31);
        break;
    }
    case 5:
        score = 0.1f * overall() + 0.3f * (Rating(player, 26) + Rating(player, 30) + Rating(player, 15));
        break;
    case 6:
        score = 0.2f * overall() + 0.8f * Rating(player, 2);
        break;
    case 7:
        score = Rating(player, 3);
        break;
    default:
        break;
    }
    // An unavailable player is marked down but stays a candidate: 0.80 becomes 0.56. Kind 1 has
    // already given him 0.
    return available ? score : score * 0.7f;
}

// Only the scores are written; sorted keeps its old order until Lineup_SortCandidates runs. The
// bench factor goes by entry index, that is by list order, and never applies to kind 0.
void Lineup_ScoreAll(int32_t kind)
{
    LINEUP_WORK& w = g_lineup.work;
    for (int32_t i = 0; i < w.count; ++i) {
        float s = Lineup_ScorePlayer(w.team, w.entries[i].player, kind);
        if (i >= LINEUP_GROUP_CANDIDATES && kind != 0 && w.scaleBench != 0) s *= Lineup_GetBenchFactor();
        w.entries[i].score = s;
    }
}

float Lineup_GetBenchFactor()
{
    return 0.3f;
}

void Lineup_SortCandidates()
{
    // Insertion by strictly higher scores: equal scores keep their order.
    LINEUP_WORK& w = g_lineup.work;
    // Only the pointers move; the entries stay in list order. Straight after a load, equal scores
    // therefore stay in list order.
    for (int32_t i = 1; i < w.count; ++i) {
        LINEUP_CANDIDATE* c = w.sorted[i];
        int32_t j = i;
        while (j > 0 && c->score > w.sorted[j - 1]->score) {
            w.sorted[j] = w.sorted[j - 1];
            --j;
        }
        w.sorted[j] = c;
    }
}

// Expects scored and sorted candidates and an array of LINEUP_GROUP_SIZE slots, where the slot
// index is the position number. Filled slots are never changed. Slots stay null only when the pool
// runs out of players.
void Lineup_FillGroup(PLAYER_RECORD** slots)
{
    bool full = true;
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) full = full && slots[k] != nullptr;
    if (full) return;

    LINEUP_WORK& w = g_lineup.work;
    // Only the top LINEUP_GROUP_CANDIDATES of the sorted order can be picked. A null pool entry is
    // a player already in the group or already placed, which keeps anyone from being put in two
    // slots.
    LINEUP_CANDIDATE* pool[LINEUP_GROUP_CANDIDATES] = {};
    int32_t n = w.count < LINEUP_GROUP_CANDIDATES ? w.count : int32_t(LINEUP_GROUP_CANDIDATES);
    for (int32_t i = 0; i < n; ++i) {
        bool inGroup = false;
        for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) inGroup = inGroup || slots[k] == w.sorted[i]->player;
        pool[i] = inGroup ? nullptr : w.sorted[i];
    }

    // The first pass accepts a player's main position only; later ones also accept his second.
    // Take A at position 0 with 0.8, and B at position 1 with 0.9 and second position 0. The first
    // pass gives slot 0 to A and slot 1 to B; if second positions counted at once, slot 0 would
    // take B and leave slot 1 without him.
    for (int32_t pass = 0; pass < LINEUP_GROUP_SIZE; ++pass) {
        for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) {
            if (slots[k] != nullptr) continue;
            int32_t best = -1;
            float bestScore = 0.0f;
            for (int32_t i = 0; i < n; ++i) {
                if (pool[i] == nullptr || pool[i]->score < 0.0f) continue;
                const PLAYER_RECORD* p = pool[i]->player;
                bool hasSecond = p->position2 < kNoSecondPosition;
                if (p->position != k && (pass == 0 || !hasSecond || p->position2 != k)) continue;
                float penalty = PositionPenalty(k, p->position);
                if (hasSecond) {
                    float second = 0.9f * PositionPenalty(k, p->position2);
                    if (second < penalty) penalty = second;
                }
                float s = pool[i]->score - penalty;
                // Strictly greater, so on a tie the player earlier in the sorted order is kept.
                if (best < 0 || s > bestScore) {
                    best = i;
                    bestScore = s;
                }
            }
            if (best >= 0) {
                slots[k] = pool[best]->player;
                pool[best] = nullptr;
            }
        }
    }
    // Slots that no position matched take the best player left, whatever his position. The pool is
    // in sorted order, so the first entry that is not null is the highest. Negative scores, passed
    // over above, can be picked here.
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) {
        if (slots[k] != nullptr) continue;
        for (int32_t i = 0; i < n; ++i) {
            if (pool[i] == nullptr) continue;
            slots[k] = pool[i]->player;
            pool[i] = nullptr;
            break;
        }
    }
}

// Clears slots only: the list, the minutes and the gaps left behind are up to the caller.
void Lineup_RemovePlayer(TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t withStarters)
{
    if (team == nullptr || player == nullptr) return;
    for (int32_t g = withStarters ? 0 : 1; g < LINEUP_GROUPS; ++g) {
        for (PLAYER_RECORD*& slot : team->lineup[g]) {
            if (slot == player) slot = nullptr;
        }
    }
}

// Both players must be on the list. For group 0 the list is swapped along with the slots. If one
// of them stands past the first LINEUP_GROUP_CANDIDATES places and the other does not, the list
// and every group are swapped, so the player moving back leaves no group slot behind. If both
// stand within those places, only the given group changes, as with indexes 3 and 7 in group 2. If
// both stand past them, no group is touched.
int32_t Lineup_SwapPlayers(TEAM_RECORD* team, PLAYER_RECORD* a, PLAYER_RECORD* b, int32_t group)
{
    if (ListCount(team) == 0 || group < 0 || group >= LINEUP_GROUPS) return 0;
    int32_t ia = ListIndex(team, a);
    int32_t ib = ListIndex(team, b);
    if (ia < 0 || ib < 0) return 0;
    auto swapList = [&] {
        team->players[ia] = b;
        team->players[ib] = a;
    };
    if (group == 0) swapList();
    bool aBench = ia >= LINEUP_GROUP_CANDIDATES;
    bool bBench = ib >= LINEUP_GROUP_CANDIDATES;
    if (aBench && bBench) return 1;
    if (aBench != bBench) {
        if (group != 0) swapList();
        for (int32_t g = 0; g < LINEUP_GROUPS; ++g) SwapInGroup(team, g, a, b);
        return 1;
    }
    SwapInGroup(team, group, a, b);
    return 1;
}

int32_t Lineup_NextGroup(int32_t group)
{
    return group >= LINEUP_GROUPS - 1 ? 0 : group + 1;
}

int32_t Lineup_PrevGroup(int32_t group)
{
    return group <= 0 ? LINEUP_GROUPS - 1 : group - 1;
}

// Sorts the first count players by position, then by ratings[10] from high to low, with empty
// places last. The same leading players then go into every group. Ratings are held to 50-99 for
// the comparison, so 30 and 50 tie and keep their order. Any other team kind returns 0 unchanged.
int32_t Lineup_SetStreetOrder(TEAM_RECORD* team, int32_t count)
{
    if (team == nullptr || (team->kind != kTeamKindStreetA && team->kind != kTeamKindStreetB)) return 0;
    // The dunk contest keeps the street team's order as it was picked.
    if (GameSettings_GetGameType() == 7 && GameSettings_GetSubType() == 4) return 0;
    int32_t listed = ListCount(team);
    if (count > listed) count = listed;
    if (count < 0) count = 0;
    auto clamped = [](const PLAYER_RECORD* p) {
        int32_t r = p->ratings[10];
        return r < 50 ? 50 : (r > 99 ? 99 : r);
    };
    auto before = [&](const PLAYER_RECORD* x, const PLAYER_RECORD* y) {
        if (y == nullptr) return x != nullptr;
        if (x == nullptr) return false;
        if (x->position != y->position) return x->position < y->position;
        return clamped(x) > clamped(y);
    };
    for (int32_t i = 1; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        int32_t j = i;
        while (j > 0 && before(p, team->players[j - 1])) {
            team->players[j] = team->players[j - 1];
            --j;
        }
        team->players[j] = p;
    }
    int32_t slots = count < LINEUP_GROUP_SIZE ? count : int32_t(LINEUP_GROUP_SIZE);
    for (int32_t g = 0; g < LINEUP_GROUPS; ++g) {
        for (int32_t i = 0; i < slots; ++i) team->lineup[g][i] = team->players[i];
    }
    return 1;
}

int32_t Lineup_IsInAnyGroup(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    if (team == nullptr || player == nullptr) return 0;
    for (int32_t g = 0; g < LINEUP_GROUPS; ++g) {
        if (InGroup(team, g, player)) return 1;
    }
    return 0;
}

int32_t Lineup_IsStarter(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    return team != nullptr && player != nullptr && InGroup(team, 0, player) ? 1 : 0;
}

int32_t Lineup_HasAllStarters(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    for (const PLAYER_RECORD* s : team->lineup[0]) {
        if (s == nullptr) return 0;
    }
    return 1;
}

// Brings the starter of slot k to list index k by swapping him with the player there. With list A
// B C and C in slot 0, the list becomes C B A. An empty slot leaves its list place alone. A move
// changes who stands where in the list, so the other groups are rebuilt afterwards.
void Lineup_SyncStarters(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    int32_t count = ListCount(team);
    bool moved = false;
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE && k < count; ++k) {
        PLAYER_RECORD* s = team->lineup[0][k];
        if (s == nullptr || team->players[k] == s) continue;
        // The search starts behind k, so starters already put in place are not moved again.
        for (int32_t j = k + 1; j < count; ++j) {
            if (team->players[j] != s) continue;
            team->players[j] = team->players[k];
            team->players[k] = s;
            moved = true;
            break;
        }
    }
    if (moved) Lineup_FillGroups(team, 1);
}

// The rotation size is clamped to the table, while an index outside it gives 0. Rotation 9 at
// index 5 gives 21.
int32_t Lineup_GetDefaultMinutes(int32_t rotationSize, int32_t index)
{
    if (rotationSize < LINEUP_ROTATION_MIN) rotationSize = LINEUP_ROTATION_MIN;
    if (rotationSize > LINEUP_ROTATION_MAX) rotationSize = LINEUP_ROTATION_MAX;
    if (index < 0 || index >= LINEUP_GROUP_CANDIDATES) return 0;
    return kDefaultMinutes[rotationSize - LINEUP_ROTATION_MIN][index];
}

// Sets starting values first, then moves the total to LINEUP_TEAM_MINUTES one minute at a time. A
// nonzero clear drops the old values; fill gives a starting value to players who have none. It
// returns 1 even if the total could not be reached, so Lineup_MinutesAreComplete has to be asked
// for that.
int32_t Lineup_DistributeMinutes(TEAM_RECORD* team, int32_t fill, int32_t clear)
{
    int32_t available = RosterTeam_CountAvailable(team);
    if (team == nullptr || available < LINEUP_GROUP_SIZE) return 0;
    const int32_t rotation = Lineup_GetRotationSize(team);
    const bool targets = GameMode_GetType() == 2 && GameSettings_IsMinutesTarget() != 0;
    const int32_t count = ListCount(team);
    const int32_t playing = available < count ? available : count;

    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        if (clear) SetMinutes(p, 0);
        // The cut goes by list position: with 15 listed and 13 available, indexes 13 and 14 get 0
        // whoever stands there.
        if (i >= playing) {
            SetMinutes(p, 0);
            continue;
        }
        int32_t m = CountedMinutes(p);
        if (m == 0 && fill && !targets) {
            SetMinutes(p, Lineup_GetDefaultMinutes(rotation, i) + SeasonQuery_StarterStatus(p));
            // Read back because SetMinutes may have clamped the sum; the total must match what is
            // stored.
            m = Minutes(p);
        }
        total += m;
    }
    if (targets && fill) Lineup_ApplyMinuteTargets(team, &total);

    // Too many: one minute at a time from the back, then from the back of the rotation.
    const int32_t rotationEnd = (count < rotation ? count : rotation) - 1;
    // The first round goes over the whole list from the back, later rounds only over the rotation.
    // A total three too high costs the last three available players with more than one minute a
    // minute each. Nobody is taken below 1.
    int32_t start = count - 1;
    while (total > LINEUP_TEAM_MINUTES) {
        bool changed = false;
        for (int32_t i = start; i >= 0 && total > LINEUP_TEAM_MINUTES; --i) {
            PLAYER_RECORD* p = team->players[i];
            if (!Available(p) || CountedMinutes(p) <= 1) continue;
            SetMinutes(p, CountedMinutes(p) - 1);
            --total;
            changed = true;
        }
        // Without this the loop would never end once nobody has a minute left to give.
        if (!changed) break;
        start = rotationEnd;
    }
    // Too few: one minute at a time over the rotation, while anyone there can take more.
    while (total < LINEUP_TEAM_MINUTES) {
        bool changed = false;
        for (int32_t i = 0; i <= rotationEnd && total < LINEUP_TEAM_MINUTES; ++i) {
            PLAYER_RECORD* p = team->players[i];
            if (!Available(p) || CountedMinutes(p) >= LINEUP_PLAYER_MINUTES) continue;
            SetMinutes(p, CountedMinutes(p) + 1);
            ++total;
            changed = true;
        }
        // Stops when everyone in the rotation is unavailable or at the full game; the total then
        // stays short.
        if (!changed) break;
    }
    return 1;
}

// The cleared player is not left at zero for certain: the fill can give him the default of his
// list place or his target again.
int32_t Lineup_DistributeMinutesClearing(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    if (player != nullptr) Lineup_ClearMinutes(player);
    return Lineup_DistributeMinutes(team, 1, 0);
}

// Keeps each available player between his expected minutes t and twice that. With t = 10, 5
// becomes 10, 15 stays and 25 becomes 20; with t = 0 he gets none. Unavailable players go to 0.
// The total is adjusted by each change, so the caller need not add it up again.
void Lineup_ApplyMinuteTargets(TEAM_RECORD* team, int32_t* total)
{
    int32_t count = ListCount(team);
    int32_t n = total != nullptr ? *total : 0;
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        int32_t m = CountedMinutes(p);
        int32_t next = 0;
        if (Available(p)) {
            int32_t t = SeasonQuery_ExpectedMinutes(p);
            next = m < t ? t : (m > 2 * t ? 2 * t : m);
        }
        SetMinutes(p, next);
        n += Minutes(p) - m;
    }
    if (total != nullptr) *total = n;
}

// Adds the stored values without the whole-game cap. A zero all leaves out unavailable players;
// saved picks the saved minutes in place of the current ones.
int32_t Lineup_SumMinutes(const TEAM_RECORD* team, int32_t all, int32_t saved)
{
    int32_t count = ListCount(team);
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* p = team->players[i];
        if (p == nullptr || (!all && !Available(p))) continue;
        sum += saved ? SavedMinutes(p) : Minutes(p);
    }
    return sum;
}

int32_t Lineup_MinutesAreComplete(const TEAM_RECORD* team, int32_t all)
{
    return Lineup_SumMinutes(team, all, 0) == LINEUP_TEAM_MINUTES ? 1 : 0;
}

void Lineup_ClearMinutes(PLAYER_RECORD* player)
{
    if (player != nullptr) SetMinutes(player, 0);
}

// The order goes into the team's second list, the minutes into each player's own record. The
// groups are not saved.
void Lineup_SaveOrder(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i) team->players2[i] = team->players[i];
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] != nullptr) SetSavedMinutes(team->players[i], Minutes(team->players[i]));
    }
}

// Swaps current and saved instead of copying, so a second call with availableOnly 0 brings the
// earlier order and minutes back. The count is not part of the save: both orders are read with the
// present playerCount.
void Lineup_RestoreOrder(TEAM_RECORD* team, int32_t availableOnly)
{
    if (team == nullptr) return;
    for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i) {
        PLAYER_RECORD* p = team->players[i];
        team->players[i] = team->players2[i];
        team->players2[i] = p;
    }
    // Must follow the swap above: the starters are taken from the front of the restored list, so a
    // saved order needs its starters first.
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) team->lineup[0][k] = team->players[k];
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        int32_t current = Minutes(p);
        int32_t saved = SavedMinutes(p);
        SetSavedMinutes(p, current);
        // With availableOnly the saved minutes of an unavailable player are dropped, not kept for
        // a later restore.
        SetMinutes(p, availableOnly && !Available(p) ? 0 : saved);
    }
}

int32_t Lineup_GetRotationSize(const TEAM_RECORD* team)
{
    if (team == nullptr) return LINEUP_ROTATION_MIN;
    // 0 gives 7.5 and so 7; 0.5 gives 9.165 and so 9; 1.5 gives 12.495 and is held at 12. Both
    // limits are checked before the cast, because converting a float that does not fit an int is
    // undefined.
    float x = team->floats244[0] * 3.33f + 7.5f;
    if (!(x >= float(LINEUP_ROTATION_MIN))) return LINEUP_ROTATION_MIN;  // NaN as well
    int32_t size = x >= float(LINEUP_ROTATION_MAX) ? int32_t(LINEUP_ROTATION_MAX) : static_cast<int32_t>(x);
    return size;
}

// Writes the group's players in slot order, then the rest of the list, each player once. The
// return value is the list count, not the number written, and may exceed capacity; with no buffer
// the call only returns that count. A group out of range gives the plain list.
int32_t Lineup_CollectGroup(const TEAM_RECORD* team, int32_t group, PLAYER_RECORD** out, int32_t capacity)
{
    if (out == nullptr || capacity <= 0) return team != nullptr ? ListCount(team) : 0;
    for (int32_t i = 0; i < capacity; ++i) out[i] = nullptr;
    if (team == nullptr) return 0;
    // Entries fill from the front without gaps, so the first null is the end. A null p matches
    // that null and is skipped; with a full buffer p is dropped.
    auto put = [&](PLAYER_RECORD* p) {
        for (int32_t i = 0; i < capacity; ++i) {
            if (out[i] == p) return;
            if (out[i] == nullptr) {
                out[i] = p;
                return;
            }
        }
    };
    if (group >= 0 && group < LINEUP_GROUPS) {
        for (PLAYER_RECORD* s : team->lineup[group]) put(s);
    }
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) put(team->players[i]);
    return count;
}

// The index counts through the collected order, in which empty slots are closed up, so it equals
// the slot number only while no earlier slot is empty. Every call collects again and overwrites
// the shared buffer.
PLAYER_RECORD* Lineup_GetGroupPlayer(const TEAM_RECORD* team, int32_t group, int32_t index)
{
    if (team == nullptr || index < 0 || index >= ListCount(team)) return nullptr;
    Lineup_CollectGroup(team, group, g_lineup.collected, LINEUP_CANDIDATES);
    return g_lineup.collected[index];
}

void Lineup_InitGame()
{
    g_lineup.rate = LINEUP_RATE_NORMAL;
}

// Worked out afresh on each call, so the rate returns to normal by itself once marking ends.
void Lineup_UpdateRate()
{
    g_lineup.rate = CameraHooks_IsMarkingActive() ? int32_t(LINEUP_RATE_PAUSED) : int32_t(LINEUP_RATE_NORMAL);
}

int32_t Lineup_GetRate()
{
    return g_lineup.rate;
}

float Lineup_Percent(int32_t value)
{
    return float(value) * 0.01f;
}

// The shell's frame clock keeps the rate word at each step through the kit's game queries.
void Lineup_InstallQueries()
{
    // These are plain assignments of the same functions, so installing twice changes nothing. The
    // first call happens during static initialisation, so both getters must already work then.
    GameQuery_Get()->onFrameStep = Lineup_UpdateRate;
    SEASON_QUERIES* s = SeasonQuery_Get();
    s->lineupReset = Lineup_Reset;
    s->lineupDistributeMinutes = Lineup_DistributeMinutes;
    s->lineupRemovePlayer = Lineup_RemovePlayer;
    s->lineupFillGroups = Lineup_FillGroups;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (Lineup_InstallQueries(), true);

}  // namespace

namespace {
LINEUP_OVERRIDE g_override{};
}  // namespace

// The old override is wiped first, so switching off leaves no players behind. A null array leaves
// that side without named starters. The player pointers are stored as they are and must stay valid
// while the override is on.
void Lineup_SetOverride(int32_t on, PLAYER_RECORD* const* side0, PLAYER_RECORD* const* side1, int32_t mode)
{
    g_override = LINEUP_OVERRIDE{};
    if (on == 0) return;
    g_override.on = 1;
    g_override.mode = mode;
    PLAYER_RECORD* const* sides[2] = {side0, side1};
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t k = 0; sides[side] != nullptr && k < LINEUP_GROUP_SIZE; ++k) g_override.players[side][k] = sides[side][k];
}

const LINEUP_OVERRIDE* Lineup_GetOverride() { return &g_override; }

// Puts the side's named starters first, then its own players without those the other side starts,
// up to most. With 13 listed, most 12 and five starters of whom three are its own, ten others
// remain and seven of them fit.
void Lineup_ApplyOverride(TEAM_RECORD* team, int32_t side, int32_t most)
{
    if (team == nullptr || g_override.on == 0 || side < 0 || side > 1) return;
    most = most < int32_t(TEAM_PLAYER_SLOTS) ? most : int32_t(TEAM_PLAYER_SLOTS);
    PLAYER_RECORD* list[TEAM_PLAYER_SLOTS] = {};
    int32_t n = 0;
    const auto listed = [&](const PLAYER_RECORD* p) {
        for (int32_t i = 0; i < n; ++i)
            if (list[i] == p) return true;
        return false;
    };
    const auto otherSide = [&](const PLAYER_RECORD* p) {
        for (const PLAYER_RECORD* q : g_override.players[1 - side])
            if (q == p) return true;
        return false;
    };
    for (PLAYER_RECORD* p : g_override.players[side])
        if (p != nullptr && n < most && !listed(p)) list[n++] = p;
    const int32_t starters = n;
    // The rest of the side's own list, without anyone the other side starts.
    const int32_t count = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    for (int32_t i = 0; i < count && n < most; ++i)
        if (team->players[i] != nullptr && !listed(team->players[i]) && !otherSide(team->players[i])) list[n++] = team->players[i];
    if (starters == 0 && n == count) return;  // nothing changes: its own line-up plays
    // Writes every slot, so places past the new count become null and no dropped player stays
    // behind.
    for (int32_t i = 0; i < int32_t(TEAM_PLAYER_SLOTS); ++i) team->players[i] = list[i];
    team->playerCount = static_cast<uint8_t>(n);
    // Named starters take group 0 in the order given, and missing ones leave null slots. With none
    // named, the side keeps its own starters except those the other side has taken.
    if (starters > 0)
        for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) team->lineup[0][k] = k < starters ? list[k] : nullptr;
    else
        for (PLAYER_RECORD*& p : team->lineup[0])
            if (otherSide(p)) p = nullptr;
}

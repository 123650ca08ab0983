/*
 * Builds the two teams a drill challenge is played with from the roster of the first participant's
 * team. A per-challenge list of rows names positions, and each row moves a matching player into
 * the next slot of one side's order. The two orders are then written into shared team records,
 * which become the home and away teams and fill the practice slots. A second table answers the
 * rating queries.
 */
#include "hpl/code/gamemodes/drilllineup.h"

#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/practiceslots.h"

namespace {

// The primary rating has no flag of its own, so this value is its only sign of absence.
constexpr int32_t N = DRILL_LINEUP_NO_RATING;
// primary, has second, second, has third, third; the last row stands for every challenge outside.
const DRILL_TRAINED_RATINGS kTrained[DRILL_LINEUP_CHALLENGES + 1] = {
    {19, 0, N, 0, N}, {19, 1, 10, 0, N}, {10, 1, 19, 1, 31}, {11, 1, 17, 0, N}, {3, 0, N, 0, N},
    {0, 1, 27, 1, 8}, {1, 1, 27, 1, 7},   {2, 1, 27, 0, N},   {4, 1, 5, 1, 22},  {14, 1, 27, 1, 6},
    {23, 1, 24, 1, 9}, {18, 1, 26, 0, N}, {16, 1, 26, 1, 30}, {30, 1, 33, 0, N}, {15, 1, 26, 0, N},
    {N, 0, N, 0, N},
};
static_assert(sizeof(kTrained) / sizeof(kTrained[0]) == DRILL_LINEUP_CHALLENGES + 1);

constexpr uint32_t F = DRILL_ROW_FIRST, S = DRILL_ROW_SECOND, L = DRILL_ROW_LEADER;
// Walks over a list stop only at group -1. Unused places after it are zero-filled and would read
// as real rows of group 0.
constexpr DRILL_LINEUP_ROW kEnd = {-1, 0, 0};
// Each list: up to four rows {group, position key, flags}, then the end row.
const DRILL_LINEUP_ROW kLists[DRILL_LINEUP_CHALLENGES][DRILL_LINEUP_MAX_ROWS + 1] = {
    {kEnd},
    {{0, 0, F | L}, kEnd},
    {{0, 0, F | L}, kEnd},
    {{0, 2, F | L}, {0, 1, F}, {0, 3, S}, kEnd},
    {{0, 1, F | L}, kEnd},
    {{0, 3, F | L}, kEnd},
    {{0, 1, F | L}, {0, 4, F}, kEnd},
    {{0, 1, F | L}, {0, 2, F}, {0, 3, F}, {0, 4, F}, kEnd},
    {{0, 1, F | L}, kEnd},
    {{0, 0, F}, {0, 4, F | L}, {0, 3, S}, kEnd},
    {{0, 1, F}, {0, 4, F | L}, {0, 3, S}, kEnd},
    {{0, 0, S}, {0, 1, S}, {0, 3, S}, {0, 2, F | L}, kEnd},
    {kEnd},
    {kEnd},
    {kEnd},
};
static_assert(sizeof(kLists) / sizeof(kLists[0]) == DRILL_LINEUP_CHALLENGES);

// The game settings keep pointers to these records, so they have static storage, and each
// successful arrangement overwrites them.
TEAM_RECORD g_sides[2];

const DRILL_TRAINED_RATINGS& Trained(int32_t challenge)
{
    // Any challenge out of range, negative ones included, reads the last row: no primary rating
    // and both flags 0.
    return kTrained[challenge >= 0 && challenge < DRILL_LINEUP_CHALLENGES ? challenge : DRILL_LINEUP_CHALLENGES];
}

// A permutation of the roster. Swapping, never overwriting, keeps every player in it exactly once.
struct ORDER {
    PLAYER_RECORD* players[DRILL_LINEUP_ROSTER];
    int32_t count;
    int32_t next;  // the next court slot
};

// Puts the player into the slot, where he stood taking the slot's player.
void SwapInto(ORDER* o, PLAYER_RECORD* p, int32_t slot)
{
    // A refused slot or a player not in the order changes nothing, yet the caller's slot counter
    // has already moved on.
    if (p == nullptr || slot < 0 || slot >= o->count) return;
    for (int32_t i = 0; i < o->count; ++i) {
        if (o->players[i] != p) continue;
        o->players[i] = o->players[slot];
        o->players[slot] = p;
        return;
    }
}

// The first match in roster order wins. The participant is passed over because he is placed
// separately, but the fallback to the first roster entry can still return him.
PLAYER_RECORD* ByPosition(const ORDER& roster, int32_t key, const PLAYER_RECORD* participant)
{
    for (int32_t i = 0; i < roster.count; ++i) {
        PLAYER_RECORD* p = roster.players[i];
        if (p != nullptr && p != participant && p->position == key) return p;
    }
    return roster.count > 0 ? roster.players[0] : nullptr;
}

PLAYER_RECORD* ParticipantPlayer(const CHALLENGE_SESSION* session, int32_t i)
{
    if (session == nullptr || i < 0 || i >= CHALLENGE_PARTICIPANTS) return nullptr;
    return Roster_FindPlayerById(static_cast<uint32_t>(session->players[i]), nullptr);
}

void FillSide(int32_t side, const TEAM_RECORD* team, const ORDER& order, int32_t kept)
{
    TEAM_RECORD& t = g_sides[side];
    t = *team;
    // The struct copy brought the full roster along, so it is cleared before the kept players go
    // in.
    for (PLAYER_RECORD*& p : t.players) p = nullptr;
    for (int32_t i = 0; i < kept; ++i) t.players[i] = order.players[i];
    t.playerCount = static_cast<uint8_t>(kept);
    // Slots past the kept players are given null, so nobody from an earlier arrangement stays in
    // them.
    for (int32_t slot = 0; slot < PRACTICE_SLOT_COUNT; ++slot) {
        PLAYER_RECORD* p = slot < kept ? order.players[slot] : nullptr;
        if (side == 0) PracticeSlots_SetFirst(slot, p);
        else PracticeSlots_SetSecond(slot, p);
    }
}

}  // namespace

int32_t DrillChal_GetTrainedRating(int32_t challenge) { return Trained(challenge).primary; }
int32_t DrillChal_HasSecondRating(int32_t challenge) { return Trained(challenge).hasSecond; }
int32_t DrillChal_GetSecondRating(int32_t challenge) { return Trained(challenge).second; }
int32_t DrillChal_HasThirdRating(int32_t challenge) { return Trained(challenge).hasThird; }
int32_t DrillChal_GetThirdRating(int32_t challenge) { return Trained(challenge).third; }

const DRILL_LINEUP_ROW* DrillChal_GetLineupRows(int32_t challenge)
{
    static const DRILL_LINEUP_ROW kNone[1] = {kEnd};
    return challenge >= 0 && challenge < DRILL_LINEUP_CHALLENGES ? kLists[challenge] : kNone;
}

// Counts the first-side rows before the leader's, which is also the slot the leader takes.
// Challenge 9 gives 1; challenge 11 gives 0, since its three earlier rows belong to the second
// side.
int32_t DrillChal_CountLeadRows(int32_t challenge)
{
    int32_t n = 0;
    for (const DRILL_LINEUP_ROW* r = DrillChal_GetLineupRows(challenge); r->group != -1; ++r) {
        if (r->flags & DRILL_ROW_LEADER) return n;
        if (r->flags & DRILL_ROW_FIRST) ++n;
    }
    return 0;
}

int32_t DrillChal_ArrangeLineups(int32_t challenge, const CHALLENGE_SESSION* session)
{
    PLAYER_RECORD* participant = ParticipantPlayer(session, 0);
    const TEAM_RECORD* team = participant != nullptr ? RosterPlayer_FindTeam(participant) : nullptr;
    // This also covers a null session, so the loop below can read its mode.
    if (team == nullptr) return 0;
    ORDER roster{};
    roster.count = team->playerCount < DRILL_LINEUP_ROSTER ? team->playerCount : int32_t(DRILL_LINEUP_ROSTER);
    for (int32_t i = 0; i < roster.count; ++i) roster.players[i] = team->players[i];
    ORDER first = roster, second = roster;
    for (const DRILL_LINEUP_ROW* r = DrillChal_GetLineupRows(challenge); r->group != -1; ++r) {
        PLAYER_RECORD* p = ByPosition(roster, r->positionKey, participant);
        if (r->flags & DRILL_ROW_FIRST) SwapInto(&first, p, first.next++);
        else if (r->flags & DRILL_ROW_SECOND) SwapInto(&second, p, second.next++);
        if ((r->flags & DRILL_ROW_LEADER) == 0) continue;
        // In a nonzero mode the participant takes the slot just filled, and the player found moves
        // to where he stood. In mode 0 the player found becomes participant 0 instead.
        if (session->mode != 0) SwapInto(&first, participant, first.next - 1);
        else if (p != nullptr) DrillChal_SetParticipantPlayerId(0, p->playerId);
    }
    // A second participant plays in the first line-up too, from slot 6 on.
    const int32_t participants = DrillChal_GetParticipantCount();
    for (int32_t i = 1; i < participants && i < CHALLENGE_PARTICIPANTS; ++i) SwapInto(&first, ParticipantPlayer(session, i), 5 + i);
    // A list that places nobody on the first side leaves it the whole roster in its own order.
    int32_t kept = first.next > 0 ? first.next : first.count;
    // With two participants, challenge 1 grows from 1 kept player to 7, so that slot 6 is
    // included; a shorter roster is kept whole.
    if (participants > 1 && kept < 5 + participants) kept = 5 + participants < first.count ? 5 + participants : first.count;
    FillSide(0, team, first, kept);
    FillSide(1, team, second, second.count);
    GameSettings_SetHomeTeam(&g_sides[0]);
    GameSettings_SetAwayTeam(&g_sides[1]);
    return 1;
}

TEAM_RECORD* DrillChal_GetLineupTeam(int32_t side) { return side == 0 || side == 1 ? &g_sides[side] : nullptr; }

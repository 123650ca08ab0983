/*
 * Keeps one shared street selection state: a pool of players on offer and two sides of picks, each
 * place with its own pad. StreetPicks_Begin clears the picks and builds the pool for the page in
 * view; picks and undos then move players between pool and sides, and a page step rebuilds the
 * pool. Two-sided types alternate sides by the turn flag, while single-side types gather every
 * pick on side 0. For those, StreetPicks_CompleteSingleSide then spreads or fills the two sides
 * and updates the game settings. The remaining functions look up or change places and pads, and
 * some are handed to other modules as query callbacks.
 */
#include "hpl/code/menus/streetpicks.h"
#include "common/code/shell/padwatch.h"
#include "basketball/code/gamemodehooks.h"

#include <algorithm>

#include "basketball/code/ai/gameplay.h"
#include "common/code/arena/streetgame.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"

const uint16_t STREET_FIXED_POOL_IDS[STREET_FIXED_POOL] = {
    1158, 1349, 1339, 1035, 1410, 1517, 834,  1262, 1449, 1507, 1346, 1337, 1156, 1013, 256,  1273, 392,
    567,  1305, 1513, 1274, 1341, 1509, 1166, 807,  1017, 1508, 1168, 1259, 641,  937,  847,  1347, 573,
    1175, 1381, 1276, 631,  195,  564,  1150, 1206, 1041, 1154, 110,  1426, 816,  1167, 1015, 1272, 923,
    1281, 1016, 1469, 1271, 419,  1165, 275,  13,   1411, 908,  353,  970,  909,  568,  138,  365,  805,
    589,  1023, 1292, 821,  910,  1425, 1409, 914,  732,  870,  755,  1321, 1102, 777,  1422, 1423, 1416,
};
// Each of these ids is also in the fixed pool list, so a chosen opponent may still be in the pool
// and has to be removed from it.
const uint16_t STREET_OPPONENT_IDS[STREET_OPPONENTS] = {195, 110, 805, 1013, 419};

namespace {

constexpr uint32_t kPlayerExcluded = 0x80;      // byte 8, bit 7
constexpr uint32_t kPlayerFlaggedList = 0x20000;  // flag word at 128
constexpr uint32_t kLeagueTeams = 0x1;
// Bits 15, 16 and 17 of the team kind mask.
constexpr uint32_t kSpecialTeams = 0x38000;
constexpr int32_t kBestCount = 50;
// Indices into a record's ratings bytes, which start at offset 436: 436 + 2 = 438 and 436 + 5 =
// 441.
constexpr int32_t kTopRatingByte = 2;    // offset 438
constexpr int32_t kDunkRatingByte = 5;   // offset 441
constexpr int32_t kTopRatingLeast = 85;
constexpr int32_t kBestRatingId = 50;

struct STREET_STATE {
    STREET_PICKS picks;
    STREET_POOL pool;
};
STREET_STATE g_street;

STREET_PICKS& P() { return g_street.picks; }
STREET_POOL& Pool() { return g_street.pool; }

int32_t InRange(int32_t side, int32_t place) { return side >= 0 && side < STREET_SIDES && place >= 0 && place < STREET_PLACES; }

// The pool kind's teams: the unlocked kinds without kinds 3 and 4.
uint32_t PageTeamMask() { return GameSettings_GetUnlockedKindMask() & ~0x4u; }

// Falls back to 0, the fixed list, for a setting outside 0 to 2, so page counts and page contents
// agree on the kind.
int32_t PoolKind()
{
    const int32_t k = GameSettings_GetRecord()->streetPlayerPool;
    return k >= 0 && k <= 2 ? k : 0;
}

// Scans every place rather than the first counts[side] ones, because setters and the completion
// step can fill places without raising the count.
int32_t IsPicked(const PLAYER_RECORD* player)
{
    for (int32_t s = 0; s < STREET_SIDES; ++s)
        for (int32_t i = 0; i < STREET_PLACES; ++i)
            if (P().picks[s][i] == player) return 1;
    return 0;
}

void AddTeam(const TEAM_RECORD* team)
{
    if (team == nullptr) return;
    for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i) StreetPool_Add(team->players[i]);
}

// Goes through StreetPool_Add, so a player listed by two teams enters once. A least rating of 0
// lets the whole roster of each team through.
void AddTeamsOfMask(uint32_t mask, int32_t leastTopRating)
{
    const int32_t n = TeamList_Count(mask);
    for (int32_t t = 0; t < n; ++t) {
        const TEAM_RECORD* team = TeamList_GetNth(mask, t);
        if (team == nullptr) continue;
        for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i) {
            PLAYER_RECORD* p = team->players[i];
            if (p != nullptr && p->ratings[kTopRatingByte] >= leastTopRating) StreetPool_Add(p);
        }
    }
}

// Takes the 50 best first and filters afterwards: a player who is excluded, already picked or
// listed twice uses up one of the 50 without being replaced, so the page can hold fewer.
void AddBest()
{
    PLAYER_RECORD* rated[TEAM_PLAYER_SLOTS * 64];
    int32_t n = 0;
    const int32_t teams = TeamList_Count(kLeagueTeams);
    for (int32_t t = 0; t < teams; ++t) {
        const TEAM_RECORD* team = TeamList_GetNth(kLeagueTeams, t);
        if (team == nullptr) continue;
        for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS && n < static_cast<int32_t>(sizeof(rated) / sizeof(rated[0])); ++i)
            if (team->players[i] != nullptr) rated[n++] = team->players[i];
    }
    // The stable sort keeps equally rated players in team order, so the cut at 50 comes out the
    // same on each rebuild.
    std::stable_sort(rated, rated + n, [](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
        return RosterPlayer_GetRating(a, kBestRatingId) > RosterPlayer_GetRating(b, kBestRatingId);
    });
    for (int32_t i = 0; i < n && i < kBestCount; ++i) StreetPool_Add(rated[i]);
}

void AddFlagged()
{
    const int32_t n = Roster_GetPlayerCount();
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (p != nullptr && (p->word128 & kPlayerFlaggedList) != 0) StreetPool_Add(p);
    }
}

// Limits a rating to 50 to 99: 30 becomes 50, 72 stays, 120 becomes 99. Players at or beyond a
// limit tie in the sort.
int32_t ClampedByte(const PLAYER_RECORD* p, int32_t index)
{
    const int32_t v = p->ratings[index];
    return v < 50 ? 50 : (v >= 100 ? 99 : v);
}

void AppendPick(int32_t side, PLAYER_RECORD* player)
{
    int32_t& n = P().counts[side];
    if (n < 0 || n >= STREET_PLACES) return;
    P().picks[side][n++] = player;
}

}  // namespace

// Both getters hand out the live state, not a copy. Code writing through them must keep the counts
// in step with the arrays.
STREET_PICKS* StreetPicks_Get() { return &g_street.picks; }
STREET_POOL* StreetPool_Get() { return &g_street.pool; }

int32_t StreetType_IsSingleSide(int32_t type) { return type == 1 || type == 3 || type == 4 || type == 5 ? 1 : 0; }

// A stored value outside the known types reads as pick-up, which is handled as two-sided.
int32_t Street_GetType()
{
    const int32_t t = GameSettings_GetRecord()->subType;
    return t >= 0 && t < STREET_TYPES ? t : STREET_TYPE_PICKUP;
}

// Clamped to 1 to STREET_PLACES, so loops over the places of a side can use the result as their
// bound without leaving the arrays.
int32_t Street_GetPlayersPerSide()
{
    const int32_t n = GameSettings_GetRecord()->playersPerSide;
    return n < 1 ? 1 : (n > STREET_PLACES ? STREET_PLACES : n);
}

// The only effect is passing 0 to the pad watch, and only in a loaded game of type 7 with a
// single-side street type; otherwise the watch keeps its setting.
void Street_RequestContent()
{
    if (Game_IsLoaded() && Game_GetGameType() == 7 && StreetType_IsSingleSide(Street_GetType())) PadWatch_SetRequired(0);
}

// Every builder adds through here. It returns 0 for a null or excluded player, a duplicate, a full
// pool or someone already picked, which is why a rebuild during the selection does not offer
// picked players again.
int32_t StreetPool_Add(PLAYER_RECORD* player)
{
    if (player == nullptr || Pool().count >= STREET_POOL_CAPACITY) return 0;
    if ((player->flags & kPlayerExcluded) != 0) return 0;
    for (int32_t i = 0; i < Pool().count; ++i)
        if (Pool().players[i] == player) return 0;
    if (IsPicked(player)) return 0;
    Pool().players[Pool().count++] = player;
    return 1;
}

// Closes the gap by shifting the later players down, so the pool stays sorted without another
// sort. A player who is not in the pool changes nothing.
void StreetPool_Remove(PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < Pool().count; ++i) {
        if (Pool().players[i] != player) continue;
        for (int32_t j = i + 1; j < Pool().count; ++j) Pool().players[j - 1] = Pool().players[j];
        Pool().players[--Pool().count] = nullptr;
        return;
    }
}

// Kind 1 has one list page before the team pages and kind 2 has two, so 30 teams give 31 and 32
// pages. The result is the divisor when paging wraps.
int32_t StreetPool_GetPageCount()
{
    switch (PoolKind()) {
    case 1: return TeamList_Count(PageTeamMask()) + 1;
    case 2: return TeamList_Count(PageTeamMask()) + 2;
    default: return 1;
    }
}

// Subtracts the leading list pages from the page number: under kind 2, page 3 shows team 3 - 2 = 1
// of the mask. List pages and kind 0 give null.
TEAM_RECORD* StreetPool_GetPageTeam()
{
    const int32_t kind = PoolKind(), first = kind == 1 ? 1 : 2;
    if (kind == 0 || P().page < first || P().page >= StreetPool_GetPageCount()) return nullptr;
    return TeamList_GetNth(PageTeamMask(), P().page - first);
}

float StreetPool_SortKey(const PLAYER_RECORD* player, int32_t type)
{
    if (type == STREET_TYPE_3) return static_cast<float>(ClampedByte(player, kTopRatingByte));
    if (type == STREET_TYPE_4 || type == STREET_TYPE_5) return static_cast<float>(ClampedByte(player, kDunkRatingByte));
    return RosterPlayer_GetOverallRatingRaw(player);
}

// Depends on the current picks, page, pool kind and street type, so it must run again after a
// change to any of them that should show. The whole pool record is reset first, not just its
// players.
void StreetPool_Build()
{
    Pool() = STREET_POOL{};
    const int32_t pages = StreetPool_GetPageCount();
    int32_t page = P().page;
    // The corrected page is written back too, so StreetPool_GetPageTeam agrees with what was
    // built.
    if (page < 0 || page >= pages) page = P().page = 0;
    const int32_t kind = PoolKind();
    if (kind == 0) {
        for (uint16_t id : STREET_FIXED_POOL_IDS) StreetPool_Add(Roster_FindPlayerById(id, nullptr));
        const uint32_t special = GameSettings_GetUnlockedKindMask() & kSpecialTeams;
        if (special != 0) AddTeamsOfMask(special, 0);
    } else if (page == 0) {
        if (kind == 1) AddTeamsOfMask(kLeagueTeams, kTopRatingLeast);
        else AddBest();
    } else if (kind == 2 && page == 1) {
        AddFlagged();
    } else {
        AddTeam(TeamList_GetNth(PageTeamMask(), page - (kind == 1 ? 1 : 2)));
    }
    const int32_t type = Street_GetType();
    // Highest key first; ties keep the order in which the players were added, such as that of the
    // fixed id list.
    std::stable_sort(Pool().players, Pool().players + Pool().count, [type](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
        return StreetPool_SortKey(a, type) > StreetPool_SortKey(b, type);
    });
}

// Draws from the pool as last built, that is, from the page last shown, and removes the player so
// that the next draw cannot return him. With 10 players, a random value of 23 takes index 3.
PLAYER_RECORD* StreetPool_TakeRandom()
{
    // An empty pool leaves the place open rather than dividing by its count.
    if (Pool().count <= 0) return nullptr;
    const uint32_t low = static_cast<uint32_t>(Rand_GlobalNext64());
    PLAYER_RECORD* p = Pool().players[low % static_cast<uint32_t>(Pool().count)];
    StreetPool_Remove(p);
    return p;
}

void StreetPicks_Clear()
{
    for (int32_t s = 0; s < STREET_SIDES; ++s) {
        for (int32_t i = 0; i < STREET_PLACES; ++i) {
            P().picks[s][i] = nullptr;
            P().pads[s][i] = -1;
        }
        P().counts[s] = 0;
    }
}

// The picks must be cleared before the pool is built, since the pool refuses picked players, and
// the page set to 0 so that the first page is built. Single-side types return early and leave
// total and turn alone.
void StreetPicks_Begin()
{
    P().keepPicked = GameSettings_GetWords()->streetKeepPicked;
    P().page = 0;
    StreetPicks_Clear();
    if (StreetType_IsSingleSide(Street_GetType())) {
        StreetPool_Build();
        return;
    }
    P().total = 2 * Street_GetPlayersPerSide();
    StreetPool_Build();
    // A coin toss for the first pick: 1 gives it to side 0, 0 gives it to side 1.
    P().turn = static_cast<int32_t>(Rand_GlobalNext64() & 1u);
}

int32_t StreetPicks_IsComplete()
{
    const int32_t type = Street_GetType();
    const int32_t perSide = Street_GetPlayersPerSide();
    if (!StreetType_IsSingleSide(type)) return P().counts[0] >= perSide && P().counts[1] >= perSide ? 1 : 0;
    if (type == STREET_TYPE_GAME_OF_21) return P().counts[0] >= 3 ? 1 : 0;
    // The event's player count is clamped to 1 to STREET_PLACES, so a setting of 0 still asks for
    // one pick and a large one can still be met.
    const int32_t needed = GameSettings_GetWords()->eventPlayerCount;
    return P().counts[0] >= (needed < 1 ? 1 : (needed > STREET_PLACES ? STREET_PLACES : needed)) ? 1 : 0;
}

// Differs from StreetPicks_IsComplete only for type 3, which may go on from two picks while
// further ones are still accepted.
int32_t StreetPicks_CanProceed()
{
    const int32_t type = Street_GetType();
    if (!StreetType_IsSingleSide(type) || type == STREET_TYPE_GAME_OF_21) return StreetPicks_IsComplete();
    if (type == STREET_TYPE_3) return P().counts[0] >= 2 ? 1 : 0;
    return StreetPicks_IsComplete();
}

// Returns 0 and changes nothing for a null player, a finished selection or a full side. The turn
// passes to the other side only after the pick is stored.
int32_t StreetPicks_Pick(PLAYER_RECORD* player)
{
    if (player == nullptr || StreetPicks_IsComplete()) return 0;
    const int32_t side = StreetType_IsSingleSide(Street_GetType()) ? 0 : (P().turn != 0 ? 0 : 1);
    if (P().counts[side] >= STREET_PLACES) return 0;
    if (P().keepPicked == 0) StreetPool_Remove(player);
    AppendPick(side, player);
    if (!StreetType_IsSingleSide(Street_GetType())) P().turn = P().turn != 0 ? 0 : 1;
    return 1;
}

int32_t StreetPicks_Undo()
{
    if (P().counts[0] + P().counts[1] <= 0) return 0;
    int32_t side = 0;
    if (!StreetType_IsSingleSide(Street_GetType())) {
        // The turn is flipped back before the side is worked out. If turn 1 put a pick on side 0
        // and left turn 0, the undo restores 1 and so finds side 0 again.
        P().turn = P().turn != 0 ? 0 : 1;
        side = P().turn != 0 ? 0 : 1;
    }
    if (P().counts[side] > 0) P().picks[side][--P().counts[side]] = nullptr;
    // A rebuild rather than a plain add puts the player back at his sorted position, and only if
    // the current page lists him.
    StreetPool_Build();
    return 1;
}

int32_t StreetPicks_StepPage(int32_t by)
{
    const int32_t pages = StreetPool_GetPageCount();
    const int32_t before = P().page;
    // The second modulo handles steps below zero, as C++ remainders keep the sign: from page 0 of
    // 5, a step of -1 gives (-1 + 5) % 5 = 4.
    P().page = ((before + by) % pages + pages) % pages;
    if (P().page == before) return 0;
    StreetPool_Build();
    return 1;
}

// Turns the picks gathered on side 0 into two playing sides and gives `pad` to the first pick. Run
// it once per selection: in a game of 21 a second call would shift the players again and drop the
// first one.
void StreetPicks_CompleteSingleSide(int32_t pad)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    const int32_t type = Street_GetType();
    const int32_t perSide = Street_GetPlayersPerSide();
    for (int32_t c = 0; c < GAMESETTINGS_CONTROLLERS; ++c) {
        s->controllers[c].side = 0;
        s->controllers[c].profile = nullptr;
    }
    if (type == STREET_TYPE_GAME_OF_21) {
        // The first pick plays on side 1 and the others move up one place on side 0: every
        // player stands in one place only.
        const int32_t n = P().counts[0] < STREET_PLACES ? P().counts[0] : STREET_PLACES;
        s->oneOnOneCount = n;
        // Saved before the loop, whose first pass overwrites this place. Picks A, B, C end as A on
        // side 1 and B, C on side 0, with counts 1 and 2.
        PLAYER_RECORD* first = P().picks[0][0];
        for (int32_t i = 0; i < STREET_PLACES; ++i) {
            P().picks[1][i] = i == 0 ? first : nullptr;
            P().pads[1][i] = -1;
            P().picks[0][i] = i + 1 < n ? P().picks[0][i + 1] : nullptr;
        }
        P().counts[1] = n > 0 ? 1 : 0;
        P().counts[0] = n > 0 ? n - 1 : 0;
        P().pads[1][0] = pad;
    } else {
        w->eventPlayerCount = P().counts[0];
        if (type == STREET_TYPE_4) {
            // Starts at a random opponent and walks the list with wrap-around, so start 3 tries 3,
            // 4, 0, 1, 2. Ids without a player and opponents the user picked himself are passed
            // over.
            const int32_t start = static_cast<int32_t>(Rand_GlobalNext64() % STREET_OPPONENTS);
            for (int32_t k = 0; k < STREET_OPPONENTS; ++k) {
                PLAYER_RECORD* o = Roster_FindPlayerById(STREET_OPPONENT_IDS[(start + k) % STREET_OPPONENTS], nullptr);
                int32_t mine = 0;
                for (int32_t i = 0; i < STREET_PLACES; ++i) mine |= P().picks[0][i] == o ? 1 : 0;
                if (o == nullptr || mine) continue;
                StreetPool_Remove(o);
                P().picks[1][0] = o;
                break;
            }
        }
        // Only empty places are filled, so the user's picks and the type 4 opponent stay. Once the
        // pool runs out the remaining places stay null, although counts[1] is still set to
        // perSide.
        for (int32_t i = 0; i < perSide; ++i) {
            if (P().picks[1][i] == nullptr) P().picks[1][i] = StreetPool_TakeRandom();
            if (P().picks[0][i] == nullptr) P().picks[0][i] = StreetPool_TakeRandom();
        }
        P().counts[1] = perSide;
        P().pads[0][0] = pad;
    }
    P().total = 2 * perSide;
    // Written last: perSide was read at the top, so total and the filling above use the earlier
    // setting.
    s->playersPerSide = Game_GetTeamSizeMode();
}

int32_t StreetPicks_GetCount(int32_t side) { return side >= 0 && side < STREET_SIDES ? P().counts[side] : 0; }

PLAYER_RECORD* StreetPicks_GetPlayer(int32_t side, int32_t place) { return InRange(side, place) ? P().picks[side][place] : nullptr; }

void StreetPicks_SetPlayer(int32_t side, int32_t place, PLAYER_RECORD* player)
{
    if (InRange(side, place)) P().picks[side][place] = player;
}

int32_t StreetPicks_GetPad(int32_t side, int32_t place) { return InRange(side, place) ? P().pads[side][place] : -1; }

void StreetPicks_SetPad(int32_t side, int32_t place, int32_t pad)
{
    if (InRange(side, place)) P().pads[side][place] = pad;
}

// Searches place by place with side 1 before side 0, the same order as StreetPicks_SetPadOfPlayer,
// so both reach the same place if a player stands in two. -1 means not found or no pad.
int32_t StreetPicks_FindPad(const PLAYER_RECORD* player)
{
    if (player == nullptr) return -1;
    for (int32_t i = 0; i < STREET_PLACES; ++i)
        for (int32_t s = 1; s >= 0; --s)
            if (P().picks[s][i] == player) return P().pads[s][i];
    return -1;
}

void StreetPicks_SetPadOfPlayer(const PLAYER_RECORD* player, int32_t pad)
{
    if (player == nullptr) return;
    for (int32_t i = 0; i < STREET_PLACES; ++i)
        for (int32_t s = 1; s >= 0; --s)
            if (P().picks[s][i] == player) {
                P().pads[s][i] = pad;
                return;
            }
}

// Replaces every occurrence and leaves pads and counts as they are, so the newcomer takes over the
// pad of the place. A null `old` is refused because it would match all the empty places.
void StreetPicks_ReplacePlayer(PLAYER_RECORD* replacement, const PLAYER_RECORD* old)
{
    if (old == nullptr) return;
    for (int32_t s = 0; s < STREET_SIDES; ++s)
        for (int32_t i = 0; i < STREET_PLACES; ++i)
            if (P().picks[s][i] == old) P().picks[s][i] = replacement;
}

// One bit per pad held by a placed player: pads 0 and 2 give 1 + 4 = 5. The mask is 0 outside type
// 4, and the range test leaves out -1 and keeps the shift within 32 bits.
uint32_t StreetPicks_UsedPadMask()
{
    if (!Game_IsLoaded() || Game_GetGameType() != 7 || Street_GetType() != STREET_TYPE_4) return 0;
    uint32_t mask = 0;
    for (int32_t s = 0; s < STREET_SIDES; ++s)
        for (int32_t i = 0; i < STREET_PLACES; ++i) {
            const int32_t pad = P().pads[s][i];
            if (P().picks[s][i] != nullptr && pad >= 0 && pad < 32) mask |= 1u << pad;
        }
    return mask;
}

static_assert((int32_t)STREET_PICK_PLACES == (int32_t)STREET_PLACES, "the kit's street teams read every place of the picks");

// Publishes the lookups as callbacks, so other modules can ask about the picks without calling
// this one directly. A repeated call just stores the same functions again.
void StreetPicks_InstallQueries()
{
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->streetIsSingleSide = [] { return StreetType_IsSingleSide(Street_GetType()); };
    q->streetPadOf = StreetPicks_FindPad;
    GameQuery_Get()->streetPick = StreetPicks_GetPlayer;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (StreetPicks_InstallQueries(), true);

}  // namespace

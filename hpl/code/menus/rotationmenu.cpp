#include "hpl/code/menus/rotationmenu.h"

#include "basketball/code/lineup.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/injuries.h"

namespace {

constexpr uint16_t kMinutesMask = 0x7F;

bool Plays(const PLAYER_RECORD* p) { return p != nullptr && PlayerInjury_IsPlayerAvailable(p) != 0; }

PLAYER_RECORD** Order(TEAM_RECORD* team, int32_t alternate) { return alternate ? team->players2 : team->players; }

// Exchanges the players at two neighbouring places of the shown order; the main order goes
// through the line-up service, which keeps the line-up sets in step.
void Exchange(TEAM_RECORD* team, int32_t alternate, int32_t a, int32_t b)
{
    PLAYER_RECORD** order = Order(team, alternate);
    if (order[a] == nullptr || order[b] == nullptr) return;
    if (alternate) {
        PLAYER_RECORD* t = order[a];
        order[a] = order[b];
        order[b] = t;
        return;
    }
    Lineup_SwapPlayers(team, order[a], order[b], 0);
}

// Moves the player at `from` to `to`, the players between shifting by one place.
void MoveTo(TEAM_RECORD* team, int32_t alternate, int32_t from, int32_t to)
{
    while (from > to) {
        Exchange(team, alternate, from - 1, from);
        --from;
    }
    while (from < to) {
        Exchange(team, alternate, from, from + 1);
        ++from;
    }
}

// The last row with minutes, -1 when nobody has any.
int32_t LastWithMinutes(const TEAM_RECORD* team, int32_t alternate)
{
    int32_t last = -1;
    for (int32_t i = 0; i < Rotation_RowCount(team); ++i) {
        if (Rotation_GetMinutes(Rotation_Row(team, alternate, i), alternate) > 0) last = i;
    }
    return last;
}

}  // namespace

int32_t Rotation_RowCount(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : static_cast<int32_t>(TEAM_PLAYER_SLOTS);
}

PLAYER_RECORD* Rotation_Row(const TEAM_RECORD* team, int32_t alternate, int32_t row)
{
    if (team == nullptr || row < 0 || row >= Rotation_RowCount(team)) return nullptr;
    return alternate ? team->players2[row] : team->players[row];
}

int32_t Rotation_GetMinutes(const PLAYER_RECORD* player, int32_t alternate)
{
    if (player == nullptr) return 0;
    return (alternate ? player->word184 : player->word48) & kMinutesMask;
}

void Rotation_SetMinutes(PLAYER_RECORD* player, int32_t alternate, int32_t minutes)
{
    if (player == nullptr) return;
    if (minutes < 0) minutes = 0;
    if (minutes > ROTATION_PLAYER_MINUTES) minutes = ROTATION_PLAYER_MINUTES;
    uint16_t& word = alternate ? player->word184 : player->word48;
    word = static_cast<uint16_t>((word & ~kMinutesMask) | static_cast<uint16_t>(minutes));
}

int32_t Rotation_SumMinutes(const TEAM_RECORD* team, int32_t countAll, int32_t alternate)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < Rotation_RowCount(team); ++i) {
        const PLAYER_RECORD* p = Rotation_Row(team, alternate, i);
        if (p != nullptr && (countAll || Plays(p))) sum += Rotation_GetMinutes(p, alternate);
    }
    return sum;
}

uint32_t Rotation_AddMinute(TEAM_RECORD* team, int32_t alternate, int32_t* cursor)
{
    const int32_t c = *cursor;
    PLAYER_RECORD* p = Rotation_Row(team, alternate, c);
    if (p == nullptr) return 0;
    const int32_t sum = Rotation_SumMinutes(team, 0, alternate);
    const int32_t last = LastWithMinutes(team, alternate);
    if (c >= ROTATION_ACTIVE_PLACES || (!alternate && !Plays(p))) return ROTATION_TEXT_CANNOT_PLAY;
    const int32_t m = Rotation_GetMinutes(p, alternate);
    if (m < ROTATION_PLAYER_MINUTES && sum < ROTATION_TEAM_MINUTES) {
        // A player without minutes joins the end of those who have some. With nobody holding
        // minutes that is the first place, never past the active places.
        if (m == 0 && last + 1 < c) {
            MoveTo(team, alternate, c, last + 1);
            *cursor = last + 1;
        }
        Rotation_SetMinutes(p, alternate, m + 1);
    }
    if (!alternate) LineupEdit_Normalise(team);
    return 0;
}

uint32_t Rotation_RemoveMinute(TEAM_RECORD* team, int32_t alternate, int32_t* cursor)
{
    const int32_t c = *cursor;
    PLAYER_RECORD* p = Rotation_Row(team, alternate, c);
    if (p == nullptr) return 0;
    const int32_t m = Rotation_GetMinutes(p, alternate);
    if (!alternate && c < ROTATION_STARTERS && m == 1) return ROTATION_TEXT_STARTER_MINUTE;
    if (m == 0) return 0;
    const int32_t last = LastWithMinutes(team, alternate);
    if (Rotation_SumMinutes(team, 0, alternate) > 0 || m > 0) {
        Rotation_SetMinutes(p, alternate, m - 1);
        if (m - 1 == 0 && (c >= ROTATION_STARTERS || !alternate) && last > c) {
            MoveTo(team, alternate, c, last);
            *cursor = last;
        }
    }
    if (!alternate) LineupEdit_Normalise(team);
    return 0;
}

void LineupEdit_Normalise(TEAM_RECORD* team)
{
    const int32_t n = Rotation_RowCount(team);
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        if (!Plays(p) || i >= ROTATION_ACTIVE_PLACES) {
            Rotation_SetMinutes(p, 0, 0);
        } else if (i < ROTATION_STARTERS && Rotation_GetMinutes(p, 0) == 0) {
            Rotation_SetMinutes(p, 0, 1);
        }
    }
    // The players with minutes lead, in their order: neighbour exchanges until nobody moves.
    for (bool moved = true; moved;) {
        moved = false;
        for (int32_t i = n - 1; i > 0; --i) {
            if (Rotation_GetMinutes(team->players[i], 0) > 0 && team->players[i - 1] != nullptr &&
                Rotation_GetMinutes(team->players[i - 1], 0) == 0) {
                Exchange(team, 0, i - 1, i);
                moved = true;
            }
        }
    }
}

int32_t Rotation_IsComplete(const TEAM_RECORD* team, int32_t countAll) { return Rotation_SumMinutes(team, countAll, 0) == ROTATION_TEAM_MINUTES ? 1 : 0; }

void Rotation_AutoFill(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    Lineup_Reset(team, 1);
    Lineup_DistributeMinutes(team, 1, 1);
    LineupEdit_Normalise(team);
    // The distribution gives minutes past the twelve active places, which the normalising takes
    // back: the active players make the total up again, a minute at a time from the first place,
    // so the computed rotation is always one the check accepts.
    const int32_t places = Rotation_RowCount(team) < ROTATION_ACTIVE_PLACES ? Rotation_RowCount(team) : int32_t(ROTATION_ACTIVE_PLACES);
    int32_t sum = Rotation_SumMinutes(team, 0, 0);
    for (bool gave = true; gave && sum < ROTATION_TEAM_MINUTES;) {
        gave = false;
        for (int32_t i = 0; i < places && sum < ROTATION_TEAM_MINUTES; ++i) {
            PLAYER_RECORD* p = team->players[i];
            const int32_t m = Rotation_GetMinutes(p, 0);
            if (!Plays(p) || m == 0 || m >= ROTATION_PLAYER_MINUTES) continue;
            Rotation_SetMinutes(p, 0, m + 1);
            ++sum;
            gave = true;
        }
    }
}

namespace {

// The alternate order holds each of the roster's players once.
bool AlternateIsRoster(const TEAM_RECORD* team, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const PLAYER_RECORD* p = team->players2[i];
        int32_t seen = 0;
        for (int32_t j = 0; j < n && p != nullptr; ++j) seen += team->players2[j] == p ? 1 : 0;
        bool inRoster = false;
        for (int32_t j = 0; j < n && !inRoster; ++j) inRoster = team->players[j] == p;
        if (p == nullptr || seen != 1 || !inRoster) return false;
    }
    return true;
}

}  // namespace

void Rotation_SwapWithAlternate(TEAM_RECORD* team, int32_t keep)
{
    if (team == nullptr) return;
    const int32_t n = Rotation_RowCount(team);
    // An alternate order never set (or left over from another roster) would take players off
    // the team: it starts as the main order.
    if (!AlternateIsRoster(team, n))
        for (int32_t i = 0; i < n; ++i) team->players2[i] = team->players[i];
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* const kept = team->players[i];
        team->players[i] = team->players2[i];
        team->players2[i] = kept;
    }
    for (int32_t i = 0; i < n; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        const int32_t main = Rotation_GetMinutes(p, 0);
        Rotation_SetMinutes(p, 0, Rotation_GetMinutes(p, 1));
        Rotation_SetMinutes(p, 1, main);
    }
    if (!keep) return;
    // The exchange is kept: the starting five follows the new order, and a player who may not
    // play takes no minutes of the main rotation with him.
    for (int32_t k = 0; k < LINEUP_GROUP_SIZE; ++k) team->lineup[0][k] = k < n ? team->players[k] : nullptr;
    for (int32_t i = 0; i < n; ++i)
        if (team->players[i] != nullptr && !Plays(team->players[i])) Rotation_SetMinutes(team->players[i], 0, 0);
}

int32_t Rotation_Validate(TEAM_RECORD* team, ROTATION_ASK ask, void* user)
{
    if (team == nullptr || Rotation_RowCount(team) < ROTATION_STARTERS) return 1;
    const auto askFill = [&](uint32_t text) {
        if (ask == nullptr || ask(ROTATION_TEXT_ASK_TITLE, text, user) != 0) return false;
        Rotation_AutoFill(team);
        return true;
    };
    if (!Rotation_IsComplete(team, 0)) return askFill(ROTATION_TEXT_ASK_INCOMPLETE) ? 1 : 0;
    for (int32_t i = 0; i < ROTATION_STARTERS; ++i) {
        if (Rotation_GetMinutes(team->players[i], 0) == 0) return askFill(ROTATION_TEXT_ASK_STARTER) ? 1 : 0;
    }
    return 1;
}

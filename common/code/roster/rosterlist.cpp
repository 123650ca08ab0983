/*
 * Keeps a team's player list and answers questions about it. The list is the leading part of
 * players, as long as the stored count says; removal closes the gap it makes, while a replacement
 * may leave a null entry. Adds and removals change the list first and then call the line-up
 * functions, which work from it. Membership and team searches compare player ids, while edits and
 * walks compare record addresses. Attaching rebuilds the lists of assigned teams from the
 * assignment table, and detaching empties them again.
 */
#include "common/code/roster/rosterlist.h"
#include "common/code/shell/gamequeries.h"

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/shoecatalog.h"
#include "common/code/roster/seasonqueries.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/ratingslots.h"

namespace {

// The stored count byte, never more than the list holds.
int32_t ListCount(const TEAM_RECORD* team)
{
    // A null team counts as an empty list, so callers that just loop up to this count need no null
    // test of their own.
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
}

// Matches by record address, so another copy of the same player is not found here, unlike in
// RosterTeam_HasPlayer. Gives the first match.
int32_t IndexInList(PLAYER_RECORD* const* list, int32_t count, const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < count; ++i) {
        if (list[i] == player) return i;
    }
    return -1;
}

// Removes entry index of a list of count entries, closing the gap.
void CloseGap(PLAYER_RECORD** list, int32_t count, int32_t index)
{
    // With A, B, C, D and index 1 this gives A, C, D, D, and the next line clears the doubled last
    // entry. The caller passes an index inside the list and lowers playerCount itself.
    for (int32_t i = index; i + 1 < count; ++i) list[i] = list[i + 1];
    if (count > 0) list[count - 1] = nullptr;
}

void ClearStarters(TEAM_RECORD* team)
{
    for (PLAYER_RECORD*& slot : team->lineup[0]) slot = nullptr;
}

// Empties list, starters and count together, so that no starter remains who is no longer listed.
// players2 is left alone here.
void ClearList(TEAM_RECORD* team)
{
    for (PLAYER_RECORD*& slot : team->players) slot = nullptr;
    ClearStarters(team);
    team->playerCount = 0;
}

// Puts the player at the same index in players and players2. Returns 0 without writing anything
// when the list is full.
int32_t Append(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    int32_t count = ListCount(team);
    if (count >= int32_t(TEAM_PLAYER_SLOTS)) return 0;
    team->players[count] = player;
    team->players2[count] = player;
    team->playerCount = static_cast<uint8_t>(count + 1);
    return 1;
}

}  // namespace

// Also null when entry 0 itself is null.
PLAYER_RECORD* RosterTeam_GetFirstPlayer(const TEAM_RECORD* team)
{
    return ListCount(team) > 0 ? team->players[0] : nullptr;
}

// Searches from the end, so a walk finishes even if a player is listed twice. For A, B, A the
// first A is found at index 2 and the walk stops; a search from the front would go round A and B
// endlessly.
PLAYER_RECORD* RosterTeam_GetNextPlayer(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    int32_t count = ListCount(team);
    if (count <= 1 || player == nullptr) return nullptr;
    for (int32_t i = count - 1; i >= 0; --i) {
        if (team->players[i] != player) continue;
        // A null entry ends a walk just as the list's end does. Loops built on this function see
        // only the players before the first gap, while those that index players directly pass over
        // it.
        return i + 1 < count ? team->players[i + 1] : nullptr;
    }
    return nullptr;
}

// Capped at what a game uses, so a stored count of 13 is reported as 12. Code that has to reach
// the whole list uses ListCount.
int32_t RosterTeam_GetPlayerCount(const TEAM_RECORD* team)
{
    int32_t count = ListCount(team);
    return count < int32_t(ROSTERLIST_GAME_PLAYERS) ? count : int32_t(ROSTERLIST_GAME_PLAYERS);
}

int32_t Roster_GetMinPlayersPerPosition()
{
    return 1;
}

int32_t RosterTeam_CountAtPosition(const TEAM_RECORD* team, int32_t position)
{
    int32_t count = ListCount(team);
    // This answer includes null entries, while the count for a single position leaves them out.
    // With a gap in the list, RosterTeam_GetNthAtPosition can therefore return null for an index
    // below this count.
    if (position == int32_t(ROSTERLIST_POSITION_ANY)) return count;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] != nullptr && team->players[i]->position == position) ++n;
    }
    return n;
}

// n counts from 0 among the matches in list order: with positions 1, 3, 1, asking for n = 1 at
// position 1 gives the entry at index 2.
PLAYER_RECORD* RosterTeam_GetNthAtPosition(const TEAM_RECORD* team, int32_t n, int32_t position)
{
    int32_t count = ListCount(team);
    if (n < 0) return nullptr;
    int32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = team->players[i];
        if (p == nullptr) continue;
        if (position != int32_t(ROSTERLIST_POSITION_ANY) && p->position != position) continue;
        if (seen == n) return p;
        ++seen;
    }
    return nullptr;
}

int32_t RosterTeam_HasPlayer(const TEAM_RECORD* team, const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    int32_t count = ListCount(team);
    for (int32_t i = 0; i < count; ++i) {
        if (team->players[i] != nullptr && team->players[i]->playerId == player->playerId) return 1;
    }
    return 0;
}

int32_t RosterTeam_IsStarterAt(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t slot)
{
    if (team == nullptr || slot < 0 || slot >= int32_t(TEAM_LINEUP_GROUP_SIZE)) return 0;
    // Compares addresses, not ids, and looks only at the first line-up group. A null player
    // matches an empty slot and gives 1.
    return team->lineup[0][slot] == player ? 1 : 0;
}

int32_t RosterTeam_CountInjuredInOrder(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        if (SeasonQuery_InjuryType(p) != 0) ++n;
    }
    return n;
}

int32_t RosterTeam_CountAvailable(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        if (SeasonQuery_IsPlayerAvailable(p)) ++n;
    }
    return n;
}

// n counts from 0 over the available players only; a negative n or one past the last gives null.
PLAYER_RECORD* RosterTeam_GetNthAvailable(const TEAM_RECORD* team, int32_t n)
{
    int32_t seen = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        if (!SeasonQuery_IsPlayerAvailable(p)) continue;
        if (seen == n) return p;
        ++seen;
    }
    return nullptr;
}

// Adds up contract[0] of the players who have at least one of bits 15 to 17 set in word336. The
// sum is also stored in the team, so the call changes the record.
int32_t RosterTeam_SumFlaggedValue(TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    int32_t count = ListCount(team);
    uint32_t sum = 0;  // wraps like the stored word would
    for (int32_t i = 0; i < count; ++i) {
        const PLAYER_RECORD* p = team->players[i];
        if (p == nullptr || (p->word336 & (7u << 15)) == 0) continue;
        sum += static_cast<uint32_t>(p->contract[0]);
    }
    team->contractSum = static_cast<int32_t>(sum);
    return team->contractSum;
}

int32_t RosterTeam_AddPlayer(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    // A full team is left as it is: the player keeps his colours and minutes too.
    if (team == nullptr || player == nullptr || ListCount(team) >= int32_t(TEAM_PLAYER_SLOTS)) return 0;
    ShoeCatalog_ApplyTeamColour(player, team);
    // Zeroed before the line-up reset, so the reset runs with the player's old minutes gone.
    PlayerRec_SetField(player, PLAYER_FIELD_MINUTES, 0);
    PlayerRec_SetField(player, PLAYER_FIELD_MINUTES2, 0);
    Append(team, player);
    SeasonQuery_LineupReset(team, 1);
    return 1;
}

int32_t RosterTeam_AddPlayerKeepMinutes(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    if (team == nullptr || player == nullptr || ListCount(team) >= int32_t(TEAM_PLAYER_SLOTS)) return 0;
    ShoeCatalog_ApplyTeamColour(player, team);
    Append(team, player);
    // The player is listed before both line-up calls, so each works on a list that includes him.
    SeasonQuery_LineupReset(team, 1);
    SeasonQuery_LineupDistributeMinutes(team, 1, 0);
    return 1;
}

int32_t RosterTeam_RemovePlayer(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    int32_t count = ListCount(team);
    int32_t index = player != nullptr ? IndexInList(team->players, count, player) : -1;
    if (index < 0) return count;
    CloseGap(team->players, count, index);
    // His index in players2 is looked up separately, because the two lists need not have the same
    // order.
    int32_t second = IndexInList(team->players2, count, player);
    if (second >= 0) CloseGap(team->players2, count, second);
    // Lowered before the line-up calls, so that they meet a list without him.
    team->playerCount = static_cast<uint8_t>(count - 1);
    SeasonQuery_LineupRemovePlayer(team, player, 1);
    SeasonQuery_LineupReset(team, 1);
    return index;
}

PLAYER_RECORD* RosterTeam_ReplaceWithBestAvailable(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t groupClass)
{
    int32_t count = ListCount(team);
    int32_t place = player != nullptr ? IndexInList(team->players, count, player) : -1;
    if (place < 0) return nullptr;
    const uint8_t position = player->position;
    // The gap travels back through the position-mates. With positions 0, 1, 0, 0 and entry 0
    // leaving, entry 2 moves to 0, entry 3 moves to 2, and the gap ends at 3. Other players stay
    // put, and playerCount is unchanged because the gap still counts as an entry.
    team->players[place] = nullptr;
    for (int32_t i = place + 1; i < count; ++i) {
        PLAYER_RECORD* mate = team->players[i];
        if (mate == nullptr || mate->position != position) continue;
        team->players[place] = mate;
        team->players[i] = nullptr;
        place = i;
    }

    PLAYER_RECORD* best = nullptr;
    int32_t bestScore = 0;
    int32_t leagueTeams = GameMode_GetLeagueTeamCount();
    for (int32_t t = 0; t < leagueTeams; ++t) {
        const TEAM_RECORD* other = GameMode_GetTeam(t);
        if (other == nullptr || other == team || other->state == TEAM_STATE_UNLISTED) continue;
        if (SeasonQuery_TeamGroupClass(other) != groupClass) continue;
        int32_t otherCount = ListCount(other);
        for (int32_t i = 0; i < otherCount; ++i) {
            PLAYER_RECORD* c = other->players[i];
            if (c == nullptr || c->position != position || SeasonQuery_InjuryType(c) != 0) continue;
            // Compares ids, so a player already listed here is not added a second time.
            if (RosterTeam_HasPlayer(team, c)) continue;
            int32_t score = RosterRating_GetPerformanceScore(c, 0);
            // The first candidate is taken whatever his score, even a negative one. On a tie the
            // later candidate in team and list order wins.
            if (best == nullptr || score >= bestScore) {
                best = c;
                bestScore = score;
            }
        }
    }
    team->players[place] = best;
    return best;
}

void RosterTeam_AppendPlayer(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    // Past this test the stored count is below the capacity and can serve directly as the write
    // index.
    if (team == nullptr || ListCount(team) >= int32_t(TEAM_PLAYER_SLOTS)) return;
    team->players[team->playerCount] = player;
    ++team->playerCount;
}

// Goes through the league's teams in order and returns the first that lists the player's id.
// Roster_FindTeamOfPlayer does the same over the roster's teams of the masked kinds.
TEAM_RECORD* RosterPlayer_FindTeam(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    int32_t count = GameMode_GetLeagueTeamCount();
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team != nullptr && RosterTeam_HasPlayer(team, player)) return team;
    }
    return nullptr;
}

TEAM_RECORD* Roster_FindTeamOfPlayer(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    int32_t count = TeamList_Count(ROSTERLIST_TEAM_KIND_MASK);
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* team = TeamList_GetNth(ROSTERLIST_TEAM_KIND_MASK, i);
        if (team != nullptr && RosterTeam_HasPlayer(team, player)) return team;
    }
    return nullptr;
}

TEAM_RECORD* Game_GetTeamOfPlayer(const PLAYER_RECORD* player)
{
    if (!GameQuery_IsLoaded()) return Roster_FindTeamOfPlayer(player);
    if (player == nullptr) return nullptr;
    TEAM_RECORD* home = GameQuery_GetHomeTeam();
    if (home != nullptr && RosterTeam_HasPlayer(home, player)) return home;
    // Only the home list is searched, so the away team is the answer for any player not found
    // there.
    return GameQuery_GetAwayTeam();
}

TEXT_HANDLE Game_GetTeamNameTextOfPlayer(const PLAYER_RECORD* player)
{
    const TEAM_RECORD* team = Game_GetTeamOfPlayer(player);
    return team != nullptr ? RosterTeam_GetNameText2(team) : TEXT_HANDLE(ROSTERLIST_TEXT_NO_TEAM);
}

void RosterAssignment_Attach()
{
    int32_t count = Roster_GetAssignmentCount();
    for (int32_t a = 0; a < count; ++a) {
        ROSTER_ASSIGNMENT* entry = Roster_GetAssignment(a);
        TEAM_RECORD* team = entry != nullptr ? entry->team : nullptr;
        if (team == nullptr) continue;
        // playerCount has to be 0 here, because the loop below uses it both as the length to
        // search and as the next write index.
        ClearList(team);
        team->assignmentMark = 1;
        // Listed players close up over empty entries; starters keep the slot of their entry, and
        // a player named twice is listed once.
        for (uint32_t k = 0; k < ASSIGNMENT_PLAYERS; ++k) {
            PLAYER_RECORD* p = entry->players[k];
            if (p == nullptr || IndexInList(team->players, team->playerCount, p) >= 0) continue;
            team->players[team->playerCount] = p;
            team->players2[team->playerCount] = p;
            ++team->playerCount;
            // For entries A, null, B the list becomes A, B, while B takes starter slot 2 if the
            // group has one.
            if (k < TEAM_LINEUP_GROUP_SIZE) team->lineup[0][k] = p;
        }
        // ClearList did not touch players2, so names from an earlier list may still stand behind
        // the new count.
        for (int32_t i = team->playerCount; i < int32_t(TEAM_PLAYER_SLOTS); ++i) team->players2[i] = nullptr;
        SeasonQuery_LineupFillGroups(team, 1);
    }
}

void RosterAssignment_Detach()
{
    int32_t count = Roster_GetAssignmentCount();
    for (int32_t a = 0; a < count; ++a) {
        ROSTER_ASSIGNMENT* entry = Roster_GetAssignment(a);
        // The table entry itself is not changed, so a later attach can fill the same team again.
        if (entry != nullptr && entry->team != nullptr) ClearList(entry->team);
    }
}

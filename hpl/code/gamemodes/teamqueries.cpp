/*
 * Answers questions about a team's place in the league and keeps two tables of its own, five
 * values per team and the retired numbers per club, both indexed by league team index. Ranks and
 * standings are worked out afresh on each call by comparing the team with the others. Each retired
 * list ends at a marker; RetiredNumbers_SetList writes it, and the count, lookup and text
 * functions rely on it. RetiredNumbers_Load replaces all the lists from the text package.
 */
#include "hpl/code/gamemodes/teamqueries.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/stringres.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/season.h"

namespace {

struct TEAM_QUERIES {
    int32_t fiveValues[FRANCHISE_TEAMS][TEAM_FIVE_VALUES];
    int32_t retired[RETIRED_LISTS][RETIRED_LIST_CAPACITY];
};
// The end markers are set at start-up because 0 is a valid jersey number: a list of plain zeros
// would read as sixteen retired 0s. The five values stay 0 until Team_ResetFiveValues runs.
TEAM_QUERIES g_queries = [] {
    TEAM_QUERIES q{};
    for (auto& list : q.retired) list[0] = RETIRED_END;
    return q;
}();

// Special and created teams (any kind but a league club's) keep no retired numbers.
const int32_t* ListOf(const TEAM_RECORD* team)
{
    if (team == nullptr || team->kind != 0) return nullptr;
    const int32_t list = GameMode_GetTeamIndex(team);
    return list >= 0 && list < RETIRED_LISTS ? g_queries.retired[list] : nullptr;
}

// A team without games gets 0, which also avoids dividing by zero.
float WinShare(int32_t wins, int32_t losses) { return wins + losses > 0 ? float(wins) / float(wins + losses) : 0.0f; }

enum : int32_t { LAST_WINS_BYTE = 16, LAST_LOSSES_BYTE = 17 };

float Percentage(const TEAM_RECORD* team, bool lastSeason)
{
    if (lastSeason) return WinShare(team->seasonBytes[LAST_WINS_BYTE], team->seasonBytes[LAST_LOSSES_BYTE]);
    return WinShare(Team_GetWins(team), Team_GetLosses(team));
}

// The honour mark 100 gets its fixed text instead of being printed as a number. The caller must
// release the text returned.
TEXT_HANDLE NumberText(int32_t number)
{
    TEXT_HANDLE out;
    if (number == RETIRED_NOT_A_NUMBER) return TEXT_HANDLE(FRANCHISE_TEXT_RETIRED_HONOUR | 1u);
    TEXT_HANDLE format = FRANCHISE_TEXT_NUMBER | 1u;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_AssignFormatted(&out, &format, args);
    return out;
}

}  // namespace

int32_t Team_RankBy(const TEAM_RECORD* team, TEAM_MEASURE measure)
{
    if (team == nullptr || measure == nullptr) return 0;
    const float own = measure(team);
    int32_t rank = 1;
    // The team itself needs no skipping, since its measure is never greater than its own. Measures
    // of 50, 48, 48 and 45 give ranks 1, 2, 2 and 4.
    for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) {
        const TEAM_RECORD* other = GameMode_GetTeam(i);
        if (other != nullptr && measure(other) > own) ++rank;
    }
    return rank;
}

int32_t Team_GetStandingFromBottom(int32_t teamIndex)
{
    const TEAM_RECORD* team = GameMode_GetTeam(teamIndex);
    const int32_t count = GameMode_GetLeagueTeamCount();
    if (team == nullptr) return 0;
    // Every team is measured on the same season: the queried team's games decide which.
    const bool lastSeason = 4 * (Team_GetWins(team) + Team_GetLosses(team)) < Season_GetGameCount();
    // With a game count of 82, a team with 20 games (4 * 20 = 80) is still measured on last
    // season, and one with 21 (84) on this season.
    const float own = Percentage(team, lastSeason);
    int32_t above = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TEAM_RECORD* other = GameMode_GetTeam(i);
        if (other != nullptr && other != team && Percentage(other, lastSeason) > own) ++above;
    }
    // Only strictly better teams are taken off, so equal teams get the same standing: in a league
    // of 30 with 4 teams above, the result is 25.
    return count - 1 - above;
}

void Team_ResetFiveValues()
{
    for (auto& values : g_queries.fiveValues)
        for (int32_t& v : values) v = TEAM_FIVE_VALUE_RESET;
}

int32_t Team_GetFiveValue(const TEAM_RECORD* team, int32_t k)
{
    const int32_t t = GameMode_GetTeamIndex(team);
    // An index out of range gives 0, not the reset value of 20.
    if (t < 0 || t >= FRANCHISE_TEAMS || k < 0 || k >= TEAM_FIVE_VALUES) return 0;
    return g_queries.fiveValues[t][k];
}

void RetiredNumbers_Clear()
{
    for (auto& list : g_queries.retired) {
        std::memset(list, 0, sizeof list);
        list[0] = RETIRED_END;
    }
}

int32_t RetiredNumbers_Load()
{
    RetiredNumbers_Clear();
    int32_t kept = 0;
    for (int32_t list = 0; list < RETIRED_LISTS; ++list) {
        // One place fewer than the list's capacity, so the end marker still fits after 15 numbers.
        int32_t numbers[RETIRED_LIST_CAPACITY - 1];
        int32_t n = 0;
        const int32_t rows = StringRes_CountKey(FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_RETIRED, static_cast<uint32_t>(list));
        for (int32_t k = 0; k < rows && n < RETIRED_LIST_CAPACITY - 1; ++k) {
            // Set again for each row, so that a lookup that writes nothing cannot count the
            // previous row's number twice.
            uint32_t value = STRINGRES_NOT_FOUND;
            StringRes_NthValueForKey(&value, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_RETIRED, static_cast<uint32_t>(list), k, nullptr);
            // A jersey shows 0..99; anything else but the honour mark is not a retired number.
            if (value <= static_cast<uint32_t>(RETIRED_NOT_A_NUMBER)) numbers[n++] = static_cast<int32_t>(value);
        }
        // This call cannot be refused, as list and n are within its limits here, so adding n to
        // the total is right.
        RetiredNumbers_SetList(list, numbers, n);
        kept += n;
    }
    return kept;
}

int32_t RetiredNumbers_SetList(int32_t list, const int32_t* numbers, int32_t count)
{
    // A count of 16 is refused because the marker needs the last place. A count of 0 is accepted
    // even with null numbers and empties the list.
    if (list < 0 || list >= RETIRED_LISTS || count < 0 || count >= RETIRED_LIST_CAPACITY || (count > 0 && numbers == nullptr))
        return 0;
    int32_t* out = g_queries.retired[list];
    for (int32_t i = 0; i < count; ++i) out[i] = numbers[i];
    // Older numbers may remain after the marker, but the readers stop at it.
    out[count] = RETIRED_END;
    return 1;
}

int32_t RetiredNumbers_Count(const TEAM_RECORD* team)
{
    const int32_t* list = ListOf(team);
    int32_t n = 0;
    while (list != nullptr && n < RETIRED_LIST_CAPACITY && list[n] != RETIRED_END) ++n;
    return n;
}

int32_t RetiredNumbers_GetNth(const TEAM_RECORD* team, int32_t n)
{
    // A team without a list has a count of 0, so the null that ListOf gives for it is never
    // indexed.
    return n >= 0 && n < RetiredNumbers_Count(team) ? ListOf(team)[n] : RETIRED_END;
}

int32_t RetiredNumbers_Contains(const TEAM_RECORD* team, int32_t number)
{
    for (int32_t i = 0; i < RetiredNumbers_Count(team); ++i)
        if (ListOf(team)[i] == number) return 1;
    return 0;
}

void RetiredNumbers_FormatList(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    if (out == nullptr) return;
    // The old text is released first, so the caller must pass a valid or empty handle, and a team
    // with no numbers leaves it empty.
    TextHandle_Release(out);
    const int32_t count = RetiredNumbers_Count(team);
    if (count == 0) return;
    TEXT_HANDLE text = NumberText(RetiredNumbers_GetNth(team, 0));
    for (int32_t i = 1; i < count; ++i) {
        TEXT_HANDLE next = NumberText(RetiredNumbers_GetNth(team, i));
        // The last number uses its own joining text: 23, 33 and 91 grow from "23" to "23, 33" and
        // then "23, 33 and 91". With two numbers the last form is used at once.
        TEXT_HANDLE format = (i == count - 1 ? FRANCHISE_TEXT_LIST_LAST : FRANCHISE_TEXT_LIST_NEXT) | 1u;
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&text), TextArg(&next)}};
        TEXT_HANDLE joined;
        TextHandle_AssignFormatted(&joined, &format, args);
        // Both parts are released only after the joined text is made. That text then takes their
        // place, and the final one passes to the caller.
        TextHandle_Release(&text);
        TextHandle_Release(&next);
        text = joined;
    }
    *out = text;
}

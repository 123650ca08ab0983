/*
 * Turns a league's online game records into match lists, date lists and a season schedule, and
 * answers questions such as the next game or the last date. The list builders filter records by
 * kind, convert them one at a time and use the complete flag to tell whether something was cut off
 * or rejected. LeagueGames_FindLastDate instead works on lists obtained for the league through the
 * OnlineLeague calls. Dates and times are packed words with the largest unit in the highest bits,
 * so comparing words compares moments; the text and pack functions at the end use the same layout.
 */
#include "common/code/leaguedata/season.h"

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/seats.h"
#include "common/code/leaguedata/leaguetime.h"
#include "common/code/leaguedata/tourney.h"
#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlineleague.h"

namespace {

constexpr uint16_t kUndecided = 0xFFFF;

// A side's league index; -1 undecided; false for a side outside the league.
bool SideOf(uint16_t value, bool needed, int8_t* side)
{
    // Only where a missing side is allowed does 0xFFFF become -1; otherwise it goes on to the
    // range test and is refused.
    if (value == kUndecided && !needed) {
        *side = -1;
        return true;
    }
    if (value >= LEAGUE_TEAM_COUNT) return false;
    *side = static_cast<int8_t>(value);
    return true;
}

bool ToMatchup(const ONLINE_LEAGUE_GAME* r, bool teamsNeeded, LEAGUEDATA_MATCHUP* game)
{
    int8_t home = -1;
    int8_t away = -1;
    // Both sides are checked before the first write, so a refused record leaves the caller's game
    // as it was.
    if (!SideOf(r->firstTeam, teamsNeeded, &home) || !SideOf(r->secondTeam, teamsNeeded, &away)) return false;
    game->matchId = r->gameId;
    game->home = home;
    game->away = away;
    game->homeScore = static_cast<uint8_t>(r->value1);
    game->awayScore = static_cast<uint8_t>(r->value2);
    game->result = r->result;
    game->stage = r->byte1;
    game->group = r->grouping;
    game->number = r->byte3;
    return true;
}

// The league's games of one kind, in the order the service gave them; `limit` of them at most.
struct KIND_GAMES {
    // Points at the league's own records, which may be of several kinds; the loops that use it
    // must skip those of another kind.
    const ONLINE_LEAGUE_GAME* games = nullptr;
    int32_t count = 0;
    uint8_t kind = 0;

    KIND_GAMES(uint32_t league, uint8_t ofKind) : kind(ofKind)
    {
        // Kind 0 stands for no current games: the lookup is skipped and count stays 0, as it does
        // when the league is not found.
        const ONLINE_LEAGUE* l = kind != 0 ? OnlineLeague_Find(league) : nullptr;
        if (l != nullptr) games = l->games, count = l->gameCount;
    }
};

void FromRecords(LEAGUEDATA_MATCHLIST* list, const KIND_GAMES& records, int32_t limit, bool teamsNeeded,
                 int32_t* complete)
{
    // The limit counts records of the kind, usable or not. With no such records the list is empty
    // and still complete.
    list->Clear();
    bool all = true;
    int32_t taken = 0;
    for (int32_t i = 0; i < records.count; ++i) {
        if (records.games[i].kind != records.kind) continue;
        if (taken++ >= limit) {
            all = false;
            break;
        }
        LEAGUEDATA_MATCHUP game;
        // A record that cannot be converted costs only itself: the flag drops to 0 and the loop
        // goes on with the next.
        if (!ToMatchup(&records.games[i], teamsNeeded, &game) || list->IsFull()) {
            all = false;
            continue;
        }
        list->Add(game);
    }
    if (complete != nullptr) *complete = all ? 1 : 0;
}

void DatesFromRecords(LEAGUEDATA_DATETIMELIST* list, const KIND_GAMES& records, int32_t* complete)
{
    list->Clear();
    bool all = true;
    int32_t taken = 0;
    for (int32_t i = 0; i < records.count; ++i) {
        if (records.games[i].kind != records.kind) continue;
        if (taken++ >= LEAGUE_SEASON_GAME_CAPACITY) {
            all = false;
            break;
        }
        LEAGUEDATA_DATETIME date;
        // A bad date clears the flag but does not skip the entry, so the game stays listed as
        // unscheduled.
        if (!LeagueGames_RecordToDate(&records.games[i], &date)) all = false;
        if (list->IsFull()) {
            all = false;
            continue;
        }
        list->Add(date);
    }
    if (complete != nullptr) *complete = all ? 1 : 0;
}

bool PlayoffsUnderway(uint32_t league) { return OnlineLeague_IsPlayoffsUnderway(league); }

// Insertion sort by match id, ascending, stable.
void SortByMatchId(LEAGUEDATA_MATCHLIST* games)
{
    for (int32_t i = 1; i < games->GetCount(); ++i) {
        // Must be a copy, because the shifting below overwrites slot i.
        LEAGUEDATA_MATCHUP moving = games->GetAt(i);
        int32_t j = i;
        while (j > 0 && games->GetAt(j - 1).matchId > moving.matchId) {
            games->SetAt(j, games->GetAt(j - 1));
            --j;
        }
        games->SetAt(j, moving);
    }
}

// With the date above the time, one comparison orders by day and then by time: 5 March 2024,
// 19:30:00 gives 0x07E8030500131E00.
uint64_t DateKey(const LEAGUEDATA_DATETIME& d) { return (static_cast<uint64_t>(d.date) << 32) | d.time; }

// Returns the first entry with the id, or null. The pointer leads into the list, so use it before
// the list changes.
const LEAGUEDATA_DATETIME* FindDate(const LEAGUEDATA_DATETIMELIST* dates, uint32_t matchId)
{
    for (int32_t i = 0; i < dates->GetCount(); ++i) {
        if (dates->GetAt(i).matchId == matchId) return &dates->GetAt(i);
    }
    return nullptr;
}

}  // namespace

// Accepts undecided sides as -1, the rule the playoff list also uses.
bool LeagueGames_RecordToMatchup(const ONLINE_LEAGUE_GAME* record, LEAGUEDATA_MATCHUP* game)
{
    return ToMatchup(record, false, game);
}

bool LeagueGames_RecordToDate(const ONLINE_LEAGUE_GAME* r, LEAGUEDATA_DATETIME* date)
{
    *date = LEAGUEDATA_DATETIME();
    // Id and week are set before any check because DatesFromRecords adds the entry even when this
    // returns false; date and time then stay at their reset values.
    date->matchId = r->gameId;
    date->week = r->byte1;
    const ONLINE_DATE& d = r->date;
    const ONLINE_TIME& t = r->time;
    const bool unscheduled = d.year == 0 && d.month == 0 && d.day == 0;
    const bool dateValid = d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
    const bool timeValid = t.hour < 24 && t.minute < 60 && t.second < 60;
    if (unscheduled) {
        // All zeros is a valid unscheduled game, but a time of day without a date is refused.
        return t.hour == 0 && t.minute == 0 && t.second == 0;
    }
    // A date the service cannot mean (month 0 or 13) leaves the game unscheduled.
    if (!dateValid || !timeValid) return false;
    // 5 March 2024 packs to 0x07E80305, and 19:30:00 to 0x00131E00.
    date->date = (static_cast<uint32_t>(d.year) << 16) | (static_cast<uint32_t>(d.month) << 8) | d.day;
    date->time = (static_cast<uint32_t>(t.hour) << 16) | (static_cast<uint32_t>(t.minute) << 8) | t.second;
    return true;
}

// A season game needs both teams, so a record with an undecided side is left out and clears
// complete.
void LeagueGames_FromSeasonRecords(LEAGUEDATA_MATCHLIST* list, uint32_t league, int32_t* complete)
{
    FromRecords(list, KIND_GAMES(league, ONLINE_LEAGUE_KIND_SEASON), LEAGUE_SEASON_GAME_CAPACITY, true, complete);
}

// A playoff game may still wait for its teams; such sides are kept as -1 and do not clear
// complete.
void LeagueGames_FromPlayoffRecords(LEAGUEDATA_MATCHLIST* list, uint32_t league, int32_t* complete)
{
    int32_t done = 0;
    FromRecords(list, KIND_GAMES(league, ONLINE_LEAGUE_KIND_PLAYOFF), LEAGUE_PLAYOFF_GAME_CAPACITY, false, &done);
    if (complete != nullptr) *complete = done;
}

int32_t LeagueGames_GetCurrentKind(uint32_t league)
{
    // The playoffs are asked about first, so they win if both tests hold.
    // LeagueGames_FromCurrentRecords keeps the same order, which makes the match and date lists
    // cover the same kind.
    if (PlayoffsUnderway(league)) return ONLINE_LEAGUE_KIND_PLAYOFF;
    if (OnlineLeague_IsRegularSeason(league)) return ONLINE_LEAGUE_KIND_SEASON;
    return 0;
}

void LeagueGames_FromCurrentRecords(LEAGUEDATA_MATCHLIST* list, uint32_t league, int32_t* complete)
{
    if (PlayoffsUnderway(league)) {
        LeagueGames_FromPlayoffRecords(list, league, complete);
    } else if (OnlineLeague_IsRegularSeason(league)) {
        LeagueGames_FromSeasonRecords(list, league, complete);
    } else {
        // With neither phase running, an empty list is the whole answer, hence complete 1.
        list->Clear();
        if (complete != nullptr) *complete = 1;
    }
}

void LeagueDates_FromCurrentRecords(LEAGUEDATA_DATETIMELIST* list, uint32_t league, int32_t* complete)
{
    DatesFromRecords(list, KIND_GAMES(league, static_cast<uint8_t>(LeagueGames_GetCurrentKind(league))), complete);
}

void LeagueDates_FromSeasonRecords(LEAGUEDATA_DATETIMELIST* list, uint32_t league, int32_t* complete)
{
    DatesFromRecords(list, KIND_GAMES(league, ONLINE_LEAGUE_KIND_SEASON), complete);
}

// Loads the season games and derives the week summary from them. No games gives complete 0, unlike
// in the list builders; a partly converted season still fills the schedule and passes on the
// builder's flag.
void LeagueSeason_BuildFromLeague(LEAGUEDATA_SEASON_SCHEDULE* schedule, uint32_t league, int32_t* complete)
{
    int32_t all = 0;
    LeagueGames_FromSeasonRecords(&schedule->games, league, &all);
    const LEAGUEDATA_MATCHLIST& games = schedule->games;
    if (games.IsEmpty()) {
        // No games: the header must not keep another league's weeks.
        *schedule = LEAGUEDATA_SEASON_SCHEDULE();
        if (complete != nullptr) *complete = 0;
        return;
    }
    uint8_t lastWeek = 0;
    // The two ends start crossed over so that the first game settles both: a game on day 3 gives 3
    // and 3.
    uint8_t firstDay = 5;
    uint8_t lastDay = 1;
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games.GetAt(i);
        if (g.stage > lastWeek) lastWeek = g.stage;
        // Maps the group to a day from 1 to 5: group 7 gives 7 % 5 + 1 = 3.
        uint8_t d = static_cast<uint8_t>(g.group % 5 + 1);
        if (d < firstDay) firstDay = d;
        if (d > lastDay) lastDay = d;
    }
    schedule->lastWeek = lastWeek;
    schedule->firstWeek = 1;
    // In the regular season the phase number serves as the week; at other times the last week
    // counts as current.
    schedule->currentWeek = OnlineLeague_IsRegularSeason(league)
                                ? static_cast<uint8_t>(OnlineLeague_GetPhase(league))
                                : lastWeek;
    schedule->firstDay = firstDay;
    schedule->lastDay = lastDay;
    // One team stands for the whole league: gamesPerWeek is the number of games the first game's
    // home team has in the last week. The index is a real team because season records need both
    // sides.
    const int32_t team = games.GetAt(0).home;
    uint8_t perWeek = 0;
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games.GetAt(i);
        if (g.stage == lastWeek && g.HasTeam(team)) ++perWeek;
    }
    schedule->gamesPerWeek = perWeek;
    if (complete != nullptr) *complete = all;
}

void LeagueSeason_GetGames(const LEAGUEDATA_SEASON_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list)
{
    list->Assign(schedule->games);
}

void LeagueSeason_GetWeekGames(const LEAGUEDATA_SEASON_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list, int32_t week)
{
    // The list is cleared before the schedule is read, so it must not be the schedule's own games.
    list->Clear();
    for (int32_t i = 0; i < schedule->games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games.GetAt(i);
        if (g.stage == week) list->Add(g);
    }
}

void LeagueSeason_GetCurrentWeekGames(const LEAGUEDATA_SEASON_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list)
{
    LeagueSeason_GetWeekGames(schedule, list, schedule->currentWeek);
}

// Only an unplayed game of the current week gives 0, so a week without games counts as played.
int32_t LeagueSeason_IsCurrentWeekPlayed(const LEAGUEDATA_SEASON_SCHEDULE* schedule)
{
    for (int32_t i = 0; i < schedule->games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = schedule->games.GetAt(i);
        if (g.stage == schedule->currentWeek && !g.IsPlayed()) return 0;
    }
    return 1;
}

// Picks the unplayed game with the lowest match id, not the earliest date. The complete flag is 1
// on every path, so a caller recognizes that there is no game by the reset one.
void LeagueGames_FindNextGame(LEAGUEDATA_MATCHUP* game, uint32_t league, int32_t* complete)
{
    game->Reset();
    LEAGUEDATA_MATCHLIST games;
    LeagueGames_FromCurrentRecords(&games, league, nullptr);
    const LEAGUEDATA_USER* me = OnlineLeague_GetMyUserOf(league);
    const int32_t team = me != nullptr ? me->team : -1;
    LEAGUEDATA_MATCHLIST open;
    for (int32_t i = 0; i < games.GetCount(); ++i) {
        const LEAGUEDATA_MATCHUP& g = games.GetAt(i);
        if (!g.IsPlayed() && g.HasTeam(team)) open.Add(g);
    }
    SortByMatchId(&open);
    if (!open.IsEmpty()) *game = open.GetAt(0);
    if (complete != nullptr) *complete = 1;
}

// Takes the latest scheduled date and reports it only if its game is among the unplayed ones. When
// that game has been played, nothing is found, even if games with earlier dates are still open.
void LeagueGames_FindLastDate(LEAGUEDATA_DATETIME* date, uint32_t league, int32_t* found)
{
    *date = LEAGUEDATA_DATETIME();
    if (found != nullptr) *found = 0;
    const LEAGUEDATA_DATETIMELIST* all = OnlineLeague_GetGamesOf(league);
    if (all == nullptr) return;
    LEAGUEDATA_DATETIMELIST dates;
    for (int32_t i = 0; i < all->GetCount(); ++i) {
        if (all->GetAt(i).HasDateOrTime()) dates.Add(all->GetAt(i));
    }
    // Latest date first; equal dates keep their order.
    for (int32_t i = 1; i < dates.GetCount(); ++i) {
        LEAGUEDATA_DATETIME moving = dates.GetAt(i);
        int32_t j = i;
        // Only the date word is compared: of two games on one day, the one listed first stays
        // ahead whatever their times.
        while (j > 0 && dates.GetAt(j - 1).date < moving.date) {
            dates.SetAt(j, dates.GetAt(j - 1));
            --j;
        }
        dates.SetAt(j, moving);
    }
    LEAGUEDATA_MATCHLIST open;
    if (OnlineLeague_IsPlayoffsUnderway(league)) {
        const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummaryOf(league);
        LEAGUEDATA_MATCHLIST games;
        if (tourney != nullptr) LeagueTourney_GetGames(tourney, &games);
        for (int32_t i = 0; i < games.GetCount(); ++i) {
            if (!games.GetAt(i).IsPlayed()) open.Add(games.GetAt(i));
        }
    } else {
        const LEAGUEDATA_SEASON_SCHEDULE* season = OnlineLeague_GetScheduleOf(league);
        // Without a schedule no game is open, and the search ends with found at 0.
        for (int32_t i = 0; season != nullptr && i < season->games.GetCount(); ++i) {
            if (!season->games.GetAt(i).IsPlayed()) open.Add(season->games.GetAt(i));
        }
    }
    if (dates.IsEmpty() || open.IsEmpty()) return;
    const LEAGUEDATA_DATETIME& latest = dates.GetAt(0);
    for (int32_t i = 0; i < open.GetCount(); ++i) {
        if (open.GetAt(i).matchId == latest.matchId) {
            *date = latest;
            if (found != nullptr) *found = 1;
            return;
        }
    }
}

void LeagueGames_SortByDate(LEAGUEDATA_MATCHLIST* games, const LEAGUEDATA_DATETIMELIST* dates)
{
    // A game without a date entry sorts first, as an unscheduled game.
    auto keyOf = [dates](const LEAGUEDATA_MATCHUP& g) -> uint64_t {
        // Each key costs a scan of the date list, and the sort asks for one at every comparison.
        const LEAGUEDATA_DATETIME* d = FindDate(dates, g.matchId);
        return d != nullptr ? DateKey(*d) : 0;
    };
    for (int32_t i = 1; i < games->GetCount(); ++i) {
        LEAGUEDATA_MATCHUP moving = games->GetAt(i);
        const uint64_t key = keyOf(moving);
        int32_t j = i;
        // Equal keys are passed too, so ties come out reversed: games 1, 2, 3 with the same key
        // end as 3, 2, 1.
        while (j > 0 && keyOf(games->GetAt(j - 1)) >= key) {
            games->SetAt(j, games->GetAt(j - 1));
            --j;
        }
        games->SetAt(j, moving);
    }
}

// Returns 1 only for a moment strictly later than now; the current second gives 0, and so does an
// unscheduled entry with zero date and time.
int32_t LeagueDateTime_IsInFuture(const LEAGUEDATA_DATETIME* date)
{
    uint32_t nowDate = 0;
    uint32_t nowTime = 0;
    LeagueTime_NowWords(&nowDate, &nowTime);
    // The service's words: year in the low 16 bits, then month and day; hour low, then minute, second.
    const uint32_t today = ((nowDate & 0xFFFFu) << 16) | (((nowDate >> 16) & 0xFFu) << 8) | (nowDate >> 24);
    // The reordering makes the words comparable with the packed ones: 0x050307E8 becomes
    // 0x07E80305, and 0x00001E13 becomes 0x00131E00.
    const uint32_t clock = ((nowTime & 0xFFu) << 16) | (((nowTime >> 8) & 0xFFu) << 8) | ((nowTime >> 16) & 0xFFu);
    // The time decides only when both dates are the same day.
    if (date->date != today) return date->date > today ? 1 : 0;
    return clock < date->time ? 1 : 0;
}

namespace {

TEXT_HANDLE StaticText(uint32_t id)
{
    TEXT_HANDLE h;
    TextHandle_SetStaticId(&h, id);
    return h;
}

}  // namespace

TEXT_HANDLE* LeagueDateTime_GetDateText(TEXT_HANDLE* out, const LEAGUEDATA_DATETIME* date)
{
    if (!date->HasDateOrTime()) {
        *out = StaticText(LEAGUE_TEXT_UNSCHEDULED);
        return out;
    }
    TEXT_HANDLE source = StaticText(LEAGUE_TEXT_DATE_FORMAT);
    int32_t month = static_cast<int32_t>((date->date >> 8) & 0xFFu);
    int32_t day = static_cast<int32_t>(date->date & 0xFFu);
    // The arguments are given by address, so month and day must stay alive until the formatting
    // call. The year is not passed.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&month), TextArg(&day)}};
    *out = 0;
    return TextHandle_MakeFormatted(out, &source, args);
}

TEXT_HANDLE* LeagueDateTime_GetTimeText(TEXT_HANDLE* out, const LEAGUEDATA_DATETIME* date)
{
    if (!date->HasDateOrTime()) {
        *out = StaticText(LEAGUE_TEXT_UNSCHEDULED);
        return out;
    }
    TEXT_HANDLE source = StaticText(LEAGUE_TEXT_TIME_FORMAT);
    int32_t hour = static_cast<int32_t>((date->time >> 16) & 0xFFu);
    int32_t minute = static_cast<int32_t>((date->time >> 8) & 0xFFu);
    // Hours 0 to 11 are morning, and 12 onwards is afternoon. The hour itself is passed
    // unconverted, 19 as 19.
    TEXT_HANDLE half = StaticText(hour < 12 ? LEAGUE_TEXT_MORNING : LEAGUE_TEXT_AFTERNOON);
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&hour), TextArg(&minute), TextArg(&half)}};
    *out = 0;
    return TextHandle_MakeFormatted(out, &source, args);
}

// Splits without range checks: 0x07E80305 gives 2024, 3, 5, and 0 gives an all-zero record.
void LeagueDate_Unpack(LEAGUE_DATE* record, uint32_t value)
{
    record->year = static_cast<uint16_t>(value >> 16);
    record->month = static_cast<uint8_t>(value >> 8);
    record->day = static_cast<uint8_t>(value);
}

// The inverse of LeagueDate_Unpack; any 32-bit value survives the round trip.
uint32_t LeagueDate_Pack(const LEAGUE_DATE* record)
{
    return (static_cast<uint32_t>(record->year) << 16) | (static_cast<uint32_t>(record->month) << 8) | record->day;
}

void LeagueTime_Unpack(LEAGUE_TIME_OF_DAY* bytes, uint32_t value)
{
    // The top eight bits of the value have no field and are dropped.
    bytes->hour = static_cast<uint8_t>(value >> 16);
    bytes->minute = static_cast<uint8_t>(value >> 8);
    bytes->second = static_cast<uint8_t>(value);
    bytes->zero = 0;
}

// Also clears the fourth byte in the caller's record, which is why the parameter is not const;
// that byte never reaches the result.
uint32_t LeagueTime_Pack(LEAGUE_TIME_OF_DAY* bytes)
{
    bytes->zero = 0;
    return (static_cast<uint32_t>(bytes->hour) << 16) | (static_cast<uint32_t>(bytes->minute) << 8) | bytes->second;
}

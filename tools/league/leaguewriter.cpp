/*
 * Builds a league entry in memory and serialises it to the download's bytes. LeagueWriter_NewEntry
 * starts from a cleared entry, and the adders append at each table's count and then raise it, so a
 * member must exist before its roster players. Game records are made on their own, dated and
 * scored, and then copied into the season or playoff table. LeagueWriter_Write emits a fixed-size
 * header followed by the used rows of each table, and the sample league runs the building steps in
 * that order.
 */
#include "tools/league/leaguewriter.h"

#include <cstring>

#include "common/code/leaguedata/roundrobin.h"

namespace {

// Fills the whole field: the text, cut to units - 1 characters, then zeros to the end. Null text
// gives an all-zero field, and nothing from an earlier, longer text survives into the written
// bytes.
void PutText(char16_t* out, int32_t units, const char16_t* text)
{
    int32_t n = 0;
    for (; text != nullptr && n < units - 1 && text[n] != 0; ++n) out[n] = text[n];
    for (; n < units; ++n) out[n] = 0;
}

// Appends the value's bytes as they lie in memory, in the host's byte order, so T must be
// trivially copyable. An array argument keeps its array type, so a name goes out at its full width
// and not as a pointer.
template <typename T>
void Put(std::vector<uint8_t>* out, const T& value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    out->insert(out->end(), p, p + sizeof(T));
}

}  // namespace

std::unique_ptr<LEAGUE_ENTRY> LeagueWriter_NewEntry(const char16_t* name, uint8_t type, uint8_t status,
                                                   uint8_t statusStep, uint16_t seasonLength)
{
    auto entry = std::make_unique<LEAGUE_ENTRY>();
    // Has to come before the assignments below, which it would otherwise wipe.
    LeagueEntry_Clear(entry.get());
    PutText(entry->name, LEAGUE_ENTRY_TEXT_UNITS, name);
    entry->type = type;
    entry->status = status;
    entry->statusStep = statusStep;
    entry->seasonLength = seasonLength;
    entry->playoffTeams = 4;
    entry->dayCount = 1;
    return entry;
}

int32_t LeagueWriter_AddMember(LEAGUE_ENTRY* entry, uint64_t memberId, int16_t team, uint32_t flags,
                               const char16_t* name)
{
    if (entry->memberCount >= LEAGUE_ENTRY_MEMBER_CAPACITY) return -1;
    LEAGUE_MEMBER_RECORD* m = &entry->members[entry->memberCount];
    // Also zeroes rosterCount, which is where LeagueWriter_AddRosterPlayer starts appending.
    std::memset(m, 0, sizeof(*m));
    m->memberId = memberId;
    m->team = team;
    m->flags = flags;
    PutText(m->name, LEAGUE_ENTRY_NAME_UNITS, name);
    // The limit only grows: with a limit of 2, a third member raises it to 3, while a limit of 30
    // stays.
    if (entry->memberLimit < entry->memberCount + 1) entry->memberLimit = static_cast<uint16_t>(entry->memberCount + 1);
    return entry->memberCount++;
}

// Also returns -1 for a member index not yet added. Only the player number is written; the rest of
// the row keeps the zeros LeagueWriter_AddMember put there.
int32_t LeagueWriter_AddRosterPlayer(LEAGUE_ENTRY* entry, int32_t member, uint16_t player)
{
    if (member < 0 || member >= entry->memberCount) return -1;
    LEAGUE_MEMBER_RECORD* m = &entry->members[member];
    if (m->rosterCount >= LEAGUE_ENTRY_ROSTER_CAPACITY) return -1;
    m->roster[m->rosterCount].player = player;
    return static_cast<int32_t>(m->rosterCount++);
}

// Keys are not compared, so adding the same key twice makes two rows.
int32_t LeagueWriter_AddSetting(LEAGUE_ENTRY* entry, uint16_t key, int32_t value)
{
    if (entry->settingCount >= LEAGUE_ENTRY_SETTING_CAPACITY) return -1;
    LEAGUE_SETTING* s = &entry->settings[entry->settingCount];
    s->value = value;
    s->key = key;
    s->side = 0;
    s->reserved = 0;
    return entry->settingCount++;
}

LEAGUE_GAME_RECORD LeagueWriter_Game(uint32_t matchId, uint16_t home, uint16_t away, uint8_t stage, uint8_t group,
                                     uint8_t number)
{
    LEAGUE_GAME_RECORD g;
    // Leaves the scores, date and result at zero, so the game counts as unplayed until
    // LeagueWriter_SetResult runs.
    std::memset(&g, 0, sizeof(g));
    g.matchId = matchId;
    g.home = home;
    g.away = away;
    g.stage = stage;
    g.group = group;
    g.number = number;
    return g;
}

void LeagueWriter_SetResult(LEAGUE_GAME_RECORD* game, uint32_t homeScore, uint32_t awayScore)
{
    game->homeScore = homeScore;
    game->awayScore = awayScore;
    // Equal scores give 0x22, and that includes 0 to 0, so an unplayed game must not be passed
    // through here.
    game->result = homeScore > awayScore ? 0x10 : homeScore < awayScore ? 0x01 : 0x22;
}

// Values are stored without range checks, and the zone field is left as it was.
void LeagueWriter_SetDate(LEAGUE_GAME_RECORD* game, uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                          uint8_t minute)
{
    game->year = year;
    game->month = month;
    game->day = day;
    game->hour = hour;
    game->minute = minute;
    game->second = 0;
}

// Stores a copy, so later changes to the caller's record do not reach the entry.
int32_t LeagueWriter_AddSeasonGame(LEAGUE_ENTRY* entry, const LEAGUE_GAME_RECORD& game)
{
    if (entry->seasonGameCount >= LEAGUE_ENTRY_SEASON_GAME_CAPACITY) return -1;
    entry->seasonGames[entry->seasonGameCount] = game;
    return entry->seasonGameCount++;
}

int32_t LeagueWriter_AddPlayoffGame(LEAGUE_ENTRY* entry, const LEAGUE_GAME_RECORD& game)
{
    if (entry->playoffGameCount >= LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY) return -1;
    entry->playoffGames[entry->playoffGameCount] = game;
    return entry->playoffGameCount++;
}

std::vector<uint8_t> LeagueWriter_Write(const LEAGUE_ENTRY& e)
{
    std::vector<uint8_t> out;
    // The order of these calls is the header's layout; moving one shifts every field after it.
    Put(&out, static_cast<uint32_t>(LEAGUE_DOWNLOAD_MAGIC));
    Put(&out, static_cast<uint32_t>(LEAGUE_DOWNLOAD_VERSION));
    Put(&out, e.leagueId);
    Put(&out, e.ownerId);
    Put(&out, e.name);
    Put(&out, e.secondText);
    Put(&out, e.thirdText);
    Put(&out, e.type);
    Put(&out, e.status);
    Put(&out, e.statusStep);
    Put(&out, e.playoffTeams);
    Put(&out, e.dayCount);
    Put(&out, e.optionByte);
    Put(&out, e.seasonLength);
    Put(&out, e.flags);
    Put(&out, e.memberLimit);
    Put(&out, e.memberCount);
    Put(&out, e.settingCount);
    Put(&out, e.seasonGameCount);
    Put(&out, e.playoffGameCount);
    // Pads the header with zeros to its fixed size, so the member records start at that offset.
    // The fields above must fit within it, because resize would cut off any excess.
    out.resize(LEAGUE_DOWNLOAD_HEADER_SIZE, 0);
    // Rows go out whole, and unused ones are not written, so each table starts where the one
    // before it ends.
    for (uint32_t i = 0; i < e.memberCount && i < LEAGUE_ENTRY_MEMBER_CAPACITY; ++i) Put(&out, e.members[i]);
    for (uint32_t i = 0; i < e.settingCount && i < LEAGUE_ENTRY_SETTING_CAPACITY; ++i) Put(&out, e.settings[i]);
    for (uint32_t i = 0; i < e.seasonGameCount && i < LEAGUE_ENTRY_SEASON_GAME_CAPACITY; ++i) Put(&out, e.seasonGames[i]);
    for (uint32_t i = 0; i < e.playoffGameCount && i < LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY; ++i) Put(&out, e.playoffGames[i]);
    return out;
}

std::unique_ptr<LEAGUE_ENTRY> LeagueWriter_SampleLeague()
{
    auto entry = LeagueWriter_NewEntry(u"Sample League", 1, LEAGUE_STATUS_SEASON, LEAGUEWRITER_SAMPLE_WEEK,
                                       LEAGUEWRITER_SAMPLE_ROUNDS);
    entry->leagueId = 0x5A11u;
    // The id of the second member, as the loop below hands out 1001 to 1007.
    entry->ownerId = 1001;
    static const char16_t* const kNames[LEAGUEWRITER_SAMPLE_TEAMS] = {
        u"You", u"Commissioner", u"Baseline", u"Fastbreak", u"Hookshot", u"Alleyoop", u"Backboard", u"Swish"};
    // The user's own seat carries no member id in the user's own copy of the league.
    LeagueWriter_AddMember(entry.get(), 0, 0, 1, kNames[0]);
    for (int32_t t = 1; t < LEAGUEWRITER_SAMPLE_TEAMS; ++t) {
        LeagueWriter_AddMember(entry.get(), 1000u + static_cast<uint64_t>(t), static_cast<int16_t>(t), 0, kNames[t]);
    }
    for (int32_t m = 0; m < LEAGUEWRITER_SAMPLE_TEAMS; ++m) {
        // Player numbers are spaced 15 a team so that rosters never overlap: member 2 gets 30 to
        // 34.
        for (int32_t p = 0; p < 5; ++p) LeagueWriter_AddRosterPlayer(entry.get(), m, static_cast<uint16_t>(m * 15 + p));
    }
    entry->memberLimit = LEAGUEWRITER_SAMPLE_TEAMS;
    // Best-of-seven finals and semifinals, best-of-three before.
    LeagueWriter_AddSetting(entry.get(), 5, 2);
    // The values match the wins that decide a series: 2 for a best of three, 4 for a best of
    // seven.
    LeagueWriter_AddSetting(entry.get(), 6, 2);
    LeagueWriter_AddSetting(entry.get(), 7, 4);
    LeagueWriter_AddSetting(entry.get(), 8, 4);

    uint32_t teams[LEAGUEWRITER_SAMPLE_TEAMS];
    // Team numbers equal member indices, so the schedule's home and away match the members' team
    // fields.
    for (int32_t t = 0; t < LEAGUEWRITER_SAMPLE_TEAMS; ++t) teams[t] = static_cast<uint32_t>(t);
    // 14 rounds of 8 / 2 = 4 games make 56 entries.
    LEAGUE_SCHEDULE_ENTRY rounds[LEAGUEWRITER_SAMPLE_ROUNDS * LEAGUEWRITER_SAMPLE_TEAMS / 2] = {};
    LeagueSchedule_GenerateRoundRobin(rounds, teams, LEAGUEWRITER_SAMPLE_TEAMS, LEAGUEWRITER_SAMPLE_ROUNDS, 0);
    uint32_t matchId = 1;
    for (const LEAGUE_SCHEDULE_ENTRY& r : rounds) {
        LEAGUE_GAME_RECORD g = LeagueWriter_Game(matchId, r.home, r.away, r.week, r.round, r.game);
        // One round a day from 2007-11-01 at 19:00 or 19:30.
        LeagueWriter_SetDate(&g, 2007, 11, r.round, 19, static_cast<uint8_t>(r.game % 2 == 0 ? 30 : 0));
        if (r.round <= LEAGUEWRITER_SAMPLE_PLAYED_ROUNDS) {
            // Deterministic scores; the lower team index wins two games of three.
            const uint32_t base = 90u + (matchId * 7u) % 25u;
            // For teams 2 at home and 5 away, round 1 sums to 8, not a multiple of 3, so team 2
            // wins; round 2 sums to 9 and team 5 wins.
            const bool homeWins = ((r.home + r.away + r.round) % 3) != 0 ? r.home < r.away : r.home > r.away;
            // The base runs from 90 to 114 and the winner gets 6 more, so no sample game is tied.
            // Match 1 has base 97 and ends 103 to 97.
            LeagueWriter_SetResult(&g, homeWins ? base + 6 : base, homeWins ? base : base + 6);
        }
        LeagueWriter_AddSeasonGame(entry.get(), g);
        ++matchId;
    }
    return entry;
}

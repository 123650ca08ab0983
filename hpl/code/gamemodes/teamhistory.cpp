/*
 * Counts a team's titles in its roster record and keeps, in the franchise state, the seasons it
 * won and its best and worst regular season. The counters work in any mode; the season entries are
 * reached through TeamHistory_Get, which gives null for a team without one. Adding a championship
 * and recording all teams both use the current season number, so they must run before it moves on.
 * For saving, each entry is packed into 16 bytes; on loading, TeamHistory_Check must pass before
 * TeamHistory_Unpack, which copies without testing.
 */
#include "hpl/code/gamemodes/teamhistory.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/offseason.h"

// The title mask and the range checks below use the history's own season count. If the franchise
// ran longer than that, its later seasons would be dropped without a sign.
static_assert(TEAM_HISTORY_SEASONS == FRANCHISE_LAST_SEASON + 1);

namespace {

enum : int32_t { TITLES_BYTE = 0, CONFERENCE_BYTE = 1, FOUNDED_WORD = 0, MAX_BYTE = 255 };

// Clamps to what a byte holds, so 300 becomes 255 instead of wrapping to 44.
uint8_t Saturated(int32_t value) { return static_cast<uint8_t>(value < 0 ? 0 : value > MAX_BYTE ? MAX_BYTE : value); }

void AddToByte(uint8_t* byte)
{
    // A full counter stays at 255; a plain increment would wrap it to 0 and wipe out the honours.
    if (*byte < MAX_BYTE) ++*byte;
}

// The franchise's seasons fit the title mask; bits past them are never set.
constexpr uint64_t kSeasonMask = (uint64_t{1} << TEAM_HISTORY_SEASONS) - 1u;

// a/b above c/d, by cross products of small counts.
bool ShareAbove(int32_t wins, int32_t losses, int32_t otherWins, int32_t otherLosses)
{
    // Multiplying out avoids rounding and a division by zero games. 3-1 against 5-3 compares 3 * 8
    // = 24 with 5 * 4 = 20, so it is above. Equal shares give false, which is what lets the
    // earlier season keep a tie.
    return int64_t(wins) * (otherWins + otherLosses) > int64_t(otherWins) * (wins + losses);
}

// The caller owns the text returned and must either keep it or release it.
TEXT_HANDLE YearText(int32_t year)
{
    TEXT_HANDLE format = FRANCHISE_TEXT_HISTORY_YEAR | 1u, out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&year)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

}  // namespace

int32_t Team_GetChampionshipCount(const TEAM_RECORD* team) { return team != nullptr ? team->bytes174[TITLES_BYTE] : 0; }
int32_t Team_GetConferenceTitleCount(const TEAM_RECORD* team) { return team != nullptr ? team->bytes174[CONFERENCE_BYTE] : 0; }
int32_t Team_GetFoundingYear(const TEAM_RECORD* team) { return team != nullptr ? static_cast<int32_t>(team->words548[FOUNDED_WORD]) : 0; }
int32_t Team_GetRetiredNumbers(const TEAM_RECORD* team) { return team != nullptr ? team->word172 : 0; }

void Team_AddChampionship(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    AddToByte(&team->bytes174[TITLES_BYTE]);
    const int32_t season = GameMode_GetSeasonNumber();
    // The counter has already gone up here, so a title outside a franchise still counts but leaves
    // no season. The range test also keeps the shift below within the 64-bit mask.
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE || season < 0 || season >= TEAM_HISTORY_SEASONS) return;
    if (TEAM_SEASON_HISTORY* h = TeamHistory_Get(team)) h->titleSeasons |= uint64_t{1} << season;
}

void Team_AddConferenceTitle(TEAM_RECORD* team)
{
    if (team != nullptr) AddToByte(&team->bytes174[CONFERENCE_BYTE]);
}

int32_t Team_GetChampionships(const TEAM_RECORD* team, TEXT_HANDLE* years)
{
    if (years != nullptr) *years = TEXT_HANDLE();
    // The years are emptied before this test, so an early return never leaves the caller with an
    // old list.
    if (team == nullptr || TeamRec_IsCreated(team)) return 0;
    const TEAM_SEASON_HISTORY* h = GameMode_GetType() == LEAGUE_MODE_FRANCHISE ? TeamHistory_Get(team) : nullptr;
    if (years != nullptr && h != nullptr) {
        const TEXT_HANDLE join = FRANCHISE_TEXT_HISTORY_YEAR_LIST | 1u;
        // Seasons run upwards, so the years come out in order: bits 2 and 5 give 2011 and then
        // 2014.
        for (int32_t season = 0; season < TEAM_HISTORY_SEASONS; ++season) {
            if ((h->titleSeasons >> season & 1u) == 0) continue;
            TEXT_HANDLE year = YearText(TEAM_HISTORY_FIRST_FINALS_YEAR + season);
            // The first year found becomes the list itself, so it is not released; only later
            // years need the joining text.
            if (*years == TEXT_HANDLE()) {
                *years = year;
                continue;
            }
            // The list so far is the first argument and the new year the second. The year's own
            // text is released only after the join has used it.
            TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(years), TextArg(&year)}};
            TextHandle_AssignFormatted(years, &join, args);
            TextHandle_Release(&year);
        }
    }
    // The count comes from the team record, not from the mask, so it can be higher than the number
    // of years listed, for example when titles were won outside the franchise.
    return Team_GetChampionshipCount(team);
}

TEAM_SEASON_HISTORY* TeamHistory_Get(const TEAM_RECORD* team)
{
    const int32_t t = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    return t >= 0 && t < FRANCHISE_TEAMS ? &Franchise_GetState()->teamHistory[t] : nullptr;
}

void TeamHistory_RecordSeason(TEAM_RECORD* team, int32_t season, int32_t wins, int32_t losses)
{
    TEAM_SEASON_HISTORY* h = TeamHistory_Get(team);
    if (h == nullptr || season < 0 || season >= TEAM_HISTORY_SEASONS || wins < 0 || losses < 0 || wins + losses == 0) return;
    // lastSeason holds the season + 1, so after season 3 it is 4 and a second call for season 3
    // stops here, as does one for any earlier season.
    if (h->lastSeason > season) return;
    const uint8_t w = Saturated(wins), l = Saturated(losses);
    // With nothing recorded yet, the first season becomes both best and worst, whatever its share.
    // The 0 in lastSeason marks that case, so it must not be updated until both tests are done.
    if (h->lastSeason == 0 || ShareAbove(w, l, h->bestWins, h->bestLosses))
        h->bestSeason = static_cast<uint8_t>(season), h->bestWins = w, h->bestLosses = l;
    if (h->lastSeason == 0 || ShareAbove(h->worstWins, h->worstLosses, w, l))
        h->worstSeason = static_cast<uint8_t>(season), h->worstWins = w, h->worstLosses = l;
    h->lastSeason = static_cast<uint8_t>(season + 1);
}

void TeamHistory_RecordAllSeasons()
{
    // The season number and the teams' win and loss counters must still belong to the finished
    // season when this runs.
    const int32_t season = GameMode_GetSeasonNumber();
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
        if (TEAM_RECORD* team = GameMode_GetTeam(t))
            TeamHistory_RecordSeason(team, season, team->seasonCounters[0], team->seasonCounters[1]);
}

// ---- Saved form ----

namespace {

enum : uint32_t { ENTRY_BYTES = 16 };
static_assert(uint32_t(TEAM_HISTORY_SAVED_BYTES) == ENTRY_BYTES * uint32_t(FRANCHISE_TEAMS));

}  // namespace

void TeamHistory_Pack(uint8_t* out)
{
    const FRANCHISE_STATE* s = Franchise_GetState();
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_SEASON_HISTORY& h = s->teamHistory[t];
        uint8_t* at = out + ENTRY_BYTES * t;
        // Masking the titles here matches the test in TeamHistory_Check, which refuses an image
        // with a bit set past the last season.
        const uint64_t titles = h.titleSeasons & kSeasonMask;
        std::memcpy(at, &titles, sizeof titles);
        // The byte order here is the saved layout: TeamHistory_Check and TeamHistory_Unpack read
        // the same positions, 8 to 14, by number, so all three must change together.
        const uint8_t bytes[8] = {h.lastSeason, h.bestSeason, h.bestWins, h.bestLosses, h.worstSeason, h.worstWins, h.worstLosses, 0};
        std::memcpy(at + 8, bytes, sizeof bytes);
    }
}

const char* TeamHistory_Check(const uint8_t* in)
{
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const uint8_t* at = in + ENTRY_BYTES * t;
        uint64_t titles;
        std::memcpy(&titles, at, sizeof titles);
        const uint8_t last = at[8], best = at[9], worst = at[12];
        if ((titles & ~kSeasonMask) != 0) return "team title in a season past the franchise";
        if (last > TEAM_HISTORY_SEASONS) return "team history past the franchise's seasons";
        // Recorded seasons run from 0 to last - 1, so with last = 4 a best season of 4 is refused.
        // An entry with last = 0 has no best or worst to test, and an entry of zeros passes as an
        // empty history.
        if (last != 0 && (best >= last || worst >= last)) return "team best or worst season past its history";
    }
    return nullptr;
}

void TeamHistory_Unpack(const uint8_t* in)
{
    FRANCHISE_STATE* s = Franchise_GetState();
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_SEASON_HISTORY& h = s->teamHistory[t];
        const uint8_t* at = in + ENTRY_BYTES * t;
        std::memcpy(&h.titleSeasons, at, sizeof h.titleSeasons);
        h.lastSeason = at[8];
        h.bestSeason = at[9];
        h.bestWins = at[10];
        h.bestLosses = at[11];
        h.worstSeason = at[12];
        h.worstWins = at[13];
        h.worstLosses = at[14];
        h.spare = 0;
    }
}

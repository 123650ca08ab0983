/*
 * Reads and writes small fields packed into words of the player record, decides from motivations
 * and value which status a player takes, and turns that status into text. One walk over the
 * league's teams settles players with no contract years left by a single draw; the other is a
 * calendar event that tests part of the league each day and queues itself again. Both skip players
 * who already have a status. The text side only reads: it maps status, contract and ratings to two
 * hashed keys and formats the string picked by them.
 */
#include "hpl/code/gamemodes/playerstatus.h"

#include <cmath>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/news.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "core/random.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

enum : uint32_t {
    STATUS_MASK = 7u,
    LONGEST_CONTRACT_SHIFT = 5,
    POSITION_KIND_SHIFT = 18,  // in the career word beside years in the league and contract years
    SENIORITY_MASK = 0x1Fu,
    NEWS_ORDINARY = 0xE0E861BDu,
};

// Used by both the daily check and the ambitious text, so changing it moves the two together.
constexpr float kValueThreshold = 0.71f;

int32_t ContractYears(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 15) & 7u); }
int32_t YearsInLeague(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 0x1Fu); }
bool CheckedKind(const PLAYER_RECORD* p)
{
    const int32_t kind = PlayerStatus_GetPositionKind(p);
    return kind == 0 || kind == 2;
}

// The next player is looked up from the current one after fn returns, so fn must not take the
// player off his team.
template <typename FN> void ForEachLeaguePlayer(FN fn)
{
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) fn(p, team);
    }
}

// The rows run from high to low and the first one reached wins, so their order matters: 75 misses
// 90 and 80 and gets 0.65. Below 30 the chance is 0.
float InitChance(int32_t motivation1)
{
    static const struct {
        int32_t atLeast;
        float chance;
    } kChances[] = {{90, 1.0f}, {80, 0.75f}, {70, 0.65f}, {60, 0.55f}, {50, 0.45f}, {30, 0.1f}};
    for (const auto& c : kChances)
        if (motivation1 >= c.atLeast) return c.chance;
    return 0.0f;
}

}  // namespace

int32_t PlayerStatus_Get(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>(p->word432 & STATUS_MASK) : 0; }

// The new value is masked as well as the old bits, so a status above 7 cannot spill into the
// neighbouring fields; 9 would be stored as 1.
void PlayerStatus_Set(PLAYER_RECORD* p, int32_t status)
{
    if (p != nullptr) p->word432 = (p->word432 & ~STATUS_MASK) | (static_cast<uint32_t>(status) & STATUS_MASK);
}

int32_t PlayerStatus_GetSeniority(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<int32_t>(p->word408 & SENIORITY_MASK) : 0; }

int32_t PlayerStatus_GetPositionKind(const PLAYER_RECORD* p)
{
    return p != nullptr ? static_cast<int32_t>((p->word336 >> POSITION_KIND_SHIFT) & 3u) : 0;
}

void PlayerStatus_SetPositionKind(PLAYER_RECORD* p, int32_t kind)
{
    if (p != nullptr)
        p->word336 = (p->word336 & ~(3u << POSITION_KIND_SHIFT)) | ((static_cast<uint32_t>(kind) & 3u) << POSITION_KIND_SHIFT);
}

void PlayerStatus_InitStatuses()
{
    ForEachLeaguePlayer([](PLAYER_RECORD* p, TEAM_RECORD*) {
        if (ContractYears(p) > 0 || PlayerStatus_Get(p) != PLAYER_STATUS_NONE) return;
        const float chance = InitChance(PlayerMotivation_Get(p, MOTIVATION_1));
        PlayerStatus_Set(p, Rand_GlobalNextFloat() < chance ? PLAYER_STATUS_CONTENT : PLAYER_STATUS_WANTS_OUT);
    });
}

int32_t PlayerStatus_DayKey(int32_t offset, int32_t dayOfMonth, int32_t monthLength)
{
    // With offset 10 in a 30-day month, day 19 gives 29, day 20 wraps to 0 and day 21 gives 1.
    return monthLength > 0 ? (offset + dayOfMonth) % monthLength : 0;
}

int32_t PlayerStatus_DailyCheck(PACKED_DATE date, int32_t counter, void*)
{
    // Returning here also skips the re-add at the end, so the daily chain stops in the offseason
    // until the event is added again elsewhere.
    if (Season_IsOffseason()) return 1;
    const int32_t m = Date_DaysInMonth(Date_GetYear(date), Date_GetMonth(date));
    if (m <= 0) return 1;
    // The offset holds for the month, so the day's key moves on by one a day and every player id
    // comes up once a month whatever the month's length.
    const int32_t offset = counter < 0 ? static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(m)) : counter % m;
    const int32_t key = PlayerStatus_DayKey(offset, static_cast<int32_t>(Date_GetDay(date)), m);
    ForEachLeaguePlayer([m, key](PLAYER_RECORD* p, TEAM_RECORD* team) {
        if (ContractYears(p) >= 2 || !CheckedKind(p) || PlayerStatus_Get(p) != PLAYER_STATUS_NONE || p->playerId % m != key) return;
        // Wanting out is tested first, so a player who passes both tests gets that status. One who
        // passes neither keeps none and is tested again when his key next comes up.
        if (PlayerMotivation_Get(p, MOTIVATION_3) > 85 && Franchise_PlayerValue(p) >= kValueThreshold) {
            PlayerStatus_Set(p, PLAYER_STATUS_WANTS_OUT);
            News_PostHeadline9(p, team, NEWS_ORDINARY);
        } else if (PlayerMotivation_Get(p, MOTIVATION_1) > 90) {
            PlayerStatus_Set(p, PLAYER_STATUS_CONTENT);
            News_PostHeadline8(p, team, NEWS_ORDINARY);
        }
    });
    const PACKED_DATE next = Date_NextDay(date);
    // When tomorrow falls in another month, -1 makes that day's check draw a new offset within the
    // new month's length.
    Calendar_AddEvent(CALENDAR_EVENT_STATUS_CHECK, Date_GetMonth(next) == Date_GetMonth(date) ? offset : -1, next, 0);
    return 1;
}

void PlayerStatus_GetTextKeys(const PLAYER_RECORD* p, uint32_t* key, uint32_t* variant)
{
    const char* k = "status_content";
    const char* v = "default";
    switch (PlayerStatus_Get(p)) {
    case PLAYER_STATUS_CONTENT:
        k = Calendar_FindEventDate(CALENDAR_EVENT_DRAFT_PENDING, 0) != 0 ? "status1_pending" : "status1";
        break;
    case PLAYER_STATUS_FRANCHISE: k = "status2"; break;
    case PLAYER_STATUS_WANTS_OUT: k = "status3"; break;
    case PLAYER_STATUS_FRANCHISE2: k = "status4"; break;
    default: {
        const int32_t phase = GameMode_GetPhase();
        // In phases 1 to 3 a stored 0 counts as the final year and a stored 1 as two years; in
        // other phases a stored 1 is the final year.
        const int32_t years = ContractYears(p) + (phase >= 1 && phase <= 3 ? 1 : 0);
        if (years == 1 && CheckedKind(p)) v = "final_year";
        if (ContractYears(p) == static_cast<int32_t>((p->word432 >> LONGEST_CONTRACT_SHIFT) & 7u))
            k = "status_fixed";
        else if (PlayerMotivation_Get(p, MOTIVATION_3) >= PlayerMotivation_Get(p, MOTIVATION_1) && Franchise_PlayerValue(p) >= kValueThreshold)
            k = "status_ambitious";
        // Comes after the fixed and ambitious choices and overrides both; the variant chosen above
        // stays.
        if (RosterPlayer_GetOverallRating(p) <= 66) k = "status_low";
        break;
    }
    }
    if (key != nullptr) *key = Hash_Narrow(k);
    if (variant != nullptr) *variant = Hash_Narrow(v);
}

TEXT_HANDLE* PlayerStatus_GetText(TEXT_HANDLE* out, const PLAYER_RECORD* p, const TEAM_RECORD* team)
{
    if (p == nullptr || team == nullptr) {
        TEXT_HANDLE empty;
        return TextHandle_Assign(out, &empty, 1);
    }
    uint32_t key = 0, variant = 0;
    PlayerStatus_GetTextKeys(p, &key, &variant);
    // Built from the player's own figures instead of a random draw, so the same text comes back
    // until one changes: weight 215.6, age 27 and 5 years give 247.
    const int32_t n = static_cast<int32_t>(std::trunc(p->weight)) + RosterPlayer_GetAge(p) + YearsInLeague(p);
    uint32_t id = 0;
    StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, PLAYER_STATUS_TABLE, key, variant, n < 0 ? 0 : n);
    TEXT_HANDLE source = id != 0 ? id : (NEWS_TEXT_FALLBACK | 1u), name, teamName = RosterTeam_GetNameText1(team);
    PlayerName_FormatFull(&name, p);
    const int32_t seniority = PlayerStatus_GetSeniority(p);
    // The arguments point at the locals, so the name handles may be released only after the
    // formatting.
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&seniority), TextArg(&name), TextArg(&teamName)}};
    TextHandle_AssignFormatted(out, &source, args);
    TextHandle_Release(&name);
    TextHandle_Release(&teamName);
    return out;
}

/*
 * Carries a franchise's chemistry, fatigue and power ranking forward one calendar event at a time.
 * The handlers work from the event's date, write into the team and player records or the shared
 * franchise state, and queue their own next run, so a handler that returns early ends its chain.
 * Chemistry reads yesterday's finished games, while fatigue rises when a game is settled and falls
 * in the daily step. The ranking keeps its current and previous order side by side for the
 * headline and the ranking line, so the old order has to be copied before the new one is written.
 */
#include "hpl/code/gamemodes/seasonevents.h"

#include <cmath>
#include <cstdint>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/standings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/season.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    PHASE_PRESEASON = 11,
    // The two rating bytes a player's recovery rests on.
    RECOVERY_RATING_A = 17,
    RECOVERY_RATING_B = 22,
    RANKED_TEAMS = FRANCHISE_TEAMS,
};

FRANCHISE_STATE* S() { return Franchise_GetState(); }

bool Played(const SCHEDULE_GAME* g) { return g != nullptr && (g->flags & SCHEDULE_FLAG_FINAL) != 0; }

// Season counters 0 and 1 hold wins and losses; a missing team reads as 0-0.
int32_t Wins(const TEAM_RECORD* t) { return t != nullptr ? t->seasonCounters[0] : 0; }
int32_t Losses(const TEAM_RECORD* t) { return t != nullptr ? t->seasonCounters[1] : 0; }

TEXT_HANDLE* Record(TEXT_HANDLE* out, int32_t wins, int32_t losses)
{
    TEXT_HANDLE format = FRANCHISE_TEXT_RECORD | 1u;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&wins), TextArg(&losses)}};
    return TextHandle_AssignFormatted(out, &format, args);
}

// Counts the games of a window that ends on the last ranking's date, not on today's. Before the
// first ranking, when the date is 0, the record shows 0-0.
TEXT_HANDLE* RecordBefore(TEXT_HANDLE* out, const TEAM_RECORD* team, int32_t days)
{
    const PACKED_DATE to = S()->rankingDate;
    int32_t w = 0, l = 0;
    if (to != 0) Schedule_CountTeamWinsLosses(team, Date_AddDays(to, -days), to, &w, &l);
    return Record(out, w, l);
}

}  // namespace

// ---- Chemistry ----

int32_t Chemistry_DailyUpdate(PACKED_DATE date, int32_t, void*)
{
    const int32_t phase = GameMode_GetPhase();
    // Outside these phases the handler returns before it queues tomorrow's event, so the daily
    // chain stops here and something else has to start it again.
    if (phase < PHASE_PRESEASON || phase > LEAGUE_PHASE_PLAYOFFS) return 1;
    const bool swing = Franchise_GetChemistrySwing() != 0;
    const PACKED_DATE yesterday = Date_PrevDay(Date_StripTime(date));
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        // The record stores ten times the chemistry: 600 means 60.0. The sum below runs on the 0
        // to 100 scale and is multiplied back at the end.
        double c = team->float560 * 0.1;
        for (int32_t n = Schedule_CountGamesOnDay(yesterday) - 1; n >= 0; --n) {
            const SCHEDULE_GAME* g = Schedule_GetGameOnDay(yesterday, n);
            if (!Played(g) || (g->home != t && g->away != t)) continue;
            const bool homeWon = Roster_SumFirstFive(g) > Roster_SumSecondFive(g);
            // The swing option mainly deepens losses: a home loss costs 3.5 instead of 0.8 and an
            // away loss 3.0 instead of 0.4. An away win gives 0.8 either way.
            if (g->home == t)
                c += homeWon ? (swing ? 0.5 : 0.4) : (swing ? -3.5 : -0.8);
            else
                c += homeWon ? (swing ? -3.0 : -0.4) : 0.8;
        }
        // A pending adjustment is used once and then cleared. A day without one drifts up by 3/28,
        // or 3 points in four weeks. For example 60.0 with a home win, no swing and no adjustment
        // becomes 60.0 + 0.4 + 0.107 = 60.507 before the players' morale is added.
        int8_t& a = S()->chemistryAdjustments[t];
        if (a == 0) c += 3.0 / 28.0;
        c += a;
        a = 0;
        for (int32_t i = 0; i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
            c += Morale_ChemistryContribution(team->players[i]);
        // With the option off every team is held at 85. The pending adjustment has been cleared by
        // then, so it does not come back when the option is turned on.
        if (!Franchise_IsChemistryOptionOn())
            c = 85.0;
        else
            c = c < 0.0 ? 0.0 : c > 100.0 ? 100.0 : c;
        team->float560 = static_cast<float>(c * 10.0);
    }
    Calendar_AddEvent(CALENDAR_EVENT_CHEMISTRY, 0, Date_NextDay(date), 0);
    return 1;
}

// ---- Season fatigue ----

int32_t Fatigue_Get(const PLAYER_RECORD* p) { return p != nullptr ? PlayerRec_GetField(p, PLAYER_FIELD_BYTE140) : 0; }

void Fatigue_Set(PLAYER_RECORD* p, int32_t fatigue)
{
    if (p != nullptr) PlayerRec_SetField(p, PLAYER_FIELD_BYTE140, Math_ClampInt(fatigue, 0, 100));
}

// A full regulation game (fraction 1.0) adds 45.6, so fatigue 20 becomes 65.6 and is stored as 66.
// Overtime can push the fraction above 1, and the sum stops at 100.
void Fatigue_AddGame(PLAYER_RECORD* p, float fraction)
{
    if (p == nullptr || !Franchise_IsSeasonFatigueOn()) return;
    double f = Fatigue_Get(p) + fraction * 45.6;
    f = f < 0.0 ? 0.0 : f > 100.0 ? 100.0 : f;
    Fatigue_Set(p, static_cast<int32_t>(std::lround(f)));
}

// Blends two ratings with a weight that falls with age. The table row follows fatigue, so a tired
// player regains more a day, and the column follows the age group, so an older one regains less.
// Age 27, fatigue 60 and ratings 80 and 70 give 0.85 x 0.27 x 80 + 0.15 x 0.30 x 70 = 21.51, so 22
// comes off.
int32_t Fatigue_Recovery(const PLAYER_RECORD* p)
{
    static constexpr double kWeight[5] = {0.85, 0.85, 0.80, 0.75, 0.70};
    static constexpr double kA[3][5] = {{0.30, 0.27, 0.25, 0.22, 0.20}, {0.24, 0.21, 0.19, 0.16, 0.14}, {0.20, 0.18, 0.15, 0.12, 0.10}};
    static constexpr double kB[3][5] = {{0.35, 0.30, 0.30, 0.25, 0.25}, {0.27, 0.25, 0.22, 0.20, 0.20}, {0.20, 0.18, 0.15, 0.12, 0.10}};
    if (p == nullptr) return 0;
    const int32_t age = RosterPlayer_GetAge(p), f = Fatigue_Get(p);
    const int32_t g = age <= 25 ? 0 : age <= 29 ? 1 : age <= 34 ? 2 : age <= 39 ? 3 : 4;
    const int32_t b = f >= 51 ? 0 : f >= 35 ? 1 : 2;
    // Ratings are held to 50..99, so even the weakest player recovers about 5 points a day.
    const double x = Math_ClampInt(p->ratings[RECOVERY_RATING_A], 50, 99), y = Math_ClampInt(p->ratings[RECOVERY_RATING_B], 50, 99);
    const double w = kWeight[g];
    return static_cast<int32_t>(std::lround(w * kA[b][g] * x + (1.0 - w) * kB[b][g] * y));
}

int32_t Fatigue_DailyRecovery(PACKED_DATE date, int32_t, void*)
{
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        const int32_t f = Fatigue_Get(p);
        // A null player reads as fatigue 0 and is skipped with the rested ones. The clamp stops at
        // 0 when the recovery exceeds what is left.
        if (f > 0) Fatigue_Set(p, Math_ClampInt(f - Fatigue_Recovery(p), 0, 99));
    }
    Calendar_AddEvent(CALENDAR_EVENT_FATIGUE, 0, Date_NextDay(date), 0);
    return 1;
}

// ---- Power ranking ----

int32_t PowerRanking_Score(const TEAM_RECORD* team, PACKED_DATE date)
{
    if (team == nullptr) return 0;
    float q = RosterTeam_GetBlendedRating0(team);
    q = q < 0.5f ? 0.5f : q > 1.0f ? 1.0f : q;
    // Builds a weighted average of parts that run from 0 to 1000, with s the sum and e the total
    // weight. The rating weighs 4, the season record 8 and the last seven days 1. A rating of 0.75
    // gives 500; with a record part of 500 and a 3-1 week the score is (2000 + 4000 + 750) / 13 =
    // 519.
    int32_t s = 4 * static_cast<int32_t>(std::trunc((q - 0.5f) * 2000.0f)), e = 4;
    const int32_t w = Wins(team), l = Losses(team);
    // Before the first game the record part is left out with its weight, so the rating alone
    // decides and nothing is divided by zero.
    if (w + l > 0) {
        float p = static_cast<float>(w) / static_cast<float>(w + l);
        p = p < 0.15f ? 0.15f : p > 0.85f ? 0.85f : p;
        s += 8 * static_cast<int32_t>(std::trunc((p - 0.15f) * 1000.0f / 0.7f));
        e = 12;
    }
    // The recent-form part joins only in an 82-game season and only when the window holds a game.
    if (Season_GetGameCount() == 82) {
        int32_t rw = 0, rl = 0;
        Schedule_CountTeamWinsLosses(team, Date_AddDays(date, -7), date, &rw, &rl);
        if (rw + rl > 0) {
            const float r = static_cast<float>(rw) / static_cast<float>(rw + rl);
            return (s + static_cast<int32_t>(std::trunc(r * 1000.0f))) / (e + 1);
        }
    }
    return s / e;
}

void PowerRanking_Compute(PACKED_DATE date)
{
    FRANCHISE_STATE* s = S();
    s->rankingDate = date;
    for (int32_t r = 0; r < RANKED_TEAMS; ++r) s->previousRanking[r] = s->powerRanking[r];
    int32_t score[RANKED_TEAMS];
    bool taken[RANKED_TEAMS] = {};
    for (int32_t t = 0; t < RANKED_TEAMS; ++t) score[t] = PowerRanking_Score(GameMode_GetTeam(t), date);
    // Picks the best remaining team for one rank after another. The strict comparison gives a tie
    // to the lower team index. Missing teams are passed over, so the last ranks become -1 when the
    // league has fewer teams.
    for (int32_t r = 0; r < RANKED_TEAMS; ++r) {
        int32_t best = -1;
        for (int32_t t = 0; t < RANKED_TEAMS; ++t)
            if (!taken[t] && GameMode_GetTeam(t) != nullptr && (best < 0 || score[t] > score[best])) best = t;
        s->powerRanking[r] = best;
        if (best >= 0) taken[best] = true;
    }
}

int32_t PowerRanking_Weekly(PACKED_DATE date, int32_t weeksAtTop, void*)
{
    if (GameMode_GetPhase() == LEAGUE_PHASE_PLAYOFFS) return 1;
    // Starts from tomorrow, so an event that falls on weekday 0 is queued a full week ahead and
    // not again for the same day.
    PACKED_DATE next = Date_NextDay(date);
    while (Date_GetWeekday(next) != 0) next = Date_NextDay(next);
    PowerRanking_Compute(date);
    const FRANCHISE_STATE* s = S();
    TEAM_RECORD* first = PowerRanking_GetTeam(0);
    TEAM_RECORD* previous = s->previousRanking[0] >= 0 ? GameMode_GetTeam(s->previousRanking[0]) : nullptr;
    // The event parameter carries the leader's run of weeks. With 3 and the same leader, both the
    // headline and the next event get 4. With a new leader the headline gets 3, the run that just
    // ended, and the next event starts at 1. Zero marks the first ranking.
    int32_t count = 1, number = weeksAtTop;
    uint32_t subject = weeksAtTop == 0 ? NEWS_SUBJECT_RANKING_FIRST : NEWS_SUBJECT_PLAIN;
    if (weeksAtTop != 0 && first == previous) {
        count = weeksAtTop + 1;
        number = count;
        subject = NEWS_SUBJECT_RANKING_STAYS;
    }
    Calendar_AddEvent(CALENDAR_EVENT_POWER_RANKING, count, next, 0);
    News_PostHeadline15(first, previous, number, subject);
    return 1;
}

TEAM_RECORD* PowerRanking_GetTeam(int32_t rank)
{
    if (rank < 0 || rank >= RANKED_TEAMS) return nullptr;
    // A reset ranking is filled on the first read, so reading a rank can write the franchise
    // state.
    if (S()->powerRanking[0] < 0 || S()->rankingDate == 0) PowerRanking_Compute(GameMode_GetCurrentDate());
    const int32_t t = S()->powerRanking[rank];
    return t >= 0 ? GameMode_GetTeam(t) : nullptr;
}

int32_t PowerRanking_GetRank(const TEAM_RECORD* team)
{
    const int32_t t = GameMode_GetTeamIndex(team);
    for (int32_t r = 0; team != nullptr && r < RANKED_TEAMS; ++r)
        if (S()->powerRanking[r] == t) return r;
    return 0;
}

int32_t PowerRanking_Count() { return RANKED_TEAMS; }

void PowerRanking_Reset()
{
    FRANCHISE_STATE* s = S();
    for (int32_t r = 0; r < RANKED_TEAMS; ++r) {
        s->powerRanking[r] = -1;
        s->previousRanking[r] = -1;
    }
    s->rankingDate = 0;
}

// Ranks are shown from 1 here, while PowerRanking_GetRank counts from 0.
TEXT_HANDLE* PowerRanking_LineText(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    const int32_t t = GameMode_GetTeamIndex(team);
    int32_t rank = 0, previous = -1;
    for (int32_t r = 0; r < RANKED_TEAMS; ++r) {
        if (S()->powerRanking[r] == t) rank = r + 1;
        if (S()->previousRanking[r] == t) previous = r + 1;
    }
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    TEXT_HANDLE format = (previous > 0 ? FRANCHISE_TEXT_RANK_LINE : FRANCHISE_TEXT_RANK_LINE_NEW) | 1u;
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&rank), TextArg(&previous), TextArg(&name)}};
    // The shorter format has no previous rank, so the name moves up into the second place and the
    // count drops to 2.
    if (previous <= 0) args.entries[1] = TextArg(&name), args.head.count = 2;
    TextHandle_AssignFormatted(out, &format, args);
    // The name handle is held until the formatted text has been built from it.
    TextHandle_Release(&name);
    return out;
}

// Reads the season counters at the time of the call; the texts below count schedule games up to
// the ranking date.
TEXT_HANDLE* PowerRanking_RecordText(TEXT_HANDLE* out, const TEAM_RECORD* team) { return Record(out, Wins(team), Losses(team)); }
TEXT_HANDLE* PowerRanking_WeekText(TEXT_HANDLE* out, const TEAM_RECORD* team) { return RecordBefore(out, team, 7); }
TEXT_HANDLE* PowerRanking_TwoWeekText(TEXT_HANDLE* out, const TEAM_RECORD* team) { return RecordBefore(out, team, 14); }
TEXT_HANDLE* PowerRanking_MonthText(TEXT_HANDLE* out, const TEAM_RECORD* team) { return RecordBefore(out, team, 30); }

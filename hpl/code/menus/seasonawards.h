// Season awards: who wins each award from the season-history lines (the most valuable player, the
// rookie, the sixth man, the defensive player, the most improved, the all-league, all-defensive
// and all-rookie teams, the coach and the executive, the finals' most valuable player), recording
// them in the winners' season lines, and the players of the week and of the month.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    AWARD_MVP = 0,
    AWARD_ROOKIE = 1,
    AWARD_SIXTH_MAN = 2,
    AWARD_DEFENSIVE = 3,
    AWARD_IMPROVED = 4,
    AWARD_ALL_LEAGUE_FIRST = 5,
    AWARD_ALL_LEAGUE_THIRD = 7,
    AWARD_ALL_DEFENSIVE_FIRST = 8,
    AWARD_ALL_DEFENSIVE_SECOND = 9,
    AWARD_ALL_ROOKIE_FIRST = 10,
    AWARD_ALL_ROOKIE_SECOND = 11,
    AWARD_COACH = 12,
    AWARD_EXECUTIVE = 13,
    AWARD_FINALS_MVP = 14,
    AWARD_KINDS = 15,
    AWARD_ANY_POSITION = 5,
    AWARD_RESULT_SLOTS = 5,
    AWARD_FIRST_FIELD = 18,  // the season-line award field of kind k is 18 + k (kinds 0..11)
    AWARD_WEEKS = 25,
    AWARD_MONTHS = 6,
};

struct AWARD_RESULT {
    PLAYER_RECORD* players[AWARD_RESULT_SLOTS];  // ranked, or by position 0..4 for a selection
    TEAM_RECORD* teams[AWARD_RESULT_SLOTS];
    STAFF_RECORD* staff;
    TEAM_RECORD* staffTeam;
};

struct AWARD_PERIOD_ENTRY {
    PLAYER_RECORD* players[2];  // the best of conference 0 and of conference 1
    TEAM_RECORD* teams[2];
};

// A season-line field of season 0 (the current one, or the playoffs' while the statistics show
// them) or season 1 (the one before; nothing while the playoffs show).
int32_t Awards_SeasonValue(const PLAYER_RECORD* player, int32_t field, int32_t season);
int32_t Awards_SeasonScore(const PLAYER_RECORD* player, int32_t season);
int32_t Awards_DefensiveScore(const PLAYER_RECORD* player);
// The all-star ballot value: the cube of the overall rating as a share, times (3 + 0.05 x years
// pro), the season's length against 82 games, the current season's weighted line (points, 2.5
// assists, 1.1 each kind of rebound, 1.5 blocks, 3 steals) and 300. 0 without a player and for a
// season of no games.
int32_t RosterPlayer_GetBallotValue(const PLAYER_RECORD* player);
enum : int32_t { AWARD_BALLOT_PLAYERS = 10 };
// The ballot of a position 0..4 in a conference 0..1 (the league-mode group class): the players
// with a positive value, best first, equal values in league order, at most AWARD_BALLOT_PLAYERS.
int32_t Awards_BuildBallot(int32_t position, int32_t conference, PLAYER_RECORD** out);
// The most-improved score; 0 with *eligible 0 for a player without enough games either season.
int32_t Awards_ImprovementScore(const PLAYER_RECORD* player, int32_t inSeason, int32_t* eligible);

// The league's players ranked for an award (position 0..4, or 5 for any), entries start ..
// start + count - 1 of the top five into players and teams (missing ones null). The number of
// players ranked at all, at most five.
int32_t Awards_Rank(int32_t kind, int32_t position, int32_t start, int32_t count, int32_t inSeason, int32_t teamWeighting,
                    PLAYER_RECORD** players, TEAM_RECORD** teams);
// One selection team (kinds 5..11) by position into the result; rank 0 the first team.
void Awards_FillSelection(int32_t rank, int32_t kind);
const AWARD_RESULT* Awards_GetResult();

int32_t Awards_CoachScore(const TEAM_RECORD* team);
int32_t Awards_ExecutiveScore(const TEAM_RECORD* team);
// The team with the best coach (kind 12) or executive (13) score and its staff member; 0 when
// none has one.
int32_t Awards_PickStaffWinner(STAFF_RECORD** staff, TEAM_RECORD** team, int32_t kind);
void Awards_PickStaffWinners(STAFF_RECORD** coach, STAFF_RECORD** executive);

// Records kinds 0..11 in the winners' current season lines and posts the award news.
void Awards_GiveSeasonAwards();

// The best players of the week up to the date (week -1: the first free entry) or of the month.
void Awards_PlayerOfTheWeek(PACKED_DATE date, int32_t week);
void Awards_PlayerOfTheMonth(PACKED_DATE date, int32_t month);
void Awards_ResetWeeklyMonthly();
const AWARD_PERIOD_ENTRY* Awards_GetWeek(int32_t week, int32_t rookies);
const AWARD_PERIOD_ENTRY* Awards_GetMonth(int32_t month, int32_t rookies);

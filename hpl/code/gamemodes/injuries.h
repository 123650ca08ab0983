// Injuries between games in the league modes: the calendar's daily step heals every rostered
// player a day, lets an injury turn into its milder follow-up, and strikes healthy players of
// teams with games ahead at random, by durability, the team trainer and the game's injury rate.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    INJURY_SEASON_LOOKAHEAD_DAYS = 20,
    CALENDAR_EVENT_INJURY_REPORT = 28,
    // The injury popup's answers.
    INJURY_ANSWER_KEEP = 0,
    INJURY_ANSWER_AUTO = 1,
    INJURY_ANSWER_ROTATION = 2,
    INJURY_ANSWER_NEVER_ASK = 3,
    INJURY_ANSWER_LATER = 4,
};

// ---- A player's injury record ----
// The injury type, 0 healthy; in a franchise an injury with no days left reads healthy.
int32_t PlayerInjury_GetType(const PLAYER_RECORD* player);
int32_t PlayerInjury_GetDays(const PLAYER_RECORD* player);
int32_t PlayerInjury_GetLastInjuryType(const PLAYER_RECORD* player);
int32_t PlayerInjury_GetLastInjuryDays(const PLAYER_RECORD* player);
// The day number (days since 1 January 2000) on which his latest injury healed.
int32_t PlayerInjury_GetReturnDay(const PLAYER_RECORD* player);
// Sets the injury; `announce` also keeps its length and makes news of a new or worse injury.
void PlayerInjury_Set(PLAYER_RECORD* player, int32_t type, int32_t days, int32_t announce);
// Withdraws the calendar's pending injury report of the player (a player reset before it came).
void PlayerInjury_ClearFollowUp(const PLAYER_RECORD* player);
void PlayerInjury_SetLastInjury(PLAYER_RECORD* player, int32_t type, int32_t days);
// Whether he may play: healthy or an injury he plays through, and not out of the game being played.
int32_t PlayerInjury_IsPlayerAvailable(const PLAYER_RECORD* player);
// The inbox message or league message about a new injury.
void PlayerInjury_PostMessage(PLAYER_RECORD* player, TEAM_RECORD* team);
// Tells the user of his team's injury and offers to fix the line-up: 1 only in a game, when the
// user left it to the computer.
int32_t PlayerInjury_AskUser(PLAYER_RECORD* player, TEAM_RECORD* team, MENU_CONTROLLER* menu, int32_t inGame);

// The calendar's daily step (its handler): tomorrow's step, then every league player and every
// free agent. 1.
int32_t Injury_DailyEvent(PACKED_DATE date, int32_t parameter, void* menu);
// One player's day: a day of healing, or a chance of a new injury for a healthy player of a team
// with games ahead (`inSeason`). A free agent has no team.
void Injury_DailyUpdate(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t inSeason, PACKED_DATE date, MENU_CONTROLLER* menu);
void Injury_RollDaily(PLAYER_RECORD* player, TEAM_RECORD* team, MENU_CONTROLLER* menu);
// The injured players a roster allows: 3 above 15 players, else the players past 12.
int32_t Injury_GetRosterAllowance(const TEAM_RECORD* team);
// The daily chance of a new injury: trainer factor x (durability curve + injury rate x 0.1), 0..1.
float Injury_GetDailyChance(const PLAYER_RECORD* player, const TEAM_RECORD* team);
float Injury_GetTrainerFactor(const TEAM_RECORD* team);

// Fills the roster's season slots with the injury record's questions.
void Injuries_InstallSeasonQueries();

// The franchise offseason: player evaluation shared by the offseason, trades, contracts and menus
// (value, asking and maximum salary, retirement), roster limits and position needs, releasing and
// trimming, jersey numbers, the season roll-over and the preseason, and the nine offseason steps
// that each user may run by hand or hand to the computer.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    OFFSEASON_STEPS = 9,
    FRANCHISE_ROSTER_MAX = 15,
    FRANCHISE_LAST_SEASON = 39,
    PRESEASON_ROWS = 105,
    CALENDAR_EVENT_SEASON_START = 1,
    CALENDAR_EVENT_RETIREMENTS = 25,
    CALENDAR_EVENT_CHAMPION_NEWS = 50,
};

// ---- Player evaluation (value and asking salary: finance.h) ----
int32_t Franchise_MaxSalary(const PLAYER_RECORD* player);
int32_t Franchise_WillRetire(const PLAYER_RECORD* player);
int32_t Franchise_RosterHasRoom(const TEAM_RECORD* team);
int32_t Franchise_RosterCanRelease(const TEAM_RECORD* team);
int32_t Franchise_MinAtPosition(int32_t position);

// ---- Rosters ----
void Franchise_ReleasePlayer(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t toPool);
// Keeps the player's number when asked and free; else a number by his position; always one.
int32_t Franchise_ChooseJerseyNumber(PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t keep);
int32_t PlayerRec_GetJerseyNumber(const PLAYER_RECORD* player);
void PlayerRec_SetJerseyNumber(PLAYER_RECORD* player, int32_t number);
// Computer teams above 15 waive their least valuable players at the most crowded positions.
void Franchise_TrimComputerRosters();
// One computer team's roster back to the most it may hold, its weakest at its most crowded
// position waived first (a user's team is his to trim).
void Franchise_TrimComputerRoster(TEAM_RECORD* team);
void Franchise_RebuildComputerLineups();

// ---- Retirement ----
int32_t Franchise_IsRetired(const PLAYER_RECORD* player);
void Franchise_SetRetired(PLAYER_RECORD* player);
// Calendar event 25: one group of the league's players a day is tested for retirement.
int32_t Franchise_RetirementEvent(PACKED_DATE date, int32_t parameter, void* menu);
void Franchise_RetirementCleanUp(MENU_CONTROLLER* menu);

// ---- Roll-over and the next season ----
// Season-end development of every player of the league's teams.
void Franchise_DevelopPlayers();
// The roll-over into the next season (from the season-start event).
void Franchise_NewSeason();
// The league's players close their season: contracts move on a year, service grows, the draft
// order is taken from the standings, released debts age and the staff's years move on.
void Franchise_EndSeasonPlayers();
// The second entry of the season-over sequence: the season closed and the next one prepared
// (retirements, leaving staff, the preseason and its events); from season 39 on, the limit notice.
int32_t Franchise_BeginNextSeason(MENU_CONTROLLER* menu);
int32_t Franchise_GetPreseasonOption();
void Franchise_SetUpPreseason();

// ---- The offseason steps ----
typedef int32_t (*OFFSEASON_HANDLER)(MENU_CONTROLLER* menu, int32_t forced);
struct OFFSEASON_STEP {
    int32_t setting;       // the auto-management setting that hands the step to the computer
    uint32_t nameText;
    uint32_t descriptionText;
    OFFSEASON_HANDLER handler;
    int32_t phase;         // the phase in which the step is due
    uint32_t extraText;
};
const OFFSEASON_STEP* Offseason_GetStep(int32_t step);
// The step due in the current phase, or -1 outside the offseason steps.
int32_t Offseason_GetDueStep();
int32_t Offseason_IsStepPast(int32_t step);
// 1 when the step completed and the phase moved on; 0 when it stopped (a screen, the user).
int32_t Offseason_Staff(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_TeamOptions(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_OpenFreeAgency(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_DraftLottery(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_PreDraft(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_Draft(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_RookieContracts(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_FreeAgency(MENU_CONTROLLER* menu, int32_t forced);
int32_t Offseason_TrainingCamp(MENU_CONTROLLER* menu, int32_t forced);

// The franchise's season goals screen and the reward camps of the training-camp phase: a player
// camp raises a few ratings of one player once a season, the team camp the base of one rating of
// every player; the camps' results before and after; the computer's camps for the user teams it
// runs.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    REWARD_CAMPS = 13,
    REWARD_CAMP_TEAM = 11,
    REWARD_CAMP_VALUE = 12,
    REWARD_CAMP_RATINGS = 3,
    REWARD_CAMP_RESULT_ROWS = 16,
    REWARD_CAMP_PHASE = 9,
    REWARD_CAMP_TEAM_RATING = 3,
    REWARD_CAMP_ATTENDED = 0x20,  // the player flag of a camp attended this season
};

struct REWARD_CAMP {
    int32_t ratingCount;
    int32_t cost;
    int32_t ratings[REWARD_CAMP_RATINGS];
    int32_t boosts[REWARD_CAMP_RATINGS];
    uint32_t titleText;
    uint32_t nameText;
};
const REWARD_CAMP* RewardCamp_Get(int32_t camp);

// A result row names a rating, the player's value or (team camp) a player.
struct REWARD_CAMP_RESULT {
    int32_t rating;  // -1: the row of a player or of the value
    PLAYER_RECORD* player;
    int32_t before;
    int32_t after;
};
int32_t RewardCamp_CountResults();
const REWARD_CAMP_RESULT* RewardCamp_GetResult(int32_t row);
TEXT_HANDLE RewardCamp_ResultLabel(int32_t row);
int32_t RewardCamp_GetOverallBefore();
int32_t RewardCamp_GetOverallAfter();

int32_t RewardCamp_GetPoints(const TEAM_RECORD* team);
int32_t RewardCamp_HasAttended(const PLAYER_RECORD* player);
// A new season: every player may attend a camp again.
void RewardCamp_ClearAttendance();
int32_t RewardCamp_GetSelected();
void RewardCamp_SetSelected(int32_t camp);
// The camp the selected row offers: on a player camp the roster, on the team camp its question.
void RewardCamp_Choose(MENU_CONTROLLER* menu);
void RewardCamp_PickPlayer(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
// A click on the camp list: an arrow zone sends its shoulder event, other zones do nothing, and off
// every zone the selected camp is chosen.
void RewardCamp_OnClick(MENU_CONTROLLER* menu);
// A camp for a player of the active team, or the team camp for a team; with a controller the
// results screen follows.
void RewardCamp_ApplyToPlayer(int32_t camp, MENU_CONTROLLER* menu, PLAYER_RECORD* player);
void RewardCamp_ApplyToTeam(TEAM_RECORD* team, int32_t camp, MENU_CONTROLLER* menu);
// The camps the computer chooses for every user slot that hands its training camp over.
void RewardCamp_RunForComputer(MENU_CONTROLLER* menu);
// The camp the computer gives a player: the camp of his lowest rating the table allows for his
// position within the points, else camp 12.
int32_t RewardCamp_ComputerChoice(const PLAYER_RECORD* player, int32_t points);
int32_t RewardCamp_ComputerPriority(const PLAYER_RECORD* player);
// Camp 12's value: five per cent more, never past 400.
int32_t RewardCamp_ScaledValue(int32_t value);

// ---- Goals ----
TEXT_HANDLE Goal_ProgressText(int32_t goal, const TEAM_RECORD* team);
uint32_t Goal_StateText(int32_t goal, const TEAM_RECORD* team);

extern const MENU_DEFINITION FranchiseMenu_Goal;
// The camp screens' layout: "development_mat" shows the selected camp's picture.
extern const LAYOUT_CALLBACK_TABLE RewardCamp_LayoutCallbacks;
extern const MENU_DEFINITION FranchiseMenu_RewardCamp;
extern const MENU_DEFINITION FranchiseMenu_RewardCamp_Player;
extern const MENU_DEFINITION FranchiseMenu_RewardCamp_Results;

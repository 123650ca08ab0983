// The tournament's bracket screen ("TournamentMenu_Tree"): the bracket view of 4, 8 or 16 teams
// filled from the bracket with each single game's score, the play-next button through the day
// loop and the selected game's box score.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t { TOURNAMENT_TREE_PROMPT_TEXT = 10 };  // the page text blanked once every game is played

extern const MENU_DEFINITION TournamentMenu_Tree;

// The bracket view from the bracket: names, the users' typed names as the alternate texts, and
// the first game's totals once it is final.
void Tournament_FillTree();
void TournamentTree_OnEnter(MENU_CONTROLLER* controller);
void TournamentTree_OnUpdate(MENU_CONTROLLER* controller);
void TournamentTree_OnDraw(MENU_CONTROLLER* controller);
void TournamentTree_OnShowSeries(MENU_CONTROLLER* controller);

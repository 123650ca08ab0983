// The exit screen that ends the program, the fantasy draft screens of the playoff, franchise and
// tournament modes, and the routines the league lists' columns share (constant columns, potential grades).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    POTENTIAL_GRADES = 13,
    POTENTIAL_VETERAN_AGE = 29,
    FANTASY_EXIT_MODE = 6,
    LIST_COLUMN_CONSTANT = 38,
};

enum : uint32_t {
    EXITTEXT_ASK_QUIT_FRANCHISE = 0x5A3E0401u,
    EXITTEXT_VETERAN_GRADE = 0x5A3E0403u,
    EXITTEXT_GRADE_FIRST = 0x5A3E0411u,  // + 2 x grade 0 (the best) .. 12
};

extern const MENU_DEFINITION ExitMenu;
extern const MENU_DEFINITION FantasyDraft_PlayoffMenu;
extern const MENU_DEFINITION FantasyDraft_FranchiseMenu;
extern const MENU_DEFINITION FantasyDraft_TournamentMenu;

// One frame of the exit screen: the quit request is set once no user slot has a pending state.
void Exit_Step(MENU_CONTROLLER* controller);
// The franchise's quit question: 1 on yes.
int32_t Exit_AskQuitFranchise(MENU_CONTROLLER* controller);

// The constant columns of the league lists.
int32_t ListColumn_Always38();
int32_t ListColumn_AlwaysZero();

// A player's potential clamped to 50..99, and its grade 0 (97 and more) to 12 (below 55).
int32_t Player_GetShownPotential(const PLAYER_RECORD* player);
int32_t Player_GetPotentialGrade(const PLAYER_RECORD* player);
// The grade's text; players aged 29 or more get the veterans' grade.
TEXT_HANDLE* Player_GetPotentialGradeText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
// Sort order of the potential column: veterans (older than 28) before everybody else and equal
// among themselves, the others by potential.
int32_t Player_ComparePotential(const PLAYER_RECORD* a, const PLAYER_RECORD* b);

// The playoff draft's completion: after a fantasy draft every line-up is set anew; then the playoff menu.
void FantasyDraft_PlayoffDone(MENU_CONTROLLER* controller);

// The play practice menu over a running practice game: a row of five entries (resume, offensive
// play, defence, restart, switch the attacking team) and the sub-menus listing the attacking
// team's plays and the defending team's defences. The choices reach the play practice settings
// when the menu closes; while the menu is closed a help bar shows in practice kind 4.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playdata.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    PRACTICE_MENU_ENTRIES = 5,
    PRACTICE_MENU_PLAY_ROWS = 10,
    PRACTICE_MENU_DEFENCE_ROWS = 7,
    PRACTICE_MENU_PLAYBOOKS = 32,
    PRACTICE_MENU_QUICK_BOOK = 31,
    PRACTICE_MENU_ALL_PLAYS = 24,
};

struct PRACTICE_MENU_STATE {
    int32_t open;
    int32_t changed;
    int32_t restart;
    int32_t side;     // 1: the home team attacks
    int32_t defence;  // 22 the practice set, -1 none, else a defence set
    PLAY_REF play;    // 0: none
    int32_t playbook; // 0 to 31, -1 not chosen yet
    int32_t category; // 24: every category
    int32_t animation; // 0 idle, 1 highlight moving, 2 panel hidden, 3 hiding, 4 showing
    int32_t cursor;
    int32_t playRow, playTop;
    int32_t defenceRow;
    int32_t firstHighlight;
    int32_t helpBarMode;
    int32_t sideAtOpen;  // the attacking side when the menu opened
};

extern const MENU_DEFINITION PlayPracticeMenu;
extern const MENU_DEFINITION PlayPracticeMenu_HomeOffenseMenu;
extern const MENU_DEFINITION PlayPracticeMenu_AwayOffenseMenu;
extern const MENU_DEFINITION PlayPracticeMenu_HomeDefenseMenu;
extern const MENU_DEFINITION PlayPracticeMenu_AwayDefenseMenu;

// Called by the game screen's practice button: hides the team notices, resets the help bar and
// pushes the menu.
void PracticeMenu_Open(MENU_CONTROLLER* controller);
// The help bar step of each drawn game frame (practice kind 4 only).
void PracticeOverlay_Draw();

// The plays listed for a playbook and category (kinds 21 to 23 never listed; book 31 holds the
// quick plays), and the n-th of them (0 past the list).
int32_t PracticeMenu_CountPlays(int32_t playbook, int32_t category);
PLAY_REF PracticeMenu_GetPlay(int32_t playbook, int32_t category, int32_t n);
// The rows of a play list: its plays and, in category 24, a leading "none" row.
int32_t PracticeMenu_CountRows(int32_t playbook, int32_t category);
// The defence row a practice setting's defence shows as: none (0) or the practice set (22) row 0,
// set s of 1 to 9 row s + 1, anything else row 1.
int32_t PracticeMenu_DefenceRow(int32_t defence);
// The menu's defence value of a row: row 0 the practice set (22), row 1 none (-1), rows 2 to 6 the
// menu's sets 0 to 4 (the practice settings' sets 1 to 5).
int32_t PracticeMenu_RowDefence(int32_t row);

// The texts of a shown play row (of the current playbook and scroll) and of a defence row: "none"
// rows, play and defence set names, the past-the-list text beyond.
TEXT_HANDLE PracticeMenu_PlayRowText(int32_t row);
TEXT_HANDLE PracticeMenu_DefenceRowText(int32_t row);

const PRACTICE_MENU_STATE* PracticeMenu_GetState();
void PracticeMenu_Reset();

// The tutorial screens: the select screen that picks one of six tutorials and restarts the
// practice game with it, and the instruction pages shown over the running game from the keyed
// string table "TUTORIAL", paged with the shoulder buttons.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t { TUTORIALS = 6 };

struct TUTORIAL_ENTRY {
    int32_t practiceKind;
    uint32_t key;  // the string key of its pages
};
extern const TUTORIAL_ENTRY TUTORIAL_TABLE[TUTORIALS];

struct TUTORIAL_SELECT_STATE {
    int32_t highlighted;
    int32_t chosen;
    int32_t countdown;
};

struct TUTORIAL_PAGE_STATE {
    int32_t count;
    int32_t page;
    uint32_t title, body, extra;  // text ids
    int32_t advance;
    int32_t lessonPage;   // the lesson's current page
    int32_t menuShowing;  // the lesson's flag that the page menu is up
};

extern const MENU_DEFINITION TutorialSelectMenu;
// The page screen's fixed caption under the pages.
constexpr uint32_t TUTORIAL_CAPTION_TEXT = 0x7d7fdu;
extern const MENU_DEFINITION TutorialMenu;

// The options' tutorial index, 0 to 5 (a stored value outside reads 0).
int32_t Tutorial_GetIndex();
// The pages of tutorial `index`: the entries under its key divided by three (0 for a key without
// pages or an index outside the table).
int32_t Tutorial_CountPages(int32_t index);
// The next or previous page round the count; a tutorial without pages stays on page 0.
int32_t Tutorial_StepPage(int32_t page, int32_t count, int32_t by);

// Pushes the page menu when the tutorial overlay shows.
void Tutorial_ShowPages(MENU_CONTROLLER* controller);
// In a practice game of practice kind 0 to 2, whether the page menu is up.
int32_t Tutorial_IsPageMenuUp();
// The game's per-frame step of the page menu: its count and texts follow the page table.
void TutorialMenu_Update(float dt);

const TUTORIAL_SELECT_STATE* TutorialSelect_GetState();
const TUTORIAL_PAGE_STATE* TutorialPages_GetState();
void Tutorial_ResetMenus();
// A game's start: the lesson is back on its first page with its page menu down (the chosen
// tutorial stays).
void Tutorial_InitModule();

// Player creation: the top list of created players with its create-new entry, the attribute rows
// of the edited player beside his 3D preview, done with the questions that store him and offer
// a team, the team list he is assigned from, deleting, and the quit question of the bar.
#pragma once

#include <cstdint>

#include "common/code/menus/createmenu.h"
#include "common/code/roster/rosterrecords.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

extern const MENU_DEFINITION PlayerCreateMenu;
extern const MENU_DEFINITION PlayerCreateAssignMenu;

enum : int32_t {
    PLAYER_CREATE_TEAM_LIMIT = 15,
    PLAYER_CREATE_FRANCHISE_TEAM_LIMIT = 18,
    PLAYER_CREATE_USER_STATE = 2,     // the user-slot state word the screen sets after a change
    PLAYER_CREATE_AUTOSAVE_SLOT = 2,  // the user slot whose sign-in runs the auto-save after done
    PLAYER_CREATE_COARSE_BUTTON = 0x100,
    PLAYER_CREATE_ASSIGN_KINDS = 5,   // team-kind mask: league teams and created teams in use
};

// Localised texts of the screens.
enum : uint32_t {
    PCMTEXT_TOP_TITLE = 0x5C0C0001u,
    PCMTEXT_NEW_ENTRY = 0x5C0C0011u,
    PCMTEXT_ENTRY = 0x5C0C0021u,  // the player as parameter
    PCMTEXT_TITLE_NEW = 0x5C0C0031u,
    PCMTEXT_TITLE_EDIT = 0x5C0C0041u,
    PCMTEXT_HINT_TOP = 0x5C0C0051u,
    PCMTEXT_HINT_TOP_DELETE = 0x5C0C0061u,
    PCMTEXT_HINT_ROWS = 0x5C0C0071u,
    PCMTEXT_HINT_ROWS_BACK = 0x5C0C0081u,
    PCMTEXT_HINT_FIXED = 0x5C0C0091u,
    PCMTEXT_HINT_DONE_NEW = 0x5C0C00A1u,
    PCMTEXT_HINT_DONE_EDIT = 0x5C0C00B1u,
    PCMTEXT_ASK_DONE_NEW = 0x5C0C00C1u,   // the player as parameter
    PCMTEXT_ASK_DONE_EDIT = 0x5C0C00D1u,  // the player as parameter
    PCMTEXT_ASK_ASSIGN = 0x5C0C00E1u,
    PCMTEXT_ASK_DELETE = 0x5C0C00F1u,     // the player as parameter
    PCMTEXT_ON_A_TEAM = 0x5C0C0101u,      // the player and his team
    PCMTEXT_TEAM_FULL = 0x5C0C0111u,      // the team as parameter
    PCMTEXT_ASSIGN_TITLE = 0x5C0C0121u,
    PCMTEXT_ASSIGN_ENTRY = 0x5C0C0131u,   // the team as parameter
    PCMTEXT_ASK_QUIT_NEW = 0x5C0C0141u,
    PCMTEXT_ASK_QUIT_EDIT = 0x5C0C0151u,  // the player as parameter
    PCMTEXT_PREV_CATEGORY = 0x5C0C0161u,
    PCMTEXT_NEXT_CATEGORY = 0x5C0C0171u,
};

struct PLAYER_CREATE_STATE {
    MENU_CONTROLLER* controller;
    PLAYER_RECORD working;     // the copy of a stored player being edited
    PLAYER_RECORD backup;      // the working record as the edit began
    PLAYER_RECORD* record;     // the working record: the copy, or a new player's own slot
    PLAYER_RECORD* targetPlayer;
    TEAM_RECORD* targetTeam;
    int32_t changed;      // user-slot state word 2 is set on exit
    int32_t restoreState; // the word was set on opening
    int32_t active;
    int32_t resourcesLoaded;
    uint32_t lastText;  // the text id of the last question or message shown
};

PLAYER_CREATE_STATE* PlayerCreate_GetState();
CREATE_MENU_SETUP* PlayerCreate_GetSetup();
// The next opening edits that player in that team's uniform, without the top list (null, null:
// plain creation).
void PlayerCreate_SetTarget(PLAYER_RECORD* player, TEAM_RECORD* team);
// The bar's quit step while the screen is its exit mode: yes in the top list, else the question.
int32_t PlayerCreate_ConfirmQuit(MENU_CONTROLLER* controller);
// 1 while the screen is open on a new player.
int32_t PlayerCreate_IsCreatingNew();
// The setup's callbacks.
void PlayerCreate_BeginEdit(void* player);
void PlayerCreate_DeletePlayer(void* player);
int32_t PlayerCreate_HasFreeSlot(CREATE_MENU_SETUP* setup);
void PlayerCreate_AssignToTeam(void* team);
void PlayerCreate_OnRowChanged(const CREATE_ROW* row);
void PlayerCreate_OnCategoryFocus(const CREATE_ROW* row);
// Done (event 11) and the per-frame work of the screen.
void PlayerCreate_Done(MENU_CONTROLLER* controller);
void PlayerCreate_Frame(MENU_CONTROLLER* controller, float frameTime);
// The profile of the menu's pad (else the first signed in) is marked as having created a player.
void PlayerCreate_MarkProfile(MENU_CONTROLLER* controller);
// The team the preview dresses the player in.
TEAM_RECORD* PlayerCreate_GetUniformTeam();

// ---- Entering a creation page ----
// The layout elements that slide in when a creation page is entered, each with the "intro"
// clip: player creation plays the first three, team creation all four.
enum : int32_t {
    CREATE_ENTRY_ELEMENTS = 4,
    PLAYER_CREATE_ENTRY_ANIMATIONS = 3,
    TEAM_CREATE_ENTRY_ANIMATIONS = 4,
};
extern const char16_t* const CREATE_ENTRY_ELEMENT_NAMES[CREATE_ENTRY_ELEMENTS];
constexpr const char16_t* CREATE_ENTRY_CLIP = u"intro";
// The shoulder hints are the category arrows, by their text names: the pointer picks them
// once the page has marked them.
constexpr const char16_t* CREATE_HINTS_ELEMENT = u"shoulder_hints";
constexpr const char16_t* CREATE_NODE_PREV_CATEGORY = u"hint_prev";
constexpr const char16_t* CREATE_NODE_NEXT_CATEGORY = u"hint_next";
void PlayerCreate_PlayEntry(MENU_CONTROLLER* controller, int32_t count);
void PlayerCreate_MarkPreviewNodes(MENU_CONTROLLER* controller);
// The event a click on a scene node sends on a creation page: 17 and 16 for the previous and
// next category arrows (the page's own or the engine's item arrows), else 0.
int32_t PlayerCreate_CategoryArrowEvent(const MENU_CONTROLLER* controller);

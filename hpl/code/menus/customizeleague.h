// The league customisation screen: the league's thirty places shown one conference a page as three
// divisions of five, where the user exchanges the team of a place with any team of the league team
// list. Its small state block is shared with the standings pages, which enter it in mode 0.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;

enum : int32_t {
    CUSTOMIZE_MODE_STANDINGS = 0,
    CUSTOMIZE_MODE_BROWSE = 1,
    CUSTOMIZE_MODE_CHOOSE = 2,
    CUSTOMIZE_PAGES = 2,
    CUSTOMIZE_SLOTS = 15,
    CUSTOMIZE_NOT_IN_LEAGUE = 0x7FFF,
};

// The team list the candidates are taken from: the league's clubs and the free ones.
constexpr uint32_t CUSTOMIZE_TEAM_KINDS = 5u;

struct CUSTOMIZE_SLOT {
    int32_t division, position;
    int32_t left, right, up, down;  // -1: no neighbour
};
struct CUSTOMIZE_PAGE {
    uint32_t conferenceText;
    uint32_t divisionTexts[3];
    CUSTOMIZE_SLOT slots[CUSTOMIZE_SLOTS];
};
extern const CUSTOMIZE_PAGE CUSTOMIZE_PAGE_TABLE[CUSTOMIZE_PAGES];

struct CUSTOMIZE_LEAGUE_STATE {
    int32_t mode;
    int32_t page;
    int32_t cursor;
    TEAM_RECORD* replaced;
    int32_t replacedPosition;  // in the team list
    TEAM_RECORD* candidate;
    int32_t candidatePosition;
    float animationTime;       // 0: no arrow animation
    int32_t animationForward;  // 0 after stepping back, 1 after stepping forward
    int32_t standingsFlags[2]; // the slot text form; the slots read the sorted division lists
    LAYOUT_INSTANCE* layout;
};

CUSTOMIZE_LEAGUE_STATE* CustomizeLeague_GetState();
// The standings pages' entry: mode 0 on page 0, both standings flags set.
void CustomizeLeague_EnterStandings();
void CustomizeLeague_Enter(MENU_CONTROLLER* menu);
// Applies a pending exchange.
void CustomizeLeague_Leave(MENU_CONTROLLER* menu);
void CustomizeLeague_Frame(MENU_CONTROLLER* menu);
void CustomizeLeague_PointerMoved(MENU_CONTROLLER* menu);
void CustomizeLeague_PointerClick(MENU_CONTROLLER* menu);

// The team of a slot of the page shown: from the sorted division lists under the second standings
// flag, else straight from the league.
TEAM_RECORD* CustomizeLeague_SlotTeam(int32_t slot);
// A slot's text and colour: while choosing, the cursor's slot shows the candidate and the slot
// holding the candidate its exchange partner.
TEXT_HANDLE* CustomizeLeague_SlotText(TEXT_HANDLE* out, int32_t slot, uint32_t* colour);
void CustomizeLeague_CursorPos(float* x, float* y);
void CustomizeLeague_StartSwap();
void CustomizeLeague_StepCandidate(int32_t forward);
void CustomizeLeague_ApplySwap();
void CustomizeLeague_SwitchPage();

extern const LAYOUT_CALLBACK_TABLE CustomizeLeague_LayoutCallbacks;
extern const MENU_DEFINITION FranchiseMenu_CustomizeLeague;

enum : uint32_t {
    CUSTOMIZE_COLOUR_PLAIN = 0xFFC0C0C0u,
    CUSTOMIZE_COLOUR_CANDIDATE = 0xFFC0C000u,
    CUSTOMIZE_COLOUR_PARTNER = 0xFFC04040u,
    CUSTOMIZE_TEXT_STANDINGS_SLOT = 0x30BD3C7Fu,
    CUSTOMIZE_TEXT_SLOT = 0x142363C1u,
    CUSTOMIZE_TEXT_HEADER1 = 0xF4D0CA59u,
    CUSTOMIZE_TEXT_HEADER2 = 0xA3709D69u,
};

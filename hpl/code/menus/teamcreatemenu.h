// Team creation: the top list of created teams, one category of rows for the edited team (its
// identity of logo, colours and arena, city, abbreviation, nickname and head coach), then the
// signing page where players of the other rosters are signed as copies onto it; a team needs 12
// players to be finished and holds at most 15.
#pragma once

#include <cstdint>

#include "common/code/menus/createmenu.h"
#include "common/code/roster/rosterrecords.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MODEL_INSTANCE;

extern const MENU_DEFINITION TeamCreateMenu;
extern const MENU_DEFINITION TeamCreateSignMenu;

enum : int32_t {
    TEAM_CREATE_IDENTITIES = 10,
    TEAM_CREATE_IDENTITY_BASE = 800,
    TEAM_CREATE_IDENTITY_BYTES = 6,
    TEAM_CREATE_MIN_PLAYERS = 12,
    TEAM_CREATE_MAX_PLAYERS = 15,
    TEAM_CREATE_PLAY_SETS = 32,
    TEAM_CREATE_NO_COACH_PLAY_SET = 30,
    TEAM_CREATE_CITY_CHARS = 16,  // the buffers the created team's strings live in, terminator included
    TEAM_CREATE_SHORT_CHARS = 4,
    TEAM_CREATE_NICKNAME_CHARS = 12,
    TEAM_CREATE_COACH_CHARS = 16,
};

enum : uint32_t {
    TCTEXT_TOP_TITLE = 0x5C0B0001u,
    TCTEXT_NEW_ENTRY = 0x5C0B0011u,
    TCTEXT_ENTRY = 0x5C0B0021u,        // the team as parameter
    TCTEXT_TITLE_NEW = 0x5C0B0031u,
    TCTEXT_TITLE_EDIT = 0x5C0B0041u,
    TCTEXT_CATEGORY = 0x5C0B0051u,
    TCTEXT_ASK_DELETE = 0x5C0B0061u,   // the team as parameter
    TCTEXT_ASK_RELEASE = 0x5C0B0071u,  // the player as parameter
    TCTEXT_SIGNED = 0x5C0B0081u,       // the player as parameter
    TCTEXT_ROSTER_FULL = 0x5C0B0091u,
    TCTEXT_NO_SIGNING_SLOT = 0x5C0B00A1u,
    TCTEXT_TOO_FEW = 0x5C0B00B1u,
    TCTEXT_ASK_QUIT_NEW = 0x5C0B00C1u,
    TCTEXT_ASK_QUIT_EDIT = 0x5C0B00D1u,  // the team as parameter
    TCTEXT_SIGN_TITLE = 0x5C0B00E1u,     // the working team as parameter
    TCTEXT_HINT_TOP = 0x5C0B00F1u,
    TCTEXT_HINT_ROWS = 0x5C0B0101u,
    TCTEXT_HINT_DONE = 0x5C0B0111u,
    TCTEXT_SIGN_FOR = 0x5C0B0121u,        // the signing page's title node: the working team as parameter
    TCTEXT_IDENTITY_FIRST = 0x5C0B0201u,  // + 0x10 an identity
    TCTEXT_PLAY_SET_FIRST = 0x5C0B0401u,  // + 0x10 a play set
    TCTEXT_LABEL_FIRST = 0x5C0B0601u,     // + 0x10 a row
    TCTEXT_CITY_TITLE = 0x5C0B0701u,
    TCTEXT_SHORT_TITLE = 0x5C0B0711u,
    TCTEXT_NICKNAME_TITLE = 0x5C0B0721u,
    TCTEXT_COACH_FIRST_TITLE = 0x5C0B0731u,
    TCTEXT_COACH_LAST_TITLE = 0x5C0B0741u,
};

struct TEAM_CREATE_IDENTITY {
    uint32_t name;
    uint8_t bytes[TEAM_CREATE_IDENTITY_BYTES];  // to the team record at 180
};

struct TEAM_CREATE_STATE {
    MENU_CONTROLLER* controller;
    TEAM_RECORD* stored;   // null for a new team
    TEAM_RECORD* working;  // the team edited: a stored created team itself, or the free slot
    int32_t changed;
    int32_t restoreState;
    int32_t active;
    int32_t shownTeam;     // the signing page's roster team index
    int32_t resourcesLoaded;
    uint32_t lastText;
    MODEL_INSTANCE* logo;  // the shown team's 3D logo, drawn into the page's render target
};

TEAM_CREATE_STATE* TeamCreate_GetState();
// The created team's 3D logo: the scene named by its identity number ("%03d"), or null.
MODEL_INSTANCE* TeamCreate_FindLogo(const TEAM_RECORD* team);
CREATE_MENU_SETUP* TeamCreate_GetSetup();
const TEAM_CREATE_IDENTITY* TeamCreate_GetIdentity(int32_t n);
// The team's identity 0..9 (-1 for a number outside 800..809) and setting one (its bytes, its
// number and its arena "s800".."s809").
int32_t TeamCreate_GetIdentityIndex(const TEAM_RECORD* team);
void TeamCreate_SetIdentity(TEAM_RECORD* team, int32_t identity);
int32_t TeamCreate_StepIdentity(TEAM_RECORD* team, int32_t up);
int32_t TeamCreate_StepPlaySet(TEAM_RECORD* team, int32_t up);
int32_t TeamCreate_GetPlaySet(const TEAM_RECORD* team);

void TeamCreate_BeginEdit(void* team);
void TeamCreate_DeleteTeam(void* team);
int32_t TeamCreate_HasFreeSlot(CREATE_MENU_SETUP* setup);
void TeamCreate_Done(MENU_CONTROLLER* controller);
// The signing page's select: a player of the created team is released after the question, a
// player of another team signed as a copy while there is room.
void TeamCreate_ToggleSign(void* player);
int32_t TeamCreate_SignPlayer(PLAYER_RECORD* player);
void TeamCreate_FinishSigning(MENU_CONTROLLER* controller);
int32_t TeamCreate_ConfirmQuit(MENU_CONTROLLER* controller);
// The signing page's roster team and the shoulder steps between the teams.
TEAM_RECORD* TeamCreate_GetShownTeam();
void TeamCreate_StepShownTeam(MENU_CONTROLLER* controller, int32_t by);
// The signing page's title node ("header", a layout text callback): the title formatted with the
// working team.
void TeamCreate_SignTitleText(void* textContext);

// The signing page's four arrows ("sign_arrows" element), by their text names, and the events
// a click on each sends: next and previous page of the list, previous and next roster team.
enum : int32_t { TEAM_CREATE_SIGN_ARROWS = 4 };
struct TEAM_CREATE_ARROW {
    const char16_t* name;
    int32_t event;
};
constexpr const char16_t* TEAM_CREATE_SIGN_ARROWS_ELEMENT = u"sign_arrows";
extern const TEAM_CREATE_ARROW TEAM_CREATE_SIGN_ARROW_NODES[TEAM_CREATE_SIGN_ARROWS];
// The event of the signing page's arrow under the pointer (the engine's arrows too), else 0.
int32_t TeamCreate_SignArrowEvent(const MENU_CONTROLLER* controller);

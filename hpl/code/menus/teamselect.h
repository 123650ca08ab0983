// Team select: the last screen before every game the user starts from the front end. The users pick
// the home and away teams where the mode lets them, move their pads to a side, pick uniforms, open
// the options and start. Every variant shares one program-wide state record and one set of event
// handlers; a variant differs only in its enter handler (teams and mode) and a few definition fields.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MODEL_INSTANCE;
struct TEAM_RECORD;
struct UNIFORM_RECORD;

enum : int32_t {
    TEAM_SELECT_PADS = 14,
    TEAM_SELECT_SIDE_CAPACITY = 5,
    TEAM_SELECT_SPIN_PICKS = 10,
    TEAM_SELECT_GRID_LABELS = 12,
};

// Modes TeamSelect_Setup stores (0 while no team-select screen is open).
enum : int32_t {
    TEAM_SELECT_MODE_NONE = 0,
    TEAM_SELECT_MODE_QUICK = 1,
    TEAM_SELECT_MODE_PRACTICE = 6,
    TEAM_SELECT_MODE_ONLINE = 7,
    TEAM_SELECT_MODE_TOURNAMENT = 8,
    TEAM_SELECT_MODE_LEAGUE = 9,
    TEAM_SELECT_MODE_SITUATION = 12,
    TEAM_SELECT_MODE_ROOKIE = 13,
};

// Positions of a pad and of an active-list entry.
enum : int32_t {
    TEAM_SELECT_POS_CENTRE = 1,
    TEAM_SELECT_POS_HOME = 2,
    TEAM_SELECT_POS_AWAY = 3,
};

constexpr float TEAM_SELECT_SPIN_SECONDS = 0.15f;
constexpr float TEAM_SELECT_IDLE_SECONDS = 30.0f;
constexpr float TEAM_SELECT_FLIP_LOGO = 10.8333f;     // the logo element's time while the logo shows
constexpr float TEAM_SELECT_FLIP_UNIFORM = 11.6667f;  // ... while the uniform shows
constexpr float TEAM_SELECT_FLIP_PERIOD = 8.0f;

// Element, clip and render-target names of the "team_select" layout.
enum : uint32_t {
    TEAM_SELECT_HOME_PANEL = 0x7A1560D5u,
    TEAM_SELECT_AWAY_PANEL = 0xAD9CCED4u,
    TEAM_SELECT_TILE0 = 0xDEBB7419u,
    TEAM_SELECT_TILE1 = 0x47B225A3u,
    TEAM_SELECT_CLIP_INTRO = 0x6EA8B3CCu,
    TEAM_SELECT_CLIP_TILE_INTRO = 0x848C86FCu,
    TEAM_SELECT_CLIP_GLOW_OFF = 0x8D2CE476u,
    TEAM_SELECT_CLIP_TILES_FORM = 0x49070BCDu,
    TEAM_SELECT_CLIP_TO_GRID = 0x0B199A67u,
    TEAM_SELECT_CLIP_TO_TILES = 0x5E82D8AEu,
    TEAM_SELECT_CLIP_JERSEY_INTRO = 0xECFA7DF0u,
    TEAM_SELECT_CLIP_LOGO_NEW = 0x66DC4955u,
    TEAM_SELECT_PACKAGE_LOGOS3D = 0x224DC4A8u,
};
// The panels' texts (static ids; the team's name, its city and the uniform's name as their one
// parameter) and the fixed colours of the sides.
enum : uint32_t {
    TEAM_SELECT_TEXT_TEAM_NAME = 0xC985B357u,
    TEAM_SELECT_TEXT_TEAM_CITY = 0x601E1A61u,
    TEAM_SELECT_TEXT_UNIFORM = 0x95D68171u,
    // The uniform's name as a player reads it: the team's first uniform of its kind is its home
    // or away uniform, any further one an alternate (the record's own name is its file's).
    TEAM_SELECT_TEXT_UNIFORM_HOME = 0x55F10001u,
    TEAM_SELECT_TEXT_UNIFORM_AWAY = 0x55F10003u,
    TEAM_SELECT_TEXT_UNIFORM_ALTERNATE = 0x55F10005u,
    TEAM_SELECT_TEXT_CHANGE_TEAM = 0x86FAB101u,
    TEAM_SELECT_TEXT_CHANGE_UNIFORM = 0x9CC548A7u,
    TEAM_SELECT_TEXT_CHANGE_TEAM_AWAY = 0xE5743B63u,  // the away panel's prompts
    TEAM_SELECT_TEXT_CHANGE_UNIFORM_AWAY = 0x1D38E35Bu,
    TEAM_SELECT_TEXT_PLAYER = 0x3B7A5C01u,  // a pad without a profile: its number as the parameter
    TEAM_SELECT_TEXT_HOME = 0x5A1E0C45u,    // the panels' labels
    TEAM_SELECT_TEXT_AWAY = 0x5A1E0C47u,
    TEAM_SELECT_TEXT_OFFENSE = 0x5A1E0C49u,  // the rating bars' labels: the first, second and overall rating
    TEAM_SELECT_TEXT_DEFENSE = 0x5A1E0C4Bu,
    TEAM_SELECT_TEXT_OVERALL = 0x5A1E0C4Du,
    // The help bar's labels: confirm and start play the game, the alternate button opens the
    // options, the navigation button the main bar.
    TEAM_SELECT_TEXT_HINT_PLAY = 0xC9827D37u,
    TEAM_SELECT_TEXT_HINT_OPTIONS = 0xFA446629u,
    TEAM_SELECT_TEXT_HINT_MAIN_MENU = 0x5DCFAB05u,
    TEAM_SELECT_HOME_COLOUR = 0xFF6D1914u,
    TEAM_SELECT_AWAY_COLOUR = 0xFF416D66u,
};
// The texts a panel shows, in the order of their fields ("TEAM_NAME" .. "CHANGE_UNIFORM").
enum : int32_t {
    TEAM_SELECT_PANEL_NAME = 0,
    TEAM_SELECT_PANEL_CITY,
    TEAM_SELECT_PANEL_UNIFORM,
    TEAM_SELECT_PANEL_CHANGE_TEAM,
    TEAM_SELECT_PANEL_CHANGE_UNIFORM,
    TEAM_SELECT_PANEL_TEXTS,
};
constexpr NAME_HASH TEAM_SELECT_HOME_LOGO = Hash_NarrowConst("home_logo");
constexpr NAME_HASH TEAM_SELECT_AWAY_LOGO = Hash_NarrowConst("away_logo");
constexpr NAME_HASH TEAM_SELECT_HOME_JERSEY = Hash_NarrowConst("home_jersey");
constexpr NAME_HASH TEAM_SELECT_AWAY_JERSEY = Hash_NarrowConst("away_jersey");
// The panels' logos: each team's 3D logo drawn at its panel's logo square.
constexpr NAME_HASH TEAM_SELECT_HOME_PANEL_LOGO = Hash_NarrowConst("home_panel_logo");
constexpr NAME_HASH TEAM_SELECT_AWAY_PANEL_LOGO = Hash_NarrowConst("away_panel_logo");
constexpr NAME_HASH TEAM_SELECT_CONTROLLER_PANEL = Hash_NarrowConst("controller_panel");
// The six rating bars (home first, then away; bar 1 follows the overall rating), run at their
// displayed value times 1/60 s.
constexpr NAME_HASH TEAM_SELECT_RATING_BARS[6] = {Hash_NarrowConst("home_rating_bar_1"), Hash_NarrowConst("home_rating_bar_2"),
                                                  Hash_NarrowConst("home_rating_bar_3"), Hash_NarrowConst("away_rating_bar_1"),
                                                  Hash_NarrowConst("away_rating_bar_2"), Hash_NarrowConst("away_rating_bar_3")};
constexpr float TEAM_SELECT_BAR_SECONDS = 1.0f / 60.0f;  // of a bar's time per point of its value
constexpr NAME_HASH TEAM_SELECT_GLOW0 = Hash_NarrowConst("tile_glow_1");
constexpr NAME_HASH TEAM_SELECT_GLOW1 = Hash_NarrowConst("tile_glow_2");
// Every clip the screen plays, by name hash: the intros, the grid and tile changes, the tiles'
// moves between the columns with their glows, and the glows' idle loops (the last two).
constexpr NAME_HASH TEAM_SELECT_CLIPS[] = {
    0x6EA8B3CCu, 0x848C86FCu, 0x8D2CE476u, 0x49070BCDu, 0x0B199A67u, 0x5E82D8AEu, 0xECFA7DF0u, 0x66DC4955u,
    0x6172AEBFu, 0xEA89F898u, 0x927B28E5u, 0x9874B4C4u, 0xB6FB00BEu, 0x5AC0CCC9u, 0x45F286E4u, 0x28459877u,
    0x49ACBE11u, 0x8F7EB923u, 0x3C5D03BDu, 0xEBD4ADBCu, 0x42CEFA6Cu, 0xF287CE3Du,
};
constexpr float TEAM_SELECT_INTRO_SECONDS = 0.5f;
constexpr int32_t TEAM_SELECT_JERSEY_PIECE = 0;  // the uniform piece the jersey model shows

struct TEAM_SELECT_SIDE {
    int32_t spinCount;   // picks left, 10 at the start of a spin
    float spinTimer;     // -1 while idle
    int32_t spinPool;    // 0 any league team, 1 the mode's list
    int32_t userChanged;
    int32_t refresh;     // the team must be re-applied in the settings
    int32_t logoRefresh;  // the 3D logo must be re-rendered once loaded
    TEAM_RECORD* previewTeam;
    int32_t itemsLoaded;
    UNIFORM_RECORD* uniform;
    float flipTime;       // between TEAM_SELECT_FLIP_LOGO and TEAM_SELECT_FLIP_UNIFORM
    int32_t flipDirection;  // 0 logo, 1 uniform
    float flipTimer;      // 0 to 8 s
    float bars[3];        // displayed rating bars, 0 to 100
    float targets[3];     // the team's first, second and overall rating, 0 to 1
};

struct TEAM_SELECT_ENTRY {
    int32_t pad;
    int32_t position;
};

struct TEAM_SELECT_STATE {
    int32_t mode;
    int32_t returnToTitle;
    int32_t randomAllowed;
    TEAM_RECORD* home;
    TEAM_RECORD* away;
    TEAM_SELECT_SIDE sides[2];  // home, away
    int32_t grid;               // 0 two large tiles, 1 the grid
    int32_t tiles[2];           // 0 hidden, 1 centre, 2 home, 3 away
    int32_t capacity[2];
    int32_t positions[TEAM_SELECT_PADS];
    int32_t entryCount;
    TEAM_SELECT_ENTRY entries[TEAM_SELECT_PADS];
    int32_t resetCount;
    float idleTimer;
};

extern const MENU_DEFINITION TeamSelectMenu_QuickStartMenu;
extern const MENU_DEFINITION TeamSelectMenu_FranchiseMenu;
extern const MENU_DEFINITION TeamSelectMenu_SituationMenu;
extern const MENU_DEFINITION TeamSelectMenu_PracticeMenu;
extern const MENU_DEFINITION TeamSelectMenu_TournamentMenu;
extern const MENU_DEFINITION TeamSelectMenu_TelvaneRookieChallenge;
extern const MENU_DEFINITION TeamSelectMenu_OnlineMenu;
extern const MENU_DEFINITION TeamSelectMenu_OnlineVIPGameMenu;

const TEAM_SELECT_STATE* TeamSelect_GetState();
// Back to the state of a program that never opened the screen.
void TeamSelect_Reset();

void TeamSelect_Setup(MENU_CONTROLLER* controller, int32_t mode);
void TeamSelect_SetHomeTeam(TEAM_RECORD* team);
void TeamSelect_SetAwayTeam(TEAM_RECORD* team);
// The team-kind mask the mode steps teams through: 0 while the teams are fixed.
uint32_t TeamSelect_GetTeamMask();
void TeamSelect_UpdateRatingTargets();
void TeamSelect_NextTeam(int32_t pad);
void TeamSelect_PrevTeam(int32_t pad);
void TeamSelect_StepUniform(int32_t pad, int32_t by);
void TeamSelect_RandomTeams(MENU_CONTROLLER* controller);
void TeamSelect_AnimateControllerTiles(MENU_CONTROLLER* controller);
void TeamSelect_StepTowardHome(int32_t pad);
void TeamSelect_StepTowardAway(int32_t pad);
void TeamSelect_StartGame(MENU_CONTROLLER* controller);
void TeamSelect_Proceed(MENU_CONTROLLER* controller);
// 1 when it opened the options sub-screen.
int32_t TeamSelect_OpenOptions(MENU_CONTROLLER* controller, int32_t pad);
// 1 when the click acted.
int32_t TeamSelect_PointerClick(MENU_CONTROLLER* controller, int32_t pad);
void TeamSelect_IdleTimer(MENU_CONTROLLER* controller);
void TeamSelect_Update(MENU_CONTROLLER* controller);
void TeamSelect_Entered(MENU_CONTROLLER* controller);
void TeamSelect_PageSetUp(MENU_CONTROLLER* controller);
void TeamSelect_Leave(MENU_CONTROLLER* controller);
void TeamSelect_Exit(MENU_CONTROLLER* controller);
// The quick-start variant's set-up (game type 0, five a side, default teams, mode 1, the idle timer).
void TeamSelect_PrepareQuickStart(MENU_CONTROLLER* controller);
// The 3D logo model of a team ("%03d" of its logo number in the logo package), null when absent.
void* TeamSelect_FindLogo(const TEAM_RECORD* team);
// A panel's text (side 0 home, 1 away): empty for a prompt that does not apply (a team change the
// mode does not allow, a uniform change with fewer than two uniforms, no pad on the side).
TEXT_HANDLE TeamSelect_PanelText(int32_t side, int32_t text);
// A pad's label on its tile or grid cell (entry of the active list): his profile's name, or the
// numbered player text with the pad number plus 1; empty past the list.
TEXT_HANDLE TeamSelect_PadLabel(int32_t entry);
// The jersey model a side's uniform is shown on ("home_jersey_model", "away_jersey_model"), null
// when the front end has none.
MODEL_INSTANCE* TeamSelect_FindJerseyModel(int32_t side);

// The freelance offence's spacing: while a side runs its freelance offence the computer players
// of the attacking side keep to the floor spots and move between them as the ball handler acts —
// they spread around a handler out on the perimeter, collapse to fill the lanes of a drive, space
// for a post-up and cut, screen or post up. Every attacker holds at most one spot and every spot
// at most one attacker; the behaviours carry the moves out.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    SPACING_SLOTS = 5,  // position ids 1 to 5
    SPACING_NONE = 0,
    SPACING_SPACED = 1,
    SPACING_CLOSE = 2,
    SPACING_DRIVING = 3,
    SPACING_OFFENCE_FREELANCE = 6,
};

constexpr float SPACING_CLOSE_IN = 457.2f;      // closer than this to the basket: close
constexpr float SPACING_CLOSE_OUT = 518.16f;    // farther than this: spaced again
constexpr float SPACING_DRIVE_REACH = 670.56f;  // a drive's point 0.3 s ahead lies this near the basket
constexpr float SPACING_DRIVE_SPEED = 450.0f;   // cm/s
constexpr int32_t SPACING_DRIVE_ANGLE = 10013;  // 55 degrees off the direction to the basket
constexpr float SPACING_DRIVE_HOLD = 1.5f;      // seconds a drive state lasts at least

struct SPACING_PLAYER {
    VECTOR4 savedTarget;
    int32_t spot;  // 0 none
    int32_t postPlayer;
    int32_t targetValid;
    int32_t shooter;
    int32_t scorer;
};

struct SPACING_WATCH {
    COURT_ACTOR* handler;
    int32_t state;  // SPACING_NONE .. SPACING_DRIVING
    float driveTime;
    int32_t targetSpot;
    float lastRegroup;
    float lastFill;
    int32_t shooters;
};

// A row of a move table: {destination, screen spot (0 none), kind, chance, player spots, handler spots}.
struct SPACING_MOVE {
    int32_t destination;
    int32_t screen;
    int32_t kind;
    float chance;
    uint32_t playerSpots;
    uint32_t handlerSpots;
};

// ---- Possession and frame ----
void Spacing_Init(TEAM_AI_RECORD* team);
void Spacing_Update();
TEAM_AI_RECORD* Spacing_GetTeam();
const SPACING_WATCH* Spacing_GetWatch();
const SPACING_PLAYER* Spacing_GetPlayer(int32_t slot);  // null outside 1 to 5
COURT_ACTOR* Spacing_GetSpotHolder(int32_t spot);      // null outside 0 to 20

// ---- The handler ----
void Spacing_WatchHandler(COURT_ACTOR* player);
int32_t Spacing_IsDriving(COURT_ACTOR* player);

// ---- Spots ----
// The player takes the spot: his old spot is freed and the spot's old holder loses it. 0 for a
// spot outside 0 to 20 or a player without a slot 1 to 5 on the attacking side.
int32_t Spacing_TakeSpot(COURT_ACTOR* player, int32_t spot);
void Spacing_FreeSpot(COURT_ACTOR* player);
int32_t Spacing_GetSpot(const COURT_ACTOR* player);
int32_t Spacing_GetSpotPoint(VECTOR4* out, const COURT_ACTOR* player);
void Spacing_SetTarget(COURT_ACTOR* player, const VECTOR4* point);
void Spacing_ClearTarget(COURT_ACTOR* player);
int32_t Spacing_GetTarget(VECTOR4* out, const COURT_ACTOR* player);
float Spacing_GetWaitTime(COURT_ACTOR* player);

// ---- Moves ----
void Spacing_Spread(COURT_ACTOR* handler);
// The ring (9 spots in its walking order) from the handler's spot on: a handler come near the
// next spot takes it from the free mask, and the movable player standing there goes on to the
// next free spot of the mask along the ring (it leaves the mask), or cuts to the basket when none
// is left.
void Spacing_FillRing(int32_t spot, COURT_ACTOR* handler, uint32_t* freeMask, const int32_t* ring);
// The perimeter pattern for three or four perimeter players (the handler at his target spot):
// the row (0-2 for three, 3-5 for four) nearest their ring places, each other player sent to the
// row's spot for him. -1 for any other count.
int32_t Spacing_PickPattern(COURT_ACTOR* handler);
void Spacing_Fill(COURT_ACTOR* handler, int32_t state);
void Spacing_FillInside(COURT_ACTOR* handler);
void Spacing_CollapseToDrive(COURT_ACTOR* handler);
void Spacing_SpaceForPost(COURT_ACTOR* handler);
void Spacing_PostsToCorners(TEAM_AI_RECORD* team);
void Spacing_Regroup(COURT_ACTOR* handler);
void Spacing_PostUp(COURT_ACTOR* player, int32_t side);
void Spacing_CutToBasket(COURT_ACTOR* player);
// 0 unless a player holds the game ball.
int32_t Spacing_ChooseMove(COURT_ACTOR* player);
int32_t Spacing_ChooseBehaviourMove(COURT_ACTOR* player);
int32_t Spacing_TryMoves(COURT_ACTOR* player, COURT_ACTOR* handler, float a, float b);
int32_t Spacing_BackDoor(COURT_ACTOR* player);
int32_t Spacing_Screen(COURT_ACTOR* screener, COURT_ACTOR* handler);
int32_t Spacing_ScreenSide(COURT_ACTOR* player);
int32_t Spacing_FindOpenRing(COURT_ACTOR* player);
int32_t Spacing_DriveScreen(COURT_ACTOR* player);
// After a screen for the handler: option 1 rolls to the basket; options 2 and 3 pop to spot 5 or 9
// (or its mirror) on the side of his line to the basket that his screen facing looks at; 0 for any
// other option.
int32_t Spacing_FollowUp(COURT_ACTOR* player, int32_t option, int32_t facing);
void Spacing_PassAndCut(COURT_ACTOR* passer, COURT_ACTOR* catcher);

// ---- The motion offence (its slots are the spots) ----
// Seconds before the player's next motion action, by the side's late-game strategy mode.
float Motion_GetActionDelay(COURT_ACTOR* player);
// The player's next action while a teammate holds the ball; 1 when one started.
int32_t Motion_TryAction(COURT_ACTOR* player);
int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);
// The attacking side's late-game strategy mode (2: the handler looks to pass).
int32_t Motion_GetModeWord();
// 1 when the motion offence leaves the player alone: a user's player, or one off the ball of a
// side whose freelance spacing moves him.
int32_t TeamAI_GetMotionLock(COURT_ACTOR* player);

// ---- Callers' hooks ----
void Spacing_OnCatch(COURT_ACTOR* catcher, BALL_RECORD* ball);
void Spacing_OnUserTakeOver(COURT_ACTOR* user, COURT_ACTOR* player);
void Spacing_OnCommand(int32_t a, int32_t b, COURT_ACTOR* player);

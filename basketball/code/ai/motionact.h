// The motion offence's actions: screens away from the ball and for the ball handler, cuts to the
// basket, curl and baseline cuts, post flashes, walk-and-wait, the hand-off pass and the motion
// handler. The motion offence decides who does what; these states run the players to points
// taken from the defenders' positions, start the screen, cut and roll moves and hand the player
// back when the action ends.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

// What the motion offence hands a screen away from the ball.
struct MOTION_PLAN {
    VECTOR4 cutPoint;
    VECTOR4 screenPoint;
    int32_t kind;  // 1, 2 or other
    int32_t startAtCutter;
    int32_t roll;
    int32_t followDefender;
};

enum : int32_t {
    // Set screen (away from the ball).
    MSCREEN_POINT = 0,
    MSCREEN_CURRENT = 4,
    MSCREEN_CUTTER = 12,
    MSCREEN_DEFENDER = 13,
    MSCREEN_FACING = 14,
    MSCREEN_END = 15,
    MSCREEN_PHASE = 16,
    // Use screen (away from the ball), after the route.
    MUSE_CUT_POINT = 32,
    MUSE_SCREEN_POINT = 36,
    MUSE_SCREENER = 40,
    MUSE_PHASE = 41,
    MUSE_KIND = 42,
    MUSE_SIDE = 43,
    MUSE_PAST = 44,
    // Cut to the basket.
    CUT_SCREENER = 0,
    CUT_RUNNING = 1,
    CUT_SIDE = 2,
    CUT_STEP = 3,
    // Screen for the handler.
    HSCREEN_POINT = 0,
    HSCREEN_CURRENT = 4,
    HSCREEN_HANDLER_AT = 8,
    HSCREEN_HANDLER = 12,
    HSCREEN_DEFENDER = 13,
    HSCREEN_FACING = 14,
    HSCREEN_END = 15,
    HSCREEN_PHASE = 16,
    HSCREEN_OPTION = 17,
    HSCREEN_PLAN = 18,
    HSCREEN_PLAN_ARG = 19,
    HSCREEN_ROLL_AFTER = 20,
    // Curl or baseline cut: a one-segment route first.
    CURL_PHASE = 32,
    CURL_SIDE = 33,
    CURL_DIRECT = 34,
    // Walk and wait.
    WALK_POINT = 0,
    WALK_UNTIL = 4,
    // Post flash.
    FLASH_POINT = 0,
    // Hand-off pass.
    HANDOFF_RECEIVER = 0,
    // Motion handler.
    HANDLER_POINT = 0,
    HANDLER_DIRECTION = 4,
    HANDLER_START = 8,
    HANDLER_ROUTE = 9,
};

enum : int32_t {
    PICK_ROLL = 1,
    PICK_POP = 2,
    PICK_POP_THREE = 3,
};

extern const BHV_STATE Bhv_MotionScreenState;
extern const BHV_STATE Bhv_MotionUseScreenState;
extern const BHV_STATE Bhv_CutToBasketState;
extern const BHV_STATE Bhv_HandlerScreenState;
extern const BHV_STATE Bhv_CurlCutState;
extern const BHV_STATE Bhv_WalkAndWaitState;
extern const BHV_STATE Bhv_PostFlashState;
extern const BHV_STATE Bhv_HandOffPassState;
extern const BHV_STATE Bhv_MotionHandlerState;

COURT_ACTOR* Bhv_StartScreenAction(COURT_ACTOR* cutter, COURT_ACTOR* screener, const MOTION_PLAN* plan);
COURT_ACTOR* Bhv_StartHandlerScreen(COURT_ACTOR* screener, COURT_ACTOR* handler, int32_t side, int32_t planArg, int32_t value);
int32_t Bhv_StartCurlCut(COURT_ACTOR* player, const VECTOR4* point);
int32_t Bhv_StartBaselineCut(COURT_ACTOR* player);
int32_t Bhv_StartCutToBasket(COURT_ACTOR* player, COURT_ACTOR* screener, int32_t step);
int32_t Bhv_IsCutting(COURT_ACTOR* player);
int32_t Bhv_StartWalkAndWait(COURT_ACTOR* player, const VECTOR4* point);
int32_t Bhv_StartPostFlash(COURT_ACTOR* player, const VECTOR4* point);
int32_t Bhv_StartHandOffPass(COURT_ACTOR* player, COURT_ACTOR* receiver);
int32_t Bhv_StartMotionHandler(COURT_ACTOR* player);
void Bhv_SetHandlerRoute(BHV_FRAME* frame, const VECTOR4* point, COURT_ACTOR* player);
int32_t Bhv_UseBallScreen(COURT_ACTOR* handler, COURT_ACTOR* screener, int32_t side);
int32_t Bhv_IsMotionScreening(COURT_ACTOR* player);
int32_t Bhv_IsInScreenAction(COURT_ACTOR* player);
int32_t Bhv_AnyoneInPost();
int32_t Motion_ChoosePickOption(COURT_ACTOR* player, int32_t plan);
// The handler of a screen for the ball handler the player sets (on top), else null.
COURT_ACTOR* Bhv_GetScreenedHandler(COURT_ACTOR* player);

int32_t Bhv_MotionScreenUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_MotionScreenExit(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_MotionUseScreenUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_MotionClearSlotExit(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_CutToBasketUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_HandlerScreenUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_CurlCutUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_WalkAndWaitUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_PostFlashUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_HandOffPassUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_MotionHandlerUpdate(COURT_ACTOR* player, int32_t* data);

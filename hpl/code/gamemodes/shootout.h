// The three-point shootout (special event, sub-type 3): the away side's players shoot the game's
// 25 balls from five racks round the arc, 60 seconds each, a ball worth 1 and each rack's money
// ball 2; the single best score wins and shooters tied for it shoot another round among
// themselves. One record holds the round (stages 0 to 10, the shooters and their counted scores),
// another the scene (racks, ball cart, their spots) and the shot meter that decides a user's shot
// from its release timing and aim. The participants' moves are the numbered actions of the
// shootout actors.
#pragma once

#include <cstdint>

#include "basketball/code/specialevents.h"
#include "core/hash.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct SCENE_NODE;
struct VOLUME_SET;
struct ZQRESOURCE_GLOBAL;

// The shootout's game data: the rack and cart models with their collision volumes under the same
// names, and the meter's 2D scene.
inline constexpr NAME_HASH SHOOTOUT_METER_MODEL = 0xDD368D12u;
inline constexpr const char16_t* SHOOTOUT_RACK_NAME = u"shootout_rack";
inline constexpr const char16_t* SHOOTOUT_CART_NAME = u"shootout_cart";
// The rack's ball-slot nodes, the money ball's first.
inline constexpr const char16_t* SHOOTOUT_SLOT_NODES[SHOOTOUT_RACK_BALLS] = {u"rack_slot_money", u"rack_slot_1", u"rack_slot_2",
                                                                             u"rack_slot_3", u"rack_slot_4"};
// The meter's nodes: what shows while a shot is timed, the target's three scaled bars, and the two
// marks placed along x between SHOOTOUT_METER_LOW and SHOOTOUT_METER_HIGH (release timing, aim).
inline constexpr const char16_t* SHOOTOUT_METER_VISIBLE_NODE = u"meter_visible";
inline constexpr const char16_t* SHOOTOUT_METER_TARGET_WIDE_1 = u"target_bottom_scaleX_1";
inline constexpr const char16_t* SHOOTOUT_METER_TARGET_WIDE_2 = u"target_bottom_scaleX_2";
inline constexpr const char16_t* SHOOTOUT_METER_TARGET_TALL = u"target_top_scaleY";
inline constexpr const char16_t* SHOOTOUT_METER_TIMING_NODE = u"meter_timing";
inline constexpr const char16_t* SHOOTOUT_METER_AIM_NODE = u"meter_aim";
inline constexpr float SHOOTOUT_METER_LOW = -40.0f;
inline constexpr float SHOOTOUT_METER_HIGH = 40.0f;
enum : int32_t {
    SHOOTOUT_METER_VISIBLE = 0,
    SHOOTOUT_METER_WIDE_1,
    SHOOTOUT_METER_WIDE_2,
    SHOOTOUT_METER_TALL,
    SHOOTOUT_METER_TIMING,
    SHOOTOUT_METER_AIM,
    SHOOTOUT_METER_NODES,
};

struct SHOT_METER_STATE {
    float countdown;  // seconds the meter still shows the shot
    float windowStart;
    float windowEnd;
    float idealRelease;
    float releaseTime;  // game seconds; -1 before the release
    float aim;          // -1..1
    int32_t visible;
    int32_t aimByButton;
    float targetHeight;
    float targetWidth;
    float baseHeight;
    float baseWidth;
};

// The racks and the cart where the scene put them; the extents come from their collision volumes.
struct SHOOTOUT_SCENE {
    int32_t active;
    MATRIX4 rackTransforms[SHOOTOUT_RACKS];
    VECTOR4 rackSpots[SHOOTOUT_RACKS];
    VECTOR4 ballSlots[SHOOTOUT_RACK_BALLS];  // rack space, w 1
    MATRIX4 cartTransform;
    VECTOR4 cartSpot;
    float rackExtents[2];  // e1, e2
    float cartExtents[2];  // along the racks' e2, and the second
    int32_t registered;    // the six transforms are in the collision registry
    MODEL_INSTANCE* rack;
    MODEL_INSTANCE* cart;
    MODEL_INSTANCE* meter;
    SCENE_NODE* meterNodes[SHOOTOUT_METER_NODES];
    const VOLUME_SET* rackVolume;
    const VOLUME_SET* cartVolume;
    int32_t modelsDrawn;  // rack and cart draws of the scene passes
    int32_t queued;       // rack and cart entries handed to the second pass
    int32_t meterDrawn;
};

// ---- Game start, frame and end ----
void ThreePtShootout_Init();
void ThreePtShootout_InitState();
void ThreePtShootout_ClearState();
void ThreePtShootout_Update(float dt);
void ThreePtShootout_Shutdown();
// Finds the models, the rack's slot nodes, the meter's nodes and the two volumes among the loaded
// resources and lays the scene out from the volumes' extents. 0, the scene cleared, when any is
// missing or a volume's extents are out of all reason; nothing is registered.
int32_t ThreePtShootout_LoadScene(ZQRESOURCE_GLOBAL* resources, SHOOTOUT_SCENE* scene);
// Pass 0 draws the racks and the cart, pass 1 queues them for the second pass; only while active.
void ThreePtShootout_Draw3D(int32_t pass);
// The shot meter beside a user's shooter while he shoots.
void ThreePtShootout_Draw2D();
void ThreePtShootout_SetStage(int32_t stage);
void ThreePtShootout_Advance();
// The round's shooter, as the next-shooter choice names him.
void ThreePtShootout_SetShooter(COURT_ACTOR* shooter);
void ThreePtShootout_OnBallEvent(COURT_ACTOR* player, BALL_RECORD* ball, int32_t code);
// The made basket counts 2 for a money ball, else 1.
void ThreePtShootout_SetShotPointValue(const BALL_RECORD* ball);

// ---- The shot meter ----
void ShotMeter_Update(float dt);
void ShotMeter_BeginShot(COURT_ACTOR* shooter);
void ShotMeter_Release();
float ShotMeter_GetShotChance(float chance);
void ShotMeter_OnMade();
void ShotMeter_OnMissed();
void ShotMeter_SetupShooter(COURT_ACTOR* shooter);
const SHOT_METER_STATE* ShotMeter_GetState();
// The chance of a release at a game time against the current window (the meter's own rule).
float ShotMeter_ChanceAt(float release);
// The meter's 2D scene in the loaded archives (null when missing).
MODEL_INSTANCE* ShotMeter_FindModel(ZQRESOURCE_GLOBAL* resources);
// Scales a named node of the meter's scene along its own axes; 0 when the scene lacks it.
int32_t ShotMeter_SetNodeScale(const char16_t* name, float x, float y, float z);

// ---- Queries ----
int32_t ThreePtShootout_IsActive();
int32_t ThreePtShootout_GetStage();
COURT_ACTOR* ThreePtShootout_GetShooter();
BALL_RECORD* ThreePtShootout_GetBall();
float ThreePtShootout_GetTimeLeft();
int32_t ThreePtShootout_IsTimeUp();
int32_t ThreePtShootout_CanSkip();
int32_t ThreePtShootout_GetScore(const PLAYER_RECORD* player);
int32_t ThreePtShootout_GetBestScore();
COURT_ACTOR* ThreePtShootout_GetLeader();
PLAYER_RECORD* ThreePtShootout_GetRankedShooter(int32_t k);
int32_t ThreePtShootout_FindShooter(const PLAYER_RECORD* player);
PLAYER_RECORD* ThreePtShootout_GetShooterPlayer(int32_t index);
int32_t ThreePtShootout_GetShooterController(int32_t index);
int32_t ThreePtShootout_GetBaseScore(const PLAYER_RECORD* player);
int32_t ThreePtShootout_GetBallNumber(const BALL_RECORD* ball);  // place in the ball list; -1 none
int32_t ThreePtShootout_GetBallRack(const BALL_RECORD* ball);
int32_t ThreePtShootout_GetBallSlot(const BALL_RECORD* ball);
int32_t ThreePtShootout_IsMoneyBall(const BALL_RECORD* ball);
void ThreePtShootout_GetBallRackPosition(const BALL_RECORD* ball, VECTOR4* out);
void ThreePtShootout_GetRackSpot(const BALL_RECORD* ball, VECTOR4* out);
void ThreePtShootout_GetRackSpotOf(int32_t rack, VECTOR4* out);
void ThreePtShootout_GetCartSpot(VECTOR4* out);
void ThreePtShootout_GetCartPosition(VECTOR4* out);
void ThreePtShootout_GetWaitingSpot(int32_t index, VECTOR4* out);
BALL_RECORD* ThreePtShootout_TakeFirstBall();
BALL_RECORD* ThreePtShootout_TakeNextBall();
const SHOOTOUT_ROUND* ThreePtShootout_GetRound();
// The banner's slide-in of the round: 2 for the opening round, 4 for a shoot-off among the
// shooters tied for the best score (any shooter is out).
int32_t ThreePtShootout_GetRoundVariant();
const SHOOTOUT_SCENE* ThreePtShootout_GetScene();
// The stage table's duration, skippability and skip delay (an unlimited stage lasts the largest float).
float ThreePtShootout_GetStageDuration(int32_t stage);

// ---- Helpers of the module ----
void ThreePtShootout_PlayCue(const char16_t* name);
int32_t ThreePtShootout_AnyKeyDown();
int32_t Options_GetPresentationSwitch();
// Lays the racks and cart out from the two volumes' extents (0 when a volume is missing).
void ThreePtShootout_LayOutScene(SHOOTOUT_SCENE* scene, float rackE1, float rackE2, float cartD, float cartSecond);

// Fills the court's game-mode query slots with this module's answers.
void ThreePtShootout_InstallQueries();

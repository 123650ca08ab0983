// The stadium: the arena scene of the loaded game (the bowl and its dressing, the court-side scene,
// the animated arena boards switched by the board state, the championship banners), its load and
// unload with the game, its per-frame update and replay record, its draw module, and the locators
// the arena files place: bench seats, station spots, practice spots, the score cube, camera
// targets and positions and up to six camera flights. Every query answers "nothing" (0, null)
// while the stadium is not loaded or the object is missing, and the caller uses its own values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/arena/paramfeeds.h"
#include "common/code/replay/replaybuffer.h"
#include "core/hash.h"
#include "core/maths.h"
#include "gfx/material.h"

struct CAMERA_VIEW;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct TEXTURE_RECORD;

enum : int32_t {
    STADIUM_BOARD_STATES = 11,  // 0..10
    STADIUM_LOCATORS = 108,
    STADIUM_BENCH_SEATS = 14,   // a side
    STADIUM_BANNERS = 6,
    STADIUM_SIGNS = 2,
    STADIUM_MAX_FLIGHTS = 6,
    STADIUM_PRACTICE_SPOTS = 5,
    STADIUM_SIDE_PRACTICE_SPOTS = 6,
    STADIUM_EXIT_POINTS = 6,  // a side's exit path off the court
    STADIUM_ZONE_POINTS = 5,  // the zone points a stadium may place (the mascot tours them)
    STADIUM_REPLAY_STREAM = 0x6453,
};

// The head of the stadium's frame record in the replay ring; the texture-animation states
// (4 + 12 bytes an effect) and the game light's record follow it.
struct STADIUM_REPLAY_RECORD {
    int32_t boardState;
    float arenaTime;      // seconds
    float courtSideTime;  // seconds
};
static_assert(sizeof(STADIUM_REPLAY_RECORD) == 12);

// Where each locator group starts in the locator array.
enum : int32_t {
    STADIUM_HOME_SEATS = 0,
    STADIUM_AWAY_SEATS = 14,
    STADIUM_STATION4 = 28,
    STADIUM_STATION5 = 30,
    STADIUM_STATION6 = 32,
    STADIUM_STATION7 = 38,
    STADIUM_STATION8 = 39,
    STADIUM_STATION9 = 59,
    STADIUM_STATION11 = 61,
    STADIUM_PRACTICE = 63,
    STADIUM_HOME_PRACTICE = 68,
    STADIUM_AWAY_PRACTICE = 74,
    STADIUM_STAND_LIST_1 = 80,  // the two lists of standing spots round the court
    STADIUM_STAND_LIST_2 = 94,
};
enum : int32_t { STADIUM_STAND_SPOTS = 14 };  // a list

// Resource keys of the stadium's objects (the stadium context's scenes).
constexpr NAME_HASH STADIUM_PACKAGE = 0xD941FA55u;
constexpr NAME_HASH STADIUM_SCENE_TYPE = 0xE26C9B5Du;
constexpr NAME_HASH STADIUM_ARENA_SCENE = 0x2C91DFDBu;
constexpr NAME_HASH STADIUM_COURTSIDE_SCENE = 0xE11EE94Du;
constexpr NAME_HASH STADIUM_FLIGHT_SET = 0x6B5F276Au;
constexpr NAME_HASH STADIUM_LOCATOR_SET = 0x57EB4BABu;
constexpr NAME_HASH STADIUM_CAMERA_POSITIONS = 0x27E0422Cu;
// Nodes, materials and parameters the stadium looks for in its scenes.
constexpr NAME_HASH STADIUM_CROWD_REFERENCE_NODE = 0x7FD2AB61u;
constexpr NAME_HASH STADIUM_FLOOR_EXTENT_NODE = 0xD4D1B16Au;
constexpr NAME_HASH STADIUM_SECOND_POINT_NODE = 0x6E6C6CDCu;
constexpr NAME_HASH STADIUM_BOARD_COLOUR_PARAM = 0x9015351Fu;
constexpr NAME_HASH STADIUM_REFLECTION_PASS_GROUP = 0x7F921A62u;
constexpr NAME_HASH STADIUM_TYPE_SWITCHED_MATERIAL = 0x001DE8D6u;  // off in practice and the special events
constexpr NAME_HASH STADIUM_BANNER_SLOT = 0xB6E7AE40u;             // "BaseSampler"
constexpr NAME_HASH STADIUM_SIGN_SLOT = 0xD3E319FDu;
constexpr NAME_HASH STADIUM_CHAMPIONSHIP_PACKAGE = 0xBEA59973u;
constexpr NAME_HASH STADIUM_TEXTURE_TYPE = 0x5C369069u;
constexpr NAME_HASH STADIUM_CHAMPIONSHIP_TEXTURES[3] = {0x9092A70Bu, 0x687AC941u, 0xDFEB1643u};  // rows 1, 2, signs
constexpr NAME_HASH STADIUM_BANNER_MATERIALS[STADIUM_BANNERS] = {0xABA1730Cu, 0x32A822B6u, 0x45AF1220u,
                                                                 0x3CAB8DDEu, 0xA5A2DC64u, 0xD2A5ECF2u};
constexpr NAME_HASH STADIUM_SIGN_MATERIALS[STADIUM_SIGNS] = {0xCD12D474u, 0x6A9115D1u};
// Node properties: the eye bounds a node is drawn within, and a locator's facing.
constexpr NAME_HASH STADIUM_EYE_MAX_X = 0x0C8D968Du;
constexpr NAME_HASH STADIUM_EYE_MAX_Z = 0x8B2DB3EEu;
constexpr NAME_HASH STADIUM_EYE_MIN_X = 0xFD6EC02Cu;
constexpr NAME_HASH STADIUM_EYE_MIN_Z = 0x7ACEE54Fu;
constexpr NAME_HASH STADIUM_FACING_PROPERTY = Hash_NarrowConst("facing");
// The node flag that marks a node drawn only in the reflection view.
constexpr uint32_t STADIUM_REFLECTION_NODE = 0x80000000u;
constexpr float STADIUM_DEFAULT_CROWD_HEIGHT = 1350.0f;
// The arena whose "DUNK_" nodes show only in the street dunk event.
constexpr int32_t STADIUM_DUNK_ARENA = 611;

// The locator nodes' name hashes, in locator-array order.
extern const NAME_HASH STADIUM_LOCATOR_HASHES[STADIUM_LOCATORS];

struct STADIUM_STATE {
    int32_t loaded;        // from Stadium_Load to Stadium_Unload
    int32_t streamLinked;  // the replay stream took its tag: frames are recorded
    MODEL_INSTANCE* arena;
    MODEL_INSTANCE* courtSide;
    MODEL_INSTANCE* flights;
    MODEL_INSTANCE* locatorSet;
    MODEL_INSTANCE* cameraPositions;
    PARAMETER_FEED_LIST* feeds;  // the arena scene's fed parameters, taken over while loaded
    SCENE_NODE* locators[STADIUM_LOCATORS];
    VECTOR4 locatorPositions[STADIUM_LOCATORS];  // world position, w 1
    int32_t locatorFacings[STADIUM_LOCATORS];
    SCENE_NODE* scoreCube;
    VECTOR4 scoreCubePosition;
    SCENE_NODE* crowdReference;
    VECTOR4 floorExtent;
    VECTOR4 secondPoint;
    int32_t hasFloorExtent;
    int32_t hasSecondPoint;
    VECTOR4 exitPoints[2][STADIUM_EXIT_POINTS];  // home, away: the walk off the court at a break
    int32_t exitPointCount;                      // points both sides have, 0 to STADIUM_EXIT_POINTS
    VECTOR4 zonePoints[STADIUM_ZONE_POINTS];     // the court-side points the mascot tours
    int32_t zonePointCount;                      // 0 (none) or STADIUM_ZONE_POINTS
    // The named points the cameras may look at: the dunk zone and the two scene anchors.
    VECTOR4 dunkZone;
    VECTOR4 sceneAnchors[2];
    int32_t hasDunkZone;
    int32_t hasSceneAnchor[2];
    SCENE_NODE* boards[STADIUM_BOARD_STATES];
    SCENE_NODE* reflectionBoards[STADIUM_BOARD_STATES];
    MATERIAL_PARAM_HANDLE boardColours[STADIUM_BOARD_STATES];
    int32_t boardColourPresent[STADIUM_BOARD_STATES];
    float crowdTint[4];
    MATERIAL* banners[STADIUM_BANNERS];
    TEXTURE_RECORD* bannerDefaults[STADIUM_BANNERS];
    MATERIAL* signs[STADIUM_SIGNS];
    TEXTURE_RECORD* signDefaults[STADIUM_SIGNS];
    TEXTURE_RECORD* championship[3];
    int32_t championshipLookedUp;
    int32_t championshipShown;
    int32_t boardState;
    int32_t replayedBoardState;
    float arenaTime;
    float courtSideTime;
    int32_t courtSideReset;  // the court-side scene starts over at the next update
    int32_t courtSideHidden;  // the game switched the court-side objects off
    int32_t flightPlaying;
    int32_t flightIndex;
    int32_t renderListHandle;
    REPLAY_STREAM stream;
};

// The module's record (all zero while not loaded).
const STADIUM_STATE* Stadium_GetState();

// The arena scene's exit path: nodes "EXITPATH_HOME_<n>" and "EXITPATH_AWAY_<n>" from n = 0 on;
// a side's path ends at its first missing point and after STADIUM_EXIT_POINTS, and the count is
// the points both sides have (0: the arena has none).
int32_t Arena_ExitPointCount();
// How many zone points there may be (STADIUM_ZONE_POINTS); a stadium need not have them all.
int32_t Stadium_GetZoneCount();
// Zone point n (0 to 4) from the arena's nodes "ZONE_0" to "ZONE_4" (y 0, w 1); false when the
// arena lacks any of them (a stadium has all five or none) or n is out of range.
int32_t Stadium_GetZonePoint(int32_t index, VECTOR4* out);
// The arena's dunk-zone point (its node "DUNK_ZONE") and scene anchors 0 and 1 (its nodes
// "SCENE_ANCHOR_0" and "SCENE_ANCHOR_1"), w 1; false, out untouched, when the arena has none.
int32_t Stadium_GetDunkZonePoint(VECTOR4* out);
int32_t Stadium_GetSceneAnchor(int32_t index, VECTOR4* out);
// Point n of a side's path (y 0, w 1); false past the count.
int32_t Arena_GetHomeExitPoint(int32_t n, VECTOR4* out);
int32_t Arena_GetAwayExitPoint(int32_t n, VECTOR4* out);

// ---- Lifetime (the game's init-module thread and its unload) ----
// The five scenes of the stadium context (each may be null).
struct STADIUM_SCENES {
    MODEL_INSTANCE* arena;
    MODEL_INSTANCE* courtSide;
    MODEL_INSTANCE* flights;
    MODEL_INSTANCE* locatorSet;
    MODEL_INSTANCE* cameraPositions;
};
// Looks the scenes up in the loaded stadium context and loads from them.
void Stadium_Load();
// Loads from the given scenes (null: none at all); loaded afterwards, also without any scene.
void Stadium_LoadScenes(const STADIUM_SCENES* scenes);
void Stadium_Unload();
int32_t Stadium_IsLoaded();

// ---- Per frame ----
void Stadium_Update(float dt);
// The court-side objects (the court-side scene's animated props) start their animation over at the
// next update: a replay's cut and line-up ask it, so the props do not jump mid-move into the shot.
void Stadium_RequestCourtSideReset();
// The game's switch of the court-side objects (shown from every load on); while off the court-side
// scene is not drawn, its animation runs on so it comes back in step.
void Stadium_ShowCourtSide(int32_t on);
int32_t Stadium_IsCourtSideShown();
// The stadium's draw modules: the live scene, and the replayed one (board state of the replay).
// Both read the reflection flag from Game_IsBusy.
void Stadium_DrawModule();
void Stadium_DrawReplayModule();
void Stadium_SetBoardState(int32_t state);
// The board state's colour (r, g, b premultiplied by a; a); (0, 0, 0, 1) without one.
float* Stadium_GetCrowdTint(float* out);
// A replay frame between two records (earlier, later) at blend 0..1.
void Stadium_PlayReplayFrame(const void* earlier, const void* later, float blend);
// The replay record's size for the current texture-animation count; 0 when not loaded.
uint32_t Stadium_GetReplayRecordSize();
// Check of one stored record before it is used: 1 when its sizes agree.
int32_t Stadium_CheckReplayRecord(const void* payload, uint32_t size);

// ---- Locators ----
// Leading present seats among the side's 14 (counting stops at the first missing one).
int32_t Stadium_GetHomeBenchSeatCount();
const VECTOR4* Stadium_GetHomeBenchSeat(int32_t index);
int32_t Stadium_GetHomeBenchSeatFacing(int32_t index);
int32_t Stadium_GetAwayBenchSeatCount();
const VECTOR4* Stadium_GetAwayBenchSeat(int32_t index);
int32_t Stadium_GetAwayBenchSeatFacing(int32_t index);
// A station group's spot: 1 with the position (w 1) and facing when the locator exists.
int32_t Stadium_GetStationSpot4(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetStationSpot5(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetStationSpot6(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetStationSpot7(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetStationSpot8(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetStationSpot9(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetStationSpot11(int32_t index, VECTOR4* position, int32_t* facing);
int32_t Stadium_GetPracticeSpot(int32_t index, VECTOR4* position);
int32_t Stadium_GetPracticeSpotCount();
int32_t Stadium_GetHomePracticeSpot(int32_t index, VECTOR4* position);
int32_t Stadium_GetAwayPracticeSpot(int32_t index, VECTOR4* position);
int32_t Stadium_GetSidePracticeSpotCount();
// The standing spots of list 0 or 1 (where a crowd on the court's edge stands): their leading
// present spots (counting stops at the first missing one), at most STADIUM_STAND_SPOTS, with the
// position (w 1) and facing of each written to the caller's arrays (either may be null).
int32_t StadiumSpots_Get(int32_t list, VECTOR4* positions, int32_t* facings);
const VECTOR4* Stadium_GetScoreCubePosition();
const VECTOR4* Stadium_GetFloorExtentPoint();
float Stadium_GetCrowdReferenceHeight();
int32_t Stadium_GetCameraTarget(int32_t index, VECTOR4* position);
int32_t Stadium_GetCameraPosition(NAME_HASH name, VECTOR4* position);

// ---- Camera flights ----
int32_t Stadium_GetFlightCount();
int32_t Stadium_PlayFlight(int32_t index);
int32_t Stadium_PlayRandomFlight();
void Stadium_StopFlight();
int32_t Stadium_IsFlightPlaying();
void Stadium_GetFlightView(CAMERA_VIEW* view);

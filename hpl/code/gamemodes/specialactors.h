// The special modes' people at the court: the announcers (two beside the court in an ordinary game,
// the street-court announcer alone in the dunk events) and the dunk contest's crowd of up to 24
// spectators round the street court. Both are court actors of pools of their own, linked at the
// head of the gameplay's actor list like every other kind: this module builds them at gameplay
// init, hands their pose to their figure models every frame, places, shows and hides them, and
// runs the spectators' small behaviour set (stand at the spot, turn to its facing, react now and
// then, react to a dunk).
#pragma once

#include <cstdint>

#include "basketball/code/specialevents.h"
#include "common/code/animation/actor.h"
#include "core/maths.h"

enum : int32_t {
    SPECTATOR_FIRST_STAND_SPOT = 4,  // the dunk contestants stand on the first spots of the first list
    ANNOUNCER_FACE_CONTROLS = 36,
    LIPSYNC_PAIRS = 29,
    LIPSYNC_PHONEMES = 49,
    LIPSYNC_MOUTH_POSES = 19,
    ANNOUNCER_OPERATION_HIDE = 0,
    ANNOUNCER_OPERATION_SHOW = 1,
};
struct BHV_STATE;
// The state of the announcers beside an ordinary game's court: they stand.
extern const BHV_STATE ANNOUNCER_IDLE_STATE;

inline constexpr uint32_t LIPSYNC_IN_USE = 0x9BB3A52Eu;
inline constexpr uint32_t LIPSYNC_RELEASED = 0x81FBF990u;
inline constexpr float ANNOUNCER_OFF_COURT = 14000.0f;  // cm in x and z: a hidden announcer stands there
inline constexpr float LIPSYNC_START_WEIGHT = 0.35f;    // the second word of pair 6 at set-up

// A phoneme, as its IPA character, and the mouth shape it takes.
struct LIPSYNC_PHONEME {
    char16_t phoneme;
    uint16_t shape;
};
// The two weights of a mouth shape on the announcer's face rig.
struct LIPSYNC_MOUTH_POSE {
    float weights[2];
};

// One announcer's lip-sync state: validity, state, then 29 pairs of words, of which the first two
// hold the phoneme map and the mouth-pose table (count and table).
struct LIPSYNC_RECORD {
    uint32_t validity;
    int32_t state;
    int32_t phonemeCount;
    const LIPSYNC_PHONEME* phonemes;
    int32_t poseCount;
    const LIPSYNC_MOUTH_POSE* poses;
    float pairs[LIPSYNC_PAIRS - 2][2];  // pairs 2 to 28
};
static_assert(sizeof(LIPSYNC_RECORD) == 8 + 8 * LIPSYNC_PAIRS);

struct ANNOUNCER_ACTOR {
    COURT_ACTOR actor;  // kind 11; its index is the slot (0 or 1)
    int32_t announcerId;  // the figure model: 0 the street-court announcer, 1 and 2 the broadcasters, 3 the presenter
    LIPSYNC_RECORD* lipSync;
    ANNOUNCER_ACTOR* next;
    float faceControls[ANNOUNCER_FACE_CONTROLS];  // handed to the figure each frame (at rest: nothing drives the face yet)
};

struct SPECTATOR_ACTOR {
    COURT_ACTOR actor;  // kind 10; its index is the slot (0 to 23), which is also its figure model
    int32_t modelWords[2];  // the figure's two pose states
    SPECTATOR_ACTOR* next;
};

// ---- Pools (from the gameplay init and shutdown) ----
// Both build at most their pool's size (a larger count is held to it) and return the next free
// actor id.
int32_t Spectators_CreatePool(int32_t count, int32_t firstId);
int32_t Announcers_CreatePool(int32_t count, int32_t firstId);
void Announcers_Release();
void Spectators_Release();
int32_t Announcers_GetPoolCount();
int32_t Spectators_GetPoolCount();
ANNOUNCER_ACTOR* Announcers_GetActor(int32_t slot);  // null past the built count
SPECTATOR_ACTOR* Spectators_GetActor(int32_t slot);
ANNOUNCER_ACTOR* Announcers_GetList();  // the pool's own list, last built first
SPECTATOR_ACTOR* Spectators_GetList();

// ---- Figures (every frame before drawing) ----
void Announcers_FeedModels();
void Spectators_FeedModels();
// Every announcer of that figure takes the figure's scale (nothing while the figure is missing).
void Announcers_SetScaleById(int32_t announcerId);

// ---- Announcers ----
// 0 hide (off the court, its figure not fed), 1 show (at its station spot, idle); others do nothing.
void Announcers_RunOperation(int32_t operation);
void Announcers_HideAll();
// The special-mode actor list the director's actor command walks (the announcers, last built
// first) and its handler table, the announcer operations by number: null past them.
COURT_ACTOR* SpecialMode_GetActorList();
COURT_ACTOR* SpecialMode_GetNextActor(COURT_ACTOR* actor);
SPECIAL_ACTOR_HANDLER SpecialMode_GetActorHandler(uint32_t handler);  // from the behaviour init
// The mouth shape of a phoneme in a lip-sync record's map; -1 when the map lacks it.
int32_t LipSync_FindShape(const LIPSYNC_RECORD* record, char16_t phoneme);

// ---- Spectators ----
// From the behaviour init: the spots from the arena's standing spots, every spectator placed (one
// without a spot hidden) and set idle.
void Spectators_Setup();
// Action 1 idle at the spot, 2 and 3 a dunk's reaction by the excitement of its score (3 the
// milder row), 4 a start's reaction; run on every spectator.
void Spectators_RunAction(int32_t action);
// 1 with the spectator's spot and facing when it has one, else 0.
int32_t Spectator_GetSpot(const COURT_ACTOR* spectator, VECTOR4* position, ANGLE16* facing);
// The reaction column of a dunk's score for actions 2 and 3 (draws from the shared generator).
int32_t Spectators_GetExcitementColumn(int32_t score, int32_t round, int32_t dunkNumber);

// Fills the court's game-mode slots with the special modes' people.
void SpecialActors_InstallQueries();

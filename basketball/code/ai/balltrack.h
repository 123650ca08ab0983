// The ball in a player's hands is not simulated: its place is read off his animation. Hand tokens
// of the clip mark when the ball enters one hand, the other or both, when it leaves them and when
// it meets the floor; a track holds the keyframes of one actor's clip (the ball's place and
// rotation at each token time, in the actor's space or attached to another actor). Between two
// keys in a hand the ball follows the hand; from a release to the next catch it flies a gravity
// arc with its floor bounces. The held ball's flight step asks here where it is every frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct BALL_BODY;
struct BALL_RECORD;
struct COURT_ACTOR;

enum : int32_t {
    BALL_TRACK_KEYS = 128,
    // The scans stop short of the end so the inserted first key and the two wrap copies of a
    // looping clip always fit.
    BALL_TRACK_SCAN_KEYS = BALL_TRACK_KEYS - 3,
    BALL_TRACK_STATIC = 10,  // the team players' tracks; the others come from the game heap
    BALL_TRACK_PARTNER_CLIPS = 32,
};

enum : int32_t {
    BALL_HAND_NONE = 0,
    BALL_HAND_ONE = 1,  // at bone 20
    BALL_HAND_TWO = 2,  // at bone 14
    BALL_HAND_BOTH = 3,
};

// Animation tokens the track reads.
enum : int32_t {
    BALL_TOKEN_HAND_TWO = 20,  // swapped with 21 in a mirrored clip
    BALL_TOKEN_HAND_ONE = 21,
    BALL_TOKEN_BOTH = 22,
    BALL_TOKEN_KEEP = 23,
    BALL_TOKEN_RELEASE = 24,
    BALL_TOKEN_FLOOR = 49,
    BALL_TOKEN_HEAD = 50,
};

struct alignas(16) BALL_KEY {
    float time;  // clip seconds
    int32_t free;  // a floor touch of a flight, timed and placed by the flight rules
    int32_t resolved;  // the position is in court space
    int32_t hand;  // BALL_HAND_*
    VECTOR4 position;
    QUATERNION rotation;
    COURT_ACTOR* owner;  // whose space the position is in; null: the track's actor
};

struct alignas(16) BALL_TRACK {
    const ANM_CLIP* clip;
    int32_t count;
    int32_t valid;
    int32_t blended;  // the last evaluation put the ball in a hand
    int32_t transition;  // built during a blend from another clip
    BALL_KEY keys[BALL_TRACK_KEYS];
    const void* attachSource;  // during a blend with the attach flag (none in this animation layer)
    int32_t attachAngle;
    float attachWeight;
    const void* attachHandRecord;
    VECTOR4 handOffset20;  // cm from bone 20 at the ball's scale
    VECTOR4 handOffset14;
    COURT_ACTOR* owner;  // the actor that uses the track
    COURT_ACTOR* actor;  // the actor it was built for
    int32_t lastHand;    // the hand of the last evaluation
    QUATERNION handBase;  // the rotation later ones are expressed against
};

struct BALL_TRACK_PARTNER {
    const ANM_CLIP* clip;
    NAME_HASH name;
    int32_t pending;
    int32_t mirrored;
};

// ---- Set-up ----
// Allocates the tracks past ten from the game heap, clears every track, sets the hand offsets from
// the ball's scale and resolves the pending partner clips. singleTrack: only slot 0 is kept.
void BallTrack_InitAll(int32_t actorCount, int32_t singleTrack = 0);
void BallTrack_InitForGame();  // the game's actor count
void BallTrack_InitSingle();
void BallTrack_FreeAll();
// Binds the partner clips over a package (0: any); the count found.
int32_t BallTrack_BindPartnerClips(NAME_HASH package);
const BALL_TRACK_PARTNER* BallTrack_GetPartnerTable();
typedef void (*BALL_TRACK_CLIP_VISITOR)(void* user, const char* name, int32_t index, int32_t mirrored);
void BallTrack_ForEachPartnerClip(BALL_TRACK_CLIP_VISITOR visit, void* user);
// The name of partner clip i (placeholder names; the mirrored ones end in "_m").
const char* BallTrack_PartnerClipName(int32_t i, char* buffer, size_t size);

BALL_TRACK* BallTrack_GetRecord(int32_t slot);  // null past the tracks there are
int32_t BallTrack_SlotOf(const COURT_ACTOR* actor);  // the player slot, else 10 on by actor order
BALL_TRACK* BallTrack_Attach(int32_t holder, COURT_ACTOR* actor);
BALL_TRACK* BallTrack_Detach(int32_t holder, COURT_ACTOR* actor);
BALL_TRACK* BallTrack_SetKeyOwners(int32_t holder, COURT_ACTOR* actor);
COURT_ACTOR* BallTrack_GetKeyOwnerNow(COURT_ACTOR* holder);
int32_t BallTrack_IsPartnerClip(const ANM_CLIP* clip);
// A token 20 to 24, 49 or 50 between the two times (searched backward when to < from).
int32_t BallTrack_HasHandToken(const ANM_CLIP* clip, float from, float to);
// The move state's hand bits for a hand (0 leaves them).
void BallTrack_ApplyHandBits(int32_t hand, COURT_ACTOR* actor);
// The track's hand for the actor's move-state hand bits.
int32_t BallTrack_HandOf(const COURT_ACTOR* actor);

// ---- Building and evaluation ----
void BallTrack_Build(COURT_ACTOR* holder, int32_t slot, const ANM_CLIP* clip, float time, int32_t blending);
// The ball's place (cm, court space) and rotation at clip time t of the built track.
void BallTrack_Evaluate(VECTOR4* position, int32_t slot, BALL_RECORD* ball, COURT_ACTOR* holder, float t,
                        QUATERNION* rotation);
// Where the holder's ball is now.
void BallTrack_GetBallPlacement(COURT_ACTOR* holder, VECTOR4* position, QUATERNION* rotation);
// The same for a clip played without an actor (clip space).
void BallTrack_GetClipBallPlacement(const ANM_CLIP* clip, VECTOR4* position, float time, QUATERNION* rotation);

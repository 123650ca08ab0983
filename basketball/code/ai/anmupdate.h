// The court actors' animation instances: their set-up at each game, the per-frame animation
// update of every actor (players with running channels through their channels, everyone else
// through the animation layer's own advance), and the frame's clearing of the instances' updated
// flags and the players' hand poses.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct ANM_INSTANCE;
struct COURT_ACTOR;
struct SKELETON;

// Instances at most: every actor kind the pools hold that is animated.
constexpr int32_t ANM_MAX_INSTANCES = 72;
// First-slot clip attribute that keeps the hand poses beyond the frame.
constexpr uint32_t ANM_ATTRIBUTE_KEEP_HAND_POSES = 1u << 30;
// The rig: the player model whose skeleton the joint queries run the poses through.
constexpr NAME_HASH ANM_RIG_PACKAGE = 0x0u;  // any package
extern const char ANM_RIG_MODEL_NAME[];

// ---- Set-up ----

// Gives every actor's instance its place in the numbering (the general list's actors other than
// the mop boys, then the listed players) and sets it up on its kind's default clip, looks up the
// rig and sets up the players' channels.
void Anm_InitActorInstances();
void Anm_InitOtherInstances();
void Anm_InitPlayerInstances();
// Set-up of instance `index` on the clip (null: no clip); the player values for a player's.
void Anm_SetUpInstance(int32_t index, const ANM_CLIP* clip);
int32_t Anm_GetInstanceCount();
ANM_INSTANCE* Anm_GetInstance(int32_t index);  // null out of range
COURT_ACTOR* Anm_GetInstanceActor(int32_t index);
// The stand clips instances start on: one for players, one for the other actors (null: none).
void Anm_SetDefaultClips(const ANM_CLIP* player, const ANM_CLIP* other);
void Anm_LookUpRig();
const SKELETON* Anm_GetRig();
// The rig's bone offsets for the player skeleton's 21 joints (w 0; joints past the rig's bones
// 0): where each joint stands under its parent while its pose entry holds no translation. Null
// while no rig is looked up, so that a pose's translations alone place the joints.
const VECTOR4* Anm_GetBindOffsets();
// Forgets the rig: the game's data it lay in may go with the game.
void Anm_ShutdownAnimation();

// ---- Per frame ----

void Anm_ClearInstanceUpdated();
int32_t Anm_IsInstanceUpdated(const COURT_ACTOR* actor);
// The frame's animation of every actor with the gameplay frame time.
void Anm_UpdateAllActors();
void Anm_UpdateListedPlayers(float dt);
void Anm_UpdateSideActors(float dt);
void Anm_UpdateOtherActors(float dt);
void Anm_ClearHandPoses();
// The motion pass's root-motion step: moves the actor by the root travel and turn the layer's own
// advance of his clips made this frame (at his scale, while his root motion is enabled).
void Anm_ApplyRootMotion(COURT_ACTOR* actor);

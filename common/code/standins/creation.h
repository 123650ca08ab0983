// Stand-ins: what player and team creation ask of subsystems not built yet: the signature-move
// tables (shooting moves, special-mode moves and the move groups) with their minimum ratings and
// clips, the menu's 3D player model, the ball-model and actor-slot set-ups, and the auto-save run.
// Each records its call and answers the neutral value unless a test sets one.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

// ---- Signature-move tables ----
// Clips a value of shooting-move table 0, 1 or 2 has (1, 4, and "ShotMove_ClipCount#value" for
// table 2, at most 6).
int32_t ShotMove_ClipCount(int32_t table, int32_t value);
// The clip of (table, value, variant flag, index): its name hash (the answer), null-free.
uint32_t ShotMove_GetClip(int32_t table, int32_t value, int32_t variant, int32_t index);
// 1 when the value's minimum rating ("SpecialMove_MinRating#value", 50 unless set) is reached.
int32_t SpecialMove_MinRatingOk(int32_t value, int32_t rating);
// Clips of the special move record of a value (1 unless "SpecialMove_ClipCount" is set) and each.
int32_t SpecialMove_ClipCount(int32_t value);
uint32_t SpecialMove_GetPrimary(int32_t value);
uint32_t SpecialMove_GetSecondary(int32_t value);
// 1 when the group's minimum rating ("MoveGroup_MinRating#group", 50 unless set) is reached.
int32_t MoveGroup_MinRating(int32_t group, int32_t rating);
// The next of the group's 8 variants after `variant` that is not disabled (wrapping).
int32_t MoveGroup_NextVariant(int32_t group, int32_t variant);
uint32_t MoveGroup_GetClip(int32_t group, int32_t variant);

// ---- The menu's 3D player model ----
void MenuModel_Open(int32_t slots, void* loaderA, void* loaderB);
void MenuModel_Close();
// The slot's player: the record is copied into the slot (the stand-in keeps the pointer).
void MenuModel_SetPlayer(int32_t slot, const PLAYER_RECORD* player);
const PLAYER_RECORD* MenuModel_GetPlayer(int32_t slot);
void MenuModel_PlayStance(int32_t slot, int32_t kind, int32_t mode, int32_t randomStart, int32_t requestPose);
void MenuModel_PlayClip(int32_t slot, uint32_t clip, int32_t mode, int32_t randomStart, int32_t requestPose);
void MenuModel_SetLoaderB(const TEAM_RECORD* team);
// Leaves out untouched unless the model is ready ("MenuModel_IsReady").
void MenuModel_GetJointPosition(int32_t slot, int32_t joint, float out[4]);
int32_t MenuModel_IsReady();
// 1 while the slot's clip plays ("MenuModel_IsPlaying", 1 unless set).
int32_t MenuModel_IsPlaying(int32_t slot);
void MenuModel_RequestApply();
void MenuModel_Update(float frameTime);
void MenuModel_Draw();
// Poses the slot's model: `count` joints (rotation and translation each), its root matrix and the
// secondary animation state as the animation layer keeps it (records slot and count).
struct ANM_POSE_ENTRY;
struct MATRIX4;
void MenuModel_SetPose(int32_t slot, const ANM_POSE_ENTRY* joints, int32_t count, const MATRIX4* root, const void* secondary);

// ---- Set-ups player creation makes ----
void BallModels_Init();
void BallModels_Shutdown();
void ActorSlots_Init();
void ActorSlots_Shutdown();

// The auto-save run over the users whose save is pending.

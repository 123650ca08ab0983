// Falls and get-ups: the injury fall with its help-up (a synchronized move with a teammate) or solo
// get-up, the get-up after a charge (help-up or solo clip by fall type) and the drill challenge's
// looping pose.
#pragma once

#include <cstdint>

#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/move.h"
#include "core/hash.h"

struct COURT_ACTOR;
struct ANM_CLIP;
struct ANM_TOKEN;

enum : int32_t {
    INJURY_FALL_KIND = 0x50,
    GET_UP_KIND = 0x28,
    LOOP_POSE_KIND = 0x46,
    INJURY_GET_UP_RECORDS = 3,
    INJURY_FALL_CLIPS = 52,  // two a row of the injury token table (normal, mirrored), rows 0..25
    INJURY_HELP_CANDIDATES = 3,
    CHARGE_FALL_TYPES = 5,  // 1 to 5
    GET_UP_HELP_COST_LIMIT = 80,
    // The aligning flag of a participant, after the synchronized move's words.
    GET_UP_ALIGNING_WORD = 22,
};

extern const MOVE_DESCRIPTOR MoveDesc_InjuryFall;
extern MOVE_DESCRIPTOR MoveDesc_InjuryHelpUp;   // writable
extern MOVE_DESCRIPTOR MoveDesc_InjuryGetUp;    // writable
extern MOVE_DESCRIPTOR MoveDesc_ChargeHelpUp;   // writable
extern MOVE_DESCRIPTOR MoveDesc_ChargeGetUp;    // writable
extern const MOVE_DESCRIPTOR MoveDesc_LoopPose;

void Mvs_StartInjuryFall(COURT_ACTOR* actor, const ANM_CLIP* clip, int32_t fallType, int32_t side);
// The injury token's move: the fall clip of the animation number (bound as "injury_fall_<n>"),
// the row's argument as the fall type and the variant as the side.
void Mvs_StartInjuryMove(COURT_ACTOR* actor, int32_t animation, int32_t argument, int32_t index);
void Mvs_InjuryFallAnimOver(COURT_ACTOR* actor);
void Mvs_InjuryFallEnd(COURT_ACTOR* actor, intptr_t incoming);

// Fall types 1 and 2 only: mask = value = the type's bit and the side's bit.
bool Mvs_InjuryFilter(int32_t side, int32_t fallType, uint32_t* mask, uint32_t* value);
bool Mvs_InjuryHelpAvailable(COURT_ACTOR* injured, COURT_ACTOR* teammate, SYNC_MOVE_SOLUTION* out);
bool Mvs_ChooseInjuryHelp(COURT_ACTOR* injured, COURT_ACTOR* teammate, uint32_t mask, uint32_t value,
                          SYNC_MOVE_SOLUTION* out);
// Refused above the cost limit or when the synchronized move does not start.
int32_t Mvs_StartInjuryHelp(const SYNC_MOVE_SOLUTION* solution);
// A help-up with no teammate named, else a solo get-up; 0 when neither starts.
int32_t Mvs_InjuryGetUp(COURT_ACTOR* actor);
void Mvs_InjuryHelpUpdate(COURT_ACTOR* actor);
void Mvs_InjuryHelpAnimOver(COURT_ACTOR* actor);
void Mvs_InjuryHelpEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_InjuryGetUpUpdate(COURT_ACTOR* actor);
void Mvs_InjuryGetUpEnd(COURT_ACTOR* actor, intptr_t incoming);
// The help token: the aligned facing is where the clip's remaining root travel points.
void Mvs_SetHelpFacing(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP* clip);

void Mvs_StartGetUp(COURT_ACTOR* actor, int32_t fallType);
int32_t Mvs_TryChargeHelp(COURT_ACTOR* actor, int32_t fallType);
void Mvs_ChargeGetUpStart(COURT_ACTOR* actor);
void Mvs_ChargeGetUpAnimOver(COURT_ACTOR* actor);
void Mvs_ChargeHelpUpdate(COURT_ACTOR* actor);
void Mvs_ChargeHelpAnimOver(COURT_ACTOR* actor);
void Mvs_ChargeHelpEnd(COURT_ACTOR* actor, intptr_t incoming);

void Mvs_LoopPoseStart(COURT_ACTOR* actor);
void Mvs_LoopPoseAnimOver(COURT_ACTOR* actor);
void Mvs_LoopPoseEnd(COURT_ACTOR* actor, intptr_t incoming);

int32_t Mvs_IsInInjuryGetUp(COURT_ACTOR* actor);
int32_t Mvs_IsInChargeHelp(COURT_ACTOR* actor);

// The clips by name from a package: the injury get-ups (normal and mirrored), the charge get-ups
// and the looping pose. Tests set them directly. Returns the count found.
int32_t Mvs_BindGetUpClips(NAME_HASH package);
void Mvs_SetInjuryGetUpClip(int32_t record, int32_t mirrored, const ANM_CLIP* clip);
void Mvs_SetChargeGetUpClip(int32_t fallType, const ANM_CLIP* clip);
void Mvs_SetLoopPoseClip(const ANM_CLIP* clip);
void Mvs_SetInjuryFallClip(int32_t animation, const ANM_CLIP* clip);  // 0..51
void Mvs_ClearGetUpClips();
const SYNC_MOVE_CANDIDATE* Mvs_GetChargeHelpCandidates(int32_t fallType, int32_t* count);
const SYNC_MOVE_CANDIDATE* Mvs_GetInjuryHelpCandidates(int32_t* count);

// Moves that branch off a shot: the shot-stick extreme moves and the side-step clip table they
// share with the jump-shot choice and the fake, the drawn foul into a nearby defender, the gather
// step before a jump shot, and the iso hop of the ball handler.
#pragma once

#include <cstdint>

#include "common/code/animation/move.h"

struct ANM_CLIP;
struct COURT_ACTOR;

enum : int32_t { SIDE_STEP_ROWS = 34, GATHER_ROWS = 5 };

// The shot-stick clip choice: the chosen row's clip and its timing, turn and windows.
struct SHOT_STICK_CHOICE {
    const ANM_CLIP* clip;
    int32_t variant;
    float speed;
    float start, end;
    int32_t turnDegrees;
    float lean;
    uint32_t turnReference;
    float window1, window2;
    int32_t chain;
    int32_t turn;  // ANGLE16: the row's turn plus its reference, less the facing
};

extern const MOVE_DESCRIPTOR MoveDesc_ShotStickExtreme;  // kind 0x11
extern const MOVE_DESCRIPTOR MoveDesc_DrawnFoul;         // kind 0x01, the shooter
extern const MOVE_DESCRIPTOR MoveDesc_DrawnFoulPartner;  // kind 0x01, the defender
extern const MOVE_DESCRIPTOR MoveDesc_ShotGather;        // kind 0x01
extern const MOVE_DESCRIPTOR MoveDesc_IsoHop;            // kind 0x30
extern const MOVE_DESCRIPTOR MoveDesc_IsoHopDefender;    // kind 0x30

// 1 when a row of the type fits the distance (then the choice record holds it; with apply also
// channel 0).
int32_t Mvs_ChooseShotStickClip(COURT_ACTOR* actor, int32_t type, int32_t apply);
const SHOT_STICK_CHOICE* Mvs_GetShotStickChoice();
// Table clips: placeholders bound by name, or set by a test (a row without a clip is skipped).
int32_t Mvs_BindShotStickClips(uint32_t package);
void Mvs_SetSideStepClip(int32_t row, const ANM_CLIP* clip);
void Mvs_SetGatherClips(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirrored);
// The gather row for a turn (the first whose maximum turn is at least it).
int32_t Mvs_GetGatherRow(int32_t turn);
// Plays the gather row on channel 0 and switches to the gather move; 1 when it started.
int32_t Mvs_StartShotGather(COURT_ACTOR* actor, int32_t turn, int32_t mirrored);

int32_t Mvs_ShotStickExtremeStart(COURT_ACTOR* actor);
void Mvs_ShotStickExtremeUpdate(COURT_ACTOR* actor);
void Mvs_ShotStickExtremeAnimOver(COURT_ACTOR* actor);
void Mvs_ShotStickExtremeEnd(COURT_ACTOR* actor, intptr_t incoming);

int32_t Mvs_StartDrawnFoul(COURT_ACTOR* actor);
// A drawn-foul row: by handedness half (0, 1) and the defender's region (0-7) the paired clip set,
// turn (degrees), clip start and end, speed and the defender's largest progress.
struct ANM_CLIP_SET;
void Mvs_SetDrawnFoulRow(int32_t half, int32_t region, const ANM_CLIP_SET* package, int32_t turn, float start, float end,
                         float speed, float maxProgress);
// The rows' paired sets bound by name ("drawn_foul_<half>_<region>") with the rows' timing; the
// number found.
int32_t Mvs_BindDrawnFoulSets(uint32_t package);
// Each row's set name, for the placeholder writer.
typedef void (*DRAWN_FOUL_SET_VISITOR)(void* user, const char* name, int32_t half, int32_t region);
void Mvs_ForEachDrawnFoulSet(DRAWN_FOUL_SET_VISITOR visit, void* user);
int32_t Mvs_IsInDrawnFoul(const COURT_ACTOR* actor);
void Mvs_DrawFoulUpdate(COURT_ACTOR* actor);
void DrawFoul_EndMoveFunction(COURT_ACTOR* actor, intptr_t incoming);

void Mvs_ShotGatherUpdate(COURT_ACTOR* actor);
void Mvs_ShotGatherAnimOver(COURT_ACTOR* actor);
void ShotGather_EndMoveFunction(COURT_ACTOR* actor, intptr_t incoming);

void Mvs_IsoHopStart(COURT_ACTOR* actor);
void Mvs_IsoHopUpdate(COURT_ACTOR* actor);
void Mvs_IsoHopAnimOver(COURT_ACTOR* actor);
void Mvs_IsoHopEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_IsoHopDefenderUpdate(COURT_ACTOR* actor);
void Mvs_IsoHopDefenderEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_AllowIsoFollowUp(COURT_ACTOR* actor);
// The players with a signature spin of their own (name-table row 724): their name keys, data
// (0 = none; none are set until the data names them). The spin's index of a player, or -1.
enum : int32_t { ISO_SIGNATURE_SPINS = 11, ISO_SIGNATURE_SPIN_ROW = 724 };
void Mvs_SetSignatureSpinKey(int32_t i, uint32_t key);
int32_t Mvs_GetSignatureSpin(const COURT_ACTOR* actor);

// Shot clip choice: weighted draws from shot rows by distance, angle, rating class and situation
// flags, retried with relaxed flags; the layup choice on the half-court grid; and the set-shot
// hold that keeps a player facing the basket until he shoots.
#pragma once

#include <cstdint>

#include "common/code/animation/move.h"

struct ANM_CLIP;
struct ANM_CLIP_SET;
struct COURT_ACTOR;

enum : uint32_t {
    SHOT_SITUATION_MASK = 0x1E0u,      // situations; 0x10 the plain one
    SHOT_SITUATION_PLAIN = 0x10u,
    SHOT_RATING_MASK = 0xEu,           // rating classes above the lowest; 0x1 the lowest
    SHOT_RATING_LOWEST = 0x1u,
    SHOT_ROW_CONTESTED = 0x40u,        // a situation bit: the finish is contested
    SHOT_ROW_MOVING = 0x20u,           // a situation bit: the shooter comes on the move
};

// A defender's alternative of a contact finish: his clip, the clip time until which he may join,
// his turn (degrees) and speed.
struct SHOT_CONTACT_ALT {
    const ANM_CLIP* clip;
    float window;
    int32_t turn;
    float speed;
};

// A shot row: which requests it serves (code 0 any, situation and rating bits, distance and angle
// ranges) and its weight; then the finish package it names.
struct SHOT_ROW {
    const char* clipName;  // the package clip, bound by Mvs_BindShotClips
    int32_t code;
    uint32_t situation;
    float distanceMin, distanceMax;  // cm
    int32_t angleMin, angleMax;      // ANGLE16 off the basket's axis, 0..0x8000
    float weight;
    // The package.
    const ANM_CLIP* clip;
    int32_t clipRow;       // name-table row played for the package (-2 the clip directly)
    int32_t turn;          // degrees
    float speed;
    uint32_t flags;        // package flag word
    uint32_t secondWord;   // bit 16: a dunk
    int32_t contactDunk;
    SHOT_CONTACT_ALT alts[2];
    int32_t finishWord;
    float foulWord;
    float lowSpeed, highSpeed;
    float offsetX, offsetZ;  // layups: the root offset to the finish spot (cm, scale 1)
    // Contact finishes: the clip set of the pair or three (participant 0 the shooter, 1 and 2 the
    // defenders of alternatives 0 and 1) that places the joining defenders; null: none.
    const ANM_CLIP_SET* contactSet;
};

// The request a row is drawn for.
struct SHOT_ROW_REQUEST {
    int32_t code;
    float distance;
    int32_t angle;
};

// Rating classes: above 84: 14; 75-84: 6; 61-74: 2; 60 and below: 1.
uint32_t Mvs_GetShotRatingClass(int32_t rating);
// Whether a row serves the request under the flags.
int32_t Mvs_ShotRowFits(const SHOT_ROW* row, const SHOT_ROW_REQUEST* request, uint32_t flags);
// One fitting row drawn in proportion to the weights; null when none fits.
const SHOT_ROW* Mvs_DrawShotRow(int32_t count, const SHOT_ROW* rows, const SHOT_ROW_REQUEST* request, uint32_t flags);
// The draw retried with the situation bits relaxed to the plain one, the rating bits to the
// lowest class, then with no situation bits at all.
const SHOT_ROW* Mvs_ChooseShotRow(int32_t count, const SHOT_ROW* rows, const SHOT_ROW_REQUEST* request, uint32_t flags);
const SHOT_ROW* Mvs_ChooseShotClip(COURT_ACTOR* shooter, int32_t request, uint32_t flags);
const SHOT_ROW* Mvs_ChooseLayupClip(COURT_ACTOR* shooter, int32_t request, const SHOT_ROW** out);
// The half-court grid cell of the actor (columns across, rows from the baseline, 152.4 cm each,
// mirrored for the attack direction); 0 outside the half court.
int32_t Mvs_GetCourtCell(const COURT_ACTOR* actor, int32_t* column, int32_t* row);

// Shot tables: 0 the finishes, 1 the layups, 2 the special events' finishes. The program's own
// tables hold placeholder rows whose clips Mvs_BindShotClips finds; a test installs its own.
enum : int32_t { SHOT_TABLE_FINISH = 0, SHOT_TABLE_LAYUP = 1, SHOT_TABLE_SPECIAL = 2, SHOT_TABLES = 3 };
void Mvs_SetShotRows(int32_t table, const SHOT_ROW* rows, int32_t count);  // null: the program's own
const SHOT_ROW* Mvs_GetShotRows(int32_t table, int32_t* count);          // null and 0 outside the tables
int32_t Mvs_BindShotClips(uint32_t package);

// Set-shot hold.
extern const MOVE_DESCRIPTOR MoveDesc_ShotHold;
void Mvs_StartShotHold(COURT_ACTOR* actor, float timeout);  // -1: no time-out
void Mvs_ShotHoldStartFunction(COURT_ACTOR* actor);
void Mvs_ShotHoldUpdateFunction(COURT_ACTOR* actor);
void Mvs_ShotHoldAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_EndShotHold(COURT_ACTOR* actor);
// The two clips the hold plays (placeholders until bound).
void Mvs_SetShotHoldClips(const ANM_CLIP* a, const ANM_CLIP* b);

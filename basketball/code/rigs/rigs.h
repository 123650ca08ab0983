// The program's compiled rigs: each is a RIG_EVALUATOR running its data through the engine.
#pragma once

#include <cstdint>

#include "basketball/code/rigs/rigeval.h"

void RigEval_PlayerBodyLow(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);

// The low body rig as owners bind it.
const RIG_PROGRAM* Rigs_PlayerBodyLow();

// The medium-detail body: reads the body block's target (c12-c14), its three weights (c16-c18),
// a twist factor (c19) and a chest shift (c20, c21); 122 bones and 30 channel weights.
void RigEval_PlayerBodyMid(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
const RIG_PROGRAM* Rigs_PlayerBodyMid();
// The high-detail body: the medium body's groups under its own numbers, with more muscles and
// auxiliaries; the same block, bones and weights.
void RigEval_PlayerBodyHigh(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
const RIG_PROGRAM* Rigs_PlayerBodyHigh();

// The mascot's body rig (plain form): no control block, no user word, no channel weights.
void RigEval_Mascot(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
const RIG_PROGRAM* Rigs_Mascot();

// The low-detail and bench head: the low body's upper bones and the neck (bone 21).
void RigEval_PlayerHeadLow(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
const RIG_PROGRAM* Rigs_PlayerHeadLow();

// The on-court face (model form, every constant in the head's pool): the high body's torso, neck,
// head, look aim, collar, muscle and corrective bones (up to 105), and floats 0-9 of the user block
// (the player's face output) from the control block's look target, weights and face controls.
void RigEval_PlayerFace(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model, MATRIX4* bones, float* weights,
                        uintptr_t user);
const RIG_PROGRAM* Rigs_PlayerFace();

// The bench body: the low body's method with its own bone numbers and a fixed bone under each hand.
void RigEval_PlayerBodyBench(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
const RIG_PROGRAM* Rigs_PlayerBodyBench();

// The arena people's rigs. Plain form: the referee body, the announcer heads and bodies, the
// street announcer's, and the coach body (the announcer body's data). Model form, reading the
// bound model's constant pool: the mop boy and the coach head.
void RigEval_Referee(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_SidelineHeadA(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_SidelineHeadB(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_AnnouncerHead(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights,
                                   uintptr_t user);
void RigEval_AnnouncerBody(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_StreetAnnouncerBody(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights,
                                 uintptr_t user);
void RigEval_StreetAnnouncerFace(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights,
                                 uintptr_t user);
void RigEval_CoachBody(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_MopBoy(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model, MATRIX4* bones, float* weights,
                    uintptr_t user);
void RigEval_CoachHead(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model, MATRIX4* bones, float* weights,
                       uintptr_t user);
const RIG_PROGRAM* Rigs_Referee();
const RIG_PROGRAM* Rigs_SidelineHeadA();
const RIG_PROGRAM* Rigs_SidelineHeadB();
const RIG_PROGRAM* Rigs_AnnouncerHead();
const RIG_PROGRAM* Rigs_AnnouncerBody();
const RIG_PROGRAM* Rigs_StreetAnnouncerBody();
const RIG_PROGRAM* Rigs_StreetAnnouncerFace();
const RIG_PROGRAM* Rigs_CoachBody();
const RIG_PROGRAM* Rigs_MopBoy();
const RIG_PROGRAM* Rigs_CoachHead();

// The model constant pool model-form rigs read: the floats a model keeps in its rig-driver
// table's local slots (the slot count bounds it); none without a table.
const float* Rigs_ModelPool(MODEL_INSTANCE* model, uint32_t* count);

// The start-up check: each compiled rig is bound through a holder to a model of the skeleton it
// declares, run on the bind pose, and must write only finite bones inside it. The number of rigs
// that fail (each reported through the debug output).
int32_t RigEval_SelfCheck();

// Descriptions of the player body rigs, in the compiler's node patterns.
#pragma once

#include "tools/rig/people.h"
#include "tools/rig/rigcompiler.h"

// The low-detail body: root, pelvis and torso; both arm chains (collar, shoulder pivot, upper arm
// aimed with its raised-arm pole, two upper-arm twist bones, elbow, forearm twist, hand); both leg
// chains (thigh aimed with its pole, two thigh twist bones sharing the twist, knee and ankle).
void RigDescribe_PlayerBodyLow(RIG_COMPILER* c);
// The low-detail head: the low body's root, torso, collars and upper arms, the same bones the same
// way, and the neck (bone 21); the pelvis and shoulder pivots are built but not written.
void RigDescribe_PlayerHeadLow(RIG_COMPILER* c);
// The bench body: the low body without its pelvis bone and second thigh twist bones, a fixed bone
// under each hand, numbered root 0, torso 2, arm A 3-12, arm B 13-22, leg B 24-28, leg A 29-33.
void RigDescribe_PlayerBodyBench(RIG_COMPILER* c);
extern const RIG_MODEL_SHAPE RIG_SHAPE_PLAYER_BENCH;

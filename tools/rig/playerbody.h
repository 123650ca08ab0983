// Descriptions of the player body rigs, in the compiler's node patterns.
#pragma once

#include "tools/rig/rigcompiler.h"

// The low-detail body: root, pelvis and torso; both arm chains (collar, shoulder pivot, upper arm
// aimed with its raised-arm pole, two upper-arm twist bones, elbow, forearm twist, hand); both leg
// chains (thigh aimed with its pole, two thigh twist bones sharing the twist, knee and ankle).
void RigDescribe_PlayerBodyLow(RIG_COMPILER* c);
// The low-detail head: the low body's root, torso, collars and upper arms, the same bones the same
// way, and the neck (bone 21); the pelvis and shoulder pivots are built but not written.
void RigDescribe_PlayerHeadLow(RIG_COMPILER* c);

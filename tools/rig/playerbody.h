// Descriptions of the player body rigs, in the compiler's node patterns.
#pragma once

#include "tools/rig/rigcompiler.h"

// The low-detail body: root and both leg chains (thigh aimed with its pole, two thigh twist bones
// sharing the twist, knee and ankle).
void RigDescribe_PlayerBodyLow(RIG_COMPILER* c);

// The program's compiled rigs: each is a RIG_EVALUATOR running its data through the engine.
#pragma once

#include <cstdint>

#include "basketball/code/rigs/rigeval.h"

void RigEval_PlayerBodyLow(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);

// The low body rig as owners bind it.
const RIG_PROGRAM* Rigs_PlayerBodyLow();

// The start-up check: each compiled rig is bound through a holder to a model of the skeleton it
// declares, run on the bind pose, and must write only finite bones inside it. The number of rigs
// that fail (each reported through the debug output).
int32_t RigEval_SelfCheck();

// The players' on-court face rig (model form): the high body's torso, neck, head bones, look aim
// bone, collar bones, torso muscles and shoulder correctives under the high body's numbers, and the
// ten face output floats written to the user block. Every constant is in the head model's pool.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/rig/rigcompiler.h"

// The pool the head model carries (its length is what the rig declares it reads), and the bones
// the head's skeleton needs.
enum : uint32_t { RIG_PLAYER_FACE_POOL_FLOATS = 1224, RIG_PLAYER_FACE_BONES = 106, RIG_PLAYER_FACE_OUTPUTS = 10 };

// Control block words the face rig reads: the look target at 12-15, look weights A (head) 16,
// B (torso) 17, C (look aim and eyes) 18, the fourth value 19, the two reader offsets 20 and 21,
// and face control Fi at 22 + i.
enum : uint32_t {
  RIG_FACE_LOOK_TARGET = 12,
  RIG_FACE_LOOK_A = 16,
  RIG_FACE_LOOK_B = 17,
  RIG_FACE_LOOK_C = 18,
  RIG_FACE_FOURTH = 19,
  RIG_FACE_READER_OFFSET = 20,
  RIG_FACE_CONTROLS = 22,
  RIG_FACE_CONTROL_COUNT = 16,
};

void RigDescribe_PlayerFace(RIG_COMPILER* c, std::vector<float>* pool);
std::vector<float> RigPool_PlayerFace();

// Where the description keeps the face outputs' offsets and bounds in the pool, for the checks:
// output i's clamp bounds at lower[i] and upper[i] (outputs 0 to 7), outputs 0 to 2's offset sums.
struct RIG_FACE_OUTPUT_TABLE {
  float lower[8], upper[8];
  float offsetSum[3];
  float gain;
};
extern const RIG_FACE_OUTPUT_TABLE RIG_FACE_OUTPUTS;

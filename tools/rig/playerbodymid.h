// The medium- and high-detail player body rigs, in the compiler's node patterns.
#pragma once

#include "tools/rig/people.h"
#include "tools/rig/rigcompiler.h"

// Root 0; spine base 25 turned toward the body block's target by the lean; chest 26 turned and
// tilted toward it, with front joints 29-31; lower-torso muscles 116-121 and upper-torso muscles
// 37-50; arm +x: shoulder 33-34, root 80, upper arm 81 with its raised pole, twist 82-85, elbow
// 86, forearm twist 87-90, hand 91, fingers 92-106, corrective 107-108; arm -x the same from 35,
// 51, 52, 53, 57, 58, 62, 63 and 78; leg -x: thigh 13, twist 16-17, knee 18, shin 19, ankle 21,
// toe 22; leg +x the same from 1, 4, 6, 7, 9 and 10; thirty corrective weights.
void RigDescribe_PlayerBodyMid(RIG_COMPILER* c);
// The same groups under the high body's numbers: lower-torso muscles 112-117, torso muscles 37-48,
// arm +x upper arm 78, twist 79-82, elbow 83, forearm twist 84-87, hand 88, fingers 89-103,
// corrective 104; arm -x from 50 (corrective 76); every thigh twist frame stored (2-5, 14-17),
// thigh auxiliaries 12 and 24, hip muscles 108-111 and hip auxiliaries 120 and 121.
void RigDescribe_PlayerBodyHigh(RIG_COMPILER* c);
// What their models need: the bones they write up to, and their channel weights (the model's first).
enum : uint32_t { RIG_PLAYER_BODY_BONES = 122, RIG_PLAYER_BODY_WEIGHTS = 30 };

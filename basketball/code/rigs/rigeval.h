// The rig evaluation engine: a rig is data (a node list over operands held in fixed arrays, and
// constant tables), and one engine runs any rig's list from top to bottom in one pass. Each rig
// of the program is a RIG_EVALUATOR that calls RigEval_Run with its own data.
//
// Operands address floats: a matrix operand is 16 consecutive floats from its index, a vector 4,
// a scalar 1. Every index is checked against its array when a rig is bound (RigEval_Check), so a
// damaged rig is refused instead of reading or writing past an array; values (NaN included)
// never steer an index.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/righolder.h"
#include "core/maths.h"

struct MODEL_INSTANCE;

// Operand word: kind in bits 24-31, float index in bits 0-23.
typedef uint32_t RIG_OPERAND;
enum RIG_OPERAND_KIND : uint32_t {
  RIG_NONE = 0,     // reads as zeros; never written
  RIG_SOURCE = 1,   // source pose floats (joint j at 16 j); read only
  RIG_BONE = 2,     // output bone floats (bone k at 16 k)
  RIG_WEIGHT = 3,   // channel weights
  RIG_CONTROL = 4,  // control block floats; read only
  RIG_CONST = 5,    // the rig's constant floats; read only
  RIG_MODEL = 6,    // the model instance's constant pool (model form only); read only
  RIG_TEMP = 7,     // the working set
  RIG_USER = 8,     // floats of the block the user word points to
  RIG_OPERAND_KINDS
};
constexpr RIG_OPERAND RigOperand(RIG_OPERAND_KIND kind, uint32_t index) { return (uint32_t(kind) << 24) | index; }

// Node kinds. Shapes: M matrix, V vector, S scalar. "r" is the result, a0.. the arguments, p0..
// the immediate parameters, "mode" the immediate word.
enum RIG_OP : uint16_t {
  RIGOP_COPY_MATRIX,       // M r = a0
  RIGOP_COPY_VECTOR,       // V r = a0
  RIGOP_COPY_SCALAR,       // S r = a0
  RIGOP_SET_SCALAR,        // S r = p0
  RIGOP_MAT_MULTIPLY,      // M r = a0.a1
  RIGOP_MAT_MUL3_KEEP_A,   // M r = a0 3x3 times a1, row 3 of a0
  RIGOP_MAT_MUL3_KEEP_B,   // M r = the same, row 3 of a1
  RIGOP_MAT_MUL_AFFINE,    // M r = a0.a1 with a1's translation taken as zero
  RIGOP_MAT_TRANSPOSE3,    // M r rows 0-2 = transposed 3x3 of a0; r's row 3 kept
  RIGOP_MAT_INVERT_RIGID,  // M r = rigid inverse of a0
  RIGOP_ROTATE_VECTOR,     // V r = a0.xyz times a1's 3x3, w 1
  RIGOP_VEC_MUL_MATRIX,    // V r = a0.a1 over four components
  RIGOP_MAT_MUL_PAIR,      // M r = a0.a2, M a3 = a1.a2 (a3 is a second result)
  RIGOP_PRE_ROTATE_PAIR,   // M r = KeepB(a0, r), M a2 = KeepB(a1, a2) in place
  RIGOP_BEZIER,            // V r = Bezier(a0, a1, a2, a3) at S a4
  RIGOP_AIM_Y,             // M r: row 1 the unit direction a0, from up a1
  RIGOP_AIM_AXES,          // M r: the same frame arranged by the mode word's three groups
  RIGOP_ROTATION_EULER,    // M r = Euler rotation of S a0, a1, a2 times p0, p1, p2 degrees
  RIGOP_MAT_SCALE,         // M r = diag(S a0, S a1, S a2, 1); a NONE operand scales by 1
  RIGOP_SET_ROW3,          // M r row 3 = V a0 (r's rows 0-2 kept)
  RIGOP_ADD_ROW3,          // M r row 3 += V a0 (x, y, z)
  RIGOP_VEC_ADD,           // V r = a0 + a1
  RIGOP_VEC_SUB,           // V r = a0 - a1
  RIGOP_VEC_SCALE,         // V r = a0 times S a1
  RIGOP_POINT_DIFF,        // V r = a0 - a1 + (0, 0, 0, 1)
  RIGOP_DIRECTION,         // V r = a0 - (0, 0, 0, 1)
  RIGOP_VEC_NORMALIZE,     // V r = a0 / |a0| (zero stays zero)
  RIGOP_POINT_BLEND,       // V r = (S a2 . a0 + S a3 . a1) / (a2 + a3), w 1; mode 1 guards a small sum
  RIGOP_PICK,              // S r = component (mode & 3) of V a0
  RIGOP_ADD,               // S r = a0 + a1
  RIGOP_SUB,               // S r = a0 - a1
  RIGOP_MUL,               // S r = a0 . a1
  RIGOP_MUL_ADD,           // S r = a0 . p0 + p1
  RIGOP_CLAMP,             // S r = Rig_Clamp(a0, p0, p1)
  RIGOP_REMAP,             // S r = Rig_Remap(a0, p0, p1, p2, p3)
  RIGOP_OFFSET_SCALE,      // S r = Rig_OffsetScale(a0, p0, p1, p2, p3)
  RIGOP_DISTANCE,          // S r = Rig_Distance(V a0, V a1)
  RIGOP_AXIS_ANGLE_X,      // S r = Rig_AxisAngleX(M a0), radians
  RIGOP_AXIS_ANGLE_Y,
  RIGOP_AXIS_ANGLE_Z,
  RIGOP_ASIN,              // S r = Math_Asin(a0)
  RIGOP_ATAN2,             // S r = Math_Atan2(a0, a1)
  RIGOP_SQRT,              // S r = Math_Sqrt(a0)
  RIGOP_SPLIT_BLEND,       // V r = split weights of S a0 (x) and S a1 (m), mode word the kind
  RIGOP_POSE_SECTOR,       // r: n weights; a0 reference M, a1 joint M, a2 n angles, a3 n radii,
                           // a4 two floats (angle, magnitude); mode word the configuration
  RIGOP_RESET_STATE,       // S r = 0
  // The shaping functions with their bounds and gains as scalar operands (a model-form rig keeps
  // them in the model's pool): Rig_Clamp(a0, a1, a2), Rig_Remap(a0, a1..a4), Rig_OffsetScale(a0, a1..a4).
  RIGOP_CLAMP_BY,
  RIGOP_REMAP_BY,
  RIGOP_OFFSET_SCALE_BY,
  RIGOP_COUNT
};

enum : uint32_t {
  RIG_NODE_ARGS = 5,
  RIG_NODE_PARAMS = 4,
  RIG_TEMP_FLOATS_MAX = 5120,  // 20 KB of working set: the medium body needs some 16 KB
  // Owners without a control or user block (the bench players) pass null: the rig then reads
  // zeros and writes a scratch block, never through the null pointer.
  RIG_CONTROL_FLOATS_MAX = 272,  // the announcers' face block reaches float 261
  RIG_USER_FLOATS_MAX = 64,
  RIG_SOURCE_FLOATS = 16 * RIG_SOURCE_JOINTS,
};

struct RIG_NODE {
  uint16_t op;
  uint16_t mode;  // mode numbers, flags words, configurations
  RIG_OPERAND result;
  RIG_OPERAND args[RIG_NODE_ARGS];
  float params[RIG_NODE_PARAMS];
};
static_assert(sizeof(RIG_NODE) == 44);

struct RIG_DATA {
  const char* name;
  const RIG_NODE* nodes;
  uint32_t nodeCount;
  const float* constants;
  uint32_t constantCount;
  uint32_t tempFloats;     // working set the rig needs
  uint32_t controlFloats;  // floats of the control block it may read
  uint32_t userFloats;     // floats of the user block it may touch
  uint32_t modelFloats;    // model form: floats of the model's constant pool it reads
  uint32_t boneCount;      // output bones it needs (the bound skeleton must have as many)
  uint32_t weightCount;    // channel weights it needs
};

// What the bound model offers the rig.
struct RIG_LIMITS {
  uint32_t boneCount;
  uint32_t weightCount;
  uint32_t modelFloats;
};

// Checks every node's kind and every operand against its array and the limits; 1 when sound,
// else 0 with a message naming the rig, node and operand.
int32_t RigEval_Check(const RIG_DATA* rig, const RIG_LIMITS* limits, char* message, uint32_t messageSize);

// The limits the model instance's first scene node offers: bones and channels of its skeleton,
// and the model's constant pool.
RIG_LIMITS RigEval_ModelLimits(MODEL_INSTANCE* model);

// Runs a checked rig. model may be null for a plain-form rig.
void RigEval_Run(const RIG_DATA* rig, const MATRIX4* pose, const float* control, MODEL_INSTANCE* model,
                 MATRIX4* bones, float* weights, uintptr_t user);

// A compiled rig as the program binds it: its data and the evaluator that runs it (one form set).
struct RIG_PROGRAM {
  const RIG_DATA* data;
  RIG_EVALUATOR plain;
  RIG_EVALUATOR_MODEL modelForm;
};

// Checks the rig against the model and binds the holder; a refused rig is reported once through
// the debug output and leaves the holder unbound. 1 when bound.
int32_t RigEval_Bind(NEW_MATHNODE_COMPUTER_INTERFACE* holder, MODEL_INSTANCE* model, const RIG_PROGRAM* program);

// The per-rig function family.
float Rig_Clamp(float x, float lo, float hi);
float Rig_Remap(float x, float a, float b, float lo, float hi);
float Rig_OffsetScale(float x, float base, float gain, float lo, float hi);
float Rig_Distance(const VECTOR4* p, const VECTOR4* q);
float Rig_AxisAngleX(const MATRIX4* m);
float Rig_AxisAngleY(const MATRIX4* m);
float Rig_AxisAngleZ(const MATRIX4* m);
void Rig_ResetState(uint32_t* word);

// Where a model instance keeps the float pool model-form rigs read: by default the pool of its
// rig-driver table (Rigs_ModelPool), whichever family binds first; checks install a reader of
// their own, and null puts the default back. A model without a pool offers none, so a model-form
// rig that reads one is refused at bind.
typedef const float* (*RIG_MODEL_POOL)(MODEL_INSTANCE* model, uint32_t* count);
void RigEval_SetModelPool(RIG_MODEL_POOL pool);

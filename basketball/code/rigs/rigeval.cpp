/*
 * Checks a rig's node list against the arrays a model offers, then runs it node by node through
 * one switch. Both halves split an operand the same way, but only the check tests bounds, so
 * RigEval_Run must be given a rig that passed against the limits of the same model. RigEval_Bind
 * joins the steps: it gathers the limits, checks the rig and hands the program's evaluator to the
 * holder. The model pool reader is shared state, used both for the limits and for the run.
 */
#include "basketball/code/rigs/rigeval.h"

#include "basketball/code/rigs/rigs.h"

#include <cstdio>
#include <cstring>

#include "common/code/animation/mathutil.h"
#include "core/debugout.h"
#include "core/vecmat.h"
#include "gfx/model.h"
#include "gfx/rigdriver.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

// Models keep their pools in their rig-driver tables unless a check installs another reader.
RIG_MODEL_POOL g_modelPool = Rigs_ModelPool;

// The values are float counts, so the check uses a shape directly as the operand's width. W is a
// marker that the check replaces with the count taken from the node's mode word.
enum Shape : uint8_t { N = 0, S = 1, V = 4, M = 16, W = 0xFF /* the node's weight count */ };

// Per node kind: result shape, whether the result is read before written (in place), then the
// argument shapes. A second result in an argument slot is marked writable by `writesArg`.
struct OP_SHAPE {
  uint8_t result;
  uint8_t args[RIG_NODE_ARGS];
  // MAT_MUL_PAIR has 3 here because its a3 receives the second product; the check then refuses a
  // read-only kind in that slot.
  int8_t writesArg;  // argument slot that is also written, or -1
};

// clang-format off
//                                 result  a0 a1 a2 a3 a4  second result
constexpr OP_SHAPE kShapes[RIGOP_COUNT] = {
  /* COPY_MATRIX      */ {M, {M, N, N, N, N}, -1},
  /* COPY_VECTOR      */ {V, {V, N, N, N, N}, -1},
  /* COPY_SCALAR      */ {S, {S, N, N, N, N}, -1},
  /* SET_SCALAR       */ {S, {N, N, N, N, N}, -1},
  /* MAT_MULTIPLY     */ {M, {M, M, N, N, N}, -1},
  /* MAT_MUL3_KEEP_A  */ {M, {M, M, N, N, N}, -1},
  /* MAT_MUL3_KEEP_B  */ {M, {M, M, N, N, N}, -1},
  /* MAT_MUL_AFFINE   */ {M, {M, M, N, N, N}, -1},
  /* MAT_TRANSPOSE3   */ {M, {M, N, N, N, N}, -1},
  /* MAT_INVERT_RIGID */ {M, {M, N, N, N, N}, -1},
  /* ROTATE_VECTOR    */ {V, {V, M, N, N, N}, -1},
  /* VEC_MUL_MATRIX   */ {V, {V, M, N, N, N}, -1},
  /* MAT_MUL_PAIR     */ {M, {M, M, M, M, N}, 3},
  /* PRE_ROTATE_PAIR  */ {M, {M, M, M, N, N}, 2},
  /* BEZIER           */ {V, {V, V, V, V, S}, -1},
  /* AIM_Y            */ {M, {V, V, N, N, N}, -1},
  /* AIM_AXES         */ {M, {V, V, N, N, N}, -1},
  /* ROTATION_EULER   */ {M, {S, S, S, N, N}, -1},
  /* MAT_SCALE        */ {M, {S, S, S, N, N}, -1},
  /* SET_ROW3         */ {M, {V, N, N, N, N}, -1},
  /* ADD_ROW3         */ {M, {V, N, N, N, N}, -1},
  /* VEC_ADD          */ {V, {V, V, N, N, N}, -1},
  /* VEC_SUB          */ {V, {V, V, N, N, N}, -1},
  /* VEC_SCALE        */ {V, {V, S, N, N, N}, -1},
  /* POINT_DIFF       */ {V, {V, V, N, N, N}, -1},
  /* DIRECTION        */ {V, {V, N, N, N, N}, -1},
  /* VEC_NORMALIZE    */ {V, {V, N, N, N, N}, -1},
  /* POINT_BLEND      */ {V, {V, V, S, S, N}, -1},
  /* PICK             */ {S, {V, N, N, N, N}, -1},
  /* ADD              */ {S, {S, S, N, N, N}, -1},
  /* SUB              */ {S, {S, S, N, N, N}, -1},
  /* MUL              */ {S, {S, S, N, N, N}, -1},
  /* MUL_ADD          */ {S, {S, N, N, N, N}, -1},
  /* CLAMP            */ {S, {S, N, N, N, N}, -1},
  /* REMAP            */ {S, {S, N, N, N, N}, -1},
  /* OFFSET_SCALE     */ {S, {S, N, N, N, N}, -1},
  /* DISTANCE         */ {S, {V, V, N, N, N}, -1},
  /* AXIS_ANGLE_X     */ {S, {M, N, N, N, N}, -1},
  /* AXIS_ANGLE_Y     */ {S, {M, N, N, N, N}, -1},
  /* AXIS_ANGLE_Z     */ {S, {M, N, N, N, N}, -1},
  /* ASIN             */ {S, {S, N, N, N, N}, -1},
  /* ATAN2            */ {S, {S, S, N, N, N}, -1},
  /* SQRT             */ {S, {S, N, N, N, N}, -1},
  /* SPLIT_BLEND      */ {V, {S, S, N, N, N}, -1},
  /* POSE_SECTOR      */ {W, {M, M, W, W, 2}, 4},
  /* RESET_STATE      */ {S, {N, N, N, N, N}, -1},
  /* CLAMP_BY         */ {S, {S, S, S, N, N}, -1},
  /* REMAP_BY         */ {S, {S, S, S, S, S}, -1},
  /* OFFSET_SCALE_BY  */ {S, {S, S, S, S, S}, -1},
};
// clang-format on
static_assert(sizeof(kShapes) / sizeof(kShapes[0]) == RIGOP_COUNT);

// Arguments that may be NONE (read as zero, or as 1 for a scale).
bool OptionalArg(uint16_t op) { return op == RIGOP_ROTATION_EULER || op == RIGOP_MAT_SCALE; }

// Indexed by operand kind for the check's messages, so the order must follow RIG_OPERAND_KIND.
const char* kKindNames[RIG_OPERAND_KINDS] = {"none",     "source joint", "bone",     "channel weight", "control",
                                             "constant", "model pool",   "temporary", "user block"};

// The run holds every array through a non-const pointer, so this test is what keeps a node from
// writing the pose, the control block, the constants or the model's pool.
bool Writable(uint32_t kind) { return kind == RIG_BONE || kind == RIG_WEIGHT || kind == RIG_TEMP || kind == RIG_USER; }

// Gives the size of an operand's array in floats, not items: 20 bones give 320. For bones, weights
// and the model pool the smaller of the declared and the offered count holds, so a rig can't reach
// past its own declaration even on a larger skeleton.
uint32_t Limit(uint32_t kind, const RIG_DATA* rig, const RIG_LIMITS* limits)
{
  switch (kind) {
    case RIG_SOURCE: return RIG_SOURCE_FLOATS;
    case RIG_BONE: return 16 * (rig->boneCount < limits->boneCount ? rig->boneCount : limits->boneCount);
    case RIG_WEIGHT: return rig->weightCount < limits->weightCount ? rig->weightCount : limits->weightCount;
    case RIG_CONTROL: return rig->controlFloats;
    case RIG_CONST: return rig->constantCount;
    case RIG_MODEL: return rig->modelFloats < limits->modelFloats ? rig->modelFloats : limits->modelFloats;
    case RIG_TEMP: return rig->tempFloats;
    case RIG_USER: return rig->userFloats;
    default: return 0;
  }
}

// Where an operand's floats live during one run.
struct FRAME {
  // Indexed by operand kind. An entry may be null when the rig has no operand of that kind.
  float* base[RIG_OPERAND_KINDS];
};

// Stands in for an absent operand and for a missing control block, hence the size of the largest
// control block a rig may declare.
alignas(16) const float kZeros[RIG_CONTROL_FLOATS_MAX] = {};

// Operand 0x02000010 is kind 2, index 16: the first float of bone 1. Nothing is tested here, so
// the operand must have passed RigEval_Check.
inline float* At(const FRAME& f, RIG_OPERAND o) { return f.base[o >> 24] + (o & 0xFFFFFFu); }
inline const MATRIX4* Mat(const FRAME& f, RIG_OPERAND o) { return reinterpret_cast<const MATRIX4*>(At(f, o)); }
inline MATRIX4* MatW(const FRAME& f, RIG_OPERAND o) { return reinterpret_cast<MATRIX4*>(At(f, o)); }
inline const VECTOR4* Vec(const FRAME& f, RIG_OPERAND o) { return reinterpret_cast<const VECTOR4*>(At(f, o)); }
inline VECTOR4* VecW(const FRAME& f, RIG_OPERAND o) { return reinterpret_cast<VECTOR4*>(At(f, o)); }
inline float Sc(const FRAME& f, RIG_OPERAND o) { return *At(f, o); }

// The frame of a unit direction and an up vector; a zero direction gives zero rows.
void Aim(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up, int32_t arranged, uint32_t flags)
{
  VECTOR4 n;
  Math_Vec4Normalize(&n, dir);
  if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f && n.w == 0.0f) {
    std::memset(out, 0, sizeof *out);
    out->m[3][3] = 1.0f;
    return;
  }
  // Copied before the output is written, so the up vector may lie inside the output matrix.
  const VECTOR4 u = *up;
  if (arranged)
    Math_MatBasisArranged(out, &n, &u, flags);
  else
    Math_MatBasisRows(out, &n, &u);
}

}  // namespace

// The reader should stay the same between bind and run: the limits were counted with the one
// installed at bind, and the run fetches its pointer from the current one.
void RigEval_SetModelPool(RIG_MODEL_POOL pool) { g_modelPool = pool != nullptr ? pool : Rigs_ModelPool; }

// The count is 0 whenever the result is null, which gives a model without a pool a limit of 0 and
// so refuses a rig that reads one.
const float* Rigs_ModelPool(MODEL_INSTANCE* model, uint32_t* count)
{
  *count = 0;
  const auto* table = model != nullptr ? reinterpret_cast<const RIG_DRIVER_TABLE*>(model->rigDrivers) : nullptr;
  if (table == nullptr || table->locals == 0) return nullptr;
  *count = table->localCount;
  return reinterpret_cast<const float*>(static_cast<uintptr_t>(table->locals));
}

// The upper bound wins when the bounds cross.
float Rig_Clamp(float x, float lo, float hi)
{
  // With x 5, lo 10 and hi 0 the first step gives 10 and the second 0. A NaN input fails both
  // comparisons and passes through unchanged.
  const float y = lo > x ? lo : x;
  return hi < y ? hi : y;
}

// Maps lo..hi onto a..b and holds the ends outside it: a 0, b 90, lo 10, hi 20 turn 15 into 45, 5
// into 0 and 30 into 90.
float Rig_Remap(float x, float a, float b, float lo, float hi)
{
  // These two tests also settle crossed bounds before the division: with lo 20 and hi 10, an input
  // of 15 returns a and one of 25 returns b.
  if (lo > x) return a;
  if (hi < x) return b;
  // A range of no width is a step: its end once the input reaches it, rather than 0 / 0.
  if (hi == lo) return b;
  return a + (b - a) * ((x - lo) / (hi - lo));
}

float Rig_OffsetScale(float x, float base, float gain, float lo, float hi)
{
  // The gain applies to the distance above lo: base 5, gain 2, lo 10, hi 30 turn 20 into 25,
  // anything below 10 into 5 and anything above 30 into 45.
  return base + gain * (Rig_Clamp(x, lo, hi) - lo);
}

// Distance over x, y and z; w plays no part.
float Rig_Distance(const VECTOR4* p, const VECTOR4* q)
{
  const float dx = q->x - p->x, dy = q->y - p->y, dz = q->z - p->z;
  return Math_Sqrt(dx * dx + dy * dy + dz * dz);
}

// The axes don't follow the helpers' numbering: X takes the second angle, Y the third and Z the
// first.
float Rig_AxisAngleX(const MATRIX4* m) { return Math_MatEulerSecond(m); }
float Rig_AxisAngleY(const MATRIX4* m) { return Math_MatEulerThird(m); }
float Rig_AxisAngleZ(const MATRIX4* m) { return Math_MatEulerFirst(m); }
// The run passes a float's address here; an all-zero word also reads back as 0.0f.
void Rig_ResetState(uint32_t* word) { *word = 0; }

// Tests the rig's declared sizes first, since Limit then uses them as bounds, and after that every
// operand of every node. It stops at the first fault, so the message names just that one.
int32_t RigEval_Check(const RIG_DATA* rig, const RIG_LIMITS* limits, char* message, uint32_t messageSize)
{
  // Returns 0 so that a caller can return its result directly. The message is optional and is cut
  // to the buffer's size.
  auto fail = [&](uint32_t node, const char* what) {
    if (message != nullptr && messageSize > 0)
      std::snprintf(message, messageSize, "rig %s: node %u: %s", rig->name ? rig->name : "?", node, what);
    return 0;
  };
  if (rig->nodeCount > 0 && rig->nodes == nullptr) return fail(0, "no node list");
  if (rig->constantCount > 0 && rig->constants == nullptr) return fail(0, "no constant table");
  // The run's working set, zero block and scratch user block have these fixed sizes. An operand
  // within a larger declared size could pass the index test and still run off their end.
  if (rig->tempFloats > RIG_TEMP_FLOATS_MAX) return fail(0, "working set larger than the engine's");
  if (rig->controlFloats > RIG_CONTROL_FLOATS_MAX) return fail(0, "control block larger than the engine's");
  if (rig->userFloats > RIG_USER_FLOATS_MAX) return fail(0, "user block larger than the engine's");
  if (rig->boneCount > limits->boneCount) return fail(0, "writes more bones than the skeleton has");
  if (rig->weightCount > limits->weightCount) return fail(0, "writes more channel weights than the skeleton has");
  if (rig->modelFloats > limits->modelFloats) return fail(0, "reads past the model's constant pool");
  char what[160];
  for (uint32_t i = 0; i < rig->nodeCount; ++i) {
    const RIG_NODE& n = rig->nodes[i];
    // Must come before the table lookup, which the node kind indexes; the rows of kShapes
    // therefore stand in the order of RIG_OP.
    if (n.op >= RIGOP_COUNT) return fail(i, "unknown node kind");
    const OP_SHAPE& shape = kShapes[n.op];
    uint32_t weightWidth = 1;
    // The low three bits give the sample count, 1 to 7, which is the width of the result, the
    // angles and the radii. A count of zero is refused here, since a width of 0 would make those
    // operands look unused below.
    if (n.op == RIGOP_POSE_SECTOR) {
      weightWidth = n.mode & 7u;
      if (weightWidth == 0) return fail(i, "pose reader without samples");
    }
    // Slot -1 is the node's result and slots 0 to 4 its arguments, so one loop body checks both.
    for (int32_t slot = -1; slot < int32_t(RIG_NODE_ARGS); ++slot) {
      const RIG_OPERAND o = slot < 0 ? n.result : n.args[slot];
      uint32_t width = slot < 0 ? shape.result : shape.args[slot];
      if (width == W) width = weightWidth;
      const uint32_t kind = o >> 24, index = o & 0xFFFFFFu;
      const bool written = slot < 0 || slot == shape.writesArg;
      // A slot the kind doesn't use must hold the zero word, so a misplaced operand is reported
      // rather than ignored.
      if (width == 0) {
        if (o != 0) {
          std::snprintf(what, sizeof what, "operand %d is not used by this kind", slot);
          return fail(i, what);
        }
        continue;
      }
      // Comes before the kind is used to index the name table here and the frame's bases in the
      // run.
      if (kind >= RIG_OPERAND_KINDS) return fail(i, "unknown operand kind");
      if (kind == RIG_NONE) {
        // An absent operand is the zero word: an index on it would read past the zeros.
        if (written || !OptionalArg(n.op) || index != 0) {
          std::snprintf(what, sizeof what, "operand %d is missing", slot);
          return fail(i, what);
        }
        continue;
      }
      if (written && !Writable(kind)) {
        std::snprintf(what, sizeof what, "operand %d writes a read-only %s", slot, kKindNames[kind]);
        return fail(i, what);
      }
      const uint32_t limit = Limit(kind, rig, limits);
      // The index is compared first because limit - index is unsigned and would wrap. With a limit
      // of 320, a matrix at 304 just fits, while one at 305 has 15 floats left and is refused.
      if (index > limit || width > limit - index) {
        std::snprintf(what, sizeof what, "operand %d: %s %u (+%u) outside its %u floats", slot, kKindNames[kind],
                      index, width, limit);
        return fail(i, what);
      }
    }
  }
  return 1;
}

// Looks at the first scene node only. A count stays 0 when the node lacks the array to write into,
// so a rig that needs bones or weights is refused there instead of writing through null.
RIG_LIMITS RigEval_ModelLimits(MODEL_INSTANCE* model)
{
  RIG_LIMITS l{0, 0, 0};
  if (model == nullptr) return l;
  if (model->nodeCount > 0 && model->nodes != nullptr) {
    const SCENE_NODE& node = model->nodes[0];
    if (node.mesh != nullptr && node.boneMatrices != nullptr) l.boneCount = Skeleton_GetBoneCount(node.mesh);
    if (node.mesh != nullptr && node.morphWeights != nullptr) l.weightCount = node.mesh->morphTargetCount;
  }
  // Only the count is kept; the run asks the reader for the pointer again.
  if (g_modelPool != nullptr) g_modelPool(model, &l.modelFloats);
  return l;
}

// Sets one base pointer per operand kind, then runs the nodes in list order. A node may read what
// earlier nodes left in the working set, bones, weights or user block, so reordering the list can
// change the result.
void RigEval_Run(const RIG_DATA* rig, const MATRIX4* pose, const float* control, MODEL_INSTANCE* model,
                 MATRIX4* bones, float* weights, uintptr_t user)
{
  // Not cleared: a rig must write a working float before it reads it.
  alignas(16) float temps[RIG_TEMP_FLOATS_MAX];
  // Zeroed on each run, so state kept in the user block lasts from run to run only when the owner
  // supplies one.
  alignas(16) float scratchUser[RIG_USER_FLOATS_MAX] = {};
  FRAME f;
  f.base[RIG_NONE] = const_cast<float*>(kZeros);
  // The const is cast away because the frame has one pointer type for all kinds; the check has
  // refused nodes that would write here.
  f.base[RIG_SOURCE] = const_cast<float*>(&pose[0].m[0][0]);
  f.base[RIG_BONE] = &bones[0].m[0][0];
  f.base[RIG_WEIGHT] = weights;
  f.base[RIG_CONTROL] = const_cast<float*>(control != nullptr ? control : kZeros);
  f.base[RIG_CONST] = const_cast<float*>(rig->constants);
  uint32_t poolCount = 0;
  // Without a model the limits offer no pool floats, so a rig checked that way has no operand that
  // uses this null.
  f.base[RIG_MODEL] =
      (model != nullptr && g_modelPool != nullptr) ? const_cast<float*>(g_modelPool(model, &poolCount)) : nullptr;
  f.base[RIG_TEMP] = temps;
  f.base[RIG_USER] = user != 0 ? reinterpret_cast<float*>(user) : scratchUser;

  for (uint32_t i = 0; i < rig->nodeCount; ++i) {
    const RIG_NODE& n = rig->nodes[i];
    const RIG_OPERAND r = n.result;
    const RIG_OPERAND* a = n.args;
    const float* p = n.params;
    switch (n.op) {
      case RIGOP_COPY_MATRIX: *MatW(f, r) = *Mat(f, a[0]); break;
      case RIGOP_COPY_VECTOR: *VecW(f, r) = *Vec(f, a[0]); break;
      case RIGOP_COPY_SCALAR: *At(f, r) = Sc(f, a[0]); break;
      case RIGOP_SET_SCALAR: *At(f, r) = p[0]; break;
      case RIGOP_MAT_MULTIPLY: Math_MatMultiply(MatW(f, r), Mat(f, a[0]), Mat(f, a[1])); break;
      case RIGOP_MAT_MUL3_KEEP_A: Math_MatMul3x3KeepA(MatW(f, r), Mat(f, a[0]), Mat(f, a[1])); break;
      case RIGOP_MAT_MUL3_KEEP_B: Math_MatMul3x3KeepB(MatW(f, r), Mat(f, a[0]), Mat(f, a[1])); break;
      case RIGOP_MAT_MUL_AFFINE: Math_MatMulLinear(MatW(f, r), Mat(f, a[0]), Mat(f, a[1])); break;
      case RIGOP_MAT_TRANSPOSE3: Math_MatTranspose3x3(MatW(f, r), Mat(f, a[0])); break;
      case RIGOP_MAT_INVERT_RIGID: {
        // Copied first so that the result may overwrite its own argument; the other local copies
        // in this switch allow the same.
        const MATRIX4 m = *Mat(f, a[0]);
        Math_MatInvertRigid(MatW(f, r), &m);
        break;
      }
      case RIGOP_ROTATE_VECTOR: Math_Vec3MulMatrix3x3(VecW(f, r), Vec(f, a[0]), Mat(f, a[1])); break;
      case RIGOP_VEC_MUL_MATRIX: {
        const VECTOR4 v = *Vec(f, a[0]);
        Math_Vec4MulMatrix(Mat(f, a[1]), &v, VecW(f, r));
        break;
      }
      case RIGOP_MAT_MUL_PAIR: Math_MatPairMultiply(MatW(f, r), MatW(f, a[3]), Mat(f, a[0]), Mat(f, a[1]), Mat(f, a[2])); break;
      case RIGOP_PRE_ROTATE_PAIR: Math_MatPairMul3x3(MatW(f, r), MatW(f, a[2]), Mat(f, a[0]), Mat(f, a[1])); break;
      case RIGOP_BEZIER: Math_CubicBezier(Vec(f, a[0]), Vec(f, a[1]), Vec(f, a[2]), Vec(f, a[3]), Sc(f, a[4]), VecW(f, r)); break;
      case RIGOP_AIM_Y: Aim(MatW(f, r), Vec(f, a[0]), Vec(f, a[1]), 0, 0); break;
      case RIGOP_AIM_AXES: Aim(MatW(f, r), Vec(f, a[0]), Vec(f, a[1]), 1, n.mode); break;
      case RIGOP_ROTATION_EULER:
        // Each operand is multiplied by its own parameter before the conversion from degrees: 0.5
        // with a parameter of 90 turns by 45 degrees. An absent operand reads zero and gives no
        // turn.
        Math_RotationFromAngles(MatW(f, r), Math_DegreesToAngle(Sc(f, a[0]) * p[0]),
                                Math_DegreesToAngle(Sc(f, a[1]) * p[1]), Math_DegreesToAngle(Sc(f, a[2]) * p[2]));
        break;
      case RIGOP_MAT_SCALE:
        // Tests the operand word, not the value it points to. Reading an absent operand would give
        // 0 and flatten that axis.
        Math_MatScale(MatW(f, r), a[0] ? Sc(f, a[0]) : 1.0f, a[1] ? Sc(f, a[1]) : 1.0f, a[2] ? Sc(f, a[2]) : 1.0f);
        break;
      case RIGOP_SET_ROW3: {
        const VECTOR4 v = *Vec(f, a[0]);
        // Replaces all four floats of the row, w included, whereas ADD_ROW3 leaves the row's w
        // alone.
        std::memcpy(MatW(f, r)->m[3], &v, sizeof v);
        break;
      }
      case RIGOP_ADD_ROW3: {
        const VECTOR4 v = *Vec(f, a[0]);
        MATRIX4* m = MatW(f, r);
        m->m[3][0] += v.x;
        m->m[3][1] += v.y;
        m->m[3][2] += v.z;
        break;
      }
      case RIGOP_VEC_ADD: Math_Vec4AddU(VecW(f, r), Vec(f, a[0]), Vec(f, a[1])); break;
      case RIGOP_VEC_SUB: Math_Vec4SubU(VecW(f, r), Vec(f, a[0]), Vec(f, a[1])); break;
      case RIGOP_VEC_SCALE: {
        const VECTOR4 v = *Vec(f, a[0]);
        const float k = Sc(f, a[1]);
        *VecW(f, r) = VECTOR4{v.x * k, v.y * k, v.z * k, v.w * k};
        break;
      }
      case RIGOP_POINT_DIFF: {
        // Two points with w 1 would subtract to w 0; the added 1 makes the result a point again.
        const VECTOR4 x = *Vec(f, a[0]), y = *Vec(f, a[1]);
        *VecW(f, r) = VECTOR4{x.x - y.x, x.y - y.y, x.z - y.z, x.w - y.w + 1.0f};
        break;
      }
      case RIGOP_DIRECTION: {
        // Takes a point's w from 1 to 0, so that a later four-component multiply leaves out the
        // matrix's translation.
        const VECTOR4 v = *Vec(f, a[0]);
        *VecW(f, r) = VECTOR4{v.x, v.y, v.z, v.w - 1.0f};
        break;
      }
      case RIGOP_VEC_NORMALIZE: {
        const VECTOR4 v = *Vec(f, a[0]);
        Math_Vec4Normalize(VecW(f, r), &v);
        break;
      }
      case RIGOP_POINT_BLEND: {
        const VECTOR4 x = *Vec(f, a[0]), y = *Vec(f, a[1]);
        const float wa = Sc(f, a[2]), wb = Sc(f, a[3]), sum = wa + wb;
        // Written as a negated test so that a NaN sum also falls back to the first point.
        // Otherwise weights 1 and 3 over x values 0 and 8 give 24 / 4 = 6.
        if ((n.mode & 1) && !(sum > 0.0001f)) {
          *VecW(f, r) = x;
          break;
        }
        *VecW(f, r) = VECTOR4{(wa * x.x + wb * y.x) / sum, (wa * x.y + wb * y.y) / sum, (wa * x.z + wb * y.z) / sum, 1.0f};
        break;
      }
      // The mask keeps the component within the four floats the check covered.
      case RIGOP_PICK: *At(f, r) = At(f, a[0])[n.mode & 3]; break;
      case RIGOP_ADD: *At(f, r) = Sc(f, a[0]) + Sc(f, a[1]); break;
      case RIGOP_SUB: *At(f, r) = Sc(f, a[0]) - Sc(f, a[1]); break;
      case RIGOP_MUL: *At(f, r) = Sc(f, a[0]) * Sc(f, a[1]); break;
      case RIGOP_MUL_ADD: *At(f, r) = Sc(f, a[0]) * p[0] + p[1]; break;
      case RIGOP_CLAMP: *At(f, r) = Rig_Clamp(Sc(f, a[0]), p[0], p[1]); break;
      // The first two parameters are the output ends and the last two the input range.
      case RIGOP_REMAP: *At(f, r) = Rig_Remap(Sc(f, a[0]), p[0], p[1], p[2], p[3]); break;
      case RIGOP_OFFSET_SCALE: *At(f, r) = Rig_OffsetScale(Sc(f, a[0]), p[0], p[1], p[2], p[3]); break;
      case RIGOP_DISTANCE: *At(f, r) = Rig_Distance(Vec(f, a[0]), Vec(f, a[1])); break;
      case RIGOP_AXIS_ANGLE_X: *At(f, r) = Rig_AxisAngleX(Mat(f, a[0])); break;
      case RIGOP_AXIS_ANGLE_Y: *At(f, r) = Rig_AxisAngleY(Mat(f, a[0])); break;
      case RIGOP_AXIS_ANGLE_Z: *At(f, r) = Rig_AxisAngleZ(Mat(f, a[0])); break;
      case RIGOP_ASIN: *At(f, r) = Math_Asin(Sc(f, a[0])); break;
      case RIGOP_ATAN2: *At(f, r) = Math_Atan2(Sc(f, a[0]), Sc(f, a[1])); break;
      case RIGOP_SQRT: *At(f, r) = Math_Sqrt(Sc(f, a[0])); break;
      case RIGOP_SPLIT_BLEND: {
        float w[4];
        Math_SplitBlendWeights(n.mode, Sc(f, a[0]), Sc(f, a[1]), &w[0], &w[1], &w[2], &w[3]);
        std::memcpy(At(f, r), w, sizeof w);
        break;
      }
      case RIGOP_POSE_SECTOR: {
        // The same mask as in the check, so the count fits the seven pointers; entries from count
        // on stay unset.
        const uint32_t count = n.mode & 7u;
        float* outs[7];
        float* first = At(f, r);
        for (uint32_t k = 0; k < count; ++k) outs[k] = first + k;
        float* am = At(f, a[4]);
        // The reader measures the joint against the reference: joint . inverse(reference).
        RigDriver_SectorWeights(Mat(f, a[0]), Mat(f, a[1]), n.mode, At(f, a[2]), At(f, a[3]), &am[0], &am[1], outs);
        break;
      }
      case RIGOP_RESET_STATE: Rig_ResetState(reinterpret_cast<uint32_t*>(At(f, r))); break;
      // In the BY kinds the bounds are operands and may change from run to run, so the check can't
      // vet their values; crossed or equal bounds are settled inside the Rig functions.
      case RIGOP_CLAMP_BY: *At(f, r) = Rig_Clamp(Sc(f, a[0]), Sc(f, a[1]), Sc(f, a[2])); break;
      case RIGOP_REMAP_BY: *At(f, r) = Rig_Remap(Sc(f, a[0]), Sc(f, a[1]), Sc(f, a[2]), Sc(f, a[3]), Sc(f, a[4])); break;
      case RIGOP_OFFSET_SCALE_BY:
        *At(f, r) = Rig_OffsetScale(Sc(f, a[0]), Sc(f, a[1]), Sc(f, a[2]), Sc(f, a[3]), Sc(f, a[4]));
        break;
      default: break;
    }
  }
}

// Resets the holder before any test, so a refusal also drops whatever was bound before.
int32_t RigEval_Bind(NEW_MATHNODE_COMPUTER_INTERFACE* holder, MODEL_INSTANCE* model, const RIG_PROGRAM* program)
{
  holder->Reset();
  const RIG_LIMITS limits = RigEval_ModelLimits(model);
  char message[256];
  // Exactly one evaluator form must be set: the two null tests are equal when both are set or
  // neither is.
  if (program == nullptr || program->data == nullptr || (program->plain == nullptr) == (program->modelForm == nullptr)) {
    DebugOutput_WriteNarrow("rig refused: no evaluator\n");
    return 0;
  }
  if (!RigEval_Check(program->data, &limits, message, sizeof message)) {
    char line[300];
    // The line has room for the longest message: 13 characters of prefix, 255 of text, the newline
    // and the terminator make 270.
    std::snprintf(line, sizeof line, "rig refused: %s\n", message);
    DebugOutput_WriteNarrow(line);
    return 0;
  }
  // The joint count given to the holder is the one RIG_SOURCE_FLOATS is built from, so the check's
  // bound on source operands matches it.
  if (program->modelForm != nullptr)
    holder->BindModelForm(model, program->modelForm, RIG_SOURCE_JOINTS);
  else
    holder->BindPlainForm(model, program->plain, RIG_SOURCE_JOINTS);
  return 1;
}

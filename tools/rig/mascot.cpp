#include "tools/rig/mascot.h"

#include <cmath>

namespace {

using C = RIG_COMPILER;

// The bind offsets the player rigs add to the converted joints, and the joint whose axis turns them.
struct SOURCE_JOINT {
  uint32_t joint;
  bool hasOffset;
  VECTOR4 offset;
  int32_t offsetAxisOf;  // -1: not rotated
  bool orient;           // hands are converted with their elbow's axis only
};
const SOURCE_JOINT kSources[] = {
    {2, false, {}, -1, true},
    {6, false, {}, -1, true},
    {3, true, {-0.639433f, -45.267029f, 0.838179f, 0}, 2, true},
    {7, true, {0.419783f, -45.268715f, 0.8845f, 0}, 6, true},
    {4, true, {-0.233479f, -44.9846f, -5.823016f, 0}, 3, true},
    {8, true, {0.065521f, -44.990726f, -5.779831f, 0}, 7, true},
    {9, true, {0, 24.68f, 0.874f, 0}, -1, true},
    {10, true, {3.263912f, 21.772137f, 6.436025f, 0}, 9, true},
    {16, true, {-3.26391f, 21.772f, 6.43603f, 0}, 9, true},
    {12, true, {-0.246f, -5.031f, -0.708f, 0}, -1, true},
    {18, true, {0.246f, -5.031f, -0.708f, 0}, -1, true},
    {13, true, {27.155977f, -14.247519f, 4.534432f, 0}, 12, true},
    {19, true, {-27.156187f, -14.24763f, 4.534481f, 0}, 18, true},
    {14, true, {20.482204f, -12.050335f, 12.816738f, 0}, 13, false},
    {20, true, {-20.4822f, -12.05f, 12.8167f, 0}, 19, false},
};

// The rig's axes are the animation's (identity axis and orient constants): the placeholder mascot is
// skinned in the animation skeleton's frames. The shoulder pivots are turned a little so that the
// upper arms' re-expression under them is a real change of frame.
MATRIX4 Pivot(float zDegrees)
{
  const float a = zDegrees * 0.017453292f;
  MATRIX4 m = Rig_Translation(0.0f, 19.275f, 0.0f);
  m.m[0][0] = std::cos(a);
  m.m[0][1] = std::sin(a);
  m.m[1][0] = -std::sin(a);
  m.m[1][1] = std::cos(a);
  return m;
}

struct FOOT {
  uint32_t ankleBone, footBone;
  VECTOR4 tip, side, otherSide;
  float floor, sideFloor, otherFloor;
};

// The foot aims from its origin 15 along the ankle at the tip point, kept above the floor, with the
// side point lowered by as much as the other side point has sunk (at most 50).
void Foot(C* c, const FOOT& f)
{
  const RIG_OPERAND ankle = c->Bone(f.ankleBone);
  const RIG_OPERAND t = c->TempVector(), u = c->TempVector(), v = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, t, {c->Const(f.tip), ankle});
  c->Emit(RIGOP_VEC_MUL_MATRIX, u, {c->Const(f.side), ankle});
  c->Emit(RIGOP_VEC_MUL_MATRIX, v, {c->Const(f.otherSide), ankle});
  const RIG_OPERAND ty = t + 1, uy = u + 1, vy = v + 1;
  c->Emit(RIGOP_CLAMP, ty, {ty}, {f.floor, 500.0f});
  const RIG_OPERAND sunk = c->TempScalar();
  c->Emit(RIGOP_MUL_ADD, sunk, {vy}, {1.0f, -f.otherFloor});
  c->Emit(RIGOP_CLAMP, sunk, {sunk}, {-50.0f, 0.0f});
  c->Emit(RIGOP_CLAMP, uy, {uy}, {f.sideFloor, 500.0f});
  c->Emit(RIGOP_ADD, uy, {uy, sunk});
  const RIG_OPERAND inv = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {ankle});
  c->Emit(RIGOP_VEC_MUL_MATRIX, t, {t, inv});
  c->Emit(RIGOP_VEC_MUL_MATRIX, u, {u, inv});
  const RIG_OPERAND local = c->TempMatrix();
  c->Aim(local, c->Const(VECTOR4{0, 15, 0, 1}), t, u, 14);
  c->ForwardChain(c->Bone(f.footBone), local, ankle);
}

}  // namespace

const RIG_MODEL_SHAPE RIG_SHAPE_MASCOT = [] {
  RIG_MODEL_SHAPE s{25, 0, {}};
  for (int16_t& b : s.jointBone) b = -1;
  const int16_t map[][2] = {{0, 0},   {9, 11},  {10, 12}, {16, 19}, {15, 17}, {2, 2},   {6, 7},   {3, 3},  {7, 8},
                            {4, 4},   {8, 9},   {12, 14}, {18, 21}, {13, 15}, {19, 22}, {14, 16}, {20, 23}};
  for (const auto& jb : map) s.jointBone[jb[0]] = jb[1];
  return s;
}();

void RigDescribe_Mascot(RIG_COMPILER* c)
{
  const MATRIX4 axis = Rig_Identity();
  RIG_OPERAND x[HUMAN_JOINTS] = {};
  for (const SOURCE_JOINT& s : kSources)
    x[s.joint] = c->InputConversion(s.joint, axis, s.orient ? &axis : nullptr, s.hasOffset ? &s.offset : nullptr,
                                    s.offsetAxisOf >= 0 ? &axis : nullptr);
  // The neck: the joint turned into the torso's axes, its offset from the torso added.
  x[15] = c->TempMatrix();
  c->Emit(RIGOP_MAT_MUL3_KEEP_A, x[15], {C::Joint(15), c->Const(axis)});
  c->Emit(RIGOP_ADD_ROW3, x[15], {c->Const(VECTOR4{0, 39.188038f, 1.954517f, 0})});
  c->Emit(RIGOP_ROTATE_VECTOR, C::Row3(x[15]), {C::Row3(x[15]), c->Const(axis)});

  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const RIG_OPERAND torso = c->Bone(11);
  c->ForwardChain(torso, x[9], root);
  c->ForwardChain(c->Bone(12), x[10], torso);
  c->ForwardChain(c->Bone(19), x[16], torso);
  c->ForwardChain(c->Bone(17), x[15], torso);

  // Legs: hips under fixed frames of the root; leg B's ankle at a fixed length along its knee.
  const RIG_OPERAND hipA = c->TempMatrix(), hipB = c->TempMatrix();
  c->FixedChild(hipA, Rig_Translation(-9.229f, -4.709f, 0.258f), root);
  c->FixedChild(hipB, Rig_Translation(9.229f, -4.7092f, 0.258f), root);
  c->ForwardChain(c->Bone(2), x[2], hipA);
  c->ForwardChain(c->Bone(7), x[6], hipB);
  c->ForwardChain(c->Bone(3), x[3], c->Bone(2));
  c->ForwardChain(c->Bone(8), x[7], c->Bone(7));
  c->ForwardChain(c->Bone(4), x[4], c->Bone(3));
  const RIG_OPERAND ankleB = c->TempMatrix();
  c->Emit(RIGOP_COPY_MATRIX, ankleB, {x[8]});
  c->Emit(RIGOP_SET_ROW3, ankleB, {c->Const(VECTOR4{0, RIG_MASCOT_ANKLE_B, 0, 1})});
  c->ForwardChain(c->Bone(9), ankleB, c->Bone(8));

  // Arms: the animated upper arm re-expressed under the fixed shoulder pivot, which no bone keeps.
  const struct {
    uint32_t collar, shoulderJoint, upper;
    float pivotTurn;
  } arms[] = {{12, 12, 14, -8.0f}, {19, 18, 21, 8.0f}};
  for (const auto& a : arms) {
    const RIG_OPERAND pivot = c->TempMatrix(), animated = c->TempMatrix(), inv = c->TempMatrix(), local = c->TempMatrix();
    c->FixedChild(pivot, Pivot(a.pivotTurn), c->Bone(a.collar));
    c->ForwardChain(animated, x[a.shoulderJoint], c->Bone(a.collar));
    c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {pivot});
    c->Emit(RIGOP_MAT_MULTIPLY, local, {animated, inv});
    c->ForwardChain(c->Bone(a.upper), local, pivot);
  }
  c->ForwardChain(c->Bone(15), x[13], c->Bone(14));
  c->ForwardChain(c->Bone(22), x[19], c->Bone(21));
  c->ForwardChain(c->Bone(16), x[14], c->Bone(15));
  c->ForwardChain(c->Bone(23), x[20], c->Bone(22));

  // Pelvis: aimed from the midpoint of torso and root at a forward point, up a side point, each the
  // midpoint of a point carried by the torso and one carried by the root.
  const RIG_OPERAND p[4] = {c->TempVector(), c->TempVector(), c->TempVector(), c->TempVector()};
  c->Emit(RIGOP_VEC_MUL_MATRIX, p[0], {c->Const(VECTOR4{0, -14.3567f, 48.5749f, 1}), torso});
  c->Emit(RIGOP_VEC_MUL_MATRIX, p[1], {c->Const(VECTOR4{50, -12.2934f, -1.3825f, 1}), torso});
  c->Emit(RIGOP_VEC_MUL_MATRIX, p[2], {c->Const(VECTOR4{0, 12.34f, 50, 1}), root});
  c->Emit(RIGOP_VEC_MUL_MATRIX, p[3], {c->Const(VECTOR4{50, 12.34f, 0, 1}), root});
  const RIG_OPERAND one = c->Const(1.0f);
  const RIG_OPERAND fwd = c->TempVector(), side = c->TempVector(), centre = c->TempVector();
  c->Emit(RIGOP_POINT_BLEND, fwd, {p[0], p[2], one, one});
  c->Emit(RIGOP_POINT_BLEND, side, {p[1], p[3], one, one});
  c->Emit(RIGOP_POINT_BLEND, centre, {C::Row3(torso), C::Row3(root), one, one});
  c->Aim(c->Bone(24), centre, fwd, side, 17);

  Foot(c, {4, 5, {0.5901f, 22.2123f, 1.9707f, 1}, {9.9679f, 14.2794f, -0.3477f, 1}, {-9.9679f, 15.7206f, 0.3477f, 1},
           RIG_MASCOT_FLOOR_A, 3.617568f, 3.394256f});
  Foot(c, {9, 10, {-0.5901f, 22.2123f, 1.9707f, 1}, {9.9679f, 15.7206f, 0.3477f, 1}, {-9.9679f, 14.2794f, -0.3477f, 1},
           RIG_MASCOT_FLOOR_B, 3.437248f, 3.564849f});

  // Output orient into the render bones' axes, which are the rig's own here; bones 0, 17 and 24 keep theirs.
  const uint32_t turned[] = {11, 2, 7, 12, 19, 3, 8, 4, 9, 14, 21, 15, 22, 16, 23, 5, 10};
  std::vector<std::pair<RIG_OPERAND, const MATRIX4*>> orient;
  for (uint32_t b : turned) orient.push_back({c->Bone(b), &axis});
  c->OutputOrient(orient);
}

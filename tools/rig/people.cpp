#include "tools/rig/people.h"

#include <algorithm>
#include <cmath>

// joint: name, parent, offset from the parent in the bind pose
const HUMAN_JOINT HUMAN_SKELETON_TABLE[HUMAN_JOINTS] = {
    {u"root", -1, {0.0f, 0.0f, 0.0f}},
    {u"pelvis", 0, {0.0f, 2.998f, 0.106f}},
    {u"hip_a", 1, {-9.229f, -4.709f, 0.258f}},
    {u"knee_a", 2, {-0.639f, -45.267f, 0.838f}},
    {u"ankle_a", 3, {-0.233f, -44.985f, -5.823f}},
    {u"toe_a", 4, {0.0f, -6.0f, 12.0f}},
    {u"hip_b", 1, {9.229f, -4.709f, 0.258f}},
    {u"knee_b", 6, {0.420f, -45.269f, 0.885f}},
    {u"ankle_b", 7, {0.066f, -44.991f, -5.780f}},
    {u"torso", 0, {0.0f, 24.68f, 0.874f}},
    {u"collar_a", 9, {3.264f, 21.772f, 6.436f}},
    {u"toe_b", 8, {0.0f, -6.0f, 12.0f}},
    {u"shoulder_a", 10, {13.0f, 0.5f, -6.0f}},
    {u"elbow_a", 12, {3.0f, -30.7f, -3.0f}},
    {u"hand_a", 13, {1.0f, -26.3f, 6.1f}},
    {u"head", 9, {0.0f, 39.188f, 1.9545f}},
    {u"collar_b", 9, {-3.264f, 21.772f, 6.436f}},
    {u"head_top", 15, {0.0f, 12.0f, 0.0f}},
    {u"shoulder_b", 16, {-13.0f, 0.5f, -6.0f}},
    {u"elbow_b", 18, {-3.0f, -30.7f, -3.0f}},
    {u"hand_b", 19, {-1.0f, -26.3f, 6.1f}},
    {u"fingers_b", 20, {-1.0f, -7.0f, 2.0f}},
    {u"thumb_b", 21, {-1.0f, -3.0f, 3.0f}},
};

const HUMAN_JOINT PLAYER_RIG_TABLE[PLAYER_RIG_JOINTS] = {
    {u"root", -1, {0.0f, 0.0f, 0.0f}},
    {u"hip_a", 0, {-9.0f, 91.44f, 0.0f}},
    {u"thigh_a", 1, {-3.0f, -5.0f, 0.0f}},
    {u"knee_a", 2, {0.0f, -38.0f, 3.0f}},
    {u"ankle_a", 3, {0.0f, -40.44f, -5.0f}},
    {u"hip_b", 0, {9.0f, 91.44f, 0.0f}},
    {u"thigh_b", 5, {3.0f, -5.0f, 0.0f}},
    {u"knee_b", 6, {0.0f, -38.0f, 3.0f}},
    {u"ankle_b", 7, {0.0f, -40.44f, -5.0f}},
    {u"spine", 0, {0.0f, 119.44f, -2.0f}},
    {u"chest_a", 9, {4.0f, 24.0f, 0.0f}},
    {u"collar_a", 10, {9.0f, 4.0f, 0.0f}},
    {u"shoulder_a", 11, {8.0f, 0.0f, 0.0f}},
    {u"elbow_a", 12, {3.0f, -29.0f, -3.0f}},
    {u"hand_a", 13, {1.0f, -26.0f, 6.0f}},
    {u"head", 9, {0.0f, 60.56f, 3.0f}},
    {u"chest_b", 9, {-4.0f, 24.0f, 0.0f}},
    {u"collar_b", 16, {-9.0f, 4.0f, 0.0f}},
    {u"shoulder_b", 17, {-8.0f, 0.0f, 0.0f}},
    {u"elbow_b", 18, {-3.0f, -29.0f, -3.0f}},
    {u"hand_b", 19, {-1.0f, -26.0f, 6.0f}},
};

namespace {

// The offsets added up from the joint to the root of a table whose parents come first.
VECTOR4 BindPositionIn(const HUMAN_JOINT* table, uint32_t joints, uint32_t joint)
{
  VECTOR4 p{0, 0, 0, 1};
  for (int32_t j = joint < joints ? static_cast<int32_t>(joint) : -1; j >= 0; j = table[j].parent) {
    p.x += table[j].offset[0];
    p.y += table[j].offset[1];
    p.z += table[j].offset[2];
  }
  return p;
}

}  // namespace

VECTOR4 PlayerRig_BindPosition(uint32_t joint) { return BindPositionIn(PLAYER_RIG_TABLE, PLAYER_RIG_JOINTS, joint); }

VECTOR4 HumanSkeleton_BindPosition(uint32_t joint) { return BindPositionIn(HUMAN_SKELETON_TABLE, HUMAN_JOINTS, joint); }

namespace {

using C = RIG_COMPILER;
constexpr float kDegrees = 57.29578f;


VECTOR4 Offset(uint32_t j)
{
  const float* o = HUMAN_SKELETON_TABLE[j].offset;
  return VECTOR4{o[0], o[1], o[2], 0.0f};
}

// The joint's local matrix with its bind offset added.
RIG_OPERAND Local(C* c, uint32_t j)
{
  const MATRIX4 axis = Rig_Identity();
  const VECTOR4 o = Offset(j);
  return c->InputConversion(j, axis, nullptr, &o, nullptr);
}

// Whether joint j is read or lies on the way from the root to a joint that is.
bool Needed(const bool* want, uint32_t j)
{
  for (uint32_t k = 0; k < HUMAN_JOINTS; ++k) {
    if (!want[k]) continue;
    for (int32_t q = static_cast<int32_t>(k); q > 0; q = HUMAN_SKELETON_TABLE[q].parent)
      if (q == static_cast<int32_t>(j)) return true;
  }
  return false;
}

// World placements of the animation joints the rig reads, from the root down. Joints it does not
// read but that lie on the way (the pelvis) are fixed frames of their parents.
struct WORLD {
  RIG_OPERAND w[HUMAN_JOINTS] = {};
  RIG_OPERAND local[HUMAN_JOINTS] = {};
};

WORLD Worlds(C* c, std::initializer_list<uint32_t> joints, RIG_OPERAND root)
{
  WORLD w;
  w.w[0] = root;
  bool want[HUMAN_JOINTS] = {};
  for (uint32_t j : joints) want[j] = true;
  for (uint32_t j = 1; j < HUMAN_JOINTS; ++j) {
    // A joint is needed when it or a joint below it is read.
    if (!Needed(want, j)) continue;
    const RIG_OPERAND parent = w.w[HUMAN_SKELETON_TABLE[j].parent];
    w.w[j] = c->TempMatrix();
    if (want[j]) {
      w.local[j] = Local(c, j);
      c->ForwardChain(w.w[j], w.local[j], parent);
    } else {
      const VECTOR4 o = Offset(j);
      c->FixedChild(w.w[j], Rig_Translation(o.x, o.y, o.z), parent);
    }
  }
  return w;
}

RIG_OPERAND Point(C* c, const VECTOR4& p, RIG_OPERAND frame)
{
  const RIG_OPERAND out = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, out, {c->Const(p), frame});
  return out;
}

// Degrees of the rotation about x of a local matrix (the bend of an elbow or knee).
RIG_OPERAND BendX(C* c, RIG_OPERAND local)
{
  const RIG_OPERAND y = c->TempScalar(), z = c->TempScalar(), a = c->TempScalar();
  c->Emit(RIGOP_PICK, y, {C::Row(local, 1)}, {}, 1);
  c->Emit(RIGOP_PICK, z, {C::Row(local, 1)}, {}, 2);
  c->Emit(RIGOP_ATAN2, a, {z, y});
  c->Emit(RIGOP_MUL_ADD, a, {a}, {kDegrees, 0.0f});
  return a;
}

// Degrees of the rotation about y of a local matrix (a twist along the segment), in (-180, 180].
RIG_OPERAND TwistY(C* c, RIG_OPERAND local)
{
  const RIG_OPERAND x = c->TempScalar(), z = c->TempScalar(), a = c->TempScalar();
  c->Emit(RIGOP_PICK, x, {C::Row(local, 2)}, {}, 0);
  c->Emit(RIGOP_PICK, z, {C::Row(local, 2)}, {}, 2);
  c->Emit(RIGOP_ATAN2, a, {x, z});
  c->Emit(RIGOP_MUL_ADD, a, {a}, {kDegrees, 0.0f});
  return a;
}

// (clamp(x, lo, hi) + add) . gain + offset
RIG_OPERAND Ramp(C* c, RIG_OPERAND x, float lo, float hi, float add, float gain, float offset)
{
  const RIG_OPERAND r = c->TempScalar();
  c->Emit(RIGOP_CLAMP, r, {x}, {lo, hi});
  c->Emit(RIGOP_MUL_ADD, r, {r}, {gain, add * gain + offset});
  return r;
}

// bone = rotation about y by `degrees` placed at `at` in the parent, times the parent.
void TwistBone(C* c, RIG_OPERAND bone, RIG_OPERAND degrees, float factor, const VECTOR4& at, RIG_OPERAND parent)
{
  const RIG_OPERAND r = c->DrivenRotationY(degrees, factor);
  c->Emit(RIGOP_SET_ROW3, r, {c->Const(at)});
  c->ForwardChain(bone, r, parent);
}

// The animated joint's rotation re-expressed under a parent, at a fixed place in it.
void AnimatedUnder(C* c, RIG_OPERAND bone, RIG_OPERAND world, RIG_OPERAND parent, const VECTOR4& at)
{
  const RIG_OPERAND inv = c->TempMatrix(), local = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {parent});
  c->Emit(RIGOP_MAT_MULTIPLY, local, {world, inv});
  c->Emit(RIGOP_SET_ROW3, local, {c->Const(at)});
  c->ForwardChain(bone, local, parent);
}

// Fixed children of one frame, built two at a time.
void Fingers(C* c, uint32_t first, uint32_t count, RIG_OPERAND hand, float side)
{
  for (uint32_t i = 0; i < count; i += 2) {
    const float f = static_cast<float>(i);
    const MATRIX4 a = Rig_Translation(side * (2.0f + 0.4f * f), -3.0f - 0.5f * f, 1.0f);
    if (i + 1 < count) {
      const MATRIX4 b = Rig_Translation(side * (2.2f + 0.4f * f), -3.5f - 0.5f * f, 0.5f);
      c->Emit(RIGOP_MAT_MUL_PAIR, c->Bone(first + i), {c->Const(a), c->Const(b), hand, c->Bone(first + i + 1)});
    } else {
      c->FixedChild(c->Bone(first + i), a, hand);
    }
  }
}

// Output orient: the rig's axes are the render bones' own, so every pair turns by the identity.
void Orient(C* c, const std::vector<uint32_t>& bones)
{
  static const MATRIX4 k = Rig_Identity();
  std::vector<std::pair<RIG_OPERAND, const MATRIX4*>> list;
  for (uint32_t b : bones) list.push_back({c->Bone(b), &k});
  c->OutputOrient(list);
}

RIG_MODEL_SHAPE Shape(uint32_t bones, uint32_t weights, std::initializer_list<std::pair<uint32_t, int16_t>> map)
{
  RIG_MODEL_SHAPE s{bones, weights, {}};
  for (int16_t& b : s.jointBone) b = -1;
  for (const auto& [joint, bone] : map) s.jointBone[joint] = bone;
  return s;
}

}  // namespace

// ---- Referee ----

// The referee's rig (its description is with the player bodies', whose conversions it shares)
// carries the animation joints on its rigid bones: root, spine base and chest, thighs, knees,
// ankles and toes, upper arms, elbows and hands; the collars and the pelvis ride the torso and root.
const RIG_MODEL_SHAPE RIG_SHAPE_REFEREE =
    Shape(RIG_REFEREE_BONES, RIG_REFEREE_WEIGHTS,
          {{0, 0}, {1, 0}, {2, 13}, {3, 18}, {4, 21}, {5, 22}, {6, 1}, {7, 6}, {8, 9}, {9, 25}, {10, 25}, {11, 10},
           {12, 82}, {13, 87}, {14, 92}, {15, 26}, {16, 25}, {17, 26}, {18, 54}, {19, 59}, {20, 64}, {21, 64}, {22, 64}});

// ---- Announcer body (and the coach body) ----

const RIG_MODEL_SHAPE RIG_SHAPE_ANNOUNCER_BODY =
    Shape(68, 10, {{0, 0}, {1, 1}, {2, 62}, {3, 64}, {4, 65}, {5, 67}, {6, 56}, {7, 58}, {8, 59}, {9, 2}, {10, 3},
                   {11, 61}, {12, 5}, {13, 8}, {14, 11}, {15, 51}, {16, 27}, {17, 52}, {18, 29}, {19, 32}, {20, 35},
                   {21, 36}, {22, 37}});

namespace {

struct BODY_ARM {
  uint32_t collar, shoulder, elbow, hand;
  uint32_t collarBone, shoulderBone, upperTwist, elbowBone, foreTwist, handBone, firstFinger;
  float side;
  uint32_t bendWeight, stretchWeight, bendAbove, readerA, readerB;
  const float* radii;
};

struct BODY_LEG {
  uint32_t hip, knee, ankle;
  uint32_t thigh;  // the first of five bones, and the toe fixed after
};

void BodyArm(C* c, const WORLD& w, const BODY_ARM& a)
{
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(a.collarBone), {w.w[a.collar]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(a.shoulderBone), {w.w[a.shoulder]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(a.elbowBone), {w.w[a.elbow]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(a.handBone), {w.w[a.hand]});
  // The hand's twist, held to 85 degrees either way, is shared out along the arm: 15 parts in 85
  // on the upper arm, 50 on the forearm.
  const RIG_OPERAND twist = c->TempScalar();
  c->Emit(RIGOP_CLAMP, twist, {TwistY(c, w.local[a.hand])}, {-85.0f, 85.0f});
  const RIG_OPERAND upper = Ramp(c, twist, -1e9f, 1e9f, 85.0f, 0.176471f, -15.0f);
  const RIG_OPERAND fore = Ramp(c, twist, -1e9f, 1e9f, 85.0f, 0.588235f, -50.0f);
  TwistBone(c, c->Bone(a.upperTwist), upper, 1.0f, VECTOR4{0, 0, 0, 1}, c->Bone(a.shoulderBone));
  TwistBone(c, c->Bone(a.foreTwist), fore, 1.0f, VECTOR4{0, 0, 0, 1}, c->Bone(a.elbowBone));
  // The joints after the collar and after each twist joint: the collar's roll, and half of the
  // segment's twist, so that every bone of the skeleton is placed.
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(a.collarBone + 1), {w.w[a.collar]});
  TwistBone(c, c->Bone(a.upperTwist + 1), upper, 0.5f, VECTOR4{0, 0, 0, 1}, c->Bone(a.shoulderBone));
  TwistBone(c, c->Bone(a.foreTwist + 1), fore, 0.5f, VECTOR4{0, 0, 0, 1}, c->Bone(a.elbowBone));
  Fingers(c, a.firstFinger, 15, c->Bone(a.handBone), a.side);

  // Elbow bend ramps: 90-120 degrees for one weight, 20-90 for the other less the first.
  const RIG_OPERAND bend = BendX(c, w.local[a.elbow]);
  const RIG_OPERAND high = c->Weight(a.bendWeight), low = c->Weight(a.bendWeight - 1);
  c->Emit(RIGOP_CLAMP, high, {bend}, {90.0f, 120.0f});
  c->Emit(RIGOP_MUL_ADD, high, {high}, {0.033333f, -90.0f * 0.033333f});
  c->Emit(RIGOP_CLAMP, low, {bend}, {20.0f, 90.0f});
  c->Emit(RIGOP_MUL_ADD, low, {low}, {0.014286f, -20.0f * 0.014286f});
  c->Emit(RIGOP_SUB, low, {low, high});
  // The shoulder's raise stretches over 20-29.685 degrees.
  const RIG_OPERAND stretch = c->Weight(a.stretchWeight);
  c->Emit(RIGOP_CLAMP, stretch, {BendX(c, w.local[a.shoulder])}, {20.0f, 29.685f});
  c->Emit(RIGOP_MUL_ADD, stretch, {stretch}, {0.103252f, -20.0f * 0.103252f});

  // Pose reader: the upper arm aimed from a fixed point of the torso at the elbow, against a
  // constant reference; its first two weights fade as the stretch comes in.
  const RIG_OPERAND from = Point(c, VECTOR4{a.side * 9.229f, 20.0f, a.side > 0 ? 15.671f : 15.671456f, 1}, w.w[9]);
  const RIG_OPERAND up = Point(c, VECTOR4{a.side * 9.229f, 40.0f, 15.671f, 1}, w.w[9]);
  const RIG_OPERAND aim = c->TempMatrix();
  c->Aim(aim, from, C::Row3(w.w[a.elbow]), up, 396);
  const RIG_OPERAND weights = c->TempVector(), am = c->TempVector();
  const float angles[4] = {90.0f, 180.0f, 270.0f, 359.99f};
  c->Emit(RIGOP_POSE_SECTOR, weights,
          {c->Const(Rig_Identity()), aim, c->Const(VECTOR4{angles[0], angles[1], angles[2], angles[3]}),
           c->Const(VECTOR4{a.radii[0], a.radii[1], a.radii[2], a.radii[3]}), am},
          {}, 4);
  const RIG_OPERAND fade = c->TempScalar(), r0 = c->TempScalar(), r1 = c->TempScalar();
  c->Emit(RIGOP_MUL_ADD, fade, {stretch}, {-1.0f, 1.0f});
  c->Emit(RIGOP_PICK, r0, {weights}, {}, 0);
  c->Emit(RIGOP_PICK, r1, {weights}, {}, 1);
  c->Emit(RIGOP_MUL, c->Weight(a.readerA), {r0, fade});
  c->Emit(RIGOP_MUL, c->Weight(a.readerB), {r1, fade});
}

void BodyLeg(C* c, const WORLD& w, const BODY_LEG& l)
{
  // The ankle's twist, held to 85 degrees: 60 parts in 85 at the thigh, 7 at the foot.
  const RIG_OPERAND twist = c->TempScalar();
  c->Emit(RIGOP_CLAMP, twist, {TwistY(c, w.local[l.ankle])}, {-85.0f, 85.0f});
  const RIG_OPERAND thighTurn = Ramp(c, twist, -1e9f, 1e9f, 85.0f, 0.705882f, -60.0f);
  const RIG_OPERAND footTurn = Ramp(c, twist, -1e9f, 1e9f, 85.0f, 0.082353f, -7.0f);
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(l.thigh), {w.w[l.hip]});
  TwistBone(c, c->Bone(l.thigh + 1), thighTurn, 1.0f, VECTOR4{0, 22, 0, 1}, c->Bone(l.thigh));
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(l.thigh + 2), {w.w[l.knee]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(l.thigh + 3), {w.w[l.ankle]});
  TwistBone(c, c->Bone(l.thigh + 4), footTurn, 1.0f, VECTOR4{0, 0, 0, 1}, c->Bone(l.thigh + 3));
  c->FixedChild(c->Bone(l.thigh + 5), Rig_Translation(0.0f, -6.0f, 12.0f), c->Bone(l.thigh + 4));
}

}  // namespace

void RigDescribe_AnnouncerBody(RIG_COMPILER* c)
{
  // Control block: the target point at floats 12-15, target weights at 16 and 17.
  c->SetExtents(18, 0, 0);
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const WORLD w = Worlds(c, {2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20}, root);
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(1), {w.w[1]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(2), {w.w[9]});
  // Bone 55 turns with the torso's lean: a third of its part in -70..-40 degrees, less 15.
  const RIG_OPERAND lean = Ramp(c, BendX(c, w.local[9]), -70.0f, -40.0f, 70.0f, 0.333333f, -15.0f);
  const RIG_OPERAND leanTurn = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, leanTurn, {lean, 0, 0}, {1.0f, 0.0f, 0.0f});
  c->ForwardChain(c->Bone(55), leanTurn, c->Bone(1));
  // Neck and head: the head aims at a blend of its own look point and the control block's target.
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(51), {w.w[15]});
  const RIG_OPERAND own = Point(c, VECTOR4{0, 10, 60, 1}, w.w[15]);
  const RIG_OPERAND ownUp = Point(c, VECTOR4{0, 60, 0, 1}, w.w[15]);
  const RIG_OPERAND wt = c->TempScalar(), wu = c->TempScalar(), rest = c->TempScalar(), restUp = c->TempScalar();
  c->Emit(RIGOP_COPY_SCALAR, wt, {C::Control(17)});
  c->Emit(RIGOP_COPY_SCALAR, wu, {C::Control(16)});
  c->Emit(RIGOP_MUL_ADD, rest, {wt}, {-1.0f, 1.0f});
  c->Emit(RIGOP_MUL_ADD, restUp, {wu}, {-1.0f, 1.0f});
  const RIG_OPERAND target = c->TempVector(), upTarget = c->TempVector();
  c->Emit(RIGOP_POINT_BLEND, target, {own, C::Control(12), rest, wt}, {}, 1);
  c->Emit(RIGOP_POINT_BLEND, upTarget, {ownUp, ownUp, restUp, wu}, {}, 1);
  c->Aim(c->Bone(52), C::Row3(w.w[15]), target, upTarget, 14);
  // Hip aims from the pelvis at each hip.
  const RIG_OPERAND pelvisUp = Point(c, VECTOR4{0, 0, 10, 1}, w.w[1]);
  c->Aim(c->Bone(53), C::Row3(w.w[1]), C::Row3(w.w[2]), pelvisUp, 266);
  c->Aim(c->Bone(54), C::Row3(w.w[1]), C::Row3(w.w[6]), pelvisUp, 14);
  static const float kRadiiA[4] = {0.999f, 0.94f, 0.966f, 0.682f};
  static const float kRadiiB[4] = {0.999f, 0.682f, 0.966f, 0.94f};
  BodyArm(c, w, BODY_ARM{10, 12, 13, 14, 3, 5, 6, 8, 9, 11, 12, 1.0f, 4, 2, 3, 0, 1, kRadiiA});
  BodyArm(c, w, BODY_ARM{16, 18, 19, 20, 27, 29, 30, 32, 33, 35, 36, -1.0f, 9, 7, 8, 6, 5, kRadiiB});
  BodyLeg(c, w, BODY_LEG{2, 3, 4, 62});
  BodyLeg(c, w, BODY_LEG{6, 7, 8, 56});
  Orient(c, {3, 27, 5, 29, 6, 30, 8, 32, 9, 33, 11, 35, 53, 54, 56, 62, 57, 63, 58, 64, 59, 65, 60, 66, 51, 52, 1, 55});
}

// ---- Face rigs ----

const RIG_MODEL_SHAPE RIG_SHAPE_FACE[4] = {
    Shape(63, 6, {{0, 0}, {9, 0}, {15, 3}, {17, 4}}),
    Shape(64, 6, {{0, 0}, {9, 0}, {15, 3}, {17, 4}}),
    Shape(64, 6, {{0, 0}, {9, 0}, {15, 3}, {17, 4}}),
    Shape(63, 6, {{0, 0}, {9, 0}, {15, 3}, {17, 4}}),
};

namespace {

struct FACE_LAYOUT {
  uint32_t split[9];     // pairs split by Math_SplitBlend
  uint32_t eyePair;      // x . 35 and y . -15 degrees
  uint32_t negPosPair;   // y split into its negative and positive parts
  uint32_t jawPair;      // x . -12 degrees
  uint32_t curvePair;    // y drives two rest curves
  uint32_t weight0Pair;  // weight 0 = 0.4 clamp(y, 0, 1)
  uint32_t weightPair;   // weights 1 and 2 from y's two sides
  uint32_t blendFloat;   // enters as 1 - value
  uint32_t lookMatrix;
  uint32_t controlFloats;
  float stretchGains[2];
  float scale;  // of the rest positions: each head its own
};

constexpr FACE_LAYOUT kFaceLayouts[4] = {
    {{0, 1, 2, 3, 4, 5, 6, 7, 10}, 8, 9, 12, 13, 0, 11, 260, 20, 262, {0.166727f, 0.146186f}, 1.0f},
    {{0, 1, 2, 3, 4, 5, 6, 7, 10}, 8, 9, 12, 13, 0, 11, 260, 20, 262, {0.166727f, 0.146186f}, 0.97f},
    {{1, 2, 3, 4, 5, 6, 7, 8, 11}, 9, 10, 13, 14, 1, 12, 240, 0, 241, {0.145596f, 0.121743f}, 1.03f},
    {{0, 1, 2, 3, 4, 5, 6, 7, 10}, 8, 9, 12, 13, 0, 11, 260, 20, 262, {0.166727f, 0.146186f}, 1.05f},
};

// A's face bones with their tips (-1 none) and which split weights move their targets.
struct FACE_BONE {
  uint32_t bone;
  int32_t tip;
  float x, y, z;
};
constexpr FACE_BONE kFaceBones[] = {
    {10, 11, 1.5f, 2.0f, 9.0f},   {12, 13, -1.5f, 2.0f, 9.0f},  {14, 15, 2.5f, 4.5f, 8.0f},
    {17, 18, -2.5f, 4.5f, 8.0f},  {19, 20, 0.0f, 1.0f, 10.0f},  {22, -1, 3.5f, 5.5f, 7.5f},
    {23, 24, -3.5f, 5.5f, 7.5f},  {25, 26, 2.0f, -1.0f, 9.5f},  {27, 28, -2.0f, -1.0f, 9.5f},
    {29, 30, 1.0f, -2.5f, 9.8f},  {31, 32, -1.0f, -2.5f, 9.8f}, {33, 34, 0.0f, -3.0f, 9.9f},
    {35, 36, 4.0f, 2.0f, 7.0f},   {37, 38, -4.0f, 2.0f, 7.0f},  {39, 40, 4.5f, 0.0f, 6.5f},
    {42, 43, -4.5f, 0.0f, 6.5f},  {44, 45, 3.0f, -4.0f, 8.0f},  {47, -1, -3.0f, -4.0f, 8.0f},
    {48, 49, 2.0f, -5.0f, 8.5f},  {50, 51, -2.0f, -5.0f, 8.5f}, {52, 53, 1.0f, -6.0f, 8.0f},
    {54, 55, -1.0f, -6.0f, 8.0f}, {56, 57, 0.5f, 6.5f, 8.5f},   {58, 59, -0.5f, 6.5f, 8.5f},
};

}  // namespace

void RigDescribe_Face(RIG_COMPILER* c, RIG_FACE_KIND kind)
{
  const FACE_LAYOUT& L = kFaceLayouts[kind];
  const bool b = kind == RIG_FACE_SIDELINE_B || kind == RIG_FACE_STREET;
  // A's bone numbers; B has one bone more (17), so its numbers from 17 on are A's plus one.
  auto B = [&](uint32_t a) { return c->Bone(b && a >= 17 ? a + 1 : a); };
  auto X = [&](uint32_t k) { return C::Control(RigFace_PairX(kind, k)); };
  auto Y = [&](uint32_t k) { return C::Control(RigFace_PairX(kind, k) + 1); };
  c->SetExtents(L.controlFloats, 0, 0);

  // Input conversion: the torso, and the head turned by the head axis rotation (2.365 degrees).
  MATRIX4 axis = Rig_Identity();
  axis.m[1][1] = 0.999148f;
  axis.m[1][2] = 0.041266f;
  axis.m[2][1] = -0.041266f;
  axis.m[2][2] = 0.999148f;
  MATRIX4 inverse = axis;
  inverse.m[1][2] = -0.041266f;
  inverse.m[2][1] = 0.041266f;
  const VECTOR4 torsoOffset = Offset(9), headOffset = Offset(15);
  const RIG_OPERAND torso = c->InputConversion(9, axis, &inverse, &torsoOffset, nullptr);
  const RIG_OPERAND headLocal = c->TempMatrix();
  c->Emit(RIGOP_MAT_MUL3_KEEP_A, headLocal, {C::Joint(15), c->Const(axis)});
  c->Emit(RIGOP_ADD_ROW3, headLocal, {c->Const(headOffset)});
  c->Emit(RIGOP_ROTATE_VECTOR, C::Row3(headLocal), {C::Row3(headLocal), c->Const(axis)});
  const RIG_OPERAND torsoWorld = c->TempMatrix(), headWorld = c->TempMatrix();
  c->ForwardChain(torsoWorld, torso, C::Joint(0));
  c->ForwardChain(headWorld, headLocal, torsoWorld);

  // Control processing: nine split pairs, the eye angles, the jaw and the blend value.
  RIG_OPERAND split[9];
  for (int32_t i = 0; i < 9; ++i) {
    split[i] = c->TempVector();
    c->Emit(RIGOP_SPLIT_BLEND, split[i], {X(L.split[i]), Y(L.split[i])}, {}, 0);
  }
  const RIG_OPERAND neg = c->TempScalar(), pos = c->TempScalar(), jaw = c->TempScalar(), blend = c->TempScalar();
  c->Emit(RIGOP_CLAMP, neg, {Y(L.negPosPair)}, {-1.0f, 0.0f});
  c->Emit(RIGOP_MUL_ADD, neg, {neg}, {-1.0f, 0.0f});
  c->Emit(RIGOP_CLAMP, pos, {Y(L.negPosPair)}, {0.0f, 1.0f});
  c->Emit(RIGOP_MUL_ADD, jaw, {X(L.jawPair)}, {-12.0f, 0.0f});
  c->Emit(RIGOP_MUL_ADD, blend, {C::Control(L.blendFloat)}, {-1.0f, 1.0f});

  // Root and neck; the head frame aims at the look point the control matrix carries.
  c->FixedChild(c->Bone(0), Rig_Translation(-torsoOffset.x, -torsoOffset.y, -torsoOffset.z), torsoWorld);
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(3), {headWorld});
  const RIG_OPERAND frame = c->TempMatrix();
  c->FixedChild(frame, Rig_Translation(0.0f, 5.0f, 0.0f), c->Bone(3));
  const RIG_OPERAND rest = Point(c, VECTOR4{0, 0, 60, 1}, frame), look = c->TempVector();
  const RIG_OPERAND lookAt = c->TempVector(), one = c->Const(1.0f);
  c->Emit(RIGOP_VEC_MUL_MATRIX, lookAt, {c->Const(VECTOR4{0, 0, 60, 1}), C::Control(L.lookMatrix)});
  const RIG_OPERAND restWeight = c->TempScalar();
  c->Emit(RIGOP_MUL_ADD, restWeight, {blend}, {-1.0f, 1.0f});
  c->Emit(RIGOP_POINT_BLEND, look, {rest, lookAt, blend, restWeight}, {}, 1);
  const RIG_OPERAND up = Point(c, VECTOR4{0, 60, 0, 1}, frame);
  const RIG_OPERAND head = c->TempMatrix(), neck = c->TempMatrix();
  c->Aim(neck, C::Row3(c->Bone(3)), look, up, 0);
  c->Aim(head, C::Row3(frame), look, up, 0);
  c->Aim(c->Bone(2), C::Row3(c->Bone(0)), C::Row3(neck), up, 0);
  (void)one;

  // Bones under the head frame: the jaw turns by the jaw angle; the eyes by the eye pair.
  c->FixedChild(B(5), Rig_Translation(0.0f, 3.0f * L.scale, 8.0f * L.scale), head);
  c->FixedChild(B(6), Rig_Translation(0.0f, 1.0f, 1.0f), B(5));
  const RIG_OPERAND jawTurn = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, jawTurn, {jaw, 0, 0}, {1.0f, 0.0f, 0.0f});
  c->Emit(RIGOP_SET_ROW3, jawTurn, {c->Const(VECTOR4{0, -2.0f * L.scale, 6.0f * L.scale, 1})});
  c->ForwardChain(B(7), jawTurn, head);
  c->FixedChild(B(8), Rig_Translation(0.0f, -1.0f, 2.0f), B(7));
  c->FixedChild(B(9), Rig_Translation(0.0f, -0.5f, 1.0f), B(8));
  c->FixedChild(B(60), Rig_Translation(0.0f, 1.5f, 0.5f), B(5));
  c->FixedChild(B(61), Rig_Translation(0.0f, -1.5f, 0.5f), B(5));
  const RIG_OPERAND eyeTurn = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, eyeTurn, {X(L.eyePair), 0, Y(L.eyePair)}, {35.0f, 0.0f, -15.0f});
  struct EYE {
    uint32_t bone;
    float x;
  };
  for (const auto& [bone, x] : {EYE{16, 3.0f}, EYE{41, -3.0f}}) {
    const RIG_OPERAND e = c->TempMatrix();
    c->Emit(RIGOP_COPY_MATRIX, e, {eyeTurn});
    c->Emit(RIGOP_SET_ROW3, e, {c->Const(VECTOR4{x * L.scale, 4.0f * L.scale, 8.0f * L.scale, 1})});
    c->ForwardChain(B(bone), e, head);
  }
  if (b) c->FixedChild(c->Bone(17), Rig_Translation(0.0f, 0.0f, 1.0f), c->Bone(16));

  // Face bones: aimed from their rest places at targets the split weights move along curves.
  uint32_t n = 0;
  for (const FACE_BONE& f : kFaceBones) {
    const VECTOR4 at{f.x * L.scale, f.y * L.scale, f.z * L.scale, 1};
    const RIG_OPERAND t0 = c->TempScalar(), t1 = c->TempScalar();
    c->Emit(RIGOP_PICK, t0, {split[n % 9]}, {}, n % 4);
    c->Emit(RIGOP_PICK, t1, {split[(n * 7 + 1) % 9]}, {}, (n + 1) % 4);
    const RIG_OPERAND o0 = c->TempVector(), o1 = c->TempVector();
    const RIG_OPERAND p0 = c->Const(VECTOR4{0, 0, 0, 0});
    c->Emit(RIGOP_BEZIER, o0, {p0, c->Const(VECTOR4{0.2f, 0.1f, 0, 0}), c->Const(VECTOR4{0.5f, 0.3f, 0.1f, 0}),
                                c->Const(VECTOR4{0.8f, 0.6f, 0.2f, 0}), t0});
    c->Emit(RIGOP_BEZIER, o1, {p0, c->Const(VECTOR4{-0.1f, 0.2f, 0, 0}), c->Const(VECTOR4{-0.3f, 0.5f, 0.1f, 0}),
                                c->Const(VECTOR4{-0.4f, 0.9f, 0.1f, 0}), t1});
    const RIG_OPERAND target = c->TempVector(), moved = c->TempVector(), guarded = c->TempVector();
    const RIG_OPERAND restTarget = c->Const(VECTOR4{at.x, at.y, at.z + 4.0f, 1});
    c->Emit(RIGOP_VEC_ADD, target, {restTarget, o0});
    c->Emit(RIGOP_VEC_ADD, moved, {target, o1});
    // A point blend of the two curve ends by their weights, the rest target when both are ~0.
    c->Emit(RIGOP_POINT_BLEND, guarded, {target, moved, t0, t1}, {}, 1);
    const RIG_OPERAND local = c->TempMatrix();
    c->Aim(local, c->Const(at), guarded, c->Const(VECTOR4{at.x, at.y + 5.0f, at.z, 1}), 14);
    c->ForwardChain(B(f.bone), local, head);
    if (f.tip >= 0) {
      if (n % 5 == 0) {
        // Stretch: the tip scales along y by the measured distance to its target.
        const RIG_OPERAND d = c->TempScalar(), s = c->TempMatrix();
        c->Emit(RIGOP_DISTANCE, d, {c->Const(at), guarded});
        c->Emit(RIGOP_MUL, d, {d, c->Const(L.stretchGains[n % 2])});
        c->Emit(RIGOP_MAT_SCALE, s, {0, d, 0});
        c->Emit(RIGOP_SET_ROW3, s, {c->Const(VECTOR4{0, 1.5f, 0, 1})});
        c->ForwardChain(B(static_cast<uint32_t>(f.tip)), s, B(f.bone));
      } else {
        c->FixedChild(B(static_cast<uint32_t>(f.tip)), Rig_Translation(0.0f, 1.5f, 0.0f), B(f.bone));
      }
    }
    ++n;
  }
  const RIG_OPERAND half = c->TempMatrix(), h = c->Const(0.5f);
  c->Emit(RIGOP_MAT_SCALE, half, {h, h, h});
  c->Emit(RIGOP_SET_ROW3, half, {c->Const(VECTOR4{0, 2, 1, 1})});
  c->ForwardChain(B(62), half, B(5));

  // Channel weights.
  c->Emit(RIGOP_CLAMP, c->Weight(0), {Y(L.weight0Pair)}, {0.0f, 1.0f});
  c->Emit(RIGOP_MUL_ADD, c->Weight(0), {c->Weight(0)}, {0.4f, 0.0f});
  c->Emit(RIGOP_CLAMP, c->Weight(1), {Y(L.weightPair)}, {-1.0f, 0.0f});
  c->Emit(RIGOP_CLAMP, c->Weight(2), {Y(L.weightPair)}, {0.0f, 1.0f});
  for (uint32_t i = 0; i < 3; ++i) c->Emit(RIGOP_COPY_SCALAR, c->Weight(3 + i), {c->Weight(i)});
  // The two rest curves of the curve pair and the pair-9 parts lift the brows' tips.
  const RIG_OPERAND brow = c->TempVector();
  c->Emit(RIGOP_BEZIER, brow, {c->Const(VECTOR4{0, 0, 0, 0}), c->Const(VECTOR4{0, 0.2f, 0, 0}),
                               c->Const(VECTOR4{0, 0.4f, 0, 0}), c->Const(VECTOR4{0, 0.5f, 0, 0}), Y(L.curvePair)});
  const RIG_OPERAND lift = c->TempScalar();
  c->Emit(RIGOP_PICK, lift, {brow}, {}, 1);
  c->Emit(RIGOP_ADD, lift, {lift, pos});
  c->Emit(RIGOP_SUB, lift, {lift, neg});
  const RIG_OPERAND liftTurn = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, liftTurn, {lift, 0, 0}, {10.0f, 0.0f, 0.0f});
  c->Emit(RIGOP_MAT_MUL3_KEEP_B, B(8), {liftTurn, B(8)});
  Orient(c, {10, 12, 14, 16, 22, 23, 25, 27, 29, 31, 33, 35, 37, 39, 42, 44, 48, 50, 52, 54, 56, 58, 60, 61, 5, 6, 7, 9});
  // Last, the head bone is a constant frame of the neck.
  c->FixedChild(c->Bone(4), Rig_Translation(0.0f, 12.0f * L.scale, 0.0f), c->Bone(3));
}

// ---- Street announcer body ----

const RIG_MODEL_SHAPE RIG_SHAPE_STREET_BODY =
    Shape(92, 0, {{0, 0}, {1, 23}, {2, 12}, {3, 18}, {4, 20}, {5, 21}, {6, 1}, {7, 7}, {8, 9}, {9, 23}, {10, 87},
                  {11, 10}, {12, 60}, {13, 65}, {14, 70}, {15, 29}, {16, 86}, {17, 29}, {18, 33}, {19, 38}, {20, 43},
                  {21, 44}, {22, 45}});

namespace {

// The measured twist of a segment in (0, 360] degrees, turned to -160..200: a twist of 200 or
// more is taken the short way round.
RIG_OPERAND WrappedTwist(C* c, RIG_OPERAND local)
{
  const RIG_OPERAND x = c->TempScalar(), z = c->TempScalar(), a = c->TempScalar(), step = c->TempScalar();
  c->Emit(RIGOP_PICK, x, {C::Row(local, 2)}, {}, 0);
  c->Emit(RIGOP_PICK, z, {C::Row(local, 2)}, {}, 2);
  c->Emit(RIGOP_MUL_ADD, x, {x}, {-1.0f, 0.0f});
  c->Emit(RIGOP_MUL_ADD, z, {z}, {-1.0f, 0.0f});
  c->Emit(RIGOP_ATAN2, a, {x, z});
  c->Emit(RIGOP_MUL_ADD, a, {a}, {kDegrees, 180.0f});
  // step = 1 from 200 on (the difference from 200 is exact there), else 0.
  c->Emit(RIGOP_SUB, step, {a, c->Const(200.0f)});
  c->Emit(RIGOP_MUL_ADD, step, {step}, {1.0e6f, 1.0f});
  c->Emit(RIGOP_CLAMP, step, {step}, {0.0f, 1.0f});
  c->Emit(RIGOP_MUL_ADD, step, {step}, {-360.0f, 0.0f});
  c->Emit(RIGOP_ADD, a, {a, step});
  return a;
}

// Four bones carrying one quarter of the twist each, evenly spaced along the segment.
void FourTwists(C* c, uint32_t first, RIG_OPERAND theta, RIG_OPERAND parent, float firstAt, float spacing)
{
  RIG_OPERAND p = parent;
  for (uint32_t i = 0; i < 4; ++i) {
    TwistBone(c, c->Bone(first + i), theta, 0.25f, VECTOR4{0, i == 0 ? firstAt : spacing, 0, 1}, p);
    p = c->Bone(first + i);
  }
}

struct STREET_LEG {
  uint32_t hip, knee, ankle, first;
  uint16_t flags;
};

void StreetLeg(C* c, const WORLD& w, const STREET_LEG& l)
{
  const RIG_OPERAND b0 = c->Bone(0);
  const RIG_OPERAND pole = Point(c, VECTOR4{0, 0, 20, 1}, w.w[l.hip]);
  c->Aim(c->Bone(l.first), C::Row3(w.w[l.hip]), C::Row3(w.w[l.knee]), pole, l.flags);
  FourTwists(c, l.first + 1, WrappedTwist(c, w.local[l.hip]), c->Bone(l.first), 6.5f, 9.5f);
  const RIG_OPERAND kneeUp = Point(c, VECTOR4{0, 0, 10, 1}, w.w[l.knee]);
  c->Aim(c->Bone(l.first + 5), C::Row3(w.w[l.knee]), C::Row3(w.w[l.ankle]), kneeUp, 0);
  const RIG_OPERAND mid = c->TempVector();
  c->Emit(RIGOP_POINT_BLEND, mid, {C::Row3(w.w[l.knee]), C::Row3(w.w[l.ankle]), c->Const(1.0f), c->Const(1.0f)});
  c->Aim(c->Bone(l.first + 6), mid, C::Row3(w.w[l.ankle]), kneeUp, 0);
  const RIG_OPERAND toe = Point(c, VECTOR4{0, -6, 12, 1}, w.w[l.ankle]);
  const RIG_OPERAND ankleUp = Point(c, VECTOR4{0, 10, 0, 1}, w.w[l.ankle]);
  c->Aim(c->Bone(l.first + 7), C::Row3(w.w[l.ankle]), toe, ankleUp, 14);
  AnimatedUnder(c, c->Bone(l.first + 8), w.w[l.ankle], c->Bone(l.first + 7), VECTOR4{0, 0, 0, 1});
  const RIG_OPERAND tip = Point(c, VECTOR4{0, -7, 16, 1}, w.w[l.ankle]);
  c->Aim(c->Bone(l.first + 9), toe, tip, ankleUp, 14);
  c->FixedChild(c->Bone(l.first + 10), Rig_Translation(0.0f, -3.0f, 4.0f), c->Bone(l.first + 8));
  (void)b0;
}

struct STREET_ARM {
  uint32_t collar, shoulder, elbow, hand, first;
  uint16_t flags;
  float side;
};

void StreetArm(C* c, const WORLD& w, const STREET_ARM& a)
{
  const RIG_OPERAND frame = c->TempMatrix();
  const VECTOR4 o = Offset(a.collar);
  c->FixedChild(frame, Rig_Translation(o.x, o.y, o.z), c->Bone(23));
  const RIG_OPERAND pole = Point(c, VECTOR4{0, 0, -20, 1}, w.w[a.shoulder]);
  const RIG_OPERAND upper = c->Bone(a.first);
  c->Aim(upper, C::Row3(w.w[a.shoulder]), C::Row3(w.w[a.elbow]), pole, a.flags);
  FourTwists(c, a.first + 1, WrappedTwist(c, w.local[a.shoulder]), upper, 6.0f, 7.0f);
  AnimatedUnder(c, c->Bone(a.first + 5), w.w[a.elbow], c->Bone(a.first + 4), VECTOR4{0, 3, 0, 1});
  FourTwists(c, a.first + 6, WrappedTwist(c, w.local[a.hand]), c->Bone(a.first + 5), 5.0f, 6.0f);
  AnimatedUnder(c, c->Bone(a.first + 10), w.w[a.hand], c->Bone(a.first + 9), VECTOR4{0, 2, 0, 1});
  Fingers(c, a.first + 11, 15, c->Bone(a.first + 10), a.side);
  (void)frame;
}

}  // namespace

void RigDescribe_StreetAnnouncerBody(RIG_COMPILER* c)
{
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const WORLD w = Worlds(c, {2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20}, root);
  c->ForwardChain(c->Bone(23), w.local[9], root);
  // The neck aims at a point remapped from the head's offset in the pelvis frame.
  const RIG_OPERAND inv = c->TempMatrix(), rel = c->TempVector();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {c->Bone(23)});
  c->Emit(RIGOP_VEC_MUL_MATRIX, rel, {C::Row3(w.w[15]), inv});
  const RIG_OPERAND px = c->TempScalar(), py = c->TempScalar(), pz = c->TempScalar();
  c->Emit(RIGOP_PICK, px, {rel}, {}, 0);
  c->Emit(RIGOP_PICK, py, {rel}, {}, 1);
  c->Emit(RIGOP_PICK, pz, {rel}, {}, 2);
  const RIG_OPERAND ax = Ramp(c, px, -7.0f, 7.0f, 7.0f, 0.428571f, -3.0f);
  const RIG_OPERAND ay = Ramp(c, py, -2.43f, 9.57f, 2.43f, 0.333333f, 28.765f);
  const RIG_OPERAND az = Ramp(c, pz, -6.43f, 13.57f, 6.43f, 0.2f, -5.572f);
  const RIG_OPERAND aimAt = c->Const(VECTOR4{0, 0, 0, 1});
  // The offset rebuilt as a point of the pelvis frame.
  const RIG_OPERAND ex = c->TempVector(), ey = c->TempVector(), ez = c->TempVector(), sum = c->TempVector();
  c->Emit(RIGOP_VEC_SCALE, ex, {c->Const(VECTOR4{1, 0, 0, 0}), ax});
  c->Emit(RIGOP_VEC_SCALE, ey, {c->Const(VECTOR4{0, 1, 0, 0}), ay});
  c->Emit(RIGOP_VEC_SCALE, ez, {c->Const(VECTOR4{0, 0, 1, 0}), az});
  c->Emit(RIGOP_VEC_ADD, sum, {ex, ey});
  c->Emit(RIGOP_VEC_ADD, sum, {sum, ez});
  c->Emit(RIGOP_VEC_ADD, sum, {sum, aimAt});
  const RIG_OPERAND neckAt = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, neckAt, {sum, c->Bone(23)});
  const RIG_OPERAND neckUp = Point(c, VECTOR4{0, 0, 30, 1}, w.w[15]);
  c->Aim(c->Bone(29), C::Row3(w.w[15]), neckAt, neckUp, 14);
  // Shoulder aim bones.
  struct SHOULDER {
    uint32_t bone, from, to;
    uint16_t flags;
  };
  for (const auto& [bone, from, to, flags] :
       {SHOULDER{87, 10, 12, 266}, SHOULDER{30, 12, 13, 266}, SHOULDER{86, 16, 18, 14}, SHOULDER{31, 18, 19, 14}}) {
    const RIG_OPERAND up = Point(c, VECTOR4{0, 0, 10, 1}, w.w[from]);
    c->Aim(c->Bone(bone), C::Row3(w.w[from]), C::Row3(w.w[to]), up, flags);
  }
  StreetLeg(c, w, STREET_LEG{6, 7, 8, 1, 14});
  StreetLeg(c, w, STREET_LEG{2, 3, 4, 12, 266});
  StreetArm(c, w, STREET_ARM{16, 18, 19, 20, 33, 14, -1.0f});
  StreetArm(c, w, STREET_ARM{10, 12, 13, 14, 60, 266, 1.0f});
  // Hip correctives.
  const RIG_OPERAND hipUp = Point(c, VECTOR4{0, 0, 10, 1}, root);
  c->Aim(c->Bone(88), C::Row3(root), C::Row3(w.w[2]), hipUp, 0);
  c->Aim(c->Bone(89), C::Row3(w.w[2]), C::Row3(w.w[3]), hipUp, 0);
  c->Aim(c->Bone(90), C::Row3(root), C::Row3(w.w[6]), hipUp, 0);
  c->Aim(c->Bone(91), C::Row3(w.w[6]), C::Row3(w.w[7]), hipUp, 0);
  std::vector<uint32_t> orient;
  for (uint32_t b = 1; b <= 22; ++b) orient.push_back(b);
  for (uint32_t b : {29u, 30u, 31u, 86u, 87u, 88u, 89u, 90u, 91u, 33u, 60u, 38u, 65u, 43u, 70u, 23u}) orient.push_back(b);
  Orient(c, orient);
}

// ---- Model-form rigs ----

namespace {

using POOL = RIG_POOL;

// The joint's local from the pool: axis conversion and offset as pool constants.
RIG_OPERAND PoolLocal(C* c, POOL* p, uint32_t j)
{
  const RIG_OPERAND m = c->TempMatrix();
  c->Emit(RIGOP_MAT_MUL3_KEEP_B, m, {p->M(Rig_Identity()), C::Joint(j)});
  c->Emit(RIGOP_ADD_ROW3, m, {p->V(Offset(j))});
  return m;
}

struct PWORLD {
  RIG_OPERAND w[HUMAN_JOINTS] = {};
  RIG_OPERAND local[HUMAN_JOINTS] = {};
};

PWORLD PoolWorlds(C* c, POOL* p, std::initializer_list<uint32_t> joints, RIG_OPERAND root)
{
  PWORLD w;
  w.w[0] = root;
  bool want[HUMAN_JOINTS] = {};
  for (uint32_t j : joints) want[j] = true;
  for (uint32_t j = 1; j < HUMAN_JOINTS; ++j) {
    if (!Needed(want, j)) continue;
    const RIG_OPERAND parent = w.w[HUMAN_SKELETON_TABLE[j].parent];
    w.w[j] = c->TempMatrix();
    if (want[j]) {
      w.local[j] = PoolLocal(c, p, j);
      c->ForwardChain(w.w[j], w.local[j], parent);
    } else {
      const VECTOR4 o = Offset(j);
      c->Emit(RIGOP_MAT_MULTIPLY, w.w[j], {p->M(Rig_Translation(o.x, o.y, o.z)), parent});
    }
  }
  return w;
}

// Twist value of the mop boy's limbs: g2.a - o where g1.a reaches t, else g3.a; times a share.
RIG_OPERAND MopTwist(C* c, POOL* p, RIG_OPERAND a, float share)
{
  const RIG_OPERAND high = c->TempScalar(), low = c->TempScalar(), reach = c->TempScalar(), pick = c->TempScalar();
  const RIG_OPERAND g1 = p->S(1.0f), g2 = p->S(0.8f), g3 = p->S(1.0f), t = p->S(30.0f), o = p->S(6.0f);
  c->Emit(RIGOP_MUL, high, {a, g2});
  c->Emit(RIGOP_SUB, high, {high, o});
  c->Emit(RIGOP_MUL, low, {a, g3});
  // reach = 1 once g1.a >= t, else 0
  c->Emit(RIGOP_MUL, reach, {a, g1});
  c->Emit(RIGOP_SUB, reach, {reach, t});
  c->Emit(RIGOP_MUL_ADD, reach, {reach}, {1.0e6f, 1.0f});
  c->Emit(RIGOP_CLAMP, reach, {reach}, {0.0f, 1.0f});
  c->Emit(RIGOP_SUB, pick, {high, low});
  c->Emit(RIGOP_MUL, pick, {pick, reach});
  c->Emit(RIGOP_ADD, pick, {pick, low});
  c->Emit(RIGOP_MUL, pick, {pick, p->S(share)});
  return pick;
}

// asin(-M[0][2]) in degrees of a y aim at `to` with `upDir` as up, both in `space`'s frame.
RIG_OPERAND MeasuredAngle(C* c, RIG_OPERAND space, RIG_OPERAND to, RIG_OPERAND upDir)
{
  const RIG_OPERAND inv = c->TempMatrix(), d = c->TempVector(), u = c->TempVector(), m = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {space});
  c->Emit(RIGOP_VEC_MUL_MATRIX, d, {to, inv});
  c->Emit(RIGOP_DIRECTION, d, {d});
  c->Emit(RIGOP_ROTATE_VECTOR, u, {upDir, inv});
  c->Emit(RIGOP_DIRECTION, u, {u});
  c->Emit(RIGOP_AIM_Y, m, {d, u});
  const RIG_OPERAND e = c->TempScalar(), a = c->TempScalar();
  c->Emit(RIGOP_PICK, e, {C::Row(m, 0)}, {}, 2);
  c->Emit(RIGOP_MUL_ADD, e, {e}, {-1.0f, 0.0f});
  c->Emit(RIGOP_ASIN, a, {e});
  c->Emit(RIGOP_MUL_ADD, a, {a}, {kDegrees, 0.0f});
  return a;
}

struct MOP_LIMB {
  uint32_t first, middle, end;
  uint32_t upper, twist, middleBone, lowerTwist, endBone, toe;  // -1u: none
  uint16_t flags;
  int32_t arm;
};

void MopLimb(C* c, POOL* p, const PWORLD& w, const MOP_LIMB& l, RIG_OPERAND parentFrame, RIG_OPERAND poleFrame)
{
  // Upper bone aimed at the middle joint, up toward a pole point.
  const RIG_OPERAND pole = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, pole, {p->V(VECTOR4{0, 0, l.arm ? -30.0f : 30.0f, 1}), poleFrame});
  const RIG_OPERAND upper = c->Bone(l.upper);
  c->Aim(upper, C::Row3(w.w[l.first]), C::Row3(w.w[l.middle]), pole, l.flags);
  (void)parentFrame;
  // Upper twist: measured in the upper bone's frame toward the middle joint, up the first joint's z.
  const RIG_OPERAND a = MeasuredAngle(c, upper, C::Row3(w.w[l.middle]), C::Row(w.w[l.first], 2));
  const RIG_OPERAND value = MopTwist(c, p, a, 0.5f);
  const RIG_OPERAND tw = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, tw, {p->S(0.0f), value, p->S(0.0f)}, {1.0f, 1.0f, 1.0f});
  c->Emit(RIGOP_SET_ROW3, tw, {p->V(VECTOR4{0, 12, 0, 1})});
  c->ForwardChain(c->Bone(l.twist), tw, upper);
  const RIG_OPERAND frame = c->TempMatrix(), fr = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, fr, {p->S(0.0f), value, p->S(0.0f)}, {1.0f, 1.0f, 1.0f});
  c->Emit(RIGOP_SET_ROW3, fr, {p->V(VECTOR4{0, 10, 0, 1})});
  c->ForwardChain(frame, fr, c->Bone(l.twist));
  // Middle bone: the middle joint's rotation re-expressed under the twist frame.
  const RIG_OPERAND inv = c->TempMatrix(), loc = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {frame});
  c->Emit(RIGOP_MAT_MULTIPLY, loc, {w.w[l.middle], inv});
  c->Emit(RIGOP_SET_ROW3, loc, {p->V(VECTOR4{0, 3, 0, 1})});
  const RIG_OPERAND mid = c->Bone(l.middleBone);
  c->ForwardChain(mid, loc, frame);
  RIG_OPERAND endParent = mid;
  if (l.arm) {
    const RIG_OPERAND b = MeasuredAngle(c, w.w[l.middle], C::Row3(w.w[l.end]), C::Row(w.w[l.end], 2));
    const RIG_OPERAND v2 = MopTwist(c, p, b, 0.5f);
    const RIG_OPERAND lt = c->TempMatrix(), lf = c->TempMatrix(), lframe = c->TempMatrix();
    c->Emit(RIGOP_ROTATION_EULER, lt, {p->S(0.0f), v2, p->S(0.0f)}, {1.0f, 1.0f, 1.0f});
    c->Emit(RIGOP_SET_ROW3, lt, {p->V(VECTOR4{0, 12, 0, 1})});
    c->ForwardChain(c->Bone(l.lowerTwist), lt, mid);
    c->Emit(RIGOP_ROTATION_EULER, lf, {p->S(0.0f), v2, p->S(0.0f)}, {1.0f, 1.0f, 1.0f});
    c->Emit(RIGOP_SET_ROW3, lf, {p->V(VECTOR4{0, 10, 0, 1})});
    c->ForwardChain(lframe, lf, c->Bone(l.lowerTwist));
    endParent = lframe;
  }
  const RIG_OPERAND inv2 = c->TempMatrix(), loc2 = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv2, {endParent});
  c->Emit(RIGOP_MAT_MULTIPLY, loc2, {w.w[l.end], inv2});
  c->Emit(RIGOP_SET_ROW3, loc2, {p->V(VECTOR4{0, 2.5f, 0, 1})});
  c->ForwardChain(c->Bone(l.endBone), loc2, endParent);
  if (!l.arm) {
    // Toe: aimed at a point of the end bone whose height is held to pool limits.
    const RIG_OPERAND tp = c->TempVector(), upP = c->TempVector(), h = c->TempScalar();
    c->Emit(RIGOP_VEC_MUL_MATRIX, tp, {p->V(VECTOR4{0, -6, 14, 1}), c->Bone(l.endBone)});
    c->Emit(RIGOP_VEC_MUL_MATRIX, upP, {p->V(VECTOR4{0, 4, 6, 1}), c->Bone(l.endBone)});
    c->Emit(RIGOP_PICK, h, {tp}, {}, 1);
    c->Emit(RIGOP_CLAMP, h, {h}, {0.0f, 40.0f});
    const RIG_OPERAND from = c->TempVector();
    c->Emit(RIGOP_VEC_MUL_MATRIX, from, {p->V(VECTOR4{0, -5, 5, 1}), c->Bone(l.endBone)});
    c->Aim(c->Bone(l.toe), from, tp, upP, 14);
  }
}

}  // namespace

const RIG_MODEL_SHAPE RIG_SHAPE_MOPBOY =
    Shape(36, 0, {{0, 0}, {1, 1}, {2, 30}, {3, 33}, {4, 34}, {5, 35}, {6, 24}, {7, 27}, {8, 28}, {9, 2}, {10, 3},
                  {11, 29}, {12, 5}, {13, 8}, {14, 11}, {15, 23}, {16, 12}, {17, 23}, {18, 14}, {19, 17}, {20, 20},
                  {21, 21}, {22, 22}});

void RigDescribe_MopBoy(RIG_COMPILER* c, std::vector<float>* values)
{
  POOL p(values, 1);
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const PWORLD w = PoolWorlds(c, &p, {2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22}, root);
  // Pelvis: aimed from the root at the torso, up toward k.(P1 + P2) less the root position.
  const RIG_OPERAND p1 = c->TempVector(), p2 = c->TempVector(), upP = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, p1, {p.V(VECTOR4{0, -23.88f, 48.18f, 1}), w.w[9]});
  c->Emit(RIGOP_VEC_MUL_MATRIX, p2, {p.V(VECTOR4{0, 2.81f, 50, 1}), root});
  c->Emit(RIGOP_VEC_ADD, upP, {p1, p2});
  c->Emit(RIGOP_VEC_SCALE, upP, {upP, p.S(0.5f)});
  const RIG_OPERAND dir = c->TempVector(), up = c->TempVector();
  c->Emit(RIGOP_POINT_DIFF, dir, {C::Row3(w.w[9]), C::Row3(root)});
  c->Emit(RIGOP_DIRECTION, dir, {dir});
  c->Emit(RIGOP_POINT_DIFF, up, {upP, C::Row3(root)});
  c->Emit(RIGOP_DIRECTION, up, {up});
  const RIG_OPERAND pelvis = c->Bone(1);
  c->Emit(RIGOP_AIM_Y, pelvis, {dir, up});
  const RIG_OPERAND pelvisAt = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, pelvisAt, {p.V(VECTOR4{0, 3, 0.1f, 1}), root});
  c->Emit(RIGOP_SET_ROW3, pelvis, {pelvisAt});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(2), {w.w[9]});
  // Spine and neck.
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(3), {w.w[10]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(12), {w.w[16]});
  c->Emit(RIGOP_COPY_MATRIX, c->Bone(23), {w.w[15]});
  // The arms' pole frames: turned by a driven angle from the elbow's height in the chest frame.
  const RIG_OPERAND chest = c->TempMatrix();
  c->Emit(RIGOP_MAT_MULTIPLY, chest, {p.M(Rig_Translation(0, 8, 3.5f)), c->Bone(2)});
  RIG_OPERAND poles[2];
  for (int32_t side = 0; side < 2; ++side) {
    const uint32_t elbow = side == 0 ? 13 : 19;
    const RIG_OPERAND inv = c->TempMatrix(), e = c->TempVector(), hgt = c->TempScalar(), turn = c->TempScalar();
    c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {chest});
    c->Emit(RIGOP_VEC_MUL_MATRIX, e, {C::Row3(w.w[elbow]), inv});
    c->Emit(RIGOP_PICK, hgt, {e}, {}, 1);
    c->Emit(RIGOP_OFFSET_SCALE, turn, {hgt}, {0.0f, 2.768963f, 12.858f, 45.0f});
    poles[side] = c->TempMatrix();
    c->Emit(RIGOP_ROTATION_EULER, poles[side], {p.S(0.0f), turn, p.S(0.0f)}, {1.0f, side == 0 ? 1.0f : -1.0f, 1.0f});
    c->Emit(RIGOP_MAT_MULTIPLY, poles[side], {poles[side], chest});
  }
  MopLimb(c, &p, w, MOP_LIMB{12, 13, 14, 5, 6, 8, 9, 11, 0, 266, 1}, c->Bone(3), poles[0]);
  MopLimb(c, &p, w, MOP_LIMB{18, 19, 20, 14, 15, 17, 18, 20, 0, 14, 1}, c->Bone(12), poles[1]);
  // Bones 21 and 22 follow sources 21 and 22 below the hand.
  AnimatedUnder(c, c->Bone(21), w.w[21], c->Bone(20), Offset(21));
  c->ForwardChain(c->Bone(22), w.local[22], c->Bone(21));
  MopLimb(c, &p, w, MOP_LIMB{2, 3, 4, 30, 31, 33, 0, 34, 35, 266, 0}, root, root);
  MopLimb(c, &p, w, MOP_LIMB{6, 7, 8, 24, 25, 27, 0, 28, 29, 14, 0}, root, root);
  Orient(c, {1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22, 24, 25, 27, 28, 29, 30, 31, 33, 34, 35});
  // The model ships the pool's whole index range, floats 1 to 1,107; the rig may read it all.
  values->resize(std::max<size_t>(values->size(), RIG_MOPBOY_POOL_FLOATS), 0.0f);
  c->SetExtents(0, 0, static_cast<uint32_t>(values->size()));
}

const RIG_MODEL_SHAPE RIG_SHAPE_COACH_HEAD =
    Shape(106, 0, {{0, 0}, {9, 25}, {15, 26}, {17, 105}, {10, 33}, {16, 35}, {12, 47}, {18, 48}});

void RigDescribe_CoachHead(RIG_COMPILER* c, std::vector<float>* values)
{
  POOL p(values, 3);
  // Control block: the look target at 12-15, look weights head 16, upper body 17, eyes 18, and
  // position offsets at 20 and 21. The user block takes two floats.
  c->SetExtents(22, 2, 0);
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const PWORLD w = PoolWorlds(c, &p, {9, 10, 12, 15, 16, 18}, root);
  const RIG_OPERAND r = p.S(1.0f);
  // Each level's aim point: (r - w).P + w.T, P its rest look point, T the look target.
  auto Level = [&](uint32_t weightFloat, RIG_OPERAND frame, const VECTOR4& restPoint) {
    const RIG_OPERAND P = c->TempVector(), wr = c->TempScalar(), rest = c->TempScalar(), T = c->TempVector();
    c->Emit(RIGOP_VEC_MUL_MATRIX, P, {p.V(restPoint), frame});
    c->Emit(RIGOP_COPY_SCALAR, wr, {C::Control(weightFloat)});
    c->Emit(RIGOP_SUB, rest, {r, wr});
    c->Emit(RIGOP_COPY_VECTOR, T, {C::Control(12)});
    c->Emit(RIGOP_SET_SCALAR, T + 3, {}, {1.0f});  // w forced to 1
    const RIG_OPERAND a = c->TempVector(), b = c->TempVector(), out = c->TempVector();
    c->Emit(RIGOP_VEC_SCALE, a, {P, rest});
    c->Emit(RIGOP_VEC_SCALE, b, {T, wr});
    c->Emit(RIGOP_VEC_ADD, out, {a, b});
    return out;
  };
  const RIG_OPERAND upperAim = Level(17, w.w[9], VECTOR4{0, 20, 60, 1});
  const RIG_OPERAND headAim = Level(16, w.w[15], VECTOR4{0, 5, 60, 1});
  const RIG_OPERAND eyeAim = Level(18, w.w[15], VECTOR4{0, 8, 60, 1});
  // Upper body and head: aimed frames, their angles measured, limited and rebuilt.
  auto Turn = [&](RIG_OPERAND bone, RIG_OPERAND from, RIG_OPERAND aimAt, RIG_OPERAND parent, RIG_OPERAND at) {
    const RIG_OPERAND aim = c->TempMatrix(), up = c->TempVector();
    c->Emit(RIGOP_VEC_MUL_MATRIX, up, {p.V(VECTOR4{0, 60, 0, 1}), parent});
    c->Aim(aim, from, aimAt, up, 0);
    const RIG_OPERAND yaw = c->TempScalar(), pitch = c->TempScalar(), e = c->TempScalar();
    c->Emit(RIGOP_PICK, e, {C::Row(aim, 0)}, {}, 2);
    c->Emit(RIGOP_MUL_ADD, e, {e}, {-1.0f, 0.0f});
    c->Emit(RIGOP_ASIN, yaw, {e});
    c->Emit(RIGOP_MUL_ADD, yaw, {yaw}, {kDegrees, 0.0f});
    c->Emit(RIGOP_AXIS_ANGLE_X, pitch, {aim});
    c->Emit(RIGOP_MUL_ADD, pitch, {pitch}, {kDegrees, 0.0f});
    c->Emit(RIGOP_REMAP, yaw, {yaw}, {-90.0f, 90.0f, -40.0f, 40.0f});
    c->Emit(RIGOP_OFFSET_SCALE, pitch, {pitch}, {0.0f, 0.5f, -20.0f, 20.0f});
    const RIG_OPERAND m = c->TempMatrix();
    c->Emit(RIGOP_ROTATION_EULER, m, {pitch, yaw, p.S(0.0f)}, {1.0f, 1.0f, 1.0f});
    c->Emit(RIGOP_SET_ROW3, m, {at});
    c->ForwardChain(bone, m, parent);
  };
  const RIG_OPERAND torsoAt = c->TempVector();
  c->Emit(RIGOP_COPY_VECTOR, torsoAt, {C::Row3(w.local[9])});
  Turn(c->Bone(25), C::Row3(w.w[9]), upperAim, root, torsoAt);
  const RIG_OPERAND headAt = c->TempVector();
  c->Emit(RIGOP_COPY_VECTOR, headAt, {C::Row3(w.local[15])});
  c->Emit(RIGOP_ADD, headAt, {headAt, C::Control(20)});
  Turn(c->Bone(26), C::Row3(w.w[15]), headAim, c->Bone(25), headAt);
  // Eyes: angles from an aim at the eye point, held between limits and shared out.
  const RIG_OPERAND eyeFrame = c->TempMatrix(), eyeUp = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, eyeUp, {p.V(VECTOR4{0, 60, 0, 1}), c->Bone(26)});
  c->Aim(eyeFrame, C::Row3(c->Bone(26)), eyeAim, eyeUp, 133);
  const RIG_OPERAND ex = c->TempScalar(), ey = c->TempScalar(), e2 = c->TempScalar();
  c->Emit(RIGOP_AXIS_ANGLE_X, ex, {eyeFrame});
  c->Emit(RIGOP_MUL_ADD, ex, {ex}, {kDegrees, 0.0f});
  c->Emit(RIGOP_PICK, e2, {C::Row(eyeFrame, 0)}, {}, 2);
  c->Emit(RIGOP_MUL_ADD, e2, {e2}, {-1.0f, 0.0f});
  c->Emit(RIGOP_ASIN, ey, {e2});
  c->Emit(RIGOP_MUL_ADD, ey, {ey}, {kDegrees, 0.0f});
  c->Emit(RIGOP_CLAMP, ex, {ex}, {-25.0f, 25.0f});
  c->Emit(RIGOP_CLAMP, ey, {ey}, {-35.0f, 35.0f});
  const RIG_OPERAND lidFrame = c->TempMatrix();
  c->Aim(lidFrame, C::Row3(c->Bone(26)), eyeAim, eyeUp, 84);
  const RIG_OPERAND lid = c->TempScalar();
  c->Emit(RIGOP_AXIS_ANGLE_X, lid, {lidFrame});
  c->Emit(RIGOP_MUL_ADD, lid, {lid}, {kDegrees * 0.3f, 0.0f});
  struct EYE {
    uint32_t bone;
    float x, share;
  };
  for (const auto& [bone, x, share] : {EYE{31, 3.0f, 1.0f}, EYE{32, -3.0f, 1.0f}, EYE{29, 3.0f, 0.4f}, EYE{30, -3.0f, 0.4f}}) {
    const RIG_OPERAND ax = c->TempScalar(), ay = c->TempScalar(), m = c->TempMatrix();
    c->Emit(RIGOP_MUL, ax, {ex, p.S(share)});
    c->Emit(RIGOP_MUL, ay, {ey, p.S(share)});
    if (share < 1.0f) c->Emit(RIGOP_ADD, ax, {ax, lid});
    c->Emit(RIGOP_ROTATION_EULER, m, {ax, ay, p.S(0.0f)}, {1.0f, 1.0f, 1.0f});
    c->Emit(RIGOP_MAT_MUL_AFFINE, m, {m, p.M(Rig_Identity())});
    c->Emit(RIGOP_SET_ROW3, m, {p.V(VECTOR4{x, 4, 8, 1})});
    c->ForwardChain(c->Bone(bone), m, c->Bone(26));
  }
  // Shoulders.
  struct SHOULDER {
    uint32_t bone, from, to;
    uint16_t flags;
  };
  for (const auto& [bone, from, to, flags] :
       {SHOULDER{33, 10, 12, 266}, SHOULDER{35, 16, 18, 14}, SHOULDER{47, 10, 12, 0}, SHOULDER{48, 16, 18, 0}}) {
    const RIG_OPERAND up = c->TempVector(), loc = c->TempMatrix(), inv = c->TempMatrix();
    c->Emit(RIGOP_VEC_MUL_MATRIX, up, {p.V(VECTOR4{0, 0, 10, 1}), w.w[from]});
    c->Aim(loc, C::Row3(w.w[from]), C::Row3(w.w[to]), up, flags);
    c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {c->Bone(25)});
    c->Emit(RIGOP_MAT_MULTIPLY, loc, {loc, inv});
    c->Emit(RIGOP_SET_ROW3, loc, {p.V(VECTOR4{from == 10 ? 12.0f : -12.0f, 20, 0, 1})});
    c->ForwardChain(c->Bone(bone), loc, c->Bone(25));
  }
  // Bone 105: the head level's rotation under the upper body, offset by float 21.
  const RIG_OPERAND inv = c->TempMatrix(), m = c->TempMatrix(), at = c->TempVector();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {c->Bone(25)});
  c->Emit(RIGOP_MAT_MULTIPLY, m, {c->Bone(26), inv});
  c->Emit(RIGOP_COPY_VECTOR, at, {p.V(VECTOR4{0, 50, 2, 1})});
  c->Emit(RIGOP_ADD, at + 1, {at + 1, C::Control(21)});
  c->Emit(RIGOP_SET_ROW3, m, {at});
  c->ForwardChain(c->Bone(105), m, c->Bone(25));
  // The user block: the two eye outputs.
  c->Emit(RIGOP_MUL, C::User(0), {ey, p.S(0.01f)});
  c->Emit(RIGOP_OFFSET_SCALE, C::User(0), {C::User(0)}, {0.0f, 1.0f, -0.5f, 0.5f});
  c->Emit(RIGOP_MUL, C::User(1), {ex, p.S(0.01f)});
  c->Emit(RIGOP_OFFSET_SCALE, C::User(1), {C::User(1)}, {0.0f, 1.0f, -0.5f, 0.5f});
  Orient(c, {25, 26, 29, 30, 31, 32, 33, 35, 47, 48});
  // The model ships the pool's whole index range, floats 3 to 759.
  values->resize(std::max<size_t>(values->size(), RIG_COACH_HEAD_POOL_FLOATS), 0.0f);
  c->SetExtents(22, 2, static_cast<uint32_t>(values->size()));
}

std::vector<float> RigPool_MopBoy()
{
  std::vector<float> pool;
  RIG_COMPILER c("mop boy");
  RigDescribe_MopBoy(&c, &pool);
  return pool;
}

std::vector<float> RigPool_CoachHead()
{
  std::vector<float> pool;
  RIG_COMPILER c("coach head");
  RigDescribe_CoachHead(&c, &pool);
  return pool;
}

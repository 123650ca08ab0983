#include "tools/rig/playerbodymid.h"

namespace {

using C = RIG_COMPILER;
constexpr float kDegrees = 57.29578f;
constexpr uint32_t kNone = 0xFFFF;  // a frame the rig computes and does not store

// Bone b, or a frame of the working set when the rig does not store it.
RIG_OPERAND Out(C* c, uint32_t b) { return b == kNone ? c->TempMatrix() : c->Bone(b); }

// The spine base's conversion: a turn of about 2.365 degrees about x (its inverse is its orient).
MATRIX4 SpineAxis()
{
  MATRIX4 a = Rig_Identity();
  a.m[1][1] = 0.999148f;
  a.m[1][2] = 0.041266f;
  a.m[2][1] = -0.041266f;
  a.m[2][2] = 0.999148f;
  return a;
}

MATRIX4 Transposed(const MATRIX4& m)
{
  MATRIX4 t = m;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) t.m[r][k] = m.m[k][r];
  return t;
}

RIG_OPERAND Point(C* c, const VECTOR4& p, RIG_OPERAND frame)
{
  const RIG_OPERAND out = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, out, {c->Const(p), frame});
  return out;
}

// A world point in a frame's space.
RIG_OPERAND InFrame(C* c, RIG_OPERAND point, RIG_OPERAND frame)
{
  const RIG_OPERAND inv = c->TempMatrix(), out = c->TempVector();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {frame});
  c->Emit(RIGOP_VEC_MUL_MATRIX, out, {point, inv});
  return out;
}

RIG_OPERAND Pick(C* c, RIG_OPERAND v, uint16_t component)
{
  const RIG_OPERAND s = c->TempScalar();
  c->Emit(RIGOP_PICK, s, {v}, {}, component);
  return s;
}

// Degrees of atan2(y, x).
RIG_OPERAND AngleOf(C* c, RIG_OPERAND y, RIG_OPERAND x)
{
  const RIG_OPERAND a = c->TempScalar();
  c->Emit(RIGOP_ATAN2, a, {y, x});
  c->Emit(RIGOP_MUL_ADD, a, {a}, {kDegrees, 0.0f});
  return a;
}

// (clamp(x, lo, hi) + add) . gain + offset
RIG_OPERAND Shaped(C* c, RIG_OPERAND x, float lo, float hi, float add, float gain, float offset)
{
  const RIG_OPERAND r = c->TempScalar();
  c->Emit(RIGOP_CLAMP, r, {x}, {lo, hi});
  c->Emit(RIGOP_MUL_ADD, r, {r}, {gain, add * gain + offset});
  return r;
}

// The weighted point blend of a control point with a rig point: (w c + (1 - w) q) / 1.
RIG_OPERAND Blend(C* c, RIG_OPERAND control, RIG_OPERAND rigPoint, RIG_OPERAND weight)
{
  const RIG_OPERAND rest = c->TempScalar(), out = c->TempVector();
  c->Emit(RIGOP_SUB, rest, {c->Const(1.0f), weight});
  c->Emit(RIGOP_POINT_BLEND, out, {control, rigPoint, weight, rest});
  return out;
}

// The bone's rotation re-expressed under a parent at a fixed place in it, chained to the parent.
void AnimatedUnder(C* c, RIG_OPERAND bone, RIG_OPERAND world, RIG_OPERAND parent, const VECTOR4& at)
{
  const RIG_OPERAND inv = c->TempMatrix(), local = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {parent});
  c->Emit(RIGOP_MAT_MULTIPLY, local, {world, inv});
  c->Emit(RIGOP_SET_ROW3, local, {c->Const(at)});
  c->ForwardChain(bone, local, parent);
}

// A chain of frames each turned by the same local rotation and placed along the one before.
void TwistChain(C* c, RIG_OPERAND turn, RIG_OPERAND parent, std::initializer_list<std::pair<RIG_OPERAND, float>> links)
{
  RIG_OPERAND up = parent;
  for (const auto& [bone, along] : links) {
    const RIG_OPERAND local = c->TempMatrix();
    c->Emit(RIGOP_COPY_MATRIX, local, {turn});
    c->Emit(RIGOP_SET_ROW3, local, {c->Const(VECTOR4{0, along, 0, 1})});
    c->ForwardChain(bone, local, up);
    up = bone;
  }
}

// A stretch muscle: from its rest place under `parent`, aimed at a world point (y frame when
// flags is 0) and lengthened along y by the distance times 1 / rest length.
void Muscle(C* c, RIG_OPERAND bone, RIG_OPERAND parent, const VECTOR4& rest, RIG_OPERAND target, RIG_OPERAND upPoint,
            uint16_t flags, float gain)
{
  const RIG_OPERAND from = Point(c, rest, parent), frame = c->TempMatrix(), scale = c->TempMatrix();
  c->Aim(frame, from, target, upPoint, flags);
  const RIG_OPERAND s = c->TempScalar();
  c->Emit(RIGOP_DISTANCE, s, {from, target});
  c->Emit(RIGOP_MUL_ADD, s, {s}, {gain, 0.0f});
  c->Emit(RIGOP_MAT_SCALE, scale, {0, s, 0});
  c->Emit(RIGOP_MAT_MULTIPLY, bone, {scale, frame});
  c->Emit(RIGOP_SET_ROW3, bone, {from});
}

// Fifteen fixed children of a hand, in pairs.
void Fingers(C* c, uint32_t first, RIG_OPERAND hand, float side)
{
  for (uint32_t i = 0; i < 15; i += 2) {
    const float f = static_cast<float>(i);
    const MATRIX4 a = Rig_Translation(side * (1.5f + 0.45f * f), 4.0f + 0.6f * f, 1.0f);
    if (i + 1 < 15) {
      const MATRIX4 b = Rig_Translation(side * (1.7f + 0.45f * f), 4.5f + 0.6f * f, 0.5f);
      c->Emit(RIGOP_MAT_MUL_PAIR, c->Bone(first + i), {c->Const(a), c->Const(b), hand, c->Bone(first + i + 1)});
    } else {
      c->FixedChild(c->Bone(first + i), a, hand);
    }
  }
}

// The converted joints and their world frames (measuring frames: no bone takes them directly).
struct JOINTS {
  RIG_OPERAND x[RIG_SOURCE_JOINTS] = {};
  RIG_OPERAND w[RIG_SOURCE_JOINTS] = {};
};

JOINTS Convert(C* c, RIG_OPERAND root)
{
  JOINTS j;
  const MATRIX4 id = Rig_Identity(), a9 = SpineAxis(), a9t = Transposed(a9);
  const auto Conv = [&](uint32_t joint, const MATRIX4& axis, const MATRIX4* orient, const VECTOR4* offset,
                        const MATRIX4* parentAxis) { j.x[joint] = c->InputConversion(joint, axis, orient, offset, parentAxis); };
  const VECTOR4 o9{0, 24.68f, 0.874f, 0}, o15{0, 39.18804f, 1.954517f, 0};
  const VECTOR4 o10{3.263912f, 21.77214f, 6.436025f, 0}, o16{-3.26391f, 21.772f, 6.43603f, 0};
  const VECTOR4 o12{-0.246f, -5.031f, -0.708f, 0}, o18{0.246f, -5.031f, -0.708f, 0};
  const VECTOR4 o13{27.15598f, -14.24752f, 4.534432f, 0}, o19{-27.15619f, -14.24763f, 4.534481f, 0};
  const VECTOR4 o14{20.4822f, -12.05033f, 12.81674f, 0}, o20{-20.4822f, -12.05f, 12.8167f, 0};
  const VECTOR4 o3{-0.639433f, -45.26703f, 0.838179f, 0}, o7{0.419783f, -45.26871f, 0.8845f, 0};
  const VECTOR4 o4{-0.233479f, -44.9846f, -5.823016f, 0}, o8{0.065521f, -44.99073f, -5.779831f, 0};
  Conv(9, a9, &a9t, &o9, nullptr);
  // The chest takes the spine base's axis as its orient only.
  j.x[15] = c->TempMatrix();
  c->Emit(RIGOP_MAT_MUL3_KEEP_A, j.x[15], {C::Joint(15), c->Const(a9)});
  c->Emit(RIGOP_ADD_ROW3, j.x[15], {c->Const(o15)});
  c->Emit(RIGOP_ROTATE_VECTOR, C::Row3(j.x[15]), {C::Row3(j.x[15]), c->Const(a9)});
  Conv(10, id, &id, &o10, &a9);
  Conv(16, id, &id, &o16, &a9);
  Conv(12, id, &id, &o12, nullptr);
  Conv(18, id, &id, &o18, nullptr);
  Conv(13, id, &id, &o13, &id);
  Conv(19, id, &id, &o19, &id);
  Conv(14, id, nullptr, &o14, &id);
  Conv(20, id, nullptr, &o20, &id);
  Conv(2, id, &id, nullptr, nullptr);
  Conv(6, id, &id, nullptr, nullptr);
  Conv(3, id, &id, &o3, &id);
  Conv(7, id, &id, &o7, &id);
  Conv(4, id, &id, &o4, &id);
  Conv(8, id, &id, &o8, &id);
  for (uint32_t k : {9u, 15u, 10u, 16u, 12u, 18u, 13u, 19u, 14u, 20u, 2u, 6u, 3u, 7u, 4u, 8u}) j.w[k] = c->TempMatrix();
  c->ForwardChain(j.w[9], j.x[9], root);
  c->ForwardChain(j.w[15], j.x[15], j.w[9]);
  for (uint32_t k : {10u, 16u}) c->ForwardChain(j.w[k], j.x[k], j.w[9]);
  c->ForwardChain(j.w[12], j.x[12], j.w[10]);
  c->ForwardChain(j.w[18], j.x[18], j.w[16]);
  c->ForwardChain(j.w[13], j.x[13], j.w[12]);
  c->ForwardChain(j.w[19], j.x[19], j.w[18]);
  c->ForwardChain(j.w[14], j.x[14], j.w[13]);
  c->ForwardChain(j.w[20], j.x[20], j.w[19]);
  const RIG_OPERAND hipA = c->TempMatrix(), hipB = c->TempMatrix();
  c->FixedChild(hipA, Rig_Translation(-9.229f, -4.709f, 0.258f), root);
  c->FixedChild(hipB, Rig_Translation(9.229f, -4.709f, 0.258f), root);
  c->ForwardChain(j.w[2], j.x[2], hipA);
  c->ForwardChain(j.w[6], j.x[6], hipB);
  c->ForwardChain(j.w[3], j.x[3], j.w[2]);
  c->ForwardChain(j.w[7], j.x[7], j.w[6]);
  c->ForwardChain(j.w[4], j.x[4], j.w[3]);
  c->ForwardChain(j.w[8], j.x[8], j.w[7]);
  return j;
}

// The horizontal heading of a world point seen from a frame (degrees, 0 straight along its z).
RIG_OPERAND Heading(C* c, RIG_OPERAND point, RIG_OPERAND frame)
{
  const RIG_OPERAND p = InFrame(c, point, frame);
  return AngleOf(c, Pick(c, p, 0), Pick(c, p, 2));
}

struct SPINE {
  RIG_OPERAND base, chest;
};

SPINE Spine(C* c, const JOINTS& j)
{
  const RIG_OPERAND control = C::Control(12);
  // Spine base: the target (the c17 blend of the control point with the base's forward point), at
  // the floor, turns the base by up to 37.5 (d - 0.3) degrees, d the lean.
  const RIG_OPERAND forward = Point(c, VECTOR4{0, 32.040264f, 173.871948f, 1}, j.w[9]);
  const RIG_OPERAND target = Blend(c, control, forward, C::Control(17));
  const RIG_OPERAND yaw = Heading(c, target, j.w[9]);
  const RIG_OPERAND lean = c->TempScalar(), limit = c->TempScalar();
  c->Emit(RIGOP_SUB, lean, {C::Row(j.w[9], 1) + 1, C::Row3(j.w[9]) + 1});
  c->Emit(RIGOP_CLAMP, limit, {lean}, {0.3f, 0.7f});
  c->Emit(RIGOP_MUL_ADD, limit, {limit}, {37.5f, -0.3f * 37.5f});
  // Remap(yaw, -limit, limit, -85, 85), the limits being symmetric: limit . clamp(yaw) / 85.
  const RIG_OPERAND share = Shaped(c, yaw, -85.0f, 85.0f, 0.0f, 1.0f / 85.0f, 0.0f), turn = c->TempScalar();
  c->Emit(RIGOP_MUL, turn, {share, limit});
  const RIG_OPERAND rot = c->DrivenRotationY(turn, 1.0f);
  SPINE s{c->Bone(25), c->Bone(26)};
  c->Emit(RIGOP_MAT_MULTIPLY, s.base, {rot, j.w[9]});

  // Chest: heading and pitch of the c16 blend of the target with its own forward point.
  const RIG_OPERAND chest = j.w[15];
  const RIG_OPERAND own = Point(c, VECTOR4{0, 0, 100.0f, 1}, chest);
  const RIG_OPERAND tc = Blend(c, control, own, C::Control(16));
  const RIG_OPERAND u = Shaped(c, Heading(c, tc, chest), -85.0f, 85.0f, 85.0f, 0.588235f, -50.0f);
  const RIG_OPERAND local = InFrame(c, tc, chest);
  const RIG_OPERAND pitch = AngleOf(c, Pick(c, local, 1), Pick(c, local, 2));
  const RIG_OPERAND p = c->TempScalar();
  c->Emit(RIGOP_MUL_ADD, p, {pitch}, {-1.0f, 0.0f});
  const RIG_OPERAND v = Shaped(c, p, -85.0f, 85.0f, 85.0f, 0.705882f, -60.0f);
  const RIG_OPERAND e = Shaped(c, p, -85.0f, 85.0f, 85.0f, 0.082353f, -7.0f);
  const RIG_OPERAND turnC = c->TempMatrix(), world = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, turnC, {v, u, 0}, {1.0f, 1.0f, 0.0f});
  c->Emit(RIGOP_MAT_MULTIPLY, world, {turnC, chest});
  // Placed e along the chest's z, then c20 and c21 added in the spine base's space.
  const RIG_OPERAND along = c->TempVector(), at = c->TempVector();
  c->Emit(RIGOP_VEC_SCALE, along, {c->Const(VECTOR4{0, 0, 1, 0}), e});
  c->Emit(RIGOP_VEC_ADD, along, {along, c->Const(VECTOR4{0, 0, 0, 1})});
  c->Emit(RIGOP_VEC_MUL_MATRIX, at, {along, chest});
  const RIG_OPERAND inv = c->TempMatrix(), rel = c->TempMatrix(), atRel = c->TempVector();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {s.base});
  c->Emit(RIGOP_MAT_MULTIPLY, rel, {world, inv});
  c->Emit(RIGOP_VEC_MUL_MATRIX, atRel, {at, inv});
  const RIG_OPERAND shift = c->TempVector();
  c->Emit(RIGOP_VEC_SCALE, shift, {c->Const(VECTOR4{0, 1, 0, 0}), C::Control(20)});
  c->Emit(RIGOP_VEC_ADD, atRel, {atRel, shift});
  c->Emit(RIGOP_VEC_SCALE, shift, {c->Const(VECTOR4{0, 0, 1, 0}), C::Control(21)});
  c->Emit(RIGOP_VEC_ADD, atRel, {atRel, shift});
  c->Emit(RIGOP_SET_ROW3, rel, {atRel});
  c->ForwardChain(s.chest, rel, s.base);

  // Front chest joints: y frames toward the c18 blend of the target, the first two twisted by c19.
  const RIG_OPERAND front = Point(c, VECTOR4{0, 6.918185f, 120.0f, 1}, s.chest);
  const RIG_OPERAND look = Blend(c, control, front, C::Control(18));
  const RIG_OPERAND upPoint = Point(c, VECTOR4{0, 6.918185f, 9.88389f, 1}, s.chest);
  const VECTOR4 rests[3] = {{-3.239264f, 6.918185f, 9.88389f, 1}, {3.239263f, 6.918196f, 9.88389f, 1},
                            {-3.239264f, 6.918185f, 9.88389f, 1}};
  for (uint32_t k = 0; k < 3; ++k) {
    const RIG_OPERAND from = Point(c, rests[k], s.chest), frame = c->TempMatrix();
    const RIG_OPERAND up = c->TempVector();
    c->Emit(RIGOP_VEC_ADD, up, {upPoint, C::Row(s.chest, 2)});
    c->Aim(frame, from, look, up, 0);
    if (k < 2) {
      const RIG_OPERAND twist = c->TempScalar();
      c->Emit(RIGOP_MUL, twist, {C::Control(19), c->Const(k == 0 ? 15.0f : -15.0f)});
      const RIG_OPERAND r = c->DrivenRotationY(twist, 1.0f);
      c->Emit(RIGOP_MAT_MUL3_KEEP_B, frame, {r, frame});
    }
    c->Emit(RIGOP_COPY_MATRIX, c->Bone(29 + k), {frame});
  }
  return s;
}

struct ARM {
  uint32_t collar, shoulder, elbow, hand;  // source joints
  uint32_t shoulderBone, root, upper, corrective, correctiveChild, twist, elbowBone, hand0, finger0;
  float side;
  uint16_t aimFlags;
  VECTOR4 pole;
  VECTOR4 correctiveAt;
  float radii[4];
  float upperRadii[4];
  VECTOR4 shoulderPoint;  // the shoulder's rest place under the spine base
  MATRIX4 shoulderRest;   // the shoulder reader's rest frame
  bool shoulderChild = true;     // the pivot bone after the shoulder
  bool firstTwistStored = true;  // the first upper-arm twist frame is a bone
};

struct ARM_OUT {
  RIG_OPERAND lift;        // L
  RIG_OPERAND shoulder;    // reader weights
  RIG_OPERAND upper;       // reader weights
  RIG_OPERAND bend;        // E, degrees
  RIG_OPERAND handAngle;   // a
  RIG_OPERAND wrist;       // z
};

ARM_OUT Arm(C* c, const JOINTS& j, const SPINE& s, const ARM& a)
{
  ARM_OUT out{};
  const RIG_OPERAND base = s.base;
  const RIG_OPERAND shoulderW = j.w[a.shoulder], elbowW = j.w[a.elbow], handW = j.w[a.hand];

  // The shoulder: aimed from its rest place at the upper arm's root, stretched, with its child.
  const RIG_OPERAND sb = c->Bone(a.shoulderBone);
  Muscle(c, sb, base, a.shoulderPoint, C::Row3(shoulderW), Point(c, VECTOR4{0, 60, 0, 1}, base), 0, 0.051881f);
  if (a.shoulderChild) c->FixedChild(c->Bone(a.shoulderBone + 1), Rig_Translation(0, 19.275f, 0), sb);

  // The upper arm's root: the spine base's axes at the animated shoulder.
  const RIG_OPERAND rootBone = Out(c, a.root);
  c->Emit(RIGOP_COPY_MATRIX, rootBone, {base});
  c->Emit(RIGOP_SET_ROW3, rootBone, {C::Row3(shoulderW)});

  // Raised-arm pole: the elbow's height over the root turns the pole about y by 0 to 89 degrees.
  const RIG_OPERAND elbowIn = InFrame(c, C::Row3(elbowW), rootBone);
  const RIG_OPERAND height = Pick(c, elbowIn, 1), turn = c->TempScalar();
  c->Emit(RIGOP_OFFSET_SCALE, turn, {height}, {0.0f, 2.768963f, 12.858f, 45.0f});
  const RIG_OPERAND poleFrame = c->DrivenRotationY(turn, a.side), pole = c->TempVector();
  c->Emit(RIGOP_MAT_MULTIPLY, poleFrame, {poleFrame, rootBone});
  c->Emit(RIGOP_VEC_MUL_MATRIX, pole, {c->Const(a.pole), poleFrame});
  const RIG_OPERAND upper = c->Bone(a.upper);
  c->Aim(upper, C::Row3(shoulderW), C::Row3(elbowW), pole, a.aimFlags);

  // Upper-arm twist: a quarter on each of four bones.
  const RIG_OPERAND ref = c->TempMatrix(), refUp = c->TempVector();
  c->Emit(RIGOP_VEC_ADD, refUp, {C::Row3(shoulderW), C::Row(j.w[a.collar], 2)});
  c->Aim(ref, C::Row3(shoulderW), C::Row3(elbowW), refUp, 0);
  const RIG_OPERAND upperTwist = c->MeasureTwist(shoulderW, ref, C::Row3(elbowW));
  const RIG_OPERAND quarter = c->DrivenRotationY(upperTwist, 0.25f);
  TwistChain(c, quarter, upper, {{a.firstTwistStored ? c->Bone(a.twist) : c->TempMatrix(), 4.75f}, {c->Bone(a.twist + 1), 7.75f},
                                 {c->Bone(a.twist + 2), 7.75f}, {c->Bone(a.twist + 3), 6.0f}});

  // Shoulder corrective and its child, turned by the shoulder reader below.
  const RIG_OPERAND restFrame = c->Const(a.shoulderRest), reader = c->TempMatrix();
  c->Emit(RIGOP_COPY_MATRIX, reader, {j.x[a.collar]});
  c->Emit(RIGOP_SET_ROW3, reader, {c->Const(VECTOR4{a.shoulderPoint.x, a.shoulderPoint.y, a.shoulderPoint.z, 1})});
  out.shoulder = c->TempVector();
  const RIG_OPERAND am = c->TempVector();
  c->Emit(RIGOP_POSE_SECTOR, out.shoulder,
          {restFrame, reader, c->Const(VECTOR4{90, 180, 270, 359.99f}),
           c->Const(VECTOR4{a.radii[0], a.radii[1], a.radii[2], a.radii[3]}), am},
          {}, 4);
  const RIG_OPERAND lift1 = Pick(c, out.shoulder, 1), lift3 = Pick(c, out.shoulder, 3);
  const RIG_OPERAND corr = c->TempMatrix();
  c->Emit(RIGOP_ROTATION_EULER, corr, {lift1, 0, lift3}, {20.0f, 0.0f, 20.0f * a.side});
  c->Emit(RIGOP_SET_ROW3, corr, {c->Const(a.correctiveAt)});
  c->ForwardChain(c->Bone(a.corrective), corr, rootBone);
  if (a.correctiveChild != kNone)
    c->FixedChild(c->Bone(a.correctiveChild), Rig_Translation(0, 0, -3.0f), c->Bone(a.corrective));

  // Upper-arm reader: the converted upper arm with its translation.
  const RIG_OPERAND upperRest = c->Const(Rig_Translation(a.side * -0.246f, -5.031f, -0.708f));
  const RIG_OPERAND upperJoint = c->TempMatrix();
  c->Emit(RIGOP_COPY_MATRIX, upperJoint, {j.x[a.shoulder]});
  out.upper = c->TempVector();
  c->Emit(RIGOP_POSE_SECTOR, out.upper,
          {upperRest, upperJoint, c->Const(VECTOR4{90, 180, 270, 359.99f}),
           c->Const(VECTOR4{a.upperRadii[0], a.upperRadii[1], a.upperRadii[2], a.upperRadii[3]}), c->TempVector()},
          {}, 4);

  // Elbow: a y frame toward the hand, 4.75 beyond the last twist bone; the forearm twist a
  // quarter on each of four bones; the hand follows its joint.
  const RIG_OPERAND elbow = c->Bone(a.elbowBone), elbowUp = c->TempVector(), elbowAt = c->TempVector();
  c->Emit(RIGOP_VEC_ADD, elbowUp, {C::Row3(elbowW), C::Row(elbowW, 2)});
  c->Aim(elbow, C::Row3(elbowW), C::Row3(handW), elbowUp, 0);
  c->Emit(RIGOP_VEC_MUL_MATRIX, elbowAt, {c->Const(VECTOR4{0, 4.75f, 0, 1}), c->Bone(a.twist + 3)});
  c->Emit(RIGOP_SET_ROW3, elbow, {elbowAt});
  const RIG_OPERAND foreTwist = c->MeasureTwist(handW, elbow, C::Row3(handW));
  const RIG_OPERAND foreQuarter = c->DrivenRotationY(foreTwist, 0.25f);
  TwistChain(c, foreQuarter, elbow, {{c->Bone(a.elbowBone + 1), 3.638202f}, {c->Bone(a.elbowBone + 2), 6.638148f},
                                     {c->Bone(a.elbowBone + 3), 6.638148f}, {c->Bone(a.elbowBone + 4), 4.888148f}});
  const RIG_OPERAND hand = c->Bone(a.hand0);
  AnimatedUnder(c, hand, handW, c->Bone(a.elbowBone + 4), VECTOR4{a.side > 0 ? -0.000331f : 0.0f, 5.197f, 0, 1});
  Fingers(c, a.finger0, hand, a.side);

  // Measures for the weights: the lift (the height over the root of a point 34 along the upper
  // arm, 20 to 31: a raised arm), the elbow's bend, the hand's turn seen from the elbow and the
  // wrist's angle.
  const RIG_OPERAND reach = Pick(c, InFrame(c, Point(c, VECTOR4{0, 34.0f, 0, 1}, upper), rootBone), 1);
  out.lift = c->TempScalar();
  c->Emit(RIGOP_OFFSET_SCALE, out.lift, {reach}, {0.0f, 0.090909f, 20.0f, 31.0f});
  out.bend = c->TempScalar();
  c->Emit(RIGOP_AXIS_ANGLE_X, out.bend, {j.x[a.elbow]});
  c->Emit(RIGOP_MUL_ADD, out.bend, {out.bend}, {kDegrees, 0.0f});
  const RIG_OPERAND at31 = c->TempMatrix(), toHand = c->TempMatrix(), handUp = c->TempVector();
  c->FixedChild(at31, Rig_Translation(0, 31.0f, 0), upper);
  c->Emit(RIGOP_VEC_ADD, handUp, {C::Row3(handW), C::Row(handW, 2)});
  c->Aim(toHand, C::Row3(at31), C::Row3(handW), handUp, 0);
  const RIG_OPERAND inv31 = c->TempMatrix(), rel = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv31, {at31});
  c->Emit(RIGOP_MAT_MULTIPLY, rel, {toHand, inv31});
  out.handAngle = c->TempScalar();
  c->Emit(RIGOP_AXIS_ANGLE_Y, out.handAngle, {rel});
  c->Emit(RIGOP_MUL_ADD, out.handAngle, {out.handAngle}, {0.25f * kDegrees, 0.0f});
  // The wrist frame: on the +x side it aims at the hand seen from the elbow, on the -x side at a
  // constant, either way with the hand's y axis as up.
  const RIG_OPERAND aim = c->TempVector(), wristUp = c->TempVector(), inv = c->TempMatrix(), wrist = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {elbow});
  if (a.side > 0) {
    c->Emit(RIGOP_VEC_MUL_MATRIX, aim, {C::Row3(handW), inv});
    c->Emit(RIGOP_VEC_ADD, aim, {aim, c->Const(VECTOR4{0, 0, 3.038585f, -1})});
  } else {
    c->Emit(RIGOP_COPY_VECTOR, aim, {c->Const(VECTOR4{0, 0, 3.038585f, 0})});
  }
  c->Emit(RIGOP_ROTATE_VECTOR, wristUp, {C::Row(handW, 1), inv});
  c->Emit(RIGOP_DIRECTION, wristUp, {wristUp});
  c->Emit(RIGOP_AIM_AXES, wrist, {aim, wristUp}, {}, 0x54);
  out.wrist = c->TempScalar();
  c->Emit(RIGOP_AXIS_ANGLE_Z, out.wrist, {wrist});
  c->Emit(RIGOP_MUL_ADD, out.wrist, {out.wrist}, {kDegrees, 0.0f});
  return out;
}

struct LEG {
  uint32_t hip, knee, ankle;  // source joints
  uint32_t thigh, twist[4], knee0;
  uint32_t thighAux, hipAux;  // kNone: not in the rig
  VECTOR4 hipFrame, pole;
  uint16_t aimFlags;
  float shin, ankleAlong;
};

struct LEG_OUT {
  RIG_OPERAND kneeHeight, shinHeight;
  RIG_OPERAND firstTwist;  // the first thigh twist frame, stored or not
};

LEG_OUT Leg(C* c, const JOINTS& j, RIG_OPERAND root, const LEG& l)
{
  const RIG_OPERAND hipW = j.w[l.hip], kneeW = j.w[l.knee], ankleW = j.w[l.ankle];
  const RIG_OPERAND thigh = c->Bone(l.thigh), pole = Point(c, l.pole, root);
  c->Aim(thigh, C::Row3(hipW), C::Row3(kneeW), pole, l.aimFlags);
  // The thigh twist: a quarter on each of four frames (some rigs store only the last two).
  const RIG_OPERAND hipFrame = c->TempMatrix();
  c->FixedChild(hipFrame, Rig_Translation(l.hipFrame.x, l.hipFrame.y, l.hipFrame.z), root);
  const RIG_OPERAND twist = c->MeasureTwist(hipW, hipFrame, C::Row3(kneeW));
  const RIG_OPERAND quarter = c->DrivenRotationY(twist, 0.25f);
  const RIG_OPERAND t[4] = {Out(c, l.twist[0]), Out(c, l.twist[1]), Out(c, l.twist[2]), Out(c, l.twist[3])};
  TwistChain(c, quarter, thigh, {{t[0], 6.5f}, {t[1], 9.5f}, {t[2], 9.5f}, {t[3], 9.5f}});
  const RIG_OPERAND bend = c->TempScalar();
  c->Emit(RIGOP_AXIS_ANGLE_X, bend, {j.x[l.knee]});
  c->Emit(RIGOP_MUL_ADD, bend, {bend}, {kDegrees, 0.0f});
  if (l.thighAux != kNone) {
    // Under the first twist bone: turned about x by half the knee's bend, squashed as it bends.
    const RIG_OPERAND turn = c->TempMatrix(), squash = c->TempMatrix(), s = c->TempScalar();
    c->Emit(RIGOP_ROTATION_EULER, turn, {bend, 0, 0}, {0.5f, 0.0f, 0.0f});
    c->Emit(RIGOP_CLAMP, s, {bend}, {0.0f, 120.0f});
    c->Emit(RIGOP_MUL_ADD, s, {s}, {-0.002f, 1.0f});
    c->Emit(RIGOP_MAT_SCALE, squash, {0, s, 0});
    c->Emit(RIGOP_MAT_MULTIPLY, turn, {squash, turn});
    c->Emit(RIGOP_SET_ROW3, turn, {c->Const(VECTOR4{0, 4.0f, 5.5f, 1})});
    c->ForwardChain(c->Bone(l.thighAux), turn, t[0]);
  }
  if (l.hipAux != kNone) {
    // Under the root: turned about x by (clamp(bend, 50, 135) - 50) . 1.058824 degrees (0 to 90).
    const RIG_OPERAND a = c->TempScalar(), turn = c->TempMatrix();
    c->Emit(RIGOP_CLAMP, a, {bend}, {50.0f, 135.0f});
    c->Emit(RIGOP_MUL_ADD, a, {a}, {1.058824f, -50.0f * 1.058824f});
    c->Emit(RIGOP_ROTATION_EULER, turn, {a, 0, 0}, {1.0f, 0.0f, 0.0f});
    c->Emit(RIGOP_MAT_MUL_AFFINE, turn, {turn, c->Const(Rig_Identity())});
    c->Emit(RIGOP_SET_ROW3, turn, {c->Const(VECTOR4{l.hipFrame.x, l.hipFrame.y - 2.0f, l.hipFrame.z + 6.0f, 1})});
    c->ForwardChain(c->Bone(l.hipAux), turn, root);
  }
  // Lower leg: the knee a y frame toward the ankle, the shin twist bone, a frame on to the ankle,
  // the ankle following its joint and the toe fixed on it.
  const RIG_OPERAND knee = c->Bone(l.knee0), kneeUp = c->TempVector(), kneeAt = c->TempVector();
  c->Emit(RIGOP_VEC_ADD, kneeUp, {C::Row3(kneeW), C::Row(kneeW, 2)});
  c->Aim(knee, C::Row3(kneeW), C::Row3(ankleW), kneeUp, 0);
  c->Emit(RIGOP_VEC_MUL_MATRIX, kneeAt, {c->Const(VECTOR4{0, 10.2793f, 0, 1}), t[3]});
  c->Emit(RIGOP_SET_ROW3, knee, {kneeAt});
  const RIG_OPERAND shinFrame = c->TempMatrix();
  c->FixedChild(c->Bone(l.knee0 + 1), Rig_Translation(0, l.shin, 0), knee);
  c->FixedChild(shinFrame, Rig_Translation(0, 45.26703f - l.shin - l.ankleAlong, 0), c->Bone(l.knee0 + 1));
  AnimatedUnder(c, c->Bone(l.knee0 + 3), ankleW, shinFrame, VECTOR4{0, l.ankleAlong, 0, 1});
  c->FixedChild(c->Bone(l.knee0 + 4), Rig_Translation(0, -6.0f, 15.0f), c->Bone(l.knee0 + 3));
  LEG_OUT out{};
  out.firstTwist = t[0];
  out.kneeHeight = Pick(c, InFrame(c, C::Row3(kneeW), hipFrame), 1);
  const RIG_OPERAND kneeRest = c->TempMatrix();
  c->FixedChild(kneeRest, Rig_Translation(0, -45.26703f, 0), hipW);
  out.shinHeight = Pick(c, InFrame(c, Point(c, VECTOR4{0, -20.0f, 0, 1}, kneeW), kneeRest), 1);
  return out;
}

// Weight w = x . (1 - lift).
RIG_OPERAND Faded(C* c, RIG_OPERAND x, RIG_OPERAND keep)
{
  const RIG_OPERAND r = c->TempScalar();
  c->Emit(RIGOP_MUL, r, {x, keep});
  return r;
}

// The thirty corrective weights of one side: `first` is 0 for +x and 15 for -x; the readers'
// directions are mirrored between the sides.
void SideWeights(C* c, const ARM_OUT& a, const LEG_OUT& l, uint32_t first, bool plus)
{
  const RIG_OPERAND keep = c->TempScalar();
  c->Emit(RIGOP_SUB, keep, {c->Const(1.0f), a.lift});
  const auto S = [&](uint16_t k) { return Pick(c, a.shoulder, k); };
  const auto U = [&](uint16_t k) { return Pick(c, a.upper, k); };
  const auto W = [&](uint32_t k) { return c->Weight(first + k); };
  c->Emit(RIGOP_CLAMP, W(0), {Faded(c, S(plus ? 3 : 1), keep)}, {0.0f, 0.5f});
  c->Emit(RIGOP_COPY_SCALAR, W(1), {S(2)});
  c->Emit(RIGOP_COPY_SCALAR, W(2), {Faded(c, S(plus ? 1 : 3), keep)});
  c->Emit(RIGOP_COPY_SCALAR, W(3), {Faded(c, S(0), keep)});
  c->Emit(RIGOP_COPY_SCALAR, W(4), {Faded(c, U(0), keep)});
  c->Emit(RIGOP_COPY_SCALAR, W(5), {U(plus ? 3 : 1)});
  c->Emit(RIGOP_OFFSET_SCALE, W(6), {Faded(c, U(2), keep)}, {0.0f, 1.037344f, 0.518f, 1.0f});
  c->Emit(RIGOP_COPY_SCALAR, W(7), {Faded(c, U(plus ? 1 : 3), keep)});
  c->Emit(RIGOP_COPY_SCALAR, W(8), {a.lift});
  c->Emit(RIGOP_CLAMP, W(9), {l.kneeHeight}, {0.0f, 43.0f});
  c->Emit(RIGOP_MUL_ADD, W(9), {W(9)}, {-0.023256f, 1.0f});
  c->Emit(RIGOP_OFFSET_SCALE, W(11), {a.bend}, {0.0f, 0.033333f, 90.0f, 120.0f});
  c->Emit(RIGOP_OFFSET_SCALE, W(10), {a.bend}, {0.0f, 0.014286f, 20.0f, 90.0f});
  c->Emit(RIGOP_SUB, W(10), {W(10), W(11)});
  if (plus)
    c->Emit(RIGOP_OFFSET_SCALE, W(12), {a.handAngle}, {0.1f, -0.005f, -20.0f, 0.0f});
  else
    c->Emit(RIGOP_OFFSET_SCALE, W(12), {a.handAngle}, {0.0f, 0.005f, 0.0f, 20.0f});
  c->Emit(RIGOP_CLAMP, W(13), {l.shinHeight}, {0.0f, 45.361f});
  c->Emit(RIGOP_MUL_ADD, W(13), {W(13)}, {-0.022045f, 1.0f});
  if (plus)
    c->Emit(RIGOP_OFFSET_SCALE, W(14), {a.wrist}, {0.0f, 0.011111f, 0.0f, 90.0f});
  else
    c->Emit(RIGOP_OFFSET_SCALE, W(14), {a.wrist}, {1.0f, -0.011111f, -90.0f, 0.0f});
}

MATRIX4 Rows(const float r[3][3], const VECTOR4& t)
{
  MATRIX4 m = Rig_Identity();
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) m.m[i][k] = r[i][k];
  m.m[3][0] = t.x;
  m.m[3][1] = t.y;
  m.m[3][2] = t.z;
  return m;
}

// An arm's sources and constants, its bones from a numbers row (collar, root, upper, corrective,
// its child, first twist, elbow, hand, first finger): the +x arm or the -x.
ARM ArmOf(const uint32_t* a, bool plus)
{
  const float shoulderA[3][3] = {{0.342271f, 0.103981f, 0.93383f}, {0.881857f, 0.307492f, -0.35746f},
                                 {-0.324314f, 0.945852f, 0.013549f}};
  const float shoulderB[3][3] = {{0.342271f, -0.103981f, -0.93383f}, {-0.881857f, 0.307492f, -0.35746f},
                                 {0.324314f, 0.945852f, 0.013549f}};
  if (plus)
    return ARM{10, 12, 13, 14, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 1.0f, 0x10A,
               {13.088699f, 25.948954f, 3.147424f, 1}, {0.38051f, -0.701298f, -2.084808f, 1},
               {0.423f, 0.423f, 0.342f, 0.423f}, {0.999f, 0.94f, 0.966f, 0.682f}, {3.263912f, 21.488f, 7.329f, 1},
               Rows(shoulderA, VECTOR4{3.263912f, 21.488001f, 7.329f, 1})};
  return ARM{16, 18, 19, 20, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], -1.0f, 0x10A,
             {-13.047897f, 25.868061f, 3.137613f, 1}, {-0.3805f, -0.702f, -2.084804f, 1},
             {0.423f, 0.423f, 0.342f, 0.423f}, {0.999f, 0.682f, 0.966f, 0.94f}, {-3.263912f, 21.488f, 7.329f, 1},
             Rows(shoulderB, VECTOR4{-3.26391f, 21.487864f, 7.328999f, 1})};
}

// A leg's sources and constants, its bones from a numbers row (thigh, four twist frames, knee,
// thigh and hip auxiliaries): the -x leg (joints 2 to 4) or the +x.
LEG LegOf(const uint32_t* l, bool minus)
{
  if (minus)
    return LEG{2, 3, 4, l[0], {l[1], l[2], l[3], l[4]}, l[5], l[6], l[7],
               {-9.229f, -4.709f, 0.258f, 1}, {-14.219f, -4.644f, -0.043f, 1}, 266, 5.1f, 20.13713f};
  return LEG{6, 7, 8, l[0], {l[1], l[2], l[3], l[4]}, l[5], l[6], l[7],
             {9.229f, -4.709f, 0.258f, 1}, {14.222f, -4.668f, -0.006f, 1}, 14, 5.126211f, 20.12406f};
}

void LowerTorso(C* c, RIG_OPERAND root, RIG_OPERAND base, const uint32_t bones[6])
{
  // Lower-torso muscles under the root, aimed (0x0E) at points carried by the spine base, up
  // toward the mid-point of a point under the root and one under the base.
  const RIG_OPERAND under = Point(c, VECTOR4{0, -10.0f, 0, 1}, root), over = Point(c, VECTOR4{0, 10.0f, 0, 1}, base);
  const RIG_OPERAND mid = c->TempVector();
  c->Emit(RIGOP_POINT_BLEND, mid, {under, over, c->Const(1.0f), c->Const(1.0f)});
  struct LOWER {
    VECTOR4 rest, target;
    float gain;
  };
  const LOWER lower[6] = {{{-5.446651f, -7.48159f, 8.775875f, 1}, {-5.0f, 0.0f, 8.0f, 1}, 0.031515f},
                          {{5.447f, -7.48159f, 8.775875f, 1}, {5.0f, 0.0f, 8.0f, 1}, 0.031515f},
                          {{13.8416f, 3.513907f, 2.135348f, 1}, {12.0f, 1.0f, 1.0f, 1}, 0.056178f},
                          {{-13.8416f, 3.513907f, 2.135348f, 1}, {-12.0f, 1.0f, 1.0f, 1}, 0.056178f},
                          {{-7.551512f, 5.439198f, -7.570714f, 1}, {-6.5f, 3.0f, -7.0f, 1}, 0.068113f},
                          {{7.552f, 5.439198f, -7.570714f, 1}, {6.5f, 3.0f, -7.0f, 1}, 0.068113f}};
  for (int k = 0; k < 6; ++k)
    Muscle(c, c->Bone(bones[k]), root, lower[k].rest, Point(c, lower[k].target, base), mid, 0x0E, lower[k].gain);
}

// Upper-torso muscles following the arm chains; answers the up point they aim with.
RIG_OPERAND UpperTorso(C* c, const JOINTS& j, RIG_OPERAND base, const uint32_t plus[5], const uint32_t minus[5])
{
  struct UPPER {
    VECTOR4 rest;
    uint32_t joint;
    float gain;
  };
  const UPPER upper[5] = {{{3.994629f, 18.8868f, -10.2066f, 1}, 10, 0.052427f},
                          {{9.331134f, 0.86717f, -9.64599f, 1}, 12, 0.038725f},
                          {{15.23642f, -3.296193f, -0.264458f, 1}, 12, 0.038233f},
                          {{0.879196f, 15.26551f, 11.51773f, 1}, 13, 0.039416f},
                          {{7.052701f, 6.758529f, 13.21935f, 1}, 12, 0.040016f}};
  const RIG_OPERAND torsoUp = Point(c, VECTOR4{0, 0, 40.0f, 1}, base);
  for (int k = 0; k < 5; ++k) {
    for (int side = 0; side < 2; ++side) {
      const VECTOR4 rest{side == 0 ? upper[k].rest.x : -upper[k].rest.x, upper[k].rest.y, upper[k].rest.z, 1};
      const uint32_t joint = side == 0 ? upper[k].joint : upper[k].joint + 6;
      const float gain = k == 0 && side == 1 ? 0.049394f : upper[k].gain;
      Muscle(c, c->Bone(side == 0 ? plus[k] : minus[k]), base, rest, C::Row3(j.w[joint]), torsoUp, 0, gain);
    }
  }
  return torsoUp;
}

// Where a body rig stores its groups: both player bodies build the same groups under their own
// bone numbers (kNone: computed and not stored).
struct BODY_NUMBERS {
  const char* what;
  uint32_t lower[6];            // lower-torso muscles
  uint32_t upperA[5], upperB[5];  // upper-torso muscles following the arms
  uint32_t shoulderMuscle[2], shoulderChild[2];
  uint32_t armA[9], armB[9];    // collar, root, upper, corrective, its child, twist, elbow, hand, finger
  uint32_t legA[8], legB[8];    // thigh, four twist frames, knee, thigh and hip auxiliaries
  uint32_t hipMuscles[4];       // under the root following the thighs (kNone: not in the rig)
};

void Body(C* c, const BODY_NUMBERS& n)
{
  c->SetExtents(22, 0, 0);  // the body block up to c21
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const JOINTS j = Convert(c, root);
  const SPINE s = Spine(c, j);

  LowerTorso(c, root, s.base, n.lower);

  const uint32_t* a = n.armA;
  const uint32_t* b = n.armB;
  const ARM armA = ArmOf(a, true), armB = ArmOf(b, false);
  const ARM_OUT outA = Arm(c, j, s, armA), outB = Arm(c, j, s, armB);

  // Upper-torso muscles following the arm chains, and the two on the shoulders.
  const RIG_OPERAND torsoUp = UpperTorso(c, j, s.base, n.upperA, n.upperB);
  for (int side = 0; side < 2; ++side) {
    const RIG_OPERAND bone = c->Bone(n.shoulderMuscle[side]);
    Muscle(c, bone, s.base, VECTOR4{side == 0 ? 1.749f : -1.749f, 29.733f, -3.329f, 1},
           C::Row3(j.w[side == 0 ? 10 : 16]), torsoUp, 0, 0.056824f);
    if (n.shoulderChild[side] != kNone) c->FixedChild(c->Bone(n.shoulderChild[side]), Rig_Translation(0, 8.0f, 0), bone);
  }

  const uint32_t* la = n.legA;
  const uint32_t* lb = n.legB;
  const LEG legA = LegOf(la, true), legB = LegOf(lb, false);
  const LEG_OUT outLegA = Leg(c, j, root, legA), outLegB = Leg(c, j, root, legB);
  // Hip muscles under the root, aimed (flags 14) at points the first thigh twist frames carry.
  if (n.hipMuscles[0] != kNone) {
    struct HIP {
      VECTOR4 rest;
      uint32_t twist;  // the twist bone whose point it follows
    };
    const HIP hips[4] = {{{5.891f, 5.012466f, -8.227861f, 1}, lb[1]}, {{15.1093f, 4.758772f, -1.338905f, 1}, lb[1]},
                         {{-5.891322f, 5.012466f, -8.227861f, 1}, la[1]}, {{-15.109f, 4.758772f, -1.338905f, 1}, la[1]}};
    for (int k = 0; k < 4; ++k) {
      const RIG_OPERAND twist = c->Bone(hips[k].twist);
      const RIG_OPERAND up = c->TempVector();
      c->Emit(RIGOP_VEC_ADD, up, {C::Row3(twist), C::Row(twist, 0)});
      Muscle(c, c->Bone(n.hipMuscles[k]), root, hips[k].rest, Point(c, VECTOR4{0, 6.0f, 4.0f, 1}, twist), up, 14,
             0.045576f);
    }
  }
  // The +x arm pairs with the +x leg (joints 6 to 8).
  SideWeights(c, outA, outLegB, 0, true);
  SideWeights(c, outB, outLegA, 15, false);

  // Fix-up: the spine base back into the render bone's axes (its conversion undone); the other
  // bones' conversions are the identity here.
  const MATRIX4 a9 = SpineAxis(), id = Rig_Identity();
  std::vector<std::pair<RIG_OPERAND, const MATRIX4*>> fix = {{c->Bone(25), &a9}};
  for (const uint32_t* arm : {a, b}) {
    fix.push_back({c->Bone(arm[2]), &id});
    for (uint32_t k = 0; k < 4; ++k) fix.push_back({c->Bone(arm[5] + k), &id});
    fix.push_back({c->Bone(arm[6]), &id});
  }
  for (const uint32_t* leg : {la, lb}) {
    fix.push_back({c->Bone(leg[0]), &id});
    for (uint32_t k = 1; k < 5; ++k)
      if (leg[k] != kNone) fix.push_back({c->Bone(leg[k]), &id});
  }
  c->OutputOrient(fix);
}

}  // namespace

void RigDescribe_PlayerBodyMid(RIG_COMPILER* c)
{
  // Spine base 25, chest 26; the arms keep a root bone (80, 51) and a corrective child; the thighs
  // store only their last two twist frames.
  static const BODY_NUMBERS n = {
      "medium",
      {116, 117, 118, 119, 120, 121},
      {45, 39, 37, 43, 41},
      {46, 40, 38, 44, 42},
      {47, 49},
      {48, 50},
      {33, 80, 81, 107, 108, 82, 86, 91, 92},
      {35, 51, 52, 78, 79, 53, 57, 62, 63},
      {13, kNone, kNone, 16, 17, 18, kNone, kNone},
      {1, kNone, kNone, 4, 5, 6, kNone, kNone},
      {kNone, kNone, kNone, kNone},
  };
  Body(c, n);
}

void RigDescribe_PlayerBodyHigh(RIG_COMPILER* c)
{
  // The same groups with every thigh twist frame stored, thigh and hip auxiliaries, hip muscles,
  // twelve torso muscles and no arm root bone.
  static const BODY_NUMBERS n = {
      "high",
      {112, 113, 114, 115, 116, 117},
      {37, 39, 41, 43, 45},
      {38, 40, 42, 44, 46},
      {47, 48},
      {kNone, kNone},
      {33, kNone, 78, 104, kNone, 79, 83, 88, 89},
      {35, kNone, 50, 76, kNone, 51, 55, 60, 61},
      {13, 14, 15, 16, 17, 18, 24, 121},
      {1, 2, 3, 4, 5, 6, 12, 120},
      {110, 111, 108, 109},
  };
  Body(c, n);
}

void RigDescribe_Referee(RIG_COMPILER* c)
{
  // No controls: the spine follows the animation, and the body block is never read.
  c->SetExtents(0, 0, 0);
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  const JOINTS j = Convert(c, root);
  const SPINE s{c->Bone(25), c->Bone(26)};
  c->Emit(RIGOP_COPY_MATRIX, s.base, {j.w[9]});
  c->ForwardChain(s.chest, j.x[15], s.base);

  static const uint32_t lower[6] = {116, 117, 118, 119, 120, 121};
  LowerTorso(c, root, s.base, lower);
  // Arms: +x upper arm 82 (its first twist frame not stored), twist 84-86, elbow 87, forearm 88-91,
  // hand 92, fingers 93-107, corrective 108; -x from 54 (twist 55-58), fingers 65-79, corrective 80.
  static const uint32_t armPlus[9] = {32, kNone, 82, 108, kNone, 83, 87, 92, 93};
  static const uint32_t armMinus[9] = {33, kNone, 54, 80, kNone, 55, 59, 64, 65};
  ARM plus = ArmOf(armPlus, true), minus = ArmOf(armMinus, false);
  plus.shoulderChild = minus.shoulderChild = false;
  plus.firstTwistStored = false;
  const ARM_OUT outPlus = Arm(c, j, s, plus), outMinus = Arm(c, j, s, minus);

  // Torso muscles: the five pairs following the arm chains, 38 fixed under 37.
  static const uint32_t upperPlus[5] = {43, 36, 34, 41, 39}, upperMinus[5] = {44, 37, 35, 42, 40};
  const RIG_OPERAND torsoUp = UpperTorso(c, j, s.base, upperPlus, upperMinus);
  c->FixedChild(c->Bone(38), Rig_Translation(0, 8.0f, 0), c->Bone(37));
  // Stretch muscles from rest places under the spine base toward points the chest carries.
  struct FRONT {
    uint32_t bone;
    VECTOR4 rest, target;
    float gain;
  };
  const FRONT front[5] = {{30, {0, 22.04052f, 5.288274f, 1}, {0, 6.918185f, 9.88389f, 1}, 0.088076f},
                          {47, {0.931f, 21.75698f, 8.562849f, 1}, {1.5f, 8.0f, 9.0f, 1}, 0.053626f},
                          {48, {-0.930705f, 21.75698f, 8.562849f, 1}, {-1.5f, 8.0f, 9.0f, 1}, 0.053626f},
                          {52, {5.945f, 22.8575f, 6.191206f, 1}, {6.0f, 6.0f, 7.0f, 1}, 0.059577f},
                          {51, {-5.944597f, 22.8575f, 6.191206f, 1}, {-6.0f, 6.0f, 7.0f, 1}, 0.059577f}};
  for (const FRONT& m : front)
    Muscle(c, c->Bone(m.bone), s.base, m.rest, Point(c, m.target, s.chest), torsoUp, 0x0E, m.gain);
  // Muscles placed at tracked points of the chest, toward points of the spine base; and the two
  // chest muscles following the collars.
  const FRONT chest[3] = {{49, {4.0f, -5.0f, 8.0f, 1}, {4.0f, 15.0f, 9.0f, 1}, 0.094644f},
                          {50, {-4.0f, -5.0f, 8.0f, 1}, {-4.0f, 15.0f, 9.0f, 1}, 0.094644f},
                          {31, {0, -3.0f, 9.0f, 1}, {0, 20.0f, 8.0f, 1}, 0.133462f}};
  for (const FRONT& m : chest)
    Muscle(c, c->Bone(m.bone), s.chest, m.rest, Point(c, m.target, s.base), torsoUp, 0x0E, m.gain);
  for (int side = 0; side < 2; ++side)
    Muscle(c, c->Bone(side == 0 ? 45 : 46), s.chest, VECTOR4{side == 0 ? 1.749f : -1.749f, -9.455f, -5.284f, 1},
           C::Row3(j.w[side == 0 ? 10 : 16]), torsoUp, 0, 0.056824f);

  // Legs (the -x leg first): only the last of the four thigh twist frames stored; the thigh
  // muscles hang from the first.
  static const uint32_t legMinus[8] = {13, kNone, kNone, kNone, 17, 18, kNone, kNone};
  static const uint32_t legPlus[8] = {1, kNone, kNone, kNone, 5, 6, kNone, kNone};
  const LEG_OUT outMinusLeg = Leg(c, j, root, LegOf(legMinus, true));
  const LEG_OUT outPlusLeg = Leg(c, j, root, LegOf(legPlus, false));
  struct THIGH {
    uint32_t bone;
    RIG_OPERAND twist, knee;
    VECTOR4 rest;
  };
  const THIGH thighs[2] = {{24, outMinusLeg.firstTwist, c->Bone(18), {6.346542f, 16.20789f, -3.112067f, 1}},
                           {12, outPlusLeg.firstTwist, c->Bone(6), {-6.211993f, 16.24079f, -3.141925f, 1}}};
  for (const THIGH& t : thighs) {
    const RIG_OPERAND up = c->TempVector();
    c->Emit(RIGOP_VEC_ADD, up, {C::Row3(t.twist), C::Row(t.twist, 2)});
    Muscle(c, c->Bone(t.bone), t.twist, t.rest, Point(c, VECTOR4{0, -4.0f, 3.0f, 1}, t.knee), up, 0x0E, 0.03913f);
  }
  // Hip muscles under the root following the thighs: aimed at points the animated thighs carry,
  // turned about x by a quarter of the thigh's swing.
  struct HIP {
    uint32_t bone, hip;
    VECTOR4 rest;
  };
  const HIP hips[4] = {{111, 6, {5.891f, 5.012466f, -8.227861f, 1}}, {109, 6, {15.1093f, 4.758772f, -1.338905f, 1}},
                       {112, 2, {-5.891322f, 5.012466f, -8.227861f, 1}}, {110, 2, {-15.109f, 4.758772f, -1.338905f, 1}}};
  const RIG_OPERAND hipUp = Point(c, VECTOR4{0, 0, 40.0f, 1}, root);
  const auto Swing = [&](uint32_t hip) {
    const RIG_OPERAND a = c->TempScalar();
    c->Emit(RIGOP_AXIS_ANGLE_X, a, {j.x[hip]});
    c->Emit(RIGOP_MUL_ADD, a, {a}, {0.25f * kDegrees, 0.0f});
    return a;
  };
  for (const HIP& h : hips) {
    const RIG_OPERAND bone = c->Bone(h.bone);
    Muscle(c, bone, root, h.rest, Point(c, VECTOR4{0, -10.0f, 4.0f, 1}, j.w[h.hip]), hipUp, 14, 0.045576f);
    const RIG_OPERAND turn = c->TempMatrix();
    c->Emit(RIGOP_ROTATION_EULER, turn, {Swing(h.hip), 0, 0}, {1.0f, 0.0f, 0.0f});
    c->Emit(RIGOP_MAT_MUL3_KEEP_B, bone, {turn, bone});
  }
  // The front hip joint follows both thighs: aimed at the mid-point of two thigh points, turned
  // by their mean swing.
  const RIG_OPERAND front0 = Point(c, VECTOR4{0, -10.0f, 6.0f, 1}, j.w[2]), front1 = Point(c, VECTOR4{0, -10.0f, 6.0f, 1}, j.w[6]);
  const RIG_OPERAND frontAt = c->TempVector();
  c->Emit(RIGOP_POINT_BLEND, frontAt, {front0, front1, c->Const(1.0f), c->Const(1.0f)});
  const RIG_OPERAND hipFront = c->Bone(113);
  Muscle(c, hipFront, root, VECTOR4{0, 1.334705f, 2.354747f, 1}, frontAt, hipUp, 14, 0.047567f);
  const RIG_OPERAND mean = c->TempScalar(), frontTurn = c->TempMatrix();
  c->Emit(RIGOP_ADD, mean, {Swing(2), Swing(6)});
  c->Emit(RIGOP_ROTATION_EULER, frontTurn, {mean, 0, 0}, {0.5f, 0.0f, 0.0f});
  c->Emit(RIGOP_MAT_MUL3_KEEP_B, hipFront, {frontTurn, hipFront});

  // Four weights: the upper-arm readers' swings fading as each arm lifts, and the lifts.
  const auto Keep = [&](RIG_OPERAND lift) {
    const RIG_OPERAND k = c->TempScalar();
    c->Emit(RIGOP_SUB, k, {c->Const(1.0f), lift});
    return k;
  };
  c->Emit(RIGOP_MUL, c->Weight(0), {Pick(c, outPlus.upper, 1), Keep(outPlus.lift)});
  c->Emit(RIGOP_MUL, c->Weight(1), {Pick(c, outMinus.upper, 3), Keep(outMinus.lift)});
  c->Emit(RIGOP_COPY_SCALAR, c->Weight(2), {outPlus.lift});
  c->Emit(RIGOP_COPY_SCALAR, c->Weight(3), {outMinus.lift});

  // Fix-up of 71 outputs: the spine base back into the render bone's axes; the conversions of
  // the other joints are the identity here.
  const MATRIX4 a9 = SpineAxis(), id = Rig_Identity();
  std::vector<std::pair<RIG_OPERAND, const MATRIX4*>> fix = {{c->Bone(25), &a9}};
  for (uint32_t b : {116u, 117u, 118u, 119u, 120u, 121u, 43u, 36u, 34u, 41u, 39u, 44u, 37u, 35u, 42u, 40u, 30u, 47u,
                     48u, 52u, 51u, 32u, 33u, 49u, 50u, 31u, 45u, 46u, 82u, 54u, 108u, 80u, 84u, 85u, 86u, 55u, 56u,
                     57u, 58u, 87u, 88u, 89u, 90u, 91u, 92u, 59u, 60u, 61u, 62u, 63u, 64u, 13u, 1u, 17u, 5u, 24u,
                     12u, 18u, 19u, 21u, 22u, 6u, 7u, 9u, 10u, 111u, 109u, 112u, 110u, 113u})
    fix.push_back({c->Bone(b), &id});
  c->OutputOrient(fix);
}

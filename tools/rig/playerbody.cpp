#include "tools/rig/playerbody.h"

namespace {

struct LEG {
  uint32_t hip, knee, ankle;     // source joints
  uint32_t thigh;                // first of the leg's five bones
  VECTOR4 hipFrame;              // the hip's fixed frame under the root
  VECTOR4 kneeOffset, ankleOffset;
  VECTOR4 pole;                  // carried by the root
  uint16_t aimFlags;
  float ankleLength;
};

// bone = (world . inverse(parent)) with its translation replaced, then chained to the parent:
// the animated joint's rotation placed at a fixed distance along the parent.
void AnimatedUnder(RIG_COMPILER* c, RIG_OPERAND bone, RIG_OPERAND world, RIG_OPERAND parent, const VECTOR4& at)
{
  const RIG_OPERAND inv = c->TempMatrix(), local = c->TempMatrix();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {parent});
  c->Emit(RIGOP_MAT_MULTIPLY, local, {world, inv});
  c->Emit(RIGOP_SET_ROW3, local, {c->Const(at)});
  c->ForwardChain(bone, local, parent);
}

// The bench body keeps only the first thigh twist bone; the second is a frame of its own.
void Leg(RIG_COMPILER* c, const LEG& leg, RIG_OPERAND root, bool oneTwist)
{
  const MATRIX4 axis = Rig_Identity();
  // The animated chain: thigh = X_hip . hip frame . root, knee = X_knee . thigh, ankle = X_ankle . knee.
  const RIG_OPERAND xHip = c->InputConversion(leg.hip, axis, nullptr, nullptr, nullptr);
  const RIG_OPERAND xKnee = c->InputConversion(leg.knee, axis, &axis, &leg.kneeOffset, &axis);
  const RIG_OPERAND xAnkle = c->InputConversion(leg.ankle, axis, &axis, &leg.ankleOffset, &axis);
  const RIG_OPERAND hipFrame = c->TempMatrix(), thigh = c->TempMatrix(), knee = c->TempMatrix(), ankle = c->TempMatrix();
  c->FixedChild(hipFrame, Rig_Translation(leg.hipFrame.x, leg.hipFrame.y, leg.hipFrame.z), root);
  c->ForwardChain(thigh, xHip, hipFrame);
  c->ForwardChain(knee, xKnee, thigh);
  c->ForwardChain(ankle, xAnkle, knee);

  // The thigh bone aims at the knee with the pole beside the hip as its up point.
  const RIG_OPERAND pole = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, pole, {c->Const(leg.pole), root});
  const RIG_OPERAND b0 = c->Bone(leg.thigh);
  c->Aim(b0, RIG_COMPILER::Row3(thigh), RIG_COMPILER::Row3(knee), pole, leg.aimFlags);

  // Two twist bones share half the thigh twist each.
  const RIG_OPERAND twist = c->MeasureTwist(thigh, hipFrame, RIG_COMPILER::Row3(knee));
  const RIG_OPERAND half = c->DrivenRotationY(twist, 0.5f);
  const RIG_OPERAND l1 = c->TempMatrix(), l2 = c->TempMatrix();
  c->Emit(RIGOP_COPY_MATRIX, l1, {half});
  c->Emit(RIGOP_SET_ROW3, l1, {c->Const(VECTOR4{0, 22, 0, 1})});
  c->Emit(RIGOP_COPY_MATRIX, l2, {half});
  c->Emit(RIGOP_SET_ROW3, l2, {c->Const(VECTOR4{0, 20, 0, 1})});
  const RIG_OPERAND b1 = c->Bone(leg.thigh + 1), b2 = oneTwist ? c->TempMatrix() : c->Bone(leg.thigh + 2);
  c->ForwardChain(b1, l1, b0);
  c->ForwardChain(b2, l2, b1);
  const RIG_OPERAND b3 = c->Bone(leg.thigh + 3), b4 = c->Bone(leg.thigh + 4);
  AnimatedUnder(c, b3, knee, b2, VECTOR4{0, 3.279302f, 0, 1});
  AnimatedUnder(c, b4, ankle, b3, VECTOR4{0, leg.ankleLength, 0, 1});
}

struct ARM {
  uint32_t collar, shoulder, elbow, hand;  // source joints
  uint32_t collarBone, upperArm, forearmTwist, handBone;
  VECTOR4 collarOffset, shoulderOffset, elbowOffset, handOffset;
  VECTOR4 pole;  // in the pole frame
  float side;    // 1 for arm A, -1 for arm B (the pole's turn is mirrored)
  uint16_t aimFlags;
  uint32_t handChild;  // the bench body's fixed bone under the hand (0: none)
};

enum BODY_KIND { BODY_LOW, BODY_HEAD, BODY_BENCH };

// A segment aimed from one animated joint to the next with the joint's own z axis as up; the
// twist about the segment is measured against that aim.
// The head rig stops at the upper arm and keeps the shoulder pivot to itself.
void Arm(RIG_COMPILER* c, const ARM& arm, RIG_OPERAND torso, RIG_OPERAND chest, BODY_KIND kind)
{
  const bool headOnly = kind == BODY_HEAD;
  const MATRIX4 axis = Rig_Identity();
  const RIG_OPERAND xCollar = c->InputConversion(arm.collar, axis, &axis, &arm.collarOffset, &axis);
  const RIG_OPERAND xShoulder = c->InputConversion(arm.shoulder, axis, &axis, &arm.shoulderOffset, nullptr);
  const RIG_OPERAND xElbow = c->InputConversion(arm.elbow, axis, &axis, &arm.elbowOffset, &axis);
  const RIG_OPERAND xHand = c->InputConversion(arm.hand, axis, nullptr, &arm.handOffset, &axis);
  const RIG_OPERAND collar = c->Bone(arm.collarBone);
  c->ForwardChain(collar, xCollar, torso);
  c->FixedChild(headOnly ? c->TempMatrix() : c->Bone(arm.collarBone + 1), Rig_Translation(0.0f, 19.275f, 0.0f), collar);
  const RIG_OPERAND shoulder = c->TempMatrix(), elbow = c->TempMatrix(), hand = c->TempMatrix();
  c->ForwardChain(shoulder, xShoulder, collar);
  c->ForwardChain(elbow, xElbow, shoulder);
  c->ForwardChain(hand, xHand, elbow);

  // Raised-arm pole: the elbow's height in the chest frame turns the pole frame about its y axis
  // by 0 to 89 degrees, so a raised arm swings its pole around the shoulder.
  const RIG_OPERAND inv = c->TempMatrix(), elbowInChest = c->TempVector(), shoulderInChest = c->TempVector();
  const RIG_OPERAND height = c->TempScalar(), turn = c->TempScalar();
  c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {chest});
  c->Emit(RIGOP_VEC_MUL_MATRIX, elbowInChest, {RIG_COMPILER::Row3(elbow), inv});
  c->Emit(RIGOP_VEC_MUL_MATRIX, shoulderInChest, {RIG_COMPILER::Row3(shoulder), inv});
  c->Emit(RIGOP_PICK, height, {elbowInChest}, {}, 1);
  c->Emit(RIGOP_OFFSET_SCALE, turn, {height}, {0.0f, 2.768963f, 12.858f, 45.0f});
  const RIG_OPERAND poleFrame = c->DrivenRotationY(turn, arm.side);
  c->Emit(RIGOP_SET_ROW3, poleFrame, {shoulderInChest});
  c->Emit(RIGOP_MAT_MULTIPLY, poleFrame, {poleFrame, chest});
  const RIG_OPERAND pole = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, pole, {c->Const(arm.pole), poleFrame});

  // Upper arm aimed at the elbow; two twist bones share its twist; the elbow 3 beyond them.
  const RIG_OPERAND upper = c->Bone(arm.upperArm);
  c->Aim(upper, RIG_COMPILER::Row3(shoulder), RIG_COMPILER::Row3(elbow), pole, arm.aimFlags);
  if (headOnly) return;
  // The twist is measured against the segment aimed with its parent's z axis as up: zero in the
  // bind pose, and the turn of the shoulder's own z axis about the segment when twisted.
  const RIG_OPERAND upperRef = c->TempMatrix(), collarUp = c->TempVector();
  c->Emit(RIGOP_VEC_ADD, collarUp, {RIG_COMPILER::Row3(shoulder), RIG_COMPILER::Row(collar, 2)});
  c->Aim(upperRef, RIG_COMPILER::Row3(shoulder), RIG_COMPILER::Row3(elbow), collarUp, 0);
  const RIG_OPERAND upperTwist = c->MeasureTwist(shoulder, upperRef, RIG_COMPILER::Row3(elbow));
  const RIG_OPERAND halfUpper = c->DrivenRotationY(upperTwist, 0.5f);
  const RIG_OPERAND t1 = c->TempMatrix(), t2 = c->TempMatrix();
  c->Emit(RIGOP_COPY_MATRIX, t1, {halfUpper});
  c->Emit(RIGOP_SET_ROW3, t1, {c->Const(VECTOR4{0, 16, 0, 1})});
  c->Emit(RIGOP_COPY_MATRIX, t2, {halfUpper});
  c->Emit(RIGOP_SET_ROW3, t2, {c->Const(VECTOR4{0, 12, 0, 1})});
  const RIG_OPERAND b6 = c->Bone(arm.upperArm + 1), b7 = c->Bone(arm.upperArm + 2);
  c->ForwardChain(b6, t1, upper);
  c->ForwardChain(b7, t2, b6);
  // The elbow frame aims along the forearm, up the animated elbow's z axis, placed 3 beyond b7.
  const RIG_OPERAND elbowBone = c->Bone(arm.upperArm + 3), elbowUp = c->TempVector();
  c->Emit(RIGOP_VEC_ADD, elbowUp, {RIG_COMPILER::Row3(elbow), RIG_COMPILER::Row(elbow, 2)});
  const RIG_OPERAND elbowRef = c->TempMatrix();
  c->Aim(elbowRef, RIG_COMPILER::Row3(elbow), RIG_COMPILER::Row3(hand), elbowUp, 0);
  const RIG_OPERAND elbowAt = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, elbowAt, {c->Const(VECTOR4{0, 3, 0, 1}), b7});
  c->Emit(RIGOP_COPY_MATRIX, elbowBone, {elbowRef});
  c->Emit(RIGOP_SET_ROW3, elbowBone, {elbowAt});
  // Forearm: half its twist at 13, the same half again on a frame 11.5 further, the hand 2.5 on.
  const RIG_OPERAND foreTwist = c->MeasureTwist(hand, elbowRef, RIG_COMPILER::Row3(hand));
  const RIG_OPERAND halfFore = c->DrivenRotationY(foreTwist, 0.5f);
  const RIG_OPERAND f1 = c->TempMatrix(), f2 = c->TempMatrix(), frame = c->TempMatrix();
  c->Emit(RIGOP_COPY_MATRIX, f1, {halfFore});
  c->Emit(RIGOP_SET_ROW3, f1, {c->Const(VECTOR4{0, 13, 0, 1})});
  c->Emit(RIGOP_COPY_MATRIX, f2, {halfFore});
  c->Emit(RIGOP_SET_ROW3, f2, {c->Const(VECTOR4{0, 11.5f, 0, 1})});
  const RIG_OPERAND b9 = c->Bone(arm.forearmTwist);
  c->ForwardChain(b9, f1, elbowBone);
  c->ForwardChain(frame, f2, b9);
  AnimatedUnder(c, c->Bone(arm.handBone), hand, frame, VECTOR4{0, 2.5f, 0, 1});
  if (arm.handChild != 0) {
    // 17 along the hand, turned 15 degrees about its x axis, mirrored about z between the hands.
    MATRIX4 k = Rig_Translation(0.0f, 17.0f, 0.0f);
    const float cs = 0.9659258f, sn = 0.2588190f * arm.side;
    k.m[1][1] = cs;
    k.m[1][2] = sn;
    k.m[2][1] = -sn;
    k.m[2][2] = cs;
    c->FixedChild(c->Bone(arm.handChild), k, c->Bone(arm.handBone));
  }
}

// The low body's root, pelvis, torso and both arms; the head rig builds the same with the pelvis
// and shoulder pivots kept to itself, its arms ending at the upper arms.
void UpperBody(RIG_COMPILER* c, BODY_KIND kind)
{
  const bool headOnly = kind == BODY_HEAD;
  const bool bench = kind == BODY_BENCH;
  const MATRIX4 axis = Rig_Identity();
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {RIG_COMPILER::Joint(0)});

  // Torso and pelvis: the pelvis aims from the root at the torso, up towards the midpoint of a
  // point carried by the torso and one carried by the root.
  const VECTOR4 torsoOffset{0, 24.68f, 0.874f, 0};
  const RIG_OPERAND xTorso = c->InputConversion(9, axis, &axis, &torsoOffset, nullptr);
  const RIG_OPERAND torso = c->Bone(2);
  c->ForwardChain(torso, xTorso, root);
  const RIG_OPERAND p1 = c->TempVector(), p2 = c->TempVector(), mid = c->TempVector(), pelvisAt = c->TempVector();
  c->Emit(RIGOP_VEC_MUL_MATRIX, p1, {c->Const(VECTOR4{0, -23.8806f, 48.1816f, 1}), torso});
  c->Emit(RIGOP_VEC_MUL_MATRIX, p2, {c->Const(VECTOR4{0, 2.808f, 50, 1}), root});
  const RIG_OPERAND one = c->Const(1.0f);
  c->Emit(RIGOP_POINT_BLEND, mid, {p1, p2, one, one});
  const RIG_OPERAND pelvis = headOnly || bench ? c->TempMatrix() : c->Bone(1);
  c->Aim(pelvis, RIG_COMPILER::Row3(root), RIG_COMPILER::Row3(torso), mid, 0);
  c->Emit(RIGOP_VEC_MUL_MATRIX, pelvisAt, {c->Const(VECTOR4{0, 2.998121f, 0.106173f, 1}), root});
  c->Emit(RIGOP_SET_ROW3, pelvis, {pelvisAt});

  // The chest frame the raised-arm poles turn in.
  MATRIX4 k = Rig_Translation(0.0f, 7.994745f, 3.466867f);
  k.m[1][1] = 0.999148f;
  k.m[1][2] = 0.041266f;
  k.m[2][1] = -0.041266f;
  k.m[2][2] = 0.999148f;
  const RIG_OPERAND chest = c->TempMatrix();
  c->FixedChild(chest, k, torso);
  // The bench body numbers arm B from 13 and gives each hand a child bone.
  const ARM armA = {10, 12, 13, 14, 3, 5, 9, 11,
                    {3.263912f, 21.772137f, 6.436025f, 0}, {-0.246f, -5.031f, -0.708f, 0},
                    {27.155977f, -14.247519f, 4.534432f, 0}, {20.482204f, -12.050335f, 12.816738f, 0},
                    {13.088699f, 25.948954f, 3.147424f, 1}, 1.0f, 266, bench ? 12u : 0u};
  const ARM armB = {16, 18, 19, 20, bench ? 13u : 12u, bench ? 15u : 14u, bench ? 19u : 18u, bench ? 21u : 20u,
                    {-3.26391f, 21.772f, 6.43603f, 0}, {0.246f, -5.031f, -0.708f, 0},
                    {-27.156187f, -14.24763f, 4.534481f, 0}, {-20.4822f, -12.05f, 12.8167f, 0},
                    {-13.047897f, 25.868061f, 3.137613f, 1}, -1.0f, 14, bench ? 22u : 0u};
  Arm(c, armA, torso, chest, kind);
  Arm(c, armB, torso, chest, kind);
  if (headOnly) {
    // The neck: the joint in the torso's axes with its offset, under the torso.
    const RIG_OPERAND neck = c->TempMatrix();
    c->Emit(RIGOP_MAT_MUL3_KEEP_A, neck, {RIG_COMPILER::Joint(15), c->Const(axis)});
    c->Emit(RIGOP_ADD_ROW3, neck, {c->Const(VECTOR4{0, 39.188038f, 1.954517f, 0})});
    c->Emit(RIGOP_ROTATE_VECTOR, RIG_COMPILER::Row3(neck), {RIG_COMPILER::Row3(neck), c->Const(axis)});
    c->ForwardChain(c->Bone(21), neck, torso);
  }
}

// The low and bench bodies' legs: leg B (+x side) from bone 22 (bench 24), leg A (-x side) from
// bone 27 (bench 29).
void Legs(RIG_COMPILER* c, bool bench)
{
  const RIG_OPERAND root = c->Bone(0);
  const LEG legB = {6, 7, 8, bench ? 24u : 22u, {9.229f, -4.709f, 0.258f, 1}, {0.419783f, -45.268715f, 0.8845f, 0},
                    {0.065521f, -44.990726f, -5.779831f, 0}, {14.222f, -4.668f, -0.006f, 1}, 14, 45.360516f};
  const LEG legA = {2, 3, 4, bench ? 29u : 27u, {-9.229f, -4.709f, 0.258f, 1}, {-0.639433f, -45.267029f, 0.838179f, 0},
                    {-0.233479f, -44.9846f, -5.823016f, 0}, {-14.219f, -4.644f, -0.043f, 1}, 266, 45.360512f};
  Leg(c, legB, root, bench);
  Leg(c, legA, root, bench);
}

}  // namespace

void RigDescribe_PlayerHeadLow(RIG_COMPILER* c) { UpperBody(c, BODY_HEAD); }

void RigDescribe_PlayerBodyLow(RIG_COMPILER* c)
{
  UpperBody(c, BODY_LOW);
  Legs(c, false);
}

const RIG_MODEL_SHAPE RIG_SHAPE_PLAYER_BENCH = [] {
  RIG_MODEL_SHAPE s{34, 0, {}};
  for (int16_t& b : s.jointBone) b = -1;
  const int16_t map[][2] = {{0, 0},   {9, 2},   {10, 3},  {12, 5},  {13, 8},  {14, 11}, {16, 13}, {18, 15},
                            {19, 18}, {20, 21}, {6, 24},  {7, 27},  {8, 28},  {2, 29},  {3, 32},  {4, 33}};
  for (const auto& jb : map) s.jointBone[jb[0]] = jb[1];
  return s;
}();

void RigDescribe_PlayerBodyBench(RIG_COMPILER* c)
{
  UpperBody(c, BODY_BENCH);
  Legs(c, true);
}

#include "tools/rig/playerbody.h"

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

MATRIX4 Translation(float x, float y, float z)
{
  MATRIX4 m = Identity();
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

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

void Leg(RIG_COMPILER* c, const LEG& leg, RIG_OPERAND root)
{
  const MATRIX4 axis = Identity();
  // The animated chain: thigh = X_hip . hip frame . root, knee = X_knee . thigh, ankle = X_ankle . knee.
  const RIG_OPERAND xHip = c->InputConversion(leg.hip, axis, nullptr, nullptr, nullptr);
  const RIG_OPERAND xKnee = c->InputConversion(leg.knee, axis, &axis, &leg.kneeOffset, &axis);
  const RIG_OPERAND xAnkle = c->InputConversion(leg.ankle, axis, &axis, &leg.ankleOffset, &axis);
  const RIG_OPERAND hipFrame = c->TempMatrix(), thigh = c->TempMatrix(), knee = c->TempMatrix(), ankle = c->TempMatrix();
  c->FixedChild(hipFrame, Translation(leg.hipFrame.x, leg.hipFrame.y, leg.hipFrame.z), root);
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
  const RIG_OPERAND b1 = c->Bone(leg.thigh + 1), b2 = c->Bone(leg.thigh + 2);
  c->ForwardChain(b1, l1, b0);
  c->ForwardChain(b2, l2, b1);
  const RIG_OPERAND b3 = c->Bone(leg.thigh + 3), b4 = c->Bone(leg.thigh + 4);
  AnimatedUnder(c, b3, knee, b2, VECTOR4{0, 3.279302f, 0, 1});
  AnimatedUnder(c, b4, ankle, b3, VECTOR4{0, leg.ankleLength, 0, 1});
}

}  // namespace

void RigDescribe_PlayerBodyLow(RIG_COMPILER* c)
{
  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {RIG_COMPILER::Joint(0)});
  // Leg B (+x side): bones 22-26; leg A (-x side): bones 27-31.
  const LEG legB = {6, 7, 8, 22, {9.229f, -4.709f, 0.258f, 1}, {0.419783f, -45.268715f, 0.8845f, 0},
                    {0.065521f, -44.990726f, -5.779831f, 0}, {14.222f, -4.668f, -0.006f, 1}, 14, 45.360516f};
  const LEG legA = {2, 3, 4, 27, {-9.229f, -4.709f, 0.258f, 1}, {-0.639433f, -45.267029f, 0.838179f, 0},
                    {-0.233479f, -44.9846f, -5.823016f, 0}, {-14.219f, -4.644f, -0.043f, 1}, 266, 45.360512f};
  Leg(c, legB, root);
  Leg(c, legA, root);
}

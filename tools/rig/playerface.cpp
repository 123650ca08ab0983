#include "tools/rig/playerface.h"

namespace {

using C = RIG_COMPILER;
constexpr float kDegrees = 57.29578f;

// Offsets of outputs 0 to 2 (o, o', and the two of output 2), and the gain g.
constexpr float kOffset0 = 0.25f, kOffset1 = 0.5f, kOffset2a = 0.6f, kOffset2b = 0.4f, kGain = 0.5f;

// The description's state: the compiler and the pool every constant goes to.
struct FACE {
  C* c;
  RIG_POOL* p;

  RIG_OPERAND Point(const VECTOR4& rest, RIG_OPERAND frame)
  {
    const RIG_OPERAND out = c->TempVector();
    c->Emit(RIGOP_VEC_MUL_MATRIX, out, {p->V(rest), frame});
    return out;
  }
  RIG_OPERAND Scalar() { return c->TempScalar(); }
  RIG_OPERAND Sum(std::initializer_list<RIG_OPERAND> terms)
  {
    const RIG_OPERAND s = Scalar();
    bool first = true;
    for (RIG_OPERAND t : terms) {
      if (first)
        c->Emit(RIGOP_COPY_SCALAR, s, {t});
      else
        c->Emit(RIGOP_ADD, s, {s, t});
      first = false;
    }
    return s;
  }
  RIG_OPERAND Scaled(RIG_OPERAND x, float k)
  {
    const RIG_OPERAND s = Scalar();
    c->Emit(RIGOP_MUL, s, {x, p->S(k)});
    return s;
  }
  // The rig's own point P blended with the look target T by the control weight w:
  // (1 - w) P + w T; with both weights at 0 the point itself.
  RIG_OPERAND Look(RIG_OPERAND own, uint32_t weight)
  {
    const RIG_OPERAND rest = Scalar(), out = c->TempVector();
    c->Emit(RIGOP_SUB, rest, {p->S(1.0f), C::Control(weight)});
    c->Emit(RIGOP_POINT_BLEND, out, {own, C::Control(RIG_FACE_LOOK_TARGET), rest, C::Control(weight)}, {}, 1);
    return out;
  }
  // Degrees of the arcsines of a world point's direction seen from a frame: sideways (x) and up (y).
  void AimAngles(RIG_OPERAND frame, RIG_OPERAND point, RIG_OPERAND* side, RIG_OPERAND* up)
  {
    const RIG_OPERAND inv = c->TempMatrix(), d = c->TempVector();
    c->Emit(RIGOP_MAT_INVERT_RIGID, inv, {frame});
    c->Emit(RIGOP_VEC_MUL_MATRIX, d, {point, inv});
    c->Emit(RIGOP_DIRECTION, d, {d});
    c->Emit(RIGOP_VEC_NORMALIZE, d, {d});
    for (int k = 0; k < 2; ++k) {
      const RIG_OPERAND s = Scalar();
      c->Emit(RIGOP_PICK, s, {d}, {}, static_cast<uint16_t>(k));
      c->Emit(RIGOP_ASIN, s, {s});
      c->Emit(RIGOP_MUL, s, {s, p->S(kDegrees)});
      *(k == 0 ? side : up) = s;
    }
  }
  RIG_OPERAND Euler(RIG_OPERAND x, RIG_OPERAND y, RIG_OPERAND z)
  {
    const RIG_OPERAND m = c->TempMatrix();
    c->Emit(RIGOP_ROTATION_EULER, m, {x, y, z}, {1.0f, 1.0f, 1.0f});
    return m;
  }
  // A stretch muscle: from its rest place under `parent`, aimed at `target` (a y frame for flags
  // 0), lengthened along y by the distance times the gain.
  void Muscle(RIG_OPERAND bone, RIG_OPERAND parent, const VECTOR4& rest, RIG_OPERAND target, RIG_OPERAND upPoint,
              uint16_t flags, float gain)
  {
    const RIG_OPERAND from = Point(rest, parent), frame = c->TempMatrix(), scale = c->TempMatrix(), s = Scalar();
    c->Aim(frame, from, target, upPoint, flags);
    c->Emit(RIGOP_DISTANCE, s, {from, target});
    c->Emit(RIGOP_MUL, s, {s, p->S(gain)});
    c->Emit(RIGOP_MAT_SCALE, scale, {0, s, 0});
    c->Emit(RIGOP_MAT_MULTIPLY, bone, {scale, frame});
    c->Emit(RIGOP_SET_ROW3, bone, {from});
  }
};

MATRIX4 SpineAxis()
{
  MATRIX4 a = Rig_Identity();
  a.m[1][1] = 0.999148f;
  a.m[1][2] = 0.041266f;
  a.m[2][1] = -0.041266f;
  a.m[2][2] = 0.999148f;
  return a;
}

// The ten face outputs (user floats 0 to 9). Face control Fi is control word 22 + i.
void Outputs(FACE* f, bool last)
{
  C* c = f->c;
  const auto F = [](uint32_t i) { return C::Control(RIG_FACE_CONTROLS + i); };
  const RIG_FACE_OUTPUT_TABLE& t = RIG_FACE_OUTPUTS;
  const auto Clamped = [&](uint32_t out, RIG_OPERAND sum) {
    c->Emit(RIGOP_CLAMP_BY, C::User(out), {sum, f->p->S(t.lower[out]), f->p->S(t.upper[out])});
  };
  const RIG_OPERAND g3 = f->Scaled(F(3), kGain), g4 = f->Scaled(F(4), kGain);
  const RIG_OPERAND s5 = f->Sum({F(12), F(6), F(7), F(8), F(13), F(14), g3, g4});
  if (!last) {
    const RIG_OPERAND base = f->Sum({F(5), F(0), f->p->S(kOffset0)});
    Clamped(0, base);
    Clamped(1, f->Sum({base, f->p->S(kOffset1)}));
    Clamped(2, f->Sum({base, f->p->S(kOffset2a), f->p->S(kOffset2b)}));
    Clamped(3, f->Sum({F(6), F(7), F(8), F(3), F(9), F(10), F(11)}));
    Clamped(4, f->Sum({F(7), F(8), F(9), F(10), F(11)}));
    Clamped(5, s5);
    Clamped(6, f->Sum({F(15), F(6), F(7), F(8), F(13), F(14), g3, g4}));
    Clamped(7, f->Sum({F(8), F(7), F(9), F(10), F(11), f->Scaled(F(0), kGain), f->Scaled(F(1), kGain),
                       f->Scaled(F(2), kGain), f->Scaled(F(5), kGain)}));
    return;
  }
  // The two eye values: the unclamped sum of output 5, and k less look weight C, each shaped.
  c->Emit(RIGOP_OFFSET_SCALE_BY, C::User(8), {s5, f->p->S(0.0f), f->p->S(0.1f), f->p->S(0.0f), f->p->S(2.0f)});
  const RIG_OPERAND k = f->Scalar();
  c->Emit(RIGOP_SUB, k, {f->p->S(1.0f), C::Control(RIG_FACE_LOOK_C)});
  c->Emit(RIGOP_OFFSET_SCALE_BY, C::User(9), {k, f->p->S(-0.1f), f->p->S(0.2f), f->p->S(0.0f), f->p->S(1.0f)});
}

}  // namespace

const RIG_FACE_OUTPUT_TABLE RIG_FACE_OUTPUTS = {
    {0.0f, 0.0f, 0.0f, -0.5f, -0.5f, 0.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f},
    {kOffset0, kOffset0 + kOffset1, kOffset0 + kOffset2a + kOffset2b},
    kGain,
};

void RigDescribe_PlayerFace(RIG_COMPILER* c, std::vector<float>* pool)
{
  RIG_POOL p(pool, 0);
  FACE f{c, &p};
  // The face outputs come first, before any bone.
  Outputs(&f, false);

  const RIG_OPERAND root = c->Bone(0);
  c->Emit(RIGOP_COPY_MATRIX, root, {C::Joint(0)});
  // Input conversion of the joints the head's bones follow (the body rigs' offsets).
  const MATRIX4 a9 = SpineAxis();
  MATRIX4 a9t = a9;
  a9t.m[1][2] = a9.m[2][1];
  a9t.m[2][1] = a9.m[1][2];
  const RIG_OPERAND id = p.M(Rig_Identity()), axis9 = p.M(a9);
  const auto Off = [&](float x, float y, float z) { return p.V(VECTOR4{x, y, z, 0}); };
  const RIG_OPERAND x9 = c->InputConversion(9, axis9, p.M(a9t), Off(0, 24.68f, 0.874f), 0);
  const RIG_OPERAND x15 = c->TempMatrix();
  c->Emit(RIGOP_MAT_MUL3_KEEP_A, x15, {C::Joint(15), axis9});
  c->Emit(RIGOP_ADD_ROW3, x15, {Off(0, 39.18804f, 1.954517f)});
  c->Emit(RIGOP_ROTATE_VECTOR, C::Row3(x15), {C::Row3(x15), axis9});
  const RIG_OPERAND x10 = c->InputConversion(10, id, id, Off(3.263912f, 21.77214f, 6.436025f), axis9);
  const RIG_OPERAND x16 = c->InputConversion(16, id, id, Off(-3.26391f, 21.772f, 6.43603f), axis9);
  const RIG_OPERAND x12 = c->InputConversion(12, id, id, Off(-0.246f, -5.031f, -0.708f), 0);
  const RIG_OPERAND x18 = c->InputConversion(18, id, id, Off(0.246f, -5.031f, -0.708f), 0);
  const RIG_OPERAND x13 = c->InputConversion(13, id, id, Off(27.15598f, -14.24752f, 4.534432f), id);
  const RIG_OPERAND x19 = c->InputConversion(19, id, id, Off(-27.15619f, -14.24763f, 4.534481f), id);
  const RIG_OPERAND w9 = c->TempMatrix(), w10 = c->TempMatrix(), w16 = c->TempMatrix(), w12 = c->TempMatrix();
  const RIG_OPERAND w18 = c->TempMatrix(), w13 = c->TempMatrix(), w19 = c->TempMatrix();
  c->ForwardChain(w9, x9, root);
  c->ForwardChain(w10, x10, w9);
  c->ForwardChain(w16, x16, w9);
  c->ForwardChain(w12, x12, w10);
  c->ForwardChain(w18, x18, w16);
  c->ForwardChain(w13, x13, w12);
  c->ForwardChain(w19, x19, w18);

  // Torso: turned about y toward the look target (weight B), up to 30 degrees either way.
  const RIG_OPERAND torso = c->Bone(25);
  RIG_OPERAND side, up;
  f.AimAngles(w9, f.Look(f.Point(VECTOR4{0, 20.0f, 60.0f, 1}, w9), RIG_FACE_LOOK_B), &side, &up);
  const RIG_OPERAND turn = f.Scalar(), zero = p.S(0.0f);
  c->Emit(RIGOP_REMAP_BY, turn, {side, p.S(-30.0f), p.S(30.0f), p.S(-90.0f), p.S(90.0f)});
  c->Emit(RIGOP_MAT_MULTIPLY, torso, {f.Euler(zero, turn, zero), w9});

  // Neck: the converted neck under the torso turned by two driven rotations from the look (weight
  // A), the fourth value adding to the nod, re-oriented by a pool frame.
  const RIG_OPERAND neck = c->Bone(26), neck0 = c->TempMatrix();
  c->ForwardChain(neck0, x15, torso);
  RIG_OPERAND lookSide, lookUp;
  f.AimAngles(neck0, f.Look(f.Point(VECTOR4{0, 5.0f, 60.0f, 1}, neck0), RIG_FACE_LOOK_A), &lookSide, &lookUp);
  const RIG_OPERAND yaw = f.Scalar(), nod = f.Scalar(), tilt = f.Scalar();
  c->Emit(RIGOP_REMAP_BY, yaw, {lookSide, p.S(-60.0f), p.S(60.0f), p.S(-90.0f), p.S(90.0f)});
  c->Emit(RIGOP_OFFSET_SCALE_BY, nod, {lookUp, p.S(-25.0f), p.S(0.5f), p.S(-50.0f), p.S(50.0f)});
  c->Emit(RIGOP_MUL, tilt, {C::Control(RIG_FACE_FOURTH), p.S(10.0f)});
  c->Emit(RIGOP_SUB, nod, {zero, nod});
  const RIG_OPERAND local = c->TempMatrix();
  c->Emit(RIGOP_MAT_MULTIPLY, local, {f.Euler(zero, yaw, tilt), f.Euler(nod, zero, zero)});
  c->Emit(RIGOP_MAT_MUL3_KEEP_B, local, {local, x15});
  c->Emit(RIGOP_MAT_MUL_AFFINE, local, {local, id});
  c->Emit(RIGOP_SET_ROW3, local, {C::Row3(x15)});
  c->ForwardChain(neck, local, torso);

  // Head bones under the neck: pool angles plus fractions of the neck's measured turns.
  const RIG_OPERAND neckX = f.Scalar();
  c->Emit(RIGOP_AXIS_ANGLE_X, neckX, {local});
  c->Emit(RIGOP_MUL, neckX, {neckX, p.S(kDegrees)});
  struct HEAD_BONE {
    uint32_t bone;
    float restX, shareX, restY, shareY;
    VECTOR4 at;
  };
  const HEAD_BONE heads[4] = {{29, 0.0f, 0.25f, 0.0f, 0.0f, {0, 6.0f, 2.0f, 1}},
                              {30, 2.0f, 0.5f, 0.0f, 0.0f, {0, 9.0f, 3.0f, 1}},
                              {31, 0.0f, 0.2f, 0.0f, 0.3f, {2.5f, 8.0f, 7.0f, 1}},
                              {32, 0.0f, 0.2f, 0.0f, -0.3f, {-2.5f, 8.0f, 7.0f, 1}}};
  for (const HEAD_BONE& h : heads) {
    const RIG_OPERAND ax = f.Sum({p.S(h.restX), f.Scaled(neckX, h.shareX)});
    const RIG_OPERAND ay = f.Sum({p.S(h.restY), f.Scaled(lookSide, h.shareY)});
    const RIG_OPERAND m = f.Euler(ax, ay, zero);
    c->Emit(RIGOP_MAT_MUL_AFFINE, m, {m, id});
    c->Emit(RIGOP_SET_ROW3, m, {p.V(h.at)});
    c->ForwardChain(c->Bone(h.bone), m, neck);
  }

  // Look aim bone: from a point of the neck toward the look target (weight C), turned by a pool
  // frame, placed at a point that aim carries.
  const RIG_OPERAND aimFrom = f.Point(VECTOR4{0, 8.0f, 8.0f, 1}, neck);
  const RIG_OPERAND aimAt = f.Look(f.Point(VECTOR4{0, 8.0f, 60.0f, 1}, neck), RIG_FACE_LOOK_C);
  const RIG_OPERAND aim = c->TempMatrix(), aimUp = f.Point(VECTOR4{0, 60.0f, 8.0f, 1}, neck);
  c->Aim(aim, aimFrom, aimAt, aimUp, 0);
  const RIG_OPERAND lookBone = c->Bone(105);
  c->Emit(RIGOP_MAT_MUL_AFFINE, lookBone, {aim, id});
  c->Emit(RIGOP_SET_ROW3, lookBone, {f.Point(VECTOR4{0, 2.0f, 0, 1}, aim)});

  // Upper-arm frames (measuring only): aimed at the elbows with poles carried by the torso.
  const RIG_OPERAND upperA = c->TempMatrix(), upperB = c->TempMatrix();
  c->Aim(upperA, C::Row3(w12), C::Row3(w13), f.Point(VECTOR4{13.088699f, 25.948954f, 3.147424f, 1}, torso), 266);
  c->Aim(upperB, C::Row3(w18), C::Row3(w19), f.Point(VECTOR4{-13.047897f, 25.868061f, 3.137613f, 1}, torso), 14);

  // Collar-region bones: aimed at points of the upper arms, stretched by the distance.
  const RIG_OPERAND over = f.Point(VECTOR4{0, 60.0f, 0, 1}, torso);
  f.Muscle(c->Bone(33), torso, VECTOR4{3.263912f, 21.488f, 7.329f, 1}, f.Point(VECTOR4{0, 4.0f, 0, 1}, upperA), over, 266,
           0.051881f);
  f.Muscle(c->Bone(35), torso, VECTOR4{-3.263912f, 21.488f, 7.329f, 1}, f.Point(VECTOR4{0, 4.0f, 0, 1}, upperB), over, 14,
           0.051881f);

  // Torso muscles 43-48: y frames from points of the torso at points of the upper arms, up the
  // torso's z axis.
  struct MUSCLE {
    uint32_t bone;
    VECTOR4 rest, along;
    float gain;
  };
  const MUSCLE muscles[6] = {{43, {3.994629f, 18.8868f, -10.2066f, 1}, {0, 6.0f, -3.0f, 1}, 0.052427f},
                             {44, {-3.994629f, 18.8868f, -10.2066f, 1}, {0, 6.0f, -3.0f, 1}, 0.049394f},
                             {45, {9.331134f, 0.86717f, -9.64599f, 1}, {0, 10.0f, -2.0f, 1}, 0.038725f},
                             {46, {-9.331134f, 0.86717f, -9.64599f, 1}, {0, 10.0f, -2.0f, 1}, 0.038725f},
                             {47, {15.23642f, -3.296193f, -0.264458f, 1}, {0, 12.0f, 0, 1}, 0.038233f},
                             {48, {-15.23642f, -3.296193f, -0.264458f, 1}, {0, 12.0f, 0, 1}, 0.038233f}};
  for (const MUSCLE& m : muscles) {
    const RIG_OPERAND from = f.Point(m.rest, torso), upPoint = c->TempVector();
    c->Emit(RIGOP_VEC_ADD, upPoint, {from, C::Row(torso, 2)});
    f.Muscle(c->Bone(m.bone), torso, m.rest, f.Point(m.along, m.bone % 2 ? upperA : upperB), upPoint, 0, m.gain);
  }

  // Two pose readers on the converted shoulders; the reader offsets add to one weight of each,
  // which turns the shoulder correctives under the upper arms.
  struct CORRECTIVE {
    uint32_t bone;
    RIG_OPERAND joint, upper;
    VECTOR4 rest, radii, at;
    uint16_t pick;
  };
  const CORRECTIVE correctives[2] = {
      {104, x12, upperA, {-0.246f, -5.031f, -0.708f, 1}, {0.999f, 0.94f, 0.966f, 0.682f}, {0.38051f, -0.701298f, -2.084808f, 1}, 1},
      {76, x18, upperB, {0.246f, -5.031f, -0.708f, 1}, {0.999f, 0.682f, 0.966f, 0.94f}, {-0.3805f, -0.702f, -2.084804f, 1}, 3}};
  for (uint32_t k = 0; k < 2; ++k) {
    const CORRECTIVE& r = correctives[k];
    const RIG_OPERAND weights = c->TempVector(), am = c->TempVector();
    c->Emit(RIGOP_POSE_SECTOR, weights,
            {p.M(Rig_Translation(r.rest.x, r.rest.y, r.rest.z)), r.joint, p.V(VECTOR4{90.0f, 180.0f, 270.0f, 359.99f}),
             p.V(r.radii), am},
            {}, 4);
    const RIG_OPERAND w = f.Scalar(), angle = f.Scalar();
    c->Emit(RIGOP_PICK, w, {weights}, {}, r.pick);
    c->Emit(RIGOP_ADD, w, {w, C::Control(RIG_FACE_READER_OFFSET + k)});
    c->Emit(RIGOP_OFFSET_SCALE_BY, angle, {w, zero, p.S(20.0f), zero, p.S(1.0f)});
    const RIG_OPERAND toElbow = c->TempMatrix();
    c->Emit(RIGOP_AIM_Y, toElbow, {p.V(VECTOR4{0, 1.0f, 0, 0}), p.V(VECTOR4{0, 0, 1.0f, 0})});
    c->Emit(RIGOP_MAT_MUL3_KEEP_B, toElbow, {f.Euler(angle, zero, zero), toElbow});
    c->Emit(RIGOP_SET_ROW3, toElbow, {p.V(r.at)});
    c->ForwardChain(c->Bone(r.bone), toElbow, r.upper);
  }

  // Output orient: the torso back into the render bone's axes.
  const RIG_OPERAND spineFix = p.M(a9);
  c->Emit(RIGOP_PRE_ROTATE_PAIR, torso, {spineFix, id, neck});
  Outputs(&f, true);
  c->SetExtents(RIG_FACE_CONTROLS + RIG_FACE_CONTROL_COUNT, RIG_PLAYER_FACE_OUTPUTS,
                RIG_PLAYER_FACE_POOL_FLOATS);
  // The head ships the whole pool; the rig reads the part it was given values for.
  pool->resize(RIG_PLAYER_FACE_POOL_FLOATS, 0.0f);
}

std::vector<float> RigPool_PlayerFace()
{
  std::vector<float> pool;
  RIG_COMPILER c("player face");
  RigDescribe_PlayerFace(&c, &pool);
  return pool;
}

#include "tools/rig/rigcompiler.h"

#include <cstdio>
#include <cstring>

MATRIX4 Rig_Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

MATRIX4 Rig_Translation(float x, float y, float z)
{
  MATRIX4 m = Rig_Identity();
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

RIG_OPERAND RIG_COMPILER::Bone(uint32_t bone)
{
  if (bone + 1 > boneCount_) boneCount_ = bone + 1;
  return RigOperand(RIG_BONE, 16 * bone);
}

RIG_OPERAND RIG_COMPILER::Temp(uint32_t floats)
{
  const RIG_OPERAND o = RigOperand(RIG_TEMP, temps_);
  temps_ += (floats + 3) & ~3u;
  return o;
}

RIG_OPERAND RIG_COMPILER::ConstFloats(const float* f, uint32_t n, uint32_t align)
{
  // Equal constants are stored once.
  for (size_t at = 0; at + n <= constants_.size(); at += align)
    if (std::memcmp(&constants_[at], f, 4 * n) == 0) return RigOperand(RIG_CONST, uint32_t(at));
  while (constants_.size() % 4) constants_.push_back(0.0f);
  const uint32_t at = uint32_t(constants_.size());
  constants_.insert(constants_.end(), f, f + n);
  while (constants_.size() % 4) constants_.push_back(0.0f);
  return RigOperand(RIG_CONST, at);
}

RIG_OPERAND RIG_COMPILER::Const(const MATRIX4& m) { return ConstFloats(&m.m[0][0], 16, 4); }
RIG_OPERAND RIG_COMPILER::Const(const VECTOR4& v) { return ConstFloats(&v.x, 4, 4); }
RIG_OPERAND RIG_COMPILER::Const(float x) { return ConstFloats(&x, 1, 4); }

void RIG_COMPILER::Emit(RIG_OP op, RIG_OPERAND result, std::initializer_list<RIG_OPERAND> args,
                        std::initializer_list<float> params, uint16_t mode)
{
  RIG_NODE n{};
  n.op = op;
  n.mode = mode;
  n.result = result;
  uint32_t i = 0;
  for (RIG_OPERAND a : args) n.args[i++] = a;
  i = 0;
  for (float p : params) n.params[i++] = p;
  nodes_.push_back(n);
}

RIG_OPERAND RIG_COMPILER::InputConversion(uint32_t joint, const MATRIX4& axis, const MATRIX4* orient,
                                          const VECTOR4* offset, const MATRIX4* parentAxis)
{
  const RIG_OPERAND a = Const(axis);
  const RIG_OPERAND o = orient != nullptr ? Const(*orient) : 0;
  const RIG_OPERAND t = offset != nullptr ? Const(*offset) : 0;
  const RIG_OPERAND p = offset != nullptr && parentAxis != nullptr ? Const(*parentAxis) : 0;
  return InputConversion(joint, a, o, t, p);
}

RIG_OPERAND RIG_COMPILER::InputConversion(uint32_t joint, RIG_OPERAND axis, RIG_OPERAND orient, RIG_OPERAND offset,
                                          RIG_OPERAND parentAxis)
{
  const RIG_OPERAND m = TempMatrix();
  const RIG_OPERAND at = TempMatrix();
  Emit(RIGOP_MAT_TRANSPOSE3, at, {axis});
  Emit(RIGOP_MAT_MUL3_KEEP_B, m, {at, Joint(joint)});
  Emit(RIGOP_MAT_MUL3_KEEP_A, m, {m, axis});
  if (orient != 0) Emit(RIGOP_MAT_MUL3_KEEP_A, m, {m, orient});
  if (offset != 0) {
    Emit(RIGOP_ADD_ROW3, m, {offset});
    if (parentAxis != 0) Emit(RIGOP_ROTATE_VECTOR, Row3(m), {Row3(m), parentAxis});
  }
  return m;
}

void RIG_COMPILER::ForwardChain(RIG_OPERAND out, RIG_OPERAND local, RIG_OPERAND parent)
{
  Emit(RIGOP_MAT_MULTIPLY, out, {local, parent});
}

void RIG_COMPILER::FixedChild(RIG_OPERAND out, const MATRIX4& k, RIG_OPERAND parent)
{
  Emit(RIGOP_MAT_MULTIPLY, out, {Const(k), parent});
}

void RIG_COMPILER::Aim(RIG_OPERAND out, RIG_OPERAND from, RIG_OPERAND to, RIG_OPERAND upPoint, uint16_t flags)
{
  const RIG_OPERAND dir = TempVector(), up = TempVector();
  Emit(RIGOP_POINT_DIFF, dir, {to, from});
  Emit(RIGOP_DIRECTION, dir, {dir});
  Emit(RIGOP_POINT_DIFF, up, {upPoint, from});
  Emit(RIGOP_DIRECTION, up, {up});
  Emit(flags == 0 ? RIGOP_AIM_Y : RIGOP_AIM_AXES, out, {dir, up}, {}, flags);
  Emit(RIGOP_SET_ROW3, out, {from});
}

RIG_OPERAND RIG_COMPILER::DrivenRotationY(RIG_OPERAND angleDegrees, float factor)
{
  const RIG_OPERAND m = TempMatrix();
  Emit(RIGOP_ROTATION_EULER, m, {0, angleDegrees, 0}, {0.0f, factor, 0.0f});
  return m;
}

RIG_OPERAND RIG_COMPILER::MeasureTwist(RIG_OPERAND segment, RIG_OPERAND reference, RIG_OPERAND nextPoint)
{
  // Both the next joint and the segment's z axis in the reference bone's space.
  const RIG_OPERAND inv = TempMatrix(), dir = TempVector(), up = TempVector(), frame = TempMatrix();
  const RIG_OPERAND twist = TempScalar();
  Emit(RIGOP_MAT_INVERT_RIGID, inv, {reference});
  Emit(RIGOP_VEC_MUL_MATRIX, dir, {nextPoint, inv});
  Emit(RIGOP_POINT_DIFF, dir, {dir, Const(VECTOR4{0, 0, 0, 1})});
  Emit(RIGOP_DIRECTION, dir, {dir});
  Emit(RIGOP_ROTATE_VECTOR, up, {Row(segment, 2), inv});
  Emit(RIGOP_DIRECTION, up, {up});
  Emit(RIGOP_AIM_Y, frame, {dir, up});
  // asin(-M[0][2]) in degrees.
  Emit(RIGOP_AXIS_ANGLE_Y, twist, {frame});
  Emit(RIGOP_MUL_ADD, twist, {twist}, {57.29578f, 0.0f});
  return twist;
}

void RIG_COMPILER::OutputOrient(const std::vector<std::pair<RIG_OPERAND, const MATRIX4*>>& bones)
{
  size_t i = 0;
  for (; i + 1 < bones.size(); i += 2)
    Emit(RIGOP_PRE_ROTATE_PAIR, bones[i].first, {Const(*bones[i].second), Const(*bones[i + 1].second), bones[i + 1].first});
  if (i < bones.size()) Emit(RIGOP_MAT_MUL3_KEEP_B, bones[i].first, {Const(*bones[i].second), bones[i].first});
}

RIG_OPERAND RIG_COMPILER::Weight(uint32_t w)
{
  if (w + 1 > weightCount_) weightCount_ = w + 1;
  return RigOperand(RIG_WEIGHT, w);
}

void RIG_COMPILER::SetExtents(uint32_t controlFloats, uint32_t userFloats, uint32_t modelFloats)
{
  controlFloats_ = controlFloats;
  userFloats_ = userFloats;
  modelFloats_ = modelFloats;
}

RIG_DATA RIG_COMPILER::Data() const
{
  RIG_DATA d{};
  d.name = name_.c_str();
  d.nodes = nodes_.data();
  d.nodeCount = uint32_t(nodes_.size());
  d.constants = constants_.data();
  d.constantCount = uint32_t(constants_.size());
  d.tempFloats = temps_;
  d.boneCount = boneCount_;
  d.weightCount = weightCount_;
  d.controlFloats = controlFloats_;
  d.userFloats = userFloats_;
  d.modelFloats = modelFloats_;
  return d;
}

std::string RIG_COMPILER::Source(const char* symbol) const
{
  // Each rig's tables live in a namespace of their own, so that one file holds many rigs.
  std::string s = "// Written by the rig compiler: do not edit.\n#include \"basketball/code/rigs/rigeval.h\"\n\nnamespace " +
                  std::string(symbol) + "_tables {\n";
  char line[256];
  s += "alignas(16) const float kConstants[] = {\n";
  for (size_t i = 0; i < constants_.size(); ++i) {
    std::snprintf(line, sizeof line, "%s%af,%s", i % 4 ? " " : "  ", constants_[i], i % 4 == 3 ? "\n" : "");
    s += line;
  }
  if (constants_.empty()) s += "  0.0f,\n";
  s += "};\nconst RIG_NODE kNodes[] = {\n";
  for (const RIG_NODE& n : nodes_) {
    std::snprintf(line, sizeof line, "  {%u, %u, 0x%08Xu, {0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu}, {%af, %af, %af, %af}},\n",
                  n.op, n.mode, n.result, n.args[0], n.args[1], n.args[2], n.args[3], n.args[4], n.params[0], n.params[1],
                  n.params[2], n.params[3]);
    s += line;
  }
  s += "};\n}  // namespace\n\n";
  const std::string ns = std::string(symbol) + "_tables::";
  std::snprintf(line, sizeof line,
                "extern const RIG_DATA %s;\nconst RIG_DATA %s = {\"%s\", %skNodes, %u, %skConstants, %u, %u, %u, %u, %u, %u, %u};\n",
                symbol, symbol, name_.c_str(), ns.c_str(), uint32_t(nodes_.size()), ns.c_str(), uint32_t(constants_.size()), temps_, controlFloats_,
                userFloats_, modelFloats_, boneCount_, weightCount_);
  s += line;
  return s;
}

namespace {

// An operand as a float pointer expression of the straight-line function.
std::string Ptr(RIG_OPERAND o)
{
  static const char* const kBase[RIG_OPERAND_KINDS] = {"z", "s", "b", "w", "c", "k", "m", "t", "u"};
  return std::string("(") + kBase[o >> 24] + " + " + std::to_string(o & 0xFFFFFFu) + ")";
}
std::string Mat(RIG_OPERAND o) { return "reinterpret_cast<MATRIX4*>" + Ptr(o); }
std::string Vec(RIG_OPERAND o) { return "reinterpret_cast<VECTOR4*>" + Ptr(o); }
std::string Sc(RIG_OPERAND o) { return "*" + Ptr(o); }
std::string F(float x)
{
  char b[32];
  std::snprintf(b, sizeof b, "%af", x);
  return b;
}

}  // namespace

std::string RIG_COMPILER::StraightLineSource(const char* function, const char* symbol) const
{
  // The plain-form rigs without a control, user or model block.
  std::string s = "void " + std::string(function) +
                  "(const MATRIX4* pose, MATRIX4* bones)\n{\n  alignas(16) float t[" + std::to_string(temps_ + 4) +
                  "];\n  alignas(16) static const float z[16] = {};\n  float* s = const_cast<float*>(&pose[0].m[0][0]);\n"
                  "  float* b = &bones[0].m[0][0];\n  float* k = const_cast<float*>(" + symbol + ".constants);\n";
  for (const RIG_NODE& n : nodes_) {
    const RIG_OPERAND r = n.result;
    const RIG_OPERAND* a = n.args;
    const float* p = n.params;
    std::string line;
    switch (n.op) {
      case RIGOP_COPY_MATRIX: line = "*" + Mat(r) + " = *" + Mat(a[0]) + ";"; break;
      case RIGOP_MAT_MULTIPLY: line = "Math_MatMultiply(" + Mat(r) + ", " + Mat(a[0]) + ", " + Mat(a[1]) + ");"; break;
      case RIGOP_MAT_MUL3_KEEP_A: line = "Math_MatMul3x3KeepA(" + Mat(r) + ", " + Mat(a[0]) + ", " + Mat(a[1]) + ");"; break;
      case RIGOP_MAT_MUL3_KEEP_B: line = "Math_MatMul3x3KeepB(" + Mat(r) + ", " + Mat(a[0]) + ", " + Mat(a[1]) + ");"; break;
      case RIGOP_MAT_TRANSPOSE3: line = "Math_MatTranspose3x3(" + Mat(r) + ", " + Mat(a[0]) + ");"; break;
      case RIGOP_MAT_INVERT_RIGID:
        line = "{ const MATRIX4 x = *" + Mat(a[0]) + "; Math_MatInvertRigid(" + Mat(r) + ", &x); }";
        break;
      case RIGOP_ROTATE_VECTOR: line = "Math_Vec3MulMatrix3x3(" + Vec(r) + ", " + Vec(a[0]) + ", " + Mat(a[1]) + ");"; break;
      case RIGOP_VEC_MUL_MATRIX:
        line = "{ const VECTOR4 x = *" + Vec(a[0]) + "; Math_Vec4MulMatrix(" + Mat(a[1]) + ", &x, " + Vec(r) + "); }";
        break;
      case RIGOP_AIM_Y:
      case RIGOP_AIM_AXES:
        line = "{ VECTOR4 n; Math_Vec4Normalize(&n, " + Vec(a[0]) + "); if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f && n.w == 0.0f) { "
               "std::memset(" + Mat(r) + ", 0, 64); " + Mat(r) + "->m[3][3] = 1.0f; } else { const VECTOR4 u = *" + Vec(a[1]) + "; " +
               (n.op == RIGOP_AIM_Y ? "Math_MatBasisRows(" + Mat(r) + ", &n, &u);"
                                    : "Math_MatBasisArranged(" + Mat(r) + ", &n, &u, " + std::to_string(n.mode) + ");") +
               " } }";
        break;
      case RIGOP_ROTATION_EULER:
        line = "Math_RotationFromAngles(" + Mat(r) + ", Math_DegreesToAngle(" + Sc(a[0]) + " * " + F(p[0]) +
               "), Math_DegreesToAngle(" + Sc(a[1]) + " * " + F(p[1]) + "), Math_DegreesToAngle(" + Sc(a[2]) + " * " +
               F(p[2]) + "));";
        break;
      case RIGOP_SET_ROW3:
        line = "{ const VECTOR4 v = *" + Vec(a[0]) + "; std::memcpy(" + Mat(r) + "->m[3], &v, 16); }";
        break;
      case RIGOP_ADD_ROW3:
        line = "{ const VECTOR4 v = *" + Vec(a[0]) + "; MATRIX4* m = " + Mat(r) +
               "; m->m[3][0] += v.x; m->m[3][1] += v.y; m->m[3][2] += v.z; }";
        break;
      case RIGOP_VEC_ADD: line = "Math_Vec4AddU(" + Vec(r) + ", " + Vec(a[0]) + ", " + Vec(a[1]) + ");"; break;
      case RIGOP_POINT_DIFF:
        line = "{ const VECTOR4 x = *" + Vec(a[0]) + ", y = *" + Vec(a[1]) + "; *" + Vec(r) +
               " = VECTOR4{x.x - y.x, x.y - y.y, x.z - y.z, x.w - y.w + 1.0f}; }";
        break;
      case RIGOP_DIRECTION:
        line = "{ const VECTOR4 v = *" + Vec(a[0]) + "; *" + Vec(r) + " = VECTOR4{v.x, v.y, v.z, v.w - 1.0f}; }";
        break;
      case RIGOP_POINT_BLEND:
        if (n.mode & 1) return std::string();
        line = "{ const VECTOR4 x = *" + Vec(a[0]) + ", y = *" + Vec(a[1]) + "; const float wa = " + Sc(a[2]) +
               ", wb = " + Sc(a[3]) + ", sum = wa + wb; *" + Vec(r) +
               " = VECTOR4{(wa * x.x + wb * y.x) / sum, (wa * x.y + wb * y.y) / sum, (wa * x.z + wb * y.z) / sum, 1.0f}; }";
        break;
      case RIGOP_PICK: line = "*" + Ptr(r) + " = " + Ptr(a[0]) + "[" + std::to_string(n.mode & 3) + "];"; break;
      case RIGOP_MUL_ADD: line = "*" + Ptr(r) + " = " + Sc(a[0]) + " * " + F(p[0]) + " + " + F(p[1]) + ";"; break;
      case RIGOP_OFFSET_SCALE:
        line = "*" + Ptr(r) + " = Rig_OffsetScale(" + Sc(a[0]) + ", " + F(p[0]) + ", " + F(p[1]) + ", " + F(p[2]) + ", " +
               F(p[3]) + ");";
        break;
      case RIGOP_AXIS_ANGLE_Y: line = "*" + Ptr(r) + " = Rig_AxisAngleY(" + Mat(a[0]) + ");"; break;
      default: return std::string();  // a kind this form does not write
    }
    s += "  " + line + "\n";
  }
  return s + "}\n";
}

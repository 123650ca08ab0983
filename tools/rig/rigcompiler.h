// The rig compiler: a rig is described in the node patterns of the rig engine (input conversion,
// forward chain, fixed child, aim, driven rotation, twist, output orient) and compiled into the
// engine's rig data (node list, constant table, working-set size), which the build writes as a
// source file the program links.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basketball/code/rigs/rigeval.h"
#include "core/maths.h"

// The identity, and a translation, as the descriptions build their constant frames.
MATRIX4 Rig_Identity();
MATRIX4 Rig_Translation(float x, float y, float z);

class RIG_COMPILER {
 public:
  explicit RIG_COMPILER(const char* name) : name_(name) {}

  // Operands.
  static RIG_OPERAND Joint(uint32_t joint) { return RigOperand(RIG_SOURCE, 16 * joint); }
  static RIG_OPERAND JointRow3(uint32_t joint) { return RigOperand(RIG_SOURCE, 16 * joint + 12); }
  RIG_OPERAND Bone(uint32_t bone);  // also records the bone count
  static RIG_OPERAND Row3(RIG_OPERAND matrix) { return matrix + 12; }
  static RIG_OPERAND Row(RIG_OPERAND matrix, uint32_t row) { return matrix + 4 * row; }
  RIG_OPERAND Const(const MATRIX4& m);
  RIG_OPERAND Const(const VECTOR4& v);
  RIG_OPERAND Const(float x);
  RIG_OPERAND TempMatrix() { return Temp(16); }
  RIG_OPERAND TempVector() { return Temp(4); }
  RIG_OPERAND TempScalar() { return Temp(4); }  // kept on four-float steps for the vector loads

  void Emit(RIG_OP op, RIG_OPERAND result, std::initializer_list<RIG_OPERAND> args,
            std::initializer_list<float> params = {}, uint16_t mode = 0);

  // Pattern 1: the animated rotation of source joint j in the rig's axes (A^T.R.A.B) with its
  // local translation; orient, offset and the parent's axis are optional.
  RIG_OPERAND InputConversion(uint32_t joint, const MATRIX4& axis, const MATRIX4* orient, const VECTOR4* offset,
                              const MATRIX4* parentAxis);
  // The same over operands (a model-form rig's pool values); 0 for an orient, offset or parent axis
  // the conversion does without.
  RIG_OPERAND InputConversion(uint32_t joint, RIG_OPERAND axis, RIG_OPERAND orient, RIG_OPERAND offset,
                              RIG_OPERAND parentAxis);
  // Pattern 2: out = local . parent.
  void ForwardChain(RIG_OPERAND out, RIG_OPERAND local, RIG_OPERAND parent);
  // Pattern 3: out = K . parent.
  void FixedChild(RIG_OPERAND out, const MATRIX4& k, RIG_OPERAND parent);
  // Pattern 4: out's rotation aims from point `from` to point `to` with the up point `upPoint`
  // (flags 0: the plain y aim), translation the `from` point.
  void Aim(RIG_OPERAND out, RIG_OPERAND from, RIG_OPERAND to, RIG_OPERAND upPoint, uint16_t flags);
  // Pattern 5: a rotation about y by `angle` (degrees, a scalar operand) times the factor.
  RIG_OPERAND DrivenRotationY(RIG_OPERAND angleDegrees, float factor);
  // Pattern 6: the twist in degrees of a segment whose frame is `segment` (world), measured in the
  // space of `reference` (world) towards the next joint at `nextPoint` (world point).
  RIG_OPERAND MeasureTwist(RIG_OPERAND segment, RIG_OPERAND reference, RIG_OPERAND nextPoint);
  // Pattern 10: bones turned into the render bones' axes, in pairs with a last odd one.
  void OutputOrient(const std::vector<std::pair<RIG_OPERAND, const MATRIX4*>>& bones);

  // Control, user and model-pool floats the rig may read, and channel weights it writes.
  static RIG_OPERAND Control(uint32_t f) { return RigOperand(RIG_CONTROL, f); }
  static RIG_OPERAND User(uint32_t f) { return RigOperand(RIG_USER, f); }
  static RIG_OPERAND Model(uint32_t f) { return RigOperand(RIG_MODEL, f); }
  RIG_OPERAND Weight(uint32_t w);  // also records the weight count
  void SetExtents(uint32_t controlFloats, uint32_t userFloats, uint32_t modelFloats);

  uint32_t boneCount() const { return boneCount_; }
  // The compiled rig as the source of a file that defines `const RIG_DATA <symbol>`.
  std::string Source(const char* symbol) const;
  // The same rig as one straight-line function `void function(pose, bones)` over the constants of
  // the RIG_DATA `symbol`, a call per node, for timing the engine against; empty when the rig uses
  // a kind or block that form does not write.
  std::string StraightLineSource(const char* function, const char* symbol) const;
  // The rig data in memory (valid while the compiler lives), for tests.
  RIG_DATA Data() const;

 private:
  RIG_OPERAND Temp(uint32_t floats);
  RIG_OPERAND ConstFloats(const float* f, uint32_t n, uint32_t align);

  std::string name_;
  std::vector<RIG_NODE> nodes_;
  std::vector<float> constants_;
  uint32_t temps_ = 0;
  uint32_t boneCount_ = 0;
  uint32_t weightCount_ = 0;
  uint32_t controlFloats_ = 0, userFloats_ = 0, modelFloats_ = 0;
};

// Constants of a model-form rig: each goes into the pool the model carries (matrices, vectors and
// scalars each from a four-float boundary) and is read from the model.
class RIG_POOL {
 public:
  RIG_POOL(std::vector<float>* values, uint32_t first) : v_(values) { v_->assign(first, 0.0f); }
  RIG_OPERAND M(const MATRIX4& m) { return Put(&m.m[0][0], 16); }
  RIG_OPERAND V(const VECTOR4& p) { return Put(&p.x, 4); }
  RIG_OPERAND S(float x) { return Put(&x, 1); }
  uint32_t size() const { return static_cast<uint32_t>(v_->size()); }

 private:
  RIG_OPERAND Put(const float* f, uint32_t n)
  {
    while (v_->size() % 4 != 0) v_->push_back(0.0f);
    const uint32_t at = static_cast<uint32_t>(v_->size());
    v_->insert(v_->end(), f, f + n);
    return RIG_COMPILER::Model(at);
  }
  std::vector<float>* v_;
};

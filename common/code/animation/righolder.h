// The rig evaluator holder: an actor binds one evaluator to a model instance once, arms it each
// frame with that frame's pose and the character's scale, and runs it when the model is about to
// be drawn. The evaluator writes the bones of the model's first scene node in a unit-size space;
// the run then scales every bone it wrote by the character's scale.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct MODEL_INSTANCE;

// Source pose: the 23 local joint matrices of the animation skeleton, matrix 0 the root placement
// with its scale removed. Control block: the owner's per-frame floats (may be null). The user word
// is passed through unchanged.
typedef void (*RIG_EVALUATOR)(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights,
                              uintptr_t user);
// The model form also receives the bound model instance (its constant pool).
typedef void (*RIG_EVALUATOR_MODEL)(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model,
                                    MATRIX4* bones, float* weights, uintptr_t user);

enum : int32_t { RIG_SOURCE_JOINTS = 23 };

class NEW_MATHNODE_COMPUTER_INTERFACE {
 public:
  virtual ~NEW_MATHNODE_COMPUTER_INTERFACE() = default;
  // The joint count is what every caller passes (the pose length); it is not kept.
  virtual void BindModelForm(MODEL_INSTANCE* model, RIG_EVALUATOR_MODEL evaluator, int32_t jointCount) = 0;
  virtual void BindPlainForm(MODEL_INSTANCE* model, RIG_EVALUATOR evaluator, int32_t jointCount) = 0;
  virtual void Reset() = 0;
  // Ignored while no model instance is bound; a second arm before the run replaces the first.
  virtual void Arm(const MATRIX4* pose, float scale, const float* control, uintptr_t user) = 0;
  // Only the first run after an arm evaluates.
  virtual void Run() = 0;
};

class NEW_MATHNODE_COMPUTER_GENSRC final : public NEW_MATHNODE_COMPUTER_INTERFACE {
 public:
  NEW_MATHNODE_COMPUTER_GENSRC() = default;
  ~NEW_MATHNODE_COMPUTER_GENSRC() override;
  void BindModelForm(MODEL_INSTANCE* model, RIG_EVALUATOR_MODEL evaluator, int32_t jointCount) override;
  void BindPlainForm(MODEL_INSTANCE* model, RIG_EVALUATOR evaluator, int32_t jointCount) override;
  void Reset() override;
  void Arm(const MATRIX4* pose, float scale, const float* control, uintptr_t user) override;
  void Run() override;

  float scale = 0.0f;  // 0 until armed since binding
  MODEL_INSTANCE* model = nullptr;
  RIG_EVALUATOR plainEvaluator = nullptr;
  RIG_EVALUATOR_MODEL modelEvaluator = nullptr;  // preferred when set
  const MATRIX4* pose = nullptr;
  const float* control = nullptr;
  uintptr_t user = 0;
  int32_t armed = 0;  // 1 between an arm and the next run
};
static_assert(sizeof(NEW_MATHNODE_COMPUTER_GENSRC) == 36);

// Storage for owners that reach their holder through an interface pointer kept right behind it.
struct RIG_HOLDER_STORAGE {
  alignas(NEW_MATHNODE_COMPUTER_GENSRC) uint8_t bytes[sizeof(NEW_MATHNODE_COMPUTER_GENSRC)];
  NEW_MATHNODE_COMPUTER_INTERFACE* holder;
};
static_assert(sizeof(RIG_HOLDER_STORAGE) == 40);

void Holder_Construct(RIG_HOLDER_STORAGE* storage);
// Destroys the holder in place (the storage belongs to the owner) and clears the pointer.
void Holder_Destroy(RIG_HOLDER_STORAGE* storage);

// Every bone of the model's first scene node that no one wrote since the last run (the run
// leaves those with a 0 in the last corner, as a skeleton's bones start) goes to its rest place
// under its parent, so that whatever skin it carries follows the body. Owners call it once the
// rig and their own writers (the posed joints) are done, before the hand poses.
void Holder_RestUnwrittenBones(MODEL_INSTANCE* model);

// Copies the matrix with the x, y and z of all four rows divided by the length of row 0's x, y, z
// and returns that length: the root placement at unit size, and the size. A zero-length row 0
// (an actor of scale 0) is copied as it is and gives 0, so no infinity or NaN reaches the bones.
float Math_MatCopyUnscaled(const MATRIX4* source, MATRIX4* destination);

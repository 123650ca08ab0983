#include "common/code/animation/righolder.h"

#include <new>
#include <xmmintrin.h>

#include "core/vecmat.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

NEW_MATHNODE_COMPUTER_GENSRC::~NEW_MATHNODE_COMPUTER_GENSRC() = default;

void NEW_MATHNODE_COMPUTER_GENSRC::BindModelForm(MODEL_INSTANCE* m, RIG_EVALUATOR_MODEL evaluator, int32_t)
{
  Reset();
  model = m;
  modelEvaluator = evaluator;
}

void NEW_MATHNODE_COMPUTER_GENSRC::BindPlainForm(MODEL_INSTANCE* m, RIG_EVALUATOR evaluator, int32_t)
{
  Reset();
  model = m;
  plainEvaluator = evaluator;
}

void NEW_MATHNODE_COMPUTER_GENSRC::Reset()
{
  scale = 0.0f;
  model = nullptr;
  plainEvaluator = nullptr;
  modelEvaluator = nullptr;
  pose = nullptr;
  control = nullptr;
  user = 0;
  armed = 0;
}

void NEW_MATHNODE_COMPUTER_GENSRC::Arm(const MATRIX4* p, float s, const float* c, uintptr_t u)
{
  if (model == nullptr) return;
  pose = p;
  scale = s;
  control = c;
  user = u;
  armed = 1;
}

void NEW_MATHNODE_COMPUTER_GENSRC::Run()
{
  if (!armed) return;
  armed = 0;
  // A model without a scene node, bone matrices or an evaluator has nothing to write.
  if (model->nodeCount == 0 || model->nodes == nullptr) return;
  SCENE_NODE* node = &model->nodes[0];
  MATRIX4* bones = node->boneMatrices;
  if (bones == nullptr || pose == nullptr || (modelEvaluator == nullptr && plainEvaluator == nullptr)) return;
  const uint32_t n = node->mesh != nullptr ? Skeleton_GetBoneCount(node->mesh) : 0;
  // Each bone's last corner is cleared first: a bone the evaluator writes comes back with its 1,
  // one it leaves keeps the 0 until Holder_RestUnwrittenBones places it. Only written bones are
  // scaled: scaling the others again each frame grew them without end.
  for (uint32_t i = 0; i < n; ++i) bones[i].m[3][3] = 0.0f;
  if (modelEvaluator != nullptr) {
    modelEvaluator(pose, control, model, bones, node->morphWeights, user);
  } else {
    plainEvaluator(pose, control, bones, node->morphWeights, user);
  }
  // Every row times (s, s, s, 1): the bone followed by the uniform scale about the origin.
  const __m128 k = _mm_setr_ps(scale, scale, scale, 1.0f);
  float* f = &bones[0].m[0][0];
  for (uint32_t i = 0; i < n; ++i, f += 16) {
    _mm_prefetch(reinterpret_cast<const char*>(f + 64), _MM_HINT_T0);
    if (f[15] == 0.0f) continue;
    _mm_storeu_ps(f, _mm_mul_ps(_mm_loadu_ps(f), k));
    _mm_storeu_ps(f + 4, _mm_mul_ps(_mm_loadu_ps(f + 4), k));
    _mm_storeu_ps(f + 8, _mm_mul_ps(_mm_loadu_ps(f + 8), k));
    _mm_storeu_ps(f + 12, _mm_mul_ps(_mm_loadu_ps(f + 12), k));
  }
}

namespace {

// Each bone whose last corner is 0 goes to its bind place under its parent (a first bone without
// one to the origin).
void RestUnwritten(const SKELETON* skeleton, MATRIX4* bones)
{
  if (skeleton == nullptr || bones == nullptr) return;
  const uint32_t n = Skeleton_GetBoneCount(skeleton);
  const BONE* rest = Skeleton_GetFirstBone(skeleton);
  if (rest == nullptr) return;
  for (uint32_t i = 0; i < n; ++i) {
    if (bones[i].m[3][3] != 0.0f) continue;
    // Parents come before their children, so a parent left unwritten is already in its place.
    const int32_t p = rest[i].parent >= 0 && static_cast<uint32_t>(rest[i].parent) < i ? rest[i].parent : (i > 0 ? 0 : -1);
    alignas(16) MATRIX4 local{};
    for (int32_t r = 0; r < 4; ++r) local.m[r][r] = 1.0f;
    if (p < 0) {
      bones[i] = local;
      continue;
    }
    // The bone keeps its bind frame's place below its parent and the parent's turn and size: the
    // skin it carries rides with the parent as it was bound.
    local.m[3][0] = rest[i].bindPosition.x - rest[p].bindPosition.x;
    local.m[3][1] = rest[i].bindPosition.y - rest[p].bindPosition.y;
    local.m[3][2] = rest[i].bindPosition.z - rest[p].bindPosition.z;
    alignas(16) const MATRIX4 parent = bones[p];
    Math_MatMultiply(&bones[i], &local, &parent);
  }
}

}  // namespace

void Holder_RestUnwrittenBones(MODEL_INSTANCE* model)
{
  if (model == nullptr || model->nodeCount == 0 || model->nodes == nullptr) return;
  RestUnwritten(model->nodes[0].mesh, model->nodes[0].boneMatrices);
}

void Holder_Construct(RIG_HOLDER_STORAGE* storage)
{
  storage->holder = new (storage->bytes) NEW_MATHNODE_COMPUTER_GENSRC();
}

void Holder_Destroy(RIG_HOLDER_STORAGE* storage)
{
  if (storage->holder != nullptr) storage->holder->~NEW_MATHNODE_COMPUTER_INTERFACE();
  storage->holder = nullptr;
}

float Math_MatCopyUnscaled(const MATRIX4* source, MATRIX4* destination)
{
  const float x = source->m[0][0], y = source->m[0][1], z = source->m[0][2];
  const float len = Math_Sqrt(x * x + y * y + z * z);
  *destination = *source;
  if (len > 0.0f) {
    const float inv = 1.0f / len;
    Gui_ScaleMatrixAxes(destination, inv, inv, inv);
  }
  return len;
}

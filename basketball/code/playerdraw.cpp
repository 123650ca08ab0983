// The player draw pass: the scene draw's pass codes walk the render list and run the models' four
// stages (prepare, evaluate and cull, record body and cloth, record head), far players sorted first.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/director/lightmap.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playercloth.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/playerinstance.h"
#include "basketball/code/sweat.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/display/display.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/arenalight.h"
#include "common/code/content/faceanim.h"
#include "common/code/arena/playershadow.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"

namespace {

// The sort key of a node that cannot be placed: the list is sorted largest key first, so such
// nodes gather at its front, ahead of the farthest visible player.
constexpr float kLargest = 3.4028235e38f;

// Folds a missing clone, a missing node array and an empty one into a single null, so the callers
// need to test only one pointer.
SCENE_NODE* FirstNode(MODEL_INSTANCE* m)
{
  return m != nullptr && m->nodes != nullptr && m->nodeCount > 0 ? &m->nodes[0] : nullptr;
}

// The render skeleton's own joints (the rigs wrote the bones past them, helpers and twists, at
// his scale).
void PoseClone(MODEL_INSTANCE* clone, const MATRIX4* joints)
{
  SCENE_NODE* node = FirstNode(clone);
  if (node == nullptr || node->boneMatrices == nullptr || node->mesh == nullptr || joints == nullptr) return;
  // The count is bounded twice: by the mesh's skeleton, which sizes the destination, and by
  // ACTOR_JOINTS, which sizes the source array. Bones past the copied range keep what the rigs
  // wrote.
  uint32_t n = Skeleton_GetBoneCount(node->mesh);
  if (n > ACTOR_JOINTS) n = ACTOR_JOINTS;
  std::memcpy(node->boneMatrices, joints, n * sizeof(MATRIX4));
}

void DrawSkinned(MODEL_INSTANCE* clone, const MATRIX_FORMAT* palette)
{
  SCENE_NODE* node = FirstNode(clone);
  if (node == nullptr || node->mesh == nullptr || palette == nullptr) return;
  Actor_DrawSkinned(node->mesh, palette, node, node->morphWeights, 0);
}

// The palette is taken from the bone matrices as they stand at this call. Anything that moves a
// bone (the hand poses, the jersey slides) has to run first, or it will not show in the skinned
// mesh or in the cloth pinned to it.
const MATRIX_FORMAT* BuildPalette(MODEL_INSTANCE* clone)
{
  SCENE_NODE* node = FirstNode(clone);
  if (node == nullptr || node->mesh == nullptr || node->boneMatrices == nullptr) return nullptr;
  return Skin_BuildPalette(node->mesh, node->boneMatrices, Gfx_GetCommandLists());
}

void WriteSweat(PARAM_LINK* list, const PLAYER_RENDER_NODE* node)
{
  // A list whose head is unlinked or points back at itself is empty, so there is no parameter to
  // receive the level.
  if (node->sweat == nullptr || list->next == nullptr || list->next == list) return;
  ParamList_SetFloats(list, &node->sweat->level, 1);
}

// Every node from the first to the last (next taken before the call, so a call may move it).
template <typename F>
void ForEachNode(F f)
{
  for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr;) {
    PLAYER_RENDER_NODE* next = PlayerModels_NextNode(n);
    f(n);
    n = next;
  }
}

PLAYER_RENDER_NODE* LastNode()
{
  PLAYER_RENDER_NODE* last = nullptr;
  for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) last = n;
  return last;
}

// The list is a ring closed by a sentinel, and the first node's previous link is that sentinel,
// not a player. Testing for the first node ends a backward walk before the sentinel could be taken
// for a render node.
PLAYER_RENDER_NODE* PreviousNode(const PLAYER_RENDER_NODE* node)
{
  PLAYER_RENDER_NODE* first = PlayerModels_FirstNode();
  return node == first ? nullptr : node->previous;
}

// Whoever posed him (the gameplay, a replay, a menu) scaled his world root by his height: its axes'
// length is his size. The rigs read his local pose with the root in its place.
float DrawScale(const PLAYER_RENDER_NODE* node) { return Actor_PrepareRigPose(node->worldJoints, node->localPose); }

}  // namespace

// Fills ACTOR_JOINTS world matrices in two layers. First every joint gets the player's world
// joint, or identity past the sampled ones; if the local pose or the human skeleton is missing,
// that is the result. Otherwise the skeleton's joints are rebuilt from the root down, with
// rotations from the local pose and bone lengths from the skeleton.
void PlayerModel_ComputeJointMatrices(const PLAYER_RENDER_NODE* node, MATRIX4 out[ACTOR_JOINTS])
{
  const MATRIX4* world = node->worldJoints;
  const MATRIX4* local = node->localPose;
  const SKELETON* human = PlayerModels_GetHumanSkeleton();
  MATRIX4 identity{};
  for (int32_t i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
  for (int32_t i = 0; i < ACTOR_JOINTS; ++i) out[i] = i < ACTOR_SAMPLED_JOINTS && world != nullptr ? world[i] : identity;
  if (world == nullptr || local == nullptr || human == nullptr) return;
  // His root stands on the floor; the skeleton's root is at its hips, the lowest joint's depth
  // below it, at his scale.
  float lowest = 0.0f;
  // The minimum starts at zero, so only a joint below the skeleton's origin counts; with none
  // below it the root is not lifted at all.
  for (uint32_t i = 0; i < human->boneCount; ++i) lowest = std::fmin(lowest, human->bones[i].bindPosition.y);
  MATRIX4 root = world[0];
  const VECTOR4 axis{root.m[0][0], root.m[0][1], root.m[0][2], 0.0f};
  // The length of the root's x axis is the player's scale. With a lowest joint at y = -100 and an
  // axis length of 1.05, the root rises by 105.
  root.m[3][1] -= lowest * Math_Vec4Length(&axis);
  // A skeleton with fewer bones than ACTOR_JOINTS leaves the remaining joints as the first fill
  // set them.
  const uint32_t count = std::min<uint32_t>(human->boneCount, ACTOR_JOINTS);
  for (uint32_t i = 0; i < count; ++i) {
    const BONE& b = human->bones[i];
    // The root's own turn is in his world root already; the joints the pose does not sample hold
    // none. The bones keep the skeleton's lengths: the pose's reach targets (a hand's place about
    // his root) are the gameplay's, not a bone's stretch.
    alignas(16) MATRIX4 m = i == 0 || i >= ACTOR_SAMPLED_JOINTS ? identity : local[i];
    // The pose's own translation row is overwritten here, so only its rotation part survives into
    // the chain.
    m.m[3][0] = b.offset[0];
    m.m[3][1] = b.offset[1];
    m.m[3][2] = b.offset[2];
    m.m[3][3] = 1.0f;
    // A parent's matrix is ready only if its index is lower than the child's, since the loop fills
    // the joints in index order. A bone with no parent, or with one that is not yet computed,
    // hangs from the lifted root instead of reading an unfinished matrix.
    alignas(16) MATRIX4 parent = b.parent < 0 || static_cast<uint32_t>(b.parent) >= i ? root : out[b.parent];
    Math_MatMultiply(&out[i], &m, &parent);
  }
}

// The key is the eye's distance to the root joint divided by the view's aspect width, so a larger
// key means farther away. Without a current view, or with a zero width, every placed player gets 0
// and distance no longer orders them.
float PlayerModel_SortKey(const PLAYER_RENDER_NODE* node)
{
  if (node->kind == PLAYER_KIND_HIDDEN || node->worldJoints == nullptr) return kLargest;
  CAMERA_VIEW* view = View_Current();
  if (view == nullptr) return 0.0f;
  // The eye position is refreshed lazily, so the dirty flag has to be settled before the eye is
  // read below; otherwise the keys would be measured from a stale camera.
  if ((view->flags & VIEW_DIRTY_EYE) != 0) View_UpdateEyePosition(view);
  const float* t = node->worldJoints[0].m[3];
  const float d[4] = {t[0] - view->eye.x, t[1] - view->eye.y, t[2] - view->eye.z, t[3] - view->eye.w};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
  const float fov = Viewport_GetAspectWidth(view);
  return fov != 0.0f ? length / fov : 0.0f;
}

void PlayerModels_SortList()
{
  // Insertion sort, largest key first: each node in list order goes before the first node of the
  // sorted front part whose key is not above its own (so equal keys swap at every sort).
  PLAYER_RENDER_NODE* first = PlayerModels_FirstNode();
  if (first == nullptr) return;
  PLAYER_RENDER_NODE* head = first->previous;  // the sentinel
  PLAYER_RENDER_NODE* sortedEnd = first;       // last node of the sorted front part
  // Keys 3, 5, 4 become 5, 3, 4 when the second node is handled and 5, 4, 3 after the third. The
  // next node is saved before any relinking because moving a node rewrites its own next link.
  for (PLAYER_RENDER_NODE* n = first->next; n != head;) {
    PLAYER_RENDER_NODE* next = n->next;
    PLAYER_RENDER_NODE* at = head->next;
    while (at != n && at->sortKey > n->sortKey) at = at->next;
    if (at != n) {
      // The node is taken out of the ring before it is linked in front of its new successor. The
      // sentinel takes part like any other neighbour, so moving to the very front or from the very
      // end needs no special case.
      n->previous->next = n->next;
      n->next->previous = n->previous;
      n->previous = at->previous;
      n->next = at;
      at->previous->next = n;
      at->previous = n;
    } else {
      sortedEnd = n;
    }
    n = next;
  }
  (void)sortedEnd;
}

// Rewrites the court set's face block, which stage 0 hands to both rigs. The block is cleared
// first, so a player without a face record leaves it all zero and nothing of the previous frame
// stays in it.
void PlayerModel_BuildFaceControl(PLAYER_RENDER_NODE* node, float scale)
{
  PLAYERMODEL_FLOOR& court = node->set->court;
  float* b = court.face.block;
  std::memset(b, 0, sizeof court.face.block);
  const float* f = node->faceRecord;
  if (f != nullptr) {
    b[0] = b[5] = b[10] = 1.0f;
    // The first three values are divided by the draw scale, which the rigs receive separately: 2.1
    // at scale 1.05 is stored as 2.0. A zero scale stores zeros instead of dividing.
    const float inverse = scale != 0.0f ? 1.0f / scale : 0.0f;
    b[12] = f[0] * inverse;
    b[13] = f[1] * inverse;
    b[14] = f[2] * inverse;
    b[15] = f[3];
    b[16] = f[4];
    b[17] = f[5];
    b[18] = f[4];
    b[19] = f[6];
    if (court.face.weights != nullptr) {
      // Reorders the record's weights into the block's order: b[22] takes f[13], b[23] takes
      // f[16], and the last, b[37], takes f[9]. The table's order is the mapping itself, so its
      // entries cannot be sorted or regrouped.
      static constexpr int32_t kFrom[16] = {13, 16, 17, 15, 21, 26, 11, 12, 14, 20, 25, 27, 10, 22, 23, 9};
      for (int32_t i = 0; i < 16; ++i) b[22 + i] = f[kFrom[i]];
    }
  }
  if (court.face.weights != nullptr) FaceState_Apply(reinterpret_cast<const FACE_BLOCK*>(f), court.face.weights);
}

// Draws one garment, body or head, through one of two paths. With a cloth instance it submits a
// simulation job and draws the mesh from that task; without one it draws the clone skinned by the
// palette. The result identifies what was used, the task or else the mesh, and the callers keep it
// in the set's job table.
uintptr_t PlayerModel_DrawSlot(int32_t skip, MODEL_INSTANCE* clone, const VECTOR4* gravity, float scale,
                               const void* palette, void* cloth, float step, int32_t reset, PLAYER_CLOTH_STAMP stampOf)
{
  if (clone == nullptr) return 0;
  // Both handle records start with their instance; a handle without one is drawn as it is skinned.
  CLOTH_INSTANCE* instance = cloth != nullptr ? *static_cast<CLOTH_INSTANCE**>(cloth) : nullptr;
  const auto* pose = static_cast<const MATRIX_FORMAT*>(palette);
  if (instance != nullptr) {
    // The handle keeps the frame of its last job: its instance is released only after that job.
    if (const FRAME_SLOT* lists = Gfx_GetCommandLists()) stampOf(cloth, static_cast<uint32_t>(lists->frame));
    // The job is submitted even for a skipped player, so his cloth goes on moving while he is
    // culled and does not jump when he comes back into view. Only the drawing is left out, and the
    // last argument tells the job so.
    CLOTH_TASK* task = Cloth_SubmitJob(instance, pose, gravity, scale, reset, step, skip ? 0 : 1);
    if (!skip) Cloth_DrawMesh(clone, pose, task);
    return reinterpret_cast<uintptr_t>(task);
  }
  SCENE_NODE* node = FirstNode(clone);
  if (!skip) DrawSkinned(clone, pose);
  return node != nullptr ? reinterpret_cast<uintptr_t>(node->mesh) : 0;
}

// These two give the typed stamp setters one common void* signature, so PlayerModel_DrawSlot can
// stamp either kind of handle. The two records keep their frame stamp at different offsets, so
// passing the wrong one would write over another field.
void StampJersey(void* handle, uint32_t stamp) { JerseyCloth_SetStamp(static_cast<JERSEY_CLOTH_HANDLE*>(handle), stamp); }
void StampShorts(void* handle, uint32_t stamp) { PlayerCloth_SetStamp(static_cast<SHORTS_CLOTH_HANDLE*>(handle), stamp); }
JERSEY_CLOTH_HANDLE* Jersey(void* handle) { return static_cast<JERSEY_CLOTH_HANDLE*>(handle); }
SHORTS_CLOTH_HANDLE* Shorts(void* handle) { return static_cast<SHORTS_CLOTH_HANDLE*>(handle); }
MATRIX4* BoneMatrices(MODEL_INSTANCE* clone)
{
  SCENE_NODE* node = FirstNode(clone);
  return node != nullptr ? node->boneMatrices : nullptr;
}

// ---- Court model stages ----

void PLAYERMODEL_FLOOR::DrawStage(PLAYER_RENDER_NODE* node, int32_t stage)
{
  // The stages depend on each other in order: 0 arms the rigs, 1 runs them and fixes the pose and
  // the cull result, 2 builds the body palette and draws body and garments, and 3 draws the head
  // using the cull result of stage 1.
  MODEL_INSTANCE* body = slots[PLAYER_SLOT_BODY].model;
  MODEL_INSTANCE* head = slots[PLAYER_SLOT_HEAD].model;
  auto* bodyHolder = static_cast<NEW_MATHNODE_COMPUTER_GENSRC*>(bodyRig.holder);
  auto* headHolder = static_cast<NEW_MATHNODE_COMPUTER_GENSRC*>(headRig.holder);
  const bool high = bodyName == PLAYER_BODY_HIGH;
  switch (stage) {
  case 0: {
    // Without a local pose (a player posed in world joints only) the rigs are not armed.
    if (node->localPose == nullptr || node->worldJoints == nullptr) return;
    const float s = DrawScale(node);
    PlayerModel_BuildFaceControl(node, s);
    // Both rigs get the same pose, scale and face block, but only the head rig is given a place
    // for the face output.
    headRig.holder->Arm(node->localPose, s, face.block, reinterpret_cast<uintptr_t>(node->faceOutput));
    bodyRig.holder->Arm(node->localPose, s, face.block, 0);
    break;
  }
  case 1:
    WriteSweat(&sweatParams, node);
    // The rigs run before the joints are copied in: PoseClone then overwrites the skeleton's own
    // joints and leaves the helper bones the rigs wrote. Holder_RestUnwrittenBones comes last,
    // when both kinds of bone are in place.
    headRig.holder->Run();
    bodyRig.holder->Run();
    {
      alignas(16) MATRIX4 joints[ACTOR_JOINTS];
      PlayerModel_ComputeJointMatrices(node, joints);
      PoseClone(body, joints);
      PoseClone(head, joints);
      Holder_RestUnwrittenBones(body);
      Holder_RestUnwrittenBones(head);
    }
    // Decided once here and read again by stages 2 and 3, so body, garments and head agree for the
    // whole frame. The shadow caster below is added whatever the result.
    culled = PlayerInstance_IsCulled(this, node->worldJoints);
    FloorSCO_AddCaster(PLAYER_SHADOW_COURT, node->worldJoints);
    // Clears last frame's results, so a slot that is not drawn this time does not keep an old
    // task.
    for (uintptr_t& j : jobs) j = 0;
    PlayerModel_UpdateFloorMaterials(this, node);
    break;
  case 2: {
    if (!culled && body != nullptr) {
      SCENE_NODE* bn = FirstNode(body);
      if (bn != nullptr && bn->boneMatrices != nullptr)
        HandPose_Apply(reinterpret_cast<const ANM_POSE_ENTRY*>(node->leftHand),
                       reinterpret_cast<const ANM_POSE_ENTRY*>(node->rightHand), &handPoses, bn->boneMatrices);
    }
    VECTOR4 gravity[PLAYER_COURT_SLOTS];
    int32_t reset[PLAYER_COURT_SLOTS];
    // Every slot starts with gravity straight down and the node's own restart request. The garment
    // updates below replace these only for slots that have both a model and a handle.
    for (int32_t i = 0; i < PLAYER_COURT_SLOTS; ++i) {
      gravity[i] = VECTOR4{0.0f, -1.0f, 0.0f, 0.0f};
      reset[i] = node->clothRestart;
    }
    const float scale = bodyHolder->scale;
    MATRIX4* bones = BoneMatrices(body);
    if (high && bones != nullptr) {
      // The jersey's slides move two of the body's joints before its palette is built.
      if (slots[PLAYER_SLOT_JERSEY].model != nullptr && node->jerseyCloth != nullptr) {
        const int32_t turned = JerseyCloth_Update(Jersey(node->jerseyCloth), bones, node->clothStep, scale);
        // The update is called even when a restart was asked for, because it also records this
        // frame's root for the next comparison. Its answer is used only without such a request, so
        // a small turn cannot cancel the restart.
        if (!node->clothRestart) reset[PLAYER_SLOT_JERSEY] = turned;
      }
      if (slots[PLAYER_SLOT_SHORTS].model != nullptr && node->shortsCloth != nullptr) {
        const int32_t turned = ShortsCloth_Update(Shorts(node->shortsCloth), bones);
        if (!node->clothRestart) reset[PLAYER_SLOT_SHORTS] = turned;
        // Read after ShortsCloth_Update in the same frame, since the direction is kept in the
        // handle.
        gravity[PLAYER_SLOT_SHORTS] = *ClothHandle_GetDirection(Shorts(node->shortsCloth));
      }
    }
    // One palette serves the body, the shorts and the jersey, so the garments follow exactly the
    // bones the body is drawn with.
    bodyPalette = BuildPalette(body);
    LightMap_ApplyModelTint(body, 0);
    if (high) {
      jobs[PLAYER_SLOT_SHORTS] = PlayerModel_DrawSlot(culled, slots[PLAYER_SLOT_SHORTS].model, &gravity[PLAYER_SLOT_SHORTS], scale,
                                                      bodyPalette, node->shortsCloth, node->clothStep, reset[PLAYER_SLOT_SHORTS],
                                                      StampShorts);
      jobs[PLAYER_SLOT_JERSEY] = PlayerModel_DrawSlot(culled, slots[PLAYER_SLOT_JERSEY].model, &gravity[PLAYER_SLOT_JERSEY], scale,
                                                      bodyPalette, node->jerseyCloth, node->clothStep, reset[PLAYER_SLOT_JERSEY],
                                                      StampJersey);
    }
    // The body has no cloth handle, so it takes the skinned path and the null stamp function is
    // never called.
    jobs[PLAYER_SLOT_BODY] = PlayerModel_DrawSlot(culled, body, &gravity[PLAYER_SLOT_BODY], scale, bodyPalette, nullptr,
                                                  node->clothStep, node->clothRestart, nullptr);
    break;
  }
  case 3: {
    const MATRIX_FORMAT* headPalette = head != nullptr ? BuildPalette(head) : nullptr;
    LightMap_ApplyModelTint(body, 0);
    const VECTOR4 gravity{0.0f, -1.0f, 0.0f, 0.0f};
    // A hidden head is passed as skipped, just like a culled player; the body and garments of
    // stage 2 are not affected by it.
    jobs[PLAYER_SLOT_HEAD] = PlayerModel_DrawSlot(culled || node->hideHead, head, &gravity, headHolder->scale, headPalette,
                                                  nullptr, node->clothStep, node->clothRestart, nullptr);
    break;
  }
  default:
    break;
  }
}

// ---- Bench model stages ----

void PLAYERMODEL_BENCH::DrawStage(PLAYER_RENDER_NODE* node, int32_t stage)
{
  // The same stages as the court model without hand poses, face block or cloth: both rigs are
  // armed with a null face, and stages 2 and 3 each draw one clone directly.
  MODEL_INSTANCE* body = slots[BODY].model;
  MODEL_INSTANCE* head = slots[HEAD].model;
  switch (stage) {
  case 0: {
    if (node->localPose == nullptr || node->worldJoints == nullptr) return;
    const float s = DrawScale(node);
    bodyRig.holder->Arm(node->localPose, s, nullptr, 0);
    headRig.holder->Arm(node->localPose, s, nullptr, 0);
    break;
  }
  case 1:
    WriteSweat(&sweatParams, node);
    bodyRig.holder->Run();
    headRig.holder->Run();
    {
      alignas(16) MATRIX4 joints[ACTOR_JOINTS];
      PlayerModel_ComputeJointMatrices(node, joints);
      PoseClone(body, joints);
      PoseClone(head, joints);
      Holder_RestUnwrittenBones(body);
      Holder_RestUnwrittenBones(head);
    }
    culled = PlayerInstance_IsCulled(this, node->worldJoints);
    FloorSCO_AddCaster(PLAYER_SHADOW_BENCH, node->worldJoints);
    PlayerModel_UpdateBenchTechnique(node, this);
    break;
  case 2:
  case 3: {
    MODEL_INSTANCE* clone = stage == 2 ? body : head;
    if (culled || clone == nullptr) return;
    LightMap_ApplyModelTint(clone, 0);
    Actor_DrawInstance(clone);
    break;
  }
  default:
    break;
  }
}

// ---- Reflections ----

void PLAYERMODEL_REFLECTION::DrawStage(PLAYER_RENDER_NODE* node, int32_t stage)
{
  // All the work is done in the last stage; the other stages return at once. The palette is built
  // from a local joint array, so the clone's own bone matrices are neither read nor changed.
  if (stage != 3 || slot.model == nullptr || node->worldJoints == nullptr) return;
  if (PlayerInstance_IsCulled(this, node->worldJoints)) return;
  LightMap_ApplyModelTint(slot.model, 0);
  SCENE_NODE* n = FirstNode(slot.model);
  if (n == nullptr || n->mesh == nullptr) return;
  alignas(16) MATRIX4 joints[ACTOR_JOINTS];
  PlayerModel_ComputeJointMatrices(node, joints);
  const MATRIX_FORMAT* palette = Skin_BuildPalette(n->mesh, joints, Gfx_GetCommandLists());
  if (palette != nullptr) Actor_DrawSkinned(n->mesh, palette, n, n->morphWeights, 0);
}

// ---- The pass ----

void ModelSet_ClothPass(PLAYER_RENDER_NODE* node, PLAYER_MODEL_SET* set)
{
  // Simulates the garments without drawing anything. It repeats the court model's pose, garment
  // update and palette steps in the same order, but only for bound court players with the high
  // body, the only ones whose garments stage 2 submits.
  if (set == nullptr || !set->bound || node->kind != PLAYER_KIND_COURT || set->court.bodyName != PLAYER_BODY_HIGH) return;
  PLAYERMODEL_FLOOR& c = set->court;
  // The rigs run with whatever stage 0 last armed them with, so the nodes have to be prepared
  // before this pass.
  c.headRig.holder->Run();
  c.bodyRig.holder->Run();
  alignas(16) MATRIX4 joints[ACTOR_JOINTS];
  PlayerModel_ComputeJointMatrices(node, joints);
  PoseClone(c.slots[PLAYER_SLOT_BODY].model, joints);
  VECTOR4 jerseyGravity{0.0f, -1.0f, 0.0f, 0.0f}, shortsGravity = jerseyGravity;
  int32_t jerseyReset = node->clothRestart, shortsReset = node->clothRestart;
  const float scale = static_cast<NEW_MATHNODE_COMPUTER_GENSRC*>(c.bodyRig.holder)->scale;
  MATRIX4* bones = BoneMatrices(c.slots[PLAYER_SLOT_BODY].model);
  if (bones == nullptr) return;
  if (node->jerseyCloth != nullptr) {
    const int32_t turned = JerseyCloth_Update(Jersey(node->jerseyCloth), bones, node->clothStep, scale);
    if (!node->clothRestart) jerseyReset = turned;
  }
  if (node->shortsCloth != nullptr) {
    const int32_t turned = ShortsCloth_Update(Shorts(node->shortsCloth), bones);
    if (!node->clothRestart) shortsReset = turned;
    shortsGravity = *ClothHandle_GetDirection(Shorts(node->shortsCloth));
  }
  c.bodyPalette = BuildPalette(c.slots[PLAYER_SLOT_BODY].model);
  const auto* pose = static_cast<const MATRIX_FORMAT*>(c.bodyPalette);
  const FRAME_SLOT* lists = Gfx_GetCommandLists();
  const uint32_t stamp = lists != nullptr ? static_cast<uint32_t>(lists->frame) : 0u;
  CLOTH_INSTANCE* jersey = node->jerseyCloth != nullptr ? Jersey(node->jerseyCloth)->instance : nullptr;
  CLOTH_INSTANCE* shorts = node->shortsCloth != nullptr ? Shorts(node->shortsCloth)->instance : nullptr;
  if (c.slots[PLAYER_SLOT_JERSEY].model != nullptr && jersey != nullptr) {
    JerseyCloth_SetStamp(Jersey(node->jerseyCloth), stamp);
    // The final 0 marks a job that will not be drawn, as for a skipped slot in
    // PlayerModel_DrawSlot. The handle is stamped before the job is submitted, so a release can
    // tell which frame to wait for.
    c.jobs[PLAYER_SLOT_JERSEY] =
        reinterpret_cast<uintptr_t>(Cloth_SubmitJob(jersey, pose, &jerseyGravity, scale, jerseyReset, node->clothStep, 0));
  }
  if (c.slots[PLAYER_SLOT_SHORTS].model != nullptr && shorts != nullptr) {
    PlayerCloth_SetStamp(Shorts(node->shortsCloth), stamp);
    c.jobs[PLAYER_SLOT_SHORTS] =
        reinterpret_cast<uintptr_t>(Cloth_SubmitJob(shorts, pose, &shortsGravity, scale, shortsReset, node->clothStep, 0));
  }
}

// The pass code selects one walk over the render list. Code 2 prepares the nodes, computes their
// keys and sorts, so it belongs before the drawing codes 0 and 1, which rely on both the armed
// rigs and the order.
void Player_DrawPass(int32_t pass)
{
  switch (pass) {
  case 0:
    ForEachNode([](PLAYER_RENDER_NODE* n) {
      for (int32_t stage = 1; stage <= 3; ++stage) ModelSet_DrawNode(n->set, 0, n, stage);
    });
    break;
  case 1:
    // With the list sorted far to near, this backward walk runs stages 1 and 2 from the nearest
    // player to the farthest. Stage 3 waits until every body is done and then goes forward,
    // farthest first.
    for (PLAYER_RENDER_NODE* n = LastNode(); n != nullptr; n = PreviousNode(n)) {
      ModelSet_DrawNode(n->set, 1, n, 1);
      ModelSet_DrawNode(n->set, 1, n, 2);
    }
    ForEachNode([](PLAYER_RENDER_NODE* n) {
      ModelSet_DrawNode(n->set, 1, n, 3);
      SweatDroplets_Draw(n->droplets);
      if (n->kind != PLAYER_KIND_HIDDEN) PlayerShadow_Add(PlayerModels_GetShadowSkeleton(), n->worldJoints);
    });
    break;
  case 2:
    ForEachNode([](PLAYER_RENDER_NODE* n) {
      // All the keys are written before the sort runs, since the sort compares stored keys and
      // does not compute any.
      n->sortKey = PlayerModel_SortKey(n);
      ModelSet_PrepareNode(n->set, n);
    });
    PlayerModels_SortList();
    break;
  case 3:
    // Sorts again by the keys already stored, without measuring the distances anew.
    PlayerModels_SortList();
    break;
  case 4:
    Sweat_Pass(PlayerModels_FirstNode());
    break;
  case 5:
    ForEachNode([](PLAYER_RENDER_NODE* n) { ModelSet_ClothPass(n, n->set); });
    break;
  case 6:
    // Hides every node until its kind is set again; a hidden node gets the largest sort key and
    // adds no player shadow.
    ForEachNode([](PLAYER_RENDER_NODE* n) { n->kind = PLAYER_KIND_HIDDEN; });
    break;
  default:
    break;
  }
}

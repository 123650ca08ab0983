// Descriptions of the arena people's rigs (referee, mop boy, coach head and body, the announcers'
// heads and bodies, the street announcer's body and face), in the compiler's node patterns, and
// the shared 23-joint human skeleton they read: the placeholder models are written on it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/rig/rigcompiler.h"

// 23 joints; the court actors other than the mop boys keep the first 21.
enum : uint32_t { HUMAN_JOINTS = 23, HUMAN_SAMPLED_JOINTS = 21 };

struct HUMAN_JOINT {
  const char16_t* name;
  int16_t parent;
  float offset[3];  // from the parent, in the bind pose
};
// The animation skeleton: joint j's local matrix plus its offset, times its parent's world.
extern const HUMAN_JOINT HUMAN_SKELETON_TABLE[HUMAN_JOINTS];
// A joint's bind position (the offsets added up from the root).
VECTOR4 HumanSkeleton_BindPosition(uint32_t joint);

// The court players' rig: the 21 joints the gameplay poses, parents as the player skeleton has
// them (legs 1-4 and 5-8 and the spine 9 from the root, the head 15 and the arms 10-14 and 16-20
// from the spine). Its root stays at the floor under him; its offsets stand a body about 2 m
// tall: the hips 91.44 cm up, the head joint at 180 cm, the wrists hanging beside the hips, the
// elbows and knees a little bent. As on the
// shared human skeleton and the contact spheres: legs 1-4 and arm 16-20 on the -x side, legs 5-8
// and arm 10-14 on +x.
enum : uint32_t { PLAYER_RIG_JOINTS = 21 };
extern const HUMAN_JOINT PLAYER_RIG_TABLE[PLAYER_RIG_JOINTS];
// The joint's place with every pose entry at rest (the offsets added up from the root), w 1.
VECTOR4 PlayerRig_BindPosition(uint32_t joint);

// Which output bone of a rig carries each human joint's world placement (-1: none), so that a
// model skinned to those bones follows the animation; and how many bones and channel weights the
// rig's model needs.
struct RIG_MODEL_SHAPE {
  uint32_t bones;
  uint32_t weights;
  int16_t jointBone[HUMAN_JOINTS];
};

// The referee body: 104 of 122 bones and four channel weights, the player bodies' conversions
// without a look target; its model carries the animation joints on the rig's rigid bones.
enum : uint32_t { RIG_REFEREE_BONES = 122, RIG_REFEREE_WEIGHTS = 4 };
void RigDescribe_Referee(RIG_COMPILER* c);
extern const RIG_MODEL_SHAPE RIG_SHAPE_REFEREE;
// A rig's bones in the animation's bind pose (every joint's local the identity), for a model
// skinned to rotated bones: its vertices are placed in each bone's bind frame.
std::vector<MATRIX4> RigBindFrames(void (*describe)(RIG_COMPILER* c));
// The announcer body, which the coach body shares node for node.
void RigDescribe_AnnouncerBody(RIG_COMPILER* c);
extern const RIG_MODEL_SHAPE RIG_SHAPE_ANNOUNCER_BODY;
// Face rigs: the two sideline announcers' heads (B one bone more), the street announcer's face and
// the finals presenter's head (the announcer head).
enum RIG_FACE_KIND : int32_t { RIG_FACE_SIDELINE_A, RIG_FACE_SIDELINE_B, RIG_FACE_STREET, RIG_FACE_ANNOUNCER };
void RigDescribe_Face(RIG_COMPILER* c, RIG_FACE_KIND kind);
extern const RIG_MODEL_SHAPE RIG_SHAPE_FACE[4];
void RigDescribe_StreetAnnouncerBody(RIG_COMPILER* c);
extern const RIG_MODEL_SHAPE RIG_SHAPE_STREET_BODY;
// Model-form rigs: every constant comes from the model's pool, which the description fills (the
// people writer stores the same floats in the model).
void RigDescribe_MopBoy(RIG_COMPILER* c, std::vector<float>* pool);
extern const RIG_MODEL_SHAPE RIG_SHAPE_MOPBOY;
void RigDescribe_CoachHead(RIG_COMPILER* c, std::vector<float>* pool);
extern const RIG_MODEL_SHAPE RIG_SHAPE_COACH_HEAD;
enum : uint32_t { RIG_MOPBOY_POOL_FLOATS = 1108, RIG_COACH_HEAD_POOL_FLOATS = 760 };
std::vector<float> RigPool_MopBoy();
std::vector<float> RigPool_CoachHead();

// Face control block layout of the sideline and presenter heads (floats): pair k's x at 48 + 16k
// and y one after, the blend value at 260, the look matrix at 20. The street face: control c
// (1 to 14) is the translation of matrix c, its x at 16c + 12 and y one after; the blend value at 240.
inline constexpr uint32_t RigFace_PairX(RIG_FACE_KIND kind, uint32_t k)
{
  return kind == RIG_FACE_STREET ? 16 * k + 12 : 48 + 16 * k;
}

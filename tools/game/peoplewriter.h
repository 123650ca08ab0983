// Writer of the arena people's placeholder models: the shared 23-bone human skeleton, a
// low-polygon skinned humanoid generated on it, and each family's main and reflection models with
// the materials, blend channels and constant pools the families look up, and small textures under
// every name their set-ups bind. The models go where the game finds them: the families' bodies
// and the skeleton in the game data, the mascot and the team's textures in the team archive
// ("HOME"), the coaches' heads and face textures in the coach archives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/rig/people.h"
#include "tools/scene/scene.h"

// One material of a placeholder person: the body regions it covers and its colour.
enum : uint32_t {
  PEOPLE_HEAD = 1,
  PEOPLE_TORSO = 2,
  PEOPLE_ARMS = 4,
  PEOPLE_THIGHS = 8,  // the hips and thighs (a player's shorts)
  PEOPLE_SHINS = 16,
  PEOPLE_FEET = 32,
  PEOPLE_LEGS = PEOPLE_THIGHS | PEOPLE_SHINS | PEOPLE_FEET,
  PEOPLE_NONE = 0,
};
// The shader a player material is drawn with (the people's own are plain vertex colour).
enum : int32_t {
  PEOPLE_LOOK_PLAIN,
  PEOPLE_LOOK_SKIN,     // the skin colour and skin tile textures
  PEOPLE_LOOK_HAIR,     // the hair texture
  PEOPLE_LOOK_EYE,      // the eye colour texture
  PEOPLE_LOOK_BASIC,    // the colour texture
  PEOPLE_LOOK_UNIFORM,  // the uniform's colour texture (a textured material)
};
struct PEOPLE_MATERIAL {
  NAME_HASH name;
  uint32_t regions;
  uint32_t colour;
  int32_t eyes = 0;  // 1: its effect carries the two eye parameters
  int32_t textured = 0;  // 1: drawn in the colour of the texture its first slot holds (a uniform's)
  int32_t look = PEOPLE_LOOK_PLAIN;
};
struct PEOPLE_MODEL {
  std::u16string name;
  const RIG_MODEL_SHAPE* shape = nullptr;  // null: the human skeleton's own bones (21 of them skinned)
  uint32_t skeletonBones = HUMAN_SAMPLED_JOINTS;  // without a shape
  std::vector<PEOPLE_MATERIAL> materials;
  std::vector<std::u16string> channels;  // blend channels (morph targets) of the mesh
  std::vector<float> pool;               // the model constant pool model-form rigs read
  // The rig's bones in the bind pose, for a shape whose bones the rig turns (empty: every bone
  // carries its joint unturned): each vertex is placed in its bone's bind frame.
  std::vector<MATRIX4> bindFrames;
  uint32_t meshFlags = 0;
  uint32_t regions = PEOPLE_HEAD | PEOPLE_TORSO | PEOPLE_ARMS | PEOPLE_LEGS;  // what the mesh is made of
  // Fifteen finger bones under each hand, named by this table's 30 hashes (entry 2 j + hand, j from
  // the hand out), after the skeleton's other bones; null: no fingers.
  const NAME_HASH* fingers = nullptr;
  bool headSweatMap = false;  // its skin's sweat mask marks the head's map (else the body's)
  uint32_t joints = 0xFFFFFFFFu;  // bit j: the box along the bone that ends at joint j (a coarser level of detail leaves some out)
  bool shaped = false;  // rounded limbs and a body of a player's build in place of the boxes
};

// The name of bone b of a placeholder model (the shared skeleton's are "human_skeleton"'s).
std::u16string PeopleWriter_BoneName(const std::u16string& model, uint32_t bone);
// The shared skeleton's scene (23 bones, the animation skeleton's offsets).
SCENE_DESC PeopleWriter_SkeletonScene();
// A person of the model's materials over the humanoid.
SCENE_DESC PeopleWriter_Scene(const PEOPLE_MODEL& model);

// The families' models by name hash, in the order written.
struct PEOPLE_ENTRY {
  NAME_HASH name;
  PEOPLE_MODEL model;
};
std::vector<PEOPLE_ENTRY> PeopleWriter_GlobalModels();
PEOPLE_MODEL PeopleWriter_MascotModel();
PEOPLE_MODEL PeopleWriter_CoachHeadModel();

// Into an archive being written (its DRAM and VRAM blocks given): the global models and every
// texture the families bind from any package.
void PeopleWriter_AddGlobal(ARCHIVE_WRITER* writer, uint32_t dram);
// The fill of a texture PeopleWriter_AddGlobal writes; 0 for none of its textures.
uint32_t PeopleWriter_GlobalTextureColour(NAME_HASH texture);
// A team archive: the mascot and the textures bound from "HOME".
void PeopleWriter_AddTeam(ARCHIVE_WRITER* writer, uint32_t dram);
// A coach archive: his head and its own textures.
void PeopleWriter_AddCoach(ARCHIVE_WRITER* writer, uint32_t dram);
// The announcers: the street announcer and the finals presenter go with the global models, the
// two sideline broadcasters into the "announcers" data set; each with its textures.
std::vector<PEOPLE_ENTRY> PeopleWriter_AnnouncerModels(int32_t sideline);
void PeopleWriter_AddAnnouncers(ARCHIVE_WRITER* writer, uint32_t dram, int32_t sideline);
// A team's file: its mascot, its textures, its uniform and its logo ("logo", the picture the score
// bug shows) in the colours of the team numbered `team`.
std::vector<uint8_t> PeopleWriter_TeamArchive(const std::string& name, uint32_t team = 0);
std::vector<uint8_t> PeopleWriter_CoachArchive(const std::string& name);

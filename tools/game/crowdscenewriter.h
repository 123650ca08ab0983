// Writer of the close crowd's content: crowd animation state machines (states of clips, exit
// groups with hold ranges and successor lists, self-relative references as the handler resolves
// them), the crowd's clips (sit, clap, stand and cheer, made with the clip writer), the five
// actor models with their four part nodes, the seat material, and the sample arena's placement:
// all of it the crowd archive ("crowd.iff", package "crowd") the game loads.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"
#include "tools/anim/clipwriter.h"
#include "tools/archive/archive.h"
#include "tools/content/crowdwriter.h"
#include "tools/scene/scene.h"

struct CROWD_FSM_WRITER_STATE {
    NAME_HASH clipA = 0, clipB = 0;
    int32_t homeGroup = 0, exitGroup = 0;
    uint32_t weight = 1;
    bool alwaysAllowed = true;
    bool reversed = false;
    int32_t kind = 1;
};

struct CROWD_FSM_WRITER_GROUP {
    float holdMin = 0.0f, holdMax = 0.0f;
    std::vector<int32_t> successors;
};

struct CROWD_FSM_WRITER {
    std::vector<CROWD_FSM_WRITER_STATE> states;
    std::vector<CROWD_FSM_WRITER_GROUP> groups;
};

// Byte offsets of the written parts, for tests that damage single fields.
struct CROWD_FSM_LAYOUT {
    uint32_t states = 0, groups = 0;
    std::vector<uint32_t> successors;  // each group's list (0 when empty)
};

std::vector<uint8_t> CrowdFsmWriter_Write(const CROWD_FSM_WRITER& machine, CROWD_FSM_LAYOUT* layout = nullptr);

// The crowd's clips by name: sit, look about, clap, stand and cheer, each with a mirrored twin.
enum : int32_t { CROWD_CLIP_SIT, CROWD_CLIP_LOOK, CROWD_CLIP_CLAP, CROWD_CLIP_STAND, CROWD_CLIP_CHEER, CROWD_CLIPS };
NAME_HASH CrowdSceneWriter_ClipName(int32_t clip, bool mirrored);
float CrowdSceneWriter_ClipLength(int32_t clip);
// Its joint tracks over the human skeleton (every spectator faces -x, the court from the far
// side; the seated clips keep the hips and knees bent), and the written clip.
CLIP_WRITER_CLIP CrowdSceneWriter_ClipTracks(int32_t clip, bool mirrored);
std::vector<uint8_t> CrowdSceneWriter_Clip(int32_t clip, bool mirrored);

// The sample's two machines: seated (kind 1), clapping (kind 2), standing (kind 4) and cheering
// (kind 3) in a chain, the cheer two steps from a seat; machine 1 has its clap played backwards.
CROWD_FSM_WRITER CrowdSceneWriter_Machine(int32_t machine);

// An actor model (0-4): the humanoid with its four part nodes (one a level of detail), its body
// and arms that every state shows in one subset. Level 0 is the whole humanoid; level
// CROWD_WRITER_MID_LEVEL keeps the boxes CROWD_WRITER_MID_JOINTS names (the far boxes with the
// forearms, so a clap still shows), and the levels from CROWD_WRITER_FAR_LEVEL on the boxes
// CROWD_WRITER_FAR_JOINTS names (the belly, the chest in the box of one collar, which is as broad
// as the body, the head, thighs, shins and upper arms). Most seats are at the
// middle level, and a spectator there is a few pixels a box: the whole humanoid's small boxes
// (hips, the neck, the other collar, feet, fingers) cost its triangles without showing. Its effects cull backs
// (SCENE_CULL_BACKS): the boxes are closed.
inline constexpr uint32_t CROWD_WRITER_MID_LEVEL = 1;
inline constexpr uint32_t CROWD_WRITER_FAR_LEVEL = 2;
inline constexpr uint32_t CROWD_WRITER_FAR_JOINTS =
    (1u << 9) | (1u << 10) | (1u << 17) | (1u << 3) | (1u << 4) | (1u << 7) | (1u << 8) | (1u << 13) | (1u << 19);
inline constexpr uint32_t CROWD_WRITER_MID_JOINTS = CROWD_WRITER_FAR_JOINTS | (1u << 14) | (1u << 20);
SCENE_DESC CrowdSceneWriter_ActorModel(int32_t model);
// The sample arena's placement: one seat row an actor (60), eight seats each in the lower
// stands, and the far rows as seat quads above them.
CROWD_WRITER_PLACEMENT CrowdSceneWriter_Placement();

// Into an archive being written: the machines, clips, actor models, seat material, textures and
// placement.
void CrowdSceneWriter_AddAll(ARCHIVE_WRITER* writer, uint32_t dram);
// The crowd archive: its marker scene and everything above.
std::vector<uint8_t> CrowdSceneWriter_Archive();

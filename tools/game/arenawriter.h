// Writer of the arena's basket and ball models: the basket scene (for each basket a stanchion and
// backboard on a four-bone skeleton whose third bone carries the rim, the glass, the floor-
// reflection copy and the rim's mirror image in the glass, the shot-clock digit cells and the
// expiry lights), and the ball scene of each ball archive with the draw passes the ball module
// selects. Simple coloured geometry under the node and material names the modules look up.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/archive/archive.h"
#include "tools/content/capsulewriter.h"
#include "tools/scene/scene.h"

// The basket scene (both baskets, one material list).
SCENE_DESC ArenaWriter_BasketScene();
// A ball scene: one node with a one-bone ball mesh, a sphere of the ball's radius (11.811 cm) in
// the given colour with the seams of a basketball in the seam colour.
SCENE_DESC ArenaWriter_BallScene(uint32_t colour, uint32_t seams);
// The model whose node "Ball" the shadow pass is given.
SCENE_DESC ArenaWriter_BallNodeScene();

// Into an archive being written (its DRAM block given): the basket scene.
void ArenaWriter_AddBaskets(ARCHIVE_WRITER* writer, uint32_t dram);
// A ball archive ("hplball.iff", "retroball.iff", "allstarball.iff"): the ball scene and the
// "Ball" node model.
std::vector<uint8_t> ArenaWriter_BallArchive(uint32_t colour, uint32_t seams);

// The floor shadows' caster shape of a caster type: spheres on the human skeleton's joints
// (scaled for the type's people) joined into capsules along the limbs and the spine.
CAPSULE_WRITER_SET ArenaWriter_CasterShape(int32_t type);
// Into an archive being written: the eight caster shapes under their types' shape names.
void ArenaWriter_AddCasterShapes(ARCHIVE_WRITER* writer, uint32_t dram);
// The rebound-target marker's model: a flat ring of quads on the floor in node "rebound_target".
SCENE_DESC ArenaWriter_ReboundTargetScene();
void ArenaWriter_AddReboundTarget(ARCHIVE_WRITER* writer, uint32_t dram);
// The flat player shadow models, indoor ("playshad") and outdoor, by those names.
SCENE_DESC ArenaWriter_PlayerShadowScene(const char16_t* name);
void ArenaWriter_AddPlayerShadows(ARCHIVE_WRITER* writer, uint32_t dram);
// The outdoor scene of the special-event courts, with or without its shadow-direction marker.
SCENE_DESC ArenaWriter_OutdoorShadowScene(bool marker, float x, float y, float z);
// The dunk contest's spectator (its switched parts known by their hashes) and the fifteen sideline
// figure models, into the game data.
SCENE_DESC ArenaWriter_SpectatorScene();
SCENE_DESC ArenaWriter_SidelineModelScene(const char* model);
void ArenaWriter_AddPeople(ARCHIVE_WRITER* writer, uint32_t dram);
// The idle clip of the street numbers that name an animation set of their own (01 to 08, 11 and
// 12): a two-second loop that sways the body and an arm over the figure models' 23 bones and
// rocks the root a few centimetres; and all of them under their numbers' names.
inline constexpr float ARENAWRITER_FIGURE_CLIP_SECONDS = 2.0f;
inline constexpr float ARENAWRITER_FIGURE_ROOT_SWAY = 4.0f;  // cm, the root's largest side step
bool ArenaWriter_FigureHasAnimationSet(int32_t number);
std::vector<uint8_t> ArenaWriter_FigureIdleClip(int32_t number);
void ArenaWriter_AddFigureClips(ARCHIVE_WRITER* writer, uint32_t dram);
// The sideline figures' marker nodes: the press behind the baselines and street spectators along
// the sidelines (each marker names a figure whose model the game data carries). They stand in the
// stadium's court-side scene, which the arena names "items" and whose bench and station locators
// share it.
inline constexpr int32_t ARENAWRITER_SIDELINE_MARKERS = 12;
inline constexpr int32_t ARENAWRITER_SIDELINE_PRESS_MARKERS = 4;
void ArenaWriter_AddSidelineItemMarkers(SCENE_DESC* scene);
// A figure placement scene: one marker node per name, in rows of twenty facing the court from
// both sides, under a root node of the scene's name; and that scene as a model resource.
SCENE_DESC ArenaWriter_FigurePlacementScene(const std::u16string& name, const std::vector<std::u16string>& figures);
void ArenaWriter_AddFigurePlacement(ARCHIVE_WRITER* writer, uint32_t dram, NAME_HASH name,
                                    const std::vector<std::u16string>& figures);
void ArenaWriter_AddOutdoorShadowScene(ARCHIVE_WRITER* writer, uint32_t dram, bool marker, float x, float y, float z);

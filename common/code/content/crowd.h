// Crowd placement and the crowd's culling: a placement lists every spectator's seat by kind and
// a list of textured seat quads sorted by height. Spectators below the split height are drawn as
// models at one of four levels of detail chosen by height and distance; the rows from the split
// height up are drawn as the seat quads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"
#include "gfx/texture.h"
#include "gfx/view.h"

struct COMMAND_LIST;
#include "zqresource/resource.h"

constexpr NAME_HASH CROWD_PLACEMENT_RESOURCE_TYPE = 0x4F3B9122u;
constexpr uint32_t CROWD_LOD_COUNT = 4;
constexpr int32_t CROWD_MAX_GROUP = 384;  // spectators a group may hold
constexpr int32_t CROWD_LEVEL_HIDDEN = 9;
static_assert(CROWD_MAX_GROUP % 4 == 0, "classification stores four levels at a time");

struct CROWD_SPECTATOR {
    float position[3];
    float spare;
    float data[4];
    float colour[3];
    float fade;
};
static_assert(sizeof(CROWD_SPECTATOR) == 48);

struct CROWD_CORNER {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(CROWD_CORNER) == 24);

struct CROWD_SEAT_QUAD {
    CROWD_CORNER corners[4];
};
static_assert(sizeof(CROWD_SEAT_QUAD) == 96);

// Stored: the member reference is self-relative plus 1 (0: none) until the handler resolves it.
struct CROWD_GROUP {
    int32_t spectatorCount;
    CROWD_SPECTATOR* spectators;
};
static_assert(sizeof(CROWD_GROUP) == 8);

struct CROWD_PLACEMENT {
    int32_t quadCount;
    CROWD_SEAT_QUAD* quads;  // sorted by the y of their first corner, ascending
    int32_t groupCount;
    CROWD_GROUP* groups;  // one a spectator kind
    float kindSpacing;
    float baseHeight;  // added to the split height for the seat quads
};
static_assert(sizeof(CROWD_PLACEMENT) == 24);
static_assert(offsetof(CROWD_PLACEMENT, groups) == 12);

class CROWD_PLACEMENT_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    CROWD_PLACEMENT_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(CROWD_PLACEMENT_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Checks a stored placement of `size` bytes: counts, that every array lies in the block, that
// no group holds more than 384 spectators and that the seat quads are sorted. 1 when sound,
// else 0 with the reason in error. Nothing is changed.
int32_t CrowdPlacement_Check(const uint8_t* block, uint32_t size, const char** error);
// The crowd logic's registration of the placement handler with the program's registry (once).
void CrowdPlacement_RegisterHandler();
void CrowdPlacement_UnregisterHandler();

struct SCENE_NODE;
struct MODEL_INSTANCE;
struct MATERIAL;
struct MATRIX_FORMAT;
struct FRAME_SLOT;

// One spectator kind of the crowd logic's settings.
struct CROWD_KIND_ENTRY {
    NAME_HASH scene;  // the kind's model scene
    uint32_t variation;
    NAME_HASH nodes[CROWD_LOD_COUNT];  // its model node at each level of detail
};
static_assert(sizeof(CROWD_KIND_ENTRY) == 24);

// What the crowd logic hands the renderer.
struct CROWD_SETTINGS {
    int32_t kindCount;
    const CROWD_KIND_ENTRY* kinds;
    float heightThresholds[3];    // h0, h1, h2
    float distanceThresholds[3];  // d0, d1, d2
    float splitHeight;
};

// An animator record the crowd logic links into a kind.
struct CROWD_ANIMATOR_RECORD {
    CROWD_ANIMATOR_RECORD* next;
};

// Chooses a kind's model state and which mesh parts it shows; the crowd logic derives its own.
class CROWD_ANIMATOR {
public:
    virtual ~CROWD_ANIMATOR() = default;
    virtual int32_t ChooseState() { return 0; }
    virtual int32_t ShowsPart(int32_t /*state*/, int32_t /*level*/, uint32_t /*part*/) { return 1; }
    // The kind's posed bone matrices (one a bone of its level-0 mesh), or null for the rest pose.
    virtual const MATRIX4* GetMatrices() { return nullptr; }
    CROWD_ANIMATOR_RECORD* records = nullptr;
};

struct CROWD_KIND {
    SCENE_NODE* nodes[CROWD_LOD_COUNT];
    uint32_t masks[CROWD_LOD_COUNT];  // bit i: mesh part i shown
    uint32_t variation;
    MODEL_INSTANCE* model;  // the scene the level-0 node belongs to
    // Palettes are built once a frame and list, into the list being recorded.
    const MATRIX_FORMAT* palettes[CROWD_LOD_COUNT];
    const FRAME_SLOT* paletteSlot;
    int32_t paletteFrame;
    uint32_t passGroup;
    int32_t state;  // the animator's model state
    CROWD_ANIMATOR base;
    CROWD_ANIMATOR* animator;  // the base one unless the crowd logic set its own
};

constexpr uint32_t CROWD_STRIP_WIDTH = 1024;
constexpr uint32_t CROWD_STRIP_HEIGHT = 64;
constexpr uint32_t CROWD_SPECTATOR_CONSTANT = 32;  // the record's three vertex registers start here
// The spectator models' vertex shader: the skinned vertex (its palette from register 40, three
// rows a bone, clear of the record) moved to the spectator's seat, the record's position.
constexpr const char* CROWD_VERTEX_SHADER = "crowd.vs";
constexpr uint32_t CROWD_PALETTE_REGISTER = 40;
constexpr uint32_t CROWD_PALETTE_BONES = 72;  // rows 40 to 255
static_assert(CROWD_PALETTE_REGISTER >= CROWD_SPECTATOR_CONSTANT + 3, "the palette stays clear of the record");
static_assert(CROWD_PALETTE_REGISTER + 3 * CROWD_PALETTE_BONES <= 256, "the palette fits the vertex registers");
// The pass signature of an effect drawn through it (palette register, bones, rows a bone).
constexpr uint32_t CROWD_PALETTE_SIGNATURE = (CROWD_PALETTE_REGISTER << 14) | (CROWD_PALETTE_BONES << 22) | (3u << 29);
// Registers the shader with the device layer (again is harmless); 1 when it is registered.
int32_t CrowdRenderer_RegisterShaders();

// One arena's crowd.
struct CROWD_RENDERER {
    const CROWD_PLACEMENT* placement;
    const CROWD_SETTINGS* settings;
    CROWD_KIND* kinds;
    int32_t kindCount;
    int32_t lodCount;
    int32_t allImpostors;  // draw every seat quad and no spectator models
    float cullRadius;
    float splitHeight;
    float heightOffset;
    float heightThresholds[3];
    float distanceThresholds[3];
    MATERIAL* stripMaterial;
    int32_t stripReady;  // the strip's view and targets exist
    CAMERA_VIEW stripView;
    TEXTURE_RECORD stripColour, stripDepth;
    int32_t bucketCount[CROWD_LOD_COUNT];
    const CROWD_SPECTATOR* buckets[CROWD_LOD_COUNT][CROWD_MAX_GROUP];
    int32_t levels[CROWD_MAX_GROUP];
};

void CrowdRenderer_Init(CROWD_RENDERER* renderer, const CROWD_PLACEMENT* placement, const CROWD_SETTINGS* settings,
                        MATERIAL* stripMaterial, float cullRadius);
// The kind records from the settings' scenes and nodes, then the strip's view and targets.
void CrowdRenderer_LoadKinds(CROWD_RENDERER* renderer);
void CrowdRenderer_Release(CROWD_RENDERER* renderer);
void CrowdRenderer_UpdateMasks(CROWD_RENDERER* renderer);
MODEL_INSTANCE* CrowdRenderer_GetKindModel(CROWD_RENDERER* renderer, int32_t kind);
void CrowdRenderer_LinkAnimator(CROWD_RENDERER* renderer, int32_t kind, CROWD_ANIMATOR_RECORD* record);
void CrowdRenderer_UnlinkAnimator(CROWD_RENDERER* renderer, int32_t kind);
// The crowd logic's own animator for a kind (null: the base one again).
void CrowdRenderer_SetAnimator(CROWD_RENDERER* renderer, int32_t kind, CROWD_ANIMATOR* animator);
// Renders each kind's level-3 model with its sample record (48 bytes a kind) into the strip.
void CrowdRenderer_PreDraw(CROWD_RENDERER* renderer, const CROWD_SPECTATOR* sampleRecords);
// Records the crowd with the current view into the draw context's default list.
void CrowdRenderer_Draw(CROWD_RENDERER* renderer);
void CrowdRenderer_SetSplitHeight(CROWD_RENDERER* renderer, float height);
void CrowdRenderer_SetAllImpostors(CROWD_RENDERER* renderer, int32_t flag);
// The split height and impostor flag of a crowd detail setting (0, 1 or 2).
void CrowdRenderer_ApplyDetail(CROWD_RENDERER* renderer, int32_t detail);

// Levels of kind's spectators, four at a time, into the level array, then the buckets in group
// order. heights: h0, h1, h2, split; distances: d0, d1, d2 (and a fourth, unused); planes: five
// (x, y, z, d) planes of the view, the fifth measuring distance; translation: the kind model's
// root translation.
void CrowdRenderer_Classify(CROWD_RENDERER* renderer, int32_t kind, const float* heights, const float* distances,
                            const VECTOR4* planes, const VECTOR4* translation);
// Records the classification of kind into the list as a callback the render thread runs in
// list order, just before that kind's draws consume the buckets. The thresholds are the
// renderer's own at the time of recording; the planes and translation are copied into the list.
// 0 when the list has no room (nothing is recorded); an immediate list classifies at once.
int32_t CrowdRenderer_RecordClassify(CROWD_RENDERER* renderer, COMMAND_LIST* list, int32_t kind,
                                     const VECTOR4* planes, const VECTOR4* translation);
// The same with the pass's thresholds: heights h0, h1, h2 (the split is the renderer's own) and
// distances d0, d1, d2.
int32_t CrowdRenderer_RecordClassifyWith(CROWD_RENDERER* renderer, COMMAND_LIST* list, int32_t kind,
                                         const float* heights, const float* distances, const VECTOR4* planes,
                                         const VECTOR4* translation);
// The same tests one spectator at a time.
int32_t Crowd_LevelOf(const CROWD_SPECTATOR* s, float cullRadius, const float* heights, const float* distances,
                      const VECTOR4* planes, const VECTOR4* translation);
// The first seat quad to draw: 0 with every impostor, else the first whose first corner is not
// below base height + split height (quadCount when none).
int32_t CrowdRenderer_FirstSeatQuad(const CROWD_RENDERER* renderer);

// Crowd placement and the crowd's culling: a placement lists every spectator's seat by kind and
// a list of textured seat quads sorted by height. Spectators below the split height are drawn as
// models at one of four levels of detail chosen by height and distance; the rows from the split
// height up are drawn as the seat quads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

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
// The crowd logic's registration routine links the handler through this.
int32_t CrowdPlacementRes_RegisterHandler();
int32_t CrowdPlacementRes_UnregisterHandler();

// The culling state of one arena's crowd (the device side of the renderer is not part of it).
struct CROWD_RENDERER {
    const CROWD_PLACEMENT* placement;
    int32_t kindCount;
    int32_t allImpostors;  // draw every seat quad and no spectator models
    float cullRadius;
    float splitHeight;
    float heightOffset;
    float heightThresholds[3];
    float distanceThresholds[3];
    int32_t bucketCount[CROWD_LOD_COUNT];
    const CROWD_SPECTATOR* buckets[CROWD_LOD_COUNT][CROWD_MAX_GROUP];
    int32_t levels[CROWD_MAX_GROUP];
};

void CrowdRenderer_InitCulling(CROWD_RENDERER* renderer, const CROWD_PLACEMENT* placement, const float* heights,
                               const float* distances, float cullRadius);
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
// The same tests one spectator at a time.
int32_t Crowd_LevelOf(const CROWD_SPECTATOR* s, float cullRadius, const float* heights, const float* distances,
                      const VECTOR4* planes, const VECTOR4* translation);
// The first seat quad to draw: 0 with every impostor, else the first whose first corner is not
// below base height + split height (quadCount when none).
int32_t CrowdRenderer_FirstSeatQuad(const CROWD_RENDERER* renderer);

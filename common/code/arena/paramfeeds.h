// Parameter feeds of the stadium scene: material parameters whose value slot points at outside
// data are taken over at load (the engine stops feeding them per draw), fed once a frame by
// copying the source into the parameter in its element format, and given back at unload.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct EFFECT_PARAM;
struct MATERIAL;
struct MODEL_INSTANCE;

// A default element format of the feeds' sources.
struct PARAMETER_FEED_FORMAT {
    NAME_HASH name;
    uint32_t format;  // the engine's element descriptor word
    float scale;
};

struct PARAMETER_FEED {
    const void* source;                  // the value slot's saved source pointer
    MATERIAL* block;                     // the material whose parameter storage is fed
    int32_t count;                       // elements
    const PARAMETER_FEED_FORMAT* format;  // the source's layout
    EFFECT_PARAM* descriptor;            // the parameter
};

struct PARAMETER_FEED_LIST {
    int32_t count;
    PARAMETER_FEED feeds[1];  // count of them
};

// The source layout a parameter's feed is read in (by its kind, scale and shape).
const PARAMETER_FEED_FORMAT* ParamFeeds_DefaultFormat(const EFFECT_PARAM* param);

// Every fed parameter of the scene's materials (a list of count 0 without any; null for no scene).
PARAMETER_FEED_LIST* ParamFeeds_Build(MODEL_INSTANCE* scene);
PARAMETER_FEED_LIST* ParamFeeds_BuildMaterials(MATERIAL* const* materials, int32_t count);
// Copies each source into its parameter; the number of feeds copied. A null list is ignored.
int32_t ParamFeeds_Update(PARAMETER_FEED_LIST* list);
// Puts every source pointer back and frees the list. A null list is ignored.
void ParamFeeds_Release(PARAMETER_FEED_LIST* list);

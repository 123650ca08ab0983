// The menu engine's plain resource handlers: state machines (two head offsets fixed up), key
// colours (palettes of ARGB colours, fixed up and checked) and menu movies (accepted and left as
// stored); with the small shared queries beside the key colours: a scale matrix, a view volume's
// extents and two game-type tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

struct CAMERA_VIEW;

constexpr NAME_HASH FSM_RESOURCE_TYPE = 0x31734984u;
constexpr NAME_HASH KEYCOLOR_RESOURCE_TYPE = 0xC6240368u;
constexpr NAME_HASH MOVIE_RESOURCE_TYPE = 0xC591E664u;
// The arena's key colours, whose first palette dresses the crowd.
constexpr NAME_HASH KEYCOLOR_ARENA_NAME = 0x899E5E72u;

// ---- State machines: the two tables at the head; the rest is used as stored ----

struct FSM_RESOURCE {
    const void* first;   // stored self-relative plus one; null for 0
    const void* second;
};
static_assert(sizeof(FSM_RESOURCE) == 8);

class FSM_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    FSM_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(FSM_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// 1 when both head references (0 or inside the block's `size` bytes) are sound; else 0 with the
// reason in error. Nothing is changed.
int32_t Fsm_Check(const uint8_t* block, uint32_t size, const char** error);
void Fsm_RegisterHandler();
void Fsm_UnregisterHandler();

// ---- Key colours ----

struct KEYCOLOR_PALETTE {
    int32_t count;
    const uint32_t* colours;  // ARGB
};
struct KEYCOLOR_RESOURCE {
    int32_t paletteCount;
    KEYCOLOR_PALETTE* palettes;
};
static_assert(sizeof(KEYCOLOR_PALETTE) == 8);
static_assert(sizeof(KEYCOLOR_RESOURCE) == 8);

class KEYCOLOR_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    KEYCOLOR_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(KEYCOLOR_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Counts not negative, the palette table and every palette's colours inside the block's `size`
// bytes, 4-aligned. 1 when sound, else 0 with the reason in error. Nothing is changed.
int32_t KeyColor_Check(const uint8_t* block, uint32_t size, const char** error);
void KeyColor_RegisterHandler();
void KeyColor_UnregisterHandler();
// The palette for 0 <= index < the palette count, else null.
const KEYCOLOR_PALETTE* KeyColor_GetPalette(const KEYCOLOR_RESOURCE* resource, int32_t index);

// ---- Menu movies: accepted as opaque blocks ----

class MOVIERESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    MOVIERESOURCE_HANDLER() : ZQRESOURCEHANDLER(MOVIE_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
int32_t MovieHandler_Register();
int32_t MovieHandler_Unregister();

// ---- Small shared queries ----

void Matrix_MakeScale(MATRIX4* matrix, float sx, float sy, float sz);
float View_GetVolumeWidth(const CAMERA_VIEW* view);
float View_GetVolumeHeight(const CAMERA_VIEW* view);
int32_t GameType_Is7Sub4();
int32_t GameType_Is7Sub5();

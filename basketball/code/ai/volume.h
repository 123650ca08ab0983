// Collision volumes: the solid things of the arena as resources of elements, each a 3D mesh (for
// spheres) and a convex floor outline (for circles on the floor). Two static sets come with the
// stadium, up to twenty more are placed with a transform by their owners, and two vertical
// cylinders stand in for obstacles. Every query is a sweep along a segment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

constexpr NAME_HASH VOLUME_RESOURCE_TYPE = 0x6622AD0Au;
constexpr NAME_HASH VOLUME_BLOCK_CLASS = 0xBB05A9C1u;
constexpr NAME_HASH VOLUME_STADIUM_PACKAGE = 0xD941FA55u;  // "STADIUM"
constexpr NAME_HASH VOLUME_STATIC_NAME_0 = 0xA594F684u;
constexpr NAME_HASH VOLUME_STATIC_NAME_1 = 0xA994A294u;

enum : int32_t {
    VOLUME_STATIC_SLOTS = 2,
    VOLUME_DYNAMIC_SLOTS = 20,
    VOLUME_CYLINDERS = 2,
    VOLUME_ELEMENT_TYPES = 16,
};

enum : int32_t { VOLUME_MODE_SPHERE = 0, VOLUME_MODE_FLOOR = 1 };
enum : int32_t { VOLUME_HIT_NONE = 0, VOLUME_HIT_ELEMENT = 1, VOLUME_HIT_CYLINDER = 2 };
enum : uint8_t {
    VOLUME_QUERY_ANY_HIT = 0x1,     // stop at the first hit; position and normal not filled
    VOLUME_QUERY_BACK_FACES = 0x2,  // triangles met from behind count too
    VOLUME_QUERY_GROW_TYPE2 = 0x4,  // elements of type 2 are met with the radius plus 106.68 cm
};
constexpr uint16_t VOLUME_MASK_CYLINDERS = 0x80;  // floor queries: bit 7 also tests the cylinders
constexpr float VOLUME_TYPE2_GROWTH = 106.68f;
constexpr float VOLUME_SLIDE_GAP = 0.01f;

struct VOLUME_TRIANGLE {
    VECTOR4 corner;
    VECTOR4 edge1;
    VECTOR4 edge2;
    VECTOR4 normal;  // outward, unit
};
static_assert(sizeof(VOLUME_TRIANGLE) == 64);

struct VOLUME_EDGE {
    VECTOR4 start;
    VECTOR4 vector;  // to the end point
};
static_assert(sizeof(VOLUME_EDGE) == 32);

struct VOLUME_OUTLINE_POINT {
    VECTOR4 point;   // on the floor
    VECTOR4 normal;  // outward unit normal of the edge from this point to the next
};
static_assert(sizeof(VOLUME_OUTLINE_POINT) == 32);

// Stored offsets count from their own field, plus 1 (0: no array); the load turns them into
// pointers in place.
struct VOLUME_ELEMENT {
    int32_t type;  // 0-15: the bit tested against a query's element mask
    uint8_t unread0[44];
    VECTOR4 meshMin;
    VECTOR4 meshMax;
    int32_t triangleCount;
    VOLUME_TRIANGLE* triangles;
    int32_t edgeCount;
    VOLUME_EDGE* edges;
    int32_t vertexCount;
    VECTOR4* vertices;
    uint8_t unread1[40];
    VECTOR4 outlineMin;
    VECTOR4 outlineMax;
    int32_t outlineCount;
    VOLUME_OUTLINE_POINT* outline;
    uint8_t unread2[8];
};
static_assert(sizeof(VOLUME_ELEMENT) == 192);
static_assert(offsetof(VOLUME_ELEMENT, meshMin) == 48);
static_assert(offsetof(VOLUME_ELEMENT, triangleCount) == 80);
static_assert(offsetof(VOLUME_ELEMENT, triangles) == 84);
static_assert(offsetof(VOLUME_ELEMENT, edges) == 92);
static_assert(offsetof(VOLUME_ELEMENT, vertices) == 100);
static_assert(offsetof(VOLUME_ELEMENT, outlineMin) == 144);
static_assert(offsetof(VOLUME_ELEMENT, outlineCount) == 176);
static_assert(offsetof(VOLUME_ELEMENT, outline) == 180);

struct VOLUME_SET {
    int32_t elementCount;
    VOLUME_ELEMENT* elements;
};
static_assert(sizeof(VOLUME_SET) == 8);

struct VOLUME_QUERY {
    int32_t mode;          // VOLUME_MODE_SPHERE or VOLUME_MODE_FLOOR
    uint16_t elementMask;  // bit n: elements of type n are tested
    uint8_t flags;         // VOLUME_QUERY_*
    uint8_t spare;
    float radius;
    VECTOR4 start;   // w 1
    VECTOR4 motion;  // w 0
};

struct VOLUME_HIT {
    float fraction;    // of the motion at contact; 1 when nothing was hit
    VECTOR4 position;  // centre at contact (after a sliding sweep: the slid end point)
    VECTOR4 normal;
    int32_t kind;  // VOLUME_HIT_*
    const VOLUME_ELEMENT* element;
    VECTOR4 cylinderCentre;
    const MATRIX4* transform;  // of the element's set; null for a static set
    float cylinderRadius;
    int32_t hitCount;  // mesh features that produced a contact
};

struct VOLUME_ITERATOR {
    int32_t kind;  // 0 end, 1 element, 2 cylinder
    const VOLUME_ELEMENT* element;
    VECTOR4 cylinderCentre;
    float cylinderRadius;
    const MATRIX4* transform;
    const VOLUME_SET* set;
    int32_t dynamic;  // the set cursor: static or dynamic slot
    int32_t slot;     // static slots 0-1, dynamic 0-19; cylinders VOLUME_STATIC_SLOTS + dynamic count on
    int32_t elementIndex;
};

// The resource handler: finds the block of class VOLUME_BLOCK_CLASS and relocates it in place,
// after checking that every count and offset stays inside it.
class COLLISION_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    COLLISION_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(VOLUME_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
void Volume_RegisterHandler();
void Volume_UnregisterHandler();

// Checks a stored block of `size` bytes: counts, every array inside the block, types 0-15. 1 when
// sound, else 0 with the reason in *error. Nothing is changed.
int32_t Volume_CheckBlock(const uint8_t* block, uint32_t size, const char** error);
// Checks, then relocates in place; 0 (block untouched) when the check fails.
int32_t Volume_LoadBlock(uint8_t* block, uint32_t size, const char** error);

// Gameplay hooks: the two static look-ups with cleared dynamic slots and cylinders; all forgotten.
void Volume_InitAll();
void Volume_ShutdownAll();
void Volume_ResetAll();
const VOLUME_SET* Volume_GetStaticSet(int32_t slot);
// Puts a set directly into a static slot (the game's set-up and the tests; null empties it).
void Volume_SetStaticSet(int32_t slot, const VOLUME_SET* set);

// The bounds of a set's elements in its own space: 0 for an empty set, for bounds on the floor
// past `largest` cm from its origin (a thing that size is no thing beside the court) or for bounds
// the wrong way round.
int32_t Volume_GetSetBounds(const VOLUME_SET* set, float largest, VECTOR4* lo, VECTOR4* hi);
void Volume_AddSet(const VOLUME_SET* set, const MATRIX4* transform);
void Volume_RemoveSet(const VOLUME_SET* set, const MATRIX4* transform);
// 0 or 1, or -1 when both cylinders are in use.
int32_t Volume_AddCylinder(const VECTOR4* centre, float radius);
void Volume_RemoveCylinder(int32_t index);

// The hit kind (0 none).
int32_t Volume_Sweep(const VOLUME_QUERY* query, VOLUME_HIT* hit);
// 1 on contact, with hit->position where the mover ends after sliding.
int32_t Volume_SweepSlide(const VOLUME_QUERY* query, VOLUME_HIT* hit);
// 1 when a floor circle of the radius goes from one point to the other meeting no element of the
// mask's types (the straight path of a grab or a staged scene).
int32_t Volume_IsPathFree(const VECTOR4* from, const VECTOR4* to, float radius, uint16_t mask);

int32_t Volume_FindFirst(VOLUME_ITERATOR* iterator, uint32_t mask);
int32_t Volume_FindNext(VOLUME_ITERATOR* iterator, uint32_t mask);
// The iterator's element (its mesh or its outline) or cylinder bounds in court space; 0 at the end.
int32_t Volume_GetBounds(const VOLUME_ITERATOR* iterator, int32_t useOutline, VECTOR4* min, VECTOR4* max);
// box: minimum and maximum corner in court space.
int32_t Volume_ElementTouchesBox(const VOLUME_ITERATOR* iterator, int32_t useOutline, const VECTOR4 box[2]);
int32_t Volume_ElementContains(const VOLUME_ITERATOR* iterator, int32_t useOutline, const VECTOR4* point, float radius);

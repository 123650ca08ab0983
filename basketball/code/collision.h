// Geometry for contact and placement tests: sets of spheres that stand for bodies, and placed
// boxes that stand for court areas and obstacles. Lengths are cm; points are four floats with
// y up; the court plane is x/z.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct SPHERE {
    VECTOR4 centre;
    float radius;
    int32_t bit;  // 0..31: the sphere's bit in masks; as a transform input also its matrix
};
static_assert(sizeof(SPHERE) == 24);
static_assert(offsetof(SPHERE, radius) == 16);
static_assert(offsetof(SPHERE, bit) == 20);

struct SPHERE_SET {
    int32_t count;
    SPHERE* spheres;
};
static_assert(sizeof(SPHERE_SET) == 8);

enum : int32_t { SPHERE_MASK_BITS = 32 };

// Each output sphere = the input centre times the matrix of its bit index, radius x scale. A
// sphere whose bit index names no matrix of the matrixCount given is left out, so the output
// count can be below the input count. out->spheres has room for set->count spheres. The
// rectangle {min x, min z, max x, max z} of centre +- radius starts inverted (+inf, -inf), so an
// empty set leaves it inverted.
void SphereSet_Transform(const SPHERE_SET* set, const MATRIX4* matrices, int32_t matrixCount, float scale,
                         SPHERE_SET* out, float* rect);
// 1 when any pair touches, (rp + rq)^2 >= |p - q|^2; masks are only or-ed into. Spheres whose
// bit lies outside 0..31 take no part.
int32_t SphereSet_Collide(const SPHERE_SET* a, const SPHERE_SET* b, uint32_t* masksA, uint32_t* masksB);
uint32_t SphereSet_PointMask(const SPHERE_SET* set, const VECTOR4* point, float extra);
// The smallest distance from the point to a sphere surface (0 inside); 3.4028235e38 when empty.
float SphereSet_Distance(const SPHERE_SET* set, const VECTOR4* point);

struct COLLISION_BOX {
    VECTOR4 min;  // w 1
    VECTOR4 max;  // w 1
    MATRIX4 localToWorld;
    MATRIX4 worldToLocal;  // rigid inverse of localToWorld
};
static_assert(sizeof(COLLISION_BOX) == 160);
static_assert(offsetof(COLLISION_BOX, localToWorld) == 32);
static_assert(offsetof(COLLISION_BOX, worldToLocal) == 96);

void Matrix_InitIdentity(MATRIX4* m);
void Box_SetCorners(COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b);
void Box_InitCorners(COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b);
// Bottom face (min y) 0 (min x, min z), 1 (max x, min z), 2 (max x, max z), 3 (min x, max z);
// top face 4..7 the same. i is taken modulo 8.
void Box_Corner(const COLLISION_BOX* box, int32_t i, VECTOR4* out);
// flat: y is not tested.
int32_t Box_ContainsGrown(const COLLISION_BOX* box, const VECTOR4* localPoint, float margin, int32_t flat);
int32_t Box_ContainsShrunk(const COLLISION_BOX* box, const VECTOR4* localPoint, float margin, int32_t flat);
int32_t Box_ContainsWorld(const COLLISION_BOX* box, const VECTOR4* worldPoint, float margin, int32_t flat);
// rect {x0, z0, x1, z1} in world space.
int32_t Box_OverlapsRect(const COLLISION_BOX* box, const float* rect);
// Face crossings of the local segment a-b; one: first = it; two: first = the nearer to a,
// second = the other; more than two (through an edge or corner): only the count. Faces parallel
// to the segment are not crossed.
int32_t Box_SegmentHits(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, int32_t flat, VECTOR4* first,
                        VECTOR4* second);
int32_t Box_SegmentHitsWorld(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, int32_t flat,
                             VECTOR4* first, VECTOR4* second);
// Splits the bottom face by the line a-b; the two areas in x/z; returns the edge index (-1
// when the line does not cross).
int32_t Box_SplitArea(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, float* area1, float* area2);
int32_t Box_SplitAreaWorld(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, float* area1,
                           float* area2);

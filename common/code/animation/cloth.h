// Cloth: the stored cloth piece (a resource of particles pinned to a skeleton and swinging freely
// elsewhere), a user's private working copy of it, and the position-based solver that advances
// either by one frame and turns its particles into render vertices.
//
// A loaded resource is used in place: the handler checks every count, reference and particle
// index, then turns the self-relative references into addresses. A block that fails a check is
// refused and left as stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

constexpr NAME_HASH CLOTH_RESOURCE_TYPE = 0xE1124F13u;

enum : uint32_t {
    CLOTH_HEADER_BYTES = 208,
    CLOTH_INSTANCE_ALIGNMENT = 128,
    CLOTH_OUTPUT_ALIGNMENT = 128,
    CLOTH_INSTANCE_CAPSULE_COPY = 0x1,  // Cloth_CreateInstance flag: a private capsule table
    CLOTH_LOCAL_SPACE = 0x80000000u,    // layout word: simulate in the anchor joint's own frame
    CLOTH_INSTANCE_FLAG = 0x80000000u,  // pinned word: set in an instance
    CLOTH_MAX_PARTICLES = 4088,         // 12-bit indices, whole blocks of 8
    CLOTH_MAX_SUBSTEPS = 64,            // a frame never runs more, whatever the stored rate
};

// The stored header, also the working state of a cloth simulated in place. References hold
// (target - word address + 1) as stored, the address once fixed up; 0 is none.
struct CLOTH_RESOURCE {
    float output[4][4];  // simulation space to output space; rewritten at every reset and step
    float driftLimitH;   // largest speed at which free particles fall behind the anchor (x, z)
    float driftLimitV;   // the same along y
    float inertiaH;      // share of the anchor's movement the free particles do not follow (x, z)
    float inertiaV;
    VECTOR4 anchor;     // anchor position of the last reset or step
    VECTOR4 lastShift;  // anchor shift of the last sub-step
    uint32_t current;   // N position records
    uint32_t previous;  // N position records
    uint32_t rest;      // N position records
    uint32_t vertexMap;  // one 64-byte group per 4 render vertices
    uint32_t skin;       // one 64-byte block per 8 particles
    uint32_t capsules;   // K CLOTH_CAPSULE records
    uint32_t targetWords;
    uint32_t stretch;  // one 48-byte group per 8 constraints
    uint32_t spacing;
    uint32_t particleWords;
    float rate;            // sub-steps per second
    float accelScale;      // multiplies the job's acceleration direction
    float spacingFactor;   // multiplies the rest length of every spacing constraint
    uint32_t reserved164[2];
    float damping;   // 0 keeps all velocity, 1 removes it
    float lastRate;  // reciprocal of the last sub-step time; 1 after a reset
    uint32_t reserved180;
    uint32_t layout;  // bits 0-11 N, 12-25 V, 26-30 K, bit 31 CLOTH_LOCAL_SPACE
    uint16_t stretchCount;
    uint16_t spacingCount;
    uint32_t pinned;  // bits 0-11 P, bit 31 CLOTH_INSTANCE_FLAG
    // Written by the load (stored as 0): the number of joint matrices the skin table reaches.
    uint32_t jointsNeeded;
    uint32_t reserved200[2];
};
static_assert(sizeof(CLOTH_RESOURCE) == CLOTH_HEADER_BYTES);
static_assert(offsetof(CLOTH_RESOURCE, driftLimitH) == 64);
static_assert(offsetof(CLOTH_RESOURCE, inertiaV) == 76);
static_assert(offsetof(CLOTH_RESOURCE, anchor) == 80);
static_assert(offsetof(CLOTH_RESOURCE, lastShift) == 96);
static_assert(offsetof(CLOTH_RESOURCE, current) == 112);
static_assert(offsetof(CLOTH_RESOURCE, particleWords) == 148);
static_assert(offsetof(CLOTH_RESOURCE, rate) == 152);
static_assert(offsetof(CLOTH_RESOURCE, accelScale) == 156);
static_assert(offsetof(CLOTH_RESOURCE, spacingFactor) == 160);
static_assert(offsetof(CLOTH_RESOURCE, damping) == 172);
static_assert(offsetof(CLOTH_RESOURCE, lastRate) == 176);
static_assert(offsetof(CLOTH_RESOURCE, layout) == 184);
static_assert(offsetof(CLOTH_RESOURCE, stretchCount) == 188);
static_assert(offsetof(CLOTH_RESOURCE, spacingCount) == 190);
static_assert(offsetof(CLOTH_RESOURCE, pinned) == 192);
static_assert(offsetof(CLOTH_RESOURCE, jointsNeeded) == 196);

// A user's working copy: the header, then its own current and previous positions and, when made
// with CLOTH_INSTANCE_CAPSULE_COPY, its own capsule table; everything else stays shared.
struct CLOTH_INSTANCE : CLOTH_RESOURCE {};
static_assert(sizeof(CLOTH_INSTANCE) == CLOTH_HEADER_BYTES);

// A tapered capsule between particles 2c and 2c+1 (both pinned) and the runs of collision words
// it tests.
struct CLOTH_CAPSULE {
    float radius0;
    float radius1;
    uint16_t particleCount;
    uint16_t particleFirst;  // a multiple of 4
    uint16_t targetCount;
    uint16_t targetFirst;
};
static_assert(sizeof(CLOTH_CAPSULE) == 16);

// One render vertex as the mesh's vertex buffer holds it; the s16 vectors are unit vectors times
// 32767.
struct CLOTH_VERTEX {
    float position[3];
    int16_t tangent[4];
    int16_t normal[4];
    int16_t bitangent[4];
};
static_assert(sizeof(CLOTH_VERTEX) == 36);

// ---- Layout fields ----

inline uint32_t Cloth_ParticleCount(const CLOTH_RESOURCE* c) { return c->layout & 0xFFFu; }
inline uint32_t Cloth_VertexCount(const CLOTH_RESOURCE* c) { return (c->layout >> 12) & 0x3FFFu; }
inline uint32_t Cloth_CapsuleCount(const CLOTH_RESOURCE* c) { return (c->layout >> 26) & 0x1Fu; }
inline uint32_t Cloth_PinnedCount(const CLOTH_RESOURCE* c) { return c->pinned & 0xFFFu; }
inline uint32_t Cloth_StretchCount(const CLOTH_RESOURCE* c) { return c->stretchCount & ~7u; }
inline uint32_t Cloth_SpacingCount(const CLOTH_RESOURCE* c) { return c->spacingCount & ~7u; }
inline bool Cloth_IsLocalSpace(const CLOTH_RESOURCE* c) { return (c->layout & CLOTH_LOCAL_SPACE) != 0; }

// Fixed-up references as addresses.
inline VECTOR4* Cloth_Current(const CLOTH_RESOURCE* c) { return reinterpret_cast<VECTOR4*>(static_cast<uintptr_t>(c->current)); }
inline VECTOR4* Cloth_Previous(const CLOTH_RESOURCE* c) { return reinterpret_cast<VECTOR4*>(static_cast<uintptr_t>(c->previous)); }
inline const VECTOR4* Cloth_Rest(const CLOTH_RESOURCE* c) { return reinterpret_cast<const VECTOR4*>(static_cast<uintptr_t>(c->rest)); }
inline CLOTH_CAPSULE* Cloth_Capsules(const CLOTH_RESOURCE* c)
{
    return reinterpret_cast<CLOTH_CAPSULE*>(static_cast<uintptr_t>(c->capsules));
}
inline const uint32_t* Cloth_Words(uint32_t reference) { return reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(reference)); }

// ---- Loading ----

// Checks a stored block of `size` bytes (16-byte aligned) and fixes it up: counts (N, P multiples
// of 8, P <= N, 2K <= P, V a multiple of 4), every reference inside the block, 16-byte aligned
// and with room for what it names, every run of collision words inside the block, and every
// particle a collision word, constraint word or vertex map word names below N (target words
// below P). 1 when the block is ready; 0 with *error naming the fault and the block untouched.
int32_t Cloth_LoadBlock(uint8_t* block, uint32_t size, const char** error);
// Converts the references at 120 to 148, then 112 and 116 (a stored 0 stays null).
void Cloth_FixUpResource(CLOTH_RESOURCE* header);

class CLOTHRESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    CLOTHRESOURCE_HANDLER() : ZQRESOURCEHANDLER(CLOTH_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// 1 when the resource's main block checked and is fixed up; 0 (with a warning) otherwise.
int32_t Cloth_LoadResource(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record);
// The program's one handler at the tail of the global handler list; GameInit registers it once
// and GameShutdown unregisters it. Both return 1.
int32_t Cloth_RegisterResourceHandler();
int32_t Cloth_UnregisterResourceHandler();
// A loaded cloth resource by name hash in any package; null when none.
CLOTH_RESOURCE* Cloth_FindResource(NAME_HASH name);

// ---- Instances ----

uint32_t Cloth_InstanceAlignment();
// 208 + 32N (+ 16K with CLOTH_INSTANCE_CAPSULE_COPY), raised to a multiple of 128; 0 for null.
uint32_t Cloth_InstanceSize(const CLOTH_RESOURCE* resource, uint32_t flags);
// Null for a null resource or buffer or a buffer not 128-byte aligned (nothing written). The
// position buffers are left as they were: the first job resets the cloth.
CLOTH_INSTANCE* Cloth_CreateInstance(const CLOTH_RESOURCE* resource, void* buffer, uint32_t flags);
void Cloth_ReleaseInstance(CLOTH_INSTANCE* instance);
// The two end radii of capsule c of the table the header addresses (an instance's own copy, or
// the shared table). A capsule number not below K changes nothing.
void Cloth_SetCapsuleRadii(CLOTH_RESOURCE* cloth, uint32_t capsule, float radius0, float radius1);
uint32_t Cloth_OutputAlignment();
// 36V raised to a multiple of 128; 0 for null.
uint32_t Cloth_OutputSize(const CLOTH_RESOURCE* cloth);

// ---- Solver ----
// `joints` is an array of joint matrices of three rows of four floats (row i dotted with a point
// gives its world component i); joint 0 is the anchor. `s` is the user's scale. The caller makes
// sure the array holds `jointsNeeded` matrices.

// Places the cloth on the pose with no velocity.
void Cloth_Reset(CLOTH_RESOURCE* cloth, const float* joints, float s);
// Advances the cloth by dt seconds under the acceleration direction a (w 0). A dt that is not a
// positive finite number runs no sub-step: the targets, the output matrix and the anchor still
// follow the pose and the particles stay.
void Cloth_Step(CLOTH_RESOURCE* cloth, const VECTOR4* a, float dt, const float* joints, float s);
// V records into out (16-byte aligned, Cloth_OutputSize bytes).
void Cloth_WriteVertices(const CLOTH_RESOURCE* cloth, CLOTH_VERTEX* out);

// The same in one build: 1 the vector build (approximate inverse lengths), 0 the scalar build
// (exact roots). The plain forms above use the build Cloth_UseVectorBuild chose.
void Cloth_ResetBuild(int32_t vector, CLOTH_RESOURCE* cloth, const float* joints, float s);
void Cloth_StepBuild(int32_t vector, CLOTH_RESOURCE* cloth, const VECTOR4* a, float dt, const float* joints, float s);
void Cloth_WriteVerticesBuild(int32_t vector, const CLOTH_RESOURCE* cloth, CLOTH_VERTEX* out);
// The program sets it from its processor test at start-up; the vector build until then.
void Cloth_UseVectorBuild(int32_t vector);
int32_t Cloth_IsVectorBuild();

// The step's parts, for tests: the to-simulation matrix L (4x4, row vectors) built and the output
// matrix written into the header; the sub-step count of a time step.
void Cloth_BuildTransforms(CLOTH_RESOURCE* cloth, const float* joints, float s, MATRIX4* toSimulation);
int32_t Cloth_SubStepCount(const CLOTH_RESOURCE* cloth, float dt);

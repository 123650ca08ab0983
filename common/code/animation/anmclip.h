// Stored animation clips (single-actor anm resources), clip sets (multiple-actor resources) and
// their token lists; the fix-up of their self-relative references, the checks a block passes
// before anything in it is converted, and the two resource handlers.
//
// A loaded clip is used in place: the handler only turns references into addresses, so the
// stored layout is the layout the sampling code reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

constexpr NAME_HASH ANM_TYPE_SINGLE_ACTOR = 0x60900D71u;
constexpr NAME_HASH ANM_TYPE_MULTIPLE_ACTOR = 0x39F61D57u;

// Flags word (clip offset 20).
enum : uint32_t {
    ANM_CLIP_LOOPING = 0x1,
    ANM_CLIP_TURN_FROM_ROOT = 0x2,  // the actor's facing follows the root angle
    ANM_CLIP_MIRRORED = 0x4,
    ANM_CLIP_NO_ROOT_ANGLE = 0x8,  // root records of three words
    ANM_CLIP_CYCLE_MASK = 0xF0,    // steps per loop
    ANM_CLIP_CYCLE_SHIFT = 4,
    ANM_CLIP_SPEED_MASK = 0xFF00,  // reference speed for phase alignment
    ANM_CLIP_SPEED_SHIFT = 8,
    ANM_CLIP_FRAMES_SHIFT = 18,  // bits 18-31: frame count
};

// Attribute word (clip offset 24), copied into the animation instance.
enum : uint32_t {
    ANM_CLIP_NO_SYNC = 0x10,            // keeps its own rate in a two-clip mix: never synchronised
    ANM_CLIP_FREEZE_ON_LEAVE = 0x100000,  // a cross-fade away starts from a frozen copy of the pose
};

enum : int32_t {
    ANM_TOKEN_END = static_cast<int32_t>(0x80000000u),
    ANM_TOKEN_FOOT_A = 20,  // the one-foot pair that swaps under mirroring
    ANM_TOKEN_FOOT_B = 21,
    ANM_TOKEN_FOOT_C = 22,
    ANM_TOKEN_FOOT_D = 23,
    ANM_TOKEN_CONTACT_E = 24,
    ANM_TOKEN_CONTACT_F = 49,
};

// References (the words at 48-60, the shape-curve words, token payloads, set entries) hold
// (target - word address + 1) as stored, the target address once fixed up; 0 is none. In an
// alias clip `samples` holds the source clip's name hash and `tokens` is 0.
struct ANM_CLIP {
    uint64_t rotationMask;     // bit i: joint entry i has a rotation track
    uint64_t translationMask;  // bit i: joint entry i has a translation track
    uint32_t layout;           // rate 0-7, N 8-13, R 14-19, T 20-25, S 26-31
    uint32_t flags;            // ANM_CLIP_*; frame count in bits 18-31
    uint32_t attribute;
    float timeScale;
    float duration;  // seconds
    float spare;
    float velocityX;  // root velocity in cm/s at rate 1, clip space
    float velocityZ;
    uint32_t samples;
    uint32_t root;
    uint32_t tokens;
    uint32_t packed;  // packed joint records, or 0
    // Then S shape-curve references.
};
static_assert(sizeof(ANM_CLIP) == 64);
static_assert(offsetof(ANM_CLIP, layout) == 16);
static_assert(offsetof(ANM_CLIP, flags) == 20);
static_assert(offsetof(ANM_CLIP, attribute) == 24);
static_assert(offsetof(ANM_CLIP, timeScale) == 28);
static_assert(offsetof(ANM_CLIP, duration) == 32);
static_assert(offsetof(ANM_CLIP, velocityX) == 40);
static_assert(offsetof(ANM_CLIP, samples) == 48);
static_assert(offsetof(ANM_CLIP, root) == 52);
static_assert(offsetof(ANM_CLIP, tokens) == 56);
static_assert(offsetof(ANM_CLIP, packed) == 60);

struct ANM_TOKEN {
    int32_t type;  // ANM_TOKEN_END ends the list
    float time;    // clip time, seconds
    uint32_t payload;  // reference to the type's words, or 0
};
static_assert(sizeof(ANM_TOKEN) == 12);

struct ANM_CLIP_SET_ENTRY {
    uint32_t clip;  // reference
    // Where the participant stands in participant 0's frame (cm) and its heading relative to it
    // (ANGLE16); the layer itself reads only the clip.
    float offsetX;
    float offsetZ;
    int32_t heading;
};
static_assert(sizeof(ANM_CLIP_SET_ENTRY) == 16);

// One clip per participating actor; the clips lie after the entries in the same block.
struct ANM_CLIP_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[1];  // `count` of them
};
static_assert(offsetof(ANM_CLIP_SET, entries) == 4);
// The clip set of synchronized moves is the same record.
typedef ANM_CLIP_SET SYNC_ANIM_SET;

// Three quaternion words as in a rotation lane, then x, y, z in 1/16 cm.
struct ANM_PACKED_JOINT {
    uint16_t rotation[3];
    int16_t translation[3];
};
static_assert(sizeof(ANM_PACKED_JOINT) == 12);

// Shape-curve entry: shape id in bits 0-7, signed time in 1/300 s in bits 8-31.
typedef uint32_t ANM_SHAPE_CURVE;

// Most entries a clip set may have (a set holds the participants of one animation).
constexpr uint32_t ANM_CLIP_SET_MAX_ENTRIES = 16;

// ---- Layout fields ----

inline uint32_t Anm_ClipRate(const ANM_CLIP* c) { return c->layout & 0xFFu; }
inline uint32_t Anm_ClipEntryCount(const ANM_CLIP* c) { return (c->layout >> 8) & 0x3Fu; }
inline uint32_t Anm_ClipRotationCount(const ANM_CLIP* c) { return (c->layout >> 14) & 0x3Fu; }
inline uint32_t Anm_ClipTranslationCount(const ANM_CLIP* c) { return (c->layout >> 20) & 0x3Fu; }
inline uint32_t Anm_ClipShapeCount(const ANM_CLIP* c) { return c->layout >> 26; }
inline uint32_t Anm_ClipFrameCount(const ANM_CLIP* c) { return c->flags >> ANM_CLIP_FRAMES_SHIFT; }
// Groups of 24 bytes in a frame record: (R + T + 3) / 4.
inline uint32_t Anm_ClipGroupCount(const ANM_CLIP* c)
{
    return (Anm_ClipRotationCount(c) + Anm_ClipTranslationCount(c) + 3) / 4;
}
inline uint32_t Anm_ClipRootRecordSize(const ANM_CLIP* c) { return (c->flags & ANM_CLIP_NO_ROOT_ANGLE) ? 6u : 8u; }
inline bool Anm_ClipIsAlias(const ANM_CLIP* c) { return c->tokens == 0; }

// Fixed-up references as addresses.
inline uint32_t* Anm_ClipShapeRefs(ANM_CLIP* c) { return reinterpret_cast<uint32_t*>(c + 1); }
inline const uint32_t* Anm_ClipShapeRefs(const ANM_CLIP* c) { return reinterpret_cast<const uint32_t*>(c + 1); }
inline const ANM_TOKEN* Anm_ClipTokens(const ANM_CLIP* c)
{
    return reinterpret_cast<const ANM_TOKEN*>(static_cast<uintptr_t>(c->tokens));
}
inline const int16_t* Anm_ClipRoot(const ANM_CLIP* c)
{
    return reinterpret_cast<const int16_t*>(static_cast<uintptr_t>(c->root));
}
inline const uint16_t* Anm_ClipSamples(const ANM_CLIP* c)
{
    return reinterpret_cast<const uint16_t*>(static_cast<uintptr_t>(c->samples));
}
inline const ANM_PACKED_JOINT* Anm_ClipPacked(const ANM_CLIP* c)
{
    return reinterpret_cast<const ANM_PACKED_JOINT*>(static_cast<uintptr_t>(c->packed));
}
inline const ANM_SHAPE_CURVE* Anm_ClipShapeCurve(const ANM_CLIP* c, uint32_t j)
{
    return reinterpret_cast<const ANM_SHAPE_CURVE*>(static_cast<uintptr_t>(Anm_ClipShapeRefs(c)[j]));
}
inline ANM_CLIP* Anm_ClipSetClip(const ANM_CLIP_SET* s, uint32_t k)
{
    return reinterpret_cast<ANM_CLIP*>(static_cast<uintptr_t>(s->entries[k].clip));
}

// ---- Fix-up ----
// Null gives false. The clip versions convert the header references, the shape-curve
// references and (when there is a token list) every token payload; unfix converts them back.

bool Anm_FixUpClip(ANM_CLIP* clip);
bool Anm_UnfixClip(ANM_CLIP* clip);
bool Anm_FixUpClipSet(ANM_CLIP_SET* set);
bool Anm_UnfixClipSet(ANM_CLIP_SET* set);
// The source's samples, root track, token list, packed joints and shape curves into the alias.
void Anm_CopySharedClipData(ANM_CLIP* alias, const ANM_CLIP* source);
// The same for each entry of the alias set (its own count) from the source set's entry.
void Anm_CopySharedClipSetData(const ANM_CLIP_SET* source, ANM_CLIP_SET* alias);

// ---- Checks ----
// `block` and `size` are the bytes of one resource; `fixed` says whether its references are
// addresses already (a source that an alias's load fixed up) or still stored. A clip passes when
// every reference is in the right form, 4-byte aligned and inside the bytes with room for what it
// names, and nothing that a fix-up converts overlaps anything else that is read. On failure
// *error names the fault.

bool Anm_CheckClip(const uint8_t* block, uint32_t size, bool fixed, const char** error);
bool Anm_CheckClipSet(const uint8_t* block, uint32_t size, bool fixed, const char** error);

// ---- Resource handlers ----

class ANM_RESOURCE_SINGLE_ACTOR_HANDLER : public ZQRESOURCEHANDLER {
public:
    ANM_RESOURCE_SINGLE_ACTOR_HANDLER() : ZQRESOURCEHANDLER(ANM_TYPE_SINGLE_ACTOR) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

class ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER : public ZQRESOURCEHANDLER {
public:
    ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER() : ZQRESOURCEHANDLER(ANM_TYPE_MULTIPLE_ACTOR) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// 1 when the clip (an alias: its source too) checked and is ready; 0 with the block unchanged.
int32_t Anm_LoadSingleActorResource(ZQRESOURCEHANDLER* handler, RESOURCE_RECORD* record,
                                    RESOURCE_DIRECTORY* directory);
int32_t Anm_LoadMultipleActorResource(ZQRESOURCEHANDLER* handler, RESOURCE_RECORD* record,
                                      RESOURCE_DIRECTORY* directory);

// The program's two handler objects, appended to the engine's handler list (once).
void Anm_RegisterResourceHandlers();
void Anm_UnregisterResourceHandlers();

// ---- Lookups in the program's resources ----

ANM_CLIP* Anm_FindClip(NAME_HASH package, NAME_HASH name);
ANM_CLIP_SET* Anm_FindClipSet(NAME_HASH package, NAME_HASH name);
// While set, every Anm_FindClip and Anm_FindClipSet tells the observer what it was asked (the type
// is ANM_TYPE_SINGLE_ACTOR or ANM_TYPE_MULTIPLE_ACTOR) and what it found (null for nothing): a
// binder of move tables learns which names a package lacks. Null removes it.
typedef void (*ANM_LOOKUP_OBSERVER)(void* user, NAME_HASH package, NAME_HASH name, NAME_HASH type, const void* found);
void Anm_SetLookupObserver(ANM_LOOKUP_OBSERVER observer, void* user);
bool Anm_HasClipSet(NAME_HASH package, NAME_HASH name);
// Online (lock-step input), a missing clip is waited for, one engine update an attempt, up to
// ANM_ACQUIRE_ATTEMPTS; the found clip (every clip of the set) gets ANM_CLIP_FREEZE_ON_LEAVE.
constexpr int32_t ANM_ACQUIRE_ATTEMPTS = 5000;  // about five seconds: 1 ms between attempts
ANM_CLIP* Anm_AcquireClip(NAME_HASH package, NAME_HASH name);
ANM_CLIP_SET* Anm_AcquireClipSet(NAME_HASH package, NAME_HASH name);

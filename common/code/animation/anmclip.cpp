/*
 * Checks stored animation blocks, converts their references to addresses in place, and finds the
 * loaded clips by name. Each load reads the raw bytes through the checks first and converts a
 * reference after they have all passed, so a refused block is left as it was. An alias names
 * another clip or set in its own archive; its load checks and converts that source too, then
 * copies the source's addresses into the alias's header. Bit 0 of a reference tells the two forms
 * apart, which lets a load recognise a source that an earlier load converted. The two handlers and
 * the lookup observer live in one static object that registration and lookups share.
 */
#include "common/code/animation/anmclip.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "common/code/animation/anmclip_local.h"
#include "common/code/animation/mathutil.h"
#include "common/code/online/inputsync.h"
#include "core/lib.h"
#include "core/thread.h"

namespace {

// The handlers are linked into the engine's list by address, so this object has to stay in place
// while they are registered. The observer and its user pointer are set together.
struct ANM_RESOURCE_STATE {
    ANM_RESOURCE_SINGLE_ACTOR_HANDLER single;
    ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER multiple;
    ANM_LOOKUP_OBSERVER observer = nullptr;
    void* observerUser = nullptr;
};
ANM_RESOURCE_STATE g_anm;

// Copies the bytes, so p needs four readable bytes but no particular alignment.
uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Half open: end is the first byte after the region. A header at 0 to 64 and a token list at 64 to
// 76 touch without overlapping.
struct RANGE {
    uint32_t begin, end;
};

bool Overlap(const RANGE& a, const RANGE& b) { return a.begin < b.end && b.begin < a.end; }

// What one check has seen: the regions whose words a fix-up converts (headers, the set's entry
// table, token lists) and the shape curves, which are walked by time after the fix-up.
struct CLAIMS {
    // One entry table plus a header and a token list for each clip: 1 + 2 * 16 = 33 regions.
    RANGE converted[1 + 2 * ANM_CLIP_SET_MAX_ENTRIES];
    uint32_t convertedCount = 0;
    // The shape count is a 6-bit field, so a clip has at most 63 curves and a full set 16 * 63 =
    // 1008.
    RANGE curves[ANM_CLIP_SET_MAX_ENTRIES * 63];
    uint32_t curveCount = 0;
};

// The bytes under check and the form their references are in. All offsets in the checks count from
// base.
struct SPAN {
    const uint8_t* base;
    uint32_t size;
    bool fixed;
};

// The target offset of the reference at byte `at`, with `need` bytes of room there. A null
// reference sets *none.
bool Target(const SPAN& s, uint32_t at, uint64_t need, uint32_t* target, bool* none)
{
    // A stored word is the distance from its own position plus 1. The word 17 at byte 48 gives 48
    // + 17 - 1 = 64. Words and targets are both 4-byte aligned, so a stored word is odd and an
    // address is even; the wrong parity means the block is not in the form the caller claimed.
    const uint32_t w = Read32(s.base + at);
    *none = w == 0;
    if (w == 0) return true;
    // Signed and 64 bits wide, so a backward reference or an address below base becomes negative
    // and is refused rather than wrapping to a large offset.
    int64_t off;
    if (!s.fixed) {
        if ((w & 1u) == 0) return false;
        off = static_cast<int64_t>(at) + static_cast<int64_t>(static_cast<int32_t>(w)) - 1;
    } else {
        if ((w & 1u) != 0) return false;
        off = static_cast<int64_t>(w) - static_cast<int64_t>(reinterpret_cast<uintptr_t>(s.base));
    }
    // A target exactly at the end passes when need is 0, which happens for the samples of a clip
    // without tracks.
    if (off < 0 || static_cast<uint64_t>(off) + need > s.size) return false;
    // Tests the final address and not the offset, because base itself may not be aligned.
    if ((reinterpret_cast<uintptr_t>(s.base) + static_cast<uintptr_t>(off)) % 4 != 0) return false;
    *target = static_cast<uint32_t>(off);
    return true;
}

bool Fail(const char** error, const char* what)
{
    *error = what;
    return false;
}

// The clip header at `off` and, unless it is an alias, everything it names.
bool CheckClipAt(const SPAN& s, uint32_t off, CLAIMS* claims, const char** error)
{
    // Added in 64 bits, since off near the top of 32 bits would otherwise wrap and pass.
    if (static_cast<uint64_t>(off) + sizeof(ANM_CLIP) > s.size) return Fail(error, "anm clip: the header runs past the resource");
    if ((reinterpret_cast<uintptr_t>(s.base) + off) % 4 != 0) return Fail(error, "anm clip: the header is not 4-byte aligned");
    ANM_CLIP c;
    std::memcpy(&c, s.base + off, sizeof(c));
    // These counts come from bit fields: n, r, t and shapes are at most 63, frames at most 16383.
    // The products below therefore stay far inside 64 bits.
    const uint32_t n = Anm_ClipEntryCount(&c), r = Anm_ClipRotationCount(&c), t = Anm_ClipTranslationCount(&c);
    const uint32_t shapes = Anm_ClipShapeCount(&c), frames = Anm_ClipFrameCount(&c);
    // The shape references follow the fixed header directly: three shapes make 64 + 3 * 4 = 76
    // bytes.
    const uint64_t header = sizeof(ANM_CLIP) + 4ull * shapes;
    if (off + header > s.size) return Fail(error, "anm clip: the shape-curve references run past the resource");
    if (static_cast<uint32_t>(std::popcount(c.rotationMask)) != r)
        return Fail(error, "anm clip: the rotation mask does not hold R tracks");
    if (static_cast<uint32_t>(std::popcount(c.translationMask)) != t)
        return Fail(error, "anm clip: the translation mask does not hold T tracks");
    // n is at most 63, so the shift is defined. With n = 5, bits 0 to 4 may be set.
    if ((c.rotationMask >> n) != 0 || (c.translationMask >> n) != 0)
        return Fail(error, "anm clip: a mask bit at or above the joint-entry count");
    if (frames < 1) return Fail(error, "anm clip: no frames");
    if (!std::isfinite(c.duration) || !(c.duration > 0.0f)) return Fail(error, "anm clip: the duration is not a positive number");
    if (!std::isfinite(c.timeScale) || !(c.timeScale > 0.0f))
        return Fail(error, "anm clip: the time scale is not a positive number");
    // A clip adds up to two regions and this tests for one. The array is sized for two a clip,
    // which is why the token list below is added without a test of its own.
    if (claims->convertedCount >= sizeof(claims->converted) / sizeof(claims->converted[0]))
        return Fail(error, "anm clip: too many regions");
    // Claimed before the alias exit, because an alias's header is written to as well when the
    // source's references are copied in.
    claims->converted[claims->convertedCount++] = RANGE{off, static_cast<uint32_t>(off + header)};
    // An alias's samples word is a name hash, so it must not reach the reference tests below.
    if (c.tokens == 0) return true;  // an alias: the rest comes from its source

    uint32_t at;
    bool none;
    if (!Target(s, off + 52, static_cast<uint64_t>(frames) * Anm_ClipRootRecordSize(&c), &at, &none) || none)
        return Fail(error, "anm clip: the root track is missing or runs past the resource");
    // With 21 rotation and 1 translation tracks, (21 + 1 + 3) / 4 = 6 groups, or 144 bytes a
    // frame. A missing samples reference passes just when there are no groups.
    const uint64_t groups = Anm_ClipGroupCount(&c);
    if (!Target(s, off + 48, frames * groups * 24ull, &at, &none) || (none && groups > 0))
        return Fail(error, "anm clip: the joint samples are missing or run past the resource");
    // Packed records are optional, so none is not tested here. A clip with no joint entries still
    // needs room for one record a frame if the reference is present.
    if (!Target(s, off + 60, (n > 0 ? n : 1) * static_cast<uint64_t>(frames) * sizeof(ANM_PACKED_JOINT), &at, &none))
        return Fail(error, "anm clip: the packed joint records run past the resource");

    uint32_t list;
    if (!Target(s, off + 56, sizeof(ANM_TOKEN), &list, &none) || none)
        return Fail(error, "anm clip: the token list runs past the resource");
    uint32_t k = 0;
    // Walks to the end marker. Each turn moves 12 bytes on and is tested against the size, so a
    // list without a marker ends in a refusal. The marker too needs room for a whole token.
    for (;; ++k) {
        const uint64_t entry = list + 12ull * k;
        if (entry + sizeof(ANM_TOKEN) > s.size) return Fail(error, "anm clip: the token list has no end marker");
        const uint32_t e = static_cast<uint32_t>(entry);
        if (static_cast<int32_t>(Read32(s.base + e)) == ANM_TOKEN_END) break;
        // A token may have no payload. One that is present is known to have a single word of room;
        // its real length depends on the token type and is not tested here.
        if (!Target(s, e + 8, 4, &at, &none)) return Fail(error, "anm clip: a token payload runs past the resource");
    }
    // The marker belongs to the region: two tokens and the marker claim 36 bytes.
    claims->converted[claims->convertedCount++] = RANGE{list, list + 12u * (k + 1)};

    // The same rounding as the decoder uses. A duration of 0.5 s gives 150 ticks.
    const int32_t reach = Anm_ShapeTicks(c.duration);
    for (uint32_t j = 0; j < shapes; ++j) {
        uint32_t curve;
        if (!Target(s, off + 64 + 4 * j, 8, &curve, &none))
            return Fail(error, "anm clip: a shape curve runs past the resource");
        if (none) continue;
        // At least two entries, the last reached not earlier than the duration.
        uint32_t i = 1;
        // Starts at entry 1, which gives the minimum of two entries. For a reach of 150, entries
        // at 0, 90 and 150 stop the walk at i = 2 and claim 12 bytes.
        for (;; ++i) {
            if (curve + 4ull * (i + 1) > s.size) return Fail(error, "anm clip: a shape curve ends before the duration");
            if (Anm_ShapeEntryTime(Read32(s.base + curve + 4 * i)) >= reach) break;
        }
        claims->curves[claims->curveCount++] = RANGE{curve, curve + 4 * (i + 1)};
    }
    return true;
}

// A word in two converted regions would be converted twice, and a conversion inside a curve would
// change its times. Set entries that name the same clip claim the same header and are refused
// here. Curves are not compared with each other, so clips may share them.
bool CheckOverlaps(const CLAIMS& c, const char** error)
{
    for (uint32_t i = 0; i < c.convertedCount; ++i) {
        for (uint32_t j = i + 1; j < c.convertedCount; ++j)
            if (Overlap(c.converted[i], c.converted[j]))
                return Fail(error, "anm clip: headers, entry table and token lists overlap");
        for (uint32_t j = 0; j < c.curveCount; ++j)
            if (Overlap(c.converted[i], c.curves[j]))
                return Fail(error, "anm clip: a shape curve overlaps a header or a token list");
    }
    return true;
}

// The address of a set's entry-k clip in either form (the entry already checked).
const uint8_t* SetClipAt(const uint8_t* block, uint32_t k, bool fixed)
{
    // The reference is the first word of entry k, after the count: entry 2 has it at byte 36. The
    // result is a real pointer in both forms, so clips can be compared before anything is
    // converted.
    const uint32_t at = 4 + 16 * k;
    const uint32_t w = Read32(block + at);
    if (fixed) return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(w));
    return block + at + static_cast<int32_t>(w) - 1;
}

// An alias reads its source's data with its own header: the same layout, masks, frame count and
// root record size, and no longer duration (the source's shape curves are known to reach the
// source's duration, not further).
bool SameShape(const ANM_CLIP* alias, const ANM_CLIP* source)
{
    // Keeps bits 18 to 31 (frame count) and bit 3 (root record size). The other flags may differ,
    // so an alias can be looping or mirrored when its source is not.
    const uint32_t keep = ~((1u << ANM_CLIP_FRAMES_SHIFT) - 1) | ANM_CLIP_NO_ROOT_ANGLE;
    return alias->layout == source->layout && alias->rotationMask == source->rotationMask &&
           alias->translationMask == source->translationMask && (alias->flags & keep) == (source->flags & keep) &&
           alias->duration <= source->duration;
}

// Searches for the same resource type in the same directory. A record that names itself is
// refused, as it would have no data to lend. *size is set just when a record is found, so it may
// be read after a true result alone.
bool FindSource(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory, NAME_HASH name, uint8_t** block,
                uint32_t* size)
{
    RESOURCE_RECORD* source = Resource_FindNamedRecord(directory, name, record->type);
    *block = nullptr;
    if (source == nullptr || source == record) return false;
    *size = Resource_FindBlockExtent(directory, source, RESOURCE_CLASS_DRAM, block);
    return *block != nullptr;
}

// Reports the reason and gives the handlers' failure value, so that a load can refuse in one
// statement.
int32_t Refuse(const char* error)
{
    ZQ_WARNING(error);
    return 0;
}

}  // namespace

// ---- Fix-up ----

bool Anm_FixUpClip(ANM_CLIP* clip)
{
    // Performs no checks: the clip must have passed Anm_CheckClip or Anm_CheckClipSet and still
    // hold stored references.
    if (clip == nullptr) return false;
    Ref_ToAddress(&clip->samples);
    Ref_ToAddress(&clip->root);
    Ref_ToAddress(&clip->tokens);
    Ref_ToAddress(&clip->packed);
    uint32_t* shapes = Anm_ClipShapeRefs(clip);
    for (uint32_t j = 0; j < Anm_ClipShapeCount(clip); ++j) Ref_ToAddress(&shapes[j]);
    // The tokens word has to be an address by now, since the walk follows it. An alias has 0 here
    // and no list of its own.
    if (clip->tokens != 0) {
        for (ANM_TOKEN* t = reinterpret_cast<ANM_TOKEN*>(static_cast<uintptr_t>(clip->tokens)); t->type != ANM_TOKEN_END; ++t)
            Ref_ToAddress(&t->payload);
    }
    return true;
}

bool Anm_UnfixClip(ANM_CLIP* clip)
{
    if (clip == nullptr) return false;
    // Runs before the header words are turned back, while tokens is still an address that can be
    // followed.
    if (clip->tokens != 0) {
        for (ANM_TOKEN* t = reinterpret_cast<ANM_TOKEN*>(static_cast<uintptr_t>(clip->tokens)); t->type != ANM_TOKEN_END; ++t)
            Ref_ToOffset(&t->payload);
    }
    Ref_ToOffset(&clip->samples);
    Ref_ToOffset(&clip->root);
    Ref_ToOffset(&clip->tokens);
    Ref_ToOffset(&clip->packed);
    uint32_t* shapes = Anm_ClipShapeRefs(clip);
    for (uint32_t j = 0; j < Anm_ClipShapeCount(clip); ++j) Ref_ToOffset(&shapes[j]);
    return true;
}

bool Anm_FixUpClipSet(ANM_CLIP_SET* set)
{
    if (set == nullptr) return false;
    for (uint32_t k = 0; k < set->count; ++k) {
        // Converted first, because Anm_ClipSetClip reads the entry as an address.
        Ref_ToAddress(&set->entries[k].clip);
        Anm_FixUpClip(Anm_ClipSetClip(set, k));
    }
    return true;
}

bool Anm_UnfixClipSet(ANM_CLIP_SET* set)
{
    if (set == nullptr) return false;
    for (uint32_t k = 0; k < set->count; ++k) {
        // The reverse order of the fix-up: the clip is reached through the entry while that still
        // holds an address.
        Anm_UnfixClip(Anm_ClipSetClip(set, k));
        Ref_ToOffset(&set->entries[k].clip);
    }
    return true;
}

// The source must be fixed up already, since a self-relative word means nothing at another
// position. Both clips need the same shape count, or the copy would run past the alias's header.
// Flags, attribute, time scale, duration and velocities stay the alias's own.
void Anm_CopySharedClipData(ANM_CLIP* alias, const ANM_CLIP* source)
{
    alias->samples = source->samples;
    alias->root = source->root;
    alias->tokens = source->tokens;
    alias->packed = source->packed;
    uint32_t* to = Anm_ClipShapeRefs(alias);
    const uint32_t* from = Anm_ClipShapeRefs(source);
    for (uint32_t j = 0; j < Anm_ClipShapeCount(source); ++j) to[j] = from[j];
}

void Anm_CopySharedClipSetData(const ANM_CLIP_SET* source, ANM_CLIP_SET* alias)
{
    // Both sets must be fixed up, and the source needs at least as many entries as the alias.
    for (uint32_t k = 0; k < alias->count; ++k) Anm_CopySharedClipData(Anm_ClipSetClip(alias, k), Anm_ClipSetClip(source, k));
}

// ---- Checks ----

bool Anm_CheckClip(const uint8_t* block, uint32_t size, bool fixed, const char** error)
{
    CLAIMS claims;
    const SPAN s = {block, size, fixed};
    return CheckClipAt(s, 0, &claims, error) && CheckOverlaps(claims, error);
}

bool Anm_CheckClipSet(const uint8_t* block, uint32_t size, bool fixed, const char** error)
{
    if (size < 4 || reinterpret_cast<uintptr_t>(block) % 4 != 0) return Fail(error, "anm clip set: no entry count");
    const uint32_t count = Read32(block);
    if (count < 1 || count > ANM_CLIP_SET_MAX_ENTRIES) return Fail(error, "anm clip set: entry count outside 1 to 16");
    // Computed after the count is bounded, so it cannot overflow. Two entries end at byte 36.
    const uint32_t table = 4 + 16 * count;
    if (table > size) return Fail(error, "anm clip set: the entries run past the resource");
    CLAIMS claims;
    // The entries hold references too, so no clip header or token list may lie on them.
    claims.converted[claims.convertedCount++] = RANGE{0, table};
    const SPAN s = {block, size, fixed};
    bool alias = false;
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t clip;
        bool none;
        if (!Target(s, 4 + 16 * k, sizeof(ANM_CLIP), &clip, &none) || none)
            return Fail(error, "anm clip set: an entry's clip is missing or runs past the resource");
        // Target has already shown that a whole aligned header fits at clip, so its tokens word
        // can be read ahead of the full check.
        const bool isAlias = Read32(block + clip + offsetof(ANM_CLIP, tokens)) == 0;
        // Entry 0 decides whether the loader treats the block as an alias set. An alias further on
        // in a plain set would never be given any data, hence the refusal below.
        if (k == 0) alias = isAlias;
        if (!alias && isAlias) return Fail(error, "anm clip set: an alias clip in a set that is not an alias set");
        if (!CheckClipAt(s, clip, &claims, error)) return false;
    }
    return CheckOverlaps(claims, error);
}

// ---- Resource handlers ----

int32_t ANM_RESOURCE_SINGLE_ACTOR_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    return Anm_LoadSingleActorResource(this, record, directory);
}

int32_t ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    return Anm_LoadMultipleActorResource(this, record, directory);
}

int32_t Anm_LoadSingleActorResource(ZQRESOURCEHANDLER*, RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) return Refuse("anm clip refused: the resource has no main block");
    const char* error = nullptr;
    // Must come before the tokens word at byte 56 is read.
    if (size < sizeof(ANM_CLIP)) return Refuse("anm clip refused: shorter than a clip header");
    // This word tells three states apart: 0 is an alias, odd is a stored reference, even is an
    // address.
    const uint32_t tokens = Read32(block + offsetof(ANM_CLIP, tokens));
    // A plain clip that an alias's load has fixed up already holds addresses.
    const bool fixed = tokens != 0 && (tokens & 1u) == 0;
    if (!Anm_CheckClip(block, size, fixed, &error)) return Refuse(error);
    ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(block);
    if (tokens != 0) {
        // Converting a second time would turn good addresses into wrong ones.
        if (!fixed) Anm_FixUpClip(clip);
        return 1;
    }
    uint8_t* source;
    uint32_t sourceSize;
    // In an alias the samples word is the source's name hash, and it is read here before the copy
    // overwrites it.
    if (!FindSource(record, directory, clip->samples, &source, &sourceSize))
        return Refuse("anm clip refused: an alias whose source is not in its archive");
    if (sourceSize < sizeof(ANM_CLIP)) return Refuse("anm clip refused: the alias's source is shorter than a header");
    const uint32_t sourceTokens = Read32(source + offsetof(ANM_CLIP, tokens));
    // Aliases are not followed through a chain; the source must own its data.
    if (sourceTokens == 0) return Refuse("anm clip refused: the alias's source is an alias");
    const bool sourceFixed = (sourceTokens & 1u) == 0;
    // The source's own load may not have run yet, so it gets the full check here in whichever form
    // it is in.
    if (!Anm_CheckClip(source, sourceSize, sourceFixed, &error)) return Refuse(error);
    ANM_CLIP* src = reinterpret_cast<ANM_CLIP*>(source);
    if (!SameShape(clip, src))
        return Refuse("anm clip refused: the alias's layout, masks, frames or duration do not fit its source");
    // The source is converted before the copy, so the alias receives addresses. When the source is
    // loaded later, it is seen as fixed and left alone.
    if (!sourceFixed) Anm_FixUpClip(src);
    Anm_CopySharedClipData(clip, src);
    return 1;
}

int32_t Anm_LoadMultipleActorResource(ZQRESOURCEHANDLER*, RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) return Refuse("anm clip set refused: the resource has no main block");
    // The count and the first entry's reference take 8 bytes, and the next test reads that
    // reference.
    if (size < 8) return Refuse("anm clip set refused: shorter than one entry");
    const char* error = nullptr;
    // The first entry's reference stands for the whole set. A zero word looks like an address here
    // and is then refused by the check as missing.
    const bool fixed = (Read32(block + 4) & 1u) == 0;
    if (!Anm_CheckClipSet(block, size, fixed, &error)) return Refuse(error);
    ANM_CLIP_SET* set = reinterpret_cast<ANM_CLIP_SET*>(block);
    const ANM_CLIP* first = reinterpret_cast<const ANM_CLIP*>(SetClipAt(block, 0, fixed));
    if (first->tokens != 0) {
        if (!fixed) Anm_FixUpClipSet(set);
        return 1;
    }
    // Conversion and copy happen together below, so a loaded alias set has its source's tokens
    // words. Converted entries with a zero tokens word are not the result of a finished load.
    if (fixed) return Refuse("anm clip set refused: an alias set that holds addresses");
    uint8_t* source;
    uint32_t sourceSize;
    if (!FindSource(record, directory, first->samples, &source, &sourceSize))
        return Refuse("anm clip set refused: an alias set whose source is not in its archive");
    if (sourceSize < 8) return Refuse("anm clip set refused: the source is shorter than one entry");
    const bool sourceFixed = (Read32(source + 4) & 1u) == 0;
    if (!Anm_CheckClipSet(source, sourceSize, sourceFixed, &error)) return Refuse(error);
    ANM_CLIP_SET* src = reinterpret_cast<ANM_CLIP_SET*>(source);
    if (reinterpret_cast<const ANM_CLIP*>(SetClipAt(source, 0, sourceFixed))->tokens == 0)
        return Refuse("anm clip set refused: the alias set's source is an alias set");
    if (set->count > src->count) return Refuse("anm clip set refused: an alias set larger than its source");
    // Compares all pairs before converting anything, so a misfit in the last entry still leaves
    // both blocks unchanged.
    for (uint32_t k = 0; k < set->count; ++k) {
        if (!SameShape(reinterpret_cast<const ANM_CLIP*>(SetClipAt(block, k, false)),
                       reinterpret_cast<const ANM_CLIP*>(SetClipAt(source, k, sourceFixed))))
            return Refuse("anm clip set refused: an alias clip's layout, masks, frames or duration do not fit its source");
    }
    if (!sourceFixed) Anm_FixUpClipSet(src);
    // The alias entries must be addresses for the copy to reach the clips. The fix-up also runs
    // over the alias headers, where samples is a hash; the copy then replaces those words with the
    // source's addresses.
    Anm_FixUpClipSet(set);
    Anm_CopySharedClipSetData(src, set);
    return 1;
}

void Anm_RegisterResourceHandlers()
{
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    // A handler that is not in a list points to itself, so a second call adds nothing.
    if (g_anm.single.next == &g_anm.single) ResourceHandler_LinkLast(head, &g_anm.single);
    if (g_anm.multiple.next == &g_anm.multiple) ResourceHandler_LinkLast(head, &g_anm.multiple);
}

void Anm_UnregisterResourceHandlers()
{
    ResourceHandler_Unlink(&g_anm.single);
    ResourceHandler_Unlink(&g_anm.multiple);
}

// ---- Lookups ----

namespace {

void* Query(NAME_HASH package, NAME_HASH name, NAME_HASH type)
{
    void* found = Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
    // Runs for misses as well as hits. A lookup that waits reports each of its attempts.
    if (g_anm.observer != nullptr) g_anm.observer(g_anm.observerUser, package, name, type, found);
    return found;
}

// Online, a peer may still be loading what was asked for: keep the engine running and look again,
// a second apart, a few times before giving up.
template <typename T> T* FindWaiting(NAME_HASH package, NAME_HASH name, T* (*find)(NAME_HASH, NAME_HASH))
{
    T* found = find(package, name);
    // The online test is made again before each attempt, so the wait also ends when the session
    // does. Offline there is a single lookup.
    for (int32_t i = 0; found == nullptr && InputSync_IsOnline() && i < ANM_ACQUIRE_ATTEMPTS; ++i) {
        Lib_Update();
        Thread_Sleep(1000);
        found = find(package, name);
    }
    return found;
}

}  // namespace

void Anm_SetLookupObserver(ANM_LOOKUP_OBSERVER observer, void* user)
{
    g_anm.observer = observer;
    // Dropping the user pointer with the observer keeps no stale address behind.
    g_anm.observerUser = observer != nullptr ? user : nullptr;
}

ANM_CLIP* Anm_FindClip(NAME_HASH package, NAME_HASH name)
{
    // The type is part of the key, which is what makes this cast valid.
    return static_cast<ANM_CLIP*>(Query(package, name, ANM_TYPE_SINGLE_ACTOR));
}

ANM_CLIP_SET* Anm_FindClipSet(NAME_HASH package, NAME_HASH name)
{
    return static_cast<ANM_CLIP_SET*>(Query(package, name, ANM_TYPE_MULTIPLE_ACTOR));
}

bool Anm_HasClipSet(NAME_HASH package, NAME_HASH name) { return Anm_FindClipSet(package, name) != nullptr; }

ANM_CLIP* Anm_AcquireClip(NAME_HASH package, NAME_HASH name)
{
    ANM_CLIP* clip = FindWaiting(package, name, Anm_FindClip);
    // Written into the loaded clip itself, so later users of the same clip see it as well. An
    // alias has its own attribute word, so marking it leaves the source unmarked.
    if (clip != nullptr) clip->attribute |= ANM_CLIP_FREEZE_ON_LEAVE;
    return clip;
}

ANM_CLIP_SET* Anm_AcquireClipSet(NAME_HASH package, NAME_HASH name)
{
    ANM_CLIP_SET* set = FindWaiting(package, name, Anm_FindClipSet);
    if (set != nullptr)
        for (uint32_t k = 0; k < set->count; ++k) Anm_ClipSetClip(set, k)->attribute |= ANM_CLIP_FREEZE_ON_LEAVE;
    return set;
}

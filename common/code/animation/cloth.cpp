/*
 * Validates a stored cloth block, turns its references into addresses, and builds working copies
 * of a loaded one. The resource system enters through the handler, which finds the main block and
 * hands it to the checks. These work on offsets into the block and write nothing until the last of
 * them has passed; then the joint count is stored and the fix-up runs, once per block. Instances
 * must be made from a fixed-up resource, because they copy its header and go on using the
 * addresses in it for the tables they share.
 */
#include "common/code/animation/cloth.h"

#include <cstring>

#include "core/debugout.h"

namespace {

struct CLOTH_STATE {
    CLOTHRESOURCE_HANDLER handler;
};
CLOTH_STATE g_cloth;

// Copies the bytes instead of casting the pointer, so the read needs neither alignment nor a
// matching object type.
uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Leaves multiples of step as they are: 5 with step 4 gives 8, 8 gives 8 and 0 gives 0. The step
// must not be 0.
uint32_t RoundUp(uint32_t v, uint32_t step) { return (v + step - 1) / step * step; }

// Returns 0 so that a check can report and leave in one statement. The text pointer is stored, not
// copied, so it has to outlive the call; the callers here pass literals.
int32_t Fail(const char** error, const char* text)
{
    if (error != nullptr) *error = text;
    return 0;
}

// The reference words in fix-up order.
constexpr uint32_t kReferenceOffsets[10] = {120, 124, 128, 132, 136, 140, 144, 148, 112, 116};

// A stored reference at `offset` resolved to a block offset. A stored 0 gives `none`; a reference
// outside the block, not 16-byte aligned, or with fewer than `bytes` behind it fails.
bool Resolve(const uint8_t* block, uint32_t size, uint32_t offset, uint32_t bytes, uint32_t* out, bool* none)
{
    const uint32_t v = Read32(block + offset);
    *none = v == 0;
    if (v == 0) return true;
    if ((v & 1u) == 0) return false;  // already an address, or damaged
    // A word at 120 that holds 89 gives 120 + 89 - 1 = 208, the first byte after the header.
    const uint32_t target = offset + v - 1;  // wraps for a target before the block
    if (target >= size || (target & 15u) != 0) return false;
    // Subtracting cannot wrap here because target < size is already known, whereas target + bytes
    // could.
    if (bytes > size - target) return false;
    *out = target;
    return true;
}

// Particle a and the two offsets of a collision word.
void WordParticles(uint32_t word, uint32_t* a, uint32_t* b, uint32_t* c)
{
    *a = word & 0xFFFu;
    *b = *a + ((word >> 12) & 0x3FFu);
    *c = *a + (word >> 22);
}

// Sign-extends the low ten bits: 0x1FF is 511, 0x200 is -512 and 0x3FF is -1. Higher bits are
// masked off, so callers only shift the field down.
int32_t SignedTen(uint32_t v)
{
    v &= 0x3FFu;
    return (v & 0x200u) ? static_cast<int32_t>(v) - 1024 : static_cast<int32_t>(v);
}

}  // namespace

int32_t Cloth_LoadBlock(uint8_t* block, uint32_t size, const char** error)
{
    if (block == nullptr) return Fail(error, "cloth refused: no block");
    // References are checked as 16-byte aligned offsets; they become aligned addresses only if the
    // block itself starts on such a boundary.
    if ((reinterpret_cast<uintptr_t>(block) & 15u) != 0) return Fail(error, "cloth refused: the block is not 16-byte aligned");
    if (size < CLOTH_HEADER_BYTES) return Fail(error, "cloth refused: shorter than a cloth header");
    // The counts come from a local copy, so the block stays as stored while any check can still
    // refuse it.
    CLOTH_RESOURCE h;
    std::memcpy(&h, block, sizeof h);
    const uint32_t n = Cloth_ParticleCount(&h), v = Cloth_VertexCount(&h), k = Cloth_CapsuleCount(&h);
    const uint32_t p = Cloth_PinnedCount(&h);
    if (n % 8 != 0 || p % 8 != 0) return Fail(error, "cloth refused: particle or pinned count not a multiple of 8");
    if (n > CLOTH_MAX_PARTICLES) return Fail(error, "cloth refused: too many particles");
    if (v % 4 != 0) return Fail(error, "cloth refused: vertex count not a multiple of 4");
    if (p > n) return Fail(error, "cloth refused: more pinned particles than particles");
    // Capsule c runs between particles 2c and 2c + 1, so 3 capsules need at least 6 pinned
    // particles.
    if (2 * k > p) return Fail(error, "cloth refused: a capsule end is not a pinned particle");
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(h.rate > 0.0f && h.rate <= 1.0e6f)) return Fail(error, "cloth refused: the sub-step rate is not a positive number");
    const uint32_t stretch = Cloth_StretchCount(&h), spacing = Cloth_SpacingCount(&h);

    // Bytes each reference must have behind it.
    const uint32_t need[10] = {16 * n, (v / 4) * 64, (n / 8) * 64, 16 * k, 0, (stretch / 8) * 48, (spacing / 8) * 48, 0,
                               16 * n, 16 * n};
    // at, none and need share the index of kReferenceOffsets: 0 rest, 1 vertex map, 2 skin, 3
    // capsules, 4 target words, 5 stretch, 6 spacing, 7 particle words, 8 current, 9 previous.
    // Entries 4 and 7 need 0 bytes at this point because their length follows from the capsules'
    // runs, which are measured further down.
    uint32_t at[10] = {};
    bool none[10] = {};
    for (int32_t i = 0; i < 10; ++i) {
        if (!Resolve(block, size, kReferenceOffsets[i], need[i], &at[i], &none[i]))
            return Fail(error, "cloth refused: a reference outside the block, unaligned or too short");
    }
    // What the solver reads without asking: positions and skin for N, the vertex map for V, the
    // capsule table for K, the groups for their counts.
    if (n > 0 && (none[0] || none[2] || none[8] || none[9])) return Fail(error, "cloth refused: particles without positions or skin");
    if (v > 0 && none[1]) return Fail(error, "cloth refused: vertices without a vertex map");
    if (k > 0 && none[3]) return Fail(error, "cloth refused: capsules without a capsule table");
    if ((stretch > 0 && none[5]) || (spacing > 0 && none[6])) return Fail(error, "cloth refused: constraints without groups");

    // Collision runs, read in whole groups of 4 (targets) and 8 (particles).
    uint32_t wordsEnd[2] = {0, 0};  // bytes of the target and particle words the runs reach
    for (uint32_t c = 0; c < k; ++c) {
        CLOTH_CAPSULE cap;
        std::memcpy(&cap, block + at[3] + 16 * c, sizeof cap);
        const uint32_t runs[2][3] = {{cap.targetFirst, RoundUp(cap.targetCount, 4), 4},
                                     {cap.particleFirst, RoundUp(cap.particleCount, 8), 7}};
        for (int32_t r = 0; r < 2; ++r) {
            const uint32_t first = runs[r][0], count = runs[r][1];
            // An empty run is skipped before its first word is looked at, so a capsule without
            // runs needs no word table.
            if (count == 0) continue;
            const int32_t ref = r == 0 ? 4 : 7;
            if (none[ref]) return Fail(error, "cloth refused: a collision run without its words");
            if (r == 1 && first % 4 != 0) return Fail(error, "cloth refused: a particle run not on a 4-word boundary");
            const uint32_t start = at[ref] + 4 * first;
            if (start >= size || 4 * count > size - start) return Fail(error, "cloth refused: a collision run outside the block");
            // Keeps the furthest byte reached from the start of the word table, for the overlap
            // test below: a run of 8 words from word 8 reaches byte 64.
            if (4 * (first + count) > wordsEnd[r]) wordsEnd[r] = 4 * (first + count);
            // The step collides the targets, a buffer of the P pinned particles only.
            const uint32_t limit = r == 0 ? p : n;
            // The count is already rounded up, so the padding words of the last group must name
            // valid particles as well: a run of 5 targets has 8 words checked.
            for (uint32_t w = 0; w < count; ++w) {
                uint32_t a, b, d;
                WordParticles(Read32(block + start + 4 * w), &a, &b, &d);
                // b and d are tested on their own because a valid a can still lead past the end: a
                // = 4000 with an offset of 1023 gives 5023.
                if (a >= limit || b >= limit || d >= limit)
                    return Fail(error, "cloth refused: a collision word names a particle past the end");
            }
        }
    }
    // Constraints: particles i and i + offset.
    for (int32_t g = 0; g < 2; ++g) {
        const uint32_t count = g == 0 ? stretch : spacing;
        const uint32_t base = at[g == 0 ? 5 : 6];
        for (uint32_t c = 0; c < count; ++c) {
            // Each 48-byte group starts with its eight constraint words. Constraint 11 is word 3
            // of group 1, at byte 48 + 12 = 60.
            const uint32_t word = Read32(block + base + 48 * (c / 8) + 4 * (c % 8));
            const uint32_t i = (word >> 10) & 0xFFFu, j = i + (word >> 22);
            if (i >= n || j >= n) return Fail(error, "cloth refused: a constraint names a particle past the end");
        }
    }
    // Vertex map: the particle and its eight signed neighbours.
    for (uint32_t vx = 0; vx < v; ++vx) {
        const uint8_t* group = block + at[1] + 64 * (vx / 4);
        const uint32_t e = vx % 4;
        // A vertex's three words lie 16 bytes apart, interleaved with those of the other three
        // vertices in its group. Vertex 6 is element 2 of group 1, with words at bytes 72, 88 and
        // 104.
        const uint32_t wa = Read32(group + 4 * e), wb = Read32(group + 16 + 4 * e), wc = Read32(group + 32 + 4 * e);
        const int32_t base = static_cast<int32_t>(wa & 0xFFFu);
        const int32_t offsets[8] = {SignedTen(wa >> 12), SignedTen(wa >> 22), SignedTen(wb), SignedTen(wb >> 12),
                                    SignedTen(wb >> 22), SignedTen(wc), SignedTen(wc >> 12), SignedTen(wc >> 22)};
        if (base >= static_cast<int32_t>(n)) return Fail(error, "cloth refused: a vertex names a particle past the end");
        for (int32_t s : offsets) {
            // Signed arithmetic lets a neighbour before particle 0 show up as a negative number:
            // base 2 with offset -5 gives -3 and is refused.
            const int32_t q = base + s;
            if (q < 0 || q >= static_cast<int32_t>(n)) return Fail(error, "cloth refused: a vertex neighbour outside the particles");
        }
    }
    // A block simulated in place writes its positions and its capsules' radii: those must lie
    // past the header and clear of everything else the solver reads.
    {
        // Same index order as at and none, with the measured run lengths filled in for the two
        // word tables.
        const uint32_t bytes[10] = {need[0], need[1], need[2], need[3], wordsEnd[0], need[5], need[6], wordsEnd[1], need[8], need[9]};
        for (int32_t i = 0; i < 10; ++i)
            if (!none[i] && bytes[i] > 0 && at[i] < CLOTH_HEADER_BYTES)
                return Fail(error, "cloth refused: a block overlaps the header");
        // Current, previous and capsules are the written blocks. The ranges are half open, so
        // blocks that merely touch pass, and two tables that are only read may share bytes.
        for (int32_t w : {8, 9, 3}) {
            if (none[w] || bytes[w] == 0) continue;
            for (int32_t i = 0; i < 10; ++i) {
                if (i == w || none[i] || bytes[i] == 0) continue;
                if (at[w] < at[i] + bytes[i] && at[i] < at[w] + bytes[w])
                    return Fail(error, "cloth refused: a written block overlaps another");
            }
        }
    }
    // The skin table's joints: the submit checks the pose holds that many matrices.
    uint32_t joints = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* blockOf = block + at[2] + 64 * (i / 8);
        const uint32_t e = i % 8;
        // In each 64-byte skin block, particles 0 to 3 have their joint word in bytes 0 to 15 and
        // particles 4 to 7 in bytes 32 to 47. Particle 13 is element 5 of block 1, at byte 64 + 32
        // + 4 = 100.
        const uint32_t word = Read32(blockOf + (e < 4 ? 4 * e : 32 + 4 * (e - 4)));
        for (uint32_t shift : {2u, 12u, 22u}) {
            const uint32_t j = (word >> shift) & 0x3FFu;
            if (j + 1 > joints) joints = j + 1;
        }
    }
    if (n > 0 && joints == 0) joints = 1;
    CLOTH_RESOURCE* header = reinterpret_cast<CLOTH_RESOURCE*>(block);
    header->jointsNeeded = joints;
    // Comes last, as the checks above understand stored offsets only. Loading the same block again
    // is refused: fixed-up references are even, and Resolve wants the low bit set.
    Cloth_FixUpResource(header);
    return 1;
}

// Must run exactly once per block, since a second pass would add the word addresses again. The
// fields are 32 bits wide, so the block has to lie where its addresses fit in them.
void Cloth_FixUpResource(CLOTH_RESOURCE* header)
{
    uint8_t* base = reinterpret_cast<uint8_t*>(header);
    for (uint32_t off : kReferenceOffsets) {
        uint32_t word;
        std::memcpy(&word, base + off, 4);
        // For a block at 0x1000, the word at offset 120 holding 89 becomes 0x1078 + 89 - 1 =
        // 0x10D0, which is the block plus 208.
        if (word != 0) word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base + off)) + word - 1;
        std::memcpy(base + off, &word, 4);
    }
}

int32_t CLOTHRESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    return Cloth_LoadResource(directory, record);
}

int32_t Cloth_LoadResource(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("cloth refused: the resource has no main block");
        return 0;
    }
    const char* error = nullptr;
    // Each refusal sets error, so the warning below has a text whenever this returns 0.
    if (!Cloth_LoadBlock(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    return 1;
}

int32_t Cloth_RegisterResourceHandler()
{
    // A handler that points to itself is taken as being in no list, so a repeated call does not
    // link it twice.
    if (g_cloth.handler.next == &g_cloth.handler) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_cloth.handler);
    return 1;
}

int32_t Cloth_UnregisterResourceHandler()
{
    ResourceHandler_Unlink(&g_cloth.handler);
    return 1;
}

CLOTH_RESOURCE* Cloth_FindResource(NAME_HASH name)
{
    return static_cast<CLOTH_RESOURCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, CLOTH_RESOURCE_TYPE, nullptr, 0}));
}

// ---- Instances ----

uint32_t Cloth_InstanceAlignment() { return CLOTH_INSTANCE_ALIGNMENT; }

// With 24 particles, 2 capsules and the copy flag: 208 + 768 + 32 = 1008, raised to 1024.
uint32_t Cloth_InstanceSize(const CLOTH_RESOURCE* resource, uint32_t flags)
{
    if (resource == nullptr) return 0;
    uint32_t bytes = CLOTH_HEADER_BYTES + 32 * Cloth_ParticleCount(resource);
    if (flags & CLOTH_INSTANCE_CAPSULE_COPY) bytes += 16 * Cloth_CapsuleCount(resource);
    return RoundUp(bytes, CLOTH_INSTANCE_ALIGNMENT);
}

// The buffer must hold Cloth_InstanceSize bytes for the same flags. The instance keeps addresses
// into the resource, so the resource has to outlive it.
CLOTH_INSTANCE* Cloth_CreateInstance(const CLOTH_RESOURCE* resource, void* buffer, uint32_t flags)
{
    if (resource == nullptr || buffer == nullptr || (reinterpret_cast<uintptr_t>(buffer) % CLOTH_INSTANCE_ALIGNMENT) != 0)
        return nullptr;
    uint8_t* at = static_cast<uint8_t*>(buffer);
    std::memcpy(at, resource, CLOTH_HEADER_BYTES);
    CLOTH_INSTANCE* instance = static_cast<CLOTH_INSTANCE*>(buffer);
    const uint32_t n = Cloth_ParticleCount(resource);
    // From here the copied header stops sharing positions. With 24 particles, current starts at
    // byte 208, previous at 592 and a capsule copy at 976.
    instance->current = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at + CLOTH_HEADER_BYTES));
    instance->previous = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at + CLOTH_HEADER_BYTES + 16 * n));
    // Without the flag the capsule address still names the resource's table, so a radius set
    // through this instance changes it for the other users too.
    if (flags & CLOTH_INSTANCE_CAPSULE_COPY) {
        uint8_t* copy = at + CLOTH_HEADER_BYTES + 32 * n;
        const uint32_t k = Cloth_CapsuleCount(resource);
        if (k > 0 && Cloth_Capsules(resource) != nullptr) std::memcpy(copy, Cloth_Capsules(resource), 16 * k);
        instance->capsules = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(copy));
    }
    // Sets the top bit only, which leaves the pinned count in the low bits readable.
    instance->pinned |= CLOTH_INSTANCE_FLAG;
    return instance;
}

// Nothing to free: the instance lies wholly in the caller's buffer.
void Cloth_ReleaseInstance(CLOTH_INSTANCE*) {}

void Cloth_SetCapsuleRadii(CLOTH_RESOURCE* cloth, uint32_t capsule, float radius0, float radius1)
{
    if (cloth == nullptr || capsule >= Cloth_CapsuleCount(cloth) || Cloth_Capsules(cloth) == nullptr) return;
    CLOTH_CAPSULE* c = Cloth_Capsules(cloth) + capsule;
    c->radius0 = radius0;
    c->radius1 = radius1;
}

uint32_t Cloth_OutputAlignment() { return CLOTH_OUTPUT_ALIGNMENT; }

uint32_t Cloth_OutputSize(const CLOTH_RESOURCE* cloth)
{
    if (cloth == nullptr) return 0;
    // 100 vertices take 3600 bytes, raised to 3712.
    return RoundUp(36 * Cloth_VertexCount(cloth), CLOTH_OUTPUT_ALIGNMENT);
}

/*
 * Serialises a cloth description into one binary block and builds the simple tube garments that
 * are fed through it. Constraints and collision runs are packed first, because their padded sizes
 * decide where the sections land; the output is then allocated once, zeroed, and filled by
 * absolute byte offset. The garment builders put capsule ends and spares in particle slots 0 to 7
 * and the tube from slot 8, and the pinned count, constraint indices and collision words depend on
 * that order. The archive functions at the end turn a file name into garments and store each one's
 * block as a resource.
 */
#include "tools/cloth/clothwriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/rig/people.h"

namespace {

uint32_t Align(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

void Put32(std::vector<uint8_t>* out, uint32_t at, uint32_t v) { std::memcpy(out->data() + at, &v, 4); }
void PutF(std::vector<uint8_t>* out, uint32_t at, float v) { std::memcpy(out->data() + at, &v, 4); }
// Stores the distance from the word itself plus 1, which leaves 0 free to mean no target. A word
// at 112 that refers to 224 holds 113.
void Reference(std::vector<uint8_t>* out, uint32_t word, uint32_t target) { Put32(out, word, target - word + 1); }

// Groups of eight constraints, no particle twice in a group; filler constraints name a particle
// the group does not use, onto itself.
std::vector<CLOTH_WRITER_CONSTRAINT> Pack(std::vector<CLOTH_WRITER_CONSTRAINT> pending, uint32_t particles)
{
    std::vector<CLOTH_WRITER_CONSTRAINT> out;
    // Each pass builds one group and carries over what did not fit. The first pending constraint
    // meets an empty group and a clear table, so every pass places at least one and the loop ends.
    while (!pending.empty()) {
        std::vector<uint8_t> used(particles, 0);
        std::vector<CLOTH_WRITER_CONSTRAINT> group, rest;
        for (const CLOTH_WRITER_CONSTRAINT& c : pending) {
            if (group.size() < 8 && !used[c.i] && !used[c.j]) {
                used[c.i] = used[c.j] = 1;
                group.push_back(c);
            } else {
                rest.push_back(c);
            }
        }
        // A group of m constraints uses at most 2m particles and needs 8 - m fillers, so m + 8
        // particles are enough and 15 or more fill any group. The section sizes and WriteGroups
        // divide by 8 and rely on full groups.
        for (uint32_t p = 0; group.size() < 8 && p < particles; ++p)
            if (!used[p]) {
                used[p] = 1;
                group.push_back({static_cast<uint16_t>(p), static_cast<uint16_t>(p), 0.0f, 0, 0});
            }
        out.insert(out.end(), group.begin(), group.end());
        pending.swap(rest);
    }
    return out;
}

void WriteGroups(std::vector<uint8_t>* out, uint32_t at, const std::vector<CLOTH_WRITER_CONSTRAINT>& packed)
{
    for (size_t c = 0; c < packed.size(); ++c) {
        CLOTH_WRITER_CONSTRAINT k = packed[c];
        // The gap j - i is stored unsigned, so the lower index goes first; the weights swap too,
        // so that each stays with its own particle.
        if (k.j < k.i) {
            std::swap(k.i, k.j);
            std::swap(k.weightI, k.weightJ);
        }
        // A group is eight constraint words in 32 bytes, then 16 weight bytes, those of even
        // entries before those of odd ones. Constraint 11 is entry 3 of group 1: its word is at
        // byte 12, its weights at bytes 41 and 45.
        const uint32_t group = at + 48 * static_cast<uint32_t>(c / 8), e = static_cast<uint32_t>(c % 8);
        // The rest length is kept in 1/32 steps, so 2.5 becomes 80. The cap at 1023 keeps a long
        // constraint from running into the index bits.
        uint32_t rest = static_cast<uint32_t>(std::lround(k.rest * 32.0f));
        if (rest > 1023) rest = 1023;
        // The lower index has bits 10 to 21 and the gap bits 22 to 31, so linked particles must
        // lie at most 1023 indices apart.
        Put32(out, group + 4 * e, rest | (uint32_t(k.i) << 10) | (uint32_t(k.j - k.i) << 22));
        (*out)[group + 32 + 8 * (e % 2) + e / 2] = k.weightI;
        (*out)[group + 36 + 8 * (e % 2) + e / 2] = k.weightJ;
    }
}

uint32_t Ten(int32_t v) { return static_cast<uint32_t>(v) & 0x3FFu; }

}  // namespace

std::vector<uint8_t> ClothWriter_Write(const CLOTH_WRITER_DESC& d)
{
    const uint32_t n = static_cast<uint32_t>(d.particles.size());
    const uint32_t v = static_cast<uint32_t>(d.vertices.size());
    const uint32_t k = static_cast<uint32_t>(d.capsules.size());
    const std::vector<CLOTH_WRITER_CONSTRAINT> stretch = Pack(d.stretch, n), spacing = Pack(d.spacing, n);

    // Collision runs: targets padded to groups of 4, particle runs to groups of 8 from a word
    // index that is a multiple of 4; padding repeats the run's last word.
    std::vector<uint32_t> targets, particleWords;
    std::vector<CLOTH_CAPSULE> caps(k);
    for (uint32_t c = 0; c < k; ++c) {
        const CLOTH_WRITER_CAPSULE& w = d.capsules[c];
        caps[c].radius0 = w.radius0;
        caps[c].radius1 = w.radius1;
        caps[c].targetFirst = static_cast<uint16_t>(targets.size());
        caps[c].targetCount = static_cast<uint16_t>(w.targetWords.size());
        targets.insert(targets.end(), w.targetWords.begin(), w.targetWords.end());
        while (!w.targetWords.empty() && targets.size() % 4 != 0) targets.push_back(w.targetWords.back());
        while (particleWords.size() % 4 != 0) particleWords.push_back(0);
        caps[c].particleFirst = static_cast<uint16_t>(particleWords.size());
        caps[c].particleCount = static_cast<uint16_t>(w.particleWords.size());
        particleWords.insert(particleWords.end(), w.particleWords.begin(), w.particleWords.end());
        // Padding counts from the run's own start: ten particles take 16 words, the last six
        // repeating the tenth, while particleCount stays 10. An empty run is skipped because it
        // has no last word to repeat.
        while (!w.particleWords.empty() && (particleWords.size() - caps[c].particleFirst) % 8 != 0)
            particleWords.push_back(w.particleWords.back());
    }

    uint32_t at = CLOTH_HEADER_BYTES;
    // Hands out the current offset and moves on to the next 16-byte boundary. An empty section
    // gets an offset as well, so the reference table below tests for emptiness and not for the
    // offset.
    auto take = [&at](uint32_t bytes) {
        const uint32_t here = at;
        at = Align(at + bytes, 16);
        return here;
    };
    const uint32_t current = take(16 * n), previous = take(16 * n), rest = take(16 * n);
    const uint32_t map = take(64 * ((v + 3) / 4)), skin = take(64 * ((n + 7) / 8)), capsules = take(16 * k);
    const uint32_t targetAt = take(4 * static_cast<uint32_t>(targets.size()));
    const uint32_t stretchAt = take(48 * static_cast<uint32_t>(stretch.size() / 8));
    const uint32_t spacingAt = take(48 * static_cast<uint32_t>(spacing.size() / 8));
    const uint32_t particleAt = take(4 * static_cast<uint32_t>(particleWords.size()));
    std::vector<uint8_t> out(Align(at, 16), 0);

    for (int32_t i = 0; i < 4; ++i) PutF(&out, 4 * (5 * i), 1.0f);  // an identity output matrix
    PutF(&out, 64, d.driftLimitH);
    PutF(&out, 68, d.driftLimitV);
    PutF(&out, 72, d.inertiaH);
    PutF(&out, 76, d.inertiaV);
    PutF(&out, 92, 1.0f);
    PutF(&out, 152, d.rate);
    PutF(&out, 156, d.accelScale);
    PutF(&out, 160, d.spacingFactor);
    PutF(&out, 172, d.damping);
    PutF(&out, 176, 1.0f);
    // The counts are combined without masking, so the particle count must fit 12 bits and the
    // vertex count 14, or they would change their neighbours.
    Put32(&out, 184, n | (v << 12) | (k << 26) | (d.localSpace ? CLOTH_LOCAL_SPACE : 0u));
    const uint16_t counts[2] = {static_cast<uint16_t>(stretch.size()), static_cast<uint16_t>(spacing.size())};
    std::memcpy(out.data() + 188, counts, 4);
    Put32(&out, 192, d.pinned);
    const uint32_t none = 0;
    const uint32_t refs[10][2] = {{112, n ? current : none},
                                  {116, n ? previous : none},
                                  {120, n ? rest : none},
                                  {124, v ? map : none},
                                  {128, n ? skin : none},
                                  {132, k ? capsules : none},
                                  {136, targets.empty() ? none : targetAt},
                                  {140, stretch.empty() ? none : stretchAt},
                                  {144, spacing.empty() ? none : spacingAt},
                                  {148, particleWords.empty() ? none : particleAt}};
    for (const auto& r : refs)
        if (r[1] != 0) Reference(&out, r[0], r[1]);

    for (uint32_t i = 0; i < n; ++i) {
        const CLOTH_WRITER_PARTICLE& p = d.particles[i];
        for (uint32_t buffer : {current, previous, rest}) std::memcpy(out.data() + buffer + 16 * i, &p.rest, 16);
        // Each half block serves four particles with 16 bytes of joint words, then 16 of weight
        // words. Particle 13 is entry 5 of block 1: joints at byte 36, weights at byte 52.
        const uint32_t block = skin + 64 * (i / 8), e = i % 8;
        const uint32_t jointAt = block + (e < 4 ? 4 * e : 32 + 4 * (e - 4));
        Put32(&out, jointAt, (uint32_t(p.joint[0] & 0x3FF) << 2) | (uint32_t(p.joint[1] & 0x3FF) << 12) |
                                 (uint32_t(p.joint[2] & 0x3FF) << 22));
        // The first two weights need 11 bits because a full weight is 1024, one more than 10 bits
        // can hold. The third gets the 10 bits that remain.
        Put32(&out, jointAt + 16, uint32_t(p.weight[0] & 0x7FF) | (uint32_t(p.weight[1] & 0x7FF) << 11) |
                                      (uint32_t(p.weight[2] & 0x3FF) << 22));
    }
    for (uint32_t i = 0; i < v; ++i) {
        const CLOTH_WRITER_VERTEX& x = d.vertices[i];
        // Four vertices share 64 bytes, with their first words together, then their second words,
        // and so on. Vertex 6 is entry 2 of group 1 and writes bytes 8, 24, 40 and 56. Ten() keeps
        // offsets in 10-bit two's complement, so they must lie from -512 to 511.
        const uint32_t group = map + 64 * (i / 4), e = i % 4;
        const int16_t* s = x.offset;
        Put32(&out, group + 4 * e, (x.particle & 0xFFFu) | (Ten(s[0]) << 12) | (Ten(s[1]) << 22));
        Put32(&out, group + 16 + 4 * e, Ten(s[2]) | (Ten(s[3]) << 12) | (Ten(s[4]) << 22));
        Put32(&out, group + 32 + 4 * e, Ten(s[5]) | (uint32_t(x.signCode & 3u) << 10) | (Ten(s[6]) << 12) | (Ten(s[7]) << 22));
        Put32(&out, group + 48 + 4 * e, uint32_t(x.u) | (uint32_t(x.t) << 16));
    }
    if (k) std::memcpy(out.data() + capsules, caps.data(), 16 * k);
    if (!targets.empty()) std::memcpy(out.data() + targetAt, targets.data(), 4 * targets.size());
    if (!particleWords.empty()) std::memcpy(out.data() + particleAt, particleWords.data(), 4 * particleWords.size());
    WriteGroups(&out, stretchAt, stretch);
    WriteGroups(&out, spacingAt, spacing);
    return out;
}

// Undoes Reference: 113 stored at offset 112 gives 224, and 0 stays 0 for no target.
uint32_t ClothWriter_ReferenceTarget(const std::vector<uint8_t>& block, uint32_t referenceOffset)
{
    uint32_t v;
    std::memcpy(&v, block.data() + referenceOffset, 4);
    return v == 0 ? 0 : referenceOffset + v - 1;
}

// ---- Placeholder garments ----

namespace {

constexpr NAME_HASH kShorts[3] = {0xF91EE26Eu, 0xFECC5E2Cu, 0x0531D15Au};
// Rows follow the order of kCutNames and columns that of kBodyNames. ArchivePieces indexes them
// together, so a new cut or body type needs the same position in each table.
constexpr NAME_HASH kJerseys[5][3] = {{0x1D6F16CFu, 0x81F7F4A0u, 0x7A0A7BD6u},
                                      {0x9BFB6461u, 0xC6578E70u, 0x3DAA0106u},
                                      {0xD80E99C2u, 0x5A434718u, 0xA1BEC86Eu},
                                      {0x8F2D3310u, 0x115CB06Cu, 0xEAA13F1Au},
                                      {0xB274D382u, 0x9029F509u, 0x6BD47A7Fu}};
constexpr const char* kCutNames[5] = {"u", "v", "vtri", "tri", "wishbone"};
constexpr const char* kBodyNames[3] = {"thin", "reg", "fat"};

// Joints of the shared human skeleton.
enum : uint16_t { J_ROOT = 0, J_PELVIS = 1, J_HIP_A = 2, J_KNEE_A = 3, J_HIP_B = 6, J_KNEE_B = 7, J_TORSO = 9 };
constexpr uint32_t kSegments = 16;

// Skins a point to two joints, b taking `share`. The second weight is rounded and the first takes
// the remainder, so they add up to exactly 1024: a share of 0.25 gives 768 and 256.
CLOTH_WRITER_PARTICLE Particle(VECTOR4 at, uint16_t a, uint16_t b, float share)
{
    CLOTH_WRITER_PARTICLE p{};
    p.rest = at;
    p.rest.w = 1.0f;
    const uint16_t wb = static_cast<uint16_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 1024.0f));
    p.joint[0] = a;
    p.joint[1] = b;
    p.joint[2] = 0;
    p.weight[0] = static_cast<uint16_t>(1024 - wb);
    p.weight[1] = wb;
    p.weight[2] = 0;
    return p;
}

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// A tube of `rings` rings of kSegments particles from index `first` (ring 0 pinned), with its
// stretch and spacing constraints and one vertex per particle.
struct TUBE {
    std::vector<VECTOR4> ring;  // per ring: centre y, x radius, z radius, front dip
};

// Appends to the particle list, so `first` must equal its length on entry or the indices from id()
// would be wrong. Each ring holds its x radius in x, centre height in y, z radius in z and front
// dip in w. topY and lowY must differ, since their difference is a divisor.
void AddTube(CLOTH_WRITER_DESC* d, uint32_t first, const std::vector<VECTOR4>& rings, uint16_t topJoint, uint16_t lowJoint,
             float topY, float lowY)
{
    const float kTwoPi = 6.2831853f;
    for (uint32_t r = 0; r < rings.size(); ++r) {
        for (uint32_t s = 0; s < kSegments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / kSegments;
            // Zero around the back half. Squared below, it fades the dip out towards the sides:
            // the full drop at segment 4, half of it at segment 2.
            const float front = std::sin(a) > 0.0f ? std::sin(a) : 0.0f;
            VECTOR4 at{rings[r].y, 0, 0, 1};
            at.x = rings[r].x * std::cos(a);
            at.z = rings[r].z * std::sin(a);
            at.y = rings[r].y - rings[r].w * front * front;  // the neckline dips at the front
            // Uses the height after the dip, so a jersey neckline lowered by 4 over the span of 52
            // already gives the lower joint about 0.077.
            const float share = (topY - at.y) / (topY - lowY);
            d->particles.push_back(Particle(at, topJoint, lowJoint, share));
        }
    }
    auto id = [first](uint32_t r, uint32_t s) { return static_cast<uint16_t>(first + r * kSegments + s % kSegments); };
    auto link = [d](std::vector<CLOTH_WRITER_CONSTRAINT>* list, uint16_t i, uint16_t j, bool iPinned) {
        const float rest = Distance(d->particles[i].rest, d->particles[j].rest);
        // A pinned end gets weight 0 and its partner 255, so the free particle takes the whole
        // correction; two free ends share it evenly. The pinned end has to be passed as i.
        list->push_back({i, j, rest, static_cast<uint8_t>(iPinned ? 0 : 128), static_cast<uint8_t>(iPinned ? 255 : 128)});
    };
    // Starts at 1 because the pinned ring 0 needs no links around itself. For r = 1 the link to
    // the ring above starts at a pinned particle.
    for (uint32_t r = 1; r < rings.size(); ++r)
        for (uint32_t s = 0; s < kSegments; ++s) {
            link(&d->stretch, id(r, s), id(r, s + 1), false);
            link(&d->stretch, id(r - 1, s), id(r, s), r == 1);
        }
    for (uint32_t r = 2; r < rings.size(); ++r)
        for (uint32_t s = 0; s < kSegments; ++s) link(&d->spacing, id(r - 2, s), id(r, s), r == 2);
    const int32_t last = static_cast<int32_t>(rings.size()) - 1;
    for (uint32_t r = 0; r < rings.size(); ++r)
        for (uint32_t s = 0; s < kSegments; ++s) {
            // Offsets count from the vertex's own particle. Where there is no ring above or below,
            // 0 points back to that particle, and the entries not set here stay 0.
            CLOTH_WRITER_VERTEX v{};
            v.particle = id(r, s);
            const int32_t ring = static_cast<int32_t>(r);
            v.offset[0] = static_cast<int16_t>(ring > 0 ? -int32_t(kSegments) : 0);     // s1: the ring above
            v.offset[1] = static_cast<int16_t>(ring < last ? int32_t(kSegments) : 0);   // s2: the ring below
            // Segment 0 finds its predecessor 15 places ahead. The branches mix signed and
            // unsigned, so -1 passes through 0xFFFFFFFF before the cast turns it back into -1.
            v.offset[3] = static_cast<int16_t>(s == 0 ? kSegments - 1 : -1);             // s4: the previous segment
            v.offset[5] = static_cast<int16_t>(s == kSegments - 1 ? -int32_t(kSegments - 1) : 1);  // s6: the next
            v.signCode = 2;  // (down) x (around) points in: turn it out
            d->vertices.push_back(v);
        }
}

// Capsule c's two end particles, skinned each to its joint.
void CapsuleEnds(CLOTH_WRITER_DESC* d, uint32_t c, VECTOR4 a, uint16_t ja, VECTOR4 b, uint16_t jb)
{
    d->particles[2 * c] = Particle(a, ja, ja, 0.0f);
    d->particles[2 * c + 1] = Particle(b, jb, jb, 0.0f);
}

VECTOR4 Bind(uint32_t joint) { return HumanSkeleton_BindPosition(joint); }

}  // namespace

NAME_HASH ClothWriter_ShortsName(int32_t bodyType) { return kShorts[std::clamp(bodyType, 0, 2)]; }

NAME_HASH ClothWriter_JerseyName(int32_t cut, int32_t bodyType) { return kJerseys[std::clamp(cut, 0, 4)][std::clamp(bodyType, 0, 2)]; }

CLOTH_WRITER_DESC ClothWriter_Jersey(int32_t cut, int32_t bodyType)
{
    CLOTH_WRITER_DESC d;
    const float girth[3] = {14.0f, 16.0f, 19.5f};
    const float r = girth[std::clamp(bodyType, 0, 2)];
    const float dip[5] = {4.0f, 9.0f, 7.0f, 5.0f, 11.0f};  // how far the neckline drops at the front
    // Capsule 0 (the torso), six spare pinned particles, then the tube from the shoulders down.
    d.particles.resize(8);
    const VECTOR4 chest = Bind(J_TORSO);
    CapsuleEnds(&d, 0, Bind(J_ROOT), J_ROOT, VECTOR4{chest.x, chest.y + 16.0f, chest.z, 1.0f}, J_TORSO);
    for (uint32_t i = 2; i < 8; ++i) d.particles[i] = Particle(Bind(J_TORSO), J_TORSO, J_TORSO, 0.0f);
    std::vector<VECTOR4> rings;
    const float top = 44.0f, bottom = -8.0f;
    for (int32_t i = 0; i < 6; ++i) {
        // The heights run 44, 33.6, 23.2, 12.8, 2.4 and -8, while the flare widens the girth from
        // 1.0 to 1.3 times.
        const float y = top + (bottom - top) * static_cast<float>(i) / 5.0f;
        const float flare = 1.0f + 0.06f * static_cast<float>(i);
        rings.push_back(VECTOR4{r * flare + 1.5f, y, 0.72f * r * flare + 1.0f, i == 0 ? dip[std::clamp(cut, 0, 4)] : 0.0f});
    }
    AddTube(&d, 8, rings, J_TORSO, J_ROOT, top, bottom);
    // Pins the eight leading particles and ring 0, indices 0 to 23, which matches the zero weights
    // AddTube gives that ring.
    d.pinned = 8 + kSegments;
    CLOTH_WRITER_CAPSULE torso{r - 1.0f, r - 2.0f, {}, {}};
    // The pinned ring supplies the target words and the free rings the particle words. With both
    // offsets 0, a word is simply the particle index.
    for (uint32_t s = 0; s < kSegments; ++s) torso.targetWords.push_back(Cloth_CollisionWord(8 + s, 0, 0));
    for (uint32_t p = 8 + kSegments; p < d.particles.size(); ++p) torso.particleWords.push_back(Cloth_CollisionWord(p, 0, 0));
    d.capsules.push_back(torso);
    return d;
}

CLOTH_WRITER_DESC ClothWriter_Shorts(int32_t bodyType)
{
    CLOTH_WRITER_DESC d;
    const float girth[3] = {15.0f, 17.0f, 21.0f};
    const float thigh[3] = {7.0f, 8.0f, 10.0f};
    const int32_t b = std::clamp(bodyType, 0, 2);
    const float r = girth[b];
    // Capsules 0 (hips) and 1, 2 (thighs), two spare pinned particles, then the tube from the waist.
    d.particles.resize(8);
    CapsuleEnds(&d, 0, VECTOR4{0.0f, -4.0f, 0.0f, 1.0f}, J_ROOT, Bind(J_PELVIS), J_PELVIS);
    // Both ends are skinned to the hip joint, so the capsule moves rigidly with the thigh; the
    // knee's bind position just sets where it ends.
    CapsuleEnds(&d, 1, Bind(J_HIP_A), J_HIP_A, Bind(J_KNEE_A), J_HIP_A);
    CapsuleEnds(&d, 2, Bind(J_HIP_B), J_HIP_B, Bind(J_KNEE_B), J_HIP_B);
    for (uint32_t i = 6; i < 8; ++i) d.particles[i] = Particle(Bind(J_PELVIS), J_PELVIS, J_PELVIS, 0.0f);
    std::vector<VECTOR4> rings;
    const float top = 8.0f, bottom = -30.0f;
    for (int32_t i = 0; i < 5; ++i) {
        const float y = top + (bottom - top) * static_cast<float>(i) / 4.0f;
        const float flare = 1.0f + 0.1f * static_cast<float>(i);
        rings.push_back(VECTOR4{r * flare + 1.0f, y, 0.75f * r * flare + 1.0f, 0.0f});
    }
    AddTube(&d, 8, rings, J_PELVIS, J_ROOT, top, bottom);
    d.pinned = 8 + kSegments;
    CLOTH_WRITER_CAPSULE hips{r - 2.0f, r - 2.0f, {}, {}};
    for (uint32_t s = 0; s < kSegments; ++s) hips.targetWords.push_back(Cloth_CollisionWord(8 + s, 0, 0));
    const uint32_t firstFree = 8 + kSegments;
    for (uint32_t p = firstFree; p < firstFree + kSegments; ++p) hips.particleWords.push_back(Cloth_CollisionWord(p, 0, 0));
    d.capsules.push_back(hips);
    // Leg 0 takes the free particles with negative x and leg 1 the others, so none is listed for
    // both. The capsules must be added in this order, as capsule 1 has the J_HIP_A ends and
    // capsule 2 the J_HIP_B ends.
    for (int32_t leg = 0; leg < 2; ++leg) {
        CLOTH_WRITER_CAPSULE t{thigh[b] + 1.5f, thigh[b], {}, {}};
        // Each thigh pushes the free particles on its own side.
        for (uint32_t p = firstFree; p < d.particles.size(); ++p)
            if ((d.particles[p].rest.x < 0.0f) == (leg == 0)) t.particleWords.push_back(Cloth_CollisionWord(p, 0, 0));
        d.capsules.push_back(t);
    }
    return d;
}

std::vector<uint8_t> ClothWriter_Archive(const std::vector<std::pair<NAME_HASH, CLOTH_WRITER_DESC>>& pieces)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    for (const auto& p : pieces) w.SetData(w.AddResource(p.first, CLOTH_RESOURCE_TYPE), dram, ClothWriter_Write(p.second));
    return w.WriteStatic();
}

namespace {

std::vector<std::pair<NAME_HASH, CLOTH_WRITER_DESC>> ArchivePieces(const std::string& fileName)
{
    // A name that matches nothing leaves this empty, which ClothWriter_AddArchivePieces reports as
    // false. Names are compared whole, so "cloth_v.iff" does not pick the vtri cut.
    std::vector<std::pair<NAME_HASH, CLOTH_WRITER_DESC>> out;
    if (fileName == "cloth_shorts.iff") {
        for (int32_t b = 0; b < CLOTH_WRITER_BODY_TYPES; ++b) out.push_back({kShorts[b], ClothWriter_Shorts(b)});
        return out;
    }
    for (int32_t c = 0; c < CLOTH_WRITER_CUTS; ++c) {
        if (fileName == std::string("cloth_") + kCutNames[c] + ".iff") {
            for (int32_t b = 0; b < CLOTH_WRITER_BODY_TYPES; ++b) out.push_back({kJerseys[c][b], ClothWriter_Jersey(c, b)});
            return out;
        }
        for (int32_t b = 0; b < CLOTH_WRITER_BODY_TYPES; ++b)
            if (fileName == std::string("cloth_") + kCutNames[c] + "_" + kBodyNames[b] + ".iff") {
                out.push_back({kJerseys[c][b], ClothWriter_Jersey(c, b)});
                out.push_back({kShorts[b], ClothWriter_Shorts(b)});
                return out;
            }
    }
    return out;
}

}  // namespace

std::vector<std::string> ClothWriter_SampleArchiveNames()
{
    // Yields 21 names, 1 + 5 * (1 + 3). They must be spelled as ArchivePieces compares them, or a
    // listed name would produce no garments.
    std::vector<std::string> out = {"cloth_shorts.iff"};
    for (int32_t c = 0; c < CLOTH_WRITER_CUTS; ++c) {
        out.push_back(std::string("cloth_") + kCutNames[c] + ".iff");
        for (int32_t b = 0; b < CLOTH_WRITER_BODY_TYPES; ++b)
            out.push_back(std::string("cloth_") + kCutNames[c] + "_" + kBodyNames[b] + ".iff");
    }
    return out;
}

bool ClothWriter_AddArchivePieces(ARCHIVE_WRITER* w, uint32_t dram, const std::string& fileName)
{
    const std::vector<std::pair<NAME_HASH, CLOTH_WRITER_DESC>> pieces = ArchivePieces(fileName);
    for (const auto& p : pieces) w->SetData(w->AddResource(p.first, CLOTH_RESOURCE_TYPE), dram, ClothWriter_Write(p.second));
    return !pieces.empty();
}

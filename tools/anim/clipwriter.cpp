/*
 * Serialises float animation keys into a byte image of a clip, of a header-only alias, or of a set
 * holding several of either. Parts are appended to one growing zero-filled buffer and addressed by
 * offset, since growth may move the storage. The header goes first because the code patches its
 * references at fixed offsets 48 to 64 and up, once the part they point to has been placed. A
 * reference left at zero means the part is absent. Sets embed finished clip images unchanged,
 * which works because clip references are relative to their own position.
 */
#include "tools/anim/clipwriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

class BYTES {
public:
    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.size()); }
    // Rounds the end up to the alignment, then grows with zeros: at size 70 and alignment 16 the
    // block starts at 80. Fields a caller leaves unwritten therefore read as zero or null. The Put
    // methods and Append do not grow the buffer, so reserve first.
    uint32_t Reserve(uint32_t n, uint32_t alignment = 4)
    {
        const uint32_t at = (Size() + alignment - 1) / alignment * alignment;
        m_bytes.resize(at + n, 0);
        return at;
    }
    void Put16(uint32_t at, uint16_t v) { std::memcpy(&m_bytes[at], &v, 2); }
    void Put32(uint32_t at, uint32_t v) { std::memcpy(&m_bytes[at], &v, 4); }
    void PutF(uint32_t at, float v) { std::memcpy(&m_bytes[at], &v, 4); }
    void Put64(uint32_t at, uint64_t v) { std::memcpy(&m_bytes[at], &v, 8); }
    // A self-relative reference at `at` to `target`.
    void PutRef(uint32_t at, uint32_t target) { Put32(at, target - at + 1u); }
    void Append(const std::vector<uint8_t>& b, uint32_t at) { std::memcpy(&m_bytes[at], b.data(), b.size()); }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// Clamps before narrowing so large values saturate instead of wrapping. At scale 128, 1.5 cm gives
// 192 and 300 cm stops at 32767, just under 256 cm.
int16_t Fixed16(float v, float scale)
{
    const double r = std::round(static_cast<double>(v) * scale);
    return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// A track shorter than the clip holds its last key. The list must not be empty; callers test that
// first.
template <typename T>
const T& Key(const std::vector<T>& keys, uint32_t f)
{
    return keys[std::min<size_t>(f, keys.size() - 1)];
}

// Bit i stands for entry i, so the entry count has to fit the 64-bit mask, and the layout word's
// six-bit count lowers the limit to 63.
uint64_t RotationMask(const CLIP_WRITER_CLIP& c)
{
    uint64_t m = 0;
    for (size_t i = 0; i < c.entries.size(); ++i)
        if (!c.entries[i].rotations.empty()) m |= 1ull << i;
    return m;
}

uint64_t TranslationMask(const CLIP_WRITER_CLIP& c)
{
    uint64_t m = 0;
    for (size_t i = 0; i < c.entries.size(); ++i)
        if (!c.entries[i].translations.empty()) m |= 1ull << i;
    return m;
}

uint32_t Count(uint64_t m)
{
    uint32_t n = 0;
    // Clears the lowest set bit on each pass, so 1011 in binary takes three passes.
    for (; m != 0; m &= m - 1) ++n;
    return n;
}

// Fills bytes 0 to 47, shared by clips and aliases. The words from 48 on stay zero for the caller
// to set.
void PutHeader(BYTES* b, uint32_t at, const CLIP_WRITER_CLIP& c, uint32_t flags, uint32_t attribute, float timeScale,
               float duration)
{
    b->Put64(at + 0, RotationMask(c));
    b->Put64(at + 8, TranslationMask(c));
    b->Put32(at + 16, ClipWriter_LayoutWord(c));
    b->Put32(at + 20, flags);
    b->Put32(at + 24, attribute);
    b->PutF(at + 28, timeScale);
    b->PutF(at + 32, duration);
    b->PutF(at + 36, c.spare);
    b->PutF(at + 40, c.velocityX);
    b->PutF(at + 44, c.velocityZ);
}

// Takes three separate offsets because lane groups interleave the words of four tracks, while a
// packed record keeps them adjacent.
void PutQuatWords(BYTES* b, uint32_t at0, uint32_t at1, uint32_t at2, const CLIP_WRITER_QUAT& q, int32_t selector)
{
    uint16_t w[3];
    ClipWriter_QuatWords(q, selector, w);
    b->Put16(at0, w[0]);
    b->Put16(at1, w[1]);
    b->Put16(at2, w[2]);
}

}  // namespace

// Rate in bits 0-7, then six bits each for entries, rotation tracks, translation tracks and
// shapes. Rate 30 with 15 entries that have rotations only gives 0x3CF1E.
uint32_t ClipWriter_LayoutWord(const CLIP_WRITER_CLIP& c)
{
    return (c.rate & 0xFFu) | (static_cast<uint32_t>(c.entries.size()) & 0x3Fu) << 8 |
           (Count(RotationMask(c)) & 0x3Fu) << 14 | (Count(TranslationMask(c)) & 0x3Fu) << 20 |
           static_cast<uint32_t>(c.shapes.size()) << 26;
}

// The frame count has the 14 bits above the flags, so it must not exceed 16383. Three looping
// frames give 0xC0001.
uint32_t ClipWriter_FlagsWord(const CLIP_WRITER_CLIP& c) { return (c.flags & 0x3FFFFu) | c.frames << 18; }

void ClipWriter_QuatWords(const CLIP_WRITER_QUAT& q, int32_t selector, uint16_t out[3])
{
    const float v[4] = {q.w, q.x, q.y, q.z};
    int32_t m = selector;
    if (m < 0 || m > 3) {
        m = 0;
        for (int32_t i = 1; i < 4; ++i)
            if (std::fabs(v[i]) > std::fabs(v[m])) m = i;
    }
    // A quaternion and its negative are the same rotation, so flipping signs to make the left-out
    // component positive lets it be rebuilt from the other three without storing its sign.
    const float sign = v[m] < 0.0f ? -1.0f : 1.0f;
    for (int32_t i = 0; i < 3; ++i) {
        // Stores the other three in cyclic order after m. The scale maps 23/32 (0.71875) to 16384;
        // with the largest component of a unit quaternion left out, the rest stay within 0.7072
        // and fit 15 signed bits. A forced selector can leave larger ones, which clamp.
        const double s = std::round(static_cast<double>(sign * v[(m + 1 + i) % 4]) * 524288.0 / 23.0);
        const int32_t k = static_cast<int32_t>(std::clamp(s, -16384.0, 16383.0));
        out[i] = static_cast<uint16_t>(k & 0x7FFF);
    }
    // The index of the left-out component is split over the top bits of the first two words: 2
    // sets only the first, 1 only the second, 3 both.
    out[0] |= static_cast<uint16_t>((m >> 1) << 15);
    out[1] |= static_cast<uint16_t>((m & 1) << 15);
}

std::vector<uint8_t> ClipWriter_Write(const CLIP_WRITER_CLIP& c, CLIP_WRITER_LAYOUT* layout)
{
    CLIP_WRITER_LAYOUT l;
    BYTES b;
    const uint32_t shapes = static_cast<uint32_t>(c.shapes.size());
    const uint32_t n = static_cast<uint32_t>(c.entries.size());
    const uint32_t frames = c.frames;
    l.header = b.Reserve(64 + 4 * shapes);
    PutHeader(&b, l.header, c, ClipWriter_FlagsWord(c), c.attribute, c.timeScale, c.duration);

    // One record more than there are tokens, for the end marker written below.
    l.tokens = b.Reserve(12 * (static_cast<uint32_t>(c.tokens.size()) + 1));
    for (size_t k = 0; k < c.tokens.size(); ++k) {
        b.Put32(l.tokens + 12 * k, static_cast<uint32_t>(c.tokens[k].type));
        b.PutF(l.tokens + 12 * k + 4, c.tokens[k].time);
    }
    b.Put32(l.tokens + 12 * static_cast<uint32_t>(c.tokens.size()), 0x80000000u);
    // With no shapes the tokens start at 64, so this stores 64 - 56 + 1 = 9. The added one keeps
    // zero free to mean null.
    b.PutRef(56, l.tokens);
    for (size_t k = 0; k < c.tokens.size(); ++k) {
        uint32_t at = 0;
        if (!c.tokens[k].payload.empty()) {
            at = b.Reserve(4 * static_cast<uint32_t>(c.tokens[k].payload.size()));
            for (size_t i = 0; i < c.tokens[k].payload.size(); ++i) b.Put32(at + 4 * i, c.tokens[k].payload[i]);
            b.PutRef(l.tokens + 12 * k + 8, at);
        }
        l.payloads.push_back(at);
    }

    const bool noAngle = (c.flags & 0x8u) != 0;
    // Without the angle a root record shrinks to three words, so the flag bit in the header and
    // this stride must agree.
    const uint32_t record = noAngle ? 6 : 8;
    l.root = b.Reserve(record * frames);
    for (uint32_t f = 0; f < frames && f < c.root.size(); ++f) {
        const CLIP_WRITER_ROOT& r = c.root[f];
        const uint32_t at = l.root + record * f;
        b.Put16(at, static_cast<uint16_t>(r.x));
        b.Put16(at + 2, static_cast<uint16_t>(r.y));
        b.Put16(at + 4, static_cast<uint16_t>(r.z));
        if (!noAngle) b.Put16(at + 6, static_cast<uint16_t>(r.angle));
    }
    b.PutRef(52, l.root);

    // Lanes: rotation tracks in entry order, then translation tracks.
    const uint32_t rotations = Count(RotationMask(c)), translations = Count(TranslationMask(c));
    // Four tracks share a group, rounded up: 15 rotation tracks need 4 groups, or 96 bytes a
    // frame. With no tracks the sample reference stays null.
    const uint32_t groups = (rotations + translations + 3) / 4;
    if (groups > 0) {
        l.samples = b.Reserve(24 * groups * frames, 16);
        for (uint32_t f = 0; f < frames; ++f) {
            const uint32_t frame = l.samples + 24 * groups * f;
            // A group holds three rows of four words, one row per component. Lane 5, component 1
            // lies 24 + 2 * (4 + 1) = 34 bytes into the frame.
            auto word = [frame](uint32_t lane, uint32_t component) {
                return frame + 24 * (lane / 4) + 2 * (component * 4 + lane % 4);
            };
            // Entries without a track use up no lane, so lane numbers match entries only through
            // the header masks.
            uint32_t rl = 0, tl = rotations;
            for (uint32_t i = 0; i < n; ++i) {
                const CLIP_WRITER_ENTRY& e = c.entries[i];
                if (!e.rotations.empty()) {
                    const int32_t sel = f < e.selectors.size() ? e.selectors[f] : -1;
                    PutQuatWords(&b, word(rl, 0), word(rl, 1), word(rl, 2), Key(e.rotations, f), sel);
                    ++rl;
                }
                if (!e.translations.empty()) {
                    const CLIP_WRITER_VEC3& t = Key(e.translations, f);
                    b.Put16(word(tl, 0), static_cast<uint16_t>(Fixed16(t.x, 128.0f)));
                    b.Put16(word(tl, 1), static_cast<uint16_t>(Fixed16(t.y, 128.0f)));
                    b.Put16(word(tl, 2), static_cast<uint16_t>(Fixed16(t.z, 128.0f)));
                    ++tl;
                }
            }
        }
        b.PutRef(48, l.samples);
    }

    if (!c.packed.empty()) {
        const uint32_t tracks = std::max<uint32_t>(n, 1);
        l.packed = b.Reserve(12 * tracks * frames);
        for (uint32_t k = 0; k < tracks; ++k) {
            for (uint32_t f = 0; f < frames; ++f) {
                CLIP_WRITER_PACKED p = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
                if (k < c.packed.size() && !c.packed[k].empty()) p = Key(c.packed[k], f);
                // Packed records run track by track, unlike the samples, which run frame by frame.
                // With 3 frames, track 1 at frame 2 is record 5, at byte 60. An absent or empty
                // track is identity; a short one holds its last key.
                const uint32_t at = l.packed + 12 * (k * frames + f);
                PutQuatWords(&b, at, at + 2, at + 4, p.rotation, -1);
                b.Put16(at + 6, static_cast<uint16_t>(Fixed16(p.translation.x, 16.0f)));
                b.Put16(at + 8, static_cast<uint16_t>(Fixed16(p.translation.y, 16.0f)));
                b.Put16(at + 10, static_cast<uint16_t>(Fixed16(p.translation.z, 16.0f)));
            }
        }
        b.PutRef(60, l.packed);
    }

    for (uint32_t j = 0; j < shapes; ++j) {
        uint32_t at = 0;
        if (!c.shapes[j].empty()) {
            at = b.Reserve(4 * static_cast<uint32_t>(c.shapes[j].size()));
            // The id takes the low byte and the ticks the bits above: 150 ticks with id 2 gives
            // 38402.
            for (size_t i = 0; i < c.shapes[j].size(); ++i)
                b.Put32(at + 4 * static_cast<uint32_t>(i),
                        static_cast<uint32_t>(c.shapes[j][i].ticks) << 8 | (c.shapes[j][i].id & 0xFFu));
            b.PutRef(64 + 4 * j, at);
        }
        l.shapes.push_back(at);
    }
    l.size = b.Size();
    if (layout != nullptr) *layout = l;
    return b.Take();
}

std::vector<uint8_t> ClipWriter_WriteAlias(const CLIP_WRITER_CLIP& source, uint32_t sourceHash, uint32_t flags,
                                           uint32_t attribute, float timeScale, float duration)
{
    BYTES b;
    b.Reserve(64 + 4 * static_cast<uint32_t>(source.shapes.size()));
    // The no-angle bit comes from the source, whose root records decide the stride; the caller's
    // own bit 3 is masked off.
    const uint32_t word = (flags & 0x3FFF7u) | (source.flags & 0x8u) | source.frames << 18;
    PutHeader(&b, 0, source, word, attribute, timeScale, duration);
    // The slot that holds a sample reference in a full clip carries the source's hash here, so it
    // is stored plain, without the relative encoding.
    b.Put32(48, sourceHash);
    return b.Take();
}

namespace {

std::vector<uint8_t> SetOf(const std::vector<std::vector<uint8_t>>& clips, CLIP_WRITER_SET_LAYOUT* layout)
{
    BYTES b;
    const uint32_t count = static_cast<uint32_t>(clips.size());
    b.Reserve(4 + 16 * count);
    b.Put32(0, count);
    CLIP_WRITER_SET_LAYOUT l;
    for (uint32_t k = 0; k < count; ++k) {
        // Clips align their samples to 16 from their own start, so the clip itself must start on
        // 16 to preserve that. With two clips the table ends at 36, the first clip lands at 48 and
        // its reference stores 45. The other 12 bytes of an entry stay zero.
        const uint32_t at = b.Reserve(static_cast<uint32_t>(clips[k].size()), 16);
        b.Append(clips[k], at);
        b.PutRef(4 + 16 * k, at);
        l.clips.push_back(at);
    }
    l.size = b.Size();
    if (layout != nullptr) {
        // Rescues the per-clip layouts the caller stored before the call, which the assignment
        // below would otherwise overwrite.
        l.clipLayouts = std::move(layout->clipLayouts);
        *layout = l;
    }
    return b.Take();
}

}  // namespace

std::vector<uint8_t> ClipWriter_WriteSet(const std::vector<CLIP_WRITER_CLIP>& clips, CLIP_WRITER_SET_LAYOUT* layout)
{
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<CLIP_WRITER_LAYOUT> layouts;
    for (const CLIP_WRITER_CLIP& c : clips) {
        CLIP_WRITER_LAYOUT l;
        bytes.push_back(ClipWriter_Write(c, &l));
        layouts.push_back(l);
    }
    if (layout != nullptr) layout->clipLayouts = layouts;
    return SetOf(bytes, layout);
}

std::vector<uint8_t> ClipWriter_WriteAliasSet(const std::vector<CLIP_WRITER_CLIP>& sourceClips, uint32_t count,
                                              uint32_t sourceHash, uint32_t flags, CLIP_WRITER_SET_LAYOUT* layout)
{
    std::vector<std::vector<uint8_t>> bytes;
    for (uint32_t k = 0; k < count; ++k) {
        // Entries past the source's last clip alias that last clip, so the source list must not be
        // empty when count is above zero.
        const CLIP_WRITER_CLIP& s = sourceClips[std::min<size_t>(k, sourceClips.size() - 1)];
        bytes.push_back(ClipWriter_WriteAlias(s, sourceHash, flags, s.attribute, s.timeScale, s.duration));
    }
    if (layout != nullptr) layout->clipLayouts.clear();
    return SetOf(bytes, layout);
}

uint32_t ClipWriter_Add(ARCHIVE_WRITER* archive, uint32_t block, uint32_t name, uint32_t type,
                        const std::vector<uint8_t>& bytes)
{
    const uint32_t r = archive->AddResource(name, type);
    archive->SetData(r, block, bytes);
    return r;
}

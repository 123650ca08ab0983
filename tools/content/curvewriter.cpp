/*
 * Encodes keyframed curves into a compact, relocatable resource. CurveWriter_Write gathers the
 * curves' keys, tangents and time steps into three shared streams, with a descriptor per curve
 * marking where its parts begin. It then appends the streams behind a 32-byte header and points
 * the header at them.
 */
#include "tools/content/curvewriter.h"

#include <cstring>

#include "common/code/content/curveanim.h"

namespace {

void Put32(std::vector<uint8_t>* out, uint32_t at, uint32_t value) { std::memcpy(out->data() + at, &value, 4); }

void Align(std::vector<uint8_t>* out, uint32_t alignment)
{
    while (out->size() % alignment != 0) out->push_back(0);
}

// A self-relative reference at byte field to byte target.
void PutReference(std::vector<uint8_t>* out, uint32_t field, uint32_t target) { Put32(out, field, target - field + 1); }

}  // namespace

// The value fills the top 12 bits, the in mode bits 2 and 3, the out mode bits 0 and 1. Value -1
// with both modes 1 gives 0xFFF5; a value outside 12 bits wraps.
uint16_t CurveWriter_KeyWord(const CURVE_WRITER_KEY& key)
{
    return static_cast<uint16_t>((static_cast<uint32_t>(key.value) & 0xFFFu) << 4 | (key.inMode & 3u) << 2 |
                                 (key.outMode & 3u));
}

// Two-byte steps store step - 128 with the top bit set: 300 becomes 80 AC. They reach at most BF
// 7F, so the four-byte form, which starts at BF 80 00 00 for 0x4000, stays distinguishable.
void CurveWriter_AppendStep(std::vector<uint8_t>* out, uint32_t step)
{
    if (step < 0x80) {
        out->push_back(static_cast<uint8_t>(step));
    } else if (step < 0x4000) {
        const uint32_t raw = step - 128;
        out->push_back(static_cast<uint8_t>(0x80 | raw >> 8));
        out->push_back(static_cast<uint8_t>(raw));
    } else {
        const uint32_t x = step - 0x4000;
        const uint32_t raw = (0x4000u | x >> 16) - 128;
        out->push_back(static_cast<uint8_t>(0x80 | raw >> 8));
        out->push_back(static_cast<uint8_t>(raw));
        out->push_back(static_cast<uint8_t>(x >> 8));
        out->push_back(static_cast<uint8_t>(x));
    }
}

std::vector<uint8_t> CurveWriter_Write(const CURVE_WRITER_ANIM& anim)
{
    std::vector<uint8_t> out(32, 0);
    uint64_t flags = 0;
    // Two bits per channel, the first lowest, so kinds {0, 2} give 8. The 64-bit word has room for
    // 32 channels.
    for (size_t c = 0; c < anim.channelKinds.size(); ++c) flags |= static_cast<uint64_t>(anim.channelKinds[c] & 3u) << (2 * c);
    std::memcpy(out.data(), &flags, 8);
    const uint16_t channels = static_cast<uint16_t>(anim.channelKinds.size());
    std::memcpy(out.data() + 8, &anim.lastFrame, 2);
    std::memcpy(out.data() + 10, &channels, 2);

    std::vector<uint16_t> keys, tangents;
    std::vector<uint8_t> steps;
    std::vector<uint32_t> descriptors;
    for (const CURVE_WRITER_CURVE& curve : anim.curves) {
        // Must come before the curve's own keys are added, because the current stream sizes are
        // its starting positions.
        descriptors.push_back(CurveDesc_Make(static_cast<uint32_t>(steps.size()), static_cast<uint32_t>(keys.size()),
                                             static_cast<uint32_t>(tangents.size())));
        for (size_t i = 0; i < curve.keys.size(); ++i) {
            const CURVE_WRITER_KEY& k = curve.keys[i];
            keys.push_back(CurveWriter_KeyWord(k));
            // A key stores one tangent even when both modes are 3.
            if (k.inMode == 3 || k.outMode == 3) tangents.push_back(k.tangentHalf);
            // Steps are differences, so n keys give n - 1 of them: frames 0, 14, 29 store 14 and
            // 15. A falling frame would wrap to a huge step.
            if (i > 0) CurveWriter_AppendStep(&steps, static_cast<uint32_t>(k.frame - curve.keys[i - 1].frame));
        }
    }
    const auto append = [&out](const void* data, size_t bytes) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + bytes);
    };
    // Sections go from 4-byte to 2-byte to 1-byte items, so each starts aligned without padding.
    // An empty section leaves its reference 0.
    if (!descriptors.empty()) {
        PutReference(&out, 12, static_cast<uint32_t>(out.size()));
        append(descriptors.data(), descriptors.size() * 4);
    }
    if (!keys.empty()) {
        PutReference(&out, 16, static_cast<uint32_t>(out.size()));
        append(keys.data(), keys.size() * 2);
    }
    if (!tangents.empty()) {
        PutReference(&out, 20, static_cast<uint32_t>(out.size()));
        append(tangents.data(), tangents.size() * 2);
    }
    if (!steps.empty()) {
        PutReference(&out, 24, static_cast<uint32_t>(out.size()));
        append(steps.data(), steps.size());
    }
    Align(&out, 4);
    return out;
}

uint32_t CurveWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name, const CURVE_WRITER_ANIM& anim)
{
    const uint32_t r = writer->AddResource(name, CURVEANIM_RESOURCE_TYPE);
    writer->SetData(r, block, CurveWriter_Write(anim));
    return r;
}

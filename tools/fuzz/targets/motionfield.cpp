// Motion vectors of inter frames: payloads decoded over a small picture pair (the reference
// with a border), then every block rebuilt from the reference.
#include <cstring>

#include "tools/fuzz/fuzz.h"
#include "tools/video/videowriter.h"
#include "video/motionfield.h"
#include "video/videoframe.h"

namespace {

constexpr int32_t kSize = 32, kBorder = 16;

// A plane whose code table has a single symbol, so every one of the count values is the same and
// no code bits follow the weight.
std::vector<uint8_t> UniformPlane(uint32_t count, uint8_t value)
{
    VIDEO_BITS w = VideoWriter_HuffmanHeader(count, value, 1);
    VideoWriter_HuffmanWeight(w, 1);
    return w.bytes;
}

// Layout: the format byte, the x plane's size with its low byte first, the y plane's size in the
// same form unless the format is 0, then the planes and the flags. Format 0 thus has a 3-byte head
// and leaves the y plane's size to be worked out from what remains; the others have 5 bytes.
std::vector<uint8_t> Payload(uint8_t format, const std::vector<uint8_t>& xs, const std::vector<uint8_t>& ys,
                             const std::vector<uint8_t>& flags = {})
{
    std::vector<uint8_t> d{format, static_cast<uint8_t>(xs.size()), static_cast<uint8_t>(xs.size() >> 8)};
    if (format != 0) {
        d.push_back(static_cast<uint8_t>(ys.size()));
        d.push_back(static_cast<uint8_t>(ys.size() >> 8));
    }
    d.insert(d.end(), xs.begin(), xs.end());
    d.insert(d.end(), ys.begin(), ys.end());
    d.insert(d.end(), flags.begin(), flags.end());
    return d;
}

// The first byte of an input chooses the tall vertical range and the picture size.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // The weights start at symbol 63: three ones cover 63, 64 and 65, the loop gives 66 to 95
    // zero, and the last one is for 96. The literals join into one string of four two-bit codes,
    // one for each value of the plane.
    VIDEO_BITS xs = VideoWriter_HuffmanHeader(4, 63, 4);
    VideoWriter_HuffmanWeight(xs, 1);
    VideoWriter_HuffmanWeight(xs, 1);
    VideoWriter_HuffmanWeight(xs, 1);
    for (int i = 66; i < 96; i++) VideoWriter_HuffmanWeight(xs, 0);
    VideoWriter_HuffmanWeight(xs, 1);
    xs.Code("01" "11" "10" "00");
    const std::vector<uint8_t> flags{255, 255, 255, 255, 0, 0, 0, 0};
    for (const std::vector<uint8_t>& p :
         {Payload(0, xs.bytes, UniformPlane(4, 32)), Payload(1, UniformPlane(4, 66), UniformPlane(4, 33), flags),
          Payload(4, UniformPlane(4, 65), UniformPlane(4, 31), flags), Payload(0, UniformPlane(4, 64), UniformPlane(4, 0))}) {
        // Each payload goes out twice: with 0 for a 32 x 32 picture, then with 0x81 for the tall
        // range and a 64 x 32 picture, where planes written for four blocks meet a wider field.
        FUZZ_INPUT in{0};
        in.insert(in.end(), p.begin(), p.end());
        out->push_back(in);
        in[0] = 0x81;
        out->push_back(in);
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < 1) return;
    const int32_t tall = data[0] & 1;
    // Bit 7 doubles the width and bit 6 adds 16 rows: 0xC1 gives a tall range over 64 x 48.
    const int32_t w = data[0] & 0x80 ? kSize * 2 : kSize, h = data[0] & 0x40 ? kSize + 16 : kSize;
    VIDEO_COUNTING_HEAP heap;
    VIDEO_FRAME reference, target;
    std::memset(&reference, 0, sizeof reference);
    std::memset(&target, 0, sizeof target);
    FUZZ_CHECK(VideoFrame_Allocate(&reference, w, h, kBorder, &heap) == 1, "no reference frame");
    FUZZ_CHECK(VideoFrame_Allocate(&target, w, h, kBorder, &heap) == 1, "no target frame");
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) reference.y[y * reference.stride + x] = static_cast<uint8_t>(x * 3 + y * 5);
    // Borders are built from the picture's edge pixels, so the fill must come first; vectors may
    // point into them.
    VideoFrame_ExtendBorders(&reference);
    MOTION_FIELD field;
    MotionField_Init(&field, &heap);
    FUZZ_CHECK(MotionField_Allocate(&field, w, h, kBorder) == 1, "no motion field");
    // The second round decodes the same payload again, now with the first round's field kept as
    // the previous one. The field is kept even after a refusal, so a half-decoded one is tried
    // too.
    for (int round = 0; round < 2; ++round) {
        if (MotionField_Decode(&field, data + 1, size - 1, &target, &reference, tall)) {
            MotionField_CompensateAll(&field);
            // The last row and the last block of the first row are rebuilt again to reach the row
            // and block calls directly, at the field's edges.
            MotionField_CompensateRow(&field, field.blocksDown - 1);
            MotionField_CompensateBlock(&field, field.blocksAcross - 1, 0);
        } else {
            FUZZ_CHECK(field.error != nullptr && field.error[0] != 0, "a refused payload gave no reason");
        }
        MotionField_KeepAsPrevious(&field);
    }
    MotionField_Free(&field);
    VideoFrame_Free(&reference);
    VideoFrame_Free(&target);
    // Field and both frames share this heap, so all three must be freed before the count is
    // checked.
    FUZZ_CHECK(heap.live == 0, "%d blocks were not given back", heap.live);
}

const FUZZ_TARGET kTarget = {"motionfield", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)

// Huffman blocks of the video codec: decoded into outputs of several capacities; the decoder
// stays inside its data and its output and gives back its memory on reset.
#include <cstring>

#include "tools/fuzz/fuzz.h"
#include "tools/video/videowriter.h"
#include "video/huffman.h"

namespace {

// Decodes the same bytes four times with one Huffman decoder, giving it a larger output each time,
// and checks every result. Seeds builds four streams, each a header and its weights, followed in
// all but the third by coded bits. Run shares one decoder and one counting heap between the
// passes, so whatever a pass leaves in the decoder meets the next one, and the heap is counted
// only after the reset.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(6, 'A', 3);
        VideoWriter_HuffmanWeight(w, 1);
        VideoWriter_HuffmanWeight(w, 1);
        VideoWriter_HuffmanWeight(w, 2);
        w.Code("10" "11" "0" "0" "11" "10");
        out->push_back(w.bytes);
    }
    {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(12, '0', 10);
        // The first nine weights add up to 256 against 255 for the last, so '9' gets a one-bit
        // code while '0' and '1' get nine bits each.
        for (uint32_t weight : {1, 1, 2, 4, 8, 16, 32, 64, 128, 255}) VideoWriter_HuffmanWeight(w, weight);
        w.Code("111111110" "111111111" "11111110" "0" "10" "110" "1110" "11110" "111110" "1111110" "0" "0");
        out->push_back(w.bytes);
    }
    {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(40, 7, 1);
        VideoWriter_HuffmanWeight(w, 1);
        out->push_back(w.bytes);
    }
    {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(300, 0, 255);
        for (uint32_t i = 0; i < 255; ++i) VideoWriter_HuffmanWeight(w, i % 5 == 0 ? 0 : 1 + i % 200);
        for (uint32_t i = 0; i < 600; ++i) w.Put(i * 2654435761u >> 7, 5);
        out->push_back(w.bytes);
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    VIDEO_COUNTING_HEAP heap;
    HUFFMAN_DECODER d;
    Huffman_Init(&d, &heap);
    for (uint32_t capacity : {0u, 7u, 64u, 4096u}) {
        // Sixteen guard bytes of 0xEE follow the capacity, so a short overrun shows even when the
        // decode fails.
        std::vector<uint8_t> output(capacity + 16, 0xEE);
        const int32_t n = Huffman_Decode(&d, output.data(), capacity, data, size);
        if (n == HUFFMAN_FAILED) {
            FUZZ_CHECK(d.error != nullptr && d.error[0] != 0, "a failed decode gave no reason");
        } else {
            FUZZ_CHECK(n >= 0 && static_cast<uint32_t>(n) <= capacity, "decoded %d bytes into %u", n, capacity);
        }
        for (uint32_t i = capacity; i < output.size(); ++i)
            FUZZ_CHECK(output[i] == 0xEE, "the decoder wrote past its output");
    }
    Huffman_Reset(&d);
    FUZZ_CHECK(heap.live == 0, "the reset kept %d blocks", heap.live);
}

const FUZZ_TARGET kTarget = {"huffman", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)

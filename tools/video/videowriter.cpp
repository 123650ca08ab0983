/*
 * Appends bits to a growing byte vector, first bit in the top bit of each byte, and builds Huffman
 * headers and weights from such appends.
 */
#include "tools/video/videowriter.h"

VIDEO_BITS& VIDEO_BITS::Put(uint32_t value, uint32_t n)
{
    for (uint32_t i = n; i-- > 0;) {
        // A fresh zero byte every eighth bit lets Put merely OR ones in.
        if (bitCount % 8 == 0) bytes.push_back(0);
        if ((value >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> (bitCount % 8));
        bitCount++;
    }
    return *this;
}

VIDEO_BITS& VIDEO_BITS::Code(const char* bits)
{
    for (; *bits; bits++) Put(*bits == '1', 1);
    return *this;
}

VIDEO_BITS VideoWriter_HuffmanHeader(uint32_t length, uint32_t first, uint32_t count)
{
    VIDEO_BITS w;
    w.Put(length & 0xFF, 8).Put((length >> 8) & 0xFF, 8).Put(length >> 16, 8).Put(first, 8).Put(count, 8);
    return w;
}

void VideoWriter_HuffmanWeight(VIDEO_BITS& w, uint32_t weight)
{
    if (weight < 8) w.Put(0, 1).Put(weight, 3);
    else w.Put(1, 1).Put(weight, 8);
}

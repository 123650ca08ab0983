#include "video/huffman.h"
#include "tools/video/videowriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Decoded {
    int32_t result;
    std::string text;
    std::string error;
};

Decoded Decode(const std::vector<uint8_t>& block, uint32_t capacity = 256)
{
    VIDEO_COUNTING_HEAP heap;
    HUFFMAN_DECODER d;
    Huffman_Init(&d, &heap);
    std::vector<uint8_t> out(capacity, 0xEE);
    // The block lies in a buffer of exactly its size so that any overrun would leave it.
    std::vector<uint8_t> exact(block);
    const int32_t r = Huffman_Decode(&d, out.data(), capacity, exact.data(), static_cast<uint32_t>(exact.size()));
    Decoded result{r, std::string(out.begin(), out.begin() + (r > 0 ? r : 0)), d.error};
    Huffman_Reset(&d);
    EXPECT_EQ(heap.live, 0) << "the reset frees the tree and the table";
    return result;
}

// Encodes a message with a code table derived by hand from the block's weights.
std::vector<uint8_t> Encode(VIDEO_BITS w, const std::string& message, const std::map<char, const char*>& codes)
{
    for (char c : message) {
        w.Code(codes.at(c));
    }
    return w.bytes;
}

}  // namespace

// Weights A 1, B 1, C 2: A and B pair first (A, the lower index, on bit 0), then C (an
// original node, lower index than the pair) takes bit 0 of the root: C 0, A 10, B 11.
TEST(Huffman, ThreeSymbolBlockDecodesThroughTableAndTail)
{
    const std::map<char, const char*> codes{{'A', "10"}, {'B', "11"}, {'C', "0"}};
    for (const std::string message : {"ABCCBA", "CABBACCCABACBBBACAACBBCAAAC"}) {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(static_cast<uint32_t>(message.size()), 'A', 3);
        VideoWriter_HuffmanWeight(w, 1);
        VideoWriter_HuffmanWeight(w, 1);
        VideoWriter_HuffmanWeight(w, 2);
        const Decoded d = Decode(Encode(w, message, codes));
        EXPECT_EQ(d.result, static_cast<int32_t>(message.size()));
        EXPECT_EQ(d.text, message);
    }
}

// Weights 1, 1, 2, 4, ... 128, 255 for symbols 0..9 make a chain: symbol 9 is "0", symbol 8
// "10", ..., symbol 2 seven ones then 0, symbols 0 and 1 eight ones then 0 or 1 - codes
// longer than the 8-bit lookup.
TEST(Huffman, CodesLongerThanEightBitsContinueFromTheTableNode)
{
    const std::map<char, const char*> codes{
        {'0', "111111110"}, {'1', "111111111"}, {'2', "11111110"}, {'3', "1111110"}, {'4', "111110"},
        {'5', "11110"},     {'6', "1110"},      {'7', "110"},      {'8', "10"},      {'9', "0"}};
    const std::string message = "9081726354099019918273645501";
    VIDEO_BITS w = VideoWriter_HuffmanHeader(static_cast<uint32_t>(message.size()), '0', 10);
    for (uint32_t weight : {1, 1, 2, 4, 8, 16, 32, 64, 128, 255}) {
        VideoWriter_HuffmanWeight(w, weight);
    }
    const Decoded d = Decode(Encode(w, message, codes));
    EXPECT_EQ(d.text, message);
}

TEST(Huffman, EqualWeightsPutTheLowerIndexOnBitZeroAndZeroWeightsSkipValues)
{
    // F = 'A' with weights 0, 5, 5: the symbols are 'B' (bit 0) and 'C' (bit 1).
    VIDEO_BITS w = VideoWriter_HuffmanHeader(4, 'A', 2);
    VideoWriter_HuffmanWeight(w, 0);
    VideoWriter_HuffmanWeight(w, 5);
    VideoWriter_HuffmanWeight(w, 5);
    const Decoded d = Decode(Encode(w, "BCCB", {{'B', "0"}, {'C', "1"}}));
    EXPECT_EQ(d.text, "BCCB");
}

TEST(Huffman, OneSymbolFillsTheOutputWithoutCodeBits)
{
    VIDEO_BITS w = VideoWriter_HuffmanHeader(40, 'Z', 1);
    VideoWriter_HuffmanWeight(w, 200);
    const Decoded d = Decode(w.bytes);
    EXPECT_EQ(d.result, 40);
    EXPECT_EQ(d.text, std::string(40, 'Z'));
}

TEST(Huffman, InconsistentOrTruncatedBlocksFailWithAReason)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        uint32_t capacity;
        const char* error;
    };
    std::vector<Case> cases;
    {
        // Ten non-zero weights announced from 250, but symbol values end at 255.
        VIDEO_BITS w = VideoWriter_HuffmanHeader(4, 250, 10);
        for (int i = 0; i < 12; i++) {
            VideoWriter_HuffmanWeight(w, 3);
        }
        cases.push_back({"weights past the last symbol value", w.bytes, 256, "weights run past the last symbol value"});
    }
    {
        // Three symbols announced, the block ends after one weight.
        VIDEO_BITS w = VideoWriter_HuffmanHeader(4, 'A', 3);
        w.Put(1, 1).Put(9, 8);
        cases.push_back({"weights cut short", w.bytes, 256, "weights run past the end of the block"});
    }
    {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(4, 'A', 0);
        cases.push_back({"no symbols", w.bytes, 256, "block has no symbol of non-zero weight"});
    }
    {
        // 30 symbols announced by the length, code bits for 6.
        VIDEO_BITS w = VideoWriter_HuffmanHeader(30, 'A', 3);
        VideoWriter_HuffmanWeight(w, 1);
        VideoWriter_HuffmanWeight(w, 1);
        VideoWriter_HuffmanWeight(w, 2);
        cases.push_back({"code bits cut short", Encode(w, "ABCABC", {{'A', "10"}, {'B', "11"}, {'C', "0"}}), 256,
                         "code bits run past the end of the block"});
    }
    {
        VIDEO_BITS w = VideoWriter_HuffmanHeader(300, 'Z', 1);
        VideoWriter_HuffmanWeight(w, 1);
        cases.push_back({"longer than the output", w.bytes, 256, "decoded length exceeds the output buffer"});
    }
    cases.push_back({"header cut short", {1, 0, 0, 65}, 256, "block shorter than its header"});

    for (const Case& c : cases) {
        const Decoded d = Decode(c.block, c.capacity);
        EXPECT_EQ(d.result, HUFFMAN_FAILED) << c.what;
        EXPECT_EQ(d.error, c.error) << c.what;
    }
}

/*
 * Rebuilds a Huffman tree from the weights at the head of a block, then decodes the block's
 * symbols with it. Header, weights and codes all pass through one bit accumulator, shared by
 * Refill, Peek and Consume. Symbols come from an eight-bit lookup table, while WalkToLeaf handles
 * longer codes and the end of the output. Huffman_Init must run before the first decode, because
 * Huffman_Decode starts by freeing what the state holds. The tree and table stay allocated after a
 * decode, failed or not, until the next decode or Huffman_Reset.
 */
#include "video/huffman.h"

#include "core/heap.h"

#include <cstring>

namespace {

constexpr uint32_t kLookupBytes = 256 * sizeof(HUFFMAN_LOOKUP);

bool Fail(HUFFMAN_DECODER* d, const char* why)
{
    d->error = why;
    return false;
}

// Past the end the accumulator is fed zero bits so that a look-ahead near the end of a
// well-formed block works; taking any of them fails.
void Refill(HUFFMAN_DECODER* d, uint32_t n)
{
    // n may be at most 25: a byte is added with up to 24 bits held, where the shift reaches 0, and
    // with more held it would turn negative.
    while (d->bitCount < n) {
        uint32_t byte = 0;
        if (d->data < d->dataEnd) {
            byte = *d->data++;
        } else {
            d->overrun += 8;
        }
        d->bits |= byte << (24 - d->bitCount);
        d->bitCount += 8;
    }
}

uint32_t Peek(HUFFMAN_DECODER* d, uint32_t n)
{
    Refill(d, n);
    // n must be at least 1, since shifting a 32-bit value by 32 is undefined.
    return d->bits >> (32 - n);
}

bool Consume(HUFFMAN_DECODER* d, uint32_t n)
{
    Refill(d, n);
    d->bits <<= n;
    d->bitCount -= n;
    // The fed zeros sit behind the real bits, so holding fewer bits than were fed means one was
    // taken. With 3 real bits and 8 zeros held, consuming 3 leaves 8 and passes; consuming 4
    // leaves 7 and fails.
    if (d->overrun > d->bitCount) {
        return Fail(d, "code bits run past the end of the block");
    }
    return true;
}

bool Take(HUFFMAN_DECODER* d, uint32_t n, uint32_t* out)
{
    *out = Peek(d, n);
    return Consume(d, n);
}

bool IsLeaf(const HUFFMAN_NODE& node)
{
    return node.child0 < 0;
}

// The lowest-weight parentless node below next (ties: the lowest index).
int32_t TakeLightest(HUFFMAN_DECODER* d, int32_t next, int16_t parent)
{
    int32_t best = -1;
    for (int32_t i = 0; i < next; i++) {
        const HUFFMAN_NODE& n = d->nodes[i];
        if (n.parent < 0 && (best < 0 || n.weight < d->nodes[best].weight)) {
            best = i;
        }
    }
    d->nodes[best].parent = parent;
    return best;
}

// Walks from node to a leaf one bit at a time.
bool WalkToLeaf(HUFFMAN_DECODER* d, int32_t node, uint8_t* out)
{
    while (!IsLeaf(d->nodes[node])) {
        uint32_t bit;
        if (!Take(d, 1, &bit)) {
            return false;
        }
        node = bit ? d->nodes[node].child1 : d->nodes[node].child0;
    }
    *out = static_cast<uint8_t>(d->nodes[node].symbol);
    return true;
}

// Decodes each possible byte from the root, restarting there after each finished symbol. With
// codes A=0, B=10 and C=11, the byte 00000001 gives seven A's and bitsUsed 7; the last 1 begins an
// unfinished code and is left for the next lookup. The root must have children, or the first step
// would index node -1.
void BuildLookup(HUFFMAN_DECODER* d, int32_t root)
{
    for (uint32_t v = 0; v < 256; v++) {
        HUFFMAN_LOOKUP& e = d->lookup[v];
        std::memset(&e, 0, sizeof e);
        int32_t node = root;
        uint32_t used = 0;
        for (uint32_t bit = 0; bit < 8; bit++) {
            node = ((v >> (7 - bit)) & 1) ? d->nodes[node].child1 : d->nodes[node].child0;
            if (IsLeaf(d->nodes[node])) {
                e.symbols[e.symbolCount++] = static_cast<uint8_t>(d->nodes[node].symbol);
                used = bit + 1;
                node = root;
            }
        }
        e.bitsUsed = static_cast<uint8_t>(used);
        // No code ended within eight bits, so the walk's position is kept for WalkToLeaf to resume
        // from. It is copied bytewise because symbols is a byte array with no 16-bit alignment.
        if (e.symbolCount == 0) {
            uint16_t index = static_cast<uint16_t>(node);
            std::memcpy(e.symbols, &index, sizeof index);
        }
    }
}

void* HeapAlloc(ZQHEAPINTERFACE* heap, uint32_t size)
{
    // The empty u"" prefix makes the joined file name a char16_t literal.
    return heap->Alloc(size, 0, 4, u"" __FILE__, __LINE__);
}

}  // namespace

void Huffman_Init(HUFFMAN_DECODER* decoder, ZQHEAPINTERFACE* heap)
{
    std::memset(decoder, 0, sizeof *decoder);
    decoder->heap = heap;
    decoder->error = "";
}

void Huffman_Reset(HUFFMAN_DECODER* decoder)
{
    if (decoder->nodes) {
        decoder->heap->Free(decoder->nodes, u"" __FILE__, __LINE__);
    }
    if (decoder->lookup) {
        decoder->heap->Free(decoder->lookup, u"" __FILE__, __LINE__);
    }
    // The heap pointer is passed by value before the state is cleared, so it survives.
    Huffman_Init(decoder, decoder->heap);
}

int32_t Huffman_Decode(HUFFMAN_DECODER* d, uint8_t* output, uint32_t capacity, const uint8_t* data,
                       uint32_t dataSize)
{
    Huffman_Reset(d);
    if (dataSize < 5) {
        d->error = "block shorter than its header";
        return HUFFMAN_FAILED;
    }
    const uint32_t length = data[0] | (data[1] << 8) | (static_cast<uint32_t>(data[2]) << 16);
    d->data = data + 3;
    d->dataEnd = data + dataSize;
    uint32_t first, count;
    // These two reads cannot fail: the size check above guarantees both bytes.
    Take(d, 8, &first);
    Take(d, 8, &count);
    d->firstSymbol = first;
    d->symbolCount = count;
    if (count == 0) {
        d->error = "block has no symbol of non-zero weight";
        return HUFFMAN_FAILED;
    }
    if (length > capacity) {
        d->error = "decoded length exceeds the output buffer";
        return HUFFMAN_FAILED;
    }

    // A tree with count leaves has 2 * count - 1 nodes, so the array holds them all; count is at
    // most 255, which keeps indices within int16_t.
    d->nodeCapacity = 2 * count;
    d->nodes = static_cast<HUFFMAN_NODE*>(HeapAlloc(d->heap, d->nodeCapacity * sizeof(HUFFMAN_NODE)));
    if (!d->nodes) {
        d->error = "out of memory for the code tree";
        return HUFFMAN_FAILED;
    }
    for (uint32_t i = 0; i < d->nodeCapacity; i++) {
        d->nodes[i] = HUFFMAN_NODE{0, -1, -1, -1, 0};
    }

    // Weights of successive symbol values until count of them are non-zero; the values
    // must stay within a byte.
    uint32_t symbol = first;
    // A zero weight skips a symbol value without using up a node. With first 10, count 2 and
    // weights 3, 0, 5, the leaves are symbols 10 and 12.
    for (uint32_t k = 0; k < count; symbol++) {
        if (symbol > 255) {
            d->error = "weights run past the last symbol value";
            return HUFFMAN_FAILED;
        }
        uint32_t wide, weight;
        if (!Take(d, 1, &wide) || !Take(d, wide ? 8 : 3, &weight)) {
            d->error = "weights run past the end of the block";
            return HUFFMAN_FAILED;
        }
        if (weight != 0) {
            d->nodes[k].symbol = static_cast<int16_t>(symbol);
            d->nodes[k].weight = weight;
            k++;
        }
    }

    int32_t next = static_cast<int32_t>(count);
    // Each merge removes two parentless nodes and adds one, so count - 1 merges leave the root
    // last. The pick order fixes the codes: weights 1, 1, 2 first join nodes 0 and 1 into node 3;
    // node 2 then ties with node 3 and wins by index, getting code 0, while the others get 10 and
    // 11.
    for (uint32_t i = 1; i < count; i++) {
        const int32_t a = TakeLightest(d, next, static_cast<int16_t>(next));
        const int32_t b = TakeLightest(d, next, static_cast<int16_t>(next));
        d->nodes[next].child0 = static_cast<int16_t>(a);
        d->nodes[next].child1 = static_cast<int16_t>(b);
        d->nodes[next].weight = d->nodes[a].weight + d->nodes[b].weight;
        next++;
    }
    d->nextNode = static_cast<uint32_t>(next);
    const int32_t root = next - 1;

    // A single symbol has a code of no bits, so the output is filled without reading further.
    if (IsLeaf(d->nodes[root])) {
        std::memset(output, d->nodes[root].symbol, length);
        return static_cast<int32_t>(length);
    }

    d->lookup = static_cast<HUFFMAN_LOOKUP*>(HeapAlloc(d->heap, kLookupBytes));
    if (!d->lookup) {
        d->error = "out of memory for the lookup table";
        return HUFFMAN_FAILED;
    }
    BuildLookup(d, root);

    // An entry completes at most eight symbols, so the 8-byte copy at a position below
    // length - 8 stays inside the output.
    uint32_t written = 0;
    // Bytes copied beyond symbolCount are leftovers that later symbols overwrite.
    while (written + 8 < length) {
        const HUFFMAN_LOOKUP& e = d->lookup[Peek(d, 8)];
        if (e.symbolCount != 0) {
            if (!Consume(d, e.bitsUsed)) {
                return HUFFMAN_FAILED;
            }
            std::memcpy(output + written, e.symbols, 8);
            written += e.symbolCount;
        } else {
            uint16_t node;
            std::memcpy(&node, e.symbols, sizeof node);
            if (!Consume(d, 8) || !WalkToLeaf(d, node, output + written)) {
                return HUFFMAN_FAILED;
            }
            written++;
        }
    }
    // The last symbols, at most eight, are decoded singly, because a table entry could complete
    // more of them than length allows.
    while (written < length) {
        if (!WalkToLeaf(d, root, output + written)) {
            return HUFFMAN_FAILED;
        }
        written++;
    }
    return static_cast<int32_t>(length);
}

/*
 * Encodes a movie description into the bytes of a movie file: a 4096-byte header, then chunks that
 * each hold a frame table and the frames' video and audio. MovieWriter_Write encodes the frames in
 * order, since a frame's motion vectors may be predicted from those of the frame before.
 * MovieWriter_FrameData turns coefficient blocks into prediction residuals and joins the motion,
 * flag map, luma and chroma parts. Coefficients first become symbols plus raw extra bits; the
 * symbols are then coded with one tree per preceding symbol, either as plain tree paths or through
 * the range coder. Multi-byte numbers put by the helpers are little-endian.
 */
#include "tools/video/moviewriter.h"

#include <algorithm>
#include <cstring>

#include "tools/video/videowriter.h"
#include "video/coefstream.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    // Only the low 16 bits are kept, which lets Put24 and Put32 pass their whole value.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put24(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v);
    out.push_back(static_cast<uint8_t>(v >> 16));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v);
    Put16(out, v >> 16);
}

// Overwrites four bytes that must already exist; used for fields whose value is known only later.
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// Counts scaled into 1..255 for every symbol that occurs.
std::vector<uint32_t> ScaleWeights(const std::vector<uint32_t>& counts)
{
    // counts must not be empty. If all counts are zero, nothing is divided and all weights stay 0.
    const uint32_t most = *std::max_element(counts.begin(), counts.end());
    std::vector<uint32_t> w(counts.size(), 0);
    for (size_t i = 0; i < counts.size(); i++) {
        // The floor of 1 keeps a rare symbol in the tree, as weight 0 means it does not occur.
        // With a highest count of 1000, a count of 500 gives 127 and a count of 3 would round down
        // to 0 but gives 1.
        if (counts[i] != 0) w[i] = most <= 255 ? counts[i] : std::max<uint32_t>(1, counts[i] * 255u / most);
    }
    return w;
}

// Range-coded flag map: four probability bytes (each minus 1) from the counts of the four
// contexts, an unread byte, then the code.
std::vector<uint8_t> FlagMap(const std::vector<uint8_t>& flags, int32_t across, int32_t down)
{
    uint32_t marked[4] = {0, 0, 0, 0}, total[4] = {0, 0, 0, 0};
    // The context is 1 for a set flag to the left plus 2 for a set flag above, with neighbours
    // outside the map taken as clear. Both come earlier in row order, so a reader has them before
    // it needs them.
    auto context = [&](int32_t r, int32_t c) {
        const int32_t i = r * across + c;
        return (c > 0 && flags[i - 1] ? 1u : 0u) + (r > 0 && flags[i - across] ? 2u : 0u);
    };
    for (int32_t r = 0; r < down; r++)
        for (int32_t c = 0; c < across; c++) {
            const uint32_t k = context(r, c);
            total[k]++;
            marked[k] += flags[r * across + c] ? 1 : 0;
        }
    std::vector<uint8_t> out;
    uint32_t p[4];
    for (int k = 0; k < 4; k++) {
        // The rounded share of set flags in 256ths: 3 set out of 4 gives 192, stored as 191. A
        // context that never occurs gets the even 128.
        p[k] = total[k] ? (marked[k] * 256 + total[k] / 2) / total[k] : 128;
        // Keeps both outcomes codable: a share of 0 or 256 would leave the coder an empty range
        // for one of them.
        p[k] = std::clamp<uint32_t>(p[k], 8, 248);
        out.push_back(static_cast<uint8_t>(p[k] - 1));
    }
    MOVIE_RANGE_CODER coder;
    for (int32_t r = 0; r < down; r++)
        for (int32_t c = 0; c < across; c++) coder.Encode(flags[r * across + c] ? 1 : 0, p[context(r, c)]);
    Append(out, coder.Finish(0));
    return out;
}

// Splits coefficients into two streams: symbols, which are entropy coded later, and extra, raw
// bits that refine them. The bits carry no marks of their own, so they must be put in the order of
// the symbols they belong to.
struct SYMBOL_SINK {
    std::vector<uint8_t> symbols;
    VIDEO_BITS extra;

    void Symbol(uint32_t s) { symbols.push_back(static_cast<uint8_t>(s)); }

    void Run(uint32_t r)
    {
        // Long runs take several symbols: 40 zeros become symbol 0 with 15 (31 zeros), then symbol
        // 2 with 1 (9 zeros). A run of 0 writes nothing.
        while (r > 0) {
            if (r >= 16) {
                const uint32_t n = std::min<uint32_t>(r, 31);
                Symbol(0);
                extra.Put(n - 16, 4);
                r -= n;
            } else if (r >= 12) {
                Symbol(1);
                extra.Put(r - 12, 2);
                r = 0;
            } else if (r >= 8) {
                Symbol(2);
                extra.Put(r - 8, 2);
                r = 0;
            } else if (r >= 6) {
                Symbol(3);
                extra.Put(r - 6, 1);
                r = 0;
            } else if (r >= 4) {
                Symbol(4);
                extra.Put(r - 4, 1);
                r = 0;
            } else {
                Symbol(8 - r);  // 3, 2, 1 zeros: symbols 5, 6, 7
                r = 0;
            }
        }
    }

    // v must not be 0, since that would give symbol 8, which ends a block. The sign bit goes out
    // before the magnitude bits.
    void Value(int32_t v)
    {
        const uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
        struct BAND {
            uint32_t base, bits, symbol;
        };
        // Each band starts where the one before ends: 21 with 4 bits covers 21 to 36, and 37
        // follows.
        static const BAND kBands[] = {{7, 1, 16}, {9, 2, 17}, {13, 3, 18}, {21, 4, 19}, {37, 5, 20}, {69, 9, 21}};
        if (m <= 3) {
            Symbol(8 + m);
            extra.Put(v < 0, 1);
            return;
        }
        if (m <= 6) {
            // Magnitudes 4 to 6 give symbols 13 to 15, stepping over 12, which stands for runs of
            // empty blocks.
            Symbol(9 + m);
            extra.Put(v < 0, 1);
            return;
        }
        for (int i = 5; i >= 0; i--) {
            if (m >= kBands[i].base) {
                Symbol(kBands[i].symbol);
                extra.Put(v < 0, 1);
                // For -25 the band is 21, so symbol 19, sign 1 and the value 4 in 4 bits go out.
                // The last band reaches 69 + 511 = 580, and larger magnitudes are cut to that.
                extra.Put(std::min<uint32_t>(m - kBands[i].base, (1u << kBands[i].bits) - 1), kBands[i].bits);
                return;
            }
        }
    }

    // Symbol 12 with its count code for k.
    void ZeroBlocks(uint32_t k)
    {
        // Closes k + 2 blocks, counting the one being written: at a block's start these are all
        // empty, after coefficients they are the rest of that block and k + 1 empty ones.
        Symbol(12);
        if (k == 0) {
            extra.Put(0, 1);
            return;
        }
        if (k == 1) {
            extra.Put(2, 2);
            return;
        }
        // A row of ones gives the size of k, a zero ends it, and the remainder above the power of
        // two follows. For k = 5, i stops at 4: three ones, a zero, then 5 - 4 = 1 in 2 bits.
        uint32_t i = 3;
        while ((1u << (i - 1)) <= k) i++;
        for (uint32_t j = 0; j < i - 1; j++) extra.Put(1, 1);
        extra.Put(0, 1);
        extra.Put(k - (1u << (i - 2)), i - 2);
    }
};

// Gives -1 for a block of zeros, which the callers use as the test for an empty block.
int32_t LastNonZero(const MOVIE_BLOCK& b)
{
    for (int32_t i = 63; i >= 0; i--)
        if (b[i] != 0) return i;
    return -1;
}

uint32_t ZeroBlocksFrom(const std::vector<MOVIE_BLOCK>& blocks, size_t i)
{
    uint32_t n = 0;
    while (i + n < blocks.size() && LastNonZero(blocks[i + n]) < 0) n++;
    return n;
}

// Paths from the root to each symbol's leaf: 1 for the first child.
void Paths(const COEF_TREE_NODE* node, std::vector<uint8_t>& path, std::vector<std::vector<uint8_t>>& out,
           std::vector<std::vector<const COEF_TREE_NODE*>>& nodes, std::vector<const COEF_TREE_NODE*>& trail)
{
    // A node without a second child is a leaf. If the root is one, its path stays empty and the
    // symbol costs no code.
    if (node->second == nullptr) {
        out[node->symbol] = path;
        nodes[node->symbol] = trail;
        return;
    }
    // trail[k] is the node at which step path[k] is taken, so both have the same length; the range
    // coder needs that node's probability for each step.
    trail.push_back(node);
    path.push_back(1);
    Paths(node->first, path, out, nodes, trail);
    path.back() = 0;
    Paths(node->second, path, out, nodes, trail);
    path.pop_back();
    trail.pop_back();
}

// Limiting c to the span between a and b gives the middle of the three.
int16_t Median(int16_t a, int16_t b, int16_t c)
{
    const int16_t lo = std::min(a, b), hi = std::max(a, b);
    return c < lo ? lo : (c > hi ? hi : c);
}

// Predicts from the full vectors of the left, above and above-left neighbours, not from stored
// differences. With left 4, above 6 and above-left 1, the third candidate is 9 and the median 6.
MOTION_VECTOR Spatial(const std::vector<MOTION_VECTOR>& v, int32_t across, int32_t c, int32_t r)
{
    const int32_t i = r * across + c;
    if (r == 0) return c == 0 ? MOTION_VECTOR{0, 0} : v[i - 1];
    if (c == 0) return v[i - across];
    const MOTION_VECTOR l = v[i - 1], a = v[i - across], al = v[i - across - 1];
    return MOTION_VECTOR{Median(l.x, a.x, static_cast<int16_t>(l.x + a.x - al.x)),
                         Median(l.y, a.y, static_cast<int16_t>(l.y + a.y - al.y))};
}

std::vector<uint8_t> MotionSection(const MOVIE_SPEC& movie, const MOVIE_FRAME_SPEC& f, const std::vector<MOTION_VECTOR>& previous)
{
    // One vector per 16 x 16 block; f.vectors needs n entries, and so does previous when the
    // method is 1.
    const int32_t across = movie.width / 16, down = movie.height / 16, n = across * down;
    std::vector<uint8_t> xs(n), ys(n);
    const int32_t yBias = movie.motionParameter ? 64 : 32;
    const bool predicted = f.vectorMethod != 0;
    for (int32_t r = 0; r < down; r++)
        for (int32_t c = 0; c < across; c++) {
            const int32_t i = r * across + c;
            MOTION_VECTOR p{0, 0};
            // A block beyond the end of vectorFlags counts as not predicted and stores its vector
            // whole.
            if (predicted && i < static_cast<int32_t>(f.vectorFlags.size()) && f.vectorFlags[i]) {
                p = f.vectorMethod == 1 ? previous[i] : Spatial(f.vectors, across, c, r);
            }
            // The bias makes small negative differences fit an unsigned byte: 5 predicted as 3
            // gives 66, and 3 predicted as 5 gives 62.
            xs[i] = static_cast<uint8_t>(f.vectors[i].x - p.x + 64);
            ys[i] = static_cast<uint8_t>(f.vectors[i].y - p.y + yBias);
        }
    const std::vector<uint8_t> x = MovieWriter_HuffmanBytes(xs), y = MovieWriter_HuffmanBytes(ys);
    std::vector<uint8_t> out{static_cast<uint8_t>(f.vectorMethod)};
    Put16(out, static_cast<uint32_t>(x.size()));
    // The size of the y part is written only when a flag map follows it; otherwise y runs to the
    // end of the section.
    if (predicted) Put16(out, static_cast<uint32_t>(y.size()));
    Append(out, x);
    Append(out, y);
    if (predicted) {
        // Padded to n entries because FlagMap reads the full grid.
        std::vector<uint8_t> flags(n, 0);
        for (int32_t i = 0; i < n && i < static_cast<int32_t>(f.vectorFlags.size()); i++) flags[i] = f.vectorFlags[i];
        Append(out, FlagMap(flags, across, down));
    }
    return out;
}

}  // namespace

// digits is the low end of the coding interval, as one long number with the highest byte first,
// and range is its width. Each step stays inside the first interval of 256, so no carry leaves the
// front digit.
MOVIE_RANGE_CODER::MOVIE_RANGE_CODER() : digits{0}, range(256) {}

namespace {

void AddAtEnd(std::vector<uint8_t>& digits, uint64_t v)
{
    // Adds from the last digit and carries towards the front: 01 FF plus 1 becomes 02 00.
    for (size_t i = digits.size(); v != 0 && i-- > 0;) {
        v += digits[i];
        digits[i] = static_cast<uint8_t>(v);
        v >>= 8;
    }
}

}  // namespace

// probability is the share of the first outcome in 256ths and must lie in 1 to 255. With 0, a
// coded first outcome would leave range at 0 and the loop below would never end on the next call.
void MOVIE_RANGE_CODER::Encode(int32_t first, uint32_t probability)
{
    // Widening before the split keeps range above 65536, so range >> 8 is at least 256 and both
    // parts stay non-empty. Each appended digit scales the low end to match.
    while (range <= 65536) {
        range <<= 8;
        digits.push_back(0);
    }
    const uint32_t split = probability * (range >> 8);
    if (first) {
        // The first outcome takes the lower part of the interval, so the low end stays; the other
        // moves it up past that part.
        range = split;
    } else {
        AddAtEnd(digits, split);
        range -= split;
    }
}

std::vector<uint8_t> MOVIE_RANGE_CODER::Finish(uint8_t lead)
{
    // Settles on the last number inside the interval. This changes digits, so a coder can be
    // finished only once.
    AddAtEnd(digits, range - 1);
    std::vector<uint8_t> out{lead};
    Append(out, digits);
    return out;
}

// Writes a header, the weights and then the codes. The codes themselves are not stored, so a
// reader has to rebuild the same tree from the weights. A single distinct value gets an empty code
// and adds no bits; empty input writes no weights or codes.
std::vector<uint8_t> MovieWriter_HuffmanBytes(const std::vector<uint8_t>& values)
{
    std::vector<uint32_t> counts(256, 0);
    for (uint8_t v : values) counts[v]++;
    const std::vector<uint32_t> weights = ScaleWeights(counts);
    uint32_t first = 0, last = 0, leaves = 0;
    while (first < 255 && weights[first] == 0) first++;
    for (uint32_t s = 0; s < 256; s++)
        if (weights[s]) {
            last = s;
            leaves++;
        }
    VIDEO_BITS w = VideoWriter_HuffmanHeader(static_cast<uint32_t>(values.size()), first, leaves);
    // Zero weights between first and last are written too, as a weight's place in the list tells
    // its symbol.
    for (uint32_t s = first; s <= last; s++) VideoWriter_HuffmanWeight(w, weights[s]);
    struct NODE {
        uint32_t weight;
        int32_t parent, child0, child1, symbol;
    };
    std::vector<NODE> nodes;
    for (uint32_t s = first; s <= last; s++)
        if (weights[s]) nodes.push_back(NODE{weights[s], -1, -1, -1, static_cast<int32_t>(s)});
    // Finds the lightest node without a parent and gives it one, which takes it out of the next
    // search. On equal weights the earlier node wins, and the tree shape depends on that.
    auto lightest = [&](int32_t parent) {
        int32_t best = -1;
        for (size_t i = 0; i < nodes.size(); i++)
            if (nodes[i].parent < 0 && (best < 0 || nodes[i].weight < nodes[best].weight)) best = static_cast<int32_t>(i);
        nodes[best].parent = parent;
        return best;
    };
    for (uint32_t i = 1; i < leaves; i++) {
        const int32_t index = static_cast<int32_t>(nodes.size());
        // The lighter node becomes child 0. Weights 5, 2, 1 for A, B, C join C and B first, then
        // that pair (3) with A, giving A = 1, C = 00 and B = 01.
        const int32_t a = lightest(index), b = lightest(index);
        nodes.push_back(NODE{nodes[a].weight + nodes[b].weight, -1, a, b, -1});
    }
    std::vector<std::vector<uint8_t>> codes(256);
    for (size_t i = 0; i < nodes.size(); i++) {
        if (nodes[i].symbol < 0) continue;
        std::vector<uint8_t> code;
        // Climbs from leaf to root, so the bits come out last first and are reversed below.
        for (int32_t n = static_cast<int32_t>(i); nodes[n].parent >= 0; n = nodes[n].parent)
            code.push_back(nodes[nodes[n].parent].child1 == n ? 1 : 0);
        std::reverse(code.begin(), code.end());
        codes[nodes[i].symbol] = code;
    }
    for (uint8_t v : values)
        for (uint8_t bit : codes[v]) w.Put(bit, 1);
    return w.bytes;
}

std::vector<uint8_t> MovieWriter_CoefficientSection(const std::vector<MOVIE_BLOCK>& blocks, int32_t rangeCoded)
{
    SYMBOL_SINK sink;
    for (size_t i = 0; i < blocks.size();) {
        const MOVIE_BLOCK& b = blocks[i];
        const int32_t last = LastNonZero(b);
        if (last < 0) {
            // Reached only at the first block or after one whose last coefficient is non-zero,
            // since other blocks take the empty ones behind them along.
            const uint32_t z = ZeroBlocksFrom(blocks, i);
            if (z >= 2) {
                sink.ZeroBlocks(z - 2);
                i += z;
            } else {
                sink.Symbol(8);
                i++;
            }
            continue;
        }
        uint32_t run = 0;
        for (int32_t p = 0; p <= last; p++) {
            if (b[p] == 0) {
                run++;
                continue;
            }
            sink.Run(run);
            run = 0;
            sink.Value(b[p]);
        }
        // A block filled to its last position is complete without an end symbol.
        if (last == 63) {
            i++;
            continue;
        }
        const uint32_t z = ZeroBlocksFrom(blocks, i + 1);
        if (z >= 1) {
            sink.ZeroBlocks(z - 1);
            i += 1 + z;
        } else {
            sink.Symbol(8);
            i++;
        }
    }
    // Trees of the contexts, each the previous symbol (8 at the start).
    std::vector<std::vector<uint32_t>> counts(COEF_CONTEXTS, std::vector<uint32_t>(COEF_CONTEXTS, 0));
    uint32_t context = COEF_FIRST_CONTEXT;
    for (uint8_t s : sink.symbols) {
        counts[context][s]++;
        context = s;
    }
    VIDEO_BITS trees;
    trees.Put(0, 5);
    // The trails hold pointers to tree nodes, so these trees must stay in place until the symbols
    // are written.
    std::vector<COEF_TREE> built(COEF_CONTEXTS);
    std::vector<std::vector<std::vector<uint8_t>>> paths(COEF_CONTEXTS, std::vector<std::vector<uint8_t>>(COEF_CONTEXTS));
    std::vector<std::vector<std::vector<const COEF_TREE_NODE*>>> trails(
        COEF_CONTEXTS, std::vector<std::vector<const COEF_TREE_NODE*>>(COEF_CONTEXTS));
    for (uint32_t c = 0; c < COEF_CONTEXTS; c++) {
        const bool used = *std::max_element(counts[c].begin(), counts[c].end()) != 0;
        std::vector<uint32_t> w(COEF_CONTEXTS, 0);
        if (used) w = ScaleWeights(counts[c]);
        SymbolTree_Build(&built[c], w.data());
        trees.Put(used ? 1 : 0, 1);
        if (!used) continue;
        uint32_t lo = 0, hi = COEF_CONTEXTS - 1;
        while (w[lo] == 0) lo++;
        while (w[hi] == 0) hi--;
        trees.Put(lo, 5).Put(hi, 5);
        for (uint32_t s = lo; s <= hi; s++) {
            // Weights 0 and 1 take 2 bits, 2 to 17 take 6 and larger ones 10: a weight of 9 is
            // written as 2, then 7 in 4 bits.
            if (w[s] <= 1) trees.Put(0, 1).Put(w[s], 1);
            else if (w[s] <= 17) trees.Put(2, 2).Put(w[s] - 2, 4);
            else trees.Put(3, 2).Put(w[s], 8);
        }
        std::vector<uint8_t> path;
        std::vector<const COEF_TREE_NODE*> trail;
        Paths(built[c].root, path, paths[c], trails[c], trail);
    }
    std::vector<uint8_t> symbols;
    context = COEF_FIRST_CONTEXT;
    if (rangeCoded) {
        MOVIE_RANGE_CODER coder;
        for (uint8_t s : sink.symbols) {
            const std::vector<uint8_t>& path = paths[context][s];
            // A path step of 1 means the first child, which matches the outcome that the node's
            // probability is passed for.
            for (size_t k = 0; k < path.size(); k++) coder.Encode(path[k], trails[context][s][k]->probability);
            context = s;
        }
        // The leading byte tells the two codings apart: 1 for range coded, 0 for plain paths.
        symbols = coder.Finish(1);
    } else {
        VIDEO_BITS bits;
        bits.Put(0, 8);
        for (uint8_t s : sink.symbols) {
            for (uint8_t bit : paths[context][s]) bits.Put(bit, 1);
            context = s;
        }
        symbols = bits.bytes;
    }
    std::vector<uint8_t> out{0};
    Put24(out, static_cast<uint32_t>(sink.symbols.size()));
    Put16(out, static_cast<uint32_t>(trees.bytes.size()));
    Put24(out, static_cast<uint32_t>(symbols.size()));
    Append(out, trees.bytes);
    Append(out, symbols);
    // The extra bits have no size field; they are what remains of the section.
    Append(out, sink.extra.bytes);
    return out;
}

std::vector<uint8_t> MovieWriter_FrameData(const MOVIE_SPEC& movie, const MOVIE_FRAME_SPEC& f,
                                           const std::vector<MOTION_VECTOR>& previousVectors)
{
    const int32_t bpr = movie.width / 8;
    // Blocks back from their final values to what is stored: the residual of each prediction.
    auto residuals = [](std::vector<MOVIE_BLOCK> blocks, int32_t perRow, int32_t first, int32_t count, const uint8_t* modes) {
        static const uint8_t kPredicted[8] = {0, 1, 2, 3, 5, 6, 9, 10};
        // Predictions read this untouched copy, because blocks is overwritten with residuals as
        // the loop goes.
        const std::vector<MOVIE_BLOCK> finals = blocks;
        const int32_t rows = static_cast<int32_t>(blocks.size()) / perRow;
        for (int32_t r = 0; r < rows; r++)
            for (int32_t b = 0; b < count; b++) {
                const int32_t i = r * perRow + first + b;
                for (uint32_t k = 0; k < 8; k++) {
                    // Eight 2-bit modes fill two bytes, lowest bits first: k = 5 reads bits 2 and
                    // 3 of the second byte and applies to position 6. Mode 0 stores the value as
                    // it is, 1 predicts by median, 2 from the left and 3 from above.
                    const uint32_t mode = (modes[k / 4] >> ((k % 4) * 2)) & 3, z = kPredicted[k];
                    if (mode == 0) continue;
                    int16_t p = 0;
                    // At the edges the mode only switches prediction on: the top row uses the left
                    // block, the first column the one above, and the corner predicts 0.
                    if (r == 0) {
                        p = b > 0 ? finals[i - 1][z] : 0;
                    } else if (b == 0) {
                        p = finals[i - perRow][z];
                    } else {
                        const int16_t left = finals[i - 1][z], up = finals[i - perRow][z];
                        p = mode == 1 ? Median(left, up, static_cast<int16_t>(left + up - finals[i - perRow - 1][z]))
                                      : (mode == 2 ? left : up);
                    }
                    blocks[i][z] = static_cast<int16_t>(finals[i][z] - p);
                }
            }
        return blocks;
    };
    std::vector<MOVIE_BLOCK> luma = residuals(f.luma, bpr, 0, bpr, f.modes[0]);
    // Each chroma row holds two halves with modes of their own. They are predicted apart, so that
    // the right half's first column never uses the left half, and joined again below.
    std::vector<MOVIE_BLOCK> chroma = residuals(f.chroma, bpr, 0, bpr / 2, f.modes[1]);
    const std::vector<MOVIE_BLOCK> chromaV = residuals(f.chroma, bpr, bpr / 2, bpr / 2, f.modes[2]);
    for (size_t i = 0; i < chroma.size(); i++)
        if (static_cast<int32_t>(i % bpr) >= bpr / 2) chroma[i] = chromaV[i];

    std::vector<uint8_t> motion;
    // A key frame carries no vectors, and its motion size is written as 0.
    if (!f.key) motion = MotionSection(movie, f, previousVectors);
    std::vector<uint8_t> map;
    if (!f.intra && !f.intraMap.empty()) map = FlagMap(f.intraMap, bpr, movie.height / 8);
    const std::vector<uint8_t> lumaSection = MovieWriter_CoefficientSection(luma, f.rangeCoded);
    const std::vector<uint8_t> chromaSection = MovieWriter_CoefficientSection(chroma, f.rangeCoded);

    std::vector<uint8_t> out{0, static_cast<uint8_t>(f.key ? 1 : 0)};
    Put16(out, static_cast<uint32_t>(motion.size()));
    Put32(out, 0);
    Append(out, motion);
    Put32(out, static_cast<uint32_t>(map.size()));
    // The map and luma sizes are stored but no chroma size, as chroma comes last and takes the
    // rest of the frame.
    Put32(out, static_cast<uint32_t>(lumaSection.size()));
    Put32(out, 0);
    Put32(out, 0);
    for (int p = 0; p < 3; p++) {
        out.push_back(f.modes[p][0]);
        out.push_back(f.modes[p][1]);
    }
    out.push_back(f.quality);
    out.push_back(static_cast<uint8_t>(f.intra ? 1 : 0));
    Append(out, map);
    Append(out, lumaSection);
    Append(out, chromaSection);
    return out;
}

std::vector<uint8_t> MovieWriter_Write(const MOVIE_SPEC& movie)
{
    std::vector<std::vector<uint8_t>> video;
    std::vector<MOTION_VECTOR> previous(static_cast<size_t>((movie.width / 16) * (movie.height / 16)), MOTION_VECTOR{0, 0});
    for (const MOVIE_FRAME_SPEC& f : movie.frames) {
        if (f.noVideo) {
            // An empty entry keeps video[i] in step with movie.frames[i]. The vectors kept for
            // prediction stay those of the last coded frame.
            video.emplace_back();
            continue;
        }
        video.push_back(MovieWriter_FrameData(movie, f, previous));
        // A key frame has no vectors to predict from, so the next frame starts from zeros.
        if (f.key) std::fill(previous.begin(), previous.end(), MOTION_VECTOR{0, 0});
        else previous = f.vectors;
    }
    std::vector<std::vector<uint8_t>> chunks;
    const size_t per = movie.framesPerChunk ? movie.framesPerChunk : 1;
    for (size_t first = 0; first < movie.frames.size(); first += per) {
        const size_t n = std::min(per, movie.frames.size() - first);
        std::vector<uint8_t> chunk;
        Put32(chunk, 0);
        Put32(chunk, static_cast<uint32_t>(n));
        // Offsets count from the chunk's start, past 8 bytes and 12 per frame. With two frames the
        // data starts at 32, and a first frame of 100 video and 20 audio bytes puts the second at
        // 152.
        uint32_t offset = static_cast<uint32_t>(8 + 12 * n);
        for (size_t i = first; i < first + n; i++) {
            const uint32_t v = static_cast<uint32_t>(video[i].size()), a = static_cast<uint32_t>(movie.frames[i].audio.size());
            Put32(chunk, v);
            Put32(chunk, a);
            Put32(chunk, offset);
            offset += v + a;
        }
        for (size_t i = first; i < first + n; i++) {
            Append(chunk, video[i]);
            Append(chunk, movie.frames[i].audio);
        }
        chunks.push_back(chunk);
    }
    uint32_t largest = 0;
    for (size_t i = 0; i < chunks.size(); i++) {
        // Each chunk begins with the size of the next, so this waits until all are built; the last
        // keeps 0. The first chunk's size goes into the header instead.
        if (i + 1 < chunks.size()) Set32(chunks[i], 0, static_cast<uint32_t>(chunks[i + 1].size()));
        largest = std::max<uint32_t>(largest, static_cast<uint32_t>(chunks[i].size()));
    }
    std::vector<uint8_t> out(4096, 0);
    out[0] = static_cast<uint8_t>(movie.version);
    out[1] = static_cast<uint8_t>(movie.version >> 8);
    out[2] = static_cast<uint8_t>(movie.motionParameter);
    out[3] = static_cast<uint8_t>(movie.motionParameter >> 8);
    // A frameCountOverride of 0 or more changes only the count in the header; the chunks still
    // hold the frames given.
    const int32_t count = movie.frameCountOverride >= 0 ? movie.frameCountOverride : static_cast<int32_t>(movie.frames.size());
    const uint32_t words[] = {static_cast<uint32_t>(movie.width), static_cast<uint32_t>(movie.height), static_cast<uint32_t>(count),
                              movie.rateNumerator, movie.rateDenominator, static_cast<uint32_t>(movie.audioChannels),
                              static_cast<uint32_t>(movie.audioSampleRate), static_cast<uint32_t>(movie.audioBytesPerSample),
                              static_cast<uint32_t>(movie.audioKind), largest, 0,
                              chunks.empty() ? 0u : static_cast<uint32_t>(chunks[0].size()),
                              static_cast<uint32_t>(movie.audioBlockAlign)};
    // The thirteen words fill bytes 4 to 55, and the rest of the 4096 stays zero.
    for (size_t i = 0; i < sizeof words / sizeof words[0]; i++) Set32(out, 4 + 4 * i, words[i]);
    for (const std::vector<uint8_t>& c : chunks) Append(out, c);
    return out;
}

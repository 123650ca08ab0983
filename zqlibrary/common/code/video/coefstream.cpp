#include "video/coefstream.h"

#include <cstring>

namespace {

constexpr uint32_t kMaxCountBits = 24;

uint32_t Read24(const uint8_t* p)
{
    return p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16;
}

bool Fail(COEF_STREAM* s, const char* why)
{
    if (s->error[0] == 0) {
        s->error = why;
    }
    return false;
}

// The parentless node of least weight (lowest index on ties), given the parent index.
int32_t TakeLightest(COEF_TREE* t, int16_t parent)
{
    int32_t best = -1;
    for (uint32_t i = 0; i < t->nodeCount; i++) {
        const COEF_TREE_NODE& n = t->nodes[i];
        if (n.parent < 0 && (best < 0 || n.weight < t->nodes[best].weight)) {
            best = static_cast<int32_t>(i);
        }
    }
    t->nodes[best].parent = parent;
    return best;
}

uint32_t ReadWeight(COEF_BITS* b)
{
    if (CoefBits_Get(b, 1) == 0) {
        return CoefBits_Get(b, 1);
    }
    if (CoefBits_Get(b, 1) == 0) {
        return CoefBits_Get(b, 4) + 2;
    }
    return CoefBits_Get(b, 8);
}

uint32_t NextSymbol(COEF_STREAM* s, bool* ok)
{
    if (s->position >= s->batchSize) {
        if (!Coef_FillSymbols(s)) {
            *ok = false;
            return 0;
        }
    }
    return s->symbols[s->position++];
}

uint32_t Extra(COEF_STREAM* s, uint32_t n)
{
    return CoefBits_Get(&s->extra, n);
}

// Symbols 9 to 21: the magnitude of a value; the sign bit was read already.
uint32_t Magnitude(COEF_STREAM* s, uint32_t symbol)
{
    switch (symbol) {
    case 9: return 1;
    case 10: return 2;
    case 11: return 3;
    case 13: return 4;
    case 14: return 5;
    case 15: return 6;
    case 16: return 7 + Extra(s, 1);
    case 17: return 9 + Extra(s, 2);
    case 18: return 13 + Extra(s, 3);
    case 19: return 21 + Extra(s, 4);
    case 20: return 37 + Extra(s, 5);
    default: return 69 + Extra(s, 9);
    }
}

// Zero-run symbols 0 to 7.
uint32_t RunLength(COEF_STREAM* s, uint32_t symbol)
{
    switch (symbol) {
    case 0: return 16 + Extra(s, 4);
    case 1: return 12 + Extra(s, 2);
    case 2: return 8 + Extra(s, 2);
    case 3: return 6 + Extra(s, 1);
    case 4: return 4 + Extra(s, 1);
    case 5: return 3;
    case 6: return 2;
    default: return 1;
    }
}

// The count code of symbol 12: bits up to and including the first 0 give i.
bool CountCode(COEF_STREAM* s, uint32_t* k)
{
    uint32_t i = 1;
    while (CoefBits_Get(&s->extra, 1) == 1) {
        if (++i > kMaxCountBits || CoefBits_Overran(&s->extra)) {
            return Fail(s, "zero-block count code is too long");
        }
    }
    if (i == 1) {
        *k = 0;
    } else if (i == 2) {
        *k = 1;
    } else {
        *k = (1u << (i - 2)) + Extra(s, i - 2);
    }
    return true;
}

}  // namespace

void CoefBits_Init(COEF_BITS* bits, const uint8_t* data, uint32_t size)
{
    bits->read = data;
    bits->end = data + size;
    bits->buffer = 0;
    bits->bitsLeft = 0;
    bits->overrun = 0;
}

uint32_t CoefBits_Get(COEF_BITS* bits, uint32_t n)
{
    if (n == 0) {
        return 0;
    }
    while (bits->bitsLeft < n) {
        uint32_t byte = 0;
        if (bits->read < bits->end) {
            byte = *bits->read++;
        } else {
            bits->overrun += 8;
        }
        bits->buffer |= byte << (24 - bits->bitsLeft);
        bits->bitsLeft += 8;
    }
    const uint32_t v = bits->buffer >> (32 - n);
    bits->buffer = n == 32 ? 0 : bits->buffer << n;
    bits->bitsLeft -= n;
    return v;
}

bool CoefBits_Overran(const COEF_BITS* bits)
{
    return bits->overrun > bits->bitsLeft;
}

void SymbolTree_Build(COEF_TREE* tree, const uint32_t* weights)
{
    std::memset(tree, 0, sizeof *tree);
    for (uint32_t s = 0; s < COEF_CONTEXTS; s++) {
        if (weights[s] != 0) {
            COEF_TREE_NODE& n = tree->nodes[tree->nodeCount++];
            n.symbol = static_cast<uint8_t>(s);
            n.parent = -1;
            n.weight = weights[s];
        }
    }
    if (tree->nodeCount == 0) {
        return;
    }
    for (uint32_t parentless = tree->nodeCount; parentless > 1; parentless--) {
        const int16_t index = static_cast<int16_t>(tree->nodeCount);
        const int32_t a = TakeLightest(tree, index);
        const int32_t b = TakeLightest(tree, index);
        COEF_TREE_NODE& n = tree->nodes[tree->nodeCount++];
        n.parent = -1;
        n.second = &tree->nodes[a];
        n.first = &tree->nodes[b];
        n.weight = tree->nodes[a].weight + tree->nodes[b].weight;
        const uint32_t w1 = n.first->weight;
        uint32_t p = ((w1 * 256 + n.weight / 2) / n.weight) & 0xFF;
        if (p == 0 && w1 != 0) {
            p = 1;
        }
        n.probability = static_cast<uint8_t>(p);
    }
    tree->root = &tree->nodes[tree->nodeCount - 1];
}

int32_t Coef_ReadTables(COEF_STREAM* stream, const uint8_t* data, uint32_t size)
{
    COEF_BITS b;
    CoefBits_Init(&b, data, size);
    CoefBits_Get(&b, 5);
    uint32_t weights[COEF_CONTEXTS][COEF_CONTEXTS];
    std::memset(weights, 0, sizeof weights);
    for (uint32_t c = 0; c < COEF_CONTEXTS; c++) {
        if (CoefBits_Get(&b, 1) == 0) {
            continue;
        }
        const uint32_t lo = CoefBits_Get(&b, 5), hi = CoefBits_Get(&b, 5);
        if (lo > COEF_MAX_BOUND || hi > COEF_MAX_BOUND) {
            return Fail(stream, "symbol tree bound above 21");
        }
        for (uint32_t s = lo; s <= hi; s++) {
            weights[c][s] = ReadWeight(&b);
        }
    }
    if (CoefBits_Overran(&b)) {
        return Fail(stream, "symbol trees run past their section");
    }
    for (uint32_t c = 0; c < COEF_CONTEXTS; c++) {
        SymbolTree_Build(&stream->trees[c], weights[c]);
    }
    return 1;
}

int32_t Coef_InitStream(COEF_STREAM* stream, const uint8_t* section, uint32_t size)
{
    COEF_STREAM* s = stream;
    s->error = "";
    s->owedZeroBlocks = 0;
    s->context = COEF_FIRST_CONTEXT;
    s->position = COEF_SYMBOL_BATCH;
    s->batchSize = COEF_SYMBOL_BATCH;
    s->remaining = 0;
    s->rangeCoded = 0;
    CoefBits_Init(&s->extra, section, 0);
    CoefBits_Init(&s->plain, section, 0);
    RangeDecoder_Init(&s->range, section, 0);
    if (size < 9) {
        return Fail(s, "coefficient section shorter than its header");
    }
    const uint32_t count = Read24(section + 1);
    const uint32_t t = section[4] | section[5] << 8;
    const uint32_t symbolsSize = Read24(section + 6);
    if (static_cast<uint64_t>(t) + symbolsSize > size - 9) {
        return Fail(s, "coefficient sections run past their data");
    }
    if (!Coef_ReadTables(s, section + 9, t)) {
        return 0;
    }
    const uint8_t* symbols = section + 9 + t;
    if (symbolsSize > 0 && symbols[0] != 0) {
        s->rangeCoded = 1;
        RangeDecoder_Init(&s->range, symbols, symbolsSize);
    } else {
        CoefBits_Init(&s->plain, symbols, symbolsSize);
        CoefBits_Get(&s->plain, 8);
    }
    CoefBits_Init(&s->extra, symbols + symbolsSize, size - 9 - t - symbolsSize);
    s->remaining = count;
    return 1;
}

int32_t Coef_FillSymbols(COEF_STREAM* stream)
{
    COEF_STREAM* s = stream;
    if (s->error[0] != 0 || s->remaining == 0) {
        return 0;
    }
    const uint32_t n = s->remaining < COEF_SYMBOL_BATCH ? s->remaining : COEF_SYMBOL_BATCH;
    for (uint32_t i = 0; i < n; i++) {
        const COEF_TREE_NODE* node = s->trees[s->context].root;
        if (node == nullptr) {
            return Fail(s, "symbol context has no weights");
        }
        if (s->rangeCoded) {
            while (node->second != nullptr) {
                node = RangeDecoder_DecodeBit(&s->range, node->probability) ? node->first : node->second;
            }
        } else {
            while (node->second != nullptr) {
                node = CoefBits_Get(&s->plain, 1) ? node->first : node->second;
            }
            if (CoefBits_Overran(&s->plain)) {
                return Fail(s, "symbol bits run past their section");
            }
        }
        s->symbols[i] = node->symbol;
        s->context = node->symbol;
    }
    s->remaining -= n;
    s->batchSize = n;
    s->position = 0;
    return 1;
}

int32_t Coef_DecodeBlocks(COEF_STREAM* stream, int16_t* coefficients, uint8_t* classes, uint32_t n)
{
    COEF_STREAM* s = stream;
    std::memset(classes, 0, n);
    const uint32_t total = 64 * n;
    uint32_t pos = 0;
    const uint32_t owed = s->owedZeroBlocks < n ? s->owedZeroBlocks : n;
    s->owedZeroBlocks -= owed;
    std::memset(coefficients, 0, owed * 64 * sizeof(int16_t));
    pos = owed * 64;
    bool ok = s->error[0] == 0;
    while (ok && pos < total) {
        bool have = true;
        const uint32_t symbol = NextSymbol(s, &have);
        if (!have) {
            // A stream that ends early leaves the rest of the picture without coefficients.
            break;
        }
        uint32_t zeros = 0;
        if (symbol <= 7) {
            zeros = RunLength(s, symbol);
        } else if (symbol == 8) {
            zeros = (pos / 64 + 1) * 64 - pos;
        } else if (symbol == 12) {
            uint32_t k = 0;
            if (!CountCode(s, &k)) {
                ok = false;
                break;
            }
            const uint32_t blockEnd = (pos / 64 + 1) * 64;
            const uint32_t blocksLeft = (total - blockEnd) / 64;
            const uint64_t more = static_cast<uint64_t>(k) + 1;
            const uint32_t here = more < blocksLeft ? static_cast<uint32_t>(more) : blocksLeft;
            s->owedZeroBlocks += static_cast<uint32_t>(more - here);
            zeros = blockEnd - pos + here * 64;
        } else if (symbol < COEF_CONTEXTS) {
            const uint32_t negative = Extra(s, 1);
            const int32_t v = static_cast<int32_t>(Magnitude(s, symbol));
            coefficients[pos] = static_cast<int16_t>(negative ? -v : v);
            classes[pos / 64] = static_cast<uint8_t>(pos % 64);
            pos++;
            continue;
        } else {
            ok = Fail(s, "coefficient symbol out of range");
            break;
        }
        if (zeros > total - pos) {
            zeros = total - pos;
        }
        std::memset(coefficients + pos, 0, zeros * sizeof(int16_t));
        pos += zeros;
    }
    if (ok && CoefBits_Overran(&s->extra)) {
        ok = Fail(s, "extra bits run past their section");
    }
    if (s->error[0] != 0) {
        ok = false;
    }
    if (pos < total) {
        std::memset(coefficients + pos, 0, (total - pos) * sizeof(int16_t));
        if (!ok) {
            std::memset(classes, 0, n);
        }
    }
    return ok ? 1 : 0;
}

void Coef_ResetExtraBits(COEF_STREAM* stream)
{
    CoefBits_Init(&stream->extra, stream->extra.end, 0);
}

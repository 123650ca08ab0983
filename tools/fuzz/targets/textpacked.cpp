// Text handles in their packed form: any bytes unpack into a chain (in place or copied into
// storage) that resolves inside its buffer, and releasing it gives every node back to the pool.
#include <cstring>

#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Turns text handles into packed seeds, and unpacks, resolves and releases each input twice
// against one node pool. Seeds and Run both call Pool first; it sets the pool up on the first call
// and leaves it in place afterwards, so Run measures leaks by comparing the free count before and
// after its own work.
void Pool()
{
    static bool made = false;
    if (!made) TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
    made = true;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    Pool();
    TEXT_HANDLE id = 0x201, lit, inner, h;
    TextHandle_MakeFromString(&lit, u"literal text", -1);
    int32_t n = -7;
    TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&n), TextArg(&lit)}};
    TextHandle_MakeFormatted(&inner, &lit, a);
    // The formatted handle made above becomes an argument here, so the first seed holds a chain
    // within a chain.
    TEXT_ARGLIST<2> b = {{0, 2}, {TextArg(&inner), TextArg(&n)}};
    TextHandle_MakeFormatted(&h, &id, b);
    uint8_t bytes[512];
    int32_t written = TextHandle_Pack(&h, bytes, sizeof bytes);
    out->push_back(FUZZ_INPUT(bytes, bytes + written));
    written = TextHandle_Pack(&lit, bytes, sizeof bytes);
    out->push_back(FUZZ_INPUT(bytes, bytes + written));
    TextHandle_Release(&h);
    TextHandle_Release(&inner);
    TextHandle_Release(&lit);
}

void Run(const uint8_t* data, uint32_t size)
{
    Pool();
    const uint32_t before = TextPool_FreeCount();
    // The copy is aligned for 32-bit reads and has at least one zero byte after the input: 5 bytes
    // get 8, and 4 bytes also get 8.
    std::vector<uint32_t> words(size / 4 + 1, 0);
    std::memcpy(words.data(), data, size);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(words.data());
    char16_t storage[64];
    char16_t out[600];
    for (int pass = 0; pass < 2; ++pass) {
        TEXT_HANDLE h = 0;
        // Pass 0 gives no storage, pass 1 gives room for 64 characters.
        TEXT_UNPACK_LIMITS limits = {static_cast<int32_t>(size), pass ? storage : nullptr, pass ? 64 : 0};
        const int32_t read = TextHandle_Unpack(&h, bytes, &limits);
        // The slack of 3 lets the last item be rounded up to a whole word, so 5 input bytes may be
        // reported as 8.
        FUZZ_CHECK(read >= 0 && read <= static_cast<int32_t>(size) + 3, "read %d of %u bytes", read, size);
        ZQSTRINGBUFFER sb(out, 600);
        TextHandle_Resolve(&h, &sb);
        FUZZ_CHECK(sb.length >= 0 && sb.length < 600, "a resolved text of %d characters", sb.length);
        TextHandle_Release(&h);
    }
    FUZZ_CHECK(TextPool_FreeCount() == before, "nodes were not given back");
}

const FUZZ_TARGET kTarget = {"textpacked", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)

// Speech indexes: one index resource in a static archive, checked and relocated by the speech
// index handler. Every key of every table of a loaded index is looked up in each category its
// table holds, with takes picked with and without the usage bitmap: each position found lies
// within the line count.
#include "common/code/audio/speech/speechindex.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/sound/speechwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0D30000u;
constexpr NAME_HASH kName = 0x0A5C0003u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // Here a key is the line id alone, and AskTable goes through the categories by the entry's
    // mask.
    out->push_back(SpeechWriter_Index(SPEECHWRITER_INDEX{
        false, {{0, 0x5, {{10, {}, {}}, {20, {}, {}}}}, {1, 0x3, {{30, {3, 1}, {}}}}, {2, 0x9, {{40, {}, {{2, 5, 9}, {999}}}}}}}));
    // These keys carry id and category together, as AskTable splits wide ones: 50003 is asked as
    // id 500, category 3, and 50107 as id 501, category 7. 70001 would not fit a sixteen-bit key.
    out->push_back(SpeechWriter_Index(SPEECHWRITER_INDEX{
        true, {{0, 0x1, {{50003, {}, {}}, {50107, {}, {}}}}, {1, 0x1, {{60002, {2}, {}}}}, {2, 0x1, {{70001, {}, {{1, 4}}}}}}}));
    out->push_back(SpeechWriter_Index(SpeechWriter_PlayByPlayLines()));
}

// The take that PickVariation leaves in v is what Find looks up; PickCategory then reuses v and
// its result is dropped. Those calls are made for their memory accesses, while the position from
// SpeechIndex_LinePosition is the value checked here. A take that is not found is no failure.
void Ask(SPEECH_STREAM_INDEX* s, int32_t id, int32_t category)
{
    SPEECH_LOCATION where{};
    int32_t v = 0;
    s->PickVariation(id, category, &v, SPEECH_VARIATION_LOWEST, SPEECH_VARIATION_HIGHEST);
    s->Find(id, category, v, &where);
    s->PickCategory(id, &v);
    for (int32_t take = 0; take < 4; ++take) {
        uint32_t p = 0;
        if (SpeechIndex_LinePosition(s->index, id, category, take, &p))
            FUZZ_CHECK(p < s->index->lineCount, "line %d take %d at position %u of %u", id, take, p, s->index->lineCount);
    }
}

// One template serves the three table types, which share the field names keys, count and mask. The
// keys field is an address held as an integer, so the index must already be relocated. At most 64
// keys of an entry are asked, which bounds the work for one input.
template <class T>
void AskTable(SPEECH_STREAM_INDEX* s, const T* t, uint32_t count, bool wide)
{
    for (uint32_t e = 0; e < count; ++e) {
        const void* keys = reinterpret_cast<const void*>(static_cast<uintptr_t>(t[e].keys));
        for (uint32_t k = 0; k < t[e].count && k < 64; ++k) {
            const uint32_t key = wide ? static_cast<const uint32_t*>(keys)[k] : static_cast<const uint16_t*>(keys)[k];
            // A wide key names a single category, so it is asked once and the mask is not
            // consulted. A narrow key is asked once per set bit among the low sixteen: a mask of
            // 0x5 asks for categories 0 and 2.
            if (wide) Ask(s, static_cast<int32_t>(key / 100), static_cast<int32_t>(key % 100));
            else
                for (int32_t c = 0; c < 16; ++c)
                    if (t[e].mask & (1u << c)) Ask(s, static_cast<int32_t>(key), c);
        }
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static SPEECHINDEX_RESOURCE_HANDLER handler;
    // The environment and handler are static and outlive each input, so registration must happen
    // once, not on every call.
    static const bool started = [] {
        Resource_RegisterHandler(&env.global, &handler);
        return true;
    }();
    (void)started;
    Fuzz_LoadOneResource(&env, kPackage, kName, SPEECH_INDEX_RESOURCE_TYPE, data, size, "speechindex.iff", "a speech index",
                         [](void* main) {
                             const SPEECH_INDEX* index = static_cast<const SPEECH_INDEX*>(main);
                             const bool wide = (index->flags & SPEECH_INDEX_WIDE_KEYS) != 0;
                             for (int32_t pass = 0; pass < 2; ++pass) {
                                 // A new stream index for each pass keeps the first pass's picks
                                 // from carrying over into the second.
                                 SPEECH_STREAM_INDEX s(index, nullptr);
                                 // Above 65536 lines no bitmap is set up, and the second pass runs
                                 // like the first.
                                 if (pass == 1 && index->lineCount <= (1u << 16)) s.ResetUsage(&env.heap);
                                 AskTable(&s, reinterpret_cast<const SPEECH_TABLE_A*>(static_cast<uintptr_t>(index->tableA)), index->countA, wide);
                                 AskTable(&s, reinterpret_cast<const SPEECH_TABLE_B*>(static_cast<uintptr_t>(index->tableB)), index->countB, wide);
                                 AskTable(&s, reinterpret_cast<const SPEECH_TABLE_C*>(static_cast<uintptr_t>(index->tableC)), index->countC, wide);
                             }
                         });
}

const FUZZ_TARGET kTarget = {"speechindex", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)

// The download history block as the game-settings load hands it over: any bytes give a history
// of at most 50 entries whose texts end inside their fields, or leave the history as it was.
#include <cstring>
#include <vector>

#include "common/code/shell/contentmanager.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    ContentHistory_Reset();
    ContentHistory_Add(0, u"owner", 1, 2, 3, 4, u"A roster", u"Teams and players");
    ContentHistory_Add(3, nullptr, 5, 6, 0, 0, u"Playbook", nullptr);
    FUZZ_INPUT block(ContentHistory_GetSaveSize());
    ContentHistory_Save(block.data());
    // Most of the block is zero: the mutator reaches the entries sooner from a short seed too.
    out->push_back(FUZZ_INPUT(block.begin(), block.begin() + 2 * 840 + 8));
    out->push_back(block);
    ContentHistory_Reset();
}

size_t TextLength(const char16_t* text, size_t room)
{
    size_t n = 0;
    while (n < room && text[n] != 0) ++n;
    return n;
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> block(ContentHistory_GetSaveSize(), 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    ContentHistory_Reset();
    ContentHistory_Add(1, u"kept", 9, 9, 0, 0, u"kept", u"kept");
    const int32_t loaded = ContentHistory_Load(block.data());
    const CONTENT_HISTORY* h = ContentHistory_GetBlock();
    FUZZ_CHECK(h->count >= 0 && h->count <= CONTENT_HISTORY_CAPACITY, "count %d outside 0..50", h->count);
    if (!loaded) FUZZ_CHECK(h->count == 1 && h->entries[0].idLow == 9, "a refused block changed the history");
    for (int32_t i = 0; i < h->count; ++i) {
        const CONTENT_HISTORY_ENTRY& e = h->entries[i];
        FUZZ_CHECK(TextLength(e.owner, CONTENT_OWNER_CHARS) < CONTENT_OWNER_CHARS, "owner of entry %d unterminated", i);
        FUZZ_CHECK(TextLength(e.title, CONTENT_TITLE_CHARS) < CONTENT_TITLE_CHARS, "title of entry %d unterminated", i);
        FUZZ_CHECK(TextLength(e.description, CONTENT_DESCRIPTION_CHARS) < CONTENT_DESCRIPTION_CHARS, "description of entry %d unterminated", i);
    }
    int32_t total = 0;
    for (int32_t c = 0; c < CONTENT_CATEGORY_COUNT; ++c) total += ContentHistory_Count(Content_CategoryFilterMask(c));
    (void)total;
    for (int32_t n = 0; ContentHistory_Get(0xFFFFFFFFu, n) != nullptr; ++n) FUZZ_CHECK(n < h->count, "entry %d past the count", n);
    ContentHistory_Add(2, u"new", 1, 1, 1, 1, u"new", u"new");
    FUZZ_CHECK(ContentHistory_GetBlock()->count <= CONTENT_HISTORY_CAPACITY, "an add went past 50");
    ContentHistory_Reset();
}

const FUZZ_TARGET kTarget = {"contenthistory", Seeds, Run, 42008u};

}  // namespace

FUZZ_REGISTER(kTarget)

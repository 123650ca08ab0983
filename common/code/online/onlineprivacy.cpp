/*
 * Stores one text in a static buffer that a resource handler fills when a package holding the
 * matching resource is loaded. Registering links the handler into the global list, after which
 * loads reach it; the getter hands out the same buffer, so its contents change with the next
 * accepted load or clear.
 */
#include "common/code/online/onlineprivacy.h"

#include <cstring>

#include "core/lib.h"

namespace {

struct PRIVACY {
    ONLINEPRIVACY_RESOURCE_HANDLER handler;
    char16_t text[ONLINEPRIVACY_TEXT_CAPACITY];
};
PRIVACY& State()
{
    static PRIVACY s{};
    return s;
}

}  // namespace

int32_t ONLINEPRIVACY_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("privacy text refused: the resource has no data block");
        return 0;
    }
    // The text ends at its first 0 unit or at the block's end.
    uint32_t units = 0;
    for (const uint32_t all = size / 2; units < all; ++units) {
        char16_t c;
        std::memcpy(&c, block + units * 2, 2);
        if (c == 0) break;
    }
    // One unit is kept for the terminator, so 4,095 units fit and 4,096 are refused before the old
    // text is touched.
    if (units > ONLINEPRIVACY_TEXT_CAPACITY - 1) {
        ZQ_WARNING("privacy text refused: it is longer than the privacy text buffer");
        return 0;
    }
    char16_t* text = State().text;
    std::memcpy(text, block, units * 2);
    text[units] = 0;
    return 1;
}

void OnlinePrivacy_Register()
{
    ONLINEPRIVACY_RESOURCE_HANDLER& h = State().handler;
    // A handler that is not linked has its next pointer on itself, so a second call stops here.
    if (h.next != &h) return;
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, &h);
}

void OnlinePrivacy_Unregister() { ResourceHandler_Unlink(&State().handler); }

ONLINEPRIVACY_RESOURCE_HANDLER* OnlinePrivacy_GetHandler() { return &State().handler; }

const char16_t* OnlinePrivacy_GetText() { return State().text; }

void OnlinePrivacy_ClearText() { State().text[0] = 0; }

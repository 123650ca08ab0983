// The LAYOUT resource's load: a check of the stored form that touches nothing, then the fix-up.
#include <cstring>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/content/selfref.h"
#include "core/lib.h"
#include "gfx/device.h"

namespace {

LAYOUT_RESOURCE_HANDLER g_layoutHandler(LAYOUT_RESOURCE_TYPE);
LAYOUT_RESOURCE_HANDLER g_layoutHandler2(LAYOUT_RESOURCE_TYPE_2);

// Embedded layouts inside embedded layouts: deeper nesting is refused (the walk recurses).
constexpr int32_t kMaxNesting = 32;
constexpr int64_t kNull = SELFREF_NULL;
constexpr int64_t kOutside = SELFREF_OUTSIDE;

// The words the records and names of one layout use: a record may use a word only once, and a
// name may share words only with other names (names are never written). Layouts are written in
// the order they are walked, so the first pass only checks that each record or name starts where
// the one before it ended, or later; a layout laid out some other way is checked again with a map
// of the words used.
struct LAYOUT_CHECK {
    const uint8_t* block;
    uint32_t size;
    uint32_t* records;  // one bit a word; null in the first pass
    uint32_t* names;
    const char* error;
    uint32_t end;      // first pass: where the last record or name ended
    bool unordered;   // first pass: a record or name before that end

    bool Fail(const char* why)
    {
        if (error == nullptr) error = why;
        return false;
    }
    // The offset a stored reference at `field` leads to, kNull for 0, kOutside when the target
    // (with `bytes` after it) leaves the block or breaks the alignment.
    int64_t Target(uint32_t field, uint32_t bytes, uint32_t alignment) const
    {
        return SelfRef_Target(block, size, field, bytes, alignment);
    }
    // Sets the bits of words [first, end) in `bits`; false when one of them is set in `a` or `b`.
    static bool Mark(uint32_t* bits, const uint32_t* a, const uint32_t* b, uint32_t first, uint32_t end)
    {
        while (first < end) {
            const uint32_t word = first / 32, from = first % 32;
            const uint32_t count = end - first < 32 - from ? end - first : 32 - from;
            const uint32_t mask = (count == 32 ? 0xFFFFFFFFu : ((1u << count) - 1u)) << from;
            if ((a[word] | b[word]) & mask) return false;
            bits[word] |= mask;
            first += count;
        }
        return true;
    }
    bool InOrder(uint32_t at, uint32_t until)
    {
        if (at < end) {
            unordered = true;
            return false;
        }
        end = until;
        return true;
    }
    bool Claim(uint32_t at, uint32_t bytes)
    {
        if (records == nullptr) return InOrder(at, at + bytes);
        if (!Mark(records, records, names, at / 4, (at + bytes + 3) / 4)) return Fail("layout refused: two records overlap");
        return true;
    }
    // A zero-terminated wide name; null is allowed.
    bool Name(uint32_t field)
    {
        const int64_t at = Target(field, 2, 2);
        if (at == kNull) return true;
        if (at == kOutside) return Fail("layout refused: a name lies outside the resource");
        const uint16_t* c = reinterpret_cast<const uint16_t*>(block + at);
        const uint16_t* last = reinterpret_cast<const uint16_t*>(block + (size & ~1u));
        while (c < last && *c != 0) ++c;
        if (c >= last) return Fail("layout refused: a name runs past the resource");
        const uint32_t until = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(c + 1) - block);
        if (records == nullptr) return InOrder(static_cast<uint32_t>(at), (until + 3) & ~3u);
        if (!Mark(names, records, records, static_cast<uint32_t>(at) / 4, (until + 3) / 4))
            return Fail("layout refused: a name overlaps a record");
        return true;
    }
    bool Bindings(uint32_t field)
    {
        for (;;) {
            const int64_t at = Target(field, sizeof(LAYOUT_BINDING), 4);
            if (at == kNull) return true;
            if (at == kOutside) return Fail("layout refused: a binding lies outside the resource");
            if (!Claim(static_cast<uint32_t>(at), sizeof(LAYOUT_BINDING))) return false;
            field = static_cast<uint32_t>(at) + offsetof(LAYOUT_BINDING, next);
        }
    }
    bool SceneElement(uint32_t at)
    {
        if (!Name(at + offsetof(LAYOUT_SCENE_ELEMENT, sceneName))) return false;
        for (uint32_t list : {offsetof(LAYOUT_SCENE_ELEMENT, elementBinding), offsetof(LAYOUT_SCENE_ELEMENT, objectBindings),
                              offsetof(LAYOUT_SCENE_ELEMENT, textBindings), offsetof(LAYOUT_SCENE_ELEMENT, markerBindings)}) {
            if (!Bindings(at + list)) return false;
        }
        const int32_t count = static_cast<int32_t>(SelfRef_Word(block, at + offsetof(LAYOUT_SCENE_ELEMENT, boneOffsetCount)));
        if (count < 0) return Fail("layout refused: a negative bone-offset count");
        if (static_cast<uint32_t>(count) > size / sizeof(LAYOUT_BONE_OFFSET))
            return Fail("layout refused: the bone offsets lie outside the resource");
        const uint32_t bytes = static_cast<uint32_t>(count) * sizeof(LAYOUT_BONE_OFFSET);
        const int64_t offsets = Target(at + offsetof(LAYOUT_SCENE_ELEMENT, boneOffsets), bytes, 4);
        if (offsets == kOutside || (offsets == kNull && count > 0))
            return Fail("layout refused: the bone offsets lie outside the resource");
        return offsets == kNull || Claim(static_cast<uint32_t>(offsets), bytes);
    }
    // The header at `at` (its bytes already claimed) and its element list.
    bool Header(uint32_t at, int32_t depth)
    {
        if (depth > kMaxNesting) return Fail("layout refused: embedded layouts nest too deep");
        uint32_t field = at + offsetof(LAYOUT_INSTANCE, first);
        for (;;) {
            const int64_t e = Target(field, sizeof(LAYOUT_ELEMENT), 4);
            if (e == kNull) return true;
            if (e == kOutside) return Fail("layout refused: an element lies outside the resource");
            const uint32_t element = static_cast<uint32_t>(e);
            const int32_t kind = static_cast<int32_t>(SelfRef_Word(block, element + offsetof(LAYOUT_ELEMENT, kind)));
            const uint32_t bytes = Layout_ElementBytes(kind);
            if (bytes == 0) return Fail("layout refused: an element of an unknown kind");
            if (bytes > size - element) return Fail("layout refused: an element runs past the resource");
            // A list that comes back to an element it passed claims it twice: refused here.
            if (!Claim(element, bytes)) return false;
            bool ok = true;
            switch (kind) {
            case LAYOUT_KIND_SCENE: ok = SceneElement(element); break;
            case LAYOUT_KIND_REFERENCE: ok = Name(element + offsetof(LAYOUT_REFERENCE_ELEMENT, layoutName)); break;
            case LAYOUT_KIND_EMBEDDED: ok = Header(element + offsetof(LAYOUT_EMBEDDED_ELEMENT, layout), depth + 1); break;
            default: break;
            }
            if (!ok) return false;
            field = element + offsetof(LAYOUT_ELEMENT, next);
        }
    }
};

template <typename T>
void Resolve(T** field)
{
    SelfRef_Resolve(field);
}

void ResolveBindings(LAYOUT_BINDING** head)
{
    Resolve(head);
    for (LAYOUT_BINDING* b = *head; b != nullptr; b = b->next) {
        Resolve(&b->next);
        b->target = nullptr;
        b->function = nullptr;
    }
}

void FixHeader(LAYOUT_INSTANCE* h)
{
    h->state = LAYOUT_STATE_UNBOUND;
    h->camera = nullptr;
    Resolve(&h->first);
    h->anchorHook = nullptr;
    h->textEntries = nullptr;
    h->markerEntries = nullptr;
    h->objectEntries = nullptr;
    h->beforeEntries = nullptr;
    h->afterEntries = nullptr;
    h->unused = nullptr;
    h->preDraw = nullptr;
    h->callbackElementEntries = nullptr;
    h->pendingNext = nullptr;
    h->drawRoot = nullptr;
    for (LAYOUT_ELEMENT* e = h->first; e != nullptr; e = e->next) {
        Resolve(&e->next);
        switch (e->kind) {
        case LAYOUT_KIND_SCENE: {
            LAYOUT_SCENE_ELEMENT* s = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e);
            Resolve(&s->sceneName);
            ResolveBindings(&s->elementBinding);
            ResolveBindings(&s->objectBindings);
            ResolveBindings(&s->textBindings);
            ResolveBindings(&s->markerBindings);
            Resolve(&s->boneOffsets);
            for (int32_t i = 0; i < s->boneOffsetCount; ++i) s->boneOffsets[i].matrix = nullptr;
            s->prepared = 0;
            s->scene = nullptr;
            s->start = s->end = s->time = 0.0f;
            break;
        }
        case LAYOUT_KIND_REFERENCE: {
            LAYOUT_REFERENCE_ELEMENT* r = reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(e);
            Resolve(&r->layoutName);
            r->cleared = 0;
            r->target = nullptr;
            break;
        }
        case LAYOUT_KIND_EMBEDDED: FixHeader(&reinterpret_cast<LAYOUT_EMBEDDED_ELEMENT*>(e)->layout); break;
        default: break;
        }
    }
}

}  // namespace

uint32_t Layout_ElementBytes(int32_t kind)
{
    switch (kind) {
    case LAYOUT_KIND_SCENE: return sizeof(LAYOUT_SCENE_ELEMENT);
    case LAYOUT_KIND_LIST_ANCHOR: return sizeof(LAYOUT_ANCHOR_ELEMENT);
    case LAYOUT_KIND_REFERENCE: return sizeof(LAYOUT_REFERENCE_ELEMENT);
    case LAYOUT_KIND_CLIP: return sizeof(LAYOUT_CLIP_ELEMENT);
    case LAYOUT_KIND_EMBEDDED: return sizeof(LAYOUT_EMBEDDED_ELEMENT);
    case LAYOUT_KIND_CALLBACK: return sizeof(LAYOUT_CALLBACK_ELEMENT);
    default: return 0;
    }
}

int32_t Layout_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(LAYOUT_INSTANCE)) {
        *error = "layout refused: the resource is smaller than its header";
        return 0;
    }
    if (reinterpret_cast<uintptr_t>(block) % 4 != 0) {
        *error = "layout refused: the resource is not 4-aligned";
        return 0;
    }
    LAYOUT_CHECK ordered{block, size, nullptr, nullptr, nullptr, 0, false};
    if (ordered.Claim(0, sizeof(LAYOUT_INSTANCE)) && ordered.Header(0, 0)) return 1;
    if (!ordered.unordered) {
        *error = ordered.error;
        return 0;
    }
    // One bit a word for each of the two maps.
    const uint32_t words = size / 128 + 1;
    std::vector<uint32_t> maps(2 * words, 0u);
    LAYOUT_CHECK c{block, size, maps.data(), maps.data() + words, nullptr, 0, false};
    const bool ok = c.Claim(0, sizeof(LAYOUT_INSTANCE)) && c.Header(0, 0);
    *error = c.error;
    return ok ? 1 : 0;
}

void Layout_FixUp(uint8_t* block) { FixHeader(reinterpret_cast<LAYOUT_INSTANCE*>(block)); }

int32_t Layout_Load(uint8_t* block, uint32_t size)
{
    const char* error = nullptr;
    if (!Layout_Check(block, size, &error) || !Layout_CheckTargets(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    Layout_FixUp(block);
    return 1;
}

int32_t LAYOUT_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("layout refused: the resource has no main block");
        return 0;
    }
    return Layout_Load(block, size);
}

void LayoutHandlers_Register()
{
    for (LAYOUT_RESOURCE_HANDLER* h : {&g_layoutHandler, &g_layoutHandler2}) {
        if (h->next != h) continue;
        ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, h);
    }
}

void LayoutHandlers_Unregister()
{
    ResourceHandler_Unlink(&g_layoutHandler);
    ResourceHandler_Unlink(&g_layoutHandler2);
    // The layouts go with their archives: none may stay queued, and the renderer's hook goes too.
    Layout_ClearPending();
    Gfx_RemoveEndFrameCallback(Layout_TargetPassHook);
}

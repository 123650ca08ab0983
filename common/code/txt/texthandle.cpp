/*
 * Builds, shares, resolves and packs texts that one 32-bit word stands for: 0 is empty, an odd
 * word is a text id, and an even one is the address of a chain of pooled nodes. A chain's head
 * gives the format text and the nodes after it are the arguments, added by the marshal operations
 * and written out by the formatting operations on resolution. References are counted along whole
 * chains, so each hold needs its matching release. TextPool_Init must run before a chain can be
 * made. Resolving a handle takes the registry lock, because its scratch stacks are shared.
 */
#include "common/code/txt/texthandle.h"

#include <cstring>
#include <new>

#include "common/code/menus/markscene.h"
#include "common/code/menus/messagebar.h"
#include "common/code/menus/popup.h"
#include "common/code/txt/textregistry.h"
#include "core/calendar.h"
#include "core/heap.h"
#include "core/numfmt.h"
#include "core/poolheap.h"

namespace {

constexpr uint32_t kDefaultPayload = 0xDEADDEADu;
constexpr uint32_t kMaskStart = 0x29E49D45u;
constexpr uint32_t kMaskJoin = 0x7CEFC169u;
constexpr uint32_t kMaskChar = 0xF90CE4DFu;
constexpr uint8_t kPinnedRefs = 255;

// StringBuffer_Compose is handed only the address of head, so the entries have to follow it
// directly.
struct ARG_LIST {
    FORMAT_ARGS head;
    FORMAT_ARG entries[TEXT_ARG_LIST_ENTRIES];
};

// The pool and the resolution stacks; the stacks are used under the registry lock only.
struct TEXT_STATE {
    ZQPOOLHEAP* pool;
    void* memory;
    ZQHEAPINTERFACE* heap;
    alignas(ZQPOOLHEAP) uint8_t poolStorage[sizeof(ZQPOOLHEAP)];
    char16_t slots[TEXT_SCRATCH_SLOTS][TEXT_SCRATCH_CHARS];
    // Index of the topmost slot in use, -1 when none is. A slot stays taken while arguments are
    // formatted, because a nested argument resolves its own chain in the middle of that.
    int32_t slotTop;
    ARG_LIST lists[TEXT_ARG_LISTS];
    int32_t listTop;
};
TEXT_STATE g_text = {};

// Case tables of the markers: 0xE0-0xFE up, 0xC0-0xDE down; letters the fonts lack map to plain
// ones.
constexpr uint8_t kUpper[31] = {0xC0, 0xC1, 0xC2, 0x41, 0xC4, 0x41, 0x41, 0xC7, 0xC8, 0xC9, 0xCA,
                                0x45, 0xCC, 0xCD, 0xCE, 0x49, 0x44, 0xD1, 0xD2, 0xD3, 0xD4, 0x4F,
                                0xD6, 0x58, 0x4F, 0xD9, 0xDA, 0xDB, 0xDC, 0x59, 0x44};
constexpr uint8_t kLower[31] = {0xE0, 0xE1, 0xE2, 0x61, 0xE4, 0x61, 0x61, 0xE7, 0xE8, 0xE9, 0xEA,
                                0x65, 0xEC, 0xED, 0xEE, 0xEF, 0x6F, 0xF1, 0xF2, 0xF3, 0xF4, 0x6F,
                                0xF6, 0x5C, 0x6F, 0xF9, 0xFA, 0xFB, 0xFC, 0x79, 0x62};
// The last index Text_ToUpperChar can form is 0xFE - 0xE0 = 30, so 31 entries cover its range
// exactly; the lower table matches 0xC0-0xDE in the same way.
static_assert(sizeof(kUpper) == 0xFF - 0xE0);
static_assert(sizeof(kLower) == 0xDF - 0xC0);

// Nodes are allocated on 4-byte boundaries, which leaves bit 0 of their addresses free to mark
// ids: 0x29E49D45 is an id, 0x00A01230 would be a node, and 0 is neither.
bool IsChain(TEXT_HANDLE h)
{
    return h != 0 && (h & 1u) == 0;
}

TEXT_NODE* NodeOf(TEXT_HANDLE h)
{
    return IsChain(h) ? reinterpret_cast<TEXT_NODE*>(static_cast<uintptr_t>(h)) : nullptr;
}

// The address is cut to 32 bits, so the pool's memory has to lie where 32 bits can reach it for
// NodeOf to give the same pointer back. Literal payloads hold character addresses under the same
// rule.
TEXT_HANDLE HandleOf(TEXT_NODE* n)
{
    return static_cast<TEXT_HANDLE>(reinterpret_cast<uintptr_t>(n));
}

TEXT_NODE* NestedOf(TEXT_NODE* n)
{
    return reinterpret_cast<TEXT_NODE*>(static_cast<uintptr_t>(n->payload));
}

TEXT_NODE* MakeNode(uint8_t kind, uint32_t payload, int16_t extra)
{
    TEXT_NODE* n = TextNode_Alloc();
    if (n != nullptr) TextNode_Init(n, kind, payload, extra);
    return n;
}

// Returns 0 and leaves the chain as it was when the pool has no node left. The new node starts
// with one reference, so the chain should have a single holder at this point, as the fresh head in
// TextHandle_MakeFormatted does; a second holder's release would not be matched on the new node.
int32_t Append(TEXT_NODE* head, uint8_t kind, uint32_t payload, int16_t extra)
{
    if (head == nullptr) return 0;
    TEXT_NODE* n = MakeNode(kind, payload, extra);
    if (n == nullptr) return 0;
    TEXT_NODE* tail = head;
    while (tail->next != nullptr) tail = tail->next;
    tail->next = n;
    return 1;
}

int32_t AppendNested(TEXT_NODE* head, TEXT_NODE* nested)
{
    // The reference is taken first and given back if no node could be made, so a failed append
    // leaves the counts of the nested chain unchanged.
    TextNode_AddRef(nested);
    if (Append(head, TEXT_NODE_NESTED, HandleOf(nested), 0)) return 1;
    TextNode_ReleaseDeep(nested);
    return 0;
}

// Works out the count a literal node keeps in extra. A negative length means the string is
// terminated and gets measured: "Home" gives 4. The result 0 tells the readers of the node to run
// to the terminator, which covers both an empty string and one longer than 0x7FFF. An explicit
// length above 0x7FFF is cut to 0x7FFF instead, since such a string may have no terminator.
int16_t LiteralExtra(const char16_t* chars, int32_t length)
{
    if (length < 0) {
        length = 0;
        while (chars[length] != 0 && length < 0x7FFF) ++length;
        if (chars[length] != 0) return 0;  // longer than a count can say: runs to its terminator
    }
    return static_cast<int16_t>(length > 0x7FFF ? 0x7FFF : length);
}

uint32_t Bits(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

float Float(uint32_t v)
{
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// The text pointer is copied out of the local lookup record before that record goes away. The
// resolving code calls this while the registry lock is held.
const char16_t* LookupText(uint32_t id)
{
    TEXT_LOOKUP l;
    return TextRegistry_Lookup(TextRegistry_Get(), &l, id)->text;
}

// Indexed by node kind, so the order must follow the kind values. TextNode_Resolve skips the none
// and end kinds before it looks here, and gives counted literals their own formatter.
const FORMAT_FORMATTER kFormatters[TEXT_NODE_KIND_COUNT] = {
    nullptr,         TextFmt_Empty, TextFmt_Nested, TextFmt_Id,  TextFmt_String, TextFmt_Float,
    TextFmt_Double,  TextFmt_Int,   TextFmt_UInt,   TextFmt_Int, TextFmt_UInt,   TextFmt_UInt,
    TextFmt_Int,     TextFmt_Time,  TextFmt_Time,   nullptr,     TextFmt_Id,
};
static_assert(sizeof(kFormatters) / sizeof(kFormatters[0]) == TEXT_NODE_KIND_COUNT);

// Stops at the first difference. The 15 marker characters hold no zero, so a terminator in q
// counts as a difference and the comparison does not read beyond the end of the text.
bool MatchMarker(const char16_t* q, const char16_t* marker)
{
    for (int32_t i = 0; i < 15; ++i) {
        if (q[i] != marker[i]) return false;
    }
    return true;
}

// Converts what stands outside bar pairs and copies what stands inside them, so token names keep
// their spelling: upper case turns "ab|cd|ef" into "AB|cd|EF". It writes no further than it has
// read, which lets ApplyMarker shift a text down over itself with dst before src.
template <char16_t (*Convert)(char16_t)>
void CopySkippingTokens(char16_t* dst, const char16_t* src)
{
    int32_t token = 0;
    for (;;) {
        char16_t c = *src++;
        if (c == 0) break;
        char16_t out = token ? c : Convert(c);
        *dst++ = out;
        if (c == u'|') token ^= 1;
    }
    *dst = 0;
}

}  // namespace

// =============================================================================================
// Pool and nodes

void TextPool_Init(uint32_t count, ZQHEAPINTERFACE* heap)
{
    // A second call while a pool exists changes nothing, so the first count holds until
    // TextPool_Shutdown.
    if (g_text.pool != nullptr || heap == nullptr) return;
    uint32_t bytes = count * sizeof(TEXT_NODE) + sizeof(POOL_CHUNK) + 8;
    void* memory = heap->Alloc(bytes, 4, HEAP_MODE_DEFAULT, u"common/code/txt/texthandle", __LINE__);
    if (memory == nullptr) return;
    g_text.memory = memory;
    g_text.heap = heap;
    // The object is built in static storage and only the node memory comes from the heap. The
    // alignment of 4 is what keeps bit 0 of node addresses clear for IsChain.
    g_text.pool = new (g_text.poolStorage) ZQPOOLHEAP(memory, bytes, sizeof(TEXT_NODE), 4, 0);
    g_text.slotTop = -1;
    g_text.listTop = -1;
    // One node taken, default-built and given back, as the pool's first use.
    TEXT_NODE* n = TextNode_Alloc();
    if (n != nullptr) {
        TextNode_InitDefault(n);
        g_text.pool->Free(n, nullptr, 0);
    }
}

void TextPool_Shutdown()
{
    if (g_text.pool == nullptr) return;
    // The scene texts' and the popups' shared slots keep the last text given them, a chain of
    // this pool. The game makes one pool for its life, so nothing held survives a shutdown: left
    // in a slot, a pool made again at the same memory would free the node twice on the next use.
    TextHandle_Release(Menu_GetSharedText());
    Popup_ReleaseSharedText();
    // So do the message bar's notices (a program run's bar outlives a test's pool otherwise).
    MessageBar_Shutdown();
    // The releases above give nodes back to this pool, so they have to come before it is
    // destroyed, and the destructor runs before the memory under the pool is returned.
    g_text.pool->~ZQPOOLHEAP();
    g_text.heap->Free(g_text.memory, nullptr, 0);
    g_text.pool = nullptr;
    g_text.memory = nullptr;
    g_text.heap = nullptr;
}

uint32_t TextPool_FreeCount()
{
    return g_text.pool != nullptr ? g_text.pool->freeCount : 0;
}

// Returns null both without a pool and when it is used up. The free count is checked first, so an
// exhausted pool is not asked for a node.
TEXT_NODE* TextNode_Alloc()
{
    if (g_text.pool == nullptr || g_text.pool->freeCount == 0) return nullptr;
    return static_cast<TEXT_NODE*>(g_text.pool->Alloc(sizeof(TEXT_NODE), 4, HEAP_MODE_DEFAULT, nullptr, 0));
}

void TextNode_Init(TEXT_NODE* n, uint8_t kind, uint32_t payload, int16_t extra)
{
    n->next = nullptr;
    n->payload = payload;
    n->kind = kind;
    n->refs = 1;
    n->extra = extra;
}

// Gives a node of kind none, which TextNode_Resolve passes over when it gathers arguments.
void TextNode_InitDefault(TEXT_NODE* n)
{
    TextNode_Init(n, TEXT_NODE_NONE, kDefaultPayload, 0);
}

// A count that reached 255 stays there: the node is pinned rather than freed while a 256th path
// might still reach it.
void TextNode_Release(TEXT_NODE* n)
{
    // Drops one reference of this node alone; what it links to is left to TextNode_ReleaseDeep.
    // The pool must still exist when the count reaches zero.
    if (n == nullptr || n->refs == kPinnedRefs) return;
    if (n->refs > 0 && --n->refs == 0) g_text.pool->Free(n, nullptr, 0);
}

// Takes a reference on every node from n to the end of the chain and on everything nested below. A
// chain nested twice under the same parent is therefore counted twice, and TextNode_ReleaseDeep
// walks the same paths to undo it.
void TextNode_AddRef(TEXT_NODE* n)
{
    for (; n != nullptr; n = n->next) {
        if (n->refs != kPinnedRefs) ++n->refs;
        if (n->kind == TEXT_NODE_NESTED) TextNode_AddRef(NestedOf(n));
    }
}

void TextNode_ReleaseChildren(TEXT_NODE* n)
{
    if (n->kind == TEXT_NODE_NESTED) TextNode_ReleaseDeep(NestedOf(n));
    if (n->next != nullptr) TextNode_ReleaseDeep(n->next);
}

void TextNode_ReleaseDeep(TEXT_NODE* n)
{
    while (n != nullptr) {
        // The link and the nested payload are read before the node is released, because the
        // release may hand its memory back to the pool. The nested chain is released even if this
        // node survives, since TextNode_AddRef counted it once per holder.
        TEXT_NODE* next = n->next;
        if (n->kind == TEXT_NODE_NESTED) TextNode_ReleaseDeep(NestedOf(n));
        TextNode_Release(n);
        n = next;
    }
}

void TextNode_Delete(TEXT_NODE* n, int32_t free)
{
    // Children go first: they are found through the node's own fields, which may no longer be
    // valid after its release.
    TextNode_ReleaseChildren(n);
    if (free) TextNode_Release(n);
}

// =============================================================================================
// Handles

void TextHandle_Release(TEXT_HANDLE* h)
{
    if (IsChain(*h)) TextNode_ReleaseDeep(NodeOf(*h));
    *h = 0;
}

// Pass releaseOld as 0 for a dst that holds no handle yet; its old word is then not read.
TEXT_HANDLE* TextHandle_Assign(TEXT_HANDLE* dst, const TEXT_HANDLE* src, int32_t releaseOld)
{
    // The new reference is taken before the old one goes, so assigning a chain to a handle that
    // already holds it keeps it alive; without releaseOld the target gains a reference whatever it held.
    TEXT_HANDLE v = *src;
    if (IsChain(v)) TextNode_AddRef(NodeOf(v));
    if (releaseOld) TextHandle_Release(dst);
    *dst = v;
    return dst;
}

// Overwrites out without releasing it, so a chain held there has to be released beforehand. The
// characters are not copied: they must stay in place for as long as the handle can be resolved. A
// null pointer or an exhausted pool gives the empty handle.
TEXT_HANDLE* TextHandle_MakeFromString(TEXT_HANDLE* out, const char16_t* chars, int32_t length)
{
    *out = 0;
    if (chars == nullptr) return out;
    TEXT_NODE* n = MakeNode(TEXT_NODE_LITERAL, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(chars)),
                            LiteralExtra(chars, length));
    if (n != nullptr) *out = HandleOf(n);
    return out;
}

TEXT_HANDLE* TextHandle_InitFromString(TEXT_HANDLE* out, const char16_t* chars, int32_t length)
{
    return TextHandle_MakeFromString(out, chars, length);
}

TEXT_HANDLE* TextHandle_MakeFromNumber(TEXT_HANDLE* out, int32_t value)
{
    // A literal holds its characters by reference: the number goes in as a formatted argument
    // over a format that lives as long as the program, never as digits in a buffer of this call.
    static const char16_t kNumber[] = u"{0}";
    TEXT_HANDLE format;
    TextHandle_MakeFromString(&format, kNumber, -1);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(out, &format, args);
    // Gives back only this function's own reference; the new chain took another on the format
    // literal when it nested it.
    TextHandle_Release(&format);
    return out;
}

// Builds the head from the source, an id node or a nested node sharing the source's chain, then
// lets each argument's marshal operation append its node. Like TextHandle_MakeFromString it
// overwrites out without a release. An empty source or a pool with no node for the head gives the
// empty handle.
TEXT_HANDLE* TextHandle_MakeFormatted(TEXT_HANDLE* out, const TEXT_HANDLE* source, TEXT_ARGS* args)
{
    TEXT_HANDLE s = *source;
    *out = 0;
    if (s == 0) return out;
    TEXT_NODE* head;
    if (s & 1u) {
        head = MakeNode(TEXT_NODE_ID, s, 0);
    } else {
        head = MakeNode(TEXT_NODE_NESTED, s, 0);
        if (head != nullptr) TextNode_AddRef(NodeOf(s));
    }
    if (head == nullptr) return out;
    if (args != nullptr) {
        args->reserved = 0;
        TEXT_ARG* e = TextArgs_Entries(args);
        for (int32_t i = 0; i < args->count; ++i) {
            int32_t ok = e[i].value != nullptr && e[i].marshal != nullptr && e[i].marshal(head, e[i].value);
            // Placeholders find their argument by position, so one that cannot be marshalled still
            // needs a node. With arguments a, null and c the chain is head, a, empty, c, and {2}
            // still finds c.
            if (!ok) Append(head, TEXT_NODE_EMPTY, 0, 0);
        }
        args->reserved = 0;
    }
    *out = HandleOf(head);
    return out;
}

TEXT_HANDLE* TextHandle_AssignFormatted(TEXT_HANDLE* dst, const TEXT_HANDLE* source, TEXT_ARGS* args)
{
    TEXT_HANDLE old = *dst;
    TEXT_HANDLE made;
    TextHandle_MakeFormatted(&made, source, args);
    // The old chain is released last because dst may also be the source or one of the arguments.
    // By now the new chain holds its own references to whatever it uses, as the masking loop in
    // StringBuffer_SubText relies on.
    TextHandle_Release(&old);
    *dst = made;
    return dst;
}

void TextHandle_SetStaticId(TEXT_HANDLE* h, uint32_t id)
{
    TextHandle_Release(h);
    *h = id | 1u;
}

TEXT_NODE* TextHandle_GetNode(const TEXT_HANDLE* h)
{
    return NodeOf(*h);
}

uint32_t TextHandle_GetStaticId(const TEXT_HANDLE* h)
{
    return (*h & 1u) ? h->word : 0;
}

// =============================================================================================
// Resolution

namespace {

// Takes the whole node instead of its payload, because it needs the count as well. The characters
// are copied so that a terminator can be added, and at most TEXT_SCRATCH_CHARS - 1 of them are
// kept to leave room for it.
void FormatCountedLiteral(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const TEXT_NODE* n = static_cast<const TEXT_NODE*>(value);
    char16_t copy[TEXT_SCRATCH_CHARS];
    const int32_t count = n->extra < static_cast<int32_t>(TEXT_SCRATCH_CHARS) ? n->extra : TEXT_SCRATCH_CHARS - 1;
    std::memcpy(copy, reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(n->payload)),
                2 * static_cast<size_t>(count));
    copy[count] = 0;
    const char16_t* text = copy;
    Fmt_FormatWideString(out, &text, spec);
}

}  // namespace

// Appends the text of one chain to the buffer in two steps: the head yields a format string s,
// then the following nodes become an argument list for it. Nested arguments come back in here
// through TextFmt_Nested while the outer call is still composing, so each level holds its own slot
// and list until it has finished. The caller must hold the registry lock. A head of a kind that
// gives no format text writes nothing.
void TextNode_Resolve(TEXT_NODE* head, ZQSTRINGBUFFER* buffer)
{
    if (head == nullptr) return;
    const char16_t* s = nullptr;
    bool pushedSlot = false;
    switch (head->kind) {
    case TEXT_NODE_NESTED:
    case TEXT_NODE_LITERAL: {
        // A literal without a count is terminated and can be used where it lies; a counted one
        // needs a scratch copy to get its terminator.
        if (head->kind == TEXT_NODE_LITERAL && head->extra <= 0) {
            s = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(head->payload));
            break;
        }
        // Nesting deeper than the scratch stack writes nothing instead of running past it.
        if (g_text.slotTop + 1 >= static_cast<int32_t>(TEXT_SCRATCH_SLOTS)) return;
        char16_t* slot = g_text.slots[++g_text.slotTop];
        pushedSlot = true;
        ZQSTRINGBUFFER sb(slot, TEXT_SCRATCH_CHARS);
        if (head->kind == TEXT_NODE_NESTED) {
            TextNode_Resolve(NestedOf(head), &sb);
        } else {
            sb.AppendWide(reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(head->payload)), head->extra);
        }
        StringBuffer_Terminate(&sb);
        s = slot;
        break;
    }
    case TEXT_NODE_ID:
    case TEXT_NODE_ID2:
        s = LookupText(head->payload);
        break;
    default:
        return;
    }
    if (g_text.listTop + 1 >= static_cast<int32_t>(TEXT_ARG_LISTS)) {
        // The slot was pushed above, so this early way out has to pop it too, or the stack would
        // lose a level for good.
        if (pushedSlot) --g_text.slotTop;
        return;
    }
    ARG_LIST* list = &g_text.lists[++g_text.listTop];
    list->head.next = 0;
    list->head.count = 0;
    // Arguments past the list's room are left out: their placeholders stay as written.
    for (TEXT_NODE* n = head->next; n != nullptr && list->head.count < static_cast<int32_t>(TEXT_ARG_LIST_ENTRIES);
         n = n->next) {
        // Skipped nodes take no position, so the next argument moves up to the number they would
        // have had. Empty nodes are not skipped: they hold their place and write nothing.
        if (n->kind == TEXT_NODE_NONE || n->kind >= TEXT_NODE_KIND_COUNT || n->kind == TEXT_NODE_END) continue;
        if (n->kind == TEXT_NODE_LITERAL && n->extra > 0) {
            // A counted literal may have no terminator: formatted from its count alone.
            list->entries[list->head.count++] = {n, FormatCountedLiteral};
            continue;
        }
        // A time is spread over payload and extra, so its formatter needs the node itself. The
        // other formatters read the 32-bit payload through its address.
        const void* value = (n->kind == TEXT_NODE_TIME || n->kind == TEXT_NODE_TIME2)
                                ? static_cast<const void*>(n)
                                : static_cast<const void*>(&n->payload);
        list->entries[list->head.count++] = {value, kFormatters[n->kind]};
    }
    // Without arguments the text goes out as it stands, and any placeholder in it stays visible.
    if (list->head.count > 0) {
        StringBuffer_Compose(buffer, s, &list->head);
    } else {
        buffer->AppendWideString(s);
    }
    --g_text.listTop;
    if (pushedSlot) --g_text.slotTop;
}

// Replaces the buffer's content. The lock is held until the text has been written, since both the
// shared stacks and the looked-up strings are in use up to then. Case markers are handled for
// chains, once, on the finished outermost text, so a marker that came in with an argument affects
// all that follows it; a plain id is appended without that pass.
void TextHandle_Resolve(const TEXT_HANDLE* handle, ZQSTRINGBUFFER* buffer)
{
    TEXT_REGISTRY* registry = TextRegistry_Get();
    Lock_Enter(&registry->lock);
    TEXT_HANDLE h = *handle;
    buffer->Clear();
    if (h & 1u) {
        buffer->AppendWideString(LookupText(h));
    } else if (h != 0) {
        TextNode_Resolve(NodeOf(h), buffer);
        Text_ApplyCaseMarkers(buffer);
    }
    Lock_Leave(&registry->lock);
}

void StringBuffer_AssignTextHandle(ZQSTRINGBUFFER* buffer, const TEXT_HANDLE* handle)
{
    TextHandle_Resolve(handle, buffer);
}

TEXT_HANDLE* StringBuffer_SubText(ZQSTRINGBUFFER* buffer, TEXT_HANDLE* out, int32_t start, int32_t count,
                                  int32_t masked)
{
    *out = 0;
    if (start < 1) start = 0;
    if (count == 0) return out;
    int32_t length = buffer->length;
    if (start > length) start = length;
    if (!masked) {
        const char16_t* chars = buffer->GetWide();
        if (chars == nullptr) return out;
        // The literal points into the buffer's own characters, so the buffer has to outlive the
        // handle and stay unchanged.
        return TextHandle_MakeFromString(out, chars + start, count < 0 ? -1 : count);
    }
    int32_t n = count == -1 ? length : (count < length - start ? count : length - start);
    TEXT_HANDLE text = kMaskStart;
    const TEXT_HANDLE join = kMaskJoin;
    const TEXT_HANDLE mask = kMaskChar;
    // Each pass wraps the text so far as the first argument of the join text, with the mask text
    // as the second: two passes give join(join(start, mask), mask). The three constants are odd,
    // so they act as ids. Nesting grows by one level per character, and resolving holds one
    // argument list per level at the same time.
    for (int32_t i = 0; i < n; ++i) {
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&text), TextArg(&mask)}};
        TextHandle_AssignFormatted(&text, &join, args);
    }
    *out = text;
    return out;
}

// =============================================================================================
// Case

// Characters outside the tables pass unchanged (the high byte is kept, so characters above
// 0xFF are never folded into others or into a terminator).
char16_t Text_ToUpperChar(char16_t c)
{
    if (c >= 0x61 && c <= 0x7A) return static_cast<char16_t>(c - 32);
    // The table is indexed from the start of its range: 0xE9 reads entry 9 and gives 0xC9, while
    // 0xE3 reads entry 3 and gives the plain letter 0x41.
    if (c >= 0xE0 && c <= 0xFE) return kUpper[c - 0xE0];
    return c;
}

char16_t Text_ToLowerChar(char16_t c)
{
    if (c >= 0x41 && c <= 0x5A) return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE) return kLower[c - 0xC0];
    return c;
}

void Text_MakeUpperSkippingTokens(char16_t* dst, const char16_t* src)
{
    CopySkippingTokens<Text_ToUpperChar>(dst, src);
}

void Text_MakeLowerSkippingTokens(char16_t* dst, const char16_t* src)
{
    CopySkippingTokens<Text_ToLowerChar>(dst, src);
}

namespace {

// The flag flips at each bar passed in, and a marker is looked for only while it is 0, so that a
// closing bar is not taken for the start of one. On a match the converted rest of the text is
// pulled down over the marker, and q then points at the first character after it. Returns 1 if the
// text changed.
int32_t ApplyMarker(char16_t* q, int32_t* flag, const char16_t* marker, void (*convert)(char16_t*, const char16_t*))
{
    if (*q != u'|') return 0;
    int32_t taken = 0;
    if (*flag == 0 && MatchMarker(q, marker)) {
        // The marker's closing bar goes with it; a marker at the very end has none.
        convert(q, q[15] == 0 ? q + 15 : q + 16);
        taken = 1;
    }
    *flag ^= 1;
    return taken;
}

}  // namespace

int32_t Text_ApplyUpperMarker(char16_t* q, int32_t* flag)
{
    return ApplyMarker(q, flag, u"|MAKE_UPPERCASE", Text_MakeUpperSkippingTokens);
}

int32_t Text_ApplyLowerMarker(char16_t* q, int32_t* flag)
{
    return ApplyMarker(q, flag, u"|MAKE_LOWERCASE", Text_MakeLowerSkippingTokens);
}

// Takes the case markers out of a finished text and converts what follows each: "Hi
// |MAKE_UPPERCASE|bob" becomes "Hi BOB". The part before a marker keeps its case. Upper and lower
// keep separate flags because each call sees the bars on its own.
void Text_ApplyCaseMarkers(ZQSTRINGBUFFER* buffer)
{
    char16_t* c = buffer->GetWide();
    if (c == nullptr || buffer->length <= 0) return;
    // The scan and the conversions run to a zero character, so the terminator has to be in place
    // first.
    StringBuffer_Terminate(buffer);
    int32_t upper = 0;
    int32_t lower = 0;
    bool changed = false;
    for (char16_t* q = c; *q != 0; ++q) {
        if (Text_ApplyUpperMarker(q, &upper)) changed = true;
        if (Text_ApplyLowerMarker(q, &lower)) changed = true;
        // Removing a marker at the very end leaves q on the terminator, and the loop's step would
        // carry it past the end.
        if (*q == 0) break;
    }
    // The text got shorter without the buffer knowing: the example above goes from 22 characters
    // to 6.
    if (changed) {
        int32_t n = 0;
        while (c[n] != 0) ++n;
        buffer->length = n;
    }
}

// =============================================================================================
// Marshal operations

int32_t TextArg_Handle(TEXT_NODE* head, const void* value)
{
    TEXT_HANDLE h = *static_cast<const TEXT_HANDLE*>(value);
    if (h == 0) return Append(head, TEXT_NODE_EMPTY, 0, 0);
    if (h & 1u) return Append(head, TEXT_NODE_ID, h, 0);
    return AppendNested(head, NodeOf(h));
}

int32_t TextArg_HandlePtr(TEXT_NODE* head, const void* value)
{
    const TEXT_HANDLE* p = *static_cast<const TEXT_HANDLE* const*>(value);
    return p != nullptr ? TextArg_Handle(head, p) : 0;
}

// The node refers to the buffer's characters and fixes their count now, so the buffer must be
// terminated at this call and must stay unchanged until the text is resolved. A buffer that is not
// wide is refused.
int32_t TextArg_StringBuffer(TEXT_NODE* head, const void* value)
{
    const ZQSTRINGBUFFER* sb = *static_cast<const ZQSTRINGBUFFER* const*>(value);
    if (sb == nullptr || !sb->wide || sb->buffer == nullptr) return 0;
    TEXT_HANDLE literal;
    TextHandle_MakeFromString(&literal, static_cast<const char16_t*>(sb->buffer), -1);
    if (literal == 0) return 0;
    // The nested node takes over the literal's one reference.
    if (Append(head, TEXT_NODE_NESTED, literal, 0)) return 1;
    TextHandle_Release(&literal);
    return 0;
}

int32_t TextArg_Node(TEXT_NODE* head, const void* value)
{
    TEXT_NODE* n = const_cast<TEXT_NODE*>(static_cast<const TEXT_NODE*>(value));
    return AppendNested(head, n);
}

int32_t TextArg_Float(TEXT_NODE* head, const void* value)
{
    return Append(head, TEXT_NODE_FLOAT, Bits(*static_cast<const float*>(value)), 0);
}

int32_t TextArg_Double(TEXT_NODE* head, const void* value)
{
    // The payload has 32 bits, so the value is narrowed to float and widened again in
    // TextFmt_Double. Precision is lost on the way: 16777217.0 comes back as 16777216.0.
    return Append(head, TEXT_NODE_DOUBLE, Bits(static_cast<float>(*static_cast<const double*>(value))), 0);
}

int32_t TextArg_Int(TEXT_NODE* head, const void* value)
{
    // The bits are stored unchanged and the node's kind decides the sign: -1 is kept as 0xFFFFFFFF
    // and TextFmt_Int writes it as -1 again.
    return Append(head, TEXT_NODE_INT, *static_cast<const uint32_t*>(value), 0);
}

int32_t TextArg_UInt(TEXT_NODE* head, const void* value)
{
    return Append(head, TEXT_NODE_UINT, *static_cast<const uint32_t*>(value), 0);
}

int32_t TextArg_Int2(TEXT_NODE* head, const void* value)
{
    return Append(head, TEXT_NODE_INT2, *static_cast<const uint32_t*>(value), 0);
}

int32_t TextArg_UInt2(TEXT_NODE* head, const void* value)
{
    return Append(head, TEXT_NODE_UINT2, *static_cast<const uint32_t*>(value), 0);
}

int32_t TextArg_Vector128U(TEXT_NODE* head, const void* value)
{
    return Append(head, TEXT_NODE_VECU, *static_cast<const uint32_t*>(value), 0);
}

int32_t TextArg_Vector128I(TEXT_NODE* head, const void* value)
{
    return Append(head, TEXT_NODE_VECI, *static_cast<const uint32_t*>(value), 0);
}

int32_t TextArg_Time(TEXT_NODE* head, const void* value)
{
    uint64_t t = *static_cast<const uint64_t*>(value);
    // Keeps the low 48 bits, split between the two fields: 0x0123456789AB becomes payload
    // 0x456789AB and extra 0x0123. Higher bits are dropped.
    return Append(head, TEXT_NODE_TIME, static_cast<uint32_t>(t), static_cast<int16_t>(static_cast<uint16_t>(t >> 32)));
}

// =============================================================================================
// Formatting operations

void TextFmt_Empty(ZQSTRINGBUFFER*, const void*, const char16_t*) {}

// Writes straight into the output of the composition that is under way; format options on the
// placeholder have no effect on a nested text.
void TextFmt_Nested(ZQSTRINGBUFFER* out, const void* value, const char16_t*)
{
    uint32_t head = *static_cast<const uint32_t*>(value);
    TextNode_Resolve(reinterpret_cast<TEXT_NODE*>(static_cast<uintptr_t>(head)), out);
}

void TextFmt_Id(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    // The table keeps every id with its low bit set, as a text handle carries it.
    const char16_t* text = LookupText(*static_cast<const uint32_t*>(value) | 1u);
    Fmt_FormatWideString(out, &text, spec);
}

// TextNode_Resolve sends literals here only when they have no count, so the string must be
// terminated.
void TextFmt_String(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const char16_t* text = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(*static_cast<const uint32_t*>(value)));
    Fmt_FormatWideString(out, &text, spec);
}

void TextFmt_Float(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    Fmt_FormatFloat(out, value, spec);
}

void TextFmt_Double(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    double d = Float(*static_cast<const uint32_t*>(value));
    Fmt_FormatDouble(out, &d, spec);
}

void TextFmt_Int(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    Fmt_FormatInt32(out, value, spec);
}

void TextFmt_UInt(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    Fmt_FormatUInt32(out, value, spec);
}

void TextFmt_Time(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const TEXT_NODE* n = static_cast<const TEXT_NODE*>(value);
    // The cast to uint16_t stops sign extension: an extra of 0x8000 is negative as int16_t and
    // would otherwise set all the bits above the time.
    TIME_MS t = static_cast<TIME_MS>(n->payload) | (static_cast<TIME_MS>(static_cast<uint16_t>(n->extra)) << 32);
    Fmt_FormatTime(out, &t, spec);
}

// =============================================================================================
// Packed form

namespace {

// The length byte stores the character count plus the terminator, and 254 + 1 is the most it can
// hold.
constexpr int32_t kPackedLiteralMax = 254;
constexpr int32_t kUnpackDepth = 16;

int32_t Align4(int32_t v)
{
    return (v + 3) & ~3;
}

// Each record has 8 bytes: payload at 0, kind at 4, length at 5, extra at 6. Copying by memcpy
// keeps the machine's byte order and asks no alignment of the target.
void PutRecord(uint8_t* at, uint32_t payload, uint8_t kind, uint8_t length, int16_t extra)
{
    std::memcpy(at, &payload, 4);
    at[4] = kind;
    at[5] = length;
    std::memcpy(at + 6, &extra, 2);
}

int32_t LiteralLength(const TEXT_NODE* n)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(n->payload));
    int32_t len = 0;
    if (n->extra > 0) {
        len = n->extra;
    } else {
        while (len < kPackedLiteralMax && c[len] != 0) ++len;
    }
    return len > kPackedLiteralMax ? kPackedLiteralMax : len;
}

// Writes a chain as consecutive records closed by an end record, with pos as the one cursor shared
// by all nesting levels. A literal's characters follow its record, padded to 4 bytes: "Hello"
// takes 8 bytes plus 12 for six characters, and the end record brings the total to 28. Packing
// stops when fewer than 8 bytes remain.
void PackChain(const TEXT_NODE* head, uint8_t* bytes, int32_t size, int32_t* pos)
{
    for (const TEXT_NODE* n = head; n != nullptr; n = n->next) {
        if (size - *pos < 8) return;
        uint8_t* at = bytes + *pos;
        if (n->kind == TEXT_NODE_LITERAL) {
            const int32_t len = LiteralLength(n);
            PutRecord(at, 0, n->kind, static_cast<uint8_t>(len + 1), n->extra);
            *pos += 8;
            const char16_t* c = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(n->payload));
            int32_t room = (size - *pos) / 2;
            // When the room is short, the text is cut so that its terminator still fits; -1 means
            // that not even that does. The length byte keeps the full count, and UnpackChain
            // limits it to the bytes present.
            int32_t write = len + 1 <= room ? len : (room > 0 ? room - 1 : -1);
            if (write >= 0) {
                std::memcpy(bytes + *pos, c, 2 * static_cast<size_t>(write));
                std::memset(bytes + *pos + 2 * write, 0, 2);
                *pos = Align4(*pos + 2 * (write + 1));
                if (*pos > size) *pos = size;
            }
            continue;
        }
        // An address means nothing to a reader elsewhere, so a nested record carries 0 and its
        // chain follows directly, closed by its own end record.
        PutRecord(at, n->kind == TEXT_NODE_NESTED ? 0 : n->payload, n->kind, 0, n->extra);
        *pos += 8;
        if (n->kind == TEXT_NODE_NESTED) PackChain(NestedOf(const_cast<TEXT_NODE*>(n)), bytes, size, pos);
    }
    if (size - *pos >= 8) {
        PutRecord(bytes + *pos, 0, TEXT_NODE_END, 0, 0);
        *pos += 8;
    }
}

// Appends a node to the chain in *dst (as its head when empty); 0 when the pool is exhausted.
int32_t AppendTo(TEXT_HANDLE* dst, TEXT_NODE* n)
{
    if (n == nullptr) return 0;
    if (*dst == 0) {
        *dst = HandleOf(n);
        return 1;
    }
    TEXT_NODE* tail = NodeOf(*dst);
    while (tail->next != nullptr) tail = tail->next;
    tail->next = n;
    return 1;
}

// Rebuilds one chain and returns the bytes it consumed, by which the caller moves on. The limits
// are shared by all levels, so bytes and storage used by a nested chain are gone for its parents
// too. dst is released first and must hold a valid handle or 0.
int32_t UnpackChain(TEXT_HANDLE* dst, const uint8_t* bytes, TEXT_UNPACK_LIMITS* limits, int32_t depth)
{
    TextHandle_Release(dst);
    int32_t read = 0;
    while (limits->bytesLeft > 0) {
        // A torn record or too deep nesting drops the chain of this level. Setting bytesLeft to 0
        // also ends the loops of all outer levels, which keep what they have built so far.
        if (limits->bytesLeft < 8 || depth > kUnpackDepth) {
            TextHandle_Release(dst);
            limits->bytesLeft = 0;
            return read;
        }
        const uint8_t* at = bytes + read;
        uint32_t payload;
        int16_t extra;
        std::memcpy(&payload, at, 4);
        std::memcpy(&extra, at + 6, 2);
        const uint8_t kind = at[4];
        const uint8_t length = at[5];
        read += 8;
        limits->bytesLeft -= 8;
        if (kind == TEXT_NODE_END) return read;
        if (kind == TEXT_NODE_NESTED) {
            TEXT_HANDLE nested = 0;
            read += UnpackChain(&nested, bytes + read, limits, depth + 1);
            // The new node takes over the one reference of the nested chain, so it is released
            // here only if no node could be made. A nested chain that came out empty adds no node.
            if (nested != 0 && !AppendTo(dst, MakeNode(TEXT_NODE_NESTED, nested, 0))) TextHandle_Release(&nested);
            continue;
        }
        if (kind == TEXT_NODE_LITERAL) {
            // Only the characters that are there: a counted literal never reads past them.
            const char16_t* chars = reinterpret_cast<const char16_t*>(bytes + read);
            int32_t present = length > 0 ? length - 1 : 0;
            // The length byte is only a claim: a length of 6 means 5 characters, but no more are
            // taken than the remaining bytes hold.
            if (2 * present > limits->bytesLeft) present = limits->bytesLeft / 2;
            int32_t span = Align4(2 * (present + 1));
            if (span > limits->bytesLeft) span = limits->bytesLeft;
            // With storage, the characters are copied and terminated there, and the handle no
            // longer depends on bytes; without it, bytes must outlive the handle. With 4 units
            // left, "Hello" is stored as "Hel" and a terminator, and the next literal, finding no
            // room, becomes empty.
            if (limits->storage != nullptr) {
                int32_t n = present < limits->storageLeft - 1 ? present : limits->storageLeft - 1;
                if (n < 0) n = 0;
                if (limits->storageLeft > 0) {
                    std::memcpy(limits->storage, chars, 2 * static_cast<size_t>(n));
                    limits->storage[n] = 0;
                    chars = limits->storage;
                    limits->storage += n + 1;
                    limits->storageLeft -= n + 1;
                }
                present = n;
            }
            read += span;
            limits->bytesLeft -= span;
            AppendTo(dst, MakeNode(TEXT_NODE_LITERAL, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(chars)),
                                   static_cast<int16_t>(present > 0 ? present : 0)));
            if (present == 0) {
                // An empty literal as a counted one would run to a terminator it may not have.
                TEXT_NODE* tail = NodeOf(*dst);
                while (tail != nullptr && tail->next != nullptr) tail = tail->next;
                if (tail != nullptr && tail->kind == TEXT_NODE_LITERAL) tail->payload = static_cast<uint32_t>(
                    reinterpret_cast<uintptr_t>(u""));
            }
            continue;
        }
        // Only the kinds that carry a value; anything else is skipped.
        if (kind == TEXT_NODE_NONE || kind >= TEXT_NODE_KIND_COUNT) continue;
        AppendTo(dst, MakeNode(kind, payload, extra));
    }
    return read;
}

}  // namespace

// Returns the number of bytes written, 0 for an empty handle or a size under 8. A plain id goes
// through a temporary node on the stack, so it uses the same records: 8 bytes and an end record,
// 16 in all. Unpacking it gives a chain with one id node, for which TextHandle_GetStaticId returns
// 0.
int32_t TextHandle_Pack(const TEXT_HANDLE* handle, uint8_t* bytes, int32_t size)
{
    TEXT_HANDLE h = *handle;
    if (h == 0 || bytes == nullptr || size < 8) return 0;
    int32_t pos = 0;
    if (h & 1u) {
        TEXT_NODE n;
        TextNode_Init(&n, TEXT_NODE_ID, h, 0);
        PackChain(&n, bytes, size, &pos);
    } else {
        PackChain(NodeOf(h), bytes, size, &pos);
    }
    return pos;
}

int32_t TextHandle_Unpack(TEXT_HANDLE* dst, const uint8_t* bytes, TEXT_UNPACK_LIMITS* limits)
{
    if (bytes == nullptr || limits == nullptr) {
        TextHandle_Release(dst);
        return 0;
    }
    return UnpackChain(dst, bytes, limits, 0);
}

// The value is stored in the chain, so the handle does not depend on this call's locals. The
// caller receives one reference and has to release it; an exhausted pool gives the empty handle.
TEXT_HANDLE TextId_FormatInt(uint32_t id, int32_t value)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE TextId_FormatInts(uint32_t id, int32_t a, int32_t b)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// The result takes its own reference on text, so the caller still has to release the handle it
// passed in.
TEXT_HANDLE TextId_FormatText(uint32_t id, TEXT_HANDLE text)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&text)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

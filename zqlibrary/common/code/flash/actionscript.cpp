/*
 * Stores the values and objects of a Flash script interpreter and converts between their types.
 * Values, property nodes and objects come from fixed-size pools, and text comes from one arena.
 * FlashMem_Init must run first, then FlashMem_SetUp supplies the memory. A value is a type tag
 * with payload words, and owns its text or one counted reference; AsValue_Clear gives that up, and
 * the setters go through it before storing. Objects keep named properties and indexed elements in
 * two rings and look further along a prototype chain. Text conversion can call back into script
 * through the context and takes the result from its stack.
 */
#include "flash/actionscript.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/format.h"
#include "core/numfmt.h"
#include "flash/actionscript_local.h"
#include "flash/ascontext.h"

namespace {

// The alignment has to be a power of two, because FlashMem_SetUp rounds element sizes up with a
// bit mask built from it.
struct POOL_SHAPE {
    uint32_t elementBytes;
    uint32_t alignment;
};
// Element size and alignment of each pool, in pool order.
constexpr POOL_SHAPE kPools[FLASH_POOL_COUNT] = {
    {176, 16}, {192, 16}, {192, 16}, {192, 16}, {272, 16}, {52, 4}, {40, 4}, {52, 4}, {40, 4},
};
static_assert(sizeof(kPools) / sizeof(kPools[0]) == FLASH_POOL_COUNT);

// The pool heaps live in raw storage inside the player memory, so the pointer is valid only
// between Pools_Construct and Pools_Destroy.
ZQPOOLHEAP* Pool(FLASH_PLAYER_MEMORY* m, uint32_t i) { return reinterpret_cast<ZQPOOLHEAP*>(m->poolStorage[i]); }

// Builds each pool in place with no memory behind it; allocation needs a region, which
// FlashMem_SetUp adds later.
void Pools_Construct(FLASH_PLAYER_MEMORY* m)
{
    for (uint32_t i = 0; i < FLASH_POOL_COUNT; ++i)
        new (m->poolStorage[i]) ZQPOOLHEAP(kPools[i].elementBytes, kPools[i].alignment, nullptr, 0, 0);
}

void Pools_Destroy(FLASH_PLAYER_MEMORY* m)
{
    for (uint32_t i = FLASH_POOL_COUNT; i-- > 0;) Pool(m, i)->~ZQPOOLHEAP();
}

// Ends the string heap and builds a fresh one in the same place, so it forgets the arena region it
// was given.
void Strings_Reset(FLASH_PLAYER_MEMORY* m)
{
    m->strings.~ZQHEAP2();
    new (&m->strings) ZQHEAP2();
    Heap2_Init(&m->strings, 0, nullptr, 0, u"flash strings");
}

// Gives back the pool blocks (reverse order) and the arena; the pools start over empty.
void ReturnBlocks(FLASH_PLAYER_MEMORY* m)
{
    // The pools are destroyed before their blocks go back, and the string heap is reset before the
    // arena does, so no heap object still refers to memory that has been returned.
    Pools_Destroy(m);
    for (uint32_t i = FLASH_POOL_COUNT; i-- > 0;) {
        // Entries can be null here, because FlashMem_SetUp also calls this after stopping part of
        // the way through the pools.
        if (m->blocks[i]) m->heap->Free(m->blocks[i], nullptr, 0);
        m->blocks[i] = nullptr;
    }
    Strings_Reset(m);
    if (m->arena) m->heap->Free(m->arena, nullptr, 0);
    m->arena = nullptr;
    m->arenaSize = 0;
    // The storage must hold live heaps again, since a later FlashMem_SetUp or teardown uses them
    // without constructing them.
    Pools_Construct(m);
}

// The cast relies on the link being the first member of the node.
ACTIONSCRIPT_PROPERTY_NODE* NodeOf(ACTIONSCRIPT_LINK* l) { return reinterpret_cast<ACTIONSCRIPT_PROPERTY_NODE*>(l); }

// A linear search from the oldest entry, as new nodes are inserted before the sentinel. The ring
// is circular, so coming back to the sentinel ends the walk; an empty ring links to itself and
// gives null at once.
ACTIONSCRIPT_PROPERTY_NODE* FindIn(ACTIONSCRIPT_LINK* ring, uint32_t id)
{
    for (ACTIONSCRIPT_LINK* l = ring->next; l != ring; l = l->next)
        if (NodeOf(l)->id == id) return NodeOf(l);
    return nullptr;
}

// Freeing a node can release an object and so run further clearing. Each node is therefore
// unlinked before it is freed, and the head is read again on every turn instead of keeping a next
// pointer.
void FreeRing(ACTIONSCRIPT_LINK* ring)
{
    while (ring->next != ring) {
        ACTIONSCRIPT_PROPERTY_NODE* n = NodeOf(ring->next);
        Link_Remove(&n->link);
        FlashMem_FreeNode(n, FLASH_POOL_PROPERTIES);
    }
}

// Powers of ten from 1e0 to 1e38, the largest that a float can hold. AsText_ToNumber must keep its
// index below 39.
float g_powers[39];
// Depth of the prototype walk in progress.
uint32_t g_chainDepth = 0;
// Bounds the recursion in ZQACTIONSCRIPT_OBJECT::Get. Two objects that are each other's prototype
// would otherwise recurse until the stack ran out.
constexpr uint32_t kMaxChainDepth = 256;
bool g_powersBuilt = false;

// Fills the table on first use by repeated multiplication. The product after the last entry
// overflows to infinity but is never stored.
const float* Powers()
{
    if (!g_powersBuilt) {
        float p = 1.0f;
        for (int i = 0; i < 39; ++i) {
            g_powers[i] = p;
            p = p * 10.0f;
        }
        g_powersBuilt = true;
    }
    return g_powers;
}

// Despite the name this matches the whole text: after the last letter of the word the text must
// end too. The word has to be given in lower case, since only the text is folded. "TRUE" matches
// "true", while "trueish" and "tru" do not.
bool StartsNoCase(const char* text, const char* word)
{
    for (; *word; ++text, ++word) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != *word) return false;
    }
    return *text == 0;
}

float QuietNan()
{
    // An IEEE single with all exponent bits and the top fraction bit set, which is a quiet NaN.
    // The bits are copied rather than computed, so the pattern is exact.
    uint32_t bits = 0xFFC00000u;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

}  // namespace

// ---- Player memory ----

void FlashMem_Init(FLASH_PLAYER_MEMORY* m, ZQHEAPINTERFACE* heap)
{
    // Only sets up empty heaps and remembers the host heap; nothing is allocated from it until
    // FlashMem_SetUp.
    m->heap = heap;
    m->arena = nullptr;
    m->arenaSize = 0;
    m->liveCount = 0;
    m->initResult = 0;
    for (void*& b : m->blocks) b = nullptr;
    Heap2_Init(&m->strings, 0, nullptr, 0, u"flash strings");
    Pools_Construct(m);
}

// Returns 1 when the arena and every pool have memory, otherwise 0. A failure after the arena was
// allocated goes through ReturnBlocks, so a half-built state is not left behind and set-up can be
// tried again.
int32_t FlashMem_SetUp(FLASH_PLAYER_MEMORY* m, const uint32_t counts[FLASH_POOL_COUNT], uint32_t arenaSize)
{
    m->initResult = 0;
    if (m->heap == nullptr) return 0;
    // An arena size of zero counts as failure, because strings would have nowhere to live.
    m->arena = arenaSize ? m->heap->Alloc(arenaSize, 16, 0, nullptr, 0) : nullptr;
    if (m->arena == nullptr) return 0;
    m->arenaSize = arenaSize;
    if (!m->strings.AddRegion(m->arena, arenaSize, nullptr, 0)) {
        ReturnBlocks(m);
        return 0;
    }
    for (uint32_t i = 0; i < FLASH_POOL_COUNT; ++i) {
        const uint32_t count = counts[i] ? counts[i] : 1;
        // Rounds the element up to its alignment: 52 with alignment 4 stays 52, and a size of 50
        // would become 52.
        const uint32_t element = (kPools[i].elementBytes + kPools[i].alignment - 1) & ~(kPools[i].alignment - 1);
        // One element more than asked for is reserved, and small pools are raised to 512 bytes. A
        // count of 0 is taken as 1, so the first pool needs 176 * 2 = 352 bytes and gets 512; a
        // count of 10 gives 176 * 11 = 1936. The product is formed in 64 bits so that the limit
        // below sees the true size before it is narrowed.
        uint64_t bytes = uint64_t(element) * (count + 1);
        if (bytes < 512) bytes = 512;
        if (bytes > 0x40000000u) {
            ReturnBlocks(m);
            return 0;
        }
        m->blocks[i] = m->heap->Alloc(static_cast<uint32_t>(bytes), kPools[i].alignment, 0, nullptr, 0);
        if (m->blocks[i] == nullptr || !Pool(m, i)->AddRegion(m->blocks[i], static_cast<uint32_t>(bytes), nullptr, 0)) {
            ReturnBlocks(m);
            return 0;
        }
    }
    m->initResult = 1;
    return 1;
}

// Returns the memory wholesale without clearing single values or objects, so every pointer into
// the pools or the arena is dead afterwards.
void FlashMem_TearDown(FLASH_PLAYER_MEMORY* m)
{
    if (m->heap) ReturnBlocks(m);
    m->initResult = 0;
    m->liveCount = 0;
}

// The block comes back unconstructed; the caller builds the value, node or object in it. Null
// means a bad pool number, no memory object or a full pool, and only a success raises liveCount.
void* FlashMem_AllocPooled(FLASH_PLAYER_MEMORY* m, uint32_t pool)
{
    if (m == nullptr || pool >= FLASH_POOL_COUNT) return nullptr;
    void* p = Pool(m, pool)->Alloc(kPools[pool].elementBytes, kPools[pool].alignment, 0, nullptr, 0);
    if (p) ++m->liveCount;
    return p;
}

// The pool number must be the one the block was allocated from. Whatever the item owned must
// already be released, because its first two pointers are wiped here.
void FlashMem_FreePooled(FLASH_PLAYER_MEMORY* m, uint32_t pool, void* block)
{
    if (block == nullptr || m == nullptr) return;
    // Items start with ring links; one linked to itself would look like a free block.
    std::memset(block, 0, 2 * sizeof(void*));
    Pool(m, pool)->Free(block, nullptr, 0);
    --m->liveCount;
}

// Fails until FlashMem_SetUp has supplied the arena. A request for zero bytes is raised to one.
// Strings are not part of liveCount.
char* FlashMem_AllocString(FLASH_PLAYER_MEMORY* m, uint32_t bytes)
{
    if (m == nullptr || m->arena == nullptr) return nullptr;
    return static_cast<char*>(m->strings.Alloc(bytes ? bytes : 1, 4, 0, nullptr, 0));
}

char* FlashMem_DupString(FLASH_PLAYER_MEMORY* m, const char* text)
{
    const uint32_t n = static_cast<uint32_t>(std::strlen(text));
    char* s = FlashMem_AllocString(m, n + 1);
    if (s) std::memcpy(s, text, n + 1);
    return s;
}

void FlashMem_FreeString(FLASH_PLAYER_MEMORY* m, const char* text)
{
    if (text && m) m->strings.Free(const_cast<char*>(text), nullptr, 0);
}

ACTIONSCRIPT_VALUE* FlashMem_NewValue(FLASH_PLAYER_MEMORY* m)
{
    auto* v = static_cast<ACTIONSCRIPT_VALUE*>(FlashMem_AllocPooled(m, FLASH_POOL_VALUES));
    if (v) AsValue_Construct(v, m);
    return v;
}

void FlashMem_FreeValue(ACTIONSCRIPT_VALUE* v)
{
    if (v == nullptr) return;
    // Clearing comes first so that owned text or an object reference is given up; it leaves the
    // memory pointer in place, which the next line needs.
    AsValue_Clear(v);
    FlashMem_FreePooled(v->memory, FLASH_POOL_VALUES, v);
}

ACTIONSCRIPT_PROPERTY_NODE* FlashMem_NewNode(FLASH_PLAYER_MEMORY* m, uint32_t pool)
{
    auto* n = static_cast<ACTIONSCRIPT_PROPERTY_NODE*>(FlashMem_AllocPooled(m, pool));
    if (n == nullptr) return nullptr;
    Link_Init(&n->link);
    n->id = 0;
    AsValue_Construct(&n->value, m);
    return n;
}

void FlashMem_FreeNode(ACTIONSCRIPT_PROPERTY_NODE* n, uint32_t pool)
{
    if (n == nullptr) return;
    // The node has no memory pointer of its own, so the one in its value tells which player memory
    // it returns to. It is read before the block is wiped.
    FLASH_PLAYER_MEMORY* m = n->value.memory;
    AsValue_Clear(&n->value);
    FlashMem_FreePooled(m, pool, n);
}

// ---- Objects ----

ZQACTIONSCRIPT_OBJECT::ZQACTIONSCRIPT_OBJECT(FLASH_PLAYER_MEMORY* m)
    : memory(m), prototype(nullptr), length(0), referenceCount(0)
{
    headerLink.next = headerLink.previous = nullptr;
    Link_Init(&named);
    Link_Init(&elements);
}

ZQACTIONSCRIPT_OBJECT::~ZQACTIONSCRIPT_OBJECT() = default;

uint32_t ZQACTIONSCRIPT_OBJECT::PoolIndex() const { return FLASH_POOL_OBJECTS; }

void ZQACTIONSCRIPT_OBJECT::Destroy()
{
    // Memory and pool number are read while the object still exists, as the destructor ends its
    // lifetime. That destructor frees no properties, so they must have been cleared beforehand.
    FLASH_PLAYER_MEMORY* m = memory;
    const uint32_t pool = PoolIndex();
    this->~ZQACTIONSCRIPT_OBJECT();
    FlashMem_FreePooled(m, pool, this);
}

void ZQACTIONSCRIPT_OBJECT::ClearAll()
{
    if (prototype) {
        // The prototype is detached before it is freed, so clearing that comes back to this object
        // through a reference finds none and cannot free it again.
        ACTIONSCRIPT_VALUE* p = prototype;
        prototype = nullptr;
        FlashMem_FreeValue(p);
    }
    FreeRing(&elements);
    FreeRing(&named);
    length = 0;
}

ACTIONSCRIPT_PROPERTY_NODE* ZQACTIONSCRIPT_OBJECT::FindOwn(uint32_t id) { return FindIn(&named, id); }

// Elements are sparse, so null can also mean a gap below the length. After setting only index 5 on
// an empty object the length is 6, but GetElement(2) still gives null.
ACTIONSCRIPT_VALUE* ZQACTIONSCRIPT_OBJECT::GetElement(uint32_t index)
{
    if (index >= length) return nullptr;
    ACTIONSCRIPT_PROPERTY_NODE* n = FindIn(&elements, index);
    return n ? &n->value : nullptr;
}

int32_t ZQACTIONSCRIPT_OBJECT::SetElement(uint32_t index, const ACTIONSCRIPT_VALUE* value)
{
    // The length is a 16-bit word: an index it cannot count is refused.
    if (index >= 0xFFFFu) return 0;
    ACTIONSCRIPT_PROPERTY_NODE* n = FindIn(&elements, index);
    if (n == nullptr) {
        n = FlashMem_NewNode(memory, FLASH_POOL_PROPERTIES);
        if (n == nullptr) return 0;
        n->id = index;
        // Nodes are appended in the order they are first set, not sorted by index; lookups compare
        // ids and do not depend on the order.
        Link_InsertBefore(&elements, &n->link);
    }
    AsValue_Assign(&n->value, value);
    // The length only grows here. The highest accepted index, 0xFFFE, gives 0xFFFF, which still
    // fits the 16-bit field. AsObject_SetLength is the way to shrink it.
    if (index + 1 > length) length = static_cast<uint16_t>(index + 1);
    return 1;
}

// Looks at the object's own properties first, so they hide those of the same id further along the
// chain. The prototype id is answered from this object alone and is never inherited. On failure
// the function returns 0.
int32_t ZQACTIONSCRIPT_OBJECT::Get(uint32_t id, ACTIONSCRIPT_VALUE* out)
{
    if (id == AS_ID_PROTOTYPE) {
        if (prototype == nullptr) return 0;
        AsValue_Assign(out, prototype);
        return 1;
    }
    if (ACTIONSCRIPT_PROPERTY_NODE* n = FindOwn(id)) {
        AsValue_Assign(out, &n->value);
        return 1;
    }
    // A prototype value that is still undefined, as AsObject_Initialise leaves it, ends the search
    // here.
    if (prototype == nullptr || prototype->type != ACTIONSCRIPT_TYPE_OBJECT) return 0;
    ZQACTIONSCRIPT_OBJECT* next = ActionScriptValue_GetObject(prototype);
    // Scripts can make a prototype chain a cycle: the walk is bounded rather than endless.
    if (next == nullptr || next == this || g_chainDepth >= kMaxChainDepth) return 0;
    ++g_chainDepth;
    const int32_t found = next->Get(id, out);
    --g_chainDepth;
    return found;
}

int32_t ZQACTIONSCRIPT_OBJECT::Delete(uint32_t id)
{
    // The prototype is held outside the named ring and cannot be deleted, only replaced through
    // Set.
    if (id == AS_ID_PROTOTYPE) return 0;
    ACTIONSCRIPT_PROPERTY_NODE* n = FindOwn(id);
    if (n == nullptr) return 0;
    Link_Remove(&n->link);
    FlashMem_FreeNode(n, FLASH_POOL_PROPERTIES);
    return 1;
}

// Writes on this object only; an inherited property of the same id is hidden by the new one, not
// changed. The prototype value is created on demand, since ClearAll leaves it null.
int32_t ZQACTIONSCRIPT_OBJECT::Set(uint32_t id, const ACTIONSCRIPT_VALUE* value)
{
    if (id == AS_ID_PROTOTYPE) {
        if (prototype == nullptr) {
            prototype = FlashMem_NewValue(memory);
            if (prototype == nullptr) return 0;
        }
        AsValue_Assign(prototype, value);
        return 1;
    }
    ACTIONSCRIPT_PROPERTY_NODE* n = FindOwn(id);
    if (n == nullptr) {
        n = FlashMem_NewNode(memory, FLASH_POOL_PROPERTIES);
        if (n == nullptr) return 0;
        n->id = id;
        Link_InsertBefore(&named, &n->link);
    }
    AsValue_Assign(&n->value, value);
    return 1;
}

// Empties the rings by relinking them, without freeing any nodes, so it is meant for an object
// that holds no properties yet. Memory has to be assigned before Set, which allocates a node from
// it.
int32_t AsObject_Initialise(ZQACTIONSCRIPT_OBJECT* o, FLASH_PLAYER_MEMORY* m)
{
    Link_Init(&o->named);
    Link_Init(&o->elements);
    o->memory = m;
    o->prototype = nullptr;
    ACTIONSCRIPT_VALUE native;
    AsValue_Construct(&native, m);
    AsValue_SetNativeFunction(&native, 2);
    if (!o->Set(AS_ID_ADDPROPERTY, &native)) return 0;
    o->prototype = FlashMem_NewValue(m);
    return o->prototype != nullptr;
}

ZQACTIONSCRIPT_OBJECT* FlashMem_NewObject(FLASH_PLAYER_MEMORY* m)
{
    void* block = FlashMem_AllocPooled(m, FLASH_POOL_OBJECTS);
    if (block == nullptr) return nullptr;
    auto* o = new (block) ZQACTIONSCRIPT_OBJECT(m);
    // The caller owns this first reference and gives it up with AsObject_Release.
    o->referenceCount = 1;
    // If initialising runs out of memory the partial contents are dropped, and the object is still
    // returned, without properties or prototype.
    if (!AsObject_Initialise(o, m)) o->ClearAll();
    return o;
}

void AsObject_AddRef(ZQACTIONSCRIPT_OBJECT* o)
{
    if (o) ++o->referenceCount;
}

void AsObject_Release(ZQACTIONSCRIPT_OBJECT* o)
{
    // A count of zero is left alone, because decrementing it would wrap round.
    if (o == nullptr || o->referenceCount == 0) return;
    if (--o->referenceCount != 0) return;
    // Held once more while it clears, so a property that refers back to it cannot free it twice.
    o->referenceCount = 1;
    o->Release();
    o->Destroy();
}

// Drops elements at or above the new length; raising it creates none. With elements 0, 3 and 7, a
// length of 4 removes 7 and keeps the others. Lengths above 65535 are stored as 65535.
void AsObject_SetLength(ZQACTIONSCRIPT_OBJECT* o, uint32_t n)
{
    for (ACTIONSCRIPT_LINK* l = o->elements.next; l != &o->elements;) {
        // Taken before the node is freed, as its links are wiped with it.
        ACTIONSCRIPT_LINK* next = l->next;
        if (NodeOf(l)->id >= n) {
            Link_Remove(l);
            FlashMem_FreeNode(NodeOf(l), FLASH_POOL_PROPERTIES);
        }
        l = next;
    }
    o->length = static_cast<uint16_t>(n > 0xFFFFu ? 0xFFFFu : n);
}

// ---- Values ----

void AsValue_Construct(ACTIONSCRIPT_VALUE* v, FLASH_PLAYER_MEMORY* m)
{
    std::memset(v, 0, sizeof *v);
    Link_Init(&v->link);
    v->memory = m;
    v->type = ACTIONSCRIPT_TYPE_UNDEFINED;
}

void AsValue_Clear(ACTIONSCRIPT_VALUE* v)
{
    switch (v->type) {
    case ACTIONSCRIPT_TYPE_STRING:
        FlashMem_FreeString(v->memory, v->text);
        v->text = nullptr;
        break;
    case ACTIONSCRIPT_TYPE_OBJECT: {
        ZQACTIONSCRIPT_OBJECT* o = PtrOf<ZQACTIONSCRIPT_OBJECT>(v->payload[0]);
        // The pointer is zeroed before the release. Releasing may destroy the object and reach
        // this value again, and a second clear then finds null and does nothing.
        v->payload[0] = 0;
        AsObject_Release(o);
        break;
    }
    case ACTIONSCRIPT_TYPE_FUNCTION: {
        ZQACTIONSCRIPT_OBJECT* o = v->functionObject;
        v->functionObject = nullptr;
        AsObject_Release(o);
        break;
    }
    default:
        break;
    }
    // Only the type is reset for plain kinds. Old payload words stay behind, so the type must be
    // checked before they are read.
    v->type = ACTIONSCRIPT_TYPE_UNDEFINED;
}

void AsValue_SetUndefined(ACTIONSCRIPT_VALUE* v) { AsValue_Clear(v); }

void AsValue_SetNull(ACTIONSCRIPT_VALUE* v)
{
    AsValue_Clear(v);
    v->type = ACTIONSCRIPT_TYPE_NULL;
}

void AsValue_SetBoolean(ACTIONSCRIPT_VALUE* v, uint32_t truth)
{
    AsValue_Clear(v);
    v->payload[0] = truth ? 1 : 0;
    v->type = ACTIONSCRIPT_TYPE_BOOLEAN;
}

void AsValue_SetNumber(ACTIONSCRIPT_VALUE* v, float number)
{
    AsValue_Clear(v);
    std::memcpy(&v->payload[0], &number, 4);
    v->type = ACTIONSCRIPT_TYPE_NUMBER;
}

// Nothing is copied: the id is a byte offset into the context's string pool, so the text can only
// be read with a context that has that pool.
void AsValue_SetPoolString(ACTIONSCRIPT_VALUE* v, uint32_t id)
{
    AsValue_Clear(v);
    v->payload[0] = id;
    v->type = ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING;
}

int32_t AsValue_SetOwnedString(ACTIONSCRIPT_VALUE* v, const char* text)
{
    // The copy is made before the old content is cleared, so the text may be the value's own. Null
    // becomes an empty string. If the copy fails the value ends up undefined and the result is 0.
    char* copy = FlashMem_DupString(v->memory, text ? text : "");
    AsValue_Clear(v);
    if (copy == nullptr) return 0;
    v->text = copy;
    v->type = ACTIONSCRIPT_TYPE_STRING;
    return 1;
}

// Copies exactly count bytes and adds the terminator, so the source needs none; offset and count
// must lie inside it.
int32_t AsValue_SetOwnedBytes(ACTIONSCRIPT_VALUE* v, const char* text, uint32_t offset, uint32_t count)
{
    char* copy = FlashMem_AllocString(v->memory, count + 1);
    if (copy) {
        std::memcpy(copy, text + offset, count);
        copy[count] = 0;
    }
    AsValue_Clear(v);
    if (copy == nullptr) return 0;
    v->text = copy;
    v->type = ACTIONSCRIPT_TYPE_STRING;
    return 1;
}

void AsValue_SetObject(ACTIONSCRIPT_VALUE* v, ZQACTIONSCRIPT_OBJECT* o)
{
    AsObject_AddRef(o);  // first, in case the value held the same object
    AsValue_Clear(v);
    v->payload[0] = Ptr(o);
    v->type = ACTIONSCRIPT_TYPE_OBJECT;
}

void AsValue_SetNativeFunction(ACTIONSCRIPT_VALUE* v, uint32_t number)
{
    AsValue_Clear(v);
    v->payload[0] = number;
    v->type = ACTIONSCRIPT_TYPE_NATIVE_FUNCTION;
}

void AsValue_SetNativeAccessor(ACTIONSCRIPT_VALUE* v, uint32_t getter, uint32_t setter)
{
    AsValue_Clear(v);
    v->payload[0] = getter;
    v->payload[1] = setter;
    v->type = ACTIONSCRIPT_TYPE_NATIVE_ACCESSOR;
}

// Something other than a script function counts as absent and leaves zeros. The body lengths sit
// in the upper halves of the functions' second words: 20 for the getter and 35 for the setter pack
// to 0x00230014. In this type functionObject carries the setter's body word, not a counted object,
// so AsValue_Clear and AsValue_Assign do no reference counting on it.
void AsValue_SetAccessor(ACTIONSCRIPT_VALUE* v, const ACTIONSCRIPT_VALUE* getter, const ACTIONSCRIPT_VALUE* setter)
{
    AsValue_Clear(v);
    const bool g = getter && getter->type == ACTIONSCRIPT_TYPE_FUNCTION;
    const bool s = setter && setter->type == ACTIONSCRIPT_TYPE_FUNCTION;
    // Words: lengths (getter low, setter high), getter ids, setter ids, getter body, setter body.
    v->payload[0] = (g ? (getter->payload[1] >> 16) : 0) | ((s ? (setter->payload[1] >> 16) : 0) << 16);
    v->payload[1] = g ? getter->payload[2] : 0;
    v->payload[2] = s ? setter->payload[2] : 0;
    v->payload[3] = g ? getter->payload[3] : 0;
    v->functionObject = s ? PtrOf<ZQACTIONSCRIPT_OBJECT>(setter->payload[3]) : nullptr;
    v->type = ACTIONSCRIPT_TYPE_ACCESSOR;
}

int32_t AsValue_Assign(ACTIONSCRIPT_VALUE* d, const ACTIONSCRIPT_VALUE* s)
{
    if (d == s) return 1;
    // References are taken before the destination lets go, so assigning a value the
    // destination alone keeps alive does not free it on the way.
    const uint32_t kind = s->type;
    char* text = nullptr;
    if (kind == ACTIONSCRIPT_TYPE_STRING && s->text) {
        // Each string value frees its own text, so the text is duplicated instead of shared. The
        // destination's memory is preferred, because that is where it will be freed.
        text = FlashMem_DupString(d->memory ? d->memory : s->memory, s->text);
        if (text == nullptr) {
            AsValue_Clear(d);
            return 0;
        }
    }
    if (kind == ACTIONSCRIPT_TYPE_OBJECT) AsObject_AddRef(PtrOf<ZQACTIONSCRIPT_OBJECT>(s->payload[0]));
    if (kind == ACTIONSCRIPT_TYPE_FUNCTION) AsObject_AddRef(s->functionObject);
    AsValue_Clear(d);
    if (d->memory == nullptr) d->memory = s->memory;
    std::memcpy(d->payload, s->payload, sizeof d->payload);
    d->functionObject = (kind == ACTIONSCRIPT_TYPE_FUNCTION || kind == ACTIONSCRIPT_TYPE_ACCESSOR) ? s->functionObject
                                                                                                 : nullptr;
    d->text = kind == ACTIONSCRIPT_TYPE_STRING ? text : s->text;
    d->type = kind;
    return 1;
}

int32_t AsValue_Concatenate(ACTIONSCRIPT_VALUE* d, const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    const uint32_t na = static_cast<uint32_t>(std::strlen(a)), nb = static_cast<uint32_t>(std::strlen(b));
    char* s = FlashMem_AllocString(d->memory, na + nb + 2);
    AsValue_Clear(d);
    if (s == nullptr) return 0;
    std::memcpy(s, a, na);
    std::memcpy(s + na, b, nb + 1);
    d->text = s;
    d->type = ACTIONSCRIPT_TYPE_STRING;
    return 1;
}

namespace {

// Changes ASCII letters only; other bytes pass through. The duplicate is taken before the
// destination is cleared, so the text may belong to the destination itself.
int32_t CaseCopy(ACTIONSCRIPT_VALUE* d, const char* text, bool lower)
{
    text = text ? text : "";
    char* s = FlashMem_DupString(d->memory, text);
    AsValue_Clear(d);
    if (s == nullptr) return 0;
    for (char* p = s; *p; ++p) {
        if (lower && *p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p + 32);
        if (!lower && *p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
    }
    d->text = s;
    d->type = ACTIONSCRIPT_TYPE_STRING;
    return 1;
}

}  // namespace

int32_t AsValue_SetLowerCase(ACTIONSCRIPT_VALUE* d, const char* text) { return CaseCopy(d, text, true); }
int32_t AsValue_SetUpperCase(ACTIONSCRIPT_VALUE* d, const char* text) { return CaseCopy(d, text, false); }

// ---- Conversions ----

float AsText_ToNumber(const char* p)
{
    if (p == nullptr) return 0.0f;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    float value = 0.0f;
    while (*p >= '0' && *p <= '9') value = value * 10.0f + static_cast<float>(*p++ - '0');
    if (*p == '.') {
        ++p;
        // Accepts spellings such as "1.#INF"; the digits before the point are dropped.
        if (std::strncmp(p, "#INF", 4) == 0) return negative ? -INFINITY : INFINITY;
        if (std::strncmp(p, "#NAN", 4) == 0 || std::strncmp(p, "#SNAN", 5) == 0 || std::strncmp(p, "#QNAN", 5) == 0)
            return QuietNan();
        float weight = 0.1f;
        while (*p >= '0' && *p <= '9') {
            value = value + static_cast<float>(*p++ - '0') * weight;
            weight = weight * 0.1f;
        }
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool down = false;
        if (*p == '-' || *p == '+') down = *p++ == '-';
        int32_t n = 0;
        while (*p >= '0' && *p <= '9') {
            // Further digits are consumed but no longer added, so a long exponent cannot overflow
            // the integer.
            if (n < 1000) n = n * 10 + (*p - '0');
            ++p;
        }
        // Keeps the index inside the 39-entry table: larger exponents go straight to zero or to
        // the greatest finite float.
        if (n >= 39) value = down ? 0.0f : 3.4028235e38f;
        else value = down ? value / Powers()[n] : value * Powers()[n];
    }
    return negative ? -value : value;
}

namespace {

// Without the pool flag no context is needed and no script runs: pool strings count as 0 and
// objects as NaN. With it, objects are converted to text first and the text is parsed. Functions
// and native kinds give NaN either way.
float NumberOf(const ACTIONSCRIPT_VALUE* v, ACTIONSCRIPT_CONTEXT* c, bool pool)
{
    switch (v->type) {
    case ACTIONSCRIPT_TYPE_UNDEFINED:
    case ACTIONSCRIPT_TYPE_NULL: return 0.0f;
    case ACTIONSCRIPT_TYPE_BOOLEAN: return static_cast<float>(v->payload[0]);
    case ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING:
        return pool && c && c->stringPool ? AsText_ToNumber(c->stringPool + v->payload[0]) : 0.0f;
    case ACTIONSCRIPT_TYPE_STRING: return AsText_ToNumber(v->text);
    case ACTIONSCRIPT_TYPE_NUMBER: {
        float f;
        std::memcpy(&f, &v->payload[0], 4);
        return f;
    }
    case ACTIONSCRIPT_TYPE_OBJECT: {
        if (!pool) return QuietNan();
        char buffer[AS_TEXT_BUFFER_BYTES];
        return AsText_ToNumber(AsValue_ToString(v, buffer, c));
    }
    default: return QuietNan();
    }
}

}  // namespace

float AsValue_ToNumber(const ACTIONSCRIPT_VALUE* v, ACTIONSCRIPT_CONTEXT* c) { return NumberOf(v, c, true); }
float AsValue_ToNumberNoPool(const ACTIONSCRIPT_VALUE* v) { return NumberOf(v, nullptr, false); }

// The result may be a literal, pool text, the value's own text or the buffer, so it lasts only as
// long as the value, the pool and the buffer do. The buffer must hold AS_TEXT_BUFFER_BYTES. Kinds
// without a text form, such as native functions, give null, which callers have to expect.
const char* AsValue_ToString(const ACTIONSCRIPT_VALUE* v, char* buffer, ACTIONSCRIPT_CONTEXT* c)
{
    switch (v->type) {
    case ACTIONSCRIPT_TYPE_UNDEFINED: return "Undefined";
    case ACTIONSCRIPT_TYPE_NULL: return "Null";
    case ACTIONSCRIPT_TYPE_BOOLEAN: return v->payload[0] ? "True" : "False";
    case ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING: return c && c->stringPool ? c->stringPool + v->payload[0] : "";
    case ACTIONSCRIPT_TYPE_STRING: return v->text ? v->text : "";
    case ACTIONSCRIPT_TYPE_NUMBER: {
        float f;
        std::memcpy(&f, &v->payload[0], 4);
        FORMAT_ARGLIST<1> args;
        args.head = FORMAT_ARGS{0, 1};
        args.entries[0] = Fmt_Arg(&f);
        Fmt_PrintNarrow(buffer, AS_TEXT_BUFFER_BYTES, u"%f", args);
        return buffer;
    }
    case ACTIONSCRIPT_TYPE_OBJECT: {
        ZQACTIONSCRIPT_OBJECT* o = PtrOf<ZQACTIONSCRIPT_OBJECT>(v->payload[0]);
        if (o == nullptr) return "Undefined";
        ACTIONSCRIPT_VALUE name;
        AsValue_Construct(&name, v->memory);
        // The object's default text is tried first, as it needs no context and runs no script
        // method through one.
        if (o->GetDefaultText(&name)) {
            const char* t = AsValue_ToString(&name, buffer, c);
            if (t != buffer) {
                // The text may belong to the temporary name, so it is copied out before that is
                // cleared. strncpy leaves out the terminator when the text fills the space, hence
                // the explicit one after it.
                std::strncpy(buffer, t ? t : "", AS_TEXT_BUFFER_BYTES - 1);
                buffer[AS_TEXT_BUFFER_BYTES - 1] = 0;
            }
            AsValue_Clear(&name);
            return buffer;
        }
        ACTIONSCRIPT_VALUE method;
        AsValue_Construct(&method, v->memory);
        // Only asks whether the method exists, on the object or along its prototype chain; the
        // fetched value is dropped and the call below goes by id.
        const int32_t has = c != nullptr && o->Get(AS_ID_TOSTRING, &method);
        AsValue_Clear(&method);
        if (!has) return "Undefined";
        buffer[0] = 0;
        if (!AsContext_CallById(c, o, AS_ID_TOSTRING, 0)) return buffer;
        // The popped value belongs to this code and is freed once its text has been copied. A
        // result that is not a string leaves the buffer empty.
        if (ACTIONSCRIPT_VALUE* r = ActionScript_PopValue(c)) {
            if (ActionScriptValue_IsString(r)) {
                char inner[AS_TEXT_BUFFER_BYTES];
                const char* t = AsValue_ToString(r, inner, c);
                std::strncpy(buffer, t ? t : "", AS_TEXT_BUFFER_BYTES - 1);
                buffer[AS_TEXT_BUFFER_BYTES - 1] = 0;
            }
            FlashMem_FreeValue(r);
        }
        return buffer;
    }
    case ACTIONSCRIPT_TYPE_FUNCTION: {
        buffer[0] = 0;
        if (c == nullptr) return buffer;
        if (!AsContext_CallValue(c, v, 0)) return buffer;
        if (ACTIONSCRIPT_VALUE* r = ActionScript_PopValue(c)) {
            char inner[AS_TEXT_BUFFER_BYTES];
            // A function that returns a function gives empty text instead of being called in turn,
            // which could go on without end.
            const char* t = r->type == ACTIONSCRIPT_TYPE_FUNCTION ? "" : AsValue_ToString(r, inner, c);
            std::strncpy(buffer, t ? t : "", AS_TEXT_BUFFER_BYTES - 1);
            buffer[AS_TEXT_BUFFER_BYTES - 1] = 0;
            FlashMem_FreeValue(r);
        }
        return buffer;
    }
    default: return nullptr;
    }
}

// Text counts as true when it spells "true" in any case or parses to a nonzero number: "0.5" is
// true, while "0" and "abc" are false. NaN is false, and so are undefined, null and functions.
int32_t AsValue_ToBoolean(const ACTIONSCRIPT_VALUE* v, ACTIONSCRIPT_CONTEXT* c)
{
    switch (v->type) {
    case ACTIONSCRIPT_TYPE_BOOLEAN: return v->payload[0] != 0;
    case ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING:
    case ACTIONSCRIPT_TYPE_STRING: {
        char buffer[AS_TEXT_BUFFER_BYTES];
        const char* t = AsValue_ToString(v, buffer, c);
        if (StartsNoCase(t, "true")) return 1;
        if (StartsNoCase(t, "false")) return 0;
        const float f = AsText_ToNumber(t);
        return !std::isnan(f) && f != 0.0f;
    }
    case ACTIONSCRIPT_TYPE_NUMBER:
    case ACTIONSCRIPT_TYPE_OBJECT: {
        const float f = AsValue_ToNumber(v, c);
        return !std::isnan(f) && f != 0.0f;
    }
    default: return 0;
    }
}

int32_t ActionScriptValue_IsString(const ACTIONSCRIPT_VALUE* value)
{
    return value->type == ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING || value->type == ACTIONSCRIPT_TYPE_STRING;
}

// The reference is borrowed: the count is not raised, so the object is only sure to live while the
// value holds it. A function value gives its function object.
ZQACTIONSCRIPT_OBJECT* ActionScriptValue_GetObject(const ACTIONSCRIPT_VALUE* value)
{
    switch (value->type) {
    case ACTIONSCRIPT_TYPE_OBJECT:
        return reinterpret_cast<ZQACTIONSCRIPT_OBJECT*>(static_cast<uintptr_t>(value->payload[0]));
    case ACTIONSCRIPT_TYPE_FUNCTION:
        return value->functionObject;
    default:
        return nullptr;
    }
}

uint32_t* ActionScriptValue_GetFunction(ACTIONSCRIPT_VALUE* value)
{
    return value->type == ACTIONSCRIPT_TYPE_FUNCTION ? value->payload : nullptr;
}

ACTIONSCRIPT_VALUE* ActionScript_PopValue(ACTIONSCRIPT_CONTEXT* context)
{
    // The top of the stack is the entry after the sentinel. The caller takes ownership and frees
    // the value with FlashMem_FreeValue.
    ACTIONSCRIPT_LINK* top = context->stack.next;
    // An empty stack gives nothing rather than unlinking the sentinel and wrapping the count.
    if (context->stackCount == 0 || top == &context->stack) {
        return nullptr;
    }
    context->stackCount--;
    top->previous->next = top->next;
    top->next->previous = top->previous;
    // The popped link is closed on itself, so it no longer points into the stack.
    top->next = top;
    top->previous = top;
    return reinterpret_cast<ACTIONSCRIPT_VALUE*>(top);
}

// The script model of the Flash player: the tagged value every script datum passes through,
// script objects with their property rings, prototype link and array part, the per-movie player
// memory they all come from, and the interpreter's context record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/heap.h"
#include "core/poolheap.h"

class ZQACTIONSCRIPT_OBJECT;
class ZQFLASH;
struct FLASH_PLAYER_MEMORY;

// Links of a circular doubly linked list; a value in no list links to itself.
struct ACTIONSCRIPT_LINK {
    ACTIONSCRIPT_LINK* next;
    ACTIONSCRIPT_LINK* previous;
};

// Value kinds; the numbers are stored and compared.
enum : uint32_t {
    ACTIONSCRIPT_TYPE_UNDEFINED = 0,
    ACTIONSCRIPT_TYPE_NULL = 1,
    ACTIONSCRIPT_TYPE_BOOLEAN = 2,
    ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING = 3,  // payload[0]: byte offset in the movie's string pool
    ACTIONSCRIPT_TYPE_STRING = 4,            // text: owned characters in the string heap
    ACTIONSCRIPT_TYPE_NUMBER = 5,            // payload[0]: 32-bit float
    ACTIONSCRIPT_TYPE_OBJECT = 6,            // payload[0]: ZQACTIONSCRIPT_OBJECT*
    ACTIONSCRIPT_TYPE_FUNCTION = 7,          // payload: function description; functionObject
    ACTIONSCRIPT_TYPE_NATIVE_FUNCTION = 8,   // payload[0]: native routine number
    ACTIONSCRIPT_TYPE_ACCESSOR = 9,          // two script functions, see AsValue_SetAccessor
    ACTIONSCRIPT_TYPE_NATIVE_ACCESSOR = 10,  // payload[0] getter number, payload[1] setter number
};

// Built-in name ids: offsets of names every string pool begins with.
enum : uint32_t {
    AS_ID_GLOBAL = 2, AS_ID_LEVEL0 = 10, AS_ID_ROOT = 18, AS_ID_THIS = 24, AS_ID_PROTOTYPE = 29,
    AS_ID_ASSETPROPFLAGS = 39, AS_ID_ADDPROPERTY = 54, AS_ID_CONSTRUCTOR = 66, AS_ID_BOOLEAN = 78,
    AS_ID_LENGTH = 86, AS_ID_CHARAT = 93, AS_ID_FROMCHARCODE = 100, AS_ID_SUBSTR = 113,
    AS_ID_SUBSTRING = 120, AS_ID_INDEXOF = 130, AS_ID_CHARCODEAT = 138, AS_ID_CONCAT = 149,
    AS_ID_LASTINDEXOF = 156, AS_ID_SLICE = 168, AS_ID_TOLOWERCASE = 174, AS_ID_TOUPPERCASE = 186,
    AS_ID_STRING = 198, AS_ID_TOSTRING = 205, AS_ID_ARRAY = 214,
    AS_ID_ALPHA = 220, AS_ID_NAME = 317, AS_ID_PARENT = 323, AS_ID_ROTATION = 340, AS_ID_VISIBLE = 434,
    AS_ID_X = 450, AS_ID_XMOUSE = 453, AS_ID_XSCALE = 461, AS_ID_Y = 469, AS_ID_YMOUSE = 472,
    AS_ID_YSCALE = 480, AS_ID_CURRENTFRAME = 488,
};

struct ACTIONSCRIPT_VALUE {
    ACTIONSCRIPT_LINK link;  // first, so a link found in a list is its value
    FLASH_PLAYER_MEMORY* memory;
    const char* text;        // kind 4: owned text
    uint32_t payload[4];     // word 0 the payload, words 1 to 3 the kind's extra fields
    ZQACTIONSCRIPT_OBJECT* functionObject;
    uint32_t type;
};
static_assert(sizeof(void*) != 4 || sizeof(ACTIONSCRIPT_VALUE) == 40);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, memory) == 8);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, text) == 12);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, payload) == 16);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, functionObject) == 32);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_VALUE, type) == 36);

// A named property, an array element or a variable: keyed by name id or element index.
struct ACTIONSCRIPT_PROPERTY_NODE {
    ACTIONSCRIPT_LINK link;
    uint32_t id;
    ACTIONSCRIPT_VALUE value;
};
static_assert(sizeof(void*) != 4 || sizeof(ACTIONSCRIPT_PROPERTY_NODE) == 52);

// A ring of variable nodes with its count (locals of a call, timeline variables, globals).
struct ACTIONSCRIPT_VARIABLES {
    ACTIONSCRIPT_LINK ring;
    uint32_t count;
};

// The pools of a player memory, in their fixed order.
enum : uint32_t {
    FLASH_POOL_SHAPES, FLASH_POOL_BUTTONS, FLASH_POOL_EDIT_TEXTS, FLASH_POOL_STATIC_TEXTS, FLASH_POOL_SPRITES,
    FLASH_POOL_VARIABLES, FLASH_POOL_OBJECTS, FLASH_POOL_PROPERTIES, FLASH_POOL_VALUES, FLASH_POOL_COUNT
};

struct FLASH_PLAYER_MEMORY {
    ZQHEAPINTERFACE* heap;
    void* arena;
    uint32_t arenaSize;
    ZQHEAP2 strings;
    int32_t liveCount;
    int32_t initResult;
    void* blocks[FLASH_POOL_COUNT];
    alignas(ZQPOOLHEAP) uint8_t poolStorage[FLASH_POOL_COUNT][sizeof(ZQPOOLHEAP)];
};

// The header part of every script object: instances link through it into a display list.
class ZQACTIONSCRIPT_HEADER {
public:
    ACTIONSCRIPT_LINK headerLink;
};

class ZQACTIONSCRIPT_OBJECT : public ZQACTIONSCRIPT_HEADER {
public:
    explicit ZQACTIONSCRIPT_OBJECT(FLASH_PLAYER_MEMORY* memory);
    virtual ~ZQACTIONSCRIPT_OBJECT();
    virtual void ClearAll();
    virtual ACTIONSCRIPT_VALUE* GetElement(uint32_t index);
    virtual int32_t SetElement(uint32_t index, const ACTIONSCRIPT_VALUE* value);
    virtual int32_t Get(uint32_t id, ACTIONSCRIPT_VALUE* out);
    virtual int32_t Delete(uint32_t id);
    virtual int32_t Set(uint32_t id, const ACTIONSCRIPT_VALUE* value);
    virtual void Play() {}
    virtual void Stop() {}
    virtual void GotoLabel(uint32_t) {}
    virtual void GotoFrame(uint32_t) {}
    virtual void NotifyHost(const ACTIONSCRIPT_VALUE*) {}
    virtual int32_t GetDefaultText(ACTIONSCRIPT_VALUE*) { return 0; }
    // What the last release does before the storage goes back: plain objects clear their
    // properties; instances also leave their display lists.
    virtual void Release() { ClearAll(); }
    // The pool the object's storage came from.
    virtual uint32_t PoolIndex() const;

    // Runs the destructor and returns the storage to its pool (the deleting destructor).
    void Destroy();

    // The own property node of that id, or null (the prototype chain is not searched).
    ACTIONSCRIPT_PROPERTY_NODE* FindOwn(uint32_t id);

    FLASH_PLAYER_MEMORY* memory;
    ACTIONSCRIPT_VALUE* prototype;  // stands for property 29
    ACTIONSCRIPT_LINK named;
    ACTIONSCRIPT_LINK elements;
    uint16_t length;
    uint16_t referenceCount;
};
static_assert(sizeof(void*) != 4 || sizeof(ZQACTIONSCRIPT_OBJECT) == 40);

// ---- Player memory ----
void FlashMem_Init(FLASH_PLAYER_MEMORY* memory, ZQHEAPINTERFACE* heap);
// Nine element counts in pool order (0 counts as 1); 1 on success, else everything taken is
// given back and the memory stays empty.
int32_t FlashMem_SetUp(FLASH_PLAYER_MEMORY* memory, const uint32_t counts[FLASH_POOL_COUNT], uint32_t arenaSize);
void FlashMem_TearDown(FLASH_PLAYER_MEMORY* memory);
void* FlashMem_AllocPooled(FLASH_PLAYER_MEMORY* memory, uint32_t pool);
void FlashMem_FreePooled(FLASH_PLAYER_MEMORY* memory, uint32_t pool, void* block);
char* FlashMem_AllocString(FLASH_PLAYER_MEMORY* memory, uint32_t bytes);
char* FlashMem_DupString(FLASH_PLAYER_MEMORY* memory, const char* text);
void FlashMem_FreeString(FLASH_PLAYER_MEMORY* memory, const char* text);

ZQACTIONSCRIPT_OBJECT* FlashMem_NewObject(FLASH_PLAYER_MEMORY* memory);
void AsObject_AddRef(ZQACTIONSCRIPT_OBJECT* object);
void AsObject_Release(ZQACTIONSCRIPT_OBJECT* object);
// Gives every object's own property addProperty and an undefined prototype value; 0 on failure.
int32_t AsObject_Initialise(ZQACTIONSCRIPT_OBJECT* object, FLASH_PLAYER_MEMORY* memory);
void AsObject_SetLength(ZQACTIONSCRIPT_OBJECT* object, uint32_t length);

ACTIONSCRIPT_VALUE* FlashMem_NewValue(FLASH_PLAYER_MEMORY* memory);
void FlashMem_FreeValue(ACTIONSCRIPT_VALUE* value);
ACTIONSCRIPT_PROPERTY_NODE* FlashMem_NewNode(FLASH_PLAYER_MEMORY* memory, uint32_t pool);
void FlashMem_FreeNode(ACTIONSCRIPT_PROPERTY_NODE* node, uint32_t pool);

// ---- Values ----
void AsValue_Construct(ACTIONSCRIPT_VALUE* value, FLASH_PLAYER_MEMORY* memory);
void AsValue_Clear(ACTIONSCRIPT_VALUE* value);
void AsValue_SetUndefined(ACTIONSCRIPT_VALUE* value);
void AsValue_SetNull(ACTIONSCRIPT_VALUE* value);
void AsValue_SetBoolean(ACTIONSCRIPT_VALUE* value, uint32_t truth);
void AsValue_SetNumber(ACTIONSCRIPT_VALUE* value, float number);
void AsValue_SetPoolString(ACTIONSCRIPT_VALUE* value, uint32_t id);
// 0 when the string heap is full (the value is then undefined).
int32_t AsValue_SetOwnedString(ACTIONSCRIPT_VALUE* value, const char* text);
int32_t AsValue_SetOwnedBytes(ACTIONSCRIPT_VALUE* value, const char* text, uint32_t offset, uint32_t count);
void AsValue_SetObject(ACTIONSCRIPT_VALUE* value, ZQACTIONSCRIPT_OBJECT* object);
void AsValue_SetNativeFunction(ACTIONSCRIPT_VALUE* value, uint32_t number);
void AsValue_SetNativeAccessor(ACTIONSCRIPT_VALUE* value, uint32_t getter, uint32_t setter);
void AsValue_SetAccessor(ACTIONSCRIPT_VALUE* value, const ACTIONSCRIPT_VALUE* getter, const ACTIONSCRIPT_VALUE* setter);
// 0 when an owned text could not be copied.
int32_t AsValue_Assign(ACTIONSCRIPT_VALUE* destination, const ACTIONSCRIPT_VALUE* source);
int32_t AsValue_Concatenate(ACTIONSCRIPT_VALUE* destination, const char* a, const char* b);
int32_t AsValue_SetLowerCase(ACTIONSCRIPT_VALUE* destination, const char* text);
int32_t AsValue_SetUpperCase(ACTIONSCRIPT_VALUE* destination, const char* text);

float AsText_ToNumber(const char* text);
// Conversions with the movie's string pool and the context that runs toString methods (may be
// null: objects then have only their default text).
struct ACTIONSCRIPT_CONTEXT;
float AsValue_ToNumber(const ACTIONSCRIPT_VALUE* value, ACTIONSCRIPT_CONTEXT* context);
// The pool-less form of the instance property setters: pool strings read as empty, objects NaN.
float AsValue_ToNumberNoPool(const ACTIONSCRIPT_VALUE* value);
// Text of the value: into the pool, the owned text, a constant or the 512-byte buffer; null for
// native and accessor kinds.
const char* AsValue_ToString(const ACTIONSCRIPT_VALUE* value, char* buffer, ACTIONSCRIPT_CONTEXT* context);
int32_t AsValue_ToBoolean(const ACTIONSCRIPT_VALUE* value, ACTIONSCRIPT_CONTEXT* context);

// 1 for a string value (pool or owned), else 0.
int32_t ActionScriptValue_IsString(const ACTIONSCRIPT_VALUE* value);
// The object an object value holds, or a function value's function object; null otherwise.
ZQACTIONSCRIPT_OBJECT* ActionScriptValue_GetObject(const ACTIONSCRIPT_VALUE* value);
// The function description (the payload) of a function value; null otherwise.
uint32_t* ActionScriptValue_GetFunction(ACTIONSCRIPT_VALUE* value);

enum : uint32_t { AS_STACK_ENTRIES = 256, AS_REGISTER_COUNT = 5, AS_TEXT_BUFFER_BYTES = 512 };

// The interpreter's context (see flash/ascontext.h for its operations).
struct ACTIONSCRIPT_CONTEXT {
    FLASH_PLAYER_MEMORY* memory;
    ACTIONSCRIPT_PROPERTY_NODE* globalNode;
    ACTIONSCRIPT_LINK stack;  // sentinel; next is the top
    uint32_t stackCount;
    uint32_t frameIndex;
    uint32_t savedDepths[AS_STACK_ENTRIES];
    ACTIONSCRIPT_VARIABLES globals;
    uint32_t thisDepth, targetDepth, scopeDepth;
    ACTIONSCRIPT_VALUE* scratch1;
    ACTIONSCRIPT_VALUE* scratch0;
    ZQACTIONSCRIPT_OBJECT* targetStack[AS_STACK_ENTRIES];
    ZQACTIONSCRIPT_OBJECT* thisStack[AS_STACK_ENTRIES];
    ACTIONSCRIPT_VARIABLES* scopeStack[AS_STACK_ENTRIES];
    ACTIONSCRIPT_VALUE* registers[AS_REGISTER_COUNT];
    char textA[AS_TEXT_BUFFER_BYTES];
    char textB[AS_TEXT_BUFFER_BYTES];
    int32_t initResult;
    ZQACTIONSCRIPT_OBJECT* root;  // the movie of this context
    const char* stringPool;
};
static_assert(sizeof(void*) != 4 || sizeof(ACTIONSCRIPT_CONTEXT) == 5208);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_CONTEXT, stack) == 8);
static_assert(sizeof(void*) != 4 || offsetof(ACTIONSCRIPT_CONTEXT, stackCount) == 16);

// Takes the top value off the stack and links it to itself; null when the stack is empty.
ACTIONSCRIPT_VALUE* ActionScript_PopValue(ACTIONSCRIPT_CONTEXT* context);

/*
 * Interprets script bytecode against a context: instructions take operands from a linked value
 * stack, work on variables and script objects, and push results back. A run goes through RunBlock,
 * which manages the instruction budget, into RunInstructions; script calls go through CallBody,
 * which runs the callee as a nested block, and native routines go through AsContext_CallNative.
 * Every call works inside a stack frame, whose base depth keeps popping code away from the
 * caller's values. The budget, the run depth and the random generator are shared by all contexts
 * through g_player. AsContext_SetUp must succeed before a block will run, and the push and pop
 * functions for scopes, targets, this objects and frames must be called in matching pairs.
 */
#include "flash/ascontext.h"

#include <cmath>
#include <cstring>

#include "core/hash.h"
#include "flash/actionscript_local.h"

namespace {

// A script that never ends would hold the frame for ever: one run (with every call it makes)
// may take this many instructions before it is stopped with failure.
constexpr uint32_t kDefaultInstructionBudget = 1000000;

// One instance serves all contexts, so a script started on another context from within a run draws
// on the same remaining steps.
struct AS_PLAYER {
    RANDOM_GENERATOR random;
    bool seeded;
    uint32_t runDepth;    // nested runs of blocks (calls run blocks too)
    uint32_t stepsLeft;   // of the outermost run
    uint32_t budget;
};
// runDepth starts at 0, which is what makes the first RunBlock load the budget into stepsLeft.
AS_PLAYER g_player{{}, false, 0, 0, kDefaultInstructionBudget};

using VALUE = ACTIONSCRIPT_VALUE;
using OBJECT = ZQACTIONSCRIPT_OBJECT;
using NODE = ACTIONSCRIPT_PROPERTY_NODE;

// Linear search from the oldest variable to the newest, since SetVar links new nodes at the end of
// the ring. A null set is accepted and finds nothing, so AsContext_DeleteVariable can pass "no
// scope" straight in.
NODE* FindVar(ACTIONSCRIPT_VARIABLES* s, uint32_t id)
{
    if (s == nullptr) return nullptr;
    for (ACTIONSCRIPT_LINK* l = s->ring.next; l != &s->ring; l = l->next)
        if (reinterpret_cast<NODE*>(l)->id == id) return reinterpret_cast<NODE*>(l);
    return nullptr;
}

// Reuses the node of that id, so an id occurs at most once in a ring filled through here. A null v
// only declares: a new node stays as it was made and an existing one keeps its value. The set
// itself must not be null, because a missing node is linked into it. Returns 0 when the pool has
// no node left or the assignment fails.
int32_t SetVar(FLASH_PLAYER_MEMORY* m, ACTIONSCRIPT_VARIABLES* s, uint32_t id, const VALUE* v)
{
    NODE* n = FindVar(s, id);
    if (n == nullptr) {
        n = FlashMem_NewNode(m, FLASH_POOL_VARIABLES);
        if (n == nullptr) return 0;
        n->id = id;
        Link_InsertBefore(&s->ring, &n->link);
        ++s->count;
    }
    if (v) return AsValue_Assign(&n->value, v);
    return 1;
}


// A float truncated toward zero, NaN and the out-of-range kept defined.
int32_t ToInt(float f)
{
    if (std::isnan(f)) return 0;
    // The constant cannot be held exactly in a float and becomes 2147483648, so this catches 2^31
    // and above. The largest float below it, 2147483520, still goes through the cast, which would
    // be undefined for anything larger.
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(f);
}

// The stack count at which the innermost frame began, or 0 outside any frame. With savedDepths[0]
// = 3 and five values on the stack, the current frame owns the top two.
uint32_t FrameBase(const ACTIONSCRIPT_CONTEXT* c) { return c->frameIndex ? c->savedDepths[c->frameIndex - 1] : 0; }

// Gives null when the frame is empty even though callers may have values further down; handing
// those out would let a callee consume its caller's operands.
VALUE* TopValue(ACTIONSCRIPT_CONTEXT* c)
{
    if (c->stackCount <= FrameBase(c)) return nullptr;
    return reinterpret_cast<VALUE*>(c->stack.next);
}

// The stack takes ownership of v. Its old links are overwritten without being unhooked, so v must
// be in no list when it comes here.
void PushLink(ACTIONSCRIPT_CONTEXT* c, VALUE* v)
{
    v->link.next = c->stack.next;
    v->link.previous = &c->stack;
    c->stack.next->previous = &v->link;
    c->stack.next = &v->link;
    ++c->stackCount;
}

// Argument counts come from scripts: no more are taken than the frame holds.
uint32_t Arguments(const ACTIONSCRIPT_CONTEXT* c, uint32_t argc)
{
    // A negative count from a script arrives as a huge unsigned number and is cut down here too:
    // -1 becomes 4294967295, and with two values in the frame the result is 2. The subtraction
    // relies on the stack never being popped below the frame's base.
    const uint32_t held = c->stackCount - FrameBase(c);
    return argc < held ? argc : held;
}

// The top of the current frame taken off; an empty frame gives a new undefined value. Null only
// when no value can be allocated.
VALUE* Pop(ACTIONSCRIPT_CONTEXT* c)
{
    // The caller owns the result in both cases and must free it or push it back.
    if (c->stackCount > FrameBase(c)) return ActionScript_PopValue(c);
    return FlashMem_NewValue(c->memory);
}

// The top of the current frame, an undefined one pushed when the frame is empty.
VALUE* Top(ACTIONSCRIPT_CONTEXT* c)
{
    // Unlike Pop, the value stays on the stack and belongs to it. Instructions that replace their
    // operand with a result write into this value in place.
    if (VALUE* t = TopValue(c)) return t;
    VALUE* v = FlashMem_NewValue(c->memory);
    if (v) PushLink(c, v);
    return v;
}

// Values popped by one instruction, freed together.
struct POPPED {
    // The slots own their values, so a value that goes back on the stack must have its slot set to
    // null first, or it would be freed while still linked.
    VALUE* v[3] = {nullptr, nullptr, nullptr};
    ~POPPED() { for (VALUE* x : v) FlashMem_FreeValue(x); }
};

// Writes out only on success; the new value is already on the stack, so a caller that fails
// afterwards leaves it there for the frame's clean-up.
int32_t PushNew(ACTIONSCRIPT_CONTEXT* c, VALUE** out)
{
    VALUE* v = FlashMem_NewValue(c->memory);
    if (v == nullptr) return 0;
    PushLink(c, v);
    *out = v;
    return 1;
}

// The context's stacks of scopes, targets, "this" objects and frame depths: a full one refuses.
template <typename T> int32_t PushOn(T* stack, uint32_t& depth, T value)
{
    // Depth 255 still accepts one entry and makes the stack full at 256; a refused push changes
    // nothing, so it must not be followed by a pop.
    if (depth >= AS_STACK_ENTRIES) return 0;
    stack[depth++] = value;
    return 1;
}
void PopOff(uint32_t& depth)
{
    if (depth) --depth;
}

// Called whenever the current this object or target changes, so that no scratch content carries
// over from one object to the next.
void ResetScratch(ACTIONSCRIPT_CONTEXT* c)
{
    if (c->scratch0) AsValue_Clear(c->scratch0);
    if (c->scratch1) AsValue_Clear(c->scratch1);
}

OBJECT* ObjectOf(const VALUE* v) { return ActionScriptValue_GetObject(v); }

// Turns the null that native and accessor kinds give into an empty text, so callers can use strlen
// and strcmp directly. The result may lie in the buffer or in the value itself: it lasts only
// until either changes, and two texts needed at once must use two buffers.
const char* Text(ACTIONSCRIPT_CONTEXT* c, const VALUE* v, char* buffer)
{
    const char* t = AsValue_ToString(v, buffer, c);
    return t ? t : "";
}

// Clamped text positions.
uint32_t Clamp(int32_t at, uint32_t length) { return at < 0 ? 0u : static_cast<uint32_t>(at) > length ? length : static_cast<uint32_t>(at); }

int32_t RunBlock(ACTIONSCRIPT_CONTEXT* c, const uint8_t* code, uint32_t length);

// Runs a script function described by d: d[1] holds the parameter count in its low half and the
// body length in bytes in its high half, d[2] the address of the parameter ids and d[3] that of
// the body. The arguments are popped, the first one from the top, into a scope that lives on the
// native stack. On success one value, the result, has taken their place. With asMethod, self
// becomes the this object; otherwise the caller's this stays in force.
int32_t CallBody(ACTIONSCRIPT_CONTEXT* c, OBJECT* self, bool asMethod, const uint32_t* d, uint32_t argc)
{
    const uint32_t paramCount = d[1] & 0xFFFFu, bodyLength = d[1] >> 16;
    // Parameter ids lie in the instruction stream, which keeps no alignment.
    const uint8_t* params = PtrOf<const uint8_t>(d[2]);
    auto param = [params](uint32_t i) {
        uint32_t id;
        std::memcpy(&id, params + 4 * i, 4);
        return id;
    };
    const uint8_t* body = PtrOf<const uint8_t>(d[3]);
    // All the depths are tested before anything is pushed, so a refusal leaves the context and the
    // arguments untouched, and the pushes below need no checks of their own.
    if (c->scopeDepth >= AS_STACK_ENTRIES || c->frameIndex >= AS_STACK_ENTRIES ||
        (asMethod && c->thisDepth >= AS_STACK_ENTRIES))
        return 0;  // nesting past the stacks
    argc = Arguments(c, argc);
    ACTIONSCRIPT_VARIABLES scope;
    AsVariables_Init(&scope);
    c->scopeStack[c->scopeDepth++] = &scope;
    bool ok = true;
    for (uint32_t i = 0; i < argc; ++i) {
        VALUE* a = Pop(c);
        if (a == nullptr) { ok = false; break; }
        // Arguments beyond the parameter count are still popped and freed, so they do not stay
        // behind under the result.
        if (i < paramCount && params && !SetVar(c->memory, &scope, param(i), a)) ok = false;
        FlashMem_FreeValue(a);
        if (!ok) break;
    }
    // Parameters without an argument are declared all the same. Otherwise a lookup inside the body
    // would pass over the scope and find a global variable of the same name.
    for (uint32_t i = argc; ok && i < paramCount && params; ++i)
        if (!SetVar(c->memory, &scope, param(i), nullptr)) ok = false;
    if (!ok) {
        --c->scopeDepth;
        AsContext_FreeVariables(&scope);
        return 0;
    }
    // Saved after the arguments are gone, so the callee starts with an empty frame. With five
    // values on the stack and two arguments, the saved depth is 3 and the call ends with a count
    // of 4.
    c->savedDepths[c->frameIndex++] = c->stackCount;
    if (asMethod) {
        c->thisStack[c->thisDepth++] = self;
        ResetScratch(c);
    }
    // A function without a body succeeds and yields undefined through the step below. A failing
    // body does not return early, because the scope, the this object and the frame must be taken
    // down in any case.
    int32_t result = body ? RunBlock(c, body, bodyLength) : 1;
    // The callee's frame is still open here, so this sees only values the body left and not those
    // of the caller.
    if (TopValue(c) == nullptr) {
        VALUE* u;
        if (!PushNew(c, &u)) result = 0;
    }
    if (asMethod) {
        --c->thisDepth;
        ResetScratch(c);
    }
    // The scope is a local of this function, so its pointer has to leave scopeStack before the
    // function returns.
    --c->scopeDepth;
    // Keep the frame's top, discard the rest of the frame.
    const uint32_t base = c->savedDepths[--c->frameIndex];
    // Taken off before the rest is discarded, since it lies above the values to be freed; it is
    // pushed again once the frame is closed and so belongs to the caller's frame.
    VALUE* kept = c->stackCount > base ? ActionScript_PopValue(c) : nullptr;
    while (c->stackCount > base) FlashMem_FreeValue(ActionScript_PopValue(c));
    if (kept) PushLink(c, kept);
    AsContext_FreeVariables(&scope);
    return result;
}

// Calls what a property or variable holds, with `self` as this (null: a plain call).
int32_t CallHeld(ACTIONSCRIPT_CONTEXT* c, OBJECT* self, VALUE* f, uint32_t argc, bool method)
{
    if (f->type == ACTIONSCRIPT_TYPE_FUNCTION) return CallBody(c, self, method, f->payload, argc);
    if (f->type == ACTIONSCRIPT_TYPE_NATIVE_FUNCTION) return AsContext_CallNative(c, f->payload[0], self, argc);
    return 1;
}

// The left operand alone chooses the kind of comparison: a string on the left compares both as
// text, anything else compares both as numbers. As text "10" is less than "9", because '1' sorts
// before '9'. A NaN on either side of a numeric comparison gives 0 for less and for greater.
int32_t Compare(ACTIONSCRIPT_CONTEXT* c, const VALUE* l, const VALUE* r, bool less)
{
    if (ActionScriptValue_IsString(l)) {
        const int32_t k = std::strcmp(Text(c, l, c->textA), Text(c, r, c->textB));
        return less ? k < 0 : k > 0;
    }
    const float a = AsValue_ToNumber(l, c), b = AsValue_ToNumber(r, c);
    return less ? a < b : a > b;
}

// Undefined and null, the two lowest type numbers, equal each other and no other kind. A string on
// the left compares as text; other kinds compare as numbers with a tolerance, so 1 and 1.0005 are
// equal while 1 and 1.002 are not. A NaN makes the difference NaN and the result 0.
int32_t Equals(ACTIONSCRIPT_CONTEXT* c, const VALUE* l, const VALUE* r)
{
    const bool ln = l->type <= ACTIONSCRIPT_TYPE_NULL, rn = r->type <= ACTIONSCRIPT_TYPE_NULL;
    if (ln || rn) return ln && rn;
    if (ActionScriptValue_IsString(l)) return std::strcmp(Text(c, l, c->textA), Text(c, r, c->textB)) == 0;
    const double d = double(AsValue_ToNumber(l, c)) - double(AsValue_ToNumber(r, c));
    return std::fabs(d) < 0.001;
}

int32_t StrictEquals(ACTIONSCRIPT_CONTEXT* c, const VALUE* l, const VALUE* r)
{
    if (l->type != r->type) return 0;
    if (ActionScriptValue_IsString(l)) return std::strcmp(Text(c, l, c->textA), Text(c, r, c->textB)) == 0;
    if (l->type <= ACTIONSCRIPT_TYPE_NULL) return 1;
    // Exact, without the tolerance of Equals: 1 and 1.0005 differ here.
    return AsValue_ToNumber(l, c) == AsValue_ToNumber(r, c);
}

// String methods on a subject text; the arguments are popped first argument first.
int32_t StringMethod(ACTIONSCRIPT_CONTEXT* c, const VALUE* subject, uint32_t id, uint32_t argc)
{
    static const uint32_t kIds[] = {AS_ID_CHARAT, AS_ID_FROMCHARCODE, AS_ID_SUBSTR, AS_ID_SUBSTRING, AS_ID_SLICE,
                                    AS_ID_INDEXOF, AS_ID_CHARCODEAT, AS_ID_CONCAT, AS_ID_LASTINDEXOF,
                                    AS_ID_TOLOWERCASE, AS_ID_TOUPPERCASE};
    bool known = false;
    for (uint32_t k : kIds) known |= k == id;
    if (!known) return 1;
    // s may lie in textA, so from here on argument texts may be written only to textB.
    const char* s = Text(c, subject, c->textA);
    const uint32_t n = static_cast<uint32_t>(std::strlen(s));
    // Allocated before any argument is popped, so running out of values here leaves the stack as
    // it was.
    VALUE* result = FlashMem_NewValue(c->memory);
    if (result == nullptr) return 0;
    // The first two arguments are kept (first argument first); further ones are discarded,
    // except by concat, which reads them all. Missing arguments read as undefined.
    POPPED args;
    argc = Arguments(c, argc);
    if (id != AS_ID_CONCAT) {
        for (uint32_t i = 0; i < argc; ++i) {
            VALUE* a = Pop(c);
            if (a == nullptr) {
                FlashMem_FreeValue(result);
                return 0;
            }
            if (i < 2) args.v[i] = a;
            else FlashMem_FreeValue(a);
        }
    }
    auto arg = [&](int i) -> VALUE* { return args.v[i]; };
    // An absent argument gives 0, and so does one that converts to NaN.
    auto integer = [&](int i) -> int32_t { VALUE* a = arg(i); return a ? ToInt(AsValue_ToNumber(a, c)) : 0; };
    int32_t ok = 1;
    switch (id) {
    case AS_ID_CHARAT: {
        // A position at or past the end picks the terminator, so the result is the empty string; a
        // negative one counts as 0.
        const uint32_t at = Clamp(integer(0), n);
        c->textB[0] = at < n ? s[at] : 0;
        c->textB[1] = 0;
        ok = AsValue_SetOwnedString(result, c->textB);
        break;
    }
    case AS_ID_FROMCHARCODE:
        // Only the low eight bits of the code are kept: 65 gives "A" and so does 321, which is 256
        // + 65. Code 0 gives an empty string.
        c->textB[0] = static_cast<char>(integer(0));
        c->textB[1] = 0;
        ok = AsValue_SetOwnedString(result, c->textB);
        break;
    case AS_ID_SUBSTR: {
        const uint32_t from = Clamp(integer(0), n);
        // The count is limited to what follows the start. For "hello" with start 3 and count 9, n
        // - from is 2 and the result is "lo". The start is clamped to n first, so the subtraction
        // cannot wrap.
        const uint32_t count = Clamp(integer(1), n - from);
        ok = AsValue_SetOwnedBytes(result, s, from, count);
        break;
    }
    case AS_ID_SUBSTRING:
    case AS_ID_SLICE: {
        const uint32_t from = Clamp(integer(0), n);
        const uint32_t to = Clamp(integer(1), n);
        // The second argument is an end position, not a count: "hello" from 1 to 3 gives two
        // characters, "el". An end at or before the start gives an empty string instead of a
        // wrapped count.
        ok = AsValue_SetOwnedBytes(result, s, from, to > from ? to - from : 0);
        break;
    }
    case AS_ID_INDEXOF: {
        VALUE* needle = arg(0);
        const int32_t start = integer(1);
        const char* t = needle ? Text(c, needle, c->textB) : "";
        const uint32_t tn = static_cast<uint32_t>(std::strlen(t));
        int32_t found = -1;
        // The bound keeps memcmp inside the text, and a needle longer than the rest ends the loop
        // at once. For "banana", "an" and start 2, position 2 fails and 3 is the result. An empty
        // needle matches at the start position.
        for (uint32_t i = Clamp(start, n); i + tn <= n; ++i)
            if (std::memcmp(s + i, t, tn) == 0) { found = static_cast<int32_t>(i); break; }
        AsValue_SetNumber(result, static_cast<float>(found));
        break;
    }
    case AS_ID_CHARCODEAT: {
        const uint32_t at = Clamp(integer(0), n);
        // The cast through uint8_t makes bytes above 127 read as 128 to 255 whether or not char is
        // signed; a position past the end gives 0.
        AsValue_SetNumber(result, at < n ? static_cast<float>(static_cast<uint8_t>(s[at])) : 0.0f);
        break;
    }
    case AS_ID_CONCAT: {
        ok = AsValue_SetOwnedString(result, s);
        for (uint32_t i = 0; ok && i < argc; ++i) {
            VALUE* a = Pop(c);
            if (a == nullptr) { ok = 0; break; }
            const char* t = Text(c, a, c->textB);
            // Joined in a separate value because the text being extended belongs to result and is
            // still being read while the new one is written.
            VALUE joined;
            AsValue_Construct(&joined, c->memory);
            ok = AsValue_Concatenate(&joined, result->text, t);
            FlashMem_FreeValue(a);
            if (ok) ok = AsValue_Assign(result, &joined);
            AsValue_Clear(&joined);
        }
        break;
    }
    case AS_ID_LASTINDEXOF: {
        VALUE* needle = arg(0);
        const uint32_t within = Clamp(integer(1), n);
        const char* t = needle ? Text(c, needle, c->textB) : "";
        const uint32_t tn = static_cast<uint32_t>(std::strlen(t));
        int32_t found = -1;
        for (uint32_t i = 0; i + tn <= within; ++i)
            if (std::memcmp(s + i, t, tn) == 0) found = static_cast<int32_t>(i);
        AsValue_SetNumber(result, static_cast<float>(found));
        break;
    }
    case AS_ID_TOLOWERCASE: ok = AsValue_SetLowerCase(result, s); break;
    case AS_ID_TOUPPERCASE: ok = AsValue_SetUpperCase(result, s); break;
    default: break;
    }
    if (!ok) {
        FlashMem_FreeValue(result);
        return 0;
    }
    PushLink(c, result);
    return 1;
}

// Reads a 32-bit operand at byte `at` of the instruction, when the instruction holds it.
bool Operand(const uint8_t* ins, uint32_t insLength, uint32_t at, uint32_t* out)
{
    if (at + 4 > insLength) return false;
    std::memcpy(out, ins + at, 4);
    return true;
}

int32_t RunInstructions(ACTIONSCRIPT_CONTEXT* c, const uint8_t* code, uint32_t length);

int32_t RunBlock(ACTIONSCRIPT_CONTEXT* c, const uint8_t* code, uint32_t length)
{
    // Only the outermost run refills the steps; refilling in nested runs would let a script escape
    // the limit by calling functions.
    if (g_player.runDepth++ == 0) g_player.stepsLeft = g_player.budget;
    const int32_t result = RunInstructions(c, code, length);
    // RunInstructions has many exits, and this wrapper brings the depth back for all of them. A
    // depth left too high would stop later runs from getting a fresh budget.
    --g_player.runDepth;
    return result;
}

// Runs one block to its end, to a return instruction or to the first failure. An instruction
// starts with a 16-bit opcode and a 16-bit length that includes these four bytes, both low byte
// first. On failure the values pushed so far stay on the stack, and whoever opened the frame
// discards them.
int32_t RunInstructions(ACTIONSCRIPT_CONTEXT* c, const uint8_t* code, uint32_t length)
{
    uint32_t offset = 0;
    while (offset < length) {
        if (g_player.stepsLeft == 0) return 0;
        --g_player.stepsLeft;
        // The header itself must fit in what is left before its four bytes are read.
        if (length - offset < 4) return 0;
        const uint8_t* ins = code + offset;
        const uint16_t op = static_cast<uint16_t>(ins[0] | ins[1] << 8);
        // Put together from bytes, so neither alignment nor the machine's byte order matters:
        // bytes 12 and 1 give 12 + 256 = 268.
        const uint32_t insLength = static_cast<uint32_t>(ins[2] | ins[3] << 8);
        // A length of 0 would never advance; one past the block would read beyond it.
        if (insLength < 4 || insLength > length - offset) return 0;
        uint32_t advance = insLength;
        uint32_t w = 0;
        // Declared inside the loop, so the operands an instruction popped are freed on each way
        // out of it: break, continue and return.
        POPPED p;
        switch (op) {
        case AS_OP_PUSH_FLOAT:
        case AS_OP_PUSH_BOOLEAN:
        case AS_OP_PUSH_INT:
        case AS_OP_PUSH_STRING: {
            if (!Operand(ins, insLength, 4, &w)) return 0;
            VALUE* v;
            if (!PushNew(c, &v)) return 0;
            if (op == AS_OP_PUSH_FLOAT) { float f; std::memcpy(&f, &w, 4); AsValue_SetNumber(v, f); }
            // The operand word is kept as it stands. Writing the type directly is enough because
            // the value is new and holds nothing to release.
            if (op == AS_OP_PUSH_BOOLEAN) { v->payload[0] = w; v->type = ACTIONSCRIPT_TYPE_BOOLEAN; }
            // Numbers are 32-bit floats, so integers beyond 2^24 can lose their last digits:
            // 16777217 is stored as 16777216.
            if (op == AS_OP_PUSH_INT) AsValue_SetNumber(v, static_cast<float>(static_cast<int32_t>(w)));
            if (op == AS_OP_PUSH_STRING) AsValue_SetPoolString(v, w);
            break;
        }
        case AS_OP_PUSH_NULL: {
            VALUE* v;
            if (!PushNew(c, &v)) return 0;
            AsValue_SetNull(v);
            break;
        }
        case AS_OP_PUSH_REGISTER:
        case AS_OP_STORE_REGISTER: {
            // The register number comes from the code stream, so it is checked before it indexes
            // the array; valid ones are 0 to 4.
            if (!Operand(ins, insLength, 4, &w) || w >= AS_REGISTER_COUNT) return 0;
            if (op == AS_OP_PUSH_REGISTER) {
                VALUE* v;
                if (!PushNew(c, &v) || !AsValue_Assign(v, c->registers[w])) return 0;
            } else {
                // Storing leaves the value on the stack, so it can still be used by the next
                // instruction.
                VALUE* t = Top(c);
                if (t == nullptr || !AsValue_Assign(c->registers[w], t)) return 0;
            }
            break;
        }
        // The instruction holds the name id at 4, the packed counts at 8 and the parameter ids
        // from 12; the body follows directly after the instruction. The function value keeps
        // addresses into this code and copies none of it, so the block must outlive every function
        // defined in it.
        case AS_OP_DEFINE_FUNCTION: {
            uint32_t name = 0, counts = 0;
            if (!Operand(ins, insLength, 4, &name) || !Operand(ins, insLength, 8, &counts)) return 0;
            const uint32_t paramCount = counts & 0xFFFFu, bodyLength = counts >> 16;
            // The length check above guarantees insLength fits in the rest of the block, so the
            // subtraction cannot wrap, and the body is known to lie inside the block before its
            // address is stored.
            if (12 + 4 * paramCount > insLength || bodyLength > length - offset - insLength) return 0;
            OBJECT* fo = FlashMem_NewObject(c->memory);
            if (fo == nullptr) return 0;
            OBJECT* proto = FlashMem_NewObject(c->memory);
            if (proto == nullptr) { AsObject_Release(fo); return 0; }
            VALUE pv;
            AsValue_Construct(&pv, c->memory);
            AsValue_SetObject(&pv, proto);
            AsObject_Release(proto);
            const int32_t set = fo->Set(AS_ID_PROTOTYPE, &pv);
            AsValue_Clear(&pv);
            VALUE fv;
            AsValue_Construct(&fv, c->memory);
            // The four words are laid out as CallBody reads them: counts in word 1, parameter ids
            // in word 2, body in word 3.
            fv.payload[0] = name;
            fv.payload[1] = counts;
            fv.payload[2] = Ptr(ins + 12);
            fv.payload[3] = Ptr(ins + insLength);
            fv.functionObject = fo;  // the value takes the allocation's reference
            fv.type = ACTIONSCRIPT_TYPE_FUNCTION;
            int32_t ok = set;
            if (ok) {
                // A function with a name becomes a global and pushes nothing; one with name id 0
                // is pushed as a value.
                if (name != 0) ok = AsContext_DefineGlobal(c, name, &fv);
                else {
                    VALUE* v;
                    ok = PushNew(c, &v) && AsValue_Assign(v, &fv);
                }
            }
            // Also gives back the creation reference of fo, which is why no separate release
            // follows on either path.
            AsValue_Clear(&fv);
            if (!ok) return 0;
            // Steps over the body so that defining a function does not run it. At offset 20, with
            // one parameter (16 bytes) and a body of 40, the next instruction is at 76.
            advance = insLength + bodyLength;
            break;
        }
        // From the top the stack holds the function's name, the argument count and then the
        // arguments, the first one uppermost. The count is not limited here; the call itself cuts
        // it down to what the frame holds.
        case AS_OP_CALL_FUNCTION: {
            VALUE* t = TopValue(c);
            if (t == nullptr || !ActionScriptValue_IsString(t)) break;
            p.v[0] = Pop(c);
            p.v[1] = Pop(c);
            if (p.v[1] == nullptr) return 0;
            const uint32_t argc = static_cast<uint32_t>(ToInt(AsValue_ToNumber(p.v[1], c)));
            VALUE f;
            AsValue_Construct(&f, c->memory);
            AsContext_GetVariable(c, p.v[0]->payload[0], &f);
            // The value is looked up into a local, so its description stays in place even if the
            // body redefines the variable it came from.
            const int32_t ok = CallHeld(c, nullptr, &f, argc, false);
            AsValue_Clear(&f);
            if (!ok) return 0;
            break;
        }
        case AS_OP_RETURN: {
            // The result is lifted off before the frame is emptied and then put back, so CallBody
            // finds it as the only value. With an empty frame nothing is pushed and CallBody
            // supplies undefined.
            VALUE* kept = TopValue(c) ? ActionScript_PopValue(c) : nullptr;
            const uint32_t base = FrameBase(c);
            while (c->stackCount > base) FlashMem_FreeValue(ActionScript_PopValue(c));
            if (kept) PushLink(c, kept);
            return 1;
        }
        // Builds an object from a name and an argument count. A function gives the new object its
        // prototype property and becomes its constructor; a plain object serves as the prototype
        // itself. The constructor, if the new object finds one, then runs with that object as
        // this.
        case AS_OP_NEW: {
            p.v[0] = Pop(c);
            p.v[1] = Pop(c);
            if (p.v[1] == nullptr) return 0;
            const uint32_t argc = static_cast<uint32_t>(ToInt(AsValue_ToNumber(p.v[1], c)));
            VALUE f;
            AsValue_Construct(&f, c->memory);
            AsContext_GetVariable(c, p.v[0]->payload[0], &f);
            OBJECT* source = f.type == ACTIONSCRIPT_TYPE_FUNCTION ? f.functionObject
                             : f.type == ACTIONSCRIPT_TYPE_OBJECT ? ObjectOf(&f) : nullptr;
            if (source == nullptr) { AsValue_Clear(&f); break; }
            OBJECT* n = FlashMem_NewObject(c->memory);
            if (n == nullptr) { AsValue_Clear(&f); return 0; }
            int32_t ok = 1;
            VALUE pv;
            AsValue_Construct(&pv, c->memory);
            if (f.type == ACTIONSCRIPT_TYPE_FUNCTION) {
                source->Get(AS_ID_PROTOTYPE, &pv);
                ok = n->Set(AS_ID_PROTOTYPE, &pv) && n->Set(AS_ID_CONSTRUCTOR, &f);
            } else {
                AsValue_SetObject(&pv, source);
                ok = n->Set(AS_ID_PROTOTYPE, &pv);
            }
            AsValue_Clear(&pv);
            AsValue_Clear(&f);
            VALUE ctor;
            AsValue_Construct(&ctor, c->memory);
            if (ok && n->Get(AS_ID_CONSTRUCTOR, &ctor) && ctor.type == ACTIONSCRIPT_TYPE_FUNCTION) {
                ok = CallBody(c, n, true, ctor.payload, argc);
                // CallBody leaves one value on success. The constructor's result is dropped so
                // that the new object ends up in the place of the arguments.
                if (ok) FlashMem_FreeValue(ActionScript_PopValue(c));
            }
            AsValue_Clear(&ctor);
            VALUE* v = nullptr;
            if (ok && PushNew(c, &v)) AsValue_SetObject(v, n);
            // Ends the creation reference; from here the pushed value is what holds the object,
            // and if the push failed the object goes with this release.
            AsObject_Release(n);
            if (!ok || v == nullptr) return 0;
            break;
        }
        case AS_OP_DELETE_MEMBER: {
            p.v[0] = Pop(c);
            VALUE* t = Top(c);
            if (p.v[0] == nullptr || t == nullptr) return 0;
            OBJECT* o = ObjectOf(t);
            // Deleted before the boolean is written, because t is the value that holds the object
            // and is overwritten by the result.
            const int32_t r = o ? o->Delete(p.v[0]->payload[0]) : 0;
            AsValue_SetBoolean(t, r);
            break;
        }
        case AS_OP_DELETE_VARIABLE: {
            VALUE* t = Top(c);
            if (t == nullptr) return 0;
            AsValue_SetBoolean(t, AsContext_DeleteVariable(c, t->payload[0]));
            break;
        }
        // From the top: the method's name, the object, the argument count, then the arguments. A
        // string as the object goes to StringMethod, since strings have no script object to look
        // the method up in.
        case AS_OP_CALL_METHOD: {
            p.v[0] = Pop(c);
            p.v[1] = Pop(c);
            p.v[2] = Pop(c);
            if (p.v[2] == nullptr || p.v[1] == nullptr || p.v[0] == nullptr) return 0;
            const uint32_t argc = static_cast<uint32_t>(ToInt(AsValue_ToNumber(p.v[2], c)));
            if (ActionScriptValue_IsString(p.v[1])) {
                if (!StringMethod(c, p.v[1], p.v[0]->payload[0], argc)) return 0;
                break;
            }
            OBJECT* o = ObjectOf(p.v[1]);
            if (o == nullptr) break;
            VALUE f;
            AsValue_Construct(&f, c->memory);
            o->Get(p.v[0]->payload[0], &f);
            // Holds the object for the length of the call, whatever the method does to the
            // variables that refer to it.
            AsObject_AddRef(o);
            const int32_t ok = CallHeld(c, o, &f, argc, true);
            AsObject_Release(o);
            AsValue_Clear(&f);
            if (!ok) return 0;
            break;
        }
        case AS_OP_SET_MEMBER: {
            p.v[0] = Pop(c);  // value
            p.v[1] = Pop(c);  // name
            p.v[2] = Pop(c);  // object
            if (p.v[2] == nullptr || p.v[1] == nullptr || p.v[0] == nullptr) return 0;
            OBJECT* o = ObjectOf(p.v[2]);
            if (o == nullptr) break;
            // A pool string names a property by its id; any other kind of name is converted to a
            // number and used as an element index. Negative indices are ignored.
            if (p.v[1]->type == ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING) {
                const uint32_t id = p.v[1]->payload[0];
                VALUE held;
                AsValue_Construct(&held, c->memory);
                // The present content is read first, since assigning to an accessor property must
                // run its setter rather than replace it.
                o->Get(id, &held);
                int32_t ok = 1;
                if (held.type == ACTIONSCRIPT_TYPE_ACCESSOR || held.type == ACTIONSCRIPT_TYPE_NATIVE_ACCESSOR) {
                    PushLink(c, p.v[0]);
                    // The stack owns the value from here on; left in p it would be freed a second
                    // time.
                    p.v[0] = nullptr;
                    AsObject_AddRef(o);
                    if (held.type == ACTIONSCRIPT_TYPE_ACCESSOR) {
                        // Builds a call description for the setter with one parameter. Word 0 of
                        // an accessor packs the setter's body length in its high half and the
                        // getter's in its low half: 0x00300018 means 48 and 24 bytes, so the
                        // setter gets 0x00300001 and the getter, in the member read, 0x00180000.
                        // The functionObject field here carries the address of the setter's body.
                        const uint32_t d[4] = {0, 1u | (held.payload[0] & 0xFFFF0000u), held.payload[2],
                                               Ptr(held.functionObject)};
                        ok = CallBody(c, o, true, d, 1);
                    } else {
                        ok = AsContext_CallNative(c, held.payload[1], o, 1);
                    }
                    AsObject_Release(o);
                    // Script and native setters both leave a result, which an assignment has no
                    // use for.
                    if (ok) FlashMem_FreeValue(ActionScript_PopValue(c));
                } else {
                    ok = o->Set(id, p.v[0]);
                }
                AsValue_Clear(&held);
                if (!ok) return 0;
            } else {
                const int32_t index = ToInt(AsValue_ToNumber(p.v[1], c));
                if (index >= 0 && !o->SetElement(static_cast<uint32_t>(index), p.v[0])) return 0;
            }
            break;
        }
        case AS_OP_GET_MEMBER: {
            p.v[0] = Pop(c);
            VALUE* t = Top(c);
            if (p.v[0] == nullptr || t == nullptr) return 0;
            if (ActionScriptValue_IsString(t)) {
                if (p.v[0]->type == ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING && p.v[0]->payload[0] == AS_ID_LENGTH)
                    AsValue_SetNumber(t, static_cast<float>(std::strlen(Text(c, t, c->textA))));
                else
                    AsValue_SetUndefined(t);
                break;
            }
            OBJECT* o = ObjectOf(t);
            // Read into a local first: t still holds the object while the property is fetched, and
            // writing straight into it could end the object in the middle of the read.
            VALUE got;
            AsValue_Construct(&got, c->memory);
            if (o) {
                if (p.v[0]->type == ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING) o->Get(p.v[0]->payload[0], &got);
                else {
                    const int32_t index = ToInt(AsValue_ToNumber(p.v[0], c));
                    if (index >= 0)
                        if (VALUE* e = o->GetElement(static_cast<uint32_t>(index))) AsValue_Assign(&got, e);
                }
            }
            if (o && (got.type == ACTIONSCRIPT_TYPE_ACCESSOR || got.type == ACTIONSCRIPT_TYPE_NATIVE_ACCESSOR)) {
                // The popped value may be the last thing that keeps the object, so the getter runs
                // under a reference of its own.
                AsObject_AddRef(o);
                VALUE* self = ActionScript_PopValue(c);  // the object leaves; the getter's result takes its place
                int32_t ok;
                if (got.type == ACTIONSCRIPT_TYPE_ACCESSOR) {
                    const uint32_t d[4] = {0, got.payload[0] << 16, got.payload[1], got.payload[3]};
                    ok = CallBody(c, o, true, d, 0);
                } else {
                    ok = AsContext_CallNative(c, got.payload[0], o, 0);
                }
                // t is this same value, so it must not be touched after this point.
                FlashMem_FreeValue(self);
                AsObject_Release(o);
                AsValue_Clear(&got);
                if (!ok) return 0;
            } else {
                const int32_t ok = AsValue_Assign(t, &got);
                AsValue_Clear(&got);
                if (!ok) return 0;
            }
            break;
        }
        case AS_OP_DECLARE_LOCAL: {
            p.v[0] = Pop(c);
            if (p.v[0] == nullptr) return 0;
            // Outside any scope there is nothing to declare in, and the instruction only consumes
            // the name. Declaring a local that already exists leaves its value alone.
            if (c->scopeDepth == 0) break;
            if (!SetVar(c->memory, c->scopeStack[c->scopeDepth - 1], p.v[0]->payload[0], nullptr)) return 0;
            break;
        }
        case AS_OP_DECLARE_LOCAL_VALUE:
        case AS_OP_SET_VARIABLE: {
            p.v[0] = Pop(c);
            p.v[1] = Pop(c);
            if (p.v[1] == nullptr || p.v[0] == nullptr) return 0;
            if (!AsContext_SetVariable(c, p.v[1]->payload[0], p.v[0])) return 0;
            break;
        }
        case AS_OP_GET_VARIABLE: {
            VALUE* t = Top(c);
            if (t == nullptr) return 0;
            // The name String stays as it is rather than being looked up, so that a method call on
            // it, such as fromCharCode, reaches StringMethod with a string as its subject.
            if (t->payload[0] == AS_ID_STRING && ActionScriptValue_IsString(t)) break;
            VALUE got;
            AsValue_Construct(&got, c->memory);
            // The result is not checked: an unknown name leaves got undefined, and that becomes
            // the variable's value for the script.
            AsContext_GetVariable(c, t->payload[0], &got);
            const int32_t ok = AsValue_Assign(t, &got);
            AsValue_Clear(&got);
            if (!ok) return 0;
            break;
        }
        // The right operand is popped and the left one is overwritten with the result, so the
        // stack shrinks by one.
        case AS_OP_ADD: case AS_OP_SUBTRACT: case AS_OP_DIVIDE: case AS_OP_MULTIPLY: case AS_OP_REMAINDER:
        case AS_OP_SHIFT_LEFT: case AS_OP_SHIFT_RIGHT: case AS_OP_SHIFT_RIGHT2: case AS_OP_AND: case AS_OP_OR:
        case AS_OP_XOR: case AS_OP_LESS: case AS_OP_GREATER: case AS_OP_EQUALS: case AS_OP_STRICT_EQUALS:
        case AS_OP_LOGICAL_OR: case AS_OP_LOGICAL_AND: {
            p.v[0] = Pop(c);
            VALUE* l = Top(c);
            VALUE* r = p.v[0];
            if (r == nullptr || l == nullptr) return 0;
            // A string on either side makes this a concatenation. The result is built apart from l
            // because l's own text may be one of the two sources.
            if (op == AS_OP_ADD && (ActionScriptValue_IsString(l) || ActionScriptValue_IsString(r))) {
                VALUE joined;
                AsValue_Construct(&joined, c->memory);
                int32_t ok = AsValue_Concatenate(&joined, Text(c, l, c->textA), Text(c, r, c->textB));
                if (ok) ok = AsValue_Assign(l, &joined);
                AsValue_Clear(&joined);
                if (!ok) return 0;
                break;
            }
            // The range test needs the four comparison opcodes to be numbered together, with
            // AS_OP_LESS lowest and AS_OP_STRICT_EQUALS highest.
            if (op >= AS_OP_LESS && op <= AS_OP_STRICT_EQUALS) {
                const int32_t b = op == AS_OP_LESS ? Compare(c, l, r, true)
                                  : op == AS_OP_GREATER ? Compare(c, l, r, false)
                                  : op == AS_OP_EQUALS ? Equals(c, l, r) : StrictEquals(c, l, r);
                AsValue_SetBoolean(l, b);
                break;
            }
            if (op == AS_OP_LOGICAL_OR || op == AS_OP_LOGICAL_AND) {
                // Both operands are already on the stack and both are converted, so nothing is
                // short-circuited.
                const int32_t a = AsValue_ToBoolean(l, c), b = AsValue_ToBoolean(r, c);
                AsValue_SetBoolean(l, op == AS_OP_LOGICAL_OR ? (a || b) : (a && b));
                break;
            }
            const double a = AsValue_ToNumber(l, c), b = AsValue_ToNumber(r, c);
            const int32_t ia = ToInt(static_cast<float>(a)), ib = ToInt(static_cast<float>(b));
            double x = 0;
            switch (op) {
            case AS_OP_ADD: x = a + b; break;
            case AS_OP_SUBTRACT: x = a - b; break;
            case AS_OP_DIVIDE: x = a / b; break;
            case AS_OP_MULTIPLY: x = a * b; break;
            // Zero as the dividend gives zero even when the divisor is zero, where fmod would give
            // NaN; other dividends with divisor zero do give NaN.
            case AS_OP_REMAINDER: x = a == 0 ? a : std::fmod(a, b); break;
            // Shifted as unsigned, because moving bits into the sign of a signed number is not
            // defined in all language versions. The mask keeps the count within 0 to 31, so 33
            // shifts by 1.
            case AS_OP_SHIFT_LEFT: x = static_cast<int32_t>(static_cast<uint32_t>(ia) << (ib & 31)); break;
            case AS_OP_SHIFT_RIGHT:
            case AS_OP_SHIFT_RIGHT2: x = ia >> (ib & 31); break;
            case AS_OP_AND: x = ia & ib; break;
            case AS_OP_OR: x = ia | ib; break;
            case AS_OP_XOR: x = ia ^ ib; break;
            default: break;
            }
            AsValue_SetNumber(l, static_cast<float>(x));
            break;
        }
        case AS_OP_INCREMENT:
        case AS_OP_DECREMENT:
        case AS_OP_TO_NUMBER:
        case AS_OP_NOT:
        case AS_OP_TEXT_LENGTH: {
            VALUE* t = Top(c);
            if (t == nullptr) return 0;
            if (op == AS_OP_NOT) { AsValue_SetBoolean(t, !AsValue_ToBoolean(t, c)); break; }
            if (op == AS_OP_TEXT_LENGTH) {
                AsValue_SetNumber(t, static_cast<float>(std::strlen(Text(c, t, c->textA))));
                break;
            }
            const double a = AsValue_ToNumber(t, c);
            AsValue_SetNumber(t, static_cast<float>(op == AS_OP_INCREMENT ? a + 1 : op == AS_OP_DECREMENT ? a - 1 : a));
            break;
        }
        case AS_OP_TO_STRING: {
            VALUE* t = Top(c);
            if (t == nullptr) return 0;
            // A separate value again, since the text returned for t may be t's own.
            VALUE s;
            AsValue_Construct(&s, c->memory);
            int32_t ok = AsValue_SetOwnedString(&s, Text(c, t, c->textA));
            if (ok) ok = AsValue_Assign(t, &s);
            AsValue_Clear(&s);
            if (!ok) return 0;
            break;
        }
        case AS_OP_BRANCH_IF_TRUE:
        case AS_OP_JUMP: {
            if (!Operand(ins, insLength, 4, &w)) return 0;
            bool taken = true;
            if (op == AS_OP_BRANCH_IF_TRUE) {
                p.v[0] = Pop(c);
                if (p.v[0] == nullptr) return 0;
                taken = AsValue_ToBoolean(p.v[0], c) != 0;
            }
            if (!taken) break;
            // Relative to the start of this instruction, not to the next one: at offset 40 an
            // operand of -24 leads to 16. The 64-bit sum cannot wrap before the range check. A
            // jump of 0 repeats itself until the budget runs out.
            const int64_t target = int64_t(offset) + int32_t(w);
            // A branch must land inside the block (its end finishes the block).
            if (target < 0 || target > int64_t(length)) return 0;
            offset = static_cast<uint32_t>(target);
            // Skips the advance at the end of the loop, which would otherwise be added to the
            // target.
            continue;
        }
        case AS_OP_POP:
        case AS_OP_POP2:
            // An empty frame is left alone, so surplus pops cannot take values from the caller's
            // frame.
            if (TopValue(c)) FlashMem_FreeValue(ActionScript_PopValue(c));
            break;
        case AS_OP_DUPLICATE: {
            VALUE* t = Top(c);
            VALUE* v;
            if (t == nullptr || !PushNew(c, &v) || !AsValue_Assign(v, t)) return 0;
            break;
        }
        case AS_OP_SUBSTRING: {
            p.v[0] = Pop(c);  // length
            p.v[1] = Pop(c);  // start
            VALUE* t = Top(c);
            if (p.v[1] == nullptr || p.v[0] == nullptr || t == nullptr) return 0;
            const char* s = Text(c, t, c->textA);
            const uint32_t n = static_cast<uint32_t>(std::strlen(s));
            const uint32_t from = Clamp(ToInt(AsValue_ToNumber(p.v[1], c)), n);
            // Limited to the characters after the start, as in the substr method; a start beyond
            // the end gives an empty string.
            const uint32_t count = Clamp(ToInt(AsValue_ToNumber(p.v[0], c)), n - from);
            VALUE sub;
            AsValue_Construct(&sub, c->memory);
            int32_t ok = AsValue_SetOwnedBytes(&sub, s, from, count);
            if (ok) ok = AsValue_Assign(t, &sub);
            AsValue_Clear(&sub);
            if (!ok) return 0;
            break;
        }
        case AS_OP_STOP:
        case AS_OP_PLAY:
        case AS_OP_GOTO_FRAME: {
            if (op == AS_OP_GOTO_FRAME && !Operand(ins, insLength, 4, &w)) return 0;
            OBJECT* target = c->targetDepth ? c->targetStack[c->targetDepth - 1] : nullptr;
            if (target == nullptr) break;
            if (op == AS_OP_STOP) target->Stop();
            if (op == AS_OP_PLAY) target->Play();
            if (op == AS_OP_GOTO_FRAME) {
                target->GotoFrame(w);
                // Going to a frame also halts playback there; a play instruction has to follow if
                // the movie is to run on.
                target->Stop();
            }
            break;
        }
        case AS_OP_RANDOM: {
            VALUE* t = Top(c);
            if (t == nullptr) return 0;
            const uint32_t n = static_cast<uint32_t>(ToInt(AsValue_ToNumber(t, c)));
            const uint32_t draw = static_cast<uint32_t>(Rand_Next64(AsContext_Random()));
            // The result lies between 0 and n, both included: 5 gives 0 to 5. For -1 the unsigned
            // n + 1 is 0, which would divide by zero, so the draw is used whole.
            AsValue_SetNumber(t, static_cast<float>(n + 1 == 0 ? draw : draw % (n + 1)));
            break;
        }
        // Unknown opcodes are stepped over by their length and do not stop the script.
        default:
            break;
        }
        offset += advance;
    }
    return 1;
}

}  // namespace

// Takes effect at the next outermost run; a run already going keeps the steps it was given. 0
// restores the default.
void AsContext_SetInstructionBudget(uint32_t instructions)
{
    g_player.budget = instructions ? instructions : kDefaultInstructionBudget;
}

// Seeded on first use with a fixed value, and shared, so the draws of one context move the
// sequence on for the others.
RANDOM_GENERATOR* AsContext_Random()
{
    if (!g_player.seeded) {
        Rand_Seed(&g_player.random, 100);
        g_player.seeded = true;
    }
    return &g_player.random;
}

// The ring links to its own address, so a set must not be copied or moved after this.
void AsVariables_Init(ACTIONSCRIPT_VARIABLES* s)
{
    Link_Init(&s->ring);
    s->count = 0;
}

// Leaves an empty ring that can be filled again without another AsVariables_Init.
void AsContext_FreeVariables(ACTIONSCRIPT_VARIABLES* s)
{
    while (s->ring.next != &s->ring) {
        NODE* n = reinterpret_cast<NODE*>(s->ring.next);
        Link_Remove(&n->link);
        FlashMem_FreeNode(n, FLASH_POOL_VARIABLES);
    }
    s->count = 0;
}

// Builds the global object with its built-in functions, the scratch values and the registers. On
// failure everything taken so far is given back and 0 is returned. The root movie and the string
// pool are zeroed along with the rest, so they have to be set after this call.
int32_t AsContext_SetUp(ACTIONSCRIPT_CONTEXT* c, FLASH_PLAYER_MEMORY* m)
{
    // Zeroing first lets AsContext_TearDown work on a context whose set-up stopped half way; the
    // ring links must be made after it, not before.
    std::memset(c, 0, sizeof *c);
    c->memory = m;
    Link_Init(&c->stack);
    AsVariables_Init(&c->globals);
    c->globalNode = FlashMem_NewNode(m, FLASH_POOL_VARIABLES);
    OBJECT* g = c->globalNode ? FlashMem_NewObject(m) : nullptr;
    OBJECT* a = g ? FlashMem_NewObject(m) : nullptr;
    bool ok = a != nullptr;
    if (ok) {
        VALUE v;
        AsValue_Construct(&v, m);
        // These numbers select cases in AsContext_CallNative and must stay in step with it: 4
        // joins the elements, 6 reads the length, 5 sets it, 1 only consumes its arguments and 3
        // converts to a boolean.
        AsValue_SetNativeFunction(&v, 4);
        ok = a->Set(AS_ID_TOSTRING, &v);
        AsValue_SetNativeAccessor(&v, 6, 5);
        ok = ok && a->Set(AS_ID_LENGTH, &v);
        AsValue_SetObject(&v, a);
        ok = ok && g->Set(AS_ID_ARRAY, &v);
        AsValue_SetNativeFunction(&v, 1);
        ok = ok && g->Set(AS_ID_ASSETPROPFLAGS, &v);
        AsValue_SetNativeFunction(&v, 3);
        ok = ok && g->Set(AS_ID_BOOLEAN, &v);
        AsValue_SetObject(&c->globalNode->value, g);
        AsValue_Clear(&v);
    } else if (c->globalNode && g) {
        AsValue_SetObject(&c->globalNode->value, g);
    }
    AsObject_Release(a);
    // Ends the creation reference; the global object lives on through the value in globalNode.
    AsObject_Release(g);
    if (ok) {
        c->scratch1 = FlashMem_NewValue(m);
        c->scratch0 = FlashMem_NewValue(m);
        ok = c->scratch1 && c->scratch0;
    }
    c->thisDepth = c->targetDepth = 0;
    for (uint32_t i = 0; ok && i < AS_REGISTER_COUNT; ++i) {
        c->registers[i] = FlashMem_NewValue(m);
        ok = c->registers[i] != nullptr;
    }
    if (!ok) {
        AsContext_TearDown(c);
        return 0;
    }
    c->initResult = 1;
    return 1;
}

// Serves both as the counterpart of AsContext_SetUp and as its failure path. The stack is emptied
// across all frames, not just the current one. Scopes, targets and this objects belong to others,
// so only their depths are reset.
void AsContext_TearDown(ACTIONSCRIPT_CONTEXT* c)
{
    if (c->memory == nullptr) return;
    for (VALUE*& r : c->registers) {
        FlashMem_FreeValue(r);
        r = nullptr;
    }
    FlashMem_FreeValue(c->scratch1);
    FlashMem_FreeValue(c->scratch0);
    c->scratch1 = c->scratch0 = nullptr;
    if (c->stack.next != nullptr)
        while (c->stackCount > 0) FlashMem_FreeValue(ActionScript_PopValue(c));
    if (c->globals.ring.next != nullptr) AsContext_FreeVariables(&c->globals);
    FlashMem_FreeNode(c->globalNode, FLASH_POOL_VARIABLES);
    c->globalNode = nullptr;
    // From here AsContext_Run refuses to execute a block on this context.
    c->initResult = 0;
    c->frameIndex = c->thisDepth = c->targetDepth = c->scopeDepth = 0;
}

// Opens neither a frame nor a scope; the caller arranges both when the script needs them. A
// context that is not set up, or a block without code, counts as success only if a block is given
// and its length is 0.
int32_t AsContext_Run(ACTIONSCRIPT_CONTEXT* c, const AS_CODE_BLOCK* block)
{
    if (c->initResult != 1 || block == nullptr || block->code == nullptr) return block && block->length == 0;
    return RunBlock(c, block->code, block->length);
}

// d has the layout CallBody describes. On success one result is left on the stack, and the caller
// has to take it off.
int32_t AsContext_CallMethod(ACTIONSCRIPT_CONTEXT* c, OBJECT* self, const uint32_t* d, uint32_t argc)
{
    return CallBody(c, self, true, d, argc);
}

int32_t AsContext_CallValue(ACTIONSCRIPT_CONTEXT* c, const VALUE* f, uint32_t argc)
{
    if (f->type != ACTIONSCRIPT_TYPE_FUNCTION) return 1;
    uint32_t d[4];
    // Copied because the body may overwrite or delete the variable that f lives in.
    std::memcpy(d, f->payload, sizeof d);
    // The function's object stays alive while its body runs.
    OBJECT* fo = f->functionObject;
    AsObject_AddRef(fo);
    const int32_t r = CallBody(c, nullptr, false, d, argc);
    AsObject_Release(fo);
    return r;
}

// The property is read into a local that outlasts the call, so a method may replace itself on the
// object while it runs.
int32_t AsContext_CallById(ACTIONSCRIPT_CONTEXT* c, OBJECT* o, uint32_t id, uint32_t argc)
{
    VALUE f;
    AsValue_Construct(&f, c->memory);
    o->Get(id, &f);
    int32_t r;
    if (f.type == ACTIONSCRIPT_TYPE_FUNCTION) r = CallBody(c, o, true, f.payload, argc);
    else r = AsContext_CallNative(c, f.payload[0], o, argc);
    AsValue_Clear(&f);
    return r;
}

// Success pushes one result, undefined unless a case sets it; failure pushes nothing and frees
// what was popped. The first argument is the topmost value.
int32_t AsContext_CallNative(ACTIONSCRIPT_CONTEXT* c, uint32_t number, OBJECT* self, uint32_t argc)
{
    POPPED args;
    argc = Arguments(c, argc);
    // Keeps the first three arguments, which is all that args has room for, and frees any further
    // ones. When the frame runs out, Pop supplies undefined values.
    auto take = [&](uint32_t count) -> bool {
        for (uint32_t i = 0; i < count && i < 3; ++i) {
            args.v[i] = Pop(c);
            if (args.v[i] == nullptr) return false;
        }
        for (uint32_t i = 3; i < count; ++i) {
            VALUE* extra = Pop(c);
            if (extra == nullptr) return false;
            FlashMem_FreeValue(extra);
        }
        return true;
    };
    VALUE* result = FlashMem_NewValue(c->memory);
    if (result == nullptr) return 0;
    bool ok = true;
    // These routines use self. Without an object they are sent to the default case and only yield
    // undefined.
    const bool acts = number == 2 || (number >= 4 && number <= 8) || number == 11;
    switch (acts && self == nullptr ? 0 : number) {
    case 1:
        ok = take(argc == 4 ? 4 : 3);
        break;
    case 2: {
        ok = take(3);
        if (!ok) break;
        VALUE accessor;
        AsValue_Construct(&accessor, c->memory);
        // The arguments are the property's name, its getter and its setter, in that order.
        AsValue_SetAccessor(&accessor, args.v[1], args.v[2]);
        ok = self->Set(args.v[0]->payload[0], &accessor);
        AsValue_Clear(&accessor);
        AsValue_SetBoolean(result, 1);
        break;
    }
    case 3:
        ok = take(1);
        if (ok) AsValue_SetBoolean(result, AsValue_ToBoolean(args.v[0], c));
        break;
    case 4: {
        VALUE joined;
        AsValue_Construct(&joined, c->memory);
        ok = AsValue_SetOwnedString(&joined, "");
        // A buffer of its own, because this can run while an instruction is still using texts it
        // placed in textA or textB.
        char buffer[AS_TEXT_BUFFER_BYTES];
        for (uint32_t i = 0; ok && i < self->length; ++i) {
            const VALUE* e = self->GetElement(i);
            const char* t = e ? AsValue_ToString(e, buffer, c) : "";
            VALUE next;
            AsValue_Construct(&next, c->memory);
            // The two values take turns: each step writes one while reading the text of the other,
            // so no text is replaced while it is a source.
            ok = AsValue_Concatenate(&next, joined.text, t ? t : "");
            if (ok) ok = AsValue_Concatenate(&joined, next.text, ",");
            AsValue_Clear(&next);
        }
        if (ok) ok = AsValue_Assign(result, &joined);
        AsValue_Clear(&joined);
        break;
    }
    case 5:
        ok = take(1);
        if (ok) {
            const int32_t n = ToInt(AsValue_ToNumber(args.v[0], c));
            // Negative lengths count as 0; cast directly they would turn into huge ones.
            AsObject_SetLength(self, n < 0 ? 0u : static_cast<uint32_t>(n));
        }
        break;
    case 6:
        AsValue_SetNumber(result, static_cast<float>(self->length));
        break;
    case 7: self->Play(); break;
    case 8: self->Stop(); break;
    case 11:
        ok = take(1);
        if (!ok) break;
        if (ActionScriptValue_IsString(args.v[0])) {
            char buffer[AS_TEXT_BUFFER_BYTES];
            // Labels are passed on as a hash of their text, not as the text itself.
            self->GotoLabel(Hash_Narrow(AsValue_ToString(args.v[0], buffer, c)));
        } else {
            // Scripts count frames from 1 and GotoFrame from 0, so 5 goes to frame 4.
            self->GotoFrame(static_cast<uint32_t>(ToInt(AsValue_ToNumber(args.v[0], c)) - 1));
        }
        break;
    default: break;
    }
    if (!ok) {
        FlashMem_FreeValue(result);
        return 0;
    }
    PushLink(c, result);
    return 1;
}

ZQACTIONSCRIPT_OBJECT* AsContext_GetGlobalObject(ACTIONSCRIPT_CONTEXT* c)
{
    return c->globalNode ? ActionScriptValue_GetObject(&c->globalNode->value) : nullptr;
}

// Searches the innermost scope, the globals, the global object, the built-in names and last the
// root movie. Enclosing functions' scopes are not searched. Since the built-in names come late, a
// variable of the same name hides them. Returns 0 when nothing has the name.
int32_t AsContext_GetVariable(ACTIONSCRIPT_CONTEXT* c, uint32_t id, VALUE* out)
{
    if (c->scopeDepth)
        if (NODE* n = FindVar(c->scopeStack[c->scopeDepth - 1], id)) return AsValue_Assign(out, &n->value);
    if (NODE* n = FindVar(&c->globals, id)) return AsValue_Assign(out, &n->value);
    OBJECT* g = AsContext_GetGlobalObject(c);
    if (g && g->Get(id, out)) return 1;
    if (id == AS_ID_GLOBAL && g) { AsValue_SetObject(out, g); return 1; }
    if ((id == AS_ID_LEVEL0 || id == AS_ID_ROOT) && c->root) { AsValue_SetObject(out, c->root); return 1; }
    // A plain call pushes no this object, so inside one the name still gives that of the enclosing
    // method.
    if (id == AS_ID_THIS && c->thisDepth && c->thisStack[c->thisDepth - 1]) {
        AsValue_SetObject(out, c->thisStack[c->thisDepth - 1]);
        return 1;
    }
    if (c->root && c->root->Get(id, out)) return 1;
    return 0;
}

// Writes to the innermost scope only: a global of the same name is hidden, not changed. Without a
// scope it fails, which stops the running script.
int32_t AsContext_SetVariable(ACTIONSCRIPT_CONTEXT* c, uint32_t id, const VALUE* v)
{
    if (c->scopeDepth == 0) return 0;
    return SetVar(c->memory, c->scopeStack[c->scopeDepth - 1], id, v);
}

int32_t AsContext_DefineGlobal(ACTIONSCRIPT_CONTEXT* c, uint32_t id, const VALUE* v)
{
    return SetVar(c->memory, &c->globals, id, v);
}

// Removes only the first hit, so deleting a local can bring a global of the same name back into
// view. Functions named in a script are found here among the globals.
int32_t AsContext_DeleteVariable(ACTIONSCRIPT_CONTEXT* c, uint32_t id)
{
    ACTIONSCRIPT_VARIABLES* rings[2] = {c->scopeDepth ? c->scopeStack[c->scopeDepth - 1] : nullptr, &c->globals};
    for (ACTIONSCRIPT_VARIABLES* s : rings)
        if (NODE* n = FindVar(s, id)) {
            // Unhooked before the node goes back to its pool, so that the ring does not lead into
            // freed storage.
            Link_Remove(&n->link);
            --s->count;
            FlashMem_FreeNode(n, FLASH_POOL_VARIABLES);
            return 1;
        }
    OBJECT* g = AsContext_GetGlobalObject(c);
    if (g && g->Delete(id)) return 1;
    return c->root && c->root->Delete(id);
}

// The stack takes over v, which must not be in any list or freed by the caller afterwards.
int32_t AsContext_Push(ACTIONSCRIPT_CONTEXT* c, VALUE* v)
{
    PushLink(c, v);
    return 1;
}

// Stores just the pointer, so the set must stay in place until it is popped. Returns 0 when the
// stack is full.
int32_t AsContext_PushScope(ACTIONSCRIPT_CONTEXT* c, ACTIONSCRIPT_VARIABLES* s)
{
    return PushOn(c->scopeStack, c->scopeDepth, s);
}
void AsContext_PopScope(ACTIONSCRIPT_CONTEXT* c)
{
    PopOff(c->scopeDepth);
}
// Takes no reference to the object, which therefore has to live until the matching pop.
int32_t AsContext_PushTarget(ACTIONSCRIPT_CONTEXT* c, OBJECT* t)
{
    if (!PushOn(c->targetStack, c->targetDepth, t)) return 0;
    ResetScratch(c);
    return 1;
}
void AsContext_PopTarget(ACTIONSCRIPT_CONTEXT* c)
{
    PopOff(c->targetDepth);
    ResetScratch(c);
}
int32_t AsContext_PushThis(ACTIONSCRIPT_CONTEXT* c, OBJECT* t)
{
    if (!PushOn(c->thisStack, c->thisDepth, t)) return 0;
    ResetScratch(c);
    return 1;
}
void AsContext_PopThis(ACTIONSCRIPT_CONTEXT* c)
{
    PopOff(c->thisDepth);
    ResetScratch(c);
}
// Values already on the stack are out of reach for instructions until the frame ends.
int32_t AsContext_BeginFrame(ACTIONSCRIPT_CONTEXT* c)
{
    return PushOn(c->savedDepths, c->frameIndex, c->stackCount);
}
// Frees everything pushed since AsContext_BeginFrame, results included, so a caller that wants one
// must take it off first.
void AsContext_EndFrame(ACTIONSCRIPT_CONTEXT* c)
{
    if (c->frameIndex == 0) return;
    const uint32_t base = c->savedDepths[--c->frameIndex];
    while (c->stackCount > base) FlashMem_FreeValue(ActionScript_PopValue(c));
}

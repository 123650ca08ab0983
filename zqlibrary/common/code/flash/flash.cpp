/*
 * Plays Flash movies as a tree of reference-counted instances that are placed from a definition,
 * stepped along timelines, scripted, hit-tested and drawn. The host starts the library,
 * initialises a movie, then alternates setting the mouse and advancing; an advance handles mouse
 * events first and then walks the tree. Applying a frame changes a sprite's display list, and only
 * afterwards do that frame's actions run. Instances come from pools in a player memory, either the
 * library's shared one or one owned by the movie, and a display list owns one reference to each
 * child. Scripts can change the tree while it is being walked, so code that runs them holds extra
 * references. A result of 0 means failure and is passed up to the caller.
 */
#include "flash/flash.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "flash/flashrender.h"

namespace {

// Used for the shared memory, and for a movie's own memory when Flash_Init is given an arena size
// of 0.
constexpr uint32_t kDefaultArena = 4096;
// Sprites that place themselves, directly or through others, would nest without end.
constexpr uint32_t kMaxNesting = 32;
// Frames one advance may step through.
constexpr uint32_t kMaxCatchUpFrames = 16;

// State shared by all movies. heap is the one the shared memory was allocated from, and hostHeap
// is the host's choice, which is read into heap only at the first start; they can differ while the
// library runs. starts counts nested starts.
struct FLASH_LIBRARY {
    int32_t starts;
    ZQHEAPINTERFACE* heap;
    ZQHEAPINTERFACE* hostHeap;
    FLASH_PLAYER_MEMORY* shared;
    uint32_t defaultCount;
    FLASH_CALLBACK callbacks[FLASH_EVENT_COUNT];
};
FLASH_LIBRARY g_lib{0, nullptr, nullptr, nullptr, 2048, {}};

// Event number -> the name id of the handler property (0: none).
constexpr uint32_t kEventIds[FLASH_EVENT_COUNT] = {
    0,   624, 632, 642, 659, 670, 680, 691, 701, 712, 725, 732, 741, 754,
    766, 776, 788, 898, 806, 813, 825, 836, 848, 863, 875, 886, 901, 0,
};
static_assert(sizeof(kEventIds) / sizeof(kEventIds[0]) == FLASH_EVENT_COUNT);
// LoadEvents dispatches these in exactly this order, once for a sprite.
constexpr uint32_t kLoadEvents[] = {10, 24, 26, 25, 22};

using INSTANCE = ZQFLASHOBJECTINSTANCE;
using SPRITE = ZQFLASHSPRITEINSTANCE;

// An empty ring is a link that points at itself, so inserting and unlinking need no null checks.
void Link_Init(ACTIONSCRIPT_LINK* l) { l->next = l->previous = l; }

// Works only because the link lies at the very start of the header; the casts then step from the
// header to the instance. Don't pass the ring head itself: it belongs to the list, not to an
// instance.
INSTANCE* FromLink(ACTIONSCRIPT_LINK* l)
{
    return static_cast<INSTANCE*>(static_cast<ZQACTIONSCRIPT_OBJECT*>(reinterpret_cast<ZQACTIONSCRIPT_HEADER*>(l)));
}

float Num(const ACTIONSCRIPT_VALUE* v) { return AsValue_ToNumberNoPool(v); }

// Entry 3 is the alpha multiplier, and entry 7 is the one cleared whenever alpha is set directly.
const float kIdentityCx[8] = {1, 1, 1, 1, 0, 0, 0, 0};

void Identity(MATRIX4* m)
{
    std::memset(m, 0, sizeof *m);
    m->m[0][0] = m->m[1][1] = m->m[2][2] = m->m[3][3] = 1.0f;
}

// Points are row vectors with the translation in row 3, so in a product the left matrix applies
// first. With a scale of 2 and a translation of (20, 40), the point (10, 5) becomes (40, 50).
void Transform(const MATRIX4& m, float x, float y, float* ox, float* oy)
{
    *ox = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    *oy = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
}

// The inverted infinities make a union with this box yield the other box unchanged, and minimum
// above maximum is how BoxThrough recognises that there is nothing to transform.
void EmptyBox(FLASH_BOX* b)
{
    b->xmin = b->ymin = INFINITY;
    b->xmax = b->ymax = -INFINITY;
}

// All four corners are needed because a rotation can make any of them the extreme one. The result
// is the upright box around them, so it can be larger than the rotated original. in and out must
// be different boxes, since out is emptied before in is read.
void BoxThrough(const MATRIX4& m, const FLASH_BOX& in, FLASH_BOX* out)
{
    EmptyBox(out);
    // Written as negated comparisons so that NaN also counts as empty. Without this exit, the
    // infinities of an empty box times a zero matrix entry would give NaN.
    if (!(in.xmin <= in.xmax) || !(in.ymin <= in.ymax)) return;
    const float xs[2] = {in.xmin, in.xmax}, ys[2] = {in.ymin, in.ymax};
    for (float x : xs)
        for (float y : ys) {
            float tx, ty;
            Transform(m, x, y, &tx, &ty);
            out->xmin = std::fmin(out->xmin, tx);
            out->ymin = std::fmin(out->ymin, ty);
            out->xmax = std::fmax(out->xmax, tx);
            out->ymax = std::fmax(out->ymax, ty);
        }
}

void Union(FLASH_BOX* a, const FLASH_BOX& b)
{
    a->xmin = std::fmin(a->xmin, b.xmin);
    a->ymin = std::fmin(a->ymin, b.ymin);
    a->xmax = std::fmax(a->xmax, b.xmax);
    a->ymax = std::fmax(a->ymax, b.ymax);
}

// Only shape characters carry bounds. On a false return the box is left unwritten, so the caller
// must empty it or not read it.
bool ShapeBounds(const FLASH_CHARACTER* c, FLASH_BOX* b)
{
    if (c == nullptr || c->kind != FLASH_CHAR_SHAPE) return false;
    b->xmin = c->shape.bounds[0];
    b->ymin = c->shape.bounds[1];
    b->xmax = c->shape.bounds[2];
    b->ymax = c->shape.bounds[3];
    return true;
}

// The point in the instance's own space: through the inverse of its matrix.
bool ToLocal(const MATRIX4& m, float x, float y, float* lx, float* ly)
{
    MATRIX4 inverse;
    // A matrix that cannot be inverted leaves lx and ly unset. Hit tests then report a miss, and
    // GetLocalMouse falls back to 0, 0.
    if (!Math_MatInvertAffine(&inverse, &m)) return false;
    Transform(inverse, x, y, lx, ly);
    return true;
}

// Edges count as inside, while NaN coordinates and an empty box count as outside.
bool InBox(const FLASH_BOX& b, float x, float y) { return x >= b.xmin && x <= b.xmax && y >= b.ymin && y <= b.ymax; }

// The length of a row is the scale along that axis. It cannot be negative, so a mirrored axis
// reads back as a positive scale.
float RowLength(const MATRIX4& m, int row) { return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1]); }

// Reads the angle from row 0 alone, in units of 65536 to the turn. A row 0 of (0, 1) is a quarter
// turn, 16384 units, and gives 90 degrees. It must follow each matrix copied from a record,
// because scripts and SetRows work from the stored rotation.
void RotationFromMatrix(INSTANCE* i)
{
    const ANGLE16 a = Math_Atan2ToAngle(i->matrix.m[0][1], i->matrix.m[0][0]);
    i->rotation = static_cast<float>(a) * (360.0f / 65536.0f);
}

// Rebuilds the rotation and scale part from an angle and two lengths, so any skew is lost; the
// translation stays. At 90 degrees with lengths 2 and 3 the rows become (0, 2) and (-3, 0). The
// rotation field is not written here: callers that change the angle store it themselves.
void SetRows(INSTANCE* i, float degrees, float len0, float len1)
{
    const ANGLE16 a = Math_DegreesToAngle(degrees);
    const float radians = static_cast<float>(a) * (6.28318531f / 65536.0f);
    const float c = std::cos(radians), s = std::sin(radians);
    i->matrix.m[0][0] = c * len0;
    i->matrix.m[0][1] = s * len0;
    i->matrix.m[1][0] = -s * len1;
    i->matrix.m[1][1] = c * len1;
}

// Counts the instance and all its ancestors: the movie gives 1 and null gives 0.
uint32_t Depth(const INSTANCE* i)
{
    uint32_t n = 0;
    for (; i; i = i->parent) ++n;
    return n;
}

// The context is zeroed by the movie's constructor and by Flash_Release, so this is false before
// initialisation and after release.
bool HasScripts(ZQFLASH* movie)
{
    return movie && movie->definition && (movie->definition->flags & FLASH_DEF_SCRIPTS) &&
           movie->context.initResult == 1;
}

// ---- Display list ----

void List_Init(FLASH_DISPLAY_LIST* l)
{
    // Depths 0 to 15 live in the slots, one instance each, and deeper ones hang on the ring in
    // ascending order. The ring has to be linked to itself after the clear, because null links do
    // not form an empty ring.
    std::memset(l, 0, sizeof *l);
    Link_Init(&l->ring);
    l->initialised = 1;
}

// Indexes directly below depth 16 and walks the ring above it. The returned pointer is borrowed:
// no reference is added.
INSTANCE* List_Find(FLASH_DISPLAY_LIST* l, uint32_t depth)
{
    if (depth < 16) return l->slots[depth];
    for (ACTIONSCRIPT_LINK* k = l->ring.next; k != &l->ring; k = k->next)
        if (FromLink(k)->depth == depth) return FromLink(k);
    return nullptr;
}

// Takes over the caller's reference. The depth must be free, as ApplyFrame ensures, because a slot
// is simply overwritten.
void List_Insert(FLASH_DISPLAY_LIST* l, INSTANCE* child)
{
    ++l->count;
    if (child->depth < 16) {
        l->slots[child->depth] = child;
        return;
    }
    // Stops at the first deeper child and links in before it. With 16, 20 and 40 on the ring, a
    // child of depth 30 goes between 20 and 40. When no child is deeper, the walk ends at the ring
    // head and linking before that appends.
    ACTIONSCRIPT_LINK* at = l->ring.next;
    while (at != &l->ring && FromLink(at)->depth <= child->depth) at = at->next;
    ACTIONSCRIPT_LINK* n = &child->headerLink;
    n->next = at;
    n->previous = at->previous;
    at->previous->next = n;
    at->previous = n;
}

// Takes the child out of the list (its reference passes to the caller).
INSTANCE* List_Take(FLASH_DISPLAY_LIST* l, uint32_t depth)
{
    INSTANCE* c = List_Find(l, depth);
    if (c == nullptr) return nullptr;
    if (depth < 16) l->slots[depth] = nullptr;
    else {
        c->headerLink.previous->next = c->headerLink.next;
        c->headerLink.next->previous = c->headerLink.previous;
        // With null links, List_Next from a child that has left the ring ends instead of following
        // old neighbours.
        c->headerLink.next = c->headerLink.previous = nullptr;
    }
    --l->count;
    // A script may still hold it: it no longer names a parent that can go away.
    c->parent = nullptr;
    // Together with the cleared parent, this makes Movie() return null for the detached instance
    // and everything below it.
    c->flags &= ~FLASH_INSTANCE_PLACED;
    return c;
}

// Gives up the list's reference and does nothing at an empty depth. The instance outlives the
// removal if a script or handle still holds it.
void List_Remove(FLASH_DISPLAY_LIST* l, uint32_t depth)
{
    if (INSTANCE* c = List_Take(l, depth)) AsObject_Release(c);
}

void List_Empty(FLASH_DISPLAY_LIST* l)
{
    // A list that was never set up has no valid ring to walk.
    if (!l->initialised) return;
    while (l->ring.next != &l->ring) List_Remove(l, FromLink(l->ring.next)->depth);
    for (uint32_t d = 0; d < 16; ++d) List_Remove(l, d);
}

// Walks in ascending depth, and null starts the walk. After a child in slot 3 it scans slots 4 to
// 15 and then takes the first on the ring; after slot 15 it goes straight to the ring. A ring
// child must still be linked, since its own links lead on.
INSTANCE* List_Next(FLASH_DISPLAY_LIST* l, INSTANCE* after)
{
    uint32_t d = after ? after->depth + 1u : 0u;
    if (after == nullptr || after->depth < 16) {
        for (; d < 16; ++d)
            if (l->slots[d]) return l->slots[d];
        return l->ring.next != &l->ring ? FromLink(l->ring.next) : nullptr;
    }
    ACTIONSCRIPT_LINK* n = after->headerLink.next;
    return n && n != &l->ring ? FromLink(n) : nullptr;
}

// The ring is sorted, so its last entry is the deepest. An empty list also gives 0, the same as a
// single child at depth 0.
uint32_t List_HighestDepth(FLASH_DISPLAY_LIST* l)
{
    if (l->ring.previous != &l->ring) return FromLink(l->ring.previous)->depth;
    for (uint32_t d = 16; d-- > 0;)
        if (l->slots[d]) return d;
    return 0;
}

// ---- Events and scripts ----

void Notify(ZQFLASH* movie, INSTANCE* object, uint32_t event)
{
    // The movie's callback runs before the library's, and both get null as the value. The event
    // indexes both tables unchecked, so it must be below FLASH_EVENT_COUNT.
    FLASH_NOTIFICATION n{movie, object, event};
    if (movie && movie->callbacks[event].function) movie->callbacks[event].function(&n, movie->callbacks[event].argument, nullptr);
    if (g_lib.callbacks[event].function) g_lib.callbacks[event].function(&n, g_lib.callbacks[event].argument, nullptr);
}

// Runs a code block with the instance's variables as scope, the target and this pushed, in a
// stack frame of its own whose values are discarded.
int32_t RunFor(ZQFLASH* movie, INSTANCE* self, INSTANCE* target, const AS_CODE_BLOCK* block)
{
    ACTIONSCRIPT_CONTEXT* c = &movie->context;
    c->stringPool = movie->definition->stringPool;
    // Scope, target and this are pushed in that order and popped in reverse. A push that fails
    // undoes just those before it, so the context's stacks are as deep on return as on entry.
    if (!AsContext_PushScope(c, &self->variables)) return 0;
    if (!AsContext_PushTarget(c, target)) {
        AsContext_PopScope(c);
        return 0;
    }
    if (!AsContext_PushThis(c, self)) {
        AsContext_PopTarget(c);
        AsContext_PopScope(c);
        return 0;
    }
    int32_t ok = AsContext_BeginFrame(c);
    if (ok) {
        // The script may remove the very instance it runs for; this reference keeps self alive
        // until the script's frame has ended.
        AsObject_AddRef(self);
        ok = AsContext_Run(c, block);
        AsContext_EndFrame(c);
        AsObject_Release(self);
    }
    AsContext_PopThis(c);
    AsContext_PopTarget(c);
    AsContext_PopScope(c);
    return ok;
}

// Runs the function the instance itself holds under the event's name id. Having nothing to run
// counts as success, so 0 means that a handler really failed. Without a target, the instance is
// its own.
int32_t RunHandler(ZQFLASH* movie, INSTANCE* self, INSTANCE* target, uint32_t event)
{
    if (!HasScripts(movie) || event >= FLASH_EVENT_COUNT || kEventIds[event] == 0) return 1;
    ACTIONSCRIPT_PROPERTY_NODE* n = self->FindOwn(kEventIds[event]);
    if (n == nullptr || n->value.type != ACTIONSCRIPT_TYPE_FUNCTION) return 1;
    // The function value carries its code in the payload: the upper 16 bits of word 1 and the code
    // address in word 3. A word 1 of 0x00200003 therefore gives 0x20.
    AS_CODE_BLOCK block{n->value.payload[1] >> 16, reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(n->value.payload[3]))};
    // The handler's function object stays alive while its body runs.
    ZQACTIONSCRIPT_OBJECT* fo = n->value.functionObject;
    AsObject_AddRef(fo);
    const int32_t ok = RunFor(movie, self, target ? target : self, &block);
    AsObject_Release(fo);
    return ok;
}

// Called both when a sprite's first frame is set up and on each advance, but works only the first
// time. The flag is set before dispatching, so a handler that leads back here cannot start the
// events again.
int32_t LoadEvents(ZQFLASH* movie, SPRITE* s)
{
    if (s->spriteFlags & FLASH_SPRITE_LOAD_DONE) return 1;
    s->spriteFlags |= FLASH_SPRITE_LOAD_DONE;
    for (uint32_t e : kLoadEvents)
        if (!s->DispatchEvent(movie, nullptr, e)) return 0;
    return 1;
}

// ---- Placement ----

// An instance of class T built in a block of its pool; null when the pool is used up.
template <typename T> INSTANCE* NewPooled(FLASH_PLAYER_MEMORY* m, uint32_t pool)
{
    void* b = FlashMem_AllocPooled(m, pool);
    return b != nullptr ? new (b) T(m) : nullptr;
}

// Placing and frame handling are mutually recursive: Place builds a sprite, FirstFrame starts it,
// and ApplyFrame places that sprite's children. The nesting check in Place is what ends this for
// sprites that contain themselves.
INSTANCE* Place(ZQFLASH* movie, INSTANCE* parent, uint32_t characterId, uint16_t depth, uint32_t name, uint32_t render,
                const float* matrix, const float* cxform, uint16_t clipDepth);
int32_t ApplyFrame(ZQFLASH* movie, SPRITE* s, uint32_t n);
int32_t FrameActions(ZQFLASH* movie, SPRITE* s, uint32_t n);

// Starts or restarts a sprite: new sprites, the movie itself, and a button's child when the button
// changes state. The play flag and accumulated time are left as they are, so a stopped sprite
// stays stopped. A timeline without frames is a success.
int32_t FirstFrame(ZQFLASH* movie, SPRITE* s)
{
    s->currentFrame = 0;
    List_Empty(&s->list);
    if (!LoadEvents(movie, s)) return 0;
    if (s->timeline == nullptr || s->timeline->frameCount == 0) return 1;
    if (!ApplyFrame(movie, s, 0)) return 0;
    return FrameActions(movie, s, 0);
}

void SetUpInstance(INSTANCE* i, INSTANCE* parent, FLASH_CHARACTER* character, uint32_t characterId, uint16_t depth,
                   uint32_t name, uint32_t render, const float* matrix, const float* cxform, uint16_t clipDepth)
{
    i->rotation = 0;
    i->name = name;
    i->parent = parent;
    i->depth = depth;
    i->characterId = static_cast<uint16_t>(characterId);
    i->character = character;
    i->renderParameter = render;
    // Assigns the whole word: clipDepth fills the low 16 bits, and the handle count kept in the
    // same word starts at zero.
    i->flags = FLASH_INSTANCE_PLACED | FLASH_INSTANCE_FOLLOWS_TIMELINE | FLASH_INSTANCE_VISIBLE | clipDepth;
    if (matrix) {
        std::memcpy(&i->matrix, matrix, sizeof i->matrix);
        RotationFromMatrix(i);
    } else {
        Identity(&i->matrix);
    }
    std::memcpy(i->cxform, cxform ? cxform : kIdentityCx, sizeof i->cxform);
}

// Returns an instance with one reference that belongs to the caller, who also has to put it in a
// list. Its parent is set already, so scripts of its first frame can reach upwards although the
// parent's list does not hold it yet. Null means an unknown character, too deep nesting, a used-up
// pool or a first frame that failed.
INSTANCE* Place(ZQFLASH* movie, INSTANCE* parent, uint32_t characterId, uint16_t depth, uint32_t name, uint32_t render,
                const float* matrix, const float* cxform, uint16_t clipDepth)
{
    FLASH_CHARACTER* ch = FlashDef_GetCharacter(movie->definition, characterId);
    // The movie is level 1, so a parent at level 31 may still take a child at level 32, and a
    // parent at level 32 may not.
    if (ch == nullptr || Depth(parent) >= kMaxNesting) return nullptr;
    FLASH_PLAYER_MEMORY* m = movie->playerMemory;
    INSTANCE* i = nullptr;
    switch (ch->kind) {
    case FLASH_CHAR_SHAPE:
        i = NewPooled<ZQFLASHOBJECTINSTANCE>(m, FLASH_POOL_SHAPES);
        break;
    case FLASH_CHAR_SPRITE:
        i = NewPooled<ZQFLASHSPRITEINSTANCE>(m, FLASH_POOL_SPRITES);
        break;
    case FLASH_CHAR_BUTTON:
        i = NewPooled<ZQFLASHBUTTONINSTANCE>(m, FLASH_POOL_BUTTONS);
        break;
    case FLASH_CHAR_EDIT_TEXT:
        i = NewPooled<ZQFLASHEDITTEXTINSTANCE>(m, FLASH_POOL_EDIT_TEXTS);
        break;
    case FLASH_CHAR_STATIC_TEXT:
        i = NewPooled<ZQFLASHSTATICTEXTINSTANCE>(m, FLASH_POOL_STATIC_TEXTS);
        break;
    default: break;
    }
    if (i == nullptr) return nullptr;
    i->referenceCount = 1;
    bool ok = AsObject_Initialise(i, m) != 0;
    // Has to come before the first frame below, whose scripts and child placements read the
    // parent, matrix and flags.
    SetUpInstance(i, parent, ch, characterId, depth, name, render, matrix, cxform, clipDepth);
    if (ok) {
        switch (ch->kind) {
        case FLASH_CHAR_SPRITE: {
            SPRITE* s = static_cast<SPRITE*>(i);
            // The timeline stays in the definition and is shared by all instances of the
            // character; the instance keeps only its own position in it.
            s->timeline = &ch->sprite;
            s->spriteFlags = FLASH_SPRITE_PLAYING | FLASH_SPRITE_LOOP;
            ok = FirstFrame(movie, s) != 0;
            break;
        }
        case FLASH_CHAR_BUTTON: {
            auto* b = static_cast<ZQFLASHBUTTONINSTANCE*>(i);
            b->definition = ch;
            b->state = 3;
            // Only the first record with a sprite gets an instance. The button keeps it in
            // stateChild, outside any display list, and uses it for whichever sprite record is
            // shown.
            for (uint32_t k = 0; ok && ch->button.records && k < ch->button.recordCount; ++k) {
                const FLASH_BUTTON_RECORD& r = ch->button.records[k];
                if (r.character == nullptr || r.character->kind != FLASH_CHAR_SPRITE) continue;
                INSTANCE* child = Place(movie, b, r.characterId, 0, 0, render, nullptr, nullptr, 0);
                b->stateChild = static_cast<SPRITE*>(child);
                ok = child != nullptr;
                break;
            }
            break;
        }
        case FLASH_CHAR_EDIT_TEXT: {
            auto* e = static_cast<ZQFLASHEDITTEXTINSTANCE*>(i);
            e->definition = ch;
            // Only the offset is taken here; the dirty mark makes the first Draw compute the hash.
            e->textOffset = ch->editText.textId;
            e->textHash = 0;
            e->dirty = 1;
            break;
        }
        case FLASH_CHAR_STATIC_TEXT: static_cast<ZQFLASHSTATICTEXTINSTANCE*>(i)->definition = ch; break;
        default: break;
        }
    }
    if (!ok) {
        AsObject_Release(i);
        return nullptr;
    }
    return i;
}

// Once a script or the host has taken over the placement, the timeline no longer moves the
// instance. Otherwise only the parts the record carries are changed.
void MoveChild(INSTANCE* c, const FLASH_PLACE* p)
{
    if (!(c->flags & FLASH_INSTANCE_FOLLOWS_TIMELINE)) return;
    if (p->flags & FLASH_PLACE_MATRIX) {
        std::memcpy(&c->matrix, p->matrix, sizeof c->matrix);
        RotationFromMatrix(c);
    }
    if (p->flags & FLASH_PLACE_CXFORM) std::memcpy(c->cxform, p->cxform, sizeof c->cxform);
}

// Runs the once actions of every frame, in frame order, before the first records are applied, so
// later frames can rely on them however the timeline is played. The flag is set first, so a nested
// call does not repeat them.
int32_t OnceActions(ZQFLASH* movie, SPRITE* s)
{
    if ((s->spriteFlags & FLASH_SPRITE_ONCE_DONE) || !HasScripts(movie)) return 1;
    s->spriteFlags |= FLASH_SPRITE_ONCE_DONE;
    for (uint32_t f = 0; s->timeline && f < s->timeline->frameCount; ++f)
        if (const AS_CODE_BLOCK* once = s->timeline->frames[f].onceAction)
            if (!RunFor(movie, s, s, once)) return 0;
    return 1;
}

// Applies a frame's remove, place and move records but not its actions, which lets a goto pass
// through frames without running theirs. currentFrame is left to the callers. A frame out of range
// is a success that changes nothing.
int32_t ApplyFrame(ZQFLASH* movie, SPRITE* s, uint32_t n)
{
    if (s->timeline == nullptr || n >= s->timeline->frameCount) return 1;
    if (!OnceActions(movie, s)) return 0;
    const FLASH_FRAME& f = s->timeline->frames[n];
    for (uint32_t k = 0; f.controls && k < f.controlCount; ++k) {
        const FLASH_CONTROL& c = f.controls[k];
        FLASH_PLACE* p = FlashDef_GetPlace(movie->definition, c.offset);
        if (p == nullptr) return 0;
        if (c.kind == FLASH_CONTROL_REMOVE) {
            uint32_t depth;
            // A remove record is read as a bare depth, not as a full place record.
            std::memcpy(&depth, p, 4);
            List_Remove(&s->list, depth);
            continue;
        }
        if (c.kind != FLASH_CONTROL_PLACE) continue;
        INSTANCE* old = List_Find(&s->list, p->depth);
        if (p->flags & FLASH_PLACE_NEW) {
            const bool replace = (p->flags & FLASH_PLACE_REPLACE) != 0;
            if (!replace && old && old->characterId == p->characterId && old->name == p->nameId) {
                // The same character and name: only moved, its script state kept.
            } else {
                const float* matrix = (p->flags & FLASH_PLACE_MATRIX) ? p->matrix : nullptr;
                const float* cxform = (p->flags & FLASH_PLACE_CXFORM) ? p->cxform : nullptr;
                MATRIX4 carriedMatrix;
                float carriedCx[8];
                // A replacing record inherits the matrix and colours it does not bring itself.
                // They are copied because removing the old instance can destroy it before Place
                // reads them.
                if (replace && old) {
                    carriedMatrix = old->matrix;
                    std::memcpy(carriedCx, old->cxform, sizeof carriedCx);
                    if (!matrix) matrix = &carriedMatrix.m[0][0];
                    if (!cxform) cxform = carriedCx;
                }
                List_Remove(&s->list, p->depth);
                INSTANCE* i = Place(movie, s, p->characterId, p->depth, p->nameId, p->renderParameter, matrix, cxform,
                                    p->clipDepth);
                // The old child is already gone at this point, so after a failure the depth stays
                // empty.
                if (i == nullptr) return 0;
                // A placement's scripts may have put a child at this depth meanwhile.
                List_Remove(&s->list, p->depth);
                List_Insert(&s->list, i);
                continue;
            }
        }
        // Reached by plain moves and by a new placement that matched the child already there. It
        // does nothing when the depth is empty.
        if (INSTANCE* child = List_Find(&s->list, p->depth)) MoveChild(child, p);
    }
    return 1;
}

// The enter-frame event goes to the sprite and its children first, then the frame's own actions
// run. The frame's records must already be applied, so that the actions find its children.
int32_t FrameActions(ZQFLASH* movie, SPRITE* s, uint32_t n)
{
    if (s->timeline == nullptr || n >= s->timeline->frameCount) return 1;
    if (!s->DispatchEvent(movie, nullptr, FLASH_EVENT_ENTER_FRAME)) return 0;
    if (!HasScripts(movie)) return 1;
    const FLASH_FRAME& f = s->timeline->frames[n];
    for (uint32_t a = 0; f.actions && a < f.actionCount; ++a)
        if (!RunFor(movie, s, s, &f.actions[a])) return 0;
    return 1;
}

// Every depth from 0 to the highest child depth that no place record of frame 0 uses.
void EmptyNotPlacedByFirstFrame(ZQFLASH* movie, SPRITE* s)
{
    if (s->timeline == nullptr || s->timeline->frameCount == 0) return;
    const FLASH_FRAME& f = s->timeline->frames[0];
    // Used when looping or going back. Children that frame 0 places stay for ApplyFrame to keep or
    // replace; the others belong to later frames and have to go. With children at 1, 4 and 7 and a
    // frame 0 that places 1 and 4, only 7 is removed.
    const uint32_t highest = List_HighestDepth(&s->list);
    for (uint32_t d = 0; d <= highest; ++d) {
        bool placed = false;
        for (uint32_t k = 0; f.controls && k < f.controlCount && !placed; ++k) {
            if (f.controls[k].kind != FLASH_CONTROL_PLACE) continue;
            const FLASH_PLACE* p = FlashDef_GetPlace(movie->definition, f.controls[k].offset);
            placed = p && p->depth == d;
        }
        if (!placed) List_Remove(&s->list, d);
    }
}

// Advances the children in ascending depth and copes with a list that changes meanwhile. A child
// added deeper than the current one is still reached in this pass; one added at a lesser depth
// waits for the next.
int32_t AdvanceChildren(ZQFLASH* movie, SPRITE* s, float dt)
{
    for (INSTANCE* c = List_Next(&s->list, nullptr); c;) {
        // Keeps the child alive so that its depth can be read even if its own advance removed it.
        AsObject_AddRef(c);
        const int32_t ok = c->Advance(movie, dt);
        // The child may have left the list during its advance: go on from its depth.
        INSTANCE* next = List_Find(&s->list, c->depth) == c ? List_Next(&s->list, c) : nullptr;
        // Either the child was the last one or it has left the list; looking for the first greater
        // depth serves both. If 5 removes itself from 2, 5 and 9, the walk goes on at 9.
        if (next == nullptr) {
            for (INSTANCE* k = List_Next(&s->list, nullptr); k; k = List_Next(&s->list, k))
                if (k->depth > c->depth) {
                    next = k;
                    break;
                }
        }
        AsObject_Release(c);
        if (!ok) return 0;
        c = next;
    }
    return 1;
}

// A pending goto replaces normal playing for this step: the children get dt, but none of it goes
// to the sprite's own accumulator. Otherwise the children advance first and then the sprite plays
// as many frames as its time allows.
int32_t SpriteAdvance(ZQFLASH* movie, SPRITE* s, float dt)
{
    if (!LoadEvents(movie, s)) return 0;
    if (s->timeline == nullptr || s->timeline->frameCount == 0) return AdvanceChildren(movie, s, dt);
    if (s->spriteFlags & FLASH_SPRITE_GOTO) {
        // Cleared before any frame is applied, so a goto requested by the scripts run below is
        // kept for the next advance.
        s->spriteFlags &= static_cast<uint16_t>(~FLASH_SPRITE_GOTO);
        const uint32_t target = s->targetFrame;
        if (target >= s->timeline->frameCount) return 1;
        // Frames hold only changes, so going back means starting again at frame 0. From 10 to 4
        // applies 0, then 1 to 4; from 2 to 4 applies just 3 and 4. A goto to the current frame
        // applies nothing but still runs its actions.
        if (target < s->currentFrame) {
            EmptyNotPlacedByFirstFrame(movie, s);
            if (!ApplyFrame(movie, s, 0)) return 0;
            s->currentFrame = 0;
        }
        for (uint32_t f = s->currentFrame + 1; f <= target; ++f) {
            if (!ApplyFrame(movie, s, f)) return 0;
            s->currentFrame = f;
        }
        if (!AdvanceChildren(movie, s, dt)) return 0;
        // Only the target's actions run; those of the frames passed on the way do not.
        return FrameActions(movie, s, target);
    }
    if (!AdvanceChildren(movie, s, dt)) return 0;
    const float frameTime = movie->definition->frameRate > 0 ? 1.0f / movie->definition->frameRate : 0.0f;
    // A frame rate of zero or less, or NaN, leaves the sprite's own timeline standing still,
    // although its children have advanced.
    if (!(frameTime > 0)) return 1;
    const uint32_t last = s->timeline->frameCount - 1;
    // A sprite that is stopped or resting on its last frame gathers no time, so it does not jump
    // ahead when it plays again.
    if (!(s->spriteFlags & FLASH_SPRITE_PLAYING) || (s->currentFrame >= last && !(s->spriteFlags & FLASH_SPRITE_LOOP)))
        return 1;
    s->accumulator += dt;
    // A long step (or a huge frame rate, where subtracting a frame time may not even change the
    // accumulator) catches up a bounded number of frames; the time beyond them is dropped.
    uint32_t steps = 0;
    // Time left over carries to the next advance: at 10 frames a second, a step of 0.25 plays two
    // frames and keeps 0.05. The play flag is tested each round because a frame's actions may stop
    // the sprite.
    while ((s->spriteFlags & FLASH_SPRITE_PLAYING) && s->accumulator >= frameTime) {
        if (++steps > kMaxCatchUpFrames) {
            s->accumulator = 0;
            break;
        }
        if (s->currentFrame >= last && !(s->spriteFlags & FLASH_SPRITE_LOOP)) {
            s->accumulator = 0;
            break;
        }
        s->accumulator -= frameTime;
        uint32_t next = s->currentFrame + 1;
        // A looping sprite with a single frame also comes here: its frame 0 is applied again and
        // its actions run once per frame time.
        if (next > last) {
            next = 0;
            EmptyNotPlacedByFirstFrame(movie, s);
        }
        if (!ApplyFrame(movie, s, next)) return 0;
        // Set between records and actions, so the actions already see the new frame number.
        s->currentFrame = next;
        if (!FrameActions(movie, s, next)) return 0;
    }
    return 1;
}

// ---- Mouse ----

INSTANCE* HitAt(ZQFLASH* movie, float x, float y)
{
    // Mouse positions go through the definition's stage matrix before the movie is tested. The
    // result is borrowed, so a caller that runs scripts has to add its own reference.
    float mx, my;
    MATRIX4 stage;
    std::memcpy(&stage, movie->definition->stage, sizeof stage);
    Transform(stage, x, y, &mx, &my);
    return movie->HitTest(mx, my);
}

// Handlers may remove the object, hence the reference around the call. The host is told only after
// the handlers have succeeded, and a null object is a success.
int32_t Raise(ZQFLASH* movie, INSTANCE* object, uint32_t event)
{
    if (object == nullptr) return 1;
    AsObject_AddRef(object);
    const int32_t ok = object->DispatchEvent(movie, nullptr, event);
    if (ok) Notify(movie, object, event);
    AsObject_Release(object);
    return ok;
}

// The stored hit owns a reference. The new one is taken and stored before the old one is dropped,
// so the field does not name a released instance at any point.
void SetHit(ZQFLASH* movie, INSTANCE* h)
{
    if (h == movie->hitObject) return;
    AsObject_AddRef(h);
    INSTANCE* old = movie->hitObject;
    movie->hitObject = h;
    AsObject_Release(old);
}

// Turns the change since the last step into events. Pressing on an object, dragging off it and
// letting go there raises PRESS, DRAG_OUT and RELEASE_OUTSIDE in three steps. tracking tells
// whether the pointer is currently taken to be over the stored hit.
int32_t MouseUpdate(ZQFLASH* movie)
{
    // The tree may have changed since the last step. If the stored position no longer leads to the
    // stored hit, that hit is forgotten without a roll-out.
    INSTANCE* before = HitAt(movie, movie->previousX, movie->previousY);
    if (before != movie->hitObject) SetHit(movie, nullptr);
    const bool moved = movie->mouseX != movie->previousX || movie->mouseY != movie->previousY;
    // The tree is tested at the new position only if the pointer left the stored one, so something
    // that slides under a resting pointer is noticed when the pointer next moves.
    INSTANCE* h = moved ? HitAt(movie, movie->mouseX, movie->mouseY) : movie->hitObject;
    INSTANCE* p = movie->hitObject;
    // Both may be removed by the scripts that the events run, yet they are still compared and
    // stored afterwards.
    AsObject_AddRef(h);
    AsObject_AddRef(p);
    // Only zero against non-zero matters, so pressing a second button while one is held raises
    // nothing.
    const bool wasDown = movie->previousButtons != 0, down = movie->buttons != 0;
    int32_t ok = 1;
    if (!wasDown) {
        if (!down) {
            // Rolling out clears tracking, so moving straight from one object to another raises
            // ROLL_OUT and then ROLL_OVER in the same step.
            if (p && p != h) {
                ok = Raise(movie, p, FLASH_EVENT_ROLL_OUT);
                movie->tracking = 0;
            }
            if (ok && h && !movie->tracking) {
                ok = Raise(movie, h, FLASH_EVENT_ROLL_OVER);
                movie->tracking = 1;
            }
        } else if (h) {
            ok = Raise(movie, h, FLASH_EVENT_PRESS);
            movie->tracking = 1;
        }
        movie->previousX = movie->mouseX;
        movie->previousY = movie->mouseY;
        SetHit(movie, h);
    } else if (p) {
        if (down) {
            if (movie->tracking && h != p) {
                ok = Raise(movie, p, FLASH_EVENT_DRAG_OUT);
                movie->tracking = 0;
            } else if (!movie->tracking && h == p) {
                ok = Raise(movie, p, FLASH_EVENT_DRAG_OVER);
                movie->tracking = 1;
            }
        } else if (h == p) {
            ok = Raise(movie, p, FLASH_EVENT_RELEASE);
            movie->tracking = 1;
        } else {
            ok = Raise(movie, p, FLASH_EVENT_RELEASE_OUTSIDE);
            movie->tracking = 0;
            SetHit(movie, nullptr);
        }
        // While the button is down the stored position stays where it was pressed, so the
        // pressed object stays the stored hit through a drag out and back.
    }
    AsObject_Release(p);
    AsObject_Release(h);
    movie->previousButtons = movie->buttons;
    movie->lastButtons = movie->buttons;
    return ok;
}

// ---- Path lookup ----

INSTANCE* FindPath(ZQFLASH* movie, FLASH_DISPLAY_LIST* list, NAME_HASH running, NAME_HASH wanted, uint32_t depth)
{
    // The path hash grows while descending: the parent's hash, then a dot, then the name. For "ok"
    // inside "menu", ".menu" and then ".ok" are appended to the root's hash. An unnamed sprite
    // adds nothing, so its children are found as if they were its parent's. Only hashes are
    // compared, lower depths first, and the result is borrowed.
    if (depth > kMaxNesting) return nullptr;
    const char* pool = movie->definition->stringPool;
    for (INSTANCE* c = List_Next(list, nullptr); c; c = List_Next(list, c)) {
        NAME_HASH h = running;
        if (c->name) {
            h = Hash_NarrowAppend(running, ".");
            h = Hash_NarrowAppend(h, pool + c->name);
            if (h == wanted) return c;
        }
        if (c->GetKind() == FLASH_CHAR_SPRITE)
            if (INSTANCE* found = FindPath(movie, &static_cast<SPRITE*>(c)->list, h, wanted, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

// =============================================================================================
// ZQFLASHOBJECTINSTANCE

ZQFLASHOBJECTINSTANCE::ZQFLASHOBJECTINSTANCE(FLASH_PLAYER_MEMORY* m)
    : ZQACTIONSCRIPT_OBJECT(m), character(nullptr), parent(nullptr), cxform{1, 1, 1, 1, 0, 0, 0, 0}, name(0),
      renderParameter(0), rotation(0), characterId(0), depth(0),
      flags(FLASH_INSTANCE_FOLLOWS_TIMELINE | FLASH_INSTANCE_VISIBLE)
{
    Identity(&matrix);
    AsVariables_Init(&variables);
}

ZQFLASHOBJECTINSTANCE::~ZQFLASHOBJECTINSTANCE() = default;

// Must name the same pool that Place takes this class's block from; the overrides in the other
// classes keep to this too.
uint32_t ZQFLASHOBJECTINSTANCE::PoolIndex() const { return FLASH_POOL_SHAPES; }
uint32_t ZQFLASHOBJECTINSTANCE::GetKind() const { return FLASH_CHAR_SHAPE; }

// Returns null for any instance whose topmost ancestor has been taken out of its list, so callers
// have to check the result.
ZQFLASH* ZQFLASHOBJECTINSTANCE::Movie()
{
    INSTANCE* i = this;
    while (i->parent) i = i->parent;
    // Only the movie is placed without a parent; an instance taken out of its list is not placed.
    return (i->flags & FLASH_INSTANCE_PLACED) && i->GetKind() == FLASH_CHAR_SPRITE && i->depth == 0 &&
                   i->name == AS_ID_LEVEL0 && i->character == nullptr
               ? static_cast<ZQFLASH*>(i)
               : nullptr;
}

// Drops the variables and properties but does not free the instance's own block. Subclasses first
// release the children they hold and then call this.
void ZQFLASHOBJECTINSTANCE::Release()
{
    AsContext_FreeVariables(&variables);
    ClearAll();
    flags &= ~FLASH_INSTANCE_PLACED;
}

// Built-in ids are answered before script properties of the same id. The matrix counts 20 units to
// the pixel, so a translation of 100 reads as 5; alpha and scale read as percentages. An id that
// nothing answers gives the base class's result, which the sprite version relies on to go on to
// its children.
int32_t ZQFLASHOBJECTINSTANCE::Get(uint32_t id, ACTIONSCRIPT_VALUE* out)
{
    switch (id) {
    case AS_ID_ALPHA: AsValue_SetNumber(out, cxform[3] * 100.0f); return 1;
    case AS_ID_NAME: AsValue_SetPoolString(out, name); return 1;
    case AS_ID_PARENT:
        if (parent) AsValue_SetObject(out, parent);
        else AsValue_SetUndefined(out);
        return 1;
    case AS_ID_ROTATION: AsValue_SetNumber(out, rotation); return 1;
    case AS_ID_VISIBLE: AsValue_SetBoolean(out, Visible()); return 1;
    case AS_ID_X: AsValue_SetNumber(out, matrix.m[3][0] / 20.0f); return 1;
    case AS_ID_Y: AsValue_SetNumber(out, matrix.m[3][1] / 20.0f); return 1;
    case AS_ID_XMOUSE:
    case AS_ID_YMOUSE: {
        float x = 0, y = 0;
        GetLocalMouse(&x, &y);
        AsValue_SetNumber(out, (id == AS_ID_XMOUSE ? x : y) * 0.05f);
        return 1;
    }
    case AS_ID_XSCALE: AsValue_SetNumber(out, RowLength(matrix, 0) * 100.0f); return 1;
    case AS_ID_YSCALE: AsValue_SetNumber(out, RowLength(matrix, 1) * 100.0f); return 1;
    default: return ZQACTIONSCRIPT_OBJECT::Get(id, out);
    }
}

// Writing alpha, name or position stops the timeline from moving the instance. Rotation and scale
// leave that flag alone, so a later place record with a matrix replaces them.
int32_t ZQFLASHOBJECTINSTANCE::Set(uint32_t id, const ACTIONSCRIPT_VALUE* v)
{
    switch (id) {
    case AS_ID_ALPHA:
        cxform[3] = Num(v) * 0.01f;
        // With the offset cleared, alpha depends on the multiplier alone: a script value of 50
        // gives 0.5.
        cxform[7] = 0;
        flags &= ~FLASH_INSTANCE_FOLLOWS_TIMELINE;
        return 1;
    case AS_ID_NAME:
        // Only a pool string names a text of the pool; another kind's payload would not.
        if (v->type == ACTIONSCRIPT_TYPE_TEXTBLOCK_STRING) name = v->payload[0];
        flags &= ~FLASH_INSTANCE_FOLLOWS_TIMELINE;
        return 1;
    case AS_ID_ROTATION: {
        const float degrees = Num(v);
        SetRows(this, degrees, RowLength(matrix, 0), RowLength(matrix, 1));
        // Stored as given and not wrapped, so a script that sets 450 reads 450 back although the
        // matrix holds a quarter turn.
        rotation = degrees;
        return 1;
    }
    case AS_ID_VISIBLE:
        if (Num(v) != 0) flags |= FLASH_INSTANCE_VISIBLE;
        else flags &= ~FLASH_INSTANCE_VISIBLE;
        return 1;
    case AS_ID_X:
    case AS_ID_Y:
        matrix.m[3][id == AS_ID_X ? 0 : 1] = Num(v) * 20.0f;
        flags &= ~FLASH_INSTANCE_FOLLOWS_TIMELINE;
        return 1;
    case AS_ID_XSCALE:
    case AS_ID_YSCALE: {
        const int row = id == AS_ID_XSCALE ? 0 : 1;
        const float scale = Num(v) * 0.01f;
        const float len = RowLength(matrix, row);
        // A row of zero length has no direction left to scale, so the rows are rebuilt from the
        // stored rotation. Otherwise the row keeps its direction, and any skew: (3, 4) has length
        // 5, and setting 200 percent makes it (1.2, 1.6).
        if (len == 0) {
            const float len0 = row == 0 ? scale : RowLength(matrix, 0), len1 = row == 1 ? scale : RowLength(matrix, 1);
            SetRows(this, rotation, len0, len1);
        } else {
            matrix.m[row][0] = matrix.m[row][0] / len * scale;
            matrix.m[row][1] = matrix.m[row][1] / len * scale;
        }
        return 1;
    }
    default: return ZQACTIONSCRIPT_OBJECT::Set(id, v);
    }
}

int32_t ZQFLASHOBJECTINSTANCE::GetDefaultText(ACTIONSCRIPT_VALUE* out)
{
    AsValue_SetPoolString(out, name);
    return 1;
}

void ZQFLASHOBJECTINSTANCE::GetLocalBounds(FLASH_BOX* out)
{
    // An empty box has no effect when a parent unites its children's bounds.
    if (!ShapeBounds(character, out)) EmptyBox(out);
}

void ZQFLASHOBJECTINSTANCE::GetBounds(FLASH_BOX* out)
{
    FLASH_BOX local;
    GetLocalBounds(&local);
    BoxThrough(matrix, local, out);
}

int32_t ZQFLASHOBJECTINSTANCE::Advance(ZQFLASH*, float) { return 1; }

// Like Draw, but without the colour transform, and the result of the drawing is not passed on.
int32_t ZQFLASHOBJECTINSTANCE::DrawMasks(ZQFLASHRENDERER* r)
{
    if (!Visible()) return 1;
    FlashRender_PushMatrix(r, &matrix);
    r->DrawShape(character, renderParameter, parent ? parent->renderParameter : 0);
    FlashRender_PopMatrix(r);
    return 1;
}

int32_t ZQFLASHOBJECTINSTANCE::Draw(ZQFLASHRENDERER* r)
{
    if (!Visible()) return 1;
    FlashRender_PushMatrix(r, &matrix);
    FlashRender_PushColour(r, cxform);
    // The result is held until both pops are done, so a failed draw leaves the renderer's stacks
    // balanced.
    const int32_t ok = r->DrawShape(character, renderParameter, parent ? parent->renderParameter : 0);
    FlashRender_PopColour(r);
    FlashRender_PopMatrix(r);
    return ok;
}

// x and y are in the parent's space. The test is against the shape's bounding box, not its
// outline.
ZQFLASHOBJECTINSTANCE* ZQFLASHOBJECTINSTANCE::HitTest(float x, float y)
{
    FLASH_BOX b;
    float lx, ly;
    if (!ShapeBounds(character, &b) || !ToLocal(matrix, x, y, &lx, &ly)) return nullptr;
    return InBox(b, lx, ly) ? this : nullptr;
}

int32_t ZQFLASHOBJECTINSTANCE::HandlesMouse() { return 0; }

int32_t ZQFLASHOBJECTINSTANCE::DispatchEvent(ZQFLASH* movie, ZQFLASHOBJECTINSTANCE* target, uint32_t event)
{
    return RunHandler(movie, this, target, event);
}

void ZQFLASHOBJECTINSTANCE::GetWorldMatrix(MATRIX4* out)
{
    if (parent == nullptr) {
        *out = matrix;
        return;
    }
    MATRIX4 p;
    parent->GetWorldMatrix(&p);
    // Own matrix on the left, because it has to apply before the parent's.
    Math_MatMultiply(out, &matrix, &p);
}

void ZQFLASHOBJECTINSTANCE::GetLocalMouse(float* x, float* y)
{
    ZQFLASH* movie = Movie();
    *x = *y = 0;
    if (movie == nullptr) return;
    // The movie has its own version that reads the raw mouse position, which ends the chain here.
    // The point is then taken back through the full world matrix; a detached instance or a matrix
    // without an inverse gives 0, 0.
    float rx = 0, ry = 0;
    movie->GetLocalMouse(&rx, &ry);
    MATRIX4 world;
    GetWorldMatrix(&world);
    if (!ToLocal(world, rx, ry, x, y)) *x = *y = 0;
}

// =============================================================================================
// ZQFLASHSPRITEINSTANCE

ZQFLASHSPRITEINSTANCE::ZQFLASHSPRITEINSTANCE(FLASH_PLAYER_MEMORY* m)
    : ZQFLASHOBJECTINSTANCE(m), timeline(nullptr), accumulator(0), currentFrame(0), targetFrame(0), spriteFlags(0)
{
    List_Init(&list);
}

uint32_t ZQFLASHSPRITEINSTANCE::PoolIndex() const { return FLASH_POOL_SPRITES; }
uint32_t ZQFLASHSPRITEINSTANCE::GetKind() const { return FLASH_CHAR_SPRITE; }

// Looks in the order frame number, native methods, properties, children by name, so a property
// hides a child with the same name. Frames count from 0 inside and from 1 for scripts. The id 0
// marks an unnamed child and does not match.
int32_t ZQFLASHSPRITEINSTANCE::Get(uint32_t id, ACTIONSCRIPT_VALUE* out)
{
    static const struct { uint32_t id, native; } kMethods[] = {{913, 7}, {918, 8}, {923, 9}, {934, 10}, {952, 11}, {964, 12}};
    if (id == AS_ID_CURRENTFRAME) {
        AsValue_SetNumber(out, static_cast<float>(currentFrame + 1));
        return 1;
    }
    for (const auto& m : kMethods)
        if (m.id == id) {
            AsValue_SetNativeFunction(out, m.native);
            return 1;
        }
    if (ZQFLASHOBJECTINSTANCE::Get(id, out)) return 1;
    for (INSTANCE* c = List_Next(&list, nullptr); c; c = List_Next(&list, c))
        if (c->name == id && id != 0) {
            AsValue_SetObject(out, c);
            return 1;
        }
    return 0;
}

// Here a child comes before a property of the same name. It returns straight after the removal,
// since the walk cannot go on from a child that has left the list.
int32_t ZQFLASHSPRITEINSTANCE::Delete(uint32_t id)
{
    for (INSTANCE* c = List_Next(&list, nullptr); c; c = List_Next(&list, c))
        if (c->name == id && id != 0) {
            List_Remove(&list, c->depth);
            return 1;
        }
    return ZQFLASHOBJECTINSTANCE::Delete(id);
}

int32_t ZQFLASHSPRITEINSTANCE::Set(uint32_t id, const ACTIONSCRIPT_VALUE* v)
{
    // This range spans the handler ids of events 1 to 7 in kEventIds. Assigning one of them makes
    // the sprite take the mouse itself, and HitTest then answers with the sprite instead of its
    // children.
    if (id >= 624 && id <= 691) spriteFlags |= FLASH_SPRITE_MOUSE;
    return ZQFLASHOBJECTINSTANCE::Set(id, v);
}

void ZQFLASHSPRITEINSTANCE::Play() { spriteFlags |= FLASH_SPRITE_PLAYING; }
void ZQFLASHSPRITEINSTANCE::Stop() { spriteFlags &= static_cast<uint16_t>(~FLASH_SPRITE_PLAYING); }

// The first label with this hash wins; an unknown label changes nothing.
void ZQFLASHSPRITEINSTANCE::GotoLabel(uint32_t hash)
{
    for (uint32_t i = 0; timeline && timeline->labels && i < timeline->labelCount; ++i)
        if (timeline->labels[i].hash == hash) {
            GotoFrame(timeline->labels[i].frame);
            return;
        }
}

// Only records the request, counted from 0, for the next advance; a later request before then
// replaces it. The cap matters because 65536 would otherwise wrap to frame 0.
void ZQFLASHSPRITEINSTANCE::GotoFrame(uint32_t index)
{
    targetFrame = static_cast<uint16_t>(index > 0xFFFFu ? 0xFFFFu : index);
    spriteFlags |= FLASH_SPRITE_GOTO;
}

void ZQFLASHSPRITEINSTANCE::Release()
{
    // Children go first, so their parent pointers are cleared while this sprite still exists.
    List_Empty(&list);
    ZQFLASHOBJECTINSTANCE::Release();
}

void ZQFLASHSPRITEINSTANCE::GetLocalBounds(FLASH_BOX* out)
{
    EmptyBox(out);
    // Each child's bounds are already in this sprite's space. A sprite without children keeps the
    // empty box.
    for (INSTANCE* c = List_Next(&list, nullptr); c; c = List_Next(&list, c)) {
        FLASH_BOX b;
        c->GetBounds(&b);
        Union(out, b);
    }
}

void ZQFLASHSPRITEINSTANCE::GetBounds(FLASH_BOX* out)
{
    FLASH_BOX local;
    GetLocalBounds(&local);
    BoxThrough(matrix, local, out);
}

int32_t ZQFLASHSPRITEINSTANCE::Advance(ZQFLASH* movie, float dt) { return SpriteAdvance(movie, this, dt); }

int32_t ZQFLASHSPRITEINSTANCE::DrawMasks(ZQFLASHRENDERER* r)
{
    if (!Visible()) return 1;
    FlashRender_PushMatrix(r, &matrix);
    for (INSTANCE* c = List_Next(&list, nullptr); c; c = List_Next(&list, c)) c->DrawMasks(r);
    FlashRender_PopMatrix(r);
    return 1;
}

int32_t ZQFLASHSPRITEINSTANCE::Draw(ZQFLASHRENDERER* r)
{
    if (!Visible()) return 1;
    FlashRender_PushMatrix(r, &matrix);
    FlashRender_PushColour(r, cxform);
    const int32_t ok = FlashRender_DrawList(r, this);
    FlashRender_PopColour(r);
    FlashRender_PopMatrix(r);
    return ok;
}

ZQFLASHOBJECTINSTANCE* ZQFLASHSPRITEINSTANCE::HitTest(float x, float y)
{
    float lx, ly;
    if (!ToLocal(matrix, x, y, &lx, &ly)) return nullptr;
    // Highest depth first: the ring backwards, then the slots.
    INSTANCE* last = nullptr;
    // found is the first hit that takes the mouse and ends the search; last is the most recent hit
    // that does not. With a plain shape at depth 20 above a mouse-taking sprite at depth 5, the
    // shape only sets last, and the sprite is the answer.
    INSTANCE* found = nullptr;
    auto test = [&](INSTANCE* c) {
        INSTANCE* hit = c->HitTest(lx, ly);
        if (hit == nullptr) return;
        if (hit->HandlesMouse()) found = hit;
        else last = hit;
    };
    for (ACTIONSCRIPT_LINK* k = list.ring.previous; k != &list.ring && found == nullptr; k = k->previous)
        test(FromLink(k));
    for (uint32_t d = 16; d-- > 0 && found == nullptr;)
        if (list.slots[d]) test(list.slots[d]);
    INSTANCE* result = found ? found : last;
    // A sprite that takes the mouse answers for whatever was hit inside it.
    if (result && HandlesMouse()) return this;
    return result;
}

int32_t ZQFLASHSPRITEINSTANCE::HandlesMouse() { return (spriteFlags & FLASH_SPRITE_MOUSE) != 0; }

// The sprite's own handler runs before its children get the event, and a failure stops the rest.
int32_t ZQFLASHSPRITEINSTANCE::DispatchEvent(ZQFLASH* movie, ZQFLASHOBJECTINSTANCE* target, uint32_t event)
{
    if (!HasScripts(movie)) return 1;
    if (!ZQFLASHOBJECTINSTANCE::DispatchEvent(movie, target, event)) return 0;
    for (INSTANCE* c = List_Next(&list, nullptr); c;) {
        // Keeps the child alive, as its handler may remove it and its depth is read afterwards.
        AsObject_AddRef(c);
        const int32_t ok = c->DispatchEvent(movie, target, event);
        INSTANCE* next = List_Find(&list, c->depth) == c ? List_Next(&list, c) : nullptr;
        AsObject_Release(c);
        if (!ok) return 0;
        c = next;
    }
    return 1;
}

// =============================================================================================
// ZQFLASHBUTTONINSTANCE

ZQFLASHBUTTONINSTANCE::ZQFLASHBUTTONINSTANCE(FLASH_PLAYER_MEMORY* m)
    : ZQFLASHOBJECTINSTANCE(m), definition(nullptr), state(3), stateChild(nullptr), spare(0)
{
}

uint32_t ZQFLASHBUTTONINSTANCE::PoolIndex() const { return FLASH_POOL_BUTTONS; }

void ZQFLASHBUTTONINSTANCE::Release()
{
    SPRITE* child = stateChild;
    // Cleared before the release, so nothing that runs during it can reach the child through the
    // button.
    stateChild = nullptr;
    AsObject_Release(child);
    ZQFLASHOBJECTINSTANCE::Release();
}

void ZQFLASHBUTTONINSTANCE::StateRecords(uint32_t* first, uint32_t* count) const
{
    *first = 0;
    *count = 0;
    if (definition == nullptr || definition->button.records == nullptr) return;
    const uint32_t n = definition->button.recordCount;
    // Records of one state lie next to each other, so a start index and a run length describe
    // them. With the states 3, 3, 2, 1, firstOver is 2 and firstDown is 3: state 2 gives one
    // record from index 2, and state 3 gives two from index 0.
    uint32_t start = 0;
    if (state == 1) start = definition->button.firstDown;
    if (state == 2) start = definition->button.firstOver;
    // A state index of 0 shows the up-state records.
    const uint16_t shown = start == 0 ? 3 : static_cast<uint16_t>(state);
    uint32_t k = start;
    while (k < n && definition->button.records[k].state == shown) ++k;
    *first = start;
    *count = k - start;
}

// Uses the first record whatever the state, so the bounds don't change as the button is pressed.
// The box is in the record's space; GetBounds adds the record's matrix.
void ZQFLASHBUTTONINSTANCE::GetLocalBounds(FLASH_BOX* out)
{
    const FLASH_BUTTON_RECORD* r = definition && definition->button.recordCount ? definition->button.records : nullptr;
    if (r == nullptr || !ShapeBounds(r->character, out)) EmptyBox(out);
}

void ZQFLASHBUTTONINSTANCE::GetBounds(FLASH_BOX* out)
{
    FLASH_BOX local, inRecord;
    GetLocalBounds(&local);
    const FLASH_BUTTON_RECORD* r = definition && definition->button.recordCount ? definition->button.records : nullptr;
    if (r == nullptr) {
        EmptyBox(out);
        return;
    }
    MATRIX4 rm;
    std::memcpy(&rm, r->matrix, sizeof rm);
    // The record's matrix places the shape inside the button, so it applies before the button's
    // own.
    BoxThrough(rm, local, &inRecord);
    BoxThrough(matrix, inRecord, out);
}

int32_t ZQFLASHBUTTONINSTANCE::Advance(ZQFLASH* movie, float dt)
{
    return stateChild ? stateChild->Advance(movie, dt) : 1;
}

int32_t ZQFLASHBUTTONINSTANCE::DrawMasks(ZQFLASHRENDERER* r)
{
    if (!Visible()) return 1;
    uint32_t first, count;
    StateRecords(&first, &count);
    FlashRender_PushMatrix(r, &matrix);
    for (uint32_t k = first; k < first + count; ++k) {
        const FLASH_BUTTON_RECORD& rec = definition->button.records[k];
        MATRIX4 rm;
        std::memcpy(&rm, rec.matrix, sizeof rm);
        FlashRender_PushMatrix(r, &rm);
        // Only sprite records need an instance, and they share stateChild; other characters are
        // drawn straight from the definition.
        if (rec.character && rec.character->kind == FLASH_CHAR_SPRITE) {
            if (stateChild) stateChild->DrawMasks(r);
        } else {
            r->DrawShape(rec.character, renderParameter, parent ? parent->renderParameter : 0);
        }
        FlashRender_PopMatrix(r);
    }
    FlashRender_PopMatrix(r);
    return 1;
}

int32_t ZQFLASHBUTTONINSTANCE::Draw(ZQFLASHRENDERER* r)
{
    if (!Visible()) return 1;
    uint32_t first, count;
    StateRecords(&first, &count);
    int32_t ok = 1;
    for (uint32_t k = first; k < first + count; ++k) {
        const FLASH_BUTTON_RECORD& rec = definition->button.records[k];
        MATRIX4 rm;
        std::memcpy(&rm, rec.matrix, sizeof rm);
        // The button's matrix and colours go outside and the record's inside, and the pops below
        // mirror this order. A failing record clears ok, but the remaining ones are still drawn.
        FlashRender_PushMatrix(r, &matrix);
        FlashRender_PushColour(r, cxform);
        FlashRender_PushMatrix(r, &rm);
        FlashRender_PushColour(r, rec.cxform);
        if (rec.character && rec.character->kind == FLASH_CHAR_SPRITE) {
            if (stateChild) ok &= stateChild->Draw(r);
        } else {
            ok &= r->DrawShape(rec.character, renderParameter, parent ? parent->renderParameter : 0);
        }
        FlashRender_PopColour(r);
        FlashRender_PopMatrix(r);
        FlashRender_PopColour(r);
        FlashRender_PopMatrix(r);
    }
    return ok;
}

ZQFLASHOBJECTINSTANCE* ZQFLASHBUTTONINSTANCE::HitTest(float x, float y)
{
    const FLASH_BUTTON_RECORD* r = definition && definition->button.recordCount ? definition->button.records : nullptr;
    FLASH_BOX b;
    if (r == nullptr || !ShapeBounds(r->character, &b)) return nullptr;
    MATRIX4 rm, both;
    std::memcpy(&rm, r->matrix, sizeof rm);
    // Combines record and button, record first, so a single inverse takes the point into the
    // shape's space.
    Math_MatMultiply(&both, &rm, &matrix);
    float lx, ly;
    if (!ToLocal(both, x, y, &lx, &ly) || !InBox(b, lx, ly)) return nullptr;
    const FLASH_HIT_BITMAP* hit = definition->button.hit;
    // Without a hit bitmap the whole bounding box counts.
    if (hit == nullptr || hit->width == 0 || hit->height == 0) return this;
    const float w = b.xmax - b.xmin, h = b.ymax - b.ymin;
    // Scales the position in the box to a bitmap cell: 50 in a box 200 wide with 16 columns gives
    // column 4. A box without width or height uses cell 0.
    uint32_t cx = w > 0 ? static_cast<uint32_t>((lx - b.xmin) / w * hit->width) : 0;
    uint32_t cy = h > 0 ? static_cast<uint32_t>((ly - b.ymin) / h * hit->height) : 0;
    // A point exactly on the far edge is still in the box but comes out one cell too far.
    if (cx >= hit->width) cx = hit->width - 1u;
    if (cy >= hit->height) cy = hit->height - 1u;
    // One bit per cell, lowest bit first, with no padding between rows. At width 10, column 3 of
    // row 2 is bit 23, which is bit 7 of byte 2.
    const uint32_t i = cy * hit->width + cx;
    return (hit->bits[i / 8] >> (i % 8)) & 1 ? this : nullptr;
}

// State 1 is down, 2 is over and 3 is up; other events leave it alone. The state changes before
// the handler runs.
int32_t ZQFLASHBUTTONINSTANCE::DispatchEvent(ZQFLASH* movie, ZQFLASHOBJECTINSTANCE* target, uint32_t event)
{
    uint32_t next = state;
    if (event == FLASH_EVENT_PRESS || event == FLASH_EVENT_DRAG_OVER) next = 1;
    if (event == FLASH_EVENT_RELEASE_OUTSIDE || event == FLASH_EVENT_ROLL_OUT) next = 3;
    if (event == FLASH_EVENT_RELEASE || event == FLASH_EVENT_ROLL_OVER || event == FLASH_EVENT_DRAG_OUT) next = 2;
    // Only a real change restarts the child, so a repeated event does not interrupt its animation.
    if (next != state) {
        state = next;
        if (stateChild && !FirstFrame(movie, stateChild)) return 0;
    }
    return ZQFLASHOBJECTINSTANCE::DispatchEvent(movie, target, event);
}

void ZQFLASHBUTTONINSTANCE::GetWorldMatrix(MATRIX4* out)
{
    MATRIX4 own;
    ZQFLASHOBJECTINSTANCE::GetWorldMatrix(&own);
    const FLASH_BUTTON_RECORD* r = definition && definition->button.recordCount ? definition->button.records : nullptr;
    if (r == nullptr) {
        *out = own;
        return;
    }
    MATRIX4 rm;
    std::memcpy(&rm, r->matrix, sizeof rm);
    Math_MatMultiply(out, &own, &rm);
}

// =============================================================================================
// Texts

ZQFLASHEDITTEXTINSTANCE::ZQFLASHEDITTEXTINSTANCE(FLASH_PLAYER_MEMORY* m)
    : ZQFLASHOBJECTINSTANCE(m), definition(nullptr), textOffset(0), textHash(0), dirty(1)
{
}
uint32_t ZQFLASHEDITTEXTINSTANCE::PoolIndex() const { return FLASH_POOL_EDIT_TEXTS; }

int32_t ZQFLASHEDITTEXTINSTANCE::Draw(ZQFLASHRENDERER* r)
{
    if (!Visible() || definition == nullptr) return 1;
    // The text is hashed only when marked dirty. It lies in the movie's string pool, so an
    // instance detached from its movie draws nothing, reports success and stays dirty.
    if (dirty) {
        ZQFLASH* movie = Movie();
        if (movie == nullptr) return 1;
        textHash = Hash_Narrow(movie->definition->stringPool + textOffset);
        dirty = 0;
    }
    FlashRender_PushMatrix(r, &matrix);
    FlashRender_PushColour(r, cxform);
    const uint8_t* d = definition->editText.definition;
    const int32_t ok = r->DrawText(reinterpret_cast<const float*>(d), renderParameter,
                                   parent ? parent->renderParameter : 0, textHash, d + 16);
    FlashRender_PopColour(r);
    FlashRender_PopMatrix(r);
    return ok;
}

ZQFLASHSTATICTEXTINSTANCE::ZQFLASHSTATICTEXTINSTANCE(FLASH_PLAYER_MEMORY* m)
    : ZQFLASHOBJECTINSTANCE(m), definition(nullptr)
{
}
uint32_t ZQFLASHSTATICTEXTINSTANCE::PoolIndex() const { return FLASH_POOL_STATIC_TEXTS; }

int32_t ZQFLASHSTATICTEXTINSTANCE::Draw(ZQFLASHRENDERER* r)
{
    if (!Visible() || definition == nullptr) return 1;
    FlashRender_PushMatrix(r, &matrix);
    FlashRender_PushColour(r, cxform);
    // Static text already has its id in the character and so needs no movie. Its floats start 64
    // bytes in and the next block 16 bytes after them, the same spacing as in an edit text's
    // definition.
    const uint8_t* d = definition->staticText.data;
    const int32_t ok = r->DrawText(reinterpret_cast<const float*>(d + 64), renderParameter,
                                   parent ? parent->renderParameter : 0, definition->staticText.textId, d + 80);
    FlashRender_PopColour(r);
    FlashRender_PopMatrix(r);
    return ok;
}

// =============================================================================================
// ZQFLASH

ZQFLASH::ZQFLASH()
    : ZQFLASHSPRITEINSTANCE(nullptr), heap(nullptr), playerMemory(nullptr), previousX(0), previousY(0), lastButtons(0),
      hitObject(nullptr), previousButtons(0), mouseX(0), mouseY(0), buttons(0), drawText(nullptr),
      drawTextArgument(nullptr), callbacks{}, tracking(0), spare(0), lastResult(1), sharedMemory(1), tail(0)
{
    std::memset(&context, 0, sizeof context);
    referenceCount = 1;
    name = AS_ID_LEVEL0;
}

ZQFLASH::~ZQFLASH()
{
    // Skipped if the movie was released already, since Flash_Release clears playerMemory.
    if (playerMemory) Flash_Release(this);
}

void ZQFLASH::Release() { Flash_Release(this); }

int32_t ZQFLASH::Advance(ZQFLASH* movie, float dt) { return SpriteAdvance(movie, this, dt); }

// Goes to the library's callback only, not to the movie's own, and unlike Notify it passes a
// value.
void ZQFLASH::NotifyHost(const ACTIONSCRIPT_VALUE* value)
{
    FLASH_NOTIFICATION n{this, this, FLASH_EVENT_NOTIFY};
    if (g_lib.callbacks[FLASH_EVENT_NOTIFY].function)
        g_lib.callbacks[FLASH_EVENT_NOTIFY].function(&n, g_lib.callbacks[FLASH_EVENT_NOTIFY].argument, value);
}

void ZQFLASH::GetLocalMouse(float* x, float* y)
{
    if (definition == nullptr) {
        *x = *y = 0;
        return;
    }
    MATRIX4 stage;
    std::memcpy(&stage, definition->stage, sizeof stage);
    // Gives the raw host position through the stage matrix. This override is where the instances'
    // own GetLocalMouse gets its starting point.
    Transform(stage, mouseX, mouseY, x, y);
}

ZQFLASH* Flash_Construct(void* record)
{
    FLASH_DEFINITION* d;
    // The definition pointer already lies in the raw record. It is read before the object is built
    // over those bytes and put back afterwards.
    std::memcpy(&d, static_cast<uint8_t*>(record) + FLASH_MOVIE_DEFINITION_OFFSET, sizeof d);
    ZQFLASH* movie = new (record) ZQFLASH();
    movie->definition = d;
    return movie;
}

void Flash_Destroy(ZQFLASH* movie)
{
    FLASH_DEFINITION* d = movie->definition;
    movie->~ZQFLASH();
    // Puts the pointer back into the raw bytes, so the record can be passed to Flash_Construct
    // again.
    std::memcpy(reinterpret_cast<uint8_t*>(movie) + FLASH_MOVIE_DEFINITION_OFFSET, &d, sizeof d);
}

// ---- Library ----

int32_t Flash_LibStart()
{
    // Starts are counted and only the first does any work, so the heap and the default pool count
    // have to be set before it.
    if (g_lib.starts++ > 0) return 1;
    Flash_ClearCallbacks();
    g_lib.heap = g_lib.hostHeap ? g_lib.hostHeap : reinterpret_cast<ZQHEAPINTERFACE*>(Main_GetGameHeap());
    // Starting succeeds even without this block. Then there is no shared memory, and only movies
    // that are given a heap of their own can be initialised.
    void* block = g_lib.heap ? g_lib.heap->Alloc(sizeof(FLASH_PLAYER_MEMORY), 16, 0, nullptr, 0) : nullptr;
    if (block) {
        g_lib.shared = new (block) FLASH_PLAYER_MEMORY();
        FlashMem_Init(g_lib.shared, g_lib.heap);
        uint32_t counts[FLASH_POOL_COUNT];
        for (uint32_t& c : counts) c = g_lib.defaultCount;
        // These two pools have a fixed size, whatever default count the host has set.
        counts[FLASH_POOL_BUTTONS] = counts[FLASH_POOL_STATIC_TEXTS] = 64;
        FlashMem_SetUp(g_lib.shared, counts, kDefaultArena);
    }
    Rand_Seed(AsContext_Random(), 100);
    return 1;
}

int32_t Flash_LibStop()
{
    // Gives 1 only for the stop that matches the first start. Movies that use the shared memory
    // have to be released before it, as their instances live there.
    if (g_lib.starts == 0 || --g_lib.starts > 0) return 0;
    if (g_lib.shared) {
        FlashMem_TearDown(g_lib.shared);
        g_lib.shared->~FLASH_PLAYER_MEMORY();
        // Freed to the heap it came from, because the host may have set another one since.
        g_lib.heap->Free(g_lib.shared, nullptr, 0);
        g_lib.shared = nullptr;
    }
    Flash_ClearCallbacks();
    return 1;
}

void Flash_SetHeap(ZQHEAPINTERFACE* heap) { g_lib.hostHeap = heap; }
ZQHEAPINTERFACE* Flash_GetHeap() { return g_lib.hostHeap ? g_lib.hostHeap : g_lib.heap; }
// Read only by the first Flash_LibStart. A count of 0 is raised to 1.
void Flash_SetDefaultPoolCount(uint32_t count) { g_lib.defaultCount = count ? count : 1; }
uint32_t Flash_GetDefaultArenaSize() { return kDefaultArena; }
// Also null when the memory exists but its pools could not be set up.
FLASH_PLAYER_MEMORY* Flash_GetSharedMemory() { return g_lib.shared && g_lib.shared->initResult ? g_lib.shared : nullptr; }

// Returns the function it replaces, not that function's argument. Null can mean an index out of
// range as well as no previous callback.
FLASH_HOST_CALLBACK Flash_SetCallback(uint32_t index, FLASH_HOST_CALLBACK function, void* argument)
{
    if (index >= FLASH_EVENT_COUNT) return nullptr;
    FLASH_HOST_CALLBACK previous = g_lib.callbacks[index].function;
    g_lib.callbacks[index] = {function, argument};
    return previous;
}

FLASH_HOST_CALLBACK Flash_GetCallback(uint32_t index, void** argument)
{
    if (index >= FLASH_EVENT_COUNT) return nullptr;
    if (argument) *argument = g_lib.callbacks[index].argument;
    return g_lib.callbacks[index].function;
}

void Flash_ClearCallbacks()
{
    for (FLASH_CALLBACK& c : g_lib.callbacks) c = {nullptr, nullptr};
}

// ---- Movies ----

int32_t Flash_Init(ZQFLASH* movie, ZQHEAPINTERFACE* heap, uint32_t arenaSize)
{
    FLASH_DEFINITION* d = movie->definition;
    // The definition must be bound, and the movie must not hold memory already: release it before
    // initialising it again.
    if (d == nullptr || !(d->flags & FLASH_DEF_BOUND) || movie->playerMemory) return movie->lastResult = 0;
    // Counted from here: every failure below goes through the release, which takes it back.
    ++d->useCount;
    if (heap) {
        void* block = heap->Alloc(sizeof(FLASH_PLAYER_MEMORY), 16, 0, nullptr, 0);
        if (block == nullptr) {
            // Taken back by hand, because Flash_Release returns at once while the movie has no
            // player memory.
            --d->useCount;
            return movie->lastResult = 0;
        }
        FLASH_PLAYER_MEMORY* m = new (block) FLASH_PLAYER_MEMORY();
        FlashMem_Init(m, heap);
        uint32_t counts[FLASH_POOL_COUNT];
        // Memory of its own is sized by the definition's counts, while the shared memory uses the
        // library's default.
        for (uint32_t i = 0; i < FLASH_POOL_COUNT; ++i) counts[i] = d->poolCounts[i];
        // Recorded before the setup, so that Flash_Release can undo a setup that fails halfway.
        movie->heap = heap;
        movie->playerMemory = m;
        movie->sharedMemory = 0;
        if (!FlashMem_SetUp(m, counts, arenaSize ? arenaSize : kDefaultArena)) {
            Flash_Release(movie);
            return movie->lastResult = 0;
        }
    } else {
        movie->playerMemory = Flash_GetSharedMemory();
        movie->heap = nullptr;
        movie->sharedMemory = 1;
        if (movie->playerMemory == nullptr) {
            --d->useCount;
            return movie->lastResult = 0;
        }
    }
    movie->memory = movie->playerMemory;
    movie->previousX = movie->previousY = movie->mouseX = movie->mouseY = 0;
    movie->previousButtons = movie->buttons = movie->lastButtons = 0;
    movie->hitObject = nullptr;
    movie->tracking = 0;
    // The movie's callbacks and text drawing are cleared here, so the host has to set them after
    // initialising.
    for (FLASH_CALLBACK& c : movie->callbacks) c = {nullptr, nullptr};
    movie->drawText = nullptr;
    movie->drawTextArgument = nullptr;
    bool ok = AsObject_Initialise(movie, movie->playerMemory) != 0;
    if (ok && (d->flags & FLASH_DEF_SCRIPTS)) {
        ok = AsContext_SetUp(&movie->context, movie->playerMemory) != 0;
        if (ok) {
            movie->context.root = movie;
            movie->context.stringPool = d->stringPool;
            // These two stay pushed beneath everything that RunFor pushes later.
            AsContext_PushTarget(&movie->context, movie);
            AsContext_PushThis(&movie->context, movie);
        }
    }
    if (ok) {
        // No parent, no character, depth 0 and this name are the marks by which Movie() recognises
        // the root. It has to precede the first frame, whose scripts may ask for the movie.
        SetUpInstance(movie, nullptr, nullptr, 0, 0, AS_ID_LEVEL0, 0, nullptr, nullptr, 0);
        movie->timeline = &d->main;
        // Assigning the whole field also clears the load and once marks, so a movie initialised
        // again runs those scripts again.
        movie->spriteFlags = FLASH_SPRITE_PLAYING | ((d->flags & FLASH_DEF_LOOP) ? FLASH_SPRITE_LOOP : 0);
        movie->accumulator = 0;
        List_Init(&movie->list);
        ok = FirstFrame(movie, movie) != 0;
    }
    if (!ok) {
        Flash_Release(movie);
        return movie->lastResult = 0;
    }
    return movie->lastResult = 1;
}

void Flash_Release(ZQFLASH* movie)
{
    // The player memory marks an initialised movie, which makes a second release do nothing.
    if (movie->playerMemory == nullptr) return;
    // The stored hit and the children give up their references while the pools still exist; the
    // memory itself goes last.
    SetHit(movie, nullptr);
    List_Empty(&movie->list);
    AsContext_FreeVariables(&movie->variables);
    movie->ClearAll();
    AsContext_TearDown(&movie->context);
    std::memset(&movie->context, 0, sizeof movie->context);
    // The definition stays attached, so the movie can be initialised again.
    if (movie->definition) --movie->definition->useCount;
    if (!movie->sharedMemory && movie->heap) {
        FlashMem_TearDown(movie->playerMemory);
        movie->playerMemory->~FLASH_PLAYER_MEMORY();
        movie->heap->Free(movie->playerMemory, nullptr, 0);
    }
    movie->playerMemory = nullptr;
    movie->memory = nullptr;
    movie->heap = nullptr;
    movie->sharedMemory = 1;
}

int32_t Flash_Advance(ZQFLASH* movie, float dt)
{
    if (movie->playerMemory == nullptr) return movie->lastResult = 0;
    int32_t ok = 1;
    // Mouse events come before the timeline moves, so they act on the tree as it stood after the
    // last advance. If they fail, the timeline does not advance.
    if (movie->definition->flags & (FLASH_DEF_MOUSE | FLASH_DEF_SCRIPTS)) ok = MouseUpdate(movie);
    if (ok) ok = SpriteAdvance(movie, movie, dt);
    return movie->lastResult = ok;
}

void Flash_SetMovieCallback(ZQFLASH* movie, uint32_t index, FLASH_HOST_CALLBACK function, void* argument)
{
    if (index < FLASH_EVENT_COUNT) movie->callbacks[index] = {function, argument};
}

void Flash_SetMovieDrawText(ZQFLASH* movie, FLASH_DRAW_TEXT function, void* argument)
{
    movie->drawText = function;
    movie->drawTextArgument = argument;
}

// Only stores the state; the next advance compares it with the previous one. A press and release
// between two advances therefore goes unnoticed.
void Flash_SetMouse(ZQFLASH* movie, float x, float y, uint32_t buttons)
{
    movie->mouseX = x;
    movie->mouseY = y;
    movie->buttons = buttons;
}

uint32_t Flash_GetBitmapCount(ZQFLASH* movie) { return FlashDef_GetBitmapCount(movie->definition); }
NAME_HASH Flash_GetBitmapHash(ZQFLASH* movie, uint32_t index) { return FlashDef_GetBitmapHash(movie->definition, index); }
TEXTURE_RECORD* Flash_GetBitmapTexture(ZQFLASH* movie, uint32_t index)
{
    return FlashDef_GetBitmapTexture(movie->definition, index);
}
TEXTURE_RECORD* Flash_GetBitmapTextureByHash(ZQFLASH* movie, NAME_HASH hash)
{
    return FlashDef_GetBitmapTextureByHash(movie->definition, hash);
}
int32_t Flash_BindBitmapTexture(ZQFLASH* movie, uint32_t index, TEXTURE_RECORD* texture)
{
    return FlashDef_BindBitmapTexture(movie->definition, index, texture);
}
int32_t Flash_BindBitmapTextureByHash(ZQFLASH* movie, NAME_HASH hash, TEXTURE_RECORD* texture)
{
    return FlashDef_BindBitmapTextureByHash(movie->definition, hash, texture);
}

// Returns a borrowed pointer; a host that wants to keep track of an instance across advances can
// use a handle.
ZQFLASHOBJECTINSTANCE* Flash_GetChild(ZQFLASHSPRITEINSTANCE* sprite, uint32_t depth)
{
    return List_Find(&sprite->list, depth);
}

// Start with null. after must still be in this sprite's list.
ZQFLASHOBJECTINSTANCE* Flash_NextChild(ZQFLASHSPRITEINSTANCE* sprite, ZQFLASHOBJECTINSTANCE* after)
{
    return List_Next(&sprite->list, after);
}

// ---- Handles ----

namespace {

// Adds a reference and also counts it in the instance's flags, so that Resolve can tell handle
// references from others. The count stops at the top of its bits, so it cannot run into
// neighbouring ones.
void Handle_Take(FLASH_INSTANCE_HANDLE* h, INSTANCE* i)
{
    h->instance = i;
    if (i == nullptr) return;
    AsObject_AddRef(i);
    if ((i->flags & FLASH_INSTANCE_HANDLE_MASK) != FLASH_INSTANCE_HANDLE_MASK) i->flags += FLASH_INSTANCE_HANDLE_ONE;
}

void Handle_Drop(FLASH_INSTANCE_HANDLE* h)
{
    INSTANCE* i = h->instance;
    h->instance = nullptr;
    if (i == nullptr) return;
    if (i->flags & FLASH_INSTANCE_HANDLE_MASK) i->flags -= FLASH_INSTANCE_HANDLE_ONE;
    AsObject_Release(i);
}

INSTANCE* Resolve(FLASH_INSTANCE_HANDLE* h)
{
    if (h->movie == nullptr || h->movie->playerMemory == nullptr) {
        Handle_Drop(h);
        return nullptr;
    }
    INSTANCE* i = h->instance;
    // More references than handles means something else, such as the display list, still holds the
    // instance. A list and two handles make 3 against 2, so it is valid; once the list lets go it
    // is 2 against 2, and the path is looked up again.
    if (i && ((i->flags & FLASH_INSTANCE_HANDLE_MASK) >> 16) < i->referenceCount) return i;
    Handle_Drop(h);
    // The root has to be handled here, as FindPath returns only instances below it.
    INSTANCE* found = h->pathHash == FLASH_ROOT_PATH_HASH
                          ? h->movie
                          : FindPath(h->movie, &h->movie->list, FLASH_ROOT_PATH_HASH, h->pathHash, 0);
    // If nothing was found the handle stays empty, and the next use searches again.
    Handle_Take(h, found);
    return found;
}

}  // namespace

// Overwrites the handle without dropping what it held, so it must be new or closed. Even after a
// result of 0 it keeps its movie and path, and it works as soon as such an instance appears.
int32_t FlashHandle_Open(FLASH_INSTANCE_HANDLE* h, ZQFLASH* movie, NAME_HASH pathHash)
{
    h->memory = movie ? movie->playerMemory : nullptr;
    h->movie = movie;
    h->instance = nullptr;
    h->pathHash = pathHash;
    return Resolve(h) != nullptr;
}

void FlashHandle_Close(FLASH_INSTANCE_HANDLE* h)
{
    Handle_Drop(h);
    // Without a movie, later calls on this handle fail instead of resolving the path again.
    h->movie = nullptr;
    h->memory = nullptr;
}

// Expects a destination that holds nothing; FlashHandle_Assign is for one already in use. If the
// source has no instance the result is 0, but the movie and path are copied and can still be
// resolved later.
int32_t FlashHandle_Copy(FLASH_INSTANCE_HANDLE* d, const FLASH_INSTANCE_HANDLE* s)
{
    d->memory = s->memory;
    d->movie = s->movie;
    d->pathHash = s->pathHash;
    d->instance = nullptr;
    Handle_Take(d, s->instance);
    return d->instance != nullptr;
}

int32_t FlashHandle_Assign(FLASH_INSTANCE_HANDLE* d, const FLASH_INSTANCE_HANDLE* s)
{
    // Assigning a handle to itself would otherwise drop the instance before it could be copied.
    if (d == s) return d->instance != nullptr;
    Handle_Drop(d);
    return FlashHandle_Copy(d, s);
}

int32_t FlashHandle_IsValid(FLASH_INSTANCE_HANDLE* h) { return Resolve(h) != nullptr; }

// Like the other getters, it looks the instance up again if needed and leaves the output untouched
// when it returns 0.
int32_t FlashHandle_GetWorldMatrix(FLASH_INSTANCE_HANDLE* h, MATRIX4* out)
{
    INSTANCE* i = Resolve(h);
    if (i) i->GetWorldMatrix(out);
    return i != nullptr;
}

int32_t FlashHandle_GetLocalBounds(FLASH_INSTANCE_HANDLE* h, FLASH_BOX* out)
{
    INSTANCE* i = Resolve(h);
    if (i) i->GetLocalBounds(out);
    return i != nullptr;
}

int32_t FlashHandle_GetPosition(FLASH_INSTANCE_HANDLE* h, float* x, float* y)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    *x = i->matrix.m[3][0] / 20.0f;
    *y = i->matrix.m[3][1] / 20.0f;
    return 1;
}

int32_t FlashHandle_GetRotation(FLASH_INSTANCE_HANDLE* h, float* degrees)
{
    INSTANCE* i = Resolve(h);
    if (i) *degrees = i->rotation;
    return i != nullptr;
}

// Plain factors, where scripts see percentages: 1 here is 100 there. Mirrored axes read as
// positive.
int32_t FlashHandle_GetScale(FLASH_INSTANCE_HANDLE* h, float* x, float* y)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    *x = RowLength(i->matrix, 0);
    *y = RowLength(i->matrix, 1);
    return 1;
}

int32_t FlashHandle_GetColourTransform(FLASH_INSTANCE_HANDLE* h, float out[8])
{
    INSTANCE* i = Resolve(h);
    if (i) std::memcpy(out, i->cxform, sizeof i->cxform);
    return i != nullptr;
}

int32_t FlashHandle_GetVisible(FLASH_INSTANCE_HANDLE* h, int32_t* visible)
{
    INSTANCE* i = Resolve(h);
    if (i) *visible = i->Visible();
    return i != nullptr;
}

// Takes pixels, so 5 is stored as 100. From now on place records no longer move the instance or
// change its colours.
int32_t FlashHandle_SetPosition(FLASH_INSTANCE_HANDLE* h, float x, float y)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    i->matrix.m[3][0] = x * 20.0f;
    i->matrix.m[3][1] = y * 20.0f;
    i->flags &= ~FLASH_INSTANCE_FOLLOWS_TIMELINE;
    return 1;
}

int32_t FlashHandle_SetRotation(FLASH_INSTANCE_HANDLE* h, float degrees)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    SetRows(i, degrees, RowLength(i->matrix, 0), RowLength(i->matrix, 1));
    i->rotation = degrees;
    return 1;
}

// Rebuilds the rows from the stored rotation, so it works even from a scale of zero but drops any
// skew. A negative factor mirrors the axis.
int32_t FlashHandle_SetScale(FLASH_INSTANCE_HANDLE* h, float x, float y)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    SetRows(i, i->rotation, x, y);
    return 1;
}

int32_t FlashHandle_SetAlpha(FLASH_INSTANCE_HANDLE* h, float multiplier)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    // A multiplier of 1 is full strength, where a script would write 100.
    i->cxform[3] = multiplier;
    i->cxform[7] = 0;
    i->flags &= ~FLASH_INSTANCE_FOLLOWS_TIMELINE;
    return 1;
}

int32_t FlashHandle_SetColourTransform(FLASH_INSTANCE_HANDLE* h, const float cxform[8])
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    std::memcpy(i->cxform, cxform, sizeof i->cxform);
    i->flags &= ~FLASH_INSTANCE_FOLLOWS_TIMELINE;
    return 1;
}

int32_t FlashHandle_SetVisible(FLASH_INSTANCE_HANDLE* h, int32_t visible)
{
    INSTANCE* i = Resolve(h);
    if (!i) return 0;
    if (visible) i->flags |= FLASH_INSTANCE_VISIBLE;
    else i->flags &= ~FLASH_INSTANCE_VISIBLE;
    return 1;
}

// Frames count from 0 here, and the jump happens at the next advance. The result only says that
// the instance was found.
int32_t FlashHandle_GotoFrame(FLASH_INSTANCE_HANDLE* h, uint32_t frame)
{
    INSTANCE* i = Resolve(h);
    if (i) i->GotoFrame(frame);
    return i != nullptr;
}

// Also returns 1 when the instance exists but has no such label.
int32_t FlashHandle_GotoLabel(FLASH_INSTANCE_HANDLE* h, NAME_HASH label)
{
    INSTANCE* i = Resolve(h);
    if (i) i->GotoLabel(label);
    return i != nullptr;
}

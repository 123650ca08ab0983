/*
 * Checks, relocates, links and releases a movie definition, a single block whose pointer fields
 * are stored as self-relative 32-bit offsets. FlashDef_Check walks the stored form without
 * changing it. FlashDef_Bind turns the offsets into addresses, FlashDef_Link then ties shapes and
 * bitmaps to a model's nodes and materials, and FlashDef_Unbind undoes both so that the block can
 * be bound again. The FLASH_DEF_BOUND flag is the shared state that keeps these steps in order.
 * The functions at the end run the same sequence for a movie record inside a scene.
 */
#include "flash/flashdef.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "flash/flash.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"

namespace {

// Reading and binding a bitmap's texture both go through this slot hash, so the getter looks in
// the slot the binder fills.
constexpr NAME_HASH kBitmapSlot = 0x5508FC2Fu;
// Bounds the recursion of DEF_CHECK::Code. The outermost code has depth 0, so 64 levels of nested
// functions pass and a 65th is refused.
constexpr uint32_t kMaxCodeNesting = 64;

// ---- Relocation ----

template <typename T> void Reloc(T** field)
{
    // The stored value is the distance from the field itself plus one. That leaves 0 free for
    // null, while 1 means the field's own address. A field at 0x1000 holding 0x21 becomes 0x1020.
    uint32_t v;
    std::memcpy(&v, field, 4);
    if (v == 0) return;
    const uintptr_t target = reinterpret_cast<uintptr_t>(field) + v - 1;
    *field = reinterpret_cast<T*>(target);
}

// Exact inverse of Reloc: 0x1020 in a field at 0x1000 goes back to 0x21, and null to 0. The field
// must hold an absolute pointer and sit at its final address, because that address is part of the
// result.
template <typename T> void Unreloc(T** field)
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(*field);
    uint32_t v = p == 0 ? 0u : static_cast<uint32_t>(p - reinterpret_cast<uintptr_t>(field) + 1);
    std::memcpy(field, &v, 4);
}

void BindTimeline(FLASH_TIMELINE* t)
{
    // Outer pointers come first because the loop reaches the frames through them. In the same way
    // a frame's actions pointer is relocated before the code pointers inside those actions.
    Reloc(&t->frames);
    Reloc(&t->labels);
    for (uint32_t i = 0; t->frames && i < t->frameCount; ++i) {
        FLASH_FRAME* f = &t->frames[i];
        Reloc(&f->controls);
        Reloc(&f->actions);
        Reloc(&f->onceAction);
        for (uint32_t a = 0; f->actions && a < f->actionCount; ++a) Reloc(&f->actions[a].code);
        if (f->onceAction) Reloc(&f->onceAction->code);
    }
}

// Works from the inside out, the reverse of BindTimeline. Once a frame's actions pointer or the
// frames pointer is an offset again, nothing behind it can be reached any more.
void UnbindTimeline(FLASH_TIMELINE* t)
{
    for (uint32_t i = 0; t->frames && i < t->frameCount; ++i) {
        FLASH_FRAME* f = &t->frames[i];
        if (f->onceAction) Unreloc(&f->onceAction->code);
        for (uint32_t a = 0; f->actions && a < f->actionCount; ++a) Unreloc(&f->actions[a].code);
        Unreloc(&f->onceAction);
        Unreloc(&f->actions);
        Unreloc(&f->controls);
    }
    Unreloc(&t->labels);
    Unreloc(&t->frames);
}

// ---- Check of the stored form ----

// Each byte of the block: 0 untouched, 1 read, 2 written by binding or at run time. A written
// byte may lie on nothing else; read bytes may be shared.
struct DEF_CHECK {
    const uint8_t* base;
    uint32_t size;
    std::vector<uint8_t> marks;
    char* error;
    uint32_t errorSize;
    // Stays 0 until FlashDef_Check has found the pool, and Text refuses every id while it is 0.
    uint32_t poolStart = 0;

    int32_t Fail(const char* why)
    {
        if (error && errorSize) std::snprintf(error, errorSize, "movie definition refused: %s", why);
        return 0;
    }
    // Testing at <= size first keeps size - at from wrapping, and comparing against the remainder
    // avoids a sum that could overflow. Zero bytes at the very end count as inside.
    bool Inside(uint64_t at, uint64_t bytes) const { return at <= size && bytes <= size - at; }
    // Claims bytes as stored data. Repeated reads are fine, but a byte already claimed as written
    // is refused, because binding would change the data under its other user.
    bool Read(uint32_t at, uint32_t bytes)
    {
        if (!Inside(at, bytes)) return false;
        for (uint32_t i = 0; i < bytes; ++i) {
            if (marks[at + i] == 2) return false;
            marks[at + i] = 1;
        }
        return true;
    }
    // Stricter than Read: the bytes must be wholly untouched. If two references shared a field,
    // binding would relocate it twice.
    bool Write(uint32_t at, uint32_t bytes)
    {
        if (!Inside(at, bytes)) return false;
        for (uint32_t i = 0; i < bytes; ++i)
            if (marks[at + i] != 0) return false;
        std::memset(&marks[at], 2, bytes);
        return true;
    }
    // Does no range test, so the bytes must have been claimed or length-checked before. The copy
    // also allows for odd positions, which occur because code is accepted at any alignment.
    uint32_t W32(uint32_t at) const
    {
        uint32_t v;
        std::memcpy(&v, base + at, 4);
        return v;
    }
    uint16_t W16(uint32_t at) const
    {
        uint16_t v;
        std::memcpy(&v, base + at, 2);
        return v;
    }
    // The target of the self-relative field at `at` (claimed as written): 0 with `*null` for a
    // stored 0, else it must lie inside with room for `bytes`, aligned to `align`.
    bool Ref(uint32_t at, uint64_t bytes, uint32_t align, uint32_t* target, bool* null)
    {
        // Claiming the field first also proves that its four bytes are inside before they are
        // loaded.
        if (!Write(at, 4)) return false;
        const uint32_t v = W32(at);
        *null = v == 0;
        if (v == 0) return true;
        // The offset is signed, so a reference may point backwards. At 188, a stored 33 gives 220
        // and a stored -15 gives 172.
        const int64_t t = int64_t(at) + int64_t(int32_t(v)) - 1;
        if (t < 0 || !Inside(uint64_t(t), bytes) || uint64_t(t) % align) return false;
        *target = static_cast<uint32_t>(t);
        return true;
    }
    // A pool text: NUL-terminated before the end of the block.
    bool Text(uint32_t id)
    {
        // The id is a byte offset from the start of the pool. The sum is made in 64 bits so that a
        // huge id cannot wrap back into the block.
        if (poolStart == 0 || uint64_t(poolStart) + id >= size) return false;
        const uint32_t at = poolStart + id;
        const void* nul = std::memchr(base + at, 0, size - at);
        if (nul == nullptr) return false;
        // The terminator is claimed along with the text. Several names may share one text, but no
        // pointer field may lie on it.
        return Read(at, static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - (base + at)) + 1);
    }
    bool Code(uint32_t at, uint32_t length, uint32_t depth);
    bool CodeRecord(uint32_t at);
    bool Timeline(uint32_t at, uint32_t characterCount, uint32_t placePool);
};

// Walks instructions whose bytes CodeRecord has already claimed. Each one starts with a 16-bit
// opcode and a 16-bit length that counts these four bytes; operands start at byte 4.
bool DEF_CHECK::Code(uint32_t at, uint32_t length, uint32_t depth)
{
    if (depth > kMaxCodeNesting) return false;
    uint32_t offset = 0;
    while (offset < length) {
        if (length - offset < 4) return false;
        const uint32_t ins = at + offset;
        const uint16_t op = W16(ins);
        const uint32_t insLength = W16(ins + 2);
        // A minimum of 4 makes every step move forward, so a length of 0 cannot hold the loop in
        // place. The second test keeps the instruction within the current code or function body.
        if (insLength < 4 || insLength > length - offset) return false;
        const bool operand = op == AS_OP_PUSH_FLOAT || op == AS_OP_PUSH_REGISTER || op == AS_OP_PUSH_BOOLEAN ||
                             op == AS_OP_PUSH_INT || op == AS_OP_PUSH_STRING || op == AS_OP_STORE_REGISTER ||
                             op == AS_OP_BRANCH_IF_TRUE || op == AS_OP_JUMP || op == AS_OP_GOTO_FRAME;
        // These opcodes carry a 32-bit operand, so the loads at ins + 4 below stay within the
        // instruction.
        if (operand && insLength < 8) return false;
        uint32_t advance = insLength;
        switch (op) {
        case AS_OP_PUSH_REGISTER:
        case AS_OP_STORE_REGISTER:
            if (W32(ins + 4) >= AS_REGISTER_COUNT) return false;
            break;
        case AS_OP_PUSH_STRING:
            if (!Text(W32(ins + 4))) return false;
            break;
        case AS_OP_BRANCH_IF_TRUE:
        case AS_OP_JUMP: {
            // Branches count from the start of the branching instruction, not from its end. At
            // offset 40, an operand of -16 leads to 24. A target equal to length is accepted and
            // means the end of the code; inside a function body, length is the body's own, so a
            // branch cannot leave it.
            const int64_t target = int64_t(offset) + int32_t(W32(ins + 4));
            if (target < 0 || target > int64_t(length)) return false;
            break;
        }
        case AS_OP_DEFINE_FUNCTION: {
            if (insLength < 12) return false;
            // The low half is the parameter count and the high half the body size in bytes.
            // 0x00140001 means one parameter and a 20-byte body, so the instruction needs at least
            // 12 + 4 = 16 bytes.
            const uint32_t counts = W32(ins + 8);
            const uint32_t params = counts & 0xFFFFu, body = counts >> 16;
            if (12 + 4 * params > insLength || body > length - offset - insLength) return false;
            if (!Code(ins + insLength, body, depth + 1)) return false;
            // The body follows its instruction directly and has just been checked by the recursive
            // call, so the walk steps over both. With a 16-byte instruction and a 20-byte body it
            // moves on by 36.
            advance = insLength + body;
            break;
        }
        default: break;
        }
        offset += advance;
    }
    return true;
}

bool DEF_CHECK::CodeRecord(uint32_t at)
{
    if (!Read(at, 4)) return false;
    const uint32_t length = W32(at);
    uint32_t code = 0;
    bool null = false;
    // Code has no alignment demand. Records may share the same code bytes, since those are only
    // read, but each record needs its own reference field.
    if (!Ref(at + 4, length, 1, &code, &null)) return false;
    // A null code pointer is valid only for an empty record.
    if (null) return length == 0;
    return Read(code, length) && Code(code, length, 0);
}

// Checks a 16-byte timeline: frame count, label count, then the references to both arrays. The
// main timeline and sprites share this layout, and placePool is the same for both.
bool DEF_CHECK::Timeline(uint32_t at, uint32_t characterCount, uint32_t placePool)
{
    if (!Read(at, 8)) return false;
    const uint32_t frameCount = W32(at), labelCount = W32(at + 4);
    // The caps keep the 32-bit products below from overflowing: 65535 frames of 20 bytes come to
    // 1310700.
    if (frameCount > 0xFFFFu || labelCount > 0xFFFFu) return false;
    uint32_t frames = 0, labels = 0;
    bool nullFrames = false, nullLabels = false;
    if (!Ref(at + 8, uint64_t(frameCount) * 20, 4, &frames, &nullFrames) ||
        !Ref(at + 12, uint64_t(labelCount) * 8, 4, &labels, &nullLabels))
        return false;
    if ((nullFrames && frameCount) || (nullLabels && labelCount)) return false;
    if (labelCount && !Read(labels, labelCount * 8)) return false;
    for (uint32_t i = 0; i < frameCount; ++i) {
        // A frame is 20 bytes: control count and reference, action count and reference, then the
        // reference to a single optional code record.
        const uint32_t F = frames + 20 * i;
        if (!Read(F, 4) || !Read(F + 8, 4)) return false;
        const uint32_t controlCount = W32(F), actionCount = W32(F + 8);
        uint32_t controls = 0, actions = 0, once = 0;
        bool nullControls = false, nullActions = false, nullOnce = false;
        if (!Ref(F + 4, uint64_t(controlCount) * 8, 4, &controls, &nullControls) ||
            !Ref(F + 12, uint64_t(actionCount) * 8, 4, &actions, &nullActions) ||
            !Ref(F + 16, 8, 4, &once, &nullOnce))
            return false;
        if ((nullControls && controlCount) || (nullActions && actionCount)) return false;
        // The product cannot wrap, because Ref has already fitted the same size, computed in 64
        // bits, inside the block.
        if (controlCount && !Read(controls, controlCount * 8)) return false;
        for (uint32_t k = 0; k < controlCount; ++k) {
            const uint32_t kind = W32(controls + 8 * k), offset = W32(controls + 8 * k + 4);
            // The pool may be absent only if no frame has a control, as every control names a
            // place by its byte offset in that pool.
            if (placePool == 0) return false;
            const uint64_t P = uint64_t(placePool) + offset;
            if (kind == FLASH_CONTROL_REMOVE) {
                if (!Inside(P, 4) || P % 4 || !Read(static_cast<uint32_t>(P), 4)) return false;
            } else if (kind == FLASH_CONTROL_PLACE) {
                if (!Inside(P, sizeof(FLASH_PLACE)) || P % 4 || !Read(static_cast<uint32_t>(P), sizeof(FLASH_PLACE)))
                    return false;
                const uint32_t p = static_cast<uint32_t>(P);
                // The character id matters only under FLASH_PLACE_NEW. Ids count from 1, so with 5
                // characters 1 to 5 pass while 0 and 6 are refused.
                const uint32_t character = W32(p + 112), flags = W32(p + 128);
                if ((flags & FLASH_PLACE_NEW) && (character == 0 || character > characterCount)) return false;
                if ((flags & FLASH_PLACE_NEW) && W32(p + 96) != 0 && !Text(W32(p + 96))) return false;
            } else {
                return false;
            }
        }
        for (uint32_t a = 0; a < actionCount; ++a)
            if (!CodeRecord(actions + 8 * a)) return false;
        if (!nullOnce && !CodeRecord(once)) return false;
    }
    return true;
}

// Ids start at 1, so id 1 is element 0. Id 0, an id past the count or a missing array gives null.
FLASH_CHARACTER* CharacterOf(FLASH_DEFINITION* d, uint32_t id)
{
    return id >= 1 && id <= d->characterCount && d->characters ? &d->characters[id - 1] : nullptr;
}

}  // namespace

int32_t FlashDef_Check(const void* definition, uint32_t size, uint32_t* used, char* error, uint32_t errorSize)
{
    // Both outputs are reset first, so a refusal leaves the used size at 0.
    if (used) *used = 0;
    if (error && errorSize) error[0] = 0;
    DEF_CHECK c{static_cast<const uint8_t*>(definition), size, {}, error, errorSize};
    if (definition == nullptr || size < sizeof(FLASH_DEFINITION)) return c.Fail("shorter than its header");
    // Offsets are tested for alignment relative to the block, which holds for real addresses only
    // if the block itself is aligned.
    if (reinterpret_cast<uintptr_t>(definition) % 4) return c.Fail("not aligned");
    c.marks.assign(size, 0);
    // Header: the pointers and the run-time words are written, the rest read.
    if (!c.Write(192, 4) || !c.Write(148, 4) || !c.Read(16, 132) || !c.Read(152, 20) || !c.Read(172, 4) || !c.Read(180, 4) ||
        !c.Read(200, 20))
        return c.Fail("header");
    if (c.W16(218) & FLASH_DEF_BOUND) return c.Fail("stored as bound");
    if (c.W32(192) != 0) return c.Fail("an owner model is stored");
    uint32_t pool = 0, placePool = 0, characters = 0, bitmaps = 0;
    bool null = false;
    // The pool's extent is the rest of the block; its texts are checked where they are named.
    if (!c.Ref(196, 1, 1, &pool, &null) || null) return c.Fail("the string pool lies outside");
    c.poolStart = pool;
    // A null place pool is accepted here; Timeline refuses it as soon as a control needs it.
    if (!c.Ref(188, 0, 4, &placePool, &null)) return c.Fail("the place-record pool lies outside");
    if (null) placePool = 0;
    const uint32_t characterCount = c.W32(172), bitmapCount = c.W32(180);
    if (characterCount > 0xFFFFu || bitmapCount > 0xFFFFu) return c.Fail("counts");
    if (!c.Ref(176, uint64_t(characterCount) * 24, 4, &characters, &null) || (null && characterCount))
        return c.Fail("the characters lie outside");
    if (!c.Ref(184, uint64_t(bitmapCount) * 16, 4, &bitmaps, &null) || (null && bitmapCount))
        return c.Fail("the bitmaps lie outside");
    // Character records: the kind and the stored words are read, references written.
    for (uint32_t i = 0; i < characterCount; ++i)
        if (!c.Read(characters + 24 * i, 8)) return c.Fail("character records overlap");
    // By now the first 8 bytes of every character are claimed, so no reference met in a timeline
    // can overlay the kind that the loop below switches on.
    if (!c.Timeline(0, characterCount, placePool)) return c.Fail("the main timeline");
    for (uint32_t i = 0; i < characterCount; ++i) {
        const uint32_t R = characters + 24 * i;
        const uint32_t kind = c.W32(R + 4);
        switch (kind) {
        case FLASH_CHAR_SHAPE:
            // The word at R + 12 is the node pointer that FlashDef_Link fills, so it has to be
            // stored as 0.
            if (!c.Read(R + 8, 4) || !c.Read(R + 16, 8) || !c.Write(R + 12, 4) || c.W32(R + 12) != 0)
                return c.Fail("a shape");
            break;
        case FLASH_CHAR_SPRITE:
            // The timeline's 16 bytes start after the first 8 and so fill the 24-byte character
            // record exactly.
            if (!c.Timeline(R + 8, characterCount, placePool)) return c.Fail("a sprite's timeline");
            break;
        case FLASH_CHAR_BUTTON: {
            if (!c.Read(R + 8, 4)) return c.Fail("a button");
            const uint32_t n = c.W16(R + 8);
            const uint8_t firstDown = c.base[R + 10], firstOver = c.base[R + 11];
            // Without records both indices must be 0; otherwise each must be below the record
            // count.
            if (firstDown >= (n ? n : 1) || firstOver >= (n ? n : 1)) return c.Fail("a button's state index");
            uint32_t records = 0, hit = 0;
            bool nullRecords = false, nullHit = false;
            if (!c.Ref(R + 12, uint64_t(n) * 112, 4, &records, &nullRecords) || (nullRecords && n) ||
                !c.Ref(R + 16, 4, 2, &hit, &nullHit))
                return c.Fail("a button's records");
            for (uint32_t k = 0; k < n; ++k) {
                const uint32_t B = records + 112 * k;
                // Byte 96 of a button record holds the character pointer. It is stored as 0, and
                // FlashDef_Bind fills it from the id at byte 100, which is why that id must be in
                // range.
                if (!c.Read(B, 96) || !c.Write(B + 96, 4) || !c.Read(B + 100, 12) || c.W32(B + 96) != 0)
                    return c.Fail("a button record");
                const uint32_t id = c.W16(B + 100);
                if (id == 0 || id > characterCount) return c.Fail("a button record's character");
            }
            if (!nullHit) {
                if (!c.Read(hit, 4)) return c.Fail("a hit bitmap");
                // The hit area has one bit per cell after two 16-bit dimensions, rounded up to
                // whole bytes: 10 by 3 is 30 cells, or 4 bytes.
                const uint64_t cells = uint64_t(c.W16(hit)) * c.W16(hit + 2);
                if (!c.Read(hit + 4, static_cast<uint32_t>(cells > size ? size : (cells + 7) / 8)))
                    return c.Fail("a hit bitmap's cells");
            }
            break;
        }
        case FLASH_CHAR_EDIT_TEXT: {
            uint32_t text = 0;
            bool nullText = false;
            // The 32-byte definition is required, and the text id is loaded only after its word
            // has been claimed. The definition is only read, so several characters may share one.
            if (!c.Ref(R + 8, 32, 4, &text, &nullText) || nullText || !c.Read(text, 32) || !c.Read(R + 16, 8) ||
                !c.Text(c.W32(R + 20)))
                return c.Fail("an edit text");
            break;
        }
        case FLASH_CHAR_STATIC_TEXT: {
            uint32_t text = 0;
            bool nullText = false;
            if (!c.Ref(R + 8, 80, 4, &text, &nullText) || nullText || !c.Read(text, 80) || !c.Read(R + 12, 4))
                return c.Fail("a static text");
            break;
        }
        default: return c.Fail("a character of no known kind");
        }
    }
    for (uint32_t i = 0; i < bitmapCount; ++i) {
        const uint32_t B = bitmaps + 16 * i;
        if (!c.Read(B, 8)) return c.Fail("a bitmap");
        // One count governs two parallel arrays, the stored material names and the pointers that
        // linking fills. The pointer array is claimed as written, so no two bitmaps can share its
        // entries.
        const uint32_t n = c.W32(B + 4);
        uint32_t names = 0, materials = 0;
        bool nullNames = false, nullMaterials = false;
        if (n > 0xFFFFu || !c.Ref(B + 8, uint64_t(n) * 4, 4, &names, &nullNames) ||
            !c.Ref(B + 12, uint64_t(n) * 4, 4, &materials, &nullMaterials) || ((nullNames || nullMaterials) && n) ||
            !c.Read(names, 4 * n) || !c.Write(materials, 4 * n))
            return c.Fail("a bitmap's materials");
        for (uint32_t k = 0; k < n; ++k)
            if (c.W32(materials + 4 * k) != 0) return c.Fail("a bitmap's material is stored");
    }
    // The extent: through the last byte a record or a named text uses.
    uint32_t last = 0;
    // Bytes no record uses at the end are left out of the reported size, which may therefore be
    // smaller than the size passed in.
    for (uint32_t i = size; i-- > 0;)
        if (c.marks[i]) {
            last = i + 1;
            break;
        }
    if (used) *used = last;
    return 1;
}

// Follows the offsets without range tests, so the block must have passed FlashDef_Check. Returns 1
// when bound, and 0 for null or an already bound definition.
int32_t FlashDef_Bind(FLASH_DEFINITION* d)
{
    // Relocating twice would turn absolute pointers into garbage.
    if (d == nullptr || (d->flags & FLASH_DEF_BOUND)) return 0;
    BindTimeline(&d->main);
    // The character array has to be absolute before the loop below, both to walk it and because
    // CharacterOf takes button targets from it.
    Reloc(&d->characters);
    Reloc(&d->bitmaps);
    Reloc(&d->placePool);
    Reloc(&d->owner);
    Reloc(&d->stringPool);
    for (uint32_t i = 0; d->characters && i < d->characterCount; ++i) {
        FLASH_CHARACTER* c = &d->characters[i];
        switch (c->kind) {
        case FLASH_CHAR_SPRITE: BindTimeline(&c->sprite); break;
        case FLASH_CHAR_BUTTON:
            Reloc(&c->button.records);
            Reloc(&c->button.hit);
            for (uint32_t k = 0; c->button.records && k < c->button.recordCount; ++k)
                c->button.records[k].character = CharacterOf(d, c->button.records[k].characterId);
            break;
        case FLASH_CHAR_EDIT_TEXT: Reloc(&c->editText.definition); break;
        case FLASH_CHAR_STATIC_TEXT: Reloc(&c->staticText.data); break;
        default: break;
        }
    }
    for (uint32_t i = 0; d->bitmaps && i < d->bitmapCount; ++i) {
        Reloc(&d->bitmaps[i].materialNames);
        Reloc(&d->bitmaps[i].materials);
    }
    d->flags |= FLASH_DEF_BOUND;
    return 1;
}

// Needs a bound definition and otherwise does nothing. It can be called again for another model,
// as every link is set anew; a null model clears the owner, the shape parts and the bitmap
// materials.
void FlashDef_Link(MODEL_INSTANCE* model, FLASH_DEFINITION* d)
{
    if (d == nullptr || !(d->flags & FLASH_DEF_BOUND)) return;
    d->owner = model;
    // Materials a movie may retexture are no longer drawn in place. One still in stored form
    // keeps its stored flags: its words are the scene's bytes, and unbinding must give them back.
    if (model && model->materials)
        for (uint32_t i = 0; i < model->materialCount; ++i) {
            MATERIAL* x = reinterpret_cast<MATERIAL*>(model->materials + i * MODEL_MATERIAL_BYTES);
            if (!(x->flags & MATFLAG_STORED)) x->flags &= ~uint32_t(MATFLAG_IN_PLACE);
        }
    for (uint32_t i = 0; d->characters && i < d->characterCount; ++i) {
        FLASH_CHARACTER* c = &d->characters[i];
        if (c->kind != FLASH_CHAR_SHAPE) continue;
        c->shape.part = nullptr;
        // The search stops at the first node that matches, so with duplicate hashes the earliest
        // node wins. A shape without a match keeps a null part.
        for (uint32_t k = 0; model && model->nodes && k < model->nodeCount && !c->shape.part; ++k) {
            SCENE_NODE* n = &model->nodes[k];
            // A node without a stored hash is matched by hashing its name instead.
            const NAME_HASH h = n->nameHash ? n->nameHash : (n->name ? Hash_Wide(n->name) : 0);
            if (h == c->shape.partHash) c->shape.part = n;
        }
    }
    for (uint32_t i = 0; d->bitmaps && i < d->bitmapCount; ++i) {
        FLASH_BITMAP* b = &d->bitmaps[i];
        for (uint32_t k = 0; b->materials && k < b->materialCount; ++k)
            b->materials[k] = model ? Scene_FindEntryById(model, b->materialNames[k]) : nullptr;
    }
}

// Puts the block back into stored form. Pointers set by linking and button targets become null, as
// FlashDef_Check expects of a stored block, and the other pointers become offsets again.
void FlashDef_Unbind(FLASH_DEFINITION* d)
{
    if (d == nullptr || !(d->flags & FLASH_DEF_BOUND)) return;
    for (uint32_t i = 0; d->bitmaps && i < d->bitmapCount; ++i) {
        FLASH_BITMAP* b = &d->bitmaps[i];
        // Has to happen while the materials pointer is still absolute; the next statement makes it
        // an offset.
        for (uint32_t k = 0; b->materials && k < b->materialCount; ++k) b->materials[k] = nullptr;
        Unreloc(&b->materials);
        Unreloc(&b->materialNames);
    }
    for (uint32_t i = 0; d->characters && i < d->characterCount; ++i) {
        FLASH_CHARACTER* c = &d->characters[i];
        switch (c->kind) {
        case FLASH_CHAR_SHAPE: c->shape.part = nullptr; break;
        case FLASH_CHAR_SPRITE: UnbindTimeline(&c->sprite); break;
        case FLASH_CHAR_BUTTON:
            for (uint32_t k = 0; c->button.records && k < c->button.recordCount; ++k)
                c->button.records[k].character = nullptr;
            Unreloc(&c->button.hit);
            Unreloc(&c->button.records);
            break;
        case FLASH_CHAR_EDIT_TEXT: Unreloc(&c->editText.definition); break;
        case FLASH_CHAR_STATIC_TEXT: Unreloc(&c->staticText.data); break;
        default: break;
        }
    }
    // Cleared before its Unreloc below, so that the stored owner word becomes 0.
    d->owner = nullptr;
    UnbindTimeline(&d->main);
    Unreloc(&d->stringPool);
    Unreloc(&d->owner);
    Unreloc(&d->placePool);
    Unreloc(&d->bitmaps);
    // The array pointers go back only now, because the loops above walk through them. Clearing the
    // flag afterwards lets the definition be bound again.
    Unreloc(&d->characters);
    d->flags &= static_cast<uint16_t>(~FLASH_DEF_BOUND);
}

FLASH_CHARACTER* FlashDef_GetCharacter(FLASH_DEFINITION* d, uint32_t id) { return d ? CharacterOf(d, id) : nullptr; }

// The offset counts bytes into the pool, not records: it is the second word of a control, the
// value that Timeline checks.
FLASH_PLACE* FlashDef_GetPlace(FLASH_DEFINITION* d, uint32_t offset)
{
    return d && d->placePool ? reinterpret_cast<FLASH_PLACE*>(d->placePool + offset) : nullptr;
}

// Gives 0 for a null definition or a missing array, so the functions below need only compare an
// index with this count.
uint32_t FlashDef_GetBitmapCount(const FLASH_DEFINITION* d) { return d && d->bitmaps ? d->bitmapCount : 0; }

NAME_HASH FlashDef_GetBitmapHash(const FLASH_DEFINITION* d, uint32_t index)
{
    return index < FlashDef_GetBitmapCount(d) ? d->bitmaps[index].hash : 0;
}

namespace {

// The first entry wins if a hash occurs twice; -1 means none.
int32_t BitmapIndex(const FLASH_DEFINITION* d, NAME_HASH hash)
{
    for (uint32_t i = 0; i < FlashDef_GetBitmapCount(d); ++i)
        if (d->bitmaps[i].hash == hash) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

TEXTURE_RECORD* FlashDef_GetBitmapTexture(FLASH_DEFINITION* d, uint32_t index)
{
    if (index >= FlashDef_GetBitmapCount(d)) return nullptr;
    const FLASH_BITMAP* b = &d->bitmaps[index];
    // Only the first material is asked. FlashDef_BindBitmapTexture gives the same texture to all
    // the materials of a bitmap, so the first stands for the rest.
    if (b->materialCount == 0 || b->materials == nullptr || b->materials[0] == nullptr) return nullptr;
    MATERIAL_PARAM_HANDLE slot = Material_FindTextureSlot(b->materials[0], kBitmapSlot);
    return slot.record ? MaterialSlot_GetTexture(slot) : nullptr;
}

TEXTURE_RECORD* FlashDef_GetBitmapTextureByHash(FLASH_DEFINITION* d, NAME_HASH hash)
{
    const int32_t i = BitmapIndex(d, hash);
    return i < 0 ? nullptr : FlashDef_GetBitmapTexture(d, static_cast<uint32_t>(i));
}

int32_t FlashDef_BindBitmapTexture(FLASH_DEFINITION* d, uint32_t index, TEXTURE_RECORD* texture)
{
    if (index >= FlashDef_GetBitmapCount(d)) return 0;
    const FLASH_BITMAP* b = &d->bitmaps[index];
    int32_t bound = 0;
    // Materials whose name was not found are null and are skipped. The results are combined, so
    // the return value is nonzero as soon as one material reports success, even if others do not.
    for (uint32_t k = 0; b->materials && k < b->materialCount; ++k)
        if (b->materials[k]) bound |= Material_BindTexture(b->materials[k], texture, kBitmapSlot);
    return bound;
}

int32_t FlashDef_BindBitmapTextureByHash(FLASH_DEFINITION* d, NAME_HASH hash, TEXTURE_RECORD* texture)
{
    const int32_t i = BitmapIndex(d, hash);
    return i < 0 ? 0 : FlashDef_BindBitmapTexture(d, static_cast<uint32_t>(i), texture);
}

// ---- The model layer's movie hooks ----

namespace {

// Byte position of the definition reference in a movie record. Checking, binding and unbinding all
// depend on it.
constexpr uint32_t kMovieDefinitionField = 280;

FLASH_DEFINITION** DefinitionField(void* movie)
{
    return reinterpret_cast<FLASH_DEFINITION**>(static_cast<uint8_t*>(movie) + kMovieDefinitionField);
}

}  // namespace

int32_t FlashDef_CheckMovie(const void* movie, uintptr_t sceneBegin, uintptr_t sceneEnd, uintptr_t* definition,
                            uint32_t* used, char* error, uint32_t errorSize)
{
    *definition = 0;
    *used = 0;
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(movie) + kMovieDefinitionField, 4);
    // Success with *definition left at 0 tells the caller that there is nothing to bind.
    if (v == 0) return 1;  // a movie without definition is never bound
    const uintptr_t field = reinterpret_cast<uintptr_t>(movie) + kMovieDefinitionField;
    const int64_t t = int64_t(field) + int64_t(int32_t(v)) - 1;
    if (t < int64_t(sceneBegin) || t >= int64_t(sceneEnd)) {
        if (error && errorSize) std::snprintf(error, errorSize, "movie definition refused: it lies outside the scene");
        return 0;
    }
    *definition = static_cast<uintptr_t>(t);
    // The definition's own size is not known yet, so the check gets everything up to the end of
    // the scene, cut to fit 32 bits, and reports the real extent through used.
    const uint64_t room = sceneEnd - static_cast<uintptr_t>(t);
    return FlashDef_Check(reinterpret_cast<const void*>(*definition), room > 0xFFFFFFF0u ? 0xFFFFFFF0u : uint32_t(room),
                          used, error, errorSize);
}

void FlashDef_BindMovie(void* movie, MODEL_INSTANCE* model)
{
    // Construction comes before the definition word is relocated, so that word has to come through
    // Flash_Construct unchanged.
    Flash_Construct(movie);
    FLASH_DEFINITION** field = DefinitionField(movie);
    Reloc(field);
    if (*field == nullptr) return;
    FlashDef_Bind(*field);
    FlashDef_Link(model, *field);
}

void FlashDef_UnbindMovie(void* movie)
{
    // The movie is destroyed while its definition is still bound. The pointer is then kept in a
    // local, because the record is wiped before the word is written back as an offset.
    Flash_Destroy(static_cast<ZQFLASH*>(movie));
    FLASH_DEFINITION** field = DefinitionField(movie);
    FLASH_DEFINITION* definition = *field;
    if (definition) FlashDef_Unbind(definition);
    // Only the definition word is stored; the run-time bytes go back to their stored zeros.
    std::memset(movie, 0, MODEL_MOVIE_BYTES);
    *field = definition;
    Unreloc(field);
}

void FlashDef_InstallModelHooks()
{
    // Static, so the table stays valid after this function returns.
    static const MODEL_MOVIE_HOOKS hooks = {FlashDef_BindMovie, FlashDef_UnbindMovie, FlashDef_CheckMovie};
    Model_SetMovieHooks(&hooks);
}

/*
 * Turns the description of a Flash movie into one flat block of bytes. A FLASH_POOL_WRITER hands
 * out text ids, which are offsets into its own bytes, and an AS_ASSEMBLER turns chained calls into
 * instruction bytes; both go into a FLASH_DEFINITION_DESC, which FlashDef_Write lays out in a
 * growing BLOB. An id means something only with the pool it came from, so the texts are added
 * first and that same pool is handed to FlashDef_Write last. Positions are held as offsets, not
 * addresses, because growth can move the bytes.
 */
#include "tools/flash/flashwriter.h"

#include <cstring>

#include "core/hash.h"
#include "flash/ascontext.h"

namespace {

// A text and the pool offset it must have. The constructor copies it there without checking for
// overlap, so the terminating zero has to fit before the next entry: "_global" at 2 takes 8 bytes
// and ends where "_level0" starts at 10.
struct BUILTIN {
    uint32_t offset;
    const char* name;
};
// The names every pool begins with, at their offsets; the gaps hold placeholder names.
constexpr BUILTIN kBuiltins[] = {
    {2, "_global"}, {10, "_level0"}, {18, "_root"}, {24, "this"}, {29, "prototype"}, {39, "ASSetPropFlags"},
    {54, "addProperty"}, {66, "constructor"}, {78, "Boolean"}, {86, "length"}, {93, "charAt"},
    {100, "fromCharCode"}, {113, "substr"}, {120, "substring"}, {130, "indexOf"}, {138, "charCodeAt"},
    {149, "concat"}, {156, "lastIndexOf"}, {168, "slice"}, {174, "toLowerCase"}, {186, "toUpperCase"},
    {198, "String"}, {205, "toString"}, {214, "Array"}, {220, "_alpha"}, {317, "_name"}, {323, "_parent"},
    {340, "_rotation"}, {434, "_visible"}, {450, "_x"}, {453, "_xmouse"}, {461, "_xscale"}, {469, "_y"},
    {472, "_ymouse"}, {480, "_yscale"}, {488, "_currentframe"},
};
// Ids that get a made-up name. They must stay in rising order, since the room for a name is the
// distance to the next id.
constexpr uint32_t kEventIds[] = {624, 632, 642, 659, 670, 680, 691, 701, 712, 725, 732, 741, 754, 766, 776, 788,
                                  806, 813, 825, 836, 848, 863, 875, 886, 898, 901, 913, 918, 923, 934, 952, 964};
// Where the fixed part ends. The first new text of a pool gets this offset as its id, and the last
// entry above is measured against it.
constexpr uint32_t kPoolBuiltinEnd = 976;

// The output under construction. Take reserves zeroed room and returns its offset, and the W and F
// writers fill room already taken; they don't grow the vector. Whatever isn't written stays zero,
// which for a pointer field means null.
struct BLOB {
    std::vector<uint8_t> b;
    uint32_t Take(uint32_t size, uint32_t align)
    {
        // Rounds the end up to the alignment: at size 5 with align 4 this gives 8, and the three
        // bytes skipped become zero padding.
        uint32_t at = static_cast<uint32_t>((b.size() + align - 1) / align * align);
        b.resize(at + size, 0);
        return at;
    }
    void W32(uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
    void W16(uint32_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }
    void W8(uint32_t at, uint8_t v) { b[at] = v; }
    void F32(uint32_t at, float v) { std::memcpy(&b[at], &v, 4); }
    // Stores the distance from the field itself, plus 1 so that a real target can't look like
    // null. Field 176 with target 400 holds 225. The block can therefore be moved as a whole
    // without patching.
    void Ref(uint32_t field, uint32_t target) { W32(field, target - field + 1); }
    void Floats(uint32_t at, const float* f, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) F32(at + 4 * i, f[i]);
    }
    uint32_t Bytes(const std::vector<uint8_t>& data, uint32_t align)
    {
        const uint32_t at = Take(static_cast<uint32_t>(data.size()), align);
        // With no data `at` may equal the vector's size, and &b[at] would then index past the end.
        if (!data.empty()) std::memcpy(&b[at], data.data(), data.size());
        return at;
    }
};

// Writes an 8-byte record, the code's size and then a pointer to its bytes, and returns the
// record's offset for the caller to refer to. Empty code leaves size 0 and a null pointer.
uint32_t CodeRecord(BLOB& o, const std::vector<uint8_t>& code)
{
    const uint32_t r = o.Take(8, 4);
    o.W32(r, static_cast<uint32_t>(code.size()));
    if (!code.empty()) {
        const uint32_t c = o.Bytes(code, 4);
        o.Ref(r + 4, c);
    }
    return r;
}

// Frames and labels of a timeline; the timeline record at `at` gets the counts and pointers.
void Timeline(BLOB& o, uint32_t at, const FLASH_TIMELINE_DESC& t, uint32_t placePool)
{
    const uint32_t nFrames = static_cast<uint32_t>(t.frames.size()), nLabels = static_cast<uint32_t>(t.labels.size());
    o.W32(at, nFrames);
    o.W32(at + 4, nLabels);
    if (nFrames) {
        // All frame records are taken in one piece, 20 bytes each, before anything they point to,
        // so that they stay consecutive: control count and pointer, action count and pointer,
        // once-action pointer.
        const uint32_t F = o.Take(20 * nFrames, 4);
        o.Ref(at + 8, F);
        for (uint32_t i = 0; i < nFrames; ++i) {
            const FLASH_FRAME_DESC& f = t.frames[i];
            const uint32_t R = F + 20 * i;
            const uint32_t nControls = static_cast<uint32_t>(f.removes.size() + f.places.size());
            o.W32(R, nControls);
            if (nControls) {
                const uint32_t C = o.Take(8 * nControls, 4);
                o.Ref(R + 4, C);
                uint32_t k = 0;
                // Removes take the first control entries and places follow, so a frame can clear a
                // depth and fill it again.
                for (uint16_t depth : f.removes) {
                    const uint32_t w = o.Take(4, 4);
                    o.W32(w, depth);
                    o.W32(C + 8 * k, 2);
                    // Controls don't use self-relative pointers: the second word is the record's
                    // distance from the place pool's base, which must therefore have been taken
                    // earlier.
                    o.W32(C + 8 * k + 4, w - placePool);
                    ++k;
                }
                for (const FLASH_PLACE_DESC& p : f.places) {
                    // The 132 bytes are a matrix at 0, a colour transform at 64 and the ids,
                    // depths and flags from 96 on; the words between that aren't written stay
                    // zero.
                    const uint32_t P = o.Take(132, 4);
                    o.Floats(P, p.matrix.m, 16);
                    o.Floats(P + 64, p.cxform.c, 8);
                    o.W32(P + 96, p.nameId);
                    o.W32(P + 104, p.renderParameter);
                    o.W32(P + 112, p.characterId);
                    o.W16(P + 120, p.depth);
                    o.W16(P + 122, p.clipDepth);
                    // Matrix and colour transform are stored in any case, and these bits tell
                    // whether they count. A place with the default settings has just newCharacter,
                    // so 0x20.
                    o.W32(P + 128, (p.hasCxform ? 0x08u : 0u) | (p.hasMatrix ? 0x10u : 0u) |
                                       (p.newCharacter ? 0x20u : 0u) | (p.replace ? 0x40u : 0u));
                    o.W32(C + 8 * k, 1);
                    o.W32(C + 8 * k + 4, P - placePool);
                    ++k;
                }
            }
            const uint32_t nActions = static_cast<uint32_t>(f.actions.size());
            o.W32(R + 8, nActions);
            if (nActions) {
                const uint32_t A = o.Take(8 * nActions, 4);
                o.Ref(R + 12, A);
                for (uint32_t a = 0; a < nActions; ++a) {
                    o.W32(A + 8 * a, static_cast<uint32_t>(f.actions[a].size()));
                    if (!f.actions[a].empty()) o.Ref(A + 8 * a + 4, o.Bytes(f.actions[a], 4));
                }
            }
            // hasOnce decides, not the code's length: an empty onceAction with hasOnce set still
            // gets a record, of size 0.
            if (f.hasOnce) o.Ref(R + 16, CodeRecord(o, f.onceAction));
        }
    }
    if (nLabels) {
        const uint32_t L = o.Take(8 * nLabels, 4);
        o.Ref(at + 12, L);
        for (uint32_t i = 0; i < nLabels; ++i) {
            o.W32(L + 8 * i, t.labels[i].first);
            o.W32(L + 8 * i + 4, t.labels[i].second);
        }
    }
}

}  // namespace

FLASH_POOL_WRITER::FLASH_POOL_WRITER()
{
    // Zeroing the whole fixed part first keeps the copies below in range and leaves unnamed gaps
    // as zero bytes.
    bytes.assign(kPoolBuiltinEnd, 0);
    auto put = [&](uint32_t at, const std::string& s) {
        std::memcpy(&bytes[at], s.c_str(), s.size() + 1);
        ids.emplace(s, at);
    };
    // Sorted for the placeholder room below.
    static_assert(kEventIds[0] == 624);
    for (const BUILTIN& b : kBuiltins) put(b.offset, b.name);
    // Placeholder names, cut to the room before the next fixed offset.
    const uint32_t n = sizeof(kEventIds) / sizeof(kEventIds[0]);
    for (uint32_t i = 0; i < n; ++i) {
        // The room leaves one byte for the terminating zero. Id 898 has 901 after it, so room 2,
        // and "#898" is cut to "#8"; id 624 has room 7 and keeps "#624".
        const uint32_t room = (i + 1 < n ? kEventIds[i + 1] : kPoolBuiltinEnd) - kEventIds[i] - 1;
        std::string name = "#" + std::to_string(kEventIds[i]);
        if (name.size() > room) name.resize(room);
        std::memcpy(&bytes[kEventIds[i]], name.c_str(), name.size() + 1);
        ids.emplace(name, kEventIds[i]);
    }
}

// Gives equal texts the same id. Bytes are only ever appended here, so ids given out earlier stay
// valid, but a text added after FlashDef_Write isn't in the block already written.
uint32_t FLASH_POOL_WRITER::Id(const std::string& text)
{
    auto it = ids.find(text);
    if (it != ids.end()) return it->second;
    const uint32_t at = static_cast<uint32_t>(bytes.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    ids.emplace(text, at);
    return at;
}

// Appends a 4-byte header, opcode and length, and then the operands. The length is stored as given
// and isn't compared with the operands, which lets a test write a wrong one; the other emitters
// pass a length that includes the header.
AS_ASSEMBLER& AS_ASSEMBLER::Raw(uint16_t opcode, uint16_t length, const std::vector<uint8_t>& operands)
{
    const size_t at = code.size();
    code.resize(at + 4);
    std::memcpy(&code[at], &opcode, 2);
    std::memcpy(&code[at + 2], &length, 2);
    code.insert(code.end(), operands.begin(), operands.end());
    return *this;
}

AS_ASSEMBLER& AS_ASSEMBLER::Op(uint16_t opcode) { return Raw(opcode, 4, {}); }

AS_ASSEMBLER& AS_ASSEMBLER::Op32(uint16_t opcode, uint32_t operand)
{
    std::vector<uint8_t> o(4);
    std::memcpy(o.data(), &operand, 4);
    return Raw(opcode, 8, o);
}

AS_ASSEMBLER& AS_ASSEMBLER::PushFloat(float value)
{
    uint32_t w;
    // The float's bits are copied unchanged; a cast would convert the value to an integer.
    std::memcpy(&w, &value, 4);
    return Op32(3, w);
}
AS_ASSEMBLER& AS_ASSEMBLER::PushInt(int32_t value) { return Op32(8, static_cast<uint32_t>(value)); }
AS_ASSEMBLER& AS_ASSEMBLER::PushBool(uint32_t value) { return Op32(7, value); }
AS_ASSEMBLER& AS_ASSEMBLER::PushString(uint32_t id) { return Op32(9, id); }
AS_ASSEMBLER& AS_ASSEMBLER::PushNull() { return Op(4); }
AS_ASSEMBLER& AS_ASSEMBLER::PushRegister(uint32_t index) { return Op32(6, index); }
AS_ASSEMBLER& AS_ASSEMBLER::StoreRegister(uint32_t index) { return Op32(19, index); }

// The body is resolved on its own, so its labels are separate from the outer ones. Its branches
// are relative to themselves and stay right wherever the body lands.
AS_ASSEMBLER& AS_ASSEMBLER::DefineFunction(uint32_t name, const std::vector<uint32_t>& params, const AS_ASSEMBLER& body)
{
    const std::vector<uint8_t> b = body.Bytes();
    std::vector<uint8_t> o(8 + 4 * params.size());
    // Parameter count in the low half, body size in the high half, so both must stay below 65536.
    // Two parameters and a 20-byte body give 0x00140002.
    const uint32_t counts = static_cast<uint32_t>(params.size()) | static_cast<uint32_t>(b.size()) << 16;
    std::memcpy(&o[0], &name, 4);
    std::memcpy(&o[4], &counts, 4);
    for (size_t i = 0; i < params.size(); ++i) std::memcpy(&o[8 + 4 * i], &params[i], 4);
    // The length covers header, name, counts and parameters but not the body behind it: with two
    // parameters it is 4 + 16 = 20.
    Raw(10, static_cast<uint16_t>(4 + o.size()), o);
    code.insert(code.end(), b.begin(), b.end());
    return *this;
}

AS_ASSEMBLER& AS_ASSEMBLER::Label(int32_t label)
{
    // Marks the position of the next instruction. Placing the same label again moves it, and that
    // changes every branch to it, because branches are resolved in Bytes().
    labels[label] = static_cast<uint32_t>(code.size());
    return *this;
}

AS_ASSEMBLER& AS_ASSEMBLER::BranchIfTrue(int32_t label)
{
    // Must come before Op32 appends, while the code's size is still the branch's own start.
    fixups.push_back({static_cast<uint32_t>(code.size()), label});
    return Op32(47, 0);
}

AS_ASSEMBLER& AS_ASSEMBLER::Jump(int32_t label)
{
    fixups.push_back({static_cast<uint32_t>(code.size()), label});
    return Op32(48, 0);
}

std::vector<uint8_t> AS_ASSEMBLER::Bytes() const
{
    std::vector<uint8_t> out = code;
    for (const FIXUP& f : fixups) {
        auto it = labels.find(f.label);
        // The offset counts from the start of the branch: a jump at 8 to a label at 20 stores 12,
        // the way back stores -12. A label that was never placed gives 0. The patching is done on
        // a copy, so more code can be added and Bytes() called again.
        const int32_t rel = it == labels.end() ? 0 : static_cast<int32_t>(it->second) - static_cast<int32_t>(f.instruction);
        std::memcpy(&out[f.instruction + 4], &rel, 4);
    }
    return out;
}

// Lays the block out from a 220-byte header at offset 0: main timeline at 0, matrices at 16 and
// 80, counts and pointers from 172, pool counts and flags at the end. The arrays and records
// follow in the order they are taken, the string pool last.
std::vector<uint8_t> FlashDef_Write(const FLASH_DEFINITION_DESC& d, const FLASH_POOL_WRITER& pool)
{
    BLOB o;
    const uint32_t H = o.Take(220, 16);
    o.Floats(H + 16, d.renderBase.m, 16);
    o.Floats(H + 80, d.stage.m, 16);
    o.F32(H + 152, d.frameRate);
    o.Floats(H + 156, d.renderFloats, 4);
    for (int i = 0; i < 9; ++i) o.W16(H + 200 + 2 * i, d.poolCounts[i]);
    o.W16(H + 218, d.flags);
    // The place pool's base: every place and remove record lies after it.
    const uint32_t placePool = o.Take(4, 4);
    o.Ref(H + 188, placePool);
    Timeline(o, H, d.main, placePool);
    const uint32_t nChars = static_cast<uint32_t>(d.characters.size());
    o.W32(H + 172, nChars);
    if (nChars) {
        // A character's id is its place in this array plus 1, which is what places and button
        // records refer to.
        const uint32_t C = o.Take(24 * nChars, 4);
        o.Ref(H + 176, C);
        for (uint32_t i = 0; i < nChars; ++i) {
            const FLASH_CHARACTER_DESC& c = d.characters[i];
            const uint32_t R = C + 24 * i;
            o.W32(R, i + 1);
            o.W32(R + 4, c.kind);
            switch (c.kind) {
            case 1:
                o.W32(R + 8, c.partHash);
                // The cast keeps the bits of a negative bound: -100 is stored as 0xFF9C.
                for (int k = 0; k < 4; ++k) o.W16(R + 16 + 2 * k, static_cast<uint16_t>(c.bounds[k]));
                break;
            // The timeline's 16 bytes fill the rest of the 24-byte character record. Sprites share
            // the main timeline's place pool.
            case 2: Timeline(o, R + 8, c.timeline, placePool); break;
            case 3: {
                const uint32_t n = static_cast<uint32_t>(c.records.size());
                o.W16(R + 8, static_cast<uint16_t>(n));
                o.W8(R + 10, c.firstDown);
                o.W8(R + 11, c.firstOver);
                if (n) {
                    const uint32_t B = o.Take(112 * n, 4);
                    o.Ref(R + 12, B);
                    for (uint32_t k = 0; k < n; ++k) {
                        o.Floats(B + 112 * k, c.records[k].matrix.m, 16);
                        o.Floats(B + 112 * k + 64, c.records[k].cxform.c, 8);
                        o.W16(B + 112 * k + 100, c.records[k].characterId);
                        o.W16(B + 112 * k + 104, c.records[k].state);
                    }
                }
                if (c.hitWidth && c.hitHeight) {
                    // One bit per cell, rounded up to whole bytes: 2 x 2 needs 1 byte, 3 x 3 needs
                    // 2. The cast makes the product unsigned, as two large 16-bit sizes would
                    // overflow an int.
                    const uint32_t bytes = (uint32_t(c.hitWidth) * c.hitHeight + 7) / 8;
                    const uint32_t M = o.Take(4 + bytes, 4);
                    o.W16(M, c.hitWidth);
                    o.W16(M + 2, c.hitHeight);
                    // Missing hit bits stay zero and surplus ones are dropped.
                    for (uint32_t k = 0; k < bytes && k < c.hitBits.size(); ++k) o.W8(M + 4 + k, c.hitBits[k]);
                    o.Ref(R + 16, M);
                }
                break;
            }
            case 4: {
                const uint32_t T = o.Take(32, 4);
                o.Floats(T, c.colour, 4);
                o.Ref(R + 8, T);
                o.W32(R + 16, c.textValue);
                o.W32(R + 20, c.textId);
                break;
            }
            case 5: {
                const uint32_t T = o.Take(96, 4);
                o.Floats(T + 64, c.colour, 4);
                o.Ref(R + 8, T);
                o.W32(R + 12, c.textId);
                break;
            }
            default: break;
            }
        }
    }
    const uint32_t nBitmaps = static_cast<uint32_t>(d.bitmaps.size());
    o.W32(H + 180, nBitmaps);
    if (nBitmaps) {
        const uint32_t B = o.Take(16 * nBitmaps, 4);
        o.Ref(H + 184, B);
        for (uint32_t i = 0; i < nBitmaps; ++i) {
            const uint32_t n = static_cast<uint32_t>(d.bitmaps[i].materials.size());
            o.W32(B + 16 * i, d.bitmaps[i].hash);
            o.W32(B + 16 * i + 4, n);
            if (n) {
                const uint32_t N = o.Take(4 * n, 4);
                // A second array as long as the hashes, left zero and pointed to from the last
                // word of the entry.
                const uint32_t M = o.Take(4 * n, 4);
                for (uint32_t k = 0; k < n; ++k) o.W32(N + 4 * k, d.bitmaps[i].materials[k]);
                o.Ref(B + 16 * i + 8, N);
                o.Ref(B + 16 * i + 12, M);
            }
        }
    }
    // The pool is copied whole, so text id t lies at S + t.
    const uint32_t S = o.Bytes(pool.Bytes(), 4);
    o.Ref(H + 196, S);
    // Takes nothing but pads the end, so the block's size is a multiple of 16: 1000 becomes 1008.
    o.Take(0, 16);
    return o.b;
}

FLASH_PLACE_DESC FlashWriter_Place(uint16_t depth, uint32_t character, uint32_t name)
{
    FLASH_PLACE_DESC p;
    p.depth = depth;
    p.characterId = character;
    p.nameId = name;
    return p;
}

// Sprites, a button, a mask and scripts: character 1 a shape, 2 a sprite holding the shape,
// 3 a button over the shape, 4 the mask shape, 5 an edit text, 6 a static text.
FLASH_DEFINITION_DESC FlashWriter_SampleMovie(FLASH_POOL_WRITER& pool)
{
    FLASH_DEFINITION_DESC d;
    FLASH_CHARACTER_DESC shape;
    shape.kind = 1;
    shape.partHash = Hash_Wide(u"box");
    shape.bounds[0] = -100; shape.bounds[1] = -100; shape.bounds[2] = 100; shape.bounds[3] = 100;
    d.characters.push_back(shape);
    FLASH_CHARACTER_DESC sprite;
    sprite.kind = 2;
    sprite.timeline.frames.resize(2);
    sprite.timeline.frames[0].places.push_back(FlashWriter_Place(1, 1));
    sprite.timeline.frames[1].actions.push_back(AS_ASSEMBLER().Op(AS_OP_STOP).Bytes());
    sprite.timeline.labels.push_back({Hash_Narrow("end"), 1});
    d.characters.push_back(sprite);
    FLASH_CHARACTER_DESC button;
    button.kind = 3;
    FLASH_BUTTON_RECORD_DESC up;
    up.characterId = 1;
    button.records.push_back(up);
    button.hitWidth = 2;
    button.hitHeight = 2;
    // Four cells, four bits set: the whole 2 x 2 area is hit.
    button.hitBits = {0x0F};
    d.characters.push_back(button);
    FLASH_CHARACTER_DESC mask = shape;
    mask.partHash = Hash_Wide(u"maskpart");
    d.characters.push_back(mask);
    FLASH_CHARACTER_DESC edit;
    edit.kind = 4;
    edit.textId = pool.Id("score");
    d.characters.push_back(edit);
    FLASH_CHARACTER_DESC text;
    text.kind = 5;
    text.textId = 77;
    d.characters.push_back(text);

    d.main.frames.resize(2);
    FLASH_PLACE_DESC masker = FlashWriter_Place(2, 4);
    // Masks from depth 2 up to 5, so the button at 3 and the edit text at 4 fall under it and the
    // text at 6 doesn't.
    masker.clipDepth = 5;
    d.main.frames[0].places = {FlashWriter_Place(1, 2, pool.Id("menu")), masker, FlashWriter_Place(3, 3, pool.Id("button")), FlashWriter_Place(4, 5),
                               FlashWriter_Place(6, 6)};
    d.main.frames[0].actions.push_back(AS_ASSEMBLER().PushString(pool.Id("x")).PushInt(1).Op(AS_OP_SET_VARIABLE).Bytes());
    d.main.frames[0].hasOnce = true;
    d.main.frames[0].onceAction = AS_ASSEMBLER().PushInt(2).Op(AS_OP_POP).Bytes();
    d.main.frames[1].removes.push_back(6);
    d.main.labels.push_back({Hash_Narrow("two"), 1});
    FLASH_BITMAP_DESC bitmap;
    bitmap.hash = Hash_Narrow("logo");
    bitmap.materials = {Hash_Narrow("logomat"), Hash_Narrow("nomat")};
    d.bitmaps.push_back(bitmap);
    return d;
}


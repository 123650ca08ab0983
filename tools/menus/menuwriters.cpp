/*
 * Turns plain descriptions of menu screens into resource bytes and packs them into archives. The
 * writers lay out binary records in a BLOCK, whose offsets and self-relative references survive
 * the buffer's growth; the sample functions above them compose scenes, textures and layouts of a
 * working menu set and hand them to an ARCHIVE_WRITER. Layout elements name their scenes by text,
 * while a scene is stored under the hash of its name or, through AddSceneAs, under a given id. No
 * mutable state is shared, but the order of calls matters: materials and effects are addressed by
 * their position in the scene, and the short texture helpers expect the main block as archive
 * block 0 and the graphics block as 1.
 */
#include "tools/menus/menuwriters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "tools/anim/menumodelclips.h"
#include "tools/menus/titlepicture.h"
#include "tools/scene/hashname.h"
#include "zqresource/resource.h"

namespace {

// Goes into the first word of each layout header that Header writes, the headers embedded in kind
// 4 elements included.
constexpr uint32_t kUnbound = 0x99F822C1u;
constexpr NAME_HASH kLayoutType = 0x86A1AC9Eu;
// The type under which MenuWriter_AddScene and AddSceneAs store scenes; a mark scene's archive
// uses a type of its own, because its data starts with the mark tables' head and not with the
// scene.
constexpr NAME_HASH kSceneType = 0xE26C9B5Du;

// Record sizes of the element kinds 0 to 5.
constexpr uint32_t kElementBytes[6] = {0x74, 0x30, 0x2C, 0x38, 0x94, 0x24};

// A growing byte buffer addressed by offsets. Appending may move the bytes in memory, so callers
// keep the offsets that Append returns and never a pointer across an Append.
class BLOCK {
public:
    // Pads the buffer to a multiple of four, adds the asked number of zero bytes and returns where
    // they start. With 10 bytes in the buffer, Append(32) pads to 12, returns 12 and leaves 44.
    // The zero fill matters: fields that a writer skips, such as an absent reference or the last
    // link of a list, read as zero without being written.
    uint32_t Append(uint32_t bytes)
    {
        while (data.size() % 4 != 0) data.push_back(0);
        const uint32_t at = static_cast<uint32_t>(data.size());
        data.resize(data.size() + bytes, 0);
        return at;
    }
    // This and WF overwrite four bytes in the host's byte order and never grow the buffer, so the
    // place must have been appended before. The copy by memcpy also keeps them free of alignment
    // and aliasing rules.
    void W32(uint32_t at, uint32_t v) { std::memcpy(&data[at], &v, 4); }
    void WF(uint32_t at, float v) { std::memcpy(&data[at], &v, 4); }
    // A self-relative reference plus one from the field to the target.
    void Ref(uint32_t field, uint32_t target) { W32(field, target - field + 1u); }
    // Stores the UTF-16 units of a string and returns their offset. The room for one unit more
    // stays zero and ends the string. An odd count of units leaves the buffer at a multiple of
    // two, which the next Append pads.
    uint32_t Name(const std::u16string& s)
    {
        const uint32_t at = Append(static_cast<uint32_t>(2 * (s.size() + 1)));
        // The address is taken after Append, since the buffer may have moved there.
        std::memcpy(&data[at], s.data(), 2 * s.size());
        return at;
    }
    std::vector<uint8_t> data;
};

// Writes a singly linked list of 32-byte records. The first word of a record is the link to the
// next, so after each record the variable for the link moves from the element's field to the
// record just written. The last link stays zero, and an empty list leaves the element's field
// zero. The words at +8 and +16 are left zero too.
void Bindings(BLOCK* b, uint32_t field, const std::vector<LAYOUT_WRITER_BINDING>& list)
{
    for (const LAYOUT_WRITER_BINDING& binding : list) {
        const uint32_t at = b->Append(32);
        b->Ref(field, at);
        b->W32(at + 4, binding.target);
        b->W32(at + 12, binding.callback);
        for (int i = 0; i < 3; ++i) b->W32(at + 20 + 4 * i, binding.user[i]);
        field = at;
    }
}

// Declared ahead because Element and Header call each other: a kind 4 element contains a whole
// layout header with elements of its own.
void Header(BLOCK* b, uint32_t h, const LAYOUT_WRITER_LAYOUT& d, LAYOUT_WRITER_PLACES* places);

// Fills the element record that Header has already reserved at this offset. Strings, bindings and
// bone tables are appended behind the record and referred to from it. The link at +0 belongs to
// Header and is not touched here. A kind outside 0 to 5 gets only the common fields up to +0x1C.
void Element(BLOCK* b, uint32_t at, const LAYOUT_WRITER_ELEMENT& e, LAYOUT_WRITER_PLACES* places)
{
    b->W32(at + 4, static_cast<uint32_t>(e.kind));
    b->W32(at + 8, e.name);
    b->WF(at + 0x10, e.offset.x);
    b->WF(at + 0x14, e.offset.y);
    b->WF(at + 0x18, e.offset.z);
    b->WF(at + 0x1C, e.offset.w);
    switch (e.kind) {
    case 0: {
        // Name runs before Ref writes, so the target offset is final. Without a scene the
        // reference stays zero.
        if (!e.scene.empty()) b->Ref(at + 0x20, b->Name(e.scene));
        b->WF(at + 0x24, e.loopIn);
        b->WF(at + 0x28, e.loopOut);
        b->WF(at + 0x2C, e.initialTime);
        b->WF(at + 0x30, e.rate);
        b->WF(at + 0x34, e.start);
        b->WF(at + 0x38, e.end);
        // The mode takes bits 1 to 3 of this word, so a looping element's mode 2 is stored as 4.
        // Larger values are cut to their low three bits.
        b->W32(at + 0x3C, (static_cast<uint32_t>(e.mode) & 7u) << 1);
        b->W32(at + 0x40, static_cast<uint32_t>(e.noCameraView));
        // Four separate lists, each hanging from its own field, in the order +0x48, +0x4C, +0x50
        // and +0x54.
        Bindings(b, at + 0x48, e.elementBinding);
        Bindings(b, at + 0x4C, e.objects);
        Bindings(b, at + 0x50, e.texts);
        Bindings(b, at + 0x54, e.markers);
        // Unlike the bindings, the bones are one contiguous table with its count at +0x5C. The
        // table must be appended in one piece, before anything else is, so that record i is found
        // at 28 * i from its start.
        if (!e.bones.empty()) {
            const uint32_t bones = b->Append(static_cast<uint32_t>(28 * e.bones.size()));
            b->Ref(at + 0x58, bones);
            b->W32(at + 0x5C, static_cast<uint32_t>(e.bones.size()));
            for (size_t i = 0; i < e.bones.size(); ++i) {
                // Only the two names and the position are written; the three words from +8 to +16
                // stay zero.
                const uint32_t r = bones + static_cast<uint32_t>(28 * i);
                b->W32(r, e.bones[i].model);
                b->W32(r + 4, e.bones[i].bone);
                b->WF(r + 20, e.bones[i].x);
                b->WF(r + 24, e.bones[i].y);
            }
        }
        b->W32(at + 0x70, static_cast<uint32_t>(e.userWord));
        break;
    }
    case 1: b->W32(at + 0x2C, static_cast<uint32_t>(e.noCameraView)); break;
    case 2:
        if (!e.reference.empty()) b->Ref(at + 0x20, b->Name(e.reference));
        break;
    case 3:
        b->W32(at + 0x20, static_cast<uint32_t>(e.startFrame));
        b->W32(at + 0x24, static_cast<uint32_t>(e.endFrame));
        b->W32(at + 0x28, static_cast<uint32_t>(e.loopInFrame));
        b->W32(at + 0x2C, static_cast<uint32_t>(e.loopOutFrame));
        b->WF(at + 0x30, e.clipRate);
        b->W32(at + 0x34, static_cast<uint32_t>(e.clipMode));
        break;
    // The nested header lies inside the record: 0x20 bytes of common fields and 0x74 of header
    // make the 0x94 bytes of kind 4. Only the first embedded layout is written, and without one a
    // default header stands in its place, so the record keeps its full form. Its elements are
    // appended behind it like those of the outer layout.
    case 4: Header(b, at + 0x20, e.embedded.empty() ? LAYOUT_WRITER_LAYOUT{} : e.embedded.front(), places); break;
    case 5: b->W32(at + 0x20, static_cast<uint32_t>(e.subKind)); break;
    default: break;
    }
}

// Fills a 116-byte header that the caller has made room for, then appends the elements as a linked
// list. The room may be the start of the buffer or the inside of a kind 4 element, which is why
// the offset is passed in.
void Header(BLOCK* b, uint32_t h, const LAYOUT_WRITER_LAYOUT& d, LAYOUT_WRITER_PLACES* places)
{
    b->W32(h + 0x00, kUnbound);
    b->W32(h + 0x04, d.name);
    b->W32(h + 0x08, static_cast<uint32_t>(d.projection));
    b->W32(h + 0x0C, d.cameraElement);
    b->W32(h + 0x10, static_cast<uint32_t>(d.cameraIndex));
    b->W32(h + 0x14, d.renderTarget);
    // Seven words in a row, +0x18 to +0x30, so the order of this array is the stored order.
    const int32_t target[7] = {d.targetWidth, d.targetHeight, d.targetExtraMips, d.targetFinish, d.targetFormat,
                               d.targetAspect, d.redrawMode};
    for (int i = 0; i < 7; ++i) b->W32(h + 0x18 + 4 * i, static_cast<uint32_t>(target[i]));
    b->WF(h + 0x34, d.nearValue);
    b->WF(h + 0x38, d.farValue);
    b->W32(h + 0x68, d.variant);
    // The list of elements hangs from +0x40, and each record's first word links to the next. In a
    // top-level layout the first element lands at 116, so the word at 64 becomes 116 - 64 + 1 =
    // 53.
    uint32_t link = h + 0x40;
    for (const LAYOUT_WRITER_ELEMENT& e : d.elements) {
        // Guards the index into the size table: an unknown kind gets a record of kind 0's size,
        // while Element still stores the kind as given.
        const uint32_t kind = e.kind >= 0 && e.kind < 6 ? static_cast<uint32_t>(e.kind) : 0;
        const uint32_t at = b->Append(kElementBytes[kind]);
        // Recorded before the element is filled, so the list runs in writing order: a kind 4
        // element comes before the elements of the layout embedded in it.
        if (places != nullptr) places->elements.push_back(at);
        // The previous link is set here and the variable moved on before Element appends more
        // data. Records of neighbouring elements are therefore not adjacent; strings and tables
        // lie between them, and only the links lead from one to the next.
        b->Ref(link, at);
        link = at;
        Element(b, at, e, places);
    }
}

}  // namespace

// Writes a complete layout with its header at offset 0. The optional places receive the offset of
// each element record, for a caller that wants to find or patch them afterwards.
std::vector<uint8_t> LayoutWriter_Write(const LAYOUT_WRITER_LAYOUT& layout, LAYOUT_WRITER_PLACES* places)
{
    BLOCK b;
    // The header's 116 bytes are appended while the arguments are evaluated, so they exist before
    // Header writes into them.
    Header(&b, b.Append(116), layout, places);
    // Adds nothing but the padding, so the result's size is a multiple of four even when a string
    // ends it: a two-letter name takes 6 bytes and is padded to 8.
    b.Append(0);
    return b.data;
}

// The resource is stored under the name passed in, not under layout.name, which goes only into the
// header at +4. A caller that needs both to agree must set both. Returns the index of the new
// resource.
uint32_t LayoutWriter_AddToArchive(ARCHIVE_WRITER* w, uint32_t block, NAME_HASH name, const LAYOUT_WRITER_LAYOUT& layout,
                                   NAME_HASH type)
{
    const uint32_t r = w->AddResource(name, type);
    w->SetData(r, block, LayoutWriter_Write(layout));
    return r;
}

// Kind 2 holds no scene of its own; its record carries just the text of the reference at +0x20.
LAYOUT_WRITER_ELEMENT LayoutWriter_HelpBarElement()
{
    LAYOUT_WRITER_ELEMENT bar;
    bar.kind = 2;
    bar.name = Hash_Wide(u"helpbar");
    bar.reference = u"template_helpbar";
    return bar;
}

// The element's name is kept as a hash but the scene's as text. The scene must be stored under a
// name that this text leads to, so callers pass the name of the SCENE_DESC itself where they have
// it.
LAYOUT_WRITER_ELEMENT LayoutWriter_SceneElement(const char16_t* elementName, const char16_t* sceneName)
{
    LAYOUT_WRITER_ELEMENT e;
    e.kind = 0;
    e.name = Hash_Wide(elementName);
    e.scene = sceneName;
    return e;
}

// For an element known by its hash alone: the name made from the empty text is replaced at once.
// The offset is in the scene's own coordinates, centred and with y upward.
LAYOUT_WRITER_ELEMENT LayoutWriter_PlacedElement(NAME_HASH name, const char16_t* sceneName, float x, float y)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", sceneName);
    e.name = name;
    e.offset = VECTOR4{x, y, 0.0f, 0.0f};
    return e;
}

// Converts a place on a 640 by 480 screen, counted from the top left with y downward, into an
// offset from the centre with y upward: (320, 240) gives (0, 0) and (600, 420) gives (280, -180).
VECTOR4 LayoutWriter_ScreenOffset(float x, float y) { return VECTOR4{x - 320.0f, 240.0f - y, 0.0f, 0.0f}; }

// Placed at zero first and then moved, so the conversion from screen coordinates lives in
// LayoutWriter_ScreenOffset alone.
LAYOUT_WRITER_ELEMENT LayoutWriter_ScreenElement(NAME_HASH name, const char16_t* sceneName, float x, float y)
{
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_PlacedElement(name, sceneName, 0.0f, 0.0f);
    e.offset = LayoutWriter_ScreenOffset(x, y);
    return e;
}

// Joins three byte ranges behind a head of two references, at 0 and 4, to the first and second
// range. The third has no reference and simply follows. Each range starts at a multiple of four: a
// first range of 10 bytes lies at 8 to 18, and the second starts at 20. The end of the data is not
// padded.
std::vector<uint8_t> FsmWriter_Write(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                                     const std::vector<uint8_t>& rest)
{
    BLOCK b;
    b.Append(8);
    const uint32_t f = b.Append(static_cast<uint32_t>(first.size()));
    // With an empty range the offset can equal the buffer's size, so indexing there must be
    // avoided. The reference then stays zero.
    if (!first.empty()) {
        std::memcpy(&b.data[f], first.data(), first.size());
        b.Ref(0, f);
    }
    const uint32_t s = b.Append(static_cast<uint32_t>(second.size()));
    if (!second.empty()) {
        std::memcpy(&b.data[s], second.data(), second.size());
        b.Ref(4, s);
    }
    const uint32_t r = b.Append(static_cast<uint32_t>(rest.size()));
    if (!rest.empty()) std::memcpy(&b.data[r], rest.data(), rest.size());
    return b.data;
}

// The head holds the count of palettes and a reference to a table with a count and a reference for
// each. For one palette of two colours and one empty palette the table lies at 8, the colours at
// 24, and the total is 32 bytes; the first palette's reference, at 12, holds 24 - 12 + 1 = 13. The
// empty one is all zero.
std::vector<uint8_t> KeyColorWriter_Write(const std::vector<std::vector<uint32_t>>& palettes)
{
    BLOCK b;
    b.Append(8);
    b.W32(0, static_cast<uint32_t>(palettes.size()));
    if (palettes.empty()) return b.data;
    // The whole table is appended before the first colours, which keeps its entries contiguous
    // while the colour lists grow behind it.
    const uint32_t table = b.Append(static_cast<uint32_t>(8 * palettes.size()));
    b.Ref(4, table);
    for (size_t p = 0; p < palettes.size(); ++p) {
        const uint32_t entry = table + static_cast<uint32_t>(8 * p);
        b.W32(entry, static_cast<uint32_t>(palettes[p].size()));
        if (palettes[p].empty()) continue;
        const uint32_t colours = b.Append(static_cast<uint32_t>(4 * palettes[p].size()));
        for (size_t c = 0; c < palettes[p].size(); ++c) b.W32(colours + static_cast<uint32_t>(4 * c), palettes[p][c]);
        b.Ref(entry + 4, colours);
    }
    return b.data;
}

std::vector<uint8_t> MovieWriter_Write(const std::vector<uint8_t>& bytes) { return bytes; }

// Wraps a single finished resource into an archive of its own with only a main-memory block, so it
// suits data without a graphics part.
std::vector<uint8_t> MenuWriter_Archive(NAME_HASH name, NAME_HASH type, const std::vector<uint8_t>& data)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(name, type), dram, data);
    return w.WriteStatic();
}

// ---- Mark scenes and manual resources ----

void MarkSceneWriter_Write(const MARKSCENE_WRITER_SCENE& d, std::vector<uint8_t>* main, std::vector<uint8_t>* graphics)
{
    BLOCK b;
    // The 28-byte head is a reference to the scene at 0, then three pairs of count and reference
    // at 4, 12 and 20 for the text fields and the two lists of marks.
    b.Append(28);
    const uint32_t counts[3] = {static_cast<uint32_t>(d.textFields.size()), static_cast<uint32_t>(d.first.size()),
                                static_cast<uint32_t>(d.second.size())};
    uint32_t tables[3];
    // All three tables are reserved before any is filled, in the order of the head's pairs. A
    // count of zero takes no room and leaves its reference zero.
    tables[0] = b.Append(192 * counts[0]);
    tables[1] = b.Append(112 * counts[1]);
    tables[2] = b.Append(112 * counts[2]);
    for (uint32_t t = 0; t < 3; ++t) {
        b.W32(4 + 8 * t, counts[t]);
        if (counts[t] > 0) b.Ref(8 + 8 * t, tables[t]);
    }
    for (uint32_t i = 0; i < counts[0]; ++i) {
        const MARKSCENE_WRITER_TEXT_FIELD& f = d.textFields[i];
        const uint32_t at = tables[0] + 192 * i;
        // Copies the 64 bytes of the 4 by 4 float matrix as they lie in memory; the offset's three
        // numbers follow directly at +64.
        std::memcpy(&b.data[at], &f.transform, 64);
        for (int k = 0; k < 3; ++k) b.WF(at + 64 + 4 * k, f.offset[k]);
        // In a text field the model comes first and the bone second; the marks below store the two
        // the other way round.
        b.W32(at + 84, f.model);
        b.W32(at + 88, f.bone);
        b.WF(at + 96, f.boxWidth);
        // The text's own colour is stored as separate floats with alpha first, whereas the
        // shadow's colour is a single packed word.
        b.WF(at + 100, f.alpha);
        b.WF(at + 104, f.red);
        b.WF(at + 108, f.green);
        b.WF(at + 112, f.blue);
        b.W32(at + 124, f.shadowColour);
        for (int k = 0; k < 4; ++k) b.WF(at + 128 + 4 * k, f.shadowOffset[k]);
        b.W32(at + 144, f.font);
        b.W32(at + 148, f.flags);
        b.W32(at + 152, static_cast<uint32_t>(f.alignment));
        b.W32(at + 160, f.textName);
        b.W32(at + 164, f.secondKey);
        b.W32(at + 168, f.textId);
    }
    // Both mark tables share the 112-byte record, so a single loop fills them: table 1 from the
    // first list, table 2 from the second.
    for (uint32_t t = 1; t < 3; ++t) {
        const std::vector<MARKSCENE_WRITER_MARK>& marks = t == 1 ? d.first : d.second;
        for (uint32_t i = 0; i < counts[t]; ++i) {
            const uint32_t at = tables[t] + 112 * i;
            std::memcpy(&b.data[at], &marks[i].transform, 64);
            for (int k = 0; k < 4; ++k) b.WF(at + 64 + 4 * k, marks[i].position[k]);
            // Bone before model, the reverse of the text field's order at the same offsets.
            b.W32(at + 84, marks[i].bone);
            b.W32(at + 88, marks[i].model);
            b.W32(at + 92, static_cast<uint32_t>(marks[i].end));
            b.W32(at + 96, marks[i].name);
        }
    }
    std::vector<uint8_t> scene;
    // Both outputs are replaced, so a caller may pass vectors that still hold an earlier result.
    graphics->clear();
    // The scene is written into a buffer of its own and appended in one piece, after the tables
    // are complete.
    Scene_Write(d.scene, &scene, graphics);
    while (b.data.size() % 16 != 0) b.data.push_back(0);
    // The padding before this puts the scene at a multiple of 16, so alignment inside the scene's
    // data carries over to the whole. With no fields and no marks the 28-byte head is padded to 32
    // and the reference at 0 becomes 33.
    const uint32_t sceneAt = static_cast<uint32_t>(b.data.size());
    b.data.insert(b.data.end(), scene.begin(), scene.end());
    b.Ref(0, sceneAt);
    *main = b.data;
}

// Stores the tables and the scene in main memory and the scene's graphics bytes in video memory,
// both as parts of one resource.
std::vector<uint8_t> MarkSceneWriter_Archive(NAME_HASH name, const MARKSCENE_WRITER_SCENE& d)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    std::vector<uint8_t> main, graphics;
    MarkSceneWriter_Write(d, &main, &graphics);
    const uint32_t r = w.AddResource(name, 0xC6ED33A2u);
    w.SetData(r, dram, main);
    // A scene without graphics bytes gets no data in the video block, though the block itself is
    // still in the archive.
    if (!graphics.empty()) w.SetData(r, vram, graphics);
    return w.WriteStatic();
}

// Writes numbered test entries. Entry i holds i, a reference to a word with the value i, and
// 0x1000 + i. For two entries the table lies at 8 and the words at 32, so entry 0's reference, at
// 12, holds 32 - 12 + 1 = 21. A count of zero gives just the 8-byte head.
std::vector<uint8_t> ManualWriter_Write(uint32_t count, const std::vector<uint32_t>& nullEntries)
{
    BLOCK b;
    b.Append(8);
    b.W32(0, count);
    if (count == 0) return b.data;
    const uint32_t table = b.Append(12 * count);
    b.Ref(4, table);
    const uint32_t words = b.Append(4 * count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = table + 12 * i;
        b.W32(at, i);
        b.W32(at + 8, 0x1000u + i);
        b.W32(words + 4 * i, i);
        // A plain search through the list for each entry: order and duplicates in it do not
        // matter, and numbers beyond the count match nothing. The entry's word is written even
        // when its reference stays zero.
        bool null = false;
        for (uint32_t n : nullEntries) null |= n == i;
        if (!null) b.Ref(at + 4, words + 4 * i);
    }
    return b.data;
}

// A texture of one colour. The cast makes the product a size_t; two 16-bit sizes would otherwise
// be multiplied as int, which 65535 by 65535 overflows.
void MenuWriter_AddTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint16_t width, uint16_t height, uint32_t colour)
{
    MenuWriter_AddTextureTexels(w, name, width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour));
}

// Assumes that the archive's block 0 is the main block and block 1 the graphics block, so the
// caller must have added them in that order. With other block numbers use
// MenuWriter_AddTextureTexelsIn.
void MenuWriter_AddTextureTexels(ARCHIVE_WRITER* w, NAME_HASH name, uint16_t width, uint16_t height,
                                 const std::vector<uint32_t>& texels)
{
    MenuWriter_AddTextureTexelsIn(w, 0, 1, name, width, height, texels);
}

// Adds one 32-bit texture as a record in the main block and its texels in the graphics block. The
// texels are given row by row, one word each.
void MenuWriter_AddTextureTexelsIn(ARCHIVE_WRITER* w, uint32_t mainBlock, uint32_t graphicsBlock, NAME_HASH name,
                                   uint16_t width, uint16_t height, const std::vector<uint32_t>& texels)
{
    // The record is built in zeroed raw storage that is stored whole, so the bytes not set here
    // are zero in the archive. The alignment allows the storage to be viewed as a TEXTURE_RECORD.
    alignas(16) uint8_t raw[240] = {};
    TEXTURE_RECORD& t = *reinterpret_cast<TEXTURE_RECORD*>(raw);
    t.nameHash = name;
    t.format = TEXFMT_A8R8G8B8;
    t.element.code = TEXFMT_A8R8G8B8;
    t.width = width;
    t.height = height;
    t.depth = 1;
    // A two-dimensional texture with a single level, marked as not yet bound.
    t.flags = TEXTURE_KIND_2D | 1u << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND;
    // The size is computed from the record, so the format, the dimensions and the flags must be
    // set before this call.
    const uint32_t size = Texture_GetDataSize(&t);
    std::vector<uint8_t> data(size);
    // Copies no more than either side holds: too few texels leave the rest of the image zero, and
    // surplus ones are dropped.
    std::memcpy(data.data(), texels.data(), std::min<size_t>(size, texels.size() * 4));
    const uint32_t one = 1;  // the texels are the graphics block's data, at its start
    // Writes exactly four bytes into the field: offset 0 plus one, the same plus-one form as
    // BLOCK's references.
    std::memcpy(&t.pixels, &one, 4);
    const uint32_t r = w->AddResource(name, RESOURCE_TYPE_TXTR);
    w->SetData(r, mainBlock, raw, sizeof raw);
    w->SetData(r, graphicsBlock, data);
}

// ---- Sample content ----

namespace {

// No effect is assigned here. A caller that wants something drawn through the material sets the
// effect's index and the flag 0x2 afterwards, as the boot screen does for its plate.
SCENE_MATERIAL PlainMaterial(const char* name)
{
    SCENE_MATERIAL m;  // a name alone: the layout's callbacks switch it on and off
    m.nameHash = Hash_Narrow(name);
    m.flags = 0;
    m.layerMask = 0xFFFFFFFFu;
    return m;
}

}  // namespace

// The property types used here are 0 for an integer, 1 for a float, 3 for text and 7 for a hash.
// The value words are raw, so the type alone tells a reader how to take them.
SCENE_PROPERTY MenuWriter_IntegerProperty(NAME_HASH key, uint32_t value)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 0;
    p.value[0] = value;
    return p;
}

// Stores the bits of the float and not its rounded value: 1.0 becomes 0x3F800000.
SCENE_PROPERTY MenuWriter_NumberProperty(NAME_HASH key, float value)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 1;
    std::memcpy(&p.value[0], &value, 4);
    return p;
}

SCENE_PROPERTY MenuWriter_TextProperty(NAME_HASH key, const char16_t* text)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 3;
    p.text = text;
    return p;
}


// Describes a text field as a node whose properties carry the field's settings under hashed keys.
// Seven properties are always present; the font, model, bone, clipping, extra number and text id
// are added only when set, so a reader can tell an absent one from a zero. The node's position is
// left for the caller to set, or is given by the model and bone.
SCENE_NODE_DESC MenuWriter_TextNode(const MENU_WRITER_TEXT& t)
{
    SCENE_NODE_DESC n;
    n.name = t.node;
    n.properties = {MenuWriter_IntegerProperty(0x72B6694Du, t.type), MenuWriter_NumberProperty(0x6109EA5Au, t.red),   MenuWriter_NumberProperty(0x97DE0310u, t.green),
                    MenuWriter_NumberProperty(0x6814845Au, t.blue), MenuWriter_NumberProperty(0xAD44372Au, t.alpha), MenuWriter_TextProperty(0x7714781Fu, t.textName.c_str()),
                    MenuWriter_NumberProperty(0x11FA397Cu, t.boxWidth)};
    // A font's name wins over its id. Both go under the same key, which is why the id must change
    // its type to 7: it is then read as a hash and not as a count.
    if (!t.font.empty()) n.properties.push_back(MenuWriter_TextProperty(0xBF045BDBu, t.font.c_str()));
    if (t.font.empty() && t.fontId != 0) {
        SCENE_PROPERTY font = MenuWriter_IntegerProperty(0xBF045BDBu, t.fontId);
        font.type = 7;  // a hash
        n.properties.push_back(font);
    }
    if (!t.model.empty()) n.properties.push_back(MenuWriter_TextProperty(0xE27EC83Bu, t.model.c_str()));
    if (!t.bone.empty()) n.properties.push_back(MenuWriter_TextProperty(0xAE7E1958u, t.bone.c_str()));
    if (t.clipped) n.properties.push_back(MenuWriter_NumberProperty(0x82B8971Du, 1.0f));
    // Zero is a valid value here and is written; a negative one means that the property is absent.
    if (t.extraD >= 0.0f) n.properties.push_back(MenuWriter_NumberProperty(0x07B2053Du, t.extraD));
    if (t.textId != 0) {
        // The packed pair: x the low half, y the high half (as a signed 16-bit number).
        SCENE_PROPERTY pair;
        // A float property with two values. For the id 0x00050003 they are 3 and 5, and for
        // 0xFFFF0002 they are 2 and -1, because only the high half is taken as signed.
        pair.nameHash = 0x92F9B3F9u;
        pair.type = 1;
        const float x = static_cast<float>(t.textId & 0xFFFFu);
        const float y = static_cast<float>(static_cast<int16_t>(t.textId >> 16));
        std::memcpy(&pair.value[0], &x, 4);
        std::memcpy(&pair.value[1], &y, 4);
        n.properties.push_back(pair);
    }
    return n;
}

// Makes one text field for each arrow, with the arrow's name as both node name and text name. Row
// 3 of a node's local matrix is its translation. The coordinates go in unchanged, with no
// conversion from screen to centre.
SCENE_DESC MenuWriter_ArrowScene(const std::u16string& name, const std::vector<MENU_WRITER_ARROW>& arrows)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = 2.0f;
    for (const MENU_WRITER_ARROW& a : arrows) {
        MENU_WRITER_TEXT text;
        text.node = a.name;
        text.textName = a.name;
        text.boxWidth = 32.0f;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = a.x;
        node.local.m[3][1] = a.y;
        d.nodes.push_back(node);
    }
    return d;
}

// A marker uses the same property keys as a text field and differs by its type word 0x05000000.
// Its number goes under the key that carries the alpha in a text field.
SCENE_NODE_DESC MenuWriter_MarkerNode(const std::u16string& node, const std::u16string& markName, float x, float y,
                                      float number)
{
    SCENE_NODE_DESC n;
    n.name = node;
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    n.properties = {MenuWriter_IntegerProperty(0x72B6694Du, 0x05000000u), MenuWriter_TextProperty(0x7714781Fu, markName.c_str()), MenuWriter_NumberProperty(0xAD44372Au, number)};
    return n;
}

// The camera stands at (x, y, z) by the translation row of its matrix; the rotation stays as the
// default has it.
SCENE_CAMERA MenuWriter_Camera(const std::u16string& name, float x, float y, float z, float focalLength)
{
    SCENE_CAMERA c;
    c.name = name;
    c.matrix.m[3][0] = x;
    c.matrix.m[3][1] = y;
    c.matrix.m[3][2] = z;
    // The field is an integer word that holds the bits of the float, hence the copy and not an
    // assignment.
    std::memcpy(&c.word60, &focalLength, 4);
    return c;
}

// Stores the scene under the hash of its own name, so an element that gives the same text finds
// it. Returns the index of the resource.
uint32_t MenuWriter_AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d, uint32_t vram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    const uint32_t r = w->AddResource(Hash_Wide(d.name.c_str()), kSceneType);
    w->SetData(r, dram, main);
    // Graphics bytes are kept only when the caller names a video block. A scene with textures must
    // therefore be added with one, as the title page's backdrop is.
    if (vram != MENU_WRITER_NO_BLOCK && !graphics.empty()) w->SetData(r, vram, graphics);
    return r;
}

namespace {

// The scene's effect of that name, made by `make` the first time.
template <typename MAKE>
int32_t SceneEffect(SCENE_DESC* scene, NAME_HASH name, MAKE make)
{
    // Looks the effect up by name alone: one that is already in the scene is used as it stands,
    // whatever its slots and parameters, and the maker does not run. Several materials of one kind
    // thus share a single effect.
    for (size_t i = 0; i < scene->effects.size(); ++i)
        if (scene->effects[i].nameHash == name) return static_cast<int32_t>(i);
    scene->effects.push_back(make());
    return static_cast<int32_t>(scene->effects.size()) - 1;
}

// Always appends, without looking for an equal name. The new material's index is the old count of
// materials, and callers that build a mesh right afterwards rely on this.
void AddBoundMaterial(SCENE_DESC* scene, NAME_HASH material, int32_t effect)
{
    SCENE_MATERIAL m;
    m.nameHash = material;
    m.effect = effect;
    m.flags = 0x2;  // stored form: bound with its effect
    scene->materials.push_back(m);
}

}  // namespace

// Gives the effect a sampler slot but leaves its pass as Scene_ColourEffect made it, unlike
// MenuWriter_AddSampledMaterial, which changes the pixel shader as well.
void MenuWriter_AddPictureMaterial(SCENE_DESC* scene, NAME_HASH material)
{
    const NAME_HASH name = Hash_Narrow("menu_picture_fx");
    // The maker runs only if the scene has no effect of this name yet; the captured hash then
    // names the new one.
    AddBoundMaterial(scene, material, SceneEffect(scene, name, [name] {
                         EFFECT_DESC effect = Scene_ColourEffect(name);
                         effect.slots = {EB_SLOT{"BaseSampler", 0, false, 0, -1, Hash_Narrow("BaseSampler")}};
                         return effect;
                     }));
}

// The effect gets a colour parameter, so each material drawn through it can be tinted on its own.
void MenuWriter_AddColourMaterial(SCENE_DESC* scene, NAME_HASH material)
{
    const NAME_HASH name = Hash_Narrow("menu_colour_fx");
    AddBoundMaterial(scene, material, SceneEffect(scene, name, [name] {
                         EFFECT_DESC effect = Scene_ColourEffect(name);
                         EB_PARAM colour{"DiffuseColour"};
                         colour.nameHash = 0x9015351Fu;
                         effect.params = {colour};
                         return effect;
                     }));
}

// Draws a flat rectangle from (x0, y0) at the bottom left to (x1, y1) at the top right. A band
// whose material hash is already in the scene shares that material; bands that must be switched
// one by one need hashes of their own.
void MenuWriter_AddBand(SCENE_DESC* scene, const std::u16string& name, NAME_HASH material, float x0, float y0, float x1, float y1,
                        uint32_t colour)
{
    uint16_t index = 0;
    while (index < scene->materials.size() && scene->materials[index].nameHash != material) ++index;
    // When the search ends without a match, the index equals the count, which is exactly where the
    // new material lands. The index is therefore right for the mesh in both cases.
    if (index == scene->materials.size()) MenuWriter_AddColourMaterial(scene, material);
    scene->meshes.push_back(Scene_ColourQuadMesh(name, x0, y0, x1, y1, colour, index, -1.0f));
    SCENE_NODE_DESC band;
    band.name = name;
    band.meshName = name;
    band.flags = 0x04;  // never culled
    scene->nodes.push_back(band);
}

// For quads that carry texture coordinates: the pass samples the texture bound to slot 0. A mesh
// from Scene_ColourQuadMesh must first go through MenuWriter_AddTextureCoordinates.
void MenuWriter_AddSampledMaterial(SCENE_DESC* scene, NAME_HASH material)
{
    const NAME_HASH name = Hash_Narrow("menu_sampled_fx");
    AddBoundMaterial(scene, material, SceneEffect(scene, name, [name] {
                         EFFECT_DESC fx = Scene_ColourEffect(name);
                         fx.slots = {EB_SLOT{"BaseSampler", 0, true, 0, -1, Hash_Narrow("BaseSampler")}};
                         EB_PASS& pass = fx.techniques[0].passes[0];
                         pass.pixelShader = "ps.plain";
                         // The four words after the register are the bits of 1.0f, so the constant
                         // is one in each component.
                         pass.pixelConstant = {0, 0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3F800000u};
                         pass.samplers = {{0, 0}};
                         return fx;
                     }));
}

// Widens each of the four vertices by two floats. The stream is rebuilt with the old bytes of a
// vertex followed by its pair: with 24 bytes a vertex, the stride becomes 32, the data grows from
// 96 to 128 bytes and the new element starts at 24. Works on stream 0 and on exactly four
// vertices, in the order of the mesh.
void MenuWriter_AddTextureCoordinates(SCENE_MESH* mesh, const float (&uv)[4][2])
{
    SCENE_STREAM& old = mesh->streams[0];
    SCENE_STREAM stream;
    stream.stride = old.stride + 8;
    for (size_t v = 0; v < 4; ++v) {
        const uint8_t* at = old.data.data() + v * old.stride;
        stream.data.insert(stream.data.end(), at, at + old.stride);
        const uint8_t* t = reinterpret_cast<const uint8_t*>(uv[v]);
        stream.data.insert(stream.data.end(), t, t + 8);
    }
    // Reads the old stride through a reference into the mesh, so this must come before the stream
    // is replaced.
    mesh->elements.push_back({USAGE_TEXCOORD, 0, 1, 0, old.stride});
    mesh->streams[0] = stream;
}

void MenuWriter_AddPicturePlate(SCENE_DESC* scene, NAME_HASH material, const std::u16string& node, float x0, float y0,
                                float x1, float y1)
{
    // A plain quad's vertices run bottom left, bottom right, top left, top right; pictures run
    // top row first.
    static constexpr float kQuadUv[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    // Taken before the material is added: the count at this point is the index that the new
    // material gets.
    const uint16_t index = static_cast<uint16_t>(scene->materials.size());
    MenuWriter_AddSampledMaterial(scene, material);
    SCENE_MESH mesh = Scene_ColourQuadMesh(node + u"_mesh", x0, y0, x1, y1, 0xFFFFFFFFu, index);
    MenuWriter_AddTextureCoordinates(&mesh, kQuadUv);
    scene->meshes.push_back(mesh);
    SCENE_NODE_DESC n;
    n.name = node;
    n.meshName = mesh.name;
    n.flags = 0x04;  // never culled
    scene->nodes.push_back(n);
}

// A scene with one node that has no mesh and so draws nothing. It serves as it is where just a
// timeline of that length is needed, and as the start for scenes that add their own meshes and
// nodes.
SCENE_DESC MenuWriter_PlainScene(const std::u16string& name, float seconds)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = seconds;
    SCENE_NODE_DESC node;
    node.name = name + u"_node";
    d.nodes.push_back(node);
    return d;
}

// Builds the legal screen: two materials with no effect for the notice's icons, a plate with a
// band, a text field and the movement of the plate.
SCENE_DESC MenuSample_BootupScene()
{
    SCENE_DESC d;
    d.name = u"bootup_legal";
    d.startTime = 0.0f;
    d.endTime = MENU_SAMPLE_BOOTUP_SECONDS;
    // The order is fixed by the meshes below: these two are materials 0 and 1, and the plate's,
    // added next, is number 2.
    d.materials = {PlainMaterial("legalesrb_icon_mat"), PlainMaterial("legalesrb_mat")};
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("menu_colour_fx")));
    SCENE_MATERIAL plate = PlainMaterial("legal_logo_mat");
    plate.effect = 0;
    plate.flags = 0x2;  // stored form: bound with its effect
    d.materials.push_back(plate);
    // A court-orange plate above the centre with a dark band in front of it; the notice hangs
    // below the centre.
    d.meshes.push_back(Scene_ColourQuadMesh(u"legal_logo_plate", -160.0f, 20.0f, 160.0f, 140.0f, 0xFFE07020u, 2));
    d.meshes.push_back(Scene_ColourQuadMesh(u"legal_logo_band", -160.0f, 70.0f, 160.0f, 90.0f, 0xFF202040u, 2, 1.0f));
    SCENE_NODE_DESC logo;
    logo.name = u"legal_logo";
    logo.meshName = u"legal_logo_plate";
    logo.flags = 0x04;  // never culled
    d.nodes.push_back(logo);
    SCENE_NODE_DESC band;
    band.name = u"legal_logo_band";
    band.meshName = u"legal_logo_band";
    band.flags = 0x04;
    d.nodes.push_back(band);
    MENU_WRITER_TEXT notice;
    notice.node = u"legal_notice";
    notice.textName = u"legal_notice";
    notice.type = 0x10u | 0x30000u;  // static, centred
    notice.fontId = MENU_SAMPLE_BOOTUP_FONT;
    notice.boxWidth = 600.0f;
    notice.textId = MENU_SAMPLE_BOOTUP_TEXT;
    d.nodes.push_back(MenuWriter_TextNode(notice));
    // The logo slides in over the first two seconds and stays.
    SCENE_CHANNEL slide;
    // A channel finds its node by the hash of the node's name, so renaming the node means changing
    // this too.
    slide.nameHash = Hash_Wide(u"legal_logo");
    slide.kind = 1;
    slide.targetKind = 0;
    // Linear from -640 at the start to 0 at two seconds, so the plate is at -320 after one second.
    // The third key repeats the 0 and holds the plate in place to the end.
    slide.tracks.push_back(Scene_LinearTrack(0, {0.0f, 2.0f, MENU_SAMPLE_BOOTUP_SECONDS}, {-640.0f, 0.0f, 0.0f}));  // x of the node's translation
    d.channels.push_back(slide);
    return d;
}

// Adds the boot scene and a layout with one element that shows it. The layout's name serves both
// as the resource's name and in the header.
void MenuSample_AddBootup(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH layoutName)
{
    const SCENE_DESC scene = MenuSample_BootupScene();
    MenuWriter_AddScene(w, dram, scene);
    LAYOUT_WRITER_LAYOUT layout;
    layout.name = layoutName;
    layout.elements.push_back(LayoutWriter_SceneElement(u"bootup_legal", scene.name.c_str()));
    LayoutWriter_AddToArchive(w, dram, layoutName, layout, kLayoutType);
}

// Builds an archive with a "title" layout over a backdrop. The prefix names the scenes, the
// material and the picture, while the layout is called "title" for any prefix.
std::vector<uint8_t> MenuSample_TitleLayoutArchive(const std::string& prefix, bool withPrompt)
{
    // Widens each char by itself, which is right for plain ASCII prefixes only.
    const std::u16string wide(prefix.begin(), prefix.end());
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    SCENE_DESC backdrop;
    backdrop.name = wide + u"_backdrop";
    backdrop.endTime = 4.0f;
    backdrop.effects.push_back(Scene_ColourEffect(Hash_Narrow("menu_colour_fx")));
    SCENE_MATERIAL picture = PlainMaterial((prefix + "_backdrop_mat").c_str());
    // Refers to the effect pushed just before; the branch below may still change that effect but
    // must not move it from index 0.
    picture.effect = 0;
    picture.flags = 0x2;  // stored form: bound with its effect
    backdrop.materials = {picture};
    // The title page shows its picture; a screen that borrows the layout keeps the plain plates.
    const std::vector<uint32_t> texels = withPrompt ? TitlePicture_Texels() : std::vector<uint32_t>{};
    // The picture is used when the prompt is wanted and the picture's texels are at hand.
    // Otherwise the scene falls back to the coloured plates, with the effect left as it was made.
    if (!texels.empty()) {
        SCENE_TEXTURE art;
        art.nameHash = Hash_Narrow((prefix + "_picture_tex").c_str());
        art.format = TEXFMT_A8R8G8B8;
        art.width = TITLE_PICTURE_WIDTH;
        art.height = TITLE_PICTURE_HEIGHT;
        art.sampler = {15, 3, 3, 3, 0, 2, 2, 0, 0, 0, 1, 0, 0, 256, 0};  // clamped, filtered
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(texels.data());
        // The pixels are stored as bytes, four a texel, so the texel count has to match the width
        // and height set above.
        art.pixels.assign(bytes, bytes + 4 * texels.size());
        backdrop.textures.push_back(art);
        // The plate's slot names the scene's own texture, so the picture binds with the scene.
        backdrop.effects[0].slots = {EB_SLOT{"BaseSampler", 0, true, 0, -1, 0, art.nameHash}};
        EB_PASS& pass = backdrop.effects[0].techniques[0].passes[0];
        pass.pixelShader = "ps.plain";
        pass.pixelConstant = {0, 0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3F800000u};
        pass.samplers = {{0, 0}};
        // Both branches give their mesh the same name, so the single node below shows whichever
        // was built.
        SCENE_MESH mesh = Scene_ColourQuadMesh(wide + u"_picture", -TITLE_PICTURE_HALF_WIDTH, -TITLE_PICTURE_HALF_HEIGHT,
                                               TITLE_PICTURE_HALF_WIDTH, TITLE_PICTURE_HALF_HEIGHT, 0xFFFFFFFFu, 0);
        // In the quad's order of bottom left, bottom right, top left, top right: v is 1 at the
        // bottom, because the picture's first row is its top.
        static constexpr float kQuadUv[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
        MenuWriter_AddTextureCoordinates(&mesh, kQuadUv);
        backdrop.meshes.push_back(mesh);
    } else {
        // The picture: a night-blue field over the whole 16:9 screen, a court-orange plate above the
        // centre and a dark band across it, each a step nearer the eye and drawn after the ones behind.
        backdrop.meshes.push_back(Scene_ColourQuadsMesh(wide + u"_picture",
                                                        {{-430.0f, -240.0f, 430.0f, 240.0f, 0xFF142850u, 0.0f},
                                                         {-200.0f, 30.0f, 200.0f, 170.0f, 0xFFE07020u, 1.0f},
                                                         {-200.0f, 90.0f, 200.0f, 110.0f, 0xFF202040u, 2.0f}},
                                                        0));
    }
    SCENE_NODE_DESC plate;
    plate.name = wide + u"_plate";
    plate.meshName = wide + u"_picture";
    plate.flags = 0x04;  // never culled
    backdrop.nodes.push_back(plate);
    // The video block is passed because the backdrop may hold the picture's pixels; the prompt's
    // scene below has none and is added without it.
    MenuWriter_AddScene(&w, dram, backdrop, vram);

    LAYOUT_WRITER_LAYOUT title;
    title.name = Hash_Wide(u"title");
    LAYOUT_WRITER_ELEMENT back = LayoutWriter_SceneElement(u"backdrop", backdrop.name.c_str());
    back.mode = 2;  // loops
    title.elements.push_back(back);
    if (withPrompt) {
        SCENE_DESC prompt;
        prompt.name = wide + u"_prompt";
        prompt.endTime = 2.0f;
        SCENE_NODE_DESC field;
        field.name = u"prompt";
        field.local.m[3][0] = 320.0f;
        field.local.m[3][1] = 364.0f;
        // Centred (type word 0x30000), white, in the prompt's font style, named "prompt".
        field.properties = {MenuWriter_IntegerProperty(0x72B6694Du, 0x30000u), MenuWriter_NumberProperty(0x6109EA5Au, 255.0f),
                            MenuWriter_NumberProperty(0x97DE0310u, 255.0f),    MenuWriter_NumberProperty(0x6814845Au, 255.0f),
                            MenuWriter_NumberProperty(0xAD44372Au, 1.0f),      MenuWriter_TextProperty(0xBF045BDBu, u"Prompt Large"),
                            MenuWriter_TextProperty(0x7714781Fu, u"prompt"),   MenuWriter_NumberProperty(0x11FA397Cu, 640.0f)};
        prompt.nodes.push_back(field);
        MenuWriter_AddScene(&w, dram, prompt);
        // The name must be that of the prompt scene just added. Like the backdrop, the element is
        // set to loop afterwards.
        title.elements.push_back(LayoutWriter_SceneElement(u"prompt", prompt.name.c_str()));
        title.elements.back().mode = 2;
    }
    LayoutWriter_AddToArchive(&w, dram, Hash_Wide(u"title"), title, kLayoutType);
    return w.WriteStatic();
}

std::vector<uint8_t> MenuSample_TitlePageArchive() { return MenuSample_TitleLayoutArchive("title", true); }

namespace {

// A created team's 3D logo: a plate in the identity's colour with a band across it, the scene
// named by the identity number ("800" .. "809").
void AddIdentityLogo(ARCHIVE_WRITER* w, uint32_t dram, int32_t identity)
{
    SCENE_DESC d;
    d.name = u"80";
    // Appends a single digit, so the identity must be 0 to 9: identity 3 names the scene "803".
    d.name += static_cast<char16_t>(u'0' + identity);
    d.endTime = 1.0f;
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("menu_colour_fx")));
    SCENE_MATERIAL plate = PlainMaterial("logo_mat");
    plate.effect = 0;
    plate.flags = 0x2;  // stored form: bound with its effect
    d.materials.push_back(plate);
    // For identity 3 the red is 80 + 51 = 131 and the green 200 - 39 = 161, which gives the colour
    // 0xFF83A140. At identity 9 they are 233 and 83, so both stay within a byte over the whole
    // range.
    const uint32_t r = 80u + 17u * static_cast<uint32_t>(identity), g = 200u - 13u * static_cast<uint32_t>(identity);
    const uint32_t colour = 0xFF000000u | r << 16 | g << 8 | 0x40u;
    d.meshes.push_back(Scene_ColourQuadMesh(u"logo_plate", -40.0f, -40.0f, 40.0f, 40.0f, colour, 0));
    d.meshes.push_back(Scene_ColourQuadMesh(u"logo_band", -40.0f, -8.0f, 40.0f, 8.0f, 0xFFF0F0F0u, 0, 1.0f));
    // Node and mesh share a name here, so one string links the two.
    for (const char16_t* part : {u"logo_plate", u"logo_band"}) {
        SCENE_NODE_DESC node;
        node.name = part;
        node.meshName = part;
        node.flags = 0x04;  // never culled
        d.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, d);
}

}  // namespace

// Builds the archive of the player creation pages: scenes first, then the icons, the ten logos,
// the two layouts and the 3D player's clips.
std::vector<uint8_t> MenuSample_PlayerCreateArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    // The returned block number is not needed, but the block must be the second one added:
    // MenuWriter_AddTexture puts the texels of the icons into block 1.
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);  // the icons' texels
    // One backdrop scene carries every material the creation pages bind (the seven category
    // icons, the render target's and the hidden ones) and their text fields: the categories
    // around the current one, the header and the two shoulder hints.
    SCENE_DESC scene;
    scene.name = u"createplayer_scene";
    scene.endTime = 2.0f;
    for (const char* m : {"mat_body1", "mat_body2", "mat_body3", "mat_body4", "mat_body5", "mat_body6", "mat_body7",
                          "mat_render_1", "mat_render_2", "render_target_mat1", "render_target_mat2", "glass_mat2",
                          "plain_mat1", "plain_mat2"})
        scene.materials.push_back(PlainMaterial(m));
    SCENE_NODE_DESC locator;
    locator.name = u"locator0";
    scene.nodes.push_back(locator);
    // The shoulder hints have a scene of their own: their element shows only with a choice.
    SCENE_DESC hints;
    hints.name = u"createplayer_hints";
    hints.endTime = 2.0f;
    // Above the list: the header, the shoulder hints at its two ends, and under them the seven
    // categories around the current one (the fourth) side by side; all stood at the centre,
    // written over the list's rows.
    struct FIELD {
        const char16_t* name;
        float x, y, width;
    };
    static const FIELD kFields[] = {
        {u"category0", -300.0f, 160.0f, 80.0f}, {u"category1", -215.0f, 160.0f, 80.0f}, {u"category2", -130.0f, 160.0f, 80.0f},
        {u"category3", -45.0f, 160.0f, 90.0f},  {u"category4", 55.0f, 160.0f, 80.0f},   {u"category5", 140.0f, 160.0f, 80.0f},
        {u"category6", 225.0f, 160.0f, 80.0f},  {u"header", -100.0f, 195.0f, 200.0f},   {u"hint_prev", -300.0f, 195.0f, 120.0f},
        {u"hint_next", 180.0f, 195.0f, 120.0f},
    };
    for (const FIELD& field : kFields) {
        MENU_WRITER_TEXT text;
        text.node = field.name;
        text.textName = field.name;
        text.boxWidth = field.width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][0] = field.x;
        node.local.m[3][1] = field.y;
        // Tells the two hints from "header" by the first two letters, as all three begin with the
        // same one. A new field whose name starts with "hi" would end up in the hints' scene.
        const bool hint = field.name[0] == u'h' && field.name[1] == u'i';
        (hint ? hints : scene).nodes.push_back(node);
    }
    MenuWriter_AddScene(&w, dram, scene);
    MenuWriter_AddScene(&w, dram, hints);
    // The frames that slide in around the preview and the title as a page is entered.
    for (const char16_t* frame : {u"createplayer_preview_frame", u"createplayer_title_frame"})
        MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(frame, 2.0f));
    // The signing page's four arrows: pages of the list, then the roster teams.
    MenuWriter_AddScene(&w, dram,
                        MenuWriter_ArrowScene(u"create_team_list_arrows", {{u"sign_page_next", 600, 420},
                                                                           {u"sign_page_prev", 40, 420},
                                                                           {u"sign_team_prev", 40, 60},
                                                                           {u"sign_team_next", 600, 60}}));
    // The category icons, one colour each.
    const char16_t* const icons[] = {u"icon_vitals",     u"icon_general", u"icon_hair",       u"icon_face",
                                     u"icon_tattoo",     u"icon_accessories", u"icon_shoe", u"icon_attributes",
                                     u"icon_tendencies", u"icon_signature",   u"icon_contract"};
    uint32_t shade = 0;
    for (const char16_t* icon : icons) {
        // Each icon is a step brighter in red, green and blue: the first is 0xFF203040 and the
        // third 0xFF406060. The alpha stays at FF for all eleven.
        MenuWriter_AddTexture(&w, Hash_Wide(icon), 16, 16, 0xFF203040u + 0x00101810u * shade);
        ++shade;
    }
    for (int32_t identity = 0; identity < 10; ++identity) AddIdentityLogo(&w, dram, identity);
    // Both layouts are built alike from the same scenes; only the signing page's gets the arrows
    // as well.
    for (const char16_t* name : {u"createplayer", u"create_team_list"}) {
        LAYOUT_WRITER_LAYOUT layout;
        layout.name = Hash_Wide(name);
        LAYOUT_WRITER_ELEMENT back = LayoutWriter_SceneElement(u"backdrop", u"createplayer_scene");
        back.mode = 2;  // loops
        layout.elements.push_back(back);
        layout.elements.push_back(LayoutWriter_SceneElement(u"shoulder_hints", u"createplayer_hints"));
        layout.elements.push_back(LayoutWriter_SceneElement(u"preview_frame", u"createplayer_preview_frame"));
        layout.elements.push_back(LayoutWriter_SceneElement(u"title_frame", u"createplayer_title_frame"));
        if (std::u16string(name) == u"create_team_list")
            layout.elements.push_back(LayoutWriter_SceneElement(u"sign_arrows", u"create_team_list_arrows"));
        // The entry animation the pages play on their frames: half a second in, then held.
        LAYOUT_WRITER_ELEMENT intro;
        // A kind 3 element has no scene, just a range of frames. With the loop's start and end
        // both on the last frame, the clip comes to rest there.
        intro.kind = 3;
        intro.name = Hash_Wide(u"intro");
        intro.startFrame = 0;
        intro.endFrame = 30;
        intro.loopInFrame = 30;
        intro.loopOutFrame = 30;
        layout.elements.push_back(intro);
        // The option list of the rows and the top list, placed as on every option page.
        LAYOUT_WRITER_ELEMENT options = LayoutWriter_SceneElement(u"options", u"options_menu_scene");
        // Replaces the name hashed from "options" with the one that MenuSample_AddListScenes uses
        // too, so the list is found the same way in each layout. The scene it refers to is added
        // there and not by this function.
        options.name = MENU_SAMPLE_OPTIONS_ELEMENT;
        options.userWord = 1;
        layout.elements.push_back(options);
        // The page's render target, redrawn when the screen marks it: the preview (a player, or a
        // created team's logo) draws into it and "render_target_mat2" shows it.
        LAYOUT_WRITER_LAYOUT target;
        // This inner layout becomes the header inside the kind 4 element below; its 128 by 128
        // target and redraw mode go into the header's words from +0x18 on.
        target.renderTarget = 0xAEDD27DCu;
        target.targetWidth = 128;
        target.targetHeight = 128;
        target.redrawMode = 1;
        LAYOUT_WRITER_ELEMENT preview;
        preview.kind = 5;
        preview.subKind = 1;
        preview.name = Hash_Wide(u"preview");
        target.elements.push_back(preview);
        LAYOUT_WRITER_ELEMENT embedded;
        embedded.kind = 4;
        embedded.name = Hash_Wide(u"preview_target");
        // The inner layout is copied at this point, so its elements must already be in it.
        embedded.embedded.push_back(target);
        layout.elements.push_back(embedded);
        LayoutWriter_AddToArchive(&w, dram, Hash_Wide(name), layout, kLayoutType);
    }
    MenuModelClips_Add(&w, dram);  // the 3D player's idle and stances
    return w.WriteStatic();
}

// Writes the two sample archives into a folder given without a trailing slash. The second is
// neither built nor saved when the first fails, and the result is true only if both were saved.
bool MenuSample_SaveAll(const std::string& folder)
{
    return Archive_SaveFile(folder + "/titlepage.iff", MenuSample_TitlePageArchive()) &&
           Archive_SaveFile(folder + "/playercreate.iff", MenuSample_PlayerCreateArchive());
}

// Makes a plate that can be resized by moving bones. Each corner hangs on a bone of its own: the
// top left on the root, the others on the three named bones in the order top right, bottom right,
// bottom left. In its rest pose the plate spans one unit to the right and one down.
SCENE_MESH MenuWriter_CornerPlateMesh(const std::u16string& name, const std::u16string (&corners)[3], uint32_t colour,
                                      uint16_t material)
{
    // The plain quad supplies the vertex format, the indices and the material; its bones and its
    // vertex data are replaced below.
    SCENE_MESH m = Scene_ColourQuadMesh(name, 0.0f, -1.0f, 1.0f, 0.0f, colour, material);
    m.bones.clear();
    SCENE_BONE root;
    root.name = name + u"_root";
    m.bones.push_back(root);
    const float at[3][2] = {{1.0f, 0.0f}, {1.0f, -1.0f}, {0.0f, -1.0f}};
    for (int32_t i = 0; i < 3; ++i) {
        SCENE_BONE b;
        b.name = corners[i];
        b.bindPosition = VECTOR4{at[i][0], at[i][1], 0.0f, 1.0f};
        // All three bones hang directly under the root at the origin, so the offset from the
        // parent equals the position in the rest pose.
        b.offset[0] = at[i][0];
        b.offset[1] = at[i][1];
        b.parent = 0;
        m.bones.push_back(b);
    }
    // Every corner sits at its own bone: top left, top right, bottom left, bottom right.
    const uint8_t bone[4] = {0, 1, 3, 2};
    SCENE_STREAM& s = m.streams[0];
    // The new vertices must keep the format of the quad they replace: 16 bytes of position, four
    // bone indices and a four-byte colour, 24 bytes each.
    s.data.clear();
    for (int32_t i = 0; i < 4; ++i) {
        // The position is zero in the bone's own space, so a vertex lies exactly where its bone
        // is.
        const float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const uint8_t* p = reinterpret_cast<const uint8_t*>(v);
        s.data.insert(s.data.end(), p, p + 16);
        // The bones are numbered around the plate but the vertices run row by row, so the third
        // vertex takes bone 3 and the fourth bone 2. Only the first index is used.
        const uint8_t idx[4] = {bone[i], 0, 0, 0};
        s.data.insert(s.data.end(), idx, idx + 4);
        const uint8_t* q = reinterpret_cast<const uint8_t*>(&colour);
        s.data.insert(s.data.end(), q, q + 4);
    }
    return m;
}

namespace {

// A scene of one corner plate model named `model`.
SCENE_DESC PlateScene(const std::u16string& name, const std::u16string& model, const std::u16string (&corners)[3], uint32_t colour)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = 1.0f;
    // The material's effect index 0 and the mesh's material index 0 both rest on these being the
    // first and only ones in the scene.
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"list_plate_fx")));
    SCENE_MATERIAL material;
    material.nameHash = Hash_Wide(u"list_plate_mat");
    material.effect = 0;
    material.flags = 0x2;  // stored form: bound with its effect
    d.materials.push_back(material);
    d.meshes.push_back(MenuWriter_CornerPlateMesh(model + u"_mesh", corners, colour, 0));
    SCENE_NODE_DESC node;
    node.name = model;
    node.meshName = model + u"_mesh";
    node.flags = 0x04;  // never culled
    d.nodes.push_back(node);
    return d;
}

// Like MenuWriter_AddScene but under an id given as a hash, where the scene's own name is just a
// label. The graphics bytes are not stored, so it suits scenes without textures.
void AddSceneAs(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH id, const SCENE_DESC& d)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    const uint32_t r = w->AddResource(id, kSceneType);
    w->SetData(r, dram, main);
}

}  // namespace

namespace {

constexpr NAME_HASH kOptionRowFont = 0x5F578240u;
constexpr float kOptionTextDrop = -4.0f;  // a row's text sits this far below its line, centred in its band
constexpr float kControlDepth = 1.0f;

// A plate of one colour at x0..x1 by y0..y1 under a node of its own that is never culled.
void AddRowPlate(SCENE_DESC* d, const std::u16string& name, float x0, float y0, float x1, float y1, uint32_t colour,
                 NAME_HASH material)
{
    // Adds a new material for each plate, so that plates can be coloured or switched apart; the
    // mesh then takes the last index.
    MenuWriter_AddColourMaterial(d, material);
    // In front of the cursor's band, which is drawn before the rows at depth 0.
    d->meshes.push_back(Scene_ColourQuadMesh(name, x0, y0, x1, y1, colour, static_cast<uint16_t>(d->materials.size() - 1), kControlDepth));
    SCENE_NODE_DESC node;
    node.name = name;
    node.meshName = name;
    node.flags = 0x04;  // never culled
    d->nodes.push_back(node);
}

// A row's text field, found by the hash the rows bind it with; (x, y) from the row's place, the
// text's middle on the row's line.
SCENE_NODE_DESC RowField(const char16_t* prefix, NAME_HASH name, float x, float width, uint32_t type, float below = 0.0f)
{
    MENU_WRITER_TEXT text;
    // The field's text name is made from the wanted hash and a readable prefix, so that it can be
    // found by that hash. The node gets a name of its own, derived from it.
    text.textName = HashName_Make(prefix, name);
    text.node = text.textName + u"_node";
    text.type = type;
    text.fontId = kOptionRowFont;
    text.boxWidth = width;
    SCENE_NODE_DESC node = MenuWriter_TextNode(text);
    node.local.m[3][0] = x;
    node.local.m[3][1] = kOptionTextDrop + below;
    return node;
}

// The options list's row templates: a row's label, the controls of the value column (320 wide,
// from the label's place + 200), the separator bar and the vertical scroll bar. Rows are 20 apart
// and the cursor's band covers 8 either side of a row's line.
std::vector<SCENE_DESC> OptionRowScenes()
{
    // The value column is what the list's width leaves after the label's 200. The controls below
    // are placed from this width, so they follow when the list's edges change; the numbers given
    // here assume 320.
    constexpr float kValueWidth = MENU_SAMPLE_OPTIONS_RIGHT - MENU_SAMPLE_OPTIONS_LEFT - 200.0f;
    constexpr uint32_t kCentred = 0x30000u;
    constexpr float kControlDrop = 5.0f;  // the LED bar, the slider and the swatch stand 5 below the row's line
    std::vector<SCENE_DESC> rows;
    SCENE_DESC label = MenuWriter_PlainScene(u"options_item_text", 1.0f);
    label.nodes.push_back(RowField(u"OPTION_LABEL_", 0x3B8BA7C7u, 8.0f, 190.0f, 0));
    rows.push_back(label);
    SCENE_DESC bar = MenuWriter_PlainScene(u"options_row_bar", 1.0f);
    AddRowPlate(&bar, u"options_row_bar_plate", 0.0f, -1.0f, MENU_SAMPLE_OPTIONS_RIGHT - MENU_SAMPLE_OPTIONS_LEFT, 1.0f,
                0xFF3A4A6Au, Hash_Narrow("options_row_bar_mat"));
    rows.push_back(bar);
    // The LED bar: its track and the percentage after it.
    SCENE_DESC led = MenuWriter_PlainScene(u"options_item_led_slider", 1.0f);
    // In a column of 320 the track runs from 20 to 240, and the percentage's field starts at 250.
    AddRowPlate(&led, u"options_led_track", 20.0f, kControlDrop - 4.0f, kValueWidth - 80.0f, kControlDrop + 4.0f, 0xFF26304Au, Hash_Narrow("options_led_mat"));
    // Its fill grows from the track's left end with the element's time, the value's fraction.
    AddRowPlate(&led, u"options_led_fill", 0.0f, kControlDrop - 4.0f, kValueWidth - 100.0f, kControlDrop + 4.0f, 0xFFE0A030u,
                Hash_Narrow("options_led_fill_mat"));
    SCENE_CHANNEL grow;
    // Bound to the fill's node by the hash of its name, which is the mesh's name as well.
    grow.nameHash = Hash_Wide(u"options_led_fill");
    grow.kind = 1;
    grow.targetKind = 0;
    // The fill's quad starts at x 0, so growing it leaves its left edge where it is; this constant
    // then moves that edge to 20, where the track begins.
    grow.tracks.push_back(Scene_ConstantTrack(0, 20.0f));
    // From 0 to 1 over the element's one second: at a time of 0.5 the fill is 110 of its 220 wide
    // and reaches from 20 to 130.
    grow.tracks.push_back(Scene_LinearTrack(3, {0.0f, 1.0f}, {0.0f, 1.0f}));
    led.channels.push_back(grow);
    led.nodes.push_back(RowField(u"OPTION_LED_", 0x378A18ACu, kValueWidth - 70.0f, 60.0f, 0, kControlDrop));
    rows.push_back(led);
    // The slider: its two end labels either side of its track.
    SCENE_DESC slider = MenuWriter_PlainScene(u"options_item_slider", 1.0f);
    AddRowPlate(&slider, u"options_slider_track", 80.0f, kControlDrop - 4.0f, kValueWidth - 80.0f, kControlDrop + 4.0f, 0xFF26304Au,
                Hash_Narrow("options_slider_mat"));
    // The left label takes 0 to 76, the track 80 to 240 and the right label 244 to 320, which
    // leaves a gap of 4 on either side.
    slider.nodes.push_back(RowField(u"OPTION_SLIDER_LEFT_", 0xDB140C52u, 0.0f, 76.0f, 0, kControlDrop));
    slider.nodes.push_back(RowField(u"OPTION_SLIDER_RIGHT_", 0xADB84275u, kValueWidth - 76.0f, 76.0f, 0, kControlDrop));
    rows.push_back(slider);
    // The colour swatch: a plate the row tints with the value's colour.
    SCENE_DESC swatch = MenuWriter_PlainScene(u"options_item_color_swatch", 1.0f);
    // Centred in the column, 130 to 190 of 320. It is white so that the tint alone decides the
    // colour.
    AddRowPlate(&swatch, u"options_swatch", 0.5f * kValueWidth - 30.0f, kControlDrop - 6.0f, 0.5f * kValueWidth + 30.0f, kControlDrop + 6.0f, 0xFFFFFFFFu,
                Hash_Narrow("color_mat"));
    rows.push_back(swatch);
    // The toggle: the value's text in the middle of the column between the two arrows that show
    // while it can be changed.
    SCENE_DESC toggle = MenuWriter_PlainScene(u"options_item_toggle", 1.0f);
    // The same hash as the label's field; the two do not clash because each lives in a scene of
    // its own. A centred field is placed by its middle, here 160.
    toggle.nodes.push_back(RowField(u"OPTION_VALUE_", 0x3B8BA7C7u, 0.5f * kValueWidth, kValueWidth - 60.0f, kCentred));
    MenuWriter_AddColourMaterial(&toggle, 0x3676A6DBu);
    // Both arrows share this one material, the last one added, so they are shown and hidden
    // together.
    const uint16_t arrow = static_cast<uint16_t>(toggle.materials.size() - 1);
    // Each arrow is a triangle pointing away from the value (a quad with two corners on its tip).
    for (int32_t side = 0; side < 2; ++side) {
        const std::u16string name = side == 0 ? u"options_toggle_left" : u"options_toggle_right";
        // The left arrow covers 16 to 24 and the right one 296 to 304 in a column of 320.
        const float x = side == 0 ? 16.0f : kValueWidth - 24.0f;
        SCENE_COLOUR_CORNERS triangle{};
        // The corners run bottom left, bottom right, top left, top right. For the left arrow both
        // left corners are at (16, 0) and form the tip; the right arrow puts its two right corners
        // together instead.
        if (side == 0) triangle = {{x, x + 8.0f, x, x + 8.0f}, {0.0f, -5.0f, 0.0f, 5.0f}, 0xFFE0A030u, kControlDepth};
        else triangle = {{x, x + 8.0f, x, x + 8.0f}, {-5.0f, 0.0f, 5.0f, 0.0f}, 0xFFE0A030u, kControlDepth};
        toggle.meshes.push_back(Scene_ColourCornersMesh(name, {triangle}, arrow));
        SCENE_NODE_DESC node;
        node.name = name;
        node.meshName = name;
        node.flags = 0x04;
        toggle.nodes.push_back(node);
    }
    rows.push_back(toggle);
    SCENE_DESC scroll = MenuWriter_PlainScene(u"spreadsheet_scroll_bar_ver", 1.0f);
    // The track hangs down from the list's top at y 0. As y grows upward, the bottom less the top
    // is negative and gives the lower edge.
    AddRowPlate(&scroll, u"options_scroll_track", -3.0f, -MENU_SAMPLE_OPTIONS_TOP + MENU_SAMPLE_OPTIONS_BOTTOM, 3.0f, 0.0f,
                0xFF26304Au, Hash_Narrow("options_scroll_mat"));
    rows.push_back(scroll);
    return rows;
}

}  // namespace

// The options list's scene draws only its heading. Its main content is a mesh with two bones that
// mark the corners of the area for the rows.
SCENE_DESC MenuSample_OptionsScene()
{
    SCENE_DESC d;
    d.name = u"options_menu_scene";
    d.endTime = 1.0f;
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"options_fx")));
    SCENE_MATERIAL material;
    material.nameHash = Hash_Wide(u"options_mat");
    material.effect = 0;
    material.flags = 0x2;
    d.materials.push_back(material);
    // A quad in colour zero, there just to carry the bones.
    SCENE_MESH m = Scene_ColourQuadMesh(u"options_locators", 0.0f, 0.0f, 1.0f, 1.0f, 0x00000000u, 0);
    // The first bone marks the top left of the list and the second the bottom right. Both hang
    // under bone 0, which the quad's mesh already has.
    for (const auto& b : {std::pair<const char16_t*, VECTOR4>{u"locator1", VECTOR4{MENU_SAMPLE_OPTIONS_LEFT, MENU_SAMPLE_OPTIONS_TOP, 0.0f, 1.0f}},
                          std::pair<const char16_t*, VECTOR4>{u"locator2", VECTOR4{MENU_SAMPLE_OPTIONS_RIGHT, MENU_SAMPLE_OPTIONS_BOTTOM, 0.0f, 1.0f}}}) {
        SCENE_BONE bone;
        bone.name = b.first;
        bone.bindPosition = b.second;
        bone.parent = 0;
        m.bones.push_back(bone);
    }
    d.meshes.push_back(m);
    SCENE_NODE_DESC node;
    node.name = u"markscene_text";
    node.meshName = u"options_locators";
    d.nodes.push_back(node);
    // The heading over the rows: the page's title.
    SCENE_NODE_DESC heading = RowField(u"OPTIONS_HEADING_", 0x39409A46u, MENU_SAMPLE_OPTIONS_LEFT + 8.0f, 400.0f, 0);
    // Replaces the height that RowField set for a row: the heading stands 20 above the list's top.
    heading.local.m[3][1] = MENU_SAMPLE_OPTIONS_TOP + 20.0f;
    d.nodes.push_back(heading);
    return d;
}

// Draws a 64 by 64 sheet of sixteen round icons, four cells of 16 in each direction, numbered row
// by row from the top left. Texels outside the discs stay fully transparent.
void MenuSample_AddButtonIcons(ARCHIVE_WRITER* w, uint32_t dram, uint32_t vram)
{
    constexpr uint32_t kCell = 16, kSide = 4 * kCell;
    std::vector<uint32_t> texels(static_cast<size_t>(kSide) * kSide, 0u);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint32_t button = (y / kCell) * 4 + x / kCell;
            // Distances are counted in half texels from the middle of the cell, so they run over
            // the odd numbers from -15 to 15 and the disc is symmetrical in a cell of even size.
            const int32_t dx = static_cast<int32_t>(x % kCell) * 2 - static_cast<int32_t>(kCell) + 1;
            const int32_t dy = static_cast<int32_t>(y % kCell) * 2 - static_cast<int32_t>(kCell) + 1;
            // The squared radius is 256 - 8 = 248. A texel in a cell's corner has 15 * 15 + 15 *
            // 15 = 450 and stays empty; one at the middle of an edge has 226 and belongs to the
            // rim. Up to 124 is the coloured inside.
            const int32_t r2 = dx * dx + dy * dy, outer = static_cast<int32_t>(kCell * kCell) - 8;
            // Each button has its own shade: button 5 gets 0x7C and so the colour 0xFF7C8380. The
            // last, 15, reaches 244 and still fits a byte.
            const uint32_t shade = 0x40u + button * 12u;
            if (r2 <= outer / 2) texels[static_cast<size_t>(y) * kSide + x] = 0xFF000000u | shade << 16 | (0xFFu - shade) << 8 | 0x80u;
            else if (r2 <= outer) texels[static_cast<size_t>(y) * kSide + x] = 0xFF202020u;
        }
    }
    MenuWriter_AddTextureTexelsIn(w, dram, vram, Hash_Wide(u"buttonicons"), kSide, kSide, texels);
}

// Adds what the lists are built from: the options scene and its layout, the row templates and the
// resizable plates. It adds scenes and a layout but no textures, so a main block is enough.
void MenuSample_AddListScenes(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The options list: its scene with the locator bones in the "options_menu" layout, and the
    // row templates the rows are built from.
    const SCENE_DESC options = MenuSample_OptionsScene();
    MenuWriter_AddScene(w, dram, options);
    LAYOUT_WRITER_LAYOUT layout;
    LAYOUT_WRITER_ELEMENT element = LayoutWriter_SceneElement(u"options", options.name.c_str());
    element.name = MENU_SAMPLE_OPTIONS_ELEMENT;
    element.userWord = 1;
    layout.elements.push_back(element);
    layout.elements.push_back(LayoutWriter_HelpBarElement());
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"options_menu"), layout, kLayoutType);
    // Each row template is stored under its own name, as the rows look them up one by one.
    for (const SCENE_DESC& row : OptionRowScenes()) MenuWriter_AddScene(w, dram, row);
    // In each of these arrays the order is top right, bottom right, bottom left, as
    // MenuWriter_CornerPlateMesh expects. A wrong order would cross the plate's corners as soon as
    // a bone is moved.
    const std::u16string cell[3] = {u"cell_up_rt", u"cell_btm_rt", u"cell_btm_left"};
    AddSceneAs(w, dram, MENU_SAMPLE_WAVE_CELL, PlateScene(u"list_wave_cell", u"cell_bg_group", cell, 0xC0302840u));
    AddSceneAs(w, dram, MENU_SAMPLE_PLAIN_CELL, PlateScene(u"list_plain_cell", u"cell_bg_group", cell, 0xC0283040u));
    // The cursor row's band, the colour of the bars' marked row: the rows' texts stand on it.
    constexpr uint32_t kHighlightColour = 0xFF30508Cu;
    const std::u16string hl[3] = {u"highlight_up_right", u"highlight_btm_right", u"highlight_btm_left"};
    // The right part's first bone is named "top_right" where the other two parts have "up_right",
    // so it needs an array of its own.
    const std::u16string hr[3] = {u"highlight_top_right", u"highlight_btm_right", u"highlight_btm_left"};
    MenuWriter_AddScene(w, dram, PlateScene(u"spreadsheet_highlight_left", u"highlight_left", hl, kHighlightColour));
    MenuWriter_AddScene(w, dram, PlateScene(u"spreadsheet_highlight_center", u"highlight", hl, kHighlightColour));
    MenuWriter_AddScene(w, dram, PlateScene(u"spreadsheet_highlight_right", u"highlight_right", hr, kHighlightColour));
    const std::u16string column[3] = {u"hl_top_right", u"hl_btm_right", u"hl_btm_left"};
    AddSceneAs(w, dram, 0x22342D41u, PlateScene(u"list_column_highlight", u"highlight_group", column, 0x40FFFFFFu));
    const std::u16string bar[3] = {u"joint_transY_R", u"joint_transX_R", u"joint_transX_L"};
    AddSceneAs(w, dram, 0x6C68DB61u, PlateScene(u"list_header_bar", u"group1", bar, 0xFF243662u));
    // These names do not describe corners, but the three bones still take the corner places in the
    // same order.
    const std::u16string slider[3] = {u"sliderbar_transX", u"sliderdot_scaleX", u"sliderdot_transX"};
    AddSceneAs(w, dram, 0x784CDC57u, PlateScene(u"list_horizontal_slider", u"slider_group", slider, 0xFF5060A0u));
    const std::u16string band[3] = {u"top_right", u"btm_right", u"btm_left"};
    AddSceneAs(w, dram, 0xDC7DF611u, PlateScene(u"list_extender", u"group_extender", band, 0xE0202020u));
}

std::vector<uint8_t> MenuSample_ListScenesArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    MenuSample_AddListScenes(&w, dram);
    return w.WriteStatic();
}

// ---- The popups' content ----

namespace {

constexpr float kPopupOpenFrames = 15.0f;  // a quarter second in, a quarter out
// Has to lie beyond the last cursor pose: eleven rows from 1 s on at 0.1 s each end at 2.1 s.
constexpr float kPopupSceneSeconds = 2.2f;
// After the open and close quarter seconds, from 1 s on, a tenth of a second holds each row's pose:
// the cursor clips jump to the pose of the row they end on.
constexpr float kCursorPoses = 1.0f, kCursorPoseSeconds = 0.1f;
// The distance between two option rows. The texts, the panel's lower edge and the steps of the
// cursor bar all derive from it and so stay in line.
constexpr float kRowPitch = 30.0f;

// A material switched by the popup's callbacks, drawn through the scene's one effect.
SCENE_MATERIAL SwitchedMaterial(const char16_t* name)
{
    SCENE_MATERIAL m;
    m.nameHash = Hash_Wide(name);
    // Assumes that the scene's effect is at index 0, so each scene using this must push its effect
    // as the first one.
    m.effect = 0;
    m.flags = 0x2;
    m.layerMask = 0xFFFFFFFFu;
    return m;
}

// Relies on the naming rule that a node's mesh has the node's name with "_mesh" behind it; the
// mesh must be added under exactly that name.
SCENE_NODE_DESC MeshNode(const std::u16string& name)
{
    SCENE_NODE_DESC n;
    n.name = name;
    n.meshName = name + u"_mesh";
    n.flags = 0x04;  // never culled
    return n;
}

// Text fields hang on bones: each scene's fields on the bones of one locator model, drawn as nothing.
struct LOCATORS {
    // The node's name, which the text fields give as their model.
    std::u16string node;
    // Collects a bone for each field until AddLocators moves it into the scene.
    SCENE_MESH mesh;
};

LOCATORS Locators(const std::u16string& scene)
{
    // A quad without size in colour zero. It refers to material 0, so the scene needs at least one
    // material even if it draws only text.
    LOCATORS l{scene + u"_locators", Scene_ColourQuadMesh(scene + u"_locators_mesh", 0.0f, 0.0f, 0.0f, 0.0f, 0u, 0)};
    return l;
}

// Puts the finished model into the scene. Fields added to it afterwards would have no bone there,
// so this comes after the last HashedField.
void AddLocators(SCENE_DESC* d, LOCATORS&& l)
{
    d->meshes.push_back(std::move(l.mesh));
    SCENE_NODE_DESC n;
    n.name = l.node;
    // Read back from the scene, because the mesh has just been moved out of the argument.
    n.meshName = d->meshes.back().name;
    d->nodes.push_back(n);
}

// A text field at (x, y) found by a name hash alone, on its own bone of the locators.
SCENE_NODE_DESC HashedField(LOCATORS* l, const char16_t* prefix, NAME_HASH name, float x, float y, float width,
                            uint32_t type, NAME_HASH font, float alpha = 1.0f)
{
    MENU_WRITER_TEXT t;
    t.textName = HashName_Make(prefix, name);
    t.node = t.textName;
    t.type = type;
    t.fontId = font;
    t.boxWidth = width;
    t.alpha = alpha;
    // The field names the locator model and a bone on it instead of carrying a position in its
    // node.
    t.model = l->node;
    t.bone = t.textName + u"_at";
    SCENE_BONE bone;
    bone.name = t.bone;
    bone.bindPosition = VECTOR4{x, y, 0.0f, 1.0f};
    bone.offset[0] = x;
    bone.offset[1] = y;
    bone.parent = 0;
    // A side effect besides the returned node: the bone goes to the end of the locators' list,
    // which the highlight field of PopupSideScene relies on.
    l->mesh.bones.push_back(bone);
    return MenuWriter_TextNode(t);
}

// Panels slide in from below over the opening quarter second and back out from 0.5 s; they stay in
// through the cursor poses. The option bar also steps down a row a pose (rows: 0 for the panels).
SCENE_CHANNEL SlideChannel(const std::u16string& node, int32_t rows = 0)
{
    SCENE_CHANNEL c;
    c.nameHash = Hash_Wide(node.c_str());
    c.kind = 1;
    c.targetKind = 0;
    // In place from 0.25 s to 0.5 s and out of sight at -448 from 0.75 s on. The key at 0.99 keeps
    // it there until just before the poses start at 1 s.
    std::vector<float> times = {0.0f, 0.25f, 0.5f, 0.75f, 0.99f}, values = {-448.0f, 0.0f, 0.0f, -448.0f, -448.0f};
    // Without rows there is a single pose at height 0, so panels are also in place at the time of
    // the poses.
    for (int32_t k = 0; k < (rows > 0 ? rows : 1); ++k) {
        const float at = kCursorPoses + kCursorPoseSeconds * static_cast<float>(k);
        const float y = -kRowPitch * static_cast<float>(k);
        // Two keys hold a pose for 99 hundredths of its tenth of a second, and the change to the
        // next takes the last thousandth of a second. With three rows the heights are 0 from 1.0
        // s, -30 from 1.1 s and -60 from 1.2 s.
        times.insert(times.end(), {at, at + kCursorPoseSeconds * 0.99f});
        values.insert(values.end(), {y, y});
    }
    times.push_back(kPopupSceneSeconds);
    // Holds the last pose to the scene's end, so a later time does not bring back another
    // position.
    values.push_back(values.back());
    c.tracks.push_back(Scene_LinearTrack(1, times, values));  // y of the node's translation
    return c;
}

// A clip that plays from one frame to another and stays: both loop frames are the last frame. With
// the two frames equal, it jumps to a single pose.
LAYOUT_WRITER_ELEMENT Clip(NAME_HASH name, int32_t from, int32_t to)
{
    LAYOUT_WRITER_ELEMENT e;
    e.kind = 3;
    e.name = name;
    e.startFrame = from;
    e.endFrame = to;
    e.loopInFrame = to;
    e.loopOutFrame = to;
    e.clipMode = 1;
    return e;
}

constexpr NAME_HASH kPopupFont = 0x5F578240u;
constexpr NAME_HASH kOptionFont = 0xBE6F2C47u;
constexpr uint32_t kCentred = 0x30000u;
// Marks a field that the pointer can hit, on top of the alignment bits.
constexpr uint32_t kPickable = 0x200u;

// Size classes: their panels' half widths and half heights, and their option counts.
constexpr float kPanelHalfWidth[3] = {190.0f, 210.0f, 230.0f};
// The heights have to leave room for the options below. In the smallest class the rows run from 80
// - 72 = 8 down to -52 and the mask ends at -66; in the largest they run from 128 to -172 and the
// mask ends at -186, within the panel's -200.
constexpr float kPanelHalfHeight[3] = {80.0f, 150.0f, 200.0f};
// Tells how many entries of each row of the field tables below are used; the places after them are
// zero and must not be read.
constexpr int32_t kClassOptions[3] = {3, 7, 11};
constexpr NAME_HASH kMessageFields[3] = {0x17F1204Du, 0x8EF871F7u, 0xF9FF4161u};
constexpr NAME_HASH kHighlightFields[3] = {0xA80581BBu, 0x310CD001u, 0x460BE097u};
constexpr NAME_HASH kOptionFields[3][11] = {
    {0x0EA06C6Cu, 0x793EBE9Cu, 0xE29BF2F3u},
    {0x3B6CFE8Au, 0xA265AF30u, 0xD5629FA6u, 0x4B060A05u, 0x3C013A93u, 0xA5086B29u, 0xD20F5BBFu},
    {0x2F449652u, 0x2D02280Bu, 0x2CC0423Cu, 0x298F54B9u, 0x284D3E8Eu, 0x2A0B80D7u, 0x2BC9EAE0u, 0x2095ADDDu,
     0x2157C7EAu, 0x0C4753B4u, 0x0D853983u},
};
// Runs parallel to kOptionFields: the same class and index give the text of an option and the
// field that the pointer hits over it.
constexpr NAME_HASH kPickFields[3][11] = {
    {0x907466DFu, 0xE7EAB42Fu, 0x7C4FF840u},
    {0x6C46F504u, 0xF54FA4BEu, 0x82489428u, 0x1C2C018Bu, 0x6B2B311Du, 0xF22260A7u, 0x85255031u},
    {0x1D96AD35u, 0x1FD0136Cu, 0x1E12795Bu, 0x1B5D6FDEu, 0x1A9F05E9u, 0x18D9BBB0u, 0x191BD187u, 0x124796BAu,
     0x1385FC8Du, 0xDFA37574u, 0xDE611F43u},
};
// The frames match SlideChannel's keys at 60 a second: 0 to 15 is the opening quarter second and
// 30 to 45 the closing one, from 0.5 s to 0.75 s. They are kept as hashes only to share the array
// and are cast when used.
constexpr NAME_HASH kPopupClips[][3] = {  // name, first frame, last frame
    {0x344ADCF4u, 0, 15}, {0xE2563AE2u, 30, 45}, {0xEF051987u, 0, 15}, {0x1B07B030u, 30, 45}};
// In step with kCursorRows, entry by entry; the assertion below checks the lengths but not the
// order.
constexpr NAME_HASH kCursorClips[] = {
    0xA316AC6Bu, 0xE5F98660u, 0xDDEA1877u, 0x6F4A166Fu, 0x50344C61u, 0x16DB666Au, 0x2013704Fu, 0xA15C3030u,
    0x67ECB261u, 0x49D9C7BAu, 0xF6B5FD4Fu, 0x2304CC90u, 0x0BF7E74Cu, 0x3489BD42u, 0x8629B35Au, 0xBE3A2D4Du,
    0xF8D50746u, 0xC7AB5D48u, 0x46E41D37u, 0x702C0B12u, 0x5E197EC9u, 0x98A9FC98u};
// The row each cursor clip above ends on.
constexpr int32_t kCursorRows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
static_assert(sizeof(kCursorRows) / sizeof(kCursorRows[0]) == sizeof(kCursorClips) / sizeof(kCursorClips[0]));

// The panels of the three size classes lie in one scene, each with its own material, so that the
// popup shows one by switching materials.
SCENE_DESC PopupMainScene()
{
    SCENE_DESC d;
    d.name = u"popup_main";
    d.endTime = kPopupSceneSeconds;
    LOCATORS at = Locators(d.name);
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"popup_fx")));
    for (int32_t c = 0; c < 3; ++c) {
        const std::u16string number(1, static_cast<char16_t>(u'1' + c));
        // Added in the order of the classes into an empty list, so class c has material c, which
        // the mesh below uses as its index.
        d.materials.push_back(SwitchedMaterial((u"mat_panel_main" + number).c_str()));
        const std::u16string name = u"popup_panel_main" + number;
        d.meshes.push_back(Scene_ColourQuadMesh(name + u"_mesh", -kPanelHalfWidth[c], -kPanelHalfHeight[c], kPanelHalfWidth[c],
                                                kPanelHalfHeight[c], MENU_SAMPLE_POPUP_PANEL_COLOUR, static_cast<uint16_t>(c), -3.0f));
        d.nodes.push_back(MeshNode(name));
        d.channels.push_back(SlideChannel(name));
        // The message sits in the panel's upper part.
        // The message's baseline in the panel's upper part.
        d.nodes.push_back(HashedField(&at, u"POPUP_MESSAGE_", kMessageFields[c], 0.0f, kPanelHalfHeight[c] - 30.0f,
                                      2.0f * kPanelHalfWidth[c] - 48.0f, kCentred, kPopupFont));
    }
    // After the loop, when the three message fields have their bones.
    AddLocators(&d, std::move(at));
    return d;
}

// Holds the option side of the popup for the three size classes: the backing panel, the mask under
// it, the cursor's bar and the fields for each row.
SCENE_DESC PopupSideScene()
{
    SCENE_DESC d;
    d.name = u"popup_side";
    d.endTime = kPopupSceneSeconds;
    LOCATORS at = Locators(d.name);
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"popup_side_fx")));
    for (int32_t c = 0; c < 3; ++c) {
        const std::u16string number(1, static_cast<char16_t>(u'1' + c));
        // Each class adds three materials, so this is 0, 3 or 6: the panel uses this index, the
        // mask the next and the bar the one after it.
        const uint16_t first = static_cast<uint16_t>(d.materials.size());
        d.materials.push_back(SwitchedMaterial((u"mat_panel_side" + number).c_str()));
        d.materials.push_back(SwitchedMaterial((u"mat_mask" + number).c_str()));
        d.materials.push_back(SwitchedMaterial((u"mat_bar_highlight" + number).c_str()));
        // The option rows fill the panel's lower part, a text baseline a row; the bar marks a row.
        const float rowTop = kPanelHalfHeight[c] - 72.0f;
        // The baseline of the last row: for three options starting at 8 it is 8 - 2 * 30 = -52.
        const float bottom = rowTop - kRowPitch * static_cast<float>(kClassOptions[c] - 1);
        const float half = kPanelHalfWidth[c] - 30.0f;
        const std::u16string side = u"popup_panel_side" + number, mask = u"popup_mask" + number, bar = u"popup_bar" + number;
        d.meshes.push_back(Scene_ColourQuadMesh(side + u"_mesh", -half, bottom - 10.0f, half, rowTop + 30.0f, 0xFF2A3E66u, first, -2.0f));
        d.meshes.push_back(Scene_ColourQuadMesh(mask + u"_mesh", -half, bottom - 14.0f, half, bottom - 10.0f, 0xFF101820u, first + 1, -2.0f));
        // Built around the first row. The depths go from -3 for the main panel over -2 for this
        // one to -1 for the bar, so the bar lies in front of both panels.
        SCENE_MESH barMesh = Scene_ColourQuadMesh(bar + u"_mesh", -half, rowTop - 6.0f, half, rowTop + 24.0f, MENU_SAMPLE_POPUP_BAR_COLOUR, first + 2, -1.0f);
        // The highlight mark rides on the bar: a bone at the bar's left end.
        SCENE_BONE mark;
        mark.name = bar + u"_mark";
        mark.bindPosition = VECTOR4{-half + 12.0f, rowTop, 0.0f, 1.0f};
        mark.offset[0] = -half + 12.0f;
        mark.offset[1] = rowTop;
        mark.parent = 0;
        // The mark belongs to the bar's own mesh and therefore moves along when the bar's channel
        // steps down the rows.
        barMesh.bones.push_back(mark);
        d.meshes.push_back(barMesh);
        d.nodes.push_back(MeshNode(side));
        d.channels.push_back(SlideChannel(side));
        d.nodes.push_back(MeshNode(mask));
        d.channels.push_back(SlideChannel(mask));
        d.nodes.push_back(MeshNode(bar));
        // One pose for each option of the class, so a cursor clip for a row beyond them shows the
        // last row's pose.
        d.channels.push_back(SlideChannel(bar, kClassOptions[c]));
        for (int32_t k = 0; k < kClassOptions[c]; ++k) {
            const float y = rowTop - kRowPitch * static_cast<float>(k);
            d.nodes.push_back(HashedField(&at, u"POPUP_OPTION_", kOptionFields[c][k], 0.0f, y, 2.0f * half, kCentred, kOptionFont));
            // The pointer's field over the row: never shown, only hit.
            d.nodes.push_back(HashedField(&at, u"POPUP_PICK_", kPickFields[c][k], 0.0f, y, 2.0f * half, kCentred | kPickable,
                                          kOptionFont, 0.0f));
        }
        // Built like any other field and then turned to another model: the highlight has to follow
        // the bar, while the locators stand still.
        SCENE_NODE_DESC highlight = HashedField(&at, u"POPUP_HIGHLIGHT_", kHighlightFields[c], 0.0f, 0.0f, 24.0f, 0u, kOptionFont);
        for (SCENE_PROPERTY& p : highlight.properties) {
            // The two keys are those under which MenuWriter_TextNode stored the model and the
            // bone.
            if (p.nameHash == 0xE27EC83Bu) p.text = bar;
            if (p.nameHash == 0xAE7E1958u) p.text = bar + u"_mark";
        }
        // Takes away the bone that HashedField has just added for the highlight, which is no
        // longer referred to. It is the last one, so no other bone's index changes.
        at.mesh.bones.pop_back();
        d.nodes.push_back(highlight);
    }
    AddLocators(&d, std::move(at));
    return d;
}

// A plate whose four corners (top left, top right, bottom right, bottom left) are four bones of
// its model, each placed under the parent given (-1: the root; the first bone must be it).
SCENE_MESH JointPlateMesh(const std::u16string& name, const char16_t* const (&joints)[4], const int32_t (&parents)[4],
                          const float (&at)[4][2], uint32_t colour)
{
    // As in MenuWriter_CornerPlateMesh, the quad gives the format and the material 0, and its
    // bones and vertices are replaced. Here the top left corner also has a named bone, and the
    // bones can form a chain.
    SCENE_MESH m = Scene_ColourQuadMesh(name, 0.0f, -1.0f, 1.0f, 0.0f, colour, 0);
    m.bones.clear();
    for (int32_t i = 0; i < 4; ++i) {
        SCENE_BONE b;
        b.name = joints[i];
        b.bindPosition = VECTOR4{at[i][0], at[i][1], 0.0f, 1.0f};
        // Positions are given for the whole model but a bone stores its offset from the parent.
        // With joint1 at x -100 and joint2 at 100 below it, the offset of joint2 is 200; a bone
        // without a parent keeps its position.
        const float px = parents[i] >= 0 ? at[parents[i]][0] : 0.0f, py = parents[i] >= 0 ? at[parents[i]][1] : 0.0f;
        b.offset[0] = at[i][0] - px;
        b.offset[1] = at[i][1] - py;
        b.parent = parents[i];
        m.bones.push_back(b);
    }
    // The quad's corners in stream order: top left, top right, bottom left, bottom right.
    const uint8_t bone[4] = {0, 1, 3, 2};
    SCENE_STREAM& st = m.streams[0];
    st.data.clear();
    for (int32_t i = 0; i < 4; ++i) {
        const float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const uint8_t* q = reinterpret_cast<const uint8_t*>(v);
        // The same 24 bytes a vertex as in the other corner plate, at zero in the space of its
        // bone.
        st.data.insert(st.data.end(), q, q + 16);
        const uint8_t idx[4] = {bone[i], 0, 0, 0};
        st.data.insert(st.data.end(), idx, idx + 4);
        const uint8_t* c = reinterpret_cast<const uint8_t*>(&colour);
        st.data.insert(st.data.end(), c, c + 4);
    }
    return m;
}

// A frame whose four corners follow the joints the box painter moves.
SCENE_DESC BoxFrameScene()
{
    SCENE_DESC d;
    d.name = u"popup_box_frame";
    d.endTime = 1.0f;
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"popup_box_fx")));
    d.materials.push_back(SwitchedMaterial(u"popup_box_mat"));
    const char16_t* const joints[4] = {u"upper_left", u"upper_right", u"lower_right", u"lower_left"};
    // Three corners hang under the upper left one, so moving that carries the whole frame, and
    // moving another changes only its own corner.
    const int32_t parents[4] = {-1, 0, 0, 0};
    const float at[4][2] = {{-200.0f, 100.0f}, {200.0f, 100.0f}, {200.0f, -100.0f}, {-200.0f, -100.0f}};
    d.meshes.push_back(JointPlateMesh(u"popup_box_frame_mesh", joints, parents, at, MENU_SAMPLE_POPUP_BOX_COLOUR));
    d.nodes.push_back(MeshNode(u"popup_box_frame"));
    return d;
}

// An option row: a bar whose left end follows "joint1" and right end "joint2" (the painter moves
// them to the widest option's width), from just above the row's text to below it.
SCENE_DESC BoxRowScene(const char16_t* name, uint32_t colour)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = 1.0f;
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"popup_row_fx")));
    d.materials.push_back(SwitchedMaterial(u"popup_row_mat"));
    const char16_t* const joints[4] = {u"joint1", u"joint2", u"joint2_low", u"joint1_low"};
    // Each lower corner hangs under the upper corner on its side, so moving joint2 moves the whole
    // right edge and the row's height of 28 is kept.
    const int32_t parents[4] = {-1, 0, 1, 0};
    const float at[4][2] = {{-100.0f, 2.0f}, {100.0f, 2.0f}, {100.0f, -26.0f}, {-100.0f, -26.0f}};
    d.meshes.push_back(JointPlateMesh(std::u16string(name) + u"_mesh", joints, parents, at, colour));
    d.nodes.push_back(MeshNode(name));
    return d;
}

}  // namespace

namespace {

// The keyboard's rows of keys as it moves between them (its first key of each row, then the end
// of the grid); the keys past the grid have no label and sit on a row of their own.
enum : int32_t { KEYBOARD_GRID_ROWS = 4, KEYBOARD_GRID_KEYS = 53 };
// Row r covers the keys from its entry up to the next row's: 0 to 14, 15 to 28, 29 to 41 and 42 to
// 52, which makes rows of 15, 14, 13 and 11 keys.
constexpr int32_t kKeyRowFirst[KEYBOARD_GRID_ROWS + 1] = {0, 15, 29, 42, KEYBOARD_GRID_KEYS};

// The on-screen keyboard's layout: the text field under the keys, one field a key on the
// keyboard's four rows (named as the keyboard binds them, each row centred, the first at the
// top), the shortcut panel and the name list beside.
void AddKeyboard(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC keys = MenuWriter_PlainScene(u"osk_keys_scene", 1.0f);
    keys.effects.push_back(Scene_ColourEffect(Hash_Wide(u"osk_keys_fx")));
    keys.materials.push_back(SwitchedMaterial(u"osk_keys_mat"));
    keys.meshes.push_back(Scene_ColourQuadMesh(u"osk_keys_plate_mesh", -290.0f, -60.0f, 290.0f, 190.0f, 0xFF18243Cu, 0));
    keys.nodes.push_back(MeshNode(u"osk_keys_plate"));
    LOCATORS at = Locators(keys.name);
    // Keys 53 to 66 lie past the grid; they get a field as well but no latch and no mark.
    for (int32_t key = 0; key < 67; ++key) {
        char16_t name[] = u"osk_key_00";
        // Writes the two digits over the zeros, so key 7 is "osk_key_07". The names of latches and
        // marks take over the same digits below.
        name[8] = static_cast<char16_t>(u'0' + key / 10);
        name[9] = static_cast<char16_t>(u'0' + key % 10);
        // The place for the keys past the grid, on a row under the other four: -260 for key 53 to
        // 260 for key 66. A key in the grid has both numbers replaced in the loop.
        float x = -260.0f + 40.0f * static_cast<float>(key - KEYBOARD_GRID_KEYS), y = 10.0f;
        for (int32_t r = 0; r < KEYBOARD_GRID_ROWS; ++r) {
            if (key < kKeyRowFirst[r] || key >= kKeyRowFirst[r + 1]) continue;
            const int32_t length = kKeyRowFirst[r + 1] - kKeyRowFirst[r];
            // Centres the row whatever its length: key 0 of fifteen is at 38 * (0 - 7) = -266 and
            // key 14 at 266, while the fourteen keys of the next row start at -247.
            x = 38.0f * (static_cast<float>(key - kKeyRowFirst[r]) - 0.5f * static_cast<float>(length - 1));
            // The rows are at 170, 130, 90 and 50, from the top down.
            y = 170.0f - 40.0f * static_cast<float>(r);
        }
        keys.nodes.push_back(HashedField(&at, u"OSK_KEY_", Hash_WideNoCase(name), x, y, 44.0f, kCentred, kOptionFont));
        if (key >= KEYBOARD_GRID_KEYS) continue;
        // The mark under the cursor, and the latch of a toggle key that is on; a key named by a
        // word is wider.
        const bool word = key == 14 || key == 15 || key == 28 || key == 29 || key == 41 || key == 52;
        // A band reaches 17 to either side of an ordinary key and 26 for one of the wide ones.
        const float x0 = x - (word ? 26.0f : 17.0f), x1 = x + (word ? 26.0f : 17.0f);
        if (key == 15 || key == 29 || key == 41) {
            char16_t latch[] = u"osk_latch_00";
            latch[10] = name[8];
            latch[11] = name[9];
            // The name serves as node, mesh and, hashed, as material. Every latch thus has its own
            // material and can be shown without the others.
            MenuWriter_AddBand(&keys, latch, Hash_Wide(latch), x0, y - 9.0f, x1, y + 15.0f, 0xFF3C6AB0u);
        }
        char16_t mark[] = u"osk_mark_00";
        mark[9] = name[8];
        mark[10] = name[9];
        // Added after the latch in the same place, with a material of its own too, so the cursor's
        // mark and a latch that is on are independent of each other.
        MenuWriter_AddBand(&keys, mark, Hash_Wide(mark), x0, y - 9.0f, x1, y + 15.0f, 0xFFE0E8F4u);
    }
    // What the entry asks for, over the keys' plate.
    keys.nodes.push_back(HashedField(&at, u"OSK_TITLE_", Hash_WideNoCase(u"osk_title"), 0.0f, 212.0f, 560.0f, kCentred, kOptionFont));
    // Moves the bones of the keys and of the title into the scene, so it has to follow the last of
    // those fields.
    AddLocators(&keys, std::move(at));
    MenuWriter_AddScene(w, dram, keys);

    SCENE_DESC field = MenuWriter_PlainScene(u"osk_textfield_scene", 1.0f);
    field.effects.push_back(Scene_ColourEffect(Hash_Wide(u"osk_field_fx")));
    field.materials.push_back(SwitchedMaterial(u"osk_field_mat"));
    field.meshes.push_back(Scene_ColourQuadMesh(u"osk_field_plate_mesh", -290.0f, -110.0f, 290.0f, -70.0f, 0xFF101820u, 0));
    field.nodes.push_back(MeshNode(u"osk_field_plate"));
    LOCATORS fat = Locators(field.name);
    field.nodes.push_back(HashedField(&fat, u"OSK_TEXT_", Hash_Wide(u"osk_text"), 0.0f, -90.0f, 560.0f, kCentred, kOptionFont));
    AddLocators(&field, std::move(fat));
    MenuWriter_AddScene(w, dram, field);

    // The shortcut panel has no picture; the scene is there so that its element has something to
    // refer to.
    const SCENE_DESC phrases = MenuWriter_PlainScene(u"osk_phrases_scene", 1.0f);
    // The name list left of the keys (they move right to make room for it): eight rows on a plate
    // of their own, each with the highlight of a selected row under it.
    SCENE_DESC names = MenuWriter_PlainScene(u"osk_suggestions_scene", 1.0f);
    names.effects.push_back(Scene_ColourEffect(Hash_Wide(u"osk_names_fx")));
    names.materials.push_back(SwitchedMaterial(u"osk_names_mat"));
    names.meshes.push_back(Scene_ColourQuadMesh(u"osk_names_plate_mesh", -470.0f, -60.0f, -300.0f, 190.0f, 0xFF18243Cu, 0));
    names.nodes.push_back(MeshNode(u"osk_names_plate"));
    LOCATORS nat = Locators(names.name);
    for (int32_t row = 0; row < 8; ++row) {
        // Eight rows from 170 down to -40, which fits the plate's range of 190 to -60.
        const float y = 170.0f - 30.0f * static_cast<float>(row);
        char16_t line[] = u"osk_name_0";
        line[9] = static_cast<char16_t>(u'0' + row);
        char16_t highlight[] = u"kb_highlight1";
        // The highlights are counted from 1 and the name fields from 0, so row 0 pairs
        // "kb_highlight1" with "osk_name_0".
        highlight[12] = static_cast<char16_t>(u'1' + row);
        MenuWriter_AddBand(&names, highlight, Hash_Wide(highlight), -465.0f, y - 9.0f, -305.0f, y + 15.0f, 0xFFE0E8F4u);
        names.nodes.push_back(HashedField(&nat, u"OSK_NAME_", Hash_WideNoCase(line), -385.0f, y, 150.0f, kCentred, kOptionFont));
    }
    AddLocators(&names, std::move(nat));
    MenuWriter_AddScene(w, dram, phrases);
    MenuWriter_AddScene(w, dram, names);
    LAYOUT_WRITER_LAYOUT layout;
    // Built with the narrow hash, in the header as well as for the resource below; the two must
    // agree.
    layout.name = Hash_Narrow("osk_layout");
    layout.elements.push_back(LayoutWriter_SceneElement(u"osk_textfield", field.name.c_str()));
    layout.elements.push_back(LayoutWriter_SceneElement(u"osk_keys", keys.name.c_str()));
    layout.elements.push_back(LayoutWriter_SceneElement(u"osk_phrases", phrases.name.c_str()));
    layout.elements.push_back(LayoutWriter_SceneElement(u"osk_suggestions", names.name.c_str()));
    LayoutWriter_AddToArchive(w, dram, Hash_Narrow("osk_layout"), layout, kLayoutType);
}

}  // namespace

// Adds the popup, its box and rows, the loading screen, the autosave icon, the popup's backdrop
// and the keyboard. The archive must have its main block as block 0 and its graphics block as
// block 1, because the icon's textures are added without block numbers.
void MenuSample_AddPopups(ARCHIVE_WRITER* w, uint32_t dram)
{
    const SCENE_DESC main = PopupMainScene(), side = PopupSideScene();
    MenuWriter_AddScene(w, dram, main);
    MenuWriter_AddScene(w, dram, side);
    LAYOUT_WRITER_LAYOUT popup;
    popup.name = MENU_SAMPLE_POPUP_LAYOUT;
    LAYOUT_WRITER_ELEMENT mainElement = LayoutWriter_SceneElement(u"popup_main", main.name.c_str());
    // The element is found by this fixed hash, not by the one made from its text.
    mainElement.name = MENU_SAMPLE_POPUP_MAIN;
    LAYOUT_WRITER_ELEMENT sideElement = LayoutWriter_SceneElement(u"popup_side", side.name.c_str());
    sideElement.name = MENU_SAMPLE_POPUP_SIDE;
    popup.elements.push_back(mainElement);
    popup.elements.push_back(sideElement);
    // Each row of the table decays to a pointer to its three values: the name and the two frames.
    for (const NAME_HASH* c : kPopupClips) popup.elements.push_back(Clip(c[0], static_cast<int32_t>(c[1]), static_cast<int32_t>(c[2])));
    // Each cursor clip jumps to the pose of the row it ends on.
    for (size_t i = 0; i < sizeof(kCursorClips) / sizeof(kCursorClips[0]); ++i) {
        const int32_t to = kCursorRows[i];
        // Turns a pose's time into a frame at 60 a second. Row 3 is at 1.3 s and so at frame 78,
        // and row 10 at frame 120. The half added before the cast rounds to the nearest frame, so
        // a product slightly below a whole number does not fall to the frame before, in the
        // previous row's pose.
        const int32_t frame = static_cast<int32_t>(60.0f * (kCursorPoses + kCursorPoseSeconds * static_cast<float>(to)) + 0.5f);
        popup.elements.push_back(Clip(kCursorClips[i], frame, frame));
    }
    LayoutWriter_AddToArchive(w, dram, MENU_SAMPLE_POPUP_LAYOUT, popup, kLayoutType);

    AddSceneAs(w, dram, 0x0A096458u, BoxFrameScene());
    AddSceneAs(w, dram, 0x8C3AC6EDu, BoxRowScene(u"popup_row_selected", 0xFF4878C0u));
    AddSceneAs(w, dram, 0x35107314u, BoxRowScene(u"popup_row_normal", 0xFF2A3E66u));

    // The loading screen: a slow turning plate, its element kept across screens.
    SCENE_DESC loading = MenuWriter_PlainScene(u"loading_screen", 4.0f);
    loading.effects.push_back(Scene_ColourEffect(Hash_Wide(u"loading_fx")));
    loading.materials.push_back(SwitchedMaterial(u"loading_mat"));
    loading.meshes.push_back(Scene_ColourQuadMesh(u"loading_spinner_mesh", -24.0f, -24.0f, 24.0f, 24.0f, 0xFFE07020u, 0));
    loading.nodes.push_back(MeshNode(u"loading_spinner"));
    AddSceneAs(w, dram, 0xD5842896u, loading);
    LAYOUT_WRITER_LAYOUT loadingLayout;
    loadingLayout.name = 0xD5842896u;
    LAYOUT_WRITER_ELEMENT spinner = LayoutWriter_SceneElement(u"loading", loading.name.c_str());
    spinner.name = 0xF1116B37u;
    spinner.mode = 2;  // loops
    loadingLayout.elements.push_back(spinner);
    // The scene and the layout are stored under the same hash; their resource types tell them
    // apart.
    LayoutWriter_AddToArchive(w, dram, 0xD5842896u, loadingLayout, kLayoutType);

    // The autosave icon: a small plate whose material shows one frame of the icon at a time, and
    // a field for the shared popup text.
    SCENE_DESC autosave = MenuWriter_PlainScene(u"autosave_icon", 1.0f);
    autosave.effects.push_back(Scene_ColourEffect(Hash_Wide(u"autosave_fx")));
    SCENE_MATERIAL icon = SwitchedMaterial(u"autosave_icon_mat");
    // Replaces the hash of the readable name, as this material is looked up by a fixed hash.
    icon.nameHash = 0xC5B2CD87u;
    autosave.materials.push_back(icon);
    autosave.meshes.push_back(Scene_ColourQuadMesh(u"autosave_plate_mesh", -16.0f, -16.0f, 16.0f, 16.0f, 0xFFFFFFFFu, 0));
    autosave.nodes.push_back(MeshNode(u"autosave_plate"));
    LOCATORS at = Locators(autosave.name);
    autosave.nodes.push_back(HashedField(&at, u"AUTOSAVE_TEXT_", 0x43EA7C85u, 0.0f, -28.0f, 200.0f, kCentred, kOptionFont));
    AddLocators(&autosave, std::move(at));
    AddSceneAs(w, dram, 0xE13BCD1Fu, autosave);
    for (uint32_t frame = 0; frame < 15; ++frame) {
        char16_t name[16];
        // Copies the nine letters of the stem; two digits and the closing zero follow, so the
        // frames are named "autosave_00" to "autosave_14".
        for (int32_t i = 0; i < 9; ++i) name[i] = u"autosave_"[i];
        name[9] = static_cast<char16_t>(u'0' + frame / 10);
        name[10] = static_cast<char16_t>(u'0' + frame % 10);
        name[11] = 0;
        // The icon's dot goes once round its ring over the fifteen frames.
        std::vector<uint32_t> texels(16 * 16, 0x00000000u);
        // Each frame turns the dot by 24 degrees. Fifteen frames make the full turn, so the step
        // from the last back to the first is as large as the others.
        const float a = 6.2831853f * static_cast<float>(frame) / 15.0f;
        // The cast drops the fraction towards zero: frame 0 gives (13, 8) and frame 4 gives (8,
        // 12). The centre stays within 3 to 13 on both axes.
        const int32_t cx = 8 + static_cast<int32_t>(5.0f * std::cos(a)), cy = 8 + static_cast<int32_t>(5.0f * std::sin(a));
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                const int32_t dx = x - cx, dy = y - cy;
                // A squared distance of up to 5 reaches at most two texels from the centre, so the
                // dot never leaves the 16 by 16 image.
                if (dx * dx + dy * dy <= 5) texels[static_cast<size_t>(y * 16 + x)] = 0xFFE07020u;
            }
        }
        MenuWriter_AddTextureTexels(w, Hash_Wide(name), 16, 16, texels);
    }

    // The backdrop behind popups shown without their owner's screen: one dark plate over the
    // whole menu space.
    SCENE_DESC tile = MenuWriter_PlainScene(u"tile_background_scene", 1.0f);
    tile.effects.push_back(Scene_ColourEffect(Hash_Wide(u"tile_fx")));
    tile.materials.push_back(SwitchedMaterial(u"tile_mat"));
    // At depth -10 the plate lies behind the popup's panels, the farthest of which is at -3.
    tile.meshes.push_back(Scene_ColourQuadMesh(u"tile_plate_mesh", -320.0f, -224.0f, 320.0f, 224.0f, 0xFF0C1424u, 0, -10.0f));
    tile.nodes.push_back(MeshNode(u"tile_plate"));
    MenuWriter_AddScene(w, dram, tile);
    LAYOUT_WRITER_LAYOUT backdrop;
    backdrop.name = Hash_Wide(u"tile_background");
    LAYOUT_WRITER_ELEMENT plate = LayoutWriter_SceneElement(u"tile", tile.name.c_str());
    plate.mode = 2;
    backdrop.elements.push_back(plate);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"tile_background"), backdrop, kLayoutType);

    AddKeyboard(w, dram);
}

// Adds named text fields at given places, each on a bone of a locator model named after the scene.
// Meant for one call with all the texts of a scene, since a second call would add another model of
// the same name. The locators use material 0, so the scene needs a material; an empty list still
// adds the model.
void MenuWriter_AddPlacedTexts(SCENE_DESC* scene, const std::vector<MENU_WRITER_PLACED_TEXT>& texts)
{
    LOCATORS at = Locators(scene->name);
    for (const MENU_WRITER_PLACED_TEXT& p : texts) {
        MENU_WRITER_TEXT t;
        t.textName = p.textName;
        t.node = p.textName;
        t.type = p.type;
        t.boxWidth = p.width;
        t.model = at.node;
        // The bone's name comes from the text's name, so the names in one call must differ for
        // each field to get its own place.
        t.bone = p.textName + u"_at";
        SCENE_BONE bone;
        bone.name = t.bone;
        bone.bindPosition = VECTOR4{p.x, p.y, 0.0f, 1.0f};
        bone.offset[0] = p.x;
        bone.offset[1] = p.y;
        // Directly under the root bone, hence the same numbers for the offset and the position.
        bone.parent = 0;
        at.mesh.bones.push_back(bone);
        scene->nodes.push_back(MenuWriter_TextNode(t));
    }
    // Last, because it moves the mesh with the bones collected in the loop into the scene.
    AddLocators(scene, std::move(at));
}

/*
 * Loads mark scenes and manuals in place and draws single texts into scene text fields. A resource
 * handler finds the block, a check tests the counts and references without changing a byte, and
 * the load then turns the references into addresses and hangs text fields and marks on bone
 * matrices of the bound scene. Text drawing goes through one shared state: transform and text box
 * are refreshed from a field, the text is stored in the shared handle, and the draw builds a
 * temporary text object. The check must come before the fix-up, and the store before the draw.
 */
#include "common/code/menus/markscene.h"

#include <cstring>

#include "common/code/menus/textbox.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/menutextitem.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

// Both ids already have their low bit set, so they serve as text handles directly, without the |
// 1u that Menu_SetItemText applies to a plain id.
constexpr uint32_t kCaseFirst = 0x9B8CBF7Fu;
constexpr uint32_t kCaseSecond = 0x24B84C23u;
constexpr float kDefaultWidth = 1024.0f;
// Far more entries than any authored scene has: a count past it is taken as damage.
constexpr uint32_t kMaxEntries = 65536;

// One text and one transform for all callers: a second field overwrites what the first left, so a
// field is stored and drawn before the next is touched.
struct SCENE_TEXT_STATE {
    TEXT_HANDLE text;
    alignas(16) MATRIX4 transform;
};

SCENE_TEXT_STATE g_sceneText;
MARKSCENE_RESOURCE_HANDLER g_markSceneHandler;
MANUAL_RESOURCE_HANDLER g_manualHandler;

// Copies the bytes, so the raw block is not read through a pointer of another type; the value
// comes out in the machine's own byte order.
uint32_t Word(const uint8_t* at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// The offset a stored self-relative reference at `field` leads to; false when it leaves the block
// (0 stands for null: *target stays 0 and the result is true).
bool Target(uint32_t size, uint32_t field, uint32_t stored, uint32_t* target, bool* null)
{
    *null = stored == 0;
    if (stored == 0) return true;
    // References count from their own field and are stored one higher, which keeps 0 free for
    // null: the word 21 in the field at offset 8 leads to 8 + 21 - 1 = 28. The sum is 64-bit
    // because in 32 bits a word of 0xFFFFFFFF at offset 8 would wrap to 6 and pass the size test.
    const uint64_t t = static_cast<uint64_t>(field) + stored - 1u;
    if (t >= size) return false;
    *target = static_cast<uint32_t>(t);
    return true;
}

// Applies the rule of Target to live memory and overwrites the four stored bytes with the address,
// so it relies on 4-byte pointers and on an earlier check. A second call on the same field would
// read the address as an offset.
void* Resolve(void* field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    void* p = v == 0 ? nullptr : static_cast<uint8_t*>(field) + v - 1;
    std::memcpy(field, &p, 4);
    return p;
}

// Half-open: end is the first byte past the range, so a table that starts where another ends does
// not overlap it.
struct RANGE {
    uint32_t begin, end;
};

bool Overlap(RANGE a, RANGE b) { return a.begin < b.end && b.begin < a.end; }

// The bone matrix of the first model whose skeleton name hashes to `model`, at the bone of that
// name hash; null when either is missing.
const MATRIX4* FindBone(MODEL_INSTANCE* scene, NAME_HASH model, NAME_HASH bone)
{
    for (uint32_t i = 0; i < Scene_GetModelCount(scene); ++i) {
        SCENE_NODE* node = Scene_GetModel(scene, i);
        if (node->mesh == nullptr || node->mesh->name == nullptr || Hash_Wide(node->mesh->name) != model) continue;
        const int32_t at = node->boneMatrices != nullptr ? Skeleton_GetBoneIndexByHash(node->mesh, bone) : -1;
        // The first model of that name decides: if it lacks the bone or has no matrices, a later
        // model of the same name is not tried. The result points into the node's own array, so
        // later changes to that matrix are seen through it, and it is valid no longer than the
        // scene.
        return at >= 0 ? &node->boneMatrices[at] : nullptr;
    }
    return nullptr;
}

void BindMarks(MODEL_INSTANCE* scene, MARKSCENE_MARK* marks, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // A mark without a bone name keeps no pointer from the file.
        marks[i].bone = marks[i].boneName != 0 ? FindBone(scene, marks[i].model, marks[i].boneName) : nullptr;
    }
}

// What a text draws with, from a text field or a menu text item.
struct SCENE_TEXT_LOOK {
    alignas(16) MATRIX4 transform;
    uint32_t colour;
    uint32_t font;
    float width;
    int32_t alignment;
    uint32_t flags;
    uint32_t shadowColour;
    // Borrowed from the field or item the look was made from, which must outlive the look.
    const float* shadowOffset;
};

// Keeps a colour channel within a byte: 300 would otherwise spill into the neighbouring channel
// once shifted, and a negative float has no defined conversion to an unsigned type.
float Channel(float v) { return v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v); }

// Works from plain values, so text fields and menu items share one layout. The vertical limits
// come from the shared text box, which must be prepared beforehand.
void Setup(const SCENE_TEXT_LOOK& look, GAMETEXT& t)
{
    if (look.flags & SCENE_TEXT_FLAG_SHADOW) {
        t.style = 1;
        GameText_SetShadowOffset(&t, look.shadowOffset);
        t.shadowColour = look.shadowColour;
    }
    t.transform = look.transform;
    const float y = TextBox_GetY(Menu_GetSharedTextBox());
    t.top = y;
    t.bottom = y + static_cast<float>(SCENE_TEXT_VERTICAL_SPAN);
    t.colour = look.colour;
    const float w = look.width != 0.0f ? look.width : kDefaultWidth;
    // With a width of 300, code 2 spans -300 to 0 and code 3 spans -150 to 150; any other code, 5
    // and 6 included, runs from 0 to 300.
    switch (look.alignment) {
    case 2:
        t.alignment = 1;
        t.left = -w;
        t.right = 0.0f;
        break;
    case 3:
        t.alignment = 2;
        t.left = -w * 0.5f;
        t.right = w * 0.5f;
        break;
    default:
        t.alignment = 0;
        t.left = 0.0f;
        t.right = w;
        break;
    }
    t.wrap = (look.flags & SCENE_TEXT_ALT_ALIGN) ? 1 : 0;
    // The font last: it moves the top by its baseline shift.
    GameText_SetFontStyle(&t, look.font != 0 ? look.font : SCENE_TEXT_DEFAULT_ITEM_FONT);
    // Read after the font call, since the pen has to start at the shifted top.
    t.pen[0] = t.left;
    t.pen[1] = t.top;
    t.pen[2] = 0.0f;
    t.pen[3] = 0.0f;
}

// Draws whatever the shared handle holds at this moment. The text object is set up before the
// string buffer is opened on it, because resolving the handle writes through that buffer.
void DrawShared(const SCENE_TEXT_LOOK& look)
{
    GAMETEXT t;
    Setup(look, t);
    // The text is cut at the buffer's 2,048 characters.
    char16_t area[TEXT_BUFFER_CHARS];
    ZQTEXT_STRINGBUFFER buffer(&t, area, TEXT_BUFFER_CHARS);
    TextHandle_Resolve(&g_sceneText.text, &buffer);
    buffer.Flush();
}

}  // namespace

// ---- Loading ----

int32_t MarkScene_Check(const uint8_t* block, uint32_t size, const char** error)
{
    // Takes the place of a null error pointer, so that the refusals below can write their reason
    // without testing it.
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(MARKSCENE)) {
        *error = "mark scene refused: the resource is smaller than its record";
        return 0;
    }
    if (reinterpret_cast<uintptr_t>(block) % 4 != 0) {
        *error = "mark scene refused: the resource is not 4-aligned";
        return 0;
    }
    uint32_t scene = 0;
    bool null = false;
    // The scene's reference is the record's first word, hence field offset 0. The order of the
    // tests matters: size - scene cannot wrap, because Target has already shown scene to be below
    // size.
    if (!Target(size, 0, Word(block), &scene, &null) || null || scene % 16 != 0 ||
        scene < sizeof(MARKSCENE) || size - scene < sizeof(MODEL_INSTANCE)) {
        *error = "mark scene refused: its scene lies outside the resource or is not 16-aligned";
        return 0;
    }
    const uint32_t sizes[3] = {sizeof(MARKSCENE_TEXT_FIELD), sizeof(MARKSCENE_MARK), sizeof(MARKSCENE_MARK)};
    // Slot 0 is the record and slot t + 1 is table t, so one loop can compare a table with the
    // record and with the tables before it.
    RANGE ranges[4] = {{0, sizeof(MARKSCENE)}, {}, {}, {}};
    for (uint32_t t = 0; t < 3; ++t) {
        // Count and reference lie side by side after the scene word: offsets 4 and 8 for the text
        // fields, 12 and 16 for the first marks, 20 and 24 for the second.
        const uint32_t countField = 4 + 8 * t, tableField = countField + 4;
        const uint32_t count = Word(block + countField);
        uint32_t at = 0;
        // An empty table may have a null reference, but any other reference must still land inside
        // the block. The count is compared unsigned, so a stored negative number lies far above
        // the limit and is refused, and the load can use the counts as int32_t.
        if (!Target(size, tableField, Word(block + tableField), &at, &null) || count > kMaxEntries ||
            (count > 0 && null)) {
            *error = "mark scene refused: a table's count or reference is out of range";
            return 0;
        }
        const uint64_t end = static_cast<uint64_t>(at) + static_cast<uint64_t>(count) * sizes[t];
        // The limit is the scene's start, not the block's end, because everything from there on is
        // handed to the model loader. Ten text fields at offset 28 end at 28 + 10 * 192 = 1948, so
        // the 16-aligned scene can start at 1952 at the earliest.
        if (count > 0 && (at % 4 != 0 || end > scene)) {
            *error = "mark scene refused: a table runs past the start of the scene or is not 4-aligned";
            return 0;
        }
        // An empty table becomes 0 to 0, which Overlap matches with nothing, wherever its
        // reference leads.
        ranges[t + 1] = count > 0 ? RANGE{at, static_cast<uint32_t>(end)} : RANGE{0, 0};
        for (uint32_t k = 0; k <= t; ++k) {
            if (count > 0 && Overlap(ranges[t + 1], ranges[k])) {
                *error = "mark scene refused: a table overlaps the record or another table";
                return 0;
            }
        }
    }
    return 1;
}

// Works in the block itself: the caller's memory becomes the live MARKSCENE and has to stay where
// it is while the scene is in use, as its pointers are absolute.
int32_t MarkScene_Load(uint8_t* block, uint32_t size, uint8_t* graphics, uint32_t graphicsSize)
{
    const char* error = nullptr;
    if (!MarkScene_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    // The scene binds first: a refused scene leaves the whole record as stored.
    uint32_t sceneAt = 0;
    bool null = false;
    // The result needs no test, as the check above has accepted this same reference.
    Target(size, 0, Word(block), &sceneAt, &null);
    MODEL_INSTANCE* scene = reinterpret_cast<MODEL_INSTANCE*>(block + sceneAt);
    if (!Model_BindChecked(scene, size - sceneAt, graphics, graphicsSize)) return 0;
    MARKSCENE* m = reinterpret_cast<MARKSCENE*>(block);
    // No step from here on can refuse the resource, so the record is either left as stored or
    // fixed up completely.
    Resolve(&m->textFields);
    Resolve(&m->first);
    Resolve(&m->second);
    Resolve(&m->scene);
    for (int32_t i = 0; i < m->textFieldCount; ++i) {
        SCENE_TEXT_FIELD& f = m->textFields[i].field;
        // The stored word is only a slot for the bound bone: an unbound field must not keep it as a pointer.
        const MATRIX4* bone = f.words[1] == 0 ? nullptr : FindBone(scene, f.words[0], f.words[1]);
        // The address travels in a 32-bit word of the field and is cast back in
        // SceneText_ComputeTransform; 0 means that the text hangs on no bone.
        f.reservedWord = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bone));
    }
    BindMarks(scene, m->first, m->firstCount);
    BindMarks(scene, m->second, m->secondCount);
    return 1;
}

// Leaves the record's addresses as they are: the block cannot go through MarkScene_Load again
// until its stored bytes are read anew.
void MarkScene_Unload(MARKSCENE* m, uint8_t* graphics)
{
    if (m == nullptr || m->scene == nullptr) return;
    // The pusher may still draw the scene's meshes from frames already recorded.
    Gfx_WaitForPusher();
    Model_Unbind(m->scene, graphics);
}

int32_t MARKSCENE_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    uint8_t* graphics;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    // The graphics block is not tested here; its pointer and size go on to Model_BindChecked as
    // found.
    const uint32_t graphicsSize = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_VRAM, &graphics);
    if (block == nullptr) {
        ZQ_WARNING("mark scene refused: the resource has no record block");
        return 0;
    }
    return MarkScene_Load(block, size, graphics, graphicsSize);
}

int32_t MARKSCENE_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    uint8_t* graphics;
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_VRAM, &graphics);
    if (block == nullptr) return 0;
    MarkScene_Unload(reinterpret_cast<MARKSCENE*>(block), graphics);
    return 1;
}

// Follows the pattern of MarkScene_Check with a single table, then also walks the entries, because
// each carries a reference of its own.
int32_t Manual_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(MANUAL_RECORD) || reinterpret_cast<uintptr_t>(block) % 4 != 0) {
        *error = "manual refused: the resource is smaller than its record or not 4-aligned";
        return 0;
    }
    const uint32_t count = Word(block);
    uint32_t at = 0;
    bool null = false;
    if (count > kMaxEntries || !Target(size, 4, Word(block + 4), &at, &null) || (count > 0 && null)) {
        *error = "manual refused: the entry count or the table reference is out of range";
        return 0;
    }
    if (count == 0) return 1;
    const uint64_t end = static_cast<uint64_t>(at) + static_cast<uint64_t>(count) * sizeof(MANUAL_ENTRY);
    if (at % 4 != 0 || at < sizeof(MANUAL_RECORD) || end > size) {
        *error = "manual refused: the entry table runs past the resource or over its record";
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The reference is the second word of a 12-byte entry: with the table at 8, entry 1 has it
        // at 8 + 12 + 4 = 24. The table was shown to end within the block, so the sum fits 32 bits
        // and the read stays inside.
        const uint32_t field = at + i * static_cast<uint32_t>(sizeof(MANUAL_ENTRY)) + 4;
        uint32_t target = 0;
        // A null reference passes and is still null after the fix-up.
        if (!Target(size, field, Word(block + field), &target, &null)) {
            *error = "manual refused: an entry's reference leaves the resource";
            return 0;
        }
    }
    return 1;
}

void Manual_FixUp(MANUAL_RECORD* r)
{
    // The table comes first, as the entries are reached through its address. A null table, which
    // the check admits for a count of 0, ends the loop at once.
    MANUAL_ENTRY* entries = static_cast<MANUAL_ENTRY*>(Resolve(&r->entries));
    for (int32_t i = 0; entries != nullptr && i < r->count; ++i) Resolve(&entries[i].target);
}

int32_t Manual_Load(uint8_t* block, uint32_t size)
{
    const char* error = nullptr;
    if (!Manual_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    Manual_FixUp(reinterpret_cast<MANUAL_RECORD*>(block));
    return 1;
}

int32_t MANUAL_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("manual refused: the resource has no record block");
        return 0;
    }
    return Manual_Load(block, size);
}

void MarkScene_RegisterHandler()
{
    // A handler that points at itself is taken as not linked, so registering it a second time does
    // not insert the same node twice.
    if (g_markSceneHandler.next == &g_markSceneHandler)
        ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_markSceneHandler);
}

void MarkScene_UnregisterHandler() { ResourceHandler_Unlink(&g_markSceneHandler); }

void Manual_RegisterHandler()
{
    if (g_manualHandler.next == &g_manualHandler) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_manualHandler);
}

void Manual_UnregisterHandler() { ResourceHandler_Unlink(&g_manualHandler); }

// ---- Accessors ----

MODEL_INSTANCE* MarkScene_GetScene(const MARKSCENE* m) { return m != nullptr ? m->scene : nullptr; }
// The counts answer 0 for a null scene, so a loop over them ends before it reaches a table; the
// entry accessors below do not test m.
int32_t MarkScene_GetTextFieldCount(const MARKSCENE* m) { return m != nullptr ? m->textFieldCount : 0; }
int32_t MarkScene_GetFirstMarkCount(const MARKSCENE* m) { return m != nullptr ? m->firstCount : 0; }
int32_t MarkScene_GetSecondMarkCount(const MARKSCENE* m) { return m != nullptr ? m->secondCount : 0; }
MARKSCENE_TEXT_FIELD* MarkScene_GetTextField(const MARKSCENE* m, int32_t index) { return &m->textFields[index]; }
MARKSCENE_MARK* MarkScene_GetFirstMark(const MARKSCENE* m, int32_t index) { return &m->first[index]; }
MARKSCENE_MARK* MarkScene_GetSecondMark(const MARKSCENE* m, int32_t index) { return &m->second[index]; }

MARKSCENE_TEXT_FIELD* MarkScene_FindTextField(const MARKSCENE* m, NAME_HASH key, int32_t* index)
{
    const int32_t count = MarkScene_GetTextFieldCount(m);
    for (int32_t i = 0; i < count; ++i) {
        const SCENE_TEXT_FIELD& f = m->textFields[i].field;
        // Either key is enough, and the lowest index wins, even if a later field would match by
        // its other key.
        if (f.textName != key && f.textNameCopy != key) continue;
        if (index != nullptr) *index = i;
        return &m->textFields[i];
    }
    if (index != nullptr) *index = count;
    return nullptr;
}

MARKSCENE_MARK* MarkScene_FindMark(const MARKSCENE* m, NAME_HASH key)
{
    // Searches the first list alone; a name that occurs just in the second gives null.
    for (int32_t i = 0; i < MarkScene_GetFirstMarkCount(m); ++i)
        if (m->first[i].name == key) return &m->first[i];
    return nullptr;
}

// ---- Scene text ----

TEXT_HANDLE* Menu_GetSharedText() { return &g_sceneText.text; }
MATRIX4* Menu_GetSharedMatrix() { return &g_sceneText.transform; }

void FrontEndGraphics_Init()
{
    TextHandle_Release(&g_sceneText.text);
    g_sceneText.transform = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    TextBox_Init(Menu_GetSharedTextBox());
}

void SceneText_ComputeTransform(const SCENE_TEXT_FIELD* f, MATRIX4* out)
{
    alignas(16) MATRIX4 m = f->transform;
    // The offset goes onto the translation row before the bone is applied, so the bone turns and
    // moves it along with the text.
    for (int c = 0; c < 3; ++c) m.m[3][c] += f->reserved[c];
    // The menu engine's axis scaling (1, -1, 1), the translation kept.
    for (int r = 0; r < 3; ++r) m.m[r][1] = -m.m[r][1];
    if (const MATRIX4* bone = reinterpret_cast<const MATRIX4*>(static_cast<uintptr_t>(f->reservedWord))) {
        alignas(16) MATRIX4 b = *bone;
        alignas(16) MATRIX4 product;
        Math_MatMultiply(&product, &m, &b);
        m = product;
    }
    *out = m;
}

// Packs alpha, red, green and blue from the top byte down. Alpha is stored as 0 to 1, the others
// as 0 to 255: alpha 0.5, red 255, green 128 and blue 0 give 0x7FFF8000, as 127.5 is cut to 127.
uint32_t SceneText_GetColour(const SCENE_TEXT_FIELD* f)
{
    const uint32_t a = static_cast<uint32_t>(Channel(f->alpha * 255.0f));
    return a << 24 | static_cast<uint32_t>(Channel(f->red)) << 16 | static_cast<uint32_t>(Channel(f->green)) << 8 |
           static_cast<uint32_t>(Channel(f->blue));
}

int32_t SceneText_AlignmentCode(const SCENE_TEXT_FIELD* f)
{
    static const int32_t kAlternate[4] = {0, 4, 5, 6};
    // The range test comes before the table is read; a code outside 0 to 3 passes through
    // unchanged even with the flag set.
    if ((f->flags & SCENE_TEXT_ALT_ALIGN) && f->alignment >= 0 && f->alignment < 4) return kAlternate[f->alignment];
    return f->alignment;
}

// Setup reads this box's y for its vertical limits, so the box has to be prepared before a draw.
void SceneText_PrepareTextBox(const SCENE_TEXT_FIELD* f)
{
    TEXT_BOX* box = Menu_GetSharedTextBox();
    TextBox_Init(box);
    TextBox_SetColour(box, SceneText_GetColour(f));
    TextBox_SetAux(box, &g_sceneText.transform);
    TextBox_SetFont(box, f->fontId != 0 ? f->fontId : SCENE_TEXT_DEFAULT_ITEM_FONT);
    TextBox_SetAlign(box, SceneText_AlignmentCode(f));
    TextBox_SetVAlign(box, TEXTBOX_VALIGN_BASELINE);
    TextBox_SetPosition(box, 0.0f, 0.0f, 0.0f);
}

void SceneText_StoreText(TEXT_HANDLE text, const SCENE_TEXT_FIELD* f)
{
    // When both case flags are set, the first format wins.
    if (f->flags & (SCENE_TEXT_CASE_FIRST | SCENE_TEXT_CASE_SECOND)) {
        const TEXT_HANDLE format = (f->flags & SCENE_TEXT_CASE_FIRST) ? kCaseFirst : kCaseSecond;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&text)}};
        TextHandle_AssignFormatted(&g_sceneText.text, &format, args);
    } else {
        TextHandle_Assign(&g_sceneText.text, &text, 1);
    }
}

void Menu_RefreshItem(const SCENE_TEXT_FIELD* f)
{
    SceneText_ComputeTransform(f, &g_sceneText.transform);
    SceneText_PrepareTextBox(f);
}

TEXT_BOX* Menu_GetDefaultItemStyle() { return Menu_GetSharedTextBox(); }

namespace {

// Computes the transform afresh instead of reading the shared one, so drawing a field takes just
// the text and the box's y from shared state.
SCENE_TEXT_LOOK LookOf(const SCENE_TEXT_FIELD* f)
{
    SCENE_TEXT_LOOK look;
    SceneText_ComputeTransform(f, &look.transform);
    look.colour = SceneText_GetColour(f);
    look.font = f->fontId;
    look.width = f->boxWidth;
    // The raw code, not the one from SceneText_AlignmentCode: Setup knows 2 and 3, while the
    // alternate 5 and 6 would be laid out from the left.
    look.alignment = f->alignment;
    look.flags = f->flags;
    look.shadowColour = f->shadowColour;
    look.shadowOffset = f->shadowOffset;
    return look;
}

}  // namespace

void SceneText_SetupText(const SCENE_TEXT_FIELD* f, GAMETEXT* text) { Setup(LookOf(f), *text); }

void SceneText_Draw(const SCENE_TEXT_FIELD* f)
{
    if (f != nullptr) DrawShared(LookOf(f));
}

void SceneText_Draw(const MENU_TEXT_ITEM* item)
{
    if (item == nullptr) return;
    SCENE_TEXT_LOOK look;
    MenuTextItem_ComputeMatrix(item, &look.transform);
    // The colour is not the item's own member: the shared box has to carry the right one by now.
    look.colour = Menu_GetSharedTextBox()->colour;
    look.font = MenuTextItem_GetFont(item);
    look.width = item->width;
    // Turns the alternate codes 5 and 6 back into the 2 and 3 that Setup knows; 4 falls to its
    // default layout like 0 and 1.
    look.alignment = item->alignment == 5 ? 2 : item->alignment == 6 ? 3 : item->alignment;
    look.flags = item->flags;
    // The shadow takes the text's alpha and so fades with it: shadow 0xFF102030 under text colour
    // 0x80FFFFFF is drawn as 0x80102030.
    look.shadowColour = (item->shadowColour & 0x00FFFFFFu) | (look.colour & 0xFF000000u);
    look.shadowOffset = item->shadowOffset;
    DrawShared(look);
}

void Menu_SetItemText(const SCENE_TEXT_FIELD* f, TEXT_HANDLE text)
{
    if (f == nullptr) return;
    if (f->flags & SCENE_TEXT_OWN_TEXT) text = f->pair | 1u;
    // The draw reads the box's y and the shared text, so both are brought up to date before it.
    Menu_RefreshItem(f);
    SceneText_StoreText(text, f);
    SceneText_Draw(f);
}

void Menu_SetItemTextId(const SCENE_TEXT_FIELD* f, uint32_t textId) { Menu_SetItemText(f, textId | 1u); }

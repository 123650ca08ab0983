/*
 * Provides the loaders for three kinds of resource, and checks state machine and key colour blocks
 * before the references stored in them become pointers. For both, a check function reads the raw
 * block without changing it, and Load resolves the fields in place only after the check has
 * passed. A refused block raises a warning and makes Load return 0 with nothing resolved. The
 * movie loader accepts its resource untouched, and the queries at the end stand on their own.
 */
#include "common/code/menus/menuresources.h"
#include "common/code/content/selfref.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "core/lib.h"
#include "gfx/view.h"

namespace {

FSM_RESOURCE_HANDLER g_fsmHandler;
KEYCOLOR_RESOURCE_HANDLER g_keyColorHandler;
MOVIERESOURCE_HANDLER g_movieHandler;

constexpr int64_t kNull = SELFREF_NULL;
constexpr int64_t kOutside = SELFREF_OUTSIDE;

int64_t Target(const uint8_t* block, uint32_t size, uint32_t field, uint64_t bytes, uint32_t alignment)
{
    // Counts are checked against the block before their bytes are: a product past 32 bits is outside.
    if (bytes > size) return kOutside;
    return SelfRef_Target(block, size, field, static_cast<uint32_t>(bytes), alignment);
}

template <typename T>
void Resolve(T** field)
{
    SelfRef_Resolve(field);
}

void Link(ZQRESOURCEHANDLER* h)
{
    // A handler whose next is itself counts as not linked, so registering twice adds it to the
    // global list only once.
    if (h->next == h) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, h);
}

}  // namespace

// ---- State machines ----

int32_t Fsm_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    // Gives the later writes a place to go, so that none of them has to test for a caller that
    // wants no message.
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(FSM_RESOURCE)) {
        *error = "state machine refused: the resource is smaller than its head";
        return 0;
    }
    if (!SelfRef_IsWordAligned(block)) {
        *error = "state machine refused: the resource is not aligned to its words";
        return 0;
    }
    // A table may start anywhere in the block (one stored as 1 is the field itself).
    for (uint32_t field : {0u, 4u}) {
        // One byte at alignment 1 is asked for, so this tests where a table starts and not how
        // long it is. A null reference is accepted.
        if (Target(block, size, field, 1, 1) == kOutside) {
            *error = "state machine refused: a table lies outside the resource";
            return 0;
        }
    }
    return 1;
}

int32_t FSM_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    // This message is reported when there is no block, since the || then skips the check that
    // would replace it.
    const char* error = "state machine refused: the resource has no main block";
    if (block == nullptr || !Fsm_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    FSM_RESOURCE* fsm = reinterpret_cast<FSM_RESOURCE*>(block);
    // Overwrites the stored references with pointers, so the check has to come before this and
    // cannot be repeated on the block afterwards.
    Resolve(&fsm->first);
    Resolve(&fsm->second);
    return 1;
}

void Fsm_RegisterHandler() { Link(&g_fsmHandler); }
void Fsm_UnregisterHandler() { ResourceHandler_Unlink(&g_fsmHandler); }

// ---- Key colours ----

int32_t KeyColor_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(KEYCOLOR_RESOURCE)) {
        *error = "key colours refused: the resource is smaller than its head";
        return 0;
    }
    if (!SelfRef_IsWordAligned(block)) {
        *error = "key colours refused: the resource is not aligned to its words";
        return 0;
    }
    // Read as signed and refused when negative, because the unsigned casts below would turn -1
    // into 4294967295 entries.
    const int32_t palettes = static_cast<int32_t>(SelfRef_Word(block, 0));
    if (palettes < 0) {
        *error = "key colours refused: a negative palette count";
        return 0;
    }
    const int64_t table = Target(block, size, 4, 8ull * static_cast<uint32_t>(palettes), 4);
    // A null table is fine only for a count of 0; with palettes to read, the loop below would have
    // no valid offset to start from.
    if (table == kOutside || (table == kNull && palettes > 0)) {
        *error = "key colours refused: the palette table lies outside the resource";
        return 0;
    }
    // A table over the head would have the head's reference fixed up again as an entry's.
    if (palettes > 0 && table < static_cast<int64_t>(sizeof(KEYCOLOR_RESOURCE))) {
        *error = "key colours refused: the palette table lies over the head";
        return 0;
    }
    for (int32_t p = 0; p < palettes; ++p) {
        // Each entry is 8 bytes, the colour count followed by the reference to the colours. With a
        // table at offset 16, palette 1 has its count at 24 and its reference at 28.
        const uint32_t entry = static_cast<uint32_t>(table) + 8u * static_cast<uint32_t>(p);
        const int32_t colours = static_cast<int32_t>(SelfRef_Word(block, entry));
        if (colours < 0) {
            *error = "key colours refused: a negative colour count";
            return 0;
        }
        // Each colour takes 4 bytes, so 3 colours must have 12 bytes inside the block. As with the
        // table, a null reference passes only for a count of 0.
        const int64_t at = Target(block, size, entry + 4, 4ull * static_cast<uint32_t>(colours), 4);
        if (at == kOutside || (at == kNull && colours > 0)) {
            *error = "key colours refused: a palette's colours lie outside the resource";
            return 0;
        }
    }
    return 1;
}

int32_t KEYCOLOR_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    const char* error = "key colours refused: the resource has no main block";
    if (block == nullptr || !KeyColor_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    KEYCOLOR_RESOURCE* k = reinterpret_cast<KEYCOLOR_RESOURCE*>(block);
    // The table's own reference has to be resolved first, as the loop below reaches the entries
    // through it.
    Resolve(&k->palettes);
    for (int32_t p = 0; p < k->paletteCount; ++p) Resolve(&k->palettes[p].colours);
    return 1;
}

void KeyColor_RegisterHandler() { Link(&g_keyColorHandler); }
void KeyColor_UnregisterHandler() { ResourceHandler_Unlink(&g_keyColorHandler); }

// Expects a resource that has been through Load, because the table is read through its resolved
// pointer. The result points into the resource and is good only as long as that stays loaded.
const KEYCOLOR_PALETTE* KeyColor_GetPalette(const KEYCOLOR_RESOURCE* resource, int32_t index)
{
    if (resource == nullptr || index < 0 || index >= resource->paletteCount) return nullptr;
    return &resource->palettes[index];
}

// ---- Menu movies ----

int32_t MOVIERESOURCE_HANDLER::Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) { return 1; }

// Returns 1 even when the handler was already linked.
int32_t MovieHandler_Register()
{
    Link(&g_movieHandler);
    return 1;
}

int32_t MovieHandler_Unregister()
{
    ResourceHandler_Unlink(&g_movieHandler);
    return 1;
}

// ---- Small shared queries ----

void Matrix_MakeScale(MATRIX4* m, float sx, float sy, float sz)
{
    // Zero bytes are 0.0f, so only the diagonal is left to fill in; the 1 in the last place keeps
    // the fourth coordinate unscaled.
    std::memset(m, 0, sizeof *m);
    m->m[0][0] = sx;
    m->m[1][1] = sy;
    m->m[2][2] = sz;
    m->m[3][3] = 1.0f;
}

float View_GetVolumeWidth(const CAMERA_VIEW* view)
{
    // The two edges may be stored in either order: 640 at index 0 and 0 at index 4 give -640,
    // returned as 640. The height below does the same with indices 1 and 5.
    const float d = view->volume[4] - view->volume[0];
    return d < 0.0f ? -d : d;
}

float View_GetVolumeHeight(const CAMERA_VIEW* view)
{
    const float d = view->volume[5] - view->volume[1];
    return d < 0.0f ? -d : d;
}

int32_t GameType_Is7Sub4()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // Both numbers have to match: type 7 with subtype 5 gives 0 here and 1 in the next function.
    return s->gameType == 7 && s->subType == 4 ? 1 : 0;
}

int32_t GameType_Is7Sub5()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    return s->gameType == 7 && s->subType == 5 ? 1 : 0;
}

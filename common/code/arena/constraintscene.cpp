/*
 * Loads a block holding a header, a constraint table and a model, and rewrites it in place. Load
 * first has the block checked while its references are still offsets, then has them turned into
 * addresses and the model bound, and last links the model's constraint nodes to their records. The
 * later steps do no range checks on the references, so they rely on the check having passed.
 * Unload unbinds the model, and one static handler object is what gets registered.
 */
#include "common/code/arena/constraintscene.h"

#include <cstring>

#include "common/code/content/selfref.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"

namespace {

CONSTRAINTSCENE_RESOURCE_HANDLER g_handler;

uint32_t Word(const uint8_t* b, uint32_t at)
{
    uint32_t w;
    std::memcpy(&w, b + at, 4);
    return w;
}

// Where the stored reference at field points: its offset, -2 for none, -1 outside the block.
void Resolve(uint8_t* block, uint32_t field)
{
    // A stored value counts from its own field and is one too high, which leaves 0 free to mean
    // none. The field at offset 8 holding 5 gives block + 8 + 5 - 1, that is offset 12.
    const uint32_t stored = Word(block, field);
    const uintptr_t address = stored == 0 ? 0 : reinterpret_cast<uintptr_t>(block + field) + stored - 1;
    std::memcpy(block + field, &address, 4);
}

int32_t IsConstraintNode(uint32_t type) { return type >= 0x70000000u && type <= 0x77FFFFFFu; }

}  // namespace

int32_t ConstraintScene_Check(const uint8_t* block, uint32_t size, const uint8_t* graphics, uint32_t graphicsSize,
                              const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(CONSTRAINTSCENE)) {
        *error = "constraint scene: the block is smaller than the header";
        return 0;
    }
    if (!SelfRef_IsWordAligned(block)) {
        *error = "constraint scene: the block is misaligned";
        return 0;
    }
    const int32_t count = static_cast<int32_t>(Word(block, 4));
    // The count is multiplied in 64 bits, so a huge count cannot wrap round to a small table size.
    if (count < 0 || static_cast<uint64_t>(count) * CONSTRAINT_RECORD_BYTES > size) {
        *error = "constraint scene: a constraint count out of range";
        return 0;
    }
    const int64_t table = SelfRef_Target(block, size, 8, static_cast<uint64_t>(count) * CONSTRAINT_RECORD_BYTES, 4);
    // A missing table (-2) is accepted only with a count of 0; the loop below then does not run
    // and never uses the negative offset.
    if (table == -1 || (table == -2 && count > 0)) {
        *error = "constraint scene: the constraint table lies outside the block";
        return 0;
    }
    // Each reference only has to land inside the block, since one byte is asked for; an empty one
    // gives -2 and passes.
    for (int32_t i = 0; i < count; ++i)
        for (uint32_t field : CONSTRAINT_REFERENCES)
            if (SelfRef_Target(block, size, static_cast<uint32_t>(table) + CONSTRAINT_RECORD_BYTES * i + field, 1, 1) == -1) {
                *error = "constraint scene: a constraint refers outside the block";
                return 0;
            }
    const int64_t model = SelfRef_Target(block, size, 0, sizeof(MODEL_INSTANCE), 16);
    if (model == -1) {
        *error = "constraint scene: the model lies outside the block";
        return 0;
    }
    // The table's references are rewritten at load: the table lies past the header and before
    // the model, which runs to the block's end.
    const int64_t tableEnd = table + static_cast<int64_t>(count) * CONSTRAINT_RECORD_BYTES;
    // With two constraints and the table at 12, the table ends at 12 + 2 * 96 = 204, so a model
    // starting below 204 is refused.
    if ((count > 0 && table < static_cast<int64_t>(sizeof(CONSTRAINTSCENE))) ||
        (model >= 0 && (model < static_cast<int64_t>(sizeof(CONSTRAINTSCENE)) || (count > 0 && tableEnd > model)))) {
        *error = "constraint scene: the header, constraint table and model overlap";
        return 0;
    }
    if (model >= 0) {
        // Static because error still points at it after the return; the next model that fails
        // overwrites the text.
        static char text[160];
        if (!Model_Check(reinterpret_cast<const MODEL_INSTANCE*>(block + model), size - static_cast<uint32_t>(model), graphics,
                         graphicsSize, text, sizeof text)) {
            *error = text;
            return 0;
        }
    }
    return 1;
}

// Run it once per loaded block: a second run would take the addresses for offsets. The header's
// two fields come first because the loop reaches the records through the resolved constraints
// pointer. A scene without a model counts as success.
int32_t ModelResource_Relocate(CONSTRAINTSCENE* record, void* package)
{
    uint8_t* block = reinterpret_cast<uint8_t*>(record);
    Resolve(block, 8);
    Resolve(block, 0);
    for (int32_t i = 0; i < record->constraintCount; ++i)
        for (uint32_t field : CONSTRAINT_REFERENCES)
            Resolve(record->constraints + CONSTRAINT_RECORD_BYTES * i, field);
    return record->model == nullptr || Model_Bind(record->model, package) ? 1 : 0;
}

int32_t CONSTRAINTSCENE_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    uint8_t* graphics;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    const uint32_t graphicsSize = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_VRAM, &graphics);
    // This text is used only when there is no main block, as the check otherwise puts its own
    // reason in error.
    const char* error = "constraint scene refused: the resource has no main block";
    if (block == nullptr || !ConstraintScene_Check(block, size, graphics, graphicsSize, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    CONSTRAINTSCENE* scene = reinterpret_cast<CONSTRAINTSCENE*>(block);
    if (!ModelResource_Relocate(scene, graphics)) return 0;
    if (scene->model == nullptr) return 1;
    for (uint32_t n = 0; n < scene->model->nodeCount; ++n) {
        uint8_t* node = reinterpret_cast<uint8_t*>(&scene->model->nodes[n]);
        if (!IsConstraintNode(Word(node, CONSTRAINT_NODE_TYPE))) continue;
        // A node whose offset leaves the block is linked to nothing rather than to memory past it.
        const uint32_t offset = Word(node, CONSTRAINT_NODE_OFFSET);
        const uintptr_t address = offset < size ? reinterpret_cast<uintptr_t>(block + offset) : 0;
        // Such a node only causes a warning; the load goes on and still succeeds.
        if (address == 0) ZQ_WARNING("constraint scene: a constraint node's offset lies outside the block");
        std::memcpy(node + CONSTRAINT_NODE_TARGET, &address, 4);
    }
    return 1;
}

int32_t CONSTRAINTSCENE_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    uint8_t* graphics;
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_VRAM, &graphics);
    CONSTRAINTSCENE* scene = reinterpret_cast<CONSTRAINTSCENE*>(block);
    if (scene != nullptr && scene->model != nullptr) Model_Unbind(scene->model, graphics);
    return 1;
}

void ConstraintScene_RegisterHandler()
{
    // A handler whose next is itself stands in no list, so registering it again while linked does
    // nothing.
    if (g_handler.next != &g_handler) return;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
}

void ConstraintScene_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }

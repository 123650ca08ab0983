/*
 * Accepts uniform art resources that have a data block, through one static handler linked into the
 * resource system's list, and loads or unloads a portrait archive in a context of its own. The two
 * parts share no state and can be used in either order.
 */
#include "common/code/arena/uniformart.h"

#include "common/code/shell/loading.h"
#include "core/debugout.h"
#include "zqresource/asynccontext.h"
#include "zqresource/resource.h"

namespace {

class UNIFORM_ART_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    UNIFORM_ART_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(UNIFORM_ART_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
    {
        return UniformArt_Load(record, directory);
    }
};

UNIFORM_ART_RESOURCE_HANDLER g_handler;

// The context is static because the loading manager is handed its address for a load that goes on
// after the call.
struct PORTRAITS {
    ZQASYNCCONTEXT context;
    int32_t loaded;
};
PORTRAITS g_portraits;

}  // namespace

int32_t UniformArt_Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    if (record == nullptr || directory == nullptr) return 0;
    if (Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM) != nullptr) return 1;
    DebugOutput_Print("uniform art refused: the resource has no data block\n", DEBUG_CATEGORY_DEBUG);
    return 0;
}

int32_t UniformArt_RegisterHandler()
{
    // A handler whose next points to itself is in no list; the test keeps a second call from
    // linking it twice.
    if (g_handler.next == &g_handler) ResourceHandler_Link(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t UniformArt_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

int32_t UniformArt_IsRegistered() { return g_handler.next != &g_handler ? 1 : 0; }

void UniformPortraits_Load(int32_t slots)
{
    Loading_LoadAsyncContext(Loading_GetManager(), &g_portraits.context, UNIFORM_PORTRAITS_CONTEXT, UNIFORM_PORTRAITS_FILE,
                             slots, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"uniformart", __LINE__);
    // Set once the load has been requested, not when it has finished.
    g_portraits.loaded = 1;
}

void UniformPortraits_Unload()
{
    Loading_UnloadByName(Loading_GetManager(), nullptr, UNIFORM_PORTRAITS_CONTEXT, nullptr);
    g_portraits.loaded = 0;
}

int32_t UniformPortraits_IsLoaded() { return g_portraits.loaded; }

ZQRESOURCEHANDLER* UniformArt_GetHandler() { return &g_handler; }

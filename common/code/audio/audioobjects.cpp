/*
 * Keeps one handler for each of two audio resource types and links both into the global handler
 * list, so their resources count as loaded although no work is done on them.
 */
#include "common/code/audio/audioobjects.h"

namespace {

AORESOURCE_HANDLER g_objects;
AOSSRESOURCE_HANDLER g_soundSets;

}  // namespace

int32_t AORESOURCE_HANDLER::Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) { return 1; }
int32_t AOSSRESOURCE_HANDLER::Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) { return 1; }

int32_t AudioObject_RegisterHandlers() {
    for (ZQRESOURCEHANDLER* h : {static_cast<ZQRESOURCEHANDLER*>(&g_objects), static_cast<ZQRESOURCEHANDLER*>(&g_soundSets)}) {
        // A second start-up links each once.
        ResourceHandler_Unlink(h);
        // Each goes in at the front, so the sound-set handler ends up ahead of the object handler.
        Resource_RegisterHandler(Resource_GetGlobal(), h);
    }
    return 1;
}

int32_t AudioObject_UnregisterHandlers() {
    ResourceHandler_Unlink(&g_objects);
    ResourceHandler_Unlink(&g_soundSets);
    return 1;
}

AORESOURCE_HANDLER* AudioObject_GetHandler() { return &g_objects; }
AOSSRESOURCE_HANDLER* AudioObject_GetSoundSetHandler() { return &g_soundSets; }

// The audio-object and sound-set resource types: registered so that the audio archives holding
// them load cleanly; their loaded blocks are kept as they are and nothing reads them.
#pragma once

#include <cstdint>

#include "zqresource/resource.h"

constexpr NAME_HASH AUDIO_OBJECT_RESOURCE_TYPE = 0xF34BED13u;
constexpr NAME_HASH AUDIO_SOUND_SET_RESOURCE_TYPE = 0x1ADE2460u;

class AORESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    AORESOURCE_HANDLER() : ZQRESOURCEHANDLER(AUDIO_OBJECT_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

class AOSSRESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    AOSSRESOURCE_HANDLER() : ZQRESOURCEHANDLER(AUDIO_SOUND_SET_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Both handlers go in at the front of the handler list (and out again); each returns 1.
int32_t AudioObject_RegisterHandlers();
int32_t AudioObject_UnregisterHandlers();
AORESOURCE_HANDLER* AudioObject_GetHandler();
AOSSRESOURCE_HANDLER* AudioObject_GetSoundSetHandler();

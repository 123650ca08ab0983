// What the cue player plays now, read back from its slots: a test sees which named cue a trigger
// started without a hook in the player.
#pragma once

#include <cstdint>

#include "common/code/audio/audioevent.h"
#include "common/code/content/cue.h"
#include "core/hash.h"

// Slots playing the macro `name` names (0 when no loaded bank holds it).
inline int32_t CuesPlaying(const char16_t* name)
{
    const AUDIO_MACRO* macro = AudioMacro_Find(Hash_WideNoCase(name));
    int32_t n = 0;
    for (uint32_t i = 0; macro != nullptr && i < CUE_SLOT_COUNT; ++i) {
        const AUDIO_EVENT* e = Cue_GetSlot(i)->handle;
        if (e != nullptr && e->macro == macro) ++n;
    }
    return n;
}

// Slots playing anything.
inline int32_t CueSlotsBusy()
{
    int32_t n = 0;
    for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i)
        if (Cue_GetSlot(i)->handle != nullptr) ++n;
    return n;
}

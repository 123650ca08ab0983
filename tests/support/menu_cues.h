// The menus' cues as silent macros of ten seconds, linked for a test's life: each play keeps an
// event slot while no frame steps it, so the slots count the plays. Header only: the test folder
// links common_audio, common_content and tools_sound.
#pragma once

#include <cstdint>

#include "common/code/audio/audioevent.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/cue.h"
#include "tests/support/macro_bank.h"

class MENU_CUE_BANK {
public:
    // The bank may be linked already: the events are stopped, not set up anew.
    MENU_CUE_BANK() { Clear(); }
    ~MENU_CUE_BANK() { Clear(); }
    MENU_CUE_BANK(const MENU_CUE_BANK&) = delete;
    MENU_CUE_BANK& operator=(const MENU_CUE_BANK&) = delete;

    // Every play so far is forgotten.
    static void Clear()
    {
        AudioEvent_StopAll();
        Cue_Init();
    }
    // How often the cue of that name played since the last clear.
    static uint32_t Plays(const char16_t* name)
    {
        NAME_HASH hash;
        Name_HashNoCase(&hash, name);
        uint32_t n = 0;
        for (int32_t i = 0; i < AUDIO_EVENT_SLOTS; ++i) {
            const AUDIO_EVENT* e = AudioEvent_GetSlot(i);
            n += e->macro != nullptr && e->macro->hash == hash;
        }
        return n;
    }
    // Plays of every cue.
    static uint32_t AllPlays()
    {
        uint32_t n = 0;
        for (int32_t i = 0; i < AUDIO_EVENT_SLOTS; ++i) n += AudioEvent_GetSlot(i)->macro != nullptr;
        return n;
    }

    LOADED_MACRO_BANK bank{{SilentMacro(u"Ambient: Menu Back", 2, 10.0f), SilentMacro(u"Ambient: Menu Select", 2, 10.0f),
                            SilentMacro(u"Ambient: Menu Appear", 2, 10.0f), SilentMacro(u"Ambient: Menu Move Cursor", 2, 10.0f),
                            SilentMacro(u"Ambient: Menu Inc Item", 2, 10.0f), SilentMacro(u"Ambient: Menu Dec Item", 2, 10.0f)}};
};

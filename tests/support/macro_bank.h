// An audio macro bank built by the macro writer and linked in as the macro handler links a
// loaded one (relocated in place at the head of the loaded list), unlinked again at the end.
// Header only: a test folder that uses it links common_audio and tools_sound.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/code/audio/audioevent.h"
#include "tools/sound/macrowriter.h"

class LOADED_MACRO_BANK {
public:
    explicit LOADED_MACRO_BANK(const std::vector<MACRO_DESC>& macros)
    {
        const std::vector<uint8_t> bytes = MacroWriter_Write(macros);
        words.assign((bytes.size() + 3) / 4, 0);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        const char* reason = nullptr;
        ok = AudioMacro_Check(words.data(), static_cast<uint32_t>(bytes.size()), &reason) == 1;
        if (ok) AudioMacro_Relocate(Bank());
    }
    ~LOADED_MACRO_BANK()
    {
        if (ok) AudioMacro_Unload(Bank());
    }
    LOADED_MACRO_BANK(const LOADED_MACRO_BANK&) = delete;
    LOADED_MACRO_BANK& operator=(const LOADED_MACRO_BANK&) = delete;

    AUDIO_MACRO_BANK* Bank() { return reinterpret_cast<AUDIO_MACRO_BANK*>(words.data()); }

    std::vector<uint32_t> words;
    bool ok = false;
};

// A macro of `steps` silent steps, the first starting at once and each later one `gap` seconds
// after the one before: it keeps its event running for (steps - 1) x gap seconds.
inline MACRO_DESC SilentMacro(const char16_t* name, int32_t steps = 1, float gap = 0.0f)
{
    MACRO_DESC m;
    m.name = name;
    for (int32_t i = 0; i < steps; ++i) {
        MACRO_STEP s;
        s.sound = u"silence";
        s.silent = 1;
        s.startLow = s.startHigh = gap * static_cast<float>(i);
        m.steps.push_back(s);
    }
    return m;
}

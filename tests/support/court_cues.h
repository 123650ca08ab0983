// The court's cues for one test: every cue name of the sample folder's court macros as a silent
// macro that keeps playing for a minute, loaded with a fresh cue player, so the cue probe sees
// which court sounds a step started. Header only: a test folder that uses it links tools_sound.
#pragma once

#include <string>
#include <vector>

#include "common/code/audio/audioevent.h"
#include "common/code/content/cue.h"
#include "tests/support/cue_probe.h"
#include "tests/support/macro_bank.h"
#include "tools/sound/gameaudiowriter.h"

// The ball's contacts play a hard or a soft cue by the ball's speed (or the bounce's count).
inline int32_t CatchCuesPlaying() { return CuesPlaying(u"Player:Catch-Hard") + CuesPlaying(u"Player:Catch-Soft"); }
inline int32_t BounceCuesPlaying() { return CuesPlaying(u"Ball:Bounce-Hard") + CuesPlaying(u"Ball:Bounce-Soft"); }
inline int32_t RimCuesPlaying() { return CuesPlaying(u"Ball:Hit-Rim-Hard") + CuesPlaying(u"Ball:Hit-Rim-Soft"); }
inline int32_t BackboardCuesPlaying()
{
    return CuesPlaying(u"Ball:Hit-Backboard-Hard") + CuesPlaying(u"Ball:Hit-Backboard-Soft");
}
// A dunk goes down through the ring (its cue) or pops off it (a rim contact).
inline int32_t DunkFinishCuesPlaying() { return CuesPlaying(u"Player:Dunk-Complete") + RimCuesPlaying(); }
inline int32_t NetCuesPlaying() { return CuesPlaying(u"Ball:In-Net-Hard") + CuesPlaying(u"Ball:In-Net-Soft"); }

class COURT_CUES {
public:
    COURT_CUES() : m_bank((Start(), Macros())) {}
    ~COURT_CUES()
    {
        AudioEvent_StopAll();
        Cue_Init();
    }
    COURT_CUES(const COURT_CUES&) = delete;
    COURT_CUES& operator=(const COURT_CUES&) = delete;

    bool Loaded() const { return m_bank.ok; }
    // Stops every cue, so the next count sees only what follows.
    static void Clear()
    {
        AudioEvent_StopAll();
        Cue_Init();
    }

private:
    static void Start()
    {
        AudioEvent_Init();
        Cue_Init();
    }
    static std::vector<MACRO_DESC> Macros()
    {
        std::vector<MACRO_DESC> macros;
        for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_CourtCues()) {
            const std::u16string spec = c.name;
            const std::u16string cue = spec.substr(0, spec.find(u'|'));
            macros.push_back(SilentMacro(cue.c_str(), 2, 60.0f));
        }
        return macros;
    }
    LOADED_MACRO_BANK m_bank;
};

// The crowd sound's tests: the sample arena's crowd sounds defined by the game audio as a game's
// start defines them, on the engine's voice pool over the null sound device; a game situation
// (period, clock, the side on offence, the phase, the excitement) set on the game state and the
// game flow, both put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "basketball/code/crowdlayers.h"
#include "hpl/code/audio/gameaudio.h"
#include "tests/common/audio/audio_fixture.h"
#include "tests/support/gameplay_clock.h"
#include "tools/sound/gameaudiowriter.h"

class CrowdFixture : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // Every volume group at full, so the layers' own levels are heard as they are.
        for (int32_t level = 0; level < GAMESETTINGS_MIX_LEVELS; ++level) GameSettings_SetOptionFloat(OPTION_MIX_LEVELS + 4u * level, 1.0f);
        std::memcpy(static_cast<void*>(&savedGame), Game_GetState(), sizeof savedGame);
        savedFlow = *GameFlow_GetState();
        savedDuck = CrowdSound_GetState()->duck;
        // A line an earlier test left playing may have lowered the speech duck: start undimmed.
        CrowdSound_GetState()->duck = 1.0f;
        AudioEvent_Init();
        AudioMacro_RegisterHandler();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        GameAudioWriter_Arena(&w, dram, sram, 0);
        LoadArchive("arena.iff", w.WriteStatic(), 0xA0D10002u);
        GameAudio_Init();
        GameAudio_StartGame();
        GameplayClock_Set(100.0f);
        Situation(1, 1.0f, true, false, 0.0f);
    }
    void TearDown() override
    {
        CrowdSound_Shutdown();
        // The layers' flag outlives a shutdown until the next init: leave them unbound.
        SetGameType(4, 0);
        CrowdSound_Init();
        CrowdSound_Shutdown();
        Snd_ReleaseAll();
        GameAudio_Shutdown();
        GameSettingsTest_BlankGame();
        GameSettings_Init();
        AudioMacro_UnregisterHandler();
        std::memcpy(static_cast<void*>(Game_GetState()), &savedGame, sizeof savedGame);
        *GameFlow_GetState() = savedFlow;
        CrowdSound_GetState()->duck = savedDuck;
        AudioFixture::TearDown();
    }

    // Period k with that fraction of it left, the home or away side on offence, the possession
    // live or not, the crowd excitement e.
    static void Situation(int32_t period, float left, bool home, bool live, float e, int32_t phase = 0)
    {
        GAME_STATE* g = Game_GetState();
        g->period = period;
        g->periodLength = 720.0f;
        Game_SetGameClock(720.0f * left);
        g->offence = home ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
        g->phase = phase;
        GameFlow_GetState()->channels[0] = e;
        GameFlow_GetState()->possessionLive = live ? 1 : 0;
    }
    static void SetGameType(int32_t type, int32_t sub)
    {
        GameSettings_GetRecord()->gameType = type;
        GameSettings_GetRecord()->subType = sub;
    }
    // Mood frames of no time: the speech duck stays where it is and each level settles.
    static void Settle(int32_t frames = 120)
    {
        for (int32_t i = 0; i < frames; ++i) CrowdSound_UpdateMood(0.0f);
    }

    GAME_STATE savedGame;
    GAME_FLOW_STATE savedFlow;
    float savedDuck = 1.0f;
};

// The editor with its buffers and a source replay loaded as the save screen loads one, for the
// timeline and playback tests: events placed directly, clips captured from the source.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "tests/common/shell/shell_fixture.h"
#include "tools/replay/replaywriter.h"
#include "tools/menus/highlightcreatewriter.h"
#include "common/code/menus/layout.h"
#include "gfx/texture.h"
#include "tests/support/loaded_archive.h"
#include "audio/voicepool.h"
#include "host/sound/sound.h"

// The voice pool on the silent host with the editor's archive loaded (its sound effects and its
// stickers), for as long as it lives.
class EDITOR_ARCHIVE {
public:
    EDITOR_ARCHIVE()
    {
        if (ResourceHandler_Find(&Resource_GetGlobal()->handlers, RESOURCE_TYPE_TXTR) == nullptr)
            Texture_RegisterResourceHandler(Resource_GetGlobal());
        if (ResourceHandler_Find(&Resource_GetGlobal()->handlers, LAYOUT_RESOURCE_TYPE) == nullptr) LayoutHandlers_Register();
        Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
        Snd_SetMemorySize(4u << 20);
        Snd_Init();
        Snd_SetResourceHooks(Resource_GetGlobal());
        loaded = archive.Load(HIGHLIGHTCREATE_ARCHIVE_FILE, HighlightCreateWriter_Archive(), HIGHLIGHTCREATE_PACKAGE,
                              u"HighlightCreate");
    }
    ~EDITOR_ARCHIVE()
    {
        ReelSfx_StopAll();
        archive.Unload();
        Snd_Shutdown();
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
    }
    LOADED_ARCHIVE archive;
    bool loaded = false;
};

class ReelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        HighlightCreate_Reset();
        ASSERT_EQ(HighlightCreate_LoadResources(), 1);
        std::memset(HighlightCreate_GetRecord(), 0, sizeof(REEL_RECORD));
    }
    void TearDown() override
    {
        HighlightCreate_FreeBuffers();
        HighlightCreate_Reset();
        ShellTest::TearDown();
    }
    HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
    REEL_RECORD& R() { return *HighlightCreate_GetRecord(); }

    // A saved replay of `frames` frames of 1/60 s read into the source area and made playable.
    void LoadSource(uint32_t frames)
    {
        std::vector<uint8_t> block = ReplayWriter_WriteBlock(REPLAY_MEMORY_SIZE / 8, frames);
        ASSERT_FALSE(block.empty());
        std::memcpy(HighlightCreate_GetSourceReplay(), block.data(), block.size());
        Replay_UnpackBlock(reinterpret_cast<REPLAY_BLOCK*>(HighlightCreate_GetSourceReplay()), 0);
    }
    // The whole source (or its in-out range) as the next clip: 1 when added.
    bool AddClip(float in = 0.0f, float out = -1.0f)
    {
        S().inPoint = in;
        S().outPoint = out < 0.0f ? ReplayBuffer_GetDuration(Reel_GetSourceTrack()) : out;
        uint32_t size = 0;
        if (!Reel_CaptureClip(S().clipEnd, &size)) return false;
        const int32_t before = S().clipCount;
        Reel_AddClip(size);
        return S().clipCount == before + 1;
    }
    // Events placed as the palette places them: kind, time and field b.
    int32_t Put(float time, int32_t kind, int32_t b = 0)
    {
        return Reel_AddEvent(time, kind, ReelWord_Int(kind == REEL_EVENT_CAMERA ? -1 : 0), ReelWord_Int(b), 0);
    }
    int32_t PutFloat(float time, int32_t kind, float a, float b)
    {
        return Reel_AddEvent(time, kind, ReelWord_Float(a), ReelWord_Float(b), 0);
    }
    std::vector<int32_t> Kinds()
    {
        std::vector<int32_t> k;
        for (int32_t i = 0; i < R().eventCount; ++i) k.push_back(R().events[i].kind);
        return k;
    }
    // One clip of `length` seconds without a track, for the event rules alone.
    void OneBareClip(float length)
    {
        S().clipCount = 1;
        R().clips[0] = REEL_CLIP{nullptr, 0, length, 0.0f};
        S().reelLength = length;
        S().currentClip = 0;
    }
};

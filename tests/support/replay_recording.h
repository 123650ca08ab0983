// A live replay recorder for tests of modules that record: a small replay memory from the game
// heap, recording resumed and one frame open, and the records written into it read back by stream.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "hpl/code/game/actionreplay.h"
#include "common/code/replay/replayrecorder.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"

class REPLAY_RECORDING {
public:
    explicit REPLAY_RECORDING(int32_t size = 262144)
    {
        Replay_ClearRecorder();
        // A test binary whose first game-heap use is here takes a small heap: the program's full
        // size may not fit a sanitizer's 32-bit address space.
        Main_SetGameHeapSize(32u << 20);
        Replay_InitRecorder(size, Main_GetGameHeap());
        Replay_ResumeRecording(0);
        Replay_BeginFrame(0, 1.0f / 60.0f);
    }
    ~REPLAY_RECORDING() { Replay_ShutdownRecorder(); }
    REPLAY_RECORDING(const REPLAY_RECORDING&) = delete;
    REPLAY_RECORDING& operator=(const REPLAY_RECORDING&) = delete;

    REPLAY_BUFFER* Buffer() const { return Replay_GetBuffer(0); }
    // The records of that stream in the open frame, in recording order.
    std::vector<REPLAY_RECORD*> Records(uint16_t id) const
    {
        std::vector<REPLAY_RECORD*> out;
        REPLAY_BUFFER* b = Buffer();
        if (b == nullptr) return out;
        for (REPLAY_RECORD* r = ReplayBuffer_FirstInFrame(b, b->openFrame); r != nullptr; r = ReplayBuffer_NextInFrame(b, r))
            if (ReplayRecord_GetStreamId(r) == id) out.push_back(r);
        return out;
    }
    // The buffer emptied and refilled so that its playable range lasts `seconds` (one frame of
    // that length, one after it), with a frame open after them.
    void SetLength(float seconds)
    {
        REPLAY_BUFFER* b = Buffer();
        ReplayBuffer_Reset(b);
        ReplayBuffer_BeginFrame(b, ++m_tag, seconds);
        ReplayBuffer_EndFrame(b);
        ReplayBuffer_BeginFrame(b, ++m_tag, 1.0f / 60.0f);
        ReplayBuffer_EndFrame(b);
        ReplayBuffer_BeginFrame(b, ++m_tag, 1.0f / 60.0f);
    }
    // The buffer emptied and refilled with completed frames of these tags and lengths, then a
    // short frame and an open one: frame i starts at the sum of the lengths before it.
    void SetFrames(std::initializer_list<std::pair<uint32_t, float>> frames)
    {
        REPLAY_BUFFER* b = Buffer();
        ReplayBuffer_Reset(b);
        for (const auto& [tag, seconds] : frames) {
            ReplayBuffer_BeginFrame(b, tag, seconds);
            ReplayBuffer_EndFrame(b);
        }
        ReplayBuffer_BeginFrame(b, ++m_tag, 1.0f / 60.0f);
        ReplayBuffer_EndFrame(b);
        ReplayBuffer_BeginFrame(b, ++m_tag, 1.0f / 60.0f);
    }
    // Ends the open frame and opens the next.
    void NextFrame(float step = 1.0f / 60.0f)
    {
        Replay_EndFrame();
        Replay_BeginFrame(++m_tag, step);
    }

private:
    uint32_t m_tag = 0;
};

// An action replay playing over a fresh recording `seconds` long, as the replay menu starts one;
// stopped, and the playback buffer given back, when it goes.
class PLAYING_ACTION_REPLAY {
public:
    explicit PLAYING_ACTION_REPLAY(float seconds = 12.0f) : m_recording(1 << 18)
    {
        m_recording.SetLength(seconds);
        Replay_SetPlaybackBuffer(m_recording.Buffer());
        Replay_StartHighlightReplay(nullptr);
    }
    ~PLAYING_ACTION_REPLAY()
    {
        Replay_StopHighlightReplay(nullptr);
        Replay_SetPlaybackBuffer(nullptr);
    }
    REPLAY_RECORDING& Recording() { return m_recording; }
    PLAYING_ACTION_REPLAY(const PLAYING_ACTION_REPLAY&) = delete;
    PLAYING_ACTION_REPLAY& operator=(const PLAYING_ACTION_REPLAY&) = delete;

private:
    REPLAY_RECORDING m_recording;
};

#include "common/code/standins/replays.h"

#include <cstring>

#include "common/code/standins/standin.h"

void Replay_ResetRecorder() { STANDIN_RECORD(); }

void Replay_Abort() { STANDIN_RECORD(); }

void Date_FormatText(ZQSTRINGBUFFER* buffer, const void* dateParts, const char16_t*)
{
    const DATE_PARTS* d = static_cast<const DATE_PARTS*>(dateParts);
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), d ? d->year : 0, d ? d->month : 0, d ? d->day : 0);
}

void* Replay_AllocRecord(REPLAY_STREAM* stream, uint32_t bytes)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(stream), static_cast<intptr_t>(bytes));
    return STANDIN_ANSWER(void*);
}

int32_t CurveAnim_LinkA(REPLAY_STREAM* stream)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(stream), stream->id);
    if (stream->next != nullptr) return 0;
    stream->next = stream->previous = stream;  // marks it linked
    return 1;
}

void CurveAnim_UnlinkA(REPLAY_STREAM* stream)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(stream), stream->id);
    stream->next = stream->previous = nullptr;
}

int32_t Replay_WriteBlock(int32_t zero, REPLAY_STREAM* track, const void* data, uint32_t size)
{
    (void)zero;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(track), reinterpret_cast<intptr_t>(data), static_cast<intptr_t>(size));
    return STANDIN_ANSWER(int32_t);
}

int32_t HighlightReel_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void* ReplayBuffer_Get(void* buffer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer));
    return buffer != nullptr ? buffer : STANDIN_ANSWER(void*);
}

void ReplayBuffer_PrepareSave(void* buffer, int32_t a, int32_t b) { STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), a, b); }

void ReplayBuffer_ReleaseSave(void* buffer, int32_t a) { STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), a); }

void ReplayBuffer_PlaySaved(MENU_CONTROLLER* owner, void* buffer, ZQHEAPINTERFACE* heap, const char* backOutMenu,
                            int32_t)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(owner), reinterpret_cast<intptr_t>(buffer), reinterpret_cast<intptr_t>(heap),
                   reinterpret_cast<intptr_t>(backOutMenu));
}

int32_t HighlightReel_IsPlaying()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

namespace {

constexpr int32_t kChannels = 16;
REPLAY_CHANNEL* g_channels[kChannels];

}  // namespace

int32_t Replay_RegisterChannel(REPLAY_CHANNEL* channel, int32_t force)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(channel), channel != nullptr ? channel->id : 0);
    if (channel == nullptr || channel->next != nullptr) return 0;
    int32_t free = -1;
    for (int32_t i = 0; i < kChannels; ++i) {
        if (g_channels[i] != nullptr && g_channels[i]->id == channel->id && !force) return 0;
        if (free < 0 && g_channels[i] == nullptr) free = i;
    }
    if (free < 0) return 0;
    g_channels[free] = channel;
    channel->next = channel->previous = channel;  // marks it linked
    return 1;
}

int32_t Replay_UnregisterChannel(REPLAY_CHANNEL* channel)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(channel), channel != nullptr ? channel->id : 0);
    if (channel == nullptr || channel->next == nullptr) return 0;
    for (REPLAY_CHANNEL*& c : g_channels)
        if (c == channel) c = nullptr;
    channel->next = channel->previous = nullptr;
    return 1;
}

int32_t Replay_WriteRecord(REPLAY_CHANNEL* channel, const void* payload, int32_t size)
{
    int32_t first = 0;
    if (payload != nullptr && size >= 4) std::memcpy(&first, payload, 4);
    STANDIN_RECORD(channel != nullptr ? channel->id : 0, size, first);
    return STANDIN_ANSWER(int32_t);
}

REPLAY_CHANNEL* StandInReplay_FindChannel(uint16_t id)
{
    for (REPLAY_CHANNEL* c : g_channels)
        if (c != nullptr && c->id == id) return c;
    return nullptr;
}

void Presentation_ShowPortrait(int32_t kind, PLAYER_RECORD* player, int32_t flag)
{
    STANDIN_RECORD(kind, reinterpret_cast<intptr_t>(player), flag);
}

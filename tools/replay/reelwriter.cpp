/*
 * Assembles a saved highlight reel in memory from made-up recordings. ReelWriter_WriteSaved cuts
 * the header part from a freshly written replay block, records one packed track a clip, and notes
 * sizes and times in a zeroed record. It then lays out the record, the header part and the clip
 * data, in that order.
 */
#include "tools/replay/reelwriter.h"

#include <cstring>

#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "tools/replay/replaywriter.h"

namespace {

REPLAY_STREAM g_state = {ReplayStreamId('w', 's'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
REPLAY_STREAM g_event = {ReplayStreamId('w', 'e'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

std::vector<uint8_t> ReelWriter_HeaderPart()
{
    // A header of a game between named teams: the saved reels carry a roster image with content.
    std::vector<uint8_t> block = ReplayWriter_WriteBlockWithTeams(200 * 1024, 4);
    if (block.size() < REPLAY_BLOCK_HEADER_SIZE) return {};
    // Words 3 and 5 give the byte sizes of the settings and the roster image behind the fixed
    // header; the buffer after them is left out.
    uint32_t w[13];
    std::memcpy(w, block.data(), sizeof w);
    const uint32_t size = REPLAY_BLOCK_HEADER_SIZE + w[3] + w[5];
    return std::vector<uint8_t>(block.begin(), block.begin() + size);
}

std::vector<uint8_t> ReelWriter_Track(uint32_t frames)
{
    // Room grows with the frame count: 120 frames get 120 * 64 + 4096 = 11776 bytes.
    std::vector<uint32_t> memory((frames * 64u + 4096u) / 4u, 0);
    REPLAY_BUFFER* b = ReplayBuffer_Init(memory.data(), static_cast<uint32_t>(memory.size() * 4));
    ReplayBuffer_AddRequiredStream(b, &g_state);
    for (uint32_t f = 0; f < frames; ++f) {
        ReplayBuffer_BeginFrame(b, f, 1.0f / 60.0f);
        const uint32_t words[3] = {f, f * 7u, 0xC11Bu};
        if (f % 3 == 0) ReplayBuffer_WriteState(b, &g_state, words, sizeof words);
        ReplayBuffer_WriteEvent(b, &g_event, words, 4 + f % 5);
        ReplayBuffer_EndFrame(b);
    }
    // The size comes from the trim, but the bytes are copied only after the pack, so the track is
    // returned in packed form.
    const uint32_t size = ReplayBuffer_Trim(b);
    ReplayBuffer_Pack(b);
    const auto* bytes = reinterpret_cast<const uint8_t*>(memory.data());
    return std::vector<uint8_t>(bytes, bytes + size);
}

std::vector<uint8_t> ReelWriter_WriteSaved(const REEL_WRITER_REEL& reel, bool wholeArea)
{
    std::vector<uint8_t> header = ReelWriter_HeaderPart();
    REEL_RECORD record;
    // Unused clip slots stay zero, and so do the ends of both texts, which the copies below rely
    // on for their terminators.
    std::memset(&record, 0, sizeof record);
    std::vector<uint8_t> clips;
    float start = 0.0f;
    for (size_t i = 0; i < reel.clipFrames.size() && i < REEL_CLIP_SLOTS; ++i) {
        std::vector<uint8_t> track = ReelWriter_Track(reel.clipFrames[i]);
        REEL_CLIP& c = record.clips[i];
        // A stored address only has to be non-zero: the editor rebuilds it from the sizes.
        c.track = reinterpret_cast<REPLAY_BUFFER*>(static_cast<uintptr_t>(clips.size() + 1));
        c.size = static_cast<uint32_t>(track.size());
        c.length = static_cast<float>(reel.clipFrames[i]) / 60.0f;
        // Clips follow each other without gaps: 60 and 90 frames start at 0.0 s and 1.0 s.
        c.start = start;
        start += c.length;
        clips.insert(clips.end(), track.begin(), track.end());
    }
    record.eventCount = static_cast<int32_t>(reel.events.size() < REEL_MAX_EVENTS ? reel.events.size() : REEL_MAX_EVENTS);
    for (int32_t i = 0; i < record.eventCount; ++i) record.events[i] = reel.events[i];
    for (size_t i = 0; i < reel.title.size() && i + 1 < REEL_TEXT_CHARS; ++i) record.titleText[i] = reel.title[i];
    for (size_t i = 0; i < reel.author.size() && i + 1 < REEL_TEXT_CHARS; ++i) record.authorText[i] = reel.author[i];
    record.headerSize = static_cast<uint32_t>(header.size());
    // Counts the tracks alone, even when the area is padded below.
    record.dataSize = static_cast<uint32_t>(clips.size());
    std::vector<uint8_t> out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), clips.begin(), clips.end());
    if (wholeArea) out.resize(sizeof record + header.size() + REEL_CLIP_AREA_SIZE, 0);
    return out;
}

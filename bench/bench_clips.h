// Clips for the move benchmarks, written with the clip writer and loaded in place.
#pragma once

#include <cstring>
#include <utility>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "tools/anim/clipwriter.h"

// The clip checked and fixed up in `memory` (kept by the caller while it plays); null if refused.
inline ANM_CLIP* BenchClip_Load(std::vector<uint64_t>& memory, const CLIP_WRITER_CLIP& c)
{
    const std::vector<uint8_t> bytes = ClipWriter_Write(c);
    memory.assign(bytes.size() / 8 + 2, 0);
    std::memcpy(memory.data(), bytes.data(), bytes.size());
    const char* error = nullptr;
    if (!Anm_CheckClip(reinterpret_cast<uint8_t*>(memory.data()), static_cast<uint32_t>(bytes.size()), false, &error))
        return nullptr;
    ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(memory.data());
    Anm_FixUpClip(clip);
    return clip;
}

// One second at 30 frames, the root running 30 cm ahead, with the given tokens.
inline CLIP_WRITER_CLIP BenchClip_Running(std::vector<CLIP_WRITER_TOKEN> tokens)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 31;
    c.duration = 1.0f;
    c.entries.resize(1);
    c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
    c.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
    for (uint32_t f = 0; f < c.frames; ++f) c.root.push_back({0, 0, static_cast<int16_t>(f * 8), 0});
    c.tokens = std::move(tokens);
    return c;
}

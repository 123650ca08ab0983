// Collision volumes for tests: a block written by the volume writer, checked and relocated in
// place, and a static slot that holds it for the test's lifetime.
#pragma once

#include <cstdint>
#include <vector>

#include "basketball/code/ai/volume.h"
#include "tools/collision/volumewriter.h"

struct LOADED_SET {
    std::vector<uint8_t> bytes;
    const VOLUME_SET* set = nullptr;
    explicit LOADED_SET(const std::vector<VOLUME_WRITER_ELEMENT>& elements) : bytes(VolumeWriter_Write(elements))
    {
        const char* error = nullptr;
        if (Volume_LoadBlock(bytes.data(), static_cast<uint32_t>(bytes.size()), &error))
            set = reinterpret_cast<const VOLUME_SET*>(bytes.data());
    }
};

// The set in static slot 0 while it lives.
struct STATIC_VOLUMES : LOADED_SET {
    explicit STATIC_VOLUMES(const std::vector<VOLUME_WRITER_ELEMENT>& elements) : LOADED_SET(elements)
    {
        Volume_SetStaticSet(0, set);
    }
    ~STATIC_VOLUMES() { Volume_SetStaticSet(0, nullptr); }
    STATIC_VOLUMES(const STATIC_VOLUMES&) = delete;
    STATIC_VOLUMES& operator=(const STATIC_VOLUMES&) = delete;
};

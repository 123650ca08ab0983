// The sample folder's music and presentation banks loaded into an audio test's registry, with the
// streamed file they read written to the test's folder; `more` adds resources of the test's own
// (and their files) to the same archive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/audio/audio_fixture.h"
#include "tools/sound/musicwriter.h"

using MUSIC_FILES = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

inline void MusicFixture_Load(AudioFixture* fixture, NAME_HASH package,
                              const std::function<void(ARCHIVE_WRITER*, uint32_t, MUSIC_FILES*)>& more = {})
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MUSIC_FILES files;
    if (more) more(&w, dram, &files);
    MusicWriter_AddAll(&w, dram, &files);
    for (const auto& f : files) ASSERT_TRUE(Archive_SaveFile(fixture->tmp / f.first, f.second)) << f.first;
    fixture->LoadArchive("music.iff", w.WriteStatic(), package);
}

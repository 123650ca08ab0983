// Writers of the boot-up archives: "bootup.iff" (a context set with one member per language,
// each holding the boot layout resource), "bootup_audio.iff" (a short sound under the boot
// music's name) and "bootup_dummy.iff" (no resources).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BOOTUP_FILE {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The member hash a language gets: its hash continued with "bootup".
uint32_t BootupWriter_MemberHash(uint32_t languageHash);
// "bootup.iff" and its members ("bootup_<member hash>.iff"), for the languages given (all
// eight the game speaks when empty); withLayout false leaves the members without the layout.
std::vector<BOOTUP_FILE> BootupWriter_LayoutArchives(const std::vector<uint32_t>& languages = {},
                                                     bool withLayout = true);
// A sound of the given samples (16-bit mono, 22,050 Hz) under the boot music's name.
std::vector<uint8_t> BootupWriter_AudioArchive(const std::vector<int16_t>& samples);
std::vector<uint8_t> BootupWriter_DummyArchive();
// All of them into the folder; false when a file cannot be written.
bool BootupWriter_SaveAll(const std::string& folder, const std::vector<int16_t>& samples);

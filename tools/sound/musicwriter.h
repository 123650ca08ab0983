// Placeholder music of the arena and the menus, synthesised from tones: the menu music lists the
// jukebox plays, the arena's clip banks (organ-like riffs and stingers, the home teams' clips),
// the presentation's ambience, countdown and crowd-line banks, the special-event announcer
// clips and the outdoor court's ambience. Every bank is an audio stream bank over one streamed
// file of 8-bit mono samples.
// Deterministic: the same bytes every run.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "audio/streambank.h"

class ARCHIVE_WRITER;

constexpr AUDIO_FORMAT MUSICWRITER_FORMAT = {1, 8000, 2048, 0};
constexpr const char* MUSICWRITER_FILE = "arenamusic.bin";

enum MUSICWRITER_KIND : int32_t {
    MUSICWRITER_RIFF = 0,     // a run of organ notes
    MUSICWRITER_STINGER = 1,  // a short rising chord
    MUSICWRITER_CALL = 2,     // a held two-tone call
    MUSICWRITER_AMBIENCE = 3, // soft filtered noise
    MUSICWRITER_BEEP = 4,     // one tone whose pitch is the segment's number
};

struct MUSICWRITER_BANK {
    uint32_t name;  // the bank's resource name hash
    MUSICWRITER_KIND kind;
    int32_t segments;
    float seconds;  // of each segment
};

// Every bank the sample folder carries, in file order.
const std::vector<MUSICWRITER_BANK>& MusicWriter_Banks();
// 8-bit samples of segment `index` of a bank of that kind.
std::vector<uint8_t> MusicWriter_Samples(MUSICWRITER_KIND kind, int32_t index, float seconds, uint32_t seed);
// Adds the banks to the archive's block and appends the streamed file they read to `files`.
void MusicWriter_AddAll(ARCHIVE_WRITER* archive, uint32_t block,
                        std::vector<std::pair<std::string, std::vector<uint8_t>>>* files);

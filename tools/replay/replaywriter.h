// Writes replay blocks in their stored form (the saved-replay file), from a recording made here
// of a few test streams: the seeds of the block loader's checks and fuzz target.
#pragma once

#include <cstdint>
#include <vector>

#include "common/code/roster/rosterrecords.h"

// A block of `size` bytes holding `frames` frames of 1/60 s: a state record of stream "ws" in
// every third frame (required), an event of "we" in every frame, packed, with format word 1 and
// its check value. Empty when the size leaves no room for a buffer.
std::vector<uint8_t> ReplayWriter_WriteBlock(uint32_t size, uint32_t frames);
// Two small teams of named players (a line-up among them) and a named arena, as a game's team
// records and settings hold them: the content of a block's roster image. The second home player
// is a created one with a face record of his own (faces[0]); the first away player has an
// extension record too (faces[1]). The records point into the struct, which must stay where it
// was filled.
struct REPLAY_WRITER_TEAMS {
    TEAM_RECORD home, away;
    ARENA_RECORD arena;
    PLAYER_RECORD players[5];
    char16_t names[24][24];
    uint8_t faces[2][PLAYER_EXTENSION_SIZE];
};
void ReplayWriter_SampleTeams(REPLAY_WRITER_TEAMS* out);
// ReplayWriter_WriteBlock with `room` bytes for the buffer after the header, settings and roster
// image, recorded while the game's teams and arena are the sample ones (given back after).
std::vector<uint8_t> ReplayWriter_WriteBlockWithTeams(uint32_t room, uint32_t frames);
// A stored block whose bytes the caller changed, given its format word and check value again.
void ReplayWriter_Reseal(std::vector<uint8_t>* block);
// The stored form of the active block of the recorder as the memory-card save writes it.
std::vector<uint8_t> ReplayWriter_StoreActiveBlock();
// A canned clip's replay block: `frames` frames of 1/60 s with a pose snapshot of ten court
// players every fourth frame ('ap', the players named by the reference codes given) and a ball
// snapshot in every frame ('ab'), both required, packed and sealed as a stored block.
std::vector<uint8_t> ReplayWriter_WriteCannedBlock(uint32_t size, uint32_t frames, const uint32_t codes[10]);
// The reference codes of the placeholder clip's players: the away side's first five, then the
// home side's.
void ReplayWriter_CannedCodes(uint32_t codes[10]);
// A canned clip record (its header, a small highlight state block and the replay block) and the
// archive "chl0000.iff" holding it as the resource "chl0000".
std::vector<uint8_t> ReplayWriter_CannedClipRecord();
std::vector<uint8_t> ReplayWriter_CannedClipArchive();

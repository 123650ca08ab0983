/*
 * Produces stored replay blocks, and a canned clip record and archive around one, from synthetic
 * frames. The block writers build a block in local memory, fill its settings with default options,
 * record frames into its buffer, then pack, seal and copy it out. Sealing comes after packing
 * because the check value must cover the final bytes. The settings, teams and arena are state of
 * the whole process, so they are swapped for the writer's own and put back afterwards.
 */
#include "tools/replay/replaywriter.h"

#include <cstring>

#include "common/code/replay/replayrecorder.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterpair.h"
#include "core/hash.h"
#include "core/wstr.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/highlightclips.h"
#include "tools/archive/archive.h"
#include "zqresource/resource.h"

namespace {

REPLAY_STREAM g_state = {ReplayStreamId('w', 's'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
REPLAY_STREAM g_event = {ReplayStreamId('w', 'e'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
REPLAY_STREAM g_poses = {ReplayStreamId('a', 'p'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
REPLAY_STREAM g_balls = {ReplayStreamId('a', 'b'), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The stored layout of the court recorder's snapshots: eleven group counts, ten player entries
// of 480 bytes and a 44-byte player block each; one ball entry of 48 bytes.
constexpr uint32_t kGroups = 11, kPlayerEntry = 524, kBallEntry = 48;

// Does not grow the vector: the caller must have sized it to at least `at` + `size` bytes. Copying
// bytewise lets the offset be unaligned.
void Put(std::vector<uint8_t>* v, uint32_t at, const void* data, uint32_t size) { std::memcpy(v->data() + at, data, size); }

// Each snapshot is 4 * 11 + 10 * 524 = 5284 bytes: the first group's count, its ten entries, then
// the other counts. What is not set here, the 44-byte player blocks included, stays zero.
std::vector<uint8_t> PoseSnapshot(const uint32_t codes[10], uint32_t frame)
{
    std::vector<uint8_t> p(4 * kGroups + 10 * kPlayerEntry, 0);
    const uint32_t ten = 10;
    Put(&p, 0, &ten, 4);
    for (uint32_t i = 0; i < 10; ++i) {
        // Entries start right after the first count, so player 2 is at 4 + 2 * 524 = 1052.
        const uint32_t at = 4 + i * kPlayerEntry;
        Put(&p, at, &codes[i], 4);
        // The players stand in a row from x = -400 to 410, 90 apart, and all move 3 units along z
        // each frame, so that successive snapshots differ.
        const float position[3] = {-400.0f + 90.0f * static_cast<float>(i), 0.0f, static_cast<float>(frame) * 3.0f};
        Put(&p, at + 4, position, sizeof position);
        const int32_t kind = 1;
        // The last word of the 480-byte entry, just before the player block.
        Put(&p, at + 476, &kind, 4);
    }
    // The other ten groups follow the players' entries, all empty.
    std::vector<uint8_t> out(p.begin(), p.begin() + 4 + 10 * kPlayerEntry);
    out.resize(out.size() + 4 * (kGroups - 1), 0);
    return out;
}

// One count and one entry, 52 bytes in all. The ball climbs one unit a frame from a height of 100;
// offsets below are relative to the entry, which begins at byte 4.
std::vector<uint8_t> BallSnapshot(uint32_t frame)
{
    std::vector<uint8_t> b(4 + kBallEntry, 0);
    const uint32_t one = 1;
    Put(&b, 0, &one, 4);
    const float position[3] = {0.0f, 100.0f + static_cast<float>(frame), 0.0f};
    Put(&b, 4, position, sizeof position);
    const float scale = 1.0f;
    Put(&b, 4 + 36, &scale, 4);
    const uint32_t flags = 4;  // the game ball
    Put(&b, 4 + 44, &flags, 4);
    return b;
}

// The format word must be in place before the sum is taken, because the sum covers everything from
// byte 4 on. The check value itself, in bytes 0 to 3, is left out. Any later change to the block
// needs a new seal.
void Seal(uint8_t* block, uint32_t size)
{
    const uint32_t format = REPLAY_BLOCK_FORMAT;
    std::memcpy(block + 4, &format, 4);
    const uint32_t check = Crc32_OfBytes(block + 4, size - 4);
    std::memcpy(block, &check, 4);
}

}  // namespace

std::vector<uint8_t> ReplayWriter_WriteBlock(uint32_t size, uint32_t frames)
{
    std::vector<uint32_t> memory(size / 4, 0);
    // The size is rounded down to whole words to match the vector: 1003 bytes give 250 words, and
    // the block is told 1000.
    REPLAY_BLOCK* block = Replay_BuildBlock(memory.data(), size & ~3u);
    if (block == nullptr) return {};
    // The clip carries the default options, whatever game this process has set up.
    const GAME_SETTINGS live = *GameSettings_GetRecord();
    // This resets the process's own record, so the copy above has to be taken first and written
    // back once the options are in the block.
    GameSettings_Init();
    std::memset(GameSettings_GetRecord()->playlist, 0, sizeof(live.playlist));
    std::memcpy(block->settings, GameSettings_GetOptions(), GAMESETTINGS_OPTIONS_SIZE);
    // Clears the rest of the settings area, so that the stored bytes depend on the options alone.
    std::memset(block->settings + GAMESETTINGS_OPTIONS_SIZE, 0, block->settingsSize - GAMESETTINGS_OPTIONS_SIZE);
    *GameSettings_GetRecord() = live;
    REPLAY_BUFFER* b = block->buffer;
    ReplayBuffer_AddRequiredStream(b, &g_state);
    for (uint32_t f = 0; f < frames; ++f) {
        ReplayBuffer_BeginFrame(b, f, 1.0f / 60.0f);
        const uint32_t words[3] = {f, f * 3u, 0x5EEDu};
        if (f % 3 == 0) ReplayBuffer_WriteState(b, &g_state, words, sizeof words);
        // Events vary from 4 to 8 bytes, within the 12 bytes of `words`, so the records include
        // lengths that are not whole words.
        ReplayBuffer_WriteEvent(b, &g_event, words, 4 + f % 5);
        ReplayBuffer_EndFrame(b);
    }
    // The snapshots already hold player codes: the pack must find the writer's streams, which
    // convert nothing, and not a game's recorder that may be registered in this process.
    ReplayStream_Register(&g_poses, 1);
    ReplayStream_Register(&g_balls, 1);
    Replay_PackBlock(block, 0, 0);
    // The streams are registered for the pack only; left in place, they would be found by later
    // packs in this process.
    ReplayStream_Unregister(&g_poses);
    ReplayStream_Unregister(&g_balls);
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    Seal(bytes, block->totalSize);
    // `memory` ends with this function, so the stored bytes are returned as a copy, cut to the
    // block's total size.
    return std::vector<uint8_t>(bytes, bytes + block->totalSize);
}

void ReplayWriter_SampleTeams(REPLAY_WRITER_TEAMS* out)
{
    *out = REPLAY_WRITER_TEAMS{};
    int32_t used = 0;
    // Hands out the next row of `names`, so that the records' text pointers stay inside the
    // struct. The calls below use 16 of the 24 rows.
    auto name = [&](const char16_t* text) {
        char16_t* to = out->names[used++];
        Str_CopyBounded(to, text, 24);
        return to;
    };
    const char16_t* const kLast[5] = {u"Okafor", u"Lindqvist", u"Baptiste", u"Moreau", u"Kowalczyk"};
    const char16_t* const kFirst[5] = {u"Emeka", u"Jonas", u"Andre", u"Luc", u"Piotr"};
    for (int32_t i = 0; i < 5; ++i) {
        PLAYER_RECORD& p = out->players[i];
        p.lastName = name(kLast[i]);
        p.firstName = name(kFirst[i]);
        p.playerId = static_cast<uint16_t>(300 + i);
        p.height = 190.0f + 4.0f * static_cast<float>(i);
    }
    out->home.name1 = name(u"Harbour City");
    out->home.name2 = name(u"HBC");
    out->home.teamId = 5;
    out->home.teamNumber = 105;
    out->away.name1 = name(u"Pine Valley");
    out->away.name2 = name(u"PNV");
    out->away.teamId = 15;
    out->away.teamNumber = 115;
    // Two different byte patterns, so one face cannot pass for the other. The first wraps at 256:
    // index 7 gives 7 * 37 + 11 = 270, stored as 14.
    for (uint32_t i = 0; i < PLAYER_EXTENSION_SIZE; ++i) {
        out->faces[0][i] = static_cast<uint8_t>(i * 37u + 11u);
        out->faces[1][i] = static_cast<uint8_t>(255u - i);
    }
    // Only this player gets the created flag; players[3] below has an extension without it.
    out->players[1].word120 |= PLAYER_CREATED_EXTENSION;
    out->players[1].extension = out->faces[0];
    out->players[3].extension = out->faces[1];
    // Three players at home, two away; the home starters name two of them.
    for (int32_t i = 0; i < 3; ++i) out->home.players[i] = &out->players[i];
    out->home.playerCount = 3;
    // The line-up is deliberately not in roster order: the third player comes before the first.
    out->home.lineup[0][0] = &out->players[2];
    out->home.lineup[0][1] = &out->players[0];
    for (int32_t i = 0; i < 2; ++i) out->away.players[i] = &out->players[3 + i];
    out->away.playerCount = 2;
    out->arena.strings[0] = name(u"Harbour Arena");
    out->arena.strings[1] = name(u"Harbour City");
    out->arena.arenaId = 7;
    out->home.arena = &out->arena;
}

namespace {

// What `write` makes while the game's teams and arena are the sample ones, whatever game this
// process runs: the roster image of the block it builds is the same in every process.
template <typename WRITE>
std::vector<uint8_t> WithSampleTeams(WRITE write)
{
    // Static because the game's team records point into it while `write` runs; it is filled afresh
    // on every call.
    static REPLAY_WRITER_TEAMS sample;
    ReplayWriter_SampleTeams(&sample);
    // The teams are saved by value, since their records are overwritten in place, while for the
    // arena it is enough to keep the pointer.
    const TEAM_RECORD home = *Game_GetHomeTeam(), away = *Game_GetAwayTeam();
    ARENA_RECORD* arena = GameSettings_GetArena();
    *Game_GetHomeTeam() = sample.home;
    *Game_GetAwayTeam() = sample.away;
    GameSettings_SetArena(&sample.arena);
    std::vector<uint8_t> out = write();
    *Game_GetHomeTeam() = home;
    *Game_GetAwayTeam() = away;
    GameSettings_SetArena(arena);
    return out;
}

uint32_t HeaderAndTeams()
{
    // Rounded up to whole words: a save size of 1001 counts as 1004.
    const uint32_t settings = (static_cast<uint32_t>(GameSettings_GetSaveSize()) + 3u) & ~3u;
    return REPLAY_BLOCK_HEADER_SIZE + settings + ROSTER_PAIR_IMAGE_SIZE;
}

}  // namespace

std::vector<uint8_t> ReplayWriter_WriteBlockWithTeams(uint32_t room, uint32_t frames)
{
    return WithSampleTeams([&] { return ReplayWriter_WriteBlock(HeaderAndTeams() + room, frames); });
}

void ReplayWriter_Reseal(std::vector<uint8_t>* block)
{
    // A null or too short block is left as it is. The sum runs to the end of the vector, so bytes
    // the caller appended are covered too.
    if (block != nullptr && block->size() >= REPLAY_BLOCK_HEADER_SIZE) Seal(block->data(), static_cast<uint32_t>(block->size()));
}

std::vector<uint8_t> ReplayWriter_StoreActiveBlock()
{
    REPLAY_BLOCK* block = Replay_GetBlock(0);
    if (block == nullptr) return {};
    // Works on the recorder's own memory, not on a copy: the block is packed and sealed in place,
    // copied out, and then unpacked so that the recorder can go on using it. The copy must come
    // before the unpack.
    Replay_PackBlock(block, 1, 1);
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    Seal(bytes, block->totalSize);
    std::vector<uint8_t> out(bytes, bytes + block->totalSize);
    Replay_UnpackBlock(block, 1);
    return out;
}

void ReplayWriter_CannedCodes(uint32_t codes[10])
{
    for (uint32_t i = 0; i < 5; ++i) {
        // The low bits are the index within the side: slot 2 is the away side's index 2, slot 7
        // the home side's, with the home bit set.
        codes[i] = HIGHLIGHT_CODE_BASE | i;
        codes[5 + i] = HIGHLIGHT_CODE_BASE | HIGHLIGHT_CODE_HOME | i;
    }
}

std::vector<uint8_t> ReplayWriter_WriteCannedBlock(uint32_t size, uint32_t frames, const uint32_t codes[10])
{
    std::vector<uint32_t> memory(size / 4, 0);
    REPLAY_BLOCK* block = Replay_BuildBlock(memory.data(), size & ~3u);
    if (block == nullptr) return {};
    // The clip carries the default options, whatever game this process has set up.
    const GAME_SETTINGS live = *GameSettings_GetRecord();
    GameSettings_Init();
    std::memset(GameSettings_GetRecord()->playlist, 0, sizeof(live.playlist));
    std::memcpy(block->settings, GameSettings_GetOptions(), GAMESETTINGS_OPTIONS_SIZE);
    std::memset(block->settings + GAMESETTINGS_OPTIONS_SIZE, 0, block->settingsSize - GAMESETTINGS_OPTIONS_SIZE);
    *GameSettings_GetRecord() = live;
    REPLAY_BUFFER* b = block->buffer;
    ReplayBuffer_AddRequiredStream(b, &g_poses);
    ReplayBuffer_AddRequiredStream(b, &g_balls);
    for (uint32_t f = 0; f < frames; ++f) {
        ReplayBuffer_BeginFrame(b, f, 1.0f / 60.0f);
        // The last frame gets a pose as well, so the poses reach the clip's end: 24 frames store
        // them at 0, 4, 8, 12, 16, 20 and 23.
        if (f % 4 == 0 || f + 1 == frames) {
            const std::vector<uint8_t> poses = PoseSnapshot(codes, f);
            ReplayBuffer_WriteState(b, &g_poses, poses.data(), static_cast<uint32_t>(poses.size()));
        }
        const std::vector<uint8_t> ball = BallSnapshot(f);
        ReplayBuffer_WriteState(b, &g_balls, ball.data(), static_cast<uint32_t>(ball.size()));
        ReplayBuffer_EndFrame(b);
    }
    // The snapshots already hold player codes: the pack must find the writer's streams, which
    // convert nothing, and not a game's recorder that may be registered in this process.
    ReplayStream_Register(&g_poses, 1);
    ReplayStream_Register(&g_balls, 1);
    Replay_PackBlock(block, 0, 0);
    ReplayStream_Unregister(&g_poses);
    ReplayStream_Unregister(&g_balls);
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    Seal(bytes, block->totalSize);
    return std::vector<uint8_t>(bytes, bytes + block->totalSize);
}

std::vector<uint8_t> ReplayWriter_CannedClipRecord()
{
    uint32_t codes[10];
    ReplayWriter_CannedCodes(codes);
    // The 64000 bytes of room must hold seven poses and 24 balls, 7 * 5284 + 24 * 52 = 38236
    // bytes, besides the buffer's own records.
    const std::vector<uint8_t> replay = WithSampleTeams([&] { return ReplayWriter_WriteCannedBlock(HeaderAndTeams() + 64000, 24, codes); });
    constexpr uint32_t kStateSize = 32;
    const uint32_t stateAt = HIGHLIGHT_CLIP_RECORD_SIZE, replayAt = stateAt + kStateSize;
    std::vector<uint8_t> out(replayAt + replay.size(), 0);
    // Offsets are stored relative to the field that holds them, plus one. The first field is at
    // byte 0 and the third at byte 8, so with the state at S and the replay at S + 32 the third
    // holds S + 25.
    const uint32_t header[3] = {stateAt - 0 + 1, kStateSize, replayAt - 8 + 1};
    Put(&out, 0, header, sizeof header);
    Put(&out, 12, codes, sizeof codes);
    // A rising pattern from 0x40 to 0x5F, which makes a shifted or cut state block easy to notice.
    for (uint32_t i = 0; i < kStateSize; ++i) out[stateAt + i] = static_cast<uint8_t>(0x40 + i);
    Put(&out, replayAt, replay.data(), static_cast<uint32_t>(replay.size()));
    return out;
}

std::vector<uint8_t> ReplayWriter_CannedClipArchive()
{
    ARCHIVE_WRITER w;
    // The block is added first because its index is needed to attach the record's data to the
    // resource.
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(Hash_Narrow("chl0000"), HIGHLIGHT_CLIP_TYPE), dram, ReplayWriter_CannedClipRecord());
    return w.WriteStatic();
}

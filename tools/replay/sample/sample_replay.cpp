// Writes the sample save folder's saved replay: a short computer game from a fixed seed on the
// game module over the written game archives, recorded by the game's own frames, and its replay
// block stored as the game's replay save stores it (packed, its header in its first 8 bytes). The
// home side's first player is a created one with a face record of his own, which the replay's
// roster image carries.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "bench/whole_game_env.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/shell/saverecord.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "tools/saves/saverecordwriter.h"

namespace {

constexpr uint32_t kSeed = 7;
constexpr int32_t kPlayFrames = 360;  // six seconds of live play

int32_t NoFrameWork(float) { return 0; }

// The created player's face: every shape value its own, none at the default 0.
uint8_t g_face[PLAYER_EXTENSION_SIZE];

// Makes the home side's first player a created one wearing g_face; gives back what he was.
struct CREATED_PLAYER {
    PLAYER_RECORD* player = nullptr;
    uint32_t word120 = 0;
    uint8_t* extension = nullptr;
    CREATED_PLAYER()
    {
        player = RosterTeam_GetFirstPlayer(Roster_GetTeam(0));
        if (player == nullptr) return;
        for (uint32_t i = 0; i < PLAYER_EXTENSION_SIZE; ++i) g_face[i] = static_cast<uint8_t>(1u + (i * 29u) % 254u);
        word120 = player->word120;
        extension = player->extension;
        player->word120 |= PLAYER_CREATED_EXTENSION;
        player->extension = g_face;
    }
    ~CREATED_PLAYER()
    {
        if (player == nullptr) return;
        player->word120 = word120;
        player->extension = extension;
    }
};

// The stored replay of the game, empty when the game does not get to live play.
std::vector<uint8_t> PlayAndStore()
{
    WHOLE_GAME_ENV env;
    GameSettings_GetRecord()->gameSpeed = 0.5f;
    GameSettings_GetRecord()->intro = 0;
    StandIn_SetAnswer("GameSettings_GetQuarterLength", static_cast<int32_t>(1));
    Game_SetHeadlessStep(1.0f / 60.0f);
    if (!env.ready) return {};
    const CREATED_PLAYER created;
    if (created.player == nullptr || !env.Load()) return {};
    Rand_GlobalSeed(kSeed);
    Game_Start(1, NoFrameWork);
    if (Game_IsLoaded() != 1) return {};
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(nullptr);
    if (Game_GetPhase() == PHASE_TIPOFF) {
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
        Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
        for (int32_t f = 0; f < kPlayFrames; ++f) Game_MenuUpdate(nullptr);
        REPLAY_BLOCK* block = Replay_GetBlock(0);
        REPLAY_BUFFER* live = Replay_GetBuffer(0);
        if (block != nullptr && live != nullptr && Replay_GetBlockSize(0) >= SAVE_REPLAY_SIZE) {
            ReplayBuffer_SetTime(live, 0.0f);  // the playback position is stored too
            auto* bytes = reinterpret_cast<uint8_t*>(block);
            Replay_PackBlock(block, 1, 1);
            MemoryCard_WriteHeader(SAVE_REPLAY_SIZE, bytes);
            out.assign(bytes, bytes + SAVE_REPLAY_SIZE);
            Replay_UnpackBlock(block, 1);
        }
    }
    Game_Unload();
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_replay <saved replay file>\n");
        return 2;
    }
    const std::vector<uint8_t> stored = PlayAndStore();
    if (stored.empty()) {
        std::fprintf(stderr, "sample_replay: the game did not record a replay\n");
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path());
    if (!SaveRecord_SaveFile(argv[1], stored)) {
        std::fprintf(stderr, "sample_replay: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// The frame's animation of a regular game (the headless game's actors) over the real animation
// layer: the ten players run a sample script through the interpreter that plays a 21-joint
// walking clip forth and back (their channels step, the clip advances in pieces, root motion and
// the pose blend run), every other actor's instance is advanced by the layer on the same clip.
// Target: under 0.5 ms a frame (3 % of a 60 fps frame) and no heap allocation (the malloc arena's
// bytes in use do not move).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmupdate.h"
#include "common/code/animation/anmclip.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tools/anim/clipwriter.h"
#include "tools/anim/scriptasm.h"

namespace {

struct alignas(16) CHUNK {
    uint8_t b[16];
};

// A walking clip of the player skeleton: 1 s, 31 frames, every joint turning a little.
ANM_CLIP* WalkClip(std::vector<CHUNK>& memory)
{
    CLIP_WRITER_CLIP c;
    c.frames = 31;
    c.rate = 30;
    c.duration = 1.0f;
    c.flags = ANM_CLIP_NO_ROOT_ANGLE;
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (uint32_t j = 0; j < c.entries.size(); ++j) {
        for (uint32_t f = 0; f < c.frames; ++f) {
            const float a = 0.2f * std::sin(0.2f * static_cast<float>(f + j));
            c.entries[j].rotations.push_back({std::cos(a), std::sin(a), 0.0f, 0.0f});
            c.entries[j].translations.push_back({0.0f, 10.0f, 1.0f});
        }
    }
    c.root.resize(c.frames);
    for (uint32_t f = 0; f < c.frames; ++f) c.root[f].z = static_cast<int16_t>(f * 8 * 4);
    const std::vector<uint8_t> bytes = ClipWriter_Write(c);
    memory.resize(bytes.size() / 16 + 2);
    std::memcpy(memory.data(), bytes.data(), bytes.size());
    const char* error = nullptr;
    if (!Anm_CheckClip(memory.data()->b, static_cast<uint32_t>(bytes.size()), false, &error)) return nullptr;
    ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(memory.data()->b);
    Anm_FixUpClip(clip);
    return clip;
}

// The headless game with every player's channel 0 running the walking script.
class WALKING_GAME {
public:
    explicit WALKING_GAME(benchmark::State& state)
    {
        clip_ = WalkClip(clipMemory_);
        if (clip_ == nullptr) {
            state.SkipWithError("the walking clip was refused");
            return;
        }
        Anm_SetDefaultClips(clip_, clip_);
        if (!game_.Start()) {
            state.SkipWithError("the headless game did not start");
            return;
        }
        if (!ScriptAsm_Assemble("script dunk_1_1\n loop:\n PLAY_TO 0.5, 1.0\n NOP\n PLAY_TO 0.5, 0.0\n JUMP @loop\n", &bank_) ||
            !Anm_UseScriptBank(bank_.bank.data(), static_cast<uint32_t>(bank_.bank.size()))) {
            state.SkipWithError("the script bank did not assemble");
            return;
        }
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
            Anm_GetPlayerChannel(p, 0)->directClip = clip_;
            if (Anm_StartScript(p, 1, 0) != 1) {
                state.SkipWithError("a player's script did not start");
                return;
            }
        }
        game_.Step(1.0f / 60.0f);
        ready_ = true;
    }
    ~WALKING_GAME()
    {
        game_.Stop();
        Anm_UseScriptBank(nullptr, 0);
        Anm_SetDefaultClips(nullptr, nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    bool Ready() const { return ready_; }

private:
    std::vector<CHUNK> clipMemory_;
    HEADLESS_GAME game_;
    SCRIPT_ASM_RESULT bank_;
    ANM_CLIP* clip_ = nullptr;
    bool ready_ = false;
};

void BM_AnimationFrame(benchmark::State& state)
{
    WALKING_GAME game(state);
    if (!game.Ready()) return;
    int32_t actors = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) ++actors;
    StandIn_ClearLog();
    const size_t before = mallinfo2().uordblks;
    for (auto _ : state) {
        Anm_UpdateAllActors();
        StandIn_ClearLog();
    }
    int32_t running = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p))
        running += Anm_GetPlayerChannel(p, 0)->script != nullptr;
    state.counters["actors"] = actors;
    state.counters["players_running"] = running;
    state.counters["heap_bytes_grown"] = static_cast<double>(mallinfo2().uordblks - before);
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The program's path: an exhibition game of the sample folder's archives, loaded by the game
// loader and started by the game module over the voice pool on the null sound device. The game's
// start defines the arena's and the crowd's cues, a shout that an animation token of a player
// plays sounds its next variant, and the pause of all game audio silences the mix until the
// resume.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmtoken.h"
#include "common/code/animation/anmclip.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/audioobjects.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/voice.h"
#include "common/code/content/cue.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "common/code/animation/anmplayback.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/audio/gameaudio.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/audio/voicepool_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/in_a_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/roster/rosterwriter.h"
#include "tools/sound/gameaudiowriter.h"
#include "zqresource/resource.h"

namespace {

// Runs a whole exhibition game without a real sound device and checks its audio from the loaded
// archives to the rendered samples. SetUp builds the audio layers from the voice pool upwards and
// loads a generated global archive; StartGame then pumps the loader and waits for the first
// animation-audio bank. Frame advances the clock, renders the device and updates the engine, the
// game and the audio in that order, optionally collecting the samples. The single test follows one
// game through all of it, so its later steps depend on the earlier ones.
int32_t g_loadingFrames = 0;
// Returns 1 for the first two calls and 0 from the third on. The count is a global because the
// callback receives nothing but a float, so it has to be reset before each start.
int32_t FewLoadingFrames(float) { return ++g_loadingFrames < 3 ? 1 : 0; }

class GameAudioInAGame : public ShellTest, public VoicePoolFixture {
public:
    void SetUp() override {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        StartPool(true, 32u << 20);
        Snd_SetResourceHooks(Resource_GetGlobal());
        // An ASSERT inside a helper leaves only that helper; the wrapper makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        // GameInit's audio: the voices, the events, the handlers, global.iff's front-end sounds and
        // menu cues, then the game audio.
        VoiceSystem_Init();
        AudioEvent_Init();
        AudioMacro_RegisterHandler();
        AudioObject_RegisterHandlers();
        Cue_Init();
        ARCHIVE_WRITER global;
        const uint32_t dram = global.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = global.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        GameAudioWriter_FrontEnd(&global, dram, sram);
        // The archive has to be on disk before the load below, which finds it by name.
        ASSERT_TRUE(Archive_SaveFile(tmp / "global.iff", global.WriteStatic()));
        ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &globalContext, kGlobal, u"global.iff", 0, nullptr, nullptr,
                                       nullptr, 0, u"gameaudio_game_test", __LINE__),
                  1);
        GameAudio_Init();
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
    }
    void TearDown() override {
        // Takes things down from the top: the game, the global archive, the handlers, the voices,
        // and the pool last, since each may still use what lies under it. The test has normally
        // unloaded the game already; this call also covers one that stopped early on an ASSERT.
        Game_Unload();
        in_a_game::ReleaseGame();
        // The context's storage is a member of the fixture, so it must be unloaded before the
        // fixture is destroyed.
        Resource_UnloadRootContext(Resource_GetGlobal(), kGlobal);
        AudioObject_UnregisterHandlers();
        AudioMacro_UnregisterHandler();
        VoiceSystem_Shutdown();
        StopPool();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        ShellTest::TearDown();
    }
    // The game is loaded by the loader from the folder and started by the game module.
    void StartGame() {
        GameData_Prepare(nullptr);
        int32_t frames = 0;
        // Loading needs the library update pumped to make progress. The cap turns a stuck load
        // into a failure after some ten seconds of sleeping instead of a hang.
        while (frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
            ++frames;
        }
        ASSERT_LT(frames, 10000) << "the loader finishes";
        g_loadingFrames = 0;
        Game_Start(1, FewLoadingFrames);
        ASSERT_EQ(Game_IsLoaded(), 1);
        for (int32_t i = 0; i < 5000 && GameAudio_IsAnimAudioLoading(); ++i) {
            Lib_Update();
            Os_SleepMicroseconds(500);
        }
        // The wait above can also end by running out of its 5000 turns, so the flag is checked
        // once more.
        ASSERT_EQ(GameAudio_IsAnimAudioLoading(), 0) << "the first animation-audio bank loaded";
    }
    // A frame of the program: the sound device plays, the engine updates, the game module runs,
    // then GameFrame's audio steps.
    void Frame(std::vector<float>* mix = nullptr) {
        const float dt = 1.0f / 60.0f;
        // The pool's test clock does not run by itself; it is moved by the same sixtieth of a
        // second that is rendered and passed to the updates.
        TEST_SOUND_CLOCK::Now() += static_cast<int64_t>(dt * Time_TicksPerSecond());
        // Adding 0.5 rounds to the nearest count; plain truncation could lose a sample frame when
        // the float product falls just short of a whole number.
        const uint32_t frames = static_cast<uint32_t>(dt * HOSTSOUND_OUTPUT_RATE + 0.5f);
        std::vector<float> out(2 * frames);
        HostSound_Render(device, out.data(), frames);
        // Appends, so several calls gather one continuous stretch; the caller clears the vector
        // before a new measurement.
        if (mix != nullptr) mix->insert(mix->end(), out.begin(), out.end());
        Lib_Update();
        Game_MenuUpdate(nullptr);
        AudioEvent_Update(nullptr, dt);
        GameAudio_Update(dt);
        Cue_Update(dt);
    }
    // Takes absolute values, so negative swings count too. An empty mix also gives 0, which means
    // a silence check is worth something only after frames were collected.
    static float Peak(const std::vector<float>& mix) {
        float p = 0.0f;
        for (float v : mix) p = std::fmax(p, std::fabs(v));
        return p;
    }
    // Finds a loaded sound by the hash of its name and returns its descriptor address, the
    // identity a playing voice is compared with; null when the resource is not there.
    static const void* Descriptors(const char16_t* name) {
        const SOUND_RESOURCE* r = static_cast<const SOUND_RESOURCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_AUDO, nullptr, 0}));
        return r != nullptr ? reinterpret_cast<const void*>(static_cast<intptr_t>(r->descriptors)) : nullptr;
    }

    static constexpr NAME_HASH kGlobal = 0x18FD4C05u;
    ZQSTATICCONTEXT globalContext;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(GameAudioInAGame, TheArenaCuesAreDefinedAShoutSoundsItsNextVariantAndThePauseSilencesTheMix) {
    EXPECT_EQ(GameAudio_GetBankMask(), 2u) << "the front end's";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // The mask is 4 and not 6: starting the game also drops the front end's bit.
    EXPECT_EQ(GameAudio_GetBankMask(), 4u) << "the game's start: the crowd-layer and arena cues";
    for (int32_t set : {2, 4}) {
        const GAME_AUDIO_BANK_SET* s = GameAudio_GetBankSet(set);
        for (int32_t i = 0; i < s->count; ++i) {
            EXPECT_EQ(GameSound_GetDef(s->cues[i].sound)->enabled, 1) << set << "/" << i;
            EXPECT_NE(GameSound_GetDef(s->cues[i].sound)->sound, nullptr) << "found in the loaded crowd archive";
        }
    }

    // Two shouts of a player's animation token in one frame: the bank's next variants.
    COURT_ACTOR* player = Actor_GetOnCourtPlayers();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Actor_GetRosterPlayer(player), nullptr);
    CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_TokenClip({{88, 0.2f, {0u, 0u}}})));  // event 1 for any player: "nooo"
    const ANM_CLIP* loaded = clip.Loaded();
    // Read before the tokens are dispatched, because each shout moves the current bank on.
    const int32_t bank = GameAudio_CurrentAnimBank();
    // Dispatches the same token twice with no frame between, so a different second sound can come
    // only from the rotation.
    for (int32_t i = 0; i < 2; ++i) Anm_DispatchToken(Anm_FirstClipToken(loaded), loaded, player);
    std::vector<const void*> shouted;
    for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i) {
        const AUDIO_EVENT* event = Cue_GetSlot(i)->handle;
        // Free slots have no handle. The macro's hash separates the shouts from other cues that
        // may be playing.
        if (event != nullptr && event->macro->hash == Hash_WideNoCase(u"nooo_p01")) shouted.push_back(event);
    }
    ASSERT_EQ(shouted.size(), 2u) << "both shouts play as cues";
    Frame();
    std::vector<const void*> sounds;
    for (const void* p : shouted) {
        const AUDIO_EVENT* event = static_cast<const AUDIO_EVENT*>(p);
        // Pushes null for a step without a voice, which keeps the list at one entry per shout and
        // avoids reading through a null pointer.
        sounds.push_back(event->steps[0].first != nullptr ? event->steps[0].first->descriptor : nullptr);
    }
    // The order counts as well: variant 01 for the first shout, 02 for the second.
    EXPECT_EQ(sounds, (std::vector<const void*>{Descriptors(u"nooo_p01_01"), Descriptors(u"nooo_p01_02")}));
    // An event that has ended has no macro, so the saved pointers tell when both shouts are over.
    auto shouting = [&] {
        for (const void* p : shouted)
            if (static_cast<const AUDIO_EVENT*>(p)->macro != nullptr) return true;
        return false;
    };
    // Allows at most 120 frames, two seconds of game time.
    for (int32_t f = 0; f < 120 && shouting(); ++f) Frame();
    EXPECT_FALSE(shouting()) << "the shouts ended";
    // Two shouts move it by two, wrapping at the end: from the last bank it arrives at bank 1.
    EXPECT_EQ(GameAudio_CurrentAnimBank(), (bank + 2) % GAME_AUDIO_ANIM_BANKS) << "each shout moves the rotation on";

    // The crowd's idle layer plays; the pause of all game audio silences the mix.
    SOUND_HANDLE crowd{};
    ASSERT_EQ(GameSound_Play(43, &crowd, 1.0f, nullptr, 0, -1), 1);
    std::vector<float> mix;
    for (int32_t f = 0; f < 10; ++f) Frame(&mix);
    // Without proof that the crowd is audible, the silence measured next would show nothing.
    ASSERT_GT(Peak(mix), 0.01f) << "the crowd is heard";
    Audio_PauseAll();
    // This frame is left out of the measurement, giving the pause one update to take effect.
    Frame();
    mix.clear();
    for (int32_t f = 0; f < 10; ++f) Frame(&mix);
    // Compares with exactly zero: a mix that is merely quiet does not pass.
    EXPECT_EQ(Peak(mix), 0.0f) << "paused: the null device's mix is silent";
    Audio_ResumeAll();
    Frame();
    mix.clear();
    for (int32_t f = 0; f < 10; ++f) Frame(&mix);
    EXPECT_GT(Peak(mix), 0.01f) << "resumed: heard again";
    // The handle is a local variable, so the sound is stopped while both it and the game's sounds
    // still exist.
    SoundHandle_Stop(&crowd);

    Game_Unload();
    EXPECT_EQ(GameAudio_GetBankMask(), 2u) << "back to the front end's";
}

}  // namespace

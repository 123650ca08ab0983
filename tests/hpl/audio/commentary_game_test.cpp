// The program's path of the commentary: an exhibition game of the sample folder's archives,
// started by the game module with the sample announcer in global.iff and the sample director
// script. A made basket has the play-by-play say its line and the scorer's name (his name line,
// or his number line when he has none) on its voice, heard in the null device's mix; the
// chatter channel posts director event 54 1 to 5 s after a line ends in live play; and the
// commentary's lines resolve by the game's excitement in the period.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/speech_measure.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/commentary/arenaqueues.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/violations.h"
#include "basketball/code/gametimer.h"
#include "audio/audiostream.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/audioobjects.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/audio/voice.h"
#include "common/code/content/cue.h"
#include "common/code/director/director.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "gfx/model.h"
#include "common/code/animation/anmplayback.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "common/code/director/functions.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "basketball/code/commentary/commentaryreplay.h"
#include "common/code/shell/jukebox.h"
#include "basketball/code/arenamusic.h"
#include "basketball/code/crowdlayers.h"
#include "hpl/code/audio/gameaudio.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/audio/voicepool_fixture.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/director_probe.h"
#include "tests/support/headless_game.h"
#include "tests/support/in_a_game.h"
#include "tests/support/script_block.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/director/scriptwriter.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/sound/gameaudiowriter.h"
#include "tools/sound/musicwriter.h"
#include "tools/sound/speechwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kNameLine = 4321;  // the scorer's recorded name, when the test gives him one

// Gives a player names that the loaded roster's name tables record with those speech ids, for
// the scope: the tables' first entries take the ids and the player their names.
struct RECORDED_NAMES {
    PLAYER_RECORD* player;
    char16_t* names[2];
    NAME_ENTRY* entries[2];
    uint32_t ids[2];
    NAME_ENTRY spare{};
    RECORDED_NAMES(PLAYER_RECORD* p, int32_t lastId, int32_t firstId)
        : player(p), names{p->lastName, p->firstName}, entries{Roster_GetLastName(0), Roster_GetFirstName(0)}, ids{}
    {
        if (entries[0] == nullptr || entries[1] == nullptr) {
            ADD_FAILURE() << "the roster has name tables";
            entries[0] = entries[1] = &spare;
        }
        const int32_t wanted[2] = {lastId, firstId};
        for (int32_t i = 0; i < 2; ++i) {
            ids[i] = entries[i]->word4;
            entries[i]->word4 = static_cast<uint32_t>(wanted[i]);
        }
        p->lastName = entries[0]->name;
        p->firstName = entries[1]->name;
    }
    ~RECORDED_NAMES()
    {
        for (int32_t i = 0; i < 2; ++i) entries[i]->word4 = ids[i];
        player->lastName = names[0];
        player->firstName = names[1];
    }
};

int32_t g_loadingFrames = 0;
int32_t FewLoadingFrames(float) { return ++g_loadingFrames < 3 ? 1 : 0; }

class CommentaryInAGame : public ShellTest, public VoicePoolFixture {
public:
    void SetUp() override {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        StartPool(true, 32u << 20);
        Snd_SetResourceHooks(Resource_GetGlobal());
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        // GameInit's audio and speech: the streams (the program's library start runs them), the
        // voices, the handlers, global.iff with the announcer.
        AudioStream_Init();
        VoiceSystem_Init();
        AudioEvent_Init();
        AudioMacro_RegisterHandler();
        AudioObject_RegisterHandlers();
        SpeechCache_Init();
        SpeechCache_RegisterHandler();
        SpeechIndex_RegisterHandler();
        Cue_Init();
        ARCHIVE_WRITER global;
        const uint32_t dram = global.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = global.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        GameAudioWriter_FrontEnd(&global, dram, sram);
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        SpeechWriter_AddAnnouncer(&global, dram, {kNameLine}, &files, Texts());
        MusicWriter_AddAll(&global, dram, &files);
        for (const auto& f : files) {
            ASSERT_TRUE(Archive_SaveFile(tmp / f.first, f.second));
            if (f.first == SPEECHWRITER_LINES_FILE) lines = f.second;
        }
        ASSERT_TRUE(Archive_SaveFile(tmp / "global.iff", global.WriteStatic()));
        ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &globalContext, kGlobal, u"global.iff", 0, nullptr, nullptr,
                                       nullptr, 0, u"commentary_game_test", __LINE__),
                  1);
        GameAudio_Init();
        MenuMusic_Init();
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        Director_Init();
        script.reset(new SCRIPT_BLOCK(DirScript_Write(DirScript_SampleScript())));
        ASSERT_TRUE(script->Register());
        Commentary_Create();
    }
    void TearDown() override {
        Game_Unload();
        MenuMusic_Shutdown();
        Commentary_Destroy();
        if (script) Director_UnregisterScript(script->Script());
        in_a_game::ReleaseGame();
        Resource_UnloadRootContext(Resource_GetGlobal(), kGlobal);
        SpeechIndex_UnregisterHandler();
        SpeechCache_UnregisterHandler();
        SpeechCache_Shutdown();
        AudioObject_UnregisterHandlers();
        AudioMacro_UnregisterHandler();
        VoiceSystem_Shutdown();
        AudioStream_Shutdown();
        StopPool();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        ShellTest::TearDown();
    }
    void StartGame() {
        GameData_Prepare(nullptr);
        int32_t frames = 0;
        while (frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
            ++frames;
        }
        ASSERT_LT(frames, 10000) << "the loader finishes";
        g_loadingFrames = 0;
        Game_Start(1, FewLoadingFrames);
        ASSERT_EQ(Game_IsLoaded(), 1);
        ASSERT_EQ(Commentary_GetPhase(), COMMENTARY_GAME);
        ASSERT_EQ(PlayByPlay_IsStarted(), 1) << "the play-by-play's bank is in global.iff";
    }
    // The announcer's words: none here (tone patterns, quick to write); the spoken fixture's own.
    virtual const SPEECHWRITER_TEXTS* Texts() const { return nullptr; }
    // The game started and half a second played; *player is the first player on the court.
    void StartWithAPlayer(PLAYER_RECORD** player) {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        COURT_ACTOR* actor = Actor_GetOnCourtPlayers();
        ASSERT_NE(actor, nullptr);
        *player = Actor_GetRosterPlayer(actor);
        ASSERT_NE(*player, nullptr);
        for (int32_t f = 0; f < 30; ++f) Frame();
    }
    // A frame of the program: the device plays, the engine updates, the game module runs (the
    // director and the commentary with it), then GameFrame's audio steps.
    void Frame(std::vector<float>* mix = nullptr) {
        const float dt = 1.0f / 60.0f;
        TEST_SOUND_CLOCK::Now() += static_cast<int64_t>(dt * Time_TicksPerSecond());
        const uint32_t frames = static_cast<uint32_t>(dt * HOSTSOUND_OUTPUT_RATE + 0.5f);
        std::vector<float> out(2 * frames);
        HostSound_Render(device, out.data(), frames);
        if (mix != nullptr) mix->insert(mix->end(), out.begin(), out.end());
        Lib_Update();
        Game_MenuUpdate(&controller);
        SpeechCache_Pump();
        AudioEvent_Update(nullptr, dt);
        GameAudio_Update(dt);
        Cue_Update(dt);
    }
    static float Peak(const std::vector<float>& mix) {
        float p = 0.0f;
        for (float v : mix) p = std::fmax(p, std::fabs(v));
        return p;
    }
    // The start offsets in lines.bin of what the play-by-play voice has queued.
    std::vector<int32_t> Queued() const {
        std::vector<int32_t> out;
        const SOUND_VOICE* v = PlayByPlay_GetVoice();
        for (int32_t i = 0; v != nullptr && i < v->queue.count; ++i)
            if (v->queue.entries[i].kind == SOUND_ENTRY_BANK) out.push_back(v->queue.entries[i].bank.segment.start);
        return out;
    }
    // Where line (id, category, take) of an index lies in lines.bin.
    static int32_t StartOf(int32_t which, int32_t id, int32_t category, int32_t take) {
        SPEECH_LOCATION where{};
        if (!Commentary_GetIndex(which)->Find(id, category, take, &where)) return -1;
        return where.bank.start;
    }
    // Frames until the play-by-play has said every line of `starts` (in any utterance); the mix
    // meanwhile into *mix.
    bool HeardAll(const std::vector<int32_t>& starts, std::vector<float>* mix, int32_t frames = 600) {
        std::vector<bool> seen(starts.size(), false);
        for (int32_t f = 0; f < frames; ++f) {
            Frame(mix);
            for (int32_t s : Queued())
                for (size_t i = 0; i < starts.size(); ++i) seen[i] = seen[i] || s == starts[i];
            bool all = true;
            for (bool b : seen) all = all && b;
            if (all) return true;
        }
        return false;
    }

    static constexpr NAME_HASH kGlobal = 0x18FD4C05u;
    ZQSTATICCONTEXT globalContext;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
    std::unique_ptr<SCRIPT_BLOCK> script;
    std::vector<uint8_t> lines;  // lines.bin as written
    MENU_CONTROLLER controller = [] {
        MENU_CONTROLLER c{};
        c.frameTime = 1.0f / 60.0f;  // the frame step the game module hands down
        return c;
    }();
};

// The lines the play-by-play's player takes, by id, as its own line test passes them.
struct SAID_LINES {
    static SAID_LINES* current;
    SPEECH_PLAYER* player;
    SPEECH_VALIDATE_CALLBACK validate;
    std::vector<int32_t> ids;
    explicit SAID_LINES(SPEECH_PLAYER* p) : player(p), validate(p->validate)
    {
        current = this;
        p->validate = +[](SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation) -> int32_t {
            const int32_t ok = current->validate == nullptr || current->validate(lookup, id, category, variation);
            if (ok) current->ids.push_back(*id);
            return ok;
        };
    }
    ~SAID_LINES()
    {
        player->validate = validate;
        current = nullptr;
    }
};
SAID_LINES* SAID_LINES::current = nullptr;

// A whole computer game of one-minute quarters: the director's basket rule sends its line to the
// play-by-play for the baskets of the game (at least one call in ten), and every call comes on
// the heels of a score, never for another event; a replay's repeat of its play's call is not a
// new one.
TEST_F(CommentaryInAGame, AWholeComputerGameCallsItsBasketsOnThePlayByPlay)
{
    GameSettings_GetRecord()->quarterLength = 1;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NE(PlayByPlay_GetPlayer(), nullptr);
    SAID_LINES said(PlayByPlay_GetPlayer());
    // Every player of the game goes by the roster's recorded last name, so any scorer's call
    // names him by the speech id of the name table.
    std::vector<std::unique_ptr<RECORDED_NAMES>> recorded;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (PLAYER_RECORD* p = Actor_GetRosterPlayer(a); p != nullptr && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH))
            recorded.emplace_back(new RECORDED_NAMES(p, kNameLine, 640));
    ASSERT_FALSE(recorded.empty());
    const int32_t reading[2] = {StartOf(COMMENTARY_PBP_NAMES, kNameLine, 0, 12), StartOf(COMMENTARY_PBP_NAMES, kNameLine, 0, 14)};
    ASSERT_GE(reading[0], 0);
    bool lastNameSaid = false;
    constexpr int32_t kMaxFrames = 60 * 60 * 30;
    constexpr int32_t kCallWithin = 60 * 4;  // frames from the basket to its call
    int32_t baskets = 0;
    int32_t calls = 0;
    int32_t lastScore = -kCallWithin - 1;
    int32_t points = Game_GetHomePoints() + Game_GetAwayPoints();
    int32_t f = 0;
    // Up to the final buzzer (the end-of-game screens that follow need the program's menus).
    for (; f < kMaxFrames && !(Game_GetPeriod() >= 4 && Game_GetGameClock() <= 0.0f); ++f) {
        said.ids.clear();
        Frame();
        const int32_t now = Game_GetHomePoints() + Game_GetAwayPoints();
        if (now - points >= 2) ++baskets;  // a field goal (free throws come one point at a time)
        if (now > points) lastScore = f;
        points = now;
        for (int32_t s : Queued()) lastNameSaid = lastNameSaid || s == reading[0] || s == reading[1];
        if (Replay_IsPlaybackActive() || HighlightReel_IsActive()) continue;
        for (int32_t id : said.ids) {
            if (id != DIRSCRIPT_LINE_SCORES) continue;
            ++calls;
            EXPECT_LE(f - lastScore, kCallWithin) << "a scoring call at frame " << f << " follows a score";
        }
    }
    EXPECT_LT(f, kMaxFrames) << "the game reaches its final buzzer";
    ASSERT_GT(baskets, 0) << "the sides score";
    EXPECT_GE(calls * 10, baskets) << calls << " calls for " << baskets << " baskets";
    EXPECT_TRUE(lastNameSaid) << "a scorer's last name is said from the speech id of the roster's name table";
    while (!recorded.empty()) recorded.pop_back();  // the first holds the table's own ids
}

TEST_F(CommentaryInAGame, AMadeBasketIsCalledWithTheScorersNumberLineOrHisNameLine)
{
    PLAYER_RECORD* scorer = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(&scorer));
    // No recorded name: his number line, in the reading the play-by-play asks (12 for a player
    // of the side flagged in his record, else 14).
    const int32_t reading = (scorer->word32 & 0x18u) != 0 ? 12 : 14;
    EventLog_Post(EVENT_BASKET, nullptr, scorer, nullptr, 2);
    const int32_t number = COMMENTARY_NUMBER_LINES + PlayerName_GetJersey(scorer) % 100;
    std::vector<float> mix;
    std::vector<int32_t> heard;
    for (int32_t f = 0; f < 300; ++f) {
        Frame(&mix);
        for (int32_t s : Queued()) heard.push_back(s);
    }
    auto said = [&](int32_t start) { return start >= 0 && std::find(heard.begin(), heard.end(), start) != heard.end(); };
    EXPECT_TRUE(said(StartOf(COMMENTARY_PBP_LINES, DIRSCRIPT_LINE_SCORES, 0, 1)) ||
                said(StartOf(COMMENTARY_PBP_LINES, DIRSCRIPT_LINE_SCORES, 0, 2)) ||
                said(StartOf(COMMENTARY_PBP_LINES, DIRSCRIPT_LINE_SCORES, 0, 3)))
        << "the basket line, in one of its takes, was queued on the play-by-play voice";
    EXPECT_TRUE(said(StartOf(COMMENTARY_PBP_NAMES, number, 0, reading))) << "then the scorer's number line";
    EXPECT_GT(Peak(mix), 0.001f) << "the play-by-play is heard in the null device's mix";

    // With a recorded name the name line itself is said.
    for (int32_t f = 0; f < 600 && PlayByPlay_IsPlaying(); ++f) Frame();
    {
        const RECORDED_NAMES none(scorer, 0, 0);
        EXPECT_EQ(Commentary_PlayerNameId(scorer, 0), Commentary_PlayerNumberId(scorer)) << "a recorded 0 counts as none";
    }
    const RECORDED_NAMES recorded(scorer, kNameLine, 640);
    EXPECT_EQ(Commentary_PlayerNameId(scorer, 0), kNameLine) << "the last name's id in the roster's name table";
    EXPECT_EQ(Commentary_PlayerNameId(scorer, 1), 640) << "and the first name's";
    EventLog_Post(EVENT_BASKET, nullptr, scorer, nullptr, 2);
    heard.clear();
    for (int32_t f = 0; f < 300; ++f) {
        Frame();
        for (int32_t s : Queued()) heard.push_back(s);
    }
    EXPECT_TRUE(said(StartOf(COMMENTARY_PBP_NAMES, kNameLine, 0, reading))) << "his name line";
    EXPECT_FALSE(said(StartOf(COMMENTARY_PBP_NAMES, number, 0, reading))) << "not his number";
}

// A foul's lines take the home or the away form by the side whistled: the foul lines by the
// whistle of the latest event's possession, the team-foul lines by the latest foul of play, so a
// violation called after a home foul leaves those in the home form.
TEST_F(CommentaryInAGame, FoulLinesTakeTheFormOfTheSideTheWhistleNamed)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    COURT_ACTOR* home = TeamAI_GetRecord(0)->onCourt;
    COURT_ACTOR* away = TeamAI_GetRecord(1)->onCourt;
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    ASSERT_EQ(GameEvent_TeamOfPlayer(Actor_GetRosterPlayer(home)), Game_GetHomeTeam());
    ASSERT_EQ(GameEvent_TeamOfPlayer(Actor_GetRosterPlayer(away)), Game_GetAwayTeam());
    struct CASE {
        int32_t kind;
        COURT_ACTOR* whistled;
        int32_t foul;      // lines 3035 and 44130
        int32_t teamFoul;  // line 44110
        const char* what;
    } cases[] = {
        {6, away, 1, 1, "an away foul"},
        {4, home, 0, 0, "a home foul"},
        {2, away, 1, 0, "an away violation after the home foul"},
    };
    for (const CASE& c : cases) {
        EventLog_PostWhistle(c.kind, c.whistled, nullptr, 0, 0);
        EXPECT_EQ(PlayByPlay_LineCategory(3035), c.foul) << c.what;
        EXPECT_EQ(PlayByPlay_LineCategory(44130), c.foul) << c.what;
        EXPECT_EQ(PlayByPlay_LineCategory(44110), c.teamFoul) << c.what;
    }
}

// The director's commentary cue weighs the chatter channel's own speech: while more than 3 s of
// it waits the cue is held back, otherwise event 128 goes out and, taken up by a rule of the
// speech group, an utterance is opened and closed on the channel's player.
TEST_F(CommentaryInAGame, TheCommentaryCueWaitsForTheChatterChannelsSpeech)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SPEECH_PLAYER* speech = DirChannel_GetSpeechPlayer();
    ASSERT_EQ(speech, &DirSpeech_Get()->player) << "the running chatter channel's player";
    DIRSCRIPT s;
    DIRSCRIPT_RULE busy;
    busy.priority = 1;
    busy.groups = 1u << 4;
    busy.instructions.push_back(DirScript_Wait(1000.0f));
    DirScript_AddRule(&s, 128, busy);
    SCRIPT_BLOCK block(DirScript_Write(s));
    ASSERT_TRUE(block.Register());
    auto cues = [&] {
        int32_t n = 0;
        for (const DIRECTOR_SEQUENCE_SLOT& slot : Director_GetSequenceState()->slots)
            n += slot.sequence != nullptr && slot.script == block.Script() && slot.event.type == 128;
        return n;
    };
    PLAYER_RECORD* shooter = Actor_GetRosterPlayer(Actor_GetOnCourtPlayers());
    EventLog_Post(EVENT_SHOT_START, nullptr, shooter, nullptr, 0);
    const GAME_EVENT* shot = EventLog_FindLatestOfType(EVENT_SHOT_START);
    ASSERT_NE(shot, nullptr);

    // A long utterance of chatter lines on the channel's voice.
    Game_SetPhase(9);
    DirSpeech_CmdBeginBatch();
    for (int32_t i = 0; i < 16; ++i) DirSpeech_CmdSayLine(DIRSCRIPT_LINE_CHATTER + i % 4);
    DirSpeech_CmdEndBatch();
    for (int32_t f = 0; f < 120 && SpeechPlayer_GetPosition(speech) <= 3.0f; ++f) Frame();
    ASSERT_GT(SpeechPlayer_GetPosition(speech), 3.0f);
    EXPECT_EQ(GameDirector_PostCommentaryCue(shot), 0) << "too much speech waits";
    EXPECT_EQ(cues(), 0);

    for (int32_t f = 0; f < 1200 && SpeechPlayer_GetPosition(speech) > 3.0f; ++f) Frame();
    ASSERT_LE(SpeechPlayer_GetPosition(speech), 3.0f);
    ASSERT_EQ(speech->pendingFlag, 0) << "the long utterance has gone to the voice";
    EXPECT_EQ(GameDirector_PostCommentaryCue(shot), 1);
    EXPECT_EQ(cues(), 1);
    EXPECT_EQ(speech->pendingFlag, 1) << "an utterance was opened and closed on the channel's player";
    EXPECT_EQ(speech->batchOpen, 0);
    Director_StopAllSequences();
    Director_UnregisterScript(block.Script());
}

TEST_F(CommentaryInAGame, TheCrowdRisesWithTheGameCheersABasketAndTheArenaMusicPlaysAClip)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(CrowdSound_IsActive(), 1) << "the game flow's reset bound the crowd layers";
    EXPECT_EQ(MenuMusic_GetContext(), 3) << "the game's start gave the music to the arena";
    float previous[CROWD_LAYERS] = {};
    float highest = 0.0f;
    std::vector<float> mix;
    for (int32_t f = 0; f < 90; ++f) {
        Frame(&mix);
        for (int32_t layer = 0; layer < CROWD_LAYERS; ++layer) {
            const float now = CrowdSound_GetLayerTarget(layer);
            EXPECT_LE(now - previous[layer], 0.02f + 1e-6f) << "frame " << f << ", layer " << layer;
            previous[layer] = now;
            highest = std::fmax(highest, now);
        }
    }
    EXPECT_GT(highest, 0.3f) << "the layers rose with the excitement";
    EXPECT_GT(CrowdSound_GetLayerOutput(8), 0.0f) << "the channels applied them";
    EXPECT_GT(Peak(mix), 0.001f) << "the crowd is heard";

    // A made basket, then the director's reaction to it.
    PLAYER_RECORD* scorer = Actor_GetRosterPlayer(Actor_GetOnCourtPlayers());
    ASSERT_NE(scorer, nullptr);
    EventLog_Post(EVENT_BASKET, nullptr, scorer, nullptr, 2);
    Frame();
    const float before = CrowdSound_GetLayerOutput(0);
    reinterpret_cast<void (*)(uint32_t)>(Director_GetFunction(237)->first)(100);
    const CROWD_CHEER* cheer = CrowdSound_GetState()->cheerHead;
    ASSERT_NE(cheer, nullptr) << "a cheer plays";
    EXPECT_GE(cheer->kind, 1);
    EXPECT_LE(cheer->kind, 3) << "one of slots 62 to 64";
    EXPECT_EQ(cheer->firstLive + cheer->secondLive, 2) << "with its partner";
    for (int32_t f = 0; f < 40; ++f) Frame();
    EXPECT_GT(CrowdSound_GetLayerOutput(0), before + 0.1f) << "layer 0 swells";

    // The director's arena music request at a dead ball: an organ riff on the arena music voice.
    reinterpret_cast<void (*)(int32_t, uint32_t, uint32_t, uint32_t, uint32_t, float)>(Director_GetFunction(467)->first)(
        1, 0xFF, 0, 0, 0, 0.0f);
    EXPECT_EQ(ArenaMusic_IsPlaying(), 1) << "the arena music voice plays a clip";

    Game_Unload();
    EXPECT_EQ(CrowdSound_CountCheers(), 0) << "the game's end released the cheers";
    EXPECT_EQ(CrowdSound_GetChannel(0), nullptr) << "and stopped the layers";
    EXPECT_EQ(ArenaMusic_IsEnabled(), 0) << "and the arena music";
    // Back in the menus, the loading screen's context plays its list on the menu music's voice.
    MenuMusic_SetContext(9);
    EXPECT_EQ(Jukebox_IsPlaying(), 1) << "the jukebox plays the list";
    MenuMusic_SetContext(0);
}

// The crowd follows the game: the null device's mix is louder in the last two minutes of a game
// the home side trails by a point than in the first two minutes of it, with the game's own
// layers, levels and the sample folder's crowd sounds.
TEST_F(CommentaryInAGame, TheCrowdIsLouderLateInAOnePointGameThanAtItsStart)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(CrowdSound_IsActive(), 1);
    GAME_STATE* g = Game_GetState();
    const auto level = [&] {
        std::vector<float> mix;
        for (int32_t f = 0; f < 240; ++f) Frame(f >= 120 ? &mix : nullptr);  // two seconds to settle
        double e = 0.0;
        for (float v : mix) e += static_cast<double>(v) * v;
        return std::sqrt(e / static_cast<double>(mix.size()));
    };
    Game_SetGameClock(g->periodLength - 20.0f);
    const double early = level();
    // Home two, away three: the home side trails 2-3 with 100 s left in the fourth period.
    BALL_RECORD* ball = Ball_GetGameBall();
    for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        const uint32_t flags = ball->flags;
        ball->flags = side == TeamAI_GetHomeRecord() ? (flags | BALL_FLAG_SCORING) & ~BALL_FLAG_BEYOND_ARC
                                                     : flags | BALL_FLAG_SCORING | BALL_FLAG_BEYOND_ARC;
        Game_SetPhase(PHASE_LIVE);
        Stats_CreditBasket(ball, side->onCourt);
        if (side == TeamAI_GetHomeRecord())
            EVT_TwoPointerMade(side->onCourt, ball);
        else
            EVT_ThreePointerMade(side->onCourt);
        ball->flags = flags;
    }
    ASSERT_EQ(Game_GetHomePoints() - Game_GetAwayPoints(), -1);
    g->period = 4;
    Game_SetGameClock(100.0f);
    for (int32_t f = 0; f < 360; ++f) Frame();  // the baskets' cheers die away
    Game_SetGameClock(100.0f);
    const double late = level();
    EXPECT_GT(early, 0.0) << "the crowd is heard at the start";
    EXPECT_GT(late, 1.2 * early) << "and louder late in a one-point game";
}

TEST_F(CommentaryInAGame, QuietStretchesInLivePlayBringEvent54OneToFiveSecondsAfterALine)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Only a recorder of event 54: no rule of the sample script answers it with a line.
    Director_UnregisterScript(script->Script());
    script.reset();
    DIRECTOR_EVENT_RECORDER recorder({DIRSPEECH_QUIET_EVENT});
    ASSERT_TRUE(recorder.Registered());
    GAME_STATE* g = Game_GetState();
    auto live = [&] {
        Game_SetPhase(9);
        g->gameClock.flags &= ~(GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR);
    };
    std::vector<float> gaps;
    // A seed on which the game's own play does not stop the clock as a countdown runs out: a stop
    // then draws a new pause instead of posting the event.
    Rand_GlobalSeed(4);
    for (int32_t round = 0; round < 3; ++round) {
        live();
        DirSpeech_SayLine(DIRSCRIPT_LINE_CHATTER);
        ASSERT_EQ(DirSpeech_Get()->active, 1);
        EXPECT_EQ(DirSpeech_Get()->quiet, 0.0f) << "saying a line stops the countdown";
        float sinceEnd = -1.0f;
        bool counting = false, posted = false;
        for (int32_t f = 0; f < 900 && !posted; ++f) {
            live();
            Frame();
            const SPEECH_PLAYER* p = &DirSpeech_Get()->player;
            if (sinceEnd < 0.0f && !SpeechPlayer_IsPlaying(p) && !p->pendingFlag) sinceEnd = 0.0f;
            else if (sinceEnd >= 0.0f) sinceEnd += 1.0f / 60.0f;
            if (DirSpeech_Get()->quiet > 0.0f) counting = true;
            posted = counting && DirSpeech_Get()->quiet == 0.0f;
        }
        ASSERT_TRUE(posted) << "the countdown ran out in live play";
        gaps.push_back(sinceEnd);
    }
    for (int32_t f = 0; f < 3; ++f) Frame();
    EXPECT_FALSE(recorder.Handled(DIRSPEECH_QUIET_EVENT).empty()) << "event 54 reached the director";
    for (float gap : gaps) {
        EXPECT_GE(gap, 0.95f) << "no sooner than 1 s after the line ended";
        EXPECT_LE(gap, 5.1f) << "no later than 5 s";
    }
}

TEST_F(CommentaryInAGame, WithTheClockStoppedTheChatterDrawsNewPausesAndLinesResolveByExcitement)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    DirSpeech_SayLine(DIRSCRIPT_LINE_CHATTER);
    GAME_STATE* g = Game_GetState();
    int32_t redraws = 0;
    float last = 0.0f;
    for (int32_t f = 0; f < 60 * 12; ++f) {
        Game_SetPhase(9);
        g->gameClock.flags |= GAME_TIMER_STOPPED;
        Frame();
        const float q = DirSpeech_Get()->quiet;
        if (q > last + 0.5f) ++redraws;
        last = q;
    }
    EXPECT_GE(redraws, 2) << "the countdown ran out and was drawn again";
    EXPECT_GT(DirSpeech_Get()->quiet, 0.0f);

    // The commentary's lines resolve by the excitement of the period.
    // A lookup of line 500 in categories 0 and 1, and line 501 in category 0 only.
    SPEECHWRITER_INDEX desc{false, {{1, 0x3, {{500, {1, 1}, {}}}}, {1, 0x1, {{501, {1}, {}}}}}};
    std::vector<uint8_t> bytes = SpeechWriter_Index(desc);
    std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    ASSERT_EQ(SpeechIndex_Load(words.data(), static_cast<uint32_t>(bytes.size())), 1);
    SPEECH_STREAM_INDEX lookup(reinterpret_cast<SPEECH_INDEX*>(words.data()), nullptr);
    Game_GetState()->period = 2;
    // The game's excitement is flow channel 6 as shaped: a stored 1.0 reads 0.9.
    float* excitement = &GameFlow_GetState()->channels[6];
    const float stored = *excitement;
    *excitement = 1.0f;
    EXPECT_EQ(Commentary_ExcitementCategory(), 1) << "period 2: 0.9 lies between 0.88 and 0.97";
    struct CASE {
        int32_t id, category, variation;
        int32_t resolved, expectCategory, expectVariation;
    } cases[] = {
        {500, -1, -1, 1, 1, 1},  // category 1 exists
        {501, -1, -1, 1, 0, 1},  // missing in category 1: category 0
        {502, -1, -1, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        int32_t id = c.id, category = c.category, variation = c.variation;
        EXPECT_EQ(Commentary_ResolveLine(&lookup, &id, &category, &variation), c.resolved) << c.id;
        if (!c.resolved) continue;
        EXPECT_EQ(category, c.expectCategory) << c.id;
        EXPECT_EQ(variation, c.expectVariation) << c.id;
    }
    *excitement = 0.95f;
    EXPECT_EQ(Commentary_ExcitementCategory(), 1) << "0.95 reads 0.891";
    *excitement = 2.5f;
    EXPECT_EQ(Commentary_ExcitementCategory(), 2) << "2.5 reads above 0.97";
    Game_GetState()->period = 3;
    *excitement = 1.0f;
    EXPECT_EQ(Commentary_ExcitementCategory(), 2) << "period 3: 0.9 reaches 0.88";
    *excitement = 0.85f;
    EXPECT_EQ(Commentary_ExcitementCategory(), 1) << "period 3: 0.85 reads 0.868";
    Game_GetState()->period = 1;
    EXPECT_EQ(Commentary_ExcitementCategory(), 0) << "the first period stays calm below 1.0";
    *excitement = stored;
}

// Whether the speech player holds a bank segment starting there, waiting or on its voice.
bool Holds(SPEECH_PLAYER* p, int32_t start)
{
    if (p == nullptr || start < 0) return false;
    auto in = [&](const SOUND_QUEUE& q) {
        for (int32_t i = 0; i < q.count; ++i)
            if (q.entries[i].kind == SOUND_ENTRY_BANK && q.entries[i].bank.segment.start == start) return true;
        return false;
    };
    const SOUND_VOICE* v = VoiceHandle_GetVoice(&p->handle);
    return (p->pendingFlag && in(p->pending)) || (v != nullptr && in(v->queue));
}

// The sample script's score line after a made basket: the director's reaction event 133 runs
// the rule that names the scorer (subject 1) and says the score line on the broadcast
// commentary's own voice; what it says is recorded into the replay buffer, and playing the
// buffer again says the same line at the same moment, never when played backwards.
TEST_F(CommentaryInAGame, AMadeBasketGetsTheScoreLineWithTheScorersNameAndTheReplaySpeaksItAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SPEECH_PLAYER* queue = Commentary_GetSpeechQueue();
    ASSERT_NE(queue, nullptr) << "the commentary's voice opened on the commentary bank";
    PLAYER_RECORD* scorer = Actor_GetRosterPlayer(Actor_GetOnCourtPlayers());
    ASSERT_NE(scorer, nullptr);
    for (int32_t f = 0; f < 30; ++f) Frame();
    Game_SetPhase(9);
    const int32_t number = COMMENTARY_NUMBER_LINES + PlayerName_GetJersey(scorer) % 100;
    const int32_t name = StartOf(COMMENTARY_PLAYER_NAMES, number, 0, 11);  // the name-following reading
    const int32_t lines[2] = {StartOf(COMMENTARY_LINES, DIRSCRIPT_LINE_SCORE_CALL, 0, 1),
                              StartOf(COMMENTARY_LINES, DIRSCRIPT_LINE_SCORE_CALL, 0, 2)};
    ASSERT_GE(name, 0);
    ASSERT_GE(lines[0], 0);
    auto heldLine = [&] { return Holds(queue, lines[0]) || Holds(queue, lines[1]); };
    REPLAY_BUFFER* buffer = Replay_GetBuffer(0);
    ASSERT_NE(buffer, nullptr);
    Replay_EnableRecording();
    const REPLAY_FRAME* none = reinterpret_cast<const REPLAY_FRAME*>(&buffer->firstFrame);  // the ring's sentinel

    // The basket inside a recorded frame, as the gameplay update posts it: the director's
    // update after the gameplay hands the reaction's rule its event.
    const uint32_t tag = std::bit_cast<uint32_t>(Game_GetElapsedTime());
    ASSERT_EQ(Replay_BeginFrame(tag, 1.0f / 60.0f), 1);
    EventLog_Post(EVENT_BASKET, nullptr, scorer, nullptr, 2);
    GameDirector_Update(0.0f);
    Replay_EndFrame();
    ASSERT_NE(buffer->lastFrame, none);
    ASSERT_NE(ReplayBuffer_FindInFrame(buffer, buffer->lastFrame, COMMENTARY_STREAM_LINE), nullptr)
        << "the line was recorded as \"SL\" in the frame it was said";
    const float spokenAt = ReplayBuffer_GetTagTime(buffer, tag);
    // The arena announcer names the scorer on its queue A (the generic take: the sample has
    // no take for this player's own id).
    const int32_t arena = StartOf(COMMENTARY_LINES, SPEECHWRITER_LINE_ARENA_SCORER, 0, 999);
    ASSERT_GE(arena, 0);
    bool named = false, said = false, announced = false;
    for (int32_t f = 0; f < 120 && !(said && named && announced); ++f) {
        said = said || heldLine();
        named = named || Holds(queue, name);
        announced = announced || Holds(ArenaAnnouncer_GetQueue(ARENA_QUEUE_A), arena);
        Frame();
    }
    EXPECT_TRUE(announced) << "the arena announcer's queue A says the scorer's line";
    EXPECT_TRUE(said) << "the score line was queued on the commentary's voice";
    EXPECT_TRUE(named) << "with the scorer's name line inserted";
    EXPECT_EQ(Commentary_GetLastNameSubject(), 1);

    // The action replay: the recording held, the announcers quiet, the buffer played again.
    Replay_SuspendRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    SpeechPlayer_Stop(queue);
    ASSERT_FALSE(heldLine());
    CommentaryReplay_SetEnabled(1);
    const float step = 1.0f / 60.0f;
    ReplayBuffer_SetTime(buffer, spokenAt > 1.0f ? spokenAt - 1.0f : 0.0f);
    float replayedAt = -1.0f;
    while (replayedAt < 0.0f && ReplayBuffer_Advance(buffer, step)) {
        ReplayBuffer_Play(buffer);
        if (heldLine()) replayedAt = ReplayBuffer_GetTime(buffer);
    }
    EXPECT_NEAR(replayedAt, spokenAt, 2.0f * step) << "spoken again at the moment it was said";

    SpeechPlayer_Stop(queue);
    ReplayBuffer_SetTime(buffer, spokenAt + 0.5f);
    bool backwards = false;
    for (float t = spokenAt + 0.5f; t > spokenAt - 0.5f && ReplayBuffer_Advance(buffer, -step); t -= step) {
        ReplayBuffer_Play(buffer);
        backwards = backwards || heldLine();
    }
    EXPECT_FALSE(backwards) << "played backwards it never speaks";
    CommentaryReplay_SetEnabled(0);
    Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
}

}  // namespace

// The sample announcer as the sample folder writes it, its lines spoken by the synthesiser.
class SpokenCommentaryInAGame : public CommentaryInAGame {
protected:
    const SPEECHWRITER_TEXTS* Texts() const override
    {
        static const SPEECHWRITER_TEXTS texts = [] {
            SPEECHWRITER_TEXTS t;
            t.names[kNameLine] = "Abbott";
            return t;
        }();
        return &texts;
    }
    // A line's segment of lines.bin, decoded.
    std::vector<int16_t> Segment(int32_t which, int32_t id, int32_t category, int32_t take)
    {
        SPEECH_LOCATION where{};
        if (!Commentary_GetIndex(which)->Find(id, category, take, &where)) return {};
        // Only the announcer's file holds its lines (a bank of another file under the same name
        // would hide them).
        if (where.bank.bank == nullptr || std::u16string(where.bank.bank->fileName) != u"lines.bin") return {};
        if (where.bank.end > static_cast<int32_t>(lines.size()) || where.bank.start < 0 || where.bank.end <= where.bank.start)
            return {};
        return SpeechMeasure_Decode(lines.data() + where.bank.start, static_cast<size_t>(where.bank.end - where.bank.start));
    }
};

// A made three: the play-by-play queues its basket call and then the shooter's name from his
// roster speech id, both of them speech (voiced frames, the energy above 100 Hz), and the null
// device's mix carries them.
TEST_F(SpokenCommentaryInAGame, AMadeThreeIsCalledInWordsThenTheShootersName)
{
    PLAYER_RECORD* shooter = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(&shooter));
    const RECORDED_NAMES recorded(shooter, kNameLine, 640);
    const int32_t reading = (shooter->word32 & 0x18u) != 0 ? 12 : 14;
    EventLog_Post(EVENT_BASKET, nullptr, shooter, nullptr, 3);
    std::vector<float> mix;
    std::vector<int32_t> heard;
    for (int32_t f = 0; f < 400; ++f) {
        Frame(&mix);
        for (int32_t s : Queued()) heard.push_back(s);
    }
    int32_t call = 0;
    for (int32_t take = 1; take <= 3 && call == 0; ++take)
        if (std::find(heard.begin(), heard.end(), StartOf(COMMENTARY_PBP_LINES, DIRSCRIPT_LINE_SCORES, 0, take)) != heard.end())
            call = take;
    ASSERT_NE(call, 0) << "a take of the basket call was queued";
    const auto name = std::find(heard.begin(), heard.end(), StartOf(COMMENTARY_PBP_NAMES, kNameLine, 0, reading));
    ASSERT_NE(name, heard.end()) << "then his name line";
    EXPECT_LT(std::find(heard.begin(), heard.end(), StartOf(COMMENTARY_PBP_LINES, DIRSCRIPT_LINE_SCORES, 0, call)), name);
    for (const std::vector<int16_t>& line :
         {Segment(COMMENTARY_PBP_LINES, DIRSCRIPT_LINE_SCORES, 0, call), Segment(COMMENTARY_PBP_NAMES, kNameLine, 0, reading)}) {
        ASSERT_FALSE(line.empty()) << "a line of the announcer's lines.bin";
        const SPEECH_MEASURE m = SpeechMeasure_Of(line);
        EXPECT_GT(m.seconds, 0.25f);
        EXPECT_GT(m.voicedShare, 0.15f) << "voiced frames";
        EXPECT_LT(m.lowShare, 0.2f) << "the energy mostly above 100 Hz";
    }
    EXPECT_GT(Peak(mix), 0.001f) << "heard in the null device's mix";
}

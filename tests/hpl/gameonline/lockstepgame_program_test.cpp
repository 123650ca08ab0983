// One online game between two processes on this machine: each runs the program's game module
// headless over the sample game folder, both consoles join one game session through the loopback
// service over 127.0.0.1 and switch it to lock-step, and each console's pad script drives its own
// side's player (the host the home side, the joiner the away side) while the computer plays the
// rest, in one-minute quarters. Both play to the final buzzer on the same state in every frame and
// end on the same box score, one frame message the joiner's wire loses being asked for again; when
// the joiner's process is killed, the host's session hears that its console left and its frames go
// on without it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio/voicepool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/control.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/observer.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/padconfig.h"
#include "core/maths.h"
#include "core/ticks.h"
#include "host/input/input.h"
#include "host/sound/sound.h"
#include "platform/controller.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/exhibition_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/lockstep_udp.h"
#include "tests/support/loopback_game_session.h"
#include "tests/support/temp_folder.h"
#include "video/movie.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr uint32_t kSeed = 2;
constexpr int32_t kMaxFrames = 60 * 2400;  // room for overtimes, as the computer games allow
constexpr int32_t kLostFrameMessage = 300;  // the frame message of the joiner's that its wire loses
constexpr uint32_t kHostIdentity = 0xA1, kJoinerIdentity = 0xB2;
// A pad of a make the program knows, which takes its built-in configuration.
const HostInputNullPad kPad = {0x045E, 0x028E, 1, u"Known", 16, 1, 0xFF};

// The client stepped as the game's frames step it until `done`, or `seconds` of real time.
template <typename DONE> bool Step(float seconds, DONE done)
{
    return loopback::RunFor(seconds, [&] {
        OnlineSession_UpdateAll(0.01f);
        return done();
    });
}

// The frames' own clock, as a scripted run of the program has it: the pads are polled and the
// voices played by frame steps, so every run of the check gives its consoles the same input in the
// same frames (by the wall clock a press lasted as many frames as the machine drew in its time).
struct FRAME_CLOCK {
    static inline int64_t steps = 0;
    static int64_t Ticks() { return steps * Time_TicksPerSecond() / 60; }
    static void Install()
    {
        Controller_SetTickSource(Ticks);
        HostSound_SetNullClock(Ticks);
        Snd_SetTickSource(Ticks);
        Movie_SetTickSource(Ticks);
    }
};

// A console's pad: the stick sweeps round for a few seconds at a time and rests between, and a
// face button comes now and then.
struct PAD_SCRIPT {
    int32_t console;
    bool StickOn(int32_t frame) const { return (frame / 120 + console) % 3 != 0; }
    HostInputPadState At(int32_t frame) const
    {
        HostInputPadState st = HostInputNull_CenteredPadState();
        if (StickOn(frame)) {
            const float a = 0.011f * static_cast<float>(frame) + 2.0f * static_cast<float>(console);
            st.x = static_cast<int32_t>(std::lround((std::sin(a) + 1.0f) * 65535.0f / 2.0f));
            st.y = static_cast<int32_t>(std::lround((std::cos(a) + 1.0f) * 65535.0f / 2.0f));
        }
        if ((frame + 53 * console) % 150 < 6) st.buttons[(frame / 150 + console) % 4] = 0x80;
        return st;
    }
};

// The joiner's wire: one frame message of its lost, the rest sent as the session sends them.
struct LOSSY_WIRE {
    static inline int32_t sent = 0;
    static inline int32_t loseAt = -1;
    static void Send(int32_t console, const void* bytes, int32_t length)
    {
        if (sent++ == loseAt) return;
        SessionTransport_SendFrame(console, bytes, length);
    }
};

// What the host's session told its watchers and its owner about the joiner's going.
struct LEAVE_WATCH final : OBSERVER {
    static inline int32_t removed = 0;
    static inline int32_t reportedLost = 0;
    void OnNotify(uint32_t event, uintptr_t) override { removed += event == CONSOLE_REMOVED ? 1 : 0; }
    static void Lost(ONLINESESSION*, int32_t) { ++reportedLost; }
};

// One console's process: the engine, the sample game folder and the exhibition brought up as the
// game checks bring them up, the session, the lock-step game and its lines (one a frame, then the box score).
class CONSOLE_GAME final : public InAnExhibition {
public:
    void TestBody() override {}
    int Run(const loopback::SERVICE& service, int32_t role, uint16_t hostBase, int32_t loseAt, int up, int go, const std::string& out);

private:
    ONLINESESSION* HostSession(int up);
    ONLINESESSION* JoinSession(uint16_t hostBase);
    void PlayFrame(const PAD_SCRIPT& script, int32_t frame);

    int32_t pad_ = -1;
};

void CONSOLE_GAME::PlayFrame(const PAD_SCRIPT& script, int32_t frame)
{
    const HostInputPadState st = script.At(frame);
    HostInputNull_SetPadState(pad_, &st);
    ++FRAME_CLOCK::steps;
    Lib_Update();  // the controllers' tick reads the pad
    Main_UpdateInput(kStep);
    OnlineClient_PollConnected();
    OnlineSession_UpdateAll(kStep);
    Game_MenuUpdate(nullptr);
}

ONLINESESSION* CONSOLE_GAME::HostSession(int up)
{
    ONLINESESSION* s = OnlineSession_Create(ONLINESESSION_GAME, 1);
    OnlineSession_SetActive(s);
    const HOST_RECORD record = {nullptr, LEAVE_WATCH::Lost, 2, 0, {0, 0}};
    const int32_t ok = s->Host(&record) && Step(10.0f, [&] { return s->consoleCount == 1 && s->status == ONLINESESSION_IDLE; }) ? 1 : 0;
    if (write(up, &ok, sizeof ok) != static_cast<ssize_t>(sizeof ok) || !ok) return nullptr;
    return Step(30.0f, [&] { return s->consoleCount == 2; }) ? s : nullptr;
}

ONLINESESSION* CONSOLE_GAME::JoinSession(uint16_t hostBase)
{
    ONLINESESSION* s = loopback_game::FindAndJoin(kHostIdentity, hostBase);
    if (s == nullptr) return nullptr;
    return Step(30.0f, [&] { return s->consoleCount == 2 && static_cast<ONLINEGAMESESSION*>(s)->recordSent; }) ? s : nullptr;
}

// Exit codes: 0 played; 10 and up a step that failed (the line file says no more).
int CONSOLE_GAME::Run(const loopback::SERVICE& service, int32_t role, uint16_t hostBase, int32_t loseAt, int up, int go, const std::string& out)
{
    SetUp();
    if (HasFatalFailure()) return 10;
    loopback::UseService(service);
    FRAME_CLOCK::Install();
    Controller_Init();
    pad_ = HostInputNull_PlugPad(&kPad);
    for (int32_t i = 0; i < 4; ++i) Lib_Update();
    PadConfig_Init();
    loopback_game::UseBase(role == 0 ? kHostIdentity : kJoinerIdentity, role == 0 ? hostBase : static_cast<uint16_t>(hostBase + 200));
    if (!loopback::SignIn()) return 11;
    // The host's game is up before the joiner looks for it.
    int32_t word = 0;
    if (role == 1 && read(go, &word, sizeof word) != static_cast<ssize_t>(sizeof word)) return 13;
    ONLINESESSION* s = role == 0 ? HostSession(up) : JoinSession(hostBase);
    if (s == nullptr) return 12;
    word = 2;
    if (write(up, &word, sizeof word) != static_cast<ssize_t>(sizeof word)) return 13;
    // Both consoles in, both told to start; the session goes on meanwhile (the joiner's record
    // still travels to the host).
    if (!Step(30.0f, [&] {
            pollfd p = {go, POLLIN, 0};
            return poll(&p, 1, 0) == 1;
        }) ||
        read(go, &word, sizeof word) != static_cast<ssize_t>(sizeof word))
        return 14;
    LEAVE_WATCH watch;
    s->Attach(&watch);
    ONLINEGAMESESSION* game = static_cast<ONLINEGAMESESSION*>(s);
    // The frame delay follows the session's latency estimate: pinned, so that every run of the
    // check applies each pad's input in the same frame (a measured one varies from run to run).
    game->latency = 100.0f;
    if (ONLINEGAMESESSION_StartLockstep(game) != 1) return 15;
    if (role == 1) {
        LOSSY_WIRE::loseAt = loseAt;
        InputSync_Get()->lockstep.desc.send = LOSSY_WIRE::Send;
    }
    // Each console's pad plays its own side: slot 0 is the host's pad, slot 1 the joiner's.
    GameSettings_SetControllerSide(0, 1);
    GameSettings_SetControllerSide(1, 2);
    Rand_GlobalSeed(kSeed);
    in_a_game::LoadAndStartGame();
    if (HasFatalFailure()) return 16;

    FILE* f = std::fopen(out.c_str(), "w");
    if (f == nullptr) return 17;
    const PAD_SCRIPT script{role};
    // A frame in which a pad's player heads where its stick points, turned by the camera heading
    // the input was sampled under, as the stick's own code turns it: the pad drives him.
    int32_t steered[2] = {0, 0}, stickFrames[2] = {0, 0};
    int32_t frame = 0;
    bool over = false;
    for (; frame < kMaxFrames && !over; ++frame) {
        PlayFrame(script, frame);
        std::fprintf(f, "%d %016" PRIx64 " %08x %08x\n", frame, HeadlessGame_StateHash(), InputSync_GetHeldButtons(0, 0),
                     InputSync_GetHeldButtons(1, 0));
        for (int32_t slot = 0; slot < 2; ++slot) {
            const float x = InputSync_GetAnalogButton(slot, 0, 0), y = InputSync_GetAnalogButton(slot, 0, 1);
            const COURT_ACTOR* user = Ctrl_FindPlayerByController(slot);
            if (Game_GetPhase() != PHASE_LIVE || user == nullptr || user->control == nullptr || std::hypot(x, y) < 0.9f) continue;
            ++stickFrames[slot];
            const int32_t want = static_cast<int32_t>(InputSync_GetCameraAngle(slot, 0) + Math_Atan2ToAngle(-x, y)) & 0xFFFF;
            const int32_t off = std::abs(static_cast<int16_t>(static_cast<uint16_t>(want - user->control->desiredHeading)));
            steered[slot] += off < 0x100 ? 1 : 0;
        }
        over = Game_GetState()->gameOver != 0 && Game_GetState()->periodEnded != 0 && GameEnd_IsRunning() != 0;
    }
    std::fprintf(f, "over %d frames %d period %d\n", over ? 1 : 0, frame, Game_GetState()->period);
    // Each side's box score: its points, and a hash of its whole statistics record and of every
    // one of its players' lines.
    for (int32_t side = 0; side < 2; ++side) {
        const GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(TeamAI_GetRecord(side));
        const uint64_t box = GameState_BoxScoreHash(side);
        std::fprintf(f, "points %d box %016" PRIx64 "\n", t->common.rows[0][STAT_LINE_POINTS], box);
    }
    std::fprintf(f, "steered %d %d of %d %d\n", steered[0], steered[1], stickFrames[0], stickFrames[1]);
    std::fprintf(f, "dropped %u resends %u answered %u\n", InputSync_Get()->lockstep.dropped, InputSync_Get()->lockstep.resendsSent,
                 InputSync_Get()->lockstep.resendsAnswered);
    std::fflush(f);
    int32_t done = over ? 1 : 0;
    if (write(up, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) return 18;
    // On after the buzzer until the joiner's process is killed: the host's frames must go on and
    // its session hear that the joiner left.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    for (; elapsed() < std::chrono::seconds(role == 0 ? 60 : 600) && (role == 1 || s->consoleCount == 2); ++frame) PlayFrame(script, frame);
    if (role == 0) {
        // A few frames more without the joiner: none waits for him.
        for (int32_t k = 0; k < 30; ++k, ++frame) PlayFrame(script, frame);
        std::fprintf(f, "left removed %d lost %d consoles %d online %d\n", LEAVE_WATCH::removed, LEAVE_WATCH::reportedLost, s->consoleCount,
                     InputSync_IsOnline());
    }
    std::fclose(f);
    s->Detach(&watch);
    ONLINEGAMESESSION_EndLockstep(game);
    std::_Exit(0);  // the engine's threads go with the process
}

// What a match left: each console's lines and how its process ended.
struct MATCH {
    std::vector<std::string> lines[2];
    int status[2] = {-1, -1};
    int32_t over[2] = {0, 0};
    bool inSession = false;
    bool played = false;
};

class LockstepGameProgram : public loopback::ServiceTest<testing::Test> {
protected:
    // One match of the two consoles, the joiner's wire losing its frame message `loseAt` (-1 none),
    // the joiner's process killed once both played to the buzzer.
    MATCH Play(int32_t loseAt, uint16_t hostBase)
    {
        MATCH m;
        int up[2][2], go[2][2];
        for (int32_t c = 0; c < 2; ++c) {
            if (pipe(up[c]) != 0 || pipe(go[c]) != 0) return m;
        }
        // The consoles' game folders and line files lie in one folder of the match's, which goes
        // with it: a killed console leaves its own behind.
        const TEMP_FOLDER scratch;
        const std::string stem = scratch / "console";
        pid_t children[2] = {-1, -1};
        for (int32_t c = 0; c < 2; ++c) {
            children[c] = fork();
            if (children[c] == 0) {
                setenv("TMPDIR", scratch.Path().c_str(), 1);
                CONSOLE_GAME console;
                std::_Exit(console.Run(service, c, hostBase, loseAt, up[c][1], go[c][0], stem + std::to_string(c)));
            }
        }
        for (int32_t c = 0; c < 2; ++c) close(up[c][1]), close(go[c][0]);
        // The watchdog: a console that waits for ever is killed, and the check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(140);
        const auto ended = [&](int32_t c) { return children[c] < 0 || m.status[c] != -1 || waitpid(children[c], &m.status[c], WNOHANG) == children[c]; };
        const auto readWord = [&](int32_t c, int32_t* word) {
            pollfd p = {up[c][0], POLLIN, 0};
            while (std::chrono::steady_clock::now() < deadline) {
                if (poll(&p, 1, 100) == 1) return read(up[c][0], word, sizeof *word) == static_cast<ssize_t>(sizeof *word);
                if (ended(c)) return false;
            }
            return false;
        };
        int32_t word = 0;
        bool ok = readWord(0, &word) && word == 1;  // the host's game is up
        ok = ok && write(go[1][1], &word, sizeof word) == static_cast<ssize_t>(sizeof word);
        ok = ok && readWord(1, &word) && word == 2;  // the joiner is in
        ok = ok && readWord(0, &word) && word == 2;  // and the host has him
        for (int32_t c = 0; c < 2 && ok; ++c) ok = write(go[c][1], &word, sizeof word) == static_cast<ssize_t>(sizeof word);
        m.inSession = ok;
        m.played = ok && readWord(0, &m.over[0]) && readWord(1, &m.over[1]);
        // The joiner goes; the host must end its frames on its own.
        if (!ended(1)) kill(children[1], SIGKILL), waitpid(children[1], &m.status[1], 0);
        while (std::chrono::steady_clock::now() < deadline && !ended(0)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int32_t c = 0; c < 2; ++c)
            if (!ended(c)) kill(children[c], SIGKILL), waitpid(children[c], &m.status[c], 0);
        for (int32_t c = 0; c < 2; ++c) {
            close(up[c][0]);
            close(go[c][1]);
            m.lines[c] = lockstep_udp::Lines(stem + std::to_string(c));
        }
        return m;
    }
};

// Where a console's summary begins: the line after its frames.
size_t SummaryAt(const std::vector<std::string>& lines)
{
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind("over ", 0) != 0) ++i;
    return i;
}

TEST_F(LockstepGameProgram, TwoConsolesPlayOneGameToTheBuzzerOnOneStateAndOneLeavingHoldsNobody)
{
    const uint16_t base = static_cast<uint16_t>(30000 + getpid() % 45 * 750);
    const MATCH lossy = Play(kLostFrameMessage, base);
    const auto why = [](const MATCH& m) {
        return testing::Message() << "(exit status of the host " << m.status[0] << ", of the joiner " << m.status[1] << ")";
    };
    ASSERT_TRUE(lossy.inSession) << "both consoles are in one game session " << why(lossy);
    ASSERT_TRUE(lossy.played) << "both consoles played their game " << why(lossy);
    EXPECT_TRUE(WIFEXITED(lossy.status[0]) && WEXITSTATUS(lossy.status[0]) == 0) << "the host ended its frames without the joiner " << why(lossy);
    const std::vector<std::string>& a = lossy.lines[0];
    const std::vector<std::string>& b = lossy.lines[1];
    EXPECT_EQ(lossy.over[0], 1) << "the host's game reached the final buzzer";
    EXPECT_EQ(lossy.over[1], 1) << "the joiner's game reached the final buzzer";
    const size_t na = SummaryAt(a), nb = SummaryAt(b);
    ASSERT_LT(na, a.size()) << "the host wrote its summary";
    ASSERT_LT(nb, b.size()) << "the joiner wrote its summary";
    ASSERT_EQ(na, nb) << "both played as many frames";
    size_t parted = 0;
    while (parted < na && a[parted] == b[parted]) ++parted;
    EXPECT_EQ(parted, na) << "the games part at frame " << parted << (parted < na ? ":\n" + a[parted] + b[parted] : "");
    // The box scores: the summary's "over" and both sides' lines.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(a[na + k], b[nb + k]) << "the box scores agree";
    int32_t home = 0, away = 0;
    ASSERT_EQ(std::sscanf(a[na + 1].c_str(), "points %d", &home), 1);
    ASSERT_EQ(std::sscanf(a[na + 2].c_str(), "points %d", &away), 1);
    EXPECT_NE(home, away) << "a game ends with a winner";
    // Each pad drove its side's player: in most of the live frames with its stick pushed he heads
    // where it points.
    int32_t steered[2] = {}, pushed[2] = {};
    ASSERT_EQ(std::sscanf(a[na + 3].c_str(), "steered %d %d of %d %d", &steered[0], &steered[1], &pushed[0], &pushed[1]), 4) << a[na + 3];
    for (int32_t slot = 0; slot < 2; ++slot) {
        EXPECT_GT(pushed[slot], 600) << "slot " << slot << "'s stick was pushed in live play";
        EXPECT_GT(steered[slot] * 2, pushed[slot]) << "slot " << slot << "'s player heads where its stick points";
    }
    // The joiner's wire lost one of its frame messages: the host asked for it again, nothing was
    // refused, and nothing changed: the same match over a wire that loses nothing plays every frame
    // the same and ends on the same box score.
    unsigned dropped = 0, resends = 0, answered = 0;
    ASSERT_EQ(std::sscanf(a[na + 4].c_str(), "dropped %u resends %u answered %u", &dropped, &resends, &answered), 3) << a[na + 4];
    EXPECT_EQ(dropped, 0u);
    EXPECT_GT(resends, 0u) << "the host asked again for the frame the joiner's wire lost";
    ASSERT_EQ(std::sscanf(b[nb + 4].c_str(), "dropped %u resends %u answered %u", &dropped, &resends, &answered), 3) << b[nb + 4];
    EXPECT_EQ(dropped, 0u);
    EXPECT_GT(answered, 0u) << "the joiner sent it again";
    const MATCH clean = Play(-1, static_cast<uint16_t>(base + 375));
    ASSERT_TRUE(clean.played) << "the match over a wire that loses nothing was played " << why(clean);
    const std::vector<std::string>& c = clean.lines[0];
    ASSERT_EQ(SummaryAt(c), na) << "the match without the loss played as many frames";
    size_t same = 0;
    while (same < na && c[same] == a[same]) ++same;
    EXPECT_EQ(same, na) << "the loss changed frame " << same;
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(c[na + k], a[na + k]) << "the box scores agree with and without the loss";
    // The host's session heard that the joiner left and reported its game lost, with no wait.
    ASSERT_GT(a.size(), na + 5) << "the host's frames went on after the joiner was killed";
    int removed = 0, lost = 0, consoles = 0, online = 0;
    ASSERT_EQ(std::sscanf(a[na + 5].c_str(), "left removed %d lost %d consoles %d online %d", &removed, &lost, &consoles, &online), 4) << a[na + 5];
    EXPECT_EQ(removed, 1) << "the session's watchers heard the console leave";
    EXPECT_GE(lost, 1) << "the session's owner heard its game was lost";
    EXPECT_EQ(consoles, 1);
}

}  // namespace

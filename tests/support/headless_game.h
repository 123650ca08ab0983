// A headless game for gameplay tests: a writer-made roster of two teams loaded as a snapshot,
// the game data prepared from it, the gameplay initialised over the stand-ins, a fixed-step
// frame driver with scripted input slots, and a hash of the simulation state (the gameplay
// clock, the random generator, the game state, every actor and its motion, the event log, every ball) that two runs from one
// seed and one script must agree on. Header only: a test folder that uses it links
// basketball_ai and tools_roster.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/statehash.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mascot.h"
#include "gfx/model.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/game_settings.h"
#include "tests/support/league_slots.h"

struct HEADLESS_GAME_OPTIONS {
    int32_t gameType = 0;
    int32_t subType = 0;
    int32_t practiceMode = 0;
    int32_t playersPerSide = 5;
    float gameSpeed = 0.5f;
    uint32_t seed = 1;
    int32_t teamSize = 13;  // roster players a team
    int32_t mascot = 1;     // the stadium has its mascot
    int32_t dressed = 0;    // the dressed roster: named files and staff (head coaches, assistants)
    int32_t vipProfiles[2] = {-1, -1};                     // the VIP each side plays back
    int32_t controllerSides[GAMESETTINGS_CONTROLLERS] = {};  // 1 home, 2 away
};

// One scripted press: buttons newly pressed on a slot's applied layer in one frame.
struct HEADLESS_PRESS {
    int32_t frame;
    int32_t slot;
    uint32_t buttons;
};

// The simulation state's hash, as the program computes it.
inline uint64_t HeadlessGame_StateHash() { return GameState_Hash(); }

class HEADLESS_GAME {
public:
    HEADLESS_GAME() = default;
    HEADLESS_GAME(const HEADLESS_GAME&) = delete;
    HEADLESS_GAME& operator=(const HEADLESS_GAME&) = delete;
    ~HEADLESS_GAME() { Stop(); }

    // Two teams of teamSize players (every player his own ratings and height), team 0 at home.
    static std::vector<uint8_t> WriteRoster(int32_t teamSize)
    {
        ROSTER_WRITER w;
        w.SetCount(ROSTER_TABLE_PLAYERS, 2 * teamSize);
        w.SetCount(ROSTER_TABLE_TEAMS, 2);
        w.SetCount(ROSTER_TABLE_ARENAS, 1);
        w.SetCount(ROSTER_TABLE_SEASON_STATS, 2 * teamSize);  // free season lines, none taken yet
        w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, 0)->kind = 1;
        for (int32_t i = 0; i < 2 * teamSize; ++i) {
            PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
            p->playerId = static_cast<uint16_t>(i + 1);
            for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(45 + (i * 7 + r * 3) % 54);
            p->height = PlayerHeight(i);
            for (int16_t& slot : p->seasonSlots) slot = -1;
        }
        for (int32_t t = 0; t < 2; ++t) {
            w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->playerCount = static_cast<uint8_t>(teamSize);
            w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->teamId = static_cast<uint16_t>(t + 1);
            for (int32_t k = 0; k < teamSize; ++k) {
                w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, t * teamSize + k);
            }
        }
        return w.Write();
    }

    // Two teams of teamSize players with every file of theirs named: uniforms "home101" and
    // "away102", head coaches 11 and 12, assistants 21 and 22, player i with head 100 + i; sized,
    // every player has the height he has in WriteRoster. As the sample league, every player has
    // the position, body and ratings of the sample league's record of his number and the clubs'
    // rotation minutes (teams of thirteen).
    static std::vector<uint8_t> WriteDressedRoster(int32_t teamSize, bool sized = false, bool asSampleLeague = false)
    {
        ROSTER_WRITER w;
        w.SetCount(ROSTER_TABLE_PLAYERS, 2 * teamSize);
        w.SetCount(ROSTER_TABLE_TEAMS, 2);
        w.SetCount(ROSTER_TABLE_ARENAS, 1);
        w.SetCount(ROSTER_TABLE_STAFF, 4);
        w.SetCount(ROSTER_TABLE_UNIFORMS, 2);
        w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, 0)->kind = 1;
        for (int32_t i = 0; i < 2 * teamSize; ++i) {
            PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
            p->playerId = static_cast<uint16_t>(i + 1);
            p->headId = static_cast<uint16_t>(100 + i);
            for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(45 + (i * 7 + r * 3) % 54);
            if (sized) p->height = PlayerHeight(i);
            if (asSampleLeague) RosterWriter_SetSamplePlayer(p, ROSTER_TABLE_PLAYERS, i);
        }
        if (asSampleLeague) RosterWriter_AddRotations(&w, 2);
        for (int32_t t = 0; t < 2; ++t) {
            TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
            team->playerCount = static_cast<uint8_t>(teamSize);
            team->teamId = static_cast<uint16_t>(t + 1);
            team->teamNumber = static_cast<uint16_t>(101 + t);
            for (int32_t k = 0; k < teamSize; ++k) w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, t * teamSize + k);
            for (int32_t role = 0; role < 2; ++role) {
                const int32_t s = 2 * t + role;
                STAFF_RECORD* staff = w.As<STAFF_RECORD>(ROSTER_TABLE_STAFF, s);
                staff->role = static_cast<uint8_t>(role);
                staff->word8 = static_cast<uint16_t>(11 + 10 * role + t);
                staff->teamId = static_cast<uint16_t>(t + 1);
                w.RefRecord(ROSTER_TABLE_TEAMS, t, 268u + 4u * role, ROSTER_TABLE_STAFF, s);
                if (asSampleLeague) RosterWriter_SetSampleCoachProfile(staff, s);
            }
            if (asSampleLeague) RosterWriter_SetSampleTeamTuning(team);
            UNIFORM_RECORD* uniform = w.As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, t);
            uniform->teamNumber = static_cast<uint16_t>(101 + t);
            uniform->away = static_cast<uint8_t>(t);
            w.RefString(ROSTER_TABLE_UNIFORMS, t, 8, w.AddString(t == 0 ? u"home101" : u"away102"));
        }
        // One first and one last name in the name tables, with no speech id: the players have no
        // names, and a check that gives one a recorded name takes these.
        w.SetCount(ROSTER_TABLE_FIRST_NAMES, 1);
        w.SetCount(ROSTER_TABLE_LAST_NAMES, 1);
        w.RefString(ROSTER_TABLE_FIRST_NAMES, 0, 0, w.AddString(u"Eli"));
        w.RefString(ROSTER_TABLE_LAST_NAMES, 0, 0, w.AddString(u"Dunn"));
        return w.Write();
    }
    // The file of a dressed roster's player i: "<stem><100 + i>.iff" (stems "png" and "pshoewhite":
    // the dressed teams wear white).
    static std::string DressedPlayerFile(const char* stem, int32_t i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d.iff", stem, 100 + i);
        return name;
    }
    // Every file the game loader asks for of a dressed roster's teams, coaches and players.
    static std::vector<std::string> DressedRosterFiles(int32_t teamSize)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < 2 * teamSize; ++i) {
            names.push_back(DressedPlayerFile("png", i));
            names.push_back(DressedPlayerFile("pshoewhite", i));
        }
        for (const char* name : {"home101.iff", "away102.iff", "coach011.iff", "coach012.iff", "coach021.iff", "coach022.iff"})
            names.push_back(name);
        return names;
    }

    // Settings, roster, game data and gameplay init. False when the roster does not load.
    bool Start(const HEADLESS_GAME_OPTIONS& options = HEADLESS_GAME_OPTIONS())
    {
        Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        TeamPlay_SetOffenceChoice(-1);  // a forced offence outlives the game that set it
        LeagueSlots_Install();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        GameSettingsTest_PlainGame();
        s->gameType = options.gameType;
        s->subType = options.subType;
        s->practiceKind = options.practiceMode;
        s->playersPerSide = options.playersPerSide;
        s->gameSpeed = options.gameSpeed;
        GameSettings_SetHomeSideProfile(options.vipProfiles[0] >= 0 ? Profile_GetSlot(options.vipProfiles[0]) : nullptr);
        GameSettings_SetAwaySideProfile(options.vipProfiles[1] >= 0 ? Profile_GetSlot(options.vipProfiles[1]) : nullptr);
        for (int32_t i = 0; i < GAMESETTINGS_CONTROLLERS; ++i) s->controllers[i].side = options.controllerSides[i];
        // The stadium's mascot: a mascot over an empty model stands in for the home package's.
        if (options.mascot) Mascot_InitFromModel(&m_mascotModel);
        Rand_GlobalSeed(options.seed);
        InputSync_Init();
        Roster_Init();
        m_rosterUp = true;
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(options.dressed ? WriteDressedRoster(options.teamSize) : WriteRoster(options.teamSize));
        if (!Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1)) return false;
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        GameData_Prepare(nullptr);
        Game_InitGameplay();
        m_running = true;
        m_frame = 0;
        return true;
    }

    // Start, then live play at once: the home side on offence, its first on-court player holding
    // the game ball, every player left to the computer. The players stay where the set-up stands
    // them, beside the court: they travel by their clips' root motion and no clip package is
    // loaded (a test that wants them to move loads a MOVES_PACKAGE).
    bool StartLive(const HEADLESS_GAME_OPTIONS& options = HEADLESS_GAME_OPTIONS())
    {
        if (!Start(options)) return false;
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
        return true;
    }

    void Stop()
    {
        if (m_running) {
            Game_ShutdownGameplay();
            GameData_Release();
            // The side records outlive a game: the next test finds them without a game state.
            for (int32_t side = 0; side < 2; ++side) {
                TeamAI_GetRecord(side)->gameState = nullptr;
                TeamAI_GetControlRecord(side)->flags = 0;
            }
            m_running = false;
        }
        Mascot_Shutdown();
        if (m_rosterUp) {
            Roster_Shutdown();
            InputSync_Shutdown();
            m_rosterUp = false;
        }
    }

    // Gameplay shut down and initialised again over the same roster and game data, keeping the
    // stand-in answers and settings a test set after Start (Start itself clears them).
    void Reinit()
    {
        if (!m_running) return;
        Game_ShutdownGameplay();
        Game_InitGameplay();
        m_frame = 0;
    }

    void SetScript(std::vector<HEADLESS_PRESS> presses) { m_script = std::move(presses); }

    // One frame: the script's presses for this frame on the applied layers, then the gameplay.
    void Step(float dt = 1.0f / 60.0f)
    {
        INPUT_SYNC* sync = InputSync_Get();
        for (INPUT_SLOT& slot : sync->slots) {
            slot.applied.pressed = 0;
            slot.applied.consumed = 0;
        }
        for (const HEADLESS_PRESS& p : m_script) {
            if (p.frame == m_frame && p.slot >= 0 && p.slot < INPUT_SLOT_COUNT) {
                sync->slots[p.slot].applied.pressed |= p.buttons;
                sync->slots[p.slot].applied.held |= p.buttons;
            }
        }
        Game_UpdateGameplay(dt);
        ++m_frame;
    }

    void Run(int32_t frames, float dt = 1.0f / 60.0f)
    {
        for (int32_t i = 0; i < frames; ++i) Step(dt);
    }

    int32_t Frame() const { return m_frame; }

    uint64_t StateHash() const { return HeadlessGame_StateHash(); }

private:
    static float PlayerHeight(int32_t i) { return 180.0f + static_cast<float>(i % 9) * 3.0f; }

    std::vector<HEADLESS_PRESS> m_script;
    int32_t m_frame = 0;
    bool m_running = false;
    bool m_rosterUp = false;
    MODEL_INSTANCE m_mascotModel{};
};

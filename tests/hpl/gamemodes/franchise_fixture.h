// A franchise on a writer-made league of four teams of nine players, each team with a head
// coach, a scout, a general manager and an owner, and a pool of free coaches; the options the
// franchise reads are set as each test needs them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/stringres.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/roster/rosterwriter.h"
#include "tools/text/franchisetexts.h"

class FranchiseTest : public TextTest {
protected:
    enum { TEAMS = 4, PLAYERS = 9, STAFF_PER_TEAM = 4, FREE_STAFF = 4 };
    enum : uint32_t {
        OPTION_CHEMISTRY = 0x28C,
        OPTION_MORALE = 0x290,
        OPTION_CHEMISTRY_SWING = 0x294,
        OPTION_SEASON_FATIGUE = 0x298,
        OPTION_FANTASY_DRAFT = 0x29C,
        OPTION_TRADE_DEADLINE = 0x20C,
    };

    // Team ids as the sample league numbers them (5 is the champion of a new franchise).
    static constexpr uint16_t kTeamIds[TEAMS] = {5, 15, 25, 35};

    // `scheduleSlots`: the size of the roster's schedule table 0 (none by default); `seasonStats`:
    // the records of the season statistics table (none by default).
    static std::vector<uint8_t> WriteRoster(int32_t scheduleSlots = 0, int32_t seasonStats = 0)
    {
        ROSTER_WRITER w;
        if (scheduleSlots > 0) w.SetCount(ROSTER_TABLE_SCHEDULE0, scheduleSlots);
        if (seasonStats > 0) w.SetCount(ROSTER_TABLE_SEASON_STATS, seasonStats);
        const int32_t players = TEAMS * PLAYERS;
        const int32_t staff = TEAMS * STAFF_PER_TEAM + FREE_STAFF;
        w.SetCount(ROSTER_TABLE_PLAYERS, players);
        w.SetCount(ROSTER_TABLE_TEAMS, TEAMS);
        w.SetCount(ROSTER_TABLE_STAFF, staff);
        w.SetCount(ROSTER_TABLE_POOL, 1);  // an empty free-agent pool
        for (int32_t i = 0; i < players; ++i) {
            PLAYER_RECORD* p = w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i);
            p->playerId = static_cast<uint16_t>(1000 + i);
            p->position = static_cast<uint8_t>(i % 5);
            p->weight = 200.0f + static_cast<float>(i);
            for (int32_t r = 0; r < 50; ++r) p->ratings[r] = static_cast<uint8_t>(60 + (i * 7 + r * 3) % 35);
            for (int16_t& slot : p->seasonSlots) slot = -1;
            w.RefString(ROSTER_TABLE_PLAYERS, i, 0, w.AddString(u"Last" + std::u16string(1, char16_t(u'A' + i % 26))));
            w.RefString(ROSTER_TABLE_PLAYERS, i, 4, w.AddString(u"First" + std::u16string(1, char16_t(u'A' + i % 26))));
        }
        static const uint8_t kRoles[STAFF_PER_TEAM] = {0, 4, 5, 6};
        for (int32_t s = 0; s < staff; ++s) {
            STAFF_RECORD* m = w.As<STAFF_RECORD>(ROSTER_TABLE_STAFF, s);
            const bool employed = s < TEAMS * STAFF_PER_TEAM;
            m->role = employed ? kRoles[s % STAFF_PER_TEAM] : 0;
            m->teamId = employed ? kTeamIds[s / STAFF_PER_TEAM] : uint16_t{0xFFFFu};
            m->bytes28[0] = static_cast<uint8_t>(s % 4);
            w.RefString(ROSTER_TABLE_STAFF, s, 0, w.AddString(std::u16string(1, char16_t(u'K' + s % 10)) + u"aye"));
            w.RefString(ROSTER_TABLE_STAFF, s, 4, w.AddString(u"Staff"));
        }
        for (int32_t t = 0; t < TEAMS; ++t) {
            TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
            team->playerCount = PLAYERS;
            team->teamId = kTeamIds[t];
            team->state = static_cast<uint8_t>(t % 2);
            w.RefString(ROSTER_TABLE_TEAMS, t, 144, w.AddString(u"City" + std::u16string(1, char16_t(u'0' + t))));
            for (int32_t k = 0; k < PLAYERS; ++k) {
                w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, t * PLAYERS + k);
                w.RefRecord(ROSTER_TABLE_PLAYERS, t * PLAYERS + k, 16, ROSTER_TABLE_TEAMS, t);
                if (k < 5) w.RefRecord(ROSTER_TABLE_TEAMS, t, 312u + 4u * k, ROSTER_TABLE_PLAYERS, t * PLAYERS + k);
            }
            for (int32_t k = 0; k < STAFF_PER_TEAM; ++k)
                w.RefRecord(ROSTER_TABLE_TEAMS, t, 268u + 4u * k, ROSTER_TABLE_STAFF, t * STAFF_PER_TEAM + k);
        }
        return w.Write();
    }

    // A fixture whose checks keep season statistics gives the table its records.
    virtual int32_t SeasonStatRecords() const { return 0; }

    void SetUp() override
    {
        TextTest::SetUp();
        // The franchise's wordings, as the sample game folder carries them.
        StringRes_RegisterHandler();
        std::vector<TEXT_TABLE_ROW> rows;
        FranchiseTexts_AddSample(&rows, false);
        AddDatabase(rows, 0, "franchise_loc");
        ASSERT_NE(LoadTables(FRANCHISE_TEXT_FILE_NAME, FranchiseTexts_WriteArchive(), Hash_Wide(FRANCHISE_TEXT_PACKAGE_NAME)),
                  nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        GameSettings_Init();
        GameMode_Reset();
        Calendar_Clear();
        Roster_Init();
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(WriteRoster(0, SeasonStatRecords()));
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        for (uint32_t o : {OPTION_CHEMISTRY, OPTION_MORALE, OPTION_CHEMISTRY_SWING, OPTION_SEASON_FATIGUE,
                           OPTION_FANTASY_DRAFT, OPTION_TRADE_DEADLINE})
            SetOption(o, 0);
        SetOption(OPTION_CHEMISTRY, 1);
        SetOption(OPTION_MORALE, 1);
    }
    void TearDown() override
    {
        Franchise_Quit(nullptr);
        GameMode_Reset();
        Calendar_Clear();
        Roster_Shutdown();
        GameSettings_Init();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
        TextTest::TearDown();
        StringRes_UnregisterHandler();
    }

    // The sample game folder's league in place of the test's own.
    static void LoadSampleLeague()
    {
        Roster_Shutdown();
        Roster_Init();
        ROSTER_WRITER w;
        RosterWriter_BuildSample(&w);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    }
    static void SetOption(uint32_t offset, int32_t value) { std::memcpy(GameSettings_GetOptions() + offset, &value, 4); }
    static TEAM_RECORD* Team(int32_t t) { return Roster_GetTeam(t); }
    static PLAYER_RECORD* Player(int32_t t, int32_t k) { return Roster_GetTeam(t)->players[k]; }

    // A franchise started with the given teams run by users, slot by slot.
    void StartWithUsers(std::initializer_list<int32_t> teams)
    {
        Franchise_Start();
        for (int32_t t : teams) {
            GameMode_SetUserTeam(Team(t), 1);
            Franchise_AssignUserSlot(Team(t));
        }
        Franchise_SetActiveTeam(GameMode_GetFirstFlaggedTeam());
    }
};

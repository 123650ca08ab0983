// The live statistics blocks the statistics store reads, filled directly for tests that need a
// statistic's value without playing for it. A player without a game record and a side without a
// team block get one held here for as long as the holder lives. Header only.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestats.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"

class STAT_BLOCKS {
public:
    STAT_BLOCKS() = default;
    STAT_BLOCKS(const STAT_BLOCKS&) = delete;
    STAT_BLOCKS& operator=(const STAT_BLOCKS&) = delete;
    ~STAT_BLOCKS() { Release(); }

    GAME_STAT_RECORD* Player(const PLAYER_RECORD* player)
    {
        PLAYER_RECORD* p = const_cast<PLAYER_RECORD*>(player);
        if (p->gameRecord == nullptr) {
            players_.emplace_back();
            p->gameRecord = &players_.back();
            linked_.push_back(p);
        }
        return &static_cast<PLAYER_GAME_RECORD*>(p->gameRecord)->stats;
    }

    // The block of the side the team is read as: the away side for the away game team, else home.
    GAME_TEAM_STAT_RECORD* Team(const TEAM_RECORD* team)
    {
        TEAM_AI_RECORD* side = team != nullptr && team == Game_GetAwayTeam() ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
        if (GameStats_GetTeamRecord(side) == nullptr) {
            teams_.emplace_back();
            sides_.push_back(side);
            GameStats_SetSideTeamRecord(side, &teams_.back());
        }
        return GameStats_GetTeamRecord(side);
    }

    // A base statistic's value in one period slot (0 the whole game).
    void SetPlayer(const PLAYER_RECORD* p, int32_t stat, float value, int32_t slot = 0) { Write(Player(p), stat, value, slot); }
    void SetTeam(const TEAM_RECORD* team, int32_t stat, float value, int32_t slot = 0) { WriteTeam(Team(team), stat, value, slot); }

    // The same into blocks that exist (a game's own); nothing for a null block.
    static void Write(GAME_STAT_RECORD* r, int32_t stat, float value, int32_t slot = 0)
    {
        if (r == nullptr) return;
        if (stat == 15)
            r->defence[slot][STAT_DEFENCE_FOULS] = Whole(value);
        else if (stat == 53)
            GameStats_SetStarted(r, Whole(value));
        else if (stat == 24 || stat == 48)
            r->playingTime.time = stat == 48 ? value * 60.0f + 1.0f : value;
        else
            Set(r, stat, value, slot);
    }
    static void WriteTeam(GAME_TEAM_STAT_RECORD* t, int32_t stat, float value, int32_t slot = 0)
    {
        if (t == nullptr) return;
        if (stat == 15) {
            t->teamFouls[slot] = Whole(value);
        } else if (stat == 29 && slot == 0) {
            // Kept through the team's recompute, which adds the adjustment to its players' points.
            t->pointsAdjustment += Whole(value) - t->common.rows[0][STAT_LINE_POINTS];
            t->common.rows[0][STAT_LINE_POINTS] = Whole(value);
        } else {
            Set(&t->common, stat, value, slot);
        }
    }
    static void Score(int32_t home, int32_t away)
    {
        WriteTeam(GameStats_GetTeamRecord(TeamAI_GetHomeRecord()), 29, static_cast<float>(home));
        WriteTeam(GameStats_GetTeamRecord(TeamAI_GetAwayRecord()), 29, static_cast<float>(away));
    }

    void Release()
    {
        for (PLAYER_RECORD* p : linked_) p->gameRecord = nullptr;
        for (TEAM_AI_RECORD* s : sides_) GameStats_SetSideTeamRecord(s, nullptr);
        linked_.clear();
        sides_.clear();
        players_.clear();
        teams_.clear();
    }

private:
    static int32_t Whole(float v) { return static_cast<int32_t>(std::lround(v)); }

    static void Set(GAME_STAT_RECORD* r, int32_t stat, float value, int32_t slot)
    {
        const int32_t v = Whole(value);
        auto fraction = [&](int32_t made, int32_t attempted) {
            r->rows[slot][made] = Whole(value * 1000.0f);
            r->rows[slot][attempted] = 1000;
        };
        switch (stat) {
        case 1: r->rows[slot][STAT_LINE_FREE_THROWS_MADE] = v; break;
        case 2: r->rows[slot][STAT_LINE_FREE_THROWS_ATTEMPTED] = v; break;
        case 3: case 5: r->rows[slot][STAT_LINE_TWOS_MADE] = v; break;
        case 4: case 6: r->rows[slot][STAT_LINE_TWOS_ATTEMPTED] = v; break;
        case 7: r->rows[slot][STAT_LINE_THREES_MADE] = v; break;
        case 8: r->rows[slot][STAT_LINE_THREES_ATTEMPTED] = v; break;
        case 11: r->rebounds[slot].offensive = v; break;
        case 12: case 30: r->rebounds[slot].defensive = v; break;
        case 13: r->defence[slot][STAT_DEFENCE_STEALS] = v; break;
        case 14: r->defence[slot][STAT_DEFENCE_BLOCKS] = v; break;
        case 16: r->defence[slot][STAT_DEFENCE_ASSISTS] = v; break;
        case 17: r->defence[slot][STAT_DEFENCE_TURNOVERS] = v; break;
        case 25: fraction(STAT_LINE_FREE_THROWS_MADE, STAT_LINE_FREE_THROWS_ATTEMPTED); break;
        case 27: fraction(STAT_LINE_TWOS_MADE, STAT_LINE_TWOS_ATTEMPTED); break;
        case 28: fraction(STAT_LINE_THREES_MADE, STAT_LINE_THREES_ATTEMPTED); break;
        case 29: r->rows[slot][STAT_LINE_POINTS] = v; break;
        case 64: r->defence[slot][STAT_DEFENCE_PLUS_MINUS] = v; break;
        default: ADD_FAILURE() << "no block field is set for statistic " << stat;
        }
    }

    std::deque<PLAYER_GAME_RECORD> players_;
    std::deque<GAME_TEAM_STAT_RECORD> teams_;
    std::vector<PLAYER_RECORD*> linked_;
    std::vector<TEAM_AI_RECORD*> sides_;
};

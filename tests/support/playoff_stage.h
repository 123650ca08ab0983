// A league in its playoffs at a chosen round, for tests of what the game does in a playoff game:
// the playoffs mode, a sixteen-team bracket whose four rounds start fifteen days apart and one
// unplayed game in the round asked for (3 the finals). What the league held before comes back when
// the stage goes or is set to -1, so a running game's roster schedule is left as it was.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"

class PLAYOFF_STAGE {
public:
    PLAYOFF_STAGE()
    {
        bracket_ = *Bracket_Get();
        table_ = Schedule_GetTemplate(0);
        tableCount_ = Schedule_GetTemplateCount(0);
        Schedule_SaveState(&schedule_);
        mode_ = GameMode_GetState()->mode;
        phase_ = GameMode_GetPhase();
    }
    ~PLAYOFF_STAGE() { Set(-1); }
    PLAYOFF_STAGE(const PLAYOFF_STAGE&) = delete;
    PLAYOFF_STAGE& operator=(const PLAYOFF_STAGE&) = delete;

    // round 0 to 3: the next game to play lies in that round; -1: the league as it was.
    void Set(int32_t round)
    {
        if (round < 0) {
            *Bracket_Get() = bracket_;
            Schedule_SetTemplate(0, table_, tableCount_);
            Schedule_RestoreState(&schedule_);
            GameMode_GetState()->mode = mode_;
            GameMode_SetPhase(phase_);
            return;
        }
        PLAYOFF_BRACKET* b = Bracket_Get();
        std::memset(b, 0, sizeof *b);
        b->teamCount = 16;
        b->seriesCount = 15;
        for (int32_t r = 0; r < static_cast<int32_t>(BRACKET_ROUNDS); ++r)
            b->roundStart[r] = Date_AddDaysKeepTime(Date_Make(2009, 3, 18, 19, 0), r * static_cast<int32_t>(BRACKET_ROUND_DAYS));
        std::memset(games_, 0, sizeof games_);
        Schedule_SetTemplate(0, games_, GAMES);
        Schedule_LoadTemplate(3, GAMES);
        Schedule_InsertGame(Date_AddDaysKeepTime(b->roundStart[round], 1));
        // The mode's word alone: setting the mode would load the league screens' resources.
        GameMode_GetState()->mode = LEAGUE_MODE_PLAYOFFS;
        GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
    }

private:
    enum { GAMES = 4 };
    SCHEDULE_GAME games_[GAMES] = {};
    PLAYOFF_BRACKET bracket_{};
    SCHEDULE_GAME* table_ = nullptr;
    int32_t tableCount_ = 0;
    SCHEDULE_STATE_RECORD schedule_{};
    int32_t mode_ = 0;
    int32_t phase_ = 0;
};

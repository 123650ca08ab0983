// The team notices a test's code asks the overlays for: the notice slot records each one while the
// recorder lives, and gets back the slot it found when it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "common/code/shell/gamequeries.h"
#include "common/code/txt/texthandle.h"

struct TEAM_NOTICE {
    TEAM_RECORD* team;
    uint32_t text;
};

class TeamNoticeRecorder {
public:
    TeamNoticeRecorder() : kept_(GameQuery_Get()->showTeamNotice)
    {
        Notices().clear();
        GameQuery_Get()->showTeamNotice = [](TEAM_RECORD* team, TEXT_HANDLE text, int32_t, int32_t, int32_t, int32_t) {
            Notices().push_back(TEAM_NOTICE{team, text.word});
        };
    }
    ~TeamNoticeRecorder() { GameQuery_Get()->showTeamNotice = kept_; }
    TeamNoticeRecorder(const TeamNoticeRecorder&) = delete;
    TeamNoticeRecorder& operator=(const TeamNoticeRecorder&) = delete;

    static std::vector<TEAM_NOTICE>& Notices()
    {
        static std::vector<TEAM_NOTICE> notices;
        return notices;
    }
    static void Clear() { Notices().clear(); }
    static uint32_t Count() { return static_cast<uint32_t>(Notices().size()); }

private:
    void (*kept_)(TEAM_RECORD*, TEXT_HANDLE, int32_t, int32_t, int32_t, int32_t);
};

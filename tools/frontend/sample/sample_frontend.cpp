// Writes the sample game folder's front-end archives into the folder given: the logos of the
// sample league's teams, the portraits of its players and of its staff (the roster's people and
// those the franchise makes) and the street options' court pictures.
#include <cstdio>
#include <set>
#include <string>

#include "common/code/menus/portrait.h"
#include "common/code/roster/rosterrecords.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/roster/rosterwriter.h"

// The portrait numbers the franchise gives the people it makes.
constexpr int32_t kMadeFirst = 512, kMadeCount = 56;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_frontend <folder>\n");
        return 2;
    }
    ROSTER_WRITER roster;
    RosterWriter_BuildSample(&roster);
    FRONTEND_CONTENT content;
    for (int32_t t = 0; t < roster.Count(ROSTER_TABLE_TEAMS); ++t) {
        content.teamNumbers.push_back(roster.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->teamNumber);
    }
    for (int32_t a = 0; a < roster.Count(ROSTER_TABLE_ARENAS); ++a) {
        content.courtNumbers.push_back(roster.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, a)->arenaId);
    }
    for (uint32_t table : {ROSTER_TABLE_PLAYERS, ROSTER_TABLE_SECOND_PLAYERS}) {
        for (int32_t i = 0; i < roster.Count(table); ++i) {
            const uint16_t id = roster.As<PLAYER_RECORD>(table, i)->playerId;
            content.portraitNumbers.push_back(static_cast<uint16_t>(id >= 5000 && id < 7000 ? id - 5000 : id));
        }
    }
    std::set<int32_t> people;
    for (int32_t i = 0; i < roster.Count(ROSTER_TABLE_STAFF); ++i) people.insert(roster.As<STAFF_RECORD>(ROSTER_TABLE_STAFF, i)->word8);
    for (int32_t n = kMadeFirst; n < kMadeFirst + kMadeCount; ++n) people.insert(n);
    for (int32_t n : people) content.portraitNumbers.push_back(static_cast<uint16_t>(PORTRAIT_PERSON_BASE + n));
    if (!FrontEndWriter_SaveAll(argv[1], content)) {
        std::fprintf(stderr, "sample_frontend: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

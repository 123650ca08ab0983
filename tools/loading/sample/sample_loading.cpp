// Writes the sample game folder's loading-screen archives into the folder given: the layouts and
// trivia questions, portraits of the sample roster's players and movies of the first three players
// of each league team.
#include <cstdio>

#include "common/code/roster/rosterrecords.h"
#include "tools/loading/loadingwriter.h"
#include "tools/roster/rosterwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_loading <folder>\n");
        return 2;
    }
    ROSTER_WRITER roster;
    RosterWriter_BuildSample(&roster);
    LOADING_SAMPLE_PLAYERS players;
    // Players 0-12 play for the first league team, 13-25 for the second.
    for (int32_t i = 0; i < 26 && i < roster.Count(ROSTER_TABLE_PLAYERS); ++i) {
        const uint16_t number = roster.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, i)->playerId;
        players.portraits.push_back(number);
        if (i % 13 < 3) players.movies.push_back(number);
    }
    if (!LoadingWriter_SaveAll(argv[1], players)) {
        std::fprintf(stderr, "sample_loading: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

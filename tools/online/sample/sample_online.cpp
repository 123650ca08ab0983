// Writes the sample game folder's online resources: the server playlist of the sample league's
// teams, the avatar index and a skin package.
#include <cstdio>

#include "common/code/roster/rosterrecords.h"
#include "tools/online/onlinewriter.h"
#include "tools/roster/rosterwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_online <folder>\n");
        return 2;
    }
    ROSTER_WRITER roster;
    RosterWriter_BuildSample(&roster);
    if (!OnlineWriter_SaveSample(argv[1], roster.Count(ROSTER_TABLE_TEAMS))) {
        std::fprintf(stderr, "sample_online: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

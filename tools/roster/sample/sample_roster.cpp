// Writes the sample league's roster.iff into the folder given (the sample game folder).
#include <cstdio>
#include <string>

#include "tools/archive/archive.h"
#include "tools/roster/rosterwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_roster <output file>\n");
        return 2;
    }
    ROSTER_WRITER writer;
    RosterWriter_BuildSampleFolder(&writer);
    // Compressed, as the shipped archives are.
    if (!Archive_SaveFile(argv[1], RosterWriter_WriteArchive(writer.Write(), 12))) {
        std::fprintf(stderr, "sample_roster: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

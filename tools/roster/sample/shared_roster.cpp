// Writes the loopback online service's one content item: the sample league's roster as a shared
// roster record (the roster's whole room behind a save header), as the service hands it over.
#include <cstdio>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/shell/saverecord.h"
#include "tools/roster/rosterwriter.h"
#include "tools/saves/saverecordwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_shared_roster <output file>\n");
        return 2;
    }
    ROSTER_WRITER writer;
    RosterWriter_BuildSample(&writer);
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
    block.resize(ROSTER_BUFFER_SIZE + 4u, 0);
    std::vector<uint8_t> record = SaveRecord_WriteDownload(SAVE_SRO, block);
    record.resize(block.size() + 8u);  // what the check value covers, unpadded
    if (!SaveRecord_SaveFile(argv[1], record)) {
        std::fprintf(stderr, "sample_shared_roster: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

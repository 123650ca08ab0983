// Writes the sample game folder's global.iff, the archive of resources every screen shares:
// minimal for now, one main-memory block and no resources, so the start-up load succeeds.
#include <cstdio>

#include "tools/archive/archive.h"
#include "zqresource/resource.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_shell <output file>\n");
        return 2;
    }
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    if (!Archive_SaveFile(argv[1], w.WriteStatic())) {
        std::fprintf(stderr, "sample_shell: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Writes the sample game folder's "Director.iff": the placeholder broadcast script.
#include <cstdio>

#include "tools/archive/archive.h"
#include "tools/director/scriptwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_director <Director.iff>\n");
        return 2;
    }
    if (!Archive_SaveFile(argv[1], DirScript_SampleArchive())) {
        std::fprintf(stderr, "sample_director: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Writes the sample game folder's "plays.dat": the placeholder playbook.
#include <cstdio>
#include <vector>

#include "tools/plays/playswriter.h"

// Builds the whole playbook in memory, then writes it out; exits with 2 on wrong usage and 1 on a
// failed write.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_plays <plays.dat>\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = Plays_SampleFile();
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "sample_plays: cannot write %s\n", argv[1]);
        if (f != nullptr) std::fclose(f);
        return 1;
    }
    // Buffered bytes may be written out only at close, so a failure here must fail the run too.
    return std::fclose(f) == 0 ? 0 : 1;
}

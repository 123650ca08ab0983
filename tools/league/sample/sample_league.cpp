// Writes the sample game folder's league download, which the stand-in online client serves as
// the user's leagues.
#include <cstdio>

#include "tools/league/leaguewriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_league <output file>\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = LeagueWriter_Write(*LeagueWriter_SampleLeague());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "sample_league: cannot write %s\n", argv[1]);
        if (f != nullptr) std::fclose(f);
        return 1;
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

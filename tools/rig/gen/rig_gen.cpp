// Compiles the program's rigs into one source file the rig library links.
#include <cstdio>
#include <string>

#include "tools/rig/playerbody.h"

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: rig_gen <output.cpp>\n");
    return 2;
  }
  std::string out;
  {
    RIG_COMPILER c("player body low");
    RigDescribe_PlayerBodyLow(&c);
    out += c.Source("g_rigPlayerBodyLow");
  }
  FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "rig_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

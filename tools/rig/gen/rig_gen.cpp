// Compiles the program's rigs into one source file the rig library links.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/rig/people.h"
#include "tools/rig/mascot.h"
#include "tools/rig/playerbody.h"
#include "tools/rig/playerbodymid.h"
#include "tools/rig/playerface.h"

namespace {

template <typename F> void Add(std::string* out, const char* name, const char* symbol, F describe)
{
  RIG_COMPILER c(name);
  describe(&c);
  *out += c.Source(symbol);
}

// A model-form rig's pool as a constant array, for the start-up check's model.
void AddPool(std::string* out, const char* symbol, const std::vector<float>& pool)
{
  *out += "extern const float " + std::string(symbol) + "[];\nalignas(16) const float " + symbol + "[] = {\n";
  char line[64];
  for (size_t i = 0; i < pool.size(); ++i) {
    std::snprintf(line, sizeof line, "%s%af,%s", i % 4 ? " " : "  ", pool[i], i % 4 == 3 ? "\n" : "");
    *out += line;
  }
  *out += "};\nextern const uint32_t " + std::string(symbol) + "Count;\nconst uint32_t " + symbol +
          "Count = " + std::to_string(pool.size()) + ";\n";
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: rig_gen <output.cpp> [<straight-line low body.cpp>]\n");
    return 2;
  }
  std::string out;
  Add(&out, "player body low", "g_rigPlayerBodyLow", RigDescribe_PlayerBodyLow);
  Add(&out, "player body mid", "g_rigPlayerBodyMid", RigDescribe_PlayerBodyMid);
  Add(&out, "player body high", "g_rigPlayerBodyHigh", RigDescribe_PlayerBodyHigh);
  Add(&out, "referee", "g_rigReferee", RigDescribe_Referee);
  Add(&out, "mascot", "g_rigMascot", RigDescribe_Mascot);
  Add(&out, "player head low", "g_rigPlayerHeadLow", RigDescribe_PlayerHeadLow);
  Add(&out, "player body bench", "g_rigPlayerBodyBench", RigDescribe_PlayerBodyBench);
  Add(&out, "announcer body", "g_rigAnnouncerBody", RigDescribe_AnnouncerBody);
  Add(&out, "sideline head a", "g_rigSidelineHeadA", [](RIG_COMPILER* c) { RigDescribe_Face(c, RIG_FACE_SIDELINE_A); });
  Add(&out, "sideline head b", "g_rigSidelineHeadB", [](RIG_COMPILER* c) { RigDescribe_Face(c, RIG_FACE_SIDELINE_B); });
  Add(&out, "street announcer face", "g_rigStreetAnnouncerFace",
      [](RIG_COMPILER* c) { RigDescribe_Face(c, RIG_FACE_STREET); });
  Add(&out, "announcer head", "g_rigAnnouncerHead",
      [](RIG_COMPILER* c) { RigDescribe_Face(c, RIG_FACE_ANNOUNCER); });
  Add(&out, "street announcer body", "g_rigStreetAnnouncerBody", RigDescribe_StreetAnnouncerBody);
  std::vector<float> mop, head, face;
  Add(&out, "mop boy", "g_rigMopBoy", [&](RIG_COMPILER* c) { RigDescribe_MopBoy(c, &mop); });
  Add(&out, "coach head", "g_rigCoachHead", [&](RIG_COMPILER* c) { RigDescribe_CoachHead(c, &head); });
  Add(&out, "player face", "g_rigPlayerFace", [&](RIG_COMPILER* c) { RigDescribe_PlayerFace(c, &face); });
  AddPool(&out, "g_rigMopBoyPool", mop);
  AddPool(&out, "g_rigPlayerFacePool", face);
  AddPool(&out, "g_rigCoachHeadPool", head);
  FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "rig_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 3) {
    // The benchmark's straight-line low body, over the same constants as the engine's.
    RIG_COMPILER c("player body low");
    RigDescribe_PlayerBodyLow(&c);
    const std::string body = c.StraightLineSource("RigStraight_PlayerBodyLow", "g_rigPlayerBodyLow");
    if (body.empty()) {
      std::fprintf(stderr, "rig_gen: the low body has a node the straight-line form does not write\n");
      return 1;
    }
    const std::string straight =
        "// Written by the rig compiler: do not edit.\n#include <cstring>\n\n#include \"basketball/code/rigs/rigeval.h\"\n"
        "#include \"common/code/animation/mathutil.h\"\n#include \"core/vecmat.h\"\n\nextern const RIG_DATA g_rigPlayerBodyLow;\n"
        "void RigStraight_PlayerBodyLow(const MATRIX4* pose, MATRIX4* bones);\n" + body;
    FILE* g = std::fopen(argv[2], "wb");
    if (g == nullptr || std::fwrite(straight.data(), 1, straight.size(), g) != straight.size() || std::fclose(g) != 0) {
      std::fprintf(stderr, "rig_gen: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}

// The announcers' rig input: the 36 control values become the blocks their face rigs read, so a
// control set by whoever drives a figure reaches the rig's channel weights for either kind of head.
#include "hpl/code/coach/announcer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/rigs/rigs.h"

namespace {

struct FACE_RUN {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[128];
  float weights[16] = {};
  alignas(16) float block[RIG_CONTROL_FLOATS_MAX] = {};
  float controls[ANNOUNCER_CONTROL_VALUES] = {};
  FACE_RUN()
  {
    for (MATRIX4& m : pose) {
      m = MATRIX4{};
      for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    }
    std::memset(bones, 0, sizeof bones);
  }
};

TEST(Announcer, TheFirstControlsYGivesChannelWeightZeroThroughEitherKindOfBlockAndHead)
{
  struct CASE {
    const char* head;
    void (*build)(const float*, float*);
    RIG_EVALUATOR rig;
  };
  const CASE heads[] = {{"sideline A", Announcer_BuildSidelineBlock, RigEval_SidelineHeadA},
                        {"sideline B", Announcer_BuildSidelineBlock, RigEval_SidelineHeadB},
                        {"street", Announcer_BuildStreetBlock, RigEval_StreetAnnouncerFace}};
  const struct {
    float y, weight;
  } values[] = {{0.0f, 0.0f}, {2.5f, 0.4f}, {0.5f, 0.2f}, {-1.0f, 0.0f}};
  for (const CASE& h : heads) {
    for (const auto& v : values) {
      FACE_RUN run;
      run.controls[9] = v.y;  // the first control's y; floats 0 to 7 are not controls
      run.controls[3] = 99.0f;
      h.build(run.controls, run.block);
      h.rig(run.pose, run.block, run.bones, run.weights, 0);
      EXPECT_NEAR(run.weights[0], v.weight, 1e-5f) << h.head << " head, y " << v.y;
    }
  }
}

}  // namespace

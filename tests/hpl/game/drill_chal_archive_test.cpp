// The drill challenges' marker archives as the writer makes them for the sample folder: every
// model a challenge looks up is there with one clip as long as its bands, the cones, move gates
// and rack have their volume sets, and an archive without its models leaves the challenge without
// markers rather than failing it.
#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/volume.h"
#include "gfx/model.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/challengewriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// Each test gets a fresh temporary folder and running engine resources; Load writes one archive
// there and brings it in as the challenge package, where the Challenge_Find calls then look names
// up.
class ChallengeArchives : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        // The handlers register against the running resource system, and before any load, so that
        // a loaded archive's models and volumes can be taken up.
        Model_RegisterHandlers(Resource_GetGlobal());
        Volume_RegisterHandler();
    }
    void TearDown() override
    {
        // The package goes first, while the handlers for its models and volumes are still
        // registered.
        Resource_UnloadRootContext(Resource_GetGlobal(), CHALLENGE_PACKAGE);
        Volume_UnregisterHandler();
        Model_UnregisterHandlers();
    }
    bool Load(int32_t archive, const CHALLENGEWRITER_PARTS& parts = {})
    {
        // A test may load many archives in turn under the one package name, so the previous one
        // must leave before the next comes in.
        Resource_UnloadRootContext(Resource_GetGlobal(), CHALLENGE_PACKAGE);
        const std::string path = tmp / ChallengeWriter_FileName(archive);
        if (!Archive_SaveFile(path, ChallengeWriter_Archive(archive, parts))) return false;
        // Widens char by char, which is right for a plain ASCII path.
        const std::u16string wide(path.begin(), path.end());
        return Resource_LoadContext(Resource_GetGlobal(), &context, CHALLENGE_PACKAGE, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                    u"challenge archive", 1) != 0;
    }
    TEMP_FOLDER tmp;
    // A member rather than a local of Load, because the loaded package goes on using it until
    // TearDown unloads it.
    ZQSTATICCONTEXT context;
};

TEST_F(ChallengeArchives, EveryArchiveHoldsItsModelsWithABandLongClipAndItsVolumes)
{
    const struct {
        int32_t archive;
        NAME_HASH model;
        int32_t bands;
    } kModels[] = {
        {0, CHALLENGE_LINE_MARKER, CHALLENGE_LINE_BANDS},   {1, CHALLENGE_CONE, 1},
        {1, CHALLENGE_MOVE_GATE, CHALLENGE_GATE_BANDS},     {1, CHALLENGE_ARROW, CHALLENGE_GATE_BANDS},
        {1, CHALLENGE_LINE_MARKER, CHALLENGE_LINE_BANDS},   {2, CHALLENGE_BASKET_MARKER, CHALLENGE_BASKET_BANDS},
        {3, CHALLENGE_DENY_MARKER, CHALLENGE_DENY_BANDS},   {4, CHALLENGE_SPOT_MARKER, CHALLENGE_SPOT_BANDS},
        {4, CHALLENGE_RACK, 1},
    };
    // Every row reloads its archive, even when the row before used the same one, so no model
    // pointer outlives its row. The clip must last one time unit per band: a cone with 1 band has
    // end minus start equal to 1.
    for (const auto& k : kModels) {
        ASSERT_TRUE(Load(k.archive)) << ChallengeWriter_FileName(k.archive);
        MODEL_INSTANCE* m = Challenge_FindModel(u"test", k.model);
        ASSERT_NE(m, nullptr) << ChallengeWriter_FileName(k.archive) << " " << std::hex << k.model;
        EXPECT_EQ(Model_GetEndTime(m) - Model_GetStartTime(m), static_cast<float>(k.bands)) << std::hex << k.model;
    }
    const struct {
        int32_t archive;
        NAME_HASH name;
    } kVolumes[] = {{1, CHALLENGE_CONE}, {1, CHALLENGE_MOVE_GATE}, {4, CHALLENGE_RACK}};
    for (const auto& k : kVolumes) {
        ASSERT_TRUE(Load(k.archive));
        const VOLUME_SET* v = Challenge_FindVolume(u"test", k.name);
        ASSERT_NE(v, nullptr) << std::hex << k.name;
        EXPECT_EQ(v->elementCount, 1);
    }
}

TEST_F(ChallengeArchives, AnArchiveWithoutItsModelsOrVolumesGivesNoneAndPlaysNothing)
{
    CHALLENGEWRITER_PARTS bare;
    bare.models = false;
    bare.volumes = false;
    ASSERT_TRUE(Load(1, bare));
    // These are the four models that the table in the test above expects in archive 1.
    for (NAME_HASH name : {CHALLENGE_CONE, CHALLENGE_MOVE_GATE, CHALLENGE_ARROW, CHALLENGE_LINE_MARKER})
        EXPECT_EQ(Challenge_FindModel(CHALLENGE_DRIBBLE_COURSE_FILE, name), nullptr) << std::hex << name;
    EXPECT_EQ(Challenge_FindVolume(CHALLENGE_DRIBBLE_COURSE_FILE, CHALLENGE_CONE), nullptr);
    // Nothing is checked here: the marker calls pass by returning when given no model.
    Marker_PlayBand(nullptr, 1, CHALLENGE_LINE_BANDS, 0.1f);
    Marker_SetTransform(nullptr, nullptr);
    // Archives 0 to 4 exist, so 5 is the first number past the end and gives empty data.
    EXPECT_EQ(ChallengeWriter_Archive(5).size(), 0u) << "no sixth archive";
}

}  // namespace

// The replay camera presets: any bytes read as the stored table; an accepted table's every shot
// is started on a replay camera and run a few frames, a refused one leaves the table empty.
#include <cmath>
#include <vector>

#include "common/code/camera/replaycamera.h"
#include "common/code/replay/replaycampresets.h"
#include "common/code/standins/standin.h"
#include "tools/camera/replaycamwriter.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(ReplayCamWriter_Sample());
    std::vector<REPLAY_CAM_PRESET_ROW> rows = ReplayCamWriter_SampleRows();
    for (REPLAY_CAM_PRESET_ROW& r : rows) r.eyeMode = 7;  // every preset free
    out->push_back(ReplayCamWriter_Write(rows));
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    ReplayCamPresets_Clear();
    ReplayCameras_Init();
    if (!ReplayCamPresets_Load(data, size)) {
        FUZZ_CHECK(ReplayCamPresets_Get(0) == nullptr, "a refused table left presets behind");
    } else {
        const VECTOR4 subject = {0.0f, 100.0f, 0.0f, 1.0f}, still = {0.0f, 0.0f, 0.0f, 0.0f};
        const VECTOR4 second = {200.0f, 100.0f, 300.0f, 1.0f}, up = {0.0f, 1.0f, 0.0f, 0.0f};
        for (int32_t i = 0; i < REPLAY_CAMERA_PRESET_COUNT; ++i) {
            const REPLAY_CAMERA_SHOT* shot = ReplayCamPresets_Get(i);
            FUZZ_CHECK(shot != nullptr, "an accepted table lacks a preset");
            ReplayCamera_StartShot(0, shot, i % 2 == 0 ? 1 : -1);
            for (int32_t f = 0; f < 3; ++f)
                ReplayCamera_Update(0, ReplayCamera_GetView(0), 1.0f / 30.0f, &subject, &still, &second, &up, 1);
        }
    }
    ReplayCamPresets_Clear();
    ReplayCameras_Init();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"replaycampresets", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)

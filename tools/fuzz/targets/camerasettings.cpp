// The camera settings block as the options load hands it over: whatever the bytes, every
// context type is a camera type and every type's steps lie within its limits, so the camera
// never indexes its tables with a stored value; a block saved from the result loads back to it.
#include <cstring>
#include <vector>

#include "common/code/camera/cameragameplay.h"
#include "tools/fuzz/fuzz.h"

namespace {

std::vector<uint8_t> Saved()
{
    std::vector<uint8_t> block(CAMERA_SETTINGS_SIZE);
    CameraSettings_Save(block.data());
    return block;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    CameraSettings_Reset();
    out->push_back(Saved());
    CameraSelect_SetContextType(13);
    CameraType_GetSettings(3)[CAMERA_SETTING_ZOOM] = 9;
    CameraType_GetSettings(6)[CAMERA_SETTING_OPTION4] = 1;
    out->push_back(Saved());
    std::vector<uint8_t> other = Saved();
    other[5] = 18;  // a block of another type count
    out->push_back(other);
    CameraSettings_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> block(CAMERA_SETTINGS_SIZE, 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    CameraSettings_Reset();
    CameraSettings_Load(block.data());
    const std::vector<uint8_t> first = Saved();
    for (int32_t c = 0; c < CAMERA_CONTEXT_COUNT; ++c) FUZZ_CHECK(first[c] < CAMERA_TYPE_COUNT, "context %d type %d", c, first[c]);
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT; ++t) {
        const int32_t* s = CameraType_GetSettings(t);
        const GAMEPLAY_CAMERA_LIMITS* info = CameraType_GetInfo(t);
        FUZZ_CHECK(s[CAMERA_SETTING_ZOOM] >= info->zoomMin && s[CAMERA_SETTING_ZOOM] <= info->zoomMax, "type %d zoom", t);
        FUZZ_CHECK(s[CAMERA_SETTING_HEIGHT] >= info->heightMin && s[CAMERA_SETTING_HEIGHT] <= info->heightMax, "type %d height", t);
        for (int32_t f = 0; f < 4; ++f) FUZZ_CHECK((s[CAMERA_SETTING_OPTION1 + f] & ~1) == 0, "type %d flag %d", t, f);
    }
    CameraSettings_Load(first.data());
    FUZZ_CHECK(Saved() == first, "a saved block loads back differently");
    CameraSettings_Reset();
}

const FUZZ_TARGET kTarget = {"camerasettings", Seeds, Run, 256u};

}  // namespace

FUZZ_REGISTER(kTarget)

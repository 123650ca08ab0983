// The weather's replay records as a saved replay hands them back: the first byte picks the
// splash stream or the gust stream, the rest is the record. A record its check accepts is played
// into the replay copies and drawn from them; the check must refuse every other size.
#include "common/code/arena/weather.h"

#include <cstring>

#include "tools/fuzz/fuzz.h"

namespace {

std::vector<uint8_t> Tagged(uint8_t tag, const std::vector<uint8_t>& record)
{
    std::vector<uint8_t> out(1 + record.size());
    out[0] = tag;
    std::memcpy(out.data() + 1, record.data(), record.size());
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const float clock = 12.5f;
    std::vector<uint8_t> splashes(5 + 2 * sizeof(WEATHER_SPLASH));
    std::memcpy(splashes.data(), &clock, 4);
    splashes[4] = 2;
    const WEATHER_SPLASH s[2] = {{200, 10, -20, 2}, {50, -300, 400, 1}};
    std::memcpy(splashes.data() + 5, s, sizeof s);
    out->push_back(Tagged(0, splashes));
    std::vector<uint8_t> gusts(4 + WEATHER_GUSTS * sizeof(WEATHER_GUST), 0);
    std::memcpy(gusts.data(), &clock, 4);
    const WEATHER_GUST g{3.0f, 0.75f, 5.0f};
    std::memcpy(gusts.data() + 4, &g, sizeof g);
    out->push_back(Tagged(1, gusts));
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < 1) return;
    const uint8_t* record = data + 1;
    const uint32_t n = size - 1;
    if (data[0] & 1) {
        if (Weather_CheckGustRecord(record, n)) {
            FUZZ_CHECK(n == 4 + WEATHER_GUSTS * sizeof(WEATHER_GUST), "a gust record of another size accepted");
            Weather_PlayGustRecord(record);
            const VECTOR4 p{0, 0, 0, 1};
            const float w = Weather_GetWindWeight(&p, 1);
            FUZZ_CHECK(!(w < 0.0f), "a negative wind weight");
        }
    } else if (Weather_CheckSplashRecord(record, n)) {
        FUZZ_CHECK(n >= 5u + 8u * record[4] && record[4] <= WEATHER_SPLASHES && n <= 8u + 8u * record[4],
                   "a splash record of another size accepted");
        Weather_PlaySplashRecord(record, record, 0.5f);
        Weather_DrawReplay();
    }
    Weather_Shutdown();
}

const FUZZ_TARGET kTarget = {"weatherrecords", Seeds, Run, 1u << 10};

}  // namespace

FUZZ_REGISTER(kTarget)

/*
 * Checks a raw block as a stream bank in stages, each reading just the bytes that the stages
 * before it have shown to be there, and hands back the first fault as fixed text.
 */
#include "audio/streambank.h"

#include <cmath>

int32_t AudioStreamBank_Check(const void* main, uint32_t bytes, const char** reason)
{
    const char* why = nullptr;
    const AUDIO_STREAM_BANK* bank = static_cast<const AUDIO_STREAM_BANK*>(main);
    // The smallest bank takes 88 + 8 = 96 bytes, since even a bank without segments has its end
    // entry.
    if (bank == nullptr || bytes < AudioStreamBank_Size(0)) {
        why = "audio stream bank: block shorter than its header";
    } else if (bank->segmentCount < 0 || static_cast<uint32_t>(bank->segmentCount) > AUDIO_STREAM_BANK_MAX_SEGMENTS ||
               AudioStreamBank_Size(static_cast<uint32_t>(bank->segmentCount)) > bytes) {
        why = "audio stream bank: segment table runs past the block";
    } else {
        uint32_t length = 0;
        while (length < AUDIO_STREAM_BANK_NAME_LENGTH && bank->fileName[length] != 0) ++length;
        const AUDIO_FORMAT& f = bank->format;
        if (length == AUDIO_STREAM_BANK_NAME_LENGTH) {
            why = "audio stream bank: file name not terminated";
        } else if (length == 0 && bank->segmentCount > 0) {
            why = "audio stream bank: segments without a file";
        } else if (f.channels < 1 || f.channels > 6 || f.sampleRate <= 0 || f.sampleRate > 192000 || f.blockSize <= 0 ||
                   f.codec < 0 || f.codec > 16) {
            why = "audio stream bank: format out of range";
        } else {
            // The bound is <= because the end entry is checked too: 3 segments mean 4 durations.
            // The isfinite test also refuses NaN, which d < 0.0f would let through.
            for (int32_t i = 0; i <= bank->segmentCount && why == nullptr; ++i) {
                const float d = bank->entries[i].duration;
                if (!std::isfinite(d) || d < 0.0f) why = "audio stream bank: bad segment duration";
            }
        }
    }
    if (reason != nullptr) *reason = why;
    return why == nullptr ? 1 : 0;
}

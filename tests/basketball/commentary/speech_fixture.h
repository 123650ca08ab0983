// Speech players over real voices on the null sound device: a stream index of a few Speex lines of
// chosen lengths in "lines.bin" of the test's folder, and a voice opened on the bank's format.
#pragma once

#include <cstring>
#include <vector>

#include "basketball/code/commentary/speechplayer.h"
#include "common/code/audio/speech/speechindex.h"
#include "tests/common/audio/audio_fixture.h"
#include "tools/sound/speechwriter.h"

class SpeechFixture : public AudioFixture {
public:
    // Lines 1 to n of one take each (table A), line i lasting seconds[i - 1]; line 50 has takes
    // 1 to 4 (table B, 0.2 s each).
    void MakeLines(const std::vector<float>& seconds)
    {
        SPEECHWRITER_TABLE a{0, 0x1, {}};
        for (size_t i = 0; i < seconds.size(); ++i) a.rows.push_back({static_cast<uint32_t>(i + 1), {}, {}});
        SPEECHWRITER_TABLE b{1, 0x1, {{50, {4}, {}}}};
        const SPEECHWRITER_INDEX desc{false, {a, b}};
        std::vector<uint8_t> data;
        std::vector<STREAM_BANK_SEGMENT_SPEC> segments;
        std::vector<float> all = seconds;
        for (int32_t t = 0; t < 4; ++t) all.push_back(0.2f);
        for (size_t i = 0; i < all.size(); ++i) {
            const std::vector<uint8_t> coded = SpeechWriter_Line(all[i], static_cast<uint32_t>(i + 1));
            segments.push_back({static_cast<uint32_t>(coded.size()), SpeechWriter_Seconds(static_cast<uint32_t>(coded.size()))});
            data.insert(data.end(), coded.begin(), coded.end());
        }
        ASSERT_TRUE(Archive_SaveFile(tmp / "lines.bin", data));
        const std::vector<uint8_t> bank = SoundWriter_StreamBank(u"lines.bin", SpeechWriter_Format(), segments);
        bankStore.assign((bank.size() + 3) / 4, 0);
        std::memcpy(bankStore.data(), bank.data(), bank.size());
        const std::vector<uint8_t> index = SpeechWriter_Index(desc);
        indexStore.assign((index.size() + 3) / 4, 0);
        std::memcpy(indexStore.data(), index.data(), index.size());
        ASSERT_EQ(SpeechIndex_Load(indexStore.data(), static_cast<uint32_t>(index.size())), 1);
        lines = SPEECH_STREAM_INDEX(reinterpret_cast<SPEECH_INDEX*>(indexStore.data()), Bank());
    }
    const AUDIO_STREAM_BANK* Bank() const { return reinterpret_cast<const AUDIO_STREAM_BANK*>(bankStore.data()); }
    void OpenVoice() { ASSERT_EQ(Voice_Play(&voice, -1, &Bank()->format, 1), 1); }
    void TearDown() override
    {
        Voice_Release(&voice);
        AudioFixture::TearDown();
    }
    // Frames of 1/60 s with the player's update after each.
    void Run(SPEECH_PLAYER* player, float seconds, std::vector<float>* mix = nullptr)
    {
        const int32_t frames = static_cast<int32_t>(seconds * 60.0f + 0.5f);
        for (int32_t f = 0; f < frames; ++f) {
            Step(1.0f / 60.0f, mix);
            SpeechPlayer_Update(player, 1.0f / 60.0f);
        }
    }

    std::vector<uint32_t> bankStore;
    std::vector<uint32_t> indexStore;
    SPEECH_STREAM_INDEX lines;
    SOUND_VOICE voice;
};

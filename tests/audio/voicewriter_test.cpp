// The sample announcers' synthesised lines: speech that survives the speech coder, the same every
// time, a voice of its own for each announcer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/speech_measure.h"
#include "tools/sound/soundwriter.h"
#include "tools/sound/speechwriter.h"
#include "tools/sound/voicewriter.h"

namespace {

// Encodes and decodes the samples before measuring them, so the result includes what the speech
// coder loses.
SPEECH_MEASURE Coded(const std::vector<int16_t>& samples)
{
    const std::vector<uint8_t> coded = SoundWriter_EncodeSpeex(0, samples);
    return SpeechMeasure_Of(SpeechMeasure_Decode(coded.data(), coded.size()));
}

}  // namespace

TEST(VoiceWriter, LinesAreSpeechBeforeAndAfterTheSpeechCoder)
{
    for (const char* text : {"He scores!", "What a block!", "Abbott.", "with the basket."}) {
        for (int32_t voice : {VOICEWRITER_PLAY_BY_PLAY, VOICEWRITER_COLOUR}) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" voice " << voice);
            const std::vector<int16_t> said = VoiceWriter_Say(text, voice);
            // An empty line has nothing to measure, so the test stops here before the limits below
            // are applied.
            ASSERT_FALSE(said.empty()) << "the synthesiser speaks";
            // The same limits apply to the samples as spoken and after the coder, so a line that
            // is speech only until it is coded fails on the second pass.
            for (const SPEECH_MEASURE& m : {SpeechMeasure_Of(said), Coded(said)}) {
                EXPECT_GT(m.seconds, 0.25f);
                EXPECT_LT(m.seconds, 2.5f) << "a short line, its silences cut";
                EXPECT_GT(m.voicedShare, 0.15f) << "vowels";
                EXPECT_LT(m.lowShare, 0.2f) << "the energy lies above 100 Hz";
            }
        }
    }
    // Words with an "s" hiss somewhere; the tone patterns the lines replaced never do.
    EXPECT_GT(Coded(VoiceWriter_Say("He scores!", VOICEWRITER_PLAY_BY_PLAY)).hissShare, 0.0f);
    // SpeechWriter_Line returns coded bytes, so they are decoded directly instead of going through
    // Coded. The exact zero expected of them gives meaning to the hiss found in the spoken line
    // above.
    const std::vector<uint8_t> tone = SpeechWriter_Line(0.8f, 3);
    EXPECT_EQ(SpeechMeasure_Of(SpeechMeasure_Decode(tone.data(), tone.size())).hissShare, 0.0f);
}

TEST(VoiceWriter, EachAnnouncerHasHisOwnVoiceAndALineIsAlwaysTheSame)
{
    const std::vector<int16_t> caller = VoiceWriter_Say("Both teams are working hard out there.", VOICEWRITER_PLAY_BY_PLAY);
    const std::vector<int16_t> colour = VoiceWriter_Say("Both teams are working hard out there.", VOICEWRITER_COLOUR);
    // The factor asks for a clear gap: if the colour voice had a median of 100, the caller's would
    // have to be above 110.
    EXPECT_GT(SpeechMeasure_Of(caller).medianPitch, SpeechMeasure_Of(colour).medianPitch * 1.1f) << "the caller speaks higher";
    // Both say the same words, so a different number of samples means a different length of
    // speech.
    EXPECT_NE(caller.size(), colour.size()) << "and at his own pace";
    // The whole sample vector is compared, so a single differing sample fails the test.
    EXPECT_EQ(VoiceWriter_Say("Both teams are working hard out there.", VOICEWRITER_COLOUR), colour);
    EXPECT_TRUE(VoiceWriter_Say("", VOICEWRITER_COLOUR).empty());
    // A voice number outside the known ones gives an empty line, just as an empty text does.
    EXPECT_TRUE(VoiceWriter_Say("no such voice", VOICEWRITER_VOICES).empty());
}

// Every line of the sample announcer's banks that a game reaches has words.
TEST(VoiceWriter, TheAnnouncersLinesAllHaveWords)
{
    // The words are looked up by id. One name is enough for the loop below, because the names bank
    // is built for id 4000 alone.
    SPEECHWRITER_TEXTS texts;
    texts.names[4000] = "Abbott";
    texts.teams[5] = "the Ospreys";
    const struct {
        NAME_HASH bank;
        SPEECHWRITER_INDEX index;
    } banks[] = {{SPEECHWRITER_PBP_LINES, SpeechWriter_PlayByPlayLines()},
                 {SPEECHWRITER_PBP_NAMES, SpeechWriter_PlayerNames({4000})},
                 {SPEECHWRITER_COMMENTARY, SpeechWriter_CommentaryLines()}};
    // The lines come from the same index that is built for the bank, so a line added there without
    // words fails here, named by its id and take.
    for (const auto& b : banks)
        for (const SPEECHWRITER_LINE& line : SpeechWriter_Lines(b.index))
            EXPECT_FALSE(SpeechWriter_Text(b.bank, line, texts).empty()) << "line " << line.id << " take " << line.variation;
    EXPECT_EQ(SpeechWriter_Text(SPEECHWRITER_PBP_NAMES, {4000, 0, 12}, texts), "Abbott!");
    // Ids from SPEECHWRITER_NUMBER_LINES upward stand for shirt numbers rather than names: the
    // offset 7 is spoken as "number 7".
    EXPECT_EQ(SpeechWriter_Text(SPEECHWRITER_PBP_NAMES, {SPEECHWRITER_NUMBER_LINES + 7, 0, 14}, texts), "number 7,");
    EXPECT_EQ(SpeechWriter_Text(SPEECHWRITER_TEAMS, {5, 0, 1}, texts), "the Ospreys");
    // Here the last value is itself spoken, so 98 comes out as "to 98."
    EXPECT_EQ(SpeechWriter_Text(SPEECHWRITER_COMMENTARY, {SPEECHWRITER_LINE_TRAILING_SCORE, 0, 98}, texts), "to 98.");
    // Id 4001 is not in texts.names, and the answer is an empty string instead of a failure.
    EXPECT_EQ(SpeechWriter_Text(SPEECHWRITER_PBP_NAMES, {4001, 0, 12}, texts), "") << "a name without words keeps its tones";
}

// Writers of sound data in the formats the voice pool and the audio streams read: sound
// resources (AUDO: a header, 28-byte channel descriptors and a sample block), the 4-bit IMA ADPCM
// of 64 samples a block, test tones, and stream files of interleaved channel blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/streambank.h"

class ARCHIVE_WRITER;

struct SOUND_CHANNEL_SPEC {
    int32_t format;  // 0..16
    int32_t rate;
    std::vector<uint8_t> data;  // as it sits in the voice buffer
};

// The main block: count, self-relative descriptor reference, descriptors (data offsets into the
// sample block, in channel order, each aligned to 4). The sample block follows from SampleBlock.
std::vector<uint8_t> SoundWriter_MainBlock(const std::vector<SOUND_CHANNEL_SPEC>& channels);
std::vector<uint8_t> SoundWriter_SampleBlock(const std::vector<SOUND_CHANNEL_SPEC>& channels);
// An AUDO resource of that name: the main block into the archive's block `mainBlock` (DRAM), the
// samples into `sampleBlock` (SRAM). Returns the resource index.
uint32_t SoundWriter_AddResource(ARCHIVE_WRITER* archive, uint32_t mainBlock, uint32_t sampleBlock, uint32_t nameHash,
                                 const std::vector<SOUND_CHANNEL_SPEC>& channels);

// Mono 16-bit samples to IMA ADPCM blocks of 64 samples (36 bytes: predictor, step index, a zero
// byte, 32 bytes of codes, low nibble first); a short last block is padded with its last sample.
std::vector<uint8_t> SoundWriter_EncodeAdpcm(const std::vector<int16_t>& samples);
// Its decoding, as a player decodes it.
std::vector<int16_t> SoundWriter_DecodeAdpcm(const std::vector<uint8_t>& blocks);

// Speex frames of a coding mode (0..7) for the samples, at the quality whose frames have the
// mode's size; a short last frame is padded with silence. Empty when no quality fits.
std::vector<uint8_t> SoundWriter_EncodeSpeex(uint32_t mode, const std::vector<int16_t>& samples);
// A two-sine speech test signal, sample i (unquantised), and `frames` frames of it coded as above.
float SoundWriter_SpeechSignal(uint32_t i);
std::vector<uint8_t> SoundWriter_EncodeSpeechSignal(uint32_t mode, uint32_t frames);

// A sine tone of `frames` samples.
std::vector<int16_t> SoundWriter_Tone(uint32_t frames, uint32_t rate, float hz, float amplitude);
std::vector<uint8_t> SoundWriter_Pcm16(const std::vector<int16_t>& samples);
std::vector<uint8_t> SoundWriter_Pcm8(const std::vector<int16_t>& samples);

// Interleaves channels into stream data: blocks of `blockSize` bytes, channel 0 first; the last,
// shorter group is split evenly among the channels.
std::vector<uint8_t> SoundWriter_Interleave(const std::vector<std::vector<uint8_t>>& channels, uint32_t blockSize);

// An audio stream bank over a streamed file: segments of the given byte lengths one after the
// other from `firstStart`, each with its duration; the table's last entry holds the end. The
// count stored is the number of segments unless `storedCount` says otherwise.
struct STREAM_BANK_SEGMENT_SPEC {
    uint32_t bytes;
    float duration;
};
std::vector<uint8_t> SoundWriter_StreamBank(const std::u16string& fileName, const AUDIO_FORMAT& format,
                                            const std::vector<STREAM_BANK_SEGMENT_SPEC>& segments,
                                            uint32_t firstStart = 0, int32_t storedCount = -1);
uint32_t SoundWriter_AddStreamBank(ARCHIVE_WRITER* archive, uint32_t block, uint32_t nameHash,
                                   const std::vector<uint8_t>& bank);

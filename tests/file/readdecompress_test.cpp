// Read-and-decompress through a native-file device: compressed and plain ranges of one file.
#include "file/compress.h"
#include "file/win32device.h"
#include "tools/compress/encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Fills output buffers before a read, so that bytes the read did not write can be recognised
// afterwards.
constexpr uint8_t GUARD = 0x5A;

// The same size and seed give the same text, as the generator relies on unsigned wrap-around
// alone. Twelve of the sixteen values of the top four bits add "timeout " and a letter, the other
// four a single arbitrary byte, which mixes repeats with noise. The last piece may overshoot, so
// the result is cut to size.
std::string Sample(uint32_t size, uint32_t seed)
{
    std::string out;
    uint32_t x = seed;
    while (out.size() < size) {
        x = x * 1664525u + 1013904223u;
        out += (x >> 28) < 12 ? std::string("timeout ") + char('a' + (x >> 20) % 26) : std::string(1, char(x >> 13));
    }
    out.resize(size);
    return out;
}

// Each test gets one open file laid out as 77 lead bytes, the compressed range, then 3000 plain
// bytes. Both ranges start away from offset 0, so a read that ignored its offset would fail.
struct ReadAndDecompressTest : ::testing::Test {
    TEMP_FOLDER tmp;
    ZQWIN32FILEDEVICE dev;
    ZQFILEHANDLE handle;
    std::string plain = Sample(3000, 1);
    std::string source = Sample(200000, 2);
    std::string encoded;
    uint32_t compressedAt = 0;
    uint32_t plainAt = 0;
    // The 40 spare bytes leave room for the three-byte shift that Read applies to the scratch
    // address.
    std::vector<uint8_t> scratch = std::vector<uint8_t>(DECOMPRESS_RANGE_SCRATCH_MIN + 40);

    void SetUp() override
    {
        WIN32_DEVICE_PARAMS params = { WIN32_DEVICE_MAGIC, Hash_Narrow("HOST:"), nullptr, tmp.Path().c_str() };
        ASSERT_TRUE(dev.Init(&params));
        const std::vector<uint8_t> e = Compress_EncodeToVector(source.data(), uint32_t(source.size()), 11);
        encoded.assign(e.begin(), e.end());
        // Some leading bytes, then the compressed range, then a plain range.
        const std::string lead(77, 'L');
        compressedAt = uint32_t(lead.size());
        plainAt = compressedAt + uint32_t(encoded.size());
        tmp.WriteFile("data.bin", lead + encoded + plain);
        FileHandle_Init(&handle);
        ASSERT_TRUE(dev.OpenForRead(&handle, u"data.bin"));
    }
    // Runs before the members are destroyed, so the file is closed while its device and folder
    // still exist.
    void TearDown() override { FileHandle_Close(&handle); }

    bool Read(std::vector<uint8_t>& out, uint32_t offset, uint32_t stored, uint32_t capacity,
        uint32_t scratchSize = DECOMPRESS_RANGE_SCRATCH_MIN)
    {
        // Sixteen bytes more than the capacity passed on, so a write past the limit lands in guard
        // bytes and shows up.
        out.assign(capacity + 16, GUARD);
        // An odd scratch address on purpose.
        return FileHandle_ReadAndDecompress(&handle, out.data(), offset, stored, capacity, scratch.data() + 3, scratchSize);
    }
    // True if no byte from the given index on has changed; index 0 checks that the whole buffer is
    // untouched.
    static bool GuardFrom(const std::vector<uint8_t>& out, size_t from)
    {
        for (size_t i = from; i < out.size(); ++i) {
            if (out[i] != GUARD) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ReadAndDecompressTest, CompressedRangeDecodes)
{
    std::vector<uint8_t> out;
    // The capacity is exactly the decoded size, so the decoder has to finish without any room to
    // spare.
    ASSERT_TRUE(Read(out, compressedAt, uint32_t(encoded.size()), uint32_t(source.size())));
    EXPECT_STREQ(handle.errorText, "SUCCESS");
    EXPECT_EQ(std::string(out.begin(), out.begin() + source.size()), source);
    EXPECT_TRUE(GuardFrom(out, source.size())) << "the byte after the output is untouched";
}

TEST_F(ReadAndDecompressTest, RangeWithoutTheMagicIsReadRaw)
{
    std::vector<uint8_t> out;
    // With five bytes of capacity to spare, the length must come from the stored range: 3000 bytes
    // are written and the remaining 21 stay guards.
    ASSERT_TRUE(Read(out, plainAt, uint32_t(plain.size()), uint32_t(plain.size()) + 5));
    EXPECT_STREQ(handle.errorText, "SUCCESS");
    EXPECT_EQ(std::string(out.begin(), out.begin() + plain.size()), plain);
    EXPECT_TRUE(GuardFrom(out, plain.size()));
}

TEST_F(ReadAndDecompressTest, Failures)
{
    struct CASE {
        const char* name;
        uint32_t offset, stored, capacity, scratchSize;
        const char* error;
    };
    const uint32_t stored = uint32_t(encoded.size());
    const uint32_t decoded = uint32_t(source.size());
    const uint32_t min = DECOMPRESS_RANGE_SCRATCH_MIN;
    // The size cases sit one byte beyond a limit, to pin down where it lies. The plain range ends
    // the file, so one extra stored byte runs past the end, and the text expected there is the
    // device's own read error.
    const CASE cases[] = {
        { "scratch one byte short", compressedAt, stored, decoded, min - 1,
            "ZQFILEDEVICE::ReadAndDecompress buffer too small" },
        { "decoded size above capacity", compressedAt, stored, decoded - 1, min,
            "ZQFILEDEVICE::ReadAndDecompress data overflow" },
        { "plain range above capacity", plainAt, uint32_t(plain.size()), uint32_t(plain.size()) - 1, min,
            "ZQFILEDEVICE::ReadAndDecompress data overflow" },
        { "stored range cut short", compressedAt, stored - 1, decoded, min, "ZQFILEDEVICE::ReadAndDecompress bad data" },
        { "range past the file's end", plainAt, uint32_t(plain.size()) + 1, uint32_t(plain.size()) + 1, min,
            "ZQWIN32FILEDEVICE::Read failed, number of bytes read was not same as requested, you probably asked to read "
            "more bytes than are present in the file" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out;
        EXPECT_FALSE(Read(out, c.offset, c.stored, c.capacity, c.scratchSize));
        EXPECT_STREQ(handle.errorText, c.error);
        EXPECT_TRUE(GuardFrom(out, c.capacity)) << "nothing lands past the capacity";
        // These two errors must come before any output is written. The other failures are only
        // required to stay within the capacity.
        if (std::string(c.error).find("overflow") != std::string::npos
            || std::string(c.error).find("too small") != std::string::npos) {
            EXPECT_TRUE(GuardFrom(out, 0)) << "a refused range leaves the destination alone";
        }
        // All the cases share one handle, so a failure that closed it would spoil those that
        // follow.
        EXPECT_EQ(handle.mode, FILE_MODE_READ) << "the handle stays open";
    }
}

TEST_F(ReadAndDecompressTest, WriteHandleIsRefused)
{
    ZQFILEHANDLE writer;
    FileHandle_Init(&writer);
    ASSERT_TRUE(dev.CreateForWrite(&writer, u"out.bin"));
    std::vector<uint8_t> out(16);
    // The destination and scratch are large enough, so the handle's mode is what causes the
    // refusal.
    EXPECT_FALSE(FileHandle_ReadAndDecompress(&writer, out.data(), 0, 4, 16, scratch.data(), uint32_t(scratch.size())));
    EXPECT_STREQ(writer.errorText, "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
    FileHandle_Close(&writer);
}

}  // namespace

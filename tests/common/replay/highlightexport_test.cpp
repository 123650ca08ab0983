// Highlight export: the tone curve and the half-size filter, still JPEG files through the export
// thread, the motion-JPEG AVI stream read back with a small reader of our own, the index past
// 1,024 frames, the memory snapshot, and exports that cannot write.
#include "common/code/replay/highlightexport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "common/code/display/capturesurface.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/thread.h"
#include "file/file.h"
#include "tests/common/onlineclient/session_fixture.h"
#include "tests/support/front_device.h"
#include "tests/support/temp_folder.h"

namespace {

// A surface of one grey level, with rows set apart by a caller.
struct SURFACE {
    // s points into pixels, so a SURFACE must not be copied: the copy would still refer to the
    // first one's memory. Grey(160) is 0xFFA0A0A0, the same value in every colour channel.
    SURFACE(int32_t w, int32_t h, uint8_t grey) : pixels(static_cast<size_t>(w) * h, Grey(grey))
    {
        s = {w, h, w * 4, reinterpret_cast<const uint8_t*>(pixels.data())};
    }
    static uint32_t Grey(uint8_t v) { return 0xFF000000u | (v << 16) | (v << 8) | v; }
    void Row(int32_t y, uint32_t value)
    {
        for (int32_t x = 0; x < s.width; ++x) pixels[static_cast<size_t>(y) * s.width + x] = value;
    }
    std::vector<uint32_t> pixels;
    DISPLAY_CAPTURE_SURFACE s;
};

// What a decoder makes of a JPEG: its size, its first luminance quantiser, whether it has the
// JFIF segment, and its pixels (red, green, blue).
struct DECODED {
    bool ok = false;
    int32_t width = 0, height = 0;
    int32_t firstQuantiser = 0;
    bool jfif = false;
    std::vector<uint8_t> rgb;
};

// manager has to stay the first member: libjpeg hands back only a pointer to it, which
// OnDecodeError casts to the whole struct to reach the jump buffer.
struct DECODE_ERROR {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// libjpeg does not allow error_exit to return, and its default one ends the process. The jump goes
// back into Decode, which then reports a failed decode.
[[noreturn]] void OnDecodeError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<DECODE_ERROR*>(cinfo->err)->back, 1); }

DECODED Decode(const std::string& bytes)
{
    DECODED out;
    jpeg_decompress_struct cinfo;
    DECODE_ERROR errors;
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnDecodeError;
    // Reached a second time, with a value that is not 0, when a later libjpeg call fails. The
    // half-filled result is dropped for an empty one, so a caller sees no sizes or pixels without
    // ok.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return DECODED{};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.jfif = cinfo.saw_JFIF_marker != 0;
    out.firstQuantiser = cinfo.quant_tbl_ptrs[0] != nullptr ? cinfo.quant_tbl_ptrs[0]->quantval[0] : 0;
    // Set between reading the header, which chooses a default output colour space, and the start
    // of decompression, which fixes it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int32_t>(cinfo.output_width);
    out.height = static_cast<int32_t>(cinfo.output_height);
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.ok = true;
    return out;
}

uint32_t Word(const std::string& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::string Code(const std::string& b, size_t at) { return b.substr(at, 4); }

// The parts of an AVI stream the tests read: its chunks in "movi", the index entries.
struct AVI {
    bool ok = false;
    uint32_t riffSize = 0, moviSize = 0, idx1Size = 0;
    uint32_t usPerFrame = 0, scale = 0, frames = 0, length = 0, width = 0, height = 0, imageSize = 0;
    std::vector<std::pair<uint32_t, uint32_t>> chunks;   // data offset, size field
    std::vector<std::pair<uint32_t, uint32_t>> entries;  // offset, size
};

// Reads the stream at fixed offsets: the header fills the first 2,048 bytes, its last eight being
// the size and the code of the "movi" list, and the first frame chunk follows. It walks the chunks
// by their size fields and then the index, which must be the last thing in the stream.
AVI ReadAvi(const std::string& b)
{
    AVI a;
    if (b.size() < 2048 || Code(b, 0) != "RIFF" || Code(b, 8) != "AVI " || Code(b, 2044) != "movi") return a;
    a.riffSize = Word(b, 4);
    a.usPerFrame = Word(b, 32);
    a.frames = Word(b, 48);
    a.width = Word(b, 64);
    a.height = Word(b, 68);
    a.scale = Word(b, 128);
    a.length = Word(b, 140);
    a.imageSize = Word(b, 200);
    a.moviSize = Word(b, 2040);
    size_t at = 2048;
    while (at + 8 <= b.size() && Code(b, at) == "00db") {
        const uint32_t size = Word(b, at + 4);
        a.chunks.push_back({static_cast<uint32_t>(at + 8), size});
        // No rounding for odd sizes, as the size field already includes the pad byte: a first
        // chunk of 6 puts the next at 2048 + 8 + 6 = 2062.
        at += 8 + size;
    }
    // The length is tested before the code is read, since a chunk size that runs past the end
    // would make substr throw.
    if (at + 8 > b.size() || Code(b, at) != "idx1") return a;
    a.idx1Size = Word(b, at + 4);
    // Each entry is 16 bytes: the code, the flags, the chunk's offset and its size. 0x10 is the
    // AVI key-frame flag, which every frame carries as each is a whole JPEG.
    for (size_t e = at + 8; e + 16 <= b.size(); e += 16) {
        if (Code(b, e) != "00db" || Word(b, e + 4) != 0x10u) return a;
        a.entries.push_back({Word(b, e + 8), Word(b, e + 12)});
    }
    a.ok = true;
    return a;
}

// The online service of one upload, at the far end of a signed-in session: it keeps every chunk
// it is sent at its offset and answers each on the engine frame it arrives in; the chunk
// numbered failAt fails.
struct FAKE_SERVICE {
    HIGHLIGHT_EXPORT* job = nullptr;
    FAR_END* far = nullptr;
    std::string stream;
    std::u16string title, text;
    int32_t requests = 0;
    // Requests are numbered from 0, the one that begins the upload included, so -1 makes none
    // fail.
    int32_t failAt = -1;
    uint32_t largestBlock = 0;
    size_t seen = 0;
    int32_t ends = 0, aborted = -1;
};
// The frame callback takes no argument, so it finds its service here.
FAKE_SERVICE* g_service = nullptr;

uint32_t WordAt(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
    return v;
}

// One engine frame of the service, run from Lib_Update. The first session update sends what the
// export queued, the loop stores and answers it, and the second brings the answers in, so a
// request and its reply take a single frame. It does nothing until a test sets job.
void ServiceFrame()
{
    FAKE_SERVICE* s = g_service;
    if (s == nullptr || s->job == nullptr || s->far == nullptr) return;
    OnlineClient_UpdateSession();  // what the export queued goes out
    const auto sent = s->far->Messages();
    for (; s->seen < sent.size(); ++s->seen) {
        const auto& m = sent[s->seen];
        if (m.service != ONLINE_CONTENT_SERVICE) continue;
        if (m.type == ONLINE_CONTENT_UPLOAD_END) {
            ++s->ends;
            s->aborted = static_cast<int32_t>(WordAt(m.payload, 4));
            continue;
        }
        uint32_t at = 0, n = 0;
        const uint8_t* data = nullptr;
        if (m.type == ONLINE_CONTENT_UPLOAD_BEGIN) {
            // The item, three words, the title and the text, two words, the chunk's length and bytes.
            ONLINE_MSG_READER r = OnlineMsg_Reader(m.payload.data(), static_cast<uint32_t>(m.payload.size()));
            uint64_t item = 0;
            uint32_t word = 0;
            char16_t text[ONLINE_CONTENT_TEXT_UNITS + 1] = {};
            OnlineMsg_ReadU64(&r, &item);
            for (int32_t i = 0; i < 3; ++i) OnlineMsg_ReadU32(&r, &word);
            OnlineMsg_ReadWideString(&r, text, ONLINE_CONTENT_TEXT_UNITS + 1);
            s->title = text;
            OnlineMsg_ReadWideString(&r, text, ONLINE_CONTENT_TEXT_UNITS + 1);
            s->text = text;
            for (int32_t i = 0; i < 2; ++i) OnlineMsg_ReadU32(&r, &word);
            OnlineMsg_ReadU32(&r, &n);
            // The reader now stands behind the length word, at the chunk's bytes. at stays 0, as
            // this first piece opens the stream.
            data = r.at;
        } else if (m.type == ONLINE_CONTENT_UPLOAD_CHUNK) {
            at = WordAt(m.payload, 4);
            n = WordAt(m.payload, 8);
            data = m.payload.data() + 12;
            if (n > s->largestBlock) s->largestBlock = n;
        } else {
            continue;
        }
        if (s->stream.size() < at + n) s->stream.resize(at + n);
        // Written in place rather than appended: the export goes back to fill in the header's
        // sizes and counts after the frames, and those bytes must replace the placeholders.
        s->stream.replace(at, n, reinterpret_cast<const char*>(data), n);
        // The number is compared before it is raised: with failAt at 3 the fourth request fails.
        // Its bytes have been stored all the same.
        const bool fail = s->requests++ == s->failAt;
        uint8_t answer[12];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(answer, sizeof answer);
        // A failure is the single word 1, four bytes; a success is three words, twelve bytes, the
        // last of them the count of bytes taken.
        OnlineMsg_WriteU32(&w, fail ? 1 : 0);
        if (!fail) {
            OnlineMsg_WriteU32(&w, 77);
            OnlineMsg_WriteU32(&w, n);
        }
        s->far->Give(FAR_END::Message(ONLINE_CONTENT_SERVICE, m.type,
                                      std::vector<uint8_t>(answer, answer + (w.at - answer))));
    }
    OnlineClient_UpdateSession();  // the answers arrive
}

class ExportTest : public OnlineSession {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        holdClock = false;
        OnlineSession::SetUp();
        OnlineContent_Start();
        SignIn();
        service.job = nullptr;
        service.far = &far;
        g_service = &service;
        ASSERT_EQ(Lib_AddFrameCallback(ServiceFrame, LIB_PLACE_END), 1);
        ASSERT_TRUE(game.Mount(gameFolder.Path(), FILE_DEVICE_GAME));
        ASSERT_TRUE(tmp.Mount(tmpFolder.Path()));
        job = HighlightExport_Create();
        ASSERT_NE(job, nullptr);
    }
    void TearDown() override
    {
        // The export goes first, while the session, the callback and the devices it may still use
        // exist.
        HighlightExport_Destroy();
        Lib_RemoveFrameCallback(ServiceFrame);
        g_service = nullptr;
        OnlineContent_Stop();
        OnlineSession::TearDown();
        GameSettings_GetRecord()->onlineLeague[0] = GameSettings_GetRecord()->onlineLeague[1] = 0;
        // The surface is a local of the test body and is gone by now; the display must not keep a
        // pointer to it.
        Display_SetCaptureSurface(nullptr);
        tmp.Unmount();
        game.Unmount();
        StandIn_Reset();
    }
    // After the export: the sender goes on until the last block went and the upload ended.
    bool UploadEnds()
    {
        // Finish returns before the upload is over, because the sender is stepped by the main
        // thread's frames. Each round lets the service answer and then the sender go on.
        for (int32_t i = 0; i < 20000; ++i) {
            const int32_t state = job->uploadHandler.state.load();
            if (state == HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_DONE) {
                Lib_Update();  // the close goes out
                return true;
            }
            if (state == HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_FAILED) {
                ADD_FAILURE() << "the upload failed after " << service.requests << " answers, session " << OnlineClient_GetSessionState();
                return false;
            }
            Lib_Update();
            HighlightExport_Update(job, 1.0f / 60.0f);
        }
        return false;
    }
    // The editor's frames: each drawn frame handed over once the last one is done.
    void Frames(int32_t count)
    {
        // The wait comes before the capture, so no frame is handed over while the last is being
        // made. After Frames(2) two frames are done; Finish then lets one more through.
        for (int32_t i = 0; i < count; ++i) {
            ASSERT_TRUE(WaitFrameDone());
            HighlightExport_CaptureFrame(job);
        }
        ASSERT_TRUE(WaitFrameDone());
    }
    bool WaitFrameDone()
    {
        // The main thread cannot just sleep here: with an upload the export thread may be waiting
        // for room in the send buffer, which these updates empty. A cancelled export ends the wait
        // with false, and so do 20,000 rounds without a finished frame.
        for (int32_t i = 0; i < 20000; ++i) {
            if (HighlightExport_IsFrameDone(job)) return true;
            if (!job->active) return false;
            // The main thread's frame: the service's answers, then the upload's sender.
            Lib_Update();
            HighlightExport_Update(job, 1.0f / 60.0f);
            Thread_Sleep(1000);
        }
        return false;
    }

    FAKE_SERVICE service;
    TEMP_FOLDER gameFolder, tmpFolder;
    TEST_FRONT_DEVICE game, tmp;
    HIGHLIGHT_EXPORT* job = nullptr;
};

TEST(ToneCurveTest, MapsTheLowRangeUpAndKeepsTheTop)
{
    // The pairs agree with two straight lines: a slope of 1.25 up to 160, then a line from 200 to
    // 255, rounded down. So 4 gives 5, and 200 gives 200 + 40 * 55 / 95 = 223.
    const struct {
        uint32_t in, out;
    } cases[] = {{0, 0}, {4, 5}, {160, 200}, {161, 200}, {200, 223}, {254, 254}, {255, 255}};
    for (const auto& c : cases) EXPECT_EQ(HighlightExport_ToneCurve(c.in), c.out) << c.in;
}

TEST(CaptureRowsTest, HalfSizeRowsComeThroughTheFilterAndTheLastIsClampedToTheSurface)
{
    SURFACE surface(1280, 720, 160);
    // Rows 717 to 719 carry the last output row: row 717 would not count if the start (718) were
    // not clamped to 720 - 3.
    surface.Row(716, SURFACE::Grey(0));
    // The only white row, so each result for the last two output rows is 255 times the weight this
    // row had, over the total weight of 10.
    surface.Row(717, SURFACE::Grey(255));
    surface.Row(718, SURFACE::Grey(0));
    surface.Row(719, SURFACE::Grey(0));
    HIGHLIGHT_EXPORT job;
    std::vector<uint8_t> row0(640 * 3), row1(640 * 3);
    uint8_t* rows[2] = {row0.data(), row1.data()};
    std::vector<uint32_t> line(1280 * 3);
    HighlightExport_CaptureRows(&job, &surface.s, 0, 1, 640, rows, line.data());
    EXPECT_EQ(row0[0], 200) << "channels of 160 come out 200";
    // The blue of the last pixel: its block covers columns 1278 to 1280, and 1280 is past the
    // edge, so the edge column has to stand in for it.
    EXPECT_EQ(row0[3 * 639 + 2], 200);
    HighlightExport_CaptureRows(&job, &surface.s, 358, 2, 640, rows, line.data());
    // Three white pixels of weight 1: 765 / 10 is 76, which the curve turns into 95.
    EXPECT_EQ(row1[3 * 100], HighlightExport_ToneCurve(3u * 255u / 10u)) << "row 359 from rows 717 to 719";
    // Row 358 from 716, 717 (the centre row: weights 1, 2, 1) and 718.
    EXPECT_EQ(row0[3 * 100], HighlightExport_ToneCurve(4u * 255u / 10u));
}

TEST(CaptureRowsTest, EveryChannelOfEveryOutputPixelIsItsWeightedBlockThroughTheCurve)
{
    // A surface of mixed colours, of odd width so that the last block reaches past the row.
    const int32_t w = 37, h = 9;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    uint32_t seed = 7u;
    // A fixed seed gives the same pixels on each run. The shift leaves the top byte 0, which the
    // expected values below leave out.
    for (uint32_t& p : pixels) p = (seed = seed * 1664525u + 1013904223u) >> 8;
    const DISPLAY_CAPTURE_SURFACE s = {w, h, w * 4, reinterpret_cast<const uint8_t*>(pixels.data())};
    HIGHLIGHT_EXPORT job;
    const int32_t outW = w / 2;
    std::vector<uint8_t> rows(static_cast<size_t>(outW) * 3 * 4);
    uint8_t* batch[4] = {&rows[0], &rows[outW * 3], &rows[outW * 6], &rows[outW * 9]};
    std::vector<uint32_t> line(static_cast<size_t>(w) * 3);
    HighlightExport_CaptureRows(&job, &s, 0, 4, outW, batch, line.data());
    auto at = [&](int32_t x, int32_t y) {
        return pixels[static_cast<size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)];
    };
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t x = 0; x < outW; ++x) {
            for (int32_t channel = 0; channel < 3; ++channel) {
                const int32_t shift = 16 - 8 * channel;  // red, green, blue
                uint32_t sum = 0;
                // The expected value is worked out afresh from the pixels. Output pixel (x, r)
                // covers source columns 2x to 2x + 2 and rows 2r to 2r + 2, so neighbouring blocks
                // share a column. Nine pixels with the centre counted twice weigh 10, so the sum
                // is at most 2,550 and the average at most 255.
                for (int32_t k = 0; k < 3; ++k)
                    for (int32_t j = 0; j < 3; ++j)
                        sum += ((at(2 * x + j, 2 * r + k) >> shift) & 0xFFu) * (k == 1 && j == 1 ? 2u : 1u);
                ASSERT_EQ(batch[r][3 * x + channel], HighlightExport_ToneCurve(sum / 10u))
                    << "row " << r << ", pixel " << x << ", channel " << channel;
            }
        }
    }
}

TEST_F(ExportTest, StillsModeWritesANumberedCompleteJpegForEachFrameAtHalfSize)
{
    SURFACE surface(1280, 720, 160);
    Display_SetCaptureSurface(&surface.s);
    job->mode = HIGHLIGHT_EXPORT_MODE_STILLS;
    ASSERT_EQ(HighlightExport_Start(job, 7), 1);
    EXPECT_EQ(job->active, 1);
    Frames(2);
    // The stop travels through the capture event: the thread makes one more frame first.
    HighlightExport_Finish(job);
    EXPECT_EQ(job->active, 0);
    EXPECT_EQ(job->mode, HIGHLIGHT_EXPORT_MODE_AVI) << "back to its default";
    for (const char* name : {"HighlightCreate.000.jpg", "HighlightCreate.001.jpg", "HighlightCreate.002.jpg"}) {
        ASSERT_TRUE(gameFolder.Exists(name)) << name;
        const DECODED d = Decode(gameFolder.ReadFile(name));
        ASSERT_TRUE(d.ok) << name << " is a complete JPEG";
        EXPECT_EQ(d.width, 640);
        EXPECT_EQ(d.height, 360);
        EXPECT_TRUE(d.jfif) << "stills carry the JFIF segment";
        // libjpeg turns quality 80 into a scale of 200 - 2 * 80 = 40 %, so the standard table's
        // first entry of 16 becomes 690 / 100 = 6.
        EXPECT_EQ(d.firstQuantiser, (16 * 40 + 50) / 100) << "quality 80 scales the tables by 40 %";
        // The red of the middle pixel: grey 160 leaves the curve as 200. The margin allows for
        // JPEG rounding.
        EXPECT_NEAR(d.rgb[3 * (180 * 640 + 320)], 200, 3);
    }
    EXPECT_FALSE(gameFolder.Exists("HighlightCreate.003.jpg"));
}

TEST_F(ExportTest, AnAviOfOneFrameHasTheDocumentedSizesAndIndexWhicheverOutputTakesIt)
{
    enum OUTPUT { FILE_OUTPUT, MEMORY_OUTPUT, UPLOAD_OUTPUT };
    const struct {
        const char* what;
        OUTPUT output;
        float interval;
        uint32_t usPerFrame;
    } cases[] = {
        {"a file at 1/30 s", FILE_OUTPUT, 1.0f / 30.0f, 33333u},
        {"memory at 1/15 s", MEMORY_OUTPUT, 1.0f / 15.0f, 66666u},
        {"memory at 1/30 s", MEMORY_OUTPUT, 1.0f / 30.0f, 33333u},
        {"the upload at 1/15 s", UPLOAD_OUTPUT, 1.0f / 15.0f, 66666u},
    };
    for (const auto& c : cases) {
        SURFACE surface(1280, 720, 90);
        Display_SetCaptureSurface(&surface.s);
        std::vector<uint8_t> memory(1 << 20);
        HIGHLIGHT_EXPORT_BUFFER_HANDLER inMemory(memory.data(), static_cast<uint32_t>(memory.size()));
        // A new service for each case, which also clears job and far. seen starts behind the
        // messages of earlier cases, or an earlier upload would be played again into this stream.
        service = FAKE_SERVICE{};
        service.job = job;
        service.far = &far;
        service.seen = far.Messages().size();
        job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
        job->frameInterval = c.interval;
        job->aviPath = c.output == FILE_OUTPUT ? u"TMP:HighlightCreate.avi" : nullptr;
        // With neither a path nor an output of its own the export goes to the upload.
        job->aviOutput = c.output == MEMORY_OUTPUT ? &inMemory : nullptr;
        // The league the online screens keep in the game settings names the upload.
        GameSettings_GetRecord()->onlineLeague[0] = c.output == UPLOAD_OUTPUT ? 12 : 0;
        GameSettings_GetRecord()->onlineLeague[1] = c.output == UPLOAD_OUTPUT ? -7 : 0;
        ASSERT_EQ(HighlightExport_Start(job, 0), 1) << c.what;
        ASSERT_TRUE(WaitFrameDone()) << c.what;
        HighlightExport_Finish(job);  // its one frame
        std::string b;
        if (c.output == FILE_OUTPUT) b = tmpFolder.ReadFile("HighlightCreate.avi");
        if (c.output == MEMORY_OUTPUT) b.assign(reinterpret_cast<const char*>(memory.data()), inMemory.length);
        if (c.output == UPLOAD_OUTPUT) {
            ASSERT_TRUE(UploadEnds()) << c.what;
            b = service.stream;
            EXPECT_EQ(service.title, u"HighlightCreate.avi");
            EXPECT_EQ(service.text, u"12,-7") << "the league's two identifiers";
            EXPECT_LE(service.largestBlock, 10240u) << "blocks of at most 10,240 bytes";
        }
        const AVI a = ReadAvi(b);
        ASSERT_TRUE(a.ok) << c.what;
        ASSERT_EQ(a.chunks.size(), 1u) << c.what;
        const uint32_t n = a.chunks[0].second;
        EXPECT_EQ(n % 2, 0u);
        // 2,048 bytes of header, 8 of chunk header, n of data and 8 + 16 of index make n + 2080.
        // The RIFF size leaves out its own first 8 bytes, and the "movi" size counts its code and
        // the chunk, 4 + 8 + n.
        EXPECT_EQ(b.size(), n + 2080u) << c.what;
        EXPECT_EQ(a.riffSize, n + 2072u);
        EXPECT_EQ(a.moviSize, n + 12u);
        EXPECT_EQ(a.idx1Size, 16u);
        ASSERT_EQ(a.entries.size(), 1u);
        EXPECT_EQ(a.entries[0].first, 2048u) << "counted from the start of the stream";
        EXPECT_EQ(a.entries[0].second, n);
        EXPECT_EQ(a.frames, 1u);
        EXPECT_EQ(a.length, 1u);
        EXPECT_EQ(a.width, 640u);
        EXPECT_EQ(a.height, 360u);
        EXPECT_EQ(Word(b, 184), 640u);
        EXPECT_EQ(Word(b, 188), 360u);
        EXPECT_EQ(a.imageSize, 230400u);
        // 1,000,000 microseconds times the interval, cut to a whole number: 1/15 gives 66666, not
        // 66667.
        EXPECT_EQ(a.usPerFrame, c.usPerFrame) << c.what;
        EXPECT_EQ(a.scale, c.usPerFrame);
        const std::string jpeg = b.substr(a.chunks[0].first, n);
        EXPECT_EQ(static_cast<uint8_t>(jpeg[0]), 0xFF);
        EXPECT_EQ(static_cast<uint8_t>(jpeg[1]), 0xD8);
        const DECODED d = Decode(jpeg);
        ASSERT_TRUE(d.ok) << c.what;
        EXPECT_FALSE(d.jfif) << "an AVI frame carries no JFIF segment";
        // Below quality 50 libjpeg scales by 5000 / quality, here 125 %: 2050 / 100 gives 20.
        EXPECT_EQ(d.firstQuantiser, (16 * 125 + 50) / 100) << "quality 40 scales the tables by 125 %";
        EXPECT_EQ(d.width, 640);
        EXPECT_NEAR(d.rgb[3 * (180 * 640 + 320)], HighlightExport_ToneCurve(90), 3);
        // inMemory ends with this round of the loop, so the job must not keep its address.
        job->aviOutput = nullptr;
    }
}

// Frames of noise compress to more than a send buffer holds: the upload goes in pieces while
// the export thread waits for room, and the stream the service put together is the same AVI.
TEST_F(ExportTest, AnUploadedAviOfManyFramesArrivesWholeInBlocksOfAtMostTenKilobytes)
{
    SURFACE surface(640, 480, 0);
    uint32_t seed = 12345u;
    for (uint32_t& p : surface.pixels) p = (seed = seed * 1103515245u + 12345u) >> 8;
    Display_SetCaptureSurface(&surface.s);
    service.job = job;
    job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
    ASSERT_EQ(HighlightExport_Start(job, 0), 1);
    Frames(3);
    HighlightExport_Finish(job);
    ASSERT_TRUE(UploadEnds());
    EXPECT_EQ(service.ends, 1);
    EXPECT_EQ(service.aborted, 0) << "not aborted";
    const AVI a = ReadAvi(service.stream);
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.chunks.size(), 4u) << "three frames and the one Finish lets through";
    EXPECT_GT(a.chunks[0].second, 10240u) << "each frame is bigger than a block";
    // Exactly the limit, which shows that full blocks are sent and not just smaller ones.
    EXPECT_EQ(service.largestBlock, 10240u);
    EXPECT_EQ(a.riffSize, service.stream.size() - 8u);
    for (size_t i = 0; i < a.chunks.size(); ++i) {
        EXPECT_EQ(a.entries[i].first + 8u, a.chunks[i].first);
        const DECODED d = Decode(service.stream.substr(a.chunks[i].first, a.chunks[i].second));
        ASSERT_TRUE(d.ok) << i;
        EXPECT_EQ(d.width, 320);
        EXPECT_EQ(d.height, 240);
    }
}

// An upload the service fails half-way: the export is cancelled, its thread joined, and the
// stream is left without an index, never finished as if complete.
TEST_F(ExportTest, AnUploadThatFailsMidwayCancelsTheExportWithoutAnIndex)
{
    SURFACE surface(640, 480, 0);
    uint32_t seed = 99u;
    for (uint32_t& p : surface.pixels) p = (seed = seed * 1103515245u + 12345u) >> 8;
    Display_SetCaptureSurface(&surface.s);
    service.job = job;
    // The request that begins the upload is number 0, so this fails the third chunk after it.
    service.failAt = 3;
    job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
    ASSERT_EQ(HighlightExport_Start(job, 0), 1);
    // Frames() would not do here, as it asserts that every frame gets done. WaitFrameDone returns
    // false once the failure has cancelled the export, and active then ends the loop.
    for (int32_t frame = 0; frame < 20 && job->active; ++frame) {
        if (WaitFrameDone()) HighlightExport_CaptureFrame(job);
    }
    EXPECT_EQ(job->active, 0) << "the failure cancelled the export";
    EXPECT_EQ(job->threadStarted, 0) << "and joined its thread";
    EXPECT_EQ(job->uploadHandler.state.load(), HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_FAILED);
    EXPECT_EQ(HighlightAvi_GetIndex(), nullptr);
    EXPECT_EQ(service.stream.find("idx1"), std::string::npos);
    EXPECT_EQ(Word(service.stream, 48), 0u) << "the frame count stays a placeholder";
    HighlightExport_Finish(job);  // nothing left to finish
    EXPECT_EQ(job->active, 0);
}

TEST_F(ExportTest, AnUploadSeeksUpToTheLengthWrittenAndNoFurther)
{
    service.job = job;
    HIGHLIGHT_EXPORT_UPLOAD_HANDLER& up = job->uploadHandler;
    ASSERT_EQ(up.Open(job, u"HighlightCreate.avi"), 1);
    Lib_Update();  // the request's answer
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(up.Write(bytes, 6), 1);
    EXPECT_EQ(up.Tell(), 10) << "after the four bytes of the request";
    EXPECT_EQ(up.Seek(10), 1) << "to the length";
    EXPECT_EQ(up.Seek(11), 0) << "one byte beyond";
    EXPECT_EQ(up.Seek(4), 1);
    EXPECT_EQ(up.Tell(), 4);
    // A refused request (the session gone) leaves no upload.
    OnlineClient_ResetSession();
    HIGHLIGHT_EXPORT_UPLOAD_HANDLER refused;
    EXPECT_EQ(refused.Open(job, u"HighlightCreate.avi"), 0);
    EXPECT_EQ(refused.state.load(), HIGHLIGHT_EXPORT_UPLOAD_HANDLER::STATE_FAILED);
}

TEST_F(ExportTest, OddChunksArePaddedAndTheIndexGrowsPast1024Frames)
{
    SURFACE surface(64, 32, 0);
    Display_SetCaptureSurface(&surface.s);
    // The AVI functions are called directly, without Start or a thread, so the test sets active
    // and output itself and puts both back before TearDown destroys the job.
    job->active = 1;
    ASSERT_EQ(job->fileHandler.Open(u"TMP:long.avi"), 1);
    job->output = &job->fileHandler;
    ASSERT_EQ(HighlightAvi_WriteHeader(job), 1);
    const int32_t frames = 1030;
    for (int32_t f = 0; f < frames; ++f) {
        int32_t sizeField = 0;
        ASSERT_EQ(HighlightAvi_BeginFrame(job, &sizeField), 1);
        const uint8_t data[5] = {1, 2, 3, 4, 5};
        // Only the first frame is odd: 5 bytes and a pad make its chunk 8 + 6 = 14 bytes, and
        // every later one takes 8 + 4 = 12.
        job->output->Write(data, f == 0 ? 5 : 4);
        ASSERT_EQ(HighlightAvi_EndFrame(job, sizeField), 1);
    }
    ASSERT_EQ(HighlightAvi_Finish(job), 1);
    EXPECT_EQ(HighlightAvi_GetIndex(), nullptr);
    job->fileHandler.CloseFile();
    job->active = 0;
    job->output = nullptr;
    const std::string b = tmpFolder.ReadFile("long.avi");
    const AVI a = ReadAvi(b);
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.chunks.size(), static_cast<size_t>(frames));
    EXPECT_EQ(a.chunks[0].second, 6u) << "five bytes and the pad";
    EXPECT_EQ(b[a.chunks[0].first + 5], 0);
    ASSERT_EQ(a.entries.size(), static_cast<size_t>(frames)) << "every frame is indexed";
    EXPECT_EQ(a.entries[0].second, 6u);
    EXPECT_EQ(a.entries[1].first, 2048u + 8u + 6u);
    // The last frame, number 1029, starts behind the first chunk and 1,028 chunks of 12 bytes:
    // 2048 + 14 + 12,336 = 14,398.
    EXPECT_EQ(a.entries[frames - 1].first, 2048u + 14u + 12u * (frames - 2));
    EXPECT_EQ(a.frames, static_cast<uint32_t>(frames));
    EXPECT_EQ(a.riffSize, b.size() - 8u);
    EXPECT_EQ(a.width, 32u);
}

TEST_F(ExportTest, ACancelledAviKeepsItsPlaceholdersAndHasNoIndex)
{
    SURFACE surface(320, 240, 60);
    Display_SetCaptureSurface(&surface.s);
    job->aviPath = u"TMP:cancelled.avi";
    ASSERT_EQ(HighlightExport_Start(job, 0), 1);
    Frames(1);
    HighlightExport_Cancel(job);
    EXPECT_EQ(job->active, 0);
    const std::string b = tmpFolder.ReadFile("cancelled.avi");
    const AVI a = ReadAvi(b);
    EXPECT_FALSE(a.ok) << "no index";
    ASSERT_GE(b.size(), 2048u);
    EXPECT_EQ(Word(b, 4), 0u);
    EXPECT_EQ(Word(b, 48), 0u);
    // This placeholder is 68 and not 0, unlike the others; a finished export replaces it with the
    // frame count.
    EXPECT_EQ(Word(b, 140), 68u);
    EXPECT_EQ(Word(b, 2040), 0u);
    EXPECT_EQ(b.find("idx1"), std::string::npos);
}

// Surfaces that give no image, a device that refuses the still: nothing is counted as written,
// and the thread still stops and is joined.
TEST_F(ExportTest, FramesThatCannotBeWrittenAreNotCounted)
{
    struct CASE {
        const char* what;
        int32_t width, height;
        bool refuse;
    };
    const CASE cases[] = {
        {"a surface of no size", 0, 0, false},
        {"a surface one pixel high", 16, 1, false},
        {"a device that refuses the file", 64, 48, true},
    };
    for (const CASE& c : cases) {
        // At least one pixel is allocated, so the data pointer is valid even where the surface
        // then claims a size of 0.
        SURFACE surface(c.width > 0 ? c.width : 1, c.height > 0 ? c.height : 1, 100);
        surface.s.width = c.width;
        surface.s.height = c.height;
        Display_SetCaptureSurface(&surface.s);
        game.FailWrites(c.refuse);
        job->mode = HIGHLIGHT_EXPORT_MODE_STILLS;
        ASSERT_EQ(HighlightExport_Start(job, 0), 1) << c.what;
        // A frame that failed must still be reported as done, or this would wait to the end of its
        // rounds and fail.
        Frames(2);
        EXPECT_EQ(HighlightExport_GetFrameCounter(job), 0) << c.what;
        HighlightExport_Finish(job);
        EXPECT_EQ(job->threadStarted, 0) << c.what;
        game.FailWrites(false);
    }
    // An odd size halves down.
    SURFACE odd(65, 49, 100);
    Display_SetCaptureSurface(&odd.s);
    job->mode = HIGHLIGHT_EXPORT_MODE_STILLS;
    ASSERT_EQ(HighlightExport_Start(job, 0), 1);
    HighlightExport_Finish(job);
    const DECODED d = Decode(gameFolder.ReadFile("HighlightCreate.000.jpg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 32);
    EXPECT_EQ(d.height, 24);
}

TEST_F(ExportTest, AnAviExportWhoseUploadIsRefusedDoesNotStart)
{
    OnlineClient_ResetSession();  // not signed in
    job->mode = HIGHLIGHT_EXPORT_MODE_AVI;
    // With no path and no output set, the export needs the upload, and its request cannot go out
    // without a session.
    EXPECT_EQ(HighlightExport_Start(job, 0), 0);
    EXPECT_EQ(job->active, 0);
    EXPECT_EQ(job->threadStarted, 0);
}

TEST_F(ExportTest, PacingModesCountFramesWithoutWriting)
{
    SURFACE surface(64, 48, 100);
    Display_SetCaptureSurface(&surface.s);
    job->mode = HIGHLIGHT_EXPORT_MODE_NONE;
    ASSERT_EQ(HighlightExport_Start(job, 0), 1);
    Frames(3);
    EXPECT_EQ(HighlightExport_GetFrameCounter(job), 3);
    HighlightExport_Finish(job);
    EXPECT_FALSE(gameFolder.Exists("HighlightCreate.000.jpg"));
}

TEST(BufferHandlerTest, SeeksUpToTheLengthWrittenAndNeverWritesPastItsCapacity)
{
    std::vector<uint8_t> memory(8, 0xEE);
    // The handler is told of 6 of the 8 bytes, which leaves two marked 0xEE to show a write past
    // the end.
    HIGHLIGHT_EXPORT_BUFFER_HANDLER out(memory.data(), 6);
    const uint8_t bytes[4] = {1, 2, 3, 4};
    ASSERT_EQ(out.Write(bytes, 4), 1);
    EXPECT_EQ(out.Seek(4), 1) << "to the length";
    EXPECT_EQ(out.Seek(5), 0) << "one byte beyond";
    EXPECT_EQ(out.Seek(1), 1);
    EXPECT_EQ(out.Tell(), 1);
    // From position 1 these four bytes end at 5. Two more would end at 7, past the 6 allowed, so
    // the next write is refused and sets overflowed.
    EXPECT_EQ(out.Write(bytes, 4), 1);
    EXPECT_EQ(out.Write(bytes, 2), 0) << "past the capacity";
    EXPECT_EQ(memory[6], 0xEE);
    EXPECT_EQ(out.overflowed, 1);
}

TEST(SnapshotTest, ATwoByTwoSurfaceGivesATwoByTwoJpegWhoseFirstRowIsTheSurfacesSecond)
{
    // Bytes 1, 2 and 3 of each pixel are red, green and blue.
    std::vector<uint32_t> pixels = {0, 0, 0xA0A0A000u, 0xA0A0A000u};
    // Two pixels of 4 bytes make the 8 bytes of a row. The first row is black and the second 160
    // in red, green and blue, with byte 0 of each pixel left at 0.
    const DISPLAY_CAPTURE_SURFACE s = {2, 2, 8, reinterpret_cast<const uint8_t*>(pixels.data())};
    std::vector<uint8_t> memory(4096);
    uint32_t n = 0;
    HighlightExport_SnapshotToMemory(&s, memory.data(), static_cast<uint32_t>(memory.size()), &n);
    ASSERT_GT(n, 0u);
    const DECODED d = Decode(std::string(reinterpret_cast<const char*>(memory.data()), n));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 2);
    EXPECT_GT(d.rgb[0], 150) << "the second surface row (160, through the curve 200) comes first";
    // Index 6 is the red of the first pixel in the second output row, which is the black row of
    // the surface.
    EXPECT_LT(d.rgb[3 * 2], 60);
    uint32_t tooSmall = 99;
    HighlightExport_SnapshotToMemory(&s, memory.data(), 16, &tooSmall);
    EXPECT_EQ(tooSmall, 0u) << "an image that does not fit is not reported as made";
}

}  // namespace

/*
 * Builds an announcer's speech data: line indexes, stream banks with one coded segment a line, and
 * a speech cache with its own file of takes. SpeechWriter_AddAnnouncer drives the rest: for each
 * part it codes the lines of an index description and stores index and bank under one name hash.
 * SpeechWriter_Index and SpeechWriter_Lines exchange no data, yet both number the lines, so they
 * must walk tables, rows, columns and takes in the same order. A line is coded from spoken text or
 * as a tone pattern, and codings are kept in static maps that last for the whole run.
 */
#include "tools/sound/speechwriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "tools/sound/voicewriter.h"
#include "zqresource/resource.h"

namespace {

// Resource types of the line index and the speech cache, given to AddResource beside the name
// hash.
constexpr NAME_HASH kIndexType = 0x4014B412u;
constexpr NAME_HASH kCacheType = 0xEA308DD4u;

// Stores the low 16 bits, low byte first. The two bytes must exist already, so Grow comes before
// it; higher bits of v are dropped.
void Put16(std::vector<uint8_t>* out, size_t at, uint32_t v)
{
    (*out)[at] = static_cast<uint8_t>(v);
    (*out)[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>* out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A reference is the distance from its own field plus one, so that a stored 0 can stand for no
// target. Field 4 pointing at offset 24 stores 21, and a reader gets back 4 + 21 - 1 = 24.
void PutRef(std::vector<uint8_t>* out, size_t field, size_t target) { Put32(out, field, static_cast<uint32_t>(target - field + 1)); }

// Appends a zeroed area and returns its offset: a buffer of 29 bytes is padded to 32 and the area
// starts there. Callers keep offsets and not pointers, because the resize may move the buffer.
size_t Grow(std::vector<uint8_t>* out, size_t bytes, size_t align = 4)
{
    size_t at = (out->size() + align - 1) / align * align;
    out->resize(at + bytes, 0);
    return at;
}

int32_t Columns(uint16_t mask)
{
    int32_t c = 0;
    // Each pass clears the lowest set bit: 0x5 becomes 0x4, then 0, so c ends at 2.
    for (uint32_t m = mask; m != 0; m &= m - 1) ++c;
    return c;
}

// Returns a copy of the rows in ascending key order; rows with equal keys keep their given order.
// The index and the line list both go through here, which keeps their numbering alike however the
// caller ordered the rows.
std::vector<SPEECHWRITER_ROW> Sorted(const SPEECHWRITER_TABLE& t)
{
    std::vector<SPEECHWRITER_ROW> rows = t.rows;
    std::stable_sort(rows.begin(), rows.end(), [](const SPEECHWRITER_ROW& a, const SPEECHWRITER_ROW& b) { return a.key < b.key; });
    return rows;
}

// The categories of a mask's columns, in bit order.
std::vector<int32_t> Categories(uint16_t mask)
{
    std::vector<int32_t> out;
    for (int32_t b = 0; b < 16; ++b)
        if (mask & (1u << b)) out.push_back(b);
    return out;
}

// Scrambles the bits so that neighbouring ids or syllable numbers land far apart once a caller
// reduces the result with %. The same input gives the same output in every run, 0 stays 0, and
// distinct inputs stay distinct, since each step can be undone.
uint32_t Mix(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

}  // namespace

// Lays out the index as a 24-byte header, the table entries grouped by kind, the key and take
// arrays, and last the pool of take lists. With one kind 2 table of 100 rows, one column and six
// takes a row, narrow keys: the entry is at 24, keys and starts at 40, pool indexes at 440, the
// pool at 640, and the line total is 600.
std::vector<uint8_t> SpeechWriter_Index(const SPEECHWRITER_INDEX& index)
{
    const uint32_t width = index.wide ? 4 : 2;
    // The kind is used directly as an array index, so it must be 0, 1 or 2. The pointers refer to
    // the caller's tables and hold for this call only.
    std::vector<const SPEECHWRITER_TABLE*> byKind[3];
    for (const SPEECHWRITER_TABLE& t : index.tables) byKind[t.kind].push_back(&t);
    // Kind 0 entries take 12 bytes, the others 16. They are reserved in one go so that the tables
    // of a kind lie side by side, with everything that Grow appends coming behind them.
    std::vector<uint8_t> out(24 + byKind[0].size() * 12 + (byKind[1].size() + byKind[2].size()) * 16, 0);
    const size_t tableA = 24, tableB = tableA + byKind[0].size() * 12, tableC = tableB + byKind[1].size() * 16;
    // Each count has a single byte, so a kind can hold at most 255 tables.
    out[20] = static_cast<uint8_t>(byKind[0].size());
    out[21] = static_cast<uint8_t>(byKind[1].size());
    out[22] = static_cast<uint8_t>(byKind[2].size());
    out[23] = index.wide ? 1 : 0;
    // A kind without tables keeps a zero reference.
    if (!byKind[0].empty()) PutRef(&out, 4, tableA);
    if (!byKind[1].empty()) PutRef(&out, 8, tableB);
    if (!byKind[2].empty()) PutRef(&out, 12, tableC);
    auto putKey = [&](size_t at, uint32_t v) {
        if (width == 4) Put32(&out, at, v);
        else Put16(&out, at, v);
    };
    // Number of the next line over the whole index. It runs on across tables and kinds, and must
    // advance exactly as SpeechWriter_Lines appends, because bank segments are found by this
    // number.
    uint32_t running = 0;
    for (size_t i = 0; i < byKind[0].size(); ++i) {
        const SPEECHWRITER_TABLE& t = *byKind[0][i];
        const std::vector<SPEECHWRITER_ROW> rows = Sorted(t);
        const size_t entry = tableA + i * 12;
        // A kind 0 row has exactly one line a column, so only keys are stored: a line's place in
        // the table follows from its row and column.
        const size_t keys = Grow(&out, rows.size() * width);
        for (size_t r = 0; r < rows.size(); ++r) putKey(keys + r * width, rows[r].key);
        PutRef(&out, entry, keys);
        Put16(&out, entry + 4, static_cast<uint32_t>(rows.size()));
        Put16(&out, entry + 6, t.mask);
        out[entry + 8] = static_cast<uint8_t>(Columns(t.mask));
        running += static_cast<uint32_t>(rows.size()) * Columns(t.mask);
    }
    // Take lists of all kind 2 tables, each as its length followed by its values. It is gathered
    // apart and appended at the end, as its size is known only after the last table.
    std::vector<uint16_t> pool;
    struct LATE {
        size_t field;
        size_t poolIndexAt;
    };
    for (int32_t kind = 1; kind <= 2; ++kind) {
        for (size_t i = 0; i < byKind[kind].size(); ++i) {
            const SPEECHWRITER_TABLE& t = *byKind[kind][i];
            const std::vector<SPEECHWRITER_ROW> rows = Sorted(t);
            const int32_t columns = Columns(t.mask);
            const size_t entry = (kind == 1 ? tableB : tableC) + i * 16;
            // Two arrays in one area: first the sorted keys, then as many start numbers in the
            // same row order.
            const size_t keys = Grow(&out, rows.size() * 2 * width);
            // A kind 1 column needs one byte for its take count, a kind 2 column two bytes for its
            // pool index.
            const size_t takes = Grow(&out, rows.size() * columns * (kind == 1 ? 1 : 2));
            for (size_t r = 0; r < rows.size(); ++r) {
                putKey(keys + r * width, rows[r].key);
                // Number of the row's first line, stored before the row's own takes are added. It
                // has the width of a key, so in a narrow index it has to stay below 65536.
                putKey(keys + (rows.size() + r) * width, running);
                for (int32_t c = 0; c < columns; ++c) {
                    if (kind == 1) {
                        // A row may give fewer columns than the mask has; the rest count as having
                        // no takes.
                        const uint8_t n = c < static_cast<int32_t>(rows[r].takes.size()) ? rows[r].takes[c] : 0;
                        out[takes + r * columns + c] = n;
                        running += n;
                    } else {
                        const std::vector<uint16_t> list =
                            c < static_cast<int32_t>(rows[r].lists.size()) ? rows[r].lists[c] : std::vector<uint16_t>{};
                        // The index counts 16-bit words from the pool's start, not bytes. A first
                        // list of six takes sits at 0 and fills seven words with its length, so
                        // the next one is at 7. A missing list is still written, as a length of 0.
                        Put16(&out, takes + (r * columns + c) * 2, static_cast<uint32_t>(pool.size()));
                        pool.push_back(static_cast<uint16_t>(list.size()));
                        pool.insert(pool.end(), list.begin(), list.end());
                        running += static_cast<uint32_t>(list.size());
                    }
                }
            }
            PutRef(&out, entry, keys);
            PutRef(&out, entry + 4, takes);
            // The two kinds hold row count and mask in opposite order: count at 8 and mask at 10
            // for kind 1, mask at 8 and count at 10 for kind 2.
            Put16(&out, kind == 1 ? entry + 8 : entry + 10, static_cast<uint32_t>(rows.size()));
            Put16(&out, kind == 1 ? entry + 10 : entry + 8, t.mask);
            out[entry + 12] = static_cast<uint8_t>(columns);
        }
    }
    if (!pool.empty()) {
        const size_t at = Grow(&out, pool.size() * 2);
        for (size_t i = 0; i < pool.size(); ++i) Put16(&out, at + i * 2, pool[i]);
        PutRef(&out, 16, at);
    }
    // Only now is the total known: the header's first field holds the number of lines in the
    // index.
    Put32(&out, 0, running);
    return out;
}

// Lists the lines so that element n is the line SpeechWriter_Index numbers n. Any change to the
// order of the loops here has to be made there as well, or banks would play the wrong segments.
std::vector<SPEECHWRITER_LINE> SpeechWriter_Lines(const SPEECHWRITER_INDEX& index)
{
    std::vector<SPEECHWRITER_LINE> lines;
    auto split = [&](uint32_t key, int32_t category) {
        // A wide key carries the category in its last two decimal digits: 12345 is id 123,
        // category 45. The column's category is then not used. In a narrow index the key is the id
        // alone.
        if (index.wide) return SPEECHWRITER_LINE{static_cast<int32_t>(key / 100), static_cast<int32_t>(key % 100), 1};
        return SPEECHWRITER_LINE{static_cast<int32_t>(key), category, 1};
    };
    // Going through the tables once a kind gives the grouping of the index, whatever order the
    // caller listed them in.
    for (int32_t kind = 0; kind <= 2; ++kind) {
        for (const SPEECHWRITER_TABLE& t : index.tables) {
            if (t.kind != kind) continue;
            const std::vector<int32_t> categories = Categories(t.mask);
            for (const SPEECHWRITER_ROW& row : Sorted(t)) {
                for (size_t c = 0; c < categories.size(); ++c) {
                    SPEECHWRITER_LINE line = split(row.key, categories[c]);
                    if (kind == 0) {
                        lines.push_back(line);
                    } else if (kind == 1) {
                        // A take count n stands for the variations 1 to n; a missing column adds
                        // no line.
                        for (int32_t v = 1; v <= (c < row.takes.size() ? row.takes[c] : 0); ++v) {
                            line.variation = v;
                            lines.push_back(line);
                        }
                    } else if (c < row.lists.size()) {
                        // Here the variation is the listed value itself, so it can have gaps (3,
                        // then 11) or be a number to speak.
                        for (uint16_t v : row.lists[c]) {
                            line.variation = v;
                            lines.push_back(line);
                        }
                    }
                }
            }
        }
    }
    return lines;
}

// Used for both the stream banks and the speech cache, so the two describe their coded data alike.
AUDIO_FORMAT SpeechWriter_Format() { return AUDIO_FORMAT{1, SPEECHWRITER_RATE, SPEECHWRITER_FRAME_BYTES * 16, 9}; }

std::vector<uint8_t> SpeechWriter_Line(float seconds, uint32_t seed)
{
    const uint32_t frames = std::max<uint32_t>(1, static_cast<uint32_t>(seconds * SPEECHWRITER_RATE / SPEECHWRITER_FRAME_SAMPLES));
    // Coding is the slow part, and banks repeat their patterns: each is coded once.
    static std::map<std::pair<uint32_t, uint32_t>, std::vector<uint8_t>> coded;
    // The key holds frames and not seconds, so lengths that round to the same frame count share a
    // coding.
    const auto key = std::make_pair(frames, seed);
    if (auto it = coded.find(key); it != coded.end()) return it->second;
    const uint32_t count = frames * SPEECHWRITER_FRAME_SAMPLES;
    std::vector<int16_t> samples(count);
    // Syllables of 0.12 s, each a pitch of its own between 140 and 300 Hz, with soft edges.
    const uint32_t syllable = SPEECHWRITER_RATE * 12 / 100;
    // The phase is summed sample by sample instead of being computed from i, so the wave runs on
    // without a jump when the pitch changes.
    double phase = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t s = i / syllable;
        // The remainder is 0 to 159, which gives whole pitches from 140 to 299 Hz.
        const float hz = 140.0f + static_cast<float>(Mix(seed * 31 + s) % 160);
        const float t = static_cast<float>(i % syllable) / static_cast<float>(syllable);
        // Half a sine over the syllable: zero at its start and close to zero at its end, so the
        // change of pitch falls where there is almost no sound.
        const float envelope = std::sin(3.14159265f * t);
        phase += 2.0 * 3.14159265358979 * hz / SPEECHWRITER_RATE;
        // The two sines sum to less than 1.3, so the peak stays under 9000 * 1.3 = 11700 and fits
        // 16 bits.
        samples[i] = static_cast<int16_t>(9000.0f * envelope * static_cast<float>(std::sin(phase) + 0.3 * std::sin(2.0 * phase)));
    }
    return coded[key] = SoundWriter_EncodeSpeex(0, samples);
}

// Derives the playing time from the coded size, so it includes the padding of the last frame. The
// division comes first: bytes that do not fill a frame add nothing.
float SpeechWriter_Seconds(uint32_t codedBytes)
{
    return static_cast<float>(codedBytes / SPEECHWRITER_FRAME_BYTES * SPEECHWRITER_FRAME_SAMPLES) / SPEECHWRITER_RATE;
}

namespace {

// A stream bank over `file` whose segment n is line n of the index, as `code` codes it.
template <typename CODE>
SPEECHWRITER_BANK BankOf(const std::u16string& file, const SPEECHWRITER_INDEX& index, uint32_t firstStart, CODE code)
{
    SPEECHWRITER_BANK out;
    std::vector<STREAM_BANK_SEGMENT_SPEC> segments;
    for (const SPEECHWRITER_LINE& line : SpeechWriter_Lines(index)) {
        const std::vector<uint8_t> coded = code(line);
        segments.push_back({static_cast<uint32_t>(coded.size()), SpeechWriter_Seconds(static_cast<uint32_t>(coded.size()))});
        out.data.insert(out.data.end(), coded.begin(), coded.end());
    }
    out.bank = SoundWriter_StreamBank(file, SpeechWriter_Format(), segments, firstStart);
    return out;
}

}  // namespace

// Builds a bank of tone patterns only. The pattern depends on id, category and variation, so the
// takes of one line can sound different.
SPEECHWRITER_BANK SpeechWriter_Bank(const std::u16string& file, const SPEECHWRITER_INDEX& index, float seconds,
                                    uint32_t firstStart)
{
    return BankOf(file, index, firstStart, [seconds](const SPEECHWRITER_LINE& line) {
        // Sixteen tone patterns a bank: a placeholder line only needs to sound like speech.
        const uint32_t seed = Mix(static_cast<uint32_t>(line.id) * 977u + static_cast<uint32_t>(line.category) * 31u +
                                  static_cast<uint32_t>(line.variation)) % 16u;
        // Lines of one length and pattern share their coding: number lines come in hundreds.
        static std::map<std::pair<float, uint32_t>, std::vector<uint8_t>> coding;
        auto known = coding.find({seconds, seed});
        if (known == coding.end()) known = coding.emplace(std::make_pair(seconds, seed), SpeechWriter_Line(seconds, seed)).first;
        return known->second;
    });
}

// Writes the cache resource and fills `file` with the takes it refers to. The resource has a
// 76-byte header, the bucket table, the take offsets, the path, a staging area and one buffer a
// bucket. The buckets are taken by value because they are sorted here.
std::vector<uint8_t> SpeechWriter_Cache(const std::u16string& path, std::vector<SPEECHWRITER_BUCKET> buckets,
                                        std::vector<uint8_t>* file, uint32_t firstStart)
{
    // Signed order by id, then category, then key3, so a key3 of -1 comes before 0.
    std::stable_sort(buckets.begin(), buckets.end(), [](const SPEECHWRITER_BUCKET& a, const SPEECHWRITER_BUCKET& b) {
        if (a.id != b.id) return a.id < b.id;
        if (a.category != b.category) return a.category < b.category;
        return a.key3 < b.key3;
    });
    uint32_t takes = 0, largest = 0;
    for (const SPEECHWRITER_BUCKET& b : buckets)
        for (const std::vector<uint8_t>& t : b.takes) {
            ++takes;
            largest = std::max<uint32_t>(largest, static_cast<uint32_t>(t.size()));
        }
    std::vector<uint8_t> out(76, 0);
    // One entry more than there are buckets: its first field closes the last bucket, so a bucket's
    // take count is the next entry's first take minus its own. Two buckets of three takes give 0,
    // 3 and 6.
    const size_t table = Grow(&out, (buckets.size() + 1) * 32);
    // The extra offset is the end of the file, so the size of a take is the next offset minus its
    // own, for the last take too.
    const size_t offsets = Grow(&out, (takes + 1) * 4);
    // The extra character stays zero from Grow and ends the string.
    const size_t name = Grow(&out, (path.size() + 1) * 2);
    std::memcpy(out.data() + name, path.data(), path.size() * 2);
    // Large enough for the largest take of any bucket, and at least one byte, so that its
    // reference has something to point at.
    const size_t staging = Grow(&out, std::max<uint32_t>(largest, 1));
    Put32(&out, 24, static_cast<uint32_t>(buckets.size()));
    PutRef(&out, 20, staging);
    PutRef(&out, 28, name);
    PutRef(&out, 32, offsets);
    PutRef(&out, 40, table);
    const AUDIO_FORMAT format = SpeechWriter_Format();
    // Copied in the host's byte order, which agrees with Put32 only on a little-endian machine.
    // The format may reach no further than byte 59, since the duration follows at 60.
    std::memcpy(out.data() + 44, &format, sizeof format);
    // Playing time of the largest take, not of the whole file.
    const float duration = SpeechWriter_Seconds(largest);
    std::memcpy(out.data() + 60, &duration, 4);
    file->clear();
    // The leading zero bytes are part of `file`, so the offsets taken from its size below count
    // from the file's start. This differs from a bank's data, which leaves them out.
    file->resize(firstStart, 0);
    uint32_t take = 0;
    for (size_t i = 0; i < buckets.size(); ++i) {
        const size_t at = table + i * 32;
        // The buffer fits the bucket's largest take; a bucket without takes still gets one byte.
        uint32_t own = 1;
        for (const std::vector<uint8_t>& t : buckets[i].takes) own = std::max<uint32_t>(own, static_cast<uint32_t>(t.size()));
        const size_t buffer = Grow(&out, own);
        // The first take is stored in the resource as well as in the file. The test guards
        // takes[0] for an empty bucket.
        if (!buckets[i].takes.empty())
            std::memcpy(out.data() + buffer, buckets[i].takes[0].data(), buckets[i].takes[0].size());
        Put32(&out, at, take);
        PutRef(&out, at + 8, buffer);
        Put32(&out, at + 20, static_cast<uint32_t>(buckets[i].id));
        Put32(&out, at + 24, static_cast<uint32_t>(buckets[i].category));
        // A key3 of -1 is stored as 0xFFFFFFFF.
        Put32(&out, at + 28, static_cast<uint32_t>(buckets[i].key3));
        for (const std::vector<uint8_t>& t : buckets[i].takes) {
            Put32(&out, offsets + take * 4, static_cast<uint32_t>(file->size()));
            file->insert(file->end(), t.begin(), t.end());
            ++take;
        }
    }
    Put32(&out, table + buckets.size() * 32, take);
    Put32(&out, offsets + take * 4, static_cast<uint32_t>(file->size()));
    return out;
}

// ---- The sample announcer ----

SPEECHWRITER_INDEX SpeechWriter_PlayByPlayLines()
{
    SPEECHWRITER_TABLE b{1, 0x3, {}};
    for (int32_t id : {SPEECHWRITER_LINE_SCORES, SPEECHWRITER_LINE_BLOCK, SPEECHWRITER_LINE_FOUL})
        b.rows.push_back({static_cast<uint32_t>(id), {3, 3}, {}});
    return SPEECHWRITER_INDEX{false, {b}};
}

// Names and the numbers 0 to 99 share one table, six readings a row, so an empty list of names
// still gives 600 lines.
SPEECHWRITER_INDEX SpeechWriter_PlayerNames(const std::vector<int32_t>& nameIds)
{
    // The readings the play-by-play asks (12 and 14) and the commentary's plain forms.
    const std::vector<uint16_t> readings = {1, 2, 3, 11, 12, 14};
    SPEECHWRITER_TABLE c{2, 0x1, {}};
    std::vector<int32_t> ids = nameIds;
    for (int32_t n = 0; n < 100; ++n) ids.push_back(SPEECHWRITER_NUMBER_LINES + n);
    std::sort(ids.begin(), ids.end());
    // A name id given twice, or one that falls among the number lines, must leave a single row: a
    // second one would repeat the key and code its lines again.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int32_t id : ids) c.rows.push_back({static_cast<uint32_t>(id), {}, {readings}});
    return SPEECHWRITER_INDEX{false, {c}};
}

// Ids 0 to 31 and three generic ones, 35 lines without variations, hence kind 0.
SPEECHWRITER_INDEX SpeechWriter_TeamNames()
{
    SPEECHWRITER_TABLE a{0, 0x1, {}};
    for (uint32_t id = 0; id < 32; ++id) a.rows.push_back({id, {}, {}});
    for (uint32_t id : {997u, 998u, 999u}) a.rows.push_back({id, {}, {}});
    return SPEECHWRITER_INDEX{false, {a}};
}

// The chatter has 4 rows of 3 categories with 2 takes, 24 lines; the composed lines add 576, which
// makes 600.
SPEECHWRITER_INDEX SpeechWriter_CommentaryLines()
{
    SPEECHWRITER_TABLE b{1, 0x7, {}};
    for (int32_t n = 0; n < 4; ++n) b.rows.push_back({static_cast<uint32_t>(SPEECHWRITER_LINE_CHATTER + n), {2, 2, 2}, {}});
    // The broadcast announcers' lines, in their plain reading: each composed line's words and
    // the numbers it says, a take for every value it can take in a sample game.
    SPEECHWRITER_TABLE c{2, 0x1, {}};
    auto numbers = [](uint16_t first, uint16_t last) {
        std::vector<uint16_t> v;
        // The counter is wider than the bounds, so the loop also ends when `last` is 65535. The
        // range includes both ends: 0 to 160 gives 161 takes.
        for (uint32_t n = first; n <= last; ++n) v.push_back(static_cast<uint16_t>(n));
        return v;
    };
    for (const SPEECHWRITER_COMMENTARY_ROW& row : SpeechWriter_CommentaryRows())
        c.rows.push_back({static_cast<uint32_t>(row.id), {}, {numbers(row.first, row.last)}});
    return SPEECHWRITER_INDEX{false, {b, c}};
}

// Each row is an id with its first and last variation. Where the line says a number, the variation
// is that number, which is why such ranges start at 0 and the worded ones at 1.
const std::vector<SPEECHWRITER_COMMENTARY_ROW>& SpeechWriter_CommentaryRows()
{
    static const std::vector<SPEECHWRITER_COMMENTARY_ROW> rows = {
        {SPEECHWRITER_LINE_SCORE_CALL, 1, 2},        // "... with the basket"
        {SPEECHWRITER_LINE_LEADING_SCORE, 0, 160},   // the leading score
        {SPEECHWRITER_LINE_TRAILING_SCORE, 0, 160},  // "to" the trailing score
        {SPEECHWRITER_LINE_STAR_INTRO, 1, 2},        // "leading the way tonight"
        {SPEECHWRITER_LINE_STAR_QUIET, 1, 2},        // "has been quiet so far"
        {SPEECHWRITER_LINE_STAR_POINTS, 0, 80},      // points
        {SPEECHWRITER_LINE_STAR_CATEGORY, 0, 40},    // rebounds, assists, steals, blocks
        {SPEECHWRITER_LINE_STAR_CATEGORY + 2, 0, 40},
        {SPEECHWRITER_LINE_STAR_CATEGORY + 4, 0, 40},
        {SPEECHWRITER_LINE_STAR_CATEGORY + 6, 0, 40},
        {SPEECHWRITER_LINE_STAR_CLOSE, 1, 2},        // "what a night"
        {SPEECHWRITER_LINE_ARENA_SCORER, 999, 999},  // the arena announcer's scorer, its generic take
    };
    return rows;
}

namespace {

// A few takes of each play-by-play call and chatter line; a take past the list repeats its last.
const char* Take(const std::vector<const char*>& takes, int32_t variation)
{
    return takes[static_cast<size_t>(std::clamp(variation, 1, static_cast<int32_t>(takes.size())) - 1)];
}

// A name's readings: plain, excited, asking, and the play-by-play's calling and trailing forms.
std::string Reading(const std::string& name, int32_t reading)
{
    switch (reading) {
    case 2:
    case 12: return name + "!";
    case 3: return name + "?";
    case 14: return name + ",";
    default: return name + ".";
    }
}

}  // namespace

// Gives the words of a line, or an empty string if it has none, which Spoken takes as the sign to
// use a tone. Only id and variation count: lines that differ in category alone get the same words.
std::string SpeechWriter_Text(NAME_HASH bank, const SPEECHWRITER_LINE& line, const SPEECHWRITER_TEXTS& texts)
{
    const int32_t id = line.id, v = line.variation;
    if (bank == SPEECHWRITER_TEAMS) {
        // The caller's names come first, so they can also replace the generic texts of 997 to 999.
        if (auto it = texts.teams.find(static_cast<uint32_t>(id)); it != texts.teams.end()) return it->second;
        return id == 997 ? "the home team" : id == 998 ? "the visitors" : id == 999 ? "the all stars" : "";
    }
    if (bank == SPEECHWRITER_PBP_NAMES || bank == Hash_Narrow("players")) {
        // Numbers are tested before names, so a name with an id in this range is read as a number.
        // The id 23 above SPEECHWRITER_NUMBER_LINES with reading 12 gives "number 23!".
        if (id >= SPEECHWRITER_NUMBER_LINES && id < SPEECHWRITER_NUMBER_LINES + 100)
            return Reading("number " + std::to_string(id - SPEECHWRITER_NUMBER_LINES), v);
        if (auto it = texts.names.find(id); it != texts.names.end()) return Reading(it->second, v);
        return "";
    }
    if (bank == SPEECHWRITER_PBP_LINES) {
        switch (id) {
        case SPEECHWRITER_LINE_SCORES: return Take({"He scores!", "And it's good!", "Nothing but net!"}, v);
        case SPEECHWRITER_LINE_BLOCK: return Take({"What a block!", "Rejected!", "Swatted away!"}, v);
        case SPEECHWRITER_LINE_FOUL: return Take({"Foul on the play.", "And the whistle, that's a foul.", "They call the foul."}, v);
        default: return "";
        }
    }
    if (bank != SPEECHWRITER_COMMENTARY) return "";
    switch (id) {
    case SPEECHWRITER_LINE_CHATTER: return Take({"Both teams are working hard out there.", "Good ball movement on this end."}, v);
    case SPEECHWRITER_LINE_CHATTER + 1: return Take({"The defence is tightening up.", "They need a stop right here."}, v);
    case SPEECHWRITER_LINE_CHATTER + 2: return Take({"This crowd is really into it tonight.", "You can feel the energy in here."}, v);
    case SPEECHWRITER_LINE_CHATTER + 3: return Take({"They have to take care of the ball.", "Patience on offence, that's the key."}, v);
    case SPEECHWRITER_LINE_SCORE_CALL: return Take({"with the basket.", "scores again."}, v);
    case SPEECHWRITER_LINE_LEADING_SCORE: return std::to_string(v);
    case SPEECHWRITER_LINE_TRAILING_SCORE: return "to " + std::to_string(v) + ".";
    case SPEECHWRITER_LINE_STAR_INTRO: return Take({"is leading the way tonight.", "has been the story of this game."}, v);
    case SPEECHWRITER_LINE_STAR_QUIET: return Take({"has been quiet so far.", "hasn't found his rhythm yet."}, v);
    // The variation is the count itself: 1 gives "1 point,", while 0 and 12 give "0 points," and
    // "12 points,".
    case SPEECHWRITER_LINE_STAR_POINTS: return std::to_string(v) + (v == 1 ? " point," : " points,");
    case SPEECHWRITER_LINE_STAR_CATEGORY: return std::to_string(v) + (v == 1 ? " rebound," : " rebounds,");
    case SPEECHWRITER_LINE_STAR_CATEGORY + 2: return std::to_string(v) + (v == 1 ? " assist," : " assists,");
    case SPEECHWRITER_LINE_STAR_CATEGORY + 4: return std::to_string(v) + (v == 1 ? " steal," : " steals,");
    case SPEECHWRITER_LINE_STAR_CATEGORY + 6: return std::to_string(v) + (v == 1 ? " block." : " blocks.");
    case SPEECHWRITER_LINE_STAR_CLOSE: return Take({"What a night for him.", "A night to remember."}, v);
    case SPEECHWRITER_LINE_ARENA_SCORER: return "Basket by";
    default: return "";
    }
}

int32_t SpeechWriter_Voice(NAME_HASH bank, const SPEECHWRITER_LINE& line)
{
    if (bank == SPEECHWRITER_PBP_LINES || bank == SPEECHWRITER_PBP_NAMES || bank == SPEECHWRITER_TEAMS) return VOICEWRITER_PLAY_BY_PLAY;
    // The "players" bank ends up here, so its names get the other voice than the same names in the
    // play-by-play bank.
    if (bank != SPEECHWRITER_COMMENTARY) return VOICEWRITER_COLOUR;
    // The caller names the scorer and the score; the colour commentator chats and sums up the star.
    const bool caller = line.id == SPEECHWRITER_LINE_SCORE_CALL || line.id == SPEECHWRITER_LINE_LEADING_SCORE ||
                        line.id == SPEECHWRITER_LINE_TRAILING_SCORE || line.id == SPEECHWRITER_LINE_ARENA_SCORER;
    return caller ? VOICEWRITER_PLAY_BY_PLAY : VOICEWRITER_COLOUR;
}

namespace {

// A line's coding: its words spoken, or a tone pattern where it has none (or no voice started).
std::vector<uint8_t> Spoken(NAME_HASH bank, const SPEECHWRITER_LINE& line, const SPEECHWRITER_TEXTS& texts, float seconds,
                            uint32_t seed)
{
    const std::string text = SpeechWriter_Text(bank, line, texts);
    if (!text.empty()) {
        // Keyed by text and voice, so lines with the same words share one coding across banks and
        // the speech cache.
        static std::map<std::pair<std::string, int32_t>, std::vector<uint8_t>> coded;
        const auto key = std::make_pair(text, SpeechWriter_Voice(bank, line));
        if (auto it = coded.find(key); it != coded.end()) return it->second;
        const std::vector<int16_t> samples = VoiceWriter_Say(text, key.second);
        // No samples means that nothing could be spoken. That is not remembered, so the next line
        // with this text tries again, and this one falls through to the tone.
        if (!samples.empty()) return coded[key] = SoundWriter_EncodeSpeex(0, samples);
    }
    // The seconds matter only here; a spoken line lasts as long as its words.
    return SpeechWriter_Line(seconds, seed);
}

// The fallback pattern depends on the id alone, so the takes of a line without words sound alike,
// unlike in SpeechWriter_Bank.
SPEECHWRITER_BANK SpokenBank(NAME_HASH name, const SPEECHWRITER_INDEX& index, const SPEECHWRITER_TEXTS& texts, float seconds,
                             uint32_t firstStart)
{
    return BankOf(u"lines.bin", index, firstStart, [&](const SPEECHWRITER_LINE& line) {
        return Spoken(name, line, texts, seconds, Mix(static_cast<uint32_t>(line.id)) % 16u);
    });
}

}  // namespace

// Adds an index and a stream bank for each of five parts, then the speech cache, and appends two
// files to `files`. With null `texts` the lines are tones; otherwise they are spoken where they
// have words.
void SpeechWriter_AddAnnouncer(ARCHIVE_WRITER* archive, uint32_t block, const std::vector<int32_t>& nameIds,
                               std::vector<std::pair<std::string, std::vector<uint8_t>>>* files, const SPEECHWRITER_TEXTS* texts)
{
    struct PART {
        NAME_HASH name;
        SPEECHWRITER_INDEX index;
        float seconds;
    };
    const PART parts[] = {
        {Hash_Narrow("players"), SpeechWriter_PlayerNames(nameIds), 0.4f},
        {SPEECHWRITER_TEAMS, SpeechWriter_TeamNames(), 0.4f},
        {SPEECHWRITER_PBP_LINES, SpeechWriter_PlayByPlayLines(), 0.8f},
        {SPEECHWRITER_PBP_NAMES, SpeechWriter_PlayerNames(nameIds), 0.4f},
        {SPEECHWRITER_COMMENTARY, SpeechWriter_CommentaryLines(), 0.6f},
    };
    std::vector<uint8_t> lines;
    for (const PART& p : parts) {
        // The parts share one lines file. The part's start has to be read before its data is
        // appended, as the bank's segment offsets count from it: if the first part codes to 5000
        // bytes, the second starts at 5000.
        const uint32_t at = static_cast<uint32_t>(lines.size());
        const SPEECHWRITER_BANK bank = texts != nullptr ? SpokenBank(p.name, p.index, *texts, p.seconds, at)
                                                        : SpeechWriter_Bank(u"lines.bin", p.index, p.seconds, at);
        lines.insert(lines.end(), bank.data.begin(), bank.data.end());
        const uint32_t r = archive->AddResource(p.name, kIndexType);
        archive->SetData(r, block, SpeechWriter_Index(p.index));
        SoundWriter_AddStreamBank(archive, block, p.name, bank.bank);
    }
    files->push_back({SPEECHWRITER_LINES_FILE, lines});
    std::vector<SPEECHWRITER_BUCKET> buckets;
    // Two chatter lines of category 0, with three takes each, go into the cache.
    for (int32_t n = 0; n < 2; ++n) {
        SPEECHWRITER_BUCKET b{SPEECHWRITER_LINE_CHATTER + n, 0, -1, {}};
        for (uint32_t t = 0; t < 3; ++t) {
            const SPEECHWRITER_LINE line{SPEECHWRITER_LINE_CHATTER + n, 0, static_cast<int32_t>(t) + 1};
            // The offsets n * 7 + t are 0 to 2 and 7 to 9, so the six takes have six different
            // seeds. When spoken, the third take repeats the words of the second, as these lines
            // have two texts.
            b.takes.push_back(texts != nullptr ? Spoken(SPEECHWRITER_COMMENTARY, line, *texts, 0.5f, Mix(0xCAC4E + n * 7 + t))
                                               : SpeechWriter_Line(0.5f, Mix(0xCAC4E + n * 7 + t)));
        }
        buckets.push_back(b);
    }
    std::vector<uint8_t> source;
    const uint32_t r = archive->AddResource(SPEECHWRITER_CACHE, kCacheType);
    // SpeechWriter_Cache fills `source` here, so the file can only be added to `files` after this
    // call.
    archive->SetData(r, block, SpeechWriter_Cache(u"speechcache.bin", buckets, &source));
    files->push_back({SPEECHWRITER_CACHE_FILE, source});
}

// Writers of announcer speech: speech index resources (a 24-byte header, tables A, B and C with
// their key arrays, take counts, list indexes and the take-list pool, every reference
// self-relative: stored = target - field + 1), prebuilt speech caches (the cache record, its
// buckets, take offsets, staging and bucket buffers, and the source file's path), short Speex
// lines made of tone patterns, and the sample game folder's placeholder announcer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/streambank.h"
#include "core/hash.h"

class ARCHIVE_WRITER;

// One row of a table: its key (an id, or id x 100 + category with wide keys), and per column of
// the mask (in bit order) the take count (table B) or the list of take numbers (table C).
struct SPEECHWRITER_ROW {
    uint32_t key;
    std::vector<uint8_t> takes;
    std::vector<std::vector<uint16_t>> lists;
};

struct SPEECHWRITER_TABLE {
    int32_t kind;  // 0 A, 1 B, 2 C
    uint16_t mask;
    std::vector<SPEECHWRITER_ROW> rows;  // sorted by key by the writer
};

struct SPEECHWRITER_INDEX {
    bool wide = false;
    std::vector<SPEECHWRITER_TABLE> tables;
};

// A line position: what segment n of the bank says.
struct SPEECHWRITER_LINE {
    int32_t id;
    int32_t category;
    int32_t variation;
};

// The index block; positions run through the A tables first (row by row, column by column),
// then the rows of tables B and C in the order given.
std::vector<uint8_t> SpeechWriter_Index(const SPEECHWRITER_INDEX& index);
// The line at each position, in position order.
std::vector<SPEECHWRITER_LINE> SpeechWriter_Lines(const SPEECHWRITER_INDEX& index);

// Narrowband Speex (mode 0, 8 kHz) lines: a tone pattern `seconds` long whose pitch steps follow
// `seed`.
constexpr int32_t SPEECHWRITER_RATE = 8000;
constexpr int32_t SPEECHWRITER_FRAME_BYTES = 38;
constexpr int32_t SPEECHWRITER_FRAME_SAMPLES = 160;
AUDIO_FORMAT SpeechWriter_Format();
std::vector<uint8_t> SpeechWriter_Line(float seconds, uint32_t seed);
float SpeechWriter_Seconds(uint32_t codedBytes);

// A stream bank over `file` whose segment n is line n of the index, and the file's bytes.
struct SPEECHWRITER_BANK {
    std::vector<uint8_t> bank;
    std::vector<uint8_t> data;
};
SPEECHWRITER_BANK SpeechWriter_Bank(const std::u16string& file, const SPEECHWRITER_INDEX& index, float seconds = 0.5f,
                                    uint32_t firstStart = 0);

// ---- Prebuilt caches ----
struct SPEECHWRITER_BUCKET {
    int32_t id;
    int32_t category;
    int32_t key3 = -1;
    std::vector<std::vector<uint8_t>> takes;  // the coded takes, in the source file in this order
};
// The cache block over the source file `path` (whose bytes, the takes one after the other from
// `firstStart`, come back in *file); buckets are sorted by the writer.
std::vector<uint8_t> SpeechWriter_Cache(const std::u16string& path, std::vector<SPEECHWRITER_BUCKET> buckets,
                                        std::vector<uint8_t>* file, uint32_t firstStart = 0);

// ---- The sample announcer ----
// Names the commentary looks its indexes, banks and cache up by.
inline constexpr NAME_HASH SPEECHWRITER_PLAYERS = 0u;  // "players", hashed by the writer
inline constexpr NAME_HASH SPEECHWRITER_TEAMS = 0x96C22258u;
inline constexpr NAME_HASH SPEECHWRITER_PBP_LINES = 0x3B8FA821u;
inline constexpr NAME_HASH SPEECHWRITER_PBP_NAMES = 0xB1C9EB86u;
inline constexpr NAME_HASH SPEECHWRITER_COMMENTARY = 0x4F018C96u;
inline constexpr NAME_HASH SPEECHWRITER_CACHE = 0x39BC7D71u;
inline constexpr const char* SPEECHWRITER_LINES_FILE = "lines.bin";
inline constexpr const char* SPEECHWRITER_CACHE_FILE = "speechcache.bin";
// Line ids of the sample announcer's play-by-play lines.
enum : int32_t {
    SPEECHWRITER_LINE_SCORES = 3001,  // "He scores!"
    SPEECHWRITER_LINE_BLOCK = 3002,   // "What a block!"
    SPEECHWRITER_LINE_FOUL = 3003,    // "Foul on the play."
    SPEECHWRITER_LINE_CHATTER = 3010, // a chatter line, 3010 to 3013
    SPEECHWRITER_NUMBER_LINES = 9000, // 9000 + jersey mod 100
    // The broadcast announcers' lines the sample director script says.
    SPEECHWRITER_LINE_SCORE_CALL = 15001,     // a name-following line: the scorer's name comes with it
    SPEECHWRITER_LINE_LEADING_SCORE = 159,    // take = the leading score
    SPEECHWRITER_LINE_TRAILING_SCORE = 254,   // take = the trailing score
    SPEECHWRITER_LINE_STAR_INTRO = 5751,
    SPEECHWRITER_LINE_STAR_QUIET = 5752,
    SPEECHWRITER_LINE_STAR_POINTS = 5753,     // take = points
    SPEECHWRITER_LINE_STAR_CATEGORY = 5755,   // 5755, 5757, 5759, 5761: take = the count
    SPEECHWRITER_LINE_STAR_CLOSE = 5765,
    SPEECHWRITER_LINE_ARENA_SCORER = 42023,   // the arena announcer names the scorer
};
// One table-C row of the commentary lines: the line and its takes first to last.
struct SPEECHWRITER_COMMENTARY_ROW {
    int32_t id;
    uint16_t first;
    uint16_t last;
};
const std::vector<SPEECHWRITER_COMMENTARY_ROW>& SpeechWriter_CommentaryRows();
// The indexes of the sample announcer.
SPEECHWRITER_INDEX SpeechWriter_PlayByPlayLines();
SPEECHWRITER_INDEX SpeechWriter_PlayerNames(const std::vector<int32_t>& nameIds);
SPEECHWRITER_INDEX SpeechWriter_TeamNames();
SPEECHWRITER_INDEX SpeechWriter_CommentaryLines();
// What the sample announcer says of a league: its players' spoken names by speech id and its
// teams' names by team id.
struct SPEECHWRITER_TEXTS {
    std::map<int32_t, std::string> names;
    std::map<uint32_t, std::string> teams;
};
// The words of a line of one of the announcer's banks (SPEECHWRITER_TEAMS, SPEECHWRITER_PBP_LINES,
// SPEECHWRITER_PBP_NAMES, SPEECHWRITER_COMMENTARY or the players' bank), "" for a line with none,
// and the voice that reads it.
std::string SpeechWriter_Text(NAME_HASH bank, const SPEECHWRITER_LINE& line, const SPEECHWRITER_TEXTS& texts);
int32_t SpeechWriter_Voice(NAME_HASH bank, const SPEECHWRITER_LINE& line);
// Adds every speech index and stream bank of the announcer, and the cache, to the archive's
// block; the streamed files to write beside it come back in *files (name, bytes). With `texts`
// every line with words is spoken by the synthesiser; without, each line is a tone pattern
// (quick to write, for checks that only follow the lines).
void SpeechWriter_AddAnnouncer(ARCHIVE_WRITER* archive, uint32_t block, const std::vector<int32_t>& nameIds,
                               std::vector<std::pair<std::string, std::vector<uint8_t>>>* files,
                               const SPEECHWRITER_TEXTS* texts = nullptr);

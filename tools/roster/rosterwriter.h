// Writer of roster images in the stored format (212-byte header of 25 table descriptors and the
// string-area words, then the tables, the strings and the string area), and of roster.iff
// around one. Any tables, records and strings; the writer places them and computes every
// self-relative reference. The layout it reports gives every field's offset, so a test can
// damage exactly one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/code/roster/rosterdata.h"

struct ROSTER_LAYOUT {
    uint32_t tableOffset[ROSTER_TABLE_COUNT] = {};  // of the first record; 0 for an empty table
    std::vector<uint32_t> stringOffset;              // by string id
    uint32_t stringAreaStart = 0;
    uint32_t stringAreaNext = 0;
    uint32_t stringAreaEnd = 0;
    uint32_t size = 0;

    // Offset in the image of a field of a record.
    uint32_t Field(uint32_t table, int32_t index, uint32_t field) const
    {
        return tableOffset[table] + static_cast<uint32_t>(index) * Roster_GetTableStride(table) + field;
    }
};

class ROSTER_WRITER {
public:
    // Table k gets `count` zeroed records (a count below 1 makes it empty). Returns the first.
    uint8_t* SetCount(uint32_t table, int32_t count);
    int32_t Count(uint32_t table) const { return m_tables[table].count; }
    uint8_t* Record(uint32_t table, int32_t index);
    template <typename T>
    T* As(uint32_t table, int32_t index)
    {
        return reinterpret_cast<T*>(Record(table, index));
    }

    // A string placed after the tables (or in the string area, before its next-free word).
    uint32_t AddString(const std::u16string& text, bool inStringArea = false);
    // The string area: `capacityChars` characters of room in all, area strings included.
    void SetStringArea(uint32_t capacityChars);

    // Reference fields (by byte offset within a record) to a record, a string or a raw
    // image offset. The field is overwritten at write time.
    void RefRecord(uint32_t table, int32_t index, uint32_t field, uint32_t targetTable, int32_t targetIndex);
    void RefString(uint32_t table, int32_t index, uint32_t field, uint32_t stringId);
    void RefOffset(uint32_t table, int32_t index, uint32_t field, uint32_t imageOffset);

    std::vector<uint8_t> Write(ROSTER_LAYOUT* layout = nullptr) const;

private:
    enum : uint32_t { TO_RECORD, TO_STRING, TO_OFFSET };
    struct TABLE {
        int32_t count = 0;
        std::vector<uint8_t> bytes;
    };
    struct REF {
        uint32_t table;
        int32_t index;
        uint32_t field;
        uint32_t kind;
        uint32_t targetTable;
        int32_t targetIndex;
        uint32_t value;
    };
    struct STRING {
        std::u16string text;
        bool inArea;
    };
    TABLE m_tables[ROSTER_TABLE_COUNT];
    std::vector<REF> m_refs;
    std::vector<STRING> m_strings;
    bool m_hasArea = false;
    uint32_t m_areaChars = 0;
};

// The self-relative value that makes the field at `field` refer to `target` (offsets in one image).
uint32_t RosterWriter_Encode(uint32_t field, uint32_t target);

// roster.iff: one resource of the roster type whose image block holds the image. `method` 0
// stores it plain, 1-15 compressed.
std::vector<uint8_t> RosterWriter_WriteArchive(const std::vector<uint8_t>& image, uint32_t method = 0,
                                               NAME_HASH resourceName = 0x11A7E5u);
// A snapshot block: the size word, then the image.
std::vector<uint8_t> RosterWriter_WriteSnapshot(const std::vector<uint8_t>& image);

// The sample league's players' head numbers: the first and how many, in turn.
enum : uint32_t { ROSTER_SAMPLE_FIRST_HEAD = 4000, ROSTER_SAMPLE_HEADS = 300 };
// A sample head's skin tone (0 lightest to 5 darkest): its art archive's skin is written in it, and
// the sample players who wear the head carry it.
inline constexpr int32_t ROSTER_SAMPLE_SKIN_TONES = 6;
inline int32_t RosterWriter_HeadSkinTone(uint32_t headId) { return static_cast<int32_t>(headId % ROSTER_SAMPLE_SKIN_TONES); }
// The small league of the sample game folder and the tests: teams with ids 5 and 15 of 13
// players each (and a created-team slot), reference players in table 3, an arena, colleges,
// first and last name tables, grade thresholds, a schedule, pool entries, free player records
// (no player, no team) for a franchise's draft classes, and a string area.
enum : int32_t { ROSTER_SAMPLE_PLAYERS = 32, ROSTER_SAMPLE_FREE_RECORDS = 16 };
// The sample's name tables: 13 first and 26 last names, each with the speech id of its recorded
// name line (first names 600 on, last names 4000 on). A player of the first 169 records is
// called by a table last name, from the first 13 in even blocks of 13 records and from the next
// 13 in odd ones, so the two clubs share none (his full name is unique); later records, the
// created-player slots and the staff carry last names outside the table, which no announcer has
// recorded.
enum : int32_t {
    ROSTER_SAMPLE_NAMES = 13,
    ROSTER_SAMPLE_LAST_NAMES = 2 * ROSTER_SAMPLE_NAMES,
    ROSTER_SAMPLE_FIRST_NAME_SPEECH = 600,
    ROSTER_SAMPLE_LAST_NAME_SPEECH = 4000,
    ROSTER_SAMPLE_SPOKEN_PLAYERS = ROSTER_SAMPLE_NAMES * ROSTER_SAMPLE_NAMES,
};
// Every speech id the sample's name tables record (the announcer's name lines to write).
std::vector<int32_t> RosterWriter_SampleNameSpeechIds();
// The words of each of those speech ids (the name as written), and each sample club's name by team id.
std::vector<std::pair<int32_t, std::u16string>> RosterWriter_SampleNameSpeechTexts();
std::vector<std::pair<uint32_t, std::u16string>> RosterWriter_SampleTeamSpeechTexts();
// The league's and the pool's players (records 0 to 29) have biographies 1 to 30, record i
// biography i + 1; the sample "playerbio" table words each of them.
enum : uint32_t { ROSTER_SAMPLE_BIOS = 30 };
void RosterWriter_BuildSample(ROSTER_WRITER* writer);
// Record i of a sample table's position (i modulo 5: point guard to centre; the second position a
// neighbour), height, weight and ratings: the position's profile (guards shoot from outside and
// handle the ball, centres finish inside, rebound and block; the band tendencies of ids 35-37 put
// each where he shoots from) lifted by the player's quality, which in the player table follows
// his place in a club of thirteen (starters, bench, deep bench; one star a club).
struct PLAYER_RECORD;
void RosterWriter_SetSamplePlayer(PLAYER_RECORD* player, uint32_t table, int32_t i);
// A sample club's twelve tuning bytes (256-267) at the neutral 50: the gameplay reads each as
// (byte - 50) plus its slider, so a byte left at 0 would scale every team tendency it tunes to
// nothing (no drives, no reach-ins, no help).
struct TEAM_RECORD;
void RosterWriter_SetSampleTeamTuning(TEAM_RECORD* team);
// Sample coach s's coaching profile: five tendencies around the middle of 0-1 and six 0-100
// values around 50 (35 to 65), set apart from coach to coach (an empty profile reads 0 %
// everywhere, and its values as far below the middle as they go).
struct STAFF_RECORD;
void RosterWriter_SetSampleCoachProfile(STAFF_RECORD* coach, int32_t s);
// A league with created teams: team id 5 (13 players), created team 800 of 9 players in
// created-team player slots with a line-up, staff in slots 0 and 3 and arena 1, an empty
// created team 801 and 9 free created-team player slots; free staff of roles 0 and 1.
void RosterWriter_BuildCreatedTeams(ROSTER_WRITER* writer);
// Ten arenas named "s800" .. "s809" after the league's own: those of the created-team identities.
void RosterWriter_AddIdentityArenas(ROSTER_WRITER* writer);
// The franchise's practice gym after the arenas: id 729, named "Practice Gym", of a kind no
// team-select list offers.
enum : uint16_t { ROSTER_PRACTICE_ARENA_ID = 729 };
void RosterWriter_AddPracticeArena(ROSTER_WRITER* writer);
// The two street teams after the league's teams, empty (kinds 7 and 8, ids 700 and 701, named
// "Street Home" and "Street Away"), each with a home and an away uniform.
enum : uint32_t { ROSTER_KIND_STREET_HOME = 7, ROSTER_KIND_STREET_AWAY = 8 };
enum : uint16_t { ROSTER_STREET_HOME_ID = 700 };
void RosterWriter_AddStreetTeams(ROSTER_WRITER* writer);
// The league's two all-star teams after the street teams (kinds 5 and 6, ids 950 and 951, group
// and division 7, "East" and "West" "All-Stars", twelve of each club as their squad, each with a
// home and an away uniform), the second club moved into the other conference (group 3), and the
// all-star game (template league places 30 and 31) on the free evening after the middle game of
// each preset season.
enum : uint32_t { ROSTER_KIND_ALL_STARS_A = 5 };
enum : uint16_t { ROSTER_ALL_STAR_FIRST_ID = 950 };
enum : uint8_t { ROSTER_ALL_STAR_GROUP = 7, ROSTER_SAMPLE_SECOND_CONFERENCE_GROUP = 3 };
enum : int16_t { ROSTER_ALL_STAR_HOME_INDEX = 30 };
enum : int32_t { ROSTER_ALL_STAR_PLAYERS = 12 };
void RosterWriter_AddAllStars(ROSTER_WRITER* writer);
// The sample game folder's roster: the sample league with its clubs' rotation minutes (35 to 30
// for the starters, 20 to 10 for five of the bench, 240 a club) and fifteen reference players (three
// a position, so the ratings fit a range), the identities' arenas, the practice gym, the signing
// slots, the flagged name entries, the street teams and the all-star teams with their game.
void RosterWriter_BuildSampleFolder(ROSTER_WRITER* writer);
// The ids of the arenas a roster names, in table order (each arena needs its "s%03d.iff" stadium).
std::vector<uint16_t> RosterWriter_ArenaIds(ROSTER_WRITER* writer);
// `count` free records for the signed copies of created teams, appended to the player table:
// each holds nobody (its flag word is the signing-slot bit alone) and has name buffers of its own.
void RosterWriter_AddSigningSlots(ROSTER_WRITER* writer, int32_t count);
// Flags every other entry of the 20-byte name table (bit 15 of its word at 12), from the first:
// the entries player creation's name-table row steps through.
void RosterWriter_FlagNameEntries(ROSTER_WRITER* writer);
// The three preset schedule tables (the long, middle and short seasons) of a league of `teams`
// league indices: table 0 holds the long season and empty slots after it, up to its capacity.
enum : int32_t {
    ROSTER_SAMPLE_LONG_SEASON = 20,
    ROSTER_SAMPLE_MIDDLE_SEASON = 14,
    ROSTER_SAMPLE_SHORT_SEASON = 8,
    ROSTER_SAMPLE_SCHEDULE_SLOTS = 256,
};
void RosterWriter_AddScheduleTemplates(ROSTER_WRITER* writer, int32_t teams);
// A full-size league: `players` players over 30 teams, a full pool (benchmarks).
void RosterWriter_BuildLarge(ROSTER_WRITER* writer, int32_t players);
// The rotation minutes of a league's first `teams` clubs, each listing thirteen players in record
// order from its club's first (as the sample and the full-size leagues do): 35 to 30 for the five
// starters, 20 to 10 for five of the bench, none for the last three, 240 a club.
void RosterWriter_AddRotations(ROSTER_WRITER* writer, int32_t teams);

/*
 * Lays sets, plays, entered names and extra plays out in one zeroed image, addressing each set and
 * play by its slot number and not by its position in the vectors. Names live in a buffer inside
 * their slot, and reference fields point at those buffers by relative offset. Both the writer and
 * PlaybookImage_SetWord store through the bounds-checked Put. PlaybookImage_Sample builds a small
 * book that can be passed to the writer.
 */
#include "tools/saves/playbookimage.h"

#include <cstring>

namespace {

// Offsets inside a slot. A set's 64-byte name ends at its byte 120, and a play's 512 words run
// from 36 to 2,084, where its name begins; both fill the slot exactly.
constexpr uint32_t kSetNameAt = 56;
constexpr uint32_t kPlayNameAt = 2084;
constexpr uint32_t kPlayWordsAt = 36;

uint32_t SetAt(int32_t slot) { return PLAYBOOK_IMAGE_SETS_AT + PLAYBOOK_IMAGE_SET_BYTES * static_cast<uint32_t>(slot); }
uint32_t PlayAt(int32_t slot) { return PLAYBOOK_IMAGE_PLAYS_AT + PLAYBOOK_IMAGE_PLAY_BYTES * static_cast<uint32_t>(slot); }
// One numbering covers both kinds of buffer: 1 is set slot 1, 7 is play slot 1.
uint32_t NameBufferAt(int32_t which) { return which < 6 ? SetAt(which) + kSetNameAt : PlayAt(which - 6) + kPlayNameAt; }

void Put(std::vector<uint8_t>* image, uint32_t offset, const void* value, uint32_t size)
{
    // A write that would pass the end is dropped whole and without notice.
    if (offset + size <= image->size()) std::memcpy(image->data() + offset, value, size);
}
void PutWord(std::vector<uint8_t>* image, uint32_t offset, uint32_t value) { Put(image, offset, &value, 4); }
void PutFloat(std::vector<uint8_t>* image, uint32_t offset, float value) { Put(image, offset, &value, 4); }
// Writes all 64 bytes, so a shorter name leaves nothing of an earlier one. The cut at 31 units
// keeps the last unit zero as terminator.
void PutName(std::vector<uint8_t>* image, uint32_t offset, const std::u16string& name)
{
    char16_t units[32] = {};
    for (size_t i = 0; i < name.size() && i < 31; ++i) units[i] = name[i];
    Put(image, offset, units, sizeof units);
}
// The added 1 keeps 0 free for "none". Set 0's field at 124 and its buffer at 180 give 57. A
// target before its field wraps as unsigned and still resolves in 32-bit arithmetic.
uint32_t Relative(uint32_t target, uint32_t field) { return target - field + 1u; }
// Any negative stored count selects the actual one. The 64-bit parameter lets a damaged count such
// as 0xFFFFFFFF be asked for as a positive number.
uint32_t Count(int64_t stored, size_t actual) { return static_cast<uint32_t>(stored < 0 ? static_cast<int64_t>(actual) : stored); }

}  // namespace

// Returns 0 when the word does not lie wholly inside the image, which looks the same as a stored
// 0.
uint32_t PlaybookImage_GetWord(const std::vector<uint8_t>& image, uint32_t offset)
{
    uint32_t v = 0;
    if (offset + 4 <= image.size()) std::memcpy(&v, image.data() + offset, 4);
    return v;
}

void PlaybookImage_SetWord(std::vector<uint8_t>* image, uint32_t offset, uint32_t value) { PutWord(image, offset, value); }

std::vector<uint8_t> PlaybookImage_Write(const PLAYBOOK_IMAGE& book)
{
    std::vector<uint8_t> image(PLAYBOOK_IMAGE_BYTES, 0);
    // Every slot's name reference leads to its own buffer, in use or not.
    for (int32_t i = 0; i < 6; ++i) PutWord(&image, SetAt(i), Relative(SetAt(i) + kSetNameAt, SetAt(i)));
    for (int32_t i = 0; i < 24; ++i) PutWord(&image, PlayAt(i), Relative(PlayAt(i) + kPlayNameAt, PlayAt(i)));
    // Thirty reference words fill bytes 0 to 119, just before their count at 120. Entry 1 naming
    // buffer 6 stores 2,928 - 4 + 1 = 2,925.
    for (size_t i = 0; i < book.names.size() && i < 30; ++i) {
        const uint32_t field = 4u * static_cast<uint32_t>(i);
        PutWord(&image, field, Relative(NameBufferAt(book.names[i]), field));
    }
    PutWord(&image, 120, Count(book.nameCount, book.names.size()));
    // The word at byte 4 of the slot is skipped and stays 0. Two sets with the same slot overwrite
    // each other, the later one winning.
    for (const PLAYBOOK_IMAGE_SET& s : book.sets) {
        const uint32_t at = SetAt(s.slot);
        PutWord(&image, at + 8, s.key);
        PutWord(&image, at + 12, static_cast<uint32_t>(s.ballSlot));
        for (int32_t k = 0; k < 5; ++k) {
            PutFloat(&image, at + 16 + 8u * static_cast<uint32_t>(k), s.spots[k][0]);
            PutFloat(&image, at + 20 + 8u * static_cast<uint32_t>(k), s.spots[k][1]);
        }
        PutName(&image, at + kSetNameAt, s.name);
    }
    for (const PLAYBOOK_IMAGE_PLAY& p : book.plays) {
        const uint32_t at = PlayAt(p.slot);
        PutWord(&image, at + 8, p.key);
        PutWord(&image, at + 12, p.play.set);
        PutWord(&image, at + 16, static_cast<uint32_t>(p.play.slotA));
        PutWord(&image, at + 20, static_cast<uint32_t>(p.play.slotB));
        PutWord(&image, at + 24, static_cast<uint32_t>(p.play.type));
        PutWord(&image, at + 28, static_cast<uint32_t>(p.play.defenceRequirement));
        // The stored length is the capped one, so it matches the words that follow and they cannot
        // reach the name buffer.
        const size_t words = p.play.words.size() < 512 ? p.play.words.size() : 512;
        PutWord(&image, at + 32, static_cast<uint32_t>(words));
        for (size_t k = 0; k < words; ++k) PutWord(&image, at + kPlayWordsAt + 4u * static_cast<uint32_t>(k), p.play.words[k]);
        PutName(&image, at + kPlayNameAt, p.play.name);
    }
    // 52,396 is the end of the 24 play slots (844 + 24 x 2,148); the eight words end where the
    // extra plays begin.
    for (int32_t i = 0; i < 8; ++i) PutWord(&image, 52396 + 4u * static_cast<uint32_t>(i), book.reserved[i]);
    for (size_t i = 0; i < book.extra.size() && i < 20; ++i) PutWord(&image, PLAYBOOK_IMAGE_EXTRA_AT + 4u * static_cast<uint32_t>(i), book.extra[i]);
    PutWord(&image, 52508, Count(book.setCount, book.sets.size()));
    PutWord(&image, 52512, Count(book.playCount, book.plays.size()));
    PutWord(&image, 52516, Count(book.extraCount, book.extra.size()));
    return image;
}

PLAYBOOK_IMAGE PlaybookImage_Sample()
{
    PLAYBOOK_IMAGE book;
    PLAYBOOK_IMAGE_SET box;
    box.slot = 0;
    box.name = u"Box High";
    box.ballSlot = 0;
    const float boxSpots[5][2] = {{0.0f, 850.0f}, {-500.0f, 700.0f}, {500.0f, 700.0f}, {-250.0f, 420.0f}, {250.0f, 420.0f}};
    std::memcpy(box.spots, boxSpots, sizeof boxSpots);
    PLAYBOOK_IMAGE_SET spread;
    spread.slot = 1;
    spread.name = u"Wide Spread";
    spread.ballSlot = 0;
    const float spreadSpots[5][2] = {{0.0f, 880.0f}, {-700.0f, 600.0f}, {700.0f, 600.0f}, {-650.0f, 150.0f}, {650.0f, 150.0f}};
    std::memcpy(spread.spots, spreadSpots, sizeof spreadSpots);
    book.sets = {box, spread};

    // Steps borrowed from the sample playbook's plays: they are well-formed by construction.
    const std::vector<PLAYS_PLAY> sample = Plays_SamplePlays();
    // The index counts from 1. The play is copied, so replacing its name and set leaves the
    // sample's own play as it was; the key stays 0.
    auto borrow = [&](int32_t slot, int32_t index, const char16_t* name, PLAY_REF set) {
        PLAYBOOK_IMAGE_PLAY p;
        p.slot = slot;
        p.play = sample[static_cast<size_t>(index - 1)];
        p.play.name = name;
        p.play.set = set;
        return p;
    };
    // Slot 2 is left out on purpose of the numbering: slots need not be contiguous, and the third
    // play sits in slot 3. It keeps the set of the sample play it was copied from.
    book.plays = {borrow(0, PLAYS_SAMPLE_CLEAROUT, u"Box Clear", PlayRef_Make(PLAY_SOURCE_CUSTOM, 0)),
                  borrow(1, 2, u"Spread Swing", PlayRef_Make(PLAY_SOURCE_CUSTOM, 1)),
                  borrow(3, 3, u"Wing Rescreen", sample[2].set)};
    // Buffers of both sets and of play slots 0, 1 and 3 (6, 7 and 9).
    book.names = {0, 6, 1, 7, 9};
    book.extra = {PlayRef_Make(PLAY_SOURCE_BUILTIN, 5), PlayRef_Make(PLAY_SOURCE_BUILTIN, 10)};
    return book;
}

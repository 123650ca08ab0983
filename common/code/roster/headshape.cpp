/*
 * Reads and writes the 88 shape bytes of a head record by index, and gives an index its name hash
 * and a byte value its 0..1 weight. One getter and one setter are instantiated per index and
 * collected in two tables at compile time; the public calls check the record and index, then jump
 * through a table. The name hashes, record bytes and function tables share one index order, so
 * they must change together.
 */
#include "common/code/roster/headshape.h"

#include <array>
#include <utility>

namespace {

const NAME_HASH kShapeNames[HEAD_SHAPE_COUNT] = {
    0x5B5AA399, 0x3E2CD482, 0x8160D409, 0xE416A312, 0x0F5DF5FE, 0x6A2B82E5, 0xBEC4CF7B, 0xDBB2B860,
    0xF44BCFD1, 0x913DB8CA, 0xCFF2C88C, 0xAA84BF97, 0xEDF572AF, 0x2F798FEC, 0x4A0FF8F7, 0x10A502EC,
    0x75D375F7, 0x71FF364E, 0x14894155, 0xBDF40C06, 0xD8827B1D, 0xA147C74B, 0xC431B050, 0x32A361A0,
    0x57D516BB, 0x2C28C34A, 0x495EB451, 0x67099C6B, 0x027FEB70, 0xD5C4D497, 0x68B5D0CD, 0x0DC3A7D6,
    0x7467EA95, 0x11119D8E, 0x6DD60C9F, 0x08A07B84, 0xEBB73287, 0x8EC1459C, 0xF4A3E4BC, 0x91D593A7,
    0xEB28F89B, 0x8E5E8F80, 0x6D85C960, 0x08F3BE7B, 0x72911F5B, 0x17E76840, 0xF0BA6F4F, 0x95CC1854,
    0x4942D1E4, 0x2C34A6FF, 0x379276A1, 0x52E401BA, 0x4E32ADC7, 0x2B44DADC, 0xCDF3CEAC, 0xA885B9B7,
    0x38CCE0B2, 0x5DBA97A9, 0x46FC074E, 0x238A7055, 0xB906F52E, 0xDC708235, 0x34CBDBD6, 0x51BDACCD,
    0x371081F0, 0x5266F6EB, 0x65BEDFAA, 0x00C8A8B1, 0x7CB1FC8C, 0x19C78B97, 0x3A64C6B1, 0x5F12B1AA,
    0xE7DF29FC, 0x82A95EE7, 0x7D354DD9, 0x18433AC2, 0x189DBE5F, 0x7DEBC944, 0x4376CAF0, 0x2600BDEB,
    0xE02FB1FC, 0x8559C6E7, 0x99515903, 0xFC272E18, 0x36FDF790, 0x538B808B, 0x25DDF6F6, 0x40AB81ED,
};
static_assert(sizeof(kShapeNames) / sizeof(kShapeNames[0]) == HEAD_SHAPE_COUNT);

// One accessor pair per shape; the screens reach them by index through the two tables.
typedef int32_t (*SHAPE_GETTER)(const HEAD_SHAPE_RECORD* record);
typedef void (*SHAPE_SETTER)(HEAD_SHAPE_RECORD* record, int32_t value);

template <int32_t N>
int32_t GetShape(const HEAD_SHAPE_RECORD* record)
{
    return record->values[N];
}
template <int32_t N>
void SetShape(HEAD_SHAPE_RECORD* record, int32_t value)
{
    // Keeps the low eight bits and does not clamp: 300 is stored as 44.
    record->values[N] = static_cast<uint8_t>(value);
}

// The pack runs 0..HEAD_SHAPE_COUNT-1 in order, so entry i is GetShape<i> and a run-time index
// picks byte i.
template <int32_t... N>
constexpr auto MakeGetters(std::integer_sequence<int32_t, N...>)
{
    return std::array<SHAPE_GETTER, sizeof...(N)>{GetShape<N>...};
}
template <int32_t... N>
constexpr auto MakeSetters(std::integer_sequence<int32_t, N...>)
{
    return std::array<SHAPE_SETTER, sizeof...(N)>{SetShape<N>...};
}
constexpr auto kGetters = MakeGetters(std::make_integer_sequence<int32_t, HEAD_SHAPE_COUNT>{});
constexpr auto kSetters = MakeSetters(std::make_integer_sequence<int32_t, HEAD_SHAPE_COUNT>{});
static_assert(kGetters.size() == HEAD_SHAPE_COUNT && kSetters.size() == HEAD_SHAPE_COUNT);

// The tables are indexed without a check of their own, so this test has to come before them.
bool InRange(int32_t index) { return index >= 0 && index < HEAD_SHAPE_COUNT; }

}  // namespace

int32_t HeadShape_Get(const HEAD_SHAPE_RECORD* record, int32_t index)
{
    return record != nullptr && InRange(index) ? kGetters[index](record) : 0;
}

void HeadShape_Set(HEAD_SHAPE_RECORD* record, int32_t index, int32_t value)
{
    if (record != nullptr && InRange(index)) kSetters[index](record, value);
}

int32_t HeadShape_GetNameHash(NAME_HASH* out, int32_t index)
{
    // No table entry is 0, so a 0 hash can stand for an index out of range, and the return value
    // follows from it.
    const NAME_HASH name = InRange(index) ? kShapeNames[index] : 0;
    if (out != nullptr) *out = name;
    return name != 0 ? 1 : 0;
}

// Masked like a stored byte: 51 gives 0.2, and 256 wraps to 0.
float HeadShape_Weight(int32_t value) { return static_cast<float>(value & 0xFF) / 255.0f; }

// A list descriptor for tests of pages and lists: three column sets of four integer columns over a
// row count and a page count the test sets, row ids 100 + row, the value of a cell
// (row * 7 + column * 3) % 10 plus the page times 100, and counters of the actions and refreshes.
// Header only.
#pragma once

#include <cstdint>

#include "common/code/menus/menulist.h"

struct SAMPLE_LIST_STATE {
    int32_t rows = 10;
    int32_t pages = 1;
    int32_t action1 = 0;
    int32_t action2 = 0;
    int32_t refreshed = 0;
    int32_t lastActionRow = -1;
};

inline SAMPLE_LIST_STATE& SampleList() {
    static SAMPLE_LIST_STATE s;
    return s;
}

namespace sample_list {

inline int32_t Rows() { return SampleList().rows; }
inline int32_t Pages() { return SampleList().pages; }
inline uint32_t RowId(int32_t row) { return 100u + static_cast<uint32_t>(row); }
inline int32_t Value(int32_t row, int32_t column, int32_t page) { return (row * 7 + column * 3) % 10 + page * 100; }
inline void Action1(int32_t row) {
    ++SampleList().action1;
    SampleList().lastActionRow = row;
}
inline void Action2() { ++SampleList().action2; }
inline void Refreshed() { ++SampleList().refreshed; }

inline const LIST_BINDING kRows = {ListFn(&Rows), ListArgs(0), {}};
inline const LIST_BINDING kPages = {ListFn(&Pages), ListArgs(0), {}};
inline const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
inline const LIST_BINDING kValue = {ListFn(&Value), ListArgs(3, LIST_ARG_ROW, LIST_ARG_COLUMN, LIST_ARG_PAGE), {}};
inline const LIST_BINDING kAction1 = {ListFn(&Action1), ListArgs(1, LIST_ARG_ROW), {}};
inline const LIST_BINDING kAction2 = {ListFn(&Action2), ListArgs(0), {}};
inline const LIST_BINDING kRefreshed = {ListFn(&Refreshed), ListArgs(0), {}};

inline const LIST_COLUMN kColumn = {ListFormat(LIST_KIND_INT, 0, 1, 60), &kValue, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
inline const LIST_COLUMN* const kColumns[] = {&kColumn, &kColumn, &kColumn, &kColumn, nullptr};
inline const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kRows, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
inline const LIST_COLUMN_SET* const kSets[] = {&kSet, &kSet, &kSet, nullptr};
// A property sheet of the same four columns.
inline const LIST_COLUMN_SET kSheet = {nullptr, nullptr, nullptr, &kRowId, 1, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
inline const LIST_COLUMN_SET* const kSheets[] = {&kSheet, nullptr};

}  // namespace sample_list

// Row and column cursor, both scroll bars allowed, style 0.
inline const LIST_DESCRIPTOR kSampleListDescriptor = {
    nullptr, nullptr, nullptr, nullptr, &sample_list::kPages, nullptr, nullptr,
    LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_HBAR | LIST_DESC_VBAR, 0, nullptr,
    &sample_list::kAction1, &sample_list::kAction2, nullptr, nullptr, nullptr, &sample_list::kRefreshed, nullptr,
    sample_list::kSets};

// The property sheet: a row cursor, the second action counted.
inline const LIST_DESCRIPTOR kSampleSheetDescriptor = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR, 0, nullptr,
    nullptr, &sample_list::kAction2, nullptr, nullptr, nullptr, &sample_list::kRefreshed, nullptr, sample_list::kSheets};

inline const LIST_PLACEMENT kSampleListPlacements[] = {
    {&kSampleListDescriptor, 40.0f, 600.0f, 60.0f, 420.0f},
    {&kSampleListDescriptor, 40.0f, 600.0f, 60.0f, 420.0f},
    {nullptr, 0, 0, 0, 0},
};

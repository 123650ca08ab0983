/*
 * Keeps a bounded list of observer pointers, packed at the front in the order they were attached,
 * and passes each event to them in that order. Copying an observable copies the pointers, so both
 * then notify the same observers.
 */
#include "common/code/online/observer.h"

namespace {
uint32_t g_refused = 0;
}

OBSERVABLE::OBSERVABLE(const OBSERVABLE& other) { *this = other; }

OBSERVABLE& OBSERVABLE::operator=(const OBSERVABLE& other)
{
    for (int32_t i = 0; i < OBSERVABLE_MAX; ++i) observers_[i] = other.observers_[i];
    count_ = other.count_;
    return *this;
}

// Returns 0 when added, 1 when already attached and -1 when full; null adds nothing.
int32_t OBSERVABLE::Attach(OBSERVER* observer)
{
    const int32_t attached = IsAttached(observer);
    if (attached != 0 || observer == nullptr) return attached;
    if (count_ >= OBSERVABLE_MAX) {
        ++g_refused;
        return -1;
    }
    observers_[count_++] = observer;
    return 0;
}

void OBSERVABLE::Detach(OBSERVER* observer)
{
    for (int32_t i = 0; i < count_; ++i) {
        if (observers_[i] != observer) continue;
        // Closes the gap without reordering: removing B from A, B, C leaves A, C.
        for (int32_t j = i + 1; j < count_; ++j) observers_[j - 1] = observers_[j];
        observers_[--count_] = nullptr;
        return;
    }
}

void OBSERVABLE::DetachAll() { count_ = 0; }

int32_t OBSERVABLE::IsAttached(const OBSERVER* observer) const
{
    for (int32_t i = 0; i < count_; ++i)
        if (observers_[i] == observer) return 1;
    return 0;
}

void OBSERVABLE::Notify(uint32_t event, uintptr_t argument)
{
    for (int32_t i = 0; i < count_; ++i) observers_[i]->OnNotify(event, argument);
}

uint32_t Observable_GetRefusedCount() { return g_refused; }

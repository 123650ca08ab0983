/*
 * Messages are copied in at writeIndex and out at readIndex, both under the lock. After Init, only
 * Get sets the empty event, when the worker comes back and finds nothing, so the event stays clear
 * while the worker is still busy with the last message it took.
 */
#include "common/code/shell/filequeue.h"

#include <cstring>

namespace {

uint32_t Next(uint32_t index) { return (index + 1) % FILE_QUEUE_LENGTH; }

}  // namespace

void FileQueue_Init(FILE_QUEUE* queue) {
    queue->readIndex = 0;
    queue->writeIndex = 0;
    queue->closing.store(0);
    Lock_Init(&queue->lock);
    Event_Create(&queue->notEmpty, 0);
    Event_Create(&queue->empty, 0);
    Event_Signal(&queue->empty, 0);
}

int32_t FileQueue_Post(FILE_QUEUE* queue, const FILE_MESSAGE* message) {
    Lock_Enter(&queue->lock);
    // With readIndex 0 and writeIndex 63, Next gives 0 and the post is refused.
    if (Next(queue->writeIndex) == queue->readIndex) {
        Lock_Leave(&queue->lock);
        return 0;
    }
    std::memcpy(&queue->ring[queue->writeIndex], message, sizeof(FILE_MESSAGE));
    queue->writeIndex = Next(queue->writeIndex);
    Event_Signal(&queue->notEmpty, 0);
    Event_Reset(&queue->empty);
    Lock_Leave(&queue->lock);
    return 1;
}

int32_t FileQueue_Get(FILE_QUEUE* queue, FILE_MESSAGE* out) {
    Lock_Enter(&queue->lock);
    while (queue->readIndex == queue->writeIndex) {
        if (queue->closing.load()) {
            Lock_Leave(&queue->lock);
            return 0;
        }
        // Both events change before the lock is left, so a Post that comes in before the wait sets
        // notEmpty again and the wait returns at once.
        Event_Reset(&queue->notEmpty);
        Event_Signal(&queue->empty, 0);
        Lock_Leave(&queue->lock);
        Event_Wait(&queue->notEmpty, THREAD_WAIT_FOREVER);
        Lock_Enter(&queue->lock);
    }
    // Closing wins over queued messages: what is still in the ring is not handed out.
    if (queue->closing.load()) {
        Lock_Leave(&queue->lock);
        return 0;
    }
    std::memcpy(out, &queue->ring[queue->readIndex], sizeof(FILE_MESSAGE));
    queue->readIndex = Next(queue->readIndex);
    if (queue->readIndex == queue->writeIndex) {
        Event_Reset(&queue->notEmpty);
    }
    Lock_Leave(&queue->lock);
    return 1;
}

int32_t FileQueue_IsEmpty(FILE_QUEUE* queue) { return Event_IsSignalled(&queue->empty) ? 1 : 0; }

uint32_t FileQueue_Count(FILE_QUEUE* queue) {
    Lock_Enter(&queue->lock);
    // The added length covers a wrapped ring: write 2 and read 62 give (2 + 64 - 62) % 64 = 4.
    const uint32_t count = (queue->writeIndex + FILE_QUEUE_LENGTH - queue->readIndex) % FILE_QUEUE_LENGTH;
    Lock_Leave(&queue->lock);
    return count;
}

void FileQueue_Close(FILE_QUEUE* queue) {
    Lock_Enter(&queue->lock);
    queue->closing.store(1);
    Event_Signal(&queue->notEmpty, 0);
    Lock_Leave(&queue->lock);
}

void FileQueue_Destroy(FILE_QUEUE* queue) {
    Event_Close(&queue->notEmpty);
    Event_Close(&queue->empty);
    Lock_Destroy(&queue->lock);
}

/*
 * Runs gameplay time as a recursive walk over sibling lists that hang below one static root,
 * without allocating anything. TimerRoot_Advance cleans the frame's step, lets Timer_Advance carry
 * it from parent to child, then stores the step and the frame count for the getters. A linked node
 * keeps the address of its list's head pointer, so it can leave the list without knowing its
 * parent. TimerRoot_Init has to run before timers are linked, because it empties the root's child
 * list.
 */
#include "basketball/code/gametimer.h"

#include "common/code/shell/gamequeries.h"

namespace {

GAME_TIMER_ROOT g_timers;

// NaN fails both comparisons, and the upper bound, the largest finite float, keeps infinity out.
inline float ForwardStep(float dt) { return dt >= 0.0f && dt <= 3.4028235e38f ? dt : 0.0f; }

// Takes node out of its sibling list without touching its subtree.
void Detach(GAME_TIMER* node)
{
    GAME_TIMER** slot = node->linkSlot;
    GAME_TIMER* next = node->nextSibling;
    GAME_TIMER* prev = node->previousSibling;
    // Only the head of a list is what its slot points to. In a list A, B, C, removing A moves the
    // slot to B, while removing B joins A and C and leaves the slot alone.
    if (slot != nullptr && *slot == node) {
        *slot = next;
        if (next != nullptr) next->previousSibling = nullptr;
    } else {
        if (prev != nullptr) prev->nextSibling = next;
        if (next != nullptr) next->previousSibling = prev;
    }
    node->linkSlot = nullptr;
    node->nextSibling = nullptr;
    node->previousSibling = nullptr;
}

void MarkStoppedByAncestor(GAME_TIMER* node)
{
    for (GAME_TIMER* c = node->firstChild; c != nullptr; c = c->nextSibling) {
        c->flags |= GAME_TIMER_STOPPED_BY_ANCESTOR;
        MarkStoppedByAncestor(c);
    }
}

void ReleaseChildren(GAME_TIMER* node)
{
    for (GAME_TIMER* c = node->firstChild; c != nullptr; c = c->nextSibling) {
        // A child stopped on its own loses the ancestor mark, but the walk ends there: its
        // descendants keep theirs, since that child still holds them.
        c->flags &= ~GAME_TIMER_STOPPED_BY_ANCESTOR;
        if ((c->flags & GAME_TIMER_STOPPED) == 0) ReleaseChildren(c);
    }
}

}  // namespace

void Timer_Init(GAME_TIMER* node)
{
    // The flags are read before they are set, so the memory must be zeroed or hold an earlier
    // timer.
    if ((node->flags & GAME_TIMER_VALID) != 0) Timer_Unlink(node);
    node->firstChild = nullptr;
    node->linkSlot = nullptr;
    node->nextSibling = nullptr;
    node->previousSibling = nullptr;
    node->time = 0.0f;
    node->rate = 1.0f;
    node->flags = GAME_TIMER_VALID | GAME_TIMER_COUNTS_UP;
}

void Timer_Link(GAME_TIMER* node, GAME_TIMER** slot)
{
    if (slot == nullptr) slot = &g_timers.root.firstChild;
    if (node->linkSlot != nullptr) Detach(node);
    GAME_TIMER* head = *slot;
    node->nextSibling = head;
    if (head != nullptr) head->previousSibling = node;
    node->linkSlot = slot;
    *slot = node;
}

void Timer_LinkInto(GAME_TIMER* node, GAME_TIMER* parent)
{
    Timer_Link(node, parent != nullptr ? &parent->firstChild : nullptr);
}

void Timer_ResetTree(GAME_TIMER* node)
{
    GAME_TIMER* c = node->firstChild;
    while (c != nullptr) {
        GAME_TIMER* next = c->nextSibling;
        Timer_ResetTree(c);
        c->firstChild = nullptr;
        c->linkSlot = nullptr;
        c->nextSibling = nullptr;
        c->previousSibling = nullptr;
        c->flags = 0;
        c = next;
    }
    node->firstChild = nullptr;
}

void Timer_Unlink(GAME_TIMER* node)
{
    if ((node->flags & GAME_TIMER_VALID) == 0) return;
    Detach(node);
    Timer_ResetTree(node);
    node->flags = 0;
}

void Timer_Advance(GAME_TIMER* node, float dt)
{
    if ((node->flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0) return;
    // Rates multiply down the tree: a step of 0.1 under a parent of rate 0.5 and a child of rate 2
    // moves the child by 0.1.
    const float d = node->rate * ForwardStep(dt);
    if ((node->flags & GAME_TIMER_COUNTS_UP) != 0)
        node->time += d;
    else
        node->time -= d;
    for (GAME_TIMER* c = node->firstChild; c != nullptr; c = c->nextSibling) Timer_Advance(c, d);
}

void Timer_Stop(GAME_TIMER* node)
{
    MarkStoppedByAncestor(node);
    node->flags |= GAME_TIMER_STOPPED;
}

void Timer_Start(GAME_TIMER* node)
{
    if ((node->flags & GAME_TIMER_STOPPED) == 0) return;
    node->flags &= ~GAME_TIMER_STOPPED;
    // An ancestor still holds this node, so its children stay marked until that ancestor starts.
    if ((node->flags & GAME_TIMER_STOPPED_BY_ANCESTOR) != 0) return;
    ReleaseChildren(node);
}

void TimerRoot_Init()
{
    Timer_Init(&g_timers.root);
    g_timers.frameCount = 0;
    g_timers.lastFrameTime = 0.0f;
}

void TimerRoot_Clear() { Timer_Unlink(&g_timers.root); }

void TimerRoot_Advance(float dt)
{
    dt = ForwardStep(dt);
    Timer_Advance(&g_timers.root, dt);
    g_timers.frameCount += 1;
    g_timers.lastFrameTime = dt;
}

GAME_TIMER* TimerRoot_Get() { return &g_timers.root; }
int32_t TimerRoot_FrameCount() { return g_timers.frameCount; }
float TimerRoot_LastFrameTime() { return g_timers.lastFrameTime; }

float Gameplay_GetTime() { return g_timers.root.time; }

void TimerRoot_InstallQueries() { GameQuery_Get()->gameplayFrameTime = TimerRoot_LastFrameTime; }

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (TimerRoot_InstallQueries(), true);

}  // namespace

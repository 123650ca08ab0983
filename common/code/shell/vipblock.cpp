#include "common/code/shell/vipblock.h"

#include <cstring>

void Vip_ResetStats(VIP_BLOCK* block)
{
    if (block == nullptr) return;
    for (VIP_PLAYER_HIGH& h : block->playerHighs) h.date = 0;
    for (VIP_TEAM_HIGH& h : block->teamHighs) h.date = 0;
}

void Vip_CopyStats(VIP_BLOCK* d, const VIP_BLOCK* s)
{
    if (d == nullptr || s == nullptr || d == s) return;
    d->gamesWon = s->gamesWon;
    d->gamesNotWon = s->gamesNotWon;
    std::memcpy(d->columns, s->columns, sizeof d->columns);
    for (int32_t i = 0; i < VIP_PLAYER_HIGHS; ++i) {
        VIP_PLAYER_HIGH& a = d->playerHighs[i];
        const VIP_PLAYER_HIGH& b = s->playerHighs[i];
        a.value = b.value;
        std::memcpy(a.firstName, b.firstName, sizeof a.firstName);
        std::memcpy(a.secondName, b.secondName, sizeof a.secondName);
        std::memcpy(a.thirdName, b.thirdName, sizeof a.thirdName);
        std::memcpy(a.bytes, b.bytes, sizeof a.bytes);
        a.date = b.date;
        a.ints[0] = b.ints[0];
        a.ints[1] = b.ints[1];
    }
    for (int32_t i = 0; i < VIP_TEAM_HIGHS; ++i) {
        VIP_TEAM_HIGH& a = d->teamHighs[i];
        const VIP_TEAM_HIGH& b = s->teamHighs[i];
        a.value = b.value;
        std::memcpy(a.firstName, b.firstName, sizeof a.firstName);
        std::memcpy(a.secondName, b.secondName, sizeof a.secondName);
        a.date = b.date;
        a.ints[0] = b.ints[0];
        a.ints[1] = b.ints[1];
    }
    std::memcpy(d->usedTeams, s->usedTeams, sizeof d->usedTeams);
    std::memcpy(d->playsA, s->playsA, sizeof d->playsA);
    std::memcpy(d->playsB, s->playsB, sizeof d->playsB);
    std::memcpy(d->shotTotals, s->shotTotals, sizeof d->shotTotals);
    std::memcpy(d->assignmentText, s->assignmentText, sizeof d->assignmentText);
    std::memcpy(d->assignmentInts, s->assignmentInts, sizeof d->assignmentInts);
    d->assignmentFlags = s->assignmentFlags;
    std::memcpy(d->assignmentMore, s->assignmentMore, sizeof d->assignmentMore);
    d->assignmentCount = s->assignmentCount;
    std::memcpy(d->assignmentEntries, s->assignmentEntries, sizeof d->assignmentEntries);
    for (int32_t i = 0; i < VIP_ASSIGNMENT_RECORDS; ++i) {
        VIP_ASSIGNMENT_RECORD& a = d->assignmentRecords[i];
        const VIP_ASSIGNMENT_RECORD& b = s->assignmentRecords[i];
        std::memcpy(a.text, b.text, sizeof a.text);
        std::memcpy(a.bytes, b.bytes, sizeof a.bytes);
        std::memcpy(a.texts, b.texts, sizeof a.texts);
        std::memcpy(a.ints, b.ints, sizeof a.ints);
    }
}

void Vip_CopyBlock(VIP_BLOCK* d, const VIP_BLOCK* s)
{
    if (d == nullptr || s == nullptr || d == s) return;
    d->size = s->size;
    std::memcpy(d->name, s->name, sizeof d->name);
    std::memcpy(d->gameplay, s->gameplay, sizeof d->gameplay);
    Vip_CopyStats(d, s);
}

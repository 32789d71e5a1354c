/*
 * Keeps steps in a deque, with index_ counting those done and cleanIndex_ naming the index that
 * matches the saved deck. Every change records whether the history was clean, moves the indices,
 * then calls announce, which emits cleanChanged only when cleanliness flipped and changed every
 * time; push and redo also trim.
 */
#include "deckhistory.h"

namespace galewright {

DeckHistory::DeckHistory(QObject* parent) : QObject(parent) {}

DeckHistory::~DeckHistory() = default;

void DeckHistory::announce(bool wasClean)
{
    if (wasClean != isClean())
        emit cleanChanged(isClean());
    emit changed();
}

void DeckHistory::push(std::unique_ptr<DeckStep> step)
{
    const bool wasClean = isClean();
    while (steps_.size() > index_)
        steps_.pop_back();
    // A clean point above index_ named a step just dropped, so the saved state can no longer be
    // reached.
    if (cleanIndex_ > static_cast<long long>(index_))
        cleanIndex_ = -1;
    steps_.push_back(std::move(step));
    ++index_;
    trim();
    announce(wasClean);
}

DeckStep* DeckHistory::openTop() const
{
    // Only a step with nothing undone above it may be joined.
    return index_ > 0 && index_ == steps_.size() ? steps_.back().get() : nullptr;
}

std::size_t DeckHistory::bytes() const
{
    std::size_t total = 0;
    for (const auto& step : steps_)
        total += step->bytes();
    return total;
}

void DeckHistory::trim()
{
    std::size_t total = bytes();
    // Only steps done before the last one go: the last one done stays, and
    // undone steps wait for the next change to drop them.
    while (index_ > 1 && (steps_.size() > kMostSteps || total > kMostBytes)) {
        total -= steps_.front()->bytes();
        steps_.pop_front();
        --index_;
        // With the front gone every index shifts down by one, e.g. cleanIndex_ 3 becomes 2; a
        // clean point at 0 named the state before the dropped step, so it becomes -1.
        cleanIndex_ = cleanIndex_ > 0 ? cleanIndex_ - 1 : -1;
    }
}

DeckStep* DeckHistory::undo()
{
    if (!canUndo())
        return nullptr;
    const bool wasClean = isClean();
    DeckStep* step = steps_[--index_].get();
    step->undo();
    announce(wasClean);
    return step;
}

DeckStep* DeckHistory::redo()
{
    if (!canRedo())
        return nullptr;
    const bool wasClean = isClean();
    DeckStep* step = steps_[index_++].get();
    step->redo();
    // A redone deletion holds its rows again.
    trim();
    announce(wasClean);
    return step;
}

void DeckHistory::setClean()
{
    const bool wasClean = isClean();
    cleanIndex_ = static_cast<long long>(index_);
    announce(wasClean);
}

void DeckHistory::clear()
{
    const bool wasClean = isClean();
    steps_.clear();
    index_ = 0;
    cleanIndex_ = 0;
    announce(wasClean);
}

} // namespace galewright

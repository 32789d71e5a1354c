#pragma once

#include "deckstep.h"

#include <QObject>

#include <cstddef>
#include <deque>
#include <memory>

namespace galewright {

// The document's undo history, with QUndoStack's interface where it has
// one. Unlike QUndoStack it bounds the bytes the steps hold as well as
// their number, and drops the oldest steps first when either is passed;
// the newest step is always kept, however large, so that any single change
// can be taken back.
class DeckHistory : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMostSteps = 1000;
    static constexpr std::size_t kMostBytes = std::size_t{256} << 20;

    explicit DeckHistory(QObject* parent = nullptr);
    ~DeckHistory() override;

    // Records a step whose change is already made; drops the steps that
    // were undone.
    void push(std::unique_ptr<DeckStep> step);
    // The step last done, for a change that joins it; null when there is
    // none or when undone steps lie above it.
    DeckStep* openTop() const;
    // The step that joined the top has grown: the bound is checked again.
    void topChanged() { trim(); }

    // Undoes or redoes one step; the step, or null when there was none.
    DeckStep* undo();
    DeckStep* redo();

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    std::size_t count() const { return steps_.size(); }
    std::size_t index() const { return index_; }
    std::size_t bytes() const;
    bool isClean() const { return cleanIndex_ >= 0 && static_cast<std::size_t>(cleanIndex_) == index_; }
    void setClean();
    // No steps, and clean.
    void clear();

signals:
    void cleanChanged(bool clean);
    void changed();

private:
    void trim();
    void announce(bool wasClean);

    std::deque<std::unique_ptr<DeckStep>> steps_;
    std::size_t index_ = 0;
    // -1 once the clean state can no longer be reached.
    long long cleanIndex_ = 0;
};

} // namespace galewright

// The undo history of a tile map.
#pragma once

#include <vector>

#include "base/ref.h"

class ScriptableTile;

struct ChangeElement {
  int x = 0;
  int y = 0;
  Ref<ScriptableTile> from;
  Ref<ScriptableTile> to;
};

class Timeline {
 public:
  bool CanUndo() const { return applied_ > 0; }
  bool CanRedo() const { return applied_ < changes_.size(); }

  /// Each gives the changes of one operation; none at the end of the history.
  std::vector<ChangeElement> Undo() { return CanUndo() ? changes_[--applied_] : std::vector<ChangeElement>(); }
  std::vector<ChangeElement> Redo() { return CanRedo() ? changes_[applied_++] : std::vector<ChangeElement>(); }

  /// Discards what could have been redone, unless there are no changes.
  void PushChanges(std::vector<ChangeElement> changes) {
    if (changes.empty()) return;
    changes_.resize(applied_++);
    changes_.push_back(std::move(changes));
  }

 private:
  std::vector<std::vector<ChangeElement>> changes_;
  std::size_t applied_ = 0;
};

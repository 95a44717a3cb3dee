// A binary heap with fixed rules for equal keys; the standard's heap may order them differently from one library to
// the next, and replays rely on every tie.
#pragma once

#include <stdexcept>
#include <vector>

template <class T>
class MinHeap {
 public:
  void Enqueue(const T& item) {
    std::size_t position = data_.size();
    data_.push_back(item);
    for (; position > 0 && item < data_[(position - 1) / 2]; position = (position - 1) / 2) {
      data_[position] = data_[(position - 1) / 2];
    }
    data_[position] = item;
  }

  /// As if the last item sank from the top to the first place where no child is less than it. The hole at the top
  /// goes down by the lesser children to the bottom, and the last item rises from there past those that are not less
  /// than it: along that way they only grow, so it comes to the same place with fewer comparisons.
  T Dequeue() {
    const T least = Peek();
    const T sinking = data_.back();
    data_.pop_back();
    const std::size_t count = data_.size();
    if (count == 0) return least;

    std::size_t position = 0;
    for (std::size_t child = 1; child < count; child = 2 * position + 1) {
      if (child + 1 < count) child += data_[child + 1] < data_[child];
      data_[position] = data_[child];
      position = child;
    }
    for (std::size_t parent = (position - 1) / 2; position > 0 && !(data_[parent] < sinking);
         parent = (position - 1) / 2) {
      data_[position] = data_[parent];
      position = parent;
    }
    data_[position] = sinking;
    return least;
  }

  const T& Peek() const {
    if (data_.empty()) throw std::out_of_range("Heap Empty");
    return data_.front();
  }

  std::size_t Count() const { return data_.size(); }
  void Clear() { data_.clear(); }

 private:
  std::vector<T> data_;
};

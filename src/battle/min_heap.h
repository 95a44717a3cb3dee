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

  T Dequeue() {
    const T least = Peek();
    const T sinking = data_.back();
    data_.pop_back();
    if (data_.empty()) return least;

    std::size_t position = 0;
    for (std::size_t child = 1; child < data_.size(); child = 2 * position + 1) {
      if (child + 1 < data_.size()) child += data_[child + 1] < data_[child];
      if (!(data_[child] < sinking)) break;
      data_[position] = data_[child];
      position = child;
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

// One value for each cell of a map.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/point.h"

/// Walks in scan order: x ascending, and y ascending within each x.
template <class T>
class CellArray {
 public:
  CellArray() = default;
  CellArray(int width, int height)
      : width_(std::max(width, 0)), height_(std::max(height, 0)), cells_(static_cast<size_t>(width_) * height_) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(Point point) const { return point.x >= 0 && point.x < width_ && point.y >= 0 && point.y < height_; }

  /// Throws for a point that is off the map.
  T& operator[](Point point) { return cells_[IndexOf(point)]; }
  const T& operator[](Point point) const { return cells_[IndexOf(point)]; }
  /// The default value for a point that is off the map.
  T ValueOr(Point point) const { return Contains(point) ? (*this)[point] : T{}; }

  bool empty() const { return cells_.empty(); }
  size_t size() const { return cells_.size(); }
  auto begin() { return cells_.begin(); }
  auto end() { return cells_.end(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

 private:
  size_t IndexOf(Point point) const {
    if (!Contains(point)) throw std::out_of_range("The cell " + point.ToString() + " is off the map");
    return static_cast<size_t>(point.x) * height_ + point.y;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

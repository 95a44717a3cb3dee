/*
 * Lists a cell's neighbours in fixed orders that callers cannot swap freely: Surrounded goes left,
 * up, right, down, but Surrounded4List goes left, right, up, down.
 */
#include "base/point.h"

#include "base/format.h"

std::string Point::ToString() const { return Format("[{0},{1}]", x, y); }

std::array<Point, 4> Point::Surrounded() const { return {Left(), Up(), Right(), Down()}; }

std::array<Point, 5> Point::SurroundedIncludeSelf() const { return {Left(), Up(), Right(), Down(), *this}; }

std::array<Point, 4> Point::Surrounded4List() const { return {Left(), Right(), Up(), Down()}; }

std::array<Point, 9> Point::Surrounded8AndSelfList() const {
  return {*this, Down(), Right(), Up(), Left(), DownRight(), UpRight(), UpLeft(), DownLeft()};
}

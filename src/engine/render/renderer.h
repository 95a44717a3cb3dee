// The base of everything that cameras draw. All renderers are sorted together: by sorting layer, order, then depth.
#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"
#include "engine/scene/component.h"

class DrawList;

class Renderer : public Component {
 public:
  const std::string& SortingLayer() const;
  void SetSortingLayer(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// What `Draw` can touch, for culling.
  virtual Rect WorldBounds() = 0;
  virtual void Draw(DrawList& list) = 0;

  /// Reads `sortingLayer` and `order`.
  void ReadAttributes(Attributes& attributes) override;

 protected:
  /// These enter and leave the list of what is drawn; an override calls them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

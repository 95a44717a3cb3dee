// The base of everything that cameras draw. All renderers are sorted together: by sorting layer, order, then depth
// (the greater z first), and last by age.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

class Camera;

class Renderer : public Component {
 public:
  const std::string& SortingLayer() const;
  void SetSortingLayer(std::string_view name);
  /// The layer's number in sorting_layers.h.
  int SortingLayerId() const { return sortingLayer_; }
  void SetSortingLayerId(int layer);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  /// Applied to all that `Draw` adds, whatever the kind of renderer: `renderer->shading.hsv = {0, 0.2f, 0.7f}`.
  Shading shading;

  /// By default, if the camera draws the node's render layer.
  virtual bool IsSeenBy(const Camera& camera) const;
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
  friend class RenderQueue;

  /// A renderer's place in the queue. A copy is a younger renderer that is not in it yet.
  struct Ticket {
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    Ticket() = default;
    Ticket(const Ticket&) {}

    std::uint64_t age = 0;
    std::uint32_t index = kNowhere;
  };

  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  Ticket ticket_;
};

/*
 * Keeps a renderer's sorting layer and order, and tells the shared `RenderQueue` when they change
 * and when the renderer is enabled or disabled. The setters report only a real change, so setting
 * the same value every frame causes no sorting.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/attributes.h"

const std::string& Renderer::SortingLayer() const { return SortingLayers::NameOf(sortingLayer_); }

void Renderer::SetSortingLayer(std::string_view name) {
  const int layer = SortingLayers::FromName(name);
  if (std::exchange(sortingLayer_, layer) != layer) RenderQueue::Instance().Resort(*this);
}

void Renderer::SetSortingOrder(int order) {
  if (std::exchange(sortingOrder_, order) != order) RenderQueue::Instance().Resort(*this);
}

// Goes through the name, so a number that stands for no layer throws in `NameOf` before anything
// has changed.
void Renderer::SetSortingLayerId(int layer) { SetSortingLayer(SortingLayers::NameOf(layer)); }

bool Renderer::IsSeenBy(const Camera& camera) const { return Layers::Contains(camera.cullingMask, GetNode().Layer()); }

void Renderer::ReadAttributes(Attributes& attributes) {
  if (const auto name = attributes.Find("sortingLayer")) SetSortingLayer(*name);
  // Written straight into the field, past the setter's comparison, so `Resort` has to follow
  // whatever was read.
  attributes.Read("order", sortingOrder_);
  RenderQueue::Instance().Resort(*this);
}

void Renderer::OnEnable() { RenderQueue::Instance().Add(*this); }

void Renderer::OnDisable() { RenderQueue::Instance().Remove(*this); }

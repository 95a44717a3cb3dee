/*
 * Keeps renderers in drawing order: by sorting layer, then order, then depth. Adding, removing and
 * moving only note what changed; `Sort` later works out new keys for the noted entries and merges
 * those that moved into the rest. Each queued renderer holds a ticket with the index of its entry,
 * which `Sort` corrects when entries shift. The entry of a removed renderer stays empty until it
 * is reused or `Sort` closes the gap.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <bit>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/node.h"

namespace {

/// No renderer has this key, so an entry with it counts as moved.
constexpr std::uint64_t kUnsorted = UINT64_MAX;
constexpr int kOrderBits = 24;
constexpr int kDepthBits = 32;

/// Rises as z falls.
std::uint32_t Nearness(float z) {
  constexpr std::uint32_t kSign = 1u << 31;
  const auto bits = std::bit_cast<std::uint32_t>(z + 0.f);  // the sum turns -0 into 0
  // Positive floats sort like their bits and negative ones the other way round, so only the
  // positive are inverted, within the lower half: z of 1, 0 and -1 gives 0x407FFFFF, 0x7FFFFFFF
  // and 0xBF800000.
  return bits & kSign ? bits : ~bits & ~kSign;
}

std::uint64_t KeyOf(const Renderer& renderer) {
  constexpr int kHalf = 1 << (kOrderBits - 1);
  const std::uint64_t rank = SortingLayers::RankOf(renderer.SortingLayerId());
  // Moved up by half the range so that negative orders sort first: -1 becomes 8388607 and 0
  // becomes 8388608. Clamping keeps the order out of the layer's bits.
  const std::uint64_t order = std::clamp(renderer.SortingOrder(), -kHalf, kHalf - 1) + kHalf;
  return (rank << kOrderBits | order) << kDepthBits | Nearness(renderer.GetNode().Position().z);
}

}  // namespace

RenderQueue& RenderQueue::Instance() {
  static RenderQueue& queue = *new RenderQueue;  // never destroyed: nodes may outlive any static
  return queue;
}

RenderQueue::RenderQueue() : layerOrder_(SortingLayers::OrderVersion()) { Node::onQueuedNodeMoved = &NodeMoved; }

void RenderQueue::Add(Renderer& renderer) {
  Renderer::Ticket& ticket = renderer.ticket_;
  if (ticket.index != Renderer::Ticket::kNowhere) return;
  if (ticket.age == 0) ticket.age = nextAge_++;
  if (vacant_.empty()) {
    ticket.index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    ticket.index = vacant_.back();
    vacant_.pop_back();
  }
  Entry& entry = entries_[ticket.index];
  // A reused entry keeps its `listed` flag, since its index may still be waiting in `stale_`.
  entry = {kUnsorted, ticket.age, &renderer, &renderer.GetNode(), ticket.index, entry.listed};
  MarkStale(ticket.index);
  ++renderer.GetNode().queuedRenderers_;
}

void RenderQueue::Remove(Renderer& renderer) {
  const std::uint32_t index = std::exchange(renderer.ticket_.index, Renderer::Ticket::kNowhere);
  if (index == Renderer::Ticket::kNowhere) return;
  // The entry stays in place, so the indices in other tickets hold until `Sort`.
  entries_[index].renderer = nullptr;
  vacant_.push_back(index);
  --renderer.GetNode().queuedRenderers_;
}

void RenderQueue::Resort(const Renderer& renderer) {
  if (renderer.ticket_.index != Renderer::Ticket::kNowhere) MarkStale(renderer.ticket_.index);
}

void RenderQueue::MarkStale(std::uint32_t index) {
  if (!std::exchange(entries_[index].listed, true)) stale_.push_back(index);
}

void RenderQueue::NodeMoved(Node& node) {
  for (const auto& component : node.OwnedComponents()) {
    if (const auto* renderer = ComponentAs<const Renderer>(*component)) Instance().Resort(*renderer);
  }
}

void RenderQueue::Prefetch(std::size_t index) const {
  constexpr std::size_t kCacheLine = 64;
  constexpr std::size_t kRendererBytes = 4 * kCacheLine;
  if (index >= entries_.size() || !entries_[index].renderer) return;
  const Entry& entry = entries_[index];
  for (std::size_t offset = 0; offset < kRendererBytes; offset += kCacheLine) {
    __builtin_prefetch(reinterpret_cast<const char*>(entry.renderer) + offset);
  }
  // Of the node, drawing reads the world matrix and what follows it.
  const auto* world = reinterpret_cast<const char*>(&entry.node->world_);
  __builtin_prefetch(world);
  __builtin_prefetch(world + kCacheLine);
  __builtin_prefetch(&entry.node->activeSelf_);
}

void RenderQueue::Sort() {
  if (const std::uint32_t version = SortingLayers::OrderVersion(); version != layerOrder_) {
    layerOrder_ = version;
    // A new layer order can change the key of any entry.
    for (std::uint32_t index = 0; index < entries_.size(); ++index) MarkStale(index);
  }
  // Gaps alone are reason enough to rebuild the list.
  bool reordered = !vacant_.empty();
  for (const std::uint32_t index : stale_) {
    Entry& entry = entries_[index];
    entry.listed = false;
    if (!entry.renderer) continue;
    const std::uint64_t key = KeyOf(*entry.renderer);
    if (key == entry.key) continue;
    entry.key = key;
    entry.moved = reordered = true;
  }
  stale_.clear();
  if (!reordered) return;

  // Those whose key is unchanged are still in order among themselves; the rest are sorted and merged in.
  moved_.clear();
  std::size_t kept = 0;
  for (const Entry& entry : entries_) {
    if (!entry.renderer) continue;
    if (entry.moved) {
      moved_.emplace_back(entry).moved = false;
    } else {
      entries_[kept++] = entry;
    }
  }
  std::sort(moved_.begin(), moved_.end());
  entries_.resize(kept + moved_.size());
  vacant_.clear();
  // Filled from the back: `place` is ahead of `kept` by the number left in `moved_`, so no kept
  // entry is overwritten before it is read. Once `moved_` is empty, the remaining ones are already
  // in place.
  for (std::size_t place = entries_.size(); !moved_.empty();) {
    if (kept > 0 && moved_.back() < entries_[kept - 1]) {
      entries_[--place] = entries_[--kept];
    } else {
      entries_[--place] = moved_.back();
      moved_.pop_back();
    }
  }
  for (std::uint32_t index = 0; index < entries_.size(); ++index) {
    // Only renderers whose entry has shifted are touched.
    if (std::exchange(entries_[index].ticketIndex, index) != index) entries_[index].renderer->ticket_.index = index;
  }
}

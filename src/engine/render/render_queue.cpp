#include "engine/render/render_queue.h"

#include <algorithm>
#include <bit>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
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
  return bits & kSign ? bits : ~bits & ~kSign;
}

std::uint64_t KeyOf(const Renderer& renderer) {
  constexpr int kHalf = 1 << (kOrderBits - 1);
  const std::uint64_t rank = SortingLayers::RankOf(renderer.SortingLayerId());
  const std::uint64_t order = std::clamp(renderer.SortingOrder(), -kHalf, kHalf - 1) + kHalf;
  return (rank << kOrderBits | order) << kDepthBits | Nearness(renderer.GetNode().Position().z);
}

}  // namespace

RenderQueue& RenderQueue::Instance() {
  static RenderQueue& queue = *new RenderQueue;  // never destroyed: nodes may outlive any static
  return queue;
}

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
  entries_[ticket.index] = {kUnsorted, ticket.age, &renderer, &renderer.GetNode(), ticket.index};
}

void RenderQueue::Remove(Renderer& renderer) {
  const std::uint32_t index = std::exchange(renderer.ticket_.index, Renderer::Ticket::kNowhere);
  if (index == Renderer::Ticket::kNowhere) return;
  entries_[index].renderer = nullptr;
  vacant_.push_back(index);
}

/// Renderers and nodes lie all over the heap, and waiting for them would be most of a frame's time.
void RenderQueue::PrefetchAfter(std::size_t index) const {
  constexpr std::size_t kAhead = 6;
  constexpr std::size_t kCacheLine = 64;
  constexpr std::size_t kBytes = 4 * kCacheLine;
  if (index + kAhead >= entries_.size() || !entries_[index + kAhead].renderer) return;
  const Entry& entry = entries_[index + kAhead];
  for (std::size_t offset = 0; offset < kBytes; offset += kCacheLine) {
    __builtin_prefetch(reinterpret_cast<const char*>(entry.renderer) + offset);
    __builtin_prefetch(reinterpret_cast<const char*>(entry.node) + offset);
  }
}

void RenderQueue::Sort() {
  // Those whose key is unchanged are still in order among themselves; the rest are sorted and merged in.
  moved_.clear();
  std::size_t kept = 0;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    if (!At(index)) continue;
    const Entry& entry = entries_[index];
    if (const std::uint64_t key = KeyOf(*entry.renderer); key == entry.key) {
      entries_[kept++] = entry;
    } else {
      moved_.push_back({key, entry.age, entry.renderer, entry.node, entry.ticketIndex});
    }
  }
  if (kept == entries_.size()) return;

  std::sort(moved_.begin(), moved_.end());
  entries_.resize(kept + moved_.size());
  vacant_.clear();
  for (std::size_t place = entries_.size(); !moved_.empty();) {
    if (kept > 0 && moved_.back() < entries_[kept - 1]) {
      entries_[--place] = entries_[--kept];
    } else {
      entries_[--place] = moved_.back();
      moved_.pop_back();
    }
  }
  for (std::uint32_t index = 0; index < entries_.size(); ++index) {
    if (std::exchange(entries_[index].ticketIndex, index) != index) entries_[index].renderer->ticket_.index = index;
  }
}

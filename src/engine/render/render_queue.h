// The running renderers in drawing order.
#pragma once

#include <cstdint>
#include <vector>

class Node;
class Renderer;

/// The order is kept from frame to frame, so sorting costs little more than a look at each renderer.
class RenderQueue {
 public:
  static RenderQueue& Instance();

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Sort();

  /// Walk by index: renderers may come and go meanwhile. One that has gone is null until the next `Sort`.
  std::size_t Size() const { return entries_.size(); }
  Renderer* At(std::size_t index) const {
    PrefetchAfter(index);
    return entries_[index].renderer;
  }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::uint64_t age = 0;
    Renderer* renderer = nullptr;   ///< Removes itself before it ends.
    const Node* node = nullptr;     ///< The renderer's.
    std::uint32_t ticketIndex = 0;  ///< What the renderer's ticket says, which spares a visit.

    bool operator<(const Entry& other) const { return key != other.key ? key < other.key : age < other.age; }
  };

  void PrefetchAfter(std::size_t index) const;

  std::vector<Entry> entries_;
  /// Indices of entries whose renderer has gone, to be used again where no frames are drawn.
  std::vector<std::uint32_t> vacant_;
  std::vector<Entry> moved_;
  std::uint64_t nextAge_ = 1;
};

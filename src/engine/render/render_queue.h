// The running renderers in drawing order.
#pragma once

#include <cstdint>
#include <vector>

class Node;
class Renderer;

/// The order is kept from frame to frame. A renderer whose sorting layer or order changes, or whose node may have
/// moved, tells the queue, so that sorting looks at those alone and leaves the others, and their memory, untouched.
class RenderQueue {
 public:
  static RenderQueue& Instance();

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  /// The renderer's place in the order may have changed.
  void Resort(const Renderer& renderer);
  void Sort();

  /// Walk by index: renderers may come and go meanwhile. One that has gone is null until the next `Sort`.
  std::size_t Size() const { return entries_.size(); }
  Renderer* At(std::size_t index) const { return entries_[index].renderer; }
  /// Starts loading what drawing the renderer there reads. Renderers and nodes lie all over the heap, and waiting
  /// for them would be most of a frame's time.
  void Prefetch(std::size_t index) const;

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::uint64_t age = 0;
    Renderer* renderer = nullptr;   ///< Removes itself before it ends.
    const Node* node = nullptr;     ///< The renderer's.
    std::uint32_t ticketIndex = 0;  ///< What the renderer's ticket says, which spares a visit.
    bool listed = false;            ///< In `stale_`.
    bool moved = false;             ///< Its key has changed since the last sort.

    bool operator<(const Entry& other) const { return key != other.key ? key < other.key : age < other.age; }
  };

  RenderQueue();
  static void NodeMoved(Node& node);
  void MarkStale(std::uint32_t index);

  std::vector<Entry> entries_;
  /// Indices of entries whose key may have changed.
  std::vector<std::uint32_t> stale_;
  /// Indices of entries whose renderer has gone, to be used again where no frames are drawn.
  std::vector<std::uint32_t> vacant_;
  std::vector<Entry> moved_;
  std::uint64_t nextAge_ = 1;
  /// Of the sorting layers' order, when the keys were made.
  std::uint32_t layerOrder_ = 0;
};

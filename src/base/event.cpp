#include "base/event.h"

#include <algorithm>

#include "base/debug.h"

namespace detail {

struct Listeners::Listener {
  ListenerId id;
  Handle<const Object> owner;
  Key key;
  Call call;
  bool removed = false;

  bool IsLive() const { return !removed && (owner || !owner.Identity()); }
};

ListenerId Listeners::Insert(Handle<const Object> owner, Key key, Call call) {
  static std::atomic<std::uint64_t> lastId = 0;

  EraseIf([](const Listener& listener) { return !listener.IsLive(); });
  if (key != Key{}) {
    for (const auto& listener : listeners_) {
      if (listener->key == key && listener->owner == owner) return listener->id;
    }
  }
  const ListenerId id{++lastId};
  listeners_.push_back(std::make_shared<Listener>(id, std::move(owner), key, std::move(call)));
  return id;
}

void Listeners::EraseIf(const std::function<bool(const Listener&)>& goes) {
  std::erase_if(listeners_, [&](const auto& listener) { return listener->removed = goes(*listener); });
}

void Listeners::Erase(const Handle<const Object>& owner, Key key) {
  EraseIf([&](const Listener& listener) { return listener.key == key && listener.owner == owner; });
}

void Listeners::Remove(ListenerId id) {
  EraseIf([id](const Listener& listener) { return listener.id == id; });
}

void Listeners::RemoveAll(const Handle<const Object>& owner) {
  EraseIf([&](const Listener& listener) { return listener.owner == owner; });
}

void Listeners::Clear() {
  EraseIf([](const Listener&) { return true; });
}

bool Listeners::Empty() const {
  return std::ranges::none_of(listeners_, [](const auto& listener) { return listener->IsLive(); });
}

void Listeners::CallAll(void* arguments) const {
  const auto snapshot = listeners_;
  for (const auto& listener : snapshot) {
    if (listener->IsLive()) Debug::Contain([&] { listener->call(arguments); });
  }
}

}  // namespace detail

// The pool of one kind of short-lived view. A feature declares its pools beside the views:
//
//   inline ViewPool<TipFlyUI> PoolMgr_TipFlyUI{"TipFlyUI", PoolMgr::TipCanvas};
//   inline ViewPool<TextLabel> PoolMgr_TextLabel{"TextLabel", PoolMgr::TipCanvas, {.beforeAll = &TextLabel::Clear}};
//
//   Loan<TipFlyUI> tip = PoolMgr_TipFlyUI.Get();
//   PoolMgr_TipFlyUI.RecycleOne(tip);
//
// A pool with operations of its own derives from it, and overrides `Reset` if it has state of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/scene_pools.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"

/// What `PoolMgr::ResetAllPools` knows of a pool.
class ViewPoolBase : public Object {
 public:
  virtual void Reset() = 0;

 protected:
  void Enlist();
  static void DestroyInstances(const EngineObjectPool& pool);
};

/// An instance that comes back keeps its texts, colours and local transform; the next user sets them again.
template <class T>
class ViewPool : public ViewPoolBase {
 public:
  /// What is done to an instance as it comes back alone, or with all the others.
  struct Hooks {
    std::function<void(T&)> beforeOne = {};
    std::function<void(T&)> afterOne = {};
    std::function<void(T&)> beforeAll = {};
  };

  /// The template has the component `T` at its root. Nothing is loaded before the first `Get`.
  explicit ViewPool(std::string templateName, Handle<Node> (*container)() = PoolMgr::PoolRoot, Hooks hooks = {})
      : templateName_(std::move(templateName)), container_(container), hooks_(std::move(hooks)) {}

  /// Made on first use, and again if its holder went with a scene. Throws if the template is missing.
  ComponentPool<T>& Pool() {
    if (!pool_ || !pool_->Parent()) {
      pool_.emplace(ResMgr::Load<T>(templateName_), container_());
      Enlist();
    }
    return *pool_;
  }

  /// An active instance.
  Loan<T> Get() {
    Loan<T> instance = Pool().GetInstance();
    std::erase(live_, nullptr);
    live_.push_back(instance);
    return instance;
  }

  /// Does nothing for an instance that is not lent from here, or for an empty loan.
  void RecycleOne(Handle<T> instance) {
    if (GiveBack(instance, hooks_.beforeOne) && hooks_.afterOne) hooks_.afterOne(*instance);
  }

  void RecycleAll() {
    for (const Loan<T>& instance : Live()) GiveBack(instance, hooks_.beforeAll);
  }

  /// The lent instances in lending order; a copy, safe to walk while giving them back.
  std::vector<Loan<T>> Live() const {
    std::vector<Loan<T>> live = live_;
    std::erase(live, nullptr);
    return live;
  }

  void Reset() override {
    if (pool_) DestroyInstances(*pool_);
    pool_.reset();
    live_.clear();
  }

 private:
  /// The instance leaves the list first, so its own clean-up may ask to give it back again.
  bool GiveBack(const Handle<T>& instance, const std::function<void(T&)>& prepare) {
    if (!instance || std::erase(live_, Loan<T>(instance)) == 0) return false;
    if (prepare) prepare(*instance);
    Pool().RecycleInstance(instance);
    return true;
  }

  std::string templateName_;
  Handle<Node> (*container_)();
  Hooks hooks_;
  std::optional<ComponentPool<T>> pool_;
  std::vector<Loan<T>> live_;
};

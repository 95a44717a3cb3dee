// One flying icon: on the tip canvas, or over the map.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/hud/tip_fly_mgr.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class TipFly : public BindableView {
 public:
  /// It has reached its target and is about to fade. Listeners last for one flight.
  Event<TipFly&> Event_AnimationOver;
  /// Whether it lets the flies that leave the same point before it go first.
  bool delayForSamePoint = false;

  const Ref<TipFlyMessage>& Data() const { return data_; }
  /// Hides it until its flight begins. `multiple` is the icon's size.
  void SetData(Ref<TipFlyMessage> data, float multiple);
  void MoveToTagert(float delayTime);
  void ClearAnimation() { tweenAnimation_.Kill(); }

 protected:
  float multiple_ = 1;

 private:
  /// Stands at the start with that picture.
  virtual void Prepare(Ref<Sprite> icon) = 0;
  virtual void AppendFlight(const Sequence& sequence, float extraSeconds) = 0;
  virtual Tween FadeOut(float seconds) = 0;
  virtual void Recycle() = 0;

  Ref<TipFlyMessage> data_;
  Tween tweenAnimation_;
};

class TipFlyUI : public TipFly {
 public:
  Handle<Image> image;

 private:
  void Prepare(Ref<Sprite> icon) override;
  void AppendSpread(const Sequence& sequence);
  void AppendFlight(const Sequence& sequence, float extraSeconds) override;
  Tween FadeOut(float seconds) override;
  void Recycle() override;

  BINDINGS(TipFlyUI, image, delayForSamePoint)
};

class TipFlyWorld : public TipFly {
 public:
  Handle<SpriteRenderer> icon;

 private:
  void Prepare(Ref<Sprite> picture) override;
  void AppendFlight(const Sequence& sequence, float extraSeconds) override;
  Tween FadeOut(float seconds) override;
  void Recycle() override;

  BINDINGS(TipFlyWorld, icon, delayForSamePoint)
};

inline ViewPool<TipFlyUI> PoolMgr_TipFlyUI{"TipFlyUI", PoolMgr::TipCanvas, {.beforeAll = &TipFly::ClearAnimation}};
inline ViewPool<TipFlyWorld> PoolMgr_TipFlyWorld{
    "TipFlyWorld", PoolMgr::PoolRoot, {.beforeAll = &TipFly::ClearAnimation}};

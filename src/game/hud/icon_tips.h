// Small pooled pictures: over map objects, and beside a link in a text.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class MapObject;

/// An item's icon beside a link. After two seconds all of them go back to their pool.
class UIIconTip : public BindableView {
 public:
  void InitIconImage(int id);

  Handle<Image> image;

  BINDINGS(UIIconTip, image)
};

/// A bubble over a building, with what it has made and the time to the next.
class MountUpIcon : public BindableView {
 public:
  Event<Handle<MapObject>> Event_OnMountUpIconButtonClickHandler;

  /// `timer` is that of the countdown.
  void Init(int id, int count, bool isFull, int timer, Handle<MapObject> relatedObjects);
  /// Shows one of the ids, and now and then another.
  void Init(const std::vector<int>& idList, int count, bool isFull, int timer, Handle<MapObject> relatedObjects);

  Handle<Button> mountUpIconButton;
  Handle<Image> spriteIcon, objectSpriteIcon;
  Handle<Label> textLabel, timeText;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void ShowBubble(int count, bool isFull, int timer, Handle<MapObject> relatedObjects);
  void ShowIcon(int id);
  void StartRotation();

  Handle<MapObject> relatedObjects_;
  std::vector<int> showList_;
  int timer_ = 0;
  int showTimer_ = 0;

  BINDINGS(MountUpIcon, mountUpIconButton, spriteIcon, objectSpriteIcon, textLabel, timeText)
};

/// A tip of which a map object has at most one.
class OwnedTip : public BindableView {
 public:
  Handle<MapObject> owner;
};

template <class Tip>
class OwnedTipPool : public ViewPool<Tip> {
 public:
  using ViewPool<Tip>::ViewPool;

  /// Empty if the object has one already.
  Loan<Tip> GetFor(const Handle<MapObject>& owner) {
    if (std::ranges::any_of(this->Live(), [&](const Loan<Tip>& tip) { return tip->owner == owner; })) return {};
    const Loan<Tip> tip = this->Get();
    tip->owner = owner;
    return tip;
  }
};

/// An emoticon over a creature.
class MonsterExpressionTip : public OwnedTip {
 public:
  /// It has gone back to its pool by itself. Listeners last for one showing.
  Event<> Event_TipItemRecycle;

  void ShowExpressionSprite(Ref<Sprite> sprite);

  Handle<SpriteRenderer> expressionSprite;

  BINDINGS(MonsterExpressionTip, expressionSprite)
};

class CompleteButtonTip : public OwnedTip {
 public:
  Event<CompleteButtonTip&, bool> Event_CompleteButtonClick;

  Handle<Button> completeButton;

 private:
  void OnAwake() override;

  BINDINGS(CompleteButtonTip, completeButton)
};

inline ViewPool<UIIconTip> PoolMgr_UIIconTip{"UIIconTip"};
inline ViewPool<MountUpIcon> PoolMgr_MountUpIcon{"MountUpIcon"};
inline OwnedTipPool<MonsterExpressionTip> PoolMgr_MonsterExpressionTip{"MonsterExpressionTip"};
inline OwnedTipPool<CompleteButtonTip> PoolMgr_CompleteButtonTip{"CompleteButtonTip", PoolMgr::TipCanvas};

// The popup that shows what the player has just received. Show it first, and fill it then.
#pragma once

#include <vector>

#include "tables/article.h"
#include "ui/ui_base.h"

class ParticleSystem;

/// One item of the popup.
class NewObject : public BindableView {
 public:
  void RefreshUI(const Article& article, bool showLevel);

  Handle<Image> objectIcon, lightingImage;
  Handle<Label> objectName, objectLevel;
  /// The frames of rarity 1, 2, 3...
  std::vector<Handle<Node>> qualitys;

 private:
  void SortEffects();

  Tween tweener_;
  /// The sparks of the slot, gathered on its first fill.
  std::vector<Handle<ParticleSystem>> aprticles;

  BINDINGS(NewObject, objectIcon, lightingImage, objectName, objectLevel, qualitys)
};

class GainNewObjectUICtrl : public UIWindow {
 public:
  /// Takes VIP experience out of the caller's list. `split` gives each unit a slot of its own.
  void RefreshUI(std::vector<Article>& articleList, Action callback = {}, bool split = false, bool showLevel = false);
  void RefreshUI(std::vector<Article>&& articleList, Action callback = {}, bool split = false, bool showLevel = false) {
    RefreshUI(articleList, std::move(callback), split, showLevel);
  }
  void RefreshUI(const Article& article, Action callback = {}, bool showLevel = false);

  void OnCreate() override;
  void OnShow() override;

  std::vector<Handle<NewObject>> newObjects;
  Handle<Button> confirmButton;

 private:
  void ArrangeSlots();
  void OnConfirmButtonClick();

  Action callback_;
  /// One for each slot in use.
  std::vector<Article> shown_;
  /// As the caller gave them: the flights follow these, slot by slot.
  std::vector<Article> articleList_;

  BINDINGS(GainNewObjectUICtrl, newObjects, confirmButton)
};

// The heads-up display of the base camp, whose buttons lead to every feature.
#pragma once

#include "game/hud/screens/home_hud.h"

/// The widgets of the base camp's heads-up display.
class BaseCampView : public HomeHudView {
 public:
  Handle<Node> vuziTipTransform;
  Handle<Button> defensiveEntranceButton;
  Handle<Button> giftButton, creatureButton, friendButton, shopButton, handbookButton, monthCardButton;
  Handle<RedDotComponent> giftRedDot, creatureRedDot, friendRedDot, mailRedDot, shopRedDot, handbookRedDot,
      lotteryRedDot, defensiveEntranceRedComponment;
  Handle<Image> chapterNew, defensiveEntranceRedDotImage;
  Handle<Node> monthCardLighting;
  BINDINGS(BaseCampView, vuziTipTransform, defensiveEntranceButton, giftButton, creatureButton, friendButton,
           shopButton, handbookButton, monthCardButton, giftRedDot, creatureRedDot, friendRedDot, mailRedDot,
           shopRedDot, handbookRedDot, lotteryRedDot, defensiveEntranceRedComponment, chapterNew,
           defensiveEntranceRedDotImage, monthCardLighting)
};

class BaseCampUICtrl : public HomeHud {
 public:
  BaseCampUICtrl() : HomeHud(GameState::MainScene) {}

  /// Empty until the screen has been created.
  static Handle<BaseCampUICtrl> Instance();
  /// Whether the camp's first lesson, whose words stand where Vuzi speaks, is done.
  static bool HasLearntMerging();

  void OnCreate() override;
  void OnShow() override;
  /// The two lower groups of buttons stay hidden until the tutorial has taught merging.
  void ShowGuildUI();

  Handle<BaseCampView> view;

 private:
  HomeHudView& Widgets() const override { return *view; }
  void RefreshUIByLevel() override;
  void WireButtons();
  void RegisterBadges();
  void RefreshCounts();
  void RefreshChapterMarker();
  void ShowEntranceBubble(int kind);

  BINDINGS(BaseCampUICtrl, view)
};

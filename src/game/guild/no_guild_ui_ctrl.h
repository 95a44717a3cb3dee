// Finds or founds a guild.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/guild/screens/guild_finder_tabs.h"
#include "game/guild/screens/guild_forms.h"

enum class NoGuildTabEnum { Recommend, Establish, Search };

/// The finder: a toggle for each tab, in one exclusive group, the tabs and the tip of the battle marker.
class NoGuildView : public BindableView {
 public:
  Handle<Toggle> recommendToggle, establishToggle, searchToggle;
  Handle<NoGuildUI_RecommendInterface> recommendInterface;
  Handle<NoGuildUI_EstablishInterface> establishInterface;
  Handle<NoGuildUI_SearchInterface> searchInterface;
  Handle<Node> attendTipTrans;
  BINDINGS(NoGuildView, recommendToggle, establishToggle, searchToggle, recommendInterface, establishInterface,
           searchInterface, attendTipTrans)
};

class NoGuildUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override { RefreshUI(NoGuildTabEnum::Recommend); }
  void RefreshUI(NoGuildTabEnum tab);
  /// Forgets what was found and typed.
  void Reset();

 private:
  void OnCloseButtonClick() override;
  void ShowAttendTip(Node& row);
  void OnTabChanged(int index, bool on);
  Handle<BindableView> TabInterface(int index) const;
  Toggle& TabToggle(int index) const;

  Handle<NoGuildView> view;
  /// The tab shown: 1 + its `NoGuildTabEnum`, 0 for none.
  int curIndex = 0;
  int tipTimer_ = 0;
  BINDINGS(NoGuildUICtrl, view)
};

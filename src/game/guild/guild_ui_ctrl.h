// The home screen of the player's guild.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/guild/battle/sign_up_screens.h"
#include "game/guild/screens/guild_member_tab.h"
#include "game/guild/screens/guild_shop_tab.h"
#include "ui/ui_base.h"

enum class GuildUIEnum { Main, Shop, Activity, Donate };

/// The guild's home screen: a toggle for each tab, in one exclusive group, and the tabs.
class GuildView : public BindableView {
 public:
  Handle<Toggle> memberToggle, shopToggle, activityToggle, donateToggle;
  Handle<GuildUI_MemberInterface> memberInterface;
  Handle<GuildUI_ShopInterface> shopInterface;
  Handle<GuildUI_ActivityInterface> activityInterface;
  Handle<GuildUI_DonateInterface> donateInterface;
  BINDINGS(GuildView, memberToggle, shopToggle, activityToggle, donateToggle, memberInterface, shopInterface,
           activityInterface, donateInterface)
};

class GuildUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(GuildUIEnum tab);
  void OnHide() override;

 private:
  /// A tab's toggle and the page that it shows.
  struct TabParts {
    Toggle& toggle;
    GuildTab& page;
  };
  void Switch(GuildUIEnum tab, bool on);
  TabParts Parts(GuildUIEnum tab) const;
  Toggle& TabToggle(GuildUIEnum tab) const;
  GuildTab& Page(GuildUIEnum tab) const;

  Handle<GuildView> view;
  /// The tab asked for when shown, whose page the end of the window's entrance animates.
  GuildUIEnum curInterface = GuildUIEnum::Main;
  BINDINGS(GuildUICtrl, view)
};

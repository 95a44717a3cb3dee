// The home screen of the player's guild.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/guild/screens/guild_widgets.h"
#include "ui/ui_base.h"

enum class GuildUIEnum { Main, Shop, Activity, Donate };

class GuildUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(GuildUIEnum tab);
  void OnHide() override;

 private:
  void Switch(int index, bool on);

  // Both by `GuildUIEnum`.
  std::vector<Handle<Toggle>> tabs;
  std::vector<Handle<GuildTab>> pages;
  BINDINGS(GuildUICtrl, tabs, pages)
};

/*
 * Runs the guild's home screen as four tabs, each a toggle with its page. Parts is the one place
 * that pairs them, and TabToggle and Page read from it. The toggles' changes go to Switch, which
 * shows or hides the page, counts visits to the shop and writes the log line; OnShow calls Switch
 * itself for the first tab.
 */
#include "game/guild/guild_ui_ctrl.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"

REGISTER_COMPONENT(GuildView)
REGISTER_COMPONENT(GuildUICtrl)

namespace {

/// Of each tab, the lines of its opening and closing.
constexpr std::pair<const char*, const char*> kPageLines[] = {
    {"联盟主页面打开了", "联盟主页面关闭了"},
    {"联盟商店页面打开了", "联盟商店页面关闭了"},
    {"联盟活动页面打开了", "联盟活动页面关闭了"},
    {"联盟捐献页面打开了", "联盟捐献页面关闭了"},
};
constexpr int kShopEvent = 1836;
constexpr GuildUIEnum kTabs[] = {GuildUIEnum::Main, GuildUIEnum::Shop, GuildUIEnum::Activity, GuildUIEnum::Donate};

}  // namespace

void GuildUICtrl::OnCreate() {
  for (const GuildUIEnum tab : kTabs) {
    TabToggle(tab).onValueChanged.Add(this, [this, tab](bool on) { Switch(tab, on); });
  }
}

void GuildUICtrl::OnShow(GuildUIEnum tab) {
  curInterface = tab;
  // The entrance ends after OnShow has returned, so the tab is read from curInterface, which
  // Switch does not change.
  Animation().OnUIComplete(Guarded(this, [this] {
    if (curInterface == GuildUIEnum::Main) view->memberInterface->PlayAnimation();
  }));
  // Set without notice, because Switch is called directly below; a notice as well would open the
  // page and count a shop visit twice.
  TabToggle(tab).SetIsOnWithoutNotify(true);
  for (const GuildUIEnum page : kTabs) Page(page).InitHide();
  Switch(tab, true);
}

void GuildUICtrl::OnHide() {
  for (const GuildUIEnum page : kTabs) Page(page).InitHide();
}

GuildUICtrl::TabParts GuildUICtrl::Parts(GuildUIEnum tab) const {
  switch (tab) {
    case GuildUIEnum::Main:
      return {*view->memberToggle, *view->memberInterface};
    case GuildUIEnum::Shop:
      return {*view->shopToggle, *view->shopInterface};
    case GuildUIEnum::Activity:
      return {*view->activityToggle, *view->activityInterface};
    case GuildUIEnum::Donate:
      break;
  }
  // Donate leaves the switch to end here, so that every path returns a pair.
  return {*view->donateToggle, *view->donateInterface};
}

Toggle& GuildUICtrl::TabToggle(GuildUIEnum tab) const { return Parts(tab).toggle; }

GuildTab& GuildUICtrl::Page(GuildUIEnum tab) const { return Parts(tab).page; }

void GuildUICtrl::Switch(GuildUIEnum tab, bool on) {
  if (on && tab == GuildUIEnum::Shop) GameAnalysisMgr::GameAnalysisMethod(kShopEvent);
  on ? Page(tab).Show() : Page(tab).Hide();
  if (on && tab == GuildUIEnum::Main) view->memberInterface->PlayAnimation();
  // The lines are found by the enum's value, so kPageLines must keep its order: Shop is 1 and
  // takes the second row.
  const auto& [opened, closed] = kPageLines[static_cast<int>(tab)];
  Debug::Log(on ? opened : closed);
}

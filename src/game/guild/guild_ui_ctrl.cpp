#include "game/guild/guild_ui_ctrl.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"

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

}  // namespace

void GuildUICtrl::OnCreate() {
  for (int index = 0; index < std::ssize(tabs); ++index) {
    tabs[index]->onValueChanged.Add(this, [this, index](bool on) { Switch(index, on); });
  }
}

void GuildUICtrl::OnShow(GuildUIEnum tab) {
  const int index = static_cast<int>(tab);
  tabs[index]->SetIsOnWithoutNotify(true);
  for (const auto& page : pages) page->InitHide();
  Switch(index, true);
}

void GuildUICtrl::OnHide() {
  for (const auto& page : pages) page->InitHide();
}

void GuildUICtrl::Switch(int index, bool on) {
  if (on && index == static_cast<int>(GuildUIEnum::Shop)) GameAnalysisMgr::GameAnalysisMethod(kShopEvent);
  on ? pages[index]->Show() : pages[index]->Hide();
  Debug::Log(on ? kPageLines[index].first : kPageLines[index].second);
}

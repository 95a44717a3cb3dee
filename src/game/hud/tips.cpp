#include "game/hud/tips.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

#include "game/activities/novice_benefits_model.h"
#include "game/app/model_mgr.h"
#include "game/hud/level_up_tip.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/tip_widgets.h"
#include "game/hud/vuzi_tip_bar.h"
#include "game/map/view/map_object.h"

namespace AnimMgr {
namespace {

/// Said before the camp's HUD was first made.
std::optional<std::string> heldVuziLine;
/// Said without a button while a line stood for its OK.
std::optional<std::string> waitingVuziLine;

bool AwaitsOk() {
  return std::ranges::any_of(PoolMgr_VuziTipBar.Live(), [](const auto& bar) { return bar->WithButton(); });
}

template <class Tip>
Loan<Tip> LendOn(ViewPool<Tip>& pool, const Handle<Node>& canvas) {
  const Loan<Tip> tip = pool.Get();
  PutOnCanvas(*tip, canvas);
  return tip;
}

/// A toast ends the one before it in its place alone: the mines' count under the gold counter, told every few
/// seconds, would otherwise end a toast in the middle of the screen within a second, before it could be read.
Loan<ThirdLevelTip> ShowToast(const std::string& text, float offset, bool light, const Handle<Node>& canvas) {
  // The pool lends in order, so its last toast in a place is the newest earlier one; any before it are hiding already.
  const auto earlier = thirdLevelTipPool.Live();
  const auto there = std::ranges::find_if(std::views::reverse(earlier), [&](const Loan<ThirdLevelTip>& toast) {
    return toast->GetNode().Parent() == canvas;
  });
  if (there != std::views::reverse(earlier).end()) (*there)->PlayHideAnimation();
  const Loan<ThirdLevelTip> toast = LendOn(thirdLevelTipPool, canvas);
  toast->Show(text, offset, light);
  return toast;
}

void ShowRisingText(const MapObject& mapObject, const std::string& content, float fontSize, Color color) {
  const Loan<FirstLevelTip> tip = LendOn(firstLevelTipPool, PoolMgr::FloatingCanvas());
  tip->GetNode().SetPosition(mapObject.EntityTransform()->Position());
  tip->ShowText(content, fontSize, color);
}

}  // namespace

void ShowThirdLevelTip(const std::string& text) { ShowToast(text, 0, false, PoolMgr::TipCanvas()); }

void ShowThirdLevelTip(const std::string& text, Vec3 position, Node& coveredBy) {
  constexpr float kBelow = -30;
  // It rests on the HUD's dark counters.
  Node& toast = ShowToast(text, kBelow, true, coveredBy.Parent())->GetNode();
  toast.SetSiblingIndex(coveredBy.SiblingIndex());
  toast.SetPosition(position);
}

void TakeBackToasts() { thirdLevelTipPool.RecycleAll(); }

void ShowSecondLevelTip(const std::string& text) { LendOn(secondLevelTipPool, PoolMgr::TipCanvas())->Refresh(text); }

void ShowFirstLevelTipFromMap(Handle<MapObject> mapObject, const std::string& content) {
  constexpr float kFontSize = 60;
  ShowRisingText(*mapObject, content, kFontSize, Colors::kYellow);
}

void ShowChapterGoldLimitTip(Handle<MapObject> mapObject, const std::string& content) {
  constexpr float kFontSize = 24;
  ShowRisingText(*mapObject, content, kFontSize, Color::FromHex(0xE03737));
}

void ShowTopTip(const std::string& text) { LendOn(PoolMgr_TopTipUICtrl, PoolMgr::TipCanvas())->Init(text); }

void ShowVuziTip(const std::string& text, bool withButton) {
  const Handle<BaseCampUICtrl> hud = BaseCampUICtrl::Instance();
  if (withButton) {
    // A line that waits for its OK, such as the news of a raid, waits for the camp and for its first lesson, whose
    // words stand where Vuzi speaks; a newer one takes its place.
    heldVuziLine.reset();
    if (!hud || !BaseCampUICtrl::HasLearntMerging()) {
      heldVuziLine = text;
      return;
    }
  }
  // One of the weather would be stale by the time the camp shows.
  if (!hud) return;
  // A raid's news is not wiped unread by the weather's coming.
  if (!withButton && AwaitsOk()) {
    waitingVuziLine = text;
    return;
  }
  PoolMgr_VuziTipBar.RecycleAll();
  LendOn(PoolMgr_VuziTipBar, hud->view->vuziTipTransform)->Init(text, withButton);
}

void ShowWaitingVuziTip() {
  if (AwaitsOk()) return;
  if (const std::optional<std::string> line = std::exchange(waitingVuziLine, {})) ShowVuziTip(*line, false);
}

void TakeBackVuziTip() {
  waitingVuziLine.reset();
  for (const Loan<VuziTipBar>& bar : PoolMgr_VuziTipBar.Live()) {
    if (!bar->WithButton()) PoolMgr_VuziTipBar.RecycleOne(bar);
  }
}

void ShowHeldVuziTip() {
  if (const std::optional<std::string> line = std::exchange(heldVuziLine, {})) ShowVuziTip(*line, true);
}

void CheckLevelUpTip() { levelUpTipPool.RecycleAll(); }

void ShowLevelUpTip(int oldLevel, int nowLevel) {
  CheckLevelUpTip();
  const Loan<LevelUpTip> tip = LendOn(levelUpTipPool, PoolMgr::TipCanvas());
  tip->Init(
      oldLevel, nowLevel, [] { NoviceBenefitsModel::RequestActivityData({}); },
      [tip] { levelUpTipPool.RecycleOne(tip); });
}

void ClearAnimMgr_KP() {
  firstLevelTipPool.RecycleAll();
  secondLevelTipPool.RecycleAll();
  thirdLevelTipPool.RecycleAll();
  levelUpTipPool.RecycleAll();
}

}  // namespace AnimMgr

void RegisterVuziTips() {
  ModelMgr::RegisterLogout({.Logout = [] {
    AnimMgr::heldVuziLine.reset();
    AnimMgr::waitingVuziLine.reset();
  }});
}

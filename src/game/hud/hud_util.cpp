/*
 * Gives the HUD screens shared helpers for level gates, short tips, analytics and common sprites.
 * The level helpers all read the player's level through `PlayerLevel`, so gates and reports agree.
 * Nothing is cached here: each call looks up the current value.
 */
#include "game/hud/hud_util.h"

#include "engine/canvas/image.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/hud/atlas_def.h"
#include "game/hud/tips.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace Hud {

int PlayerLevel() { return PlayerModel::GameData().Level(); }

bool HasLevel(GameConst gate) { return PlayerLevel() >= ConstValue(gate); }

bool RequireLevel(GameConst gate) {
  if (!HasLevel(gate)) Toast(kOpensAtLevelText, ConstValue(gate));
  return HasLevel(gate);
}

void Toast(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

void Toast(TextId text, const FormatArg& argument) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text, argument)); }

void ReportWithLevel(int event) { GameAnalysisMgr::GameAnalysisMethod(event, PlayerLevel()); }

float Share(double part, double whole, float ofNothing) {
  // 30 of 120 gives 0.25 and 150 of 120 gives 1. A whole of zero or less returns `ofNothing` as it
  // is, without clamping.
  return whole > 0 ? Clamp01(static_cast<float>(part / whole)) : ofNothing;
}

std::optional<float> RemainingSeconds(int timer) {
  // The empty result lets a caller tell a closed timer from one with no seconds left.
  if (TimerMgr::GetTimerStatus(timer) == TimerStatus::Closed) return {};
  return TimerMgr::GetRemainTimeToSecond(timer);
}

void ShowNewMarker(Image& marker, bool shown) {
  marker.SetActive(shown);
  const L10Mgr::Language& language = L10Mgr::CurrentLanguage();
  // Without a current language the marker falls back to "guide_e".
  ShowCampSprite(marker, language && language->id == TableDataMgr::LanguageID_CN ? "guide_c" : "guide_e");
}

void ShowCampSprite(Image& image, std::string_view name) {
  image.SetSprite(SpriteAtlasUtil::LoadSprite(name, AtlasDef::BaseCamp));
  // Must follow the new sprite, since the size is taken from it.
  image.SetNativeSize();
}

}  // namespace Hud

/*
 * Fades a weather button in or out on each update and shows either the running weather or the
 * announced one. WeatherTip chooses between them from the model's two timers, and Announce handles
 * the last seconds before a change. The flag vuziTipShow_ ties the steps together: it stops a
 * spoken line from repeating, and lets the animator's next change of phase take that line back.
 */
#include "game/hud/widgets/weather_tip_button.h"

#include <array>

#include "engine/scene/time.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/message_dialogue_window.h"
#include "game/app/game_mgr.h"
#include "game/common/hud_bars.h"
#include "game/hud/atlas_def.h"
#include "game/hud/tips.h"
#include "game/hud/widgets/pre_collect_gold_bar_component.h"
#include "game/weather/weather_model.h"
#include "l10n/l10_mgr.h"
#include "ui/event_trigger_listener.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(WeatherTipButton)

namespace {

using enum WeatherTipAnimationType;

struct WeatherTexts {
  TextId coming;
  TextId description;
};

const std::map<WeatherEnum, WeatherTexts> kTexts{{WeatherEnum::Windy, {215000001, 215000004}},
                                                 {WeatherEnum::RainyDay, {215000002, 215000005}},
                                                 {WeatherEnum::Night, {215000003, 215000006}}};

constexpr int kPressEvent = 3001;
constexpr float kVuziSpeaksSeconds = 5;
constexpr float kComingFromSeconds = 3.1f;
// The start of the coming animation is a narrow span, because a time read once per update would
// seldom equal 3 exactly.
constexpr float kComingUntilSeconds = 2.9f;
// A full fade takes a quarter of a second; an update of 0.05 seconds moves the alpha by 0.2.
constexpr float kFadePerSecond = 4;

/// The states of the button's animator, in the order that its state machine lists them.
constexpr std::array<const char*, 4> animatorStrList{"RainComing", "RainOver", "Rain", "RainNormol"};

const char* StateOf(WeatherTipAnimationType type) {
  return animatorStrList[type == RainComing ? 0 : type == Rain ? 2 : 1];
}

}  // namespace

void WeatherTipButton::OnAwake() {
  EventTriggerListener::Get(button->GetNode())->onDown.Add(this, &WeatherTipButton::OnWheatherTipDown);
}

void WeatherTipButton::OnUpdate() { WeatherTip(WeatherModel::ShowTip()); }

void WeatherTipButton::WeatherTip(bool shown) {
  // Presses stop as soon as the tip is withdrawn, though the picture is still fading.
  button->interactable = button->blocksRaycasts = shown;
  button->SetAlpha(button->Alpha() + (shown ? kFadePerSecond : -kFadePerSecond) * Time::Delta());
  if (!shown) return SetWeatherTipAnimator(RainOver);

  const data::WeatherType current = WeatherModel::CampWeatherData().curtype();
  // A running weather goes before a notice. Sunny weather falls through to the notice, and with
  // neither the last picture stays.
  if (TimerMgr::GetTimerStatus(WeatherModel::LastTimer()) == TimerStatus::Running &&
      current != data::WeatherTypeSunny) {
    ShowWeather(current);
    SetWeatherTipAnimator(Rain);
  } else if (TimerMgr::GetTimerStatus(WeatherModel::NoticeTimer()) != TimerStatus::Closed) {
    Announce();
  }
}

void WeatherTipButton::ShowWeather(int weather) {
  if (weather != data::WeatherTypeSunny)
    imageTransform->SetSprite(SpriteAtlasUtil::LoadSprite(Format("icon_weather_{0}", weather), AtlasDef::BaseCamp));
  // The cast drops the fraction, so 4.9 seconds read as 4.
  tipText->SetText(std::to_string(static_cast<int>(WeatherModel::TipTime())));
}

void WeatherTipButton::Announce() {
  const data::WeatherType next = WeatherModel::CampWeatherData().nexttype();
  ShowWeather(next);
  const float seconds = WeatherModel::NoticeTime();
  // In MainScene this branch takes all of the last five seconds, so the two below it serve the
  // other game states.
  if (seconds <= kVuziSpeaksSeconds && GameMgr::GetGameState() == GameState::MainScene) {
    const auto texts = kTexts.find(static_cast<WeatherEnum>(next));
    // The flag is tested and set in one step, and only once a text is found. The first update in
    // the span speaks, and later ones find the flag true.
    if (texts != kTexts.end() && !std::exchange(vuziTipShow_, true)) {
      AnimMgr::ShowVuziTip(L10Mgr::GetText(texts->second.coming), false);
    }
  } else if (seconds > kComingUntilSeconds && seconds <= kComingFromSeconds) {
    SetWeatherTipAnimator(RainComing);
  } else if (seconds == 0) {
    SetWeatherTipAnimator(Rain);
  }
}

void WeatherTipButton::SetWeatherTipAnimator(WeatherTipAnimationType type) {
  // This is called on every update, and entering a state again each time would keep restarting it.
  if (!animator->IsInState(StateOf(type))) animator->Enter(StateOf(type));
  if (type != RainComing) HideVuziTip();
}

/// Only the weather's own line, shown or waiting: a raid's line waits for its OK, however the weather goes.
void WeatherTipButton::HideVuziTip() {
  if (std::exchange(vuziTipShow_, false)) AnimMgr::TakeBackVuziTip();
}

void WeatherTipButton::OnWheatherTipDown() {
  GameAnalysisMgr::GameAnalysisMethod(kPressEvent);
  PoolMgr_MessageDialogueWindow.RecycleAll();
  // The mine list is no pooled bubble, so RecycleAll does not close it.
  if (const auto mines = ComUtil::PreCollectGoldBar()) mines->Clear();

  const auto texts = kTexts.find(WeatherModel::Weather());
  // Other bubbles are closed even when this press opens none, as with a weather that has no entry
  // in kTexts.
  if (animator->IsInState(StateOf(RainOver)) || texts == kTexts.end()) return;
  PoolMgr_MessageDialogueWindow.GetDialogueWindow(imageTransform->GetNode().Position() + offPostion, -1,
                                                  L10Mgr::GetText(texts->second.description),
                                                  MessageDialogueWindow::DEFAULT_WIDTH, false);
}

/*
 * Connects the widgets of the debug menus to the preference store, the weather model, the map
 * camera and the chapter start. Handlers are added in OnAwake, and stored or default values are
 * put in with SetValueWithoutNotify, so that filling a widget does not count as a choice. The
 * camera fields make a round trip: CopyCamera writes the current limits as six texts, and
 * ChangeCamera parses the same six back.
 */
#include "game/debug/settings_menus.h"

#include "base/debug.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/hud/tips.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/weather/weather_model.h"
#include "platform/preferences.h"
#include "tables/rows/chapters.h"

REGISTER_COMPONENT(DebugSetMenusUI)
REGISTER_COMPONENT(DebugOtherMenusUI)
REGISTER_COMPONENT(GameControlUICtrl)
REGISTER_COMPONENT(GameControlView)

namespace {

constexpr int kDebugWeatherSeconds = 300;
constexpr int kGloryChapterType = 4;
constexpr int kDefaultGameModel = static_cast<int>(ModleChoiceEnum::CSGame);
constexpr std::array<const char*, 2> kModleChoiceNames{"Normol", "CSGame"};

// A closed timer counts as 0 seconds; the remaining time is asked only of a timer in another
// state.
float SecondsLeft(int timer) {
  return TimerMgr::GetTimerStatus(timer) == TimerStatus::Closed ? 0 : TimerMgr::GetRemainTimeToSecond(timer);
}

std::string Decimal(float value) { return Format("{0}", value); }

template <size_t N>
std::vector<std::string> Texts(const std::array<const char*, N>& names) {
  return {names.begin(), names.end()};
}

}  // namespace

// Searches by value, because a weather's value need not be its position in the table. A weather
// that is not listed gives an empty text.
const char* WeatherName(WeatherEnum weather) {
  for (const DebugWeather& entry : kDebugWeathers) {
    if (entry.weather == weather) return entry.name;
  }
  return "";
}

void DebugSetMenusUI::OnAwake() {
  // The four controls hidden here get no handler in this class.
  uWAEngineModeDropDown->SetActive(false);
  stopUWAButton->SetActive(false);
  StartUWAButton->SetActive(false);
  autoUWAToggle->SetActive(false);
  debugMsgDropDown->SetOptions(Texts(kDebugMsgNames));
  debugMsgDropDown->onValueChanged.Add(this, &DebugSetMenusUI::OnDebugMsgChanged);
  highPerformanceToggle->onValueChanged.Add(this, [](bool on) { Debug::DisableLogOutput = on; });
}

void DebugSetMenusUI::OnStart() {
  // The stored number is a position in kDebugMsgNames, so reordering those names would change what
  // an existing preference means. With nothing stored, 0 selects CacheAndDebug.
  const int stored = Preferences::GetInt(kDebugMsgKey, 0);
  debugMsgDropDown->SetValueWithoutNotify(stored);
  Debug::LogWarning(Format("当前选择的Debug模式:{0}", debugMsgDropDown->Value()));
}

void DebugSetMenusUI::OnDebugMsgChanged(int index) {
  Preferences::SetInt(kDebugMsgKey, index);
  Debug::LogWarning(Format("选择的Debug模式:{0}", index));
  Preferences::Save();
}

void DebugOtherMenusUI::OnAwake() {
  std::vector<std::string> names;
  for (const DebugWeather& entry : kDebugWeathers) names.emplace_back(entry.name);
  weatherChangeDropDown->SetOptions(std::move(names));
  // The options come from the same table in the same order, so position 3 finds Night. `at` throws
  // for a position outside the table.
  weatherChangeDropDown->onValueChanged.Add(this,
                                            [this](int entry) { weatherEnum = kDebugWeathers.at(entry).weather; });
  weatherChangeButton->onClick.Add(this, &DebugOtherMenusUI::ChangeWeather);
  settingTaskButton->onClick.Add(this, &DebugOtherMenusUI::SettingTask);
  customizeActivityButton->onClick.Add(this, [] {});
  activityEntranceButton->onClick.Add(this, [] {});
  setCameraButton->onClick.Add(this, &DebugOtherMenusUI::CopyCamera);
  changeCameraButton->onClick.Add(this, &DebugOtherMenusUI::ChangeCamera);
  cameraObjectInfo->SetActive(false);
}

void DebugOtherMenusUI::OnStart() {
  // Setting the entry without notice leaves weatherEnum alone, so the next line sets it to match
  // entry 0.
  weatherChangeDropDown->SetValueWithoutNotify(0);
  weatherEnum = WeatherEnum::SunnyDay;
}

void DebugOtherMenusUI::OnUpdate() {
  weatherTimeText->SetText(Format("当前天气:{0}   \n所在关卡:{1}   \n等待时间：{2}   \n持续时间：{3}",
                                  WeatherName(WeatherModel::Weather()), WeatherModel::OperateIndex(),
                                  ComUtil::GetTimeStr2(SecondsLeft(WeatherModel::NoticeTimer())),
                                  ComUtil::GetTimeStr2(SecondsLeft(WeatherModel::LastTimer()))));
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  // Without a map camera the weather text above is still fresh, and the position text keeps its
  // last content.
  if (!camera) return;
  const Vec3 position = camera->GetNode().Position();
  currentText->SetText(Format("Postion:({0}, {1}, {2}) orthographicSize:{3}", position.x, position.y, position.z,
                              camera->OrthographicSize()));
}

void DebugOtherMenusUI::ChangeWeather() {
  // Uses the weather remembered by the drop-down's handler; the drop-down itself is not read here.
  WeatherModel::PrayingDerviceRain(weatherEnum, kDebugWeatherSeconds, {}, true);
}

void DebugOtherMenusUI::CopyCamera() {
  // The range is written as corner and size, the form that ChangeCamera hands to Rect::FromSize. A
  // range from (-10, -5) to (30, 15) fills the fields with -10, -5, 40 and 20.
  const Rect range = ScreenGestureTool::ViewRange();
  const Vec2 zoom = ScreenGestureTool::ZoomRange();
  inputFieldX->SetText(Decimal(range.min.x));
  inputFieldY->SetText(Decimal(range.min.y));
  inputFieldW->SetText(Decimal(range.Width()));
  inputFieldH->SetText(Decimal(range.Height()));
  inputFieldMin->SetText(Decimal(zoom.x));
  inputFieldMax->SetText(Decimal(zoom.y));
  cameraObjectInfo->SetActive(true);
}

void DebugOtherMenusUI::ChangeCamera() {
  const auto number = [](const Handle<InputField>& field) { return Strings::Parse<float>(field->Text()); };
  const auto x = number(inputFieldX), y = number(inputFieldY), width = number(inputFieldW),
             height = number(inputFieldH), least = number(inputFieldMin), most = number(inputFieldMax);
  // All six fields must parse before either limit is set, so one bad text changes nothing and
  // leaves the fields open. The test asks whether a number was read, not what it is, so 0 passes.
  if (!x || !y || !width || !height || !least || !most) return;
  ScreenGestureTool::SetViewRange(Rect::FromSize({*x, *y}, {*width, *height}));
  ScreenGestureTool::SetZoomRange(*least, *most);
  cameraObjectInfo->SetActive(false);
}

void DebugOtherMenusUI::SettingTask() {
  const std::optional<int> chapter = Strings::Parse<int>(taskIndexInput->Text());
  // A text that is not an integer shows a tip, while an integer without a level row returns
  // silently below.
  if (!chapter) return AnimMgr::ShowThirdLevelTip("输入的任务Id不合法");
  const auto level = TableDataMgr::TryGetSingleLevelTableData(*chapter);
  if (!level) return;
  // Only rows of the glory type pass their task list on, and they do so before the chapter is
  // entered. Rows of other types go straight to the chapter.
  if (level->levelType == kGloryChapterType) AddGloryTaskRecord(*chapter, level->taskList);
  GameMgr::InChapterState(*chapter, static_cast<ChapterType>(level->levelType));
}

void GameControlView::OnAwake() {
  // A second panel destroys its own node and returns before it touches a widget or the shared
  // handle, so the first one stays in charge.
  if (instance && instance.Get() != this) return GetNode().Destroy();
  instance = this;
  modleChoiceDropdown->SetOptions(Texts(kModleChoiceNames));
  // Without a stored choice this shows position 1, CSGame. It runs before the handler is added, so
  // showing the value does not write it to the store.
  modleChoiceDropdown->SetValueWithoutNotify(Preferences::GetInt(kGameModelKey, kDefaultGameModel));
  modleChoiceDropdown->onValueChanged.Add(this, [](int index) { Preferences::SetInt(kGameModelKey, index); });
  hideButton->onClick.Add(this, [this] { panel->SetActive(!panel->ActiveSelf()); });
}

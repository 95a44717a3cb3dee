// The settings and other menus of the debug canvas, and the game control panel: log output, a weather, the map
// camera's limits and a glory chapter with a task.
#pragma once

#include <array>
#include <vector>

#include "engine/canvas/dropdown.h"
#include "engine/canvas/toggle.h"
#include "engine/text/input_field.h"
#include "tables/table_enums.h"
#include "ui/bindable_view.h"

/// The log modes that the settings menu stores; nothing reads them.
enum class DebugMsgEnum { CacheAndDebug, OnlyCache, OnlyDebug, None };

inline constexpr std::array<const char*, 4> kDebugMsgNames{"CacheAndDebug", "OnlyCache", "OnlyDebug", "None"};
/// Keys of the plain preference store.
inline constexpr char kDebugMsgKey[] = "DebugMsgEnum";
inline constexpr char kGameModelKey[] = "GameModel";

/// A weather of the drop-down: positions are not values, since `Null` is 10.
struct DebugWeather {
  WeatherEnum weather;
  const char* name;
};
inline constexpr std::array<DebugWeather, 5> kDebugWeathers{{{WeatherEnum::SunnyDay, "SunnyDay"},
                                                             {WeatherEnum::RainyDay, "RainyDay"},
                                                             {WeatherEnum::Windy, "Windy"},
                                                             {WeatherEnum::Night, "Night"},
                                                             {WeatherEnum::Null, "Null"}}};
const char* WeatherName(WeatherEnum weather);
/// Gives a glory chapter a task drawn from its row's list, unless it has one.
void AddGloryTaskRecord(int chapter, const std::vector<int>& taskList);

class DebugSetMenusUI : public BindableView {
 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDebugMsgChanged(int index);

  Handle<Dropdown> debugMsgDropDown, uWAEngineModeDropDown;
  Handle<Toggle> highPerformanceToggle, autoUWAToggle;
  Handle<Button> stopUWAButton, StartUWAButton;
  BINDINGS(DebugSetMenusUI, debugMsgDropDown, uWAEngineModeDropDown, highPerformanceToggle, autoUWAToggle,
           stopUWAButton, StartUWAButton)
};

class DebugOtherMenusUI : public BindableView {
 private:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void ChangeWeather();
  void CopyCamera();
  void ChangeCamera();
  void SettingTask();

  WeatherEnum weatherEnum = WeatherEnum::SunnyDay;

  Handle<Dropdown> weatherChangeDropDown;
  Handle<Button> weatherChangeButton, settingTaskButton, customizeActivityButton, activityEntranceButton,
      setCameraButton, changeCameraButton;
  Handle<Label> weatherTimeText, currentText;
  Handle<InputField> taskIndexInput, inputFieldX, inputFieldY, inputFieldW, inputFieldH, inputFieldMin, inputFieldMax;
  Handle<Node> cameraObjectInfo;
  BINDINGS(DebugOtherMenusUI, weatherChangeDropDown, weatherChangeButton, settingTaskButton, customizeActivityButton,
           activityEntranceButton, setCameraButton, changeCameraButton, weatherTimeText, currentText, taskIndexInput,
           inputFieldX, inputFieldY, inputFieldW, inputFieldH, inputFieldMin, inputFieldMax, cameraObjectInfo)
};

/// The game modes that the control panel stores; nothing reads them.
enum class ModleChoiceEnum { Normol, CSGame };

/// Has no behaviour.
class GameControlUICtrl : public Component {};

/// A small panel that keeps a game-mode choice, once for the whole run.
class GameControlView : public Component {
 public:
  static inline Handle<GameControlView> instance;

 private:
  void OnAwake() override;

  Handle<Node> panel;
  Handle<Dropdown> modleChoiceDropdown;
  Handle<Button> hideButton;
  BINDINGS(GameControlView, panel, modleChoiceDropdown, hideButton)
};

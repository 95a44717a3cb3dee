// The editor's screen: the start panel that picks mode, atlas type and level, the size panel, the exit and set
// buttons, the toggles that steer reading and seed writing, the tip line, and the sentry tower's monster popup.
#pragma once

#include <optional>
#include <string>

#include "editor/editor_types.h"
#include "editor/operation_terrain_editor_ui.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/toggle.h"
#include "engine/text/input_field.h"
#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

class SentryTowerEditorUICtrl;

/// Asks for the size of a new map, or of the open one.
class TerrainEditorSetUI : public BindableView {
 public:
  Event<int, int> Event_SetMapOver;

  void OnEnterSetButtonClick();
  void OnCloseButtonClick() { GetNode().SetActive(false); }

  Handle<Label> widthText, hightText;
  Handle<InputField> widthInputField, hightInputField;
  Handle<Button> enterSetButton, closeButton;

 private:
  void OnAwake() override;

  BINDINGS(TerrainEditorSetUI, widthText, widthInputField, hightText, hightInputField, enterSetButton, closeButton)
};

class TerrainEditor : public BindableView {
 public:
  static inline Handle<TerrainEditor> Instance;

  Handle<Dropdown> modeDropDown, typeChoiceDown;
  std::vector<std::string> typeModeList{"合成图集", "防守图集"};
  Handle<InputField> inputFieldLevel;
  EditorModeEnum currentMode = EditorModeEnum::大本营;
  Handle<Button> loadMapButton, setButton, exitButton;
  Handle<Toggle> IsChangeToggle, IsGuideToggle;
  Handle<Node> L_U;
  Handle<TerrainEditorSetUI> terrainEditorSetUI;
  Handle<OperationTerrainEditorUI> operationTerrainEditorUI;
  Handle<Node> tipImage;
  Handle<Button> closeTipButton;
  Handle<Label> tipText;
  std::string editorName;
  int editorLevel = 0;
  std::string desText;
  bool setWidthAndHight = false;

  void valueChange(int mode);
  void typeValueChange(int index);
  void OnLoadMapButtonClick();
  void OnSetButtonClick();
  void OnExitButtonClick();
  void OnCloseTipButtonClick() { tipImage->SetActive(false); }
  void OnIsChangeToggleClick(bool) {}
  void OnIsGuideToggleClick(bool) {}
  void Event_SetMapOver(int width, int height);
  void InitUI();
  void SetTipText(const std::string& text);
  std::string DesText() const;
  /// While the tip still rises or fades.
  bool IsTipMoving() const { return tipAnimation_ && tipAnimation_->IsPlaying(); }
  static std::string OnGetTalbeDataHanlder(const std::string& tableName);

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OpenMap(int width, int height);
  void HideSizePanel();

  std::optional<Tween> tipAnimation_;
  BINDINGS(TerrainEditor, modeDropDown, typeChoiceDown, inputFieldLevel, loadMapButton, setButton, exitButton,
           IsChangeToggle, IsGuideToggle, L_U, terrainEditorSetUI, operationTerrainEditorUI, tipImage, closeTipButton,
           tipText)
};

/// Sets the monster that stands on a sentry tower.
class SentryTowerEditorUICtrl : public BindableView {
 public:
  Event<int, Handle<Node>, Point> Event_OnChangeButtonClick;
  Event<Handle<SentryTowerEditorUICtrl>> Event_OnCloseButtonClick;

  void Init(Point cell, Handle<Node> tower, int monster);
  void OnChangeButtonClick();
  void OnCloseButtonClick() { Event_OnCloseButtonClick.Raise(this); }

 private:
  void OnAwake() override;

  Handle<InputField> inputField;
  Handle<Button> changeButton, closeButton;
  Point point;
  int monsterId = 0;
  Handle<Node> sceneObject;
  BINDINGS(SentryTowerEditorUICtrl, inputField, changeButton, closeButton)
};

/*
 * Drives the map editor's outer screen: choosing a mode and atlas set, opening or resizing a map,
 * showing tips, and the popup that gives a sentry tower its creature. A load either opens the map
 * directly or first asks for a size, and the size panel's event comes back to the same screen. The
 * flag setWidthAndHight decides whether that answer resizes the open map or opens a new one.
 * InitUI returns to the start state and clears the tiles, so whatever should stay visible must be
 * set after it.
 */
#include "editor/terrain_editor.h"

#include "base/debug.h"
#include "base/strings.h"
#include "editor/map_files.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/assets/assets.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "game/map/tiles/custom_atlas_set.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kFirstSize = 20;
constexpr int kMostAtlases = 10;
// The table group whose rows a sentry tower accepts, provided that they also have detachGrid.
constexpr int kFreeCreatureGroup = 5;
// Seconds that a tip stands still, seconds that it then rises, and the height that it rises.
constexpr float kTipStill = 1;
constexpr float kTipRise = 1.2f;
constexpr float kTipHeight = 300;

std::optional<int> NumberIn(const InputField& field) { return Strings::Parse<int>(Strings::Trim(field.Text())); }

}  // namespace

REGISTER_COMPONENT(TerrainEditorSetUI)
REGISTER_COMPONENT(TerrainEditor)
REGISTER_COMPONENT(SentryTowerEditorUICtrl)

// The size panel

void TerrainEditorSetUI::OnAwake() {
  enterSetButton->onClick.Add(this, &TerrainEditorSetUI::OnEnterSetButtonClick);
  closeButton->onClick.Add(this, &TerrainEditorSetUI::OnCloseButtonClick);
}

void TerrainEditorSetUI::OnEnterSetButtonClick() {
  const std::optional<int> width = NumberIn(*widthInputField);
  const std::optional<int> height = NumberIn(*hightInputField);
  // An entry that is not a number raises nothing and leaves the panel open. The allowed range is
  // checked by the receiver, TerrainEditor::Event_SetMapOver.
  if (width && height) Event_SetMapOver.Raise(*width, *height);
}

// The screen

std::string TerrainEditor::OnGetTalbeDataHanlder(const std::string& tableName) {
  return ResMgr::LoadText(tableName).value_or("");
}

void TerrainEditor::OnAwake() { Instance = this; }

void TerrainEditor::OnDestroy() {
  // Compared first, so that a screen which has since taken over as Instance is not unset by the
  // old one's end.
  if (Instance.Get() == this) Instance = nullptr;
}

void TerrainEditor::OnStart() {
  std::vector<std::string> modes(kEditorModeNames.begin(), kEditorModeNames.end());
  modeDropDown->SetOptions(modes);
  modeDropDown->SetValueWithoutNotify(0);
  inputFieldLevel->SetActive(false);
  typeChoiceDown->SetOptions(typeModeList);
  typeChoiceDown->SetValueWithoutNotify(0);
  // The defaults are set without notice and before the handlers are attached, so valueChange is
  // called by hand; through typeValueChange it also loads the first atlas set.
  valueChange(0);

  modeDropDown->onValueChanged.Add(this, &TerrainEditor::valueChange);
  typeChoiceDown->onValueChanged.Add(this, &TerrainEditor::typeValueChange);
  loadMapButton->onClick.Add(this, &TerrainEditor::OnLoadMapButtonClick);
  setButton->onClick.Add(this, &TerrainEditor::OnSetButtonClick);
  exitButton->onClick.Add(this, &TerrainEditor::OnExitButtonClick);
  closeTipButton->onClick.Add(this, &TerrainEditor::OnCloseTipButtonClick);
  terrainEditorSetUI->Event_SetMapOver.Add(this, &TerrainEditor::Event_SetMapOver);
  // Closing the panel drops a pending resize, so the flag does not linger for a later answer.
  terrainEditorSetUI->closeButton->onClick.Add(this, [this] { setWidthAndHight = false; });
  IsChangeToggle->onValueChanged.Add(this, &TerrainEditor::OnIsChangeToggleClick);
  IsGuideToggle->onValueChanged.Add(this, &TerrainEditor::OnIsGuideToggleClick);

  setButton->SetActive(false);
  tipImage->SetActive(false);
  exitButton->SetActive(false);
  terrainEditorSetUI->SetActive(false);
  operationTerrainEditorUI->SetActive(false);
  L_U->SetActive(true);
  if (CustomAtlasSet::Instance) CustomAtlasSet::Instance->AddAllSprite();
}

void TerrainEditor::valueChange(int mode) {
  currentMode = static_cast<EditorModeEnum>(mode);
  const bool isLevel = currentMode == EditorModeEnum::普通关卡 || currentMode == EditorModeEnum::PVE关卡;
  inputFieldLevel->SetActive(isLevel);
  // 大本营 and 普通关卡 take entry 0 of typeModeList, the other modes entry 1. PVE关卡 therefore shows the
  // level field but loads entry 1.
  const bool merge = currentMode == EditorModeEnum::大本营 || currentMode == EditorModeEnum::普通关卡;
  typeValueChange(merge ? 0 : 1);
}

void TerrainEditor::typeValueChange(int index) {
  if (index < 0 || index >= std::ssize(typeModeList)) return;
  std::string pattern, atlas;
  if (typeModeList[index] == "合成图集") {
    pattern = "TerrainEditor{0}";
    atlas = "TerrainEditor";
  } else if (typeModeList[index] == "防守图集") {
    pattern = "DefensiveEditor{0}";
    atlas = "DefensiveEditor";
  } else {
    return;
  }
  if (const Handle<CustomAtlasSet> atlases = CustomAtlasSet::Instance) {
    // Emptied first, or the previous set's atlases would stay in the list.
    atlases->atlasFormationList.clear();
    for (int n = 1; n <= kMostAtlases; ++n) {
      const std::string name = Format(pattern, n);
      // Names count up from 1 and the first gap ends the search: with TerrainEditor1, 2 and 4
      // present, just 1 and 2 are listed.
      if (!Assets::Exists(name, "Atlas")) break;
      atlases->atlasFormationList.push_back(name);
    }
    atlases->LoadAllUiSpriteAtlas();
  }
  operationTerrainEditorUI->RefreshatlasDropDown();
  TerrainEditorMgr::Instance->InitData(atlas);
}

void TerrainEditor::OnLoadMapButtonClick() {
  // The current map's tiles are cleared before the level is checked, so even a refused entry
  // leaves the editor in its start state.
  InitUI();
  if (currentMode == EditorModeEnum::普通关卡 || currentMode == EditorModeEnum::PVE关卡) {
    const std::string text(Strings::Trim(inputFieldLevel->Text()));
    if (text.empty()) return SetTipText("关卡不能为空");
    // A number and a name exclude each other: "12" gives editorLevel 12 and no name, while "boss"
    // gives the name and level 0.
    if (const std::optional<int> number = Strings::Parse<int>(text)) {
      editorLevel = *number;
      editorName.clear();  // or the number would be saved over the named level
    } else {
      if (!MapFiles::IsLevelNameSafe(text)) return SetTipText("关卡名不能含有路径分隔符或..");
      editorName = text;
      editorLevel = 0;
    }
  }
  // True opens the map at once, passing 20 by 20 as the size; false asks for a size, with the flag
  // down so that the answer opens a map rather than resizing one.
  if (TerrainEditorMgr::Instance->ExitMapData(currentMode, editorLevel, editorName)) {
    OpenMap(kFirstSize, kFirstSize);
  } else {
    setWidthAndHight = false;
    terrainEditorSetUI->SetActive(true);
  }
}

void TerrainEditor::OpenMap(int width, int height) {
  desText = DesText();
  if (const auto fault = TerrainEditorMgr::Instance->LoadData(currentMode, editorLevel, editorName, width, height)) {
    // InitUI has to come before the tip, because it hides tipImage and would take the message
    // away.
    InitUI();
    return SetTipText("地图文件无法读取：" + *fault);
  }
  L_U->SetActive(false);
  operationTerrainEditorUI->SetActive(true);
  operationTerrainEditorUI->InitData(EditorGridEnum::锁定);
  operationTerrainEditorUI->SetCanSave(true);
  exitButton->SetActive(true);
  HideSizePanel();
  setButton->SetActive(true);
}

void TerrainEditor::Event_SetMapOver(int width, int height) {
  // A refused size leaves both the panel and the flag as they are, so the next entry is still
  // taken as the same request.
  if (!EditorCells::IsSizeAllowed(width, height)) return SetTipText("地图尺寸须在1到1000之间");
  if (setWidthAndHight) {
    TerrainEditorMgr::Instance->SetWidthAndHight(width, height);
    HideSizePanel();
  } else {
    OpenMap(width, height);
  }
  setWidthAndHight = false;
}

void TerrainEditor::HideSizePanel() { terrainEditorSetUI->SetActive(false); }

void TerrainEditor::OnSetButtonClick() {
  setWidthAndHight = true;
  terrainEditorSetUI->SetActive(true);
}

void TerrainEditor::OnExitButtonClick() {
  // Saving is turned off before InitUI clears the tiles, so the emptied map is not up for saving.
  operationTerrainEditorUI->SetCanSave(false);
  operationTerrainEditorUI->ClearSeallockEditHelperData();
  setWidthAndHight = false;
  InitUI();
}

void TerrainEditor::InitUI() {
  setButton->SetActive(false);
  tipImage->SetActive(false);
  exitButton->SetActive(false);
  HideSizePanel();
  operationTerrainEditorUI->SetActive(false);
  L_U->SetActive(true);
  operationTerrainEditorUI->InitData(EditorGridEnum::锁定);
  TerrainEditorMgr::Instance->ClearTileData();
}

void TerrainEditor::SetTipText(const std::string& text) {
  // An earlier tip's tween would go on moving and fading the same image, and its end would switch
  // off blocksRaycasts under the new tip.
  if (tipAnimation_) tipAnimation_->Kill();
  tipImage->SetActive(true);
  tipText->SetText(text);
  const Handle<RectTransform> place = tipImage->GetComponent<RectTransform>();
  const Handle<CanvasGroup> fade = tipImage->GetComponent<CanvasGroup>();
  // The previous tip may have left the image raised and transparent, so position, alpha and
  // blocking are all put back.
  place->SetAnchoredPosition(Vec2(0));
  fade->SetAlpha(1);
  fade->blocksRaycasts = true;
  // The callback gets a share from 0 to 1: at 0.5 the tip is 150 up and half transparent. With the
  // delay it has faded out after 2.2 seconds. The handles are captured by value because the tween
  // outlives this call.
  tipAnimation_ = Tweens::Value(0.f, 1.f, kTipRise,
                                [place, fade](float share) {
                                  place->SetAnchoredPosition(Vec2(0, share * kTipHeight));
                                  fade->SetAlpha(1 - share);
                                })
                      .SetDelay(kTipStill)
                      .OnComplete([fade] { fade->blocksRaycasts = false; })  // unseen, it must not hide the map
                      .SetTarget(tipImage);
  Debug::Log("提示: " + text);
}

std::string TerrainEditor::DesText() const {
  // Taken as typed rather than from editorLevel, so a named level shows its name.
  const std::string level = inputFieldLevel->Text();
  switch (currentMode) {
    case EditorModeEnum::大本营:
      return Format("当前正在编辑大本营{0}\n", level);
    case EditorModeEnum::防守:
      return Format("当前正在防守{0}\n", level);
    case EditorModeEnum::普通关卡:
      return Format("当前正在普通关卡{0}\n", level);
    case EditorModeEnum::PVE关卡:
      return Format("当前正在PVE关卡{0}\n", level);
  }
  return {};
}

// The sentry tower's popup

void SentryTowerEditorUICtrl::OnAwake() {
  changeButton->onClick.Add(this, &SentryTowerEditorUICtrl::OnChangeButtonClick);
  closeButton->onClick.Add(this, &SentryTowerEditorUICtrl::OnCloseButtonClick);
}

void SentryTowerEditorUICtrl::Init(Point cell, Handle<Node> tower, int monster) {
  // The cell and tower are kept just to be handed back with the event, which tells its listener
  // where the new id belongs.
  point = cell;
  sceneObject = std::move(tower);
  monsterId = monster;
  inputField->SetText(std::to_string(monster));
}

void SentryTowerEditorUICtrl::OnChangeButtonClick() {
  const std::optional<int> id = Strings::Parse<int>(Strings::Trim(inputField->Text()));
  if (!id) return Debug::Log("请输入正确的生物编号");
  // The table decides first: a row of the right group with detachGrid is accepted and any other
  // row is refused. Without a row, 0 is still passed on and other ids are refused. Refusals go to
  // the log, not to the tip.
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(*id);
  if (row) {
    if (row->group == kFreeCreatureGroup && row->detachGrid)
      return Event_OnChangeButtonClick.Raise(*id, sceneObject, point);
    return Debug::Log("不能设置非生物物体");
  }
  if (*id == 0) return Event_OnChangeButtonClick.Raise(0, sceneObject, point);
  Debug::Log("物品属性表中不存在该ID");
}

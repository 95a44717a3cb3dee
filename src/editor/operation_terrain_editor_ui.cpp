/*
 * Drives the editing panel: it turns clicks, drop-down choices and pointer movement into a mode, a
 * current layer and a brush. The mode is the set of bits in operationIndex, which the toggle
 * handlers change together and OnUpdate reads each frame. A layer choice goes through ValueChange,
 * which switches the visible tile maps and then lets SetInitTileData take the layer's record from
 * TerrainEditorMgr as currentOperation, with its first tile or prefab as the brush. Several toggle
 * handlers switch other toggles, so the order of their calls decides the final state. The map
 * itself stays in TerrainEditorMgr::mapDataDic, which this code reads for the cell text, the lock
 * colours and the land count.
 */
#include "editor/operation_terrain_editor_ui.h"

#include "base/debug.h"
#include "editor/finger_editor_mgr.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/canvas/event_system.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_label.h"
#include "game/effects/sentry_tower_mount_object.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/tiles/custom_atlas_set.h"
#include "game/map/tiles/map_util.h"
#include "game/map/tiles/tile_map.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace TableDataMgr;

/// The lock tile that shows the chosen id; the green channel is clamped, as no colour goes beyond full.
constexpr Color kChosenLock{0.09019608f, 1.f, 1.f, 1.f};

// The layers to show while one is being edited: that layer and the ones that give it context. For
// 锁定 the list has seven entries, for 地面 only itself and 沙地, and for 海平面 none.
std::vector<EditorGridEnum> ShownWith(EditorGridEnum layer) {
  using enum EditorGridEnum;
  switch (layer) {
    case 沙地:
    case 地面:
      return {沙地, 地面};
    case 物件:
      return {沙地, 装饰, 地面, 物件, 入口};
    case 遮罩:
      return {沙地, 装饰, 地面, 物件, 遮罩, 入口};
    case 锁定:
      return {沙地, 装饰, 地面, 物件, 遮罩, 锁定, 入口};
    case 装饰:
      return {沙地, 地面, 装饰};
    case 入口:
      return {入口, 地面, 装饰};
    case 海平面:
      return {};
  }
  // Reached only by a value outside the enumeration, since the switch has no default; such a value
  // shows nothing.
  return {};
}

// ShowMsg relies on this before it turns a sprite name's last character into a number. The cast is
// needed because isdigit is undefined for negative char values, which bytes of non-ASCII names can
// have.
bool EndsInDigit(const std::string& text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.back()));
}

}  // namespace

REGISTER_COMPONENT(OperationTerrainEditorUI)

void OperationTerrainEditorUI::OnAwake() {
  Instance = this;

  // The last name is left out, so that layer cannot be picked here. ValueChange casts the chosen
  // index straight to EditorGridEnum, so the names must stand in the order of the enumeration.
  std::vector<std::string> layers(kEditorGridNames.begin(), kEditorGridNames.end() - 1);
  gridDropDown->SetOptions(layers);
  gridDropDown->SetValueWithoutNotify(0);

  // The handlers are attached only after the first value is set. Setting a toggle from code runs
  // these handlers too, so the mode logic is the same for a click and for a call.
  gridDropDown->onValueChanged.Add(this, &OperationTerrainEditorUI::ValueChange);
  levelDropDown->onValueChanged.Add(this, &OperationTerrainEditorUI::LevelDropValueChange);
  fillModeDropDown->onValueChanged.Add(this, &OperationTerrainEditorUI::FillModeValueChange);
  PreviewSetToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnPreviewSetToggleClick);
  IsCopySetToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnIsCopySetToggleClick);
  IsCutSetToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnIsCutSetToggleClick);
  saveButton->onClick.Add(this, &OperationTerrainEditorUI::OnSaveButtonClick);
  IsEditorToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnIsEditorToggleClick);
  showGrassToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowGrassToggleClick);
  showTerrainToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowTerrainToggleClick);
  showDecorateToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowDecorateToggleClick);
  showEntranceToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowEntranceToggleClick);
  showOjectToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowOjectToggleClick);
  showPurficationToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowPurficationToggleClick);
  showSealLockToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnShowSealLockToggleClick);
  searchButton->onClick.Add(this, &OperationTerrainEditorUI::OnSearchButtonClick);
  hideKDWrapContentButton->onClick.Add(this, &OperationTerrainEditorUI::OnHideKDWrapContentButtonClick);

  grassKDWrapContent->Initialize(true);
  grassKDWrapContent->Event_OnCreateScrollViewItem.Add(this, &OperationTerrainEditorUI::EventOnCreateWrapContentItem);
  grassKDWrapContent->Event_OnRefreshScrollViewItem.Add(this, &OperationTerrainEditorUI::EventOnRefreshWrapContentItem);
  seallockEditHelperToggle->onValueChanged.Add(this, &OperationTerrainEditorUI::OnSeallockEditHelperToggleChanged);
  continueEditSeallockButton->onClick.Add(this, &OperationTerrainEditorUI::OnContinueEditSeallockButtonClick);

  // Any save that raises this event shows the tip, not just one started from this panel's button.
  TerrainEditorMgr::Event_SaveSuccess.Add(this, [] { TerrainEditor::Instance->SetTipText("保存成功"); });
  seallockEditHelper->SetActive(false);
}

void OperationTerrainEditorUI::OnStart() {
  FingerEditorMgr::Instance->Event_Drag.Add(this, &OperationTerrainEditorUI::Event_Drag);
  FingerEditorMgr::Instance->Event_FingerDown.Add(this, &OperationTerrainEditorUI::Event_FingerDown);
  // Fills the list and applies entry 0 by a direct call, before the handler below is attached.
  RefreshatlasDropDown();
  atlasDropDown->onValueChanged.Add(this, &OperationTerrainEditorUI::AtlasValueChange);
  started_ = true;
}

void OperationTerrainEditorUI::OnDestroy() {
  // Cleared only while it still points here, so that a newer panel that has already registered
  // itself is not lost when the old one goes.
  if (Instance.Get() == this) Instance = nullptr;
}

// The brush as a position in the current layer's full list, even when it was chosen from a search
// result. Without a layer, or when the choice is not in the list (a null choice from an empty
// list, for instance), the result is kErase.
int OperationTerrainEditorUI::GetCurrentBrushIndex() const {
  if (!currentOperation) return kErase;
  if (currentEditorGridEnum == EditorGridEnum::装饰) {
    const auto& list = currentOperation->predefList;
    const auto found = std::ranges::find(list, currentSceneObject);
    return found == list.end() ? kErase : static_cast<int>(found - list.begin());
  }
  const auto& list = currentOperation->tileList;
  const auto found = std::ranges::find(list, currentScriptableTile);
  return found == list.end() ? kErase : static_cast<int>(found - list.begin());
}

void OperationTerrainEditorUI::AtlasValueChange(int index) {
  if (CustomAtlasSet::Instance) CustomAtlasSet::Instance->RefreshChildrenCustomTile(index);
  // The redraw makes the lock tiles anew, without their numbers, their preview look or their colour; the panel's
  // first start comes after a map that opens at once is drawn.
  TerrainEditorMgr::Instance->DrawLockNumbers();
  // Must follow DrawLockNumbers: the colour is chosen by comparing each tile's label with the id,
  // so the numbers have to be there first.
  if (currentEditorGridEnum == EditorGridEnum::锁定) RecolourLockTiles(putIntLevel);
}

void OperationTerrainEditorUI::RefreshatlasDropDown() {
  atlasStrList.clear();
  if (CustomAtlasSet::Instance) atlasStrList = CustomAtlasSet::Instance->atlasFormationList;
  atlasDropDown->SetOptions(atlasStrList);
  // Setting entry 0 silently and then calling the handler applies the atlas once, even if the
  // drop-down already stood at 0. With an empty list nothing is applied.
  atlasDropDown->SetValueWithoutNotify(0);
  if (!atlasStrList.empty()) AtlasValueChange(0);
}

// Resets the panel for a map: preview mode, no fill mode and the 锁定 layer, whatever layer is
// passed. The record of the passed layer stays current only if the manager has none for 锁定.
void OperationTerrainEditorUI::InitData(EditorGridEnum layer) {
  currentOperation = TerrainEditorMgr::Instance->LayerOf(layer);
  atlasStrList.clear();
  if (CustomAtlasSet::Instance) atlasStrList = CustomAtlasSet::Instance->atlasFormationList;
  atlasDropDown->SetOptions(atlasStrList);

  brushStyle = BrushStyle::None;
  SetFillMode(BrushStyle::None, true);
  // If editing was on, this call already leads back to preview through the handlers. The later
  // calls then find their toggles in place and do nothing.
  IsEditorToggle->SetIsOn(false);
  IsCopySetToggle->SetIsOn(false);
  IsCutSetToggle->SetIsOn(false);
  PreviewSetToggle->SetIsOn(true);
  addOrDelete = true;
  canDrag_ = false;

  gridDropDown->SetValueWithoutNotify(static_cast<int>(EditorGridEnum::锁定));
  SetInitTileData(EditorGridEnum::锁定);
  ValueChange(static_cast<int>(EditorGridEnum::锁定));
  // Called directly because the preview handler does not run when its toggle was already on, and
  // the scene objects and the manager must still be put into the preview state.
  PreviewStateEnter(true);
  RefreshGridCount();
}

// Sets the style and its drop-down together without a notification, so FillModeValueChange does
// not run and cannot overwrite the style.
void OperationTerrainEditorUI::SetFillMode(BrushStyle style, bool shown) {
  brushStyle = style;
  fillModeDropDown->SetValueWithoutNotify(static_cast<int>(style));
  fillModeDropDown->SetActive(shown);
}

void OperationTerrainEditorUI::SetFlag(int flag, bool on) {
  if (on) {
    operationIndex |= flag;
  } else if ((operationIndex & flag) != 0) {
    operationIndex &= ~flag;
  }
}

// Mode toggles: switching another toggle from code runs its handler at once, and only on a change.

void OperationTerrainEditorUI::OnIsEditorToggleClick(bool on) {
  // From preview, the bits are briefly Preview and Editor together. Switching the preview toggle
  // off clears Preview, and its handler's attempt to switch this toggle on changes nothing, which
  // ends the chain with Editor alone.
  if (on) {
    SetFlag(Editor, true);
    PreviewSetToggle->SetIsOn(false);
    SetFillMode(BrushStyle::None, true);
  } else {
    SetFlag(Editor, false);
    // Copying ends here, cutting in the preview handler that the next line starts. The Editor bit
    // is already cleared, so the copy handler does not bring the fill-mode drop-down back.
    IsCopySetToggle->SetIsOn(false);
    PreviewSetToggle->SetIsOn(true);
  }
}

void OperationTerrainEditorUI::OnPreviewSetToggleClick(bool on) {
  if (on) {
    IsCopySetToggle->SetIsOn(false);
    IsEditorToggle->SetIsOn(false);
    IsCutSetToggle->SetIsOn(false);
    // An assignment rather than a SetFlag, so that no editing bit outlives the switch. It follows
    // the three toggles because their handlers still change single bits.
    operationIndex = Preview;
    // Has to come after the toggles: switching copy or cut off while Editor is still set shows the
    // fill-mode drop-down again.
    SetFillMode(BrushStyle::None, false);
    PreviewStateEnter(true);
  } else {
    SetFlag(Preview, false);
    PreviewStateEnter(false);
    // Leaving preview means editing, just as leaving editing means preview, so the panel does not
    // stay without a mode.
    IsEditorToggle->SetIsOn(true);
  }
}

void OperationTerrainEditorUI::OnIsCopySetToggleClick(bool on) {
  if (on) {
    // Copying is a variant of editing, so both bits end up set. From preview, the preview handler
    // switches the editor toggle on, and the bits finish as Editor and EditorCopy.
    SetFlag(EditorCopy, true);
    IsCutSetToggle->SetIsOn(false);
    PreviewSetToggle->SetIsOn(false);
    IsEditorToggle->SetIsOn(true);
    // Must be last. The handlers started above can reset the style to None and show the drop-down,
    // while a copy needs a box and offers no choice of style.
    SetFillMode(BrushStyle::BoxUp, false);
  } else {
    SetFlag(EditorCopy, false);
    // Back to plain editing with a free choice of style. When the Editor bit is already gone, the
    // mode that follows sets the drop-down itself.
    if ((operationIndex & Editor) != 0) SetFillMode(BrushStyle::None, true);
  }
}

void OperationTerrainEditorUI::OnIsCutSetToggleClick(bool on) {
  // Mirrors the copy handler. Going from copy to cut, the copy toggle's handler first restores the
  // None style, and the last line of this branch then sets the box again.
  if (on) {
    SetFlag(EditorCut, true);
    IsCopySetToggle->SetIsOn(false);
    PreviewSetToggle->SetIsOn(false);
    IsEditorToggle->SetIsOn(true);
    SetFillMode(BrushStyle::BoxUp, false);
  } else {
    SetFlag(EditorCut, false);
    if ((operationIndex & Editor) != 0) SetFillMode(BrushStyle::None, true);
  }
}

void OperationTerrainEditorUI::FillModeValueChange(int index) {
  // Entry 0 is None and any other entry is the box, whatever its position in the list.
  brushStyle = index != 0 ? BrushStyle::BoxUp : BrushStyle::None;
}

// Swaps what is visible for the mode but leaves operationIndex alone; the toggle handlers keep the
// bits.
void OperationTerrainEditorUI::PreviewStateEnter(bool preview) {
  isPreview = preview;
  noPreviewSceneObject->SetActive(!preview);
  R_USceneObject->SetActive(!preview);
  TerrainEditorMgr::Instance->PreviewStateSet(preview);
}

// Layers

void OperationTerrainEditorUI::ValueChange(int value) {
  const auto layer = static_cast<EditorGridEnum>(value);
  currentEditorGridEnum = layer;
  // The layer-specific controls are all hidden first, so none is left over from the previous
  // layer; the switch then shows the ones that this layer uses.
  levelDropDown->SetActive(false);
  searchSceneObject->SetActive(false);
  decorateDropDown->SetActive(false);
  decorateIndexDropDown->SetActive(false);
  switch (layer) {
    case EditorGridEnum::物件:
    case EditorGridEnum::入口:
      searchSceneObject->SetActive(true);
      break;
    case EditorGridEnum::遮罩:
    case EditorGridEnum::锁定:
      levelDropDown->SetActive(true);
      break;
    case EditorGridEnum::装饰:
      searchSceneObject->SetActive(true);
      decorateDropDown->SetActive(true);
      decorateIndexDropDown->SetActive(true);
      decorateDropDown->SetValueWithoutNotify(0);
      decorateIndexDropDown->SetValueWithoutNotify(0);
      break;
    default:
      break;
  }
  // Hiding comes first because switching a toggle off hides its layer in the manager; in the other
  // order it would undo the showing.
  HideAllTileMap();
  ShowTileMap(ShownWith(layer));
  SetInitTileData(layer);
}

void OperationTerrainEditorUI::HideAllTileMap() {
  // Each toggle that was on runs its handler, which hides its layer; one that was already off does
  // nothing.
  for (const Handle<Toggle>& toggle : {showGrassToggle, showTerrainToggle, showDecorateToggle, showOjectToggle,
                                       showPurficationToggle, showSealLockToggle}) {
    toggle->SetIsOn(false);
  }
}

void OperationTerrainEditorUI::ShowTileMap(const std::vector<EditorGridEnum>& layers) {
  // Indexed by the enumeration's value, so the entries must keep its order. The last two places
  // share the decoration toggle, and a layer beyond the end has no toggle here.
  const Handle<Toggle> byLayer[] = {showGrassToggle,    showTerrainToggle,  showOjectToggle,   showPurficationToggle,
                                    showSealLockToggle, showDecorateToggle, showDecorateToggle};
  for (const EditorGridEnum layer : layers) {
    const int index = static_cast<int>(layer);
    if (index < std::ssize(byLayer)) byLayer[index]->SetIsOn(true);
  }
  // The list is also passed as a whole, because a toggle that is already on runs no handler.
  TerrainEditorMgr::Instance->ShowTileMapList(layers);
}

// This handler and its siblings below each pass one toggle's state to the manager for one layer.
// They run for clicks as well as for the switches made by HideAllTileMap and ShowTileMap.
void OperationTerrainEditorUI::OnShowGrassToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::沙地, on);
}
void OperationTerrainEditorUI::OnShowTerrainToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::地面, on);
}
void OperationTerrainEditorUI::OnShowOjectToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::物件, on);
}
void OperationTerrainEditorUI::OnShowPurficationToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::遮罩, on);
}
void OperationTerrainEditorUI::OnShowSealLockToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::锁定, on);
}
void OperationTerrainEditorUI::OnShowDecorateToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::装饰, on);
}
void OperationTerrainEditorUI::OnShowEntranceToggleClick(bool on) {
  TerrainEditorMgr::Instance->ShowTileMapList(EditorGridEnum::入口, on);
}

// Makes the layer current and picks its first entry as the brush, or null when its list is empty.
// If the manager has no such layer, the previous currentOperation and brush stay in use.
void OperationTerrainEditorUI::SetInitTileData(EditorGridEnum layer) {
  searchTileList.clear();
  searchPredefList.clear();
  if (const auto record = TerrainEditorMgr::Instance->LayerOf(layer)) {
    currentOperation = record;
    choiceIndex = 0;
    int count = 0;
    if (layer == EditorGridEnum::装饰) {
      currentSceneObject = record->predefList.empty() ? nullptr : record->predefList.front();
      count = static_cast<int>(record->predefList.size());
    } else {
      currentScriptableTile = record->tileList.empty() ? nullptr : record->tileList.front();
      count = static_cast<int>(record->tileList.size());
    }
    RefreshPalette(count);
    // Fills deadIndexList for 锁定, which the recolouring below reads.
    SetDropDown(layer);
  } else {
    Debug::Log("并未发现此TileMap");
  }
  if (layer == EditorGridEnum::锁定 && !deadIndexList.empty()) {
    // The test for an empty list keeps size() - 1 from wrapping around, and the minimum keeps a
    // larger choiceIndex on the last id.
    RecolourLockTiles(deadIndexList[std::min<size_t>(choiceIndex, deadIndexList.size() - 1)]);
  }
}

// Goes over the map's cells but looks up the drawn nodes in currentOperation, so 锁定 must be the
// current layer. Cells with nothing drawn are skipped.
void OperationTerrainEditorUI::RecolourLockTiles(const std::string& text) {
  if (!currentOperation) return;
  for (const auto& [point, cell] : TerrainEditorMgr::Instance->mapDataDic) {
    if (const Handle<Node> drawn = currentOperation->DrawnAt(point.x, point.y)) ChangeLockTileColor(*drawn, text);
  }
}

void OperationTerrainEditorUI::SetDropDown(EditorGridEnum layer) {
  // Other layers have no ids to choose; they leave deadIndexList and putIntLevel as they were.
  if (layer != EditorGridEnum::锁定 && layer != EditorGridEnum::遮罩) return;
  // One list serves both layers, holding unlock ids for 锁定 and dead-land ids for 遮罩, in the order
  // of the drop-down. LevelDropValueChange relies on that order to turn an index into an id.
  deadIndexList.clear();
  if (layer == EditorGridEnum::锁定) {
    for (const auto& row : GetAllMapUnlockTableData()) deadIndexList.push_back(std::to_string(row->id));
  } else {
    for (const auto& row : GetAllDeadLandTableData()) deadIndexList.push_back(std::to_string(row->id));
  }
  levelDropDown->SetOptions(deadIndexList);
  levelDropDown->SetValueWithoutNotify(0);
  // Without rows the brush keeps its last id.
  if (!deadIndexList.empty()) putIntLevel = deadIndexList.front();
}

void OperationTerrainEditorUI::LevelDropValueChange(int index) {
  if (index < 0 || index >= std::ssize(deadIndexList)) return;
  putIntLevel = deadIndexList[index];
  // On 遮罩 only the brush's id changes, as there are no lock tiles to mark.
  if (currentEditorGridEnum == EditorGridEnum::锁定) RecolourLockTiles(putIntLevel);
}

// Marks a lock tile whose number is the chosen id and turns any other one white, which also
// removes an earlier mark. The texts are compared whole, so "1" does not mark a tile numbered
// "12". A tile without a label becomes white.
void OperationTerrainEditorUI::ChangeLockTileColor(Node& tileObject, const std::string& text) {
  const Handle<Node> imageNode = tileObject.Find("Canvas/Image");
  const Handle<Node> iconNode = tileObject.Find("icon");
  const Handle<Node> textNode = tileObject.Find("Canvas/Text");
  const Handle<WorldLabel> label = textNode ? textNode->GetComponent<WorldLabel>() : nullptr;
  const Color colour = label && label->Text() == text ? kChosenLock : Color(1, 1, 1, 1);
  // The image under Canvas is preferred; icon is coloured only when that image or its renderer is
  // missing.
  if (const Handle<SpriteRenderer> image = imageNode ? imageNode->GetComponent<SpriteRenderer>() : nullptr) {
    image->SetColor(colour);
  } else if (const Handle<SpriteRenderer> icon = iconNode ? iconNode->GetComponent<SpriteRenderer>() : nullptr) {
    icon->SetColor(colour);
  }
}

// A full recount from the map's cells; OnUpdate shows the number in the mode line.
void OperationTerrainEditorUI::RefreshGridCount() {
  addGridCount = EditorCells::CountLand(TerrainEditorMgr::Instance->mapDataDic);
}

// Every frame

void OperationTerrainEditorUI::FitPaletteSide() {
  const Handle<RectTransform> side = R_USceneObject->GetComponent<RectTransform>();
  // A square window counts as sideways and gets 0; 800 wide by 1200 high gets 0.5. Both values are
  // exact in a float, so the comparison below is reliable and the anchor is written only when it
  // changes.
  const float foot = Screen::Height() > Screen::Width() ? kUprightPaletteFoot : 0;
  if (side && side->AnchorMin().y != foot) side->SetAnchorMin({side->AnchorMin().x, foot});
}

void OperationTerrainEditorUI::OnUpdate() {
  FitPaletteSide();
  const std::string& description = TerrainEditor::Instance->desText;
  // Cut and copy are tested before Editor because their modes carry the Editor bit too; otherwise
  // they would show as plain editing.
  if ((operationIndex & EditorCut) != 0) {
    uPText->SetText(description + "编辑模式(剪贴)");
  } else if ((operationIndex & EditorCopy) != 0) {
    uPText->SetText(description + "编辑模式(复制)");
  } else if ((operationIndex & Editor) != 0) {
    uPText->SetText(description + Format("编辑模式{0}", addGridCount));
  } else if ((operationIndex & Preview) != 0) {
    uPText->SetText(description + Format("观察模式{0}", addGridCount));
  } else {
    uPText->SetText("");
  }

  if (const Handle<MapUtil> grid = MapUtil::Instance) {
    const bool showGrid = currentEditorGridEnum != EditorGridEnum::装饰 && (operationIndex & Preview) == 0;
    grid->SetEnabled(showGrid);
    if (showGrid) {
      grid->EnableDraw();
    } else {
      grid->DisableDraw();
    }
  }

  // Sets the flag while the key is held and clears it on release. The release is tested last, so
  // it wins in its frame.
  const auto follow = [](Key key, bool& flag) {
    if (Input::GetKey(key)) flag = true;
    if (Input::GetKeyUp(key)) flag = false;
  };
  if ((operationIndex & Editor) != 0) {
    // The keys are followed before the interface test, so that a key released while the pointer is
    // over the panel still clears its flag.
    follow(Key::G, canDrag_);
    follow(Key::F, canDragDecorate_);
    follow(Key::H, canCopyObject_);
    if (EventSystem::IsPointerOverInterface()) return;
    // Left paints and right erases; with both held, left wins.
    if (Input::GetMouseButton(MouseButton::Left)) {
      addOrDelete = true;
    } else if (Input::GetMouseButton(MouseButton::Right)) {
      addOrDelete = false;
    } else if (Input::GetMouseButtonDown(MouseButton::Middle)) {
      canDrag_ = true;
    } else if (Input::GetMouseButtonUp(MouseButton::Middle)) {
      canDrag_ = false;
    }
    ShowMsg();
  }
  // Preview follows only the flag for moving the map; the painting flags stay untouched.
  if ((operationIndex & Preview) != 0) {
    follow(Key::G, canDrag_);
    if (Input::GetMouseButtonDown(MouseButton::Middle)) canDrag_ = true;
    if (Input::GetMouseButtonUp(MouseButton::Middle)) canDrag_ = false;
    ShowMsg();
  }
}

// The zero vector when there is no map camera.
Vec3 OperationTerrainEditorUI::PointerWorld() const {
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  return camera ? camera->ScreenToWorldPoint(Input::PointerPosition()) : Vec3(0);
}

Point OperationTerrainEditorUI::CellUnderPointer() const { return CellAt(Input::PointerPosition()); }

Point OperationTerrainEditorUI::CellAt(Vec2 screenPoint) const {
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  // Without a layer, its tile map or a camera the result is a default Point, which carries no sign
  // of failure. A caller that needs to know must check these itself, as ShowMsg does for the first
  // two.
  if (!currentOperation || !currentOperation->tileMap || !camera) return {};
  return currentOperation->tileMap->WorldPosition2Coordinate(camera->ScreenToWorldPoint(screenPoint));
}

void OperationTerrainEditorUI::ShowMsg() {
  if (!currentOperation || !currentOperation->tileMap) return;
  const Point cell = CellUnderPointer();
  if (cell == lineGridPoint) return;
  if (const Handle<MapUtil> grid = MapUtil::Instance; grid && grid->tran) {
    grid->tran->SetPosition(currentOperation->tileMap->Coordinate2WorldPosition(cell));
  }
  std::string text;
  const CellTable& cells = TerrainEditorMgr::Instance->mapDataDic;
  const MapGridGameData* data = cells.Find(cell);
  // Outside the layer's bounds, or where the map has no cell, these lines are left out. The
  // decorations below are still listed, and with none of them the text is cleared.
  if (currentOperation->IsInBounds(cell.x, cell.y) && data) {
    text += Format("\n坐标: {0},{1}", cell.x, cell.y);
    text += data->sd != 0 ? Format("\n沙地: {0}", data->sd) : std::string("\n沙地: 没有");
    text += data->ld != 0 ? Format("\n草地: {0}", data->hue) : std::string("\n草地: 没有");
    if (data->id != 0) {
      // The map can hold an id that its table does not know. The id is then shown with an empty
      // name, and the purification and seal lines below show a need of 0.
      const auto row = TryGetSingleMapObjectTableData(data->id);
      const std::string name = row ? std::string(row->standbyName) : std::string();
      text += Format("\n物体: {0}", Format("{0}:{1}", data->id, name));
    } else {
      text += "\n物体: 没有";
    }
    if (data->rot != 0) {
      const auto row = TryGetSingleDeadLandTableData(data->rot);
      text += Format("\n净化: {0} 需要 {1}", data->rot, row ? row->pureNeed : 0);
    } else {
      text += Format("\n净化: {0}", "不需要");
    }
    if (data->lk != 0) {
      const auto row = TryGetSingleMapUnlockTableData(data->lk);
      text += Format("\n封印: {0} 需要{1}", data->lk, row ? row->monsterPower : 0);
    } else {
      text += Format("\n封印: {0}", "没有");
    }
  }
  const Vec3 world = PointerWorld();
  // Decorations are found by their colliders at the exact pointer position, not by cell, so
  // several overlapping ones each add a line.
  for (const Handle<Collider2D>& hit : Physics2D::OverlapPointAll(Vec2(world), Layers::Mask({"Decorate"}))) {
    const Handle<SpriteRenderer> sprite = hit->GetComponent<SpriteRenderer>();
    if (!sprite || !sprite->GetSprite() || !EndsInDigit(sprite->GetSprite()->name)) continue;
    const Vec3 at = hit->GetNode().Position();
    // Only the last digit of the sprite's name is shown: a name ending in "12" gives 2. The
    // position is that of the node in the world, not a cell.
    text += Format("\n装饰:{0} X{1} Y{2}", sprite->GetSprite()->name.back() - '0', at.x, at.y);
  }
  desText->SetText(text);
}

void OperationTerrainEditorUI::OnSaveButtonClick() {
  if (!canSave_) return;
  const Handle<TerrainEditor> screen = TerrainEditor::Instance;
  const Handle<TerrainEditorMgr> manager = TerrainEditorMgr::Instance;
  // Both output folders in one save, so that one that refuses its files leaves the game's map as it was.
  const std::optional<std::string> refused = manager->SaveEditor(
      screen->currentMode, screen->editorLevel, screen->editorName, {manager->loadpath, manager->temporaryLoadpath});
  // An empty result means that the save went through; otherwise it holds the reason, which is
  // added to the tip.
  screen->SetTipText(refused ? "保存失败：" + *refused : "保存成功");
}

// The editing panel: the mode toggles, layer, table-id, fill-mode, decoration and atlas choices, the layers'
// visibility, the palette and its search, the cell information, the save button, and the strokes that paint, copy, cut
// and help to renumber seal locks.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/ordered_map.h"
#include "editor/editor_types.h"
#include "editor/grid_operation.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/toggle.h"
#include "engine/input/gestures.h"
#include "engine/text/input_field.h"
#include "resources/view_pool.h"
#include "tables/records/map_template.h"
#include "ui/bindable_view.h"
#include "ui/kd_scroll_view.h"

class GrassEditorTile;
class SentryTowerEditorUICtrl;
class SentryTowerMountObject;

class OperationTerrainEditorUI : public BindableView {
 public:
  static inline Handle<OperationTerrainEditorUI> Instance;

  // Panel state
  int operationIndex = Preview;
  EditorGridEnum currentEditorGridEnum = EditorGridEnum::沙地;
  Ref<GridOperationClass> currentOperation;
  BrushStyle brushStyle = BrushStyle::None;
  bool addOrDelete = true;
  int choiceIndex = 0;
  Ref<ScriptableTile> currentScriptableTile;
  Handle<Node> currentSceneObject;
  std::vector<Ref<ScriptableTile>> searchTileList;
  std::vector<Handle<Node>> searchPredefList;
  std::vector<int> currentArticleList;
  std::vector<std::string> deadIndexList;
  std::string putIntLevel = "1";
  int addGridCount = 0;
  bool isPreview = false;
  std::vector<std::string> atlasStrList;

  // Strokes
  Point startPoint, lastGridPoint, lineGridPoint;
  std::vector<Point> region;
  Handle<Node> choiceDecorate;
  Loan<SentryTowerEditorUICtrl> sentryTowerEditorUICtrl;
  std::map<Point, Loan<SentryTowerMountObject>, bool (*)(Point, Point)> allMountObjectDic{&PointBefore};

  // Region copy and cut
  Point startCopyPoint, endCopyPoint;

  // Seal-lock helper
  bool isEditSeallockHelping = false;
  bool isCollectingInitialChangedSeallock = false;
  OrderedMap<int, std::deque<EditSeallock>> waitingHandleSeallock;
  std::set<Point, bool (*)(Point, Point)> addPointDuringEditHelp{&PointBefore};
  int currentEditKey = 0;
  /// The pending queue of `currentEditKey`, or null.
  std::deque<EditSeallock>* currentEditSeallock() { return waitingHandleSeallock.Find(currentEditKey); }

  bool CanDrag() const { return canDrag_; }
  void SetCanDrag(bool on) { canDrag_ = on; }
  bool CanDragDecorate() const { return canDragDecorate_; }
  void SetCanDragDecorate(bool on) { canDragDecorate_ = on; }
  bool CanCopyObject() const { return canCopyObject_; }
  void SetCanCopyObject(bool on) { canCopyObject_ = on; }
  bool IsOpen(int flags) const { return (operationIndex & flags) == flags; }
  int GetCurrentBrushIndex() const;
  /// The save button works only while a map is open.
  void SetCanSave(bool on) { canSave_ = on; }

  void InitData(EditorGridEnum layer);
  void RefreshatlasDropDown();
  void ClearSeallockEditHelperData();
  void SetSentryTowerMonster(int monsterId, Handle<Node> tower, Point cell);
  /// Drops every figure and the popup, when the map they stand on goes.
  void ForgetTowers();

  // Handlers
  void ValueChange(int layer);
  void LevelDropValueChange(int index);
  void FillModeValueChange(int index);
  void OnIsEditorToggleClick(bool on);
  void OnPreviewSetToggleClick(bool on);
  void OnIsCopySetToggleClick(bool on);
  void OnIsCutSetToggleClick(bool on);
  void OnShowGrassToggleClick(bool on);
  void OnShowTerrainToggleClick(bool on);
  void OnShowOjectToggleClick(bool on);
  void OnShowPurficationToggleClick(bool on);
  void OnShowSealLockToggleClick(bool on);
  void OnShowDecorateToggleClick(bool on);
  void OnShowEntranceToggleClick(bool on);
  void OnSearchButtonClick();
  void OnHideKDWrapContentButtonClick();
  void OnSaveButtonClick();
  void EventOnCreateWrapContentItem(Node& item);
  void EventOnRefreshWrapContentItem(Node& item, int index);
  void AtlasValueChange(int index);
  void Event_ChoiceOneTitle(GrassEditorTile& item);

  // Painting
  void Event_FingerDown(int operation, const FingerEvent& event);
  void Event_Drag(int operation, const DragGesture& drag);
  void DragStart(const DragGesture& drag);
  void Drag(const DragGesture& drag);
  void DragEnd(const DragGesture& drag);
  std::vector<Point> GetRegion(Point cell);
  std::vector<Point> GetRegion(Point from, Point to);
  void BrushTile(const Gesture* event);
  void BrushSandTile(int x, int y, GridOperationClass& layer, int index);
  void BrushGrassTile(int x, int y, GridOperationClass& layer, int index);
  void BrushObjectTile(int x, int y, GridOperationClass& layer, int value);
  void BrushSeaLockTile(int x, int y, GridOperationClass& layer, int value);
  void BrushDecorateSceneObject(GridOperationClass& layer, int value, const Gesture* event);
  void BrushEntranceSceneObject(GridOperationClass& layer, int value, const Gesture* event);
  bool CheckGrassHasObject(int x, int y);
  bool JugeIsCanPutIn(int x, int y, const GridOperationClass& layer) const;
  void Event_OnChangeButtonClickHandler(int monsterId, Handle<Node> tower, Point cell);
  void Event_OnCloseButtonClickHandler(Handle<SentryTowerEditorUICtrl> popup);

  // Region copy and cut
  std::vector<EditorGridEnum> EnsureCopyTile() const;
  static std::vector<Point> GetCopyPoint(Point a, Point b);
  void BrushCopyData(Point startP, Point endP, Point startS, Point endS);
  void BrushCutData(Point startP, Point endP, Point startS, Point endS);
  void BrushCopyTile(Point cell, EditorGridEnum layer, int value);
  void GetCopyData(Point start, Point end);

  // Seal-lock helper
  void OnSeallockEditHelperToggleChanged(bool on);
  void OnContinueEditSeallockButtonClick();
  void RefreshEditProgressTipText();
  void RefreshWaitingHandleText();

 private:
  static bool PointBefore(Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void SetInitTileData(EditorGridEnum layer);
  void SetDropDown(EditorGridEnum layer);
  void ShowTileMap(const std::vector<EditorGridEnum>& layers);
  void HideAllTileMap();
  void PreviewStateEnter(bool preview);
  void RefreshGridCount();
  void ChangeLockTileColor(Node& tileObject, const std::string& text);
  void RecolourLockTiles(const std::string& text);
  void SearchOneArticle(const std::string& text);
  void ShowMsg();
  void SetFillMode(BrushStyle style, bool shown);
  void RefreshPalette(int count);
  void SetFlag(int flag, bool on);
  Point CellUnderPointer() const;
  Point CellAt(Vec2 screenPoint) const;
  Vec3 PointerWorld() const;
  /// Upright, the palette's side reaches down to the middle of the window rather than to its foot: as wide as
  /// sideways it would cover the right half of the map, and the lower half of the map stays whole.
  static constexpr float kUprightPaletteFoot = 0.5f;
  void FitPaletteSide();
  bool IsEditMode() const { return (operationIndex & (Editor | EditorCopy | EditorCut)) == Editor; }
  /// The footprints of objects within three cells, the anchor at (x, y) itself left out when `skipSelf`.
  std::vector<Point> OccupiedAround(int x, int y, bool skipSelf) const;
  /// Why an object of that id could not stand at the cell without covering another, the one anchored at `moving`
  /// left out; none when it can.
  std::optional<std::string> WhyNotMovedTo(Point cell, int id, Point moving) const;
  void OpenTowerPopup(Point cell, Handle<Node> tower);
  void CloseTowerPopup();
  /// Hangs the popup on the tower, so that it moves and zooms with the map.
  void PlaceAbove(Node& tower);
  /// The collecting and fill-in steps of the seal-lock brush; false when the brush must not paint.
  bool CollectSeallock(int x, int y, int value, int oldLock);
  void FillInSeallock(int x, int y, GridOperationClass& layer);
  /// Writes the chosen layers of source k on destination k, through the brushes: the ground layers first, then the
  /// objects.
  void PasteValues(const std::vector<Point>& destinations,
                   const std::function<const MapGridGameData&(size_t)>& sourceOf,
                   const std::vector<EditorGridEnum>& layers);

  bool canDrag_ = false;
  bool canDragDecorate_ = false;
  bool canCopyObject_ = false;
  bool canSave_ = false;
  bool started_ = false;

  Handle<Toggle> IsEditorToggle, PreviewSetToggle, IsCopySetToggle, IsCutSetToggle, limitToggle;
  Handle<Dropdown> gridDropDown, levelDropDown, fillModeDropDown, decorateDropDown, decorateIndexDropDown,
      atlasDropDown;
  Handle<Toggle> showGrassToggle, showTerrainToggle, showOjectToggle, showPurficationToggle, showSealLockToggle,
      showDecorateToggle, showEntranceToggle;
  Handle<Label> uPText, desText;
  Handle<InputField> searchInputField;
  Handle<Button> searchButton;
  Handle<Node> searchSceneObject;
  Handle<KDScrollView> grassKDWrapContent;
  Handle<Button> hideKDWrapContentButton;
  Handle<Button> saveButton;
  Handle<Node> noPreviewSceneObject, R_USceneObject;
  Handle<Node> seallockEditHelper;
  Handle<Toggle> seallockEditHelperToggle;
  Handle<Label> editProgressTipText, waitingHandleText;
  Handle<Node> waitingHandleTextBG;
  Handle<Button> continueEditSeallockButton;
  BINDINGS(OperationTerrainEditorUI, IsEditorToggle, PreviewSetToggle, IsCopySetToggle, IsCutSetToggle, limitToggle,
           gridDropDown, levelDropDown, fillModeDropDown, decorateDropDown, decorateIndexDropDown, atlasDropDown,
           showGrassToggle, showTerrainToggle, showOjectToggle, showPurficationToggle, showSealLockToggle,
           showDecorateToggle, showEntranceToggle, uPText, desText, searchInputField, searchButton, searchSceneObject,
           grassKDWrapContent, hideKDWrapContentButton, saveButton, noPreviewSceneObject, R_USceneObject,
           seallockEditHelper, seallockEditHelperToggle, editProgressTipText, waitingHandleText, waitingHandleTextBG,
           continueEditSeallockButton)
};

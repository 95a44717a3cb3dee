// The seal-lock edit helper: it collects the locked cells that are erased or repainted, then has the designer pick as
// many cells of the next area to fill each gap with.
#include "base/debug.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/canvas/rect_transform.h"

namespace {

TerrainEditorMgr& Manager() { return *TerrainEditorMgr::Instance; }

}  // namespace

// Paints or erases a 遮罩 or 锁定 cell in both the drawn layer and the map data. The edit helper adds
// two phases: while it collects, the brush works as usual and also notes the gaps it makes;
// afterwards each call is a pick for FillInSeallock and its value is ignored.
void OperationTerrainEditorUI::BrushSeaLockTile(int x, int y, GridOperationClass& layer, int value) {
  MapGridGameData* cell = Manager().mapDataDic.Find({x, y});
  // Read before anything is written, since CollectSeallock files a gap under the number the cell
  // had.
  const int oldLock = cell ? cell->lk : 0;
  if (isEditSeallockHelping && !isCollectingInitialChangedSeallock) return FillInSeallock(x, y, layer);

  if (value == kErase) {
    if (isCollectingInitialChangedSeallock) CollectSeallock(x, y, value, oldLock);
    layer.SetSealLockOrPurificationTile(x, y, "-1", kErase);
  } else {
    const auto land = Manager().LayerOf(EditorGridEnum::地面);
    // The refusal comes before the collecting, so a brush stroke that is turned down leaves no
    // entry in the queues.
    if (!land || !land->HasTileAt(x, y)) return TerrainEditor::Instance->SetTipText("存在没有地块的格子 请先铺地");
    if (isCollectingInitialChangedSeallock) CollectSeallock(x, y, value, oldLock);
    const std::string text = std::to_string(value);
    layer.SetSealLockOrPurificationTile(x, y, text, 0);
    if (const Handle<Node> drawn = layer.DrawnAt(x, y)) ChangeLockTileColor(*drawn, text);
  }
  if (!cell) return;
  // Erasing stores 0, not kErase, because 0 is what ValueOf and CollectSeallock read as unlocked.
  // 遮罩 goes to rot instead and also has to tell the manager, through Lock or UnLock.
  if (layer.editorGridEnum == EditorGridEnum::锁定) {
    cell->lk = value == kErase ? 0 : value;
  } else if (value == kErase) {
    cell->rot = 0;
    Manager().UnLock(x, y);
  } else {
    cell->rot = value;
    Manager().Lock(x, y, value);
  }
}

// Queues a cell under its old number and returns true if its area lost it. Erasing lock 3 queues a
// Move under 3, and repainting 3 as 5 queues a Change under 3. Painting an unlocked cell is
// remembered instead, so that erasing it again counts as no loss.
bool OperationTerrainEditorUI::CollectSeallock(int x, int y, int value, int oldLock) {
  const Point cell{x, y};
  if (value == kErase) {
    if (oldLock <= 0 || addPointDuringEditHelp.contains(cell)) return false;
    waitingHandleSeallock[oldLock].push_back({cell, EditSeallockType::Move});
  } else if (oldLock > 0 && value != oldLock) {
    waitingHandleSeallock[oldLock].push_back({cell, EditSeallockType::Change});
  } else {
    if (oldLock == 0) addPointDuringEditHelp.insert(cell);
    return false;
  }
  RefreshWaitingHandleText();
  return true;
}

// Settles the front gap of the current area with a clicked cell of the next one. That cell's place
// is then queued under its own number, so each fill takes one entry out and puts one in, one area
// higher.
void OperationTerrainEditorUI::FillInSeallock(int x, int y, GridOperationClass& layer) {
  std::deque<EditSeallock>* queue = currentEditSeallock();
  MapGridGameData* clicked = Manager().mapDataDic.Find({x, y});
  if (!queue || queue->empty() || !clicked) return;
  const int key = currentEditKey;
  const int lock = clicked->lk;
  // With key 3, a click counts on a cell of lock 4 and is ignored on any other.
  if (lock != key + 1) return;
  const EditSeallock settled = queue->front();
  // The clicked cell's object moves into the gap, which must not cost an object that stands there.
  if (settled.editType == EditSeallockType::Move && clicked->id > 0) {
    if (const auto refused = WhyNotMovedTo(settled.point, clicked->id, {x, y})) {
      return TerrainEditor::Instance->SetTipText(*refused);
    }
  }
  queue->pop_front();
  waitingHandleSeallock[lock].push_back({{x, y}, EditSeallockType::Move});

  const std::string keyText = std::to_string(key);
  if (settled.editType == EditSeallockType::Change) {
    layer.SetSealLockOrPurificationTile(x, y, keyText, 0);
    if (const Handle<Node> drawn = layer.DrawnAt(x, y)) ChangeLockTileColor(*drawn, keyText);
    clicked->lk = key;
  } else {
    layer.SetSealLockOrPurificationTile(x, y, "-1", kErase);
    clicked->lk = 0;
    // Kept before the erase, as this id is what gets placed in the gap below.
    const int id = clicked->id;
    const auto objects = Manager().LayerOf(EditorGridEnum::物件);
    if (objects) objects->SetObjectTile(x, y, kErase);
    clicked->id = 0;
    const Point gap = settled.point;
    layer.SetSealLockOrPurificationTile(gap.x, gap.y, std::to_string(key + 1), 0);
    MapGridGameData* gapCell = Manager().mapDataDic.Find(gap);
    if (id > 0 && objects && gapCell) {
      objects->SetObjectTile(gap.x, gap.y, id);
      gapCell->id = id;
    }
    if (const Handle<Node> drawn = layer.DrawnAt(gap.x, gap.y)) ChangeLockTileColor(*drawn, putIntLevel);
    if (gapCell) gapCell->lk = key + 1;
  }
  // The queue may have moved when the next area's was made, so it is looked up again.
  if (const std::deque<EditSeallock>* left = waitingHandleSeallock.Find(key); left && left->empty()) {
    waitingHandleSeallock.erase(key);
    RefreshEditProgressTipText();
  }
  RefreshWaitingHandleText();
}

void OperationTerrainEditorUI::OnSeallockEditHelperToggleChanged(bool on) {
  seallockEditHelper->SetActive(on);
  isEditSeallockHelping = on;
  isCollectingInitialChangedSeallock = on;
  if (on) {
    editProgressTipText->SetText("现在，请进行删除或添加操作，操作完成后，点击“继续”");
    continueEditSeallockButton->SetActive(true);
  } else {
    waitingHandleSeallock.clear();
  }
  RefreshWaitingHandleText();
}

void OperationTerrainEditorUI::OnContinueEditSeallockButtonClick() {
  // From here on BrushSeaLockTile hands its calls to FillInSeallock.
  isCollectingInitialChangedSeallock = false;
  continueEditSeallockButton->SetActive(false);
  RefreshEditProgressTipText();
}

void OperationTerrainEditorUI::RefreshEditProgressTipText() {
  if (waitingHandleSeallock.empty()) {
    currentEditKey = 0;
    editProgressTipText->SetText("");
    return;
  }
  const std::vector<int> keys = waitingHandleSeallock.Keys();
  // The smallest number goes first because filling it adds gaps to the one above. With two gaps
  // under 3 and one under 5, the picks are two cells of 4, then two of 5, and by then 5 has three
  // gaps waiting.
  const int key = *std::ranges::min_element(keys);
  currentEditKey = key;
  editProgressTipText->SetText(
      Format("现在，从{0}中选择{1}个地块来补到{2}中", key + 1, waitingHandleSeallock.at(key).size(), key));
  // The position in deadIndexList serves as the dropdown's index; a number that is not listed
  // leaves the dropdown as it is.
  const auto found = std::ranges::find(deadIndexList, std::to_string(key + 1));
  if (found != deadIndexList.end()) levelDropDown->SetValue(static_cast<int>(found - deadIndexList.begin()));
}

void OperationTerrainEditorUI::RefreshWaitingHandleText() {
  std::string text = "剩余待处理单元格\n";
  for (const auto& [key, queue] : waitingHandleSeallock) {
    text += Format("{0} : ", key);
    for (size_t k = 0; k < queue.size(); ++k) {
      if (k > 0) text += ",";
      text += queue[k].point.ToString() + (queue[k].editType == EditSeallockType::Change ? "被覆盖" : "被删除");
    }
    text += "\n";
  }
  waitingHandleText->SetText(text);
  // Sized after SetText, since the preferred width and height follow from the new text.
  if (const Handle<RectTransform> background = waitingHandleTextBG->GetComponent<RectTransform>()) {
    background->SetSize(Vec2(waitingHandleText->PreferredWidth(), waitingHandleText->PreferredHeight()));
  }
}

// Run on leaving a map, so that no gaps or remembered cells reach the next one. Switching the
// helper off empties the queues but keeps addPointDuringEditHelp, which is cleared here.
void OperationTerrainEditorUI::ClearSeallockEditHelperData() {
  waitingHandleSeallock.clear();
  addPointDuringEditHelp.clear();
  RefreshWaitingHandleText();
  isCollectingInitialChangedSeallock = true;
  seallockEditHelperToggle->SetIsOn(false);
}

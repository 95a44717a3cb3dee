/*
 * Builds the mixed list of merge chapters and fight levels, and shows it in rows of slots.
 * GetSelectListData fixes the order, each row takes its share by its index, and each slot fills
 * itself from one entry. A slot keeps the level's id, its required player level and whether it has
 * been reached, and a tap is judged by these. An accepted tap is only announced by an event, and
 * the listener does the rest.
 */
#include "game/chapters/attack/level_slots.h"

#include "engine/tween/tween.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/player_model.h"
#include "game/chapters/chapter_model.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(LevelSlot)
REGISTER_COMPONENT(AttackUI_PveContent_ChapterItem)

namespace {

constexpr TextId kTooFewPointsText{211000016};
constexpr TextId kLevelTooLowText{211000023};

constexpr int kFightLevelIdBase = 1000;
// The tutorial's levels that an arrow points at until they are won.
constexpr int kFirstPointedLevel = 1002;
constexpr int kLastPointedLevel = 1005;
constexpr float kArrowLow = 72;
constexpr float kArrowHigh = 80;
constexpr float kArrowSeconds = 0.5f;

bool FrontLevelsPassed(const FightLevelTableData& row) {
  // The list holds pairs whose second value is a level id, hence the start at 1 and the step of 2.
  // An empty list counts as passed, while an id without data counts as not passed.
  for (size_t i = 1; i < row.frontLevel.size(); i += 2) {
    const auto front = ChapterModel::GetPveChapterData(row.frontLevel[i]);
    if (!front || front->MaxStar() == 0) return false;
  }
  return true;
}

}  // namespace

bool IsFightToWin(const ChapterModel_PVEData& level) {
  return level.MaxStar() == 0 && FrontLevelsPassed(level.TableData()) &&
         PlayerModel::GameData().Level() >= level.TableData().gamerLevel;
}

// Only the kind in each unlock pair is used, not the value beside it: the kind decides which of
// the two lists gives its next entry. Kinds of merge, fight, fight give the first chapter, then
// the first and second fights. Entries that no pair calls for are left out, and pairs beyond the
// end of a list add nothing.
std::vector<ListedLevel> GetSelectListData() {
  const auto chapters = ChapterModel::NormalChapterList();
  const auto fights = ChapterModel::PveChapterList();
  if (chapters.empty()) return {fights.begin(), fights.end()};

  std::vector<ListedLevel> levels;
  auto nextChapter = chapters.begin();
  auto nextFight = fights.begin();
  for (const auto& chapter : chapters) {
    const auto& pairs = chapter->data->unlockLevelList;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
      if (pairs[i] == kMergeChapterKind) {
        if (nextChapter != chapters.end()) levels.emplace_back(*nextChapter++);
      } else if (nextFight != fights.end()) {
        levels.emplace_back(*nextFight++);
      }
    }
  }
  return levels;
}

void LevelSlot::OnAwake() { itemButton->onClick.Add(this, &LevelSlot::OnItemButtonClick); }

void LevelSlot::Show(const ListedLevel& level) {
  const auto* fight = std::get_if<Ref<ChapterModel_PVEData>>(&level);
  fightLevel_ = fight ? *fight : nullptr;
  chapterSign->SetActive(!fight);
  fightSign->SetActive(fight != nullptr);
  // Slots are filled again with other levels, so the endless arrow tween of the last one must end
  // here.
  Tweens::Kill(arrowTrans);
  arrowTrans->SetActive(false);
  fight ? ShowFightLevel(**fight) : ShowChapter(*std::get<Ref<ChapterModel_Data>>(level));
}

void LevelSlot::ShowChapter(const ChapterModel_Data& chapter) {
  levelId_ = chapter.id;
  gamerLevel_ = chapter.data->gamerLevel;
  // The chapter after the furthest one also counts as reached: with a furthest index of 4,
  // chapters up to 5 do.
  ShowFace(chapter.id <= ChapterModel::MaxChapterIndex() + 1, chapter.id, std::ssize(chapter.taskProgress),
           "base_chapter_merge");
}

void LevelSlot::ShowFightLevel(const ChapterModel_PVEData& level) {
  levelId_ = level.chapterId;
  gamerLevel_ = level.TableData().gamerLevel;
  const bool won = level.MaxStar() > 0;
  // The number shown is the id without its thousands, so 1002 appears as 2.
  ShowFace(FrontLevelsPassed(level.TableData()), levelId_ % kFightLevelIdBase, level.MaxStar(),
           won ? "base_chapter_locked" : "base_chapter_current");
  if (!IsFightToWin(level) || levelId_ < kFirstPointedLevel || levelId_ > kLastPointedLevel) return;
  arrowTrans->SetActive(true);
  arrowTrans->SetLocalPosition({0, kArrowLow, 0});
  Tweens::LocalMoveY(arrowTrans, kArrowHigh, kArrowSeconds).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void LevelSlot::ShowFace(bool reached, int number, int earnedStars, std::string_view sprite) {
  reached_ = reached;
  const bool open = reached && PlayerModel::GameData().Level() >= gamerLevel_;
  levelText->SetText(std::to_string(number));
  levelText->SetActive(open);
  lockSceneObject->SetActive(!open);
  itemButtonImage->SetActive(open);
  itemButtonImage->SetSprite(SpriteAtlasUtil::LoadSprite(sprite, "DefensiveScene"));
  stars->StarShowLogic(open, levelId_);
  stars->ShowEarned(earnedStars);
}

void LevelSlot::OnItemButtonClick() {
  // The player's level is read again here, so a rise since the slot was drawn already counts.
  // Points are checked only for merge chapters; a fight level's cost is dealt with when it is
  // started. A slot not yet reached ignores the tap without a tip.
  if (PlayerModel::GameData().Level() < gamerLevel_) {
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kLevelTooLowText, gamerLevel_));
  }
  if (!fightLevel_ && ActionPointModel::ActionPoint() < ActionPointModel::InGeneralChapterNeedActionPointCount()) {
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kTooFewPointsText));
  }
  if (reached_) Event_EnterChapterButtonClick.Raise(*this);
}

void AttackUI_PveContent_ChapterItem::Refresh(const std::vector<ListedLevel>& levels) {
  bgDesSceneObject->SetActive(Index() == 0);
  // Row 2 starts at entry 14; with 16 levels it shows two slots and hides the others. The row
  // needs exactly kSlotCount slots, or entries would be skipped or shown twice.
  size_t next = Index() * kSlotCount;
  for (const Handle<LevelSlot>& slot : generalAndPveList) {
    slot->SetActive(next < levels.size());
    if (next < levels.size()) slot->Show(levels[next++]);
  }
}

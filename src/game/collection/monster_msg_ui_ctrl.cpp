/*
 * Fills the details screen for one kind of monster and compares its figures with those of the top
 * kind in its family. OnShow and both arrows lead to RefreshMsg, which stores the map object row,
 * draws the picture and description, and then has InitMonsterMsg look up the monster row and the
 * family's top row. ShowBars and ShowFacts work from those rows. The stored map object row is also
 * what the arrows step from, so the screen needs a row from OnShow before a tap can be answered.
 */
#include "game/collection/monster_msg_ui_ctrl.h"

#include "engine/canvas/layout_group.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/collection/my_monster_model.h"
#include "game/hud/hud_util.h"
#include "l10n/text_expansion.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MonsterMsgView)
REGISTER_COMPONENT(MonsterMsgUICtrl)

namespace {

constexpr TextId kTittleText{203000010};
constexpr TextId kAttackStyleText{203000015};
constexpr TextId kAttackProrityText{203000018};
constexpr TextId kSpeedText{203000023};
constexpr TextId kCommandStyleText{203000024};
constexpr TextId kRangedText{203000016};
constexpr TextId kMeleeText{203000017};
constexpr TextId kAnyTargetText{203000022};
/// By the bit of `attackPriority`.
constexpr std::array<std::pair<int, TextId>, 5> kPriorityTexts{
    {{1, 203000019}, {2, 203000021}, {4, kAnyTargetText}, {16, kAnyTargetText}, {32, 203000035}}};
constexpr int kSplashEffect = 1;
constexpr int kSummonEffect = 4;
// The skills' bars are full early, by these factors.
constexpr double kSplashBarFactor = 594;
constexpr double kSummonBarFactor = 94;
/// The bars stand apart while the skills' two are hidden, and close up to make room for them.
constexpr float kBarColumnSpacing = -34;
constexpr float kFewBarsSpacing = 23.9F;
constexpr float kAllBarsSpacing = -7.94F;
constexpr int kBarsWithoutSkills = 4;

// Reads one fixed entry of the attack table. The monster and its family's top kind both go through
// here, so their attacks are compared on the same entry.
int AttackOf(const MonsterTableData& monster) {
  constexpr int kAgainstMonsters = 5;
  return monster.attackPower[kAgainstMonsters];
}

// Strongest means the highest id among the map objects of this type; no attribute is compared. The
// id is then looked up in the monster table, so it needs a row there too. With no match the lookup
// is for id 0.
Ref<const MonsterTableData> StrongestOf(int objectType) {
  int highest = 0;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    if (row->objectType == objectType) highest = std::max(highest, row->id);
  }
  return TableDataMgr::GetSingleMonsterTableData(highest);
}

// A later skill with the same effect replaces an earlier one, and the result is empty if none has
// it. Each id listed must have a skill row, since the row is read without a check.
Ref<const SkillTableData> LastSkillWith(const MonsterTableData& monster, int effect) {
  Ref<const SkillTableData> last;
  for (const int id : monster.skillId) {
    if (const auto skill = TableDataMgr::GetSingleSkillTableData(id); skill->skillEffect == effect) last = skill;
  }
  return last;
}

// Joins the names of the set bits in table order, whatever the number. For 33, bits 1 and 32 match
// and their two names are joined by the separator; for 0, or for 8, which has no entry, the text
// falls back to the one for any target.
std::string PriorityText(int attackPriority) {
  // The targets follow one another in the order that the monster goes for them, each a word of its own.
  constexpr std::string_view kBetweenTargets = " / ";
  std::string text;
  for (const auto& [bit, name] : kPriorityTexts) {
    if (!(attackPriority & bit)) continue;
    if (!text.empty()) text += kBetweenTargets;
    text += L10Mgr::GetText(name);
  }
  return text.empty() ? L10Mgr::GetText(kAnyTargetText) : text;
}

}  // namespace

// The figure comes from the resource named after the id, such as "12" for 12. Its skeleton may sit
// on an inactive child, hence the wider search.
void ShowMonsterFigure(SkeletonGraphic& graphic, int monsterId) {
  const Handle<Node> object = ResMgr::Load<Node>(std::to_string(monsterId));
  graphic.SetData(object->GetComponentInChildren<SkeletonAnimation>(Inactive::Include)->Data());
  graphic.Loop("idle");
}

void MonsterMsgUICtrl::OnCreate() {
  TextExpansion::SetText(view->tittleText, kTittleText);
  TextExpansion::SetText(view->attackStyleText, kAttackStyleText);
  TextExpansion::SetText(view->attackProrityText, kAttackProrityText);
  TextExpansion::SetText(view->speedText, kSpeedText);
  TextExpansion::SetText(view->commandStyleText, kCommandStyleText);
  // The row is read at the time of the tap, so each step starts from the kind on show.
  view->leftButton->onClick.Add(this, [this] { RefreshMsg(MyMonsterModel::GetLastMonsterMsg(*mapObjectTableData)); });
  view->rightButton->onClick.Add(this, [this] { RefreshMsg(MyMonsterModel::GetNextMonsterMsg(*mapObjectTableData)); });
}

void MonsterMsgUICtrl::OnShow(Ref<const MapObjectTableData> row) { RefreshMsg(std::move(row)); }

// RefreshMsg sets both arrows again, so this has to come after OnShow to have an effect.
void MonsterMsgUICtrl::DisableDirectionButton() {
  for (const auto& arrow : {view->leftButton, view->rightButton}) arrow->SetActive(false);
}

void MonsterMsgUICtrl::RefreshMsg(Ref<const MapObjectTableData> row) {
  // An empty row keeps the current one and just redraws it, which is why the very first row must
  // not be empty.
  if (row) mapObjectTableData = std::move(row);
  const MapObjectTableData& kind = *mapObjectTableData;
  view->qualityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity2(kind.rarity));
  TextExpansion::SetText(view->desText, TextId{kind.describe});
  ShowMonsterFigure(*view->skeletonGraphic, kind.id);
  InitMonsterMsg();
  view->leftButton->SetActive(static_cast<bool>(MyMonsterModel::GetLastMonsterMsg(kind)));
  view->rightButton->SetActive(static_cast<bool>(MyMonsterModel::GetNextMonsterMsg(kind)));
}

void MonsterMsgUICtrl::InitMonsterMsg() {
  monsterAttributesTableData = TableDataMgr::GetSingleMonsterTableData(mapObjectTableData->id);
  topMonsterAttributesTableData = StrongestOf(mapObjectTableData->objectType);
  const MonsterTableData& monster = *monsterAttributesTableData;
  view->nameText->SetText(
      Format("{0}Lv.{1}", L10Mgr::GetText(TextId{mapObjectTableData->name}), monsterAttributesTableData->grade));
  ShowBars(monster, *topMonsterAttributesTableData);
  ShowFacts(monster);
}

// The first four bars pass the monster's value and the top kind's to Hud::Share for the fill, and
// print the plain value.
void MonsterMsgUICtrl::ShowBars(const MonsterTableData& monster, const MonsterTableData& top) {
  const auto show = [](AttributeBar& bar, int value, int most) { bar.Init(Hud::Share(value, most), value); };
  const int attack = AttackOf(monster);
  show(*view->bar1, monster.bloodVolume, top.bloodVolume);
  show(*view->bar2, monster.monsterPower, top.monsterPower);
  show(*view->bar3, monster.monsterStrength, top.monsterStrength);
  show(*view->bar4, attack, AttackOf(top));

  // The fill depends on the attack alone, while the number also uses the skill: an attack of 100
  // with a skill value of 0.5 prints 50.
  const auto splash = LastSkillWith(monster, kSplashEffect);
  view->bar5->GetNode().Parent()->SetActive(static_cast<bool>(splash));
  if (splash)
    view->bar5->Init(Hud::Share(kSplashBarFactor * attack, AttackOf(top)),
                     static_cast<int>(splash->skillValue[0] * attack));

  // Unlike the other bars, this one is measured within the skill itself: its first value, cut to a
  // whole number, against its second. Values of 3 and 10 give a share of 94 * 3 = 282 against 10.
  const auto summon = LastSkillWith(monster, kSummonEffect);
  view->bar6->GetNode().Parent()->SetActive(static_cast<bool>(summon));
  if (summon) {
    const int value = static_cast<int>(summon->skillValue[0]);
    view->bar6->Init(Hud::Share(kSummonBarFactor * value, std::trunc(summon->skillValue[1])), value);
  }
  // One skill bar is enough for the tight spacing: 4 + 1 = 5 is above 4 and gives -7.94, while 4
  // alone gives 23.9.
  const int shown =
      kBarsWithoutSkills + static_cast<int>(static_cast<bool>(splash)) + static_cast<int>(static_cast<bool>(summon));
  view->upLayOut->GetComponent<LayoutGroup>()->SetGap(
      {kBarColumnSpacing, shown > kBarsWithoutSkills ? kAllBarsSpacing : kFewBarsSpacing});
}

void MonsterMsgUICtrl::ShowFacts(const MonsterTableData& monster) {
  TextExpansion::SetText(view->attackStyleValueText, monster.pvpBulletId != 0 ? kRangedText : kMeleeText);
  view->attackProrityValueText->SetText(PriorityText(monster.attackPriority));
  view->speedValueText->SetText(Format("{0}", monster.moveSpeed));
  view->commandStyleValueText->SetText(std::to_string(monster.soldierNumber));
}

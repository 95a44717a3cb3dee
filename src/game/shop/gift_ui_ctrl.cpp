/*
 * Runs the gift centre: a scrolling list of labels and one panel for the selected entry. OnShow()
 * collects the entries, then RefreshData() settles the selection, has the needed panels created,
 * fills the labels and shows the panel. A tap travels from the label, which first marks its entry
 * as seen, through an event to OnLabelClick(), which redraws the labels and switches panels.
 * Labels and screen share the static `GiftUICtrl::select`, so it has to be set before any label is
 * drawn.
 */
#include "game/shop/gift_ui_ctrl.h"

#include "engine/layout/templates.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/activities/level_glory_interface.h"
#include "game/activities/level_glory_model.h"
#include "game/shop/binding_package_ui.h"
#include "game/shop/customize_activity_model.h"
#include "game/shop/gift_ui_packages.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(GiftLabelItem)
REGISTER_COMPONENT(GiftUICtrl)

namespace {

constexpr TextId kTitle{225000001}, kNewText{219000001};
// The name moves to y 14 when the time is shown with it and sits at 1.4 when it stands alone.
constexpr Vec2 kNameWithTime{-2, 14}, kNameAlone{-2, 1.4f};
constexpr Color kUnselectedName = Color::FromBytes(147, 115, 79);
constexpr int kLevelEvent = 2203, kPaidEvent = 2205, kLabelEvent = 11904;
// Paired by index with the label events below, so both arrays need the same length and order: row
// 4002 goes with event 11907.
constexpr std::array kYuanPaidRows{4001, 4002, 4003};
constexpr std::array kYuanPaidLabelEvents{11906, 11907, 11908};

// Names the template that LoadGiftPredef() instantiates for a kind. The cases cover every
// enumerator, so the last return is reached only by a value outside the enum.
std::string PanelName(GiftType type) {
  switch (type) {
    case GiftType::Level:
      return "LevelPackageUI";
    case GiftType::BaseCamp:
      return "BaseCampUpgradePackageUI";
    case GiftType::YuanPaid:
      return "YuanPaidPackageUI";
    case GiftType::Monster:
      return "MonsterPackageUI";
    case GiftType::LongTimeUnPaid:
      return "NotPaidPackageUI";
    case GiftType::OldPlayersReturn:
      return "OldPlayersReturnPackageUI";
    case GiftType::Glory:
      return "LevelGloryInterface";
    case GiftType::Bind:
      return "BindingPackageUI";
  }
  return "";
}

}  // namespace

void GiftLabelItem::OnAwake() {
  TextExpansion::SetText(newText, kNewText);
  giftLabelButton->onClick.Add(this, &GiftLabelItem::OnClick);
  // Glory rewards can change while the list is open, and only the marks depend on them, so the
  // label isn't drawn anew. The test of `data` is needed because a cell may not have an entry yet.
  LevelGloryModel::Event_LevelGloryItemDataStateChange.Add(this, [this](const auto&) {
    if (data && data->type == GiftType::Glory) ShowTip();
  });
}

void GiftLabelItem::SetData(Ref<GiftActivityData> entry) {
  data = std::move(entry);
  Init();
}

// Kept apart from SetData() so that OnLabelClick() can redraw a label with the entry it already
// has.
void GiftLabelItem::Init() {
  if (!data) return;
  choiceText->SetText(Format(data->activityName, PlayerModel::GameData().Level()));
  // An end at this very second still counts, and 0 means no end. With an end of 1000, the time
  // shows at second 940 and is hidden if the label is drawn at 1001.
  const bool ends = data->overTimeStamp - TimerMgr::TimestampSecond() >= 0 && data->overTimeStamp != 0;
  timeText->SetActive(ends);
  choiceText->GetRect().SetAnchoredPosition(ends ? kNameWithTime : kNameAlone);
  const bool selected = data == GiftUICtrl::select;
  choiceImage->SetActive(selected);
  noChoiceImage->SetActive(!selected);
  choiceText->SetColor(selected ? Colors::kWhite : kUnselectedName);
  ShowTip();
}

void GiftLabelItem::ShowTip() {
  if (!data) return;
  const bool fresh = data->ShowNew();
  newText->SetActive(fresh);
  // The new mark wins: the gift icon waits until the entry has been seen, so the two never show
  // together.
  giftImage->SetActive(!fresh && data->HasReward());
}

void GiftLabelItem::OnUpdate() {
  if (!data) return;
  // Clamped so that an end that passes while the label is on screen reads as zero, not as a
  // negative time. Entries without an end also get zero here, but Init() has hidden their time
  // label.
  const auto left = std::max<std::int64_t>(0, data->overTimeStamp - TimerMgr::TimestampSecond());
  timeText->SetText(ComUtil::GetTimeStr2(static_cast<float>(left)));
}

void GiftLabelItem::OnClick() {
  using namespace CustomizeActivityModel;
  const int key = data->SeenKey();
  // Only the first tap on an entry gets past this test, so its analytics are sent and its key
  // stored once. A YuanPaid entry (4) with id 12 has the key 12004.
  if (std::ranges::find(cacheRedDotList, key) == cacheRedDotList.end()) {
    cacheRedDotList.push_back(key);
    std::erase(redDotList, key);
    // Entries without a custom package record are marked as seen but not reported.
    if (const auto* record = DataDic().Find(static_cast<uint32_t>(data->onlyId))) {
      const int row = (*record)->tableData->id;
      GameAnalysisMgr::GameAnalysisMethod(kLabelEvent, row);
      // These rows send a second event that carries the player's level: row 4002 sends 11904 with
      // the row, then 11907 with the level.
      for (size_t i = 0; i < kYuanPaidRows.size(); ++i) {
        if (row == kYuanPaidRows[i]) {
          GameAnalysisMgr::GameAnalysisMethod(kYuanPaidLabelEvents[i], PlayerModel::GameData().Level());
        }
      }
    }
    SaveSeenKeys();
    // Has to follow the change to `cacheRedDotList`, which ShowNew() reads; before it, the new
    // mark would stay on.
    ShowTip();
  }
  // Raised for seen entries too, because this is what selects the label.
  Event_GiftLabelButtonClick.Raise(this);
}

void GiftUICtrl::OnCreate() {
  closeButton->onClick.Add(this, [this] {
    // The screen is hidden only once the animation completes; hiding it at once would cut the
    // animation off.
    TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
      UIMgr::HideUI(*this);
    }));
  });
  giftLabelScrollView->Initialize(true);
  giftLabelScrollView->OnNewCell<GiftLabelItem>(
      [this](GiftLabelItem& cell) { cell.Event_GiftLabelButtonClick.Add(this, &GiftUICtrl::OnLabelClick); });
  GiftUIModel::Event_RefreshPack.Add(this, [this] {
    // The list has already been rebuilt when this event is raised, so it is only copied here.
    list = GiftUIModel::DataList();
    RefreshData();
  });
  TextExpansion::SetText(titleText, kTitle);
}

void GiftUICtrl::OnShow() {
  SoundMgr::PlayGameVioce(Sounds::kGiftCentre);
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear);
  list = GiftUIModel::GetAllGiftData();
  RefreshData();
}

// Taps shrink the count while the screen is open; the HUD gets the new number on closing.
void GiftUICtrl::OnHide() { GiftUIModel::Event_RefreshPackRedDot.Raise(GiftUIModel::BadgeCount()); }

void GiftUICtrl::RefreshData() {
  if (list.empty()) {
    giftLabelScrollView->Fill<GiftLabelItem>(0, [](GiftLabelItem&, int) {});
    HideAllPanels();
    return;
  }
  // The selected entry may have gone from the list, or nothing may have been selected yet; both
  // cases fall back to the first entry. This has to happen before the labels are filled, because
  // each compares its entry with `select`.
  const auto found = std::ranges::find(list, select);
  if (select && found != list.end()) {
    choiceIndex = static_cast<int>(found - list.begin());
  } else {
    select = list.front();
    choiceIndex = 0;
  }
  // ShowGift() silently skips a panel that doesn't exist, so the panels have to be created first.
  LoadGiftPredef();
  giftLabelScrollView->Fill<GiftLabelItem>(
      list, [](GiftLabelItem& cell, const Ref<GiftActivityData>& entry) { cell.SetData(entry); });
  ShowGift(select);
}

// Creates a panel the first time its kind turns up in the list and keeps it from then on. Entries
// of the same kind share one panel, which ShowGift() fills again for each.
void GiftUICtrl::LoadGiftPredef() {
  const auto make = [this](GiftType type) -> Handle<Node> {
    const Handle<Node> node = Templates::Instantiate(PanelName(type), packageTransform);
    node->SetLocalPosition(Vec3(0));
    node->SetLocalScale(1);
    return node;
  };
  for (const auto& entry : list) {
    switch (entry->type) {
      case GiftType::Level:
        if (!levelPackageUI) levelPackageUI = make(entry->type)->GetComponent<LevelPackageUI>();
        break;
      case GiftType::BaseCamp:
        if (!baseCampUpgradePackageUI) {
          baseCampUpgradePackageUI = make(entry->type)->GetComponent<BaseCampUpgradePackageUI>();
        }
        break;
      case GiftType::YuanPaid:
        if (!yuanPaidPackageUI) yuanPaidPackageUI = make(entry->type)->GetComponent<YuanPaidPackageUI>();
        break;
      case GiftType::Monster:
        if (!monsterPackageUI) monsterPackageUI = make(entry->type)->GetComponent<MonsterPackageUI>();
        break;
      case GiftType::LongTimeUnPaid:
        if (!notPaidPackageUI) notPaidPackageUI = make(entry->type)->GetComponent<NotPaidPackageUI>();
        break;
      case GiftType::OldPlayersReturn:
        if (!oldPlayersReturnPackageUI) {
          oldPlayersReturnPackageUI = make(entry->type)->GetComponent<OldPlayersReturnPackageUI>();
        }
        break;
      case GiftType::Glory:
        if (!levelGloryInterface) levelGloryInterface = make(entry->type)->GetComponent<LevelGloryInterface>();
        break;
      case GiftType::Bind:
        if (!bindingPackageUI) bindingPackageUI = make(entry->type)->GetComponent<BindingPackageUI>();
        break;
    }
  }
}

void GiftUICtrl::HideAllPanels() {
  for (const auto& package : {levelPackageUI, yuanPaidPackageUI, notPaidPackageUI, baseCampUpgradePackageUI,
                              oldPlayersReturnPackageUI, monsterPackageUI}) {
    if (package) package->SetActive(false);
  }
  // These two are not CustomPackagePanel types, so they can't join the list above.
  if (levelGloryInterface) levelGloryInterface->SetActive(false);
  if (bindingPackageUI) bindingPackageUI->SetActive(false);
}

void GiftUICtrl::ShowGift(const Ref<GiftActivityData>& entry) {
  HideAllPanels();
  const auto show = [&entry](const Handle<CustomPackagePanel>& package) {
    if (!package) return;
    package->SetActive(true);
    package->Init(entry);
  };
  switch (entry->type) {
    case GiftType::Level:
      // Sent each time the panel is shown, which includes opening and refreshing the screen, not
      // just a tap on the label.
      GameAnalysisMgr::GameAnalysisMethod(kLevelEvent);
      return show(levelPackageUI);
    case GiftType::BaseCamp:
      return show(baseCampUpgradePackageUI);
    case GiftType::YuanPaid:
      GameAnalysisMgr::GameAnalysisMethod(kPaidEvent);
      return show(yuanPaidPackageUI);
    case GiftType::Monster:
      GameAnalysisMgr::GameAnalysisMethod(kPaidEvent);
      return show(monsterPackageUI);
    case GiftType::LongTimeUnPaid:
      return show(notPaidPackageUI);
    case GiftType::OldPlayersReturn:
      return show(oldPlayersReturnPackageUI);
    case GiftType::Glory:
      if (levelGloryInterface) {
        levelGloryInterface->SetActive(true);
        levelGloryInterface->Show();
      }
      return;
    case GiftType::Bind:
      if (bindingPackageUI) {
        bindingPackageUI->SetActive(true);
        bindingPackageUI->Show(entry);
      }
      return;
  }
}

void GiftUICtrl::OnLabelClick(Handle<GiftLabelItem> cell) {
  select = cell->Data();
  choiceIndex = cell->Index();
  // Needed for the label that loses the selection as well as the one that gains it, and only right
  // after `select` has changed.
  for (const auto& visible : giftLabelScrollView->ItemList<GiftLabelItem>()) visible->Init();
  ShowGift(select);
}

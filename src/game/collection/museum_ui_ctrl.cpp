#include "game/collection/museum_ui_ctrl.h"

#include "base/debug.h"
#include "game/collection/museum_cells.h"
#include "game/collection/sliding_tab.h"
#include "game/hud/atlas_def.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MuseumUICtrl)

namespace {

using MuseumModel::kTabs;

// In the order of the tabs.
constexpr std::array<TextId, kTabs.size()> kTitleTexts{219000004, 219000014, 219000015};
constexpr std::array kTabLabels{"生物", "奇迹", "非奇迹"};

bool Waits(const Ref<MuseumUI_TypeData>& type) { return type->FirstWaiting().has_value(); }

}  // namespace

void MuseumUICtrl::OnCreate() {
  MuseumModel::Event_MuseumNeedPlayAnimationCountChanged.Add(this, &MuseumUICtrl::RefreshTitle);
  museumTabKDScrollView->OnNewCell<SlidingTab>([this](SlidingTab& cell) {
    cell.tabButton->onClick.Add(this, [this, cell = Handle(cell)] { ChooseTab(cell->Index()); });
  });
  museumTypeKDScrollView->Initialize(false);
  museumTypeKDScrollView->OnNewCell<MuseumUI_TypeItem>([this](MuseumUI_TypeItem& cell) {
    cell.itemButton->onClick.Add(this, [this, cell = Handle(cell)] { OpenType(cell->Index()); });
  });
  museumItemKDScrollView->Initialize(false);
  backButton->onClick.Add(this, [this] { RefreshUI({tab_, MuseumPosition::kAllTypes}); });
  locationButton->onClick.Add(this, &MuseumUICtrl::OnLocationButtonClick);
}

void MuseumUICtrl::OnShow(int tab, int typeIndex, int itemIndex) {
  Animation().SetAlphaIntervalValue(0, 1);
  RefreshUI({tab, typeIndex, itemIndex});
  museumTabKDScrollView->MoveTargetToCenter(ChoiceIndex());
}

void MuseumUICtrl::RefreshUI(const MuseumPosition& position) {
  tab_ = std::clamp(position.tab, kTabs.front(), kTabs.back());
  typeList_ = MuseumModel::GetMuseumTypeData(tab_);
  typeIndex_ = position.typeIndex < std::ssize(typeList_) ? position.typeIndex : MuseumPosition::kAllTypes;
  backButton->SetActive(ShowsEntries());
  museumItemKDScrollView->SetActive(ShowsEntries());
  museumTypeKDScrollView->SetActive(!ShowsEntries());
  ShowsEntries() ? ShowEntries(position.itemIndex) : ShowTypes();
  FillTabs();
  RefreshTitle();
}

void MuseumUICtrl::ShowTypes() {
  museumTypeKDScrollView->Fill<MuseumUI_TypeItem>(typeList_, [](auto& cell, const auto& type) { cell.SetData(*type); });
  const auto waiting = std::ranges::find_if(typeList_, Waits);
  museumTypeKDScrollView->MoveTargetToCenter(
      waiting == typeList_.end() ? 0 : static_cast<int>(waiting - typeList_.begin()));
}

void MuseumUICtrl::ShowEntries(int itemIndex) {
  // The list is in its place before any card is filled, or an entry could be revealed unseen.
  const auto& entries = typeList_[typeIndex_]->itemDataList;
  museumItemKDScrollView->Fill<MuseumUI_ObjectItem>(entries, [](auto&, const auto&) {});
  museumItemKDScrollView->MoveTargetToCenter(itemIndex);
  museumItemKDScrollView->Fill<MuseumUI_ObjectItem>(entries,
                                                    [](auto& cell, const auto& entry) { cell.SetData(entry); });
}

void MuseumUICtrl::FillTabs() {
  const std::size_t count = ShowsEntries() ? typeList_.size() : kTabs.size();
  museumTabKDScrollView->Fill<SlidingTab>(static_cast<int>(count), [this](SlidingTab& cell, int) { FillTab(cell); });
}

void MuseumUICtrl::FillTab(SlidingTab& cell) const {
  bool isLocked = false;
  bool waits = false;
  if (ShowsEntries()) {
    const Ref<MuseumUI_TypeData>& type = typeList_.at(cell.Index());
    cell.iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(type->TableData->handbookDisplay));
    isLocked = type->DiscoveredCount() == 0;
    waits = Waits(type);
  } else {
    const int tab = kTabs.at(cell.Index());
    cell.iconImage->SetSprite(SpriteAtlasUtil::LoadSprite(Format("tab_{0}", tab), AtlasDef::Museum));
    waits = std::ranges::any_of(MuseumModel::GetMuseumTypeData(tab), Waits);
  }
  cell.iconImage->SetActive(!isLocked);
  cell.padlock->SetActive(isLocked);
  cell.redDot->SetActive(waits && cell.Index() != ChoiceIndex());
  cell.ShowChoice(ChoiceIndex());
}

void MuseumUICtrl::RefreshTitle() {
  locationButton->SetActive(ShowsEntries() && MuseumModel::NeedPlayAnimation() > 0);
  if (ShowsEntries()) {
    const MuseumUI_TypeData& type = *typeList_[typeIndex_];
    titleText->SetText(Format(" {0} <size=36>(<color=#ffe229>{1}</color>/{2})</size>",
                              L10Mgr::GetText(TextId{type.TableData->name}), type.DiscoveredCount(), type.Size()));
    return;
  }
  int revealed = 0;
  int total = 0;
  for (const Ref<MuseumUI_TypeData>& type : typeList_) {
    revealed += type->RevealedCount();
    total += type->Size();
  }
  TextExpansion::SetText(titleText, kTitleTexts.at(ChoiceIndex()), revealed, total);
}

void MuseumUICtrl::ChooseTab(int index) {
  const Ref<MuseumUI_TypeData> type = ShowsEntries() ? typeList_.at(index) : nullptr;
  if (type && type->DiscoveredCount() == 0) return;
  Debug::LogFormat("点击了ObjectItem{0}", type ? std::to_string(type->TableData->id) : kTabLabels.at(index));
  SlidingTab::SetChoiceAnimation(*museumTabKDScrollView, ChoiceIndex(), index);
  RefreshUI(type ? MuseumPosition{tab_, index, type->FirstWaiting().value_or(0)}
                 : MuseumPosition{kTabs.at(index), MuseumPosition::kAllTypes});
}

void MuseumUICtrl::OpenType(int index) {
  const Ref<MuseumUI_TypeData> type = typeList_.at(index);
  Debug::LogFormat("点击了TypeItem{0}", L10Mgr::GetText(TextId{type->TableData->name}));
  if (type->DiscoveredCount() == 0) return;
  RefreshUI({tab_, index, type->FirstWaiting().value_or(0)});
  museumTabKDScrollView->MoveTargetToCenter(index);
}

void MuseumUICtrl::OnLocationButtonClick() {
  for (const auto& cell : museumItemKDScrollView->ItemList<MuseumUI_ObjectItem>()) cell->StopAnimatPlay();
  RefreshUI(MuseumModel::GetShowMuseumUIData());
  museumTabKDScrollView->MoveTargetToCenter(ChoiceIndex());
}

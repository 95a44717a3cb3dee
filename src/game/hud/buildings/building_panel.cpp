/*
 * Holds the parts that the building panels share: the value bar, the links that open a picture,
 * the research offer and the base panel. The base panel reaches its labels through Widgets, so
 * Describe and the OK button work on the view of the derived panel. ResearchOffer does not hide
 * anything itself; it raises its events and leaves that to the panel that listens.
 */
#include "game/hud/buildings/building_panel.h"

#include "engine/text/text_label_event.h"
#include "game/defence/laboratory_model.h"
#include "game/hud/hud_util.h"
#include "game/hud/icon_tips.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "l10n/time_texts.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(StatBar)
REGISTER_COMPONENT(ObjectLinks)
REGISTER_COMPONENT(ResearchOffer)

namespace {

constexpr TextId kResearchTimeText{213000096};
constexpr TextId kNeedsHeadquartersText{213000097};

}  // namespace

void StatBar::Show(int current, std::optional<int> next, int top) {
  // With 200 now, 250 next and 400 at the top, the shares are 0.5 and 0.625 and the text reads 200
  // + 50. Without a next level the second share is 0 and the text is the current value alone.
  Show(Hud::Share(current, top), Hud::Share(next.value_or(0), top),
       next ? Format("{0}<color=#139959> + {1}</color>", current, *next - current) : std::to_string(current));
}

void StatBar::Show(float currentShare, float nextShare, std::string_view text) {
  sliderImageF->SetFillAmount(currentShare);
  sliderImageH->SetFillAmount(nextShare);
  valueText->SetText(text);
}

void ObjectLinks::OnAwake() {
  GetComponent<TextLabelEvent>()->onLinkSelection.Add(this, [this](const std::string& link, const std::string&, int) {
    const std::optional<int> id = Strings::Parse<int>(link);
    // A link that is not a number leaves the picture on show untouched.
    if (!id) return;
    PoolMgr_UIIconTip.RecycleAll();
    const Loan<UIIconTip> tip = PoolMgr_UIIconTip.Get();
    tip->InitIconImage(*id);
    // Last on the screen, in front of the panel and all that it holds.
    tip->GetNode().SetParent(GetNode().GetComponentInParent<UIBase>()->GetNode());
    tip->GetNode().SetLocalScale(1);
    tip->GetNode().SetPosition(iconTipTransform->Position());
  });
}

void ResearchOffer::OnAwake() {
  laboratoryUpgradeButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool enough, int diamonds) {
        onAnswered.Raise();
        // An answer of (true, 0) goes on and sends 0 diamonds, (false, 30) goes on and sends 30,
        // and (false, 0) stops here after `onAnswered`.
        if (!enough && diamonds < 1) return;
        LaboratoryModel::Server_ResearchRoomUpgradeEvent(objectType_, enough ? 0 : diamonds);
        onStarted.Raise();
      });
}

void ResearchOffer::Show(const MapObjectGameData& building) {
  objectType_ = building.basicTableData->objectType;
  const auto row = TableDataMgr::GetTopResearchUpgradeForId(building.Id());
  // Both sides are ids of headquarters, where a higher level has a higher id.
  const bool allowed = MapMgr::BaseCampID >= row->houseLevel;
  upgradeText->SetActive(!allowed);
  upgradeTimeText->SetActive(allowed);
  if (allowed) {
    upgradeTimeText->SetText(L10Mgr::GetText(kResearchTimeText) +
                             ComUtil::ConverTimestampToCountdown(row->researchTime));
  } else {
    const std::string name = L10Mgr::GetText(TableDataMgr::GetSingleMapObjectTableData(row->houseLevel)->name);
    // The link carries the id of the headquarters as a plain number, the form that ObjectLinks
    // parses.
    TextExpansion::SetText(upgradeText, kNeedsHeadquartersText,
                           Format("<u><link={0}>{1}</link></u>", row->houseLevel, name));
  }
  laboratoryUpgradeButton->SetAvailable(allowed);
  // The price is set even when the headquarters is too low, so the player sees it beside the
  // requirement.
  laboratoryUpgradeButton->InitData(row->consumeResource->id, row->consumeResource->count, false);
}

void BuildingPanel::OnCreate() {
  Widgets().okButton->onClick.Add(this, [this] { Close(); });
}

void BuildingPanel::Describe(int id) {
  // A picture opened from a link during an earlier show could otherwise still stand over the
  // panel.
  PoolMgr_UIIconTip.RecycleAll();
  const auto row = TableDataMgr::GetSingleMapObjectTableData(id);
  TextExpansion::SetText(Widgets().titleText, row->name);
  TextExpansion::SetText(Widgets().objectDesText, row->describe);
  ShowPicture(id);
}

void BuildingPanel::ShowPicture(int id) {
  // An id without a row keeps the present picture. Callers rely on this when they pass the id
  // after the top level.
  if (TableDataMgr::TryGetSingleMapObjectTableData(id))
    Widgets().towerImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(id));
}

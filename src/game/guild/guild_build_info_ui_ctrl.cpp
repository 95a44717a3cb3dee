/*
 * Fills the guild hall window from GuildModel and the tables. OnCreate does what stays the same,
 * the close handler and the building's picture, while OnShow reads the rest afresh at every
 * showing. Nothing here listens to the model's events, so a change of guild or a newly lent
 * monster appears at the next showing.
 */
#include "game/guild/guild_build_info_ui_ctrl.h"

#include "game/guild/guild_model.h"
#include "game/guild/guild_rules.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildBuildInfoView)
REGISTER_COMPONENT(GuildBuildInfoUICtrl)

namespace {

constexpr TextId kGuildHallText{214000143};

}  // namespace

void GuildBuildInfoUICtrl::OnCreate() {
  view->okButton->onClick.Add(this, [this] { Close(); });
  view->buildingIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(ObjectId::kGuildBuilding));
}

void GuildBuildInfoUICtrl::OnShow() {
  view->lifeValueHText->SetText(ToText(TableDataMgr::GetSingleTowerTableData(ObjectId::kGuildBuilding)->bloodVolume));
  view->desText2->SetActive(!GuildModel::HaveGuild());
  view->haveGuildSceneObject->SetActive(GuildModel::HaveGuild());
  // The texts depend on guildData itself, which is null between a login and the server's reply;
  // the hall's general texts stand in then.
  if (const Ref<GuildData> guild = GuildModel::guildData) {
    view->titleText->SetText(guild->name);
    view->objectDesText->SetText(guild->announcement);
    view->memberCountText->SetText(std::to_string(guild->MemberCount()));
    TextExpansion::SetText(view->positionText, GuildModel::GetGuildOffectText(GuildModel::office));
  } else {
    TextExpansion::SetText(view->titleText, kGuildHallText);
    TextExpansion::SetText(view->objectDesText,
                           TableDataMgr::GetSingleMapObjectTableData(ObjectId::kGuildBuilding)->describe);
  }

  const auto assistance = GuildModel::GetSelfAssistanceData();
  // A request exists before anybody has answered it, with monsterId still 0, so the request alone
  // does not mean a monster was lent.
  const bool reinforced = assistance && assistance->monsterId > 0;
  view->donationIcon->SetActive(reinforced);
  view->donationEmptyTipText->SetActive(!reinforced);
  if (reinforced) view->donationIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(assistance->monsterId));
}

#include "game/guild/guild_build_info_ui_ctrl.h"

#include "game/guild/guild_model.h"
#include "game/guild/guild_rules.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildBuildInfoUICtrl)

namespace {

constexpr TextId kGuildHallText{214000143};

}  // namespace

void GuildBuildInfoUICtrl::OnCreate() {
  okButton->onClick.Add(this, [this] { Close(); });
  buildingIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(ObjectId::kGuildBuilding));
}

void GuildBuildInfoUICtrl::OnShow() {
  lifeValueHText->SetText(ToText(TableDataMgr::GetSingleTowerTableData(ObjectId::kGuildBuilding)->bloodVolume));
  desText2->SetActive(!GuildModel::HaveGuild());
  haveGuildSceneObject->SetActive(GuildModel::HaveGuild());
  if (const Ref<GuildData> guild = GuildModel::guildData) {
    titleText->SetText(guild->name);
    objectDesText->SetText(guild->announcement);
    memberCountText->SetText(std::to_string(guild->MemberCount()));
    TextExpansion::SetText(positionText, GuildModel::GetGuildOffectText(GuildModel::office));
  } else {
    TextExpansion::SetText(titleText, kGuildHallText);
    TextExpansion::SetText(objectDesText,
                           TableDataMgr::GetSingleMapObjectTableData(ObjectId::kGuildBuilding)->describe);
  }

  const auto assistance = GuildModel::GetSelfAssistanceData();
  const bool reinforced = assistance && assistance->monsterId > 0;
  donationIcon->SetActive(reinforced);
  donationEmptyTipText->SetActive(!reinforced);
  if (reinforced) donationIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(assistance->monsterId));
}

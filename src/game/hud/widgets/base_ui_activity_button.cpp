/*
 * Ties one offer to its button: `InitData` stores the record and picks the icon, a tap opens the
 * offer's screen with that record, and each update rewrites the time left.
 */
#include "game/hud/widgets/base_ui_activity_button.h"

#include "framework/com_util/number_texts.h"
#include "game/hud/hud_util.h"
#include "game/shop/customize_activity_model.h"
#include "game/shop/customize_activity_ui_ctrl.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(BaseUIActivityButton)

void BaseUIActivityButton::OnAwake() {
  baseUIActivityButton->onClick.Add(this, [this] { UIMgr::ShowUI<CustomizeActivityUICtrl>(data_); });
}

void BaseUIActivityButton::InitData(Ref<CustomizeActivitySqliteData> data) {
  static const std::map<int, std::string> kIconByType{
      {1, "Level"}, {4, "yff"}, {5, "monster"}, {6, "longTime"}, {7, "oldPlayer"}};
  data_ = std::move(data);
  const auto row =
      TableDataMgr::GetSingleActivityTemplateTableData(static_cast<int>(data_->customPackageItem.templateid()));
  // A type without an entry, such as 2, leaves the sprite as it was.
  if (const auto icon = kIconByType.find(row->activityType); icon != kIconByType.end())
    Hud::ShowCampSprite(*content, "CustomizeActivityicon_" + icon->second);
}

void BaseUIActivityButton::OnUpdate() {
  // The record is empty until `InitData`, so the time waits for it.
  if (data_) timeText->SetText(ComUtil::GetTimeStr2(data_->RemainTime()));
}

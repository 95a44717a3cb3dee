#include "game/guild/screens/guild_choosers.h"

#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildOption)
REGISTER_COMPONENT(GuildLimitUICtrl)
REGISTER_COMPONENT(ChooseGuildIconUICtrl)
REGISTER_COMPONENT(GuildCombatJionSelectUICtrl)

namespace {

constexpr Color kUnselectedInk = Color::FromHex(0x7D5526);
constexpr int kOfferedEmblems = 10;

}  // namespace

void GuildOption::OnAwake() {
  GetComponent<Button>()->onClick.Add(this, [this] {
    if (const Action choose = choose_) choose();  // a copy, since choosing redraws this cell
  });
}

void GuildOption::Show(bool chosen, Action choose) {
  choose_ = std::move(choose);
  GetComponent<Button>()->SetInteractable(!chosen);
  mark->SetActive(chosen);
  optionText->SetColor(chosen ? Colors::kWhite : kUnselectedInk);
}

void GuildLimitUICtrl::OnCreate() {
  confirmButton->onClick.Add(this, [this] { Close([this] { callback_(currentChoiceLimit_); }); });
}

void GuildLimitUICtrl::OnShow(GuildLimit current, std::function<void(const GuildLimit&)> callback) {
  callback_ = std::move(callback);
  Mark(current);
}

void GuildLimitUICtrl::Mark(const GuildLimit& limit) {
  currentChoiceLimit_ = limit;
  limitList->Fill<GuildOption>(TableDataMgr::GetAllGuildLimitTableData(),
                               [this](GuildOption& cell, const GuildLimit& row) {
                                 cell.optionText->SetText(GuildModel::GuildLimitTextIndex(row));
                                 cell.Show(row == currentChoiceLimit_, [this, row] { Mark(row); });
                               });
}

void ChooseGuildIconUICtrl::OnShow(int current, std::function<void(int)> callback) {
  callback_ = std::move(callback);
  Mark(current);
}

void ChooseGuildIconUICtrl::Mark(int icon) {
  currentChoiceIcon_ = icon;
  iconList->Fill<GuildOption>(kOfferedEmblems, [this](GuildOption& cell, int index) {
    const int emblem = index + 1;
    cell.optionIcon->SetActive(true);
    cell.optionIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(emblem));
    cell.Show(emblem == currentChoiceIcon_, [this, emblem] { Mark(emblem); });
  });
}

void ChooseGuildIconUICtrl::OnCloseButtonClick() {
  Close([this] {
    if (callback_) callback_(currentChoiceIcon_);
  });
}

void GuildCombatJionSelectUICtrl::OnCreate() {
  confirmButton->onClick.Add(this, [this] {
    if (IsClosing()) return;
    callback_(attend_);
    Close();
  });
}

void GuildCombatJionSelectUICtrl::OnShow(bool current, TextId title, TextId yes, TextId no,
                                         std::function<void(bool)> callback) {
  callback_ = std::move(callback);
  TextExpansion::SetText(titleText, title);
  TextExpansion::SetText(attendButton->optionText, yes);
  TextExpansion::SetText(notAttendButton->optionText, no);
  Mark(current);
}

void GuildCombatJionSelectUICtrl::Mark(bool attend) {
  attend_ = attend;
  attendButton->Show(attend, [this] { Mark(true); });
  notAttendButton->Show(!attend, [this] { Mark(false); });
}

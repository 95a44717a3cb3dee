/*
 * Opens the window that suits an item, and the overlay for a wait on the server. Each item
 * function first asks whether the id is a monster and, if so, opens the monster window; other
 * items get the detail window, the purchase dialog or a pooled bubble. The two bubble functions
 * share ShowItemMsg and differ only in the method that places the bubble.
 */
#include "game/common/com_util/item_windows.h"

#include "game/account/third_party_avatar_mgr.h"
#include "game/animation/message_dialogue_window.h"
#include "game/app/game_mgr.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/common/dialogs/buy_item_dialog_ui_ctrl.h"
#include "game/common/dialogs/item_detail_ui_ctrl.h"
#include "game/hud/link_server_ui_ctrl.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace ComUtil {
namespace {

Handle<MonsterMsgUICtrl> ShowMonster(int id) {
  return UIMgr::ShowUI<MonsterMsgUICtrl>(TableDataMgr::GetSingleMapObjectTableData(id));
}

// Map objects are tried first, then supplies from the variable table. An id in neither table has
// no description, and so gets no bubble.
std::optional<TextId> DescriptionOf(int id) {
  if (const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id)) return row->describe;
  if (const auto row = TableDataMgr::TryGetSingleVariableTableData(id)) return row->describe;
  return std::nullopt;
}

// `init` is a pointer to one of the bubble's own methods, called through std::invoke. The loan
// comes back empty for a monster or an id without a description, so callers must test it.
template <class Init>
Loan<MessageDialogueWindow> ShowItemMsg(int id, Vec3 position, int der, Init init) {
  constexpr float kMaxWidth = 300;
  if (TableDataMgr::TryGetSingleMonsterTableData(id)) {
    ShowMonster(id);
    return {};
  }
  // Looked up before the pool is asked, so an id without a description takes no bubble out of it.
  const std::optional<TextId> description = DescriptionOf(id);
  if (!description) return {};
  const Loan<MessageDialogueWindow> bubble = PoolMgr_MessageDialogueWindow.GetDialogueWindow();
  std::invoke(init, *bubble, position, der, L10Mgr::GetText(*description), kMaxWidth, true);
  return bubble;
}

}  // namespace

void ShowItemDetailUI(int id) {
  if (!ObjectInfo(id).IsMonster) {
    UIMgr::ShowUI<ItemDetailUICtrl>(id);
  } else if (const auto window = ShowMonster(id)) {
    window->DisableDirectionButton();
  }
}

void BuyItemDetailUI(int id, const Article& price, Action callback) {
  if (!ObjectInfo(id).IsMonster) {
    UIMgr::ShowUI<BuyItemDialogUICtrl>(id, price)->callback = std::move(callback);
  } else if (const auto window = ShowMonster(id)) {
    window->DisableDirectionButton();
    // The monster window takes over the purchase callback here, just as the dialog does in the
    // other branch.
    window->callback = std::move(callback);
  }
}

Loan<MessageDialogueWindow> ShowItemMsgUpDown(int id, Vec3 position, int der) {
  return ShowItemMsg(id, position, der, &MessageDialogueWindow::InitUpAndDown);
}

Loan<MessageDialogueWindow> ShowItemMsgLeftRight(int id, Vec3 position, int der) {
  return ShowItemMsg(id, position, der, &MessageDialogueWindow::InitLeftAndRight);
}

void ShowLinkServerUI(bool showInteracting) {
  // A request made while the game connection is down is never sent, and no reply would hide the screen again.
  if (!GameMgr::GameNetMgr().IsConnected()) return;
  const Handle<LinkServerUICtrl> overlay = UIMgr::ShowUI<LinkServerUICtrl>();
  if (showInteracting) {
    overlay->ShowInteracting();
  } else {
    overlay->ShowShopping();
  }
}

void HideLinkServerUI() {
  // ShowLinkServerUI may have opened nothing, so this checks first. A reply handler can call it
  // without knowing whether the overlay came up.
  if (UIMgr::IsOpen<LinkServerUICtrl>()) UIMgr::HideUI<LinkServerUICtrl>();
}

void ShowAvatar(Image& image, const std::string& avatarUrl,
                std::function<void(const std::string& url, Ref<Sprite> sprite)> callback) {
  // Set before the request, so the image has a picture while the other is fetched or if it cannot
  // be had. Putting the fetched sprite in place is left to the callback, which also gets the
  // address and can tell which request was answered.
  image.SetSprite(SpriteAtlasUtil::LoadSprite(kDefaultAvatar));
  ThirdPartyAvatarMgr::GetThirdPartyAvatar(avatarUrl, std::move(callback));
}

}  // namespace ComUtil

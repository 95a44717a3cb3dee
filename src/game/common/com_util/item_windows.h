// The small windows that any feature may open: about an item, and for a wait on the server.
#pragma once

#include <functional>
#include <string>

#include "base/geometry.h"
#include "base/handle.h"
#include "base/ref.h"
#include "game/common/object_info.h"

class Image;
class MessageDialogueWindow;
struct Article;
struct Sprite;

namespace ComUtil {

/// Not kept, so that its name follows the language.
inline ObjectInfo GetMapObjectInfo(int id) { return ObjectInfo(id); }

// A monster gets the monster window in all four.

void ShowItemDetailUI(int id);
/// `callback` runs after a purchase.
void BuyItemDetailUI(int id, const Article& price, Action callback);
/// A bubble with the item's description, on the side `der` of a world position. It hides by itself.
Loan<MessageDialogueWindow> ShowItemMsgUpDown(int id, Vec3 position, int der);
Loan<MessageDialogueWindow> ShowItemMsgLeftRight(int id, Vec3 position, int der);

/// Blocks the screen while the player waits for a reply: with a spinner, or else as a purchase. Not while the game
/// connection is down, when the request that follows is not sent.
void ShowLinkServerUI(bool showInteracting = true);
void HideLinkServerUI();

inline constexpr char kDefaultAvatar[] = "icon_avatar";
/// Shows the default avatar at once, and calls back if the picture of that address can be had.
void ShowAvatar(Image& image, const std::string& avatarUrl,
                std::function<void(const std::string& url, Ref<Sprite> sprite)> callback);

}  // namespace ComUtil

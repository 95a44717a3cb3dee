/*
 * Opens the prop screens one after another in a single session and works their buttons, with the
 * prop's amount set straight in the model. The amount decides what the use button does: at 0 a
 * toast appears, at 2 nothing visible happens. PropList and ShownPanel look things up afresh at
 * each call, as the screens come and go between steps.
 */
#include "base/strings.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "game/account/props_model.h"
#include "game/hud/props/prop_screens.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "ui/ui_mgr.h"

namespace {

constexpr auto kHourglass = static_cast<data::Variable>(1001);

Handle<KDScrollView> PropList(Player& player) {
  return player.Find("PropUI/kDScrollView")->GetComponent<KDScrollView>();
}

/// The screen rectangle of the panel of the shown label that holds the text.
Rect ShownPanel(std::string_view text) {
  // Searches every root of the scene and takes the first running label that contains the text. If
  // there is none, the test is marked as failed but goes on with an empty rectangle.
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
      if (label->IsRunning() && Strings::Contains(label->Text(), text)) {
        return label->GetNode().Parent()->GetComponent<RectTransform>()->ScreenRect();
      }
    }
  }
  ADD_FAILURE() << text << " is not shown";
  return {};
}

}  // namespace

// Nothing in the game grants props, so the journey puts one in the model as a grant would.
TEST(Props, TheListOpensAPropWhoseUseWantsOneAtHandAndTheExchangeOnlyCloses) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    UIMgr::ShowUI<PropUICtrl>();
    player.RunFor(600ms);
    EXPECT_EQ(PropList(player)->DataCount(), 0);
    player.Tap("PropUI/closeButton");
    player.RunFor(600ms);
    EXPECT_FALSE(UIMgr::IsOpen<PropUICtrl>());

    // An amount of 0 still makes an entry, so the prop is listed and can be opened with none at
    // hand.
    PropsModel::PropsDataDic()[kHourglass] = 0;
    UIMgr::ShowUI<PropUICtrl>();
    player.RunFor(600ms);
    player.Shot("props");
    ASSERT_EQ(PropList(player)->DataCount(), 1);
    player.Tap(PropList(player)->GetItem(0)->GetNode());
    player.RunFor(600ms);
    ASSERT_TRUE(UIMgr::IsOpen<UsePropUICtrl>());
    EXPECT_TRUE(IsShown("Hourglass") && IsShown("A prop of the isle. Keep it until it can be used."));
    player.Tap("UsePropUI/useButton");
    // This wait is short because the toast has to be still on the screen when it is looked for.
    player.RunFor(300ms);
    player.Shot("props_none_left");
    EXPECT_TRUE(IsShown("You have none left"));
    // The toast rests in the middle of the screen, between the lines of the description and the buttons.
    const Rect toast = ShownPanel("You have none left");
    const Handle<Label> description = player.Find("UsePropUI/desText")->GetComponent<Label>();
    const Rect box = description->GetRect().ScreenRect();
    // Turns the height of the text into screen units by the scale of its box. A text 40 high in a
    // box of 100 that covers 150 on the screen takes up 60, so with its middle at 300 it reaches
    // from 270 to 330, and the toast must lie wholly outside that.
    const float lines = description->PreferredHeight() * box.Height() / description->GetRect().Height();
    const float middle = (box.min.y + box.max.y) / 2;
    EXPECT_TRUE(toast.max.y < middle - lines / 2 || toast.min.y > middle + lines / 2);
    EXPECT_FALSE(toast.Overlaps(player.Find("UsePropUI/useButton")->GetComponent<RectTransform>()->ScreenRect()));

    // Lets the first toast disappear. Otherwise it could be taken for a new one when the button is
    // tapped with two props at hand.
    player.RunFor(3s);
    PropsModel::PropsDataDic()[kHourglass] = 2;
    player.Tap("UsePropUI/useButton");
    player.RunFor(300ms);
    EXPECT_FALSE(IsShown("You have none left"));
    EXPECT_TRUE(UIMgr::IsOpen<UsePropUICtrl>());  // using a prop does nothing more
    player.Tap("UsePropUI/cancleButton");
    player.RunFor(600ms);
    EXPECT_FALSE(UIMgr::IsOpen<UsePropUICtrl>());
    UIMgr::HideUI<PropUICtrl>();

    UIMgr::ShowUI<PropExchangeDiamondUICtrl>();
    player.RunFor(600ms);
    player.Shot("prop_exchange");
    player.Tap("PropExchangeDiamondUI/recieveButton");
    player.RunFor(600ms);
    EXPECT_TRUE(UIMgr::IsOpen<PropExchangeDiamondUICtrl>());
    player.Tap("PropExchangeDiamondUI/cancelButton");
    player.RunFor(600ms);
    EXPECT_FALSE(UIMgr::IsOpen<PropExchangeDiamondUICtrl>());
  });
}

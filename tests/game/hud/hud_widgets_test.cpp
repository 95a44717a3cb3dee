// The small widgets of the heads-up displays, each in a bare screen.
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/layout/templates.h"
#include "engine/text/label.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/activities/activity_model.h"
#include "game/hud/activity_entrance_item.h"
#include "game/hud/bars/hp_bar.h"
#include "game/hud/clear_of_display.h"
#include "game/hud/menu/semicircle_component.h"
#include "game/hud/panels/map_panels.h"
#include "game/hud/screens/map_loading_ui_ctrl.h"
#include "net/server_callback.h"
#include "network.pb.h"
#include "support/ui/interface_test.h"
#include "ui/ui_mgr.h"

using namespace std::chrono_literals;

namespace {

class HudWidgets : public InterfaceTest {
 protected:
  HudWidgets() { TimerMgr::ResetSeverTimestamp(DateTime(2026, 5, 6, 12).ToUnixMs(), 0); }
  ~HudWidgets() override { ActivityModel::ClearData(); }

  static void Announce(data::ActivityType type, int startsIn, int endsIn) {
    network::GetActivitySummaryDataResponse summary;
    data::ActivitySummaryData& activity = *summary.add_openlist();
    activity.set_type(type);
    activity.set_starttime(TimerMgr::TimestampSecond() + startsIn);
    activity.set_endtime(TimerMgr::TimestampSecond() + endsIn);
    ActivityModel::ServerCallBackHandler()({.receivedData = summary.SerializeAsString()});
  }
};

TEST_F(HudWidgets, AnActivityEntranceShowsOnlyWhileItsOwnActivityIsOpen) {
  // The festival opened before its entrance was made.
  Announce(data::ActivityTypeFestival, -60, 3600);
  Templates::InstantiateText(R"(<Screen>
    <ActivityEntrance name="festival" activityType="7" icon="hud_festival"/>
    <ActivityEntrance name="hatching" activityType="6" icon="hud_hatching"/>
  </Screen>)");
  RunFor(100ms);
  const auto shown = [this](std::string_view entrance) { return CanTap(std::string(entrance) + "/button"); };
  EXPECT_TRUE(shown("festival"));
  EXPECT_FALSE(shown("hatching"));
  EXPECT_EQ(Find("festival/text")->GetComponent<Label>()->Text(), "59:59");

  // A summary replaces what came before: an announced but waiting activity does not open its entrance.
  Announce(data::ActivityTypeMerge, 600, 3600);
  RunFor(100ms);
  EXPECT_FALSE(shown("hatching"));

  Announce(data::ActivityTypeMerge, -1, 3600);
  RunFor(100ms);
  EXPECT_TRUE(shown("hatching"));
  EXPECT_FALSE(shown("festival")) << "the new summary has no festival";
  Shot("activity_entrance");
  ActivityModel::CloseOneActivity(ActivityModel::GetActivity(data::ActivityTypeMerge));
  RunFor(100ms);
  EXPECT_FALSE(shown("hatching"));
}

TEST_F(HudWidgets, AWorldBarSortsEachPartOnItsOwnInFrontOfItsObject) {
  const auto bar = Templates::Instantiate("HpBar")->GetComponent<HpBar>();
  bar->SetSortingLayer(ComUtil::SL_OBJECT, 300);
  std::vector<int> orders;
  for (const Handle<Canvas>& canvas : bar->GetNode().GetComponentsInChildren<Canvas>(Inactive::Include)) {
    EXPECT_EQ(canvas->SortingLayer(), ComUtil::SL_OBJECT);
    orders.push_back(canvas->SortingOrder());
  }
  EXPECT_EQ(orders, (std::vector{304, 305, 306, 307})) << "track, fill, text and what it holds";

  // The nest's bar goes on the layer in front of the nest's own.
  struct Next {
    std::string_view layer, next;
  };
  for (const auto& [layer, next] :
       {Next{ComUtil::SL_OBJECT, ComUtil::SL_OBJECT_MASK}, Next{ComUtil::SL_FloatingCanvas, ComUtil::SL_UI},
        Next{ComUtil::SL_Quit, ComUtil::SL_Quit}, Next{"Unheard", "Unheard"}})
    EXPECT_EQ(ComUtil::NextSortingLayer(layer), next) << layer;
}

TEST_F(HudWidgets, AnAttackersBarTurnsRedWhenLittleOfItsWidthIsLeft) {
  const auto bar = Templates::Instantiate("HpBar")->GetComponent<HpBar>();
  const Color healthy = Color::FromHex(0x82DC3B), dying = Color::FromHex(0xFF0A38);
  struct Case {
    bool offensive;
    float value;
    Color color;
  };
  // The bar is wider than a unit, so a fifth of it is still far from the end.
  ASSERT_GT(bar->FullWidth() * 0.2f, 0.25f);
  for (const Case& hit : {Case{true, 0.2f, healthy}, Case{true, 0.25f / bar->FullWidth() - 0.01f, dying},
                          Case{false, 0.05f, Color::FromHex(0xCC02FE)}}) {
    bar->Initialize(1, hit.offensive, false);
    bar->SetHpValue(hit.value);
    EXPECT_EQ(bar->GetNode().FindDescendant("forceground")->GetComponent<Image>()->GetColor(), hit.color) << hit.value;
  }
}

TEST_F(HudWidgets, OnlyTheUpgradeFlowerPanelKeepsTheTurnItHadWhenItIsLentAgain) {
  const auto lend = [](auto get, auto& pool) {
    get(Vec3(1, 2, 0))->GetNode().SetRotation({0, 0, 30});
    pool.RecycleAll();
    const auto again = get(Vec3(3, 4, 0));
    EXPECT_EQ(again->GetNode().Position(), Vec3(3, 4, 0));
    EXPECT_EQ(again->GetNode().LocalScale(), Vec3(0.01f));
    return again->GetNode().Rotation().z;
  };
  EXPECT_NEAR(lend(GetUpgradeFlowerViewCtrl, PoolMgr_UpgradeFlowerViewCtrl), 30, 1e-3);
  EXPECT_NEAR(lend(GetPrayForRainInGameCtrl, PoolMgr_PrayForRainInGameCtrl), 0, 1e-3);
}

TEST_F(HudWidgets, AFansButtonGoesBackOnlyToThePoolOfItsEntryAndComesAgainAsItWasLeft) {
  using namespace PoolMgr_SemicircleComponentItem;
  using enum SemicircleComponentType;
  EXPECT_FALSE(GetSemicircleComponentItem(Null));

  const Handle<SemicircleComponentItem> detail = GetSemicircleComponentItem(Detail);
  const Handle<Node> root = detail->GetNode().Parent();
  EXPECT_EQ(root->LocalScale(), ResMgr::Load<Node>("SemicircleComponentItem_Detail")->LocalScale())
      << "its world-space canvas keeps its own scale";
  root->SetLocalScale(2);
  RecycleOneSemicircleComponentItem(Upgrade, detail);
  EXPECT_TRUE(root->ActiveSelf()) << "not lent for that entry";
  RecycleOneSemicircleComponentItem(Detail, detail);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(GetSemicircleComponentItem(Detail), detail);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(root->LocalScale(), Vec3(2));

  const Handle<SemicircleComponentItem> upgrade = GetSemicircleComponentItem(Upgrade);
  RecycleAllSemicircleComponentItem();
  EXPECT_FALSE(root->ActiveSelf() || upgrade->GetNode().Parent()->ActiveSelf());
  RecycleOneSemicircleComponentItem(Detail, detail);
  EXPECT_EQ(GetSemicircleComponentItem(Upgrade), upgrade);
}

}  // namespace

TEST_F(HudWidgets, TheMapLoadingScreenCountsWholePercentsAndItsDotsStartAgainWithEachReport) {
  const auto screen = UIMgr::ShowUI<MapLoadingUICtrl>();
  screen->SetInfo(true);
  const auto text = [this](std::string_view name) { return Find(name)->GetComponent<Label>()->Text(); };
  struct Report {
    float share;
    const char* shown;
    float fill;
  };
  for (const auto& [share, shown, fill] :
       {Report{0.4999f, "Loading......(49)%", 0.4999f}, Report{0.999f, "Loading......(99)%", 0.999f},
        Report{1.2f, "Loading......(100)%", 1}}) {
    screen->SetMapLoadValue(share);
    EXPECT_EQ(text("progressText"), shown);
    EXPECT_FLOAT_EQ(Find("loadingSlider")->GetComponent<Image>()->FillAmount(), fill);
  }

  // One dot more each second, from none to five, and none again in the sixth.
  RunFor(500ms);
  std::vector<std::string> labels;
  for (int second = 0; second < 8; ++second) {
    labels.push_back(text("desText"));
    RunFor(1s);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Map Loading", "Map Loading.", "Map Loading..", "Map Loading...",
                                              "Map Loading....", "Map Loading.....", "Map Loading", "Map Loading."}));
  // A report takes the dots off; they grow again from the next second, where the count had come to.
  EXPECT_EQ(text("desText"), "Map Loading..");
  screen->SetMapLoadValue(0.5f);
  EXPECT_EQ(text("desText"), "Map Loading");
  RunFor(1s);
  EXPECT_EQ(text("desText"), "Map Loading.");

  // Without the bar the label has no dots.
  screen->SetInfo(false);
  screen->SetMapLoadValue(0.5f);
  RunFor(3s);
  EXPECT_EQ(text("desText"), "Map Loading");

  Speak(101);
  screen->SetInfo(true);
  screen->SetMapLoadValue(0.49f);
  EXPECT_EQ(text("progressText"), "加载中......(49)%");
  Shot("map_loading_zh");
}

TEST_F(HudWidgets, TheLowestButtonsOfEachHudKeepTheirCaptionsOffTheEdgeAndTheVersionLine) {
  const Handle<Node> mask = Templates::Instantiate("ScreenMask");
  mask->GetComponentInChildren<Label>()->SetText("1000013_1.0.0_202612291953_22");
  for (const char* name : {"BaseCampUI", "DefensiveSceneUI", "VisitOthersUI"}) {
    SCOPED_TRACE(name);
    const Handle<Node> hud = Templates::Instantiate(name);
    RunFor(1s);
    const Rect version = Find("ScreenMask/gameInfo")->GetComponent<RectTransform>()->ScreenRect();
    int captions = 0;
    for (const Handle<Label>& caption : hud->GetComponentsInChildren<Label>()) {
      const Rect area = caption->GetRect().ScreenRect();
      if (caption->Text().empty() || area.min.y > 120) continue;
      ++captions;
      EXPECT_GE(area.min.y, 6) << caption->Text();
      EXPECT_FALSE(area.Overlaps(version)) << caption->Text();
    }
    EXPECT_GT(captions, 0);
    Shot(std::string("hud_edge_") + name);
    hud->Destroy();
  }
}

// A bubble over the map keeps clear of what a player sees of the display: not of a sparkle whose colour is clear until
// it twinkles, a button faded out or switched off, a picture with nothing to draw, nor the glow around the tracked task
// once it is done, which is wider than the tracker and pushed a sealed area's tip far down the camp.
TEST_F(HudWidgets, ABubbleKeepsClearOnlyOfWhatTheDisplayShows) {
  const Handle<Node> display = Templates::InstantiateText(R"(<Screen>
    <Image name="shown" sprite="task_sparkle" anchor="top-left" pos="100 -100" size="80"/>
    <Image name="clear" sprite="task_sparkle" anchor="top-left" pos="300 -100" size="80" color="#fff0"/>
    <Image name="faded" with="CanvasGroup" alpha="0" sprite="task_sparkle" anchor="top-left" pos="500 -100" size="80"/>
    <Image name="off" sprite="task_sparkle" anchor="top-left" pos="700 -100" size="80"/>
    <Image name="nothing" anchor="top-left" pos="900 -100" size="80"/>
    <Box name="flashHolder" anchor="top-left" pos="400 -400" size="330 100"/>
  </Screen>)");
  Find("off")->GetComponent<Image>()->SetEnabled(false);
  const Handle<Node> flash = Templates::Instantiate("TaskFlashLight");
  flash->SetParent(Find("flashHolder"));
  flash->SetLocalPosition(Vec3(0));
  RunFor(100ms);
  const Rect shown = Find("shown")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(ClearOfDisplay::DisplayBoxes(display), std::vector{shown});
  // A tip where the clear sparkle or the glow lies stays; one over the sparkle that shows moves.
  for (const char* name : {"clear", "faded", "off", "nothing", "flashHolder"}) {
    const Rect there = Find(name)->GetComponent<RectTransform>()->ScreenRect();
    const Rect tip = Rect::Around(there.Center(), Vec2(60, 40));
    EXPECT_EQ(ClearOfDisplay::Shift(tip, display), Vec2(0)) << name;
  }
  EXPECT_NE(ClearOfDisplay::Shift(Rect::Around(shown.Center(), Vec2(60, 40)), display), Vec2(0));
}

/*
 * Checks where the layout puts rectangles and how sizes follow when a parent, a child or the
 * screen changes. Most tests hang their boxes in a world canvas of 400 by 200 with its pivot at 0
 * 0, so its lower left corner is the origin and world coordinates read as canvas units. Results
 * are mostly read straight after a change, without a frame in between, so the layout has to be up
 * to date whenever it is asked.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/layout/templates.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"

namespace {

class RectLayout : public EngineTest {
 protected:
  // A further call only points root at a new canvas and does not remove the old one. Lookups start
  // from root, so they find the newest.
  void Build(const std::string& children) {
    root = Templates::InstantiateText(R"(<Canvas mode="world" size="400 200" pivot="0 0">)" + children + "</Canvas>");
  }
  RectTransform& Get(std::string_view name) { return *root->FindDescendant(name)->GetComponent<RectTransform>(); }

  /// Left, bottom, width and height.
  testing::AssertionResult IsAt(std::string_view name, Vec4 expected) {
    const Rect rect = Get(name).WorldRect();
    if (glm::distance(Vec4(rect.min, rect.Size()), expected) < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is at " << rect.min.x << ' ' << rect.min.y << ", size " << rect.Width()
                                       << ' ' << rect.Height();
  }

  Handle<Node> root;
};

TEST_F(RectLayout, PlacesWhatLayoutFilesDescribe) {
  // Insets run left, top, right, bottom: 10 20 30 40 leaves 400 - 40 by 200 - 60 at 10, 40. In the
  // padded row 380 units less the fixed 80 leave 300, shared 1 to 2, so the last box starts at 10
  // + 80 + 100 = 190 and is 200 wide. A child that is inactive or has a pos takes no room in a
  // row. A grid cell of width 0 shares out the width: (400 - 20) / 2 = 190.
  const std::pair<const char*, Vec4> cases[] = {
      {R"(<Box name="a"/>)", {0, 0, 400, 200}},
      {R"(<Box name="a" size="100 50"/>)", {150, 75, 100, 50}},
      {R"(<Box name="a" inset="10 20 30 40"/>)", {10, 40, 360, 140}},
      {R"(<Box name="a" anchor="top-right" pos="-10 -20" size="40"/>)", {350, 140, 40, 40}},
      {R"(<Box name="a" anchor="fill-bottom" inset="10 0" height="30" pos="0 5"/>)", {10, 5, 380, 30}},
      {R"(<Image name="a" anchor="left" sprite="check_box"/>)", {0, 80, 40, 40}},
      {R"(<Row gap="10"><Box width="50"/><Box name="a" size="40 20"/></Row>)", {210, 90, 40, 20}},
      {R"(<Row padding="10"><Box width="80"/><Box grow="1"/><Box name="a" grow="2"/></Row>)", {190, 10, 200, 180}},
      {R"(<Row align="left"><Box size="9" active="false"/><Box size="9" pos="1 1"/><Box name="a" width="5"/></Row>)",
       {0, 0, 5, 200}},
      {R"(<Column align="top-right" gap="5"><Box height="20"/><Box name="a" size="30"/></Column>)", {370, 145, 30, 30}},
      {R"(<Column name="a" anchor="top" padding="5" gap="4"><Box size="30"/><Box size="50 10"/></Column>)",
       {170, 146, 60, 54}},
      {R"(<Row><Box width="300"/><Box name="a" minWidth="250"/></Row>)", {300, 0, 100, 200}},
      {R"(<Grid cell="120 40" gap="10" align="top-left"><Box repeat="4"/><Box name="a"/></Grid>)", {130, 110, 120, 40}},
      {R"(<Grid cell="0 40" columns="2" gap="20" align="top"><Box/><Box name="a"/></Grid>)", {210, 160, 190, 40}},
  };
  for (const auto& [layout, expected] : cases) {
    Build(layout);
    EXPECT_TRUE(IsAt("a", expected)) << layout;
  }
}

TEST_F(RectLayout, AMovedNodeKeepsItsDistanceFromItsAnchorWhenTheParentGrows) {
  Build(R"(<Box name="a" anchor="top-right" size="20"/>)");
  Get("a").GetNode().SetPosition({390, 180, 0});
  // The upper right corner of the box is at 390, 180, which is 10 and 20 short of the parent's
  // corner at 400, 200. In the larger parent that corner moves to 490, 280.
  EXPECT_EQ(Get("a").AnchoredPosition(), Vec2(-10, -20));
  root->GetComponent<RectTransform>()->SetSize({500, 300});
  EXPECT_TRUE(IsAt("a", {470, 260, 20, 20}));
}

TEST_F(RectLayout, GroupsFollowTheirChildrenButLeaveAMovedOneAlone) {
  Build(R"(<Column name="outer" anchor="top-left"><Box name="a" size="20"/>
             <Row name="row"><Box name="b" size="30"/></Row></Column>)");
  const Vec2 moved = Get("a").AnchoredPosition() + Vec2(0, 7);
  Get("a").SetAnchoredPosition(moved);
  Get("b").SetHeight(60);
  // The moved box still counts with its height, 20 + 60 = 80, though the column no longer places
  // it.
  EXPECT_EQ(Get("outer").Size(), Vec2(30, 80));
  EXPECT_EQ(Get("a").AnchoredPosition(), moved);

  const Handle<Node> copy = Get("b").GetNode().Clone(Get("row").GetNode());
  EXPECT_EQ(Get("outer").Width(), 60);
  copy->SetActive(false);
  EXPECT_EQ(Get("outer").Width(), 30);
}

TEST_F(RectLayout, AHiddenPageKnowsTheSizeItWillHave) {
  root = Templates::InstantiateText(R"(<Screen active="false"><Column><Box height="50"/><Box name="shown" grow="1"/>
      <Row grow="1" active="false"><Box width="34"/><Box name="list" grow="1"/></Row></Column></Screen>)");
  // The hidden row and its visible sibling both grow, yet they do not halve the space. Each gets
  // the whole 750 - 50 = 700, and the list gets 1334 - 34 = 1300 of the width.
  EXPECT_EQ(Get("list").Size(), Vec2(1300, 700));
  EXPECT_EQ(Get("shown").Size(), Vec2(1334, 700));
}

TEST_F(RectLayout, TextMakesItsBubbleTallerOnceItWraps) {
  Build(R"(<Bubble name="short" text="Hi"/>
           <Bubble name="long" maxWidth="200" text="A text that is far too long for a single line"/>)");
  EXPECT_EQ(Get("short").Width(), 80);
  EXPECT_EQ(Get("long").Width(), 200);
  EXPECT_GT(Get("long").Height(), Get("short").Height() + 40);
}

TEST_F(RectLayout, AScreenCanvasCoversItsCameraAndNeverShrinksBelowTheDesign) {
  Templates::InstantiateText(R"(<Camera position="30 -8 -10" orthographicSize="3"/>)");
  root = Templates::InstantiateText(R"(<Screen name="screen"/>)");
  // The smaller of the two ratios to 1334 by 750 sets the scale. For 3000 by 1500 that is 2, which
  // gives 1500 by 750 units, and for 667 by 500 it is 0.5, which gives 1334 by 1000.
  const std::pair<Vec2, Vec2> cases[] = {{{3000, 1500}, {1500, 750}}, {{667, 500}, {1334, 1000}}};
  for (const auto& [pixels, units] : cases) {
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    Step();
    EXPECT_EQ(Get("screen").Size(), units);
    EXPECT_LT(glm::length(Get("screen").ScreenRect().min), 0.1f);
    EXPECT_LT(glm::distance(Get("screen").ScreenRect().max, pixels), 0.1f);
  }
  // The size is global to the process, so it is put back for the tests that follow.
  Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

}  // namespace

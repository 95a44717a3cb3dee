/*
 * Drives canvas controls with simulated fingers and a wheel, then compares the clicks, values,
 * pixels and scroll offsets that result. Build makes a camera and a Screen from layout text and
 * gives the buttons found there a listener that appends the node name to clicks, so the order of
 * the letters is the order in which buttons were hit. Get reaches into the same tree by name, so
 * Build has to run before it.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "engine/layout/templates.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace {

const Vec2 kMiddle{667, 375};

struct Recorder : Component, PressHandler, HoverHandler {
  void OnPointerClick(const PointerEvent&) override { events += "click "; }
  void OnPointerEnter(const PointerEvent&) override { events += "enter "; }
  void OnPointerExit(const PointerEvent&) override { events += "exit "; }

  std::string events;
};

struct Redden : MeshEffect {
  void ModifyMesh(Mesh& mesh) override {
    for (Vertex& vertex : mesh.vertices) vertex.color = Colors::kRed;
  }
};

class Controls : public EngineTest {
 protected:
  void Build(const std::string& children) {
    camera = Templates::InstantiateText(R"(<Camera background="#000"/>)");
    root = Templates::InstantiateText("<Screen>" + children + "</Screen>");
    // Buttons instantiated after this loop get no listener, so a test that adds one later has to
    // hook it up itself.
    for (const Handle<Button>& button : root->GetComponentsInChildren<Button>()) {
      button->onClick.Add([this, name = button->GetNode().Name()] { clicks += name; });
    }
    Step();
  }
  template <class T>
  T& Get(std::string_view name) {
    return *root->FindDescendant(name)->GetComponent<T>();
  }

  Handle<Node> camera;
  Handle<Node> root;
  std::string clicks;
};

TEST_F(Controls, AButtonClicksOnlyWhenUsableAndReleasedOverItByTheFirstFinger) {
  Build(R"(<CanvasGroup name="group"><Button name="a" text="OK"/></CanvasGroup>)");
  Tap("a");
  EXPECT_EQ(clicks, "a");

  // Each attempt from here breaks one condition. The drag starts on the button but ends away from
  // it, then finger 0 rests at 100, 100 while finger 1 presses and releases over the button. The
  // group is made usable again before the button is disabled, so the last tap tests the button's
  // own switch alone.
  Drag(kMiddle, {100, 100});
  Press({100, 100});
  Press(kMiddle, 1);
  Release(1);
  Release();
  Get<CanvasGroup>("group").interactable = false;
  Tap(kMiddle);
  Get<CanvasGroup>("group").interactable = true;
  Get<Button>("a").SetInteractable(false);
  Tap(kMiddle);
  EXPECT_EQ(clicks, "a");
}

TEST_F(Controls, TheTopmostThingThatCatchesPointersGetsThem) {
  Build(R"(<Canvas name="over" order="5"><Hotspot name="a"/></Canvas>
           <Hotspot name="b"/>
           <CanvasGroup name="group"><Hotspot name="c"/></CanvasGroup>
           <Image color="#fff" raycast="false"/>
           <Clip anchor="left" size="100"><Hotspot name="d" size="5000"/></Clip>)");
  // Later siblings lie on top, and the canvas of order 5 lies above them. Hotspot d comes last and
  // its 5000 units would cover the middle, but its clip leaves it only x 0 to 100, so it answers
  // at 50 and lets the first three taps reach a, c and b.
  Tap(kMiddle);
  Get<Canvas>("over").receivesInput = false;
  Tap(kMiddle);
  Get<CanvasGroup>("group").blocksRaycasts = false;
  Tap(kMiddle);
  Tap({50, 375});
  EXPECT_EQ(clicks, "acbd");
}

TEST_F(Controls, CollidersGetPointersBehindTheInterface) {
  Build(R"(<Image anchor="fill-left" width="660"/>)");
  camera->AddComponent<ColliderRaycaster>();
  const Handle<Node> thing = Templates::InstantiateText(R"(<BoxCollider2D size="2"/>)");
  const Handle<Recorder> recorder = thing->AddComponent<Recorder>();
  // At 75 pixels to the unit the collider spans x 592 to 742, and the image covers x up to 660. So
  // 680 hits the bare collider, while 650 hits the image over it and brings the exit without a
  // second click.
  Tap({680, 375});
  Tap({650, 375});
  EXPECT_EQ(recorder->events, "enter click exit ");
  EXPECT_FALSE(EventSystem::IsOverInterface({680, 375}));
}

TEST_F(Controls, GroupsFadeClipsCutAndFillsCrop) {
  Build(R"(<CanvasGroup alpha="0.5" anchor="bottom-left" size="100"><Image color="#f00"/></CanvasGroup>
           <Clip size="100"><Image color="#0f0" size="300"/></Clip>
           <Image color="#00f" anchor="top-left" size="100" fill="0.25" fillFrom="clockwise"/>)");
  const Screenshot shot = Shot();
  // The clip spans x 617 to 717, so 710 is green and 725 is not, though the image itself reaches
  // 817. The clockwise quarter is the upper right one, x 50 to 100 and y 700 to 750.
  EXPECT_NEAR(shot.At(50, 50).r, 0.5, 0.02);
  EXPECT_EQ(shot.At(710, 375), Colors::kGreen);
  EXPECT_EQ(shot.At(725, 375), Colors::kBlack);
  EXPECT_EQ(shot.At(75, 725), Colors::kBlue);
  EXPECT_EQ(shot.At(25, 725), Colors::kBlack);
}

TEST_F(Controls, ATextureStandsUprightAndAMeshEffectRecoloursIt) {
  Build(R"(<RawImage name="a" size="200"/>)");
  Bitmap whiteOnTop(1, 2);
  whiteOnTop.At(0, 0) = {255, 255, 255, 255};
  Get<RawImage>("a").SetTexture(Texture::FromBitmap(whiteOnTop));
  // The image spans y 275 to 475 with y pointing up, so 460 is near its upper edge, where bitmap
  // row 0 has to appear.
  EXPECT_EQ(Shot().At(667, 460), Colors::kWhite);
  Find("a")->AddComponent<Redden>();
  EXPECT_EQ(Shot().At(667, 460), Colors::kRed);
}

TEST_F(Controls, AButtonOnTheMapSinksUnderTheFingerButStillTakesItsClickAtTheEdge) {
  Build("");
  // A world unit is 75 pixels, so it spans 742 to 892.
  const Handle<Node> sign = Templates::InstantiateText(
      R"(<Canvas mode="world" position="2 0" scale="0.01" size="200"><Hotspot color="#0f0"/></Canvas>)");
  sign->GetComponentInChildren<Button>()->onClick.Add([this] { clicks += "sign"; });
  // The finger is 2 pixels inside the left edge at 742. Once the button has shrunk, this pixel
  // shows the background.
  EXPECT_EQ(Shot().At(744, 375), Colors::kGreen);
  Press({744, 375});
  RunFor(200ms);
  EXPECT_EQ(Shot().At(744, 375), Colors::kBlack);
  Release();
  EXPECT_EQ(clicks, "sign");
}

TEST_F(Controls, ATabGroupKeepsOneOnAndTellsOfChangesFromCodeToo) {
  Build(R"(<Tabs><Tab name="a" isOn="true"/><Tab name="b"/></Tabs>)");
  std::string changes;
  for (const char* name : {"a", "b"}) {
    Get<Toggle>(name).onValueChanged.Add([&changes, name](bool on) { changes += name + std::string(on ? "+" : "-"); });
  }
  // The tab that goes off reports before the one that comes on, hence a-b+. Tapping the tab that
  // is already on reports nothing.
  Tap("b");
  Tap("b");
  Get<Toggle>("a").SetIsOn(true);
  EXPECT_EQ(changes, "a-b+b-a+");
  EXPECT_FALSE(Find("b/on"));
}

TEST_F(Controls, ASliderFollowsTheFingerWithinItsRange) {
  Build(R"(<Slider name="a" width="240" min="10" max="20" wholeNumbers="true"/>)");
  // The middle stands for 15 and 240 pixels for the range of 10, so 42 pixels add 1.75, and 16.75
  // rounds to 17.
  Tap(kMiddle + Vec2(42, 0));
  EXPECT_EQ(Get<Slider>("a").Value(), 17);
  Drag(kMiddle, {20, 20});
  EXPECT_EQ(Get<Slider>("a").Value(), 10);
}

TEST_F(Controls, ADropdownChoosesOrClosesWithoutPassingTheTapOn) {
  Build(R"(<Hotspot name="behind"/><Dropdown name="a" options="x;y;z"/>)");
  Dropdown& dropdown = Get<Dropdown>("a");
  std::vector<int> values;
  dropdown.onValueChanged.Add([&values](int value) { values.push_back(value); });
  Tap("a");
  Tap("option1");
  Tap("a");
  Tap({20, 20});
  EXPECT_FALSE(dropdown.IsOpen());
  // An index past the end is held to the last option, 2, and is reported like a choice by hand.
  dropdown.SetValue(9);
  EXPECT_EQ(values, (std::vector{1, 2}));
  EXPECT_EQ(clicks, "");
}

TEST_F(Controls, AnOpenListScrollsBeyondItsHeightOrThatWhichItsLayoutGivesIt) {
  Build(R"(<Dropdown name="plain" options="0;1;2;3;4;5;6;7;8;9"/>)"
        R"(<Dropdown name="tall" options="0;1;2;3;4;5;6;7;8;9" list.height="400"/>)"
        R"(<Dropdown name="short" options="0;1"/>)");
  const auto listHeight = [this](std::string_view name) {
    Dropdown& dropdown = Get<Dropdown>(name);
    dropdown.Open();
    const float height = dropdown.GetNode().FindDescendant("list")->GetComponent<RectTransform>()->Height();
    dropdown.Close();
    return height;
  };
  EXPECT_EQ(listHeight("plain"), 330);
  EXPECT_EQ(listHeight("tall"), 400);
  EXPECT_LT(listHeight("short"), 200);
}

TEST_F(Controls, AScrollViewDragsInsteadOfClickingThenGlidesAndSpringsBack) {
  Build(
      R"(<ScrollRect name="list" size="300"><Column name="content"><Hotspot repeat="30" height="100"/></Column></ScrollRect>)");
  ScrollRect& list = Get<ScrollRect>("list");
  const auto scrolled = [&list] { return list.Content()->AnchoredPosition().y; };
  Drag(kMiddle, kMiddle + Vec2(0, 40));
  RunFor(1s);
  EXPECT_NEAR(scrolled(), 30, 12);
  EXPECT_EQ(clicks, "");

  Fling(kMiddle, kMiddle + Vec2(0, 100));
  RunFor(3s);
  // The finger itself moved only 100, so most of this distance has to come from gliding.
  EXPECT_GT(scrolled(), 300);

  list.SetVerticalNormalizedPosition(1);
  Press(kMiddle);
  MoveTo(kMiddle - Vec2(0, 200));
  EXPECT_LT(scrolled(), -20);
  Release();
  RunFor(1s);
  EXPECT_EQ(scrolled(), 0);

  TurnWheel(kMiddle, -100);
  RunFor(1s);
  // Thirty rows of 100 less the view of 300 leave 2700 as the furthest offset. That end is
  // normalized position 0, and the top is 1.
  EXPECT_EQ(scrolled(), 2700);
  EXPECT_EQ(list.NormalizedPosition().y, 0);
}

TEST_F(Controls, ADragAcrossAnInnerListScrollsTheOuterOne) {
  Build(R"(<ScrollRect name="outer" size="300"><Box height="900">
             <ScrollRect name="inner" scroll="horizontal"><Box width="900"/></ScrollRect></Box></ScrollRect>)");
  // The press lands on the inner list, which scrolls sideways only. The mostly vertical drag must
  // go to the outer list, and its 10 pixels to the left must not move the inner one.
  Drag(kMiddle, kMiddle + Vec2(-10, 100));
  EXPECT_GT(Get<ScrollRect>("outer").Content()->AnchoredPosition().y, 50);
  EXPECT_EQ(Get<ScrollRect>("inner").Content()->AnchoredPosition().x, 0);
}

}  // namespace

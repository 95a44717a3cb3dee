// Every widget and style of the theme, on screens that are worth looking at after a change to it.
#include "engine/canvas/dropdown.h"
#include "engine/layout/templates.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "support/engine_test.h"

namespace {

// The test looks up the names weather and nickname, and it relies on the order of the weather
// options. {n} counts the copies of a repeated element from 1, so the six task rows show bars of
// 0.1 to 0.6 beside the texts 1/10 to 6/10. The number is pasted behind the point, so a tenth row
// would get 0.10 and no longer match its text.
constexpr char kControls[] = R"(
<Page name="Controls" title="Gallery" gap="14" padding="20 16">
  <Pill slot="header" icon="quality_icon_5_1" text="12,480" button="addGold"/>
  <Pill slot="header" icon="quality_icon_3_1" text="24/30"/>
  <Row gap="14">
    <Button style="primary" text="Collect"/>
    <Button style="secondary" text="Details"><Dot/></Button>
    <Button style="info" icon="quality_icon_5_1" text="1,200"/>
    <Button style="danger small" text="Remove"/>
    <Button style="special small" text="购买"/>
    <Button style="muted small" text="Sold out for today" interactable="false"/>
    <IconButton icon="quality_icon_4_2" text="Gifts"><Badge text="12"/></IconButton>
  </Row>
  <Row gap="20" grow="1">
    <Column grow="1" gap="10">
      <Tabs><Tab text="Daily" isOn="true" width="130"/><Tab text="Weekly" width="130"/><Button style="tab" text="All" width="100"/></Tabs>
      <ScrollRect name="tasks" style="inset" grow="1" clipInset="0 3 0 0">
        <Column name="content" padding="10 12" gap="6">
          <Row style="highlight" height="64" padding="16 0 16 4"><Label style="left" text="Your rank" grow="1"/><Amount icon="quality_icon_5_1" text="250"/></Row>
          <Row repeat="6" style="card" height="92" padding="12 0 12 4" gap="10">
            <ItemBox rarity="{i}" icon="check_mark" size="68"/>
            <Column grow="1" gap="4"><Label style="left" fontSize="21" text="Merge {n} sprouts"/><Bar width="auto" height="22" value="0.{n}" text="{n}/10" fontSize="16"/></Column>
            <Button style="primary small" text="Go" width="84"/>
          </Row>
        </Column>
      </ScrollRect>
    </Column>
    <Column width="330" gap="11" align="top">
      <Dropdown name="weather" width="auto" options="Sunny day;Rainy day;Windy day;Night"/>
      <InputField name="nickname" width="auto" hint="Your name"/>
      <Row gap="14"><CheckBox text="Music" isOn="true"/><CheckBox/><Spacer/><Switch isOn="true"/></Row>
      <Row gap="4"><RoundButton glyph="minus" tone="red" size="40"/><Slider grow="1" value="0.6"/><RoundButton size="40"/></Row>
      <Divider/>
      <Bar width="auto" tone="blue" value="0.64" text="140/220"/>
      <Row gap="8"><Bar grow="1" tone="yellow" value="1"/><Bar grow="1" tone="red" value="0.1"/><Bar grow="1" tone="purple" value="0.5"/></Row>
      <Row gap="8">
        <RoundButton glyph="help" tone="blue"/><RoundButton glyph="info" tone="yellow"/><RoundButton glyph="left"/>
        <Switch/><Image sprite="shape_circle" color="#2f9bf0" size="44" fill="0.7" fillFrom="clockwise"/>
      </Row>
      <Row gap="8"><Chip text="Level 8"/><Chip text="02:15:09" color="#2f9bf0" icon="glyph_check"/></Row>
      <Image sprite="check_box" imageType="tiled" height="40"/>
    </Column>
    <Column width="400" gap="8" align="top">
      <Label style="heading" text="A heading"/>
      <Label style="paragraph" text="A paragraph wraps over as many lines as it needs. 合成三个幼苗。"/>
      <Row gap="16"><Label style="note" text="Note"/><Label style="good" text="Good"/><Label style="bad" text="Bad"/><Label style="accent" text="Accent"/></Row>
      <Row style="dark" padding="12" gap="14"><Label style="light" text="Light"/><Label style="outlined" text="Outlined"/><Label style="gold" text="Gold"/><Label style="number" text="x25"/></Row>
      <Label style="banner" text="Victory!"/>
      <Grid columns="5" cell="60 50" gap="6 2">
        <Image repeat="5" sprite="quality_icon_{n}_1"/><Image repeat="5" sprite="quality_icon_{n}_2"/>
      </Grid>
      <Bubble width="300" text="Tap a flower to gather its healing power."/>
    </Column>
  </Row>
</Page>)";

// The width is fixed at 780 while the height is auto and comes from the content. Five item boxes
// of 124 with four gaps of 12 take 668 of that width. {n} is pasted before two zeros, so the
// amounts read x100 to x500.
constexpr char kDialog[] = R"(
<Window name="Reward" title="You received" size="780 auto" dim="true" gap="24" padding="28 40 28 28">
  <Row gap="12">
    <Column repeat="5" gap="6">
      <ItemBox rarity="{n}" icon="quality_icon_{n}_2" text="x{n}00" size="124"/>
      <Label fontSize="22" text="Tulip LV.{n}"/>
    </Column>
  </Row>
  <Label style="note" text="Items with no room on the map wait in a loot ball."/>
  <Row gap="36"><Button style="secondary" text="Details"/><Button style="primary large" text="Collect"/></Row>
</Window>)";

// Shows whole screens under a bare camera. A test passes its layout through ShowAndCheck first and
// may then go on using the same screen, finding the widgets by name.
class Gallery : public EngineTest {
 protected:
  void SetUp() override { Templates::InstantiateText(R"(<Camera background="#3aa0dc"/>)"); }

  // The screen stays in the scene when the local handle goes away, which lets the caller tap and
  // type into it afterwards.
  void ShowAndCheck(const char* layout, const std::string& name) {
    const Handle<Node> screen = Templates::InstantiateText(layout);
    // The picture comes before the label check, so the screen has been drawn once by the time its
    // labels are asked whether they overflow.
    Shot(name);
    for (const Handle<Label>& label : screen->GetComponentsInChildren<Label>()) {
      // A failure prints the text, as that is what tells one label of the screen from another. The
      // loop goes on after it, so one run names each label that is too long.
      EXPECT_FALSE(label->Overflows()) << label->Text();
    }
  }
};

TEST_F(Gallery, ControlsFitAndAnswerInput) {
  ShowAndCheck(kControls, "theme_controls");
  // The tap has to come before Type, because it is what makes the field take the typed text.
  Tap("nickname");
  Type("Vuzi");
  EXPECT_EQ(Find("nickname")->GetComponent<InputField>()->Text(), "Vuzi");
  Tap("weather");
  Shot("theme_dropdown");
  // Options are numbered from 0, so option2 is the third one, Windy day. It can be tapped only
  // while the list is open, which the tap on weather sees to.
  Tap("option2");
  EXPECT_EQ(Find("weather")->GetComponent<Dropdown>()->SelectedText(), "Windy day");
}

TEST_F(Gallery, AWindowCanDoWithoutItsTitleAndCloseButton) {
  // No title is given, and plate and close are both turned off, so the window is left with little
  // more than its content.
  ShowAndCheck(R"(<Window plate="false" close="false"><Hotspot name="a" height="80"/></Window>)", "theme_bare_window");
  EXPECT_FALSE(Find("titlePlate"));
  EXPECT_EQ(Find("panel")->ChildCount(), 1);
  // The content of the element ends up below the node paper, and it must still be within reach of
  // a pointer there.
  EXPECT_TRUE(CanTap("paper/a"));
}

// Fitting is judged by the labels alone. The height that the window works out for itself is not
// measured, so a change to it shows only in the picture.
TEST_F(Gallery, ADialogFitsItsContent) { ShowAndCheck(kDialog, "theme_dialog"); }

}  // namespace

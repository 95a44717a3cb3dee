/*
 * Draws labels, links and input fields on a canvas and checks them by counting pixels of a colour,
 * by their layout and by the text they hold. The fixture sets up a paper-coloured camera and a
 * canvas, and its helpers hang widgets on that canvas or on another widget. The input tests share
 * this fixture and go through simulated taps, keys and typed text, so the focus has to be taken by
 * a tap before anything can be typed.
 */
#include "engine/text/label.h"

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/text/input_field.h"
#include "engine/text/text_label_event.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"
#include "engine/text/world_label.h"
#include "support/engine_test.h"

namespace {

// The middle of the screen, where a widget at position (0, 0) on the canvas is centred.
constexpr Vec2 kMiddle{667, 375};
constexpr Color kPaper = Color::FromHex(0xFDF3DC);
constexpr Color kInk = Color::FromHex(0x5A3214);

class LabelTest : public EngineTest {
 protected:
  LabelTest() {
    const Handle<Camera> camera = Node::Create("camera")->AddComponent<Camera>();
    camera->background = kPaper;
    // The camera shows 7.5 units over 750 pixels, so a world unit is 100 pixels.
    camera->SetOrthographicSize(3.75f);
    canvas_ = Node::Create("canvas");
    canvas_->AddComponent<Canvas>();
    Step();
  }

  template <class T>
  Handle<T> Add(Vec2 position, Vec2 size, Handle<Node> parent = {}) {
    // Without a parent the widget goes on the canvas itself.
    const Handle<T> widget = Node::Create("widget", parent ? parent : canvas_)->template AddComponent<T>();
    widget->GetRect().SetSize(size);
    widget->GetRect().SetAnchoredPosition(position);
    return widget;
  }

  Handle<Label> AddLabel(std::string_view text, Vec2 position, Vec2 size, const TextStyle& style = {},
                         Handle<Node> parent = {}) {
    const Handle<Label> label = Add<Label>(position, size, parent);
    // An outlined label is white so that its face can be counted apart from its ink-coloured
    // outline.
    label->SetColor(style.outlineWidth > 0 ? Colors::kWhite : kInk);
    label->SetStyle(style);
    label->SetText(text);
    return label;
  }

  Handle<InputField> AddField(Vec2 size, TextAlign align = TextAlign::Left) {
    const Handle<InputField> field = Add<InputField>({0, 0}, size);
    field->GetImage()->SetSolid(true);
    // The empty label is for the text and the other one is the hint. The field is handed neither,
    // so it has to find them among its children.
    for (const char* text : {"", "Your name"}) AddLabel(text, {0, 0}, size, {.align = align}, field->GetNode());
    return field;
  }

  /// How many pixels of the area have that colour.
  static int Count(const Screenshot& shot, const Rect& area, Color color) {
    int count = 0;
    for (int y = RoundToInt(area.min.y); y < area.max.y; ++y) {
      for (int x = RoundToInt(area.min.x); x < area.max.x; ++x) {
        // The differences of the three channels are added up and alpha is ignored. Blended pixels
        // at the edge of a letter mostly fall outside the limit, so the count is lower than the
        // area the letters cover.
        const Color off = shot.At(x, y) - color;
        count += std::abs(off.r) + std::abs(off.g) + std::abs(off.b) < 0.1f;
      }
    }
    return count;
  }

 private:
  Handle<Node> canvas_;
};

TEST_F(LabelTest, DrawsFacesOutlinesAndTagColours) {
  const TextStyle title{.size = 34,
                        .outlineWidth = 3.5f,
                        .outlineColor = kInk,
                        .shadowOffset = {0, -3},
                        .shadowColor = kInk.WithAlpha(0.4f)};
  // The shadow is the same ink, but at 0.4 over the paper it is too pale to be counted as outline.
  const Handle<Label> outlined = AddLabel("You received 获得奖励", {0, 320}, {600, 50}, title);
  const Handle<Label> tagged = AddLabel(
      "<color=#ff0000>Red</color> <b>bold</b> <i>slanted</i> <u>under lined</u> <size=40>big</size> 👍🎉❤️ "
      "<sprite=4>3/5",
      {0, 260}, {900, 50});
  float y = 210;
  for (float size : {14.f, 16.f, 20.f, 26.f}) {
    AddLabel("Merge three to grow a sapling. 合成三个嫩芽，繁荣营地。", {-250, y}, {800, 36}, {.size = size});
    AddLabel("Chapters x1200 防御", {400, y}, {400, 36},
             {.size = size, .outlineWidth = size / 8, .outlineColor = kInk});
    y -= 40;
  }
  AddLabel("Items with no room on the map wait in a loot ball until there is some.", {-400, -20}, {300, 70});
  AddLabel("Level 8 胜利", {200, -40}, {700, 150}, {.size = 110, .outlineWidth = 8, .outlineColor = kInk});
  const Handle<WorldLabel> world = Node::Create("world")->AddComponent<WorldLabel>();
  world->GetNode().SetPosition({0, -2.5f, 0});
  world->SetColor(Colors::kBlue);
  world->SetFontSize(40);
  world->SetText("On the map");

  const Screenshot shot = Shot("text");
  EXPECT_GT(Count(shot, outlined->GetRect().ScreenRect(), Colors::kWhite), 500);
  EXPECT_GT(Count(shot, outlined->GetRect().ScreenRect(), kInk), 2000);
  EXPECT_GT(Count(shot, tagged->GetRect().ScreenRect(), Colors::kRed), 50);
  // The preferred size is in world units, and the label at y -2.5 is centred on pixel 375 - 250 =
  // 125.
  const Vec2 worldSize = Vec2(world->PreferredWidth(), world->PreferredHeight()) * 100.f;
  const int blue = Count(shot, Rect::Around({667, 125}, worldSize), Colors::kBlue);
  EXPECT_GT(blue, 500);
  // Twice the area must hold no more blue, which shows that the label draws nothing beyond its
  // preferred size.
  EXPECT_EQ(Count(shot, Rect::Around({667, 125}, worldSize * 2.f), Colors::kBlue), blue);
}

TEST_F(LabelTest, KnowsItsPreferredSizeAtOnceAndFitsIt) {
  // The box is only 10 high; the preferred size must not depend on that, nor on a frame having
  // been drawn.
  const Handle<Label> label = AddLabel("one two three", {0, 0}, {1000, 10});
  const Vec2 oneLine{label->PreferredWidth(), label->PreferredHeight()};
  label->GetRect().SetSize(oneLine);
  // A box of exactly the preferred size must neither shrink the letters nor break the line, as a
  // small rounding error would make it do.
  EXPECT_EQ(label->Layout().fontSize, label->FontSize());
  EXPECT_EQ(label->Layout().lines.size(), 1u);

  // A little too narrow for one line: the preferred width is still that of the unbroken text,
  // while the height follows the width at hand and counts two lines.
  label->GetRect().SetWidth(oneLine.x - 5);
  EXPECT_EQ(label->PreferredWidth(), oneLine.x);
  EXPECT_FLOAT_EQ(label->PreferredHeight(), 2 * oneLine.y);
}

TEST_F(LabelTest, ATapOnALinkReportsItAndOneBesideItReachesTheButton) {
  const Handle<Button> button = Add<Button>({0, 0}, {600, 80});
  const Handle<Label> label =
      AddLabel("<link=1>a</link> or <link=42>the hall</link> first", {0, 0}, {600, 80}, {}, button->GetNode());
  std::string heard;
  button->onClick.Add([&] { heard += "click;"; });
  label->GetNode().AddComponent<TextLabelEvent>()->onLinkSelection.Add(
      [&](const std::string& id, const std::string& text, int index) {
        heard += id + text + std::to_string(index) + ";";
      });
  // The middle of the text falls into "the hall". As the second link it has index 1, and the tap
  // is used up there, so no click is heard.
  Tap(kMiddle);
  // Still on the label, which reaches 300 to either side, but to the right of its text.
  Tap(kMiddle + Vec2(250, 0));
  EXPECT_EQ(heard, "42the hall1;click;");
}

TEST_F(LabelTest, ALinkLooksLikeOneUnlessItsTextGivesItAColour) {
  constexpr Color kLink = Color::FromHex(0x1f7ad0);
  const Handle<Label> plain = AddLabel("Read <link=guide>our guide</link>.", {0, 100}, {600, 60}, {.size = 32});
  const Handle<Label> coloured =
      AddLabel("<link=7><color=#ff0000>[a creature]</color></link>", {0, -100}, {600, 60}, {.size = 32});
  const Screenshot shot = Shot();
  const Rect plainArea = plain->GetRect().ScreenRect();
  EXPECT_GT(Count(shot, plainArea, kLink), 200);
  // A blank has no letter to draw, so what it has is the underline: under the link's blank, not under the one before.
  const auto quadsOf = [](const Handle<Label>& label, int character) {
    return std::ranges::count(label->Geometry().quads, character, &TextMesh::Quad::character);
  };
  // Tags do not count as characters. In "Read our guide." the blank before the link is 4 and the
  // one within it is 8.
  EXPECT_EQ(quadsOf(plain, 4), 0);
  EXPECT_EQ(quadsOf(plain, 8), 1);
  // The blank in "[a creature]" is character 2. It has no quad, so a link with a colour of its own
  // gets no underline either.
  EXPECT_EQ(quadsOf(coloured, 2), 0);
  EXPECT_EQ(Count(shot, coloured->GetRect().ScreenRect(), kLink), 0);
  EXPECT_GT(Count(shot, coloured->GetRect().ScreenRect(), Colors::kRed), 50);
}

using InputFieldTest = LabelTest;

TEST_F(InputFieldTest, EditsWholeCharactersAndEndsOnReturn) {
  const Handle<InputField> field = AddField({400, 50});
  std::vector<std::string> ends;
  field->onEndEdit.Add([&](const std::string& text) { ends.push_back(text); });
  Tap(kMiddle);
  EXPECT_TRUE(field->Placeholder()->Enabled());
  // The flag is made of two code points but counts as one character, and the tag has to remain
  // plain text.
  Type("a中🇳🇱<b>");
  EXPECT_FALSE(field->Placeholder()->Enabled());
  // Three steps back pass the letters of "<b>" and leave the caret behind the flag, so one
  // Backspace takes the whole flag. Home and Delete then remove the "a".
  for (int i = 0; i < 3; ++i) PressKey(Key::LeftArrow);
  PressKey(Key::Backspace);
  PressKey(Key::Home);
  PressKey(Key::Delete);
  Type("好");
  PressKey(Key::Return);
  EXPECT_EQ(ends, std::vector<std::string>{"好中<b>"});
  EXPECT_FALSE(Input::IsEnteringText());
}

// In an empty box whose text is centred the caret stands before the hint, where among its letters it passed for one.
TEST_F(InputFieldTest, TheCaretOfAnEmptyCentredBoxStandsBeforeItsHint) {
  const Handle<InputField> field = AddField({400, 50}, TextAlign::Center);
  // With a red hint, the only ink left in the box is the caret's.
  field->Placeholder()->SetColor(Colors::kRed);
  Tap(kMiddle);
  const Screenshot shot = Shot();
  const Rect box = field->GetRect().ScreenRect();
  // A strip 60 wide lies well within the centred hint, and the area to its left takes in the place
  // before the first letter.
  const Rect hint = Rect::Around(kMiddle, {60, box.Size().y});
  EXPECT_EQ(Count(shot, hint, kInk), 0) << "no caret among the letters of the hint";
  EXPECT_GT(Count(shot, {box.min, {hint.min.x, box.max.y}}, kInk), 20) << "a caret before them";
}

TEST_F(InputFieldTest, PastedTextPassesTheFilterAndTheLimit) {
  const Handle<InputField> field = AddField({400, 50});
  field->SetText("old");
  // Of the pasted text "#" is filtered out and the line break becomes one blank, so "ab 中文" fills
  // the five places and "cdef" is cut off. What is filtered out uses up no place.
  field->rules.characterLimit = 5;
  field->rules.validate = [](const std::string&, int, char32_t character) { return character == U'#' ? 0 : character; };
  Input::SetClipboard("a#b\r\n中文cdef");
  Tap(kMiddle);
  // The selected "old" is replaced and so takes nothing from the limit.
  PressKey(Key::LeftControl, Key::A);
  PressKey(Key::LeftControl, Key::V);
  EXPECT_EQ(field->Text(), "ab 中文");

  // A field that is switched off while it has the focus must also end the text entry.
  field->SetActive(false);
  EXPECT_FALSE(Input::IsEnteringText());
}

TEST_F(InputFieldTest, ShowsACompositionWithoutTakingIt) {
  const Handle<InputField> field = AddField({400, 50});
  Tap(kMiddle);
  InputFeed::Composition("ni hao");
  Step();
  EXPECT_EQ(field->TextLabel()->Text(), "ni hao");
  // The composition is only shown. Until it is committed the field's text stays empty, and the
  // typed text then replaces it in the label.
  EXPECT_EQ(field->Text(), "");
  Type("你好");
  EXPECT_EQ(field->TextLabel()->Text(), "你好");
}

TEST_F(InputFieldTest, ALongTextScrollsInsideTheBox) {
  const Handle<InputField> field = AddField({200, 50});
  Tap(kMiddle);
  Type("A name that is much too long for its box");
  const Screenshot shot = Shot("input_field");
  EXPECT_GT(Count(shot, Rect::Around(kMiddle, {200, 50}), kInk), 100);
  // Ink in the wider strip would be text running out of the box. The 206 leave 3 pixels on either
  // side of its 200.
  EXPECT_EQ(Count(shot, Rect::Around(kMiddle, {1000, 50}), kInk), Count(shot, Rect::Around(kMiddle, {206, 50}), kInk));
  // One pixel inside the right edge. The text is scrolled to its end, so the tap sets the caret
  // behind the last letter.
  Tap(kMiddle + Vec2(99, 0));
  Type("!");
  EXPECT_TRUE(field->Text().ends_with("box!"));
}

TEST_F(InputFieldTest, SeveralLinesTakeReturnAndTheArrows) {
  const Handle<InputField> field = AddField({400, 120});
  // With this rule Return breaks the line instead of ending the entry.
  field->rules.multiLine = true;
  Tap(kMiddle);
  Type("one");
  PressKey(Key::Return);
  Type("another");
  // The caret stands after 7 letters of the second line. The first has only 3, so it lands at that
  // line's end.
  PressKey(Key::UpArrow);
  Type("!");
  EXPECT_EQ(field->Text(), "one!\nanother");
}

}  // namespace

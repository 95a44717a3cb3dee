/*
 * Checks how marked-up text is parsed, shaped, broken into lines and fitted into a box. A string
 * goes through ParseRichText into ShapedText, and the line breaks or the finished layout are read
 * back from that. Most wrapping limits are measured from sample words, so they follow the fonts
 * instead of fixed pixel counts.
 */
#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

#include <random>

#include "base/utf8.h"

namespace {

using testing::ElementsAre;

constexpr float kSize = 20;

ShapedText Shape(std::string_view text) { return ShapedText(ParseRichText(text, kSize)); }

float WidthOf(std::string_view text) { return MeasureText(Shape(text), {.size = kSize}, 0).x; }

std::vector<std::string> Lines(std::string_view text, float width) {
  const ShapedText shaped = Shape(text);
  std::vector<std::string> lines;
  // BreakLines takes its width in multiples of the font size, hence the division. A span is half
  // open and counts parsed characters, not bytes of the marked-up string.
  for (const LineSpan& line : shaped.BreakLines(width / kSize)) {
    lines.push_back(Utf8::Encode(shaped.Source().characters.substr(line.begin, line.end - line.begin)));
  }
  return lines;
}

TEST(RichText, TagsNestAndAnOpenOneHoldsToTheEnd) {
  // Closing a tag brings back the one around it: c is blue, d is red again. Size 40 over the base
  // of 20 gives scale 2, and e is back at 1. The red tag stays open, so e still has a colour.
  const RichText text = ParseRichText("a<color=#ff0000>b<size=40><color=#0000ff>c</color>d</size><u><b>e", kSize);
  ASSERT_EQ(text.characters, U"abcde");
  EXPECT_FALSE(text.styles[0].color);
  EXPECT_EQ(text.styles[2].color, Colors::kBlue);
  EXPECT_EQ(text.styles[3].color, Colors::kRed);
  EXPECT_EQ(text.styles[3].scale, 2);
  EXPECT_EQ(text.styles[4].scale, 1);
  EXPECT_TRUE(text.styles[4].color && text.styles[4].bold && text.styles[4].underline);
}

TEST(RichText, ReadsLinksAndSprites) {
  const RichText text = ParseRichText("<link=\"http://a/?b=c\">go <b>on</link><sprite=4><sprite name=gem>", kSize);
  ASSERT_EQ(text.links.size(), 1u);
  EXPECT_EQ(text.links[0].id, "http://a/?b=c");
  EXPECT_EQ(text.links[0].text, "go on");
  EXPECT_THAT(text.sprites, ElementsAre("text_icon_4", "gem"));
  EXPECT_EQ(text.styles.back().link, -1);
}

TEST(RichText, WhatIsNoTagIsShownAsWritten) {
  for (const char* text : {"1 < 2 > 0", "<>", "<color=nope>", "<size=-3>", "<color=red", "<timestamp>5</timestamp>"}) {
    EXPECT_EQ(Utf8::Encode(ParseRichText(text, kSize).characters), text);
  }
}

TEST(TextLayout, SurvivesAnyBytes) {
  const std::vector<std::string> pieces{"<",  ">",    "</color>", "<size=99999>", "<link=", "<sprite=1>",
                                        "\n", "\xFF", "\xE4\xB8", "\u200D",       "\uFE0F", "👍",
                                        "中", " ",    {'\0'},     "e\u0301"};
  // A default-constructed mt19937 has a fixed seed, so a failing round fails again on the next
  // run. Every thirtieth round, the first included, lays out an empty text.
  std::mt19937 random;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int i = 0; i < round % 30; ++i) text += pieces[random() % pieces.size()];
    const ShapedText shaped = Shape(text);
    const TextLayout layout = LayOutText(shaped, {.size = kSize}, {{0, 0}, {round % 90, 40}});
    ASSERT_EQ(std::ssize(layout.characters), shaped.Length());
    ASSERT_LE(layout.CaretAt({30, 20}), shaped.Length());
  }
}

TEST(TextLayout, EachScriptFindsItsTypeface) {
  const std::vector<ShapedGlyph> glyphs = Font::Shape(U"a中👨‍👩‍👧1❤️");
  std::vector<Typeface> faces;
  for (const ShapedGlyph& glyph : glyphs) {
    EXPECT_NE(glyph.key.index, 0u);
    // Glyphs without an advance are left out, so the family, three people held together by
    // joiners, counts as one Emoji.
    if (glyph.advance > 0) faces.push_back(glyph.key.face);
  }
  using enum Typeface;
  EXPECT_THAT(faces, ElementsAre(Latin, Chinese, Emoji, Latin, Emoji));
}

TEST(TextLayout, BreaksLinesWhereTheLanguageAllows) {
  EXPECT_THAT(Lines("merge three sprouts", WidthOf("merge three")), ElementsAre("merge three ", "sprouts"));
  // The full stop may not begin a line, so it takes the character before it down with it.
  EXPECT_THAT(Lines("合成三个。好", WidthOf("合成三个")), ElementsAre("合成三", "个。好"));
  EXPECT_THAT(Lines("mmmmm", WidthOf("mmm")), ElementsAre("mmm", "mm"));
  // A Chinese character is not left alone on the last line of a paragraph, unless the line above would then be.
  EXPECT_THAT(Lines("这边有新的土地！", WidthOf("这边有新的土地")), ElementsAre("这边有新的", "土地！"));
  // Filling the first line would leave 四 alone on the second, so 三 goes down to join it.
  EXPECT_THAT(Lines("一二三四\n五六七八九", WidthOf("一二三")), ElementsAre("一二", "三四\n", "五六七", "八九"));
  EXPECT_THAT(Lines("一二三", WidthOf("一二")), ElementsAre("一二", "三"));
  // Nor is a word, where the pair fits and the line above keeps two words.
  EXPECT_THAT(Lines("merge three sprouts a", WidthOf("merge three sprouts")), ElementsAre("merge three ", "sprouts a"));
  EXPECT_THAT(Lines("mm m m", WidthOf("mm m")), ElementsAre("mm m ", "m"));
  // A newline belongs to the line it ends, and one at the very end opens an empty last line. Empty
  // text has no lines at all.
  EXPECT_THAT(Lines("a\n\nb\n", 500), ElementsAre("a\n", "\n", "b\n", ""));
  EXPECT_THAT(Lines("", 500), ElementsAre());
}

TEST(TextLayout, ShrinksRatherThanSplitAWordAndTellsWhenThatIsNotEnough) {
  const ShapedText word = Shape("Leaderboard");
  const float width = WidthOf("Leaderboard");
  EXPECT_EQ(LayOutText(word, {.size = kSize}, {{0, 0}, {width, 25}}).fontSize, kSize);

  const TextLayout shrunk = LayOutText(word, {.size = kSize}, {{0, 0}, {width * 0.8f, 100}});
  // At 0.8 of its width the word needs a size of about 16.
  EXPECT_NEAR(shrunk.fontSize, kSize * 0.8f, 0.7f);
  EXPECT_EQ(shrunk.lines.size(), 1u);
  EXPECT_FALSE(shrunk.overflows);

  EXPECT_TRUE(LayOutText(word, {.size = kSize}, {{0, 0}, {width * 0.3f, 20}}).overflows);
  EXPECT_TRUE(LayOutText(word, {.size = kSize, .wrap = false, .shrink = false}, {{0, 0}, {width - 2, 25}}).overflows);
}

}  // namespace

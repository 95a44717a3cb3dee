/*
 * Checks which chat messages the text filter refuses, how it compares, shortens and masks text,
 * and how translations and cached lines are read and written. The filter's rules are static: a
 * test sets them as JSON, they hold until the next accepted set, and the fixture drops them at the
 * end. Until a test sets rules, only the built-in checks for line breaks and recent repeats apply
 * to a message.
 */
#include "base/json_form.h"
#include "framework/timer_mgr.h"
#include "game/chat/text_filter.h"
#include "game/chat/translator.h"
#include "support/ui/interface_test.h"
#include "tables/records/social_records.h"

namespace {

using namespace std::chrono_literals;

constexpr int64_t kServerNow = 1'700'000'000'000;

class ChatFilter : public InterfaceTest {
 protected:
  ChatFilter() { TimerMgr::ResetSeverTimestamp(kServerNow, 0); }
  ~ChatFilter() override { TextFilter::ForgetRules(); }

  // A fatal assertion only leaves this helper, so a test goes on after rules that were refused.
  static void Rules(std::string json) { ASSERT_TRUE(TextFilter::SetRules(json)); }
};

TEST_F(ChatFilter, RefusesLineBreaksButNotSpaces) {
  for (const char* broken : {"a\nb", "a\rb", "a\tb", "a\fb", "a\vb", "a\u0085b"}) {
    EXPECT_FALSE(TextFilter::IsValidMessage(broken)) << broken;
  }
  EXPECT_TRUE(TextFilter::IsValidMessage("a b"));
  // U+2028 is a Unicode line separator, yet it passes, unlike the U+0085 above.
  EXPECT_TRUE(TextFilter::IsValidMessage("a\u2028b"));
}

TEST_F(ChatFilter, ARecentRepeatIsRefusedAndALikeTextWhileTheRulesAsk) {
  TextFilter::RecordChatMessage("你好");
  Skip(10min);
  // Repeats are compared by key, which drops the punctuation, so the added marks do not make a new
  // message.
  EXPECT_EQ(TextFilter::KeyOf("你好!!"), "你好");
  EXPECT_FALSE(TextFilter::IsValidMessage("你好!!"));
  Skip(30min);
  // Out of the window it is no repeat, and without rules nothing is too alike.
  EXPECT_TRUE(TextFilter::IsValidMessage("你好!!"));
  // The remembered text still counts here, 40 minutes on: the keys are equal, so the similarity is
  // 1 and reaches the threshold.
  Rules(R"({"similarityThreshold": 1})");
  EXPECT_FALSE(TextFilter::IsValidMessage("你好!!"));
  Rules(R"({"similarityThreshold": 0.9})");
  // Two of three characters are shared, about 0.67, which stays below 0.9.
  EXPECT_TRUE(TextFilter::IsValidMessage("你们好"));
}

TEST_F(ChatFilter, SimilarityIsTheCommonSubsequenceOverTheLongerText) {
  // Two empty texts count as equal; the plain quotient would be 0 / 0.
  EXPECT_FLOAT_EQ(TextFilter::Similarity("", ""), 1);
  EXPECT_FLOAT_EQ(TextFilter::Similarity("你好", "你好"), 1);
  EXPECT_FLOAT_EQ(TextFilter::Similarity("你们好", "你好"), 2.0f / 3);
  EXPECT_FLOAT_EQ(TextFilter::Similarity("你好", ""), 0);
}

TEST_F(ChatFilter, AdvertisingByPinyinByTheTextAndByACombination) {
  EXPECT_TRUE(TextFilter::IsValidMessage("加我微信"));  // no rules yet
  EXPECT_EQ(TextFilter::PinYin("加我微信 ok"), "jiawoweixin ok");
  Rules(R"({"singleRule": [{"matchPinYin": true, "wordList": ["weixin"]}]})");
  EXPECT_FALSE(TextFilter::IsValidMessage("加我微信"));
  Rules(R"({"singleRule": [{"matchPinYin": false, "wordList": ["weixin"]}]})");
  EXPECT_TRUE(TextFilter::IsValidMessage("加我微信"));
  EXPECT_FALSE(TextFilter::IsValidMessage("add weixin"));

  // Two of the word lists have to match, so "cheap" on its own passes.
  Rules(R"({"combineRule": {"minMatchCount": 2, "rules": [{"wordList": ["cheap"]}, {"wordList": ["gems"]}]}})");
  EXPECT_TRUE(TextFilter::IsValidMessage("cheap flowers"));
  EXPECT_FALSE(TextFilter::IsValidMessage("cheap gems here"));
  EXPECT_FALSE(TextFilter::SetRules("[1, 2]"));  // keeps the rules it has
  EXPECT_FALSE(TextFilter::IsValidMessage("cheap gems here"));
}

TEST_F(ChatFilter, ClampsWithoutSplittingACharacterAndMasksBlockWords) {
  EXPECT_EQ(TextFilter::ClampLength(std::string(150, 'a'), 100), std::string(100, 'a'));
  // The face takes two units, of which only one is left.
  EXPECT_EQ(TextFilter::ClampLength(std::string(99, 'a') + "😀", 100), std::string(99, 'a'));
  // A masked word becomes three stars whatever its length, so the two-character word grows by one.
  EXPECT_EQ(TextFilter::FilterBlockWords("oh fuck, fuck 傻逼"), "oh ***, *** ***");
}

TEST(ChatTranslation, TheAnswerIsItsPiecesAndTheQueryKeepsEveryCharacter) {
  EXPECT_EQ(Translator::ReadAnswer(R"([[["Hel", "x"], ["lo ", "y"], ["there", "z"]], null, "en"])"), "Hello there");
  // Each of these is valid or empty text of the wrong shape and gives no answer, not an empty one.
  for (const char* wrong : {"", "{}", "[]", "[[1]]", "[\"a\"]"}) EXPECT_FALSE(Translator::ReadAnswer(wrong)) << wrong;
  const std::string address = Translator::RequestAddress("a&b#c", "zh-CN");
  // Unescaped, & would start a new parameter and # would cut off the rest of the query.
  EXPECT_NE(address.find("/translate_a/single?client=gtx&sl=auto&tl=zh-CN&dt=t&q=a%26b%23c"), std::string::npos);
}

TEST(ChatCacheForm, LinesAreWrittenInOrderWithTheirSpacesEscaped) {
  const PrivateChatLocalSingleData line{.userId = 7, .userName = "Ann", .messages = "hi\x0ethere", .time = 5};
  EXPECT_EQ(ToJson(line), R"({"userId":7,"userName":"Ann","url":"","messages":"hi\u000ethere","imageId":0,"time":5,)"
                          R"("hasRead":false,"chatType":0})");
}

}  // namespace

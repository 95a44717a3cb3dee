/*
 * Checks outgoing chat texts against line breaks, recently sent texts and downloaded advertising
 * rules, and masks blocked words. Sent texts are remembered under a key of their Chinese
 * characters, both in a map and in a file that Init reads back and prunes. The rules arrive
 * asynchronously; until then the advertising and similarity checks let everything pass, while the
 * line break and exact repeat checks already work. IsValidMessage changes no record, so a text
 * counts as sent once RecordChatMessage is called for it.
 */
#include "game/chat/text_filter.h"

#include <unicode/regex.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "base/debug.h"
#include "base/format.h"
#include "base/json_form.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "framework/com_util/constants.h"
#include "framework/routine_util.h"
#include "framework/timer_mgr.h"
#include "framework/web_request_util.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/server_settings.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "tables/table_data_mgr.h"

JSON_FORM(SingleRule, matchPinYin, wordList)
JSON_FORM(CombineRule, minMatchCount, rules)
JSON_FORM(AdRule, similarityThreshold, singleRule, combineRule)

bool SingleRule::Match(const std::string& text, const std::string& pinyin) {
  const std::string& against = matchPinYin ? pinyin : text;
  for (const std::string& word : wordList) {
    // An empty word is skipped because find would report it at position 0 of every text, which
    // would refuse everything.
    if (!word.empty() && against.find(word) != std::string::npos) {
      matchedWord = word;
      return true;
    }
  }
  return false;
}

namespace TextFilter {
namespace {

constexpr std::string_view kTag = "聊天过滤";
constexpr std::string_view kRuleFile = "ChatFilterRule.json";

// Empty until Init sets it; RecordChatMessage then keeps its records in memory alone.
std::filesystem::path chatHistoryFile;
// From the KeyOf form of a sent text to the time it was last sent, in milliseconds.
std::map<std::string, int64_t> chatLimitInfoDict;
std::optional<AdRule> adRule;

/// Every character outside U+4E00 to U+9FA5.
constexpr const char* removeNotChineseCharacterRegex = "[^一-龥]";
/// Form feed, line feed, carriage return, tab, vertical tab and U+0085.
constexpr const char* newLineRegex = "[\\f\\n\\r\\t\\x{0B}\\x{85}]";

std::unique_ptr<icu::RegexPattern> Compile(const char* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError error;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), error, status));
  if (U_FAILURE(status)) throw std::runtime_error(std::string("bad pattern ") + pattern);
  return compiled;
}

/// The pattern's matcher on the text; a matcher belongs to one call.
std::unique_ptr<icu::RegexMatcher> Matcher(const char* pattern, const icu::UnicodeString& text) {
  // Compiled patterns are cached by the pointer's address, not by the characters behind it, so
  // pass one of the named constants and not a temporary buffer.
  static std::map<const char*, std::unique_ptr<icu::RegexPattern>> compiled;
  auto& found = compiled[pattern];
  if (!found) found = Compile(pattern);
  UErrorCode status = U_ZERO_ERROR;
  // An ICU matcher refers to its input instead of copying it, so the text must outlive the
  // matcher. The callers here use the result within the same expression, while their temporary
  // string is still alive.
  return std::unique_ptr<icu::RegexMatcher>(found->matcher(text, status));
}

bool IsChinese(char32_t c) { return c >= U'\u4e00' && c <= U'\u9fa5'; }

bool IsRecent(int64_t time) {
  const int64_t now = TimerMgr::TimestampMillisecond();
  // The absolute difference also covers a clock that was set back: a record slightly in the future
  // still counts as recent, one far in the future does not.
  return std::abs(now - time) < ComUtil::CHAT_REPEAT_MSG_CHECK_RANGE;
}

void ReadRecords() {
  chatLimitInfoDict.clear();
  const auto text = Files::TryRead(chatHistoryFile);
  if (!text) return;
  std::string kept;
  // Each line is "key,time". KeyOf leaves nothing but Chinese characters in a key, so a key cannot
  // hold the comma or line feed that separate the fields. When a key occurs on several lines, the
  // last one read wins.
  for (const std::string& line : Strings::Split(*text, '\n')) {
    const std::vector<std::string> parts = Strings::Split(line, ',');
    if (parts.size() < 2) continue;
    const auto time = Strings::Parse<int64_t>(parts[1]);
    if (!time || !IsRecent(*time)) continue;
    chatLimitInfoDict[parts[0]] = *time;
    kept += Format("{0},{1}\n", parts[0], *time);
  }
  // Writing back just the kept lines drops malformed and outdated ones, which keeps the file from
  // growing without end through the appends of RecordChatMessage.
  Files::Write(chatHistoryFile, kept);
}

std::string RuleAddress() {
  // The configured folder comes first, the web server's chat folder otherwise. Trailing slashes
  // are removed so that exactly one stands before the file name: "rules//" becomes
  // "rules/ChatFilterRule.json".
  std::string folder = ServerSettings::chatFilterRuleAddress.empty() ? LaunchMgr::WebServerAddress() + "/chat"
                                                                     : ServerSettings::chatFilterRuleAddress;
  while (folder.ends_with('/')) folder.pop_back();
  return folder + "/" + std::string(kRuleFile);
}

void Callback_DownloadMessageFilterRule(const HttpResponse& response) {
  // A failed download returns early, so rules taken earlier stay in force.
  if (!response.Ok()) {
    Debug::LogE("下载聊天过滤信息失败：错误：" + response.error + "--消息内容：" + response.body, kTag);
    return;
  }
  Debug::LogI("下载聊天过滤信息成功；消息内容：" + response.body, kTag);
  SetRules(response.body);
}

}  // namespace

void Init() {
  // The path has to be set before ReadRecords, which reads and rewrites that file.
  chatHistoryFile = Folders::Data() / chatLimitInfoFile;
  ReadRecords();
  DownloadMessageFilterRule();
}

void DownloadMessageFilterRule() {
  RoutineUtil::DoRoutine(WebRequestUtil::WebRequest_Get(RuleAddress(), {}, Callback_DownloadMessageFilterRule));
}

bool SetRules(const std::string& json) {
  // Parsed into a separate value first, so that a text that cannot be read leaves the current
  // rules untouched.
  auto rules = TryFromJson<AdRule>(json);
  if (!rules) return false;
  adRule = std::move(rules);
  return true;
}

const std::optional<AdRule>& Rules() { return adRule; }

void ForgetRules() { adRule.reset(); }

bool IsValidMessage(const std::string& text) {
  return !IsNewLineMessage(text) && !IsRepeatMessage(text) && !IsAdMessage(text);
}

bool IsNewLineMessage(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  return Matcher(newLineRegex, icu::UnicodeString::fromUTF8(text))->find(status);
}

bool IsRepeatMessage(const std::string& text) {
  // Comparing keys makes texts equal that differ merely in digits, Latin letters or punctuation:
  // "你好1" and "你好！" both have the key "你好".
  const std::string key = KeyOf(text);
  if (const auto found = chatLimitInfoDict.find(key); found != chatLimitInfoDict.end() && IsRecent(found->second)) {
    Debug::LogI("【" + text + "】, 发送失败：重复", kTag);
    return true;
  }
  return SimilarityCheck(key);
}

bool SimilarityCheck(const std::string& key) {
  if (!adRule) return false;
  for (const auto& [recorded, time] : chatLimitInfoDict) {
    // With a threshold of 0.75, a key of four characters with one of them replaced scores 3/4 and
    // is refused. The default of 1 is reached by equal keys alone.
    if (Similarity(key, recorded) >= adRule->similarityThreshold) {
      Debug::LogI("\"" + key + "\", 发送失败：与【" + recorded + "】过于相似", kTag);
      return true;
    }
  }
  return false;
}

bool IsAdMessage(const std::string& text) {
  if (!adRule) return false;
  // Converted once here and shared by all rules, since the conversion goes character by character.
  const std::string pinyin = PinYin(text);
  for (SingleRule& rule : adRule->singleRule) {
    if (rule.Match(text, pinyin)) {
      Debug::LogI("\"" + text + "\", 发送失败：包含广告词：" + rule.matchedWord, kTag);
      return true;
    }
  }
  if (!adRule->combineRule) return false;
  // Counts rules, not words: Match stops at a rule's first hit, so two words of the same rule add
  // 1. With a minMatchCount of 2, words from two different rules are needed.
  int matches = 0;
  std::string words;
  for (SingleRule& rule : adRule->combineRule->rules) {
    if (!rule.Match(text, pinyin)) continue;
    ++matches;
    words += rule.matchedWord + "，";
  }
  if (matches < adRule->combineRule->minMatchCount) return false;
  Debug::LogI("\"" + text + "\", 发送失败：包含广告词：" + words, kTag);
  return true;
}

std::string ClampLength(const std::string& text, int maximum) {
  // A negative maximum becomes 0; cast to size_t directly, it would turn into a huge limit.
  return std::string(Utf8::FirstUnits16(text, static_cast<size_t>(std::max(maximum, 0))));
}

std::string FilterBlockWords(std::string text) {
  for (const auto& row : TableDataMgr::GetAllWordBlockListTableData()) {
    const std::string& word = row->content;
    if (word.empty()) continue;
    // The search resumes behind the three asterisks just written. Otherwise a blocked word that
    // itself consists of an asterisk would be found again endlessly. With the word "ab", "1ab2ab"
    // becomes "1***2***".
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 3)) {
      text.replace(at, word.size(), "***");
    }
  }
  return text;
}

void RecordChatMessage(const std::string& text) {
  const std::string key = KeyOf(text);
  const int64_t now = TimerMgr::TimestampMillisecond();
  chatLimitInfoDict[key] = now;
  // Appending is cheaper than rewriting the file and may leave several lines for one key;
  // ReadRecords settles that by taking the last.
  if (!chatHistoryFile.empty()) Files::Append(chatHistoryFile, Format("{0},{1}\n", key, now));
}

std::string KeyOf(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString kept =
      Matcher(removeNotChineseCharacterRegex, icu::UnicodeString::fromUTF8(text))->replaceAll("", status);
  std::string key;
  kept.toUTF8String(key);
  return key;
}

float Similarity(const std::string& a, const std::string& b) {
  // Besides being a shortcut, this catches two empty texts, for which the division at the end
  // would be by zero.
  if (a == b) return 1;
  const std::u32string x = Utf8::Decode(a), y = Utf8::Decode(b);
  // One row of the subsequence table is enough. Before its update, row[j] still holds the length
  // for the previous character of x, and row[0] stays 0 for the empty prefix.
  std::vector<size_t> row(y.size() + 1, 0);
  for (const char32_t c : x) {
    size_t diagonal = 0;
    for (size_t j = 1; j <= y.size(); ++j) {
      // Saved before it is overwritten, because the next column needs it as its diagonal. For
      // "abc" and "abd" the last entry ends at 2, which gives 2/3.
      const size_t above = row[j];
      row[j] = c == y[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
      diagonal = above;
    }
  }
  return static_cast<float>(row.back()) / static_cast<float>(std::max(x.size(), y.size()));
}

std::string PinYin(const std::string& text) {
  // Made on the first call and kept. If ICU cannot provide it, the error is logged once and PinYin
  // returns its input unchanged, so pinyin rules then look at the plain text.
  static const std::unique_ptr<icu::Transliterator> converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII; Lower", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
      Debug::LogE(std::string("拼音转换不可用：") + u_errorName(status), kTag);
      made.reset();
    }
    return made;
  }();
  if (!converter) return text;
  // Syllables are joined: a rule's pinyin word is written without separators.
  std::string joined;
  const std::u32string characters = Utf8::Decode(text);
  for (const char32_t c : characters) {
    std::string one;
    Utf8::Append(one, c);
    // Other characters bypass the converter and keep their case: "加V" becomes "jiaV".
    if (!IsChinese(c)) {
      joined += one;
      continue;
    }
    icu::UnicodeString syllable = icu::UnicodeString::fromUTF8(one);
    converter->transliterate(syllable);
    std::string converted;
    syllable.toUTF8String(converted);
    std::erase(converted, ' ');
    joined += converted;
  }
  return joined;
}

const std::map<std::string, int64_t>& Recorded() { return chatLimitInfoDict; }

}  // namespace TextFilter

// Decides on the device whether a typed text may go to the chat, and prepares what goes. It refuses line breaks,
// repeats of a recent text and texts like one, and advertising by the downloaded rules.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// A rule of the downloaded rule file.
struct SingleRule {
  /// Matches against the text's pinyin without tones instead of the text itself.
  bool matchPinYin = false;
  std::vector<std::string> wordList;
  std::string matchedWord;  ///< The word of the last match.

  bool Match(const std::string& text, const std::string& pinyin);
};

struct CombineRule {
  int minMatchCount = 0;
  std::vector<SingleRule> rules;
};

struct AdRule {
  float similarityThreshold = 1;
  std::vector<SingleRule> singleRule;
  std::optional<CombineRule> combineRule;
};

namespace TextFilter {

inline constexpr const char* chatLimitInfoFile = "chatLimit.dat";

/// At every login: reads and prunes the recorded texts, and downloads the rules again.
void Init();
void DownloadMessageFilterRule();
/// Takes the rule file's text; one that is no rule object changes nothing.
bool SetRules(const std::string& json);
const std::optional<AdRule>& Rules();
/// Back to no rules, as before the first download; for tests.
void ForgetRules();

bool IsValidMessage(const std::string& text);
bool IsNewLineMessage(const std::string& text);
bool IsRepeatMessage(const std::string& text);
bool IsAdMessage(const std::string& text);
bool SimilarityCheck(const std::string& key);

/// At most that many UTF-16 units, and never half a character.
std::string ClampLength(const std::string& text, int maximum);
std::string FilterBlockWords(std::string text);
/// Records a text as sent now.
void RecordChatMessage(const std::string& text);

/// The Chinese characters of a text.
std::string KeyOf(const std::string& text);
/// The longest common subsequence over the longer length; 1 for equal texts.
float Similarity(const std::string& a, const std::string& b);
/// Lower-case syllables without tones or separators; other characters stay.
std::string PinYin(const std::string& text);
/// The recorded keys with their times in milliseconds.
const std::map<std::string, int64_t>& Recorded();

}  // namespace TextFilter

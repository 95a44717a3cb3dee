/*
 * Reads comma-separated integers and groups them into a default output and weighted candidates.
 */
#include "tables/weighted_list.h"

#include <string>

#include "base/strings.h"

std::optional<std::vector<int>> ParseNumberList(std::string_view text) {
  std::string bare(text);
  std::erase_if(bare, [](char c) { return c == '[' || c == ']'; });

  std::vector<int> numbers;
  for (const std::string& piece : Strings::Split(bare, ',')) {
    // Blank pieces are skipped, so "1,,2" gives two numbers and a blank text gives an empty list,
    // not none.
    if (Strings::Trim(piece).empty()) continue;
    const std::optional<int> number = Strings::Parse<int>(piece);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<WeightedOutputList> WeightedOutputList::Parse(std::string_view text) {
  const std::vector<int> numbers = ParseNumberList(text).value_or(std::vector<int>{});
  // Eight numbers leave 2: a default and two candidates. Unreadable text counts as zero numbers
  // and is refused here, before numbers[0] is touched.
  if (numbers.size() % 3 != 2) return std::nullopt;
  WeightedOutputList list;
  list.defaultOutput = {numbers[0], numbers[1]};
  for (size_t i = 2; i < numbers.size(); i += 3)
    list.candidates.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
  return list;
}

#include "tables/weighted_list.h"

#include <charconv>
#include <ranges>
#include <string>

std::optional<std::vector<int>> ParseNumberList(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::string bare(text);
  std::erase_if(bare, [](char c) { return c == '[' || c == ']'; });

  std::vector<int> numbers;
  for (const auto range : std::views::split(bare, ',')) {
    std::string_view piece(range.begin(), range.end());
    piece = piece.substr(0, piece.find_last_not_of(kBlanks) + 1);
    if (piece.empty()) continue;
    piece.remove_prefix(piece.find_first_not_of(kBlanks));
    if (piece.starts_with('+')) piece.remove_prefix(1);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), numbers.emplace_back());
    if (error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
  }
  return numbers;
}

std::optional<WeightedOutputList> WeightedOutputList::Parse(std::string_view text) {
  const std::vector<int> numbers = ParseNumberList(text).value_or(std::vector<int>{});
  if (numbers.size() % 3 != 2) return std::nullopt;
  WeightedOutputList list;
  list.defaultOutput = {numbers[0], numbers[1]};
  for (size_t i = 2; i < numbers.size(); i += 3)
    list.candidates.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
  return list;
}

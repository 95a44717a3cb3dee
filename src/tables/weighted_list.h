// The text form of the columns that name outputs with chances.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// "[1,100101],[1,100102,2500],[2,7,100]": the default output as type and id, then candidates as type, id and weight.
/// Brackets and blanks carry no meaning.
struct WeightedOutputList {
  struct Output {
    int type = 0;  // 1: the id is a map object. Any other: a Loot row, whose list is rolled instead.
    int id = 0;
    int weight = 0;  // per ten thousand

    bool IsObject() const { return type == 1; }
    bool StandsForDefault() const { return type == 0 || id == 0; }
  };

  Output defaultOutput;
  std::vector<Output> candidates;

  /// None when the text is not 2 + 3k integers.
  static std::optional<WeightedOutputList> Parse(std::string_view text);
};

/// The integers between the commas of such a text; none when a piece is something else.
std::optional<std::vector<int>> ParseNumberList(std::string_view text);

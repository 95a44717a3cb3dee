// One element of a rig file, kept with its place so that faults can name it.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"

/// The values of a rig's parameters, by name.
using Skin = std::map<std::string, std::string>;

/// A fault in a rig file.
class RigError : public std::runtime_error {
 public:
  RigError(std::string file, int line, std::string fault);

  std::string file;
  int line;
  std::string fault;
};

struct RigElement {
  /// The root element of a file. Throws `RigError` on bad XML, and on a tag or an attribute that the format lacks.
  static RigElement Parse(const std::string& file, std::string_view xml);

  /// A copy without children, in which each `{parameter}` of the skin is replaced by its value.
  RigElement Dressed(const Skin& skin) const;

  /// An attribute that is absent or empty gives the fallback; a malformed one fails.
  std::string Text(const std::string& name, std::string fallback = {}) const;
  float Number(const std::string& name, float fallback) const;
  Vec2 Pair(const std::string& name, Vec2 fallback) const;
  Color Colour(const std::string& name) const;
  bool Flag(const std::string& name) const { return Text(name) == "true"; }

  [[noreturn]] void Fail(std::string fault) const;

  std::string file;
  int line = 0;
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::vector<RigElement> children;
};

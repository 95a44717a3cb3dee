// Reading content files, and reporting their faults by file and line.
#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bake {

using Path = std::filesystem::path;

/// A place in a content file. Line 0 stands for the file as a whole.
struct Location {
  Path file;
  int line = 0;

  std::string ToString() const;
};

/// A fault in the content. Throwing it fails the step and prints "file:line: error: message".
class Error : public std::runtime_error {
 public:
  Error(const Location& where, std::string_view message);
};

std::string ReadFile(const Path& file);

/// Replaces the file in one move and makes its folder. A file that already holds these bytes is left alone.
void ReplaceFile(const Path& file, std::string_view bytes);

/// A parsed XML file that knows the line of each of its nodes.
class XmlFile {
 public:
  explicit XmlFile(Path file);

  pugi::xml_node Root() const { return document_.document_element(); }
  const std::string& Text() const { return text_; }
  Location Where(pugi::xml_node node) const { return AtOffset(node.offset_debug()); }

 private:
  Location AtOffset(std::ptrdiff_t offset) const;

  Path file_;
  std::string text_;
  pugi::xml_document document_;
};

}  // namespace bake

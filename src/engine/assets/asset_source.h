// Where the bytes of named assets come from: the baked pack, or what is laid over it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An asset's name is the stem of its file. The folder says what kind it is ("Atlas", "Layout"...), and tells apart
/// assets of one name; where it is empty, any folder will do.
class AssetSource {
 public:
  virtual ~AssetSource() = default;

  virtual bool Contains(std::string_view name, std::string_view folder) const = 0;
  virtual std::optional<std::string> Read(std::string_view name, std::string_view folder) const = 0;
  /// In the order of the index.
  virtual std::vector<std::string> NamesIn(std::string_view folder) const = 0;
};

/// The folder that `bake` writes, with its index "resIni" of name|folder lines.
class AssetPack final : public AssetSource {
 public:
  /// Holds nothing.
  AssetPack() = default;
  /// Holds nothing if the index is missing. The index ends at its first empty line.
  explicit AssetPack(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  bool Contains(std::string_view name, std::string_view folder) const override;
  std::optional<std::string> Read(std::string_view name, std::string_view folder) const override;
  std::vector<std::string> NamesIn(std::string_view folder) const override;
  /// The folder of the name's last line, which a lookup by the name alone reads; empty when it is not indexed.
  std::string_view FolderOf(std::string_view name) const;

 private:
  /// Reads the index, up to its first empty line.
  void LoadResourcesDependentFile();

  struct Entry {
    std::string name;
    std::string folder;
    std::filesystem::path file;
  };

  /// Of several entries of one name, the last.
  const Entry* Find(std::string_view name, std::string_view folder) const;

  std::filesystem::path root_;
  std::vector<Entry> entries_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> resourcesInfoDic_;
};

// The files of a hot update, as the packer writes and the client reads them. See docs/resources.md.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// A zip archive of assets, each under its path in the pack: "Layout/ShopUI.xml".
struct AssetBundle {
  /// The folder of the bundles, on the device and below the platform's folder on the server.
  static constexpr char Directory_AssetBundle[] = "AssetBundle";
  /// The bundle that holds the manifest: a JSON object that lists, for a bundle, those that it depends on.
  static constexpr char File_AssetBundle[] = "AssetBundle";
  static constexpr char kManifestAsset[] = "AssetBundleManifest";
  /// The index: "asset name|path in the bundle|bundle name" lines.
  static constexpr char File_AssetBundleIni[] = "assetBundleIni.txt";
  /// A first line that is never read, then "file name|MD5|size" lines.
  static constexpr char File_Version[] = "versionInfo.txt";
  static constexpr char kArchiveExtension[] = ".zip";
  /// The server's folder for this platform.
  static constexpr char kPlatform[] = "Linux";

  /// The manifest and the index are fetched as they are; every other file as an archive that carries it.
  static std::string DownloadName(const std::string& fileName) {
    const bool uncompressedFile = fileName == File_AssetBundle || fileName == File_AssetBundleIni;
    return uncompressedFile ? fileName : fileName + kArchiveExtension;
  }

  /// Nothing if the file is missing or damaged.
  static std::optional<AssetBundle> Open(const std::filesystem::path& file);

  /// Bytes by path.
  std::map<std::string, std::string> assets;
};

/*
 * Takes an app through whole updates: two editions of the same assets are packed into a site, a
 * local server offers it, and the update manager checks, downloads and switches over. The
 * fixture's event handlers turn the end of each check into one word in outcome, on which Launch
 * waits. Tests damage the offered files or make requests fail between launches, then compare the
 * outcome, the list of fetched files and the edition that loads. What one launch has downloaded
 * stays for the next, so the order of launches within a test matters.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/hash_util.h"
#include "packer/packer.h"
#include "platform/zip.h"
#include "resources/async_loaders.h"
#include "resources/load_asset_bundle_mgr.h"
#include "resources/res_mgr.h"
#include "resources/res_update_mgr.h"
#include "support/engine_test.h"
#include "support/log_capture.h"
#include "support/serving.h"

namespace {

using namespace ResUpdateMgr;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Writes one edition of every asset, with resIni.txt naming the folder of each. The edition can be
// read back from the red of the single pixel, the name of the inner node and the number in Prices.
// Same.json does not depend on it, so an update has no reason to offer it.
void WritePack(const Files::Path& pack, std::uint8_t edition) {
  Bitmap page(1, 1);
  page.At(0, 0) = {edition, 0, 0, 255};
  Files::Write(pack / "Texture/Icons_0.png", page.EncodePng());
  Files::Write(pack / "Atlas/Icons.txt", "page|Icons_0|1 1\nsprite|dot|0 0 0 1 1 1 1 0.5 0.5 0 0 0 0 100");
  Files::Write(pack / "Layout/Sign.xml", Format(R"(<Node name="Sign"><Node name="edition{0}"/></Node>)", edition));
  Files::Write(pack / "Table/Prices.json", Format("[{0}]", edition));
  Files::Write(pack / "Table/Same.json", "[]");
  Files::Write(pack / "resIni.txt", "Icons_0|Texture\nIcons|Atlas\nSign|Layout\nPrices|Table\nSame|Table");
}

/// The app holds edition 1 of each asset, and the resource server offers edition 2.
class HotUpdateTest : public EngineTest, public Object {
 protected:
  HotUpdateTest() {
    WritePack(work / "shipped", 1);
    WritePack(work / "current", 2);
    Pack();
    Assets::Open(work / "shipped");
    ResMgr::Initialize();
    Event_DownloadVersionError.Add(this, [this] { outcome = "version error"; });
    Event_DownloadAssetBundleError.Add(this, [this] { outcome = "download error"; });
    Event_UpdateAssetBundleFinished.Add(this, [this](bool changed) { outcome = changed ? "updated" : "unchanged"; });
    // A positive size only starts the download and leaves outcome empty, so Launch goes on waiting
    // until one of the download events fills it.
    Event_CompareVersionFinished.Add(this, [this](std::int64_t size) {
      if (size > 0) return StartDownloadAssetBundles();
      outcome = "up to date";
    });
    server.Get("/Linux/AssetBundle/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string name = request.matches[1];
      if (name != "versionInfo.txt") fetched.push_back(name);
      // Each request uses up one planned failure: with 1 the first answer is 503 and the next 200.
      // A name without an entry starts at 0 and succeeds at once.
      response.status = failures[name]-- > 0 ? 503 : 200;
      response.set_content(Files::TryRead(offered / name).value_or(""), "application/octet-stream");
    });
  }
  // The overlay is static state that would outlive the fixture and reach later tests.
  ~HotUpdateTest() override { Assets::SetOverlay(nullptr); }

  std::vector<std::string> Pack() { return packer::PackUpdate(work / "shipped", work / "current", work / "site"); }

  std::string Launch() {
    fetched.clear();
    outcome.clear();
    CheckToUpdate(serving.Url(""));
    WaitUntil([this] { return !outcome.empty(); });
    // Downloaded bundles are taken up only here, so a test that calls CheckToUpdate itself must
    // reinitialize too.
    if (outcome == "updated") ResMgr::ReInitialize();
    return outcome;
  }

  Files::TempFolder work;
  Files::Path offered = work / "site/Linux/AssetBundle";
  std::map<std::string, int> failures;
  std::vector<std::string> fetched;
  std::string outcome;
  httplib::Server server;
  // Declared last and so destroyed first, while the server and the members that its handler uses
  // still exist.
  Serving serving{server};
};

TEST_F(HotUpdateTest, ChangedAssetsReplaceTheBuiltInOnesAndAreFetchedOnce) {
  // Loaded before the update and held throughout, to show that a handle keeps its edition 1
  // content after the switch.
  const Handle<Node> oldSign = ResMgr::Load("Sign");
  EXPECT_EQ(Launch(), "updated");
  // The exact list also shows that Same, equal in both editions, is not fetched.
  EXPECT_THAT(fetched, ElementsAre("AssetBundle", "Icons.bundle.zip", "Prices.bundle.zip", "Sign.bundle.zip",
                                   "assetBundleIni.txt"));
  EXPECT_EQ(DownloadedSize(), TotalSize());
  EXPECT_EQ(CurrentProgress(), 1);
  EXPECT_EQ(ResMgr::LoadText("Prices"), "[2]");
  EXPECT_EQ(ResMgr::LoadAssetFromResource("Prices"), "[1]");
  EXPECT_EQ(ResMgr::LoadText("Same"), "[]");
  EXPECT_TRUE(ResMgr::Load("Sign")->Find("edition2"));
  EXPECT_TRUE(oldSign->Find("edition1"));
  EXPECT_EQ(Assets::LoadSprite("dot")->texture->Pixels().At(0, 0).r, 2);
  EXPECT_TRUE(LoadAssetBundleMgr::LoadUiSpriteAtlas("Icons")->Find("dot"));
  EXPECT_EQ(LoadAssetBundleMgr::GetTableData<std::vector<int>>("Prices"), std::vector{2});
  EXPECT_EQ(Launch(), "up to date");

  Files::Write(work / "current/Table/Prices.json", "[3]");
  Pack();
  EXPECT_EQ(Launch(), "updated");
  // The manifest and the index, fetched the first time, are not fetched again for a change inside
  // one table.
  EXPECT_THAT(fetched, ElementsAre("Prices.bundle.zip"));
  EXPECT_EQ(ResMgr::LoadText("Prices"), "[3]");

  outcome.clear();
  CheckToUpdate("");
  // No wait comes before this, so the outcome must be set by the time CheckToUpdate returns.
  EXPECT_EQ(outcome, "updated");
  ResMgr::ReInitialize();
  EXPECT_EQ(ResMgr::LoadText("Prices"), "[1]");
}

TEST_F(HotUpdateTest, AfterThreeRetriesANewCheckFetchesOnlyWhatIsMissing) {
  // The first launch tries once and retries three times, which uses four of the five failures. The
  // second meets the last one and then succeeds, hence two fetches of this archive and none of the
  // others.
  failures["Sign.bundle.zip"] = 5;
  EXPECT_EQ(Launch(), "download error");
  EXPECT_EQ(std::ranges::count(fetched, "Sign.bundle.zip"), 4);
  EXPECT_EQ(Launch(), "updated");
  EXPECT_THAT(fetched, ElementsAre("Sign.bundle.zip", "Sign.bundle.zip"));
}

TEST_F(HotUpdateTest, AnEmptyDamagedOrEscapingArchiveIsAFailedDownload) {
  for (const std::string& archive : {std::string(), std::string("junk"), Zip::Pack({{"../escaped", "x"}})}) {
    Files::Write(offered / "Sign.bundle.zip", archive);
    EXPECT_EQ(Launch(), "download error");
  }
  EXPECT_FALSE(Files::Exists(Folders::Data() / "escaped"));
}

TEST_F(HotUpdateTest, AnArchiveEntryThatLeadsOutIsSkippedAndTheOthersAreUnpacked) {
  const std::string bundle = Files::Read(offered / "Sign.bundle");
  Files::Write(offered / "Sign.bundle.zip", Zip::Pack({{"../evil", "x"}, {"Sign.bundle", bundle}}));
  // Lists the replaced archive with its new hash and size. Otherwise it would be refused as a
  // failed download before its entries mattered.
  HashUtil::ComputeVersionAndHash(offered, AssetBundle::File_Version);
  LogCapture log;
  EXPECT_EQ(Launch(), "updated");
  // A single fetch shows that the skipped entry does not count as a failure to be retried.
  EXPECT_EQ(std::ranges::count(fetched, "Sign.bundle.zip"), 1);
  EXPECT_TRUE(ResMgr::Load("Sign")->Find("edition2"));
  EXPECT_FALSE(Files::Exists(Folders::Data() / "evil"));
  EXPECT_THAT(log.Take(), Contains(HasSubstr("../evil")));
}

TEST_F(HotUpdateTest, AFileThatDiffersFromItsListedHashOrSizeIsNeverUsed) {
  AllowError("Sign");
  const std::string forged = Zip::Pack({{"Layout/Sign.xml", R"(<Node name="Sign"><Node name="forged"/></Node>)"}});
  const std::string index = *Files::TryRead(offered / "assetBundleIni.txt");
  for (const auto& [name, bytes] : {std::pair{"Sign.bundle.zip", forged}, {"assetBundleIni.txt", index + "\n"}}) {
    const std::string kept = *Files::TryRead(offered / name);
    Files::Write(offered / name, bytes);
    // Forgets what earlier rounds downloaded, so that the altered file has to be fetched again.
    ClearLocalAssetbundle();
    EXPECT_EQ(Launch(), "download error") << name;
    EXPECT_EQ(std::ranges::count(fetched, name), 4) << name;
    ResMgr::ReInitialize();
    const Handle<Node> sign = ResMgr::Load("Sign");  // without its bundle, which never came
    EXPECT_FALSE(sign && sign->Find("forged")) << name;
    Files::Write(offered / name, kept);
  }
  EXPECT_EQ(Launch(), "updated");
  // The last round was refused only its index, so everything else is already there.
  EXPECT_THAT(fetched, ElementsAre("assetBundleIni.txt"));
  EXPECT_TRUE(ResMgr::Load("Sign")->Find("edition2"));
}

TEST_F(HotUpdateTest, AnUnusableVersionFileEndsInAnError) {
  ExpectError("versionInfo.txt");
  // Among these are an entry with too few fields, one whose last field is no number, and a name
  // listed twice.
  for (const char* text : {"", "head\na|1", "head\na|1|many", "head\na|1|1", "head\na.zip|1|1\na.zip|1|1"}) {
    Files::Write(offered / "versionInfo.txt", text);
    EXPECT_EQ(Launch(), "version error") << text;
  }
  Files::Write(offered / "versionInfo.txt", "never|read");
  // One failure is enough for an error, so the version file is not retried as the archives are.
  // The next launch does read the text, whose first line alone lists nothing to download.
  failures["versionInfo.txt"] = 1;
  EXPECT_EQ(Launch(), "version error");
  EXPECT_EQ(Launch(), "up to date");
}

TEST_F(HotUpdateTest, AFaultyIndexIsSurvivedAndNeverFallsBack) {
  Launch();
  const Files::Path folder = ResMgr::BundleFolder();
  // Puts a real bundle outside the folder, so that the error expected for "../outside" is not
  // merely that of a missing file.
  Files::Copy(folder / "Prices.bundle", Folders::Data() / "outside");
  Files::Append(folder / "assetBundleIni.txt",
                "short|line\nPrices|Table/Prices.json|../outside\nSame|Table/Same.json|lost");
  // The two bundles depend on each other, so loading either must not follow the circle forever.
  Files::Write(folder / "AssetBundle", Zip::Pack({{"AssetBundleManifest", R"({"Prices.bundle":["Sign.bundle"],
                                                                              "Sign.bundle":["Prices.bundle"]})"}}));
  for (const char* error : {"short|line", "../outside", "加载AssetBundle:lost出错"}) ExpectError(error);
  ResMgr::ReInitialize();
  // The index sends Same to a bundle that does not exist. The result is nothing, rather than the
  // built-in "[]".
  EXPECT_EQ(ResMgr::LoadText("Same"), std::nullopt);

  ResMgr::StartRecordUIAsset("ShopUI");
  // Loading Prices while recording also brings in Sign.bundle, its dependency, which is therefore
  // released with ShopUI below. The last load shows that Prices can be loaded again afterwards.
  EXPECT_EQ(ResMgr::LoadText("Prices"), "[2]");
  ResMgr::StopRecordUIAsset();
  EXPECT_TRUE(ResMgr::CheckAssetbundleContains("Sign.bundle"));
  ResMgr::UnloadUIAsset("ShopUI");
  EXPECT_FALSE(ResMgr::CheckAssetbundleContains("Sign.bundle"));
  EXPECT_EQ(ResMgr::LoadText("Prices"), "[2]");
}

TEST_F(HotUpdateTest, ABundleOpensInTheBackground) {
  AssetBundleLoader loader("Icons", offered / "Icons.bundle");
  std::size_t assets = 0;
  // Calling value() on an empty optional throws, so a bundle that failed to open cannot pass for
  // one without assets.
  loader.AddCallback([&](const std::optional<AssetBundle>& bundle) { assets += bundle.value().assets.size(); });
  loader.DoLoad();
  while (!loader.IsDone()) std::this_thread::yield();
  // WritePack gives Icons two assets, the page and the atlas text.
  EXPECT_EQ(assets, 2);
}

}  // namespace

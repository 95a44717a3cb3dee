/*
 * Checks file writing and listing, saved preferences, zip archives and the file watch, on real
 * files in temporary folders. A common thread is failure: a write or an extraction either takes
 * effect as a whole or leaves nothing, and names that lead out of a folder are refused.
 */
#include "platform/files.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/file_watch.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "platform/zip.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Files, AReaderNeverSeesHalfAWrite) {
  const Files::TempFolder folder;
  const Files::Path file = folder / "new/folder/save.dat";
  // The versions differ in length and content, so a mixture of the two would match neither.
  const std::string versions[] = {std::string(300'000, 'a'), std::string(100'000, '\0')};
  // Written before the thread starts, or the first read could find no file. It also shows that
  // missing parent folders are created.
  Files::Write(file, versions[0]);

  std::atomic<bool> done = false;
  // Declared after the data it uses, the thread is joined before that data goes, even when the
  // assertion below leaves the test early.
  const std::jthread writer([&] {
    for (int i = 0; i < 100; ++i) Files::Write(file, versions[i % 2]);
    done = true;
  });
  while (!done) {
    const std::string seen = Files::Read(file);
    ASSERT_TRUE(seen == versions[0] || seen == versions[1]) << seen.size() << " bytes";
  }
}

TEST(Files, FailuresThrowAndLeaveNothingBehind) {
  const Files::TempFolder folder;
  Files::CreateFolder(folder / "taken");
  EXPECT_THROW(Files::Write(folder / "taken", "x"), std::filesystem::filesystem_error);
  // Just the folder "taken" remains, so the failed write left no draft.
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.Get())), 1);
  EXPECT_THROW(Files::Read(folder / "missing"), std::filesystem::filesystem_error);
  EXPECT_EQ(Files::TryRead(folder / "taken"), std::nullopt);
}

TEST(Files, ListsByPatternInOrder) {
  const Files::TempFolder folder;
  for (const char* name : {"b.log", "a.log", "c.txt", ".draft-7", "old/d.log"}) Files::Write(folder / name, "");
  // One level deep, without names that start with a dot; ListTree below also goes into subfolders.
  EXPECT_THAT(Files::List(folder.Get()), ElementsAre(folder / "a.log", folder / "b.log", folder / "c.txt"));
  EXPECT_THAT(Files::ListTree(folder.Get(), "*.log"),
              ElementsAre(folder / "a.log", folder / "b.log", folder / "old/d.log"));
  EXPECT_THAT(Files::List(folder / "missing"), IsEmpty());
}

TEST(Files, NamesFromOutsideStayInsideTheirFolder) {
  // "a/.." cancels out, while the dots inside "b..c" are part of an ordinary name.
  EXPECT_EQ(Files::Inside("/data", "a/../b..c/d"), Files::Path("/data/b..c/d"));
  // The s suffix keeps the zero byte in "a\0b", where a plain literal would end. "a/.." is refused
  // because it names the folder itself and not something in it.
  for (const std::string& name : {""s, "."s, ".."s, "../x"s, "a/../../x"s, "/etc/x"s, "..\\x"s, "a\0b"s, "a/.."s}) {
    EXPECT_EQ(Files::Inside("/data", name), std::nullopt) << name;
  }
}

TEST(Preferences, WhatWasSavedComesBackDespiteADamagedLine) {
  const Files::TempFolder device, otherDevice;
  Folders::SetData(device.Get());
  // Key and value contain the line break and the signs that a line-based file could trip over.
  Preferences::SetString("name:\n", "岛\n=");
  Preferences::SetInt("level", -3);
  Preferences::Save();
  Preferences::SetInt("unsaved", 1);
  // Two unreadable lines, the second without a line end, as a broken write could leave.
  Files::Append(device / "preferences", "%%%:abc\nhalf");

  // Moving to another folder and back makes the values come from disk, which is why "unsaved" is
  // lost.
  Folders::SetData(otherDevice.Get());
  EXPECT_FALSE(Preferences::HasKey("level"));

  Folders::SetData(device.Get());
  EXPECT_EQ(Preferences::GetString("name:\n"), "岛\n=");
  EXPECT_EQ(Preferences::GetInt("level"), -3);
  EXPECT_EQ(Preferences::GetInt("unsaved", 7), 7);
}

TEST(Zip, PacksAndExtracts) {
  const std::vector<Zip::Entry> entries{{"日志/a.log", std::string(200'000, 'x')}, {"empty", ""}};
  const std::string archive = Zip::Pack(entries);
  EXPECT_LT(archive.size(), 2000u);
  EXPECT_EQ(Zip::Unpack(archive), entries);
  EXPECT_THAT(Zip::Unpack(Zip::Pack({})), IsEmpty());

  const Files::TempFolder folder;
  Zip::Extract(archive, folder.Get());
  EXPECT_EQ(Files::Read(folder / "日志/a.log"), entries[0].bytes);
}

TEST(Zip, ABadArchiveWritesNothing) {
  const std::string sound = Zip::Pack({{"a", "first"}, {"b", "0123456789"}});
  std::string flipped = sound;
  // PK\1\2 begins the directory at the end of a zip, so the changed bit belongs to the second
  // entry. The first entry is still good, yet it must not be written either: the archive is
  // checked before anything is extracted.
  flipped[flipped.find("PK\1\2") - 4] ^= 1;

  const Files::TempFolder folder;
  for (const std::string& archive : {flipped, sound.substr(0, 50), ""s}) {
    EXPECT_THROW(Zip::Extract(archive, folder / "target"), std::runtime_error);
    EXPECT_THAT(Files::ListTree(folder.Get()), IsEmpty());
  }
}

TEST(Zip, AnEntryThatLeadsOutOfTheFolderIsSkippedAlone) {
  const Files::TempFolder folder;
  const std::string archive = Zip::Pack({{"../evil", "1"}, {"good", "2"}, {"/abs", "3"}, {"in/../../up", "4"}});
  // The result lists the files written. Unlike damage, a name that leads outside does not stop the
  // extraction.
  EXPECT_THAT(Zip::Extract(archive, folder / "target"), ElementsAre(folder / "target/good"));
  EXPECT_THAT(Files::ListTree(folder.Get()), ElementsAre(folder / "target/good"));
  EXPECT_EQ(Files::Read(folder / "target/good"), "2");
}

TEST(Files, AWatchTellsOfEveryWriteInPlaceAndFollowsTheFileThroughAReplacement) {
  const Files::TempFolder folder;
  const Files::Path file = folder / "clock";
  Files::Watch watch(file);
  // Missing, it cannot be watched: every look says that it may have changed.
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_TRUE(watch.MayHaveChanged());
  std::ofstream inPlace(file);
  inPlace << "1000" << std::flush;
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_FALSE(watch.MayHaveChanged());
  const uint64_t followed = watch.Follows();
  // Writes of the same length at once, as a test moves its clock, and two between looks.
  for (const char* time : {"1001", "1002"}) {
    // Overwrites the same four bytes, so the length of the file gives no hint of the change.
    inPlace.seekp(0) << time << std::flush;
    EXPECT_TRUE(watch.MayHaveChanged()) << time;
    EXPECT_FALSE(watch.MayHaveChanged()) << time;
  }
  inPlace.seekp(0) << "1003" << std::flush;
  inPlace.seekp(0) << "1004" << std::flush;
  // Two writes between looks are told once; the watch says that something changed, not how often.
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_FALSE(watch.MayHaveChanged());
  inPlace.close();
  // Closing a file that was open for writing also counts as a possible change.
  EXPECT_TRUE(watch.MayHaveChanged());
  // Written in place, the path names the file that it named when the watch began to follow it.
  EXPECT_EQ(watch.Follows(), followed);

  // Replaced in one step, and then written in place: both are told.
  Files::Write(file, "2000");
  // The number does not move until the watch is asked for changes again.
  EXPECT_EQ(watch.Follows(), followed);
  EXPECT_TRUE(watch.MayHaveChanged());
  // A file held open from before names another file than the path by now.
  EXPECT_GT(watch.Follows(), followed);
  // A replacement can be told more than once, so the rest is used up here before the next write is
  // judged.
  while (watch.MayHaveChanged()) {
  }
  const uint64_t replaced = watch.Follows();
  // Opened with in and out, the file is not emptied first, so the write happens in place.
  std::ofstream again(file, std::ios::in | std::ios::out);
  again.seekp(0) << "2001" << std::flush;
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_FALSE(watch.MayHaveChanged());
  EXPECT_EQ(watch.Follows(), replaced);
  Files::Delete(file);
  EXPECT_TRUE(watch.MayHaveChanged());
  // Deletion also moves the number on, since the path no longer names the followed file.
  EXPECT_GT(watch.Follows(), replaced);
}

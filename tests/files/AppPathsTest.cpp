/*
 * Tests how AppPaths picks its data, settings and state folders. ForExecutable takes the
 * executable's folder and an environment made of a writable flag, a config home and a state home.
 * A writable folder with no installed share tree gives a portable layout beside the executable.
 * Otherwise, data comes from share/velmora beside bin, and settings and state come from velmora
 * subfolders of the homes. ConfigHome and StateHome keep only absolute values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "files/AppPaths.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// <root>/prefix/bin holds the executable; <root>/config is the user's configuration folder.
class AppPathsTest : public ::testing::Test {
 protected:
  // Only bin is created; share, config and state stay absent unless a test makes them.
  AppPathsTest() { fs::create_directories(bin_); }

  TempFolder root_;
  // root_ is declared first, so the temporary folder exists before these paths are built from it.
  const std::string bin_ = root_ / "prefix/bin";
  const std::string config_ = root_ / "config";
  const std::string state_ = root_ / "state";
};

TEST_F(AppPathsTest, PortableKeepsEverythingBesideTheExecutable) {
  const AppPaths paths = AppPaths::ForExecutable(bin_, {true, config_, state_});
  EXPECT_EQ(paths.DataFolder("Masks"), bin_ + "/Masks");
  EXPECT_EQ(paths.DataFolder("Cards"), bin_ + "/Cards");
  EXPECT_EQ(paths.SettingsFile("View.atp"), bin_ + "/View.atp");
  EXPECT_EQ(paths.state_folder(), bin_);
  // The same with the trailing separator a caller may leave.
  EXPECT_EQ(AppPaths::ForExecutable(bin_ + "/", {true, config_, state_}).SettingsFile("Dirs.lst"),
            bin_ + "/Dirs.lst");
}

TEST_F(AppPathsTest, ReadOnlyExecutableFolderIsAnInstallation) {
  const AppPaths paths = AppPaths::ForExecutable(bin_ + "/", {false, config_, state_});
  // Data is found through share/velmora under the parent of bin.
  EXPECT_EQ(paths.DataFolder("Textures"), root_ / "prefix/share/velmora/Textures");
  EXPECT_EQ(paths.SettingsFile("CForm.atp"), config_ + "/velmora/CForm.atp");
  EXPECT_EQ(paths.state_folder(), state_ + "/velmora");
  EXPECT_FALSE(fs::exists(config_)) << "nothing is created";
  EXPECT_FALSE(fs::exists(state_)) << "nothing is created";
}

TEST_F(AppPathsTest, InstalledDataFolderWinsOverAWritableExecutableFolder) {
  // root running /usr/bin/velmora, or a copy installed under ~/.local.
  fs::create_directories(root_ / "prefix/share/velmora");
  // With the installed share tree present, even a writable folder counts as an installation.
  const AppPaths paths = AppPaths::ForExecutable(bin_, {true, config_, state_});
  EXPECT_EQ(paths.DataFolder("AC"), root_ / "prefix/share/velmora/AC");
  EXPECT_EQ(paths.SettingsFile("View.atp"), config_ + "/velmora/View.atp");
}

TEST_F(AppPathsTest, SystemEnvironment) {
  EXPECT_TRUE(AppPaths::SystemEnvironment(bin_).exe_folder_writable);
  // No permission check involved: a missing folder is not writable, also for root.
  EXPECT_FALSE(AppPaths::SystemEnvironment(root_ / "missing").exe_folder_writable);
  EXPECT_FALSE(AppPaths::SystemEnvironment(bin_).config_home.empty());
}

TEST(AppPathsConfigHomeTest, FollowsTheXdgRule) {
  EXPECT_EQ(AppPaths::ConfigHome("/x/cfg", "/home/u"), "/x/cfg");
  EXPECT_EQ(AppPaths::ConfigHome(nullptr, "/home/u"), "/home/u/.config");
  EXPECT_EQ(AppPaths::ConfigHome("", "/home/u"), "/home/u/.config");
  // An empty or relative value falls back to a folder under the home.
  EXPECT_EQ(AppPaths::ConfigHome("relative/cfg", "/home/u"), "/home/u/.config");
  EXPECT_EQ(AppPaths::StateHome("/x/st", "/home/u"), "/x/st");
  EXPECT_EQ(AppPaths::StateHome(nullptr, "/home/u"), "/home/u/.local/state");
  EXPECT_EQ(AppPaths::StateHome("rel", "/home/u"), "/home/u/.local/state");
}

TEST(AppPathsExplicitTest, UsesTheFoldersGiven) {
  const AppPaths paths("/data", "/settings");
  EXPECT_EQ(paths.DataFolder("Patterns"), "/data/Patterns");
  EXPECT_EQ(paths.SettingsFile("Dirs.lst"), "/settings/Dirs.lst");
  // Without a third folder, state goes to the settings folder.
  EXPECT_EQ(paths.state_folder(), "/settings");
  EXPECT_EQ(AppPaths("/data", "/settings", "/state").state_folder(), "/state");
}

}  // namespace
}  // namespace velmora

#include "host/program_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace host {
namespace {

namespace fs = std::filesystem;

EnvLookup Env(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

// A folder of its own on disk, removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string pattern = ::testing::TempDir() + "velmdb-places-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~Scratch() { fs::remove_all(path_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  void Put(const std::string& name) const {
    fs::create_directories(fs::path(*this / name).parent_path());
    std::ofstream(*this / name) << "x";
  }

 private:
  std::string path_;
};

fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(DataFolder, ComesFromVelmdbHomeElseTheXdgDataFolder) {
  const struct {
    std::map<std::string, std::string> env;
    std::string folder;
  } cases[] = {
      {{{"VELMDB_HOME", "/data"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}, "/data/"},
      {{{"VELMDB_HOME", "/data/"}}, "/data/"},
      {{{"VELMDB_HOME", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}, "/xdg/velmdb/"},
      {{{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/velmdb/"},
      {{{"HOME", "/h"}}, "/h/.local/share/velmdb/"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/h/"}}, "/h/.local/share/velmdb/"},
      // A relative XDG path is not valid and is ignored.
      {{{"XDG_DATA_HOME", "xdg"}, {"HOME", "/h"}}, "/h/.local/share/velmdb/"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DataFolderFrom(Env(c.env)), c.folder);
}

TEST(DataFolder, IsMadePrivateWithItsMissingParents) {
  Scratch s;
  ASSERT_TRUE(fs::create_directory(s / "home"));
  fs::permissions(s / "home",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(MakeDataFolder(s / "home/.local/share/velmdb/"), "");
  EXPECT_TRUE(fs::is_directory(s / "home/.local/share/velmdb"));
  for (const char* made : {"home/.local", "home/.local/share", "home/.local/share/velmdb"})
    EXPECT_EQ(Mode(s / made), fs::perms::owner_all) << made;
  // What was there already keeps its mode.
  EXPECT_EQ(Mode(s / "home"),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  // Without the trailing slash too, and a second time is no change.
  EXPECT_EQ(MakeDataFolder(s / "other/velmdb"), "");
  EXPECT_TRUE(fs::is_directory(s / "other/velmdb"));
  EXPECT_EQ(MakeDataFolder(s / "other/velmdb"), "");
}

TEST(DataFolder, SaysWhyItCannotBeMade) {
  Scratch s;
  s.Put("file");
  const std::string problem = MakeDataFolder(s / "file/velmdb/");
  EXPECT_NE(problem.find("cannot create the data folder " + s / "file/velmdb/"), std::string::npos)
      << problem;
  EXPECT_NE(problem.find("Not a directory"), std::string::npos) << problem;
  EXPECT_NE(MakeDataFolder(s / "file"), "");
  EXPECT_NE(MakeDataFolder(""), "");
}

TEST(ProgramFiles, AreFoundBesideTheProgramFileOrInTheInstalledPlaces) {
  Scratch s;
  // The build tree: everything in one folder.
  s.Put("build/bin/velmdb");
  s.Put("build/bin/velm");
  s.Put("build/bin/zipcodes.tsv");
  EXPECT_EQ(FindProgramFile(s / "build/bin/", "velm"), s / "build/bin/velm");
  EXPECT_EQ(FindSharedFile(s / "build/bin/", "zipcodes.tsv"), s / "build/bin/zipcodes.tsv");
  // Installed: <prefix>/bin, <prefix>/share/velmdb.
  s.Put("usr/bin/velmdb");
  s.Put("usr/bin/velm");
  s.Put("usr/share/velmdb/zipcodes.tsv");
  EXPECT_EQ(FindProgramFile(s / "usr/bin/", "velm"), s / "usr/bin/velm");
  EXPECT_EQ(FindSharedFile(s / "usr/bin/", "zipcodes.tsv"), s / "usr/share/velmdb/zipcodes.tsv");
  // A velm only in the place of older installations is not run: velm goes
  // beside velmdb, and one left behind there would be out of date.
  s.Put("opt/bin/velmdb");
  s.Put("opt/libexec/velmdb/velm");
  EXPECT_EQ(FindProgramFile(s / "opt/bin/", "velm"), "");
  // A folder of that name is no file.
  fs::create_directories(s / "build/bin/dbreset");
  EXPECT_EQ(FindProgramFile(s / "build/bin/", "dbreset"), "");
  EXPECT_EQ(FindSharedFile(s / "build/bin/", "zipcodes.LICENSE"), "");
  // Without a known program folder nothing is looked for (not in the current one).
  EXPECT_EQ(FindProgramFile("", "velm"), "");
  EXPECT_EQ(FindSharedFile("", "zipcodes.tsv"), "");
}

TEST(SettingsFile, IsInTheConfigFolderElseInTheDataFolder) {
  Scratch s;
  const std::string data = s / "data/";
  EXPECT_EQ(SettingsFileFrom(Env({{"XDG_CONFIG_HOME", s / "config"}, {"HOME", s / "home"}}), data,
                             "velm.conf"),
            data + "velm.conf");
  s.Put("home/.config/velmdb/velm.conf");
  EXPECT_EQ(SettingsFileFrom(Env({{"HOME", s / "home"}}), data, "velm.conf"),
            s / "home/.config/velmdb/velm.conf");
  EXPECT_EQ(SettingsFileFrom(Env({{"XDG_CONFIG_HOME", s / "config"}, {"HOME", s / "home"}}), data,
                             "velm.conf"),
            data + "velm.conf");
  s.Put("config/velmdb/velm.conf");
  EXPECT_EQ(SettingsFileFrom(Env({{"XDG_CONFIG_HOME", s / "config"}, {"HOME", s / "home"}}), data,
                             "velm.conf"),
            s / "config/velmdb/velm.conf");
  EXPECT_EQ(SettingsFileFrom(Env({}), data, "velm.conf"), data + "velm.conf");
}

}  // namespace
}  // namespace host

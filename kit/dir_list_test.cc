#include "kit/dir_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kit/kit_rig.h"
#include "pc/halt.h"

namespace kit {
namespace {

struct DirRig : testing::KitRig {
  explicit DirRig(const std::string& keys) : testing::KitRig(keys) {
    for (const char* name :
         {"/home/ann/addrs.csv", "/home/ann/Zeta.TXT", "/home/ann/.hidden", "/home/ann/old/x.asc",
          "/home/ann/old/y.csv", "/home/ann/new/y.asc", "/home/readme"})
      files.files[name] = {'x'};
  }
  std::optional<std::string> Run(const std::string& directory = "/home/ann/",
                                 const std::string& mask = "*.*") {
    DirListLayout layout;
    layout.directory = directory;
    layout.mask = mask;
    layout.colours = {31, 30, 112, 113, 31, 112};
    return DirList(kit, layout);
  }
  // The name shown in column `c` (0-based) of the first list row.
  std::string Shown(int c, int row = 11) const {
    const std::string cell = screen.RowText(row).substr(10 + 13 * c, 13);
    const std::size_t end = cell.find_last_not_of(' ');
    return end == std::string::npos ? "" : cell.substr(1, end);
  }
};

TEST(DirList, KeysChooseAFileOrNothing) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"<Enter>", "/home/ann/addrs.csv"},
      {"<Right><Enter>", "/home/ann/Zeta.TXT"},
      {"<Esc>", std::nullopt},
      {"z<Enter>", "/home/ann/Zeta.TXT"},
      // Into a subdirectory, where the highlight is on the first file again.
      {"<Home><Right><Enter><Enter>", "/home/ann/new/y.asc"},
      {"<Home><Right><Right><Enter><Right><Enter>", "/home/ann/old/y.csv"},
      // Up: the directory just left is highlighted.
      {"<Home><Enter><Enter><Enter>", "/home/ann/addrs.csv"},
      {"<Home><Enter><Right><Enter>", "/home/readme"},
      {"<Home><Right><Enter><Home><Enter><Esc>", std::nullopt},
  };
  for (const auto& [keys, path] : cases) {
    DirRig rig(keys);
    EXPECT_EQ(rig.Run(), path) << keys;
    EXPECT_EQ(rig.screen.KeysLeft(), 0u) << keys;
  }
}

void ShowUntilKeysRunOut(DirRig& rig, const std::string& directory = "/home/ann/",
                         const std::string& mask = "*.*") {
  try {
    rig.Run(directory, mask);
    ADD_FAILURE() << "the list closed";
  } catch (const pc::HaltRequest& halt) {
    EXPECT_EQ(halt.code, frontends::kScriptExhaustedExit);
  }
}

TEST(DirList, DirectoriesFirstThenFilesInFiveColumnsFromColumnTen) {
  DirRig rig("");
  ShowUntilKeysRunOut(rig);
  EXPECT_EQ(rig.Shown(0), "../");
  EXPECT_EQ(rig.Shown(1), "new/");
  EXPECT_EQ(rig.Shown(2), "old/");
  EXPECT_EQ(rig.Shown(3), "addrs.csv");
  EXPECT_EQ(rig.Shown(4), "Zeta.TXT");
  EXPECT_EQ(rig.screen.RowText(12).substr(10, 65), std::string(65, ' '));  // no ".hidden"
  // The frame: column 10, rows 10 to 20.
  EXPECT_EQ(rig.screen.CellAt(10, 10).ch, 0xC9);
  EXPECT_EQ(rig.screen.CellAt(76, 20).ch, 0xBC);
  EXPECT_EQ(rig.screen.CellAt(9, 10).ch, ' ');
  EXPECT_NE(rig.screen.RowText(10).find(" /home/ann/*.* "), std::string::npos);
  // The highlight on the first file.
  EXPECT_EQ(rig.screen.CellAt(11 + 3 * 13, 11).attr, 113);
  EXPECT_EQ(rig.screen.CellAt(11, 11).attr, 31);
}

TEST(DirList, TheMaskPicksFilesButEveryDirectoryStays) {
  DirRig rig("");
  ShowUntilKeysRunOut(rig, "/home/ann/old/", "*.ASC");
  EXPECT_EQ(rig.Shown(0), "../");
  EXPECT_EQ(rig.Shown(1), "x.asc");
  EXPECT_EQ(rig.Shown(2), "");

  DirRig root("");  // the root has no way up; without files the first entry is lit
  ShowUntilKeysRunOut(root, "/", "*.*");
  EXPECT_EQ(root.Shown(0), "home/");
  EXPECT_EQ(root.screen.CellAt(11, 11).attr, 113);
}

TEST(DirList, MasksFollowDosWildcards) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*.*", "README", true},       {"*.*", "a.b.c", true},   {"*.csv", "A.CSV", true},
      {"*.csv", "a.csv.bak", false}, {"?.txt", "a.txt", true}, {"?.txt", "ab.txt", false},
      {"ADDR*", "addresses", true},  {"*", "", true},          {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false}};
  for (auto [mask, name, match] : cases)
    EXPECT_EQ(MatchesMask(mask, name), match) << mask << " " << name;
}

TEST(DirList, PutsBackTheScreen) {
  DirRig rig("<Home><Right><Enter><Esc>");
  rig.kit.text_attr = 0x1E;
  rig.kit.ClrScr();
  rig.kit.Write("under the list");
  const std::string before = rig.screen.Dump();
  EXPECT_EQ(rig.Run(), std::nullopt);
  EXPECT_EQ(rig.screen.Dump(), before);
  EXPECT_EQ(rig.screen.CellAt(40, 15).attr, 0x1E);
}

// A real directory: names keep their case, show in code page 437, and the
// path handed back is the one on disk.
TEST(DirList, RealDirectoriesKeepTheirNames) {
  char pattern[] = "/tmp/dirlistXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = std::string(pattern) + "/";
  std::filesystem::create_directory(dir + "Sub");
  for (const char* name : {"caf\xC3\xA9.csv", "Addrs.CSV", "Sub/inner.txt"})
    std::ofstream(dir + name) << "x";

  frontends::HeadlessFrontEnd screen(frontends::HeadlessRig::Keys("<Right>"));
  pc::VirtualClock clock;
  auto files = pc::MakePosixDosFiles();
  pc::Machine machine(screen, clock, *files);
  Kit kit(machine);
  DirListLayout layout;
  layout.directory = dir;
  try {
    DirList(kit, layout);
    ADD_FAILURE() << "the list closed";
  } catch (const pc::HaltRequest& halt) {
    EXPECT_EQ(halt.code, frontends::kScriptExhaustedExit);
  }
  const std::string row = screen.RowText(11);
  EXPECT_EQ(row.substr(11, 4), "../ ");
  EXPECT_EQ(row.substr(24, 4), "Sub/");
  EXPECT_EQ(row.substr(37, 9), "Addrs.CSV");
  EXPECT_EQ(row.substr(50, 8), "caf\x82.csv");

  frontends::HeadlessFrontEnd chooser(frontends::HeadlessRig::Keys("<Right><Enter>"));
  pc::Machine again(chooser, clock, *files);
  Kit again_kit(again);
  EXPECT_EQ(DirList(again_kit, layout), dir + "caf\xC3\xA9.csv");

  frontends::HeadlessFrontEnd into(frontends::HeadlessRig::Keys("<Home><Right><Enter><Enter>"));
  pc::Machine third(into, clock, *files);
  Kit third_kit(third);
  EXPECT_EQ(DirList(third_kit, layout), dir + "Sub/inner.txt");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace kit

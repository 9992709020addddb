#include <gtest/gtest.h>

#include <optional>

#include "app/velmdb.h"
#include "formats/le.h"
#include "frontends/headless_rig.h"
#include "pc/halt.h"
#include "records/name_key.h"

namespace app {
namespace {

using pc::HaltRequest;

// One run of VELMDB's start-up on a headless machine with in-memory files in
// the program directory /prog/.
struct StartRig : frontends::HeadlessRig {
  StartRig(const std::string& keys, std::vector<std::string> params = {}, bool mono = false)
      : HeadlessRig(keys, mono), velmdb(machine, {std::move(params), ""}) {}

  // Runs the start-up; the exit code when it ended the run instead.
  std::optional<int> StartUp() {
    try {
      velmdb.StartUp();
      return std::nullopt;
    } catch (const HaltRequest& h) {
      velmdb.CloseOnExit();  // as Run does on every end
      return h.code;
    }
  }
  Velmdb velmdb;
};

records::AddressRecordBytes Record(const std::string& last, const std::string& first,
                                   int32_t status = 0) {
  records::AddressRecord r;
  r.Status = status;
  r.LastName = last;
  r.FirstName = first;
  return r.ToBytes();
}

TEST(StartUp, BothFilesMissingAndNoEndsWithoutCreatingAnything) {
  StartRig rig("<Esc>xn");
  EXPECT_EQ(rig.StartUp(), 0);
  // Only the lock file, which says the data base was left as it was found.
  ASSERT_EQ(rig.files.files.size(), 1u);
  const auto& lock = rig.files.files.at("/prog/VELMDB.LCK");
  EXPECT_EQ(std::string(lock.begin(), lock.end()), "closed\n");
  EXPECT_EQ(rig.screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(rig.screen.CursorRow(), 1);
  EXPECT_EQ(rig.screen.bells(), 1);  // the beep before the question
}

TEST(StartUp, BothFilesMissingAndYesCreatesAnEmptyDataBase) {
  StartRig rig("<Esc>Y");
  EXPECT_EQ(rig.StartUp(), std::nullopt);
  EXPECT_EQ(rig.files.files["/prog/VELMDB.DAT"].size(), 251u);
  EXPECT_EQ(rig.files.files["/prog/VELMDB.IXN"].size(), 2045u);
  EXPECT_TRUE(rig.velmdb.NewDatabase());
  EXPECT_EQ(rig.velmdb.book.FlushCounter(), 1);
  EXPECT_EQ(rig.screen.CellAt(1, 1).ch, 219);  // the frame is up
}

TEST(StartUp, QuestionShowsUntilYOrN) {
  StartRig rig("<Esc>");
  EXPECT_EQ(rig.StartUp(), frontends::kScriptExhaustedExit);
  EXPECT_EQ(rig.screen.RowText(25).substr(1, 48),
            "Your files are missing. Create new files (Y/N)  ");
  EXPECT_EQ(rig.screen.CursorCol(), 50);
}

// A data file with the given records after a header; free records carry a
// nonzero first word and are listed on the chain (highest first).
std::vector<uint8_t> DataFile(const std::vector<records::AddressRecordBytes>& recs) {
  std::vector<uint8_t> dat(251, 0);
  int32_t head = -1, count = 0;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    if (recs[i][0] || recs[i][1] || recs[i][2] || recs[i][3]) {
      head = static_cast<int32_t>(i + 1);
      ++count;
    }
  }
  formats::PutLE32Signed(dat.data(), head);
  formats::PutLE32Signed(dat.data() + 4, count);
  formats::PutLE16(dat.data() + 12, 251);
  for (const auto& r : recs) dat.insert(dat.end(), r.begin(), r.end());
  return dat;
}

TEST(StartUp, MissingIndexIsRebuiltFromRecordsInUse) {
  StartRig rig("<Esc>y");
  rig.files.files["/prog/velmdb.dat"] =
      DataFile({Record("SMITH", "ANN"), Record("GONE", "X", -1), Record("JONES", "BO")});
  EXPECT_EQ(rig.StartUp(), std::nullopt);
  auto& book = rig.velmdb.book;
  int32_t rec = 0;
  std::string key;
  std::vector<int32_t> order;
  while (book.Next(rec, key)) order.push_back(rec);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1}));  // JONES, SMITH; the free record has no key
  EXPECT_EQ(rig.screen.RowText(25).substr(0, 79), std::string(79, ' '));
  EXPECT_TRUE(rig.files.files.count("/prog/VELMDB.IXN"));
}

TEST(StartUp, MissingIndexQuestionNamesTheFullPathAndNoEndsTheRun) {
  const auto dat = DataFile({Record("SMITH", "ANN")});
  StartRig probe("<Esc>");
  probe.files.files["/prog/VELMDB.DAT"] = dat;
  EXPECT_EQ(probe.StartUp(), frontends::kScriptExhaustedExit);
  EXPECT_EQ(probe.screen.RowText(24).substr(0, 52),
            " The index file: /prog/VELMDB.IXN was not found.    ");
  EXPECT_EQ(probe.screen.RowText(25).substr(0, 27), " Do you wish to create it? ");

  StartRig rig("<Esc>n");
  rig.files.files["/prog/VELMDB.DAT"] = dat;
  EXPECT_EQ(rig.StartUp(), 0);
  EXPECT_FALSE(rig.files.files.count("/prog/VELMDB.IXN"));
  EXPECT_EQ(rig.files.files["/prog/VELMDB.DAT"], dat);
}

TEST(StartUp, SwitchesPaletteAndDataBaseName) {
  StartRig sound("<Esc>n", {"/S/A"});
  EXPECT_EQ(sound.StartUp(), 0);
  EXPECT_EQ(sound.screen.bells(), 0);
  EXPECT_TRUE(sound.velmdb.printer.style.AbbreviatedStates);

  StartRig named("<Esc>y", {"/FCUSTOMERLIST"});
  EXPECT_EQ(named.StartUp(), std::nullopt);
  EXPECT_TRUE(named.files.files.count("/prog/CUSTOMER.DAT"));

  StartRig odd("<Esc>y", {"/M", "/Fclub"});
  EXPECT_EQ(odd.StartUp(), std::nullopt);
  EXPECT_TRUE(odd.files.files.count("/prog/.DAT"));
  EXPECT_TRUE(odd.files.files.count("/prog/.IXN"));
  // /M on a colour display: the monochrome palette, video memory still at B800h.
  EXPECT_EQ(odd.velmdb.display.out.DisplayKind, 'M');
  EXPECT_EQ(odd.velmdb.display.out.VideoBase.segment, 0xB800);
  EXPECT_EQ(odd.velmdb.display.palette().TextFg, 7);
  EXPECT_EQ(odd.screen.CellAt(2, 24).attr, 0x70);  // title line BarFg 0 on BarBg 7
}

TEST(StartUp, TitleScreenWaitsSixSecondsUnlessEsc) {
  // Keys other than Esc are eaten without shortening the wait.
  StartRig others("abcdefgh");
  EXPECT_EQ(others.StartUp(), frontends::kScriptExhaustedExit);
  EXPECT_GE(others.clock.NowMs(), 6000u);

  StartRig esc("<Esc>");
  EXPECT_EQ(esc.StartUp(), frontends::kScriptExhaustedExit);
  EXPECT_EQ(esc.clock.NowMs(), 60u);
}

TEST(StartUp, TitleScreenBoxesAndTexts) {
  StartRig rig("");
  rig.velmdb.display.out.ScreenSetup();
  rig.velmdb.display.screen.palette = screen::kColourPalette;
  rig.velmdb.ShowTitleScreen();
  EXPECT_EQ(rig.screen.CellAt(9, 5).ch, 201);
  EXPECT_EQ(rig.screen.CellAt(70, 5).ch, 187);
  EXPECT_EQ(rig.screen.CellAt(10, 5).ch, 205);
  EXPECT_EQ(rig.screen.CellAt(9, 13).ch, ' ');
  EXPECT_EQ(rig.screen.CellAt(70, 20).ch, 186);
  EXPECT_EQ(rig.screen.CellAt(9, 21).ch, 200);
  EXPECT_EQ(rig.screen.CellAt(9, 5).attr, 0x01);  // BarBg on colour 0
  EXPECT_EQ(rig.screen.RowText(6).substr(10, 11), "Version 6.0");
  EXPECT_EQ(rig.screen.RowText(10).substr(24, 30), "VELMDB (VELM DATA BASE) System");
  EXPECT_EQ(rig.screen.CellAt(25, 10).attr, 0x0E);
  EXPECT_NE(rig.screen.RowText(16).find("VELM"), std::string::npos);
}

}  // namespace
}  // namespace app

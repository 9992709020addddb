// Import and export as the main menu runs them.
#include <gtest/gtest.h>

#include "records/trim_right.h"
#include "tests/whole_program/velmdb_run.h"

namespace whole_program {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const std::string kPositions =
    "1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>";

TEST(Exchange, ImportedRecordsAreStoredButFindBeepsUntilTheFirstAdd) {
  Files files;
  files["ADDRS.TXT"] = Bytes(
      "\"Mr.\",\"Ann\",\"Lee\",\"\",\"1 Main St\",\"\",\"Tampa\",\"FL\",\"33602\",\"(813) "
      "555-1212\",\"\"\r\n\x1A\r\n");
  const std::string import = "<Esc>yi" + kPositions + "ADDRS.TXT<Enter>";
  Session imported(import + "f", files);
  EXPECT_EQ(imported->bells, 2);  // the new-files question and Find
  ASSERT_EQ(RecordsIn(imported->files).size(), 1u);
  EXPECT_EQ(RecordsIn(imported->files)[0].LastName, "Lee");

  Session after_add(import + "a<Esc>f<F10>", files);
  EXPECT_EQ(records::TrimRight(after_add.Row(7).substr(15, 25)), "Lee");
}

TEST(Exchange, ExportThenImportIntoANewDataBaseRestoresTheRecords) {
  records::AddressRecord r = Person("LEE", "ANN", "Tampa", "X");
  r.Title = "Mr.";
  r.Zip = "336021234";
  r.Phone = "8135551212";
  r.State = "FL";
  Session exported("<Esc>eq", DataBaseOf({r, Person("ROE", "BO")}));
  // The q typed ahead is eaten by the export's watch for Esc; the file is whole.
  const std::string asc(exported->files.at("/prog/VELMDB.ASC").begin(),
                        exported->files.at("/prog/VELMDB.ASC").end());
  EXPECT_EQ(asc,
            "\"Mr.\",\"ANN\",\"LEE\",\"\",\"\",\"\",\"Tampa\",\"FL\",\"33602-1234\","
            "\"(813) 555-1212\",\"\"\r\n"
            "\"\",\"BO\",\"ROE\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"\r\n\x1A\r\n");

  Files files;
  files["/prog/VELMDB.ASC"] = exported->files.at("/prog/VELMDB.ASC");
  Session imported("<Esc>yi" + kPositions + "/prog/VELMDB.ASC<Enter>q", files, {"/FNEW"});
  const auto back = RecordsIn(imported->files, "/prog/NEW.DAT");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].Zip, "336021234");
  EXPECT_EQ(back[0].Phone, "8135551212");
  EXPECT_EQ(back[0].City, "Tampa");
  EXPECT_TRUE(back[0].Tags[0].empty());  // tags do not travel
  EXPECT_EQ(imported->exit_code, 0);
}

}  // namespace
}  // namespace whole_program

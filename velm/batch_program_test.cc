// velm --batch, the built program: label sheets checked label by label with
// pdftotext, batch envelopes against the single envelope VELMDB prints, and
// what a file with malformed lines gets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

#include "exchange/export_line.h"
#include "pc/exec.h"
#include "velm/address_page.h"
#include "velm/batch_run.h"
#include "velm/calibration.h"
#include "velm/label_sheet.h"
#include "velm/pdf_render.h"
#include "velm/render_caches.h"
#include "velm/velm_run.h"

namespace velm {
namespace {

namespace fs = std::filesystem;

// One test renders a sheet in this process: cairo's and fontconfig's caches
// go back at the end, as velm gives them back, so that the leak checker sees
// only what the tests forgot.
class RenderingCaches : public ::testing::Environment {
 public:
  void TearDown() override { ReleaseRenderingCaches(); }
};
const ::testing::Environment* const kRenderingCaches =
    ::testing::AddGlobalTestEnvironment(new RenderingCaches);
using testing::AddressPage;
using testing::PdfInfo;
using testing::PdfText;
using testing::ReadFile;
using testing::RunVelmProgram;
using testing::ScratchDir;
using testing::VelmResult;
using testing::WriteFile;

records::AddressRecord Person(int n) {
  records::AddressRecord r;
  char last[16];
  std::snprintf(last, sizeof last, "Name%02d", n);
  r.FirstName = "Ann";
  r.LastName = last;
  r.Street1 = std::to_string(n) + " Oak Ave";
  r.City = "Tampa";
  r.State = "FL";
  r.Zip = "33602";
  return r;
}

// The records as VELMDB's Export writes them.
std::string ExportFile(const std::vector<records::AddressRecord>& records) {
  std::string text;
  for (const records::AddressRecord& r : records) text += exchange::FormatExportLine(r) + "\r\n";
  return text + "\x1A\r\n";
}

// pdftotext -layout of one rectangle (in points) of one page.
std::string TextIn(const fs::path& pdf, int page, double x, double y, double w, double h) {
  const auto n = [](double v) { return std::to_string(static_cast<int>(v + 0.5)); };
  const host::ExecResult r = host::RunProgram(
      {.argv = {"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page),
                "-x", n(x), "-y", n(y), "-W", n(w), "-H", n(h), pdf.string(), "-"},
       .capture_output = true});
  std::string text = r.output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\f' || text.back() == ' '))
    text.pop_back();
  return text;
}

class VelmBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
  VelmResult Run(const std::vector<std::string>& args, const std::string& screen = "") {
    return RunVelmProgram(args, {{"VELM_SCREEN", screen},
                                 {"VELMDB_HOME", home_.path().string()},
                                 {"CUPS_SERVER", (home_.path() / "no-cups.sock").string()},
                                 {"HOME", home_.path().string()},
                                 {"VELM_PAUSE_MS", "0"}});
  }
  fs::path Input(const std::string& bytes) {
    const fs::path p = home_.path() / "VELMDB.ASC";
    WriteFile(p, bytes);
    return p;
  }
  ScratchDir home_;
};

TEST_F(VelmBatch, ThirtyLabelsOnTwoSheetsAfterSkippingTwentyFive) {
  std::vector<records::AddressRecord> people;
  for (int n = 1; n <= 30; ++n) people.push_back(Person(n));
  const fs::path asc = Input(ExportFile(people));
  const fs::path pdf = home_.path() / "labels.pdf";
  const VelmResult r =
      Run({"--batch", asc.string(), "--labels", "5160", "--skip", "25", "-o", pdf.string()});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output, "VELM: 30 labels on 2 sheets written to " + pdf.string() + ".\n");
  const std::string info = PdfInfo(pdf);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;

  // Every label of both sheets, cropped out of its page: the first 25 of
  // sheet 1 are empty, then Name01 ... Name30 in order, across then down.
  const LabelSheet& sheet = *FindLabelSheet("5160");
  for (int slot = 0; slot < 2 * sheet.PerSheet(); ++slot) {
    const LabelPlace place = PlaceLabel(sheet, slot);
    const std::string text =
        TextIn(pdf, place.sheet + 1, place.x, place.y, sheet.label_width_pt, sheet.label_height_pt);
    const int n = slot - 25 + 1;
    if (n < 1 || n > 30) {
      EXPECT_EQ(text, "") << "slot " << slot;
      continue;
    }
    char want[128];
    std::snprintf(want, sizeof want, "Ann Name%02d\n%d Oak Ave\nTampa, Florida 33602", n, n);
    EXPECT_EQ(text, want) << "slot " << slot;
  }
  // The same seen whole: the first row of sheet 1 that holds labels starts in
  // its second column; sheet 2 is full but for its last row's two labels.
  const std::string whole = PdfText(pdf);
  const std::size_t feed = whole.find('\f');
  ASSERT_NE(feed, std::string::npos);
  const std::string first = whole.substr(0, feed);
  EXPECT_EQ(first.find("Name"), first.find("Ann Name01") + 4);
  EXPECT_GT(first.find("Ann Name01"), 10u);  // not at the line's start: column 1 is empty
  EXPECT_EQ(whole.find("Name06"), whole.find('\f') + 5);
}

TEST_F(VelmBatch, AnAddressTooLongForItsLabelIsSetSmallerNotCut) {
  records::AddressRecord r = Person(1);
  r.Title = "Prof.";
  r.FirstName = "Alexandria-Catherine";
  r.LastName = "Montgomery-Wellington";
  r.Company = "International Consolidated Holdings Ltd";
  const fs::path asc = Input(ExportFile({r}));
  const fs::path pdf = home_.path() / "labels.pdf";
  // In capitals with an "ATTN:" line the person line needs type below 6 pt.
  const VelmResult run = Run({"--batch", asc.string(), "--labels", "5160", "--layout", "3",
                              "--upper", "-o", pdf.string()});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("VELM: " + asc.string() + ":1: type set at "), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(" pt to fit the label\n"), std::string::npos) << run.output;
  const LabelSheet& sheet = *FindLabelSheet("5160");
  const std::string text =
      TextIn(pdf, 1, sheet.left_pt, sheet.top_pt, sheet.label_width_pt, sheet.label_height_pt);
  EXPECT_NE(text.find("ATTN: PROF. ALEXANDRIA-CATHERINE MONTGOMERY-WELLINGTON"), std::string::npos)
      << text;
  EXPECT_NE(text.find("INTERNATIONAL CONSOLIDATED HOLDINGS LTD"), std::string::npos) << text;
}

TEST_F(VelmBatch, ABatchEnvelopeIsTheSingleEnvelopeOfTheSameRecord) {
  records::AddressRecord r = Person(7);
  r.Title = "Dr.";
  r.Company = "Caf\x82 Acme";  // code page 437: "Café Acme"
  r.Street2 = "Suite 9";
  r.Zip = "336021234";
  for (const int choice : {1, 2, 3}) {
    for (const bool upper : {false, true}) {
      const std::vector<std::string> lines =
          EnvelopeLines(r, AddressLayoutForChoice(choice), upper, false);
      // As VELMDB writes the block into the address box for F7, F8, F9.
      const records::AddressBlock block =
          records::ComposeAddressBlock(r, AddressLayoutForChoice(choice), upper, false);
      std::vector<std::string> shown;
      for (std::size_t i = 0; i < records::kShownAddressLines; ++i)
        if (block.lines[i].find_first_not_of(' ') != std::string::npos)
          shown.push_back(block.lines[i]);
      const std::string page = AddressPage(shown);
      const auto read =
          ReadAddressBlock(std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size()));
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(lines, *read) << "layout " << choice << (upper ? " /U" : "");
    }
  }

  // And the two programs make the same page of it.
  WriteFile(home_.path() / "velm.conf", "printer = none\nreturn_address = Jane Sender\n");
  const fs::path asc = Input(ExportFile({r}));
  const fs::path batch_pdf = home_.path() / "batch.pdf";
  ASSERT_EQ(Run({"--batch", asc.string(), "--layout", "2", "-o", batch_pdf.string()}).exit_code, 0);
  const records::AddressBlock block =
      records::ComposeAddressBlock(r, AddressLayoutForChoice(2), false, false);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < records::kShownAddressLines; ++i)
    if (!block.lines[i].empty()) shown.push_back(block.lines[i]);
  const fs::path screen = home_.path() / "screen";
  WriteFile(screen, AddressPage(shown));
  const VelmResult single = Run({"@@"}, screen.string());
  ASSERT_EQ(single.exit_code, 0) << single.output;
  const std::string text = PdfText(home_.path() / "envelope-0001.pdf");
  EXPECT_NE(text.find("Café Acme"), std::string::npos) << text;
  EXPECT_EQ(PdfText(batch_pdf), text);
}

TEST_F(VelmBatch, AFileWithAMalformedLinePrintsNothingUnlessAskedTo) {
  const std::string good = exchange::FormatExportLine(Person(1));
  const fs::path asc =
      Input(good + "\r\n\"Smith\",\"John\"\r\n" + exchange::FormatExportLine(Person(3)) + "\r\n");
  const fs::path pdf = home_.path() / "out.pdf";
  const VelmResult bad = Run({"--batch", asc.string(), "-o", pdf.string()});
  EXPECT_EQ(bad.exit_code, exit_code::kBadInput);
  EXPECT_EQ(bad.output, "VELM: " + asc.string() +
                            ":2: has 2 fields; the export format has 11\nVELM: " + asc.string() +
                            " has 1 malformed line; nothing printed (--skip-bad prints the "
                            "others).\n");
  EXPECT_FALSE(fs::exists(pdf));

  const VelmResult skipped = Run({"--batch", asc.string(), "-o", pdf.string(), "--skip-bad"});
  EXPECT_EQ(skipped.exit_code, 0) << skipped.output;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Name01"), std::string::npos);
  EXPECT_NE(text.find("Name03"), std::string::npos);
  EXPECT_NE(PdfInfo(pdf).find("Pages:           2"), std::string::npos);

  const VelmResult missing = Run({"--batch", (home_.path() / "none.asc").string()});
  EXPECT_EQ(missing.exit_code, exit_code::kBadInput);
  EXPECT_EQ(missing.output, "VELM: cannot read " + (home_.path() / "none.asc").string() +
                                ": No such file or directory\n");
}

// What is no export file is refused before anything of it is read: a
// device would never end, and a file over the limit is known by its size.
TEST_F(VelmBatch, AFolderADeviceOrAnOversizeFileIsRefusedUnread) {
  const fs::path oversize = home_.path() / "huge.asc";
  WriteFile(oversize, "");
  fs::resize_file(oversize, exchange::kLargestExportFile + 1);  // takes no room
  const fs::path pdf = home_.path() / "out.pdf";
  struct Case {
    fs::path file;
    std::string reason;
  };
  for (const Case& c : {Case{"/dev/zero", "is not a regular file"},
                        Case{home_.path(), "is a folder"}, Case{oversize, "larger than 512 MB"}}) {
    const VelmResult r = Run({"--batch", c.file.string(), "-o", pdf.string()});
    EXPECT_EQ(r.exit_code, exit_code::kBadInput) << c.file;
    EXPECT_EQ(r.output, "VELM: cannot read " + c.file.string() + ": " + c.reason + "\n");
    EXPECT_LT(r.peak_memory_kb, 128 * 1024) << c.file;
  }
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(VelmBatch, WithoutAPrinterTheRunIsSavedUnderTheNextFreeNumber) {
  WriteFile(home_.path() / "velm.conf", "printer = none\n");
  WriteFile(home_.path() / "labels-0004.pdf", "taken");
  const fs::path asc = Input(ExportFile({Person(1), Person(2)}));
  const VelmResult labels = Run({"--batch", asc.string(), "--labels", "l7160"});
  EXPECT_EQ(labels.exit_code, 0) << labels.output;
  const fs::path saved = home_.path() / "labels-0005.pdf";
  EXPECT_EQ(labels.output, "VELM: 2 labels on 1 sheet saved as " + saved.string() + ".\n");
  EXPECT_NE(PdfInfo(saved).find("595.276 x 841.89 pts (A4)"), std::string::npos);
  const VelmResult envelopes = Run({"--batch", asc.string(), "--envelope", "c6"});
  EXPECT_EQ(envelopes.exit_code, 0) << envelopes.output;
  EXPECT_NE(PdfInfo(home_.path() / "envelope-0001.pdf").find("459.213 x 323.15 pts"),
            std::string::npos);
}

TEST_F(VelmBatch, LongRunsReportProgressOnStandardError) {
  std::vector<records::AddressRecord> people(400, Person(1));
  const fs::path asc = Input(ExportFile(people));
  const fs::path pdf = home_.path() / "out.pdf";
  const VelmResult r = Run({"--batch", asc.string(), "--labels", "5160", "-o", pdf.string()});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("VELM: 40 of 400 addresses set\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("VELM: 400 of 400 addresses set\n"), std::string::npos) << r.output;
  // Small runs say only where the PDF went.
  const fs::path small = Input(ExportFile({Person(1)}));
  EXPECT_EQ(Run({"--batch", small.string(), "-o", pdf.string()}).output,
            "VELM: 1 envelope written to " + pdf.string() + ".\n");
}

records::AddressRecord At(const char* last, const char* street, const char* city, const char* state,
                          const char* zip) {
  records::AddressRecord r;
  r.FirstName = "Ann";
  r.LastName = last;
  r.Street1 = street;
  r.City = city;
  r.State = state;
  r.Zip = zip;
  return r;
}

// A list in name order with a wrong city, an unknown ZIP code and a missing
// street among right addresses, as VELMDB exports it.
std::vector<records::AddressRecord> MailingList() {
  return {At("Adams", "1 Elm Street", "Tampa", "FL", "336021234"),
          At("Baker", "2 Oak Avenue", "Orlando", "FL", "33602"),  // Tampa's ZIP code
          At("Clark", "3 Pine Road", "New York", "NY", "10001"),
          At("Davis", "", "Saint Louis", "MO", "63101"),  // no street
          At("Evans", "5 King Street", "Toronto", "ON", "M5V2T6"),
          At("Frank", "6 Main Street", "Nowhere", "FL", "00000"),  // no such ZIP code
          At("Grant", "7 Bay Boulevard", "St. Louis", "MO", "63101")};
}

TEST_F(VelmBatch, CheckListsTheFindingsAndPrintsNothing) {
  const fs::path asc = Input(ExportFile(MailingList()));
  const fs::path pdf = home_.path() / "labels.pdf";
  const VelmResult r =
      Run({"--batch", asc.string(), "--labels", "5160", "--check", "-o", pdf.string()});
  EXPECT_EQ(r.exit_code, exit_code::kFindings);
  const std::string f = asc.string();
  EXPECT_EQ(r.output,
            f +
                ":2: Ann Baker: city Orlando does not match ZIP code 33602 (the table says: "
                "Tampa, FL)\n" +
                f + ":4: Ann Davis: no street\n" + f +
                ":6: Ann Frank: ZIP code 00000 is not in the ZIP table\n"
                "VELM: 3 addresses to correct; nothing printed.\n");
  EXPECT_FALSE(fs::exists(pdf));

  // Without --check the same are warnings, and the run goes on.
  const VelmResult warned = Run({"--batch", asc.string(), "--labels", "5160", "-o", pdf.string()});
  EXPECT_EQ(warned.exit_code, 0) << warned.output;
  EXPECT_NE(warned.output.find("VELM: " + f + ":4: Ann Davis: no street\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(VelmBatch, AZipOrderedRunAndItsProof) {
  const fs::path asc = Input(ExportFile(MailingList()));
  const fs::path pdf = home_.path() / "labels.pdf";
  const fs::path proof = home_.path() / "proof.pdf";
  const VelmResult r = Run({"--batch", asc.string(), "--labels", "l7160", "--sort", "zip", "--usps",
                            "--proof", proof.string(), "-o", pdf.string()});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("VELM: proof of 7 addresses on 1 page written to"), std::string::npos)
      << r.output;

  // The labels in ZIP order: 00000, 10001, 33602, 33602-1234, 63101 (Davis,
  // Grant), then Toronto, which has no US ZIP code.
  const char* order[] = {"FRANK", "CLARK", "BAKER", "ADAMS", "DAVIS", "GRANT", "EVANS"};
  const LabelSheet& sheet = *FindLabelSheet("l7160");
  for (int slot = 0; slot < 7; ++slot) {
    const LabelPlace place = PlaceLabel(sheet, slot);
    const std::string text =
        TextIn(pdf, 1, place.x, place.y, sheet.label_width_pt, sheet.label_height_pt);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("ANN ") + order[slot]) << slot;
  }
  EXPECT_EQ(TextIn(pdf, 1, PlaceLabel(sheet, 5).x, PlaceLabel(sheet, 5).y, sheet.label_width_pt,
                   sheet.label_height_pt),
            "ANN GRANT\n7 BAY BLVD\nST LOUIS MO 63101");

  // The proof: the same order, numbered, as printed, findings beside, counts.
  const std::string text = PdfText(proof);
  std::size_t at = 0;
  for (int n = 0; n < 7; ++n) {
    const std::string entry = std::to_string(n + 1) + ".";
    at = text.find(entry, at);
    ASSERT_NE(at, std::string::npos) << entry << "\n" << text;
    const std::size_t name = text.find(std::string("ANN ") + order[n], at);
    EXPECT_LT(name - at, 40u) << order[n] << "\n" << text;
  }
  for (const char* shown : {"1 ELM ST",
                            "2 OAK AVE",
                            "TAMPA FL 33602-1234",
                            "TORONTO ON M5V2T6",
                            "CHECK: city Orlando does not match",
                            "CHECK: no street",
                            "CHECK: ZIP code 00000 is not in the",
                            "7 addresses, 3 with something to check.",
                            "Addresses per state",
                            "FL 3",
                            "MO 2",
                            "NY 1",
                            "ON 1",
                            "Addresses per three-digit ZIP prefix",
                            "336 2",
                            "631 2",
                            "no US ZIP 1",
                            "Addresses per ZIP code",
                            "33602 2",
                            "63101 2",
                            "00000 1"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

// The proof is set in Helvetica, which the PDF does not carry, as long as
// its encoding has every character of the run; else in the run's own font.
TEST_F(VelmBatch, TheProofsFont) {
  struct Case {
    const char* last_name;  // code page 437
    const char* shown;      // UTF-8, as the proof shows it
    const char* font;       // as pdffonts names it
  };
  const Case cases[] = {
      {"M\x81ller", "Ann M\xC3\xBCller", "Helvetica "},
      {"\x9F(x)\\", "Ann \xC6\x92(x)\\", "Helvetica "},  // a code of 0x80 to 0x9F; escapes
      {"\xE4igma", "Ann \xCE\xA3igma", "DejaVuSans "},   // Greek: not in Helvetica's
  };
  for (const Case& c : cases) {
    // Three pages, the case's address last: a character Helvetica lacks on
    // the last page still sets the whole proof in the run's font.
    std::vector<records::AddressRecord> list;
    for (int n = 1; n < 40; ++n) list.push_back(Person(n));
    list.push_back(At(c.last_name, "1 Elm Street", "Tampa", "FL", "33602"));
    const fs::path asc = Input(ExportFile(list));
    const fs::path proof = home_.path() / "proof.pdf";
    const VelmResult r = Run(
        {"--batch", asc.string(), "--labels", "l7160", "--proof", proof.string(), "--no-print"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("proof of 40 addresses on 3 pages"), std::string::npos) << r.output;
    const std::string text = PdfText(proof);
    EXPECT_NE(text.find(c.shown, text.find("40.")), std::string::npos) << c.shown << "\n" << text;
    const host::ExecResult fonts =
        host::RunProgram({.argv = {"pdffonts", proof.string()}, .capture_output = true});
    EXPECT_NE(fonts.output.find(c.font), std::string::npos) << fonts.output;
    // Read without a complaint of poppler's (on standard error), which mends
    // a broken file and reads it all the same.
    const std::string info =
        host::RunProgram(
            {.argv = {"/bin/sh", "-c", "pdfinfo " + host::ShellQuote(proof.string()) + " 2>&1"},
             .capture_output = true})
            .output;
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_EQ(info.find("Error"), std::string::npos) << info;
  }
}

// The left ruler's centimetre numbers end before the first column of labels
// on every sheet, both the sheet's and the one printed when an offset moves
// it.
TEST(CalibrationSheet, TheLeftRulersNumbersKeepOutOfTheLabels) {
  ScratchDir dir;
  const fs::path pdf = dir.path() / "cal.pdf";
  for (const LabelSheet& sheet : LabelSheets()) {
    if (std::string_view(sheet.paper) == "roll") continue;  // the label is the page
    for (const LabelOffset offset : {LabelOffset{}, LabelOffset{-0.5, 0.5}, LabelOffset{2, 0}}) {
      const std::optional<std::string> bytes =
          RenderEnvelopePdf(CalibrationPage(sheet, offset), Settings{}.font);
      ASSERT_TRUE(bytes);
      WriteFile(pdf, *bytes);
      const host::ExecResult r = host::RunProgram(
          {.argv = {"pdftotext", "-bbox", pdf.string(), "-"}, .capture_output = true});
      const double column = std::min(sheet.left_pt, PlaceLabel(sheet, 0, offset).x);
      // <word xMin="6.9" yMin="25.5" xMax="10.1" yMax="31.3">1</word>
      int numbers = 0;
      for (std::size_t at = r.output.find("<word "); at != std::string::npos;
           at = r.output.find("<word ", at + 1)) {
        const double x_min = std::stod(r.output.substr(r.output.find("xMin=\"", at) + 6));
        const double x_max = std::stod(r.output.substr(r.output.find("xMax=\"", at) + 6));
        if (x_min >= column) continue;  // the top ruler's, the caption
        ++numbers;
        EXPECT_LE(x_max, column) << sheet.name << " " << r.output.substr(at, 100);
      }
      EXPECT_EQ(numbers, static_cast<int>(sheet.page_height_pt / kPointsPerMm / 10)) << sheet.name;
    }
  }
}

TEST_F(VelmBatch, TheCalibrationSheetAndReturnLabels) {
  const fs::path cal = home_.path() / "cal.pdf";
  const VelmResult r =
      Run({"--calibrate", "--labels", "5167", "--offset", "1,-0.5", "-o", cal.string()});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output, "VELM: calibration sheet for 5167 written to " + cal.string() + ".\n");
  EXPECT_NE(PdfInfo(cal).find("612 x 792 pts (letter)"), std::string::npos);
  // The caption sits in the first label, moved by the offset.
  const LabelSheet& sheet = *FindLabelSheet("5167");
  const LabelPlace first = PlaceLabel(sheet, 0, {1, -0.5});
  EXPECT_NE(TextIn(cal, 1, first.x, first.y, sheet.label_width_pt, sheet.label_height_pt)
                .find("5167, offset +1.0 -0.5 mm (right, down)"),
            std::string::npos);

  WriteFile(home_.path() / "velm.conf",
            "return_address = Jane Sender\nreturn_address = 12 Main Street\n"
            "return_address = Springfield, IL 62701\n");
  const fs::path labels = home_.path() / "return.pdf";
  const VelmResult ret = Run({"--return-labels", "--skip", "78", "-o", labels.string()});
  ASSERT_EQ(ret.exit_code, 0) << ret.output;
  EXPECT_EQ(ret.output, "VELM: 2 return address labels written to " + labels.string() + ".\n");
  for (int slot : {78, 79}) {
    const LabelPlace p = PlaceLabel(sheet, slot);
    EXPECT_EQ(TextIn(labels, 1, p.x, p.y, sheet.label_width_pt, sheet.label_height_pt),
              "Jane Sender\n12 Main Street\nSpringfield, IL 62701");
  }
}

TEST_F(VelmBatch, TheDymoRollIsALabelAPageAndTheStocksAreListed) {
  const fs::path asc = Input(ExportFile({Person(1), Person(2), Person(3)}));
  const fs::path pdf = home_.path() / "roll.pdf";
  const VelmResult r = Run({"--batch", asc.string(), "--labels", "30252", "-o", pdf.string()});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output, "VELM: 3 labels on 3 pages written to " + pdf.string() + ".\n");
  const std::string info = PdfInfo(pdf);
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("252 x 81 pts"), std::string::npos) << info;

  const VelmResult list = Run({"--labels", "list"});
  EXPECT_EQ(list.exit_code, 0);
  for (const LabelSheet& s : LabelSheets())
    EXPECT_NE(list.output.find(std::string("\n") + s.name + " "), std::string::npos) << s.name;
}

TEST_F(VelmBatch, HelpVersionAndUnknownOptions) {
  const VelmResult help = Run({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* option : {"--batch", "--layout", "--upper", "--abbrev", "--envelope", "--labels",
                             "--skip", "-o FILE.pdf", "--skip-bad", "--version"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  const VelmResult version = Run({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.output, "velm 6.0.0\n");
  const VelmResult unknown = Run({"--colour"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.output.substr(0, 29), "velm: unknown option --colour");
  const VelmResult bad_batch = Run({"--batch", "x.asc", "--layout", "9"});
  EXPECT_EQ(bad_batch.exit_code, 2);
  EXPECT_EQ(bad_batch.output.substr(0, 36), "velm: --layout is 1, 2 or 3, not 9\nU");
}

}  // namespace
}  // namespace velm

// vCards in the shapes that phones, mail programs and contact services
// export, read into lines VELMDB's Import takes. Each file in testdata/ is
// written after the published description of its exporter's format:
//
// - android-2.1.vcf: Android's Contacts export, vCard 2.1 with
//   "CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE" on every non-ASCII value and
//   bare types (TEL;CELL, TEL;WORK, EMAIL;HOME), as documented for Android
//   2.3 (mrz-net.org, "Android(2.3.4)の連絡先エクスポート") and shown for
//   Android 6 (shuzhiduo.com, "VCF文件导入导出"); a contact with only a phone.
// - iphone-3.0.vcf: iOS / iCloud export, vCard 3.0 with PRODID "-//Apple
//   Inc.//...", repeated lower-case "type=" parameters, grouped properties
//   (item1.TEL with item1.X-ABLabel "_$!<Work>!$_", item2.ADR with
//   X-ABADR) and a folded base64 PHOTO, as in the iCloud export shown on
//   shuzhiduo.com and the Mac OS X Contacts export on apple.stackexchange.com
//   (question 468143).
// - outlook-2.1-1252.vcf: Outlook's vCard 2.1 (the Versit example of
//   Wikipedia's vCard article, which is Outlook's shape): bare types,
//   CHARSET=Windows-1252 values, a quoted-printable LABEL with soft line
//   breaks, a work fax; Microsoft's [MS-OXVCARD] describes the LABEL export.
// - thunderbird-2.1.vcf: Thunderbird's vCard export as shown on
//   blog.beneth.fr ("sync contact on old bluetooth phones"): lower-case
//   property names, a bare "quoted-printable" parameter, VERSION last.
// - google-3.0.vcf: Google Contacts' 3.0 export (RFC 2426 form; the
//   endearist.com vCard guide names 3.0 as what Google Contacts emits):
//   repeated TYPE parameters, escaped commas, a grouped ORG with an empty
//   X-ABLabel, "ext." in a text phone number.
// - rfc6350-4.0.vcf: vCard 4.0 as RFC 6350 section 8 writes it (tel: URIs
//   with ";ext=", quoted TYPE lists, a list of name suffixes) and the 4.0
//   sample of alessandrorossini.org's vCard interoperability study.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "vcard/vcard_program.h"

namespace vcard {
namespace {

std::string Testdata(const std::string& name) {
  std::ifstream in(std::string(VCARD_TESTDATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Converted {
  int code;
  std::string out, err;
};

Converted FromVcf(const std::string& name) {
  std::ostringstream out, err;
  const int code = VcfToExport(name, Testdata(name), out, err);
  return {code, out.str(), err.str()};
}

TEST(ExportCorpus, EachExportersCardsBecomeImportLines) {
  const struct {
    std::string file;
    std::string lines;
    std::string summary;  // the last line on standard error
  } cases[] = {
      {"android-2.1.vcf",
       "\"\",\"J\x81rgen\",\"M\x81ller\",\"B\x81ro M\x81ller\",\"500 Market Street\","
       "\"Suite 300\",\"San Francisco\",\"CA\",\"94105\",\"(415) 555-0199\",\"\"\r\n",
       "velmdb-vcard: 1 card written, 1 skipped (1 no name and no company).\n"},
      {"iphone-3.0.vcf",
       "\"Dr.\",\"Ann\",\"Lee\",\"Acme Widgets\",\"1 Harbour Pl\",\"\",\"Tampa\",\"FL\","
       "\"33602-4411\",\"(813) 555-0456\",\"\"\r\n",
       "velmdb-vcard: 1 card written.\n"},
      {"outlook-2.1-1252.vcf",
       "\"Mr.\",\"Forrest\",\"Gump\",\"Bubba Gump Shrimp Co.\",\"100 Waters Edge\",\"\","
       "\"Baytown\",\"LA\",\"30314\",\"(111) 555-1212\",\"\"\r\n"
       "\"\",\"Ren\x82"
       "e\",\"Andr\x82\",\"\",\"3 'Le Jardin' Ave\",\"\",\"Boston\",\"MA\","
       "\"02110\",\"() -\",\"\"\r\n",
       "velmdb-vcard: 2 cards written.\n"},
      {"thunderbird-2.1.vcf",
       "\"\",\"test\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"() -\",\"\"\r\n"
       "\"\",\"test \x82\x85\x82\x87\",\"2\",\"\",\"9 Elm Street\",\"\",\"Springfield\",\"IL\","
       "\"62701\",\"() -\",\"\"\r\n",
       "velmdb-vcard: 2 cards written.\n"},
      {"google-3.0.vcf",
       "\"\",\"Jane\",\"Roe\",\"Roe & Sons, LLC\",\"5 Park Ave, Apt 12B\",\"\",\"New York\","
       "\"NY\",\"10016\",\"(212) 555-0199\",\"42\"\r\n",
       "velmdb-vcard: 1 card written.\n"},
      {"rfc6350-4.0.vcf",
       "\"\",\"Simon\",\"Perreault ing. jr M.Sc.\",\"Viagenie\",\"2875 Laurier\","
       "\"Suite D2-630\",\"Quebec\",\"QC\",\"G1V 2M2\",\"(418) 656-9254\",\"102\"\r\n"
       "\"\",\"Joe\",\"Bloggs\",\"\",\"1 Trafalgar Square\",\"\",\"London\",\"\",\"WC2N\","
       "\"() -\",\"\"\r\n",
       "velmdb-vcard: 2 cards written.\n"},
  };
  for (const auto& c : cases) {
    const Converted got = FromVcf(c.file);
    EXPECT_EQ(got.code, exit_code::kDone) << c.file;
    EXPECT_EQ(got.out, c.lines + "\x1A\r\n") << c.file;
    ASSERT_GE(got.err.size(), c.summary.size()) << c.file;
    EXPECT_EQ(got.err.substr(got.err.size() - c.summary.size()), c.summary) << c.file << got.err;
  }
}

TEST(ExportCorpus, WhatDidNotFitIsSaidPerCard) {
  const Converted thunderbird = FromVcf("thunderbird-2.1.vcf");
  EXPECT_NE(thunderbird.err.find("velmdb-vcard: thunderbird-2.1.vcf: card at line 1 (test 1): "
                                 "phone \"+33 6 00 00 00 00\" does not fit the 10-digit phone "
                                 "field\n"),
            std::string::npos)
      << thunderbird.err;
  const Converted rfc = FromVcf("rfc6350-4.0.vcf");
  EXPECT_NE(rfc.err.find("card at line 1 (Simon Perreault): country \"Canada\" left out"),
            std::string::npos)
      << rfc.err;
}

TEST(ExportCorpus, AFileWithNoCardFails) {
  std::ostringstream out, err;
  EXPECT_EQ(VcfToExport("notes.txt", "Dear Ann,\nsee you.\n", out, err), exit_code::kFailed);
  EXPECT_EQ(err.str(),
            "velmdb-vcard: notes.txt:1: not inside a vCard (BEGIN:VCARD ... END:VCARD)\n"
            "velmdb-vcard: 0 cards written.\n"
            "velmdb-vcard: notes.txt holds no vCard.\n");
}

}  // namespace
}  // namespace vcard

#include "resident/zip_key.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless_rig.h"
#include "resident/look_up_zip.h"
#include "resident/testing/zip_modules.h"
#include "screen/field_editor.h"
#include "screen/output.h"

namespace resident {
namespace {

using testing::InstallTestZipKey;
using testing::TestZipKeyData;

// A small directory: 10001 is complete, 20002 has a state but no city,
// 30003 a city too long for the record, 40004 a state index with no code.
TestZipKeyData SmallDirectory() {
  TestZipKeyData d;
  d.cities = {
      {10001, "New York"}, {30003, "Llanfairpwllgwyngyllgogerychwyrndrobwll"}, {40004, "Nowhere"}};
  d.state_indexes = {{10001, 7}, {20002, 9}, {30003, 7}, {40004, 42}};
  d.state_codes = {{7, "NY"}, {9, "NJ"}};
  return d;
}

struct Rig : frontends::HeadlessRig {
  ZipKeyLink link{machine};
  ZipKeyDirectory directory{machine};
};

TEST(ZipKeyPresent, LooksForTheSignatureInTheVectorsSegment) {
  Rig rig;
  EXPECT_FALSE(ZipKeyPresent(rig.machine.memory));  // vector 0000:0000

  TestZipKeyData no_signature = SmallDirectory();
  no_signature.signature = false;
  InstallTestZipKey(rig.machine, no_signature);
  EXPECT_FALSE(ZipKeyPresent(rig.machine.memory));

  Rig present;
  const auto log = InstallTestZipKey(present.machine, SmallDirectory());
  EXPECT_TRUE(ZipKeyPresent(present.machine.memory));
  EXPECT_TRUE(log->calls.empty());  // nothing is called to find out
}

TEST(ZipKeyCalls, PassTheZipCodeAsThreeAndTwoDigits) {
  Rig rig;
  const auto log = InstallTestZipKey(rig.machine, SmallDirectory());
  EXPECT_EQ(ZipCityName(rig.link, 10001), "New York");
  const pc::Registers& in = log->calls.back();
  EXPECT_EQ(in.ah(), 0x76);
  EXPECT_EQ(in.dx, 100);
  EXPECT_EQ(in.ch(), 1);
  EXPECT_EQ(in.es, rig.link.city_buffer().segment);
  EXPECT_EQ(in.di, rig.link.city_buffer().offset);

  EXPECT_EQ(ZipStateIndex(rig.link, 98765), 0);
  EXPECT_EQ(log->calls.back().ah(), 0x75);
  EXPECT_EQ(log->calls.back().dx, 987);
  EXPECT_EQ(log->calls.back().ch(), 65);

  EXPECT_EQ(ZipStateCode(rig.link, 9), "NJ");
  EXPECT_EQ(log->calls.back().ah(), 0x72);
  EXPECT_EQ(log->calls.back().bl(), 9);
}

TEST(ZipKeyCalls, ShareOneRegisterBlockThatIsNeverCleared) {
  Rig rig;
  const auto log = InstallTestZipKey(rig.machine, SmallDirectory());
  rig.link.regs.bx = 0xAB00;
  rig.link.regs.cx = 0x00CD;
  rig.link.regs.si = 0x1234;
  ZipCityName(rig.link, 10001);  // leaves DI past "New York"
  ZipStateIndex(rig.link, 10001);
  ZipStateCode(rig.link, 7);
  ASSERT_EQ(log->calls.size(), 3u);
  for (const pc::Registers& in : log->calls) {
    EXPECT_EQ(in.bh(), 0xAB);
    EXPECT_EQ(in.cl(), 0xCD);
    EXPECT_EQ(in.si, 0x1234);
  }
  // 75h sees what 76h left in ES:DI, and 72h the ZIP code of 75h.
  EXPECT_EQ(log->calls[1].di, rig.link.city_buffer().offset + 8);
  EXPECT_EQ(log->calls[2].dx, 100);
  // The low byte of AX keeps what the previous call returned.
  EXPECT_EQ(log->calls[2].al(), 7);
}

TEST(ZipCityName, GivesWhatZipKeyWroteOrNothing) {
  Rig rig;
  InstallTestZipKey(rig.machine, SmallDirectory());
  EXPECT_EQ(ZipCityName(rig.link, 20002), "");
  EXPECT_EQ(ZipCityName(rig.link, 30003), "Llanfairpwllgwyngyllgogerychwyrndrobwll");
  // The buffer is cleared before each call, so no longer name shows through.
  EXPECT_EQ(ZipCityName(rig.link, 10001), "New York");
  EXPECT_EQ(ZipCityName(rig.link, 0), "");
}

TEST(ZipCityName, TakesTheLengthModulo256) {
  Rig rig;
  TestZipKeyData d;
  d.cities = {{11111, std::string(300, 'x')}, {22222, std::string(255, 'y')}};
  InstallTestZipKey(rig.machine, d);
  EXPECT_EQ(ZipCityName(rig.link, 11111), std::string(44, 'x'));
  EXPECT_EQ(ZipCityName(rig.link, 22222), std::string(255, 'y'));
}

TEST(ZipStateCode, GivesTwoBlanksWhenZipKeyFails) {
  Rig rig;
  InstallTestZipKey(rig.machine, SmallDirectory());
  EXPECT_EQ(ZipStateCode(rig.link, 7), "NY");
  EXPECT_EQ(ZipStateCode(rig.link, 42), "  ");
  EXPECT_EQ(ZipStateCode(rig.link, 0), "  ");
}

TEST(ZipKeyDirectory, AsksOnlyAResidentZipKeyAndMakesItsLinkOnce) {
  Rig rig;
  EXPECT_EQ(rig.directory.Lookup(10001), std::nullopt);  // ZIPKEY is not resident
  EXPECT_TRUE(rig.directory.city_buffer().IsNil());      // and nothing was taken for it

  const auto log = InstallTestZipKey(rig.machine, SmallDirectory());
  struct Case {
    int32_t zip;
    const char* city;
    const char* state;
  };
  const Case cases[] = {
      {10001, "New York", "NY"}, {20002, "", "NJ"}, {40004, "Nowhere", "  "}, {99999, "", "  "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zip);
    const std::optional<CityAndState> found = rig.directory.Lookup(c.zip);
    ASSERT_TRUE(found.has_value());  // an unknown code is an answer too
    EXPECT_EQ(found->city, c.city);
    EXPECT_EQ(found->state, c.state);
  }
  // Each lookup: the city, the state index, its code; one city buffer for all.
  const pc::FarPtr buffer = rig.directory.city_buffer();
  ASSERT_FALSE(buffer.IsNil());
  ASSERT_EQ(log->calls.size(), 3 * std::size(cases));
  for (std::size_t i = 0; i < log->calls.size(); i += 3) {
    EXPECT_EQ(log->calls[i].ah(), kZipFunctionCity);
    EXPECT_EQ((pc::FarPtr{log->calls[i].es, log->calls[i].di}), buffer);
    EXPECT_EQ(log->calls[i + 1].ah(), kZipFunctionStateIndex);
    EXPECT_EQ(log->calls[i + 2].ah(), kZipFunctionStateCode);
  }
}

// LookUpZip on a record holding `zip`, with city and state filled beforehand.
struct LookUp {
  records::AddressRecord record;
  int redisplays = 0;
};
LookUp RunLookUp(Rig& rig, const std::string& zip) {
  LookUp out;
  out.record.Zip.Assign(zip);
  out.record.City.Assign("Old City");
  out.record.State.Assign("XX");
  LookUpZip(rig.directory, out.record, [&out](records::AddressRecord& shown) {
    EXPECT_EQ(&shown, &out.record);
    ++out.redisplays;
  });
  return out;
}

TEST(LookUpZip, FillsCityAndStateAndShowsThemAgain) {
  struct Case {
    const char* zip;
    const char* city;
    const char* state;
  };
  const Case cases[] = {
      {"10001", "New York", "NY"},
      {"100011234", "New York", "NY"},               // ZIP+4: the first five digits
      {"20002", "", "NJ"},                           // no city, but a state
      {"30003", "Llanfairpwllgwyngyllgoger", "NY"},  // the long city cut to 25
      {"40004", "Nowhere", "  "},                    // no code for the index
      {"99999", "", "  "},                           // unknown everywhere
      {"100  ", "", "  "},                           // blanks spoil the number: 0
      {"K1A0B1", "", "  "},                          // a letter postcode: 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zip);
    Rig rig;
    InstallTestZipKey(rig.machine, SmallDirectory());
    const LookUp r = RunLookUp(rig, c.zip);
    EXPECT_EQ(r.record.City.view(), c.city);
    EXPECT_EQ(r.record.State.view(), c.state);
    EXPECT_EQ(r.record.Zip.view(), c.zip);
    EXPECT_EQ(r.redisplays, 1);
  }
}

TEST(LookUpZip, LooksUpZeroWhenTheFirstFiveCharactersAreNoNumber) {
  Rig rig;
  const auto log = InstallTestZipKey(rig.machine, SmallDirectory());
  RunLookUp(rig, "123");
  ASSERT_EQ(log->calls.size(), 3u);
  EXPECT_EQ(log->calls[0].dx, 123 / 100);  // "123" alone is a number
  EXPECT_EQ(log->calls[0].ch(), 23);
  log->calls.clear();
  RunLookUp(rig, "123  ");
  ASSERT_EQ(log->calls.size(), 3u);
  EXPECT_EQ(log->calls[0].dx, 0);
  EXPECT_EQ(log->calls[0].ch(), 0);
}

TEST(LookUpZip, DoesNothingWithoutZipKey) {
  Rig rig;
  TestZipKeyData no_signature = SmallDirectory();
  no_signature.signature = false;
  const auto log = InstallTestZipKey(rig.machine, no_signature);
  const LookUp r = RunLookUp(rig, "10001");
  EXPECT_EQ(r.record.City.view(), "Old City");
  EXPECT_EQ(r.record.State.view(), "XX");
  EXPECT_EQ(r.redisplays, 0);
  EXPECT_TRUE(log->calls.empty());
  EXPECT_EQ(rig.screen.bells(), 0);
}

TEST(LookUpZip, TheFormRedrawShowsCityAndStateInTheirFields) {
  Rig rig;
  screen::Output out(rig.machine);
  out.ScreenSetup();
  screen::FieldEditor editor(out);
  uint16_t exit_code = 99, cursor_index = 3;
  const ZipRedisplay redraw = FormRedisplay({editor, {15, 1, 0, 7}, exit_code, cursor_index});
  InstallTestZipKey(rig.machine, SmallDirectory());
  records::AddressRecord r;
  r.Zip.Assign("30003");
  LookUpZip(rig.directory, r, redraw);
  const std::string row = rig.screen.RowText(17);
  EXPECT_EQ(row.substr(4, 31), "City: Llanfairpwllgwyngyllgoger");
  EXPECT_EQ(row.substr(42, 9), "State: NY");
  // Display only: the whole field, prompt and input positions, in TextFg on TextBg.
  for (int column : {5, 11, 35, 43, 50, 51}) EXPECT_EQ(rig.screen.CellAt(column, 17).attr, 0x1F);
  EXPECT_EQ(rig.screen.CellAt(36, 17).attr, 0x07);  // and nothing past it
  EXPECT_EQ(exit_code, 0);                          // display only
  EXPECT_EQ(r.City.view(), "Llanfairpwllgwyngyllgoger");
  EXPECT_EQ(r.State.view(), "NY");
}

}  // namespace
}  // namespace resident

#include "resident/zip_stand_in.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontends/headless_rig.h"
#include "resident/look_up_zip.h"
#include "resident/zip_key.h"

namespace resident {
namespace {

// The table the build puts beside the programs.
std::string InstalledTablePath() {
  const char* bin = std::getenv("VELMDB_BIN");
  return std::string(bin ? bin : "bin") + "/" + std::string(kZipTableFileName);
}

// A machine whose DOS files are the real file system, to load the real table.
struct RealFilesRig {
  frontends::HeadlessFrontEnd screen;
  pc::VirtualClock clock;
  std::unique_ptr<pc::DosFiles> files = pc::MakePosixDosFiles();
  pc::Machine machine{screen, clock, *files};
  ZipKeyLink link{machine};
  ZipKeyDirectory directory{machine};
};

class ZipStandIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rig_ = new RealFilesRig;
    std::string error;
    installed_ = InstallZipDirectory(rig_->machine, InstalledTablePath(), &error);
    if (!installed_) std::cerr << error << "\n";
  }
  static void TearDownTestSuite() { delete rig_; }
  static RealFilesRig* rig_;
  static bool installed_;
};
RealFilesRig* ZipStandIn::rig_ = nullptr;
bool ZipStandIn::installed_ = false;

TEST_F(ZipStandIn, AnswersKnownZipCodesThroughTheInterrupt) {
  ASSERT_TRUE(installed_);
  ASSERT_TRUE(ZipKeyPresent(rig_->machine.memory));
  struct Case {
    int32_t zip;
    const char* city;
    const char* state;
  };
  const Case cases[] = {
      {10001, "New York", "NY"},  {90210, "Beverly Hills", "CA"}, {60601, "Chicago", "IL"},
      {99501, "Anchorage", "AK"}, {501, "Holtsville", "NY"},      {20500, "Washington", "DC"},
      {96910, "Hagatna", "GU"},   {601, "Adjuntas", "PR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zip);
    EXPECT_EQ(ZipCityName(rig_->link, c.zip), c.city);
    EXPECT_EQ(ZipStateCode(rig_->link, ZipStateIndex(rig_->link, c.zip)), c.state);
  }
}

TEST_F(ZipStandIn, SetsCarryForAnUnknownCodeOrIndex) {
  ASSERT_TRUE(installed_);
  for (int32_t zip : {0, 99999, 100000, -9999}) {
    SCOPED_TRACE(zip);
    EXPECT_EQ(ZipCityName(rig_->link, zip), "");
    EXPECT_TRUE(rig_->link.regs.carry());
    EXPECT_EQ(ZipStateIndex(rig_->link, zip), 0);
    EXPECT_TRUE(rig_->link.regs.carry());
  }
  EXPECT_EQ(ZipStateCode(rig_->link, 0), "  ");
  EXPECT_EQ(ZipStateCode(rig_->link, 255), "  ");
}

TEST_F(ZipStandIn, FillsTheRecordOfTheEntryForm) {
  ASSERT_TRUE(installed_);
  records::AddressRecord r;
  r.Zip.Assign("902101234");
  LookUpZip(rig_->directory, r, nullptr);
  EXPECT_EQ(r.City.view(), "Beverly Hills");
  EXPECT_EQ(r.State.view(), "CA");
}

TEST(ZipStandInInstall, AMissingOrDamagedFileInstallsNothing) {
  frontends::HeadlessRig rig;
  std::string error;
  EXPECT_FALSE(InstallZipDirectory(rig.machine, "/prog/zipcodes.tsv", &error));
  EXPECT_EQ(error, "cannot read /prog/zipcodes.tsv");
  const std::string bad = "zip\tcity\tstate\n1\tX\tNY\n";
  rig.files.files["/prog/zipcodes.tsv"] = std::vector<uint8_t>(bad.begin(), bad.end());
  EXPECT_FALSE(InstallZipDirectory(rig.machine, "/prog/zipcodes.tsv", &error));
  EXPECT_EQ(error, "/prog/zipcodes.tsv, line 2: the ZIP code is not five digits");
  EXPECT_TRUE(rig.machine.interrupts.Vector(ZipKeyInterrupt).IsNil());
  EXPECT_FALSE(ZipKeyPresent(rig.machine.memory));
}

TEST(ZipStandInInstall, ASmallTableFromTheFileServiceAnswersAndOtherFunctionsPassOn) {
  frontends::HeadlessRig rig;
  int earlier_calls = 0;
  rig.machine.interrupts.Install({0x9000, 0}, [&](pc::Registers&) { ++earlier_calls; });
  rig.machine.interrupts.SetVector(ZipKeyInterrupt, {0x9000, 0});
  const std::string table = "zip\tcity\tstate\n02134\tAllston\tMA\n";
  rig.files.files["/prog/zipcodes.tsv"] = std::vector<uint8_t>(table.begin(), table.end());
  ASSERT_TRUE(InstallZipDirectory(rig.machine, "/prog/zipcodes.tsv"));
  EXPECT_TRUE(ZipKeyPresent(rig.machine.memory));
  const pc::FarPtr vector = rig.machine.interrupts.Vector(ZipKeyInterrupt);
  EXPECT_EQ(vector.offset, 0);
  EXPECT_EQ(rig.machine.memory.Byte({vector.segment, 0x75}), 'Z');

  ZipKeyLink link(rig.machine);
  EXPECT_EQ(ZipCityName(link, 2134), "Allston");
  EXPECT_EQ(link.regs.di, link.city_buffer().offset + 7);  // DI advanced past the city
  EXPECT_EQ(ZipStateCode(link, ZipStateIndex(link, 2134)), "MA");
  EXPECT_EQ(earlier_calls, 0);
  pc::Registers other;
  other.ax = 0x3000;
  rig.machine.Int(ZipKeyInterrupt, other);
  EXPECT_EQ(earlier_calls, 1);
}

}  // namespace
}  // namespace resident

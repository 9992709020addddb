#include "records/address_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace records {
namespace {

// Where each field's length byte lies in the data file, and its capacity.
struct FieldPlace {
  const char* name;
  std::size_t offset;
  std::size_t capacity;
};
constexpr FieldPlace kPlaces[] = {
    {"Title", 4, 15},     {"LastName", 20, 25}, {"FirstName", 46, 25}, {"Company", 72, 40},
    {"Street1", 113, 35}, {"Street2", 149, 35}, {"City", 185, 25},     {"State", 211, 2},
    {"Zip", 214, 9},      {"Phone", 224, 10},   {"Ext", 235, 5},       {"Tag1", 241, 1},
    {"Tag2", 243, 1},     {"Tag3", 245, 1},     {"Tag4", 247, 1},      {"Tag5", 249, 1},
};

// Fills every string field with a text as long as the field, made of the
// field's own letter, so that any shifted field shows up in the bytes.
AddressRecord FullRecord() {
  AddressRecord r;
  r.Status = -2;
  r.Title.Assign(std::string(15, 'a'));
  r.LastName.Assign(std::string(25, 'b'));
  r.FirstName.Assign(std::string(25, 'c'));
  r.Company.Assign(std::string(40, 'd'));
  r.Street1.Assign(std::string(35, 'e'));
  r.Street2.Assign(std::string(35, 'f'));
  r.City.Assign(std::string(25, 'g'));
  r.State.Assign(std::string(2, 'h'));
  r.Zip.Assign(std::string(9, 'i'));
  r.Phone.Assign(std::string(10, 'j'));
  r.Ext.Assign(std::string(5, 'k'));
  for (int i = 0; i < 5; ++i) r.Tags[i].Assign(std::string(1, static_cast<char>('l' + i)));
  return r;
}

TEST(AddressRecordLayout, EveryFieldLiesAtItsOffsetAndTheRecordIs251Bytes) {
  static_assert(kAddressRecordSize == 251);
  const AddressRecordBytes b = FullRecord().ToBytes();
  EXPECT_EQ(b[0], 0xFE);  // Status -2, little-endian
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(b[2], 0xFF);
  EXPECT_EQ(b[3], 0xFF);
  std::size_t end = 4;
  for (std::size_t f = 0; f < std::size(kPlaces); ++f) {
    const FieldPlace& p = kPlaces[f];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.offset, end);  // no gaps
    EXPECT_EQ(b[p.offset], p.capacity);
    for (std::size_t i = 1; i <= p.capacity; ++i) {
      EXPECT_EQ(b[p.offset + i], static_cast<uint8_t>('a' + f)) << "byte " << i;
    }
    end = p.offset + 1 + p.capacity;
  }
  EXPECT_EQ(end, 251u);
}

TEST(AddressRecordLayout, ANewRecordIsAllZeroBytes) {
  const AddressRecordBytes b = AddressRecord{}.ToBytes();
  for (std::size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(AddressRecordLayout, ReadingFieldsBackGivesTheirTexts) {
  AddressRecord r;
  r.LastName.Assign("Smith");
  r.State.Assign("NY");
  r.Zip.Assign("100011234");
  r.Tags[4].Assign("X");
  const AddressRecord back = AddressRecord::Parse(r.ToBytes());
  EXPECT_EQ(back.LastName.view(), "Smith");
  EXPECT_EQ(back.State.view(), "NY");
  EXPECT_EQ(back.Zip.view(), "100011234");
  EXPECT_EQ(back.Tags[4].view(), "X");
  EXPECT_EQ(back.Tags[0].view(), "");
  EXPECT_EQ(back.Status, 0);
}

// Records from the PC carry whatever lay past each field's length; a record
// read and written back must keep those bytes, or rewriting one record would
// change bytes the user never touched.
TEST(AddressRecordLayout, AnyStoredRecordSurvivesAReadAndWriteByteForByte) {
  std::mt19937 rng(251);
  for (int round = 0; round < 50; ++round) {
    AddressRecordBytes in{};
    for (auto& byte : in) byte = static_cast<uint8_t>(rng());
    for (const FieldPlace& p : kPlaces)
      in[p.offset] = static_cast<uint8_t>(rng() % (p.capacity + 1));
    EXPECT_EQ(AddressRecord::Parse(in).ToBytes(), in);
  }
}

TEST(AddressRecordLayout, ADamagedLengthByteIsCutToTheField) {
  AddressRecordBytes in{};
  in[211] = 200;  // State claims 200 characters
  in[212] = 'N';
  in[213] = 'Y';
  const AddressRecord r = AddressRecord::Parse(in);
  EXPECT_EQ(r.State.view(), "NY");
  EXPECT_EQ(r.Zip.view(), "");  // and nothing of the next field leaks in
}

}  // namespace
}  // namespace records

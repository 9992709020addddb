#include "records/address_record.h"

#include "platform/le.h"

namespace records {

namespace L = address_layout;

// Each field's size follows from the next field's offset; a slip in the
// table above would shift every later field of every stored record.
static_assert(L::kTitle == L::kStatus + 4);
static_assert(L::kLastName == L::kTitle + platform::PString<15>::kSize);
static_assert(L::kFirstName == L::kLastName + platform::PString<25>::kSize);
static_assert(L::kCompany == L::kFirstName + platform::PString<25>::kSize);
static_assert(L::kStreet1 == L::kCompany + platform::PString<40>::kSize);
static_assert(L::kStreet2 == L::kStreet1 + platform::PString<35>::kSize);
static_assert(L::kCity == L::kStreet2 + platform::PString<35>::kSize);
static_assert(L::kState == L::kCity + platform::PString<25>::kSize);
static_assert(L::kZip == L::kState + platform::PString<2>::kSize);
static_assert(L::kPhone == L::kZip + platform::PString<9>::kSize);
static_assert(L::kExt == L::kPhone + platform::PString<10>::kSize);
static_assert(L::kTags == L::kExt + platform::PString<5>::kSize);
static_assert(L::kSize == L::kTags + L::kTagCount * platform::PString<1>::kSize);

void AddressRecord::ToBytes(std::span<uint8_t, kAddressRecordSize> out) const {
  uint8_t* b = out.data();
  platform::PutLE32Signed(b + L::kStatus, Status);
  Title.ToBytes(b + L::kTitle);
  LastName.ToBytes(b + L::kLastName);
  FirstName.ToBytes(b + L::kFirstName);
  Company.ToBytes(b + L::kCompany);
  Street1.ToBytes(b + L::kStreet1);
  Street2.ToBytes(b + L::kStreet2);
  City.ToBytes(b + L::kCity);
  State.ToBytes(b + L::kState);
  Zip.ToBytes(b + L::kZip);
  Phone.ToBytes(b + L::kPhone);
  Ext.ToBytes(b + L::kExt);
  for (std::size_t i = 0; i < L::kTagCount; ++i) {
    Tags[i].ToBytes(b + L::kTags + i * platform::PString<1>::kSize);
  }
}

AddressRecordBytes AddressRecord::ToBytes() const {
  AddressRecordBytes bytes{};
  ToBytes(bytes);
  return bytes;
}

void AddressRecord::FromBytes(std::span<const uint8_t, kAddressRecordSize> in) {
  const uint8_t* b = in.data();
  Status = platform::GetLE32Signed(b + L::kStatus);
  Title.FromBytes(b + L::kTitle);
  LastName.FromBytes(b + L::kLastName);
  FirstName.FromBytes(b + L::kFirstName);
  Company.FromBytes(b + L::kCompany);
  Street1.FromBytes(b + L::kStreet1);
  Street2.FromBytes(b + L::kStreet2);
  City.FromBytes(b + L::kCity);
  State.FromBytes(b + L::kState);
  Zip.FromBytes(b + L::kZip);
  Phone.FromBytes(b + L::kPhone);
  Ext.FromBytes(b + L::kExt);
  for (std::size_t i = 0; i < L::kTagCount; ++i) {
    Tags[i].FromBytes(b + L::kTags + i * platform::PString<1>::kSize);
  }
}

AddressRecord AddressRecord::Parse(std::span<const uint8_t, kAddressRecordSize> in) {
  AddressRecord r;
  r.FromBytes(in);
  return r;
}

}  // namespace records

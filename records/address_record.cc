#include "records/address_record.h"

#include "formats/le.h"

namespace records {

namespace L = address_layout;

// Each field's size follows from the next field's offset; a slip in the
// table above would shift every later field of every stored record.
static_assert(L::kTitle == L::kStatus + 4);
static_assert(L::kLastName == L::kTitle + text::PString<15>::kSize);
static_assert(L::kFirstName == L::kLastName + text::PString<25>::kSize);
static_assert(L::kCompany == L::kFirstName + text::PString<25>::kSize);
static_assert(L::kStreet1 == L::kCompany + text::PString<40>::kSize);
static_assert(L::kStreet2 == L::kStreet1 + text::PString<35>::kSize);
static_assert(L::kCity == L::kStreet2 + text::PString<35>::kSize);
static_assert(L::kState == L::kCity + text::PString<25>::kSize);
static_assert(L::kZip == L::kState + text::PString<2>::kSize);
static_assert(L::kPhone == L::kZip + text::PString<9>::kSize);
static_assert(L::kExt == L::kPhone + text::PString<10>::kSize);
static_assert(L::kTags == L::kExt + text::PString<5>::kSize);
static_assert(L::kSize == L::kTags + L::kTagCount * text::PString<1>::kSize);
// The name key reads these three fields straight from stored bytes.
static_assert(L::kLastNameCapacity == decltype(AddressRecord::LastName)::kCapacity);
static_assert(L::kFirstNameCapacity == decltype(AddressRecord::FirstName)::kCapacity);
static_assert(L::kCompanyCapacity == decltype(AddressRecord::Company)::kCapacity);

namespace {

// Calls visit(field, offset) for every string field, in stored order; one
// list serves both directions so they cannot drift apart.
template <typename Record, typename Visit>
void ForEachString(Record& r, Visit visit) {
  visit(r.Title, L::kTitle);
  visit(r.LastName, L::kLastName);
  visit(r.FirstName, L::kFirstName);
  visit(r.Company, L::kCompany);
  visit(r.Street1, L::kStreet1);
  visit(r.Street2, L::kStreet2);
  visit(r.City, L::kCity);
  visit(r.State, L::kState);
  visit(r.Zip, L::kZip);
  visit(r.Phone, L::kPhone);
  visit(r.Ext, L::kExt);
  for (std::size_t i = 0; i < L::kTagCount; ++i) {
    visit(r.Tags[i], L::kTags + i * text::PString<1>::kSize);
  }
}

}  // namespace

void AddressRecord::ToBytes(std::span<uint8_t, kAddressRecordSize> out) const {
  uint8_t* b = out.data();
  formats::PutLE32Signed(b + L::kStatus, Status);
  ForEachString(*this, [b](const auto& field, std::size_t offset) { field.ToBytes(b + offset); });
}

AddressRecordBytes AddressRecord::ToBytes() const {
  AddressRecordBytes bytes{};
  ToBytes(bytes);
  return bytes;
}

void AddressRecord::FromBytes(std::span<const uint8_t, kAddressRecordSize> in) {
  const uint8_t* b = in.data();
  Status = formats::GetLE32Signed(b + L::kStatus);
  ForEachString(*this, [b](auto& field, std::size_t offset) { field.FromBytes(b + offset); });
}

AddressRecord AddressRecord::Parse(std::span<const uint8_t, kAddressRecordSize> in) {
  AddressRecord r;
  r.FromBytes(in);
  return r;
}

}  // namespace records

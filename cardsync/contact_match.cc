/*
 * Decides whether two records are the same contact: ContactNameKey is the right-trimmed name key,
 * and SameContact compares it first, then the ZIPs or the first streets.
 */
#include "cardsync/contact_match.h"

#include "records/name_key.h"
#include "records/trim_right.h"
#include "records/upper_case.h"

namespace cardsync {

std::string ContactNameKey(const records::AddressRecord& record) {
  return records::TrimRight(records::RecordKey(record).view());
}

bool SameContact(const records::AddressRecord& a, const records::AddressRecord& b) {
  if (ContactNameKey(a) != ContactNameKey(b)) return false;
  const std::string_view zip_a = records::TrimmedRight(a.Zip.view()),
                         zip_b = records::TrimmedRight(b.Zip.view());
  if (!zip_a.empty() && !zip_b.empty())
    return zip_a == zip_b ||
           (zip_a.size() >= 5 && zip_b.size() >= 5 && zip_a.substr(0, 5) == zip_b.substr(0, 5));
  return records::UpperText(records::TrimRight(a.Street1.view())) ==
         records::UpperText(records::TrimRight(b.Street1.view()));
}

}  // namespace cardsync

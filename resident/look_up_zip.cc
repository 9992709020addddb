#include "resident/look_up_zip.h"

#include "resident/zip_number.h"

namespace resident {

void LookUpZip(ZipKeyLink& link, records::AddressRecord& record, const ZipRedisplay& redisplay) {
  if (!ZipKeyPresent(link.machine().memory)) return;
  const int32_t zip = ZipNumber(record.Zip);
  record.City.Assign(ZipCityName(link, zip));
  record.State.Assign(ZipStateCode(link, ZipStateIndex(link, zip)));
  if (redisplay) redisplay(record);
}

}  // namespace resident

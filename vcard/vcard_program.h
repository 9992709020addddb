// velmdb-vcard: VELMDB's export files to vCards and vCards to lines VELMDB's
// Import reads.
//
//   velmdb-vcard to-vcf FILE.ASC   vCard 4.0 of every record, on standard output
//   velmdb-vcard from-vcf FILE.vcf export-format lines of every card, on
//                                  standard output (Import with the order
//                                  1,3,2,4,5,...,11 brings them in)
//
// "-" reads standard input. Standard error gets what was cut, replaced or
// left out, every card or line skipped and why, and one line of counts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vcard {

namespace exit_code {
constexpr int kDone = 0;
constexpr int kFailed = 1;  // unreadable input, malformed export lines, no vCard in the file
constexpr int kUsage = 2;
}  // namespace exit_code

void WriteVcardUsage(std::ostream& out);

// `args` without the program name.
int RunVcardTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The conversions themselves, on bytes.
int ExportToVcf(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err);
int VcfToExport(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err);

}  // namespace vcard

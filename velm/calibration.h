// The calibration sheet (velm --calibrate --labels STOCK): one sheet of the
// stock with every label's outline and a cross at its centre, where velm
// sets them with the offset in use, and rulers along the top and left edges
// of the page, which no offset moves.
//
// Printed on a sheet of the stock and held against the light, it shows how
// far the printer puts the labels off the die-cut ones: the arms of each
// cross carry millimetre ticks (longer every 5 mm), so the shift of a cross
// from its label's centre is read off, and the rulers show where the page's
// edges fall. That shift is what label_offset in velm.conf takes.
#pragma once

#include "velm/envelope_layout.h"
#include "velm/label_sheet.h"

namespace velm {

EnvelopeLayout CalibrationPage(const LabelSheet& sheet, LabelOffset offset);

}  // namespace velm

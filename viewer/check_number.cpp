/*
 * Sets Check_Ok to 1 when NumericReal accepts Check_Text, otherwise 0.
 */
#include "viewer/check_number.h"

#include "numbers/numbers.h"
#include "viewer/viewer.h"

namespace qta {

void CheckNumber(Viewer& viewer) { viewer.Check_Ok = NumericReal(viewer.Check_Text) ? 1 : 0; }

}  // namespace qta

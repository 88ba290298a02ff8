#include "report/report_command.h"

namespace qta {

// Provisional until the report sequence lands.
void Button2Click(Viewer&) {}

}  // namespace qta

#include "lab/user_folder.h"

namespace qta {

// The application data folders of the user's profile are always there.
bool UserFolderKnown() { return true; }

}  // namespace qta

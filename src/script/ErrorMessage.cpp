#include "script/ErrorMessage.h"

namespace lua {

NoticeText ErrorMessage;

}  // namespace lua

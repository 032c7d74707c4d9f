// Placeholder until the fakes land.
#include "platform/platform.h"

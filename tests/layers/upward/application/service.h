// An application header may include the domain below it.
#include "domain/record.h"

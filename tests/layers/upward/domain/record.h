// A domain header that reaches up into the application layer: the check must refuse it.
#include "application/service.h"
